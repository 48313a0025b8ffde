// GDI text: TextOut with the DC's alignment and background mode, DrawText with alignment, word break,
// ellipsis and measuring, extents and metrics.
#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>
#include <cwchar>

#include "DrawCore.h"

using namespace osui::detail;

namespace {

// A negative count means null-terminated text; null text gives an empty string whatever the count.
QString Text(const wchar_t* text, int count) {
    if (!text) return QString();
    size_t n = count < 0 ? std::wcslen(text) : size_t(count);
    return QString::fromWCharArray(text, qsizetype(n));
}

QFont DcFont(DcObject& dc) {
    return dc.state.font.object ? dc.state.font.object->qfont() : QFont();
}

// lfEscapement counts tenths of a degree: 900 gives 90.0.
double Escapement(DcObject& dc) {
    return dc.state.font.object ? dc.state.font.object->log.lfEscapement / 10.0 : 0.0;
}

// Vertical alignment is honoured only with DT_SINGLELINE; otherwise the text starts at the top.
// DT_CENTER wins over DT_RIGHT when both are set.
int QtFlags(UINT format) {
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
                 : (format & DT_BOTTOM) ? Qt::AlignBottom
                                        : Qt::AlignTop;
        flags |= Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop;
    }
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) flags |= Qt::TextWordWrap;
    // Unless DT_NOPREFIX is set, an ampersand marks the next character as a mnemonic instead of
    // being drawn itself.
    if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
    return flags;
}

// The path form is tested first, so it wins when several ellipsis flags are set; cutting in the
// middle keeps both the start and the file name's end.
QString Elide(const QString& text, const QFontMetricsF& m, UINT format, double width) {
    if (format & DT_PATH_ELLIPSIS) return m.elidedText(text, Qt::ElideMiddle, width);
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) return m.elidedText(text, Qt::ElideRight, width);
    return text;
}

}  // namespace

// Alignment becomes an offset (dx, baseline) from the reference point, and the painter is moved to
// that point before rotating, so slanted text pivots on it.
BOOL TextOutW(HDC hdc, int x, int y, const wchar_t* text, int count) {
    auto dc = FindDc(hdc);
    if (!dc || (!text && count != 0)) return FALSE;
    QString s = Text(text, count);
    QFont font = DcFont(*dc);
    QFontMetricsF m(font);
    UINT align = dc->state.textAlign;
    QPointF at = (align & TA_UPDATECP) ? QPointF(dc->state.position) : QPointF(x, y);
    double width = m.horizontalAdvance(s);
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so the full mask must be compared first or
    // centred text would be taken as right-aligned. A width of 80 gives -40 centred, -80 right and
    // 0 left.
    double dx = (align & TA_CENTER) == TA_CENTER ? -width / 2 : (align & TA_RIGHT) ? -width : 0;
    // TA_BASELINE (24) likewise contains TA_BOTTOM (8). With y running down, top alignment puts
    // the baseline one ascent below the reference point.
    double baseline = (align & TA_BASELINE) == TA_BASELINE ? 0
                      : (align & TA_BOTTOM)                ? -m.descent()
                                                           : m.ascent();
    // `at` already holds the old position, so this text still starts there; the position advances
    // even when there turns out to be no target to draw on.
    if (align & TA_UPDATECP) dc->state.position += QPoint(int(std::lround(width)), 0);
    DcTarget t(*dc);
    if (!t.ok()) return dc->dcKind == DcKind::Screen ? TRUE : FALSE;
    QPainter p;
    t.beginPainter(p);
    p.translate(at);
    // GDI counts escapement counter-clockwise, while Qt rotates clockwise with y running down,
    // hence the sign.
    p.rotate(-Escapement(*dc));
    p.setFont(font);
    if (dc->state.bkMode == OPAQUE) {
        p.fillRect(QRectF(dx, baseline - m.ascent(), width, m.ascent() + m.descent()),
                   ToQColor(dc->state.bkColour));
    }
    p.setPen(ToQColor(dc->state.textColour));
    p.drawText(QPointF(dx, baseline), s);
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, const wchar_t* text, UINT count,
                 const int*) {
    auto dc = FindDc(hdc);
    if (!dc || (!text && count > 0)) return FALSE;
    if (rect && (options & ETO_OPAQUE)) {
        // The background colour fills the rectangle (the class library's FillSolidRect relies on it).
        HBRUSH bk = CreateSolidBrush(dc->state.bkColour);
        FillRect(hdc, rect, bk);
        DeleteObject(bk);
    }
    // Checked after the fill, so a call without text can still serve to paint the rectangle.
    if (count == 0) return TRUE;
    int saved = 0;
    if (rect && (options & ETO_CLIPPED)) {
        saved = SaveDC(hdc);
        IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
    }
    // With the rectangle already filled, TextOutW must not paint its own background box, which
    // could reach beyond the rectangle. In the other case the current mode is simply set again.
    int mode = SetBkMode(hdc, rect && (options & ETO_OPAQUE) ? TRANSPARENT : GetBkMode(hdc));
    BOOL ok = TextOutW(hdc, x, y, text, int(count));
    SetBkMode(hdc, mode);
    if (saved) RestoreDC(hdc, saved);
    return ok;
}

