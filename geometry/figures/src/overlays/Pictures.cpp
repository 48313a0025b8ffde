// Kinds 60 and 82: the picture overlays.
#include "figcore/Pictures.h"

#include <osui/Input.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "../Mipmaps.h"
#include "figcore/FigureStream.h"
#include "figcore/GImageData.h"
#include "figcore/GImageTexture.h"
#include "figcore/Projection.h"

namespace {

// Shows pictures on the page as textured rectangles that can be moved and resized by eight
// handles. The frame does the hit testing, resizing and selection drawing for both overlays:
// InPoint returns a code, and loadCursor and change take that same code. GS2DImage keeps its own
// 24-bit bitmap and builds a texture from it, while GS2DImage2 points to a texture it is given and
// records only an id. Bitmap bytes pass packedBitmapSize before they become a texture. Reading a
// GS2DImage only fills the bytes, so resetTexture has to run before the picture can be drawn.
int32_t fieldAt(const unsigned char* bytes, int at) {
    int32_t v = 0;
    std::memcpy(&v, bytes + at, 4);
    return v;
}

int truncatedEdge(float v) {
    return int(figcore::pixelOf(v));
}

}  // namespace

// Works out from the header alone how many bytes the whole bitmap takes, or 0 if it is not an
// accepted 24-bit one. It does not check that size covers the pixels; resetTexture compares the
// two.
int64_t figcore::packedBitmapSize(const unsigned char* bytes, int64_t size) {
    if (!bytes || size < 40 || fieldAt(bytes, 0) != 40) return 0;
    uint16_t bits = 0;
    std::memcpy(&bits, bytes + 14, 2);
    const int32_t w = fieldAt(bytes, 4), h = fieldAt(bytes, 8);
    // A height below 1 also rules out top-down bitmaps, whose height is negative, so rows are
    // bottom-up from here on.
    if (bits != 24 || w < 1 || h < 1 || w > kPictureSideLimit || h > kPictureSideLimit) return 0;
    // Rows are padded to 4 bytes: a width of 5 takes 15 bytes, padded to 16, so 5 x 2 needs 40 +
    // 32 = 72.
    const int64_t row = (int64_t(w) * 3 + 3) / 4 * 4;
    return 40 + row * h;
}

// --- the frame ---

RECT GSPictureFrame::getRect() const {
    return RECT{truncatedEdge(point1.x), truncatedEdge(point1.y), truncatedEdge(point1.x + width),
                truncatedEdge(point1.y + height)};
}

// The rectangle as it appears on screen. Hit tests and the selection frame both use it, so the
// handles are found where they are drawn.
RECT GSPictureFrame::shownRect() const {
    RECT r = getRect();
    if (!scrolled) return r;
    const GVector2 s = getScallPosition();
    return RECT{truncatedEdge(float(r.left) - s.x), truncatedEdge(float(r.top) - s.y),
                truncatedEdge(float(r.right) - s.x), truncatedEdge(float(r.bottom) - s.y)};
}

int GSPictureFrame::InPoint(const POINT& pt, GObj2DInPoint*, float tol) const {
    const RECT r = shownRect();
    // The coordinates are widened to 64 bits so that the difference of two far apart values cannot
    // overflow.
    const auto near = [tol](long long a, long long b) { return float(std::llabs(a - b)) < tol; };
    const long long L = r.left, T = r.top, R = r.right, B = r.bottom, x = pt.x, y = pt.y;
    const long long mx = L + (R - L) / 2, my = T + (B - T) / 2;
    // Position in this list plus 1 is the code: 1 at the top left, then down the left side and
    // round to 8 at the top middle. The tables in loadCursor and change depend on this order.
    const struct {
        long long hx, hy;
    } handles[8] = {{L, T}, {L, my}, {L, B}, {mx, B}, {R, B}, {R, my}, {R, T}, {mx, T}};
    // Handles go before edges. With a tolerance of 5 and a 100 x 100 picture at 0, 0, the point
    // -3, 48 is handle 2, while -3, 30 only moves the picture.
    for (int i = 0; i < 8; ++i)
        if (near(handles[i].hx, x) && near(handles[i].hy, y)) return i + 1;
    const bool betweenY = T < y && y < B, betweenX = L < x && x < R;
    if (betweenY && (near(L, x) || near(R, x))) return 9;
    if (betweenX && (near(B, y) || near(T, y))) return 9;
    return betweenX && betweenY ? 9 : 0;
}

bool GSPictureFrame::IntersectRect(const RECT& o) const {
    const RECT r = shownRect();
    return o.left < r.left && r.right < o.right && o.top < r.top && r.bottom < o.bottom;
}

