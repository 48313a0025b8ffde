/*
 * Exercises the compasses at three levels: the pure arc arithmetic of ArcTrack, the instrument's
 * model driven by direct presses, moves and releases, and the real window driven by mouse
 * messages. The fixture opens the tool through the registry and hands out the window's model,
 * while a recording kernel collects the arcs that a release hands over. A gesture must run press,
 * move, release, because the pending arc exists only between the press and the release. Points are
 * taken from the model's part centres, so the tests don't depend on where the instrument opens.
 * The picture tests add the artwork and read alpha values from the window's canvas.
 */
#include <cmath>

#include "RecordingKernel.h"
#include "ToolFixture.h"
#include "artbank/PicRes.h"
#include "gadgetry/Compasses.h"
#include "interfaces/EventChannels.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/Input.h"

using namespace gadgetry;
using namespace gadgetry::testing;
using osui::gfx::PointF;

namespace {

// Pixels per centimetre at 96 dots per inch: 96 / 2.54 = 37.80, divided by 1.09 gives 34.67, the
// value PixelsPerCm(96) is checked against.
constexpr float kCm = 96 / 2.54f / 1.09f;

// The lead of a pencil at `angle` degrees (clockwise from the positive x axis) about (500, 500).
PointF Lead(float angle) {
    // 57.29579 is the number of degrees in a radian. As y grows downwards, a growing angle runs
    // clockwise on the screen: 90 degrees gives (500, 600), straight below the centre.
    const float a = angle / 57.29579f;
    return {500 + 100 * std::cos(a), 500 + 100 * std::sin(a)};
}

class Compasses : public ToolTest {
protected:
    // The registry toggles the tool, so a second call in the same test would close the window. The
    // reference belongs to the open window and must not be used after it closes.
    CCompasses& Open() {
        tools.RunTool(TOOL_COMPASSES, nullptr);
        EXPECT_NE(CompassesWindow(), nullptr);
        return CompassesWindow()->Model();
    }
    // A drag of the radius button by dx pixels.
    static void SpreadBy(CCompasses& c, float dx) {
        // The button's centre is read once, before the press, because the button moves as the
        // radius changes. The radius changes by dx before snapping and limits apply: from 100, a
        // dx of -100 gives 0.
        const PointF p = c.PartCentre(COMPASSES_RADIUS);
        c.OnPress(p.X, p.Y);
        c.OnMove(p.X + dx, p.Y);
        c.OnRelease(p.X + dx, p.Y);
    }
    // Cuts the point to whole pixels, as mouse messages carry no fractions, so a dragged distance
    // can differ by a pixel from the one computed in floats.
    LPARAM At(PointF p) const { return MAKELPARAM(int(p.X), int(p.Y)); }
    RecordingKernel engine;
};

}  // namespace

TEST(CompassesScale, OneCentimetreAtNinetySixDotsPerInch) {
    EXPECT_NEAR(PixelsPerCm(96), 34.67f, 0.005f);
}

// The start is the end of the arc with the smaller clockwise angle and the sweep is never
// negative: going back from 10 across 0 to 345 moves the start to 345 and gives 25. From 2 round
// to 358 is 356 degrees, within 5 of a full circle, so the sweep becomes 360 and the later lead at
// 20 doesn't change it. Stepping back from 40 to 30 doesn't shorten an arc that already reached
// 40.
TEST(CompassesArc, TheSweepFollowsThePencil) {
    const struct {
        const char* name;
        std::vector<float> leads;  // the first begins the arc
        float start, sweep;
    } cases[] = {
        {"forward", {10, 20, 30}, 10, 20},
        {"forward across 0", {350, 355, 5, 15}, 350, 25},
        {"backward", {10, 5}, 5, 5},
        {"backward across 0", {10, 5, 355, 345}, 345, 25},
        {"closing within 5 degrees locks at 360", {2, 90, 180, 270, 358, 20}, 2, 360},
        {"a step back after a forward step", {10, 40, 30}, 10, 30},
    };
    for (const auto& c : cases) {
        ArcTrack arc(PointF{500, 500}, 100);
        arc.Begin(Lead(c.leads[0]));
        for (size_t i = 1; i < c.leads.size(); ++i) arc.Track(Lead(c.leads[i]));
        EXPECT_NEAR(arc.start, c.start, 0.01f) << c.name;
        EXPECT_NEAR(arc.sweep, c.sweep, 0.01f) << c.name;
    }
}