// Measures first, then either stores the size in `rect` (DT_CALCRECT) or paints; 0 is returned on
// failure.
int DrawTextW(HDC hdc, const wchar_t* text, int count, RECT* rect, UINT format) {
    auto dc = FindDc(hdc);
    if (!dc || !rect || (!text && count != 0)) return 0;
    QString s = Text(text, count);
    QFont font = DcFont(*dc);
    QFontMetricsF m(font);
    QRectF box(QPointF(rect->left, rect->top), QPointF(rect->right, rect->bottom));
    int flags = QtFlags(format);
    // Wrapped text is left whole, since eliding would shorten it to what fits one line of the box.
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        if ((format & DT_SINGLELINE) || !(format & DT_WORDBREAK)) s = Elide(s, m, format, box.width());
    }
    // Measuring: without word break the width is the text's own; with it, the box's width is kept.
    QRectF measureBox = (flags & Qt::TextWordWrap)
                            ? QRectF(box.left(), box.top(), std::max(box.width(), 1.0), 1e6)
                            : QRectF(box.left(), box.top(), 1e6, 1e6);
    // Only the size is wanted; aligned within a box 1e6 wide or high, the text would land far from
    // its origin.
    int measureFlags = (flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom)) |
                       Qt::AlignLeft | Qt::AlignTop;
    // A space stands in for empty text so that there is something to measure; the width and height
    // below are still forced to 0 for it.
    QRectF used = m.boundingRect(measureBox, measureFlags, s.isEmpty() ? QStringLiteral(" ") : s);
    double lineHeight = m.height();
    double height = s.isEmpty() ? 0 : std::max(used.height(), lineHeight);
    if (format & DT_CALCRECT) {
        double w = s.isEmpty() ? 0 : used.width();
        // A wrapped width is capped at the box: in a box 100 wide, 130 becomes 100 and 63.2 is
        // rounded up to 64 below. A box without positive width sets no cap.
        if (flags & Qt::TextWordWrap) w = std::min(w, box.width() > 0 ? box.width() : w);
        rect->right = rect->left + LONG(std::ceil(w));
        rect->bottom = rect->top + LONG(std::ceil(height));
        return int(std::ceil(height));
    }
    DcTarget t(*dc);
    if (!t.ok()) return 0;
    QPainter p;
    const QRectF clipped(box);
    t.beginPainter(p, (format & DT_NOCLIP) ? nullptr : &clipped);
    // Intersecting keeps any clip the painter already carries; replacing it would let text out of
    // that area.
    if (!(format & DT_NOCLIP)) p.setClipRect(box, Qt::IntersectClip);
    p.setFont(font);
    if (dc->state.bkMode == OPAQUE) {
        // Uses the drawing flags, not the measuring ones, so the background lies behind the
        // aligned text rather than filling the whole box.
        QRectF drawn = p.boundingRect(box, flags, s);
        p.fillRect(drawn, ToQColor(dc->state.bkColour));
    }
    p.setPen(ToQColor(dc->state.textColour));
    p.drawText(box, flags, s);
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) {
        // DrawText answers the offset from the top of the box to the bottom of the text.
        double top = (format & DT_BOTTOM) ? box.height() - height : (box.height() - height) / 2;
        // For a box 40 high and text 16 high, DT_VCENTER gives 12 + 16 = 28 and DT_BOTTOM gives 24
        // + 16 = 40.
        return int(std::ceil(top + height));
    }
    return int(std::ceil(height));
}

