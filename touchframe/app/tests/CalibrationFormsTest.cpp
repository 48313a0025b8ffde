// The target windows, the screen form's options and screen bytes, the standard and the accurate
// calibration runs on simulated frames with scripted dwell touches.
#include <gtest/gtest.h>

#include "osui/Input.h"

#include <cstring>
#include <future>
#include <thread>

#include "../../tests/SimFixture.h"
#include "quorvelapp/DirectForm.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/ScreenForm.h"

namespace {

using namespace quorvel;
using testing_support::At;

int ShapesOfColour(const std::vector<Shape>& shapes, uint32_t colour) {
    int n = 0;
    for (const auto& s : shapes) n += s.colour == colour;
    return n;
}

TEST(DirectTargetTest, PromptSizeAndPlaceFollowTheTextLength) {
    ResetLanguageForTests();
    PutLanguageText("FormDirect.DirectRightTop", std::string(30, 'a').c_str());
    const struct {
        uint8_t narrow;
        int size, x;
    } cases[] = {{0, 12, 34}, {1, 15, 116}};
    for (const auto& c : cases) {
        DirectForm form;
        form.narrowTextFlag = c.narrow;
        std::vector<Shape> out;
        form.DrawTargetPrompt(out, "FormDirect.DirectRightTop");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].fontSize, c.size);
        EXPECT_EQ(out[0].x1, c.x);
        EXPECT_EQ(out[0].y1, 281 / 2 - 100);
    }
    ResetLanguageForTests();
}

TEST(DirectTargetTest, RecordsDrawRingsCrossOrADiscAndNothingWhenNotShown) {
    DirectForm form;
    form.paintOff = 0;
    form.targets[0] = {100, 50, 0, 1};  // not shown: no trace even when done
    EXPECT_TRUE(form.PaintShapes().empty());
    form.targets[0] = {100, 50, 1, 0};
    auto shapes = form.PaintShapes();
    ASSERT_EQ(shapes.size(), 4u);  // inner ring, two cross lines, outer ring (no prompt text)
    EXPECT_EQ(shapes[1].x1, 90);
    EXPECT_EQ(shapes[1].x2, 140);
    EXPECT_EQ(shapes[3].x1, 90);
    EXPECT_EQ(shapes[3].x2, 140);
    EXPECT_FALSE(shapes[3].filled);
    form.targets[0].done = 1;
    shapes = form.PaintShapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_TRUE(shapes[0].filled);
    form.paintOff = 1;
    EXPECT_TRUE(form.PaintShapes().empty());
}

TEST(DirectTargetTest, TheCurrentClusterTargetIsMissingFromEverySecondPaint) {
    DirectNewForm form;
    const TargetPosition p[3] = {{10, 10}, {100, 10}, {200, 10}};
    form.SetClusterTargets(p, 3);
    form.SetClusterTargetState(1, CLUSTER_CURRENT);
    form.SetClusterTargetState(2, CLUSTER_DONE);
    for (int paint = 0; paint < 4; ++paint) {
        const auto shapes = form.PaintClusterTargets();
        EXPECT_EQ(ShapesOfColour(shapes, TARGET_BLACK), 4);  // the pending one, always
        EXPECT_EQ(ShapesOfColour(shapes, TARGET_BLUE), 1);   // the done disc, always
        EXPECT_EQ(ShapesOfColour(shapes, TARGET_RED), form.clusterBlink ? 4 : 0);
    }
    form.Close();
    EXPECT_TRUE(form.PaintClusterTargets().empty());
}

TEST(DirectTargetTest, EscapeOnEitherWindowSetsTheCancel) {
    SetCalibrationCancel(0);
    DirectForm direct;
    direct.OnKeyDown(27);
    EXPECT_EQ(GetCalibrationCancel(), 1);
    SetCalibrationCancel(0);
    DirectNewForm cluster;
    cluster.OnKeyDown(65);
    EXPECT_EQ(GetCalibrationCancel(), 0);
    cluster.OnKeyDown(27);
    EXPECT_EQ(GetCalibrationCancel(), 1);
    SetCalibrationCancel(0);
}