// The box spans the arc and its centre, widened by 4 px on each side. For 0 to 90 degrees the arc
// runs from (600, 500) to (500, 600), so the box is 496 to 604 both ways. With sweep 0 only the
// point (600, 500) and the centre count, which leaves a height of 8.
TEST(CompassesArc, TheBoundsHoldTheCentreAndThePenMargin) {
    const struct {
        float start, sweep;
        RECT bounds;
    } cases[] = {
        {0, 90, {496, 496, 604, 604}}, {0, 0, {496, 496, 604, 504}}, {180, 180, {396, 396, 604, 504}}};
    for (const auto& c : cases) {
        ArcTrack arc(PointF{500, 500}, 100);
        arc.start = c.start;
        arc.sweep = c.sweep;
        const RECT r = arc.ComputeBounds();
        EXPECT_EQ(r.left, c.bounds.left) << c.start << "+" << c.sweep;
        EXPECT_EQ(r.top, c.bounds.top) << c.start << "+" << c.sweep;
        EXPECT_EQ(r.right, c.bounds.right) << c.start << "+" << c.sweep;
        EXPECT_EQ(r.bottom, c.bounds.bottom) << c.start << "+" << c.sweep;
    }
}

// Snapping reaches at least 0.07 cm but less than 0.2 cm: 4.93 becomes 5.0, while 5.2 stays as it
// is.
TEST_F(Compasses, TheRadiusSnapsToWholeCentimetresAndTheNeedleStays) {
    CCompasses& c = Open();
    EXPECT_FLOAT_EQ(c.radius, 100);
    const PointF needle = c.NeedleOnScreen();
    const struct {
        float cm;
        float expected;
    } cases[] = {{3.05f, 3.0f}, {2.95f, 3.0f}, {3.5f, 3.5f}, {4.93f, 5.0f}, {5.2f, 5.2f}};
    for (const auto& k : cases) {
        // The drag is the difference from the present radius, which the case before may have
        // snapped: after 3.05 the radius is 3.0, so the drag for 2.95 is -0.05 cm.
        SpreadBy(c, k.cm * kCm - c.radius);
        EXPECT_NEAR(c.radius / kCm, k.expected, 0.001f) << k.cm;
        EXPECT_NEAR(c.NeedleOnScreen().X, needle.X, 1.01f) << k.cm;
        EXPECT_NEAR(c.NeedleOnScreen().Y, needle.Y, 1.01f) << k.cm;
    }
}

// The radius is signed. It is held between -600 and 600, and a negative value means that the legs
// have crossed, so passing 0 is no limit.
TEST_F(Compasses, TheRadiusStopsAtTwiceTheLegAndMirrorsPastClosedLegs) {
    CCompasses& c = Open();
    SpreadBy(c, 2000);
    EXPECT_FLOAT_EQ(c.radius, 600);
    // 600 - 650 = -50. At 34.67 px to the centimetre that is -1.44 cm, or -0.57 inch after
    // dividing by 2.54.
    SpreadBy(c, -600 - 50);  // 50 px past closed legs
    EXPECT_FLOAT_EQ(c.radius, -50);
    EXPECT_EQ(c.LengthLabel(), L"-1.44CM");
    EXPECT_GT(c.NeedlePoint().X, 200);  // the needle leg is now on the right
    c.unit = COMPASSES_INCH;
    EXPECT_EQ(c.LengthLabel(), L"-0.57Inch");
    SpreadBy(c, -5000);
    EXPECT_FLOAT_EQ(c.radius, -600);
}

