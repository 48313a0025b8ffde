/*
 * Keeps a document as a folder of files on disk and moves it to and from a single zip container.
 * Two paths carry the state: workingFolder_ is the open document, and docFolder_ is the folder
 * being filled, which equals the working folder when nothing is under way. Opening makes a new
 * folder, fills it by unzipping or through the converters, then takes it over or merges it into
 * the working folder and builds the page entries. Saving expects docFolder_ to hold the finished
 * files, zips them and goes back to the working folder through Discard. The manifest holds the
 * page lists between these steps.
 */
#include "FileSystem.h"

#include <set>

#include "DocFolders.h"
#include "Events.h"
#include "PageParts.h"
#include "ResFilesMgr.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Xml.h"
#include "groundwork/Zip.h"
#include "oscore/Files.h"
#include "oscore/KeyStore.h"
#include "tracebook/Tracebook.h"

namespace docvault {

namespace {

constexpr const char* kSource = "FileSystem";
constexpr const wchar_t* kSettingsName = L"Config.ini";

// The comparison is exact, so the extension has to arrive in lower case and without its dot, as
// ImportFile passes it. Other extensions go to the converters.
bool IsContainerExtension(const std::wstring& ext) {
    return ext == L"wbd" || ext == L"tst" || ext == L"page";
}

// A free name beside the target, so the finished container can replace the old file in one rename.
std::wstring SaveTempPath(const std::wstring& path) {
    std::wstring candidate = path + L".saving";
    // With "a.wbd.saving" already taken, the next names tried are "a.wbd.saving~0" and
    // "a.wbd.saving~1".
    for (int n = 0; PathExists(candidate); ++n) candidate = path + L".saving~" + std::to_wstring(n);
    return candidate;
}

}  // namespace

// Both calls may follow a Release that already made them: DropConvert checks for a context, and
// DropEntries empties its lists.
CFileSystem::~CFileSystem() {
    DropConvert();
    DropEntries();
}

LONG CFileSystem::Init() {
    // A repeated Init keeps the existing manager, and with it the folder it was given.
    if (!resMgr_) resMgr_ = new CResFilesMgr;
    const auto version = os::KeyStore::User().GetDword(
        os::RegRoot::LocalMachine, L"Software\\Microsoft\\Office\\Common", L"LastAccessInstall");
    // A missing value is stored as 0, which BeginConvert and ImportOtherFile read as a request for
    // kDefaultOfficeVersion. That is why the failure is only logged.
    officeVersion_ = version.value_or(0);
    if (!version) LogError("CFileSystem", kSource, __LINE__, "Read Office Version Fail!");
    return 0;
}

void CFileSystem::Release() {
    DropConvert();
    if (resMgr_) resMgr_->Release();
    // The pointer is cleared because later calls such as NewDocument and GetResFilesMgr test it
    // before use.
    resMgr_ = nullptr;
    manifest_.Reset();
    DropEntries();
}

bool CFileSystem::RemoveOwnFolder(const std::wstring& folder) {
    // Only folders below this program's own work area are ever removed here.
    const std::wstring temp = ProcessWorkFolder();
    const std::wstring target = WithSeparator(folder);
    // The length test refuses the work area itself and the prefix test refuses a path outside it.
    // The prefix is compared as text, so a path spelled in another case is refused too. Callers
    // may pass an empty path and simply get false.
    if (folder.empty() || temp.empty() || target.size() <= temp.size() ||
        target.compare(0, temp.size(), temp) != 0)
        return false;
    return RemoveFolder(target);
}

// Returns 0 on success and 1 when there is no work area to build in, the reverse of
// CreateCasualDoc, where 1 is success.
int32_t CFileSystem::NewDocument(const wchar_t* oldFolder, std::wstring& newFolder, int32_t withSubFolders) {
    manifest_.Reset();
    if (oldFolder && *oldFolder) RemoveOwnFolder(oldFolder);
    const std::wstring temp = ProcessWorkFolder();
    if (temp.empty()) return 1;
    const std::wstring folder = temp + L"newDocument/";
    // The folder name is fixed, so what an earlier new document left there has to go before the
    // folder is made again.
    RemoveOwnFolder(folder);
    if (!CreateDocumentFolder(folder, withSubFolders != 0))
        LogDebug("FileSystem", kSource, __LINE__, "NewDocument:create document folder failure!");
    if (resMgr_) resMgr_->SetFolder(folder.c_str());
    // With both paths equal, a later Discard finds no staging folder and leaves this one alone.
    docFolder_ = workingFolder_ = folder;
    newFolder = folder;
    return 0;
}

int32_t CFileSystem::ResetDocument(const wchar_t* oldFolder, int32_t withSubFolders) {
    std::wstring unused;
    return NewDocument(oldFolder, unused, withSubFolders);
}

// No caller in the suite needs a working copy of an outside file or a folder opened in place.
int32_t CFileSystem::MakeWorkingCopy(int32_t, int32_t, const wchar_t*) {
    return 0;
}
int32_t CFileSystem::OpenDocFile(const wchar_t*) {
    return 1;
}

// Returns 0 without touching the page when no export is running, otherwise the result of the
// export step.
int32_t CFileSystem::ExportPage(IDrawPage* page) {
    if (!page || !convert_ || !convert_->exporting) return 0;
    return ExportOnePage(*convert_->exporting, page);
}
// The index counts from 0 in manifest order. At most one importer is set, because each import
// releases the previous converters before it makes its own.
int32_t CFileSystem::ConvertPage(int32_t index) {
    if (convert_ && convert_->ppt) return ConvertSlideToPage(*convert_, index);
    if (convert_ && convert_->pdf) return ConvertPdfPageToPage(*convert_, index);
    return 1;
}
// Completes a running export (0 when its target was written whole) and releases the converters.
int32_t CFileSystem::EndConvert() {
    // The export has to be finished before DropConvert, since releasing the converters closes it.
    const bool complete = !convert_ || !convert_->exporting || FinishExport(*convert_->exporting);
    DropConvert();
    return complete ? 0 : 1;
}
void CFileSystem::DropConvert() {
    // The importers and their library are held by the context and let go here, so this must run
    // before the context is destroyed.
    if (convert_) ReleaseConverters(*convert_);
    convert_.reset();
}
int32_t CFileSystem::BeginConvert(int32_t width, int32_t height, const wchar_t* path) {
    if (!path) return 0;
    // A context left by an import is reused, with its size, file system and option set again
    // below.
    if (!convert_) convert_ = std::make_unique<ConvertContext>();
    convert_->width = width;
    convert_->height = height;
    convert_->fs = this;
    convert_->option = officeVersion_ ? int32_t(officeVersion_) : kDefaultOfficeVersion;
    return StartExport(*convert_, path);
}
int32_t CFileSystem::ConvertPages(DrawPageList* pages) {
    if (!pages) return 0;
    const int32_t all = convert_ && convert_->exporting ? ExportPages(*convert_->exporting, *pages) : 0;
    // The caller's list is emptied whether or not an export was running.
    pages->clear();
    return all;
}

void CFileSystem::CopySettingsInto(const std::wstring& folder) {
    // A document opened from a file keeps its own settings; a new one takes the application's.
    const std::wstring own = ResolveInFolder(workingFolder_, kSettingsName);
    const std::string from =
        !own.empty() && IsFile(own) ? Utf8(own) : Util::Path::ProgramFile(L"\\Locale\\Config.ini");
    const std::wstring to = ResolveInFolder(folder, kSettingsName);
    if (!from.empty() && !to.empty() && os::IsFile(from)) os::CopyFileTo(from, Utf8(to), true);
}

// Zips whatever docFolder_ holds, so the manifest and page files must be in place before the call.
// Returns 0 on success and 1 on failure. The staging folder is gone afterwards in both cases, so a
// retry has to build it again. Only kind 0 takes settings along.
int32_t CFileSystem::SaveDocument(const wchar_t* path, int32_t kind, int32_t) {
    ProgressStep();
    if (!path || !*path || docFolder_.empty()) return 1;
    if (kind == 0) CopySettingsInto(docFolder_);
    // The old document is replaced only by a complete new one.
    const std::wstring target = path;
    const std::wstring temporary = SaveTempPath(target);
    // The move runs only if the compression succeeded, so a failed zip never reaches the target.
    // The temporary lies in the target's own folder, which lets the move be a rename.
    bool saved = KxZipCompress(WithoutSeparator(docFolder_).c_str(), temporary.c_str(), true) != 0 &&
                 os::MoveFileTo(Utf8(temporary), Utf8(target), true);
    if (!saved) {
        os::DeleteFileAt(Utf8(temporary));
        LogDebug("FileSystem", kSource, __LINE__, "SaveDocument:zip failure!");
    }
    ProgressStep();
    Discard();
    ProgressStep();
    return saved ? 0 : 1;
}

// A null folder becomes an empty path, which RecordFileAt answers with 1 and a null object.
int32_t CFileSystem::GetRecordFile(const wchar_t* folder, int32_t pageId, IPageRecordFile** out) {
    return RecordFileAt(folder ? ResolveInFolder(folder, RecordFileName(pageId)) : L"", out);
}

int32_t CFileSystem::GetPageFile(const wchar_t* folder, int32_t pageId, IPageFrontFile** out) {
    return PageFileAt(folder ? ResolveInFolder(folder, PageFileName(pageId)) : L"", out);
}

// The object comes from a factory in the current page parts, which may be unset. The output is
// cleared first, so after a result of 1 it is null and never a stale pointer.
int32_t CFileSystem::RecordFileAt(const std::wstring& path, IPageRecordFile** out) {
    if (!out) return 1;
    *out = nullptr;
    if (!path.empty() && CurrentPageParts().recordFile) *out = CurrentPageParts().recordFile(path);
    return *out ? 0 : 1;
}

int32_t CFileSystem::PageFileAt(const std::wstring& path, IPageFrontFile** out) {
    if (!out) return 1;
    *out = nullptr;
    if (!path.empty() && CurrentPageParts().pageFile) *out = CurrentPageParts().pageFile(path);
    return *out ? 0 : 1;
}

// No reference is added for the caller; this class goes on owning the manager until Release.
int32_t CFileSystem::GetResFilesMgr(IResFileMgr** out) {
    if (!out) return 1;
    *out = resMgr_;
    return resMgr_ ? 0 : 1;
}

void CFileSystem::GetDocFolder(std::wstring& out) {
    // During an import or a save this is the folder being filled, not the open document. The
    // converters depend on that to put their pictures into the new document.
    out = docFolder_;
}
int32_t CFileSystem::GetPageCount() {
    // Counts the manifest, not the entries. ImportFile resets the manifest at its end, so the
    // pages of an opened document are taken from the entries instead.
    return static_cast<int32_t>(manifest_.Pages().size());
}
int32_t CFileSystem::GetOffstageCount() {
    return static_cast<int32_t>(manifest_.OffstagePages().size());
}

// One index runs over both lists, main pages first. With 3 main and 2 offstage pages, index 2 is
// the last main page and returns 0, index 4 is the second offstage page and returns 1, and index 5
// returns -1. On -1 neither output is written.
int32_t CFileSystem::LoadPageFile(int32_t index, IPageFrontFile** out, int32_t* pageId) {
    const auto& pages = manifest_.Pages();
    const auto& offstage = manifest_.OffstagePages();
    const int32_t count = static_cast<int32_t>(pages.size());
    if (index < 0 || index >= count + static_cast<int32_t>(offstage.size()) || !out) return -1;
    const int32_t result = index < count ? 0 : 1;
    const std::wstring& name = index < count ? pages[index] : offstage[index - count];
    const std::wstring path = ResolveInFolder(docFolder_, name);
    const auto id = PageIdFromName(name);
    // The name must also yield a page id, because the id is handed back with the file.
    IPageFrontFile* file = !path.empty() && id && CurrentPageParts().openPageFile
                               ? CurrentPageParts().openPageFile(path)
                               : nullptr;
    if (!file) return -1;
    *out = file;
    if (pageId) *pageId = *id;
    return result;
}

int32_t CFileSystem::CreatePageFile(int32_t list, int32_t, int32_t pageId, IPageFrontFile** out) {
    // importNames_ is set only while ImportOtherFile opens its source; at other times the name is
    // resolved in the document folder afresh.
    const int32_t result = importNames_ ? PageFileAt(importNames_->Resolve(PageFileName(pageId)), out)
                                        : GetPageFile(docFolder_.c_str(), pageId, out);
    // The order of these calls becomes the page order, by which LoadPageFile later finds the page.
    manifest_.AddPage(PageFileName(pageId), list);
    return result;
}

int32_t CFileSystem::CreateRecordFile(int32_t, int32_t, int32_t pageId, IPageRecordFile** out) {
    // Nothing is listed in the manifest here; that takes a separate AddRecordToManifest.
    return GetRecordFile(docFolder_.c_str(), pageId, out);
}

// Works on the open document's folder, even while docFolder_ points elsewhere. Files that do not
// exist are no error, and the result is 1 in either case.
int32_t CFileSystem::DeletePageFiles(int32_t pageId) {
    for (const std::wstring& name : {PageFileName(pageId), RecordFileName(pageId)}) {
        const std::wstring path = ResolveInFolder(workingFolder_, name);
        if (!path.empty()) os::DeleteFileAt(Utf8(path));
    }
    return 1;
}

// Points docFolder_ at a fresh folder named after the document while workingFolder_ stays as it
// is, so the open document is untouched until the import or save completes. Returns 1 on success
// and 0 on failure.
int32_t CFileSystem::CreateCasualDoc(const std::wstring* path, std::wstring& folder, int32_t withSubFolders) {
    if (!path || path->empty()) return 0;
    const std::wstring temp = ProcessWorkFolder();
    if (temp.empty()) {
        LogDebug("FileSystem", kSource, __LINE__, "CreateCasualDoc:create temp folder failure!");
        return 0;
    }
    docFolder_ = UniqueFolder(temp, DocumentName(*path));
    if (!CreateDocumentFolder(docFolder_, withSubFolders != 0)) {
        LogDebug("FileSystem", kSource, __LINE__,
                 withSubFolders ? "CreateCasualDoc:create document folder failure and then remove folder!"
                                : "CreateCasualDoc:create document directory failure!");
        RemoveOwnFolder(docFolder_);
        // Without this step, later calls would go on using a folder that has just been removed.
        docFolder_ = workingFolder_;
        return 0;
    }
    LogDebug("FileSystem", kSource, __LINE__, "CreateCasualDoc:success!");
    // ImportFile passes docFolder_ itself as the output, and then this assignment changes nothing.
    folder = docFolder_;
    return 1;
}

int32_t CFileSystem::CreateManifestFile(int32_t kind, const wchar_t* xml) {
    if (!manifest_.Write(docFolder_ + L"manifest.xml", kind)) {
        LogDebug("FileSystem", kSource, __LINE__,
                 "CreateManifestFile:Create manifest.xml failure and then remove folder!");
        Discard();
        return 0;
    }
    if (kind == MANIFEST_TOPIC) {
        IXmlFile* test = nullptr;
        Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&test));
        // The chain stops at the first failure. A null xml counts as one, but only for a topic,
        // since other kinds never look at it.
        const bool written = test && test->Create((docFolder_ + L"testManifest.xml").c_str(), L"manifest") &&
                             xml && test->LoadXml(xml);
        if (written) test->Save();
        // Runs after success and failure alike, so the object is let go on both paths.
        if (test) {
            test->Close(false);
            test->Release();
        }
        if (!written) return 0;
    }
    ProgressStep();
    return 1;
}

