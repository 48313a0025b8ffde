// A page file of any text read through the page object factory as the engine reads it: the background
// from the root, then every classed element of the foreground (every kind, groups, fills with the region
// data of a real shape file beside the page, "drawobjects\shape.dat"), zoomed to the view, painted, hit,
// copied and written again. (Shape files of any bytes: the region target, and page_files in documents/.)
#include <fstream>
#include <iterator>
#include <string>

#include "PageObjectsReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pagefuzz;
    Objects();
    const std::filesystem::path folder = FreshFolder("doc");
    wbfuzz::WriteScratchFile("doc/page1.svg", wbfuzz::Bytes(data, size));
    // The shape file is read once and written with the page: a file copy's kernel call may be broken off
    // by the fuzzer's own timer signal, where a plain write goes on.
    static const std::string shape = [] {
        std::ifstream in(WB_FUZZ_SHAPE_FILE, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    wbfuzz::Require(!shape.empty(), "the shape file is there");
    wbfuzz::WriteScratchFile("doc/drawobjects/shape.dat", shape);
    const StoredXml page(folder / "page1.svg");
    IXmlStream* xml = page.Stream();
    const XmlNode root = xml ? xml->GetRoot() : XmlNode();
    wbfuzz::Layout(bool(root));
    if (!root) return 0;
    LONG version = 0;
    xml->GetAttributeLong(root, L"version", version, 0);
    SvgIoContext reading{xml, root, Wide(folder), int32_t(version), 0, Objects()};

    GraphicObjectList objects =
        ReadPageObjects(reading, xml->FindChildByAttr(root, L"class", L"foreground"), 0.75f);
    UseObjects(objects);
    WriteObjects(objects, Wide(folder));
    ReleaseAll(objects);
    return 0;
}
