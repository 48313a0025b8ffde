// The bitmap slider dragged and keyed as a person would, its geometry, its picture and its messages.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "artbank/PicturePack.h"
#include "wbtesting/TempDir.h"

#include "WidgetryTest.h"
#include "osui/Input.h"
#include "widgetry/Resources.h"
#include "widgetry/Sliders.h"

using namespace widgetry_test;
using wbtesting::Input::ClientPoint;

namespace {

constexpr UINT kSliderId = 1016;

// Each test starts with a 357 x 14 slider inside a visible popup and a log on that popup. The
// slider reports to its parent, so the parent's window is the one watched.
class SliderTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        // The base SetUp must come first, since it opens the picture pack and the texts. The
        // parent is 400 x 100, so the slider at 20..377 lies wholly inside it.
        parent.CreateEx(0, nullptr, L"strip", WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 200}, nullptr, 0);
        ASSERT_TRUE(slider.Create(WS_VISIBLE, RECT{20, 20, 377, 34}, &parent, kSliderId));
        ASSERT_TRUE(slider.SetBitmapChannel(1023, 1024));
        ASSERT_TRUE(slider.SetBitmapThumb(1026, 1025));
        log.Watch(parent.m_hWnd);
        RunUntilIdle();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the child, its parent, then the base, which
        // ends the picture module.
        slider.DestroyWindow();
        parent.DestroyWindow();
        WidgetryTest::TearDown();
    }
    // (message, position) of the slider messages the parent got.
    std::vector<std::pair<UINT, int>> Told() {
        std::vector<std::pair<UINT, int>> out;
        for (const auto& m : log.Filter({WM_SLIDER_MOVING, WM_SLIDER_MOVED})) {
            EXPECT_EQ(m.wParam, kSliderId);
            out.push_back({m.msg, int(m.lParam)});
        }
        // Emptying the log makes each call answer just what came since the call before it. That is
        // why the tests can expect a single message after each step, and why an unread step would
        // show up in the next check.
        log.Clear();
        return out;
    }
    // y = 7 is the middle of the 14 pixel high slider. x may be negative or beyond the width,
    // which the drag tests use to leave the control.
    POINT At(int x) { return ClientPoint(slider.m_hWnd, x, 7); }
    void Press(int x) {
        osui::DeliverMouseButton(osui::MouseButton::Left, true, At(x));
        RunUntilIdle();
    }
    void MoveTo(int x) {
        // MK_LBUTTON marks the button as held, so the move counts as a drag. As in Press and
        // Release, the queue is run dry before the test looks at the position or the log.
        osui::DeliverMouseMove(At(x), MK_LBUTTON);
        RunUntilIdle();
    }
    void Release(int x) {
        osui::DeliverMouseButton(osui::MouseButton::Left, false, At(x));
        RunUntilIdle();
    }

    CWnd parent;
    CBitmapSlider slider;
    wbtesting::MessageLog log;
};

TEST_F(SliderTest, GeometryFollowsTheFormulasAndAOneValueRangeKeepsTheThumbAtTheStart) {
    // The centre can travel 357 - 14 = 343 pixels and starts half a thumb in, at 7. Position 50 of
    // 100 gives 171.5, cut to 171, plus 7 = 178. Backwards, x = 188 gives (188 - 7) * 100 / 343 =
    // 52.7, cut to 52.
    EXPECT_EQ(slider.m_nWidth, 357);
    EXPECT_EQ(slider.m_nThumbWidth, 14);
    EXPECT_EQ(slider.CentreOf(0), 7);
    EXPECT_EQ(slider.CentreOf(50), 171 + 7);
    EXPECT_EQ(slider.CentreOf(100), 350);
    EXPECT_EQ(slider.PosOf(350), 100);
    EXPECT_EQ(slider.PosOf(188), 52);
    slider.m_nMarginLeft = 10;
    EXPECT_EQ(slider.CentreOf(0), 17);
    slider.m_nMarginLeft = 0;
    // With equal ends the range is 0, so the plain formula would divide by zero. The thumb must
    // stay at the start and each x must give the one value there is.
    slider.m_nMin = slider.m_nMax = 5;
    EXPECT_EQ(slider.CentreOf(5), 7);
    EXPECT_EQ(slider.PosOf(200), 5);
}

