// A page file of any text, with a fill shape file of any bytes beside it ("drawobjects\shape.dat"),
// read through the page object factory as the engine reads it, painted, and saved again.
//
// Input: the page file, the part mark (wbfuzz::kPartMark), then the shape file's bytes.
#include "PageReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pagefuzz::Objects();
    const auto parts = wbfuzz::Parts(wbfuzz::Bytes(data, size), 2);
    const std::filesystem::path folder = pagefuzz::FreshFolder("doc");
    wbfuzz::WriteScratchFile("doc/page1.svg", parts[0]);
    wbfuzz::WriteScratchFile("doc/drawobjects/shape.dat", parts[1]);
    docvault::CPage page(pagefuzz::Wide(folder).c_str());
    if (page.Init() != 0) return 0;
    page.SetPageID(1);
    if (page.LoadFromFiles(pagefuzz::Wide(folder).c_str(),
                           docvault::CreatePageFrontFile(pagefuzz::Wide(folder / "page1.svg").c_str()), 0) != 1)
        return 0;
    pagefuzz::ReadObjects(page, 0.75f);
    pagefuzz::UseObjects(page);
    pagefuzz::SaveAgain(page);
    return 0;
}
