// A document's "manifest.xml" of any text: read, its page lists checked, a page added, written again.
#include <string>

#include "../src/manager/DocFolders.h"
#include "../src/manager/ManifestFile.h"
#include "oscore/Text.h"
#include "wbfuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring path =
        os::FromUtf8(wbfuzz::WriteScratchFile("doc/manifest.xml", wbfuzz::Bytes(data, size)));
    docvault::ManifestFile manifest;
    const bool read = manifest.Read(path);
    wbfuzz::Layout(read);
    if (!read) return 0;
    // Names from a document become paths in its folder: only page file names may come through.
    for (const auto* list : {&manifest.Pages(), &manifest.OffstagePages()})
        for (const std::wstring& name : *list)
            wbfuzz::Require(docvault::PageIdFromName(name).has_value(), "only page file names are read");
    manifest.AddPage(L"page999.svg", 0);
    manifest.AddPage(L"page998.svg", 1);
    return 0;
}
