/*
 * Holds one page of a document: its content (objects, background, size, title), its undo and redo
 * lists, and its page and record files with their XML streams. Object calls are passed on to
 * content_ and give a neutral result while there is none, so Init, a load or a save has to create
 * it first. Commands come in through PushRecord, are handed out by Undo and Redo, and are drawn
 * again from the oldest by Replay. Files and streams handed over are held until they are replaced
 * or Release lets them go. The text form kept after a save, or after read objects are added, is
 * what UnchangedSinceStored compares the page with.
 */
#include "Page.h"

#include <algorithm>

#include "PageFiles.h"
#include "groundwork/Kernel.h"
#include "groundwork/ViewMemDC.h"
#include "groundwork/Xml.h"
#include "oscore/Files.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Window.h"

namespace docvault {

namespace {

// Null when the object hands out no "active" interface. The pointer is borrowed: its users here
// never release it.
IGraphicActive* Active(IGraphicObject* o) {
    void* active = nullptr;
    return o->GetInterface(L"active", &active) == 0 ? static_cast<IGraphicActive*>(active) : nullptr;
}

RECT MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) { return RECT{left, top, right, bottom}; }

}  // namespace

// Writes both lists as child groups of the context's element. The class attribute is set before
// the empty check, so a page without history still gets a marked root. On return context->element
// may stand at the last group instead of the root, so a caller that needs the root keeps its own
// copy, as SaveToFiles does with recRoot.
int32_t WriteRecordList(const RecordList& records, SvgIoContext* context) {
    IXmlStream* xml = context->stream;
    const XmlNode root = context->element;
    xml->SetAttribute(root, L"class", L"page", true);
    if (records.undo.empty() && records.redo.empty()) return 1;
    const std::pair<const wchar_t*, const std::vector<ICommandObject*>*> groups[] = {
        {L"DEFAULT_RECORD", &records.undo}, {L"UNDO_RECORD", &records.redo}};
    for (const auto& [name, list] : groups) {
        XmlNode group = xml->AddChild(root, name, nullptr);
        if (!group) continue;
        context->element = group;
        for (ICommandObject* command : *list) command->SaveToXml(context);  // a failed record is left as is
    }
    return 1;
}

// A null folder becomes an empty string, since a std::wstring must not be built from a null
// pointer.
CPage::CPage(const wchar_t* folder) : folder_(folder ? folder : L"") {}

CPage::~CPage() { Release(); }

// Creates what is missing and leaves the rest, so a second call does not empty a page in use.
// After Release it gives an empty page again.
LONG CPage::Init() {
    if (!content_) content_ = std::make_unique<CPageFront>();
    if (!records_) records_ = std::make_unique<RecordList>();
    return 0;
}

// Releases once per entry, so a command must not stand twice in the lists.
void CPage::ReleaseCommands(std::vector<ICommandObject*>& list) {
    for (ICommandObject* command : list) command->Release();
    list.clear();
}

// Takes over the caller's reference to the stream and releases the one held before. The same
// stream given again is not released, as the context goes on using it. A null stream with an empty
// element clears the context.
void CPage::TakeStream(SvgIoContext& context, IXmlStream* stream, XmlNode element) {
    if (context.stream && context.stream != stream) context.stream->Release();
    context.stream = stream;
    context.element = std::move(element);
}

// Also run by the destructor, so it must bear a second call: each pointer is nulled or reset once
// let go. The undo and redo commands are released before the objects of the content, and the
// streams before the files they came from.
void CPage::Release() {
    ClearRecords();
    records_.reset();
    content_.reset();  // releases every object and the background
    TakeStream(frontContext_, nullptr, {});
    TakeStream(recordContext_, nullptr, {});
    snapshot_.reset();
    if (pageFile_) pageFile_->Release();
    if (recordFile_) recordFile_->Release();
    pageFile_ = nullptr;
    recordFile_ = nullptr;
}

// Empties the lists but keeps them, so recording can go on. Returns 0 when the page has no lists.
int32_t CPage::ClearRecords() {
    if (!records_) return 0;
    ReleaseCommands(records_->undo);
    ReleaseCommands(records_->redo);
    return 1;
}

