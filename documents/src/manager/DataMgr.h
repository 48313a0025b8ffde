#pragma once
// The data-manager service (service 5): the open document's pages, the current page, the document path
// and the working folder; opening, creating and saving through its file system.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FileSystem.h"
#include "interfaces/Docvault.h"

namespace docvault {

class CDataMgr final : public IDocvault {
public:
    CDataMgr();
    ~CDataMgr();

    LONG Init() override;
    void Release() override;
    int32_t LoadFile(const wchar_t* path) override;
    int32_t GetPageCount() override;
    IDrawPage* GetPage(int32_t index) override;
    IDrawPage* GetPageByID(int32_t pageId, int32_t ignored) override;
    void GetPageSize(SIZE* out) override;
    IDrawPage* NewDocument() override;
    void GetWorkFolder(std::wstring& out) override;
    int32_t GetResFilesMgr(IResFileMgr** out) override;
    int32_t IsModified() override;
    int32_t IsPresentation() override;
    int32_t NeedsSaveAs() override;
    IDrawPage* SelectPage(int32_t index, bool activate) override;
    IDrawPage* SelectPageByID(int32_t pageId) override;
    IDrawPage* InsertPage(int32_t index, uint32_t colour) override;
    int32_t SaveFile(const wchar_t* path, int32_t kind, DrawPageList* pages, const wchar_t* extra) override;
    void GetFilePath(std::wstring& out) override;
    int32_t GetPages(DrawPageList* out) override;
    IDrawPage* DuplicatePage(int32_t index) override;
    int32_t CopyPageToOffstage(int32_t pageId) override;
    void DeletePage(int32_t index) override;
    IDrawPage* MovePage(int32_t from, int32_t to) override;
    int32_t GetPageIndexByID(int32_t pageId) override;
    void SetModified(int32_t modified) override;
    int32_t OpenPage(IDrawPage* page, int32_t flags) override;
    int32_t ClosePage(IDrawPage* page, int32_t flags) override;
    IDrawPage* CreatePage() override;
    IDrawPage* CreateOffstagePage() override;

    CFileSystem& FileSystem() { return fs_; }
    IDrawPage* CurrentPage() const { return current_; }

private:
    using PageList = std::vector<IDrawPage*>;

    int32_t Load(const std::wstring& path);
    int32_t Save(const std::wstring& path, int32_t kind, DrawPageList* pages, const wchar_t* extra);
    IDrawPage* CreateNewDocument();
    bool HoldsOnlyItsFiles(IDrawPage* page) const;
    uint32_t StoredColourOf(IDrawPage& page);  // the colour its page file holds, else white
    bool SavePage(IDrawPage* page, int32_t modeFlags);
    bool SaveCurrentPage(int32_t modeFlags);
    bool SaveModifiedPages();
    // False when an object of the page names a file the working folder does not hold (each is told).
    bool CollectAttachmentsOf(IDrawPage* page);
    bool FindsFilesOf(IDrawPage* page, int32_t pageId);
    void OpenRecordsOf(IDrawPage* page);
    IDrawPage* SwitchTo(IDrawPage* target);
    IDrawPage* MakePage();
    PageBgInfo BackgroundFrom(IDrawPage* page);
    // Puts a new page at the index (below 1: first); null when the index is past the last page.
    IDrawPage* PlaceNewPage(int32_t index, const PageBgInfo& background);
    void AddLoadedPages(std::vector<PageEntry> entries, bool makeCurrent);
    void ReportUnreadablePages();
    void SizeStandIns();
    void KeepBesideUnreadable(IDrawPage* page);
    void CarryUnreadFiles();
    void FreeLoosePages();
    void ReleaseAllPages();
    PageList::iterator VisibleInMain(int32_t index);  // main_.end() when there is none

    CFileSystem fs_;
    IDrawPage* current_ = nullptr;
    std::wstring workFolder_;
    std::wstring docPath_;
    int32_t width_ = 0, height_ = 0;
    int32_t modified_ = 0;
    PageList main_, offstage_;
    int32_t nextId_ = 0;
    // Pages whose page file did not read: shown blank, never written, their files saved as they are.
    std::set<int32_t> unreadable_;
    // Files the opened document's pages named but did not hold (folded names): a save does not hold
    // them against it.
    std::set<std::wstring> missingAtOpen_;
    void NoteFilesMissingAtOpen();
    PageList loose_;  // made by CreatePage, in no list
};

}  // namespace docvault
