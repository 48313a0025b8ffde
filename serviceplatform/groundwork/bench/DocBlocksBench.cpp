// Document blocks as users feel them: a large page file loaded, walked and saved, and a 200-page document
// folder packed and unpacked, side by side with Info-ZIP at the same level on the same folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "groundwork/Xml.h"
#include "groundwork/Zip.h"
#include "oscore/Text.h"

namespace fs = std::filesystem;

namespace {

std::wstring W(const fs::path& p) {
    return os::FromUtf8(p.string());
}

// A scratch folder with the inputs, made once per run and removed at the end.
struct Fixture {
    fs::path root, page, folder;

    Fixture() {
        std::random_device seed;
        root = fs::temp_directory_path() / ("wb_bench_docblocks_" + std::to_string(seed()));
        fs::create_directories(root);
        page = root / "page.xml";
        folder = root / "document";
        WritePage(page, 5 * 1024 * 1024);
        MakeDocumentFolder(folder);
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Page elements as the page objects write them: strokes with point lists and style attributes.
    static void WritePage(const fs::path& path, size_t bytes) {
        std::mt19937 random(7);
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?><svg width=\"1920\" "
            "height=\"1080\">";
        for (int id = 0; text.size() < bytes; ++id) {
            text += "<polyline id=\"" + std::to_string(id) +
                    "\" stroke=\"#1a2b3c\" stroke-opacity=\"1.00\" "
                    "stroke-width=\"3.00\" transform=\"Translate(0.00,0.00)Scale(1.00,1.00)Rotate(0.00)\" "
                    "points=\"";
            for (int i = 0; i < 60; ++i)
                text += std::to_string(random() % 1920) + "." + std::to_string(random() % 100) + "," +
                        std::to_string(random() % 1080) + ".50 ";
            text += "\"><text>ink</text></polyline>";
        }
        text += "</svg>";
        std::ofstream(path, std::ios::binary) << text;
    }

    // 200 page files of about 40 KB, a manifest, an empty folder and 20 pictures that barely compress.
    static void MakeDocumentFolder(const fs::path& folder) {
        fs::create_directories(folder / "pages");
        fs::create_directories(folder / "images");
        fs::create_directories(folder / "empty");
        for (int i = 0; i < 200; ++i)
            WritePage(folder / "pages" / ("page" + std::to_string(i) + ".xml"), 40 * 1024);
        std::mt19937 random(11);
        for (int i = 0; i < 20; ++i) {
            std::string bytes(150 * 1024, '\0');
            for (char& b : bytes) b = static_cast<char>(random());
            std::ofstream(folder / "images" / ("picture" + std::to_string(i) + ".png"), std::ios::binary)
                << bytes;
        }
        std::ofstream(folder / "manifest.xml") << "<manifest pages=\"200\"/>";
    }
};

Fixture& Inputs() {
    static Fixture fixture;
    return fixture;
}

int Run(const std::string& command) {
    return std::system(command.c_str());
}
std::string Quoted(const fs::path& p) {
    std::string quoted = "'";
    quoted += p.string();
    quoted += '\'';
    return quoted;
}

void BM_PageFileLoadWalkSave(benchmark::State& state) {
    const fs::path path = Inputs().page;
    long long attributes = 0;
    for (auto _ : state) {
        IXmlFile* file = nullptr;
        Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&file));
        if (!file->Open(W(path).c_str())) state.SkipWithError("open failed");
        wchar_t value[kXmlStreamAttributeChars];
        for (XmlNode n = file->GetFirstChild(nullptr); n; n = file->GetNextSibling(n)) {
            attributes += file->GetAttributeCount(n);
            LONG id = 0;
            file->GetAttributeLong(n, L"id", id, -1);
            std::wstring points;
            file->GetAttributeString(n, L"points", points);
            file->GetAttribute(n, L"stroke", value, L"");
            benchmark::DoNotOptimize(points.data());
        }
        file->Save();
        file->Release();
    }
    state.counters["attributes"] =
        benchmark::Counter(static_cast<double>(attributes), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_PageFileLoadWalkSave)->Unit(benchmark::kMillisecond);

void BM_CompressOurs(benchmark::State& state) {
    const fs::path zip = Inputs().root / "ours.zip";
    for (auto _ : state)
        if (!KxZipCompress(W(Inputs().folder).c_str(), W(zip).c_str(), true))
            state.SkipWithError("compress failed");
    state.counters["archive_bytes"] = static_cast<double>(fs::file_size(zip));
}
BENCHMARK(BM_CompressOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompressInfoZip(benchmark::State& state) {
    const fs::path zip = Inputs().root / "infozip.zip";
    for (auto _ : state) {
        fs::remove(zip);
        if (Run("cd " + Quoted(Inputs().folder) + " && zip -9 -r -q " + Quoted(zip) + " .") != 0)
            state.SkipWithError("zip failed");
    }
    state.counters["archive_bytes"] = static_cast<double>(fs::file_size(zip));
}
BENCHMARK(BM_CompressInfoZip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractOurs(benchmark::State& state) {
    const fs::path zip = Inputs().root / "ours.zip", out = Inputs().root / "out_ours";
    if (!fs::exists(zip)) KxZipCompress(W(Inputs().folder).c_str(), W(zip).c_str(), true);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        if (!KxZipExtract(W(zip).c_str(), W(out).c_str())) state.SkipWithError("extract failed");
    }
}
BENCHMARK(BM_ExtractOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractInfoZip(benchmark::State& state) {
    const fs::path zip = Inputs().root / "ours.zip", out = Inputs().root / "out_infozip";
    if (!fs::exists(zip)) KxZipCompress(W(Inputs().folder).c_str(), W(zip).c_str(), true);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        if (Run("unzip -q -o " + Quoted(zip) + " -d " + Quoted(out)) != 0)
            state.SkipWithError("unzip failed");
    }
}
BENCHMARK(BM_ExtractInfoZip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
