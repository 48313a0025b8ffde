#pragma once
// The base of every page object: geometry (base rectangle, offset, scale, rotation, mirror), size
// limits, hit codes of the object, its handles, link icons and object-menu bars, the selection frame,
// the object-menu commands to the host window and the common persistence.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/PageCoordinates.h"
#include "interfaces/PageObjects.h"
#include "oscore/Export.h"

namespace osui::gfx {
class Graphics;
}

// One button of an object-menu bar.
struct MenuBarItem {
    int32_t id;
    int32_t pictures[4];  // normal, pressed, third and fourth state
    RECT rect;            // relative to the bar origin
    std::wstring caption;
    int32_t state;  // 0 normal, 16 pressed
    uint32_t flags;
    int32_t visible;
};
inline constexpr int32_t kMenuItemPressed = 16;

class WB_EXPORT CGraphicObject : public IGraphicObject {
public:
    CGraphicObject();
    virtual ~CGraphicObject();
    CGraphicObject(const CGraphicObject&) = delete;
    CGraphicObject& operator=(const CGraphicObject&) = delete;

    // IGraphicObject
    LONG Init() override;
    void Release() override;
    int32_t GetInterface(const wchar_t* name, void** out) override;
    void SetID(int32_t id) override;
    int32_t GetID() override;
    void GetCategory(std::wstring& out) override;
    int32_t IsCategory(const wchar_t* name) override;
    void GetType(std::wstring& out) override;
    int32_t Flip(int32_t fx, int32_t fy) override;
    void GetFlip(int32_t* x, int32_t* y) override;
    void Rotate(float degrees) override;
    void RotateAbout(float px, float py, float degrees) override;
    float GetAngle() override;
    void GetScale(float* sx, float* sy) override;
    void ScaleBy(float fx, float fy) override;
    void ResizeBy(float dx, float dy) override;
    void ScaleAbout(float px, float py, float fx, float fy) override;
    void ToggleFullScreen() override;
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    void RecalcBound() override;
    int32_t SetStyle(const wchar_t* name, int32_t value) override;
    int32_t GetStyle(const wchar_t* name) override;
    uint32_t GetFlags() override;
    RECT* GetBound(RECT* out, int32_t flag) override;
    RECT* GetUpdateRect(RECT* out) override;
    void MoveBy(float dx, float dy) override;
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    RECT* GetSelectionRect(RECT* out) override;
    void SetEditMode(int32_t on) override;
    void DrawSelection(osui::gfx::Graphics* g, const RECT* clip, int32_t flag) override;
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    void GetCreateRect(RECT* out) override;
    int32_t GetPlayerMode() override;
    void SetPlayerMode(int32_t mode) override;
    IGraphicObject* Clone() override;
    int32_t IsType(const wchar_t* name) override;
    void SetLocked(int32_t locked) override;
    int32_t IsLocked() override;
    void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void SetUserData(int32_t value) override;
    int32_t GetUserData() override;
    void GetOffset(float* x, float* y) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    int32_t GetSound(char16_t* buffer, int32_t shortPath) override;
    int32_t SetSound(const ShapeLinkRecord* record) override;
    int32_t StopSound() override;
    int32_t CollectAttachments(StringList& list) override;
    void SetGroupMode(int32_t mode) override;
    int32_t GetGroupMode() override;
    void SetRealGroup(int32_t on) override;
    int32_t GetRealGroup() override;
    void SetFlag0x200(int32_t ignored) override;
    void OnMenuCommand(int32_t buttonId, int32_t unused1, int32_t unused2) override;
    void UpdateMenuState() override;
    int32_t QueryAlwaysTrue(int32_t a, int32_t b) override;
    int32_t SetShortcut(const ShortcutInfo* info) override;
    int32_t GetShortcut(ShortcutInfo* out) override;
    int32_t SetShortcutArea(const ShortcutAreaInfo* info) override;
    int32_t GetShortcutArea(ShortcutAreaInfo* out) override;
    void SetLockedAlt(int32_t locked) override;
    int32_t IsLockedAlt() override;
    void SetOwnerFlag(int32_t value) override;
    int32_t GetOwnerFlag() override;
    void SetOwnerValue(int32_t value) override;
    int32_t GetOwnerValue() override;
    void SetRotateEnable(int32_t on) override;
    void SetResizeEnable(int32_t on) override;
    void SetRotateHandle(int32_t on) override;
    int32_t SetBackground(const PageBgInfo* record) override;
    int32_t GetBackground(PageBgInfo* record) override;
    void SetInputId(int32_t input) override;
    int32_t GetInputId() override;
    void ClearInputId() override;
    void SetDrawConfig(const tagDrawConfig* config) override;
    void SetPageRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Zoom(float factor) override;
    void SetRefSize(int32_t cx, int32_t cy) override;
    void SetBackgroundLinkA(void* value) override;
    void ReservedFourArgs(int32_t a, int32_t b, int32_t c, int32_t d) override;
    void SetBackgroundLinkB(intptr_t value) override;
    void SetHostCallback(void* function, int32_t kind) override;
    int32_t IsEditMode() override;
    void SetModuleValue(int32_t value) override;
    void ApplyTransform(osui::gfx::Graphics* g) override;
    int32_t HitTestHandles(int32_t x, int32_t y) override;