TEST_F(SliderTest, PressingOnTheThumbKeepsTheGrabAndBesideItJumps) {
    slider.SetPos(50);
    Press(181);  // 3 px right of the centre 178: within half the thumb
    EXPECT_EQ(slider.GetPos(), 50);
    EXPECT_TRUE(Told().empty());
    // The press was 3 right of the centre, and that distance is kept while dragging: the pointer
    // at 191 puts the centre at 188, which is position 52. Without the kept distance 191 would
    // give 53.
    MoveTo(191);
    EXPECT_EQ(slider.GetPos(), 52);
    EXPECT_EQ(Told(), (std::vector<std::pair<UINT, int>>{{WM_SLIDER_MOVING, 52}}));
    Release(191);
    EXPECT_EQ(Told(), (std::vector<std::pair<UINT, int>>{{WM_SLIDER_MOVED, 52}}));

    slider.SetPos(50);
    Advance(1000);
    // 186 as the new centre is (186 - 7) * 100 / 343 = 52.1, so the position changes on the press
    // itself and WM_SLIDER_MOVING comes before the pointer has moved.
    Press(178 + 8);  // one pixel beyond half the thumb: the centre jumps under the pointer
    EXPECT_EQ(slider.GetPos(), 52);
    EXPECT_EQ(Told(), (std::vector<std::pair<UINT, int>>{{WM_SLIDER_MOVING, 52}}));
    Release(186);
}

TEST_F(SliderTest, DraggingPastTheEndsPinsThePosition) {
    slider.SetPos(50);
    Press(178);
    MoveTo(400);
    EXPECT_EQ(slider.GetPos(), 100);
    EXPECT_EQ(Told(), (std::vector<std::pair<UINT, int>>{{WM_SLIDER_MOVING, 100}}));
    MoveTo(430);
    // Messages follow changes of position, not of the pointer: from 400 to 430 the position stays
    // 100. The same holds below from -50 to -80, where one message covers both moves.
    EXPECT_TRUE(Told().empty()) << "pinned: no further message";
    MoveTo(-50);
    EXPECT_EQ(slider.GetPos(), 0);
    MoveTo(-80);
    EXPECT_EQ(Told(), (std::vector<std::pair<UINT, int>>{{WM_SLIDER_MOVING, 0}}));
    // Letting go reports WM_SLIDER_MOVED with the final position even though the last move changed
    // nothing.
    Release(-80);
    EXPECT_EQ(Told(), (std::vector<std::pair<UINT, int>>{{WM_SLIDER_MOVED, 0}}));
}

TEST_F(SliderTest, KeysMoveByStepsAndPagesAndPinAtTheEnds) {
    struct Case {
        UINT key;
        int from, want;
    };
    // The rows fix a page step of 20 (50 to 70) and an arrow step of 1. {VK_PRIOR, 10, 0} would
    // land on -10 and is held at 0.
    const Case cases[] = {{VK_NEXT, 100, 100}, {VK_NEXT, 50, 70}, {VK_PRIOR, 10, 0},
                          {VK_HOME, 40, 0},    {VK_END, 40, 100}, {VK_RIGHT, 40, 41},
                          {VK_DOWN, 40, 41},   {VK_LEFT, 40, 39}, {VK_UP, 0, 0}};
    SetFocus(slider.m_hWnd);
    for (const Case& c : cases) {
        slider.SetPos(c.from);
        wbtesting::Input::Key(c.key);
        EXPECT_EQ(slider.GetPos(), c.want) << c.key;
        // A key is a finished move: it sends WM_SLIDER_MOVED with no WM_SLIDER_MOVING before it.
        // It is sent even when the position stays, as with VK_NEXT at 100 and VK_UP at 0.
        EXPECT_EQ(Told(), (std::vector<std::pair<UINT, int>>{{WM_SLIDER_MOVED, c.want}})) << c.key;
    }
    EXPECT_EQ(SendMessage(slider.m_hWnd, WM_GETDLGCODE, 0, 0), 4) << "arrow keys wanted";
}