TEST(MakeTargetClusterTest, FiveAroundThePointAveragingToIt) {
    TargetPosition p[5];
    MakeTargetCluster(p, 225, 120);
    const int expected[5][2] = {{175, 70}, {275, 70}, {175, 170}, {275, 170}, {225, 120}};
    int sx = 0, sy = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p[i].x, expected[i][0]);
        EXPECT_EQ(p[i].y, expected[i][1]);
        sx += p[i].x;
        sy += p[i].y;
    }
    EXPECT_EQ(sx / 5, 225);
    EXPECT_EQ(sy / 5, 120);
}

class ScreenBytesTest : public testing_support::SimFrameTest {};

TEST_F(ScreenBytesTest, AreaAndBytesByRun) {
    using Bytes = std::array<uint8_t, 7>;
    const std::vector<osui::MonitorInfo> three = {{{0, 0, 1920, 1080}, {}, true},
                                                  {{1920, 0, 3200, 1024}, {}, false},
                                                  {{-1600, 0, 0, 900}, {}, false}};
    const struct {
        std::vector<osui::MonitorInfo> monitors;
        int mode, partition, index, parts;
        bool byHeight;
        TargetArea area;
        Bytes bytes;
    } cases[] = {
        {{}, 1, 1, 0, 1, false, {0, 0, 1920, 1080}, {0, 16, 0, 16, 0, 17, 0}},  // the plain run
        {{}, 1, 1, 1, 3, true, {0, 360, 1920, 360}, {1, 49, 0, 0, 49, 0, 50}},  // Senior, 3 by height
        {{}, 1, 0, 0, 1, false, {0, 0, 1920, 1080}, {0, 0, 0, 0, 0, 0, 0}},
        {three, 2, 0, 2, 1, false, {-1600, 0, 1600, 900}, {0, 0, 18, 0, 0, 0, 0}},  // its real left edge
        {three, 2, 0, 1, 2, false, {1920, 0, 1280, 1024}, {0, 0, 17, 0, 0, 0, 0}},
        {{{{0, 0, 1080, 1920}, {}, true, 1}}, 1, 0, 0, 1, false, {0, 0, 1080, 1920}, {0xF1, 0, 0, 0, 0, 0, 0}},
        {{{{0, 0, 1080, 1920}, {}, true, 3}}, 1, 1, 0, 1, false, {0, 0, 1080, 1920}, {0xF3, 16, 0, 16, 0, 17, 0}},
    };
    for (const auto& c : cases) {
        if (!c.monitors.empty()) osui::SetMonitorsForTests(c.monitors);
        EnumMonitors();
        TargetArea area;
        Bytes bytes{};
        ASSERT_TRUE(ChooseRunArea(c.mode, c.partition, c.index, c.parts, c.byHeight, &area, &bytes)) << c.mode;
        EXPECT_DOUBLE_EQ(area.left, c.area.left);
        EXPECT_DOUBLE_EQ(area.top, c.area.top);
        EXPECT_DOUBLE_EQ(area.width, c.area.width);
        EXPECT_DOUBLE_EQ(area.height, c.area.height);
        EXPECT_EQ(bytes, c.bytes) << c.mode << " " << c.index;
        osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
    }
    EnumMonitors();
    TargetArea area;
    Bytes bytes{};
    EXPECT_FALSE(ChooseRunArea(2, 0, 0, 1, false, &area, &bytes));  // expand on one display
    EXPECT_FALSE(ChooseRunArea(2, 1, 0, 1, false, &area, &bytes));
}

class ScreenFormTest : public testing_support::SimFrameTest {
protected:
    void Start(int count, uint8_t edgeMargin = 0) {
        for (int i = 0; i < count; ++i) {
            auto model = testing_support::StandardModel();
            model.edgeMargin = edgeMargin;
            AddFrame(model);
        }
        Connect(count);
        for (int i = 0; i < count; ++i) BringUp(i);
    }

