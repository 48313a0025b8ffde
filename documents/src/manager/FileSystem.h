#pragma once
// The document file system: the working folder of the open document, the staging folder of a save,
// the container (a zip of such a folder), the manifest, page-file and record-file objects, resources.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DocFolders.h"
#include "Import.h"
#include "ManifestFile.h"
#include "interfaces/Docvault.h"

namespace docvault {

class CResFilesMgr;

// One page of an opened document: its id and its file objects (owned until handed to a page).
struct PageEntry {
    int32_t pageId = 0;
    IPageFrontFile* pageFile = nullptr;
    IPageRecordFile* recordFile = nullptr;
    bool missing = false;  // the manifest lists the page file, the document lacks it
};

class CFileSystem : public IFileSystem {
public:
    CFileSystem() = default;
    virtual ~CFileSystem();
    CFileSystem(const CFileSystem&) = delete;
    CFileSystem& operator=(const CFileSystem&) = delete;

    LONG Init() override;
    void Release() override;
    int32_t NewDocument(const wchar_t* oldFolder, std::wstring& newFolder, int32_t withSubFolders) override;
    int32_t ResetDocument(const wchar_t* oldFolder, int32_t withSubFolders) override;
    int32_t MakeWorkingCopy(int32_t width, int32_t height, const wchar_t* path) override;
    int32_t ExportPage(IDrawPage* page) override;
    int32_t SaveDocument(const wchar_t* path, int32_t kind, int32_t value) override;
    int32_t GetRecordFile(const wchar_t* folder, int32_t pageId, IPageRecordFile** out) override;
    int32_t GetPageFile(const wchar_t* folder, int32_t pageId, IPageFrontFile** out) override;
    int32_t GetResFilesMgr(IResFileMgr** out) override;
    int32_t OpenDocFile(const wchar_t* path) override;
    int32_t ConvertPage(int32_t index) override;
    int32_t EndConvert() override;
    void DropConvert();  // ends a running export without completing it
    void GetDocFolder(std::wstring& out) override;
    int32_t GetPageCount() override;
    int32_t GetOffstageCount() override;
    int32_t LoadPageFile(int32_t index, IPageFrontFile** out, int32_t* pageId) override;
    int32_t CreatePageFile(int32_t list, int32_t unused, int32_t pageId, IPageFrontFile** out) override;
    int32_t CreateRecordFile(int32_t unused1, int32_t unused2, int32_t pageId,
                             IPageRecordFile** out) override;
    int32_t DeletePageFiles(int32_t pageId) override;
    int32_t CreateCasualDoc(const std::wstring* path, std::wstring& folder, int32_t withSubFolders) override;
    int32_t CreateManifestFile(int32_t kind, const wchar_t* xml) override;
    int32_t AddPageToManifest(int32_t list, int32_t pageId) override;
    int32_t AddRecordToManifest(int32_t list, int32_t pageId) override;
    int32_t AddAttachment(const wchar_t* path) override;
    int32_t CopyingFile(const wchar_t* sourceFolder) override;
    int32_t ImportFile(const wchar_t* path) override;
    int32_t BeginConvert(int32_t width, int32_t height, const wchar_t* path) override;
    int32_t ConvertPages(DrawPageList* pages) override;
    int32_t Discard() override;

    // The pages of the last open, in manifest order; the caller takes the file objects over.
    std::vector<PageEntry> TakeMainEntries() { return std::move(mainEntries_); }
    std::vector<PageEntry> TakeOffstageEntries() { return std::move(offstageEntries_); }
    void DropEntries();  // releases the file objects nobody took
    int32_t LastOpenedType() const { return openedType_; }
    const std::wstring& WorkingFolder() const { return workingFolder_; }

private:
    bool OpenContainer(const std::wstring& path);
    bool MoveIntoWorkingFolder();
    void TakeOverFolder(bool replaceWorkingFolder);
    void BuildEntries();
    int32_t PageFileAt(const std::wstring& path, IPageFrontFile** out);
    int32_t RecordFileAt(const std::wstring& path, IPageRecordFile** out);
    bool RemoveOwnFolder(const std::wstring& folder);
    void CopySettingsInto(const std::wstring& folder);
    bool ImportOtherFile(const std::wstring& path);

    std::wstring workingFolder_;
    std::wstring docFolder_;
    std::optional<FolderNames> importNames_;  // the document folder's names while an import makes its pages
    ManifestFile manifest_;
    CResFilesMgr* resMgr_ = nullptr;
    uint32_t officeVersion_ = 0;
    std::vector<PageEntry> mainEntries_, offstageEntries_;
    int32_t openedType_ = MANIFEST_NONE;
    std::unique_ptr<ConvertContext> convert_;  // from an import until EndConvert
};

}  // namespace docvault
