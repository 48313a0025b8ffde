// Saving, opening and exporting to PDF and to a presentation a large whiteboard document, side by side with Xournal++ on the
// same ink.
//
// The document: 50 pages of 200 pen strokes of 100 points each (one million points), made the way the
// board engine makes it (pages from the data manager, strokes from the object factory). Opening is
// LoadFile plus reading every page's objects back through its front context, as the engine does when it
// binds the pages. The same strokes are written as a Xournal++ ".xopp" (gzip-compressed XML); Debian's
// `xournalpp` exports page 1 of it as the load-time proxy (it parses the whole file before exporting)
// and the whole document as the save-time proxy (its command line has no plain save). Its times are
// wall clock around the process, start-up included; `BM_XournalppStartup` shows what start-up alone costs.
//
// Run it under `xvfb-run -a` where `xournalpp` asks for a display.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "groundwork/Kernel.h"
#include "interfaces/Docvault.h"
#include "interfaces/PageObjects.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osui/Pdf.h"
#include "osui/Screens.h"
#include "wbsandbox/UserFolders.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 50;
constexpr int kStrokesPerPage = 200;
constexpr int kPointsPerStroke = 100;
constexpr double kPoints = double(kPages) * kStrokesPerPage * kPointsPerStroke;

struct Point {
    float x, y;
};

// One deterministic hand-like stroke: a slanted line with a wobble, inside a 1280 x 720 page.
std::vector<Point> StrokePoints(int page, int stroke) {
    std::vector<Point> points;
    points.reserve(kPointsPerStroke);
    const float x0 = 20.0f + float((stroke * 61 + page * 7) % 1100);
    const float y0 = 20.0f + float((stroke * 37 + page * 13) % 620);
    for (int i = 0; i < kPointsPerStroke; ++i) {
        const float wobble = float((i * 7 + stroke) % 11) * 0.37f;
        points.push_back({x0 + float(i) * 1.53f + wobble, y0 + float(i % 25) * 2.11f - wobble});
    }
    return points;
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The platform, started once from the program folder, and the scratch folder of this run.
struct Bench {
    IDocvault* dm = nullptr;
    IGraphicFactory* factory = nullptr;
    fs::path root;
    std::wstring wbd;  // the saved document
    fs::path xopp;
    std::string error;  // why the platform could not be used
};

Bench& B() {
    static Bench bench;
    return bench;
}

bool StartPlatform() {
    Bench& b = B();
    if (Util::Kernel::InitPlatform() != 1) {
        b.error = "the platform did not start";
        return false;
    }
    IKernelService* service = nullptr;
    if (Util::Kernel::GetService(SERVICE_DATA_MGR, &service) != 0 || !service) {
        b.error = "no data manager (service 5)";
        return false;
    }
    b.dm = static_cast<IDocvault*>(service);
    service = nullptr;
    if (Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service) != 0 || !service) {
        b.error = "no object factory (service 3)";
        return false;
    }
    b.factory = static_cast<IGraphicFactory*>(service);
    return true;
}

bool AddStroke(IDrawPage* page, const std::vector<Point>& points) {
    IGraphicObject* ink = B().factory->Create(L"pen", L"normalpen");
    if (!ink) return false;
    ink->CreateBegin(points.front().x, points.front().y);
    for (size_t i = 1; i + 1 < points.size(); ++i) ink->CreateMove(points[i].x, points[i].y);
    ink->CreateEnd(points.back().x, points.back().y);
    page->AddObject(ink, true);
    return true;
}

// A new document with every page drawn; pages are written to their files as the next one is inserted,
// as they are while a user works.
bool GenerateDocument(int pages = kPages) {
    IDocvault* dm = B().dm;
    IDrawPage* page = dm->NewDocument();
    for (int p = 0; p < pages && page; ++p) {
        if (p > 0) page = dm->InsertPage(p, 0xFFFFFFFFu);
        if (!page) break;
        for (int s = 0; s < kStrokesPerPage; ++s)
            if (!AddStroke(page, StrokePoints(p, s))) return false;
    }
    return page && dm->GetPageCount() == pages;
}

