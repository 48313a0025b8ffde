#pragma once
// Objects that show a file of the document: the resource base (a path, a rectangle and a name) and
// its two simplest kinds, the picture ("image") and the book page ("book").
#include <string>

#include "pagemodel/GraphicObject.h"

class WB_EXPORT CGraphicResObject : public CGraphicObject, public IGraphicResObject {
public:
    explicit CGraphicResObject(const wchar_t* name);

    int32_t GetInterface(const wchar_t* name, void** out) override;
    int32_t CollectAttachments(StringList& list) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;

    // IGraphicResObject
    int32_t SetResPath(const wchar_t* path) override;
    int32_t GetResPath(std::wstring& out) override;
    int32_t SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    int32_t GetRect(RECT* out) override;
    int32_t SetName(const wchar_t* name) override;
    int32_t GetName(std::wstring& out) override;
    int32_t LoadTestXml(const wchar_t* xml) override;
    void SetContentPages(const IdList& ids) override;
    void SetAnswerPages(const IdList& ids) override;
    void AddContentPage(int32_t id) override;
    void AddAnswerPage(int32_t id) override;
    void GetContentPages(IdList& out) override;
    void GetAnswerPages(IdList& out) override;
    int32_t GetTestInfo(QuestionTestInfo& out) override;  // 0: not a question
    int32_t SetTestId(const wchar_t* id) override;        // 0: not a question

    const std::wstring& ResPath() const { return resPath_; }
    // The document sub-folder of the kind's files ("images\" …), empty for none.
    static const wchar_t* SubFolderOf(const std::wstring& name);

protected:
    const wchar_t* CategoryName() const override { return L"Resource"; }
    // What DrawToCache paints before the blit; resource kinds draw their file.
    virtual void PaintContent(osui::gfx::Graphics* g);
    // Reads "xlink:href" into the resource path (inside the document folder only). False without one.
    bool ReadHref(SvgIoContext* context, int32_t resourceCode, bool resolveOnlyInMode8);
    // Writes "xmlns:xlink" and "xlink:href" when the path lies in the kind's sub-folder.
    void WriteHref(SvgIoContext* context, const wchar_t* subFolder);

    std::wstring resPath_;
    std::wstring name_;
};

// Draws one image file stretched into its base rectangle.
class WB_EXPORT CGraphicPicture : public CGraphicResObject {
public:
    CGraphicPicture();
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

protected:
    CGraphicPicture(const wchar_t* name) : CGraphicResObject(name) {}
    const wchar_t* TypeName() const override { return L"image"; }
    void PaintContent(osui::gfx::Graphics* g) override;
    int32_t WriteImageElement(SvgIoContext* context, const wchar_t* elementName);
    virtual int32_t HrefResourceCode() const { return 1; }
};

// A book page: the picture's drawing with a badge in show mode 1, its own hit answer.
class WB_EXPORT CGraphicBook : public CGraphicPicture {
public:
    CGraphicBook();
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    int32_t WriteSvg(SvgIoContext* context) override;

protected:
    const wchar_t* TypeName() const override { return L"book"; }
    int32_t HrefResourceCode() const override { return 11; }
};