// The drag follows a circle through the press point, whatever its distance from the needle; the
// arc's radius is the compasses' own 100.
TEST_F(Compasses, ATurnedPencilDrawsOneArcOfTheRadiusAboutTheNeedle) {
    CCompasses& c = Open();
    const PointF needle = c.NeedleOnScreen();
    const PointF press = c.PartCentre(COMPASSES_DRAW);
    c.OnPress(press.X, press.Y);
    ASSERT_NE(c.CurrentArc(), nullptr);
    const float r = std::hypot(press.X - needle.X, press.Y - needle.Y),
                a0 = std::atan2(press.Y - needle.Y, press.X - needle.X);
    for (int step = 1; step <= 9; ++step) {
        const float a = a0 - step * 10 / 57.29579f;  // the pencil goes round anticlockwise
        c.OnMove(needle.X + r * std::cos(a), needle.Y + r * std::sin(a));
    }
    // Read before the release, which hands the arc over and clears CurrentArc.
    const float sweep = c.CurrentArc()->sweep;
    // About 29 degrees from the press, well inside the 90 already drawn, so the recorded sweep
    // must still be the one read above.
    c.OnRelease(needle.X + r * std::cos(a0 - 0.5f), needle.Y + r * std::sin(a0 - 0.5f));
    ASSERT_EQ(engine.arcs.size(), 1u);
    const RecordedArc& arc = engine.arcs[0];
    EXPECT_FLOAT_EQ(arc.radius, 100);
    EXPECT_FLOAT_EQ(arc.centreX, needle.X);
    EXPECT_FLOAT_EQ(arc.centreY, needle.Y);
    EXPECT_NEAR(arc.sweep, 90, 1.5f);
    EXPECT_FLOAT_EQ(arc.sweep, sweep);
    EXPECT_LE(arc.bounds.left, LONG(needle.X));
    EXPECT_GE(arc.bounds.right, LONG(needle.X));
    EXPECT_LE(arc.bounds.top, LONG(needle.Y));
    EXPECT_GE(arc.bounds.bottom, LONG(needle.Y));
    EXPECT_EQ(c.CurrentArc(), nullptr);
    // The remainder makes the check independent of whole turns: a rotation of -90 and one of 270
    // both give 0.
    EXPECT_NEAR(std::remainder(c.rotation + 90, 360.0f), 0, 1.5f);  // a quarter turn anticlockwise
}

// A click without a move still hands over an arc, with sweep 0. At radius 0 the press begins none,
// so the count stays at 1 to the end.
TEST_F(Compasses, AClickOnTheDrawingAreaGivesSweepZeroAndRadiusZeroNoArc) {
    CCompasses& c = Open();
    const PointF press = c.PartCentre(COMPASSES_DRAW);
    c.OnPress(press.X, press.Y);
    c.OnRelease(press.X, press.Y);
    ASSERT_EQ(engine.arcs.size(), 1u);
    EXPECT_FLOAT_EQ(engine.arcs[0].sweep, 0);

    SpreadBy(c, -100);
    ASSERT_FLOAT_EQ(c.radius, 0);
    const PointF again = c.PartCentre(COMPASSES_DRAW);
    const float before = c.rotation;
    c.OnPress(again.X, again.Y);
    EXPECT_EQ(c.CurrentArc(), nullptr);
    c.OnMove(again.X + 40, again.Y);
    EXPECT_NE(c.rotation, before);  // it turns, but draws nothing
    c.OnRelease(again.X + 40, again.Y);
    EXPECT_EQ(engine.arcs.size(), 1u);
}

// The unit changes on the release, and only if the pointer is still over the button; dragging 300
// px away cancels the press.
TEST_F(Compasses, TheUnitTogglesOnlyOnAReleaseOverItsButton) {
    CCompasses& c = Open();
    const PointF unit = c.PartCentre(COMPASSES_UNIT);
    EXPECT_EQ(c.HitTest(int(unit.X), int(unit.Y)), COMPASSES_UNIT);
    c.OnPress(unit.X, unit.Y);
    c.OnRelease(unit.X + 300, unit.Y + 300);
    EXPECT_EQ(c.unit, COMPASSES_CM);
    c.OnPress(unit.X, unit.Y);
    c.OnRelease(unit.X, unit.Y);
    EXPECT_EQ(c.unit, COMPASSES_INCH);
    c.OnPress(unit.X, unit.Y);
    c.OnRelease(unit.X, unit.Y);
    EXPECT_EQ(c.unit, COMPASSES_CM);
}

