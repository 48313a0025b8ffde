#pragma once
// The magnifier (tool 1): a lens over the screen that shows an enlarged, live copy of part of the
// host's window. The lens moves and resizes, zooms, locks its source so that it can show the same area
// elsewhere, and takes a new area from a selection rectangle. A button bar along its lower edge rises
// while the pointer is over the lens and sinks a while after it left.
#include <memory>

#include "gadgetry/Text.h"
#include "gadgetry/ToolWindow.h"
#include "osui/Window.h"

namespace gadgetry {

enum MagnifierPart {
    MAGNIFIER_NONE = -1,
    MAGNIFIER_SELECT,
    MAGNIFIER_LOCK,
    MAGNIFIER_ZOOM_IN,
    MAGNIFIER_ZOOM_OUT,
    MAGNIFIER_CLOSE,
    MAGNIFIER_LEFT,
    MAGNIFIER_TOP,
    MAGNIFIER_RIGHT,
    MAGNIFIER_BOTTOM,
    MAGNIFIER_BODY,
};
inline constexpr unsigned TOOL_RELEASED_MAGNIFIER = 33;  // EVENT_HOST_REQUEST after every release
inline constexpr uintptr_t kMagnifierTimer = 10000;      // every 50 ms

// The module-wide counters of the bar: ticks with the pointer away from the lens, and the rise step,
// which is never reset (later rises are faster).
WB_EXPORT int& MagnifierHideCounter();
WB_EXPORT int& MagnifierRiseStep();

class WB_EXPORT CMagnifierDlg : public CWnd {
public:
    static constexpr int kMinWidth = 210, kMinHeight = 30, kBarHeight = 30;
    CMagnifierDlg();
    ~CMagnifierDlg() override;
    bool Create();

    // The part under a screen point (the set-cursor rule).
    MagnifierPart PartAt(POINT screen) const;
    void PlaceButtons();
    void Render();
    void Tick();
    void DoButton(MagnifierPart button);
    void Zoom(bool in);
    void FitLensToSelection(POINT a, POINT b);
    const RECT& Button(MagnifierPart button) const { return buttons_[button]; }
    // The back buffer's pixels (premultiplied ARGB, canvas-sized, top row first).
    const uint32_t* BackPixels() const { return backBits_; }

    int canvasWidth, canvasHeight;
    int selecting = 0;
    int lock = 0;
    MagnifierPart part = MAGNIFIER_NONE;
    POINT lastPoint{0, 0};
    RECT lens{};
    RECT source{};
    int zoom = 2;
    HWND owner = nullptr;
    int barHeight = kBarHeight;

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnTimer(uintptr_t id) override;
    void OnDestroy() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void MoveLens(POINT p);
    void DrawSelection(POINT p);
    void CopySource();
    void DrawFrame();
    void DrawBarButtons();
    void DrawZoomLabel();
    void Clear(uint32_t argb);
    void Push();
    HCURSOR CursorOf(MagnifierPart p) const;

    RECT buttons_[5]{};
    HDC backDc_ = nullptr;
    HBITMAP backBitmap_ = nullptr, oldBitmap_ = nullptr;
    uint32_t* backBits_ = nullptr;
    PictureCache pictures_;
};

// The module-wide magnifier window (null while closed).
WB_EXPORT CMagnifierDlg*& MagnifierWindow();

}  // namespace gadgetry
