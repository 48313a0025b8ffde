// The text figure (kind 3) and the static text: splitting at `#`, layout, bitmaps, glyph lists, hit
// tests, moves, records, relations and copies.
#include <osgl/Wgl.h>
#include <osui/Input.h>

#include "../analytic/AnalyticKit.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/Games.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"

namespace {

constexpr int kGlyphs = 128;

HDC measuringDc = nullptr;

// The size DrawTextA gives `text` (several lines where it breaks, `&` as it is) in `font` on the page's
// DC; none without one.
SIZE measured(const std::string& text, const LOGFONTA& font) {
    HDC dc = measuringDc;
    if (!dc) return SIZE{0, 0};
    HFONT with = CreateFontIndirectA(&font);
    HGDIOBJ old = with ? SelectObject(dc, with) : nullptr;
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_NOPREFIX);
    if (old) SelectObject(dc, old);
    if (with) DeleteObject(with);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Without a page DC there is no bitmap either: texts made where no page shows (tests, tools) stay unmeasured.
void rebuild(GGLFont& bitmap, const std::string& text, const LOGFONTA& font, SIZE size) {
    if (!measuringDc) return;
    bitmap.setSize(int(size.cx), int(size.cy));
    bitmap.setFont(&font);
    bitmap.updateBmpData(text.c_str());
}

void drawAt(const GGLFont& bitmap, float x, float y, float z) {
    glRasterPos3f(x, y, z);
    bitmap.render();
}

void writeRect(void* file, const RECT& r) {
    for (LONG side : {r.left, r.top, r.right, r.bottom}) figstream::writeInt(file, side);
}

// A stored rectangle; sides past ±2^29 are held there, so the layout's sums stay inside the int range.
void readRect(void* file, RECT& r) {
    for (LONG* side : {&r.left, &r.top, &r.right, &r.bottom}) {
        int32_t v = 0;
        if (figstream::readInt(file, v)) *side = figcore::pixelOf(float(v));
    }
}

LONG movedSide(LONG side, float by) { return figcore::pixelOf(float(side) + by); }

void moveRect(RECT& r, const GVector2& d) {
    r = RECT{movedSide(r.left, d.x), movedSide(r.top, d.y), movedSide(r.right, d.x), movedSide(r.bottom, d.y)};
}

}  // namespace

void figcore::setTextDC(HDC dc) { measuringDc = dc; }
HDC figcore::textDC() { return measuringDc; }

// The label font of the analytic figures, taller, bold and italic.
LOGFONTA GSText::defaultFont() {
    LOGFONTA f = figcore_analytic::labelFont();
    f.lfHeight = -32;
    f.lfWeight = 700;
    f.lfItalic = 255;
    return f;
}

GSText::GSText() : font(defaultFont()), rect{0, 0, 0, 0} { colour = GVector3(0.0f, 0.0f, 0.0f); }

GSText::~GSText() {
    auto* point = dynamic_cast<GSPoint*>(labelPoint);
    if (point && point->getLabel() == this) point->setLabel(nullptr);
    if (auto* grid = dynamic_cast<GSJiuGongGe*>(jiuGongGe)) grid->releaseJiuGongPtr(this);
    if (listBase && listContext && wglGetCurrentContext() == listContext) glDeleteLists(listBase, kGlyphs);
}

// A `#` after at least one collected character starts the subscript; later ones stay in it. A `#` with
// nothing collected before it is dropped.
void GSText::setText(const char* value) {
    normalText.clear();
    subText.clear();
    std::string collected;
    bool inSub = false;
    for (const char* c = value ? value : ""; *c; ++c) {
        if (*c == '#' && !inSub && !collected.empty()) {
            normalText = std::move(collected);
            collected.clear();
            inSub = true;
        } else if (*c == '#' && collected.empty()) {
            continue;
        } else if (int(collected.size()) < figstream::kNameLimit) {
            collected += *c;
        }
    }
    (inSub ? subText : normalText) = std::move(collected);
}

const char* GSText::getText() const {
    fullText = subText.empty() ? normalText : normalText + "#" + subText;
    return fullText.c_str();
}

