// Importing a 60-slide presentation at 1920 x 1080 through the data manager, and one slide picture.
//
// The deck is made in code (16:9; per slide a title, three bulleted paragraphs, four shapes and a
// picture). BM_ImportThroughLoadFile is IDocvault LoadFile (every slide converted into its page);
// BM_SlidePicture is what the importer does for a whole-slide picture. When LibreOffice is installed
// (`soffice`), BM_LibreOfficeToPdf converts the same deck headless to PDF for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "deckmodel/Deck.h"
#include "deckmodel/Render.h"
#include "decktest/PptxBuilder.h"
#include "groundwork/Kernel.h"
#include "interfaces/Docvault.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Screens.h"
#include "wbsandbox/UserFolders.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace decktest;

// Main sets up a private folder, a fixed monitor, the generated deck and the data manager, and
// leaves them in one global that the benchmarks read. The import benchmarks need the data manager
// and skip with an error without it; drawing a slide and the LibreOffice conversion need just the
// deck file. Benchmarks that measure an import or an outside process time it by hand, so checks on
// the result stay out of the figure. What the run writes goes under the private folder, which main
// removes last.
constexpr int kSlides = 60;

struct Bench {
    fs::path root, deck;
    // Stays null when the platform or its service did not start. The kernel provides the object,
    // and nothing here deletes it.
    IDocvault* dm = nullptr;
} g_bench;

// Writes kSlides slides of the same layout that differ in their number. The picture is stored once
// and each slide refers to it through its own rId5, since relationship ids are local to a slide.
// Returns whether the file was written.
bool WriteDeck(const fs::path& path) {
    PptxBuilder b;
    // In EMU, 914400 to the inch: 13.33 by 7.5 inches, which is 16:9.
    b.SlideSize(12192000, 6858000);
    for (int i = 0; i < kSlides; ++i) {
        const std::string n = std::to_string(i + 1);
        // The first argument of each piece is its shape id, 2 to 8, unique within the slide. The
        // picture's rId5 has to match the id given to ImageRel below.
        b.AddSlide({Placeholder(2, "title", Para("Lesson part " + n)) +
                        Placeholder(3, "body", Para("First point of part " + n) + Para({{"Second ", "b=\"1\""}, {"point", ""}}) +
                                                   Para("Third point, a longer one that wraps onto another line")) +
                        Rect(4, 600, 300, 120, 80) + Rect(5, 740, 300, 80, 80, "ellipse", "ED7D31") +
                        Rect(6, 600, 400, 120, 80, "triangle", "70AD47") + Rect(7, 740, 400, 80, 80, "star5", "FFC000") +
                        Picture(8, "rId5", 40, 400, 160, 90),
                    "", ImageRel("rId5", "../media/photo.png")});
    }
    b.Part("ppt/media/photo.png", Png(640, 360, 0xFF3366CC));
    return b.Write(path.string());
}