// A pushed command belongs to the page, which releases it later; on 0 it was not taken. A null
// command returns 1 and leaves the redo list alone, even with clearRedo. Example: with undo [A]
// and redo [B, C], pushing D with clearRedo gives undo [A, D] and releases B and C; with toRedo as
// well, undo stays [A] and redo becomes [D].
int32_t CPage::PushRecord(ICommandObject* command, int32_t clearRedo, bool toRedo) {
    if (!records_) return 0;
    if (!command) return 1;
    auto& undo = records_->undo;
    // A command already on the undo list is not entered again, or ReleaseCommands would release it
    // twice.
    if (std::find(undo.begin(), undo.end(), command) == undo.end()) (toRedo ? records_->redo : undo).push_back(command);
    if (clearRedo) {
        const bool kept = std::erase(records_->redo, command) > 0;  // never release the command just pushed
        ReleaseCommands(records_->redo);
        if (kept) records_->redo.push_back(command);
    }
    return 1;
}

// Takes the newest command off the undo list. With toRedo the page still owns it through the redo
// list; otherwise it is on neither list and the caller has to keep or release it.
ICommandObject* CPage::Undo(bool* more, bool toRedo) {
    if (!records_ || records_->undo.empty()) return nullptr;
    // Tested before the pop, so more than 1 means that a command is left afterwards. The flag is
    // only ever set to true: the caller must start it as false.
    if (more && records_->undo.size() > 1) *more = true;
    ICommandObject* command = records_->undo.back();
    records_->undo.pop_back();
    if (toRedo) records_->redo.push_back(command);
    return command;
}

// Hands out the command undone last. It is not put back on the undo list here, so it is the
// caller's until it is given back, for example through PushRecord.
ICommandObject* CPage::Redo(bool* more) {
    if (!records_ || records_->redo.empty()) return nullptr;
    if (more && records_->redo.size() > 1) *more = true;
    ICommandObject* command = records_->redo.back();
    records_->redo.pop_back();
    return command;
}

// Looks at the undo list alone; a command that was undone does not count.
int32_t CPage::HasCommandType(int32_t type) {
    if (!records_) return 0;
    for (ICommandObject* command : records_->undo)
        if (command->IsType(type)) return 1;
    return 0;
}

// ---- objects, forwarded to the content ----