TEST_F(SliderTest, ADisabledSliderIgnoresMouseAndKeysAndDrawsNoThumb) {
    // The slider's own flag is set here, not the window's enabled state, so input still reaches
    // the slider and it must ignore it itself. SetPos keeps working, as the 50 below shows.
    slider.m_bEnable = FALSE;
    slider.SetPos(50);
    Press(300);
    Release(300);
    SetFocus(slider.m_hWnd);
    wbtesting::Input::Key(VK_END);
    EXPECT_EQ(slider.GetPos(), 50);
    EXPECT_TRUE(Told().empty());
    RunUntilIdle();
    const osui::Pixels shown = osui::GrabWindowPixels(slider.m_hWnd);
    // At position 50 the thumb would be centred on 178, so a drawn thumb would make this pixel
    // differ from the one at 300.
    EXPECT_EQ(shown.At(178, 7), shown.At(300, 7)) << "only the channel";
}

TEST_F(SliderTest, TheActiveChannelRunsUpToTheThumbAndTheThumbIsMasked) {
    slider.SetPos(50);
    RunUntilIdle();
    const osui::Pixels shown = osui::GrabWindowPixels(slider.m_hWnd);
    // The thumb centred on 178 covers about 171 to 185, so 60 and 300 lie clear of it on either
    // side and show the two channel pictures.
    const uint32_t before = shown.At(60, 6), after = shown.At(300, 6);
    EXPECT_GT(Blue(before), Blue(after) + 40) << "active channel left of the thumb";
    // The first pixel is the top left corner of the thumb's rectangle, the second its middle. A
    // corner of pure red plus blue would mean the thumb was copied without its mask.
    const uint32_t corner = shown.At(178 - 7, 0), face = shown.At(178, 7);
    EXPECT_FALSE(Red(corner) == 255 && Green(corner) == 0 && Blue(corner) == 255)
        << "the key colour is masked out";
    EXPECT_GT(Red(face), 200) << "the light thumb face";
}

TEST(SliderResources, TheLibrarysBitmapsAreBmpFilesInItsOwnPack) {
    auto pack = artbank::PicturePack::Open(os::ProgramFolder() + "/widgetry.pack");
    ASSERT_TRUE(pack);
    for (uint32_t id = 1023; id <= 1030; ++id) {
        auto bytes = pack->Find(id, "BITMAP");
        ASSERT_TRUE(bytes) << id;
        // "BM" opens a BMP file, so the pack holds whole files with their file header, not the
        // bare form a Windows resource has.
        EXPECT_EQ(bytes->substr(0, 2), "BM") << id;
    }
    HBITMAP channel = widgetry::LoadOwnBitmap(1023);
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(channel, sizeof info, &info));
    // The channel picture has exactly the size of the slider in the fixture; a picture of another
    // size would upset the numbers of the geometry test.
    EXPECT_EQ(info.bmWidth, 357);
    EXPECT_EQ(info.bmHeight, 14);
    DeleteObject(channel);
}

TEST(SliderResources, ADamagedPackGivesNoBitmaps) {
    wbtesting::TempDir temp;
    const std::string damaged = (temp / "widgetry.pack").string();
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the library opens it.
    std::ofstream(damaged, std::ios::binary) << "WBPICPK1" << std::string(4, '\xFF');
    widgetry::SetOwnPackForTests(damaged);
    EXPECT_EQ(widgetry::LoadOwnBitmap(1023), nullptr);
    // The pack choice outlives the test's objects and must be undone here, or later tests in the
    // process would get no bitmaps. The load that follows also shows that a failed open is not
    // remembered.
    widgetry::SetOwnPackForTests("");
    HBITMAP again = widgetry::LoadOwnBitmap(1023);
    EXPECT_NE(again, nullptr);
    DeleteObject(again);
}

TEST(SliderResources, AMissingOrDamagedPackGivesNoBitmapsAndLoadingFails) {
    widgetry::SetOwnPackForTests("/nonexistent/widgetry.pack");
    // This slider has no window; loading its pictures does not need one.
    CBitmapSlider slider;
    EXPECT_FALSE(slider.SetBitmapChannel(1023, 1024));
    EXPECT_FALSE(slider.SetBitmapThumb(1026, 1025));
    EXPECT_EQ(widgetry::LoadOwnBitmap(1023), nullptr);
    widgetry::SetOwnPackForTests("");
    // 1023 can be loaded and 424242 cannot. The pair is taken whole or not at all, so m_bmChannel
    // must not keep the first picture.
    EXPECT_FALSE(slider.SetBitmapChannel(1023, 424242)) << "the second missing frees the first";
    EXPECT_EQ(slider.m_bmChannel, nullptr);
}

}  // namespace
