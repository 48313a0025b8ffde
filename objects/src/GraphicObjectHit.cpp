// Hit codes of the object, its handles, link icons and object-menu bars; the object-menu commands.
#include <cmath>
#include <cstdlib>

#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Messages.h"
#include "pagemodel/GraphicObject.h"

namespace {

constexpr int32_t kIconSize = 20;

bool IsToggle(bool barA, int32_t id) {
    return barA ? id == HIT_BAR_A_LOCK : id == 142 || id == 145 || id == 148;
}

// Whether a point certainly misses the displayed bound of an object never scaled, moved or turned. That
// bound is then the base bound [left, right) moved right by one at most (the middle's rounding of a
// negative odd sum), and two wide when the base is none wide; an inverted one holds no point. So a point
// left of the base bound or two beyond its right side misses it, and the same down the rows. Spares
// working the displayed bound out for every object a press on a full page passes over.
bool MissesUnmovedBound(const RECT& bound, float scaleX, float scaleY, float offsetX, float offsetY, float angle,
                        int32_t x, int32_t y) {
    if (angle != 0.0f || scaleX != 1.0f || scaleY != 1.0f || offsetX != 0.0f || offsetY != 0.0f) return false;
    const int64_t width = int64_t{bound.right} - bound.left, height = int64_t{bound.bottom} - bound.top;
    // Beyond the limit the extent goes through a float, which may round it.
    if (std::abs(width) > kCoordinateLimit || std::abs(height) > kCoordinateLimit) return false;
    return x < bound.left || int64_t{x} > int64_t{bound.right} + 2 || y < bound.top ||
           int64_t{y} > int64_t{bound.bottom} + 2;
}

}  // namespace

RECT CGraphicObject::ShortcutIconRect() const {
    RECT b = DisplayedBound();
    return {b.left + 2, b.bottom - 22, b.left + 2 + kIconSize, b.bottom - 2};
}

RECT CGraphicObject::ShortcutAreaIconRect() const {
    RECT b = DisplayedBound();
    const LONG left = b.left + (HasShortcutIcon() ? 22 : 2);
    return {left, b.bottom - 22, left + kIconSize, b.bottom - 2};
}

// The shortcut-area test decides alone when the object has an area.
int32_t CGraphicObject::TestShortcutArea(int32_t x, int32_t y) const {
    const POINT p = UnrotatedPoint(x, y);
    if (shortcutArea_->areaMode == 0)
        return PointInRect(ShortcutAreaIconRect(), p.x, p.y) ? HIT_SHORTCUT_AREA : 0;
    return focused_ && PointInRect(DisplayedBound(), p.x, p.y) ? HIT_SHORTCUT_AREA : 0;
}

RECT CGraphicObject::SelectionFrame() const {
    const bool circle = CategoryName() == std::wstring(L"shape") && TypeName() == std::wstring(L"circle");
    if (angle_ == 0.0f || !rotateEnable_ || !rotateHandle_ || circle) return DisplayedBound();
    const osui::gfx::RectF box = RotatedBox();
    return {PixelOf(box.X), PixelOf(box.Y), PixelOf(box.X + box.Width), PixelOf(box.Y + box.Height)};
}

int32_t CGraphicObject::HitTest(int32_t x, int32_t y, int32_t) {
    if (focused_) return HitTestHandles(x, y);
    if (shortcut_) {
        if (shortcut_->wholeObject == 0) {
            if (PointInRect(ShortcutIconRect(), x, y)) return HIT_SHORTCUT;
        } else if (focused_ && PointInRect(DisplayedBound(), x, y)) {
            return HIT_SHORTCUT;
        }
    }
    if (shortcutArea_) return TestShortcutArea(x, y);
    if (MissesUnmovedBound(bound_, scaleX_, scaleY_, offsetX_, offsetY_, angle_, x, y)) return 0;
    const POINT p = UnrotatedPoint(x, y);
    return PointInRect(DisplayedBound(), p.x, p.y) ? HIT_BODY : 0;
}

void CGraphicObject::PlaceBar(bool barA, const RECT& drawn) {
    if (barA) {
        barOrigin_.x = drawn.left;
        barOrigin_.y = drawn.bottom + 82 > screenHeight_ ? screenHeight_ - 82 : drawn.bottom + 22;
        return;
    }
    barOrigin_.x = drawn.right + 88 > screenWidth_ ? screenWidth_ - 88 : drawn.right + 15;
    LONG y = drawn.top < 0 ? 0 : drawn.top;
    if (screenHeight_ - y < 368) y = screenHeight_ - 368;
    barOrigin_.y = y;
}

