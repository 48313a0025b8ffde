/*
 * Checks how measured or stored corner points become a calibration and how light positions then
 * map to the screen. Each test starts with one connected simulated frame whose device information
 * has been read. Most tests feed in five samples, calibrate, and compare the resulting block or
 * the mapped positions with hand-worked values. The last one runs a capture wait on a second
 * thread while the test queues touches for it. Mapped coordinates run from 0 to 65535 whatever the
 * screen size.
 */
#include <cmath>

#include "SimFixture.h"
#include "wbtesting/Waits.h"

namespace quorvel {
namespace {

using testing_support::SimFrameTest;
using testing_support::StandardModel;

class CalibrationTest : public SimFrameTest {
protected:
    void SetUp() override {
        SimFrameTest::SetUp();
        AddFrame();
        Connect();
        // Calibration needs the device information: FailedCalibrationLeavesTheOldOne shows that it
        // is refused once this has been cleared.
        ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    }
    // The order matters to the expectations: corners 0 to 3 go round the rectangle from (x0, y0)
    // by way of (x1, y0), and sample 4 is the centre.
    static void Measured(_TOUCH_SAMPLE m[5], double x0, double y0, double x1, double y1) {
        m[0] = {x0, y0, 0};
        m[1] = {x1, y0, 0};
        m[2] = {x1, y1, 0};
        m[3] = {x0, y1, 0};
        m[4] = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    }
    // Turns a mapped coordinate into pixels: 32767.5 on a width of 1920 gives 960.
    static double Pixel(double absolute, double size) { return absolute / 65535 * size; }
};

TEST_F(CalibrationTest, RectangleFromFourCornersReproducesTheExampleAndMapsCorners) {
    _TOUCH_SAMPLE m[5];
    Measured(m, 10, 8, 50, 40);
    ASSERT_EQ(CalibrateByCorners(0, m, CAL_RECTANGLE, 0, 240, 135, 1680, 945, 960, 540, 1920, 1080),
              RESULT_OK);
    const _CALIBRATION_BLOCK c = GetCalibration(0);
    // The targets lie 240 pixels inside the screen edges, and 40 lights cover 1680 - 240 = 1440
    // pixels. The margin is thus 240 * 40 / 1440 = 6.67 lights on either side, and the full width
    // is 53.33 lights.
    EXPECT_NEAR(c.points[0].x, 10 - 240.0 * 40 / 1440, 1e-9);  // 3.33
    EXPECT_NEAR(c.points[2].x, 50 + 240.0 * 40 / 1440, 1e-9);  // 56.67
    EXPECT_NEAR(c.points[0].y, 8 - 135.0 * 32 / 810, 1e-9);
    EXPECT_NEAR(c.xScale, 65535 / (160.0 / 3), 1e-9);
    EXPECT_EQ(GetAxesSwapped(0), 0);
    // The edge calibration keeps the measured rectangle itself, without the extension to the
    // screen edges.
    const _CALIBRATION_BLOCK target = GetEdgeCalibration(0);
    EXPECT_DOUBLE_EQ(target.points[2].x, 50);
    EXPECT_DOUBLE_EQ(target.points[2].y, 40);
    const double targets[4][2] = {{240, 135}, {1680, 135}, {1680, 945}, {240, 945}};
    for (int i = 0; i < 4; ++i) {
        double x, y;
        MapLightToScreen(0, m[i].x, m[i].y, &x, &y);
        EXPECT_NEAR(Pixel(x, 1920), targets[i][0], 1) << i;
        EXPECT_NEAR(Pixel(y, 1080), targets[i][1], 1) << i;
    }
}

TEST_F(CalibrationTest, SwappedAxesMapCornersToo) {
    // The frame's x lights run down the screen and its y lights across it.
    _TOUCH_SAMPLE m[5] = {{8, 10, 0}, {8, 50, 0}, {40, 50, 0}, {40, 10, 0}, {24, 30, 0}};
    ASSERT_EQ(CalibrateByCorners(0, m, CAL_RECTANGLE, 0, 240, 135, 1680, 945, 960, 540, 1920, 1080),
              RESULT_OK);
    // From sample 0 to sample 1 only y changes, 10 to 50, while the target moves only in x, 240 to
    // 1680. That is the sign of swapped axes.
    EXPECT_EQ(GetAxesSwapped(0), 1);
    const double targets[4][2] = {{240, 135}, {1680, 135}, {1680, 945}, {240, 945}};
    for (int i = 0; i < 4; ++i) {
        double x, y;
        MapLightToScreen(0, m[i].x, m[i].y, &x, &y);
        EXPECT_NEAR(Pixel(x, 1920), targets[i][0], 1) << i;
        EXPECT_NEAR(Pixel(y, 1080), targets[i][1], 1) << i;
    }
}

TEST_F(CalibrationTest, FailedCalibrationLeavesTheOldOne) {
    _TOUCH_SAMPLE good[5];
    Measured(good, 10, 8, 50, 40);
    ASSERT_EQ(CalibrateByCorners(0, good, CAL_RECTANGLE, 0, 240, 135, 1680, 945, 960, 540, 1920, 1080),
              RESULT_OK);
    // A copy taken before the failures, so that each refused attempt can be compared with it.
    const _CALIBRATION_BLOCK before = GetCalibration(0);
    struct Case {
        double x0, y0, x1, y1;
        int kind;
    } cases[] = {
        {10, 8, 10.5, 40, CAL_RECTANGLE}, {10, 8, 50, 8.5, CAL_RECTANGLE}, {8, 10, 8.5, 50, CAL_RECTANGLE}};
    // Each case has one side only half a light long: x in the first and third, y in the second.
    for (const Case& c : cases) {
        _TOUCH_SAMPLE m[5];
        Measured(m, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(CalibrateByCorners(0, m, c.kind, 0, 240, 135, 1680, 945, 960, 540, 1920, 1080),
                  RESULT_SPAN_TOO_SMALL);
        const _CALIBRATION_BLOCK after = GetCalibration(0);
        EXPECT_EQ(after.kind, before.kind);
        EXPECT_DOUBLE_EQ(after.points[0].x, before.points[0].x);
        EXPECT_DOUBLE_EQ(after.xScale, before.xScale);
        EXPECT_EQ(GetAxesSwapped(0), 0);
    }
    _TOUCH_SAMPLE m[5];
    Measured(m, 10, 8, 50, 40);
    EXPECT_EQ(CalibrateByCorners(0, m, CAL_RECTANGLE, 0, 240, 135, 240, 945, 960, 540, 1920, 1080),
              RESULT_SPAN_TOO_SMALL);  // targets on one spot
    // The same samples and targets were accepted at the start of the test, so only the cleared
    // device information can cause this refusal.
    ClearDeviceInfo(0);
    EXPECT_EQ(CalibrateByCorners(0, m, CAL_RECTANGLE, 0, 240, 135, 1680, 945, 960, 540, 1920, 1080),
              RESULT_SPAN_TOO_SMALL);
}

TEST_F(CalibrationTest, StoredCalibrationKinds) {
    // Each word packs x in the low 16 bits and y in the high 16, in hundredths of a light: 1000
    // and 800 mean (10, 8).
    const uint32_t rect[5] = {1000u | (800u << 16), 5000u | (800u << 16), 5000u | (4000u << 16),
                              1000u | (4000u << 16), 4u | (100u << 16)};
    ApplyStoredCalibration(0, rect);
    _CALIBRATION_BLOCK c = GetCalibration(0);
    EXPECT_EQ(c.kind, CAL_RECTANGLE);
    EXPECT_DOUBLE_EQ(c.points[4].x, 0);
    EXPECT_DOUBLE_EQ(c.points[0].x, 10);
    // Stored corners are used as they are, with no margin added: 50 - 10 = 40 lights span the full
    // range.
    EXPECT_DOUBLE_EQ(c.xScale, 65535 / 40.0);
    EXPECT_EQ(GetAxesSwapped(0), 0);
    // Here the fifth word is a point inside the corners, (30, 24), and the result is a five-point
    // calibration instead of a rectangle.
    const uint32_t five[5] = {1000u | (800u << 16), 5000u | (900u << 16), 5100u | (4000u << 16),
                              900u | (4100u << 16), 3000u | (2400u << 16)};
    ApplyStoredCalibration(0, five);
    c = GetCalibration(0);
    EXPECT_EQ(c.kind, CAL_FIVE_POINT);
    // Diagonal E joins corner 0 at (10, 8) to corner 2 at (51, 40), hence 41 by 32.
    EXPECT_DOUBLE_EQ(c.lines[DIAGONAL_E].length, std::hypot(41.0, 32.0));
    double x, y;
    MapLightToScreen(0, 10, 8, &x, &y);  // corner 0 maps to the origin
    EXPECT_NEAR(x, 0, 1);
    EXPECT_NEAR(y, 0, 1);
    MapLightToScreen(0, 51, 40, &x, &y);
    EXPECT_NEAR(x, 65535, 1);
    EXPECT_NEAR(y, 65535, 1);
}

TEST_F(CalibrationTest, FivePointCornersLieBeyondTheMeasuredOnes) {
    _TOUCH_SAMPLE m[5] = {{20, 15, 0}, {180, 15, 0}, {180, 105, 0}, {20, 105, 0}, {100, 60, 0}};
    // The target coordinates are all 0 and the call still succeeds, whereas a rectangle
    // calibration is refused when its target has no width.
    ASSERT_EQ(CalibrateByCorners(0, m, CAL_FIVE_POINT, 0, 0, 0, 0, 0, 0, 0, 1920, 1080), RESULT_OK);
    const _CALIBRATION_BLOCK c = GetCalibration(0);
    EXPECT_EQ(c.kind, CAL_FIVE_POINT);
    EXPECT_LT(c.points[0].x, 20);
    EXPECT_LT(c.points[0].y, 15);
    EXPECT_GT(c.points[2].x, 180);
    // The extended corner must stay between the centres of the outermost lights, 0.5 and 199.5.
    EXPECT_GE(c.points[2].x, 0.5);
    EXPECT_LE(c.points[2].x, 199.5);
    EXPECT_DOUBLE_EQ(c.points[4].x, 100);
    double x, y;
    MapLightToScreen(0, 100, 60, &x, &y);  // the centre is the middle of the screen
    EXPECT_NEAR(x, 32767.5, 1);
    EXPECT_NEAR(y, 32767.5, 1);
}

TEST_F(CalibrationTest, MarginsAndClamping) {
    SetDefaultCalibration(0, 199.5, 119.5);
    double x, y;
    MapLightToScreen(0, 0, 0, &x, &y);
    // The default calibration runs backwards, so light 0 lies past the far end and is clamped to
    // 65535. Light 300 lies past the near end and gives 0.
    EXPECT_DOUBLE_EQ(x, 65535);
    MapLightToScreen(0, 300, -4, &x, &y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 65535);
    CalibrationSnapshot s = TakeCalibrationSnapshot(0);
    s.edgeMarginFlag = 1;
    s.calibration.xStart = 6553;
    s.calibration.xSpan = 52429;
    s.calibration.yStart = 0;
    s.calibration.ySpan = 65535;
    MapWithSnapshot(s, 0, 0, &x, &y);
    // Light 0 is at the far end, so the margins give xStart + xSpan = 6553 + 52429 = 58982 instead
    // of 65535.
    EXPECT_DOUBLE_EQ(x, 58982);
}

TEST_F(CalibrationTest, CalibrationBlockChoice) {
    _TOUCH_SAMPLE m[5];
    Measured(m, 10, 8, 50, 40);
    ASSERT_EQ(CalibrateByCorners(0, m, CAL_RECTANGLE, 10, 240, 135, 1680, 945, 960, 540, 1920, 1080),
              RESULT_OK);
    // Target layout 10 widens the stored target rectangle by 1.375 times its size on each side.
    EXPECT_DOUBLE_EQ(GetEdgeCalibration(0).points[0].x, 10 - 1.375 * 40);
    EXPECT_DOUBLE_EQ(GetCalibrationBlock(0, 0).points[0].x, GetCalibration(0).points[0].x);  // format 0
}

TEST_F(CalibrationTest, WaitForAPointEndsOnCancelTimeoutOrACapturedPoint) {
    SetCalibrationCancel(1);
    int frame = -1;
    _TOUCH_SAMPLE p{};
    // The cancel flag is set before the wait begins, so the wait must notice it without a touch or
    // a timeout.
    EXPECT_EQ(WaitCalibrationPoint(&frame, &p), RESULT_CALIBRATION_CANCELLED);
    SetCalibrationCancel(0);
    EXPECT_EQ(WithTimePassing([&] { return WaitCalibrationPoint(&frame, &p); }), RESULT_NO_REPLY);
    EXPECT_EQ(GetCaptureInfo(0).ready, 1);  // the collectors stay stopped until the next wait

    StartPointCapture();
    EXPECT_EQ(frames[0]->WrittenCount(CMD_START_CAPTURE), 3u);
    // The thread writes frame and p, so they may be read only after get(). If an assertion returns
    // early, the future from std::async blocks in its destructor until the thread ends, while both
    // variables still exist.
    auto waiting = std::async(std::launch::async, [&] { return WaitCalibrationPoint(&frame, &p); });
    // The wait has cleared the flags.
    ASSERT_TRUE(wbtesting::WaitUntil([] { return !GetCaptureInfo(0).ready; }));
    for (int i = 0; i < 20; ++i) frames[0]->QueueNoTouch(static_cast<uint16_t>(i));        // lifted first
    for (int i = 0; i < 50; ++i) frames[0]->QueueTouch({testing_support::At(90, 30)}, 0);  // skipped
    for (int i = 0; i < 130; ++i) frames[0]->QueueTouch({testing_support::At(i % 2 ? 100 : 102, 60)}, 0);
    ASSERT_EQ(waiting.get(), RESULT_OK);
    EXPECT_EQ(frame, 0);
    // The alternating 102 and 100 average 101, and the expected point is one higher on both axes:
    // 102, and 61 for the constant 60. Had the touches at (90, 30) been counted, both values would
    // be lower.
    EXPECT_NEAR(p.x, 102, 0.01);
    EXPECT_NEAR(p.y, 61, 1e-9);
    EXPECT_TRUE(injector.Events().empty());  // captured touches are not input
    StopPointCapture();
}

}  // namespace
}  // namespace quorvel
