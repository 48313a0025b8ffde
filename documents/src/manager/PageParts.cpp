#include "PageParts.h"

#include "docvault/TestHooks.h"

namespace docvault {

namespace {
const PageParts* g_testParts = nullptr;
}  // namespace

const PageParts& CurrentPageParts() {
    return g_testParts ? *g_testParts : DefaultPageParts();
}

IDrawPage* NewPage(const std::wstring& folder) {
    const PageParts& parts = CurrentPageParts();
    return parts.newPage ? parts.newPage(folder) : nullptr;
}

void DeletePage(IDrawPage* page) {
    if (!page) return;
    page->Release();
    if (CurrentPageParts().deletePage) CurrentPageParts().deletePage(page);
}

void ReleasePageFile(IPageFrontFile* file) {
    if (file && CurrentPageParts().releasePageFile) CurrentPageParts().releasePageFile(file);
}

void ReleaseRecordFile(IPageRecordFile* file) {
    if (file && CurrentPageParts().releaseRecordFile) CurrentPageParts().releaseRecordFile(file);
}

}  // namespace docvault

void DocvaultSetPagePartsForTests(const docvault::PageParts* parts) {
    docvault::g_testParts = parts;
}
