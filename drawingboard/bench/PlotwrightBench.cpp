// The drawing board: a 10-page board of 2,000 figures a page with four 1024 x 768 pictures saved and
// opened, a 1920 x 1080 paint of 1,000 segments and 200 circles on llvmpipe, the BMP preview of that
// page (rendered again, or read from the frame painted), its BMP write beside Qt's, and an 8-bit 1920 x 1080 DIB made 24-bit beside Qt's indexed
// conversion. Headless: Qt offscreen, EGL surfaceless.
#include <benchmark/benchmark.h>

#include <figcore/Circles.h>
#include <figcore/GImageData.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Pictures.h>
#include <figcore/Points.h>
#include <oscore/Files.h>
#include <osgl/Wgl.h>
#include <osui/App.h>
#include <osui/Window.h>

#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "plotwright/BmpFile.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "plotwright/PlotwrightApp.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct Board {
    CWnd parent;
    GPlotwright facade;
    CSKView* view = nullptr;
    std::string folder;
    Board() {
        parent.CreateEx(0, nullptr, L"bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0);
        facade.CreateSketchdockWindow(parent.m_hWnd, RECT{0, 0, kWidth, kHeight});
        view = facade.getView();
        folder = (std::filesystem::temp_directory_path() / ("bench-plotwright-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
    }
    ~Board() { std::filesystem::remove_all(folder); }
};

Board& board() {
    static Board b;
    return b;
}

template <class T>
T* seen(GShapeMgr* page, T* figure) {
    figure->setPersType(2);
    page->addShape(figure, false);
    return figure;
}

GSPoint* pointAt(GShapeMgr* page, float x, float y) {
    GSPoint* p = seen(page, new GSPoint);
    p->setCoord3(GVector3(x, y, 0));
    p->reCalCoord2();
    return p;
}

// Pages of `points` free points each; page 0 also shows four 1024 x 768 pictures.
void fillBoard(CSKDocument& document, int pages, int points) {
    for (int p = 0; p < pages; ++p) {
        if (p >= document.pageCount()) document.pages.push_back(GShapeMgr::createShapeMgr());
        for (int i = 0; i < points; ++i) pointAt(document.pages[size_t(p)], float(i % 100) * 19, float(i / 100) * 50);
    }
    std::vector<uint8_t> rows(size_t(GImageData::rowBytes(1024)) * 768);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(i * 7);
    for (int k = 0; k < 4; ++k) {
        GImageData* image = GImageData::createThis();
        image->copyData(rows.data(), 1024, 768, int(rows.size()));
        image->setFileType(1);
        plotwrightApp().images.push_back(image);
        auto* picture = seen(document.pages[0], new GS2DImage2);
        picture->setPtrBits(plotwrightApp().addTexture(image), 1024, 768, GImageData::rowBytes(1024));
    }
}

// 1,000 segments and 200 circles over the whole page.
void fillPaintPage(GShapeMgr* page) {
    for (int i = 0; i < 1000; ++i) {
        const float x = float(i % 40) * 48, y = float(i / 40) * 43;
        auto* line = seen(page, new GSSegLine);
        GSPoint* a = pointAt(page, x, y);
        GSPoint* b = pointAt(page, x + 40, y + 30);
        a->addRelatingShape(line);
        b->addRelatingShape(line);
        line->setPoint1(a);
        line->setPoint2(b);
        line->setSegLineType(2);
    }
    for (int i = 0; i < 200; ++i) {
        const float x = 40 + float(i % 20) * 95, y = 40 + float(i / 20) * 105;
        GSPoint* centre = pointAt(page, x, y);
        GSPoint* rim = pointAt(page, x + 35, y);
        auto* circle = seen(page, new GSCircle);
        centre->addRelatingShape(circle);
        rim->addRelatingShape(circle);
        circle->setNormal(GVector3(0, 0, 1));
        circle->setBundingPoint(centre, rim);
    }
    page->refresh();
}

std::string savedBoardPath() {
    Board& b = board();
    static const std::string path = [&] {
        CSKView* view = b.view;
        fillBoard(view->document, 10, 2000);
        const std::string p = b.folder + "/board.zqm";
        view->saveDocument(p);
        return p;
    }();
    return path;
}

void SaveBoard(benchmark::State& state) {
    savedBoardPath();
    CSKView* view = board().view;
    const std::string path = board().folder + "/again.zqm";
    for (auto _ : state) benchmark::DoNotOptimize(view->saveDocument(path));
    state.counters["bytes"] = double(os::FileSize(path).value_or(0));
}

void OpenBoard(benchmark::State& state) {
    const std::string path = savedBoardPath();
    CSKView* view = board().view;
    for (auto _ : state) benchmark::DoNotOptimize(view->loadDocument(path));
    view->OnInitialUpdate();
    state.counters["pages"] = view->document.pageCount();
}

// A board of its own with the paint page (full) or an empty page.
CSKView* paintView(bool full) {
    static Board empty;
    static Board filled;
    static const bool made = [] {
        fillPaintPage(filled.view->curPage);
        return true;
    }();
    (void)made;
    return full ? filled.view : empty.view;
}

// Arg 1: 1,000 segments and 200 circles (and their 2,400 points) painted whole; 0: an empty page; 2:
// the page of arg 1 painted again unchanged (the paint redraws only what changed: nothing).
void Paint1080(benchmark::State& state) {
    CSKView* view = paintView(state.range(0) != 0);
    for (auto _ : state) {
        if (state.range(0) != 2) view->forgetFrame();
        view->drawScene();
    }
    state.counters["figures"] = double(view->curPage->getShapeList().size());
}

// Arg 0: an empty page (the read-back and the file alone); 1: the paint page rendered again whole for
// the preview (its last frame forgotten, as when every figure changed); 2: the paint page as the window
// painted it, its frame read back; 3: the paint page unchanged since its paint but the window
// invalidated, so rendered again for the preview: only what changed, nothing.
void SaveToBitmapFile(benchmark::State& state) {
    CSKView* view = paintView(state.range(0) != 0);
    const std::string path = board().folder + "/preview.bmp";
    if (state.range(0) == 2) {
        view->redraw();
        osui::PumpUntilIdle();
    }
    const int renders = view->previewRenders;
    for (auto _ : state) {
        if (state.range(0) == 1) view->forgetFrame();
        if (state.range(0) == 1 || state.range(0) == 3) view->redraw();
        benchmark::DoNotOptimize(view->saveToBitmapFile(path));
    }
    state.counters["renders"] = double(view->previewRenders - renders) / double(state.iterations());
}

std::vector<uint8_t> frameRows() {
    std::vector<uint8_t> rows(size_t(CBmpFile::rowBytes(kWidth)) * kHeight);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t((i * 31) >> 3);
    return rows;
}

// Arg 0: ours; 1: Qt's BMP writer on the same rows.
void BmpWrite(benchmark::State& state) {
    const std::vector<uint8_t> rows = frameRows();
    const std::string path = board().folder + "/write.bmp";
    if (state.range(0) == 0) {
        CBmpFile bmp;
        for (auto _ : state) benchmark::DoNotOptimize(bmp.writeBmp(path, rows.data(), kWidth, kHeight));
    } else {
        const QImage image(rows.data(), kWidth, kHeight, CBmpFile::rowBytes(kWidth), QImage::Format_BGR888);
        const QImage upright = image.mirrored();
        for (auto _ : state) benchmark::DoNotOptimize(upright.save(QString::fromStdString(path), "BMP"));
    }
}

// Arg 0: ours on an 8-bit DIB; 1: Qt's indexed image made 24-bit.
void DibTo24(benchmark::State& state) {
    const int rowBytes8 = (8 * kWidth + 31) / 32 * 4;
    std::string dib(40 + 256 * 4 + size_t(rowBytes8) * kHeight, '\0');
    const int32_t header[] = {40, kWidth, kHeight};
    std::memcpy(dib.data(), header, sizeof header);
    const uint16_t planesBits[] = {1, 8};
    std::memcpy(dib.data() + 12, planesBits, sizeof planesBits);
    QVector<QRgb> table;
    for (int i = 0; i < 256; ++i) {
        const uint8_t entry[4] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
        std::memcpy(dib.data() + 40 + i * 4, entry, 4);
        table.push_back(qRgb(entry[2], entry[1], entry[0]));
    }
    uint8_t* pixels = reinterpret_cast<uint8_t*>(dib.data()) + 40 + 1024;
    for (size_t i = 0; i < size_t(rowBytes8) * kHeight; ++i) pixels[i] = uint8_t(i * 13);
    if (state.range(0) == 0) {
        CBmpFile conversion;
        int w = 0, h = 0, bpp = 0, rb = 0;
        for (auto _ : state) benchmark::DoNotOptimize(conversion.dibTo24(dib.data(), dib.size(), w, h, bpp, rb));
    } else {
        QImage indexed(pixels, kWidth, kHeight, rowBytes8, QImage::Format_Indexed8);
        indexed.setColorTable(table);
        for (auto _ : state) benchmark::DoNotOptimize(indexed.convertToFormat(QImage::Format_BGR888));
    }
}

BENCHMARK(SaveBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(Paint1080)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveToBitmapFile)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DibTo24)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    osui::InitUi(argc, argv);
    if (!osgl::Available()) {
        std::fprintf(stderr, "no EGL surfaceless OpenGL here\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
