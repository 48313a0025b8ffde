// Region data of any bytes, as a fill shape file hands it over: read, measured, hit, scaled, painted and
// written back. What was read must write back to data that reads the same.
#include <vector>

#include "osui/Gdi.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "wbfuzz/FuzzInput.h"

using namespace osui::gfx;

namespace {

std::vector<BYTE> DataOf(const Region& region) {
    std::vector<BYTE> bytes(region.GetDataSize());
    UINT filled = 0;
    wbfuzz::Require(region.GetData(bytes.data(), UINT(bytes.size()), &filled) == Ok && filled == bytes.size(),
                    "region data fits the size it reports");
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wbfuzz::Scratch();
    Region region(data, int(size));
    wbfuzz::Layout(region.GetLastStatus() == Ok);
    if (region.GetLastStatus() != Ok) return 0;
    const std::vector<BYTE> written = DataOf(region);
    Region again(written.data(), int(written.size()));
    wbfuzz::Require(again.GetLastStatus() == Ok && DataOf(again) == written,
                    "written region data reads back");

    RectF boundsF;
    Rect bounds;
    region.GetBounds(&boundsF);
    region.GetBounds(&bounds);
    region.IsEmpty();
    region.IsInfinite();
    region.IsVisible(10.0f, 10.0f);
    region.Equals(&again, nullptr);
    DeleteObject(region.GetHRGN(nullptr));

    Bitmap canvas(32, 32);
    Graphics g(&canvas);
    SolidBrush brush(Color{0xFF2040C0u});
    g.FillRegion(&brush, &region);
    Matrix scale;
    scale.Scale(0.5f, 2.0f);
    region.Transform(&scale);
    region.Translate(3.0f, -4.0f);
    g.SetClip(&region);
    g.FillRectangle(&brush, 0, 0, 32, 32);
    return 0;
}