    // Where a steady touch of `frame` at light (x, y) is measured.
    _TOUCH_SAMPLE MeasuredAt(int frame, uint16_t x, uint16_t y) {
        StartPointCapture();
        int got = -1;
        _TOUCH_SAMPLE p{};
        auto wait = std::async(std::launch::async, [&] { return WaitCalibrationPoint(&got, &p); });
        DwellUntil(frame, x, y, [&] { return wait.wait_for(std::chrono::seconds(0)) != std::future_status::ready; });
        EXPECT_EQ(wait.get(), RESULT_OK);
        EXPECT_EQ(got, frame);
        StopPointCapture();
        return p;
    }
    // Frame 0's calibration maps the measured corners onto the centres of the corner targets of a
    // 1920 x 1080 display (one and seven eighths) within a pixel.
    static void ExpectCornersOnTheirTargets(const _TOUCH_SAMPLE measured[4]) {
        const double targets[4][2] = {{240, 135}, {1680, 135}, {1680, 945}, {240, 945}};
        for (int slot = 0; slot < 4; ++slot) {
            double x = 0, y = 0;
            MapLightToScreen(0, measured[slot].x, measured[slot].y, &x, &y);
            EXPECT_NEAR(x * 1920 / 65535, targets[slot][0], 1) << slot;
            EXPECT_NEAR(y * 1080 / 65535, targets[slot][1], 1) << slot;
        }
    }
    static void WaitForSlot(ScreenForm& form, int slot) {
        ASSERT_TRUE(wbtesting::WaitUntil([&] { return form.awaitedSlot == slot; }))
            << "slot " << slot << " awaited";
    }
    // Lights touched for the targets, by point slot (top-left, top-right, bottom-right, bottom-left).
    static constexpr uint16_t kLights[4][2] = {{40, 20}, {160, 20}, {160, 100}, {40, 100}};

    void TouchCorners(ScreenForm& form, int frame = 0) {
        for (int slot : {1, 2, 0, 3}) {
            WaitForSlot(form, slot);
            DwellUntil(frame, kLights[slot][0], kLights[slot][1], [&] { return form.awaitedSlot == slot; });
        }
    }

    DirectForm direct;
    DirectNewForm cluster;
};

TEST_F(ScreenFormTest, PlainRunWritesACalibrationThatMapsTheTargets) {
    Start(1);
    _TOUCH_SAMPLE measured[4];
    for (int slot = 0; slot < 4; ++slot) measured[slot] = MeasuredAt(0, kLights[slot][0], kLights[slot][1]);
    ScreenForm form(direct, cluster);
    form.Show();
    const size_t before = frames[0]->Written().size();
    auto run = std::async(std::launch::async, [&] { form.ButtonDirectClick(); });
    TouchCorners(form);
    run.get();
    EXPECT_TRUE(form.Control("ButtonDirect").enabled);
    EXPECT_FALSE(direct.Visible());
    const uint8_t expected[7] = {0, 16, 0, 16, 0, 17, 0};
    EXPECT_EQ(std::memcmp(frames[0]->Model().screenBytes, expected, 7), 0);
    ExpectCornersOnTheirTargets(measured);
    size_t runModes = 0;
    const auto written = frames[0]->Written();
    for (size_t i = before; i < written.size(); ++i) runModes += written[i][1] == CMD_RUN_MODE && written[i][3] == 18;
    EXPECT_GE(runModes, 1u);
    EXPECT_EQ(GetScreenIndex(0), 0);
}

TEST_F(ScreenFormTest, EscapeCancelsKeepsTheCalibrationAndShowsTheBanner) {
    LoadLanguageIndex("Language/Language.ini");
    ASSERT_EQ(LoadLanguageFile("Language/English.txt"), 1u);
    Start(1);
    ScreenForm form(direct, cluster);
    const _CALIBRATION_BLOCK before = GetCalibration(0);
    auto run = std::async(std::launch::async, [&] { form.ButtonDirectClick(); });
    WaitForSlot(form, 1);
    DwellUntil(0, 160, 20, [&] { return form.awaitedSlot == 1; });
    WaitForSlot(form, 2);
    EXPECT_FALSE(form.Control("ButtonDirect").enabled);
    form.ButtonDirectClick();  // a second start while one runs does nothing
    const uint64_t cancelled = clock.NowMs();
    direct.OnKeyDown(27);
    while (run.wait_for(std::chrono::microseconds(200)) != std::future_status::ready) clock.Advance(10);
    EXPECT_EQ(direct.BannerColour(), BANNER_RED);  // the banner, shown for 2 s
    EXPECT_EQ(direct.BannerText(), LanguageTextOr("ScreenDirectCancel", L"")) << "says it was cancelled";
    EXPECT_NE(direct.BannerText(), LanguageTextOr("ScreenDirectFail_ReadNull", L""));
    EXPECT_GE(clock.NowMs() - cancelled, 2000u);
    EXPECT_FALSE(direct.Visible());
    const _CALIBRATION_BLOCK after = GetCalibration(0);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after.points[i].x, before.points[i].x);
    EXPECT_EQ(frames[0]->Model().calibration[0], 0xFFFF);  // nothing written
    ResetLanguageForTests();
}

