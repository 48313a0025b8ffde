#pragma once
// The compasses (tool 5): a drawing instrument over the whole screen. It moves, spreads its legs to a
// radius shown in centimetres or inches, turns about its needle point, and draws a circular arc by
// turning the pencil leg; the lifted pencil hands the arc to the board engine (InsertArc).
#include <memory>
#include <string>

#include "gadgetry/Text.h"
#include "gadgetry/ToolWindow.h"
#include "osui/GfxCore.h"

namespace gadgetry {

enum CompassesPart {
    COMPASSES_MOVE,
    COMPASSES_RADIUS,
    COMPASSES_ROTATE,
    COMPASSES_DRAW,
    COMPASSES_UNIT,
    COMPASSES_CLOSE
};
enum CompassesUnit { COMPASSES_INCH = 2, COMPASSES_CM = 4 };
inline constexpr unsigned TOOL_RELEASED_COMPASSES = 37;  // EVENT_HOST_REQUEST after every release

// Pixels of one centimetre on a screen of `dpi` dots per inch.
WB_EXPORT float PixelsPerCm(int dpi);

// The arc the pencil draws while a drawing drag lasts. Angles are degrees, clockwise from the
// positive x axis (start 0 to under 360, sweep 0 to 360).
class WB_EXPORT ArcTrack {
public:
    ArcTrack(osui::gfx::PointF centre, float radius) : centre(centre), radius(radius) {}
    // The pencil lead touches down (a fresh arc starts there).
    void Begin(osui::gfx::PointF lead);
    // The pencil lead moved: the sweep grows forward or backward, and locks once it closes the circle.
    void Track(osui::gfx::PointF lead);
    // The screen rectangle the arc covers, with the pen's margin; it always holds the centre.
    RECT ComputeBounds() const;

    float penWidth = 2.0f;
    uint32_t penColour = 0xFF000000u;
    float start = 0;
    osui::gfx::PointF centre;
    float radius = 0;
    RECT bounds{};
    bool extended = false, forward = false;
    float sweep = 0;

private:
    float previous_ = 0;  // the pencil angle of the previous step
};

// The owner of a compasses model: code 1 redraws, code 2 sets the cursor again.
class INotify {
public:
    virtual void Notify(int code) = 0;

protected:
    ~INotify() = default;
};

// The compasses' model in the frame of their picture: the legs hinge at (200, 90).
class WB_EXPORT CCompasses {
public:
    static constexpr float kLegLength = 300;
    CCompasses(INotify* notify, int canvasWidth, int canvasHeight);
    ~CCompasses();

    // Client coordinates (the window covers the screen from (0, 0)).
    void OnPress(float x, float y);
    void OnMove(float x, float y);
    void OnRelease(float x, float y);
    CompassesPart HitTest(int x, int y) const;
    void Paint(osui::gfx::Graphics& g, float scale) const;
    // Screen extension: the new canvas size.
    void SetCanvas(int width, int height);

    // Local points of the frame, and the screen position of a local point.
    osui::gfx::PointF NeedlePoint() const;
    osui::gfx::PointF PencilEnd() const;
    osui::gfx::PointF PencilLead() const;
    osui::gfx::PointF ToScreen(osui::gfx::PointF local) const;
    osui::gfx::PointF NeedleOnScreen() const;
    // The screen centre of a part's rectangle (what a person would aim at).
    osui::gfx::PointF PartCentre(CompassesPart part) const;
    // "3.00CM" or "1.18Inch": the signed radius.
    std::wstring LengthLabel() const;
    const ArcTrack* CurrentArc() const { return arc_.get(); }
    bool Dragging() const { return dragging_ != 0; }
    CompassesPart Part() const { return part_; }

    int canvasWidth, canvasHeight;
    float pixelsPerCm;
    float radius = 100;
    float rotation = 0;
    osui::gfx::PointF offset;
    int unit = COMPASSES_CM;

private:
    float HalfAngle() const;  // degrees, signed with the radius
    int Side() const { return radius > 0 ? 1 : -1; }
    osui::gfx::Matrix WorldMatrix() const;
    osui::gfx::Matrix Placement(CompassesPart part) const;
    osui::gfx::RectF PartRect(CompassesPart part) const;
    osui::gfx::PointF Unturned(osui::gfx::PointF screen) const;
    bool InPart(CompassesPart part, osui::gfx::PointF screen) const;
    void SetRadius(float r);
    void PaintPart(osui::gfx::Graphics& g, unsigned picture, const osui::gfx::RectF& rect,
                   const osui::gfx::Matrix& placement, bool mirrored) const;
    void PaintSpan(osui::gfx::Graphics& g) const;

    INotify* notify_;
    osui::gfx::PointF press_{-1, -1};
    int dragging_ = 0;
    osui::gfx::PointF last_;
    CompassesPart part_ = COMPASSES_MOVE;
    float angleOffset_ = 0;
    std::unique_ptr<ArcTrack> arc_;
    mutable PictureCache pictures_;
};

class WB_EXPORT CCompassDlg : public CToolWindow, public INotify {
public:
    CCompassDlg();
    ~CCompassDlg() override;
    bool Create();
    void FitToScreen(int width, int height) override;
    void Notify(int code) override;
    void Redraw();
    CCompasses& Model() { return *model_; }

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnPaint() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HCURSOR PartCursor() const;
    std::unique_ptr<CCompasses> model_;
};

// The module-wide compasses window (null while closed).
WB_EXPORT CCompassDlg*& CompassesWindow();

}  // namespace gadgetry