void GSText::setFont(const LOGFONTA& value) {
    font = value;
    measuredOn = measuringDc;
    // Nothing to measure on: the rectangles stay as they were read, copied or set, so a page read or
    // copied without a DC writes what it read.
    if (!measuringDc) return;
    LOGFONTA subFont = value;
    subFont.lfItalic = 0;
    subFont.lfHeight = value.lfHeight / 2;
    const SIZE main = measured(normalText, font);
    rect = RECT{rect.left, rect.top, rect.left + main.cx, rect.top + main.cy};
    rect1 = rect;
    const SIZE sub = measured(subText, subFont);
    const LONG m = (rect1.top + rect1.bottom) / 2;
    rect2 = RECT{rect1.right, m, rect1.right + sub.cx, m + sub.cy};
    rebuild(textBitmap, normalText, font, main);
    if (!subText.empty()) rebuild(subBitmap, subText, subFont, sub);
}

void GSText::showText(const std::string& text) {
    if (measuredOn && measuredOn == measuringDc && text == getText()) return;
    setText(text.c_str());
    setFont(font);
}

void GSText::setRect(const RECT& value) {
    measuredOn = nullptr;
    rect = value;
    rect1 = value;
    rect2 = RECT{value.right, (value.top + value.bottom) / 2, value.right, value.bottom};
}

void GSText::createFont(const HDC& dc) {
    if (listBase && wglGetCurrentContext() == listContext) glDeleteLists(listBase, kGlyphs);
    listBase = 0;
    listContext = wglGetCurrentContext();
    HFONT with = CreateFontIndirectA(&font);
    HGDIOBJ old = with ? SelectObject(dc, with) : nullptr;
    listBase = glGenLists(kGlyphs);
    if (listBase) wglUseFontBitmapsA(dc, 0, kGlyphs, listBase);
    if (old) SelectObject(dc, old);
    if (with) DeleteObject(with);
}

// Only codes below 128 have glyphs: the others are left out rather than called as lists of someone else.
void GSText::render3D(int) const {
    if (!show || !listBase || wglGetCurrentContext() != listContext) return;
    std::string ascii;
    for (const std::string* part : {&normalText, &subText})
        for (char c : *part)
            if (static_cast<unsigned char>(c) < kGlyphs) ascii += c;
    glDisable(GL_TEXTURE_2D);
    glColor3f(colour.x, colour.y, colour.z);
    glRasterPos3f(coord3.x, coord3.y, coord3.z);
    glPushAttrib(GL_LIST_BIT);
    glListBase(listBase);
    glCallLists(GLsizei(ascii.size()), GL_UNSIGNED_BYTE, ascii.data());
    glPopAttrib();
}

void GSText::drawBitmaps() const {
    const GVector2 s = getScallPosition();
    if (!normalText.empty()) drawAt(textBitmap, float(rect1.left) - s.x, float(rect1.bottom) - s.y, 0.0f);
    if (!subText.empty()) drawAt(subBitmap, float(rect2.left) - s.x, float(rect2.bottom) - s.y, 0.0f);
}

void GSText::renderLabel() const {
    if (!show || !intersectShow) return;
    glDisable(GL_TEXTURE_2D);
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    drawBitmaps();
    if (selected) drawSelectRect();
}

void GSText::renderdeepth(float z) const {
    glDisable(GL_TEXTURE_2D);
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    if (!normalText.empty()) drawAt(textBitmap, float(rect1.left), float(rect1.bottom), z);
    if (!subText.empty()) drawAt(subBitmap, float(rect2.left), float(rect2.bottom), z);
    if (selected) drawSelectRect();
}

void GSText::drawSelectRect() const {
    const GVector2 s = getScallPosition();
    const float l = float(figcore::pixelOf(float(rect.left) - s.x)), t = float(figcore::pixelOf(float(rect.top) - s.y));
    const float r = float(figcore::pixelOf(float(rect.right) - s.x)),
                b = float(figcore::pixelOf(float(rect.bottom) - s.y));
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(l, t);
    glVertex2f(r, t);
    glVertex2f(r, b);
    glVertex2f(l, b);
    glEnd();
}

int GSText::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    const GVector2 s = getScallPosition();
    const float x = float(pt.x), y = float(pt.y);
    const bool inside = float(rect.left) - s.x < x && x < float(rect.right) - s.x && float(rect.top) - s.y < y &&
                        y < float(rect.bottom) - s.y;
    return inside ? 9 : 0;
}

bool GSText::IntersectRect(const RECT& sel) const {
    if (labelPoint) return false;
    const RECT r = getRect();
    const GVector2 s = getScallPosition();
    const LONG l = figcore::pixelOf(float(r.left) - s.x), t = figcore::pixelOf(float(r.top) - s.y);
    const LONG rt = figcore::pixelOf(float(r.right) - s.x), b = figcore::pixelOf(float(r.bottom) - s.y);
    return sel.left < l && rt < sel.right && sel.top < t && b < sel.bottom;
}

