// Painting a full page in bands of rows on a few threads.
#include <algorithm>
#include <thread>
#include <vector>

#include "KernelContext.h"
#include "Rects.h"
#include "osui/Graphics.h"

namespace hubcore {

namespace {

// Pages at least this full are painted in bands.
constexpr size_t kBandedPaintObjects = 256;
constexpr unsigned kMaxPaintThreads = 8;

// Only pens are known to draw from any thread (their state is read-only while drawn, their outline
// cache locked); a page holding anything else paints on the calling thread.
bool DrawsFromAnyThread(const GraphicObjectList& objects) {
    return std::all_of(objects.begin(), objects.end(), [](IGraphicObject* object) {
        return object->IsCategory(L"pen") && object->GetPlayerMode() == 0;
    });
}

// One band of rows: a bitmap over those rows of the buffer (no copy), drawn into through a graphics
// object shifted so that page coordinates stay as they are.
void PaintBand(uint8_t* bits, int width, int top, int bottom, const GraphicObjectList& objects) {
    osui::gfx::Bitmap band(width, bottom - top, width * 4, osui::gfx::PixelFormat32bppPARGB,
                           bits + size_t(top) * size_t(width) * 4);
    osui::gfx::Graphics g(&band);
    g.TranslateTransform(0, float(-top));
    g.SetClip(osui::gfx::Rect(0, top, width, bottom - top));
    const RECT area{0, top, width, bottom};
    for (IGraphicObject* object : objects)
        if (!IsEmptyRect(IntersectRects(RotatedBound(object), area))) object->Draw(&g, nullptr, 1);
}

}  // namespace

bool PaintObjectsInBands(CViewMemDC* buffer, const GraphicObjectList& objects) {
    const unsigned threads = std::min(kMaxPaintThreads, std::max(1u, std::thread::hardware_concurrency()));
    auto* bits = buffer ? static_cast<uint8_t*>(buffer->GetBits()) : nullptr;
    if (threads < 2 || objects.size() < kBandedPaintObjects || !bits || !DrawsFromAnyThread(objects)) return false;
    const SIZE size = buffer->GetDcSize();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        const int top = int(size.cy * t / threads), bottom = int(size.cy * (t + 1) / threads);
        workers.emplace_back(PaintBand, bits, int(size.cx), top, bottom, std::cref(objects));
    }
    for (std::thread& worker : workers) worker.join();
    return true;
}

}  // namespace hubcore