int32_t CFileSystem::AddPageToManifest(int32_t list, int32_t pageId) {
    manifest_.AddPage(PageFileName(pageId), list);
    return 1;
}

int32_t CFileSystem::AddRecordToManifest(int32_t list, int32_t pageId) {
    return manifest_.AddRecord(list, RecordFileName(pageId));
}

int32_t CFileSystem::AddAttachment(const wchar_t* path) {
    // An empty path is skipped and still reported as 1.
    if (path && *path) manifest_.AddAttachment(path);
    return 1;
}

int32_t CFileSystem::CopyingFile(const wchar_t* sourceFolder) {
    // The given folder becomes the working folder for good, not just for this copy: Discard
    // returns to it afterwards. Null keeps the present one.
    if (sourceFolder) workingFolder_ = sourceFolder;
    if (!manifest_.Copy(workingFolder_, docFolder_)) {
        LogDebug("FileSys", kSource, __LINE__,
                 "FileSystem:CopyingFile:setresourcelist or copyinglist failure!");
        Discard();
        return 0;
    }
    return 1;
}

// May be called twice, since after the first call both paths are equal and there is nothing left
// to remove.
int32_t CFileSystem::Discard() {
    manifest_.Reset();
    // The staging or unpacking folder goes; the open document's working folder never does.
    if (docFolder_ != workingFolder_) RemoveOwnFolder(docFolder_);
    docFolder_ = workingFolder_;
    return 1;
}

