/*
 * Gives drawing tests a surface that they can paint through a DC and inspect as raw pixels. A
 * Canvas selects a 32-bit DIB section into a memory DC, so GDI calls and direct writes reach the
 * same memory; direct fills ignore the DC's clip and raster mode. Average reduces a rectangle to
 * mean channels, which AreaNear compares with a wanted colour, while Ink finds where anything was
 * drawn. The application object has to exist before the first font is used, so each Canvas ensures
 * it.
 */
#include "DrawFixture.h"

#include <QApplication>
#include <cmath>
#include <sstream>

#include "wbtesting/TempDir.h"

namespace drawtest {

void EnsureApp() {
    // osui's application start-up may not be there yet; fonts need an application object.
    if (QCoreApplication::instance()) return;
    // QApplication holds on to argc by reference and to argv for its whole life, so these are
    // static rather than locals.
    static int argc = 1;
    static char name[] = "osui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

Canvas::Canvas(int width, int height, uint32_t fill) : width_(width), height_(height) {
    EnsureApp();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, which is what lets at(x, y) index y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    this->fill(fill);
}

Canvas::~Canvas() {
    // The bitmap has to leave the DC before it is deleted, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Canvas::fill(uint32_t argb) {
    std::fill(bits_, bits_ + width_ * height_, argb);
}

void Canvas::fill(const RECT& r, uint32_t argb) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) at(x, y) = argb;
    }
}

Rgba Average(const Canvas& c, const RECT& r) {
    Rgba sum{0, 0, 0, 0};
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p = c.at(x, y);
            sum.a += p >> 24;
            sum.r += (p >> 16) & 0xFF;
            sum.g += (p >> 8) & 0xFF;
            sum.b += p & 0xFF;
            ++n;
        }
    }
    // An empty rectangle leaves n at 0 and yields all zeros instead of dividing by zero.
    if (n) sum = Rgba{sum.a / n, sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

::testing::AssertionResult AreaNear(const Canvas& c, const RECT& r, uint32_t argb, int tol) {
    Rgba avg = Average(c, r);
    double want[4] = {double(argb >> 24), double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF),
                      double(argb & 0xFF)};
    double got[4] = {avg.a, avg.r, avg.g, avg.b};
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(want[i] - got[i]) > tol) {
            std::ostringstream s;
            s << "area (" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom
              << ") averages argb(" << got[0] << "," << got[1] << "," << got[2] << "," << got[3]
              << "), want (" << want[0] << "," << want[1] << "," << want[2] << "," << want[3] << ") +-"
              << tol;
            return ::testing::AssertionFailure() << s.str();
        }
    }
    return ::testing::AssertionSuccess();
}

RECT Ink(const Canvas& c, uint32_t background) {
    // Starts inside out, so the first differing pixel sets all four sides; right still 0 means
    // none was found.
    RECT r{c.width(), c.height(), 0, 0};
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.at(x, y) == background) continue;
            r.left = std::min<LONG>(r.left, x);
            r.top = std::min<LONG>(r.top, y);
            r.right = std::max<LONG>(r.right, x + 1);
            r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    }
    if (r.right == 0) r = RECT{0, 0, 0, 0};
    return r;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

std::string TempPath(const std::string& name) {
    static wbtesting::TempDir dir;
    return (dir.path() / name).string();
}

}  // namespace drawtest