void GSPictureFrame::loadCursor(HICON, int& code) {
    static const wchar_t* const kCursors[10] = {nullptr,     IDC_SIZENWSE, IDC_SIZEWE, IDC_SIZENESW, IDC_SIZENS,
                                                IDC_SIZENWSE, IDC_SIZEWE,  IDC_SIZENESW, IDC_SIZENS, IDC_SIZEALL};
    if (code < 1 || code > 9) return;  // no handle: the cursor stays
    SetCursor(LoadCursorW(nullptr, kCursors[code]));
}

void GSPictureFrame::change(const GVector2& d, int code) {
    // Which edges each handle moves: left, top, right, bottom.
    static const bool kEdges[10][4] = {{false, false, false, false}, {true, true, false, false},
                                       {true, false, false, false},  {true, false, false, true},
                                       {false, false, false, true},  {false, false, true, true},
                                       {false, false, true, false},  {false, true, true, false},
                                       {false, true, false, false},  {true, true, true, true}};
    const bool* edges = code >= 1 && code <= 9 ? kEdges[code] : kEdges[0];
    // Starts from document coordinates, not shownRect, so the scroll position does not get into
    // point1.
    RECT r = getRect();
    if (edges[0]) r.left = truncatedEdge(float(r.left) + d.x);
    if (edges[1]) r.top = truncatedEdge(float(r.top) + d.y);
    if (edges[2]) r.right = truncatedEdge(float(r.right) + d.x);
    if (edges[3]) r.bottom = truncatedEdge(float(r.bottom) + d.y);
    // Dragging an edge past the opposite one flips the picture's sides: left 10 moved by 60 with
    // right at 50 gives 70 and 50, swapped to 50 and 70, width 20.
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    point1 = GVector2(float(r.left), float(r.top));
    width = float(r.right - r.left);
    height = float(r.bottom - r.top);
}

// The texture's first row is the bottom of the picture, so t is 0 at the lower edge and 1 at the
// upper. The caller sets up the texture and the blending.
void GSPictureFrame::drawQuad(const GVector2& c) const {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(c.x, c.y);
    glTexCoord2f(0, 0);
    glVertex2f(c.x, c.y + height);
    glTexCoord2f(1, 0);
    glVertex2f(c.x + width, c.y + height);
    glTexCoord2f(1, 1);
    glVertex2f(c.x + width, c.y);
    glEnd();
}

void GSPictureFrame::drawSelectRect() const {
    const RECT r = shownRect();
    const float L = float(r.left), T = float(r.top), R = float(r.right), B = float(r.bottom);
    const float mx = (L + R) * 0.5f, my = (T + B) * 0.5f;
    glColor3f(1.0f, 0.0f, 0.0f);
    // Without smoothing, points are drawn as squares, which gives the handles their shape.
    glDisable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glPointSize(8.0f);
    glLineWidth(1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(L, T);
    glVertex2f(L, B);
    glVertex2f(R, B);
    glVertex2f(R, T);
    glEnd();
    glBegin(GL_POINTS);
    const float points[8][2] = {{L, T}, {L, my}, {L, B}, {mx, B}, {R, B}, {R, my}, {R, T}, {mx, T}};
    for (const auto& p : points) glVertex2f(p[0], p[1]);
    glEnd();
    // These are fixed values, not the state found on entry, so later drawing starts with smoothing
    // and blending on.
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GSPictureFrame::copyFrame(GSPictureFrame* to) const {
    GShape::deepCopy(to);
    to->point1 = point1;
    to->width = width;
    to->height = height;
}

// --- kind 60 ---

GS2DImage::~GS2DImage() {
    deleteTexture();
}

// Setting the id to 0 makes a second call harmless and tells render that there is no picture.
void GS2DImage::deleteTexture() {
    if (textureId) glDeleteTextures(1, &textureId);
    textureId = 0;
}

void GS2DImage::setPtrBits(const unsigned char* bitmap, int w, int h) {
    width = float(w);
    height = float(h);
    // The length of the caller's buffer is not known, so only the header is measured here; the
    // buffer must hold as many bytes as that header asks for.
    const int64_t size = figcore::packedBitmapSize(bitmap, 40);
    if (size > 0 && size <= figcore::kPictureByteLimit)
        dibBytes.assign(bitmap, bitmap + size);
    else
        dibBytes.clear();
    resetTexture();
}

void GS2DImage::resetTexture() {
    deleteTexture();
    const int64_t need = figcore::packedBitmapSize(dibBytes.data(), int64_t(dibBytes.size()));
    if (need == 0 || need > int64_t(dibBytes.size())) return;  // nothing read past the bytes
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // This filter needs the full set of smaller levels, which buildMipmaps has to supply; an
    // incomplete texture would not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    figcore::buildMipmaps(fieldAt(dibBytes.data(), 4), fieldAt(dibBytes.data(), 8), GL_BGR_EXT, dibBytes.data() + 40);
}

void GS2DImage::render() const {
    if (!show) return;
    if (textureId) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textureId);
        // White leaves the texture's own colours unchanged when they are multiplied by the current
        // colour.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        drawQuad(point1);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
    }
    if (selected) drawSelectRect();
}

