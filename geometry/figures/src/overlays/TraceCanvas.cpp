// Kind 66: the trace canvas, drawn like the text bitmaps: green on black into a 32-bit bottom-up DIB
// section (the layer's monochrome bitmaps keep only white and its GetDIBits has no 1-bit output), then
// packed to one bit a pixel.
#include <osgl/Wgl.h>
#include <osui/Gdi.h>

#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"

#include <algorithm>

namespace {

constexpr COLORREF kPen = RGB(0, 255, 0);
constexpr int kSideLimit = 16384;

int padded(int w) { return (w + 31) / 32 * 32; }

}  // namespace

GS2DSpoor::GS2DSpoor() {
    colour = GVector3(1.0f, 0.0f, 0.0f);
}

GS2DSpoor::~GS2DSpoor() {
    releaseCanvas();
}

void GS2DSpoor::releaseCanvas() {
    if (memDC && oldBitmap) SelectObject(memDC, oldBitmap);
    if (traceBitmap) DeleteObject(traceBitmap);
    if (memDC) DeleteDC(memDC);
    memDC = nullptr, traceBitmap = nullptr, oldBitmap = nullptr, pixels = nullptr;
    canvasWidth = canvasHeight = 0;
}

void GS2DSpoor::initDC(HDC target, int w, int h) {
    releaseCanvas();
    targetDC = target;
    bmpBits.clear();
    width = height = 0.0f;
    if (w < 1 || h < 1 || w > kSideLimit || h > kSideLimit) return;
    memDC = CreateCompatibleDC(nullptr);
    if (!memDC) return;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    traceBitmap = CreateDIBSection(memDC, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!traceBitmap) {
        releaseCanvas();
        return;
    }
    oldBitmap = SelectObject(memDC, traceBitmap);
    canvasWidth = w, canvasHeight = h;
    SetBkColor(memDC, RGB(0, 0, 0));
    SetBkMode(memDC, OPAQUE);
    readBack(0, h - 1);
}

void GS2DSpoor::stroke(int x0, int y0, int x1, int y1, int penWidth, COLORREF c) {
    if (!memDC) return;
    HPEN pen = CreatePen(PS_SOLID, penWidth, c);
    HGDIOBJ oldPen = SelectObject(memDC, pen);
    HGDIOBJ oldBrush = SelectObject(memDC, GetStockObject(NULL_BRUSH));
    SetBkColor(memDC, RGB(0, 0, 0));
    SetBkMode(memDC, OPAQUE);
    MoveToEx(memDC, x0, y0, nullptr);
    LineTo(memDC, x1, y1);
    SelectObject(memDC, oldBrush);
    SelectObject(memDC, oldPen);
    DeleteObject(pen);
    // Only the rows the pen can reach change: those are read back, the rest of the bits already match.
    const int reach = penWidth / 2 + 2;
    readBack(std::min(y0, y1) - reach, std::max(y0, y1) + reach);
}

void GS2DSpoor::drawMouse(POINT from, POINT to, bool erase) {
    stroke(int(from.x), int(from.y), int(to.x), int(to.y), erase ? 32 : 4, erase ? RGB(0, 0, 0) : kPen);
}

void GS2DSpoor::drawPoint(const GVector2& p) {
    const auto at = [](float v) { return int(figcore::pixelOf(v)); };
    stroke(at(p.x - 1.0f), at(p.y - 1.0f), at(p.x + 1.0f), at(p.y + 1.0f), 4, kPen);
}

