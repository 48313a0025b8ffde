// A record file of any text read through the command factory as the engine reads it, each command
// taken off the undo and redo lists and asked for its data, and the page saved again.
#include "PageReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pagefuzz::Objects();
    pagefuzz::Commands();
    const std::filesystem::path folder = pagefuzz::FreshFolder("doc");
    wbfuzz::WriteScratchFile("doc/page1.rec", wbfuzz::Bytes(data, size));
    docvault::CPage page(pagefuzz::Wide(folder).c_str());
    if (page.Init() != 0) return 0;
    page.SetPageID(1);
    if (page.OpenRecords(docvault::CreatePageRecordFile(pagefuzz::Wide(folder / "page1.rec").c_str()), 0, 0, 10) != 1)
        return 0;
    pagefuzz::ReadRecords(page, 1.0f);
    pagefuzz::SaveAgain(page);
    bool more = false;
    while (ICommandObject* command = page.Undo(&more, false)) {
        CommandData query{};
        command->GetData(&query);
        command->Release();
    }
    while (ICommandObject* command = page.Redo(&more)) {
        CommandData query{};
        command->GetData(&query);
        command->Release();
    }
    return 0;
}