void BM_ImportThroughLoadFile(benchmark::State& state) {
    if (!g_bench.dm) {
        state.SkipWithError("no data manager");
        return;
    }
    const std::wstring path = g_bench.deck.wstring();
    for (auto _ : state) {
        const auto start = Clock::now();
        const int32_t loaded = g_bench.dm->LoadFile(path.c_str());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The page count is checked as well as the result, so an import that dropped slides does
        // not pass as a fast one.
        if (loaded != 1 || g_bench.dm->GetPageCount() != kSlides) state.SkipWithError("the deck did not import");
    }
}
// Manual time makes the report use the values given to SetIterationTime, and the fixed count keeps
// the library from choosing its own number of repetitions.
BENCHMARK(BM_ImportThroughLoadFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A one-slide deck whose column chart has one series of `points` values, each with its category label
// and its value label shown (10,000 points make a 100 KB deck).
bool WriteChartDeck(const fs::path& path, int points) {
    // Two parallel lists: the entry with index i in one is the label of the value with index i in
    // the other.
    std::string categories, values;
    for (int i = 0; i < points; ++i) {
        const std::string idx = "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>";
        categories += idx + "Pupil " + std::to_string(i + 1) + "</c:v></c:pt>";
        // As 37 and 100 share no factor, the values run through 1 to 100 without a repeat in each
        // hundred points: 1, 38, 75, 12 and so on.
        values += idx + std::to_string((i * 37) % 100 + 1) + "</c:v></c:pt>";
    }
    // Used in both caches, so the stated count agrees with the number of entries written to each.
    const std::string count = "<c:ptCount val=\"" + std::to_string(points) + "\"/>";
    // The bar chart names axes 1 and 2, and each axis names the other as the one it crosses, so
    // these ids have to change together.
    const std::string chart =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea><c:barChart><c:barDir val=\"col\"/>"
        "<c:grouping val=\"clustered\"/><c:ser><c:idx val=\"0\"/><c:order val=\"0\"/><c:dLbls><c:showVal val=\"1\"/></c:dLbls>"
        "<c:cat><c:strRef><c:strCache>" + count + categories + "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:numCache>" + count +
        values + "</c:numCache></c:numRef></c:val></c:ser><c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart><c:catAx><c:axId val=\"1\"/>"
        "<c:crossAx val=\"2\"/></c:catAx><c:valAx><c:axId val=\"2\"/><c:majorGridlines/><c:crossAx val=\"1\"/></c:valAx></c:plotArea>"
        "</c:chart></c:chartSpace>";
    // Placed one inch from the left and the top, 8 by 5 inches in size. The rId3 here is resolved
    // by the relationship given to AddSlide, whose target in turn has to match the name of the
    // chart part.
    const std::string frame =
        "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"4\" name=\"Chart\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>"
        "<p:xfrm><a:off x=\"914400\" y=\"914400\"/><a:ext cx=\"7315200\" cy=\"4572000\"/></p:xfrm><a:graphic>"
        "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
        "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"rId3\"/></a:graphicData></a:graphic></p:graphicFrame>";
    PptxBuilder b;
    b.AddSlide({frame, "", "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart\" "
                           "Target=\"../charts/chart1.xml\"/>"});
    b.Part("ppt/charts/chart1.xml", chart);
    return b.Write(path.string());
}

// The chart deck imported through LoadFile: its slide drawn into the page's background picture.
void BM_ImportLabelledChart(benchmark::State& state) {
    if (!g_bench.dm) return state.SkipWithError("no data manager");
    // The point count is in the name, so the two sizes get separate files. The deck is written
    // before the loop and does not count towards the time.
    const fs::path deck = g_bench.root / ("chart-" + std::to_string(state.range(0)) + ".pptx");
    if (!WriteChartDeck(deck, int(state.range(0)))) return state.SkipWithError("the deck could not be written");
    for (auto _ : state) {
        const auto start = Clock::now();
        const int32_t loaded = g_bench.dm->LoadFile(deck.wstring().c_str());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (loaded != 1 || g_bench.dm->GetPageCount() != 1) return state.SkipWithError("the deck did not import");
    }
    std::error_code ec;
    state.counters["deck_KB"] = double(fs::file_size(deck, ec)) / 1024;
}
// The same chart with 3 and with 10,000 points, so the two results show how the import grows with
// the number of labels.
BENCHMARK(BM_ImportLabelledChart)->Arg(3)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Reads the deck once, then draws its first slide and writes it as a PNG in each iteration. The
// file write is part of the time, and the data manager is not involved.
void BM_SlidePicture(benchmark::State& state) {
    deck::Deck d;
    if (deck::LoadDeckFile(g_bench.deck.string(), d) != deck::DeckError::None) {
        state.SkipWithError("the deck did not read");
        return;
    }
    const std::wstring png = (g_bench.root / "slide.png").wstring();
    // Fits the slide's height to 1080 pixels; for a 16:9 deck the width then comes to 1920,
    // whatever unit the deck uses.
    const float scale = 1080.0f / d.height;
    for (auto _ : state)
        deck::WritePng(png, 1920, 1080, 0xFFFFFFFF, [&](osui::gfx::Graphics& g) { deck::DrawSlide(g, d.slides[0], d, scale); });
}
BENCHMARK(BM_SlidePicture)->Unit(benchmark::kMillisecond);

void BM_LibreOfficeToPdf(benchmark::State& state) {
    // The shell's command -v exits with a non-zero status when the program is not found, so this
    // probes for it without starting it.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
        state.SkipWithError("LibreOffice (soffice) is not installed");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        // The profile under the private folder keeps the conversion apart from the user's own
        // LibreOffice settings.
        auto office = os::StartProcess("soffice", {"-env:UserInstallation=file://" + (g_bench.root / "office-profile").string(),
                                                   "--headless", "--convert-to", "pdf", "--outdir", g_bench.root.string(),
                                                   g_bench.deck.string()});
        // Whether the process started is tested first, because the wait dereferences it. The limit
        // is 600000 ms, ten minutes, and the measured time includes the program's start-up.
        if (!office || os::WaitForSingleObject(*office, 600000) != os::kWaitObject0) {
            state.SkipWithError("the conversion did not finish");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_LibreOfficeToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The order matters: the user folders are redirected and the monitor is set before the platform
// starts, and the deck is written before a benchmark can read it. The platform is shut down after
// the benchmarks, which use its service, and the folder is removed after that.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the library's own flags out of argv, so what is left is unknown
    // and ends the run before anything is created.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The random suffix keeps runs at the same time out of each other's folder.
    g_bench.root = fs::temp_directory_path() / ("deck-bench-" + std::to_string(std::random_device{}()));
    wbsandbox::UsePrivateUserFolders(g_bench.root);
    osui::InitUi();
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}});
    g_bench.deck = g_bench.root / "lesson.pptx";
    if (!WriteDeck(g_bench.deck)) std::fprintf(stderr, "the deck could not be written\n");
    const bool started = Util::Kernel::InitPlatform() == 1;
    IKernelService* service = nullptr;
    // The two calls report success differently: InitPlatform with 1, GetService with 0.
    if (started && Util::Kernel::GetService(SERVICE_DATA_MGR, &service) == 0 && service) {
        g_bench.dm = static_cast<IDocvault*>(service);
        g_bench.dm->NewDocument();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (started) Util::Kernel::ExitPlatform();
    std::error_code ec;
    // With an error code the removal does not throw for a file that cannot be deleted, and the
    // program still returns 0.
    fs::remove_all(g_bench.root, ec);
    return 0;
}
