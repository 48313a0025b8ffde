// The spotlight's hole shapes and its engine: pressing, dragging, resizing and the dark layer.
#include <algorithm>
#include <cmath>

#include "gadgetry/Spotlight.h"
#include "osui/Graphics.h"
#include "osui/Screens.h"

namespace gadgetry {
namespace {

using osui::gfx::PointF;

// Returns true so that a BuildPath can end with this call.
bool AddPolygon(osui::gfx::GraphicsPath& path, std::initializer_list<PointF> points) {
    path.AddPolygon(points.begin(), int(points.size()));
    return true;
}

// One axis of Resize: a side of 9 or less becomes exactly 10, by the edge that moves.
void ResizeAxis(LONG& low, LONG& high, int growLow, int growHigh) {
    // Positive amounts push an edge outwards and negative ones pull it in. For a side from 0 to 12
    // with growLow -5, 7 would be left, so the low edge stops at 2 and the side is 10.
    if ((high + growHigh) - (low - growLow) > CLightObj::kMinimumSide - 1) {
        low -= growLow;
        high += growHigh;
    } else if (growHigh == 0) {
        low = high - CLightObj::kMinimumSide;
    } else if (growLow == 0) {
        high = low + CLightObj::kMinimumSide;
    } else {
        // With both edges moving, the smallest side is centred on the old middle.
        const LONG middle = (low + high) / 2;
        low = middle - CLightObj::kMinimumSide / 2;
        high = low + CLightObj::kMinimumSide;
    }
}

}  // namespace

void CLightObj::Draw(osui::gfx::Graphics& g) const {
    // Winding fill also covers the centre of the star, which its crossing lines enclose twice;
    // alternate fill would leave a dark patch there.
    osui::gfx::GraphicsPath path(osui::gfx::FillModeWinding);
    if (!BuildPath(path)) return;
    if (selected_) {
        osui::gfx::Pen border(osui::gfx::Color(0xFF0000FFu), float(kBorderWidth));
        g.DrawPath(&border, &path);
    }
    // Black is the colour that ApplyOpacity keys out, so this fill is the hole itself. It comes
    // after the border and covers the inner half of the pen.
    osui::gfx::SolidBrush black(osui::gfx::Color(0xFF000000u));
    g.FillPath(&black, &path);
}

int CLightObj::HitTest(int x, int y) const {
    osui::gfx::GraphicsPath path(osui::gfx::FillModeWinding);
    if (!BuildPath(path)) return 0;
    const float px = float(x), py = float(y);
    osui::gfx::Pen border(osui::gfx::Color(0xFF0000FFu), float(kBorderWidth));
    // 5 means move and covers the inside as well as any point off the border, so a press out in
    // the dark also drags the hole. On the border, 1 to 4 name the upper left, lower left, upper
    // right and lower right quarter, matching the cases in Drag.
    if (path.IsVisible(px, py) || !path.IsOutlineVisible(px, py, &border)) return 5;
    osui::gfx::RectF bounds;
    path.GetBounds(&bounds);
    const bool left = px < bounds.X + bounds.Width / 2;
    const bool upper = py <= bounds.Y + bounds.Height / 2;
    return left ? (upper ? 1 : 2) : (upper ? 3 : 4);
}

SIZE CLightObj::Resize(int left, int top, int right, int bottom) {
    const SIZE before{Width(), Height()};
    ResizeAxis(rect_.left, rect_.right, left, right);
    ResizeAxis(rect_.top, rect_.bottom, top, bottom);
    KeepOnScreen();
    // This is the growth that took place, which can differ from what was asked for: a width of 12
    // told to shrink by 5 stops at 10 and gives -2. Drag moves its anchor by this amount.
    return SIZE{Width() - before.cx, Height() - before.cy};
}

RECT CLightObj::GetBorderRect() const {
    RECT r = rect_;
    // The pen is centred on the outline, so half its width lies outside the rectangle on each
    // side.
    r.left -= kBorderWidth / 2, r.top -= kBorderWidth / 2, r.right += kBorderWidth / 2, r.bottom += kBorderWidth / 2;
    return r;
}

void CLightObj::KeepOnScreen() {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Resizing may leave part of the hole off the screen; it is pulled back just to the edge once
    // it lies wholly beyond it.
    if (rect_.left > sw) Move(sw - rect_.left, 0);
    if (rect_.right < 0) Move(-rect_.right, 0);
    if (rect_.bottom < 0) Move(0, -rect_.bottom);
    if (rect_.top > sh) Move(0, sh - rect_.top);
}

void CLightObj::KeepWholeOnScreen() {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Right and bottom go first so that left and top win when the hole is larger than the screen.
    // On a 1920 screen, 0 to 2000 shifts to -80 to 1920 and then back to 0 to 2000.
    Move(rect_.right > sw ? sw - rect_.right : 0, rect_.bottom > sh ? sh - rect_.bottom : 0);
    Move(rect_.left < 0 ? -rect_.left : 0, rect_.top < 0 ? -rect_.top : 0);
}

bool CEllipseLightObj::BuildPath(osui::gfx::GraphicsPath& path) const {
    path.AddEllipse(float(rect_.left), float(rect_.top), float(Width()), float(Height()));
    return true;
}

bool CTriangleLightObj::BuildPath(osui::gfx::GraphicsPath& path) const {
    const float l = float(rect_.left), t = float(rect_.top), r = float(rect_.right), b = float(rect_.bottom);
    return AddPolygon(path, {{l + float(Width() / 2), t}, {l, b}, {r, b}});
}

bool CRectLightObj::BuildPath(osui::gfx::GraphicsPath& path) const {
    const float l = float(rect_.left), t = float(rect_.top), r = float(rect_.right), b = float(rect_.bottom);
    return AddPolygon(path, {{l, t}, {r, t}, {r, b}, {l, b}});
}

bool CPentagonLightObj::BuildPath(osui::gfx::GraphicsPath& path) const {
    const int a = std::max(1, int(0.19 * Width())), b = std::max(1, int(0.36 * Height())),
              c = std::max(1, int(0.95 * Height()));
    const float l = float(rect_.left), t = float(rect_.top), r = float(rect_.right);
    // The points are joined in star order, so the lines cross. A 100 x 100 square at 0, 0 gives
    // (50, 0), (19, 95), (100, 36), (0, 36) and (81, 95).
    return AddPolygon(path, {{l + float(Width() / 2), t},
                             {l + float(a), t + float(c)},
                             {r, t + float(b)},
                             {l, t + float(b)},
                             {r - float(a), t + float(c)}});
}

// ---- the engine ----

CSearchLightObj::CSearchLightObj()
    : shapes_{std::make_unique<CEllipseLightObj>(), std::make_unique<CTriangleLightObj>(),
              std::make_unique<CRectLightObj>(), std::make_unique<CPentagonLightObj>()} {
    ResetShapes();
}

void CSearchLightObj::ResetShapes(POINT at) {
    for (auto& shape : shapes_) {
        shape->SetRect(RECT{at.x, at.y, at.x + size_, at.y + size_});
        shape->SetSelected(true);
    }
}

void CSearchLightObj::SetKind(int kind) {
    // Read before kind_ changes, so that the new shape takes over the place and size of the old
    // one.
    RECT r = Current().GetRect();
    if (RectIsEmpty(r)) {
        ResetShapes();
        r = Current().GetRect();
    }
    size_ = r.right - r.left;
    // The window passes the index of a kShapes row, so that table and shapes_ must keep the same
    // order.
    kind_ = kind;
    Current().SetRect(r);
}

void CSearchLightObj::Press(POINT p) {
    down_ = true;
    last_ = p;
    // HitTest uses a border pen of its own, so it works whether or not the border is being shown.
    // The border is hidden from here until Release.
    drag_ = Current().HitTest(p.x, p.y);
    Current().SetSelected(false);
}

bool CSearchLightObj::Drag(POINT m) {
    if (!down_ || (m.x == last_.x && m.y == last_.y)) return false;
    POINT& l = last_;
    CLightObj& shape = Current();
    switch (drag_) {
        case 1: {
            // The anchor follows the growth achieved, not the cursor. If a width of 12 is pulled
            // in by 5 from x 100, the anchor goes to 102, and the side grows again once the cursor
            // is back left of 102.
            const SIZE d = shape.Resize(l.x - m.x, l.y - m.y, 0, 0);
            l.x -= d.cx, l.y -= d.cy;
            break;
        }
        case 2: {
            const SIZE d = shape.Resize(l.x - m.x, 0, 0, m.y - l.y);
            l.x -= d.cx, l.y += d.cy;
            break;
        }
        case 3: {
            const SIZE d = shape.Resize(0, l.y - m.y, m.x - l.x, 0);
            l.x += d.cx, l.y -= d.cy;
            break;
        }
        case 4: {
            const SIZE d = shape.Resize(0, 0, m.x - l.x, m.y - l.y);
            l.x += d.cx, l.y += d.cy;
            break;
        }
        case 5:  // the hole stops at the screen's edges
            shape.Move(m.x - l.x, m.y - l.y);
            shape.KeepWholeOnScreen();
            // Here the anchor takes the full cursor position even if the edge held the hole back,
            // so the hole turns round as soon as the cursor does.
            l = m;
            break;
        default: return false;
    }
    return true;
}

void CSearchLightObj::Release() {
    drag_ = 0;
    down_ = false;
    last_ = POINT{-1, -1};
    Current().SetSelected(true);
}

void CSearchLightObj::Render(osui::gfx::Graphics& g) const {
    // The darkness goes down first, and the black hole is then painted over it.
    g.Clear(osui::gfx::Color(kDarkness));
    Current().Draw(g);
}

}  // namespace gadgetry
