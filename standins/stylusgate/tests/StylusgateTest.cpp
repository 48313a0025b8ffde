// Pen input: characters written as strokes come back among zinnia's first five; strokes written in the
// writing window are recognised once the pen rests and reach the callback with their place and height.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "osui/Compositor.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "stylusgate/Stylusgate.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using stylusgate::Stroke;

Stroke Line(POINT from, POINT to, int steps = 10) {
    Stroke s;
    for (int i = 0; i <= steps; ++i)
        s.points.push_back(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    return s;
}

Stroke Path(std::vector<POINT> points) {
    return Stroke{std::move(points)};
}

bool HaveModel() {
    return std::filesystem::exists(stylusgate::kDefaultModel);
}

bool AmongFirstFive(const std::vector<std::wstring>& found, const std::wstring& wanted) {
    const auto end = found.begin() + static_cast<long>(std::min<size_t>(5, found.size()));
    return std::find(found.begin(), end, wanted) != end;
}

TEST(Stylusgate, WrittenCharactersAreAmongTheFirstFive) {
    if (!HaveModel()) GTEST_SKIP() << "the simplified-Chinese model of zinnia is not installed";
    struct Case {
        std::wstring character;
        std::vector<Stroke> strokes;
    } cases[] = {
        {L"\u4E00", {Line({20, 100}, {180, 100})}},                                  // 一
        {L"\u5341", {Line({20, 100}, {180, 100}), Line({100, 20}, {100, 180})}},      // 十
        {L"\u4EBA", {Path({{100, 20}, {96, 60}, {86, 100}, {66, 140}, {42, 172}, {20, 190}}),
                      Path({{96, 84}, {118, 122}, {146, 158}, {185, 190}})}},  // 人
    };
    for (const Case& c : cases) EXPECT_TRUE(AmongFirstFive(stylusgate::Recognize(c.strokes), c.character));
    EXPECT_TRUE(stylusgate::Recognize({}).empty());
}

struct Heard {
    std::vector<std::wstring> candidates;
    int32_t x = 0, y = 0;
    int size = 0;
    int calls = 0;
};
Heard g_heard;

bool Listen(std::vector<std::wstring*>& candidates, int count, int32_t* position, int size) {
    g_heard.candidates.clear();
    for (int i = 0; i < count; ++i) g_heard.candidates.push_back(*candidates[static_cast<size_t>(i)]);
    g_heard.x = position[0], g_heard.y = position[1], g_heard.size = size;
    ++g_heard.calls;
    return true;
}

// The host's window: keeps the right-button releases it is told of.
class RecordingHost : public CWnd {
public:
    std::vector<POINT> rightUps;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_RBUTTONUP) rightUps.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

class WritingTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_heard = {};
        host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
    }
    void TearDown() override {
        stylusgate::HwEnd();
        stylusgate::SetModelPath("");
        host.DestroyWindow();
        UiTest::TearDown();
    }
    RecordingHost host;
};

