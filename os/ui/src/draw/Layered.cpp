// The layered-window push of a memory DC: the DC's bitmap becomes the window's picture.
#include <algorithm>

#include "DrawCore.h"
#include "osui/Window.h"

using namespace osui::detail;

// Copies the requested part of a memory DC's bitmap into a new 32-bit picture and hands that to
// UpdateLayeredWindowPixels with the position, colour key and constant alpha. The bitmap is first
// brought to the native format and top-down row order, so the copy can index its rows directly.
BOOL UpdateLayeredWindow(HWND hwnd, HDC, const POINT* dstPt, const SIZE* size, HDC src, const POINT* srcPt,
                         COLORREF key, const BLENDFUNCTION* blend, DWORD flags) {
    auto dc = FindDc(src);
    if (!dc || dc->dcKind != DcKind::Memory || !dc->state.bitmap.object) return FALSE;
    const PixelStore& store = *dc->state.bitmap.object->pixels;
    QImage image =
        store.image.format() == NativeFormat() ? store.image : store.image.convertToFormat(NativeFormat());
    if (store.bottomUp) image = image.mirrored(false, true);
    const POINT origin = srcPt ? *srcPt : POINT{0, 0};
    const int width = size ? size->cx : image.width() - origin.x;
    const int height = size ? size->cy : image.height() - origin.y;
    if (width <= 0 || height <= 0) return FALSE;
    osui::Pixels picture;
    picture.width = width;
    picture.height = height;
    // Parts of the pushed area outside the bitmap keep this zero, which is fully transparent.
    picture.argb.assign(static_cast<size_t>(width) * height, 0);
    // The part of each row that lies inside the bitmap, copied whole.
    const int first = std::max(0, -origin.x), last = std::min(width, image.width() - origin.x);
    // With origin.x -3, width 10 and a bitmap 5 wide, first is 3 and last is 8: bitmap columns 0
    // to 4 land in picture columns 3 to 7.
    for (int y = 0; y < height && first < last; ++y) {
        const int sy = origin.y + y;
        if (sy < 0 || sy >= image.height()) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(sy));
        std::copy(row + origin.x + first, row + origin.x + last,
                  picture.argb.begin() + static_cast<ptrdiff_t>(y) * width + first);
    }
    const SIZE pushed{width, height};
    const BYTE alpha = blend ? blend->SourceConstantAlpha : 255;
    // The source offset is already applied, hence the zero point.
    return osui::UpdateLayeredWindowPixels(hwnd, dstPt, size ? &pushed : nullptr, picture, POINT{0, 0}, key,
                                           alpha, flags);
}
