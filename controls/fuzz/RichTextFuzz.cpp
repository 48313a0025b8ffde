// Rich text of any bytes as the text editor takes it: RTF (an input starting "{\rtf", as pasted or
// streamed into the rich edit) read into the rich-text model, written and read again the same; any
// other input is the SVG text fragment a page keeps for a text (UTF-8), read into the model (through
// its RTF or its paragraph and run elements), written as a fragment and read again.
//
// Input: the RTF or the fragment. Its layout is one the reader takes.
#include <cstdio>
#include <string>

#include "oscore/Text.h"
#include "osui/Rtf.h"
#include "widgetry/RichTextFragment.h"
#include "wbfuzz/FuzzInput.h"

namespace {

// Runs as wide as their characters, so the fragment's places need no screen.
widgetry::TextExtent Measure(const std::wstring& text, const std::wstring&, int points, int) {
    return {float(text.size()) * float(points) * 0.6f, float(points) * 1.2f};
}

void ReadRtfTwice(std::string_view rtf) {
    const std::optional<osui::rich::Document> read = osui::rich::ReadRtf(rtf);
    wbfuzz::Layout(read.has_value());
    if (!read) return;
    const std::string written = osui::rich::WriteRtf(*read);
    const std::optional<osui::rich::Document> again = osui::rich::ReadRtf(written);
    wbfuzz::Require(again.has_value(), "written RTF reads again");
    const std::string rewritten = osui::rich::WriteRtf(*again);
    if (rewritten != written) std::fprintf(stderr, "written:\n%s\nread and written again:\n%s\n", written.c_str(), rewritten.c_str());
    wbfuzz::Require(rewritten == written, "read again, RTF writes the same");
}

void ReadFragmentTwice(std::string_view utf8) {
    osui::rich::Document read;
    const bool taken = widgetry::ReadTextFragment(os::FromUtf8(std::string(utf8)), read);
    wbfuzz::Layout(taken);
    if (!taken) return;
    widgetry::FragmentSource source;
    source.document = &read;
    source.rtf = osui::rich::WriteRtf(read);
    source.measure = Measure;
    const std::wstring fragment = widgetry::WriteTextFragment(source);
    if (fragment.empty()) return;  // an empty document writes no fragment
    osui::rich::Document again;
    wbfuzz::Require(widgetry::ReadTextFragment(fragment, again), "a written fragment reads again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = wbfuzz::Bytes(data, size);
    if (input.substr(0, 5) == "{\\rtf") ReadRtfTwice(input);
    else ReadFragmentTwice(input);
    return 0;
}
