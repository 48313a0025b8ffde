#pragma once
// The set squares: an isosceles right-angled one (tool 7) and a 30-60-90 one (tool 8), each a
// semi-transparent triangle with a scale along its bottom edge that moves, turns (snapping to a few
// angles), resizes and draws straight lines along that edge. Only the unit survives, in "Triangle.ini".
#include <array>
#include <string>

#include "gadgetry/Text.h"
#include "gadgetry/ToolWindow.h"

namespace gadgetry {

using osui::gfx::PointF;
using osui::gfx::RectF;

// The triangle of one kind: its vertices and buttons for a side length and a bottom-left corner.
class WB_EXPORT CShape {
public:
    explicit CShape(int kind) : kind_(kind) {}
    virtual ~CShape() = default;
    // V0 apex, V1 bottom-left, V2 bottom-right.
    const std::array<PointF, 3>& GetVertices() const { return vertices_; }
    // Rotate, resize, menu: 40 x 40 each.
    std::array<RectF, 3> GetButtonRects() const;
    float GetSideLength() const { return a_; }
    PointF GetCenter() const { return centre_; }
    int SetGeometry(float a, float x, float y);
    int Kind() const { return kind_; }
    // The scale's margins from V1 and from V2.
    float MarginAtV1() const { return kind_ == 1 ? 35.f : 27.f; }
    float MarginAtV2() const { return kind_ == 1 ? 35.f : 65.f; }

private:
    int kind_;  // 1 isosceles, 2 30-60-90
    float a_ = 0;
    PointF centre_;
    std::array<PointF, 3> vertices_{};
    std::array<RECT, 3> buttons_{};
};

class WB_EXPORT CIsocelesTriangle : public CShape {
public:
    CIsocelesTriangle() : CShape(1) {}
};
class WB_EXPORT CRightTriangle : public CShape {
public:
    CRightTriangle() : CShape(2) {}
};

// Rotation snapping with the residual shared by every set square.
WB_EXPORT float SnapRotation(float rotation);
WB_EXPORT float& SnapResidual();

// The engine of one set square (client coordinates are screen coordinates).
class WB_EXPORT CTriangleEx {
public:
    enum Unit { kCentimetres = 0, kInches = 1, kMillimetres = 2 };
    CTriangleEx(unsigned toolId, int screenWidth, int screenHeight);

    void Init(int unitMode);
    void SetUnit(int unitMode);
    // What a left press hit.
    enum class Press { kNone, kRotate, kResize, kMenu, kLine, kMove };
    Press OnPress(POINT p, int flags);
    void OnMove(POINT p, int flags);
    // True when the press drew a line.
    bool OnRelease(POINT p, int flags);
    void OnCaptureLost();
    void FitToScreen(int width, int height);
    void Paint(osui::gfx::Graphics& g) const;
    HCURSOR CursorAt(POINT p) const;

    // The vertex positions on the screen after the last change.
    std::array<PointF, 3> Transformed() const;
    PointF ToScreen(PointF base) const;
    PointF ToBase(PointF screen) const;

    unsigned toolId;
    CShape* shape = nullptr;
    int unit = kCentimetres;
    float rotation = 0;
    PointF translation;
    PointF basePosition;
    PointF pivot;
    int orientation = 1;
    bool moving = false, rotating = false, resizing = false;
    int screenWidth, screenHeight;
    std::array<PointF, 3> committed{};

private:
    bool NearBottomEdge(POINT p) const;
    bool InButton(POINT p, int index) const;
    void Relayout();
    void PaintScale(osui::gfx::Graphics& g) const;

    CIsocelesTriangle isosceles_;
    CRightTriangle right_;
    int pivotIndex_ = 0;
    float previousAngle_ = 0;
    PointF lastMouse_;
    PointF anchor_;
    float lastDistance_ = 0;
    POINT lineStart_{0, 0};
    BoardLine line_;
    mutable PictureCache pictures_;
};

class WB_EXPORT CTriangleDlg : public CToolWindow {
public:
    explicit CTriangleDlg(unsigned toolId);
    bool Create();
    void FitToScreen(int width, int height) override;
    void Redraw();
    CTriangleEx& Engine() { return engine_; }
    const wchar_t* UnitKey() const { return unitKey_; }

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnRButtonDown(UINT flags, POINT pt) override;
    void OnCaptureChanged(HWND newCapture) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OpenMenu(POINT pt);
    const wchar_t* unitKey_;
    std::wstring settingsPath_;
    CTriangleEx engine_;
    bool pressed_ = false;
};

// Menu commands.
enum : UINT { ID_UNIT_CM = 32777, ID_UNIT_INCH = 32778, ID_UNIT_MM = 32787, ID_TOOL_EXIT = 32771 };

}  // namespace gadgetry
