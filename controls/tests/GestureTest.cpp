// Gesture conversion: scripted points on the manual clock at 1920 x 1080 become pan, zoom and turn
// steps raised on the event bus; inputs joining and leaving; the class made by name.
#include <cmath>
#include <memory>
#include <vector>

#include "groundwork/Kernel.h"
#include "widgetry/GestureConvert.h"
#include "widgetry/Library.h"
#include "wbtesting_ui/UiTest.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Keeps every gesture step raised on the bus and frees its record, as the board engine does.
class StepLog final : public IEventListener {
public:
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override {
        if (wParam != kHostRequestGesture) return 0;
        std::unique_ptr<tagGESTUREINFO> info(reinterpret_cast<tagGESTUREINFO*>(lParam));
        steps.push_back(*info);
        return 0;
    }
    std::vector<tagGESTUREINFO> steps;
};

class Gestures : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(1920, 1080);
        Util::Kernel::InitPlatform();
        Util::Event::ListenEvent(EVENT_HOST_REQUEST, &log);
        CCmdGestureConvert::Instance()->Release();  // a new recogniser takes this screen's thresholds
    }
    void TearDown() override {
        CCmdGestureConvert::Instance()->Release();
        Util::Event::UnlistenEvent(EVENT_HOST_REQUEST, &log);
        Util::Kernel::ExitPlatform();
        UiTest::TearDown();
    }
    void Point(int input, int x, int y) {
        ConvertGestureByPointInfo(key, input, POINT{x, y});
    }
    // Both fingers of a pair, 10 ms after the last points.
    void Pair(POINT a, POINT b) {
        Advance(10);
        Point(1, a.x, a.y);
        Point(2, b.x, b.y);
    }
    // Two fingers on a line through (cx, cy), `radius` from it, the second at `degrees` (y up).
    void Turned(int cx, int cy, double radius, double degrees) {
        const int ox = int(std::lround(radius * std::cos(degrees * kDegree)));
        const int oy = int(std::lround(radius * std::sin(degrees * kDegree)));
        Pair({cx - ox, cy + oy}, {cx + ox, cy - oy});
    }

    StepLog log;
    int keyTarget = 0;
    IFocusMgr* key = reinterpret_cast<IFocusMgr*>(&keyTarget);
};

}  // namespace

TEST_F(Gestures, ThresholdsComeFromThePrimaryScreen) {
    struct Case {
        int width, height, tx, ty;
    };
    for (const Case& c : {Case{1920, 1080, 6, 3}, Case{1366, 768, 4, 2}, Case{299, 299, 0, 0}}) {
        SetScreenSize(c.width, c.height);
        CCmdGestureConvert::Instance()->Release();
        CCmdGestureConvert::Instance();
        EXPECT_EQ(CCmdGestureConvert::ThresholdX(), c.tx) << c.width;
        EXPECT_EQ(CCmdGestureConvert::ThresholdY(), c.ty) << c.height;
    }
}

TEST_F(Gestures, OneInputPansPastTheThreshold) {
    struct Case {
        int dx, dy;
        bool reported;
    };
    for (const Case& c : {Case{6, 0, false}, Case{7, 0, true}, Case{-7, 0, true}, Case{0, 3, false},
                          Case{0, 4, true}, Case{0, 0, false}}) {
        log.steps.clear();
        Point(3, 500, 500);
        Advance(10);
        Point(3, 500 + c.dx, 500 + c.dy);
        ASSERT_EQ(log.steps.size(), c.reported ? 1u : 0u) << c.dx << "," << c.dy;
        if (c.reported) {
            const tagGESTUREINFO& s = log.steps[0];
            EXPECT_EQ(s.key, key);
            EXPECT_EQ(s.dx, float(c.dx));
            EXPECT_EQ(s.dy, float(c.dy));
            EXPECT_EQ(s.scaleX, 1.0f);
            EXPECT_EQ(s.angle, 0.0f);
        }
        RemoveInputID(3);
    }
}

TEST_F(Gestures, APanStepMovesTheReference) {
    Point(1, 100, 100);
    for (int x = 108; x <= 140; x += 8) {
        Advance(16);
        Point(1, x, 100);
    }
    ASSERT_GE(log.steps.size(), 3u);
    float total = 0;
    for (const auto& s : log.steps) total += s.dx;
    EXPECT_LE(total, 40.0f);  // each step from the last reported place, never counted twice
    EXPECT_GE(total, 30.0f);
}

TEST_F(Gestures, TwoFingersMovingApartZoomWithoutPanning) {
    Point(1, 900, 540);
    Point(2, 1020, 540);
    for (int step = 1; step <= 10; ++step) Pair({900 - 4 * step, 540}, {1020 + 4 * step, 540});
    bool zoomed = false;
    for (const auto& s : log.steps) {
        EXPECT_EQ(s.dx, 0.0f);
        EXPECT_EQ(s.dy, 0.0f);
        EXPECT_EQ(s.scaleX, s.scaleY);
        if (s.scaleX > 1.0f) zoomed = true;
        EXPECT_GE(s.scaleX, 1.0f);
    }
    EXPECT_TRUE(zoomed);
}