int32_t CPage::GetObjectCount() {
    // The background is not counted.
    return content_ ? static_cast<int32_t>(content_->foreground().size() + content_->media().size()) : 0;
}
int32_t CPage::EnumObjectsInRect(int32_t l, int32_t t, int32_t r, int32_t b, IFocusMgr* visitor, int32_t start) {
    return content_ ? content_->EnumObjectsInRect(MakeRect(l, t, r, b), visitor, start) : 0;
}
IGraphicObject* CPage::HitTest(int32_t x, int32_t y, int32_t* code) {
    return content_ ? content_->HitTest(x, y, code) : nullptr;
}
int32_t CPage::SelectObjectsInRect(int32_t l, int32_t t, int32_t r, int32_t b, IFocusMgr* visitor) {
    return content_ ? content_->SelectObjectsInRect(MakeRect(l, t, r, b), visitor) : 0;
}
IGraphicObject* CPage::HitTestMedia(int32_t x, int32_t y, int32_t* code) {
    return content_ ? content_->HitTestMedia(x, y, code) : nullptr;
}
// Returns 0 when the page has no background object. ExportBackground takes that as a white page.
int32_t CPage::GetBackground(PageBgInfo* record) {
    return content_ && content_->background() ? content_->background()->GetBackground(record) : 0;
}
// The 1 says that the page has content; the record is used only if a background object is there to
// take it.
int32_t CPage::SetBackground(const PageBgInfo* record) {
    if (!content_) return 0;
    if (content_->background()) content_->background()->SetBackground(record);
    return 1;
}
int32_t CPage::AddObject(IGraphicObject* object, bool newId) { return content_ ? content_->AddObject(object, newId) : 0; }
void CPage::GetSize(SIZE* out) { *out = content_ ? SIZE{content_->width, content_->height} : SIZE{0, 0}; }
int32_t CPage::HasMediaObject(const wchar_t* path, int32_t value) {
    return content_ ? content_->HasMediaObject(path, value) : 0;
}
void CPage::SetSize(int32_t width, int32_t height) {
    if (!content_) return;
    content_->width = width;
    content_->height = height;
}
int32_t CPage::EraseInRect(int32_t l, int32_t t, int32_t r, int32_t b, IdList* ids) {
    return content_ && ids ? content_->EraseInRect(MakeRect(l, t, r, b), ids) : 0;
}
void CPage::GetMarkedObjects(GraphicObjectList* out, bool skipLocked) {
    if (content_) content_->GetMarkedObjects(out, skipLocked);
}
IGraphicObject* CPage::FindObject(int32_t id) { return content_ ? content_->FindObject(id) : nullptr; }
int32_t CPage::GetObjectIndex(int32_t id) { return content_ ? content_->GetObjectIndex(id) : 0; }
IGraphicObject* CPage::RemoveObject(int32_t id) { return content_ ? content_->RemoveObject(id) : nullptr; }
int32_t CPage::InsertObjectAt(int32_t index, IGraphicObject* object, bool newId) {
    return content_ ? content_->InsertObjectAt(index, object, newId) : 0;
}
// Returns 0 without content and then leaves the four values as they were, unlike GetSize, which
// writes zeros.
int32_t CPage::GetMargins(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    if (!content_) return 0;
    *left = content_->leftMargin;
    *top = content_->topMargin;
    *right = content_->rightMargin;
    *bottom = content_->bottomMargin;
    return 1;
}
void CPage::GetAllObjects(GraphicObjectList* out, bool skipLocked) {
    if (content_) content_->GetAllObjects(out, skipLocked);
}
void CPage::ClearObjects() {
    if (content_) content_->ClearObjects();
}
// Appends to the list and returns its whole length: a list of 2 entries and a page of 3 media give
// 5. Pass an empty list to get the number of media.
int32_t CPage::GetMediaObjects(GraphicObjectList* out) {
    if (content_) out->insert(out->end(), content_->media().begin(), content_->media().end());
    return static_cast<int32_t>(out->size());
}
int32_t CPage::GetForegroundObjects(GraphicObjectList* out) {
    if (content_) out->insert(out->end(), content_->foreground().begin(), content_->foreground().end());
    return static_cast<int32_t>(out->size());
}
void CPage::GetDrawOrder(GraphicObjectList* out) {
    if (content_) content_->GetDrawOrder(out);
}
// Pauses and hides the media but keeps their players; CloseRecords is where those are destroyed.
int32_t CPage::CloseMediaObjects() {
    if (!content_) return 1;
    for (IGraphicObject* o : content_->media()) {
        o->DoCommand(GCMD_MEDIA_PAUSE, nullptr, 0);
        o->DoCommand(GCMD_MEDIA_HIDE, nullptr, 0);
    }
    return 1;
}
int32_t CPage::HasMediaObjects() { return content_ && !content_->media().empty() ? 1 : 0; }
int32_t CPage::GetForegroundCount() { return content_ ? static_cast<int32_t>(content_->foreground().size()) : 0; }
int32_t CPage::TakeForegroundObjects(GraphicObjectList* out) {
    return content_ && out ? content_->TakeForegroundObjects(out) : 0;
}
int32_t CPage::AddObjects(const GraphicObjectList* objects) {
    if (!content_ || !objects) return 0;
    // Asked before the objects go in, since adding them may change the answer. The stored form is
    // then taken with the read objects inside, so that they do not count as a change.
    const bool read = content_->TakesReadObjects();
    const int32_t added = content_->AddObjects(*objects);
    if (read) KeepStoredForm();
    return added;
}

void CPage::KeepStoredForm() {
    storedForm_ = DocumentForm();
}