void GS2DImage::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    for (float v : {point1.x, point1.y, width, height}) figstream::writeFloat(file, v);
    figstream::writeInt(file, int32_t(dibBytes.size()));
    if (!dibBytes.empty()) figstream::writeBytes(file, dibBytes.data(), uint32_t(dibBytes.size()));
}

void GS2DImage::readFile(void* file, int version) {
    GShape::readFile(file, version);
    for (float* v : {&point1.x, &point1.y, &width, &height})
        if (!figstream::readFloat(file, *v)) return;
    int32_t size = 0;
    if (!figstream::readCount(file, size, 1)) return;
    // The limit is tested before the buffer is allocated, so a huge count in a record costs no
    // memory.
    if (size > figcore::kPictureByteLimit) {
        figstream::markFailed(file);
        return;
    }
    dibBytes.assign(size_t(size), 0);
    // After a failed read no half-filled picture is kept.
    if (size > 0 && !figstream::readBytes(file, dibBytes.data(), uint32_t(size))) dibBytes.clear();
}

GShape* GS2DImage::clone() const {
    auto* copy = new GS2DImage;
    deepCopy(copy);
    return copy;
}

void GS2DImage::deepCopy(GShape* target) const {
    auto* to = dynamic_cast<GS2DImage*>(target);
    if (!to) return GShape::deepCopy(target);
    copyFrame(to);
    // The copy gets its own bytes and builds its own texture: the destructor deletes textureId, so
    // two images must not share one.
    to->dibBytes = dibBytes;
    to->resetTexture();
}

// --- kind 82 ---

void GS2DImage2::setPtrBits(GImageTexture* texture, int w, int h, int rowBytes) {
    imageWidth = width = float(w);
    imageHeight = height = float(h);
    dibSize = int(figcore::pixelOf(float(rowBytes) * float(h)));
    // Only the pointer is kept, and deepCopy shares it, so the texture must outlive the overlays
    // that use it.
    imageData = texture;
}

void GS2DImage2::render() const {
    if (!show) return;
    const GVector2 corner = point1 - getScallPosition();
    if (imageData) {
        glColor3f(1.0f, 1.0f, 1.0f);
        glDisable(GL_BLEND);
        glDisable(GL_LIGHTING);
        imageData->render();
        glDisable(GL_DEPTH_TEST);
        drawQuad(corner);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
    } else {  // no picture bound yet: its frame
        const RECT r = shownRect();
        glColor3f(colour.x, colour.y, colour.z);
        glBegin(GL_LINE_LOOP);
        glVertex2f(float(r.left), float(r.top));
        glVertex2f(float(r.left), float(r.bottom));
        glVertex2f(float(r.right), float(r.bottom));
        glVertex2f(float(r.right), float(r.top));
        glEnd();
    }
    if (selected) drawSelectRect();
}

void GS2DImage2::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    for (float v : {point1.x, point1.y, imageWidth, imageHeight}) figstream::writeFloat(file, v);
    figstream::writeInt(file, dibSize);
    figstream::writeFloat(file, width);
    figstream::writeFloat(file, height);
    // With no texture bound, the id from readFile is written back, so saving does not lose the
    // reference to the picture.
    const GImageData* data = imageData ? imageData->getImageData() : nullptr;
    figstream::writeInt(file, data ? data->getId() : imageId);
}

void GS2DImage2::readFile(void* file, int version) {
    GShape::readFile(file, version);
    for (float* v : {&point1.x, &point1.y, &imageWidth, &imageHeight})
        if (!figstream::readFloat(file, *v)) return;
    int32_t size = 0, id = 0;
    if (!figstream::readInt(file, size)) return;
    dibSize = size;
    if (!figstream::readFloat(file, width) || !figstream::readFloat(file, height)) return;
    // Only the id is known after reading; until setPtrBits binds a texture, render draws the plain
    // frame.
    if (figstream::readInt(file, id)) imageId = id;
}

GShape* GS2DImage2::clone() const {
    auto* copy = new GS2DImage2;
    deepCopy(copy);
    return copy;
}

void GS2DImage2::deepCopy(GShape* target) const {
    auto* to = dynamic_cast<GS2DImage2*>(target);
    if (!to) return GShape::deepCopy(target);
    copyFrame(to);
    to->imageWidth = imageWidth;
    to->imageHeight = imageHeight;
    to->dibSize = dibSize;
    to->imageData = imageData;
    to->imageId = imageId;
}
