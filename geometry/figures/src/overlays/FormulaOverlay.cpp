// Kind 58: the formula overlay, rasterised as the text bitmaps are: into a 32-bit bottom-up DIB section
// on black with a green pen of 2 selected, packed to one bit a pixel (the layer's monochrome bitmaps
// keep only white). The shapes select pens of their own colours, so every drawn pixel counts.
#include "figcore/FormulaOverlay.h"

#include <osgl/Wgl.h>
#include <osui/Gdi.h>

#include "figcore/FigureStream.h"
#include "figcore/Projection.h"

namespace {

constexpr int kSideLimit = 16384;

// The shapes draw in their own colours over the black background: every pixel that is not black is
// set (most significant bit first, bottom row first as the DIB holds them).
void packDrawn(const uint32_t* pixels, int w, int h, uint8_t* out, int rowBytes) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu)
                out[size_t(y) * size_t(rowBytes) + size_t(x / 8)] |= uint8_t(0x80u >> (x % 8));
}

}  // namespace

void GS2DGraph::resetSize() {
    if (kshapeMgr.getShapeList().empty()) {
        width = height = 0.0f;
        return;
    }
    GVector2 lo, hi;
    kshapeMgr.getSize(lo, hi);
    kshapeMgr.changePos(GVector2(-lo.x, -lo.y));
    width = hi.x - lo.x + 5.0f;
    height = hi.y - lo.y;
}

void GS2DGraph::updateBmpData() {
    bmpBits.clear();
    const int w = int(figcore::pixelOf(width)), h = int(figcore::pixelOf(height));
    if (w < 1 || h < 1 || w > kSideLimit || h > kSideLimit) return;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap) {
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        SetBkColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, OPAQUE);
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        kshapeMgr.draw(dc);
        GdiFlush();
        const int padded = (w + 31) / 32 * 32;
        bmpBits.assign(size_t(padded / 8) * size_t(h), 0);
        packDrawn(static_cast<const uint32_t*>(pixels), w, h, bmpBits.data(), padded / 8);
        width = float(padded);
        height = float(h);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
}

RECT GS2DGraph::getRect() const {
    return RECT{figcore::pixelOf(point1.x), figcore::pixelOf(point1.y), figcore::pixelOf(point1.x + width),
                figcore::pixelOf(point1.y + height)};
}

int GS2DGraph::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    const GVector2 s = getScallPosition();
    const RECT r = getRect();
    const float x = float(pt.x) + s.x, y = float(pt.y) + s.y;  // the point in document pixels
    return float(r.left) < x && x < float(r.right) && float(r.top) < y && y < float(r.bottom) ? 9 : 0;
}

bool GS2DGraph::IntersectRect(const RECT& o) const {
    const RECT r = getRect();
    return o.left < r.left && r.right < o.right && o.top < r.top && r.bottom < o.bottom;
}

void GS2DGraph::change(const GVector2& delta, int) {
    if (!enableChanged) return;
    point1 += delta;
    setEnableChanged(false);
}

void GS2DGraph::render() const {
    if (!show) return;
    const GVector2 pos = point1 - getScallPosition();
    glDisable(GL_TEXTURE_2D);
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    if (!bmpBits.empty()) {
        // (pos.x, pos.y + height) may lie on the viewport's edge, where a raster position is invalid:
        // set it at the corner and move it down by the height.
        glRasterPos2f(pos.x, pos.y);
        glBitmap(0, 0, 0.0f, 0.0f, 0.0f, -height, nullptr);
        glPushAttrib(GL_LIST_BIT);
        glBitmap(GLsizei(width), GLsizei(height), 0.0f, 0.0f, 0.0f, 0.0f, bmpBits.data());
        glPopAttrib();
    }
    if (!selected) return;
    const RECT r = getRect();
    const float l = float(r.left) - getScallPosition().x, t = float(r.top) - getScallPosition().y;
    const float rt = l + float(r.right - r.left), b = t + float(r.bottom - r.top);
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(l, t);
    glVertex2f(rt, t);
    glVertex2f(rt, b);
    glVertex2f(l, b);
    glEnd();
}

void GS2DGraph::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    figstream::writeFloat(file, point1.x);
    figstream::writeFloat(file, point1.y);
    kshapeMgr.writeFile(file, version);
}

void GS2DGraph::readFile(void* file, int version) {
    GShape::readFile(file, version);
    if (!figstream::readFloat(file, point1.x) || !figstream::readFloat(file, point1.y)) return;
    kshapeMgr.readFile(file, version);
    resetSize();
    updateBmpData();
}

GShape* GS2DGraph::clone() const {
    auto* copy = new GS2DGraph;
    deepCopy(copy);
    return copy;
}

void GS2DGraph::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* to = dynamic_cast<GS2DGraph*>(target);
    if (!to) return;
    to->point1 = point1;
    to->width = width;
    to->height = height;
    for (KShape* shape : const_cast<KShapeManager&>(kshapeMgr).getShapeList())
        if (KShape* copy = shape->clone()) to->kshapeMgr.addShape(copy);
    to->updateBmpData();
}
