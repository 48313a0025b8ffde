/*
 * The common part of the page objects: placement, limits on resizing, plain state and links.
 * Placement is an unscaled bound plus offset, scale, angle and mirror signs; the rectangles for
 * display, selection and update are computed from these on request and not stored. Scaling and
 * rotation act about the middle, and the offset is added afterwards. Scaling and resizing ask
 * ScaleAllowed before they change anything, while Zoom changes the bound and offset themselves.
 * Many of the remaining methods are neutral defaults, and the host callbacks are kept in state
 * shared by the whole module.
 */
#include "pagemodel/GraphicObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <optional>

#include "DrawSettings.h"
#include "ModuleState.h"
#include "groundwork/Kernel.h"
#include "interfaces/EventChannels.h"
#include "osui/Screens.h"

namespace {

constexpr float kDegreesPerRadian = 57.29579f;

// The object-menu bars: button id, position in the bar, picture id.
struct BarButton {
    int32_t id;
    int32_t x, y;
    int32_t picture;
};
// A row of buttons 40 pixels apart; at 34 pixels wide they leave gaps of 6.
constexpr BarButton kBarA[] = {{132, 8, 10, 30758},   {133, 48, 10, 30760},  {134, 88, 10, 30762},
                               {137, 128, 10, 30766}, {135, 168, 10, 30774}, {136, 208, 10, 30764}};
// A column of buttons 43 pixels apart, which leaves gaps of 9.
constexpr BarButton kBarB[] = {{140, 20, 11, 30780},  {141, 20, 54, 30768},  {142, 20, 97, 30770},
                               {143, 20, 140, 30764}, {144, 20, 183, 30772}, {145, 20, 226, 30774},
                               {147, 20, 269, 30778}, {148, 20, 312, 30776}};
constexpr int32_t kBarButtonSize = 34;
constexpr uint32_t kBarButtonFlags = 0x11000;

std::vector<MenuBarItem> MakeBar(const BarButton* buttons, size_t count) {
    std::vector<MenuBarItem> items;
    for (size_t i = 0; i < count; ++i) {
        const BarButton& b = buttons[i];
        // Each picture id takes two numbers, the second used only in the second slot. Button 132
        // gets pictures 30758 and 30759 and the box (8, 10) to (42, 44).
        items.push_back({b.id,
                         {b.picture, b.picture + 1, b.picture, b.picture},
                         {b.x, b.y, b.x + kBarButtonSize, b.y + kBarButtonSize},
                         L"",
                         0,
                         kBarButtonFlags,
                         1});
    }
    return items;
}

// The middle of two coordinates, summed without overflow.
LONG Middle(LONG a, LONG b) {
    // Division drops the fraction toward zero, so 0 and 5 give 2, and -3 and 0 give -1.
    return static_cast<LONG>((int64_t{a} + b) / 2);
}

// The extent from `a` to `b` as a float, subtracted without overflow.
float Extent(LONG a, LONG b) {
    return float(double(b) - double(a));
}

// Half of a whole pixel extent rounded down and up; the same as floor and ceil of its half in floating point
// for any extent PixelOf gives, without the conversions (every hit test of a page computes them per object).
LONG FloorHalf(LONG extent) {
    // Together with CeilHalf this always adds up to the extent: 5 splits into 2 and 3, and -5 into
    // -3 and -2. The shift rounds down where a division would round toward zero.
    return extent >> 1;
}
LONG CeilHalf(LONG extent) {
    return (extent + 1) >> 1;
}

// The extent from `from` to `to` times `scale` in whole pixels. At scale 1 an extent a float holds exactly
// is its own result, which spares the conversions on the objects that were never scaled.
LONG ScaledExtent(LONG from, LONG to, float scale) {
    const int64_t extent = int64_t{to} - from;
    if (scale == 1.0f && extent >= -kCoordinateLimit && extent <= kCoordinateLimit) return static_cast<LONG>(extent);
    return PixelOf(Extent(from, to) * scale);
}

// A bound scaled about its middle; a null bound stays null. Local, so that the per-object bound tests
// inline it.
RECT ScaledAboutMiddle(const RECT& bound, float scaleX, float scaleY) {
    if (IsRectNull(bound)) return bound;
    // At scale 1.5 a bound from 100 to 200 has middle 150 and width 150, giving 75 to 225. At
    // scale 1 an odd width survives: 0 to 5 has middle 2 and halves 2 and 3, so it stays 0 to 5.
    const LONG cx = Middle(bound.left, bound.right), cy = Middle(bound.top, bound.bottom);
    const LONG w = ScaledExtent(bound.left, bound.right, scaleX), h = ScaledExtent(bound.top, bound.bottom, scaleY);
    RECT r{cx - FloorHalf(w), cy - FloorHalf(h), cx + CeilHalf(w), cy + CeilHalf(h)};
    // A flat bound, such as that of a straight horizontal or vertical line, gets 2 pixels so that
    // the rectangle is not empty.
    if (r.right == r.left) r.right += 2;
    if (r.bottom == r.top) r.bottom += 2;
    return r;
}

// Whether two names are the same, compared in place: a name made into a string first costs an allocation
// (a type test runs over every object of a page).
bool SameName(const wchar_t* a, const wchar_t* b) {
    // A null name matches nothing, not even another null.
    return a && b && std::wcscmp(a, b) == 0;
}

// The minimum drawn size of a base size.
float MinimumSize(LONG size) {
    // An object of base size 80 may shrink to 30, while one of base size 20 may not go below its
    // own 20.
    return size < 30 ? float(size) : 30.0f;
}

}  // namespace

