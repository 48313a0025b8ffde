#pragma once
// The protractor (tool 9): a half or full circle with a measuring arm. It moves, turns with its rotate
// button, measures an angle with the arm's handle (in degrees or multiples of pi), draws a straight
// line along the arm and places the measured angle on the board as a triangle. "Protractor.ini" in
// the program folder keeps its opacity, shape and unit.
#include <string>

#include "gadgetry/Text.h"
#include "gadgetry/ToolWindow.h"

namespace gadgetry {

// "Protractor.ini", section "Options".
struct ProtractorOptions {
    std::wstring path;
    int trans = 255;
    int per = 2;
    int flag = 0;
    int center = 300;
    int radian = 0;
    void Load();
    void Save() const;
};

// The readout of an arm angle (radians): "45°", or "0.25 π" in radians mode.
WB_EXPORT std::wstring ProtractorReadout(float armAngle, bool radians);
// The whole-degree angle of an arm angle, 0 to 359.
WB_EXPORT int ArmDegrees(float armAngle);

class WB_EXPORT CProtractorDlg : public CToolWindow {
public:
    static constexpr int kRadius = 300;
    CProtractorDlg();
    ~CProtractorDlg() override;
    bool Create();
    void FitToScreen(int width, int height) override;
    void Redraw();

    // Mouse handling in screen coordinates (the window covers the screen from (0, 0)).
    void Press(POINT p);
    void Move(POINT p, UINT flags);
    // True when the press drew a line.
    bool Release(POINT p);
    void CaptureLost();
    void Command(UINT id);

    // Where the arm ends on the screen: its start S, its end E, the baseline's end B.
    void ArmOnScreen(POINT& s, POINT& e, POINT& b) const;
    POINT HandleCentre() const;  // the arm handle's centre on the screen
    POINT RotateButtonCentre() const;
    POINT AngleButtonCentre() const;
    std::wstring Readout() const { return ProtractorReadout(shownReadout_, radians != 0); }

    int radius = kRadius;
    POINT position{0, 0};
    float bodyRotation = 0, rotationChange = 0;
    float armAngle = -0.79f, armChange = 0;
    int armDegrees = 0;
    int fullCircle = 0, radians = 0;
    ProtractorOptions options;

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnRButtonUp(UINT flags, POINT pt) override;
    void OnCaptureChanged(HWND newCapture) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    POINT ToBody(POINT screen) const;  // turned back by the body's rotation about the centre
    POINT ToScreen(POINT body) const;
    bool InEllipse(POINT screen, float left, float top, float size) const;
    bool NearArm(POINT screen) const;
    void ShowArmAt(float angle, float readout);
    void ApplyRuleA();
    void OpenMenu(POINT screen);
    HCURSOR CursorAt(POINT p) const;
    void Paint(osui::gfx::Graphics& g) const;

    float shownArm_ = -0.79f, shownReadout_ = -0.79f;
    bool down_ = false, hitMenu_ = false, hitHandle_ = false, hitRotate_ = false, hitArm_ = false;
    POINT pressPoint_{-1, -1}, lastPoint_{-1, -1};
    BoardLine line_;
    mutable PictureCache pictures_;
};

// The module-wide protractor window (null while closed).
WB_EXPORT CProtractorDlg*& ProtractorWindow();

// Menu commands of the protractor.
enum : UINT { ID_SHAPE_HALF = 32802, ID_SHAPE_CIRCLE = 32803, ID_UNIT_DEGREES = 32821, ID_UNIT_RADIANS = 32822 };

}  // namespace gadgetry
