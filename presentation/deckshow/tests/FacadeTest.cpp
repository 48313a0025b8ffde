// Starting the show with its two bars, the show window's picture, ending it however it ends, and the
// facade's answers without a show.
#include <fstream>
#include <iterator>

#include "ShowFixture.h"
#include "interfaces/HostMessages.h"
#include "osui/GfxImage.h"
#include "osui/Input.h"

using namespace deckshow;
using namespace deckshow_test;

namespace {

// Binary mode keeps every byte as it is on disk, so two results are equal only if the contents
// are. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RECT Rect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

}  // namespace

TEST_F(ShowTest, RunPptShowGivesTwoBarsAndAShowWindowWithTheFirstSlide) {
    ASSERT_TRUE(Start());
    ASSERT_NE(show.m_pLeftMenu, nullptr);
    ASSERT_NE(show.m_pRightMenu, nullptr);
    const RECT left = Rect(show.m_pLeftMenu->m_hWnd), right = Rect(show.m_pRightMenu->m_hWnd);
    // The bars start at 384 - 335 = 49 and end at 719. The right bar starts at 1316 and, being 60
    // wide like the left one, runs 10 pixels past the screen's edge.
    const int y = 768 / 2 - 335;
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(left.top, y);
    EXPECT_EQ(left.right - left.left, 60);
    EXPECT_EQ(left.bottom - left.top, 670);
    EXPECT_EQ(right.left, 1366 - 50);
    EXPECT_EQ(right.top, y);
    EXPECT_EQ(show.m_pLeftMenu->Side(), 0);
    EXPECT_EQ(show.m_pRightMenu->Side(), 1);
    // The registry and the facade must point to the same two bar objects, because code on either
    // side reaches the bars through its own pointers.
    EXPECT_EQ(Registry().leftBar, show.m_pLeftMenu);
    EXPECT_EQ(Registry().rightBar, show.m_pRightMenu);
    EXPECT_EQ(Registry().mainWindow, host->hwnd());
    EXPECT_EQ(show.m_pLeftMenu->Buttons().size(), 12u);

    ASSERT_NE(show.m_hShowWnd, nullptr);
    const RECT screen = Rect(show.m_hShowWnd);
    EXPECT_EQ(screen.right - screen.left, 1366);
    EXPECT_EQ(screen.bottom - screen.top, 768);
    EXPECT_TRUE(GetWindowLongPtr(show.m_hShowWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const osui::Pixels shown = osui::GrabWindowPixels(show.m_hShowWnd);
    auto expected = CurrentContext()->presentation->SlidePicture(1, 1366, 768);
    ASSERT_TRUE(expected);
    // The probes cover the slide's background and the black at both sides. A 4:3 slide 768 high is
    // 1024 wide, which leaves (1366 - 1024) / 2 = 171 black pixels left and right, so x 100 and x
    // 1250 lie outside it.
    for (POINT probe : {POINT{683, 700}, POINT{300, 600}, POINT{683, 20}, POINT{100, 384}, POINT{1250, 384}}) {
        osui::gfx::Color colour;
        expected->GetPixel(probe.x, probe.y, &colour);
        EXPECT_EQ(shown.At(probe.x, probe.y), colour.Argb) << probe.x << "," << probe.y;
    }
    EXPECT_EQ(shown.At(683, 700), Argb(kSlideColours[0])) << "the first slide's background";
    EXPECT_EQ(shown.At(10, 384), 0xFF000000u) << "a 4:3 slide stands on black";
    EXPECT_EQ(CurrentContext()->slideCount, 3);
}

TEST_F(ShowTest, AFileThatCannotBeOpenedAnswersZeroWithNothingOpen) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the show tries to open the file.
    std::ofstream(temp / "broken.pptx") << "not a package";
    show.m_strPath = os::FromUtf8((temp / "broken.pptx").string());
    EXPECT_EQ(show.RunPPTShow(), 0);
    EXPECT_EQ(CurrentContext(), nullptr);
    EXPECT_EQ(show.m_pLeftMenu, nullptr);
    show.m_strPath = std::wstring(260, L'a');
    EXPECT_EQ(show.RunPPTShow(), 0) << "a path longer than the context holds is refused, not cut";
    EXPECT_EQ(CurrentContext(), nullptr);
}

TEST_F(ShowTest, EscapeInTheShowPostsTheEndOnce) {
    ASSERT_TRUE(Start());
    // The key goes to the window in front, so the show window must be there first.
    SetForegroundWindow(show.m_hShowWnd);
    wbtesting::Input::Key(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_FALSE(View()->Running());
    EXPECT_EQ(HostCommands(HOST_CMD_SLIDESHOW_END), 1u);
    // Closing a show that Escape has already ended must not post a second notice; the host would
    // otherwise act on the same end twice.
    show.ClosePPT();
    RunUntilIdle();
    EXPECT_EQ(HostCommands(HOST_CMD_SLIDESHOW_END), 1u) << "however the show ends, the host hears it once";
}

TEST_F(ShowTest, StatusFollowsHideAndShowAndOneBarIsNotEnough) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(show.GetPPTStatus(), 1);
    show.HidePPTMenu();
    EXPECT_EQ(show.GetPPTStatus(), 0);
    EXPECT_EQ(show.ShowPPTMenu(), 1);
    EXPECT_EQ(show.GetPPTStatus(), 1);
    EXPECT_EQ(show.CreateMenu(), 1) << "both bars: shown again";
    delete show.m_pRightMenu;
    // The pointer is cleared by hand after the delete, since the facade still looks at it in the
    // next calls and again in TearDown.
    show.m_pRightMenu = nullptr;
    EXPECT_EQ(show.ShowPPTMenu(), 0);
    // With one bar left CreateMenu neither shows it nor makes the other; it answers 0 and both
    // bars have to be made anew.
    EXPECT_EQ(show.CreateMenu(), 0);
}

TEST_F(ShowTest, DeletePptObjectWithoutAContextDoesNothing) {
    // The answer 1 means there was no context to release and 0 that one was released. A second
    // call after a release is harmless, which TearDown relies on, as it calls this after tests
    // that have already done so.
    EXPECT_EQ(show.DeletePPTObject(), 1);
    ASSERT_TRUE(Start());
    EXPECT_EQ(show.DeletePPTObject(), 0) << "the engine holds one presentation";
    EXPECT_EQ(CurrentContext(), nullptr);
    EXPECT_EQ(show.DeletePPTObject(), 1);
}

TEST_F(ShowTest, CreateMenuWithoutBarsPlacesThemByItsOwnNumbers) {
    ASSERT_TRUE(Start());
    // The bars must go first: while both exist CreateMenu only shows them again where they are.
    show.DeletePPTMenu();
    ASSERT_EQ(show.CreateMenu(), 1);
    // These numbers differ from those of RunPPTShow: the top is 384 - 315 = 69 instead of 49, and
    // the right bar starts at 1306 instead of 1316, so it fits on the screen whole.
    const int y = 768 / 2 - 315;
    EXPECT_EQ(Rect(show.m_pLeftMenu->m_hWnd).left, 0);
    EXPECT_EQ(Rect(show.m_pLeftMenu->m_hWnd).top, y);
    EXPECT_EQ(Rect(show.m_pRightMenu->m_hWnd).left, 1366 - 60);
}

TEST_F(ShowTest, KioskRunsAsSpeakerAndEveryShowLoops) {
    // The three shapes are a kiosk deck, a plain one and one that asks for looping. All must end
    // up as a looping speaker show, whatever the file says.
    for (const DeckShape shape : {DeckShape{3, false, true}, DeckShape{3, false, false}, DeckShape{3, true, false}}) {
        ASSERT_TRUE(Start(shape));
        ShowPresentation* presentation = CurrentContext()->presentation;
        EXPECT_EQ(presentation->SlideShowSettings().showType, kShowTypeSpeaker);
        EXPECT_TRUE(presentation->SlideShowSettings().loopUntilStopped);
        EXPECT_TRUE(View()->Looping());
        View()->GotoSlide(3, false);
        View()->Next();
        EXPECT_EQ(View()->CurrentShowPosition(), 1) << "the last slide wraps";
        EXPECT_TRUE(View()->Running());
        // Each round releases its bars and presentation before the next Start writes another deck
        // to the same path.
        show.DeletePPTMenu();
        show.DeletePPTObject();
    }
}

// The "window" show type runs in a framed window of four fifths of the screen, not over everything,
// with the slide fitted to it.
TEST_F(ShowTest, TheWindowShowTypeRunsInAWindow) {
    DeckShape shape;
    shape.browse = true;
    ASSERT_TRUE(Start(shape));
    EXPECT_EQ(CurrentContext()->presentation->SlideShowSettings().showType, kShowTypeWindow);
    ASSERT_NE(show.m_hShowWnd, nullptr);
    EXPECT_TRUE(View()->Windowed());
    const RECT r = Rect(show.m_hShowWnd);
    // Whole-number division sets the expected frame: left 136, top 76, width 1092 and height 614.
    EXPECT_EQ(r.left, 1366 / 10);
    EXPECT_EQ(r.top, 768 / 10);
    EXPECT_EQ(r.right - r.left, 1366 * 4 / 5);
    EXPECT_EQ(r.bottom - r.top, 768 * 4 / 5);
    EXPECT_FALSE(GetWindowLongPtr(show.m_hShowWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT client{};
    // The probe is worked out from the client area, because that is what the slide is fitted to;
    // the frame takes part of the window's own size.
    GetClientRect(show.m_hShowWnd, &client);
    const osui::Pixels shown = osui::GrabWindowPixels(show.m_hShowWnd);
    EXPECT_EQ(shown.At(client.right / 2, client.bottom * 9 / 10), Argb(kSlideColours[0])) << "the first slide, fitted";
    View()->Next();
    EXPECT_EQ(View()->CurrentShowPosition(), 2);
    show.DeletePPTMenu();
    show.DeletePPTObject();
}

TEST_F(ShowTest, TheDeckStaysByteIdenticalAfterAShowWithInk) {
    ASSERT_TRUE(Start());
    const std::string before = FileBytes(deckFile);
    // Show commands are numbered from the Arrow button, so the difference of two button ids is the
    // command for the pen.
    RunShowCommand(kBtnPen - kBtnArrow);
    wbtesting::Input::Drag(POINT{400, 400}, POINT{600, 450});
    RunUntilIdle();
    // Without this check the comparison below could pass simply because no ink had been drawn.
    EXPECT_EQ(View()->Ink(1).size(), 1u);
    show.ClosePPT();
    show.DeletePPTMenu();
    show.DeletePPTObject();
    // The file is read again only after the show, the bars and the presentation are gone and the
    // queue is empty, so a write made while closing would be noticed too.
    RunUntilIdle();
    EXPECT_EQ(FileBytes(deckFile), before);
}

TEST_F(ShowTest, AnEventTheSinkDoesNotHandleChangesNothing) {
    ASSERT_TRUE(Start());
    CurrentContext()->sink->Invoke(kEventWindowSelectionChange);
    CurrentContext()->sink->Invoke(kEventProtectedViewWindowBeforeEdit);
    RunUntilIdle();
    EXPECT_TRUE(View()->Running());
    EXPECT_EQ(show.GetPPTStatus(), 1);
    EXPECT_EQ(host->Received(WM_HOST_COMMAND).size(), 0u);
    // The begin event, unlike the two before it, has an effect: the registry is gone afterwards
    // while the context stays.
    CurrentContext()->sink->Invoke(kEventSlideShowBegin);
    EXPECT_NE(CurrentContext(), nullptr) << "show begin keeps the context";
    EXPECT_EQ(RegistryIfMade(), nullptr);
}

// A deck written by another program (the officer package's example): the show draws what the renderer
// draws and leaves the file as it was.
TEST_F(ShowTest, TheOfficerExampleDeckShowsAsTheRendererDrawsIt) {
    const std::filesystem::path example = "/usr/lib/R/site-library/officer/doc_examples/example.pptx";
    if (!std::filesystem::exists(example)) GTEST_SKIP() << "r-cran-officer (deps/packages/deckshow.txt) is not installed";
    // The show runs on a copy, so the installed example is not touched even if the test fails.
    const std::filesystem::path copy = temp / "example.pptx";
    std::filesystem::copy_file(example, copy);
    const std::string before = FileBytes(copy);
    // The fields are set by hand because Start would write a deck of its own and show that.
    show.m_strPath = os::FromUtf8(copy.string());
    show.m_nVersion = 16;
    show.m_hHostWnd = static_cast<int>(reinterpret_cast<intptr_t>(host->hwnd()));
    ASSERT_EQ(show.RunPPTShow(), 1);
    RunUntilIdle();
    ASSERT_NE(show.m_pLeftMenu, nullptr);
    EXPECT_EQ(Rect(show.m_pRightMenu->m_hWnd).left, 1366 - 50);
    const osui::Pixels shown = osui::GrabWindowPixels(show.m_hShowWnd);
    auto expected = CurrentContext()->presentation->SlidePicture(1, 1366, 768);
    ASSERT_TRUE(expected);
    // A grid of 21 rows and 34 columns, 714 points, is compared. The differences are counted so
    // that a mismatch gives one number, not hundreds of failures.
    int differing = 0;
    for (int y = 8; y < 768; y += 37)
        for (int x = 8; x < 1366; x += 41) {
            osui::gfx::Color colour;
            expected->GetPixel(x, y, &colour);
            differing += shown.At(x, y) != colour.Argb;
        }
    EXPECT_EQ(differing, 0);
    ClickButton(show.m_pLeftMenu, kBtnNext);
    // The example's length is not fixed here: a deck with a single slide stays on 1.
    EXPECT_EQ(View()->CurrentShowPosition(), CurrentContext()->slideCount > 1 ? 2 : 1);
    show.ClosePPT();
    show.DeletePPTMenu();
    show.DeletePPTObject();
    EXPECT_EQ(FileBytes(copy), before);
}

namespace {

// The windows of the show on the screen besides the host's: bars, popups, the show window.
std::vector<HWND> ShownShowWindows(HWND hostWindow) {
    // Only visible windows count. After a return the bars and the show window still exist, hidden,
    // and that must pass as nothing shown.
    std::vector<HWND> shown;
    for (HWND top : osui::TopLevelWindows())
        if (top != hostWindow && IsWindowVisible(top)) shown.push_back(top);
    return shown;
}

}  // namespace

// Three shows in a row on one facade, released as the host releases them (on the end notice the bars
// and the engine go; on the return the bars hide; a new show releases what the last one left): ended
// with the end button, left with the return button, ended with Escape. Each show has both bars on the
// screen with their picture, and each end or return leaves no window of the show on the screen.
TEST_F(ShowTest, ShowsInARowEachHaveBothBarsAndLeaveNothingShown) {
    // The setting is switched off in a destructor because a failed ASSERT leaves the test early,
    // and it would otherwise stay on for later tests.
    struct KeepShownPictures {
        KeepShownPictures() { osui::KeepShownPicturesForTests(true); }
        ~KeepShownPictures() { osui::KeepShownPicturesForTests(false); }
    } keep;
    AnswerModals([](osui::ModalRequest& r) -> std::optional<intptr_t> {
        return r.kind == osui::ModalKind::Dialog ? std::optional<intptr_t>(IDYES) : std::nullopt;
    });
    // Releasing first matters for the third show: the return before it leaves its bars and
    // presentation in place. For the first show there is nothing to release.
    const auto hostStarts = [this] {
        show.DeletePPTMenu();
        show.DeletePPTObject();
        return Start();
    };
    const auto hostHearsTheEnd = [this] {
        show.DeletePPTMenu();
        show.DeletePPTObject();
        RunUntilIdle();
    };
    // A failed ASSERT in here leaves only the lambda, not the test; the trace says which of the
    // three shows it was.
    const auto bothBarsShown = [this](const char* which) {
        SCOPED_TRACE(which);
        const int y = 768 / 2 - 335;
        for (auto [bar, x] : {std::pair{show.m_pLeftMenu, 0}, std::pair{show.m_pRightMenu, 1366 - 50}}) {
            ASSERT_TRUE(bar && IsLiveBar(bar) && bar->m_hWnd);
            EXPECT_TRUE(bar->IsWindowVisible());
            const RECT r = Rect(bar->m_hWnd);
            EXPECT_EQ(r.left, x);
            EXPECT_EQ(r.top, y);
            // The first picture is what the bar has drawn, the second what its window on the
            // screen received. Comparing them finds a bar that is visible and in place but was not
            // brought up to date.
            const osui::Pixels picture = osui::GrabWindowPixels(bar->m_hWnd);
            const osui::Pixels shown = osui::ShownPixelsForTests(bar->m_hWnd);
            ASSERT_EQ(shown.width, kBarWidth);
            ASSERT_EQ(shown.height, kBarHeight);
            EXPECT_EQ(shown.argb, picture.argb) << "the bar's screen window shows its picture";
            // The top byte is the alpha. The point is in the middle of the bar's 60 pixels and 30
            // above its lower edge, and at least half opaque means drawn; two equally empty
            // pictures would pass the comparison above.
            EXPECT_GE(shown.At(30, 640) >> 24, 0x80u) << "the bar's background is drawn";
        }
    };

    ASSERT_TRUE(hostStarts());
    bothBarsShown("the first show");
    ClickButton(show.m_pLeftMenu, kBtnExit);
    EXPECT_EQ(HostCommands(HOST_CMD_SLIDESHOW_END), 1u);
    hostHearsTheEnd();
    EXPECT_TRUE(ShownShowWindows(host->hwnd()).empty()) << "the end button's end";

    ASSERT_TRUE(hostStarts());
    bothBarsShown("the second show");
    ClickButton(show.m_pLeftMenu, kBtnReturn);
    EXPECT_EQ(HostCommands(HOST_CMD_SLIDESHOW_RETURN), 1u);
    show.HidePPTMenu();
    RunUntilIdle();
    EXPECT_TRUE(ShownShowWindows(host->hwnd()).empty()) << "the return to the board";

    ASSERT_TRUE(hostStarts());
    bothBarsShown("the third show");
    SetForegroundWindow(show.m_hShowWnd);
    wbtesting::Input::Key(VK_ESCAPE);
    RunUntilIdle();
    // The host's messages are counted from the start of the test, so the third show's end makes 2;
    // the second show added a return and no end.
    EXPECT_EQ(HostCommands(HOST_CMD_SLIDESHOW_END), 2u);
    hostHearsTheEnd();
    EXPECT_TRUE(ShownShowWindows(host->hwnd()).empty()) << "Escape's end";
}
