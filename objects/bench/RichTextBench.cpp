// Rich text: the fragment writer and reader, the RTF reader beside Debian's unrtf, and text drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "osui/App.h"
#include "osui/Graphics.h"
#include "osui/Rtf.h"
#include "pagemodel/GraphicText.h"
#include "widgetry/RichTextFragment.h"

namespace {

using namespace osui::rich;

// 5,000 characters in 200 runs of alternating formats over 20 paragraphs.
Document Sample() {
    // One break falls before runs 10, 20 and so on to 190, none before run 0. That is 19 breaks,
    // so each of the 20 paragraphs holds 10 runs, or 250 characters.
    Document doc;
    for (int run = 0; run < 200; ++run) {
        if (run && run % 10 == 0) doc.BreakParagraph(ParaFormat{}, CharFormat{});
        CharFormat format;
        format.face = L"Arial";
        format.bold = run % 2;
        // Neighbouring runs differ in colour as well as in bold. The largest value, 199 * 997 =
        // 198403, still fits the 24 colour bits of a COLORREF.
        format.colour = COLORREF(run * 997);
        doc.Append(std::wstring(25, wchar_t(run % 2 ? L'x' : L'中')), format);
    }
    return doc;
}

// The result keeps a pointer to the document, not a copy, so the document must outlive it; the RTF
// text is held by value.
widgetry::FragmentSource Source(const Document& doc) {
    widgetry::FragmentSource source;
    source.document = &doc;
    source.rtf = WriteRtf(doc);
    return source;
}

void GetSvg5000Chars200Runs(benchmark::State& state) {
    const Document doc = Sample();
    const widgetry::FragmentSource source = Source(doc);
    for (auto _ : state) benchmark::DoNotOptimize(widgetry::WriteTextFragment(source));
}
BENCHMARK(GetSvg5000Chars200Runs)->Unit(benchmark::kMillisecond);

// The fragment is written once, outside the timing. Each pass reads it into a fresh document, so
// no pass starts with the text of the one before.
void SetSvgFromRtfText(benchmark::State& state) {
    const Document doc = Sample();
    const std::wstring fragment = widgetry::WriteTextFragment(Source(doc));
    for (auto _ : state) {
        Document read;
        benchmark::DoNotOptimize(widgetry::ReadTextFragment(fragment, read));
    }
}
BENCHMARK(SetSvgFromRtfText)->Unit(benchmark::kMillisecond);

// Grows the document by one 5,000-character sample a round and writes it all out again to measure
// it, so the result is at least 1,048,576 bytes and building it is slow. Callers do this before
// their timed loop.
std::string MegabyteOfRtf() {
    Document doc;
    while (WriteRtf(doc).size() < (1u << 20)) {
        const Document part = Sample();
        for (const Paragraph& p : part.Paragraphs()) {
            doc.BreakParagraph(p.format, p.endFormat);
            for (const Run& r : p.runs) doc.Append(r.text, r.format);
        }
    }
    return WriteRtf(doc);
}

void ReadOneMegabyteRtf(benchmark::State& state) {
    const std::string rtf = MegabyteOfRtf();
    for (auto _ : state) benchmark::DoNotOptimize(ReadRtf(rtf));
    // Total bytes over all passes, from which the library reports a throughput in bytes per
    // second.
    state.SetBytesProcessed(int64_t(state.iterations() * rtf.size()));
}
BENCHMARK(ReadOneMegabyteRtf)->Unit(benchmark::kMillisecond);

// Debian's unrtf on the same file, for comparison (the whole process, text output to /dev/null).
void UnrtfOneMegabyteRtf(benchmark::State& state) {
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) {
        state.SkipWithError("unrtf is not installed");
        return;
    }
    const std::string path = "/tmp/bench_richtext_1mb.rtf";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before unrtf opens it.
    std::ofstream(path, std::ios::binary) << MegabyteOfRtf();
    for (auto _ : state) benchmark::DoNotOptimize(std::system(("unrtf --quiet --text " + path + " >/dev/null 2>&1").c_str()));
    std::remove(path.c_str());
}
BENCHMARK(UnrtfOneMegabyteRtf)->Unit(benchmark::kMillisecond);

void Draw200RunText(benchmark::State& state) {
    const Document doc = Sample();
    widgetry::FragmentSource source = Source(doc);
    source.rtf.clear();  // its RTF passes the object's 10240-character bound
    CGraphicText text;
    text.SetXml(widgetry::WriteTextFragment(source).c_str());
    // After SkipWithError the loop below runs no passes, so an empty text is reported as an error
    // and not as a very fast drawing.
    if (text.Paragraphs().empty()) state.SkipWithError("the text did not read");
    osui::gfx::Bitmap bitmap(1600, 1200, osui::gfx::PixelFormat32bppARGB);
    osui::gfx::Graphics g(&bitmap);
    for (auto _ : state) text.Draw(&g, nullptr, 1);
}
BENCHMARK(Draw200RunText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment. The variable has to be
    // in place before InitUi starts the user interface.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    osui::InitUi(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
