#pragma once
// How the document manager makes the objects of the page classes: pages, page-file objects and
// record-file objects. The page classes supply the real ones (DefaultPageParts); tests may put in their
// own through docvault/TestHooks.h.
#include <string>

#include "interfaces/Docvault.h"

namespace docvault {

struct PageParts {
    // A new page for the working folder, not initialised; null when pages cannot be made.
    IDrawPage* (*newPage)(const std::wstring& folder) = nullptr;
    // A page-file object over the path, created when missing; null when neither works.
    IPageFrontFile* (*pageFile)(const std::wstring& path) = nullptr;
    // A page-file object over an existing page file; null when it does not open.
    IPageFrontFile* (*openPageFile)(const std::wstring& path) = nullptr;
    // A record-file object over the path, created when missing; null when neither works.
    IPageRecordFile* (*recordFile)(const std::wstring& path) = nullptr;
    void (*deletePage)(IDrawPage* page) = nullptr;  // frees a released page
    void (*releasePageFile)(IPageFrontFile* file) = nullptr;
    void (*releaseRecordFile)(IPageRecordFile* file) = nullptr;
};

// The parts of the page classes built into this library.
const PageParts& DefaultPageParts();
// The parts in use: the test's, when it set some, else the default ones.
const PageParts& CurrentPageParts();

IDrawPage* NewPage(const std::wstring& folder);
void ReleasePageFile(IPageFrontFile* file);
void ReleaseRecordFile(IPageRecordFile* file);
void DeletePage(IDrawPage* page);  // Release, then free it

}  // namespace docvault
