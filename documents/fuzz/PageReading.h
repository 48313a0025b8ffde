#pragma once
// A whole page read back through the document's page class as the board engine binds it: the page file
// and the record file loaded by the page, the objects and commands read from the contexts it hands out
// (through the object and command factories), and both files saved again.
#include "../../commands/fuzz/RecordReading.h"
#include "../src/page/Page.h"
#include "../src/page/PageFiles.h"

namespace pagefuzz {

// The objects from the page's front context: the background set, the rest added (ids from the file).
inline void ReadObjects(docvault::CPage& page, float zoom) {
    SvgIoContext* front = page.GetFrontContext();
    if (!front || !front->stream || !front->stream->GetRoot()) return;
    front->factory = Objects();
    IXmlStream* xml = front->stream;
    std::wstring kind;
    const bool elementIsForeground =
        front->element && xml->GetAttributeBstr(front->element, L"class", kind) && kind == L"foreground";
    const XmlNode foreground =
        elementIsForeground ? front->element : xml->FindChildByAttr(xml->GetRoot(), L"class", L"foreground");
    GraphicObjectList objects = ReadPageObjects(*front, foreground, zoom);
    page.SetPageBackground(objects.front());
    objects.erase(objects.begin());
    page.AddObjects(&objects);
}

// The commands from the page's record context onto its undo and redo lists.
inline void ReadRecords(docvault::CPage& page, float zoom) {
    SvgIoContext* records = page.GetRecordContext();
    if (!records || !records->stream) return;
    records->factory = Objects();
    const XmlNode root = records->element ? records->element : records->stream->GetRoot();
    ReadRecordStacks(*records, root, zoom, [&](ICommandObject* command, bool toRedo) {
        if (page.PushRecord(command, 0, toRedo) == 0) command->Release();
    });
}

// Both files written again into a folder of their own; what was read must save.
inline void SaveAgain(docvault::CPage& page) {
    const std::filesystem::path folder = FreshFolder("saved");
    wbfuzz::Require(
        page.SaveToFiles(docvault::CreatePageFrontFile(Wide(folder / "page1.svg").c_str()),
                         docvault::CreatePageRecordFile(Wide(folder / "page1.rec").c_str()), 0) == 1,
        "a page read back saves again");
}

}  // namespace pagefuzz
