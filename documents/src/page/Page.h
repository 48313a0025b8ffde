/*
 * Gathers the state of a page behind the IDrawPage interface, so that callers hold an IDrawPage
 * pointer and need not know the parts. Plain values such as the id, the hidden value and the
 * modified value are stored and returned inline, just as the caller set them. The graphic objects
 * live in content_, the commands in records_, and the two XML contexts are members whose addresses
 * are handed out. The raw file pointers and the command pointers are not managed by smart
 * pointers, so their release needs explicit calls, while content_, records_ and snapshot_ go with
 * the page.
 */
#pragma once
// One page of the open document: its content, its undo and redo lists of commands, the XML contexts
// of its page file and record file, a snapshot and a preview picture.
#include <memory>
#include <string>
#include <vector>

#include "PageFront.h"
#include "interfaces/Commands.h"
#include "interfaces/Docvault.h"
#include "oscore/Export.h"

// A forward declaration is enough here because the header holds the class only by pointer. The
// unique_ptr member needs the full type where the page is constructed and destroyed, so the
// constructor and destructor must stay out of this header.
class CViewMemDC;

namespace docvault {

// Both lists hold plain pointers and the struct has no destructor. Clearing a list or destroying
// the struct frees the vectors but releases no command; that has to happen first.
struct RecordList {
    std::vector<ICommandObject*> undo;
    std::vector<ICommandObject*> redo;
};

// The record list writer of the record file: "class" = "page" on the root, then the undo list under
// "DEFAULT_RECORD" and the redo list under "UNDO_RECORD" when either holds a command. 1.
int32_t WriteRecordList(const RecordList& records, SvgIoContext* context);

class WB_EXPORT CPage final : public IDrawPage {
public:
    explicit CPage(const wchar_t* folder = L"");
    ~CPage();
    // A copy would share the raw file pointers and the streams of the contexts between two pages,
    // and the unique_ptr members forbid it anyway. Clone() is the call for a second page.
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    LONG Init() override;
    void Release() override;
    int32_t GetPageID() override { return pageId_; }
    // The value is kept as given, and IsModified() returns the same number, not one reduced to 0
    // or 1.
    void SetModified(int32_t modified) override { modified_ = modified; }
    int32_t ClearRecords() override;
    int32_t PushRecord(ICommandObject* command, int32_t clearRedo, bool toRedo) override;
    int32_t GetObjectCount() override;
    int32_t EnumObjectsInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, IFocusMgr* visitor,
                              int32_t startIndex) override;
    IGraphicObject* HitTest(int32_t x, int32_t y, int32_t* code) override;
    int32_t SelectObjectsInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, IFocusMgr* visitor) override;
    IGraphicObject* HitTestMedia(int32_t x, int32_t y, int32_t* code) override;
    int32_t GetBackground(PageBgInfo* record) override;
    int32_t SetBackground(const PageBgInfo* record) override;
    int32_t AddObject(IGraphicObject* object, bool newId) override;
    void GetSize(SIZE* out) override;
    int32_t GetHidden() override { return hidden_; }
    int32_t GetPageFlag() override { return pageFlag_; }
    int32_t HasMediaObject(const wchar_t* path, int32_t value) override;
    void SetHidden(int32_t hidden) override { hidden_ = hidden; }
    void SetPageFlag(int32_t flag) override { pageFlag_ = flag; }
    void SetPageID(int32_t id) override { pageId_ = id; }
    void SetSize(int32_t width, int32_t height) override;
    int32_t EraseInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, IdList* ids) override;
    void GetMarkedObjects(GraphicObjectList* out, bool skipLocked) override;
    IGraphicObject* FindObject(int32_t id) override;
    int32_t GetObjectIndex(int32_t id) override;
    IGraphicObject* RemoveObject(int32_t id) override;
    // Ignores both arguments and changes nothing; the answer is 0 for any size.
    int32_t Resize(int32_t, int32_t) override { return 0; }
    int32_t IsModified() override { return modified_; }
    ICommandObject* Undo(bool* more, bool toRedo) override;
    ICommandObject* Redo(bool* more) override;
    // records_ may be null, and then the answer is 0, the same as for an empty list. HasRedo()
    // follows the same rule, so callers need not ask first whether records exist.
    int32_t HasUndo() override { return records_ && !records_->undo.empty() ? 1 : 0; }
    int32_t HasRedo() override { return records_ && !records_->redo.empty() ? 1 : 0; }
    int32_t InsertObjectAt(int32_t index, IGraphicObject* object, bool newId) override;
    // The pointer stays owned by the page through snapshot_. It is null while there is no
    // snapshot, and it must not be deleted or kept beyond the life of the page.
    CViewMemDC* GetSnapshot() override { return snapshot_.get(); }
    void MakeSnapshot(HDC source, int32_t width, int32_t height) override;
    IDrawPage* Clone() override;
    int32_t SaveToFiles(IPageFrontFile* pageFile, IPageRecordFile* recordFile, int32_t modeFlags) override;
    int32_t LoadFromFileSystem(IFileSystem* fs, int32_t value, int32_t manifestIndex, int32_t modeFlags) override;
    int32_t OpenRecords(IPageRecordFile* recordFile, int32_t value, int32_t unused, int32_t flags) override;
    int32_t CloseRecords(int32_t unused1, int32_t unused2, int32_t flags) override;
    int32_t GetMargins(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) override;
    void GetAllObjects(GraphicObjectList* out, bool skipLocked) override;
    void ClearObjects() override;
    int32_t GetMediaObjects(GraphicObjectList* out) override;
    int32_t GetForegroundObjects(GraphicObjectList* out) override;
    void GetDrawOrder(GraphicObjectList* out) override;
    int32_t CloseMediaObjects() override;
    int32_t HasMediaObjects() override;
    int32_t GetForegroundCount() override;
    int32_t TakeForegroundObjects(GraphicObjectList* out) override;
    int32_t AddObjects(const GraphicObjectList* objects) override;
    int64_t SetOffset(int32_t x, int32_t y) override;
    // Writes straight through the pointer, so it must not be null.
    void GetOffset(POINT* out) override { *out = offset_; }
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    int32_t CloneObjects(GraphicObjectList* out, IdList* ids, int32_t mode) override;
    void SetOffstage() override;
    int32_t IsOffstage() override;
    void CollectAttachments(IFileSystem* fs) override;
    int32_t LoadFromFiles(const wchar_t* folder, IPageFrontFile* pageFile, int32_t modeFlags) override;
    int32_t ReplaceTestPageID(int32_t newId, int32_t oldId) override;
    void GetPreviewPath(std::wstring& out) override { out = previewPath_; }
    int32_t HasCommandType(int32_t type) override;
    int32_t GetTitle(std::wstring& out) override;
    // A null folder is stored as an empty string, because a std::wstring must not be assigned from
    // a null pointer.
    void SetFolder(const wchar_t* folder) override { folder_ = folder ? folder : L""; }
    // Hands out the address of the page's own member, not a copy. Changes made through it are seen
    // by the page, and the pointer is valid only as long as the page lives; the same holds for
    // GetRecordContext().
    SvgIoContext* GetFrontContext() override { return &frontContext_; }
    SvgIoContext* GetRecordContext() override { return &recordContext_; }
    void SetPageBackground(IGraphicObject* background) override;
    IGraphicObject* GetPageBackground() override;
    int32_t SavePreview(HDC dc) override;
    int32_t GetUserValue() override { return userValue_; }
    void SetUserValue(int32_t value) override { userValue_ = value; }
    int32_t IsLastObject(int32_t id) override;
    void RemoveByInputId(int32_t input) override;
    int32_t IsPrepared() override { return prepared_; }
    void SetPrepared(int32_t prepared) override { prepared_ = prepared; }
    int32_t IsMarked() override { return marked_; }
    void SetMarked(int32_t marked) override { marked_ = marked; }
    int32_t AreRecordsLoaded() override { return recordsLoaded_; }
    void SetRecordsLoaded(int32_t loaded) override { recordsLoaded_ = loaded; }

    int32_t OpenCount() const { return openCount_; }
    // The page is as it was when its objects were read from its file or it was last written, and nothing
    // marked it changed since (its records neither): its files hold it as it is, and are kept as they are.
    bool UnchangedSinceStored() const;