// The bar's button under the point, limited to `onlyId` when it is not 0.
int32_t CGraphicObject::HitBarButton(bool barA, int32_t x, int32_t y, int32_t onlyId) const {
    const RECT& d = drawnRect_;
    if (barA) {
        static constexpr int32_t kOrder[] = {132, 133, 134, 137, 135, 136};
        const LONG row = d.bottom + 82 > screenHeight_ ? screenHeight_ - 22 : d.bottom + 30;
        for (int k = 0; k < 6; ++k) {
            if (onlyId && kOrder[k] != onlyId) continue;
            RECT r{d.left + 8 + 40 * k, row, d.left + 42 + 40 * k, row + 34};
            if (PointInRect(r, x, y)) return kOrder[k];
        }
        return 0;
    }
    static constexpr int32_t kOrder[] = {140, 141, 142, 143, 144, 145, 147, 148};
    const POINT o = barOrigin_;
    for (int k = 0; k < 8; ++k) {
        if (onlyId && kOrder[k] != onlyId) continue;
        RECT r{o.x + 15, o.y + 11 + 43 * k, o.x + 49, o.y + 45 + 43 * k};
        if (PointInRect(r, x, y)) return kOrder[k];
    }
    return 0;
}

int32_t CGraphicObject::HitTestHandles(int32_t x, int32_t y) {
    const RECT d = drawnRect_;
    if (shortcut_) {
        if (shortcut_->wholeObject == 0) {
            if (PointInRect(ShortcutIconRect(), x, y)) return HIT_SHORTCUT;
        } else if (focused_ && PointInRect(d, x, y)) {
            return HIT_SHORTCUT;
        }
    }
    const LONG x0 = PixelOf(float(d.left + (d.right - d.left) / 2) - 17.5f);
    const LONG y1 = PixelOf(float(d.top) - 5.0f);
    const RECT rotateBox{x0, y1 - 35, x0 + 35, y1};
    const RECT resizeBox{d.right - 5, d.bottom - 5, d.right + 30, d.bottom + 30};
    const bool barA = IsText();
    PlaceBar(barA, d);
    if (locked_) {
        if (int32_t id = HitBarButton(barA, x, y, barA ? HIT_BAR_A_LOCK : HIT_BAR_B_LOCK)) return id;
    } else {
        if (PointInRect(rotateBox, x, y)) return HIT_ROTATE;
        if (PointInRect(resizeBox, x, y)) return HIT_RESIZE;
        if (int32_t id = HitBarButton(barA, x, y, 0)) return id;
    }
    if (shortcutArea_)
        if (int32_t code = TestShortcutArea(x, y)) return code;
    if (PointInRect(d, x, y))
        return shortcutArea_ && shortcutArea_->areaMode == 1 ? HIT_SHORTCUT_AREA : HIT_BODY;
    return 0;
}

// ---- object-menu commands ----

MenuBarItem* CGraphicObject::FindBarItem(bool barA, int32_t id) {
    for (MenuBarItem& item : barA ? barA_ : barB_)
        if (item.id == id) return &item;
    return nullptr;
}

void CGraphicObject::UpdateMenuState() {
    const bool barA = IsText();
    for (MenuBarItem& item : barA ? barA_ : barB_) {
        if (!barA && !item.visible) continue;
        if (IsToggle(barA, item.id) && item.state == kMenuItemPressed) continue;
        item.state = 0;
    }
}

void CGraphicObject::OnMenuCommand(int32_t buttonId, int32_t, int32_t) {
    UpdateMenuState();
    const bool barA = IsText();
    if (MenuBarItem* item = FindBarItem(barA, buttonId)) {
        const bool release = IsToggle(barA, buttonId) && item->state == kMenuItemPressed;
        item->state = release ? 0 : kMenuItemPressed;
    }
    LPARAM lParam = id_;
    if (buttonId == HIT_BAR_B_ORDER || buttonId == HIT_BAR_B_GROUP) {
        MenuBarItem* item = FindBarItem(false, buttonId);
        if (!item) return;
        lParam = item->state == kMenuItemPressed ? 0 : 1;
    }
    SendMessage(osui::GetHostWindow(), WM_OBJECT_MENU_COMMAND, static_cast<WPARAM>(buttonId), lParam);
}