TEST_F(WritingTest, StrokesInTheWritingWindowAreRecognisedWhenThePenRests) {
    if (!HaveModel()) GTEST_SKIP() << "the simplified-Chinese model of zinnia is not installed";
    ASSERT_TRUE(HwInitial(host.m_hWnd, &Listen, 0));
    ASSERT_NE(stylusgate::WritingWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(stylusgate::WritingWindow()));
    wbtesting::Input::Drag(POINT{300, 200}, POINT{460, 200}, 8);  // 一 and 十: the second stroke comes in time
    Advance(stylusgate::kRestMs / 2);
    wbtesting::Input::Drag(POINT{380, 120}, POINT{380, 280}, 8);
    Advance(stylusgate::kRestMs - 1);
    EXPECT_EQ(g_heard.calls, 0);
    Advance(2);
    ASSERT_EQ(g_heard.calls, 1);
    EXPECT_TRUE(AmongFirstFive(g_heard.candidates, L"\u5341"));
    EXPECT_EQ(g_heard.x, 300);
    EXPECT_EQ(g_heard.y, 120);
    EXPECT_EQ(g_heard.size, 160);

    HwShowWnd(0);
    EXPECT_FALSE(IsWindowVisible(stylusgate::WritingWindow()));
    EXPECT_TRUE(stylusgate::InjectResult({L"a", L"b"}, POINT{5, 6}, 30));
    EXPECT_EQ(g_heard.candidates, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_FALSE(stylusgate::InjectResult({}, POINT{5, 6}, 30));  // no candidates: nothing to hand on
}

// The layer takes only the pen: the right button goes to the host at its own client point (its menu
// turns the writing off) and writes nothing.
TEST_F(WritingTest, TheRightButtonOnTheLayerGoesToTheHost) {
    if (!HaveModel()) GTEST_SKIP() << "the simplified-Chinese model of zinnia is not installed";
    host.MoveWindow(100, 50, 800, 600, TRUE);
    ASSERT_TRUE(HwInitial(host.m_hWnd, &Listen, 0));
    RunUntilIdle();
    wbtesting::Input::Click(POINT{400, 300}, osui::MouseButton::Right);
    RunUntilIdle();
    ASSERT_EQ(host.rightUps.size(), 1u);
    EXPECT_EQ(host.rightUps[0].x, 300);
    EXPECT_EQ(host.rightUps[0].y, 250);
    EXPECT_EQ(g_heard.calls, 0);
    Advance(stylusgate::kRestMs * 2);
    EXPECT_EQ(g_heard.calls, 0) << "the right button writes nothing";
}

// The layer comes up clear (showing it erases nothing of its picture), and the ink shows while the pen
// writes, before it lifts, with a compositor and without one (where the layer is a shape over what lay
// beneath it); once the pen has rested the layer is clear again.
TEST_F(WritingTest, TheInkShowsWhileThePenIsDown) {
    if (!HaveModel()) GTEST_SKIP() << "the simplified-Chinese model of zinnia is not installed";
    constexpr uint32_t kPenBlue = 0xFF1D5EA8u;
    const POINT from{300, 200}, to{460, 260};
    const POINT onStroke{380, 230}, besideIt{380, 400};  // in the layer, which stands where the host does
    for (const bool compositor : {true, false}) {
        SCOPED_TRACE(compositor ? "with a compositor" : "without a compositor");
        osui::SetCompositorForTests(compositor);
        osui::KeepShownPicturesForTests(true);
        ASSERT_TRUE(HwInitial(host.m_hWnd, &Listen, 0));
        const HWND layer = stylusgate::WritingWindow();
        RunUntilIdle();
        EXPECT_LE(osui::GrabWindowPixels(layer).At(onStroke.x, onStroke.y) >> 24, 1u) << "shown, the board shows through";
        const uint32_t clear = osui::PaintedPixelsForTests(layer).At(onStroke.x, onStroke.y);

        osui::DeliverMouseMove(from);
        osui::DeliverMouseButton(osui::MouseButton::Left, true, from);
        RunUntilIdle();
        for (int i = 1; i <= 8; ++i) {
            osui::DeliverMouseMove(POINT{from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8}, MK_LBUTTON);
            RunUntilIdle();
        }
        const osui::Pixels shown = osui::ShownPixelsForTests(layer);
        const osui::Pixels painted = osui::PaintedPixelsForTests(layer);
        ASSERT_GT(shown.height, besideIt.y);
        ASSERT_GT(painted.height, besideIt.y);
        EXPECT_EQ(shown.At(onStroke.x, onStroke.y), kPenBlue) << "asked to show, pen still down";
        EXPECT_EQ(painted.At(onStroke.x, onStroke.y), kPenBlue) << "painted, pen still down";
        EXPECT_EQ(painted.At(besideIt.x, besideIt.y), clear) << "beside the stroke the layer stays clear";
        EXPECT_EQ(osui::ShapeContains(layer, onStroke), std::optional<bool>(true));

        osui::DeliverMouseButton(osui::MouseButton::Left, false, to);
        RunUntilIdle();
        EXPECT_EQ(osui::PaintedPixelsForTests(layer).At(onStroke.x, onStroke.y), kPenBlue) << "pen lifted";
        Advance(stylusgate::kRestMs + 1);
        RunUntilIdle();
        EXPECT_EQ(osui::PaintedPixelsForTests(layer).At(onStroke.x, onStroke.y), clear) << "recognised";
        stylusgate::HwEnd();
        osui::KeepShownPicturesForTests(false);
        RunUntilIdle();
    }
    osui::SetCompositorForTests(std::nullopt);
}

TEST_F(WritingTest, WithoutTheModelNothingStarts) {
    stylusgate::SetModelPath("/nonexistent/handwriting.model");
    EXPECT_FALSE(HwInitial(host.m_hWnd, &Listen, 0));
    EXPECT_EQ(stylusgate::WritingWindow(), nullptr);
    EXPECT_TRUE(stylusgate::Recognize({Line({0, 0}, {10, 0})}).empty());
}

}  // namespace
