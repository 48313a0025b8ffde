#pragma once
// The on-screen ruler (tool 6): a straight scale over the whole screen that moves, turns (snapping to
// the right angles), lengthens, switches between centimetres and inches, and draws straight lines along
// its edge. Its place, length, angle and unit live in "Ruler.ini" in the program folder.
#include <string>

#include "gadgetry/Text.h"
#include "gadgetry/ToolWindow.h"

namespace gadgetry {

// "Ruler.ini", section "RULER".
struct CRulerOptions {
    std::wstring path;
    int width = 0;
    int offCx = 0;
    int offCy = 0;
    int rulerStyle = 0;
    float angle = 0;
    void Load();
    void Save() const;
};

class WB_EXPORT CRulerEx {
public:
    static constexpr int kPictureWidth = 1917;  // the body picture's width and height
    static constexpr int kPictureHeight = 122;
    static constexpr int kMinWidth = 480;
    // The pen draws along a line this far below the body's top; the scale begins on the row below it,
    // so the body's picture is clear above the line and the line shows along the scale's edge.
    static constexpr int kEdgeDrop = 8;

    // Reads the options; the canvas is the screen.
    CRulerEx(int canvasWidth, int canvasHeight);

    void OnPress(UINT flags, int x, int y);
    void OnMove(UINT flags, int x, int y);
    // True when the release handed a line to the board.
    bool OnRelease(UINT flags, int x, int y);
    void OnCaptureLost();
    void ExtendScreen(int cx, int cy);
    void Save(bool keepPosition);

    // The screen position of a point of the body (turned about the pivot, then moved).
    POINT ToScreen(POINT body) const;
    POINT ToBody(POINT screen) const;
    // The drawing edge's ends on the screen (8 px below the top edge).
    void EdgeLine(POINT& a, POINT& b) const;
    float LineLengthCm(POINT a, POINT b) const;
    std::wstring AngleLabel() const;
    std::wstring LengthLabel() const;
    void Paint(osui::gfx::Graphics& g) const;

    RECT body{};
    float angle = 0;
    POINT offset{0, 0};
    POINT pivot{0, 0};
    int unit = 0;
    int canvasWidth = 0, canvasHeight = 0;
    float rotation = 0;
    float length = 0;
    bool lineCommitted = false;
    bool pressed = false;
    bool edgeMode = false, rotating = false, resizing = false, closeHit = false, unitHit = false;
    bool closeRequested = false;
    POINT lineStart{0, 0};
    HCURSOR hoverCursor = nullptr;

private:
    bool HitEdge(POINT screen) const;
    bool HitEllipse(POINT screen, int left, int top, int size) const;
    bool HitUnit(POINT screen) const;
    HCURSOR CursorAt(POINT screen) const;
    POINT OnEdge(POINT screen) const;

    CRulerOptions options_;
    POINT last_{0, 0};
    POINT pressPoint_{-1, -1};
    float lastBearing_ = 0;
    BoardLine line_;
    mutable PictureCache pictures_;
};

class WB_EXPORT CScreenRulerDlg : public CToolWindow {
public:
    CScreenRulerDlg();
    bool Create();
    void FitToScreen(int width, int height) override;  // "extendScreen %d %d"
    void Redraw();
    CRulerEx& Ruler() { return *ruler_; }

    int m_open = 0;          // set by the tool object around the window's life
    int m_keepPosition = 0;  // the tool was toggled off rather than stopped

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnCaptureChanged(HWND newCapture) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CRulerEx> ruler_;
};

// The module-wide ruler window (null while closed).
WB_EXPORT CScreenRulerDlg*& RulerWindow();

}  // namespace gadgetry