// True when the page is held at another size or zoom than the stored one, such as stored 1000 x
// 700 and held 1200 x 840. A stored width of 0 means that no stored size is known, and nothing
// differs.
bool CPage::HeldDiffersFromStored() const {
    return content_ && content_->storedWidth > 0 &&
           (content_->objectZoom != 1.0f || content_->width != content_->storedWidth ||
            content_->height != content_->storedHeight);
}

// Writes the content to an XML stream in memory and returns its text; no file is saved. Both sides
// of the comparison in UnchangedSinceStored are made here with the same flags. An empty result
// means that there is no content or no XML could be made.
std::wstring CPage::DocumentForm() const {
    IXmlStream* xml = nullptr;
    if (!content_ || Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&xml)) != 0 || !xml)
        return {};
    std::wstring form;
    if (xml->LoadXml(L"<svg/>") && xml->GetRoot()) {
        SvgIoContext writing{xml, xml->GetRoot(), folder_, 2000, 0, nullptr};
        content_->Write(&writing);
        form = xml->GetXml();
    }
    xml->Release();
    return form;
}

// The flag is tested first because DocumentForm writes out the whole page. An empty stored form
// counts as changed, so a page that was never stored is not taken for an unchanged one.
bool CPage::UnchangedSinceStored() const {
    return !modified_ && !storedForm_.empty() && DocumentForm() == storedForm_;
}
int64_t CPage::SetOffset(int32_t x, int32_t y) {
    offset_ = POINT{x, y};
    // Packs x into the low and y into the high 32 bits. Going through uint32_t keeps the sign of a
    // negative x out of the upper half: x = -1, y = 2 gives 0x00000002FFFFFFFF.
    return static_cast<int64_t>(static_cast<uint32_t>(x)) | (static_cast<int64_t>(y) << 32);
}
int32_t CPage::CloneObjects(GraphicObjectList* out, IdList* ids, int32_t mode) {
    return content_ && out && ids ? content_->CloneObjects(out, ids, mode) : 0;
}
void CPage::SetOffstage() {
    if (content_) content_->offstage = 1;
}
int32_t CPage::IsOffstage() { return content_ ? content_->offstage : 0; }
void CPage::CollectAttachments(IFileSystem* fs) {
    if (content_) content_->CollectAttachments(fs);
}
int32_t CPage::ReplaceTestPageID(int32_t newId, int32_t oldId) {
    return content_ ? content_->ReplaceTestPageID(newId, oldId) : 0;
}
int32_t CPage::GetTitle(std::wstring& out) {
    out = content_ ? content_->title : L"";
    return 1;
}
void CPage::SetPageBackground(IGraphicObject* background) {
    if (content_) content_->SetPageBackground(background);
}
IGraphicObject* CPage::GetPageBackground() { return content_ ? content_->background() : nullptr; }
// -1 stands for a page without content, apart from what the content itself answers.
int32_t CPage::IsLastObject(int32_t id) { return content_ ? content_->IsLastObject(id) : -1; }
void CPage::RemoveByInputId(int32_t input) {
    if (content_) content_->RemoveByInputId(input);
}

// ---- files ----