TEST_F(Gestures, TurnsOfHalfADegreeAreIgnoredAndOfTwoDegreesReported) {
    struct Case {
        double from, by;
        bool reported;
    };
    for (const Case& c : {Case{20, 0.5, false}, Case{20, 2.0, true}, Case{20, -2.0, true}, Case{359, 2.0, true},
                          Case{1, -2.0, true}}) {
        log.steps.clear();
        Turned(960, 540, 800, c.from);
        Turned(980, 540, 800, c.from);  // a pan records the first frame
        log.steps.clear();
        Turned(980, 540, 800, c.from + c.by);
        RemoveInputID(1);
        if (!c.reported) {
            EXPECT_TRUE(log.steps.empty()) << c.from << " by " << c.by;
            continue;
        }
        ASSERT_EQ(log.steps.size(), 1u) << c.from << " by " << c.by;
        // Counter-clockwise on the screen (y down) is a negative step; across 0 degrees it stays small.
        EXPECT_NEAR(log.steps[0].angle, -c.by, 0.45) << c.from << " by " << c.by;
        EXPECT_EQ(log.steps[0].scaleX, 1.0f);
    }
}

TEST_F(Gestures, AThirdInputStartsTheHistoriesAgainAndAFifthStopsTheSteps) {
    Point(1, 800, 500);
    Point(2, 1000, 500);
    Pair({820, 500}, {1020, 500});
    Pair({840, 500}, {1040, 500});
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.steps[0].dx, 20.0f);

    log.steps.clear();
    Advance(10);
    Point(3, 900, 800);  // joins: nothing until every input has moved
    EXPECT_TRUE(log.steps.empty());
    for (int step = 1; step <= 2; ++step) {
        Advance(10);
        Point(1, 840 + 20 * step, 500);
        Point(2, 1040 + 20 * step, 500);
        Point(3, 900 + 20 * step, 800);
    }
    ASSERT_EQ(log.steps.size(), 2u);  // frames are kept: the first two inputs' midpoint moved
    EXPECT_EQ(log.steps[1].dx, 20.0f);

    log.steps.clear();
    Point(4, 100, 100);
    Point(5, 200, 100);
    for (int step = 1; step <= 3; ++step) {
        Advance(10);
        for (int input = 1; input <= 5; ++input) Point(input, 300 + 20 * step + input * 50, 300);
    }
    EXPECT_TRUE(log.steps.empty());  // more than four inputs report nothing
}

TEST_F(Gestures, LiftingOneFingerEndsTheGestureAndTheNextPointStartsANewOne) {
    Point(1, 800, 500);
    Point(2, 1000, 500);
    Pair({820, 500}, {1020, 500});
    EXPECT_EQ(CCmdGestureConvert::Instance()->GestureCount(), 1u);
    RemoveInputID(2);
    EXPECT_EQ(CCmdGestureConvert::Instance()->GestureCount(), 0u);
    log.steps.clear();
    Advance(10);
    Point(1, 600, 300);  // a new reference, far from the old one
    Advance(10);
    Point(1, 607, 300);
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.steps[0].dx, 7.0f);
}

TEST_F(Gestures, InputZeroJoinsOnlyAnEmptyGesture) {
    Point(0, 500, 500);  // the mouse alone pans
    Advance(10);
    Point(0, 510, 500);
    ASSERT_EQ(log.steps.size(), 1u);
    RemoveInputID(0);

    log.steps.clear();
    Point(1, 500, 500);
    Point(0, 700, 700);  // dropped: the gesture stays one input
    Advance(10);
    Point(1, 510, 500);
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.steps[0].dx, 10.0f);
}

TEST_F(Gestures, APointWithoutKeyOrGestureIsDropped) {
    ConvertGestureByPointInfo(nullptr, 4, POINT{10, 10});
    EXPECT_EQ(CCmdGestureConvert::Instance()->GestureCount(), 0u);
    Point(4, 10, 10);
    Advance(10);
    ConvertGestureByPointInfo(nullptr, 4, POINT{30, 10});  // a held input keeps its own gesture's key
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.steps[0].key, key);
}

TEST_F(Gestures, DirectionsArePackedAsDegreesAndMinutes) {
    struct Case {
        int x2, y2;
        float packed;
    };
    for (const Case& c : {Case{10, 0, 0.0f}, Case{0, -10, 90.0f}, Case{-10, 0, 180.0f}, Case{0, 10, 270.0f},
                          Case{0, 0, 0.0f}, Case{8616, -5075, 30.30f}}) {
        EXPECT_NEAR(CCmdGestureConvert::DirectionAngle(0, 0, c.x2, c.y2), c.packed, 0.011) << c.x2 << "," << c.y2;
    }
}

TEST_F(Gestures, TheRecogniserIsMadeByNameOnce) {
    IKernelService* first = CreateClassInstance(L"CCmdGestureConvert");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CreateClassInstance(L"CCmdGestureConvert"), first);
    EXPECT_EQ(first->Init(), 0);
    EXPECT_EQ(CreateClassInstance(L"CCmdGestureConverter"), nullptr);
    EXPECT_EQ(CreateClassInstance(nullptr), nullptr);
}