// Expects docFolder_ to be the new folder from CreateCasualDoc. On false it leaves the partly
// filled folder in place, and ImportFile discards it.
bool CFileSystem::OpenContainer(const std::wstring& path) {
    ProgressTask(kTaskUnzip);
    ProgressPacked(kPackedUnzip);
    int start = GetTime();
    // Entries that would leave the folder are refused by the extraction before anything is written.
    if (!KxZipExtract(path.c_str(), WithoutSeparator(docFolder_).c_str())) return false;
    EnsureSubFolders(docFolder_);
    ProgressStep();
    ProgressPacked(kPackedUnzipDone);
    // This records how long the unpacking took, not an error. The clock is restarted below to time
    // the manifest separately.
    LogError("unzip", kSource, __LINE__, "%d", GetTime() - start);
    start = GetTime();
    const std::wstring manifest = ResolveInFolder(docFolder_, L"manifest.xml");
    // A manifest whose path cannot be resolved fails the open just as an unreadable one does.
    if (manifest.empty() || !manifest_.Read(manifest)) {
        LogDebug("FileSys", kSource, __LINE__, "FileSystem:openDocument:LoadManifestFile failure!");
        return false;
    }
    LogError("minifestxml", kSource, __LINE__, "%d", GetTime() - start);
    return true;
}