int32_t CPage::SaveToFiles(IPageFrontFile* pageFile, IPageRecordFile* recordFile, int32_t modeFlags) {
    // From here the page owns both files, also when the save fails. A file it already holds may be
    // passed again: it is compared first, so it is not released while in use.
    if (pageFile_ && pageFile_ != pageFile) pageFile_->Release();
    if (recordFile_ && recordFile_ != recordFile) recordFile_->Release();
    pageFile_ = pageFile;
    recordFile_ = recordFile;
    if (!content_) Init();
    IXmlStream* front = pageFile ? pageFile->CreateStream() : nullptr;
    if (!front) return 0;
    XmlNode root = front->GetRoot();
    // Emptied first, so that the page does not land behind children the stream already has.
    front->RemoveAllChildren(root);
    SvgIoContext writing{front, root, folder_, 2000, static_cast<uint32_t>(modeFlags), nullptr};
    if (!content_->Write(&writing)) {
        front->Release();
        return 0;
    }
    // Must come before the rewrite below, or the file would get the page at its held size.
    pageFile->Save();
    // The file holds the page at its own size; what is read again from memory is the page as it is held.
    if (HeldDiffersFromStored()) {
        front->RemoveAllChildren(root);
        SvgIoContext held{front, root, folder_, 2000, static_cast<uint32_t>(modeFlags), nullptr};
        content_->Write(&held, false);
    }
    TakeStream(frontContext_, front, root);
    frontContext_.folder = folder_;
    // The page file is already written at this point. If the history then fails, the result is 0,
    // and modified_ and the stored form stay as they were.
    if (records_) {
        IXmlStream* rec = recordFile ? recordFile->CreateStream() : nullptr;
        if (!rec) return 0;
        XmlNode recRoot = rec->GetRoot();
        rec->RemoveAllChildren(recRoot);
        SvgIoContext recording{rec, recRoot, folder_, 0, static_cast<uint32_t>(modeFlags), nullptr};
        if (!recRoot || !WriteRecordList(*records_, &recording)) {
            rec->Release();
            ClearRecords();
            return 0;
        }
        // recRoot is passed and not recording.element, which WriteRecordList has moved on to a
        // group.
        TakeStream(recordContext_, rec, recRoot);
        recordContext_.version = 0;
        recordContext_.folder = folder_;
        recordFile->Save();
    }
    modified_ = 0;
    KeepStoredForm();
    return 1;
}

// Needs a page file that is not null, already put into pageFile_ by the loaders. -1 means no
// stream; otherwise the content's own result is returned, and the stream is kept whatever that
// result is.
int32_t CPage::ReadContent(const wchar_t* folder, IPageFrontFile* pageFile, int32_t value, int32_t modeFlags) {
    IXmlStream* stream = pageFile->CreateStream();
    if (!stream) return -1;
    SvgIoContext reading{stream, stream->GetRoot(), folder ? folder : L"", value, static_cast<uint32_t>(modeFlags),
                         nullptr};
    if (!content_) content_ = std::make_unique<CPageFront>();
    const int32_t result = content_->Read(&reading);
    // The fields are copied back from the reading context after Read, which may have changed them.
    TakeStream(frontContext_, stream, reading.element);
    frontContext_.folder = reading.folder;
    frontContext_.version = reading.version;
    frontContext_.modeFlags = reading.modeFlags;
    frontContext_.factory = reading.factory;
    return result;
}

// Takes over the file and releases it when it gives no stream. The trial stream is opened before
// pageFile_ is replaced, so a file that cannot be opened leaves the page with the one it had.
int32_t CPage::LoadFromFiles(const wchar_t* folder, IPageFrontFile* pageFile, int32_t modeFlags) {
    if (!pageFile) return -1;
    IXmlStream* probe = pageFile->CreateStream();
    if (!probe) {
        pageFile->Release();
        return -1;
    }
    probe->Release();
    if (pageFile_ && pageFile_ != pageFile) pageFile_->Release();
    pageFile_ = pageFile;
    return ReadContent(folder, pageFile, 0, modeFlags);
}

// Unlike LoadFromFiles, this lets the current page file go first, so after a failure the page has
// none. The page id is taken over only once the new file has given a stream.
int32_t CPage::LoadFromFileSystem(IFileSystem* fs, int32_t value, int32_t manifestIndex, int32_t modeFlags) {
    if (pageFile_) pageFile_->Release();
    pageFile_ = nullptr;
    if (!fs) return 0;
    IPageFrontFile* pageFile = nullptr;
    int32_t pageId = pageId_;
    fs->LoadPageFile(manifestIndex, &pageFile, &pageId);
    if (!pageFile) return 0;
    std::wstring folder;
    fs->GetDocFolder(folder);
    IXmlStream* probe = pageFile->CreateStream();
    if (!probe) {
        pageFile->Release();
        return 0;
    }
    probe->Release();
    pageId_ = pageId;
    pageFile_ = pageFile;
    return ReadContent(folder.c_str(), pageFile, value, modeFlags);
}