private:
    static void ReleaseCommands(std::vector<ICommandObject*>& list);
    static void TakeStream(SvgIoContext& context, IXmlStream* stream, XmlNode element);
    void CopyToWindow(CachedDrawContext* context);
    int32_t ReadContent(const wchar_t* folder, IPageFrontFile* pageFile, int32_t value, int32_t modeFlags);
    std::wstring DocumentForm() const;  // the page element as its file would hold it, as text
    bool HeldDiffersFromStored() const;
    void KeepStoredForm();

    // Destroying this also releases the graphic objects, since the destructor of CPageFront clears
    // its lists.
    std::unique_ptr<CPageFront> content_;
    std::unique_ptr<RecordList> records_;
    int32_t hidden_ = 0;
    // Starts at 1, unlike the other plain numbers here, which start at 0; a new page therefore
    // answers 1 from GetPageFlag() until it is set.
    int32_t pageFlag_ = 1;
    int32_t pageId_ = 0;
    int32_t modified_ = 0;
    int32_t openCount_ = 0;
    POINT offset_{0, 0};
    std::wstring previewPath_;
    std::wstring folder_;
    SvgIoContext frontContext_{};
    SvgIoContext recordContext_{};
    int32_t userValue_ = 0;
    std::unique_ptr<CViewMemDC> snapshot_;
    // Plain pointers to reference-counted files: neither the implicit member destruction nor a new
    // assignment releases what they point to.
    IPageFrontFile* pageFile_ = nullptr;
    IPageRecordFile* recordFile_ = nullptr;
    int32_t prepared_ = 0, marked_ = 0, recordsLoaded_ = 0;
    std::wstring storedForm_;  // DocumentForm() when last read or written
};

}  // namespace docvault
