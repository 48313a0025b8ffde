// The resource list's tiles: a folder of 2,000 small pictures, 500 photos of 4000 × 3000, and one page
// of tiles repainted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>

#include "cloudshelf/ShelfbayDlg.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Messages.h"

namespace fs = std::filesystem;

namespace {

const unsigned char kTinyPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x44, 0x0C, 0x10, 0x0A, 0x00, 0x1F, 0xEE, 0x03, 0xFD, 0x8B, 0x5F, 0x14, 0xD4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The process id keeps simultaneous runs apart. main builds the same parent path to remove
// everything at the end, so the two expressions must stay alike.
fs::path Scratch(const char* name) {
    const fs::path folder = fs::temp_directory_path() / ("tilesbench-" + std::to_string(getpid())) / name;
    fs::create_directories(folder);
    return folder;
}

// 2,000 tiny pictures.
fs::path SmallFiles() {
    // The static initialiser runs once per process, so later benchmarks reuse the files instead of
    // writing them again.
    static const fs::path folder = [] {
        const fs::path f = Scratch("small");
        for (int i = 0; i < 2000; ++i)
            std::ofstream(f / ("p" + std::to_string(i) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
        return f;
    }();
    return folder;
}

// 500 photos of 4000 × 3000: one JPEG, linked 500 times.
fs::path Photos() {
    static const fs::path folder = [] {
        const fs::path f = Scratch("photos");
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(photo.rect(), gradient);
        // Painting must be finished before the image is saved.
        painter.end();
        const fs::path first = f / "photo0.jpg";
        photo.save(QString::fromStdString(first.string()), "JPG", 85);
        // Starts at 1 because photo0.jpg is the file itself: 499 links make 500 names. The picture
        // is encoded and stored once, yet each name is a separate entry in the folder. Hard links
        // need one file system, which holds here as all names share a folder.
        for (int i = 1; i < 500; ++i) fs::create_hard_link(first, f / ("photo" + std::to_string(i) + ".jpg"));
        return f;
    }();
    return folder;
}

// A visible popup with the tile list as its child, driven without an application loop. Show hands
// the folder over through browser, which the list reaches by m_pBrowser, so that pointer has to be
// set before Show is called.
struct ListFixture {
    CWnd parent;
    CListCtrlCustom list;
    ResourceBrowser browser;
    ListFixture() {
        parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, kShelfWidth, kShelfListHeight}, nullptr, 0);
        list.Create(WS_VISIBLE, RECT{0, 0, kShelfWidth, kShelfListHeight}, &parent, kShelfListId);
        list.m_pBrowser = &browser;
        list.InitList(1);
        browser.m_strPane = kPaneLocal;
    }
    // Until every tile has its picture: the workers' pictures are taken as their notices arrive.
    void Show(const fs::path& folder) {
        // The path has to be in place before ReloadFolder, which takes no folder argument.
        browser.m_strCurrentPath = os::FromUtf8(folder.string());
        list.ReloadFolder();
        // The pending count is tested before GetMessage, so a folder with nothing left to load
        // does not block waiting for a message. WM_QUIT makes GetMessage return 0 and also ends
        // the loop.
        MSG msg;
        while (list.PendingPictures() > 0 && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
    }
};

void BM_TwoThousandSmallPictures(benchmark::State& state) {
    const fs::path folder = SmallFiles();
    ListFixture fixture;
    for (auto _ : state) fixture.Show(folder);
    state.counters["tiles"] = fixture.list.GetItemCount();
}
BENCHMARK(BM_TwoThousandSmallPictures)->Unit(benchmark::kMillisecond);

void BM_FiveHundredPhotos(benchmark::State& state) {
    const fs::path folder = Photos();
    ListFixture fixture;
    for (auto _ : state) fixture.Show(folder);
    state.counters["tiles"] = fixture.list.GetItemCount();
}
// One iteration on a new fixture measures a first showing. A second iteration would find the
// pictures in the list's cache, which is the case the next benchmark times.
BENCHMARK(BM_FiveHundredPhotos)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same folder shown again: its pictures come from the list's cache.
void BM_FiveHundredPhotosAgain(benchmark::State& state) {
    const fs::path folder = Photos();
    ListFixture fixture;
    // This untimed showing fills the cache before measuring starts.
    fixture.Show(folder);
    for (auto _ : state) fixture.Show(folder);
    state.counters["tiles"] = fixture.list.GetItemCount();
}
BENCHMARK(BM_FiveHundredPhotosAgain)->Unit(benchmark::kMillisecond);

void BM_RepaintAPageOfTiles(benchmark::State& state) {
    ListFixture fixture;
    // All pictures are loaded before the loop, so the timing covers painting and not decoding.
    fixture.Show(SmallFiles());
    for (auto _ : state) {
        // UpdateWindow paints at once, but only what has been marked as out of date; without
        // Invalidate there would be nothing to repaint.
        fixture.list.Invalidate();
        fixture.list.UpdateWindow();
    }
}
BENCHMARK(BM_RepaintAPageOfTiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already chosen in the environment. Qt reads the variable when
    // the application object is created, so it is set before InitUi.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    osui::InitUi(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cleanup waits until all benchmarks have run because they share the folders. With the
    // error_code overload, a failed removal does not throw.
    std::error_code error;
    fs::remove_all(fs::temp_directory_path() / ("tilesbench-" + std::to_string(getpid())), error);
    return 0;
}