CGraphicObject::CGraphicObject()
    : barA_(MakeBar(kBarA, std::size(kBarA))), barB_(MakeBar(kBarB, std::size(kBarB))) {
    // The screen size has to be read first, because the page rectangle starts out as the whole
    // screen until SetPageRect replaces it.
    RefreshScreenSize();
    pageRect_ = {0, 0, screenWidth_, screenHeight_};
}

CGraphicObject::~CGraphicObject() {
    ReleaseBase();
}

void CGraphicObject::ReleaseBase() {
    // Runs twice when an object goes through Release, once there and once in the destructor; the
    // second time finds everything already empty.
    shortcut_.reset();
    shortcutArea_.reset();
    barA_.clear();
    barB_.clear();
}

void CGraphicObject::RefreshScreenSize() {
    screenWidth_ = GetSystemMetrics(SM_CXSCREEN);
    screenHeight_ = GetSystemMetrics(SM_CYSCREEN);
}

LONG CGraphicObject::Init() {
    return 0;
}

void CGraphicObject::Release() {
    ReleaseBase();
    // The object must have been made with new, and no pointer to it may be used after this call.
    delete this;
}

int32_t CGraphicObject::GetInterface(const wchar_t*, void** out) {
    if (out) *out = nullptr;
    return 1;
}

void CGraphicObject::SetID(int32_t id) {
    id_ = id;
}
int32_t CGraphicObject::GetID() {
    return id_;
}
void CGraphicObject::GetCategory(std::wstring& out) {
    out = CategoryName();
}
int32_t CGraphicObject::IsCategory(const wchar_t* name) {
    return SameName(CategoryName(), name);
}
void CGraphicObject::GetType(std::wstring& out) {
    out = TypeName();
}
int32_t CGraphicObject::IsType(const wchar_t* name) {
    return SameName(TypeName(), name);
}
bool CGraphicObject::IsText() const {
    return SameName(CategoryName(), L"text");
}

int32_t CGraphicObject::Flip(int32_t fx, int32_t fy) {
    // The factors multiply, so -1 toggles an axis, 1 leaves it, and two flips cancel out. Other
    // factors would break the tests for 1 and -1 elsewhere.
    mirrorX_ *= fx;
    mirrorY_ *= fy;
    return 1;
}

void CGraphicObject::GetFlip(int32_t* x, int32_t* y) {
    if (x) *x = mirrorX_;
    if (y) *y = mirrorY_;
}

