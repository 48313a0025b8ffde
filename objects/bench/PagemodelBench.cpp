// What users feel of the page objects: finding the object under the pointer on a full page, and
// painting a page of pictures and fills into the board's 1920 x 1080 memory DC.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "oscore/Files.h"
#include "oscore/Text.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicFill.h"
#include "pagemodel/GraphicResObject.h"

namespace {

using namespace osui::gfx;

struct Page {
    std::vector<IGraphicObject*> objects;
    ~Page() {
        for (IGraphicObject* o : objects) o->Release();
    }
};

std::filesystem::path BenchFolder() {
    auto folder = std::filesystem::temp_directory_path() / "bench_pagemodel";
    std::filesystem::create_directories(folder);
    return folder;
}

// 10,000 pictures in rows, every fourth one turned and every fifth one scaled.
void BM_HitTest10000(benchmark::State& state) {
    Page page;
    for (int i = 0; i < 10000; ++i) {
        auto* picture = new CGraphicPicture;
        const int x = (i % 100) * 19, y = (i / 100) * 10;
        picture->SetRect(x, y, x + 40, y + 30);
        if (i % 4 == 0) picture->Rotate(float(i % 90));
        if (i % 5 == 0) picture->ScaleAbout(float(x), float(y), 1.5f, 1.5f);
        page.objects.push_back(picture);
    }
    int hits = 0;
    int step = 0;
    for (auto _ : state) {
        const int x = (step * 37) % 1920, y = (step * 53) % 1000;
        ++step;
        // Top of the page first, as the board engine asks.
        for (auto it = page.objects.rbegin(); it != page.objects.rend(); ++it)
            if ((*it)->HitTest(x, y, 0)) {
                ++hits;
                break;
            }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_HitTest10000);

// 500 pictures and 500 fills painted into a 1920 x 1080 memory DC.
void BM_Paint1000(benchmark::State& state) {
    const auto folder = BenchFolder();
    const std::string png = (folder / "tile.png").string();
    {
        Bitmap tile(64, 48, PixelFormat32bppARGB);
        Graphics g(&tile);
        g.Clear(Color{0xFF3366CC});
        tile.Save(os::FromUtf8(png).c_str(), &EncoderPng());
    }
    const std::string rgn = (folder / "area.rgn").string();
    {
        Region region(RectF{0, 0, 60, 40});
        region.Union(RectF{30, 20, 60, 40});
        std::vector<BYTE> data(region.GetDataSize());
        region.GetData(data.data(), UINT(data.size()));
        os::WriteFileAtomic(rgn, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    Page page;
    for (int i = 0; i < 500; ++i) {
        const int x = (i % 25) * 76, y = (i / 25) * 54;
        auto* picture = new CGraphicPicture;
        picture->SetRect(x, y, x + 64, y + 48);
        picture->SetResPath(os::FromUtf8(png).c_str());
        page.objects.push_back(picture);
        auto* fill = new CGraphicFill;
        fill->SetResPath(os::FromUtf8(rgn).c_str());
        fill->SetRect(0, 0, 90, 60);
        fill->MoveBy(float(x), float(y));
        page.objects.push_back(fill);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 1920, 1080);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (auto _ : state) {
        Graphics g(dc);
        for (IGraphicObject* o : page.objects) o->Draw(&g, nullptr, 0);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(BM_Paint1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
