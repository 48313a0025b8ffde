/*
 * Implements a text shape whose rectangle follows from its font, and a second kind that keeps the
 * base drawing. setFont measures the text and moves pt2; setText does not, so setFont has to
 * follow it before the rectangle fits. draw prepares the device context, and drawDecoration may
 * leave a brush in it that draw deletes at the end. readFile takes the fields in the order
 * writeFile puts them.
 */
#include <algorithm>
#include <cstring>

#include "CloneOf.h"
#include "StreamIo.h"
#include "flatfig/KText.h"

namespace {

// A GDI font made from a text's logical font, selected while it lives.
class SelectedFont {
public:
    SelectedFont(const HDC& hdc, const LOGFONTA& font) : hdc_(hdc), font_(CreateFontIndirectA(&font)) {
        old_ = SelectObject(hdc_, font_);
    }
    ~SelectedFont() {
        // GDI does not properly delete a font that is still selected into a context, so the old
        // one goes back first.
        SelectObject(hdc_, old_);
        DeleteObject(font_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC hdc_;
    HFONT font_;
    HGDIOBJ old_;
};

}  // namespace

KText::KText() : font(defaultFont()) {}

LOGFONTA KText::defaultFont() {
    LOGFONTA f{};
    // A negative height asks for that character height, a positive one for the height of the whole
    // cell.
    f.lfHeight = -29;
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = GB2312_CHARSET;
    return f;
}

int KText::type() const { return 14; }
KShape* KText::clone() const { return CloneOf(*this); }

void KText::setText(const char* value) { text = value ? value : ""; }

void KText::setFont(const HDC& hdc, const LOGFONTA& value) {
    font = value;
    RECT r = getRect();
    {
        SelectedFont selected(hdc, font);
        // DT_CALCRECT draws nothing and only writes the size into r. pt1 stays put, so measuring
        // again gives the same box.
        DrawTextA(hdc, text.c_str(), int(text.size()), &r, DT_CALCRECT);
    }
    pt2 = GVector2(pt1.x + float(r.right - r.left), pt1.y + float(r.bottom - r.top));
}

void KText::draw(const HDC& hdc) const {
    if (!show) return;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    SetTextColor(hdc, color);
    {
        SelectedFont selected(hdc, font);
        RECT r = getRect();
        // DrawTextA clips to its rectangle, so the extra 20 units leave room for glyphs that reach
        // past the measured width.
        r.right += 20;
        DrawTextA(hdc, text.c_str(), int(text.size()), &r, 0);
        drawDecoration(hdc);
    }
    // Outside the block this is the member flag again; inside, the SelectedFont of the same name
    // hides it.
    if (selected) DrawSelect(hdc);
    HGDIOBJ arrowBrush = SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    // With radicalFlag 2 the brush taken out is the arrow's own; it is no longer selected here, so
    // it can be deleted.
    if (arrowBrush != GetStockObject(NULL_BRUSH)) DeleteObject(arrowBrush);
}

void KText::drawDecoration(const HDC& hdc) const {
    const float x1 = pt1.x, y1 = pt1.y, x2 = pt2.x, y2 = pt2.y, h = y2 - y1;
    if (radicalFlag == 1) {
        // The hook stands outside the rectangle, left of the text: at height 30 b is 5 and it
        // starts 20 units before x1.
        const float b = h * 0.16666667f;
        const POINT points[] = {{GdiUnit(x1 - 4 * b), GdiUnit(y2 - b)}, {GdiUnit(x1 - 3 * b), GdiUnit(y2 - 2 * b)},
                                {GdiUnit(x1 - 2 * b), GdiUnit(y2)},     {GdiUnit(x1 - b), GdiUnit(y1)},
                                {GdiUnit(x2), GdiUnit(y1)}};
        Polyline(hdc, points, 5);
    } else if (radicalFlag == 2) {
        SelectObject(hdc, CreateSolidBrush(color));  // released with the text's own brush afterwards
        // A height of 16 gives c = 2: the shaft runs 2 units above the text and the head is 8 long
        // and 4 high.
        const float c = h * 0.125f;
        const POINT head[] = {{GdiUnit(x2), GdiUnit(y1 - c)},
                              {GdiUnit(x2 - 4 * c), GdiUnit(y1 - 2 * c)},
                              {GdiUnit(x2 - 4 * c), GdiUnit(y1)}};
        Polygon(hdc, head, 3);
        MoveToEx(hdc, GdiUnit(x1), GdiUnit(y1 - c), nullptr);
        LineTo(hdc, GdiUnit(x2), GdiUnit(y1 - c));
    }
}

void KText::DrawSelect(const HDC& hdc) const {
    HPEN pen = CreatePen(PS_SOLID, 2, color);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    const GVector2 corners[] = {pt1, {pt1.x, pt2.y}, pt2, {pt2.x, pt1.y}};
    for (const GVector2& c : corners)
        Rectangle(hdc, GdiUnit(c.x - 2), GdiUnit(c.y - 2), GdiUnit(c.x + 2), GdiUnit(c.y + 2));
    Rectangle(hdc, GdiUnit(pt1.x), GdiUnit(pt1.y), GdiUnit(pt2.x), GdiUnit(pt2.y));
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
}

int KText::InPoint(const POINT& point, float) const { return insideHit(point); }

void KText::change(const GVector2& offset, int hit) {
    // Other hits are ignored, since the size comes from the font and not from dragging.
    if (hit == 9) moveBy(offset);
}

void KText::writeFile(void* file, int version) {
    KRect::writeFile(file, version);
    const int32_t length = int32_t(std::min<size_t>(text.size(), kMaxFormulaText));
    flatfig::WriteInt(file, length);
    flatfig::WriteBytes(file, text.data(), uint32_t(length));
    // The structure goes out as raw bytes, so its layout and size are part of the file format.
    flatfig::WriteBytes(file, &font, sizeof font);
    flatfig::WriteInt(file, radicalFlag);
}

void KText::readFile(void* file, int version) {
    // A failure here needs no test of its own, because ReadInt returns false on a failed handle.
    KRect::readFile(file, version);
    int32_t length = 0;
    if (!flatfig::ReadInt(file, length)) return;
    text.clear();
    if (length > 0) {
        if (length > flatfig::BytesLeft(file)) return flatfig::Fail(file);
        text.resize(size_t(std::min(length, kMaxFormulaText)));
        if (!flatfig::ReadBytes(file, text.data(), uint32_t(text.size()))) return;
        // A text longer than kMaxFormulaText is cut, and its rest is skipped so that the font is
        // read from the right position.
        if (!flatfig::Skip(file, length - int32_t(text.size()))) return;
    }
    if (!flatfig::ReadBytes(file, &font, sizeof font)) return;
    // The name comes from the file and may fill the array without a terminator.
    font.lfFaceName[LF_FACESIZE - 1] = 0;
    font.lfHeight = std::clamp(font.lfHeight, -kMaxFormulaFontSize, kMaxFormulaFontSize);
    font.lfWidth = std::clamp(font.lfWidth, -kMaxFormulaFontSize, kMaxFormulaFontSize);
    flatfig::ReadInt(file, radicalFlag);
}

void KText::deepCopy(KShape* target) const {
    KRect::deepCopy(target);
    if (auto* copy = dynamic_cast<KText*>(target)) {
        copy->text = text;
        copy->font = font;
        copy->radicalFlag = radicalFlag;
    }
}

void KVector::draw(const HDC& hdc) const { KShape::draw(hdc); }
int KVector::type() const { return 16; }
KShape* KVector::clone() const { return CloneOf(*this); }