// ---- geometry ----

LONG CGraphicObject::ScaledWidth() const {
    return ScaledExtent(bound_.left, bound_.right, scaleX_);
}

LONG CGraphicObject::ScaledHeight() const {
    return ScaledExtent(bound_.top, bound_.bottom, scaleY_);
}

POINT CGraphicObject::OffsetPixels() const {
    return {PixelOf(offsetX_), PixelOf(offsetY_)};
}

RECT CGraphicObject::ScaledBound() const {
    return ScaledAboutMiddle(bound_, scaleX_, scaleY_);
}

RECT CGraphicObject::DisplayedBound() const {
    const RECT r = ScaledAboutMiddle(bound_, scaleX_, scaleY_);
    // A null bound is returned unmoved, so that callers can still recognise it as null.
    if (IsRectNull(bound_)) return r;
    const LONG dx = PixelOf(offsetX_), dy = PixelOf(offsetY_);
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

osui::gfx::PointF CGraphicObject::DisplayedCentre() const {
    RECT r = DisplayedBound();
    // Kept as a float so that the half pixel of an odd extent is not lost: 10 to 15 gives 12.5.
    return {(r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f};
}

namespace {

// Rotates (x, y) about (cx, cy) clockwise on screen by `radians`.
osui::gfx::PointF RotatePoint(float x, float y, float cx, float cy, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const float dx = x - cx, dy = y - cy;
    // With y pointing down a positive angle turns clockwise: (1, 0) about the origin by 90 degrees
    // goes to (0, 1), which is below it.
    return {cx + c * dx - s * dy, cy + s * dx + c * dy};
}

osui::gfx::RectF EnclosingBoxOfRotated(float l, float t, float r, float b, float cx, float cy,
                                       float radians) {
    // The box is the smallest upright one around the four turned corners; a 100 by 40 rectangle
    // turned by 90 degrees needs 40 by 100.
    const osui::gfx::PointF corners[4] = {
        RotatePoint(l, t, cx, cy, radians), RotatePoint(r, t, cx, cy, radians),
        RotatePoint(r, b, cx, cy, radians), RotatePoint(l, b, cx, cy, radians)};
    float minX = corners[0].X, maxX = corners[0].X, minY = corners[0].Y, maxY = corners[0].Y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

osui::gfx::RectF CGraphicObject::RotatedBox() const {
    RECT r = DisplayedBound();
    osui::gfx::PointF c = DisplayedCentre();
    return EnclosingBoxOfRotated(float(r.left), float(r.top), float(r.right), float(r.bottom), c.X, c.Y,
                                 angle_ / kDegreesPerRadian);
}

RECT* CGraphicObject::GetBound(RECT* out, int32_t) {
    // The angle is not part of this rectangle; RotatedBox gives the box that includes it.
    if (out) *out = DisplayedBound();
    return out;
}

RECT* CGraphicObject::GetUpdateRect(RECT* out) {
    if (!out) return out;
    const LONG cx = Middle(bound_.left, bound_.right), cy = Middle(bound_.top, bound_.bottom);
    const LONG w = ScaledWidth(), h = ScaledHeight();
    // The margin is one pixel larger at the right and bottom because the halves are cut down:
    // width 5 about middle 2 gives -1 to 6, which covers 0 to 5.
    RECT r{cx - w / 2 - 1, cy - h / 2 - 1, cx + w / 2 + 2, cy + h / 2 + 2};
    if (angle_ != 0.0f) {
        osui::gfx::RectF box =
            EnclosingBoxOfRotated(float(r.left), float(r.top), float(r.right), float(r.bottom), float(cx),
                                  float(cy), angle_ / kDegreesPerRadian);
        // Rounded outward on all four sides, so that no partly covered pixel is left out of the
        // update.
        r = {PixelOf(std::floor(box.X)), PixelOf(std::floor(box.Y)), PixelOf(std::ceil(box.X + box.Width)),
             PixelOf(std::ceil(box.Y + box.Height))};
    }
    // The offset is added last, as whole pixels, since the steps above work about the middle of
    // the unmoved bound.
    const POINT d = OffsetPixels();
    *out = {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
    return out;
}

RECT CGraphicObject::CachedArea() {
    RECT r{};
    GetUpdateRect(&r);
    return r;
}

RECT* CGraphicObject::GetSelectionRect(RECT* out) {
    if (!out) return out;
    RECT r = ScaledBound();
    if (angle_ != 0.0f) {
        osui::gfx::RectF box = RotatedBox();
        const POINT d = OffsetPixels();
        // RotatedBox already contains the offset. It is taken out here because the end of the
        // method adds it for turned and unturned objects alike.
        r = {PixelOf(box.X) - d.x, PixelOf(box.Y) - d.y, PixelOf(box.X + box.Width) - d.x,
             PixelOf(box.Y + box.Height) - d.y};
    }
    r.top -= 45;
    r.left = PixelOf(float(r.left) - 17.5f);
    r.right += 35;
    r.bottom += 35;
    if (SameName(TypeName(), L"shapehypelinks")) {
        RECT scaled = ScaledBound();
        // For this type the right edge is set anew from the unturned box, 48 beyond it. A base
        // height under 93, measured before scaling, also fixes the bottom at 134 below the scaled
        // top.
        r.right = scaled.right + 48;
        if (bound_.bottom - bound_.top < 93) r.bottom = scaled.top + 134;
    }
    const POINT d = OffsetPixels();
    *out = {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
    return out;
}

bool CGraphicObject::IsIdentityTransform() const {
    // Exact comparisons: even a tiny remainder in the scale or offset counts as a transform.
    return angle_ == 0.0f && scaleX_ == 1.0f && scaleY_ == 1.0f && offsetX_ == 0.0f && offsetY_ == 0.0f &&
           mirrorX_ == 1 && mirrorY_ == 1;
}

POINT CGraphicObject::UnrotatedPoint(int32_t x, int32_t y) const {
    // Without an angle the point comes back exactly, with no trip through floats. Only the
    // rotation is undone, so the result is to be compared with the displayed bound, not the base
    // bound.
    if (angle_ == 0.0f) return {x, y};
    const osui::gfx::PointF c = DisplayedCentre();
    // The hit test converts degrees with 57.3.
    const osui::gfx::PointF p = RotatePoint(float(x), float(y), c.X, c.Y, -angle_ / 57.3f);
    return {PixelOf(p.X), PixelOf(p.Y)};
}

POINT CGraphicObject::ScreenToLocal(int32_t x, int32_t y) const {
    const osui::gfx::PointF c = DisplayedCentre();
    float px = float(x), py = float(y);
    if (angle_ != 0.0f) {
        // The drawing mirrors before it rotates, so the rotation is undone by the plain angle.
        const osui::gfx::PointF p = RotatePoint(px, py, c.X, c.Y, -angle_ / kDegreesPerRadian);
        px = p.X;
        py = p.Y;
    }
    const POINT d = OffsetPixels();
    // Undoes the scale about the displayed centre, then the offset. A bound from 0 to 100 at scale
    // 2 and offset 10 is shown from -40 to 160 about 60; the point 160 becomes 100 / 2 + 60 - 10 =
    // 100, the right edge again. The scale is a divisor and must not be zero.
    LONG lx = PixelOf((px - c.X) / scaleX_ + c.X) - d.x;
    LONG ly = PixelOf((py - c.Y) / scaleY_ + c.Y) - d.y;
    const LONG cx = Middle(bound_.left, bound_.right), cy = Middle(bound_.top, bound_.bottom);
    // Mirroring is undone last, about the middle of the base bound: with middle 50 the point 100
    // becomes 0.
    if (mirrorX_ == -1) lx = 2 * cx - lx;
    if (mirrorY_ == -1) ly = 2 * cy - ly;
    return {lx, ly};
}

// ---- rotation, moving, scaling ----

void CGraphicObject::Rotate(float degrees) {
    if (locked_) return;
    angle_ = NormalisedAngle(angle_ + degrees);
}

void CGraphicObject::RotateAbout(float px, float py, float degrees) {
    // Tested here as well as in Rotate, because MoveBy lets a locked object move under the "hand"
    // draw type and it would then shift without turning.
    if (locked_) return;
    Rotate(degrees);
    // Turning does not move the centre, so the centre still has to travel around the pivot: a
    // centre at (100, 0) turned by 90 degrees about (0, 0) goes to (0, 100), a move by (-100,
    // 100).
    const osui::gfx::PointF c = DisplayedCentre();
    const osui::gfx::PointF moved = RotatePoint(c.X, c.Y, px, py, degrees / kDegreesPerRadian);
    MoveBy(moved.X - c.X, moved.Y - c.Y);
}

float CGraphicObject::GetAngle() {
    return angle_;
}

void CGraphicObject::GetScale(float* sx, float* sy) {
    if (sx) *sx = scaleX_;
    if (sy) *sy = scaleY_;
}

void CGraphicObject::GetOffset(float* x, float* y) {
    if (x) *x = offsetX_;
    if (y) *y = offsetY_;
}

void CGraphicObject::MoveBy(float dx, float dy) {
    // A locked object can be moved only while the draw type is "hand". The settings are not read
    // for unlocked objects.
    if (locked_ && pagemodel::CurrentDrawType() != L"hand") return;
    offsetX_ += dx;
    offsetY_ += dy;
}

bool CGraphicObject::ScaleAllowed(float newSx, float newSy, bool shrinking, bool growing,
                                  std::optional<float> currentWidth) {
    const LONG w = bound_.right - bound_.left, h = bound_.bottom - bound_.top;
    // The limits apply to the new size, and only in the direction of the change, so an object
    // beyond one limit can still be brought back. Both sets apply when one axis grows and the
    // other shrinks.
    const float W = newSx * float(w), H = newSy * float(h);
    // With a base width of 100, scale 0.25 would give 25 and is refused, as 30 is the least.
    if (shrinking && (W < MinimumSize(w) || H < MinimumSize(h))) return false;
    if (growing) {
        const float pw = float(pageRect_.right - pageRect_.left),
                    ph = float(pageRect_.bottom - pageRect_.top);
        // Either scale reaching 10, or a size of more than twice the page in one direction, is
        // refused.
        if (newSx >= 10.0f || newSy >= 10.0f || H > 2 * ph || W > 2 * pw) return false;
    }
    if (SameName(TypeName(), L"video")) {
        // Videos are also limited by the screen, whose width is read afresh. At 1920 the lower
        // limit is 480 and the upper one 1910.
        screenWidth_ = GetSystemMetrics(SM_CXSCREEN);
        const float sw = float(screenWidth_);
        const float quarter = float(screenWidth_ / 4);
        if (!currentWidth) {  // ScaleBy: judged on the new size
            if ((W >= sw - 10 && newSx >= 1.0f) || (W <= quarter && newSx < 1.0f)) return false;
        } else {  // ResizeBy: judged on the current size and the direction
            const float cw = *currentWidth, dW = W - cw;
            // Judged by direction, so a video already at a limit can still be resized away from
            // it.
            if ((cw >= sw - 10 && dW > 0) || (cw <= quarter && dW < 0)) return false;
        }
    }
    return true;
}

void CGraphicObject::ScaleBy(float fx, float fy) {
    const float newSx = fx * scaleX_, newSy = fy * scaleY_;
    const bool shrinking = fx < 1.0f || fy < 1.0f;
    const bool growing = fx > 1.0f || fy > 1.0f;
    // A refusal leaves both axes as they were; the scale is never changed on one axis alone.
    if (!ScaleAllowed(newSx, newSy, shrinking, growing, std::nullopt)) return;
    scaleX_ = newSx;
    scaleY_ = newSy;
}

void CGraphicObject::ResizeBy(float dx, float dy) {
    if (locked_) return;
    const LONG w = bound_.right - bound_.left, h = bound_.bottom - bound_.top;
    // The base width and height are divisors below.
    if (w <= 0 || h <= 0) return;  // nothing to scale
    const float cw = float(w) * scaleX_, ch = float(h) * scaleY_;
    float dW, dH;
    if (keepAspect_) {
        // Both movements go into the width and the height follows the present ratio: 200 by 100
        // with dx 10 and dy 10 gets dW 20 and dH 10.
        dW = dx + dy;
        dH = ch * dW / cw;
    } else {
        // Doubled because the object grows about its middle, so an edge that follows the pointer
        // by dx widens the box by twice that. The cast drops the fraction: dx 2.6 gives 5.
        dW = float(static_cast<int32_t>(2 * dx));
        dH = float(static_cast<int32_t>(2 * dy));
    }
    // The scale is always relative to the base size: base 100 shown at 150 and widened by 30 gives
    // 1.8.
    const float newSx = (cw + dW) / float(w), newSy = (ch + dH) / float(h);
    const bool shrinking = dx < 0 || dy < 0;
    const bool growing = dx > 0 || dy > 0;
    if (!ScaleAllowed(newSx, newSy, shrinking, growing, cw)) return;
    scaleX_ = newSx;
    scaleY_ = newSy;
}

void CGraphicObject::ScaleAbout(float px, float py, float fx, float fy) {
    // The centre is taken before anything changes. It moves away from the fixed point by the same
    // factor as the size: centre 100, point 0 and factor 2 need an offset change of 100.
    const osui::gfx::PointF c = DisplayedCentre();
    offsetX_ += (fx - 1.0f) * (c.X - px);
    offsetY_ += (fy - 1.0f) * (c.Y - py);
    // The floor of 0.01 keeps the scale positive, as ScreenToLocal divides by it.
    scaleX_ = std::max(scaleX_ * fx, 0.01f);
    scaleY_ = std::max(scaleY_ * fy, 0.01f);
}

void CGraphicObject::Zoom(float factor) {
    if (!IsZoomFactor(factor)) return;
    // The scale factors and the angle stay: a width of 100 at scale 1.5 becomes 200 under zoom 2
    // and is shown at 300. Scaling them too would apply the zoom twice.
    if (!IsRectNull(bound_)) bound_ = ZoomedBy(bound_, factor);
    offsetX_ = ClampCoordinate(offsetX_ * factor);
    offsetY_ = ClampCoordinate(offsetY_ * factor);
}

void CGraphicObject::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    if (fullScreen_) {
        // Read again because the resolution may have changed since the object was made.
        RefreshScreenSize();
        const LONG cx = Middle(bound_.left, bound_.right), cy = Middle(bound_.top, bound_.bottom);
        // Moves the middle of the bound to the middle of the screen: with a screen width of 1920
        // and a middle at 300 the offset is 660.
        offsetX_ = float(screenWidth_ / 2 - cx);
        offsetY_ = float(screenHeight_ / 2 - cy);
        const LONG w = bound_.right - bound_.left, h = bound_.bottom - bound_.top;
        if (w > 0) scaleX_ = float(screenWidth_ / w);
        if (h > 0) scaleY_ = float(screenHeight_ / h);
        Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
    } else {
        Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
        RefreshScreenSize();
        scaleX_ = 1.0f;
        scaleY_ = 1.0f;
    }
}

// ---- plain state ----

void CGraphicObject::CreateBegin(float, float) {}
void CGraphicObject::CreateMove(float, float) {}
void CGraphicObject::CreateEnd(float, float) {}
void CGraphicObject::RecalcBound() {}
int32_t CGraphicObject::SetStyle(const wchar_t*, int32_t) {
    // The base knows no styles and answers 0; CGraphicFill answers with the previous value for the
    // names it knows.
    return 0;
}
int32_t CGraphicObject::GetStyle(const wchar_t*) {
    return 0;
}
uint32_t CGraphicObject::GetFlags() {
    return flags_;
}
void CGraphicObject::SetEditMode(int32_t on) {
    focused_ = on;
}
int32_t CGraphicObject::IsEditMode() {
    return focused_;
}
int32_t CGraphicObject::DoCommand(int32_t, void*, intptr_t) {
    return 0;
}
void CGraphicObject::GetCreateRect(RECT* out) {
    if (out) *out = createRect_;
}
int32_t CGraphicObject::GetPlayerMode() {
    return playerMode_;
}
void CGraphicObject::SetPlayerMode(int32_t mode) {
    playerMode_ = mode;
}
IGraphicObject* CGraphicObject::Clone() {
    // The base cannot copy itself. A derived class makes its own object and fills the common part
    // with CopyBaseTo.
    return nullptr;
}
void CGraphicObject::SetLocked(int32_t locked) {
    locked_ = locked;
}
int32_t CGraphicObject::IsLocked() {
    return locked_;
}
void CGraphicObject::SetLockedAlt(int32_t locked) {
    // Both pairs of lock methods work on the one field, so they cannot disagree.
    SetLocked(locked);
}
int32_t CGraphicObject::IsLockedAlt() {
    return IsLocked();
}
void CGraphicObject::RedrawCreating(HDC, HDC, const RECT*, float) {}
void CGraphicObject::SetUserData(int32_t value) {
    userData_ = value;
}
int32_t CGraphicObject::GetUserData() {
    return userData_;
}
void CGraphicObject::DrawToCache(osui::gfx::Graphics*, CachedDrawContext*) {}
int32_t CGraphicObject::GetSound(char16_t*, int32_t) {
    // The buffer is not written, so a caller must not read it after this default.
    return 1;
}
int32_t CGraphicObject::SetSound(const ShapeLinkRecord*) {
    return 1;
}
int32_t CGraphicObject::StopSound() {
    return 1;
}
void CGraphicObject::SetGroupMode(int32_t mode) {
    groupMode_ = mode;
}
int32_t CGraphicObject::GetGroupMode() {
    return groupMode_;
}
void CGraphicObject::SetRealGroup(int32_t on) {
    realGroup_ = on;
}
int32_t CGraphicObject::GetRealGroup() {
    return realGroup_;
}
void CGraphicObject::SetFlag0x200(int32_t) {
    flags_ |= 0x200;
}
int32_t CGraphicObject::QueryAlwaysTrue(int32_t, int32_t) {
    return 1;
}
void CGraphicObject::SetOwnerFlag(int32_t value) {
    ownerFlag_ = value;
}
int32_t CGraphicObject::GetOwnerFlag() {
    return ownerFlag_;
}
void CGraphicObject::SetOwnerValue(int32_t value) {
    ownerValue_ = value;
}
int32_t CGraphicObject::GetOwnerValue() {
    return ownerValue_;
}
void CGraphicObject::SetRotateEnable(int32_t on) {
    rotateEnable_ = on;
}
void CGraphicObject::SetResizeEnable(int32_t on) {
    resizeEnable_ = on;
}
void CGraphicObject::SetRotateHandle(int32_t on) {
    rotateHandle_ = on;
}
int32_t CGraphicObject::SetBackground(const PageBgInfo*) {
    return 0;
}
int32_t CGraphicObject::GetBackground(PageBgInfo*) {
    return 0;
}
void CGraphicObject::SetInputId(int32_t input) {
    inputId_ = input;
}
int32_t CGraphicObject::GetInputId() {
    return inputId_;
}
void CGraphicObject::ClearInputId() {
    // -1 stands for no input, the same value CopyBaseTo gives a clone.
    inputId_ = -1;
}
void CGraphicObject::SetDrawConfig(const tagDrawConfig*) {}
void CGraphicObject::SetPageRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    pageRect_ = {left, top, right, bottom};
}
void CGraphicObject::SetRefSize(int32_t cx, int32_t cy) {
    refSize_ = {cx, cy};
}
void CGraphicObject::SetBackgroundLinkA(void*) {}
void CGraphicObject::ReservedFourArgs(int32_t, int32_t, int32_t, int32_t) {}
void CGraphicObject::SetBackgroundLinkB(intptr_t) {}

void CGraphicObject::SetHostCallback(void* function, int32_t kind) {
    pagemodel::ModuleState& m = pagemodel::Module();
    // The kind decides which signature the untyped pointer is cast to, so a function passed with
    // the wrong kind would be called with wrong arguments. The pointers belong to the module:
    // setting one through any object changes it for all. Unknown kinds are ignored.
    switch (kind) {
        case HOST_CALLBACK_PATH_RESOLVER:
            m.pathResolver = reinterpret_cast<PathResolverFn>(function);
            break;
        case HOST_CALLBACK_OBJECT_CREATOR:
            m.objectCreator = reinterpret_cast<ObjectCreatorFn>(function);
            break;
        case HOST_CALLBACK_VIEW:
            m.viewWindow = reinterpret_cast<ViewWindowFn>(function);
            break;
        default:
            break;
    }
}

void CGraphicObject::SetModuleValue(int32_t value) {
    pagemodel::Module().moduleValue = value;
}

// ---- links ----

int32_t CGraphicObject::SetShortcut(const ShortcutInfo* info) {
    // Null removes the link. Otherwise the record is copied into storage the object owns, which is
    // allocated once and then reused.
    if (!info) {
        shortcut_.reset();
        return 1;
    }
    if (!shortcut_) shortcut_ = std::make_unique<ShortcutInfo>();
    *shortcut_ = *info;
    return 1;
}

int32_t CGraphicObject::GetShortcut(ShortcutInfo* out) {
    // Without a link the caller's record stays untouched. A null out is allowed and only asks
    // whether there is a link.
    if (!shortcut_) return 0;
    if (out) *out = *shortcut_;
    return 1;
}

int32_t CGraphicObject::SetShortcutArea(const ShortcutAreaInfo* info) {
    if (!info) {
        shortcutArea_.reset();
        return 1;
    }
    if (!shortcutArea_) shortcutArea_ = std::make_unique<ShortcutAreaInfo>();
    *shortcutArea_ = *info;
    return 1;
}

int32_t CGraphicObject::GetShortcutArea(ShortcutAreaInfo* out) {
    if (!shortcutArea_) return 0;
    if (out) *out = *shortcutArea_;
    return 1;
}

void CGraphicObject::CopyBaseTo(CGraphicObject* clone) const {
    // The clone takes over the id too, so original and copy share it until one is given another.
    // The lock, page rectangle, user data and owner values are not copied here.
    clone->id_ = id_;
    clone->flags_ = flags_;
    clone->bound_ = bound_;
    clone->offsetX_ = offsetX_;
    clone->offsetY_ = offsetY_;
    clone->scaleX_ = scaleX_;
    clone->scaleY_ = scaleY_;
    clone->angle_ = angle_;
    clone->mirrorX_ = mirrorX_;
    clone->mirrorY_ = mirrorY_;
    clone->realGroup_ = realGroup_;
    clone->groupMode_ = groupMode_;
    clone->refSize_ = refSize_;
    // An input that is working on the original must not be taken to hold the copy as well.
    clone->inputId_ = -1;
    // Deep copies, since each object owns its records and a later SetShortcut on one must not
    // alter the other.
    clone->shortcut_ = shortcut_ ? std::make_unique<ShortcutInfo>(*shortcut_) : nullptr;
    clone->shortcutArea_ = shortcutArea_ ? std::make_unique<ShortcutAreaInfo>(*shortcutArea_) : nullptr;
}

RECT* ScaleRectByZoom(RECT* out, LONG left, LONG top, LONG right, LONG bottom, float factor) {
    if (!out) return out;
    // At factor 1 the coordinates pass through unchanged, without any float conversion.
    if (factor == 1.0f) {
        *out = {left, top, right, bottom};
        return out;
    }
    *out = ZoomedBy(RECT{left, top, right, bottom}, factor);
    return out;
}
