// The pie chart window: slice data, layout of the pie and legend areas, background, legend,
// captions, scrolling and the paint cycle. The pie itself is drawn in Pie3D.cpp.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "groundwork/DrawUtil.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Messages.h"
#include "osui/Scroll.h"
#include "pollroom/PieChartWnd.h"

using namespace osui::gfx;

namespace {

// Keeps the slices in a map by position, works out their shares, lays out the pie and legend
// areas, and paints everything into an off-screen bitmap. Adding or removing a slice updates the
// total, the fractions, the legend extent and the scroll bar, then asks for a repaint. Compose
// lays down the background and legend, which are kept between paintings while nothing they show
// has changed, then the pie and the captions. The legend comes before the pie because drawing it
// can set legendLeft, which bounds the pie area.
constexpr ARGB32 Opaque(int r, int g, int b) { return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// AddSlice wraps round these 27 colours by position. Two greys occur twice, so positions 6 and 20
// already look alike before the list ends.
const std::vector<ARGB32>& DefaultPalette() {
    static const std::vector<ARGB32> colours = {
        Opaque(255, 0, 0),     Opaque(0, 255, 0),     Opaque(0, 0, 255),     Opaque(255, 255, 0),
        Opaque(255, 0, 255),   Opaque(0, 255, 255),   Opaque(64, 64, 64),    Opaque(128, 0, 0),
        Opaque(0, 128, 0),     Opaque(0, 0, 128),     Opaque(128, 128, 0),   Opaque(128, 0, 128),
        Opaque(0, 128, 128),   Opaque(191, 191, 191), Opaque(255, 64, 64),   Opaque(64, 255, 64),
        Opaque(64, 64, 255),   Opaque(255, 255, 64),  Opaque(255, 64, 255),  Opaque(64, 255, 255),
        Opaque(64, 64, 64),    Opaque(128, 64, 64),   Opaque(64, 128, 64),   Opaque(128, 128, 64),
        Opaque(128, 64, 128),  Opaque(64, 128, 128),  Opaque(191, 191, 191)};
    return colours;
}

template <class F>
ARGB32 MapChannels(ARGB32 colour, F f) {
    // f must stay within 0 to 255, since a larger result would spill into the next channel.
    // Fractions are cut off, and the alpha of the input is replaced by 255.
    auto channel = [&](int shift) { return uint32_t(f(float((colour >> shift) & 0xFFu))) << shift; };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

std::unique_ptr<Font> MakeFont(const std::wstring& family, float size, int style) {
    FontFamily named(family.c_str());
    // An unavailable family falls back to the generic sans serif, and a size below one pixel is
    // raised to 1.
    const FontFamily* use = named.IsAvailable() ? &named : FontFamily::GenericSansSerif();
    return std::make_unique<Font>(use, std::max(size, 1.0f), style, UnitPixel);
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Copies the pixels of one bitmap into another of the same size and format.
bool CopyPixels(Bitmap& from, Bitmap& to) {
    const Rect all(0, 0, INT(from.GetWidth()), INT(from.GetHeight()));
    BitmapData source{}, target{};
    if (from.LockBits(&all, ImageLockModeRead, from.GetPixelFormat(), &source) != Ok) return false;
    const bool locked = to.LockBits(&all, ImageLockModeWrite, from.GetPixelFormat(), &target) == Ok;
    if (locked) {
        const size_t row = size_t(all.Width) * GetPixelFormatSize(from.GetPixelFormat()) / 8;
        // Copied row by row because each bitmap may have its own stride; a row is the width times
        // the bits per pixel, over 8, without the padding.
        for (int y = 0; y < all.Height; ++y)
            std::memcpy(static_cast<uint8_t*>(target.Scan0) + ptrdiff_t(y) * target.Stride,
                        static_cast<const uint8_t*>(source.Scan0) + ptrdiff_t(y) * source.Stride, row);
        to.UnlockBits(&target);
    }
    from.UnlockBits(&source);
    return locked;
}

// Everything the background and the legend show: the client size, colours, fonts, title, legend layout
// and scrolling, and every slice's label, colour and share.
struct BackgroundKey {
    int width = 0, height = 0;
    COLORREF backgroundColor = 0;
    ARGB32 gradient1 = 0, gradient2 = 0, textColor = 0, percentBoxColor = 0;
    std::wstring title, titleFont, labelFont;
    int titleStyle = 0, labelStyle = 0, legendFontSize = 0;
    int swatchWidth = 0, rowHeight = 0, rowGap = 0, contentHeight = 0, visibleHeight = 0, firstRow = 0;
    int xOffset = 0;
    std::array<LONG, 4> legendOverride{};
    std::vector<std::tuple<int, std::wstring, ARGB32, float>> slices;  // position, label, colour, fraction
    // Compares every field, so anything more that DrawBackground or DrawLegend comes to read has
    // to be added above, or an outdated picture is reused.
    bool operator==(const BackgroundKey&) const = default;
};

}  // namespace

struct CPieChartWnd::KeptBackground {
    BackgroundKey key;
    Bitmap picture;
    int legendLeft = 0;  // as drawing the legend left it
};

ARGB32 PieLighten(ARGB32 colour, float amount) {
    // Moves each channel towards 255 by amount/255 of the way left: 64 with 160 becomes 64 + 191 *
    // 160 / 255 = 183.8, cut to 183.
    return MapChannels(colour, [&](float c) { return std::min(c + (255.0f - c) / 255.0f * amount, 255.0f); });
}

ARGB32 PieDarken(ARGB32 colour, float amount) {
    // Moves each channel towards 0 by amount/255 of its value: 255 with 100 becomes 155.
    return MapChannels(colour, [&](float c) { return std::max(c - c / 255.0f * amount, 0.0f); });
}

CPieChartWnd::CPieChartWnd() : palette(DefaultPalette()) {}

CPieChartWnd::~CPieChartWnd() {
    if (m_hWnd) DestroyWindow();
}

BOOL CPieChartWnd::Create(const std::wstring& text, const RECT& rect, CWnd* parent, UINT id) {
    title = text;
    return CWnd::Create(nullptr, title.c_str(), WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CPieChartWnd::OnCreate(CREATESTRUCTW* cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // Keeps the painted bitmap from being drawn over the scroll bar.
    ModifyStyle(0, WS_CLIPCHILDREN);
    RECT c{};
    GetClientRect(&c);
    scrollBar.Create(L"ScrollBar", L"", WS_CHILD | SBS_VERT,
                     RECT{c.right - 40, c.top + 10, c.right - 20, c.bottom - 10}, this, 1);
    return 0;
}

// The gradient shades are derived here, so writing the colour field directly would leave them in
// the old colour.
void CPieChartWnd::Recolour(PieSlice& slice, ARGB32 colour) {
    slice.color = colour;
    slice.lightColor = PieLighten(colour, slice.lightenAmount);
    slice.darkColor = PieDarken(colour, slice.darkenAmount);
}

PieSlice* CPieChartWnd::AddSlice(const std::wstring& key, const std::wstring& label, ARGB32 colour, double value) {
    // Written as a negation so that NaN is refused along with zero and negative values; `total`
    // therefore grows with each slice added.
    if (key.empty() || HasSlice(key) || !(value > 0)) return nullptr;
    auto slice = std::make_unique<PieSlice>();
    slice->key = key;
    slice->label = label;
    slice->value = value;
    slice->index = sliceCount;
    // The map owns the slice. The pointer stays valid when Renumber moves the owners, until the
    // slice is removed or the chart cleared.
    PieSlice* added = slice.get();
    slices[sliceCount] = std::move(slice);
    total += value;
    ++sliceCount;
    if (colour == 0) {
        // A palette colour recolours every earlier slice by its position too.
        for (auto& [position, each] : slices) Recolour(*each, palette[size_t(position) % palette.size()]);
    } else {
        Recolour(*added, colour);
    }
    RecomputeFractions();
    UpdateLegendExtent();
    UpdateScrollRange();
    if (m_hWnd) Invalidate();
    return added;
}

// Closes the gap an erased slice leaves and keeps the order: positions 0, 2, 3 become 0, 1, 2. The
// painting walks count on this.
void CPieChartWnd::Renumber() {
    std::map<int, std::unique_ptr<PieSlice>> renumbered;
    int position = 0;
    for (auto& entry : slices) renumbered[position++] = std::move(entry.second);
    slices = std::move(renumbered);
}

int CPieChartWnd::RemoveSlice(const std::wstring& key) {
    auto found = std::find_if(slices.begin(), slices.end(), [&](const auto& e) { return e.second->key == key; });
    if (found == slices.end()) return 0;
    total -= found->second->value;
    // `key` may be the removed slice's own string, as it is when AddValue calls, so it must not be
    // read after this line.
    slices.erase(found);
    --sliceCount;
    Renumber();
    // The painting finds these again; until then a click must hit nothing that was removed.
    frontSlice = backSlice = -1;
    RecomputeFractions();
    UpdateLegendExtent();
    RowFromScrollPos(scrollBar.m_hWnd ? GetScrollPos(scrollBar.m_hWnd, SB_CTL) : 0, 0);
    UpdateScrollRange();
    if (m_hWnd) Invalidate();
    return 1;
}

int CPieChartWnd::SetSliceValue(PieSlice* slice, double value) {
    // Zero is refused, so a slice that falls to 0 has to go through RemoveSlice.
    if (!slice || value == 0) return 0;
    total += value - slice->value;
    slice->value = value;
    RecomputeFractions();
    if (m_hWnd) Invalidate();
    return 1;
}

int CPieChartWnd::SetSliceLabel(PieSlice* slice, const std::wstring& label) {
    if (!slice) return 0;
    slice->label = label;
    if (m_hWnd) Invalidate();
    return 1;
}

PieSlice* CPieChartWnd::FindSlice(const std::wstring& key) const {
    for (const auto& [position, slice] : slices)
        if (slice->key == key) return slice.get();
    return nullptr;
}

int CPieChartWnd::HasSlice(const std::wstring& key) const { return FindSlice(key) ? 1 : 0; }

int CPieChartWnd::ClearSlices() {
    slices.clear();
    total = 0;
    sliceCount = 0;
    frontSlice = backSlice = -1;
    UpdateLegendExtent();
    const int position = scrollBar.m_hWnd ? GetScrollPos(scrollBar.m_hWnd, SB_CTL) : 0;
    firstVisibleRow = position > 0 ? position / RowPitch() : 0;
    UpdateScrollRange();
    if (m_hWnd) Invalidate();
    return 1;
}

int CPieChartWnd::SetDepth(float pixels) {
    if (pixels < 0) return 0;
    // This is the flattening at a tilt of 89 degrees, so `pixels` is the depth at that tilt, and a
    // smaller tilt shows less of it. For a height of 200 the base is 98; 60 pixels give a factor
    // of 0.612, and at 35 degrees the sides come out 22 high.
    const int base = (Height(GetPieRect()) * 89) / 180;
    if (base == 0) return 0;  // a pie area this low has no depth to scale
    depthFactor = pixels / float(base);
    if (m_hWnd) Invalidate();
    return 1;
}

int CPieChartWnd::ExplodeSlice(PieSlice* slice) {
    if (!slice) return 0;
    RectF top, bottom;
    GetEllipseRects(&top, &bottom);
    // Five percent of the ellipse width, 15 for 300. It is a pixel count, so it does not follow a
    // resize until this runs again.
    slice->explode = (int(top.Width) * 5) / 100;
    if (m_hWnd) Invalidate();
    return 1;
}

int CPieChartWnd::ExplodeAll() {
    for (auto& [position, slice] : slices) ExplodeSlice(slice.get());
    return 1;
}

void CPieChartWnd::RecomputeFractions() {
    // Without a positive total the old fractions stay, which avoids a division by zero.
    if (!(total > 0)) return;
    for (auto& [position, slice] : slices) {
        // Values 1 and 3 give fractions 0.25 and 0.75, sweeps of 90 and 270 degrees.
        slice->fraction = float(slice->value / total);
        slice->sweepAngle = slice->fraction * 360.0f;
        // Provisional: ComputeVisualAngles replaces it with the sweep seen on the tilted ellipse.
        slice->visualSweep = slice->sweepAngle;
    }
}

RECT CPieChartWnd::AreaRect(bool pie) const {
    const RECT& override_ = pie ? pieRectOverride : legendRectOverride;
    // An override is returned as given, without the squaring, the minimum size or xOffset.
    if (!Empty(override_)) return override_;
    RECT r{};
    if (m_hWnd) GetClientRect(&r);
    const int clientRight = r.right;
    r.top += 100;
    r.left += 150;
    r.bottom -= 30;
    r.right = pie ? legendLeft - 10 : clientRight;
    // The area becomes a square on its shorter side, at least 150. A tall area is centred
    // vertically, a wide one keeps its left and top: 373 by 470 becomes 373 by 373.
    if (Height(r) > Width(r)) {
        r.right = std::max(r.right, r.left + 150);
        const int side = r.right - r.left;
        r.top = (r.top + r.bottom) / 2 - side / 2;
        r.bottom = r.top + side;
    } else {
        r.bottom = std::max(r.bottom, r.top + 150);
        const int side = r.bottom - r.top;
        r.right = r.left + side;
    }
    // An even side makes the integer halves used for the rim points exact: 373 becomes 374.
    if (pie && Width(r) % 2 != 0) {
        ++r.right;
        ++r.bottom;
    }
    r.left += xOffset;
    r.right += xOffset;
    return r;
}

RECT CPieChartWnd::GetPieRect() const { return AreaRect(true); }
RECT CPieChartWnd::GetLegendRect() const { return AreaRect(false); }

void CPieChartWnd::UpdateLegendExtent() {
    const int areaHeight = Height(GetLegendRect());
    int h = 0;
    for (size_t i = 0; i < slices.size(); ++i) {
        // Ends up at the bottom of the last row that fits whole; a row cut by the area's edge does
        // not count.
        if (h + rowHeight <= areaHeight) legendVisibleHeight = h + rowHeight;
        h += RowPitch();
    }
    // No gap follows the last row. With no slices this takes the gap from 0, and UpdateScrollRange
    // lifts a negative result to 0.
    legendContentHeight = h - rowGap;
}

void CPieChartWnd::UpdateScrollRange() {
    if (!scrollBar.m_hWnd) return;
    const int areaHeight = Height(GetLegendRect());
    // The range counts pixels of legend content and the page is the height of the area; the bar
    // shows only when the content is higher than the area.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, std::max(legendContentHeight, 0), UINT(areaHeight), 0, 0};
    SetScrollInfo(scrollBar.m_hWnd, SB_CTL, &info, TRUE);
    scrollBar.ShowWindow(areaHeight < legendContentHeight ? SW_SHOW : SW_HIDE);
}

namespace {
int ScrollLimit(HWND bar) {
    int low = 0, high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    return high;
}
}  // namespace

void CPieChartWnd::RowFromScrollPos(int position, int atEnd) {
    if (!scrollBar.m_hWnd) return;
    const int limit = ScrollLimit(scrollBar.m_hWnd);
    if (limit == 0 && atEnd != 0) return;
    const RECT l = GetLegendRect();
    if (atEnd && limit - GetScrollPos(scrollBar.m_hWnd, SB_CTL) < rowHeight) {
        firstVisibleRow = sliceCount - (l.bottom - rowHeight - l.top) / RowPitch() - 1;
        SetScrollPos(scrollBar.m_hWnd, SB_CTL, limit, TRUE);
    } else {
        // Scroll positions count pixels, so the row is the quotient by the pitch: with a pitch of
        // 40, position 100 gives row 2.
        firstVisibleRow = position > 0 ? position / RowPitch() : 0;
    }
}

void CPieChartWnd::OnVScroll(UINT code) {
    HWND bar = scrollBar.m_hWnd;
    int p = GetScrollPos(bar, SB_CTL);
    const int pitch = RowPitch();
    const int limit = ScrollLimit(bar);
    const RECT l = GetLegendRect();
    // The rows that fit below the first one, which needs only its own height while each further
    // row needs a whole pitch. With 8 here and 12 slices, the last useful first row is 12 - 8 - 1
    // = 3, showing rows 3 to 11.
    const int fitting = (l.bottom - rowHeight - l.top) / pitch;
    switch (code) {
    case SB_LINEUP:
        p -= pitch;
        if (firstVisibleRow > 0) {
            // The pixel position may be off the row grid, so arriving at row 0 sets it to 0 as
            // well.
            if (firstVisibleRow == 1) p = 0;
            --firstVisibleRow;
        }
        break;
    case SB_LINEDOWN:
        if (firstVisibleRow != sliceCount) {
            const int last = sliceCount - fitting;
            const int old = firstVisibleRow;
            p += pitch;
            // With last = 4, row 1 moves to 2; row 2 moves to 3 and the position jumps to the
            // limit; row 3 stays, since the last slice is already in view.
            if (last != firstVisibleRow + 1) ++firstVisibleRow;
            if (last == old + 2) {
                p = limit;
                firstVisibleRow = last - 1;
            }
        }
        break;
    case SB_PAGEUP:
        p = std::max(p - Height(l), 0);
        RowFromScrollPos(p, 0);
        break;
    case SB_PAGEDOWN:
        p = std::min(p + Height(l), limit);
        RowFromScrollPos(p, 0);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // WindowProc hands over only the low word of the message, so the thumb position has to be
        // read from the bar.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(bar, SB_CTL, &info);
        p = info.nTrackPos;
        if (limit != 0) {
            if (limit - GetScrollPos(bar, SB_CTL) < rowHeight) {
                firstVisibleRow = sliceCount - fitting - 1;
                SetScrollPos(bar, SB_CTL, limit, TRUE);
            } else {
                firstVisibleRow = p > 0 ? p / pitch : 0;
            }
        }
        break;
    }
    default:
        break;
    }
    Invalidate();
    SetScrollPos(bar, SB_CTL, p, TRUE);
}

void CPieChartWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RECT c{};
    GetClientRect(&c);
    // Provisional: two thirds of the width, at least 180, until DrawLegend sets the edge from the
    // measured text.
    legendLeft = std::max(Width(c) * 2 / 3, 180);
    const RECT l = GetLegendRect();
    const int h = Height(l);
    // The row sizes come before UpdateLegendExtent, which adds them up, and that before
    // UpdateScrollRange, which reads the sum. Without an override the area is at least 150 high,
    // so rows are at least 10 pixels and gaps at least 7.
    rowHeight = std::min(h / 15, 25);
    swatchWidth = std::min(Width(l), 375) / 8;
    rowGap = std::min(h / 20, 18);
    if (scrollBar.m_hWnd) scrollBar.MoveWindow(c.right - scrollBarWidth, l.top, 20, h, TRUE);
    UpdateLegendExtent();
    UpdateScrollRange();
    const int position = scrollBar.m_hWnd ? GetScrollPos(scrollBar.m_hWnd, SB_CTL) : 0;
    firstVisibleRow = position > 0 ? position / RowPitch() : 0;
}

LRESULT CPieChartWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The handle tells the legend's bar from other senders, whose messages go on to the base
    // class.
    if (msg == WM_VSCROLL && HWND(lParam) == scrollBar.m_hWnd) {
        OnVScroll(LOWORD(wParam));
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

std::wstring CPieChartWnd::PercentText(const PieSlice& slice) {
    const float percent = slice.fraction * 100.0f;
    char text[32];
    // A share below 10 gets a leading zero, so 5.25 reads 05.25% and lines up with two-digit
    // shares.
    std::snprintf(text, sizeof text, "%s%.2f%%", percent < 10 ? "0" : "", double(percent));
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::wstring CPieChartWnd::CaptionText(const PieSlice& slice) {
    wchar_t value[64];
    std::swprintf(value, 64, L"  (%.0f)", slice.value);
    return slice.label + value;
}

void CPieChartWnd::DrawBackground(Graphics& g) {
    RECT c{};
    GetClientRect(&c);
    // COLORREF keeps red in its lowest byte and ARGB keeps blue there, so the channels are put
    // together one by one.
    SolidBrush back(Color(0xFF000000u | (uint32_t(GetRValue(backgroundColor)) << 16) |
                          (uint32_t(GetGValue(backgroundColor)) << 8) | GetBValue(backgroundColor)));
    g.FillRectangle(&back, RectF(0, 0, float(Width(c)), float(Height(c))));
    // A smaller client gets the picture of a 300 by 150 one, cut at its edge, so the corner arcs,
    // 60 across, cannot overlap.
    const float right = float(std::max(int(c.right), 300)), bottom = float(std::max(int(c.bottom), 150));
    const float r = 30, d = 2 * r;
    GraphicsPath rounded;
    rounded.AddArc(0, 0, d, d, 180, 90);
    rounded.AddArc(right - d, 0, d, d, 270, 90);
    rounded.AddArc(right - d, bottom - d, d, d, 0, 90);
    rounded.AddArc(0, bottom - d, d, d, 90, 90);
    rounded.CloseFigure();
    LinearGradientBrush gradient(PointF(0, 0), PointF(right, bottom), Color(gradientColor1), Color(gradientColor2));
    g.FillPath(&gradient, &rounded);
    auto font = MakeFont(titleFontName, std::min(bottom / 10.0f, 20.0f), titleFontStyle);
    RectF box;
    g.MeasureString(title.c_str(), int(title.size()), font.get(), PointF(0, 0), &box);
    SolidBrush text{Color{textColor}};
    g.DrawString(title.c_str(), int(title.size()), font.get(), PointF(right / 2 - box.Width / 2, 30), &text);
}

void CPieChartWnd::DrawLegend(Graphics& g) {
    const RECT l = GetLegendRect();
    RECT c{};
    GetClientRect(&c);
    const int w = Width(c);
    auto font = MakeFont(labelFontName, legendFontSize > 0 ? float(legendFontSize) : float(std::min(Height(l) / 25, 20)),
                         labelFontStyle);
    StringFormat format;
    format.SetFormatFlags(StringFormatFlagsNoClip);
    // The rows are centred on the area while they fit and start at its top otherwise.
    int y0 = std::max((l.top + l.bottom) / 2 - RowPitch() * sliceCount / 2, int(l.top));
    float labelWidth = 0;
    // Every label is measured, not only the rows in view, so the columns keep their places while
    // scrolling.
    for (const auto& [position, slice] : slices) {
        RectF box;
        g.MeasureString(slice->label.c_str(), int(slice->label.size()), font.get(),
                        RectF(0, 0, 10000, float(rowHeight)), &format, &box);
        labelWidth = std::max(labelWidth, box.Width);
    }
    labelWidth += 1;
    RectF percentBox;
    g.MeasureString(L"100.00%", 7, font.get(), PointF(0, 0), &format, &percentBox);
    const float percentWidth = percentBox.Width + 1, percentHeight = percentBox.Height;
    const float need = percentWidth + labelWidth + float(swatchWidth) + float(w / 10);
    // When the columns and 150 pixels for the rest do not fit, the right edge moves past the
    // client, so the legend is cut there: a need of 300 in a client of 400 puts it at 450.
    float right = need + 150 > float(w) ? float(int(need + 150)) : float(c.right);
    const bool overridden = !Empty(legendRectOverride);
    if (overridden) {
        y0 = legendRectOverride.top;
        right = float(legendRectOverride.left) + need;
    }
    SolidBrush boxBrush{Color{percentBoxColor}};
    g.FillRectangle(&boxBrush, RectF(right - percentWidth - float(w / 30), float(y0), percentWidth,
                                     float(std::min(legendContentHeight, legendVisibleHeight))));
    SolidBrush text{Color{textColor}};
    Pen separator(Color(PieLighten(percentBoxColor, 200)), 1);
    float swatchX = 0;
    bool anyRow = false;
    int y = y0 + 1;
    // firstVisibleRow may lie past the last position, in which case lower_bound gives the end and
    // no row is drawn. A row that would not fit whole is left out.
    for (auto it = slices.lower_bound(firstVisibleRow); it != slices.end() && y + rowHeight <= l.bottom; ++it) {
        const PieSlice& slice = *it->second;
        const std::wstring percent = PercentText(slice);
        // Columns are placed from the right: percentage, label, swatch. None of these x values
        // depends on the row, so swatchX from the last row serves for legendLeft.
        const float px = right - percentWidth - float(w / 35);
        g.DrawString(percent.c_str(), int(percent.size()), font.get(), RectF(px, float(y), percentWidth, percentHeight),
                     &format, &text);
        if (anyRow) {
            const float sy = float(y) - (float(RowPitch()) - percentHeight) / 2;
            const float boxX = right - percentWidth - float(w / 30);
            g.DrawLine(&separator, boxX, sy, boxX + percentWidth, sy);
        }
        const float lx = px - float(w / 30) - labelWidth;
        g.DrawString(slice.label.c_str(), int(slice.label.size()), font.get(),
                     RectF(lx, float(y), labelWidth, float(rowHeight)), &format, &text);
        swatchX = lx - float(swatchWidth) - float(w / 30);
        SolidBrush swatch(Color(slice.color));
        const RectF swatchRect(swatchX, float(y + 1), float(swatchWidth), float(rowHeight));
        g.FillRectangle(&swatch, swatchRect);
        Pen outline(Color(PieLighten(slice.color, 200)), 2);
        g.DrawRectangle(&outline, swatchRect);
        anyRow = true;
        y += RowPitch();
    }
    // GetPieRect takes its right edge from this, so the pie has to be measured after the legend is
    // drawn. An overridden legend leaves the value alone.
    if (!overridden) legendLeft = int((anyRow ? swatchX : 0.0f) - float(w / 20));
}

void CPieChartWnd::DrawLabels(Graphics& g) {
    const float size = std::clamp(float(Height(GetPieRect()) / 25), 7.0f, 20.0f);
    auto font = MakeFont(labelFontName, size, labelFontStyle);
    SolidBrush text{Color{textColor}};
    const std::vector<PointF> points = CaptionPoints();
    size_t i = 0;
    for (const auto& [position, slice] : slices) {
        const std::wstring caption = CaptionText(*slice);
        RectF box;
        g.MeasureString(caption.c_str(), int(caption.size()), font.get(), PointF(0, 0), &box);
        // CaptionPoints gives one point per slice in map order, the order of this loop.
        const PointF at = points[i++];
        g.DrawString(caption.c_str(), int(caption.size()), font.get(),
                     PointF(at.X - box.Width / 2, at.Y - box.Height / 2), &text);
    }
}

bool CPieChartWnd::CopyKeptBackground(Bitmap& bitmap) {
    RECT c{};
    GetClientRect(&c);
    const int w = Width(c), h = Height(c);
    // CopyPixels moves rows as they are, so the kept picture serves only a bitmap of the client's
    // size and the same format.
    if (int(bitmap.GetWidth()) != w || int(bitmap.GetHeight()) != h || bitmap.GetPixelFormat() != kComposeFormat)
        return false;
    const RECT& o = legendRectOverride;
    // The values follow the field order of BackgroundKey; two integers swapped here would still
    // compile.
    BackgroundKey key{w, h, backgroundColor, gradientColor1, gradientColor2, textColor, percentBoxColor, title,
                      titleFontName, labelFontName, titleFontStyle, labelFontStyle, legendFontSize, swatchWidth,
                      rowHeight, rowGap, legendContentHeight, legendVisibleHeight, firstVisibleRow, xOffset,
                      {o.left, o.top, o.right, o.bottom}, {}};
    for (const auto& [position, slice] : slices)
        key.slices.emplace_back(position, slice->label, slice->color, slice->fraction);
    if (!keptBackground_ || !(keptBackground_->key == key)) {
        keptBackground_.reset(new KeptBackground{std::move(key), Bitmap(w, h, kComposeFormat), 0});
        Graphics g(&keptBackground_->picture);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        DrawBackground(g);
        DrawLegend(g);
        keptBackground_->legendLeft = legendLeft;
    } else if (Empty(legendRectOverride)) {
        // The legend is not drawn this time, so its effect on legendLeft is restored by hand;
        // OnSize may have put the provisional edge there since.
        legendLeft = keptBackground_->legendLeft;
    }
    return CopyPixels(keptBackground_->picture, bitmap);
}

void CPieChartWnd::Compose(Bitmap& bitmap) {
    // Without a usable kept picture, the same two steps are drawn straight into the bitmap.
    if (!CopyKeptBackground(bitmap)) {
        Graphics direct(&bitmap);
        direct.SetSmoothingMode(SmoothingModeHighQuality);
        DrawBackground(direct);
        DrawLegend(direct);
    }
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    if (style == 2)
        DrawPie3D(&g);
    else
        DrawFlat(g);
    if (showLabels == 1) DrawLabels(g);
    if (style != 2 && savePending == 1) SaveImage(bitmap);
}

void CPieChartWnd::SetSavePath(const std::wstring& path) {
    savePath = path;
    savePending = 1;
}

void CPieChartWnd::SaveImage(Bitmap& bitmap) {
    // Cleared before the checks, so a path without an extension or without a matching encoder is
    // given up instead of tried at each painting.
    savePending = 0;
    const size_t dot = savePath.rfind(L'.');
    if (dot == std::wstring::npos) return;
    // The extension names the type: a path ending in .png asks for image/png.
    const std::wstring mime = L"image/" + savePath.substr(dot + 1);
    CLSID encoder{};
    if (GetEncoderClsid(mime.c_str(), &encoder) < 0) return;
    bitmap.Save(savePath.c_str(), &encoder);
}

// Compose covers the whole client area, so erasing it first would only add flicker.
BOOL CPieChartWnd::OnEraseBkgnd(HDC) { return TRUE; }

void CPieChartWnd::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT c{};
    GetClientRect(&c);
    // An empty client needs no bitmap, but BeginPaint and EndPaint still run, or Windows would
    // keep sending WM_PAINT.
    if (Width(c) > 0 && Height(c) > 0) {
        Bitmap bitmap(Width(c), Height(c), kComposeFormat);
        Compose(bitmap);
        Graphics screen(dc);
        CachedBitmap cached(&bitmap, &screen);
        screen.DrawCachedBitmap(&cached, 0, 0);
    }
    EndPaint(m_hWnd, &ps);
}

void CPieChartWnd::OnLButtonDown(UINT flags, POINT pt) {
    // The hit-test only sets marks, so clearing them first keeps at most one slice selected.
    for (auto& [position, slice] : slices) slice->selected = 0;
    if (HitTest(float(pt.x), float(pt.y))) Invalidate();
    CWnd::OnLButtonDown(flags, pt);
}

// The tilted test relies on what the last painting left, while the flat one works from the current
// layout.
int CPieChartWnd::HitTest(float x, float y) { return style == 2 ? HitTest3D(x, y) : HitTestFlat(x, y); }
