// An XML stream parsing arbitrary text, walked and edited and written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "groundwork/Xml.h"
#include "oscore/Text.h"
#include "wbfuzz/FuzzInput.h"

namespace {

void Walk(IXmlStream& s, XmlNode node, int depth) {
    for (XmlNode c = s.GetFirstChild(node); c && depth < 64; c = s.GetNextSibling(c)) {
        wchar_t buffer[kXmlStreamAttributeChars];
        s.GetNodeName(c, buffer);
        s.GetAttribute(c, L"id", buffer, L"");
        s.GetText(c, buffer);
        s.HasText(c);
        s.SetAttribute(c, L"seen", L"1", true);
        Walk(s, c, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = os::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    IXmlStream* stream = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
    const bool loaded = stream->LoadXml(text.c_str());
    wbfuzz::Layout(loaded);
    if (loaded) {
        Walk(*stream, nullptr, 0);
        stream->SelectNode(stream->GetRoot(), text.c_str());
        const std::wstring again = stream->GetXml();
        stream->RemoveAllChildren(stream->GetRoot());
        if (!stream->LoadXml(again.c_str()) && !again.empty()) __builtin_trap();  // what we write must parse
    }
    stream->Release();
    return 0;
}
