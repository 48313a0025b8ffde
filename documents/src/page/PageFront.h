#pragma once
// The content of one page: its objects in drawing order, the media objects kept apart, the page
// background, size, margins, format, title, the object-id counter and the offstage flag.
#include <string>

#include "interfaces/Docvault.h"
#include "interfaces/IEventListener.h"

namespace docvault {

class CPageFront final : public IEventListener {
public:
    CPageFront();
    ~CPageFront();
    CPageFront(const CPageFront&) = delete;
    CPageFront& operator=(const CPageFront&) = delete;

    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override;

    // Writes the page element into the context's element; 1. The document's form of a page read from a
    // file is the page as the file holds it, at its own size: the objects back at the scale they were
    // read at (fitting the page into a view zooms them, and zooming is the view's, not the page's). The
    // memory form is the page as it is held (its fitted size, its objects as they are).
    int32_t Write(SvgIoContext* context, bool documentForm = true);
    // Reads the page element's attributes; leaves the context on the objects element. 1.
    int32_t Read(SvgIoContext* context);
    CPageFront* Clone() const;

    int32_t AddObject(IGraphicObject* object, bool newId);
    int32_t InsertObjectAt(int32_t index, IGraphicObject* object, bool newId);
    int32_t AddObjects(const GraphicObjectList& objects);
    IGraphicObject* RemoveObject(int32_t id);
    IGraphicObject* FindObject(int32_t id) const;
    int32_t GetObjectIndex(int32_t id) const;
    void ClearObjects();
    void GetMarkedObjects(GraphicObjectList* out, bool skipLocked) const;
    void GetAllObjects(GraphicObjectList* out, bool skipLocked) const;
    void GetDrawOrder(GraphicObjectList* out) const;
    int32_t TakeForegroundObjects(GraphicObjectList* out);
    int32_t HasMediaObject(const wchar_t* path, int32_t value) const;
    IGraphicObject* HitTest(int32_t x, int32_t y, int32_t* code) const;
    IGraphicObject* HitTestMedia(int32_t x, int32_t y, int32_t* code) const;
    int32_t SelectObjectsInRect(const RECT& rect, IFocusMgr* visitor) const;
    int32_t EnumObjectsInRect(const RECT& rect, IFocusMgr* visitor, int32_t start) const;
    int32_t EraseInRect(const RECT& rect, IdList* ids) const;
    int32_t CloneObjects(GraphicObjectList* out, IdList* ids, int32_t mode) const;
    int32_t ReplaceTestPageID(int32_t newId, int32_t oldId) const;
    int32_t IsLastObject(int32_t id) const;
    void RemoveByInputId(int32_t input);
    void SetPageBackground(IGraphicObject* background);
    void CollectAttachments(IFileSystem* fs) const;

    const GraphicObjectList& foreground() const { return foreground_; }
    const GraphicObjectList& media() const { return media_; }
    IGraphicObject* background() const { return background_; }

    int32_t width = 1024, height = 768;
    int32_t formatId = 0;
    int32_t maxGid = 0;
    int32_t leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    std::wstring title;  // at most 63 characters
    int32_t hasObjectsElement = 1;
    int32_t frontMark = -1;
    int32_t offstage = 0;
    // The size the page's file gave it (0: a page made here, never read) and the zoom its objects took
    // when they were read into it (the fitted size over that size).
    int32_t storedWidth = 0, storedHeight = 0;
    float objectZoom = 1.0f;
    // True for the first objects put on a page read from its file: the objects read from it.
    bool TakesReadObjects() const { return storedWidth > 0 && !objectsRead_; }

private:
    bool objectsRead_ = false;
    void WriteObject(IGraphicObject* object, SvgIoContext* context, bool documentForm) const;
    // Gives the next id when asked; false when the page has no id left.
    bool GiveId(IGraphicObject* object, bool newId);

    GraphicObjectList foreground_;
    GraphicObjectList media_;
    IGraphicObject* background_ = nullptr;
};

}  // namespace docvault