bool CFileSystem::MoveIntoWorkingFolder() {
    // The listed pages replace whatever the working folder holds under their ids, record files included.
    for (const auto* names : {&manifest_.Pages(), &manifest_.OffstagePages()})
        for (const std::wstring& name : *names)
            if (const auto id = PageIdFromName(name)) DeletePageFiles(*id);
    // On failure docFolder_ still names the unpacked folder, so the caller's Discard can remove
    // it. Only after a complete move do the two paths become one.
    if (!MoveFolderContents(docFolder_, workingFolder_)) return false;
    RemoveOwnFolder(docFolder_);
    docFolder_ = workingFolder_;
    return true;
}

void CFileSystem::TakeOverFolder(bool replaceWorkingFolder) {
    ProgressTask(kTaskImport);
    if (replaceWorkingFolder) {
        DocumentEvent(PAGE_EVENT_LOADED, 0);
        // The old folder must go while its path is still known. The comparison keeps the folder
        // just opened from being deleted when both paths are the same.
        if (!workingFolder_.empty() && workingFolder_ != docFolder_) RemoveOwnFolder(workingFolder_);
        workingFolder_ = docFolder_;
        if (resMgr_) resMgr_->SetFolder(workingFolder_.c_str());
        ProgressStep();
        // The document's Config.ini stays in its folder: an opened document never changes the
        // application's own settings.
    }
    ProgressStep();
}

