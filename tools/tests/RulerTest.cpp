/*
 * Exercises the ruler both as a bare CRulerEx driven by direct presses, moves and releases, and as
 * a window opened and closed through the tool registry. Points on its buttons are given relative
 * to the body and turned into screen points with ToScreen before they are pressed. Ruler.ini links
 * one opening with the next: it is read when a ruler is built and written when the tool closes, so
 * tests fill it before construction and read it after closing.
 */
#include <cmath>

#include "ToolFixture.h"
#include "gadgetry/CustomMenu.h"
#include "gadgetry/Geometry.h"
#include "gadgetry/Ruler.h"
#include "interfaces/EventChannels.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

class Ruler : public ToolTest {
protected:
    CRulerEx Make() { return CRulerEx(1920, 1080); }
};

// The screen point at that bearing (degrees clockwise from up) and distance from `centre`.
POINT AtBearing(POINT centre, double bearing, double distance) {
    // Screen y grows downwards, hence the minus before the cosine: from (0, 0) at distance 100,
    // bearing 0 gives (0, -100) and bearing 90 gives (100, 0).
    const double t = bearing / 57.29578;
    return {LONG(std::lround(centre.x + distance * std::sin(t))), LONG(std::lround(centre.y - distance * std::cos(t)))};
}

}  // namespace

TEST_F(Ruler, StoredWidthGivesTheBodyLength) {
    // A missing or zero width falls back to 751, 300 is raised to 480, and 900 is taken as it
    // stands.
    const struct {
        const char* settings;
        int width;
    } cases[] = {{"", 751}, {"[RULER]\nwidth=0\n", 751}, {"[RULER]\nwidth=300\n", 480}, {"[RULER]\nwidth=900\n", 900}};
    for (const auto& c : cases) {
        WriteSettings("Ruler.ini", c.settings);
        const CRulerEx ruler = Make();
        EXPECT_EQ(ruler.body.right - ruler.body.left, c.width) << c.settings;
        EXPECT_EQ(ruler.body.left, 100);
        EXPECT_EQ(ruler.body.top, 1080 - 270);
        EXPECT_EQ(ruler.pivot.x, 126);
    }
}

TEST_F(Ruler, TurningSnapsToTheRightAnglesAndTheLabelReadsTheRest) {
    CRulerEx ruler = Make();
    const POINT button = ruler.ToScreen({ruler.body.right - 55, ruler.body.top + 90});
    const POINT centre{ruler.pivot.x + ruler.offset.x, ruler.pivot.y + ruler.offset.y};
    // The ruler's angle is the change of bearing since the press, so the turns below are added to
    // the button's own starting bearing.
    const double start = GetLineAngle(float(centre.x), float(centre.y), float(button.x), float(button.y));
    const double distance = std::hypot(button.x - centre.x, button.y - centre.y);
    ruler.OnPress(MK_LBUTTON, button.x, button.y);
    ASSERT_TRUE(ruler.rotating);
    // Angles close to a right angle are pulled onto it, 90.9 to 90, while 92 is far enough off to
    // stay. The label counts the other way round, 360 - 92 = 268, yet shows 0.0 and not 360.0 when
    // nothing is turned.
    const struct {
        double turn;
        float angle;
        const wchar_t* label;
    } steps[] = {{0.8, 0, L"0.0\u00B0"}, {90.9, 90, L"270.0\u00B0"}, {92, 92, L"268.0\u00B0"}, {180.5, 180, L"180.0\u00B0"}};
    for (const auto& s : steps) {
        const POINT p = AtBearing(centre, start + s.turn, distance);
        ruler.OnMove(MK_LBUTTON, p.x, p.y);
        EXPECT_NEAR(ruler.angle, s.angle, 0.05) << s.turn;
        EXPECT_EQ(ruler.AngleLabel(), s.label) << s.turn;
    }
    EXPECT_FALSE(ruler.OnRelease(MK_LBUTTON, 0, 0));
}

TEST_F(Ruler, ResizingStaysBetweenTheShortestLengthAndThePicture) {
    CRulerEx ruler = Make();
    const POINT button = ruler.ToScreen({ruler.body.right - 105, ruler.body.top + 90});
    ruler.OnPress(MK_LBUTTON, button.x, button.y);
    ASSERT_TRUE(ruler.resizing);
    ruler.OnMove(MK_LBUTTON, button.x + 100, button.y);
    EXPECT_EQ(ruler.body.right - ruler.body.left, 851);
    // 751 - 900 would be negative, so the length is held at kMinWidth.
    ruler.OnMove(MK_LBUTTON, button.x - 900, button.y);
    EXPECT_EQ(ruler.body.right - ruler.body.left, CRulerEx::kMinWidth);
    ruler.OnMove(MK_LBUTTON, button.x + 3000, button.y);
    EXPECT_EQ(ruler.body.right - ruler.body.left, CRulerEx::kPictureWidth);
}

TEST_F(Ruler, AShrinkingScreenBringsTheRulerBack) {
    CRulerEx ruler(3840, 2160);
    ruler.offset = {3000, 100};
    ruler.ExtendScreen(1920, 1080);
    // An x offset of 3000 lies past a screen 1920 wide and is pulled in; the y offset of 100 still
    // fits and is left alone.
    EXPECT_EQ(ruler.offset.x, 1090);
    EXPECT_EQ(ruler.offset.y, 100);
    EXPECT_EQ(ruler.canvasWidth, 1920);
}