// What the board engine does when it binds a loaded page; answers how many objects were read.
size_t ReadObjectsBack(IDrawPage* page) {
    SvgIoContext* front = page ? page->GetFrontContext() : nullptr;
    if (!front || !front->stream) return 0;
    front->factory = B().factory;
    GraphicObjectList read;
    std::wstring type;
    for (XmlNode e = front->stream->GetFirstChild(front->element); e; e = front->stream->GetNextSibling(e)) {
        type.clear();
        front->stream->GetAttributeBstr(e, L"class", type);
        IGraphicObject* object = B().factory->Create(L"", type.c_str());
        SvgIoContext one = *front;
        one.element = e;
        if (object && object->ReadSvg(&one))
            read.push_back(object);
        else if (object)
            object->Release();
    }
    page->AddObjects(&read);
    return read.size();
}

// The resolution the import renders a PDF's pages at: its first page fitted to the screen's height.
int ImportDpi(int pointsHeight) {
    return std::clamp(72 * std::max(1, GetSystemMetrics(SM_CYSCREEN)) / pointsHeight, 1, 600);
}

double FileBytesPerPoint(const fs::path& file) {
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    return ec ? 0.0 : double(bytes) / kPoints;
}

// ---- our document ----------------------------------------------------------------------------------

// Saving right after drawing: only the page in hand is still to be written, then every page file is
// staged and the container zipped.
void BM_DocvaultSaveAfterDrawing(benchmark::State& state) {
    Bench& b = B();
    if (!b.dm) return state.SkipWithError(b.error.c_str());
    for (auto _ : state) {
        if (!GenerateDocument()) return state.SkipWithError("the document could not be generated");
        const auto start = Clock::now();
        const int32_t saved = b.dm->SaveFile(b.wbd.c_str(), SAVE_KIND_DOC, nullptr, nullptr);
        state.SetIterationTime(Seconds(start));
        if (saved != 1) return state.SkipWithError("SaveFile failed");
    }
    state.counters["bytes_per_point"] = FileBytesPerPoint(os::ToUtf8(b.wbd));
    state.counters["points"] = kPoints;
}
BENCHMARK(BM_DocvaultSaveAfterDrawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole cost of a save: every page is written from its objects, staged and zipped.
void BM_DocvaultSaveEveryPageModified(benchmark::State& state) {
    Bench& b = B();
    if (!b.dm) return state.SkipWithError(b.error.c_str());
    if (!GenerateDocument()) return state.SkipWithError("the document could not be generated");
    for (auto _ : state) {
        for (int p = 0; p < kPages; ++p) b.dm->GetPage(p)->SetModified(1);
        const auto start = Clock::now();
        const int32_t saved = b.dm->SaveFile(b.wbd.c_str(), SAVE_KIND_DOC, nullptr, nullptr);
        state.SetIterationTime(Seconds(start));
        if (saved != 1) return state.SkipWithError("SaveFile failed");
    }
    state.counters["bytes_per_point"] = FileBytesPerPoint(os::ToUtf8(b.wbd));
}
BENCHMARK(BM_DocvaultSaveEveryPageModified)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening: LoadFile, then every page selected and its objects read back.
void BM_DocvaultOpen(benchmark::State& state) {
    Bench& b = B();
    if (!b.dm) return state.SkipWithError(b.error.c_str());
    if (!fs::is_regular_file(os::ToUtf8(b.wbd))) {
        if (!GenerateDocument() || b.dm->SaveFile(b.wbd.c_str(), SAVE_KIND_DOC, nullptr, nullptr) != 1)
            return state.SkipWithError("no saved document to open");
    }
    double loadSeconds = 0;
    for (auto _ : state) {
        b.dm->NewDocument();  // the saved one is closed first
        const auto start = Clock::now();
        if (b.dm->LoadFile(b.wbd.c_str()) != 1) return state.SkipWithError("LoadFile failed");
        loadSeconds += Seconds(start);
        size_t objects = 0;
        for (int p = 0; p < b.dm->GetPageCount(); ++p) objects += ReadObjectsBack(b.dm->SelectPage(p, true));
        state.SetIterationTime(Seconds(start));
        if (b.dm->GetPageCount() != kPages || objects != size_t(kPages) * kStrokesPerPage)
            return state.SkipWithError("the opened document is not the saved one");
    }
    state.counters["loadfile_ms"] = 1000.0 * loadSeconds / double(state.iterations());
}
BENCHMARK(BM_DocvaultOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The document exported to `name`: what the file's kind is exported as.
void Export(benchmark::State& state, const char* name) {
    Bench& b = B();
    if (!b.dm) return state.SkipWithError(b.error.c_str());
    if (!GenerateDocument()) return state.SkipWithError("the document could not be generated");
    const std::wstring target = (b.root / name).wstring();
    for (auto _ : state) {
        const auto start = Clock::now();
        const int32_t exported = b.dm->SaveFile(target.c_str(), SAVE_KIND_EXPORT, nullptr, nullptr);
        state.SetIterationTime(Seconds(start));
        if (exported != 1) return state.SkipWithError("the export failed");
    }
    state.counters["bytes_per_point"] = FileBytesPerPoint(os::ToUtf8(target));
}

// The same document exported to PDF (one page picture per page), beside Xournal++'s --create-pdf below.
void BM_DocvaultExportPdf(benchmark::State& state) {
    Export(state, "export.pdf");
}
BENCHMARK(BM_DocvaultExportPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same document exported to a presentation: one slide per page, each stroke a curve.
void BM_DocvaultExportPptx(benchmark::State& state) {
    Export(state, "export.pptx");
}
BENCHMARK(BM_DocvaultExportPptx)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening that 50-page PDF: every page made and its picture rendered as its background.
void BM_DocvaultOpenPdf(benchmark::State& state) {
    Bench& b = B();
    if (!b.dm) return state.SkipWithError(b.error.c_str());
    const std::wstring pdf = (b.root / "export.pdf").wstring();
    if (!fs::is_regular_file(b.root / "export.pdf") &&
        (!GenerateDocument() || b.dm->SaveFile(pdf.c_str(), SAVE_KIND_EXPORT, nullptr, nullptr) != 1))
        return state.SkipWithError("no PDF to open");
    for (auto _ : state) {
        b.dm->NewDocument();
        const auto start = Clock::now();
        const int32_t opened = b.dm->LoadFile(pdf.c_str());
        state.SetIterationTime(Seconds(start));
        if (opened != 1 || b.dm->GetPageCount() != kPages) return state.SkipWithError("the PDF did not open");
    }
}
BENCHMARK(BM_DocvaultOpenPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Xournal++ on the same strokes -----------------------------------------------------------------

// Writes the strokes as a Xournal++ document; false when the file could not be written.
bool WriteXopp(const fs::path& file, int pages = kPages) {
    gzFile out = gzopen(file.c_str(), "wb6");
    if (!out) return false;
    bool ok = gzputs(out,
                     "<?xml version=\"1.0\" standalone=\"no\"?>\n<xournal creator=\"docvault bench\" "
                     "fileversion=\"4\">\n<title>docvault bench</title>\n") > 0;
    char number[64];
    std::string text;
    for (int p = 0; p < pages && ok; ++p) {
        ok = gzputs(out,
                    "<page width=\"1280.00\" height=\"720.00\">\n<background type=\"solid\" "
                    "color=\"#ffffffff\" style=\"plain\"/>\n<layer>\n") > 0;
        for (int s = 0; s < kStrokesPerPage && ok; ++s) {
            text = "<stroke tool=\"pen\" color=\"#000000ff\" width=\"1.41\">";
            for (const Point& point : StrokePoints(p, s)) {
                std::snprintf(number, sizeof number, "%.2f %.2f ", point.x, point.y);
                text += number;
            }
            text.back() = '<';
            text += "/stroke>\n";
            ok = gzwrite(out, text.data(), unsigned(text.size())) == int(text.size());
        }
        ok = ok && gzputs(out, "</layer>\n</page>\n") > 0;
    }
    ok = ok && gzputs(out, "</xournal>\n") > 0;
    return gzclose(out) == Z_OK && ok;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    std::string error;
};

// Runs a program with an argument vector and waits for it (at most two minutes).
Run RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    Run run;
    const auto start = Clock::now();
    std::unique_ptr<os::Process> process = os::StartProcess(program, arguments);
    if (!process) {
        run.error = program + " could not be started (is the package installed?)";
        return run;
    }
    if (os::WaitForSingleObject(*process, 120000) != os::kWaitObject0) {
        process->Terminate();
        run.error = program + " did not end within two minutes";
        return run;
    }
    run.seconds = Seconds(start);
    const DWORD code = process->ExitCode();
    run.ok = code == 0;
    if (!run.ok) run.error = program + " exited with " + std::to_string(code);
    return run;
}

Run RunXournalpp(const std::vector<std::string>& arguments) {
    Run run = RunProgram("xournalpp", arguments);
    if (!run.ok) {
        if (!std::getenv("DISPLAY")) run.error += " (no DISPLAY: run the benchmark under xvfb-run -a)";
    }
    return run;
}

void TimeXournalpp(benchmark::State& state, const std::vector<std::string>& arguments,
                   const fs::path& output) {
    const Run warmUp = RunXournalpp(arguments);  // its first start writes its settings
    if (!warmUp.ok) return state.SkipWithError(warmUp.error.c_str());
    for (auto _ : state) {
        std::error_code ec;
        fs::remove(output, ec);
        const Run run = RunXournalpp(arguments);
        if (!run.ok) return state.SkipWithError(run.error.c_str());
        if (!output.empty() && !fs::is_regular_file(output))
            return state.SkipWithError("xournalpp wrote nothing");
        state.SetIterationTime(run.seconds);
    }
}

void BM_XournalppStartup(benchmark::State& state) {
    TimeXournalpp(state, {"--version"}, {});
}
BENCHMARK(BM_XournalppStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Load-time proxy: the whole ".xopp" read, page 1 exported.
void BM_XournalppOpenExportPage1(benchmark::State& state) {
    const fs::path pdf = B().root / "xopp-page1.pdf";
    TimeXournalpp(state, {"--create-pdf=" + pdf.string(), "--export-range=1", B().xopp.string()}, pdf);
    state.counters["bytes_per_point"] = FileBytesPerPoint(B().xopp);
}
BENCHMARK(BM_XournalppOpenExportPage1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Save-time proxy: the whole ".xopp" read and every page written out.
void BM_XournalppExportAllPages(benchmark::State& state) {
    const fs::path pdf = B().root / "xopp-all.pdf";
    TimeXournalpp(state, {"--create-pdf=" + pdf.string(), B().xopp.string()}, pdf);
}
BENCHMARK(BM_XournalppExportAllPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A PDF of the most pages the import reads, each tiny (a picture of 8 x 6 points); written once.
constexpr int kTinyPages = osui::kMaxPdfPages;

const fs::path& TinyPagesPdf() {
    static const fs::path file = [] {
        const fs::path pdf = B().root / "tiny-pages.pdf";
        osui::PdfWriter writer;
        std::vector<uint8_t> pixels(8 * 6 * 3);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37);
        bool ok = writer.Open(pdf.wstring(), {});
        for (int p = 0; p < kTinyPages && ok; ++p)
            ok = writer.BeginPage(8, 6) && writer.AddPixels(pixels.data(), 8, 6, 8 * 3, 3) && writer.EndPage();
        return ok && writer.Close() ? pdf : fs::path();
    }();
    return file;
}

// Opening that PDF: every page made and rendered at the resolution that fits it to the screen's height
// (600 dots an inch at most); beside it poppler's own `pdftoppm` of the same pages at that resolution.
void BM_DocvaultOpenPdfTinyPages(benchmark::State& state) {
    Bench& b = B();
    if (!b.dm) return state.SkipWithError(b.error.c_str());
    if (TinyPagesPdf().empty()) return state.SkipWithError("the PDF of tiny pages could not be written");
    const std::wstring pdf = TinyPagesPdf().wstring();
    double seconds = 0;
    for (auto _ : state) {
        b.dm->NewDocument();
        const auto start = Clock::now();
        const int32_t opened = b.dm->LoadFile(pdf.c_str());
        state.SetIterationTime(Seconds(start));
        seconds += Seconds(start);
        if (opened != 1 || b.dm->GetPageCount() != kTinyPages) return state.SkipWithError("the PDF did not open");
    }
    state.counters["ms_per_page"] = 1000.0 * seconds / double(state.iterations()) / kTinyPages;
    state.counters["dpi"] = ImportDpi(6);
    b.dm->NewDocument();
}
BENCHMARK(BM_DocvaultOpenPdfTinyPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PdftoppmTinyPages(benchmark::State& state) {
    if (TinyPagesPdf().empty()) return state.SkipWithError("the PDF of tiny pages could not be written");
    const std::string prefix = (B().root / "pdftoppm" / "page").string();
    fs::create_directories(B().root / "pdftoppm");
    double seconds = 0;
    for (auto _ : state) {
        const Run run = RunProgram("pdftoppm", {"-png", "-r", std::to_string(ImportDpi(6)), TinyPagesPdf().string(), prefix});
        if (!run.ok) return state.SkipWithError(run.error.c_str());
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
    }
    state.counters["ms_per_page"] = 1000.0 * seconds / double(state.iterations()) / kTinyPages;
    std::error_code ec;
    fs::remove_all(B().root / "pdftoppm", ec);
}
BENCHMARK(BM_PdftoppmTinyPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The height in points of a PDF's first page, which sets the resolution the import renders it at; 0 when
// the file cannot be read.
int FirstPageHeight(const fs::path& pdf) {
    osui::PdfReader reader;
    double width = 0, height = 0;
    if (reader.Open(pdf.wstring()) != osui::PdfOpenResult::Ok || !reader.PageSize(0, &width, &height)) return 0;
    return std::max(1, int(std::lround(height)));
}

// Poppler's own `pdftoppm` of the 50-page PDF that BM_DocvaultOpenPdf opens, at the resolution the import
// renders it at (the export's pages are the screen's size, so 72 dots an inch): the pages' real work
// beside the open's. Argument 1 writes PNG files (at libpng's usual level), 0 raw PPM files: poppler's
// rendering alone.
void BM_PdftoppmOpenPdfPages(benchmark::State& state) {
    const bool png = state.range(0) != 0;
    const fs::path pdf = B().root / "export.pdf";
    if (!fs::is_regular_file(pdf)) return state.SkipWithError("no PDF: run BM_DocvaultOpenPdf first");
    const int pointsHeight = FirstPageHeight(pdf);
    if (pointsHeight < 1) return state.SkipWithError("the PDF cannot be read");
    const std::string prefix = (B().root / "pdftoppm50" / "page").string();
    fs::create_directories(B().root / "pdftoppm50");
    for (auto _ : state) {
        std::vector<std::string> arguments{"-r", std::to_string(ImportDpi(pointsHeight)), pdf.string(), prefix};
        if (png) arguments.insert(arguments.begin(), "-png");
        const Run run = RunProgram("pdftoppm", arguments);
        if (!run.ok) return state.SkipWithError(run.error.c_str());
        state.SetIterationTime(run.seconds);
    }
    state.counters["dpi"] = ImportDpi(pointsHeight);
    std::error_code ec;
    fs::remove_all(B().root / "pdftoppm50", ec);
}
BENCHMARK(BM_PdftoppmOpenPdfPages)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- the whole host beside Xournal++, as a user meets them -------------------------------------------
//
// `whiteboard --offscreen --script` opening the document and exporting it (`open`, `export`, `quit`, the
// words of the menu's entries), against `xournalpp --create-pdf` of the same strokes, at 1, 10, 50 and
// 100 pages of 200 strokes of 100 points. Each process is run under `/usr/bin/time` for its wall time
// and its peak resident memory (the whole process, start-up included); opening alone (`open`, `quit`) is
// the measure an export's peak is read against. Run the program under `taskset -c N` to hold every
// process to one core.

// The document of that many pages saved as a ".wbd", and the same strokes as a ".xopp"; made once each.
struct Lesson {
    fs::path wbd, xopp;
};

const Lesson& LessonOf(int pages) {
    static std::map<int, Lesson> made;
    if (auto found = made.find(pages); found != made.end()) return found->second;
    Lesson lesson{B().root / ("lesson-" + std::to_string(pages) + ".wbd"), B().root / ("lesson-" + std::to_string(pages) + ".xopp")};
    if (!B().dm || !GenerateDocument(pages) ||
        B().dm->SaveFile(lesson.wbd.wstring().c_str(), SAVE_KIND_DOC, nullptr, nullptr) != 1 || !WriteXopp(lesson.xopp, pages))
        lesson = {};
    B().dm->NewDocument();
    return made.emplace(pages, lesson).first->second;
}

struct Measured {
    Run run;
    double peakMB = 0;
};

// The program run under /usr/bin/time: its wall time and its peak resident set.
Measured RunMeasured(const std::string& program, const std::vector<std::string>& arguments) {
    const fs::path report = B().root / "time.txt";
    std::vector<std::string> timed{"-f", "%e %M", "-o", report.string(), program};
    timed.insert(timed.end(), arguments.begin(), arguments.end());
    Measured out;
    out.run = RunProgram("/usr/bin/time", timed);
    double seconds = 0, kilobytes = 0;
    if (FILE* in = std::fopen(report.c_str(), "r")) {
        if (std::fscanf(in, "%lf %lf", &seconds, &kilobytes) == 2) out.peakMB = kilobytes / 1024;
        std::fclose(in);
    }
    if (out.run.ok && out.peakMB <= 0) out.run = {false, 0, "/usr/bin/time reported nothing"};
    return out;
}

fs::path HostProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "whiteboard";
}

// The host run on a script of its words; the target, when given, must have been written.
void TimeHost(benchmark::State& state, const std::string& words, const fs::path& target) {
    const Lesson& lesson = LessonOf(int(state.range(0)));
    if (lesson.wbd.empty()) return state.SkipWithError("the lesson could not be made");
    const fs::path script = B().root / "host-script.txt";
    std::FILE* out = std::fopen(script.c_str(), "w");
    if (!out) return state.SkipWithError("the script could not be written");
    std::fprintf(out, "open %s\n%squit\n", lesson.wbd.c_str(), words.c_str());
    std::fclose(out);
    double peak = 0;
    for (auto _ : state) {
        std::error_code ec;
        if (!target.empty()) fs::remove(target, ec);
        const Measured m = RunMeasured(HostProgram().string(), {"--offscreen", "--script", script.string()});
        if (!m.run.ok) return state.SkipWithError(m.run.error.c_str());
        if (!target.empty() && !fs::is_regular_file(target)) return state.SkipWithError("the host wrote nothing");
        state.SetIterationTime(m.run.seconds);
        peak = std::max(peak, m.peakMB);
    }
    state.counters["peak_MB"] = peak;
    state.counters["pages"] = double(state.range(0));
}

void BM_HostOpen(benchmark::State& state) {
    TimeHost(state, "", {});
}
BENCHMARK(BM_HostOpen)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HostExportPdf(benchmark::State& state) {
    const fs::path pdf = B().root / "host-export.pdf";
    TimeHost(state, "export " + pdf.string() + "\n", pdf);
}
BENCHMARK(BM_HostExportPdf)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HostExportPptx(benchmark::State& state) {
    const fs::path pptx = B().root / "host-export.pptx";
    TimeHost(state, "export " + pptx.string() + "\n", pptx);
}
BENCHMARK(BM_HostExportPptx)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Xournal++'s export of the same strokes, its whole process likewise.
void BM_XournalppCreatePdf(benchmark::State& state) {
    const Lesson& lesson = LessonOf(int(state.range(0)));
    if (lesson.xopp.empty()) return state.SkipWithError("the lesson could not be made");
    const fs::path pdf = B().root / "xopp-export.pdf";
    const std::vector<std::string> arguments{"--create-pdf=" + pdf.string(), lesson.xopp.string()};
    RunXournalpp(arguments);  // its first start writes its settings
    double peak = 0;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove(pdf, ec);
        const Measured m = RunMeasured("xournalpp", arguments);
        if (!m.run.ok) return state.SkipWithError(m.run.error.c_str());
        if (!fs::is_regular_file(pdf)) return state.SkipWithError("xournalpp wrote nothing");
        state.SetIterationTime(m.run.seconds);
        peak = std::max(peak, m.peakMB);
    }
    state.counters["peak_MB"] = peak;
    state.counters["pages"] = double(state.range(0));
}
BENCHMARK(BM_XournalppCreatePdf)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Private HOME and XDG folders, so neither our platform nor xournalpp touches the user's settings.
fs::path MakeRunRoot() {
    const fs::path root = fs::temp_directory_path() / ("docvault-bench-" + std::to_string(std::random_device{}()));
    wbsandbox::UsePrivateUserFolders(root);
    return root;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Bench& b = B();
    b.root = MakeRunRoot();
    b.wbd = os::FromUtf8((b.root / "generated.wbd").string());
    b.xopp = b.root / "generated.xopp";
    if (!WriteXopp(b.xopp)) std::fprintf(stderr, "the .xopp could not be written\n");
    const bool started = StartPlatform();
    if (!started) std::fprintf(stderr, "%s\n", b.error.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (started) Util::Kernel::ExitPlatform();
    std::error_code ec;
    fs::remove_all(b.root, ec);
    return 0;
}