// The target window takes no focus: Escape pressed where the focus is (the screen form's window, as the
// desktop delivers it) cancels the run all the same.
TEST_F(ScreenFormTest, EscapeWhereverTheFocusIsCancelsTheRun) {
    Start(1);
    ScreenForm form(direct, cluster);
    const _CALIBRATION_BLOCK before = GetCalibration(0);
    auto run = std::async(std::launch::async, [&] { form.ButtonDirectClick(); });
    WaitForSlot(form, 1);
    EXPECT_TRUE(osui::DeliverKey(VK_ESCAPE, true));
    osui::DeliverKey(VK_ESCAPE, false);
    while (run.wait_for(std::chrono::microseconds(200)) != std::future_status::ready) clock.Advance(10);
    EXPECT_EQ(direct.BannerColour(), BANNER_RED);
    EXPECT_FALSE(direct.Visible());
    const _CALIBRATION_BLOCK after = GetCalibration(0);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after.points[i].x, before.points[i].x);
    SetCalibrationCancel(0);
    osui::DeliverKey(VK_ESCAPE, true);  // no run waits: the key cancels nothing to come
    osui::DeliverKey(VK_ESCAPE, false);
    EXPECT_EQ(GetCalibrationCancel(), 0);
}

TEST_F(ScreenFormTest, ACustomExpandPairCalibratesDisplayZeroThenDisplayOne) {
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {}, true}, {{1920, 0, 3200, 1024}, {}, false}});
    EnumMonitors();
    Start(2);
    ScreenForm form(direct, cluster);
    form.Show();
    form.SetChecked("CheckBoxCustom", true);
    form.CheckRadio("RadioButtonCustomExpand");
    auto run = std::async(std::launch::async, [&] { form.ButtonDirectClick(); });
    TouchCorners(form, 0);
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return form.awaitedSlot == 1 && direct.left == 1920; }))
        << "the second display's first slot awaited";
    EXPECT_EQ(direct.width, 1280);
    TouchCorners(form, 1);
    run.get();
    const uint8_t first[7] = {0, 0, 16, 0, 0, 0, 0};
    const uint8_t second[7] = {0, 0, 17, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(frames[0]->Model().screenBytes, first, 7), 0);
    EXPECT_EQ(std::memcmp(frames[1]->Model().screenBytes, second, 7), 0);
    EXPECT_EQ(GetScreenIndex(1), 1);
}

TEST_F(ScreenFormTest, AFailedFirstRunOfACustomPairSkipsTheSecond) {
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {}, true}, {{1920, 0, 3200, 1024}, {}, false}});
    EnumMonitors();
    Start(2);
    ScreenForm form(direct, cluster);
    form.Show();
    form.SetChecked("CheckBoxCustom", true);
    form.CheckRadio("RadioButtonCustomExpand");
    const size_t captures = frames[0]->WrittenCount(CMD_START_CAPTURE);
    auto run = std::async(std::launch::async, [&] { form.ButtonDirectClick(); });
    WaitForSlot(form, 1);
    direct.OnKeyDown(27);
    while (run.wait_for(std::chrono::microseconds(200)) != std::future_status::ready) clock.Advance(10);
    EXPECT_EQ(frames[0]->WrittenCount(CMD_START_CAPTURE) - captures, 3u);  // one run's capture start
    EXPECT_EQ(direct.BannerColour(), BANNER_RED);
}

struct OptionCase {
    int frames;
    uint8_t margin;
    bool twoDisplays;
    bool custom, partition, expand;
};