    // For the kinds.
    // Maps a page point into the object's own frame (undoes rotation, scale, offset and mirror).
    POINT ScreenToLocal(int32_t x, int32_t y) const;
    // Copies the common state into a freshly constructed clone (see the persistence notes).
    void CopyBaseTo(CGraphicObject* clone) const;
    // The shortcut-area icon, rotated with the object, when the object has an area in icon mode.
    void DrawShortcutAreaIcon(osui::gfx::Graphics* g);
    // The base part of Release: frees the link records and the menu items.
    void ReleaseBase();

    // The frame DrawSelection draws and keeps for the handle test: the displayed bound, or the rotated
    // box of a rotated object that shows its rotate handle.
    RECT SelectionFrame() const;

    const RECT& BaseRect() const { return bound_; }
    void SetBaseRect(const RECT& rect) { bound_ = rect; }
    const RECT& DrawnRect() const { return drawnRect_; }
    float OffsetX() const { return offsetX_; }
    float OffsetY() const { return offsetY_; }
    const std::vector<MenuBarItem>& BarItems(bool barA) const { return barA ? barA_ : barB_; }
    POINT BarOrigin() const { return barOrigin_; }
    bool KeepsAspect() const { return keepAspect_ != 0; }
    bool HasShortcutAreaIcon() const { return shortcutArea_ && shortcutArea_->areaMode == 0; }
    bool HasShortcutIcon() const { return shortcut_ && shortcut_->wholeObject == 0; }

protected:
    virtual const wchar_t* TypeName() const { return L""; }
    virtual const wchar_t* CategoryName() const { return TypeName(); }
    bool IsText() const;

    // The displayed bound without the offset; the empty base rectangle as it is.
    RECT ScaledBound() const;
    // The base width and height times the scale, in whole pixels held within the coordinate limit.
    LONG ScaledWidth() const;
    LONG ScaledHeight() const;
    // The offset truncated to whole pixels, held within the coordinate limit.
    POINT OffsetPixels() const;
    RECT DisplayedBound() const;
    // Centre of the displayed bound.
    osui::gfx::PointF DisplayedCentre() const;
    // Enclosing box of the displayed bound's corners rotated by the angle about its centre.
    osui::gfx::RectF RotatedBox() const;
    // The point rotated back by the angle about the displayed bound's centre (hit-test rounding).
    POINT UnrotatedPoint(int32_t x, int32_t y) const;
    bool IsIdentityTransform() const;
    // What a cached drawing step changed: the update rectangle, which follows offset, scale and rotation.
    RECT CachedArea();

    void ReadShortcut(SvgIoContext* context, const std::wstring& link);
    int32_t TestShortcutArea(int32_t x, int32_t y) const;
    RECT ShortcutIconRect() const;
    RECT ShortcutAreaIconRect() const;
    void PlaceBar(bool barA, const RECT& drawn);
    int32_t HitBarButton(bool barA, int32_t x, int32_t y, int32_t onlyId) const;
    MenuBarItem* FindBarItem(bool barA, int32_t id);
    void RefreshScreenSize();
    // Whether the size limits allow the new scale; ResizeBy passes the current drawn width.
    bool ScaleAllowed(float newSx, float newSy, bool shrinking, bool growing,
                      std::optional<float> currentWidth);

    int32_t userData_ = 0;
    float createPoints_[6] = {};
    RECT createRect_ = {};
    int32_t inputId_ = -1;
    int32_t id_ = -1;
    RECT bound_ = {};
    uint32_t flags_ = 0;
    int32_t keepAspect_ = 1;
    int32_t playerMode_ = 0;
    int32_t mirrorX_ = 1, mirrorY_ = 1;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float offsetX_ = 0.0f, offsetY_ = 0.0f;
    float angle_ = 0.0f;
    int32_t locked_ = 0;
    std::unique_ptr<ShortcutInfo> shortcut_;
    std::unique_ptr<ShortcutAreaInfo> shortcutArea_;
    int32_t focused_ = 0;
    int32_t rotateEnable_ = 1;
    int32_t resizeEnable_ = 1;
    int32_t rotateHandle_ = 1;
    RECT drawnRect_ = {};
    int32_t ownerFlag_ = 1;
    int32_t ownerValue_ = 0;
    RECT pageRect_ = {};
    SIZE refSize_ = {};
    int32_t groupMode_ = 0;
    int32_t realGroup_ = 0;
    std::vector<MenuBarItem> barA_;
    std::vector<MenuBarItem> barB_;
    POINT barOrigin_ = {};
    int32_t screenHeight_ = 0, screenWidth_ = 0;
    int32_t fullScreen_ = 0;
};

// `out` = (left, top, right, bottom), each multiplied by `factor` and truncated unless the factor is 1.
WB_EXPORT RECT* ScaleRectByZoom(RECT* out, LONG left, LONG top, LONG right, LONG bottom, float factor);
inline RECT ZoomedRect(const RECT& r, float factor) {
    RECT out{};
    ScaleRectByZoom(&out, r.left, r.top, r.right, r.bottom, factor);
    return out;
}

// Rectangle helpers shared by the kinds.
inline bool IsRectNull(const RECT& r) {
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}
inline bool PointInRect(const RECT& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
