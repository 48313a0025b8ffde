// The page classes' objects as the manager makes them. Every file object handed to a page then belongs
// to the page, which releases what it replaces or does not keep.
#include "PageParts.h"

#include <new>

#include "oscore/Files.h"
#include "oscore/Text.h"
#include "page/Page.h"
#include "page/PageFiles.h"

namespace docvault {
namespace {

IDrawPage* NewCPage(const std::wstring& folder) { return new (std::nothrow) CPage(folder.c_str()); }

IPageFrontFile* PageFile(const std::wstring& path) { return CreatePageFrontFile(path.c_str()); }

IPageFrontFile* ExistingPageFile(const std::wstring& path) {
    return os::IsFile(os::ToUtf8(path)) ? CreatePageFrontFile(path.c_str()) : nullptr;
}

IPageRecordFile* RecordFile(const std::wstring& path) { return CreatePageRecordFile(path.c_str()); }

void DeleteCPage(IDrawPage* page) { delete static_cast<CPage*>(page); }
void ReleaseFront(IPageFrontFile* file) { file->Release(); }
void ReleaseRecords(IPageRecordFile* file) { file->Release(); }

}  // namespace

const PageParts& DefaultPageParts() {
    static const PageParts parts{&NewCPage,  &PageFile,     &ExistingPageFile, &RecordFile,
                                 &DeleteCPage, &ReleaseFront, &ReleaseRecords};
    return parts;
}

}  // namespace docvault
