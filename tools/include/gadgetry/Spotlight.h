#pragma once
// The spotlight: a dark layer over the whole screen with one bright hole (ellipse, triangle, rectangle
// or star) that the teacher moves and resizes; a small menu button follows the hole.
#include <array>
#include <memory>

#include "gadgetry/ToolWindow.h"
#include "osui/GfxCore.h"

namespace gadgetry {

inline bool RectIsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// One hole shape: its bounding rectangle, border and path.
class WB_EXPORT CLightObj {
public:
    static constexpr int kBorderWidth = 12;
    static constexpr int kMinimumSide = 10;
    virtual ~CLightObj() = default;
    // The outline (blue, border width) when selected, then the shape filled opaque black.
    void Draw(osui::gfx::Graphics& g) const;
    // 0 without a path; 1–4 on the outline (left upper, left lower, right upper, right lower quarter of
    // the path's bounds); 5 inside or away from the outline.
    int HitTest(int x, int y) const;
    // Grows each edge outwards by its amount (a width or height under 10 becomes 10), then keeps the
    // shape on the screen; the change of width and height.
    SIZE Resize(int left, int top, int right, int bottom);
    void Move(int dx, int dy) { rect_.left += dx, rect_.right += dx, rect_.top += dy, rect_.bottom += dy; }
    void SetRect(const RECT& r) { rect_ = r; }
    RECT GetRect() const { return rect_; }
    RECT GetBorderRect() const;
    void SetSelected(bool on) { selected_ = on; }
    bool Selected() const { return selected_; }
    void KeepOnScreen();
    // Moved back so that the hole stands whole on the screen (its top-left edges first when larger).
    void KeepWholeOnScreen();
    virtual bool BuildPath(osui::gfx::GraphicsPath& path) const = 0;

protected:
    int Width() const { return rect_.right - rect_.left; }
    int Height() const { return rect_.bottom - rect_.top; }
    RECT rect_{0, 0, 0, 0};
    bool selected_ = true;
};

class WB_EXPORT CEllipseLightObj : public CLightObj {
public:
    bool BuildPath(osui::gfx::GraphicsPath& path) const override;
};
class WB_EXPORT CTriangleLightObj : public CLightObj {
public:
    bool BuildPath(osui::gfx::GraphicsPath& path) const override;
};
class WB_EXPORT CRectLightObj : public CLightObj {
public:
    bool BuildPath(osui::gfx::GraphicsPath& path) const override;
};
class WB_EXPORT CPentagonLightObj : public CLightObj {
public:
    bool BuildPath(osui::gfx::GraphicsPath& path) const override;
};

// Menu commands of the spotlight.
enum : UINT {
    ID_LIGHT_EXIT = 13005,
    ID_LIGHT_RECTANGLE = 13006,
    ID_LIGHT_ELLIPSE = 13007,
    ID_LIGHT_STAR = 13008,
    ID_LIGHT_OPACITY_90 = 13009,
    ID_LIGHT_OPACITY_100 = 13010,
    ID_LIGHT_OPACITY_75 = 13011,
    ID_LIGHT_OPACITY_50 = 13012,
    ID_LIGHT_OPACITY_25 = 13013,
    ID_LIGHT_OPACITY_10 = 13014,
    ID_LIGHT_TRIANGLE = 13015,
};
inline constexpr unsigned TOOL_RELEASED_SPOTLIGHT = 36;

// The spotlight's state: the shapes, the current one, the drag and the darkness.
class WB_EXPORT CSearchLightObj {
public:
    static constexpr uint32_t kDarkness = 0xFF0C0C0C;
    CSearchLightObj();
    // Every shape size × size from `at` (the window's top-left corner by default).
    void ResetShapes(POINT at = {0, 0});
    CLightObj& Current() const { return *shapes_[size_t(kind_)]; }
    CLightObj& Shape(int kind) const { return *shapes_[size_t(kind)]; }
    int Kind() const { return kind_; }
    void SetKind(int kind);  // keeps the current rectangle
    float Opacity() const { return opacity_; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    BYTE Alpha() const { return BYTE(opacity_ * 255); }
    int DragKind() const { return drag_; }

    void Press(POINT p);
    // A move while pressed; false when nothing changed.
    bool Drag(POINT m);
    void Release();
    // The darkness with the hole.
    void Render(osui::gfx::Graphics& g) const;

private:
    std::array<std::unique_ptr<CLightObj>, 4> shapes_;
    int kind_ = 0;
    int size_ = 200;
    float opacity_ = 1.0f;
    bool down_ = false;
    int drag_ = 0;
    POINT last_{-1, -1};
};

class CSearchLightDlg;

// The menu button: a small window shaped by the non-black pixels of bitmap 2006 that opens the menu.
class WB_EXPORT CPopMenuDlg : public CWnd {
public:
    static constexpr UINT kPicture = 2006;
    explicit CPopMenuDlg(CSearchLightDlg& owner) : owner_(owner) {}
    ~CPopMenuDlg() override;
    bool Create();
    // Shown without activation with its top-left corner at `corner` (screen).
    void PlaceAt(POINT corner);

protected:
    void OnLButtonDown(UINT flags, POINT p) override;
    void OnLButtonUp(UINT flags, POINT p) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool InArmArea(POINT p) const;
    CSearchLightDlg& owner_;
    osui::Pixels picture_;
    bool armed_ = false;
};

class WB_EXPORT CSearchLightDlg : public CToolWindow {
public:
    static constexpr UINT kTemplate = 2031;
    CSearchLightDlg();
    ~CSearchLightDlg() override;
    // Full screen, top-most, with the first 200 × 200 ellipse at the top-left corner.
    bool Create();
    CSearchLightObj& Engine() { return engine_; }
    CPopMenuDlg* MenuButton() const { return button_.get(); }
    void FitToScreen(int width, int height) override;
    void Redraw();
    void OpenMenu(POINT client);

protected:
    void OnLButtonDown(UINT flags, POINT p) override;
    void OnMouseMove(UINT flags, POINT p) override;
    void OnLButtonUp(UINT flags, POINT p) override;
    void OnRButtonUp(UINT flags, POINT p) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    // Escape, Return and Alt+F4 are swallowed.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void PlaceMenuButton();
    void ApplyOpacity();
    CSearchLightObj engine_;
    std::unique_ptr<CPopMenuDlg> button_;
};

// The open spotlight, or null.
WB_EXPORT CSearchLightDlg*& SpotlightWindow();

}  // namespace gadgetry