// Appends to both lists, so the caller empties them first. It reads docFolder_, which by then must
// be the document's final folder, because the file objects are made with paths inside it.
void CFileSystem::BuildEntries() {
    const int start = GetTime();
    ProgressTask(kTaskPageEntries + GetPageCount() + GetOffstageCount());
    ProgressStep();
    // The set serves both lists, so the main pages win. Main ids 1, 2, 2 and offstage ids 2, 3
    // give main entries 1 and 2 and the single offstage entry 3.
    std::set<int32_t> seen;
    const FolderNames folder(docFolder_);
    auto build = [&](const std::vector<std::wstring>& names, std::vector<PageEntry>& entries) {
        for (const std::wstring& name : names) {
            const auto id = PageIdFromName(name);
            // Two entries of one id would share (and overwrite) one pair of files.
            if (id && seen.insert(*id).second) {
                PageEntry entry{*id, nullptr, nullptr};
                const std::wstring pageFile = folder.Resolve(PageFileName(*id));
                entry.missing = !IsFile(pageFile);  // before one is made
                PageFileAt(pageFile, &entry.pageFile);
                RecordFileAt(folder.Resolve(RecordFileName(*id)), &entry.recordFile);
                entries.push_back(entry);
            }
            // Skipped names count as well, because the task announced above covers the full length
            // of both lists.
            ProgressStep();
        }
    };
    build(manifest_.Pages(), mainEntries_);
    build(manifest_.OffstagePages(), offstageEntries_);
    LogError("parsepageend", kSource, __LINE__, "%d", GetTime() - start);
    ProgressTask(kTaskPageEntriesDone);
}