// What lies under the release decides here, not the part that was pressed: the press begins an
// arc, and letting go over the close button discards it instead of handing it to the engine. The
// mouse capture must be given up as well.
TEST_F(Compasses, TheCloseButtonAsksTheHostAndDropsThePendingArc) {
    CCompasses& c = Open();
    CCompassDlg& window = *CompassesWindow();
    EventRecorder released(EVENT_HOST_REQUEST), moved(EVENT_FLOAT_WINDOW);
    const PointF draw = c.PartCentre(COMPASSES_DRAW), close = c.PartCentre(COMPASSES_CLOSE);
    ::SendMessage(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(draw));
    EXPECT_EQ(GetCapture(), window.m_hWnd);
    ASSERT_NE(c.CurrentArc(), nullptr);
    EXPECT_EQ(c.HitTest(int(close.X), int(close.Y)), COMPASSES_CLOSE);
    ::SendMessage(window.m_hWnd, WM_LBUTTONUP, 0, At(close));
    RunUntilIdle();
    EXPECT_EQ(c.CurrentArc(), nullptr);
    EXPECT_TRUE(engine.arcs.empty());
    EXPECT_NE(GetCapture(), window.m_hWnd);
    EXPECT_EQ(released.Count(TOOL_RELEASED_COMPASSES), 1u);
    EXPECT_EQ(moved.Count(FLOAT_EVT_TOOL_MOVED), 1u);
    // The button only sends the host a request to close; HOST_CMD_TOOL_CLOSED comes when the
    // registry itself closes the tool.
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_OPENED, 0},
                                                          {HOST_CMD_COMPASSES_CLOSE, 0}};
    EXPECT_EQ(HostCommands(), expected);
}

TEST_F(Compasses, TheRegistryOpensClosesHidesAndFitsThem) {
    Open();
    ASSERT_NE(CompassesWindow(), nullptr);
    EXPECT_TRUE(CompassesWindow()->IsWindowVisible());
    Util::Event::RaiseEvent(EVENT_TOOL_VISIBILITY, TOOL_EVENT_HIDE, 0);
    EXPECT_FALSE(CompassesWindow()->IsWindowVisible());
    Util::Event::RaiseEvent(EVENT_TOOL_VISIBILITY, TOOL_EVENT_SHOW, 0);
    EXPECT_TRUE(CompassesWindow()->IsWindowVisible());
    tools.ExtendScreen(2560, 1440);
    EXPECT_EQ(CompassesWindow()->Model().canvasWidth, 2560);
    EXPECT_EQ(CompassesWindow()->CanvasHeight(), 1440);
    // Running the open tool again closes it. The host is told of both runs, hence the two
    // WM_HOST_TOOL_RUN messages below.
    tools.RunTool(TOOL_COMPASSES, nullptr);
    EXPECT_EQ(CompassesWindow(), nullptr);
    RunUntilIdle();
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_OPENED, 0},
                                                          {HOST_CMD_TOOL_CLOSED, TOOL_COMPASSES}};
    EXPECT_EQ(HostCommands(), expected);
    EXPECT_EQ(host->Received(WM_HOST_TOOL_RUN).size(), 2u);
}

namespace {

// Loads the artwork before the tool is opened, so that the window has pictures to paint with.
class CompassesPictures : public Compasses {
protected:
    void SetUp() override {
        Compasses::SetUp();
        ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
    }
    // The tools stop first, so no window is left that could paint after the pictures are gone.
    void TearDown() override {
        tools.StopAllTool();
        artbank::EndPictureModule();
        Compasses::TearDown();
    }
    // The pixels lie row by row, so (5, 5) on a canvas 1920 wide is index 9605. The point must lie
    // on the canvas, as the index isn't checked.
    static uint32_t Alpha(const osui::Pixels& canvas, PointF p) {
        return canvas.argb[size_t(p.Y) * canvas.width + size_t(p.X)] >> 24;
    }
};

}  // namespace

