// A record file of any text read through the command factory as the engine reads it, with the objects
// the commands hold made by the object factory; each command asked for its data, copied and written
// again.
#include "RecordReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pagefuzz;
    Objects();
    Commands();
    const std::filesystem::path folder = FreshFolder("doc");
    wbfuzz::WriteScratchFile("doc/page1.rec", wbfuzz::Bytes(data, size));
    const StoredXml records(folder / "page1.rec");
    IXmlStream* xml = records.Stream();
    const XmlNode root = xml ? xml->GetRoot() : XmlNode();
    wbfuzz::Layout(bool(root));
    if (!root) return 0;
    IXmlStream* out = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&out));
    wbfuzz::Require(out && out->Create(L"record"), "a new document can be made");
    SvgIoContext writing{out, out->GetRoot(), Wide(folder), 0, 0, Objects()};
    ReadRecordStacks(SvgIoContext{xml, root, Wide(folder), 0, 0, Objects()}, root, 1.0f,
                     [&](ICommandObject* command, bool) {
                         command->IsUndoable();
                         CommandData query{};
                         command->GetData(&query);
                         if (ICommandObject* copy = command->Clone()) copy->Release();
                         command->SaveToXml(&writing);
                         command->Release();
                     });
    const std::wstring text = out->GetXml();
    wbfuzz::Require(out->LoadXml(text.c_str()) != 0, "written commands parse again");
    out->Release();
    return 0;
}