TEST_F(Ruler, StoppingForgetsThePlaceAndTogglingOffKeepsIt) {
    // The stopping case comes first because the reopening after the loop must find the settings
    // that toggling off wrote last.
    const struct {
        bool stop;
        const char* expected;
    } cases[] = {{true, "offCx=0"}, {false, "offCx=40"}};
    for (const auto& c : cases) {
        tools.RunTool(TOOL_RULER, nullptr);
        ASSERT_NE(RulerWindow(), nullptr);
        RulerWindow()->Ruler().offset = {40, -20};
        RulerWindow()->Ruler().angle = 90;
        if (c.stop)
            tools.StopTool(TOOL_RULER);
        else
            tools.RunTool(TOOL_RULER, nullptr);
        const std::string saved = ReadSettings("Ruler.ini");
        EXPECT_NE(saved.find(c.expected), std::string::npos) << saved;
        EXPECT_NE(saved.find(c.stop ? "angle=0.000000" : "angle=90.000000"), std::string::npos) << saved;
        EXPECT_NE(saved.find("width=751"), std::string::npos) << saved;
    }
    tools.RunTool(TOOL_RULER, nullptr);
    EXPECT_EQ(RulerWindow()->Ruler().offset.x, 40) << "reopens where it was toggled off";
    EXPECT_EQ(RulerWindow()->Ruler().angle, 90);
}

TEST_F(Ruler, TheUnitButtonSwitchesAndTheUnitIsStored) {
    tools.RunTool(TOOL_RULER, nullptr);
    CRulerEx& ruler = RulerWindow()->Ruler();
    const POINT unit = ruler.ToScreen({ruler.body.left + 40, ruler.body.top + 87});
    wbtesting::Input::Click(unit);
    EXPECT_EQ(ruler.unit, 1);
    // The length is kept in centimetres and converted when the label is asked for: 2.54 / 2.54 =
    // 1.0 inch.
    ruler.length = 2.54f;
    EXPECT_EQ(ruler.LengthLabel(), L"1.0Inch");
    tools.StopTool(TOOL_RULER);
    EXPECT_NE(ReadSettings("Ruler.ini").find("rulerStyle=1"), std::string::npos);
}

TEST_F(Ruler, ALineRaisesNoReleaseEventAndAMoveDoes) {
    tools.RunTool(TOOL_RULER, nullptr);
    const CRulerEx& ruler = RulerWindow()->Ruler();
    // The recorders start after the tool is open, so nothing raised by the opening is counted.
    EventRecorder released(EVENT_HOST_REQUEST), moved(EVENT_FLOAT_WINDOW);
    const int edge = ruler.body.top + 12;  // on the scale, below the line it draws along
    wbtesting::Input::Drag({300, edge}, {600, edge});
    EXPECT_EQ(released.Count(TOOL_RELEASED_RULER), 0u);
    EXPECT_GE(moved.Count(FLOAT_EVT_TOOL_MOVED), 2u);
    EXPECT_TRUE(ruler.lineCommitted);
    const int body = ruler.body.top + 60;
    wbtesting::Input::Drag({400, body}, {450, body - 30});
    EXPECT_EQ(released.Count(TOOL_RELEASED_RULER), 1u);
    EXPECT_EQ(ruler.offset.x, 50);
    EXPECT_EQ(ruler.offset.y, -30);
}

TEST_F(Ruler, TheLengthOfALineFollowsTheScreenResolution) {
    const CRulerEx ruler = Make();
    EXPECT_NEAR(ruler.LineLengthCm({0, 0}, {96, 0}), 2.54 * 1.09, 1e-3);
    const osui::ScreenPhysics dense{192, 192, 0, 0};
    // The ruler was built before this change, so it must look the resolution up when it measures:
    // 192 pixels at 192 per inch are again one inch.
    osui::SetScreenPhysicsForTests(&dense);
    EXPECT_NEAR(ruler.LineLengthCm({0, 0}, {192, 0}), 2.54 * 1.09, 1e-3);
}

TEST_F(Ruler, HoverCursorsComeFromTheLibrarysPack) {
    CRulerEx ruler = Make();
    // Without this check a pack that failed to load could make both sides of the comparisons below
    // null, and they would pass.
    ASSERT_NE(LibraryCursor(IDC_PENCIL), nullptr) << "gadgetry.pack holds the cursors";
    const struct {
        POINT body;
        unsigned cursor;
    } cases[] = {{{300, 815}, IDC_PENCIL}, {{ruler.body.right - 55, ruler.body.top + 90}, IDC_GRAB},
                 {{ruler.body.right - 105, ruler.body.top + 90}, IDC_RESIZE}, {{500, 900}, IDC_MOVE}};
    for (const auto& c : cases) {
        const POINT p = ruler.ToScreen(c.body);
        ruler.OnMove(0, p.x, p.y);
        EXPECT_EQ(ruler.hoverCursor, LibraryCursor(c.cursor)) << c.cursor;
    }
}