void GSText::loadCursor(HICON, int&) { SetCursor(LoadCursorW(nullptr, IDC_SIZEALL)); }

void GSText::moveRects(const GVector2& delta) {
    moveRect(rect, delta);
    moveRect(rect1, delta);
    moveRect(rect2, delta);
}

void GSText::change(const GVector2& delta, int) {
    if (!enableChanged) return;
    moveRects(delta);
    if (auto* point = dynamic_cast<GSPoint*>(labelPoint)) align = point->getTextAlign();
    setEnableChanged(false);
}

void GSText::changeXZ(const GVector2& delta, int mode, int) { change(delta, mode); }

void GSText::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    for (LONG side : {rect.left, rect.right, rect.bottom, rect.top}) figstream::writeInt(file, side);
    figstream::writeName(file, getText());
    figstream::writeInt(file, align);
    figstream::writeVector(file, coord3);
    figcore_analytic::writeFont(file, font);
    writeRect(file, rect1);
    writeRect(file, rect2);
}

// The layout is measured again: `rect` keeps its stored left and top.
void GSText::readFile(void* file, int version) {
    GShape::readFile(file, version);
    RECT stored{0, 0, 0, 0};
    for (LONG* side : {&stored.left, &stored.right, &stored.bottom, &stored.top}) {
        int32_t v = 0;
        if (figstream::readInt(file, v)) *side = figcore::pixelOf(float(v));
    }
    rect = stored;
    std::string stream;
    figstream::readName(file, stream);
    figstream::readInt(file, align);
    figstream::readVector(file, coord3);
    LOGFONTA storedFont = font;
    figcore_analytic::readFont(file, storedFont);
    readRect(file, rect1);
    readRect(file, rect2);
    setText(stream.c_str());
    setFont(storedFont);
}

void GSText::saveRelating(void* file, int version) {
    if (version > 10) GShape::saveRelating(file, version);
    figstream::writeInt(file, labelPoint ? labelPoint->getId() : 0);
    if (version > 40) figstream::writeInt(file, jiuGongGe ? jiuGongGe->getId() : 0);
}

// A label-point id of 0 leaves the link; the point is linked both ways. The puzzle link holds only a grid
// whose cell holds the text (the grid's own relations link it too, whichever comes first).
void GSText::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    if (version > 10) GShape::loadRelating(file, figures, version);
    int32_t pointId = 0;
    if (figstream::readInt(file, pointId) && pointId != 0) {
        if (auto* point = dynamic_cast<GSPoint*>(findShape(pointId, figures))) point->setLabel(this);
    }
    int32_t puzzleId = 0;
    if (version > 40) figstream::readInt(file, puzzleId);
    auto* grid = puzzleId != 0 ? dynamic_cast<GSJiuGongGe*>(findShape(puzzleId, figures)) : nullptr;
    if (grid && grid->holds(this)) jiuGongGe = grid;
}

GShape* GSText::clone() const {
    auto* copy = new GSText;
    deepCopy(copy);
    return copy;
}

void GSText::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* text = dynamic_cast<GSText*>(target);
    if (!text) return;
    text->normalText = normalText;
    text->subText = subText;
    text->coord3 = coord3;
    text->rect = rect;
    text->colour = colour;
    text->rect1 = rect1;
    text->rect2 = rect2;
    text->align = align;
    text->font = font;
    text->setText(getText());
    text->setFont(text->font);
}

GShape* GSText::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::setRelating(clones);
    auto* text = dynamic_cast<GSText*>(copy);
    if (!text) return copy;
    // Linked through the point, which keeps one label a point.
    auto* point = labelPoint ? dynamic_cast<GSPoint*>(findShape(labelPoint->getId(), clones)) : nullptr;
    if (point) point->setLabel(text);
    // The puzzle link comes from the grid's copy, which takes the copies of its texts.
    return copy;
}

// ---- the static text ----

GStaticText::~GStaticText() = default;

void GStaticText::setText(const char* value) {
    text = value ? value : "";
    textBitmap.updateBmpData3(text.c_str());
}

void GStaticText::render() const {
    glDisable(GL_TEXTURE_2D);
    glColor4f(backColor.x, backColor.y, backColor.z, 1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2f(position.x, position.y);
    textBitmap.render();
}
