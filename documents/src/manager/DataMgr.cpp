#include "DataMgr.h"

#include <algorithm>
#include <regex>

#include "DocFolders.h"
#include "Events.h"
#include "Export.h"
#include "PageParts.h"
#include "page/Page.h"
#include "page/PageFiles.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/PageObjects.h"
#include "oscore/Files.h"
#include "oscore/Text.h"
#include "osui/Screens.h"
#include "tracebook/Tracebook.h"

namespace docvault {

namespace {

constexpr const char* kSource = "DataMgr";
constexpr int32_t kSwitchFlags = 10;  // record file kept, media players ended
constexpr const wchar_t* kUnreadSuffix = L".unread";  // a page file that did not read, kept beside its page
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

template <class R, class F>
R NoThrow(R failure, F&& body) {
    try {
        return body();
    } catch (...) {
        LogError("kernel", kSource, __LINE__, "DataMgr: operation failed");
        return failure;
    }
}

int32_t CountVisible(const std::vector<IDrawPage*>& pages) {
    return static_cast<int32_t>(
        std::count_if(pages.begin(), pages.end(), [](IDrawPage* p) { return !p->GetHidden(); }));
}

// The position of the visible page with that index in the list, or end().
std::vector<IDrawPage*>::iterator FindVisible(std::vector<IDrawPage*>& pages, int32_t index) {
    if (index < 0) return pages.end();
    for (auto it = pages.begin(); it != pages.end(); ++it)
        if (!(*it)->GetHidden() && index-- == 0) return it;
    return pages.end();
}

}  // namespace

CDataMgr::CDataMgr() : width_(GetSystemMetrics(SM_CXSCREEN)), height_(GetSystemMetrics(SM_CYSCREEN)) {}

CDataMgr::~CDataMgr() {
    ReleaseAllPages();
    FreeLoosePages();
}

// Pages handed out by CreatePage: their callers can only empty them (Release), so the manager frees
// them when it ends.
void CDataMgr::FreeLoosePages() {
    for (IDrawPage* page : loose_) docvault::DeletePage(page);
    loose_.clear();
}

LONG CDataMgr::Init() {
    return fs_.Init();
}

void CDataMgr::Release() {
    fs_.Release();
    ReleaseAllPages();
    FreeLoosePages();
    docPath_.clear();
    // The program's documents go with it: nothing is left for a later start to clear away.
    RemoveProcessWorkFolder();
    workFolder_.clear();
}

void CDataMgr::ReleaseAllPages() {
    for (PageList* list : {&main_, &offstage_}) {
        for (IDrawPage* page : *list) docvault::DeletePage(page);
        list->clear();
    }
    current_ = nullptr;
    nextId_ = 0;
    unreadable_.clear();
}

// --- page lookup -------------------------------------------------------------------------------

int32_t CDataMgr::GetPageCount() {
    return CountVisible(main_);
}

CDataMgr::PageList::iterator CDataMgr::VisibleInMain(int32_t index) {
    return FindVisible(main_, index);
}

IDrawPage* CDataMgr::GetPage(int32_t index) {
    auto it = FindVisible(main_, index);
    if (it != main_.end()) return *it;
    it = FindVisible(offstage_, index - CountVisible(main_));
    return it != offstage_.end() ? *it : nullptr;
}

IDrawPage* CDataMgr::GetPageByID(int32_t pageId, int32_t) {
    for (PageList* list : {&main_, &offstage_})
        for (IDrawPage* page : *list)
            if (page->GetPageID() == pageId) return page;
    return nullptr;
}

int32_t CDataMgr::GetPageIndexByID(int32_t pageId) {
    int32_t index = 0;
    for (PageList* list : {&main_, &offstage_})
        for (IDrawPage* page : *list) {
            if (page->GetHidden()) continue;
            if (page->GetPageID() == pageId) return index;
            ++index;
        }
    return -1;
}

int32_t CDataMgr::GetPages(DrawPageList* out) {
    if (!out) return 0;
    for (IDrawPage* page : main_)
        if (!page->GetHidden()) out->push_back(page);
    return 1;
}

void CDataMgr::GetPageSize(SIZE* out) {
    if (out) *out = SIZE{width_, height_};
}

void CDataMgr::GetWorkFolder(std::wstring& out) {
    out = workFolder_;
}
void CDataMgr::GetFilePath(std::wstring& out) {
    out = docPath_;
}
int32_t CDataMgr::GetResFilesMgr(IResFileMgr** out) {
    return fs_.GetResFilesMgr(out);
}
int32_t CDataMgr::IsModified() {
    return modified_;
}
void CDataMgr::SetModified(int32_t modified) {
    modified_ = modified;
}

int32_t CDataMgr::IsPresentation() {
    return docPath_.find(L".ppt") != std::wstring::npos ? 1 : 0;
}

int32_t CDataMgr::NeedsSaveAs() {
    if (docPath_.empty()) return 1;
    for (const wchar_t* mark : {L"~TempDocFile.wbd", L".ppt", L".pdf"})
        if (docPath_.find(mark) != std::wstring::npos) return 1;
    return 0;
}

// --- saving and switching pages ----------------------------------------------------------------

// A page read from its files and not shown since holds neither its objects nor its records: the board
// engine reads both when it binds the page (and gives it its background object then). Until it is
// bound or changed, its files are all it holds.
bool CDataMgr::HoldsOnlyItsFiles(IDrawPage* page) const {
    return !page->IsModified() && !page->GetPageBackground() && page->GetObjectCount() == 0 &&
           !page->HasUndo() && !page->HasRedo() &&
           IsFile(ResolveInFolder(workFolder_, PageFileName(page->GetPageID())));
}

bool CDataMgr::SavePage(IDrawPage* page, int32_t modeFlags) {
    // What could not be read, or was never read, is not overwritten with a blank page: its files stay
    // as they are.
    if (HoldsOnlyItsFiles(page)) return true;
    // A page shown but not changed keeps its files as they were read, at its own size.
    if (const auto* own = dynamic_cast<const CPage*>(page);
        own && own->UnchangedSinceStored() && IsFile(ResolveInFolder(workFolder_, PageFileName(page->GetPageID()))))
        return true;
    if (unreadable_.count(page->GetPageID())) {
        if (!page->IsModified()) return true;
        KeepBesideUnreadable(page);
    }
    IPageFrontFile* pageFile = nullptr;
    IPageRecordFile* recordFile = nullptr;
    fs_.GetPageFile(workFolder_.c_str(), page->GetPageID(), &pageFile);
    fs_.GetRecordFile(workFolder_.c_str(), page->GetPageID(), &recordFile);
    if (!pageFile || !recordFile) {
        ReleasePageFile(pageFile);
        ReleaseRecordFile(recordFile);
        return false;
    }
    // The page keeps both file objects from here on.
    return page->SaveToFiles(pageFile, recordFile, modeFlags) != 0;
}

// What was added to the blank stand-in of a page that could not be read (or whose file is missing) is
// saved as a page file of its own; the unread bytes stay in the document beside it, renamed so that
// every later save carries them too.
void CDataMgr::KeepBesideUnreadable(IDrawPage* page) {
    const int32_t unread = page->GetPageID();
    unreadable_.erase(unread);
    page->SetPageID(nextId_++);
    const std::wstring kept = PageFileName(unread) + kUnreadSuffix;
    const std::wstring file = ResolveInFolder(workFolder_, PageFileName(unread));
    if (IsFile(file)) os::MoveFileTo(Utf8(file), Utf8(ResolveInFolder(workFolder_, kept)), true);
    LogError("savefile", kSource, __LINE__, "page %d: what was added to it is saved as %s; the unread file stays as %s",
             GetPageIndexByID(page->GetPageID()) + 1, Utf8(PageFileName(page->GetPageID())).c_str(),
             Utf8(kept).c_str());
}

void CDataMgr::CarryUnreadFiles() {
    for (const os::FolderEntry& entry : os::ListFolder(Utf8(workFolder_)))
        if (!entry.isDirectory && entry.name.ends_with(Utf8(kUnreadSuffix)))
            fs_.AddAttachment(os::FromUtf8(entry.name).c_str());
}

bool CDataMgr::SaveCurrentPage(int32_t modeFlags) {
    return !current_ || SavePage(current_, modeFlags);
}

bool CDataMgr::SaveModifiedPages() {
    if (!SaveCurrentPage(0)) return false;
    // Pages made or copied outside the page order were never current: their files are written here,
    // or the document would be saved without them.
    for (PageList* list : {&main_, &offstage_})
        for (IDrawPage* page : *list)
            if (page != current_ && page->IsModified() && !SavePage(page, 0)) return false;
    return true;
}

bool CDataMgr::CollectAttachmentsOf(IDrawPage* page) {
    page->CollectAttachments(&fs_);
    if (!HoldsOnlyItsFiles(page)) return FindsFilesOf(page, page->GetPageID());
    // A page not read yet names no files: they are found by reading its objects into a page of their
    // own. The page itself stays as it is, to be read when it is shown.
    IDrawPage* reader = NewPage(workFolder_);
    if (!reader) return true;
    IPageFrontFile* pageFile = nullptr;
    fs_.GetPageFile(workFolder_.c_str(), page->GetPageID(), &pageFile);
    bool found = true;
    if (pageFile && reader->LoadFromFiles(workFolder_.c_str(), pageFile, 0) >= 0) {
        reader->SetPageID(page->GetPageID());
        LoadPageObjects(*reader);
        reader->CollectAttachments(&fs_);
        found = FindsFilesOf(reader, page->GetPageID());
    }
    docvault::DeletePage(reader);
    return found;
}

namespace {

bool IsBoardLink(IGraphicObject* object) {
    void* part = nullptr;
    std::wstring name;
    return object->IsType(L"hypelinks") && object->GetInterface(L"Resource", &part) == 0 && part &&
           static_cast<IGraphicResObject*>(part)->GetName(name) == 0 && name == L"sketchdock";
}

// Objects whose file the document holds itself: a drawing-board link's board, a picture, a page
// background, a media object. (A link or callout may name a file outside the document.)
bool KeepsItsFileInside(IGraphicObject* object) {
    return IsBoardLink(object) || object->IsCategory(L"active") || object->IsType(L"image") ||
           object->IsType(L"graphicpagebg") || object->IsType(L"book");
}

// What the teacher calls the object: "drawing-board link", "picture", "video" ….
std::wstring ObjectName(IGraphicObject* object) {
    if (IsBoardLink(object)) return L"drawing-board link";
    std::wstring type;
    object->GetType(type);
    constexpr struct {
        const wchar_t* type;
        const wchar_t* name;
    } kNames[] = {{L"image", L"picture"},       {L"video", L"video"},
                  {L"audio", L"sound"},         {L"flash", L"flash movie"},
                  {L"graphicpagebg", L"page background"}, {L"book", L"book page"}};
    for (const auto& known : kNames)
        if (type == known.type) return known.name;
    return type.empty() ? L"object" : type + L" object";
}

}  // namespace

namespace {

// A stored name as it is compared: "/" for "\", letters folded.
std::wstring FoldedName(std::wstring name) {
    for (wchar_t& c : name)
        if (c == L'\\') c = L'/';
    return os::FoldCase(name);
}

}  // namespace

// The names of files in the page files as opened (quoted values with a folder in them) that the document
// does not hold.
void CDataMgr::NoteFilesMissingAtOpen() {
    missingAtOpen_.clear();
    static const std::wregex quoted(L"\"([^\"<>]*[\\\\/][^\"<>]*)\"");
    for (const os::FolderEntry& entry : os::ListFolder(Utf8(workFolder_))) {
        if (entry.isDirectory || !PageIdFromName(Wide(entry.name))) continue;
        const std::wstring page = Wide(os::ReadFileBytes(Utf8(ResolveInFolder(workFolder_, Wide(entry.name)))).value_or(""));
        for (auto it = std::wsregex_iterator(page.begin(), page.end(), quoted); it != std::wsregex_iterator(); ++it) {
            const std::wstring name = (*it)[1];
            const std::wstring real = ResolveInFolder(workFolder_, name);
            if (!real.empty() && !IsFile(real)) missingAtOpen_.insert(FoldedName(name));
        }
    }
}

// Every file an object of the page names must be in the working folder, or the saved document would
// name a file it does not hold.
bool CDataMgr::FindsFilesOf(IDrawPage* page, int32_t pageId) {
    GraphicObjectList objects, media;
    page->GetAllObjects(&objects, false);
    page->GetMediaObjects(&media);
    for (IGraphicObject* object : media)
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
    if (IGraphicObject* background = page->GetPageBackground()) objects.push_back(background);
    bool found = true;
    for (IGraphicObject* object : objects) {
        if (!KeepsItsFileInside(object)) continue;
        StringList files;
        object->CollectAttachments(files);
        for (const std::wstring& file : files) {
            const std::wstring real = ResolveInFolder(workFolder_, file);
            if (real.empty() || IsFile(real) || missingAtOpen_.count(FoldedName(file))) continue;
            found = false;
            const int32_t index = GetPageIndexByID(pageId);
            const std::wstring told = L"The " + ObjectName(object) + L" on page " + std::to_wstring(index + 1) +
                                      L" names " + file + L", which the document does not hold.";
            LogError("savefile", kSource, __LINE__, "%s", Utf8(told).c_str());
            DocumentEvent(PAGE_EVENT_FILE_MISSING, reinterpret_cast<intptr_t>(told.c_str()));
        }
    }
    return found;
}

void CDataMgr::OpenRecordsOf(IDrawPage* page) {
    IPageRecordFile* recordFile = nullptr;
    fs_.GetRecordFile(workFolder_.c_str(), page->GetPageID(), &recordFile);
    if (recordFile) page->OpenRecords(recordFile, 0, 0, kSwitchFlags);
}

IDrawPage* CDataMgr::SwitchTo(IDrawPage* target) {
    if (!target) return nullptr;
    if (current_ && current_->IsModified() && !SavePage(current_, kSwitchFlags)) return nullptr;
    if (current_) current_->CloseRecords(0, 0, kSwitchFlags);
    current_ = target;
    if (!target->HasUndo()) OpenRecordsOf(target);
    return target;
}

IDrawPage* CDataMgr::SelectPage(int32_t index, bool activate) {
    if (!activate) return GetPage(index);
    if (index < 0 || index >= GetPageCount()) return current_;
    return SwitchTo(GetPage(index));
}

IDrawPage* CDataMgr::SelectPageByID(int32_t pageId) {
    if (current_ && current_->GetPageID() == pageId) return current_;
    return SwitchTo(GetPageByID(pageId, 0));
}

// --- making pages ------------------------------------------------------------------------------

IDrawPage* CDataMgr::MakePage() {
    IDrawPage* page = NewPage(workFolder_);
    if (page && page->Init() != 0) {
        docvault::DeletePage(page);
        page = nullptr;
    }
    return page;
}

PageBgInfo CDataMgr::BackgroundFrom(IDrawPage* page) {
    PageBgInfo background{};
    background.colour = kOpaqueWhite;
    if (!page) return background;
    char16_t picture[260] = {};
    background.path = picture;
    // A page not shown since it was read has no background object yet: its colour is in its file.
    if (!page->GetBackground(&background) && HoldsOnlyItsFiles(page)) background.colour = StoredColourOf(*page);
    // The background's picture is not carried over to a new page.
    background.path = nullptr;
    background.imageWidth = background.imageHeight = 0;
    return background;
}

uint32_t CDataMgr::StoredColourOf(IDrawPage& page) {
    IPageFrontFile* pageFile = nullptr;
    fs_.GetPageFile(workFolder_.c_str(), page.GetPageID(), &pageFile);
    osui::gfx::Color colour{kOpaqueWhite};
    if (pageFile && !pageFile->GetBackgroundColor(&colour)) colour = osui::gfx::Color{kOpaqueWhite};
    ReleasePageFile(pageFile);
    return colour.Argb;
}

namespace {

// A new page is given its background object at once, as the board engine gives a page it binds, so
// that the colour it is made with stays while it is not shown and is saved with it.
void GiveBackgroundObject(IDrawPage& page) {
    if (page.GetPageBackground()) return;
    IGraphicFactory* factory = Util::Kernel::ServiceAs<IGraphicFactory>(SERVICE_GRAPHIC_FACTORY);
    IGraphicObject* background = factory ? factory->Create(L"graphicpagebg", L"graphicpagebg") : nullptr;
    if (!background) return;
    page.SetPageBackground(background);
    if (page.GetPageBackground() != background) background->Release();  // a page that takes none
}

}  // namespace

IDrawPage* CDataMgr::PlaceNewPage(int32_t index, const PageBgInfo& background) {
    PageList::iterator at = main_.begin();
    if (index >= 1 && !main_.empty()) {
        at = VisibleInMain(index - 1);
        if (at == main_.end()) return nullptr;
        ++at;
    }
    IDrawPage* page = MakePage();
    if (!page) return nullptr;
    page->SetPageID(nextId_++);
    page->SetSize(width_, height_);
    main_.insert(at, page);
    GiveBackgroundObject(*page);
    page->SetBackground(&background);
    page->SetModified(1);
    return page;
}

IDrawPage* CDataMgr::InsertPage(int32_t index, uint32_t colour) {
    return NoThrow<IDrawPage*>(nullptr, [&]() -> IDrawPage* {
        PageBgInfo background{};
        if (colour > 0xFFFFFF) {
            background.colour = colour;
        } else {
            background = BackgroundFrom(GetPage(index == -1 ? 0 : index - 1));
        }
        if (!PlaceNewPage(index, background)) return nullptr;
        IDrawPage* result = GetPage(index);
        if (index == -1) return result;
        if (!SaveCurrentPage(1)) return nullptr;
        if (result) {
            if (current_) current_->CloseRecords(0, 0, kSwitchFlags);
            current_ = result;
        }
        return result;
    });
}

IDrawPage* CDataMgr::CreatePage() {
    IDrawPage* page = NewPage(L"");
    if (page && page->Init() != 0) {
        docvault::DeletePage(page);
        return nullptr;
    }
    if (page) loose_.push_back(page);
    return page;
}

IDrawPage* CDataMgr::CreateOffstagePage() {
    SIZE size{width_, height_};
    if (current_) current_->GetSize(&size);
    const PageBgInfo background = BackgroundFrom(current_);
    IDrawPage* page = MakePage();
    if (!page) return nullptr;
    page->SetPageID(nextId_++);
    page->SetSize(size.cx, size.cy);
    page->SetBackground(&background);
    page->SetModified(1);
    page->SetOffstage();
    offstage_.push_back(page);
    return page;
}

IDrawPage* CDataMgr::DuplicatePage(int32_t index) {
    IDrawPage* source = GetPage(index);
    IDrawPage* clone = source ? source->Clone() : nullptr;
    if (!clone) return nullptr;
    clone->SetPageID(nextId_++);
    PageList& list = std::find(main_.begin(), main_.end(), source) != main_.end() ? main_ : offstage_;
    list.insert(std::find(list.begin(), list.end(), source) + 1, clone);
    clone->SetModified(1);
    if (!SavePage(clone, kSwitchFlags)) return nullptr;
    return SelectPage(index + 1, true);
}

int32_t CDataMgr::CopyPageToOffstage(int32_t pageId) {
    IDrawPage* source = GetPageByID(pageId, 0);
    IDrawPage* clone = source ? source->Clone() : nullptr;
    if (!clone) return -1;
    clone->SetPageID(nextId_++);
    offstage_.push_back(clone);
    return clone->GetPageID();
}

void CDataMgr::DeletePage(int32_t index) {
    auto it = VisibleInMain(index);
    if (it == main_.end()) return;
    IDrawPage* page = *it;
    main_.erase(it);
    if (page == current_) current_ = nullptr;
    unreadable_.erase(page->GetPageID());
    docvault::DeletePage(page);
    DocumentEvent(PAGE_EVENT_REMOVED, index);
    const int32_t count = GetPageCount();
    SelectPage(std::min(index, count - 1), true);
}

IDrawPage* CDataMgr::MovePage(int32_t from, int32_t to) {
    auto it = VisibleInMain(from);
    if (it == main_.end() || to < 0 || to >= static_cast<int32_t>(main_.size())) return nullptr;
    IDrawPage* page = *it;
    main_.erase(it);
    main_.insert(VisibleInMain(to), page);
    DocumentEvent(PAGE_EVENT_MOVED, std::min(from, to));
    return SelectPage(to, true);
}

int32_t CDataMgr::OpenPage(IDrawPage* page, int32_t flags) {
    if (!page) return 0;
    IPageRecordFile* recordFile = nullptr;
    fs_.GetRecordFile(workFolder_.c_str(), page->GetPageID(), &recordFile);
    return page->OpenRecords(recordFile, 0, 0, flags);
}

int32_t CDataMgr::ClosePage(IDrawPage* page, int32_t flags) {
    return page ? page->CloseRecords(0, 0, flags) : 0;
}

// --- documents ---------------------------------------------------------------------------------

IDrawPage* CDataMgr::NewDocument() {
    return NoThrow<IDrawPage*>(nullptr, [&] { return CreateNewDocument(); });
}

IDrawPage* CDataMgr::CreateNewDocument() {
    width_ = GetSystemMetrics(SM_CXSCREEN);
    height_ = GetSystemMetrics(SM_CYSCREEN);
    ReleaseAllPages();
    modified_ = 0;
    missingAtOpen_.clear();
    std::wstring folder;
    if (fs_.NewDocument(workFolder_.c_str(), folder, 1) != 0) return nullptr;
    workFolder_ = folder;
    IDrawPage* page = PlaceNewPage(-1, BackgroundFrom(nullptr));
    if (!page) return nullptr;
    current_ = page;
    OpenRecordsOf(page);
    return SavePage(page, 1) ? page : nullptr;
}

int32_t CDataMgr::LoadFile(const wchar_t* path) {
    if (!path) return 0;
    return NoThrow<int32_t>(0, [&] { return Load(path); });
}

int32_t CDataMgr::Load(const std::wstring& path) {
    const int start = GetTime();
    DocumentEvent(PAGE_EVENT_LOADED, 0);
    fs_.DropEntries();
    // Without the page classes no page could be built: keep the open document.
    if (!CurrentPageParts().newPage) return 0;
    const int32_t opened = fs_.ImportFile(path.c_str());
    LogError("loadfile=", kSource, __LINE__, "%d", GetTime() - start);
    if (opened != 1) return 0;
    fs_.GetDocFolder(workFolder_);
    ReleaseAllPages();
    modified_ = 0;
    AddLoadedPages(fs_.TakeMainEntries(), true);
    AddLoadedPages(fs_.TakeOffstageEntries(), false);
    LogError("alltime=", kSource, __LINE__, "%d", GetTime() - start);
    docPath_ = path;
    NoteFilesMissingAtOpen();
    SizeStandIns();
    ReportUnreadablePages();
    return 1;
}

// The blank stand-ins of unreadable pages take the size of the document's pages (the first page that
// reads), so that what is drawn on them is stored where it was drawn; without one, the new-page size.
void CDataMgr::SizeStandIns() {
    if (unreadable_.empty()) return;
    SIZE size{width_, height_};
    bool found = false;
    for (PageList* list : {&main_, &offstage_})
        for (IDrawPage* page : *list)
            if (!found && !unreadable_.count(page->GetPageID())) page->GetSize(&size), found = true;
    for (PageList* list : {&main_, &offstage_})
        for (IDrawPage* page : *list)
            if (unreadable_.count(page->GetPageID())) page->SetSize(size.cx, size.cy);
}

void CDataMgr::ReportUnreadablePages() {
    for (const int32_t id : unreadable_) {
        const int32_t index = GetPageIndexByID(id);
        LogError("loadfile", kSource, __LINE__,
                 "page %d (%s) could not be read or is missing: it is shown blank, its file is kept as it was and "
                 "what is added to it is saved as a page of its own", index + 1,
                 Utf8(PageFileName(id)).c_str());
        DocumentEvent(PAGE_EVENT_UNREADABLE, index);
    }
}

void CDataMgr::AddLoadedPages(std::vector<PageEntry> entries, bool makeCurrent) {
    for (PageEntry& entry : entries) {
        IDrawPage* page = NewPage(workFolder_);
        if (!page) {
            ReleasePageFile(entry.pageFile);
            ReleaseRecordFile(entry.recordFile);
            continue;
        }
        // The page takes both file objects over. A page file the manifest lists but the document lacks is
        // reported as one that does not read.
        const bool read = page->LoadFromFiles(workFolder_.c_str(), entry.pageFile, 0) >= 0 && !entry.missing;
        if (!read) {
            page->Init();  // a blank page stands in its place
            if (!makeCurrent) page->SetOffstage();
            unreadable_.insert(entry.pageId);
        }
        (page->IsOffstage() ? offstage_ : main_).push_back(page);
        page->SetPageID(entry.pageId);
        nextId_ = std::max(nextId_, entry.pageId + 1);
        if (makeCurrent) current_ = page;
        page->OpenRecords(entry.recordFile, 0, 0, kSwitchFlags);
    }
}

int32_t CDataMgr::SaveFile(const wchar_t* path, int32_t kind, DrawPageList* pages, const wchar_t* extra) {
    ProgressTask(kTaskSave);
    if (!path) return 0;
    return NoThrow<int32_t>(0, [&] {
        const int32_t result = Save(path, kind, pages, extra);
        if (!result) fs_.Discard();  // a staging folder of a failed save does not stay behind
        return result;
    });
}

int32_t CDataMgr::Save(const std::wstring& path, int32_t kind, DrawPageList* pages, const wchar_t* extra) {
    switch (kind) {
        case SAVE_KIND_DOC:
            if (pages) pages->clear();
            break;
        case SAVE_KIND_TOPIC:
            if (!pages || pages->empty() || !extra) return 0;
            break;
        case SAVE_KIND_PAGE:
            if (!pages || pages->empty()) return 0;
            break;
        case SAVE_KIND_EXPORT:
            break;
        default:
            return 0;
    }
    ProgressStep();
    if (!SaveModifiedPages()) return 0;
    ProgressStep();
    if (path.empty()) return 0;
    if (kind == SAVE_KIND_EXPORT) {
        ProgressTask(kTaskExport);
        const bool existed = PathExists(path);
        SIZE size{width_, height_};
        if (current_) current_->GetSize(&size);
        // A failed export removes only a file it made itself.
        auto fail = [&](const char* message) {
            LogDebug("kernel", kSource, __LINE__, "%s", message);
            fs_.DropConvert();
            if (!existed && IsFile(path)) os::DeleteFileAt(Utf8(path));
            return 0;
        };
        if (!fs_.BeginConvert(size.cx, size.cy, path.c_str()))
            return fail("DrawKernel 6217:prepare convertor failure!");
        ProgressTask(kTaskExportPages + 2 * GetPageCount());
        DrawPageList visible;
        GetPages(&visible);
        if (!fs_.ConvertPages(&visible)) return fail("DrawKernel 6224:convert every page failure!");
        // The exported file is complete once the converter ends; the document's own folder is not
        // saved over it.
        ProgressTask(kTaskZip);
        if (fs_.EndConvert() != 0) return fail("DrawKernel 6224:convert every page failure!");
        return 1;
    }
    ProgressTask(kTaskStage);
    std::wstring staging;
    if (!fs_.CreateCasualDoc(&path, staging, 1)) {
        ProgressStep();
        return 0;
    }
    if (!fs_.CreateManifestFile(kind, extra)) return 0;
    bool whole = true;
    for (PageList* list : {&main_, &offstage_})
        for (IDrawPage* page : *list) {
            if (page->GetHidden()) continue;
            const int32_t which = page->IsOffstage() ? 1 : 0;
            if (!fs_.AddPageToManifest(which, page->GetPageID()) ||
                !fs_.AddRecordToManifest(which, page->GetPageID()))
                return 0;
            whole = CollectAttachmentsOf(page) && whole;
            ProgressStep();
        }
    // A document that would name a file it does not hold is not saved as if it were whole.
    if (!whole) return 0;
    CarryUnreadFiles();
    ProgressTask(kTaskCopy);
    if (!fs_.CopyingFile(workFolder_.c_str())) return 0;
    ProgressTask(kTaskZip);
    if (fs_.SaveDocument(path.c_str(), kind, 1) != 0) return 0;
    if (kind == SAVE_KIND_DOC) {
        docPath_ = path;
        modified_ = 0;
    }
    return 1;
}

}  // namespace docvault