// Rows `top`..`bottom` (from the top, clamped) of the canvas into the bits, which keep the canvas's
// size; a size change reads the whole canvas.
void GS2DSpoor::readBack(int top, int bottom) {
    if (!memDC || !pixels) return;
    GdiFlush();
    const int rowBytes = padded(canvasWidth) / 8;
    const size_t size = size_t(rowBytes) * size_t(canvasHeight);
    if (bmpBits.size() != size) {
        bmpBits.assign(size, 0);
        top = 0, bottom = canvasHeight - 1;
    }
    top = std::max(top, 0), bottom = std::min(bottom, canvasHeight - 1);
    if (top <= bottom) {
        const int first = canvasHeight - 1 - bottom;  // the DIB and the bits both run bottom-up
        osgl::PackGreenBits(static_cast<const uint32_t*>(pixels) + size_t(first) * size_t(canvasWidth), canvasWidth,
                            bottom - top + 1, canvasWidth, bmpBits.data() + size_t(first) * size_t(rowBytes),
                            rowBytes);
    }
    width = float(padded(canvasWidth));
    height = float(canvasHeight);
}

void GS2DSpoor::updateBmpData() {
    const int w = int(width), h = int(height);
    bmpBits.assign(size_t(padded(w) / 8) * size_t(h > 0 ? h : 0), 0);
}

bool GS2DSpoor::bitAt(int x, int y) const {
    const int w = int(width), h = int(height);
    if (x < 0 || y < 0 || x >= w || y >= h || bmpBits.empty()) return false;
    const size_t row = size_t(h - 1 - y) * size_t(w / 8);  // rows bottom-up
    return (bmpBits[row + size_t(x / 8)] >> (7 - x % 8)) & 1;
}

void GS2DSpoor::render() const {
    if (!show) return;
    glDisable(GL_TEXTURE_2D);
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    if (!bmpBits.empty()) {
        // The bottom-left corner (0, height) lies on the viewport's edge, where a raster position is
        // invalid: set one at the top-left and move it down by the height.
        glRasterPos2f(0.0f, 0.0f);
        glBitmap(0, 0, 0.0f, 0.0f, 0.0f, -height, nullptr);
        glPushAttrib(GL_LIST_BIT);
        glBitmap(GLsizei(width), GLsizei(height), 0.0f, 0.0f, 0.0f, 0.0f, bmpBits.data());
        glPopAttrib();
    }
    if (!selected) return;
    const RECT r = getRect();
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(float(r.left), float(r.top));
    glVertex2f(float(r.right), float(r.top));
    glVertex2f(float(r.right), float(r.bottom));
    glVertex2f(float(r.left), float(r.bottom));
    glEnd();
}

RECT GS2DSpoor::getRect() const {
    return RECT{figcore::pixelOf(point1.x), figcore::pixelOf(point1.y), figcore::pixelOf(point1.x + width),
                figcore::pixelOf(point1.y + height)};
}

int GS2DSpoor::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    const RECT r = getRect();
    return r.left < pt.x && pt.x < r.right && r.top < pt.y && pt.y < r.bottom ? 9 : 0;
}

bool GS2DSpoor::IntersectRect(const RECT& o) const {
    const RECT r = getRect();
    return o.left < r.left && r.right < o.right && o.top < r.top && r.bottom < o.bottom;
}

void GS2DSpoor::change(const GVector2& delta, int) {
    if (!enableChanged) return;
    point1 += delta;
    setEnableChanged(false);
}

void GS2DSpoor::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    figstream::writeFloat(file, point1.x);
    figstream::writeFloat(file, point1.y);
}

// The record keeps no size: a read canvas is 0 x 0 until initDC.
void GS2DSpoor::readFile(void* file, int version) {
    GShape::readFile(file, version);
    if (!figstream::readFloat(file, point1.x) || !figstream::readFloat(file, point1.y)) return;
    resetSize();
    updateBmpData();
}

GShape* GS2DSpoor::clone() const {
    auto* copy = new GS2DSpoor;
    deepCopy(copy);
    return copy;
}

// A copy has no canvas: it is 0 x 0 and shows no trace.
void GS2DSpoor::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* to = dynamic_cast<GS2DSpoor*>(target);
    if (!to) return;
    to->point1 = point1;
    to->updateBmpData();
}