class ScreenOptionsTest : public ScreenFormTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ScreenOptionsTest, OptionsFollowFramesMarginsAndDisplays) {
    const OptionCase c = GetParam();
    if (c.twoDisplays)
        osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {}, true}, {{1920, 0, 3200, 1024}, {}, false}});
    EnumMonitors();
    Start(c.frames, c.margin);
    ScreenForm form(direct, cluster);
    form.Show();
    EXPECT_EQ(form.Control("CheckBoxCustom").enabled, c.custom);
    form.SetChecked("CheckBoxSenior", true);
    EXPECT_EQ(form.Control("RadioButtonPartitionYes").enabled, c.partition);
    EXPECT_EQ(form.Control("RadioButtonExpandMode").enabled, c.expand);
    EXPECT_EQ(form.GetCalibrationChoice(), 2);
    if (!c.custom) return;
    form.SetChecked("CheckBoxCustom", true);
    EXPECT_FALSE(form.Control("CheckBoxSenior").checked);
    EXPECT_EQ(form.Control("RadioButtonCustomPartiton").enabled, c.partition);
    EXPECT_EQ(form.Control("RadioButtonCustomExpand").enabled, c.expand);
    EXPECT_EQ(form.GetCalibrationChoice(), 1);
}

INSTANTIATE_TEST_SUITE_P(FramesMarginsDisplays, ScreenOptionsTest,
                         ::testing::Values(OptionCase{1, 1, true, false, true, true},
                                           OptionCase{2, 1, false, true, true, false},
                                           OptionCase{2, 0, false, false, false, false},
                                           OptionCase{2, 0, true, true, false, true},
                                           OptionCase{2, 1, true, true, true, true}));

TEST_F(ScreenFormTest, APointFromAnotherFrameAbortsTheRun) {
    Start(2);
    ScreenForm form(direct, cluster);
    auto run = std::async(std::launch::async, [&] { form.ButtonDirectClick(); });
    WaitForSlot(form, 1);
    DwellUntil(0, 160, 20, [&] { return form.awaitedSlot == 1; });
    WaitForSlot(form, 2);
    DwellUntil(1, 160, 100, [&] { return form.awaitedSlot == 2; });
    while (run.wait_for(std::chrono::microseconds(200)) != std::future_status::ready) clock.Advance(10);
    EXPECT_EQ(direct.BannerColour(), BANNER_RED);  // the failure banner was shown
    EXPECT_EQ(frames[0]->Model().calibration[0], 0xFFFF);  // nothing written to either frame
    EXPECT_EQ(frames[1]->Model().calibration[0], 0xFFFF);
}
TEST_F(ScreenFormTest, OneRotatedDisplayDisablesSenior) {
    osui::SetMonitorsForTests({{{0, 0, 1080, 1920}, {}, true, 1}});
    EnumMonitors();
    Start(1);
    ScreenForm form(direct, cluster);
    form.Show();
    EXPECT_FALSE(form.Control("CheckBoxSenior").enabled);
    form.Control("CheckBoxSenior").checked = true;
    EXPECT_EQ(form.GetCalibrationChoice(), 0);
}

TEST_F(ScreenFormTest, PartitionListsEnableTheScreenRadios) {
    Start(1, 1);
    ScreenForm form(direct, cluster);
    form.Show();
    form.SetChecked("CheckBoxSenior", true);
    const struct {
        bool screen2, screen3;
    } afterClicks[] = {{true, false}, {true, true}, {false, false}};  // 3, 4, then 2 parts
    for (const auto& c : afterClicks) {
        form.Click("ComboBoxPartitionNum");
        EXPECT_EQ(form.Control("RadioButtonScreen2").enabled, c.screen2);
        EXPECT_EQ(form.Control("RadioButtonScreen3").enabled, c.screen3);
        EXPECT_TRUE(form.Control("RadioButtonScreen0").checked);
    }
    form.CheckRadio("RadioButtonExpandMode");
    EXPECT_FALSE(form.Control("RadioButtonPartitionYes").enabled);
    EXPECT_TRUE(form.Control("RadioButtonScreen3").enabled);
}

