// A page file and a record file of any text, with a fill shape file beside them
// ("drawobjects\shape.dat"), loaded by the document's page class and read back as the engine binds a
// page; the objects painted, the commands taken off both lists, both files saved again.
//
// Input: the page file, the part mark (wbfuzz::kPartMark), the record file, the part mark, the shape file.
#include "PageReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pagefuzz;
    Objects();
    Commands();
    const auto parts = wbfuzz::SplitInput(wbfuzz::Bytes(data, size), 3);
    const std::filesystem::path folder = FreshFolder("doc");
    wbfuzz::WriteScratchFile("doc/page1.svg", parts[0]);
    wbfuzz::WriteScratchFile("doc/page1.rec", parts[1]);
    wbfuzz::WriteScratchFile("doc/drawobjects/shape.dat", parts[2]);
    docvault::CPage page(Wide(folder).c_str());
    if (page.Init() != 0) return 0;
    page.SetPageID(1);
    if (page.LoadFromFiles(Wide(folder).c_str(),
                           docvault::CreatePageFrontFile(Wide(folder / "page1.svg").c_str()), 0) == 1)
        ReadObjects(page, 0.75f);
    if (page.OpenRecords(docvault::CreatePageRecordFile(Wide(folder / "page1.rec").c_str()), 0, 0, 10) == 1)
        ReadRecords(page, 0.75f);
    GraphicObjectList objects;
    page.GetAllObjects(&objects, false);
    if (IGraphicObject* background = page.GetPageBackground()) objects.insert(objects.begin(), background);
    UseObjects(objects);
    SaveAgain(page);
    bool more = false;
    while (ICommandObject* command = page.Undo(&more, false)) command->Release();
    while (ICommandObject* command = page.Redo(&more)) command->Release();
    return 0;
}