// Flag 2 opens the record stream, on the first open only; flag 8 checks that each media object of
// category "active" really hands out that interface. The record file is handed over in each case:
// it is kept, or released if not needed, unless it is the one already held.
int32_t CPage::OpenRecords(IPageRecordFile* recordFile, int32_t value, int32_t, int32_t flags) {
    ++openCount_;
    if ((flags & 2) && openCount_ == 1) {
        IXmlStream* stream = recordFile ? recordFile->CreateStream() : nullptr;
        if (!stream) {
            if (recordFile && recordFile != recordFile_) recordFile->Release();
            return 0;
        }
        if (!records_) records_ = std::make_unique<RecordList>();
        TakeStream(recordContext_, stream, stream->GetRoot());
        recordContext_.version = value;
        recordContext_.folder = folder_;
        if (recordFile_ && recordFile_ != recordFile) recordFile_->Release();
        recordFile_ = recordFile;
    } else if (recordFile && recordFile != recordFile_) {
        recordFile->Release();  // handed over but not needed: the page is open already
    }
    if ((flags & 8) && content_)
        for (IGraphicObject* o : content_->media())
            if (o->IsCategory(L"active") && !Active(o)) return 0;
    return 1;
}

int32_t CPage::CloseRecords(int32_t, int32_t, int32_t flags) {
    if (openCount_ > 0) --openCount_;
    // The closing work is done at 1 as well as at 0, because a page made by Clone starts with a
    // count of 1: one open and one close bring it from 1 to 2 and back to 1.
    if (openCount_ <= 1) {
        modified_ = 0;
        // The media stay on the page: only their players end.
        if ((flags & 8) && content_)
            for (IGraphicObject* o : content_->media())
                if (IGraphicActive* active = Active(o)) active->DestroyPlayer();
    }
    return 1;
}

// ---- clone, snapshot, preview, replay ----

IDrawPage* CPage::Clone() {
    auto* copy = new CPage;
    if (content_) copy->content_.reset(content_->Clone());
    copy->records_ = std::make_unique<RecordList>();
    if (records_)
        for (ICommandObject* command : records_->undo)
            if (ICommandObject* clone = command->Clone()) copy->records_->undo.push_back(clone);
    for (auto [from, to, file] : {std::tuple{&frontContext_, &copy->frontContext_, 0},
                                  std::tuple{&recordContext_, &copy->recordContext_, 1}}) {
        IXmlStream* stream = file == 0 ? (pageFile_ ? pageFile_->CreateStream() : nullptr)
                                       : (recordFile_ ? recordFile_->CreateStream() : nullptr);
        *to = SvgIoContext{stream, from->element, from->folder, from->version, from->modeFlags, from->factory};
    }
    // Counted as open already, so a later OpenRecords on the copy finds 2 and does not open a
    // record stream.
    copy->openCount_ = 1;
    copy->offset_ = offset_;
    if (snapshot_) {
        const SIZE size = snapshot_->GetDcSize();
        // Copies the pixels into a drawing context of the copy's own, so either page can drop its
        // snapshot alone.
        copy->MakeSnapshot(snapshot_->GetSafeHdc(), size.cx, size.cy);
    }
    if (IsOffstage() && copy->content_) copy->content_->offstage = 1;
    return copy;
}