TEST_F(CompassesPictures, OnlyTheInstrumentIsPaintedAndTheSpanShowsWhileDragging) {
    CCompasses& c = Open();
    CCompassDlg& window = *CompassesWindow();
    const osui::Pixels& canvas = window.Canvas();
    for (CompassesPart part : {COMPASSES_UNIT, COMPASSES_CLOSE, COMPASSES_ROTATE, COMPASSES_RADIUS})
        EXPECT_GT(Alpha(canvas, c.PartCentre(part)), 200u) << part;
    EXPECT_EQ(Alpha(canvas, PointF{5, 5}), 0u);
    // The middle between the two tips. With legs of 300 and a radius of 100 the tips lie 300 *
    // cos(asin(1/6)) = 295.8 below the hinge at y 90, so y is 385.8.
    const PointF mid = c.ToScreen(PointF{200, 90 + 300 * std::cos(std::asin(100 / 600.0f))});
    EXPECT_EQ(Alpha(canvas, mid), 0u);  // between the legs, nothing while idle
    // The drag below widens the radius from 100 to 3 cm, 104 px. Cut to whole pixels it may be 4
    // or 5 px long, and snapping evens that out to 3.00CM.
    const PointF radius = c.PartCentre(COMPASSES_RADIUS);
    ::SendMessage(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(radius));
    ::SendMessage(window.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(PointF{radius.X + 3 * kCm - 100, radius.Y}));
    const PointF span = c.ToScreen(PointF{200, 90 + 300 * std::cos(std::asin(3 * kCm / 600))});
    EXPECT_EQ(c.LengthLabel(), L"3.00CM");
    EXPECT_GT(Alpha(canvas, span), 0u);  // the red dashed span
    // With COMPASSES_DUMP set to a path, the canvas is saved there as a PNG. This happens before
    // the button is released, so the picture includes the span.
    if (const char* dump = std::getenv("COMPASSES_DUMP")) {
        osui::gfx::Bitmap shot(canvas.width, canvas.height, canvas.width * 4,
                               osui::gfx::PixelFormat32bppPARGB,
                               reinterpret_cast<BYTE*>(const_cast<uint32_t*>(canvas.argb.data())));
        shot.Save(os::FromUtf8(dump).c_str(), &osui::gfx::EncoderPng());
    }
    ::SendMessage(window.m_hWnd, WM_LBUTTONUP, 0, At(PointF{radius.X + 3 * kCm - 100, radius.Y}));
}

// The needle's painted tip is the needle point, whatever the turn: the compasses turn about it and the
// arcs have their centre there.
TEST_F(CompassesPictures, TheNeedlesTipStaysOnTheNeedlePointAsTheyTurn) {
    CCompasses& c = Open();
    CCompassDlg& window = *CompassesWindow();
    const PointF needle = c.NeedleOnScreen();
    // The first pass checks the compasses as they opened, the next two after a drag of the turning
    // handle.
    for (int turn = 0; turn < 3; ++turn) {
        if (turn > 0) {
            // Read afresh on each pass, because the handle moves with the turn. The drag ends on
            // the far side of the needle, at twice the handle's horizontal distance from it.
            const PointF rotate = c.PartCentre(COMPASSES_ROTATE);
            ::SendMessage(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(rotate));
            ::SendMessage(window.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON,
                          At(PointF{needle.X + 2 * (needle.X - rotate.X), rotate.Y + 40.0f * float(turn)}));
            ::SendMessage(window.m_hWnd, WM_LBUTTONUP, 0,
                          At(PointF{needle.X + 2 * (needle.X - rotate.X), rotate.Y + 40.0f * float(turn)}));
            RunUntilIdle();
            ASSERT_NE(c.rotation, 0.0f);
        }
        EXPECT_EQ(c.NeedleOnScreen().X, needle.X);
        EXPECT_EQ(c.NeedleOnScreen().Y, needle.Y);
        // Painted pixels within 3 px of the needle point, and none of the needle further out along its
        // axis beyond the tip.
        const osui::Pixels& canvas = window.Canvas();
        // One painted pixel among the 49 around the needle point is enough, which leaves room for
        // smoothed edges.
        int near = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) near += Alpha(canvas, PointF{needle.X + float(dx), needle.Y + float(dy)}) > 0;
        EXPECT_GT(near, 0) << "turn " << turn << ": the tip is on the needle point";
        const float half = std::asin(c.radius / 600) * 57.29579f;  // the legs open by twice this
        const float t = (c.rotation + half) / 57.29579f;            // the needle leg from hinge to tip
        // 6 px further along the leg's direction (-sin t, cos t). Unturned at radius 100, t is 9.6
        // degrees and the point lies 1 px left of the tip and 5.9 px below it.
        const PointF beyond{needle.X - 6 * std::sin(t), needle.Y + 6 * std::cos(t)};
        EXPECT_EQ(Alpha(canvas, beyond), 0u) << "turn " << turn << ": nothing past the tip";
    }
}
