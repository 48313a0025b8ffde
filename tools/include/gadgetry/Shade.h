#pragma once
// The screen shade: a grey curtain over the whole screen whose four edge handles uncover the board
// from their side; the curtain itself is dragged to move it; a close button sits at its lower right.
#include <memory>

#include "gadgetry/Text.h"
#include "osui/Graphics.h"
#include "osui/Window.h"

namespace gadgetry {

inline constexpr unsigned TOOL_RELEASED_SHADE = 35;

// The handle rectangles in client coordinates.
struct ShadeLayout {
    RECT top{}, bottom{}, left{}, right{}, close{};
};

// The handles for the curtain (screen coordinates) on a client of `client` size and a screen of `screen`.
WB_EXPORT ShadeLayout LayOutShade(const RECT& curtain, SIZE client, SIZE screen);

// Drag kinds (the hit codes).
enum ShadeHit : int { SHADE_NONE = 0, SHADE_MOVE = 1, SHADE_TOP = 2, SHADE_BOTTOM = 3, SHADE_LEFT = 4, SHADE_RIGHT = 5, SHADE_CLOSE = 8 };

class WB_EXPORT CCanvasObj {
public:
    static constexpr int kMinimumSide = 100;
    static constexpr uint64_t kMoveIntervalMs = 50;
    static constexpr uint32_t kCurtainColour = 0xFF7E848C;
    static constexpr UINT kCloseTip = 9102, kEdgeTip = 9100, kMoveTip = 9101;

    void InitCanvas(HWND window);
    int HitTest(POINT client) const;
    const ShadeLayout& Layout() const { return layout_; }
    const RECT& Curtain() const { return curtain_; }
    bool Dragging() const { return dragging_; }
    int DragKind() const { return kind_; }
    bool Changed() const { return changed_; }

    void OnSize(int cx, int cy);
    void Press(POINT client);
    // A move (left button held); dropped within 50 ms of the last one taken.
    void Move();
    // The cursor for a point when no button is held.
    HCURSOR CursorFor(POINT client) const;
    // True when it was a click on the close button (the close request is posted).
    bool Release(POINT client);
    void CaptureLost();
    void Draw();
    void ShowTip(POINT client);

private:
    void LayOut();
    void MakeSurfaces(int cx, int cy);
    HWND window_ = nullptr;
    RECT curtain_{0, 0, 0, 0};
    SIZE client_{0, 0};
    bool dragging_ = false;
    int kind_ = SHADE_NONE;
    bool changed_ = false;
    POINT last_{-1, -1};
    uint64_t lastMove_ = 0;
    ShadeLayout layout_;
    osui::Pixels composition_;
    PictureCache pictures_;
};

class WB_EXPORT CShadeDlg : public CWnd {
public:
    static constexpr UINT kTemplate = 2030;
    CShadeDlg();
    ~CShadeDlg() override;
    // Made as the host window's child, set up, then detached into a top-most pop-up over the screen.
    bool Create();
    CCanvasObj& Canvas() { return canvas_; }
    bool Touching() const { return touching_; }

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, POINT p) override;
    void OnMouseMove(UINT flags, POINT p) override;
    void OnLButtonUp(UINT flags, POINT p) override;
    void OnCaptureChanged(HWND newCapture) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnTouch(WPARAM count, LPARAM handle);
    void RegisterForTouch();
    CCanvasObj canvas_;
    bool touching_ = false;
};

WB_EXPORT CShadeDlg*& ShadeWindow();

}  // namespace gadgetry