// The old snapshot goes first, so when the new one cannot be made the page has none. Grey shows
// where the source has nothing to copy, or everywhere when source is null.
void CPage::MakeSnapshot(HDC source, int32_t width, int32_t height) {
    snapshot_.reset();
    auto snapshot = std::make_unique<CViewMemDC>();
    if (!snapshot->Init(nullptr, width, height)) return;
    {
        osui::gfx::Graphics graphics(snapshot->GetSafeHdc());
        osui::gfx::SolidBrush grey(osui::gfx::Color{0xFF808080});
        graphics.FillRectangle(&grey, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    }
    // Runs after the block above has ended the Graphics object, so that its fill is finished
    // before plain GDI draws on the same context.
    if (source) BitBlt(snapshot->GetSafeHdc(), 0, 0, width, height, source, 0, 0, SRCCOPY);
    snapshot_ = std::move(snapshot);
}

int32_t CPage::SavePreview(HDC dc) {
    if (!dc) return 0;
    // The path is built once and then kept, so a later change of pageId_ does not move the
    // preview. It is stored only when the folder exists, so a failed attempt is tried again next
    // time. Folder "D:/doc" and page 7 give "D:/doc/PreviewImage/page7.bmp".
    if (previewPath_.empty()) {
        std::wstring folder = folder_;
        if (!folder.empty() && folder.back() != L'/' && folder.back() != L'\\') folder += L'/';
        folder += L"PreviewImage/";
        if (!os::IsDirectory(os::ToUtf8(folder)) && !os::CreateFolderTree(os::ToUtf8(folder))) return 0;
        previewPath_ = folder + L"page" + std::to_wstring(pageId_) + L".bmp";
    }
    // The bitmap is the one selected into dc; it stays there and is saved whole.
    auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    if (!bitmap || Util::Draw::SaveBitmapToFile(bitmap, previewPath_.c_str()) != 0) return 0;
    return 1;
}

// Copies the cached picture to the window at the scroll offset. The lock, when given, is held over
// the whole copy, so that a thread drawing under the same lock cannot change the buffer halfway.
void CPage::CopyToWindow(CachedDrawContext* context) {
    if (!context->window || !context->buffer) return;
    if (context->criticalSection) context->criticalSection->Enter();
    RECT client{0, 0, 0, 0};
    GetClientRect(context->window, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    const POINT origin = context->scrollOffset ? *context->scrollOffset : POINT{0, 0};
    if (HDC window = GetDC(context->window)) {
        HDC cached = context->buffer->GetSafeHdc();
        // Fills the strip the shifted picture leaves free with the far end of the buffer. With a
        // width of 1000 and origin.x = -200, columns 800 to 999 go to the window's left edge, and
        // the whole picture then starts at column 200.
        if (origin.x != 0 || origin.y != 0)
            BitBlt(window, 0, 0, -origin.x, height, cached, width + origin.x, 0, SRCCOPY);
        BitBlt(window, -origin.x, -origin.y, width, height, cached, 0, 0, SRCCOPY);
        ReleaseDC(context->window, window);
    }
    if (context->criticalSection) context->criticalSection->Leave();
}

namespace {

// The engine's wait between steps: it holds the replay while paused and paces it.
void WaitStep(CachedDrawContext* context, int32_t milliseconds) {
    // Without a wait function the replay runs through with no pauses.
    if (context->waitStep) context->waitStep(context->pauseMutex, context->stepMutex, milliseconds);
}

constexpr int32_t kFirstStepDelayMs = 500;
constexpr int32_t kStepModePauseMs = 500;

}  // namespace

// Draws the undo list again from oldest to newest and leaves it as it is; undone commands are not
// shown. At speed 200 in step mode, three ungrouped steps ask for waits of 500 + 3 * (200 + 500) =
// 2600 ms.
void CPage::Replay(CachedDrawContext* context, const IdList* filter) {
    if (!context || !records_ || records_->undo.empty()) return;
    CopyToWindow(context);
    WaitStep(context, kFirstStepDelayMs);
    for (ICommandObject* command : records_->undo) {
        // Checked between commands, so a stop takes effect before the next one and does not cut a
        // command short.
        if (context->finished) break;
        // The speed is the wait in milliseconds, read anew for each command, so a change during
        // the replay counts from the next one.
        WaitStep(context, context->speed);
        const int32_t type = command->GetType();
        command->Replay(context, filter);
        // Grouping and ungrouping are replayed but do not count as steps of their own. The event
        // is raised before the wait, so a listener that pauses the replay on it is held there,
        // before the next command is drawn.
        if (type != CMD_EDIT_GROUP && type != CMD_EDIT_UNGROUP && context->stepFlag) {
            Util::Event::RaiseEvent(EVENT_REPLAY, REPLAY_EVENT_STEP, 0);
            WaitStep(context, kStepModePauseMs);
        }
    }
}

}  // namespace docvault