// Returns 1 when the document is open, 0 on failure and -3 for a null path. The open document's
// entries are dropped only after the new one has been read and its folder taken over.
int32_t CFileSystem::ImportFile(const wchar_t* path) {
    ProgressTask(kTaskImport);
    if (!path) return -3;
    const std::wstring file = path;
    if (!IsFile(file)) return 0;
    ProgressStep();
    // The sub-folders come after unpacking, so that the document's own spelling of them is kept.
    if (!CreateCasualDoc(&file, docFolder_, 0)) {
        LogDebug("FileSys", kSource, __LINE__, "FileSystem:ImportFile:createCasualDoc failure!");
        return 0;
    }
    ProgressStep();
    const std::wstring ext = LowerExtension(file);
    ProgressStep(1);
    bool opened = false;
    opened = IsContainerExtension(ext) ? OpenContainer(file) : ImportOtherFile(file);
    if (!opened) {
        LogDebug("fileSys", kSource, __LINE__, "FileSystem:ImportFile 927:treat ext failure!");
        Discard();
        return 0;
    }
    // Read now because the manifest is reset before the end. Files that came through the
    // converters have the type ImportOtherFile set.
    const int32_t type = manifest_.Type();
    // A "topic" or "page" document opens into the current working folder. Its pages are read from their
    // files when they are shown and saved, so the files move there before the unpacked folder goes.
    const bool intoWorkingFolder =
        (type == MANIFEST_TOPIC || type == MANIFEST_PAGE) && !workingFolder_.empty();
    if (intoWorkingFolder && !MoveIntoWorkingFolder()) {
        LogDebug("FileSys", kSource, __LINE__, "FileSystem:ImportFile:move into working folder failure!");
        Discard();
        return 0;
    }
    TakeOverFolder(!intoWorkingFolder);
    // The previous document's file objects are released before the new ones are appended to the
    // same lists.
    DropEntries();
    BuildEntries();
    openedType_ = type;
    manifest_.Reset();
    ProgressStep();
    return 1;
}

// A presentation (or another convertible file) becomes one page file per slide in the new folder.
bool CFileSystem::ImportOtherFile(const std::wstring& path) {
    manifest_.SetType(MANIFEST_IMPORTED);
    // CreateCasualDoc made the bare folder only, and there is no container here to bring
    // sub-folders along.
    EnsureSubFolders(docFolder_);
    if (!convert_) convert_ = std::make_unique<ConvertContext>();
    convert_->width = convert_->height = 0;
    convert_->fs = this;
    convert_->option = officeVersion_ ? int32_t(officeVersion_) : kDefaultOfficeVersion;
    // The page files the import makes, one for each id, are the only names it adds to the folder.
    importNames_.emplace(docFolder_);
    const bool imported = ImportByExtension(path, *convert_);
    // Cleared before the result is looked at, so a failed import cannot leave later pages
    // resolving against this folder.
    importNames_.reset();
    if (!imported) {
        LogDebug("FileSys", kSource, __LINE__,
                 "FileSystem 925:open extension file failure! file path is:\n%s", Utf8(path).c_str());
        return false;
    }
    // Must precede the conversion, because the pictures of the pages are stored through this
    // manager and belong in the new folder.
    if (resMgr_) resMgr_->SetFolder(docFolder_.c_str());
    for (int32_t index = 0; index < GetPageCount(); ++index) {
        // The result is not checked: a page that cannot be converted stays as the empty page file
        // made when the source was opened.
        ConvertPage(index);
        ProgressStep();
    }
    return true;
}

// Entries already handed out by the Take methods are no longer in these lists, so only the file
// objects nobody claimed are released.
void CFileSystem::DropEntries() {
    for (auto* list : {&mainEntries_, &offstageEntries_}) {
        for (PageEntry& entry : *list) {
            ReleasePageFile(entry.pageFile);
            ReleaseRecordFile(entry.recordFile);
        }
        list->clear();
    }
}

}  // namespace docvault