// Needs an explicit length: a negative count is refused here, though TextOutW and DrawTextW accept
// it. Escapement plays no part in the size.
BOOL GetTextExtentPoint32W(HDC hdc, const wchar_t* text, int count, SIZE* size) {
    auto dc = FindDc(hdc);
    if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
    QFontMetricsF m(DcFont(*dc));
    QString s = Text(text, count);
    size->cx = LONG(std::ceil(m.horizontalAdvance(s)));
    // Taken from the font alone, so empty text has no width but still a full line's height.
    size->cy = LONG(std::ceil(m.ascent() + m.descent()));
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
    auto dc = FindDc(hdc);
    if (!dc || !tm) return FALSE;
    QFont font = DcFont(*dc);
    QFontMetricsF m(font);
    *tm = TEXTMETRICW{};
    tm->tmAscent = LONG(std::ceil(m.ascent()));
    tm->tmDescent = LONG(std::ceil(m.descent()));
    // Summed from the rounded parts so that the three fields agree: 11.2 and 3.3 give 12 + 4 = 16,
    // where rounding their sum would give 15.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - font.pixelSize());
    tm->tmExternalLeading = LONG(std::max(0.0, std::round(m.leading())));
    tm->tmAveCharWidth = LONG(std::lround(m.averageCharWidth()));
    tm->tmMaxCharWidth = LONG(std::ceil(m.maxWidth()));
    // A weight of 0 in the log font means no preference and is reported as FW_NORMAL.
    tm->tmWeight = dc->state.font.object && dc->state.font.object->log.lfWeight
                       ? dc->state.font.object->log.lfWeight
                       : FW_NORMAL;
    tm->tmItalic = BYTE(font.italic());
    tm->tmUnderlined = BYTE(font.underline());
    tm->tmStruckOut = BYTE(font.strikeOut());
    tm->tmFirstChar = L' ';
    tm->tmLastChar = 0xFFFF;
    tm->tmDefaultChar = L'?';
    tm->tmBreakChar = L' ';
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    tm->tmCharSet = dc->state.font.object ? dc->state.font.object->log.lfCharSet : BYTE(DEFAULT_CHARSET);
    return TRUE;
}

// A null `face` asks for the size needed, terminator included; otherwise the result counts the
// characters copied without it. For "Arial" that is 6, or 3 ("Ari") with a count of 4.
int GetTextFaceW(HDC hdc, int count, wchar_t* face) {
    auto dc = FindDc(hdc);
    if (!dc || !dc->state.font.object) return 0;
    const wchar_t* name = dc->state.font.object->log.lfFaceName;
    // Bounded because the scan must stop at the array's end even if no terminator is found.
    size_t n = wcsnlen(name, LF_FACESIZE);
    if (!face) return int(n + 1);
    // Must precede the subtraction below: a count of 0 would turn into a huge size_t and lift the
    // copy limit.
    if (count <= 0) return 0;
    size_t copy = std::min(n, size_t(count - 1));
    std::wmemcpy(face, name, copy);
    face[copy] = 0;
    return int(copy);
}