class AccurateRunTest : public ScreenFormTest {
protected:
    static void WaitForTarget(ScreenForm& form, int target) {
        ASSERT_TRUE(wbtesting::WaitUntil([&] { return form.awaitedTarget == target; }))
            << "target " << target << " awaited";
    }
    // The five touches of a cluster: around the corner light and off it, averaging to the corner.
    void TouchCluster(ScreenForm& form, int first, int slot, int count = 5) {
        static constexpr int kOffsets[5][2] = {{-6, -6}, {4, -6}, {-6, 4}, {4, 4}, {4, 4}};
        for (int k = 0; k < count; ++k) {
            WaitForTarget(form, first + k);
            EXPECT_EQ(cluster.Target(first + k).state, CLUSTER_CURRENT);
            const auto x = static_cast<uint16_t>(kLights[slot][0] + kOffsets[k][0]);
            const auto y = static_cast<uint16_t>(kLights[slot][1] + kOffsets[k][1]);
            DwellUntil(0, x, y, [&] { return form.awaitedTarget == first + k; });
        }
    }
};

TEST_F(AccurateRunTest, TwentyTargetsAroundTheCornersCalibrateFrameZeroByTheClusterMeans) {
    Start(1);
    _TOUCH_SAMPLE measured[4];
    for (int slot = 0; slot < 4; ++slot) measured[slot] = MeasuredAt(0, kLights[slot][0], kLights[slot][1]);
    ScreenForm form(direct, cluster);
    auto run = std::async(std::launch::async, [&] { form.ButtonDirectAccurateClick(); });
    WaitForTarget(form, 0);
    // Cluster centres (the fifth target of each) on 1920 x 1080: top-right, bottom-right, top-left, bottom-left.
    const TargetPosition centres[4] = {{1665, 120}, {1665, 930}, {225, 120}, {225, 930}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(cluster.Target(5 * c + 4).x, centres[c].x);
        EXPECT_EQ(cluster.Target(5 * c + 4).y, centres[c].y);
        EXPECT_EQ(cluster.Target(5 * c).x, centres[c].x - 50);
        EXPECT_EQ(cluster.Target(5 * c + 3).y, centres[c].y + 50);
    }
    EXPECT_TRUE(cluster.Visible());
    const int slotOf[4] = {1, 2, 0, 3};
    for (int c = 0; c < 4; ++c) TouchCluster(form, 5 * c, slotOf[c]);
    run.get();
    EXPECT_FALSE(cluster.Visible());
    EXPECT_NE(frames[0]->Model().calibration[0], 0xFFFF);
    ExpectCornersOnTheirTargets(measured);
}

TEST_F(AccurateRunTest, CancelAtTheTwelfthTargetKeepsTheCalibration) {
    Start(1);
    const _CALIBRATION_BLOCK before = GetCalibration(0);
    ScreenForm form(direct, cluster);
    auto run = std::async(std::launch::async, [&] { form.ButtonDirectAccurateClick(); });
    TouchCluster(form, 0, 1);
    TouchCluster(form, 5, 2);
    TouchCluster(form, 10, 0, 1);
    WaitForTarget(form, 11);  // the twelfth target
    cluster.OnKeyDown(27);
    run.get();
    EXPECT_FALSE(cluster.Visible());
    EXPECT_EQ(cluster.Target(0).state, CLUSTER_HIDDEN);  // cleared on close
    EXPECT_TRUE(form.Control("ButtonDirectAccurate").enabled);
    const _CALIBRATION_BLOCK after = GetCalibration(0);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after.points[i].x, before.points[i].x);
    EXPECT_EQ(frames[0]->Model().calibration[0], 0xFFFF);
}

TEST_F(AccurateRunTest, TouchesOfAnotherFrameAreRefused) {
    Start(2);
    ScreenForm form(direct, cluster);
    auto run = std::async(std::launch::async, [&] { form.ButtonDirectAccurateClick(); });
    WaitForTarget(form, 0);
    DwellUntil(1, 150, 30, [&] { return form.awaitedTarget == 0; });
    while (run.wait_for(std::chrono::microseconds(200)) != std::future_status::ready) clock.Advance(10);
    EXPECT_EQ(frames[0]->Model().calibration[0], 0xFFFF);
}

}  // namespace
