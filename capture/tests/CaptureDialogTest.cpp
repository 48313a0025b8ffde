// The capture window as a person uses it: selecting, the toolbar, finishing, cancelling, drawing, text.

#include <cstring>
#include <filesystem>
#include <fstream>

#include "CaptureFixture.h"
#include "wbtesting/Processes.h"
#include "wbtesting/TempDir.h"

using namespace capturetest;

namespace {

constexpr POINT kFrom{100, 100};
constexpr POINT kTo{300, 250};
// A press at kFrom makes (100, 100, 140, 140); the first move turns it into (104, 104, pointer).
constexpr RECT kSelected{104, 104, 300, 250};

// Compares edge by edge, so a failure names the edge that is off.
void ExpectRect(const RECT& r, const RECT& expected) {
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right, expected.right);
    EXPECT_EQ(r.bottom, expected.bottom);
}

TEST_F(CaptureTest, FinishWritesExactlyTheSelectionAndAnswersTrue) {
    const BOOL answer = RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        ExpectRect(d.Selection(), kSelected);
        ASSERT_NE(d.ToolbarWindow(), nullptr);
        Click(ToolbarButton(d, 0));
    });
    EXPECT_TRUE(answer);
    const Picture shot(CaptureFile());
    ASSERT_FALSE(shot.image.IsNull());
    // The right and bottom edges are exclusive: 300 - 104 = 196 wide and 250 - 104 = 146 high.
    EXPECT_EQ(shot.image.GetWidth(), 196);
    EXPECT_EQ(shot.image.GetHeight(), 146);
    // Two top corners, an inner point and the last pixel, each compared with the desktop at the
    // selection's origin plus the point; (195, 145) in the file is (299, 249) on the screen. A
    // shift by one pixel or a swapped axis would show here.
    for (POINT p : {POINT{0, 0}, POINT{195, 0}, POINT{17, 99}, POINT{195, 145}})
        EXPECT_EQ(shot.At(p.x, p.y), DesktopColour(104 + p.x, 104 + p.y)) << p.x << "," << p.y;
    std::error_code error;
    const auto folder = std::filesystem::status(std::filesystem::path(CaptureFile()).parent_path(), error);
    ASSERT_FALSE(error);
    // The folder holding the capture must give its owner full access and group and others none.
    EXPECT_EQ(folder.permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST_F(CaptureTest, TheFirstPressMakesAFortyPixelSquareThatGrowsWithTheDrag) {
    RunCapture([&](CCatchScreenDlg& d) {
        Press(POINT{400, 300});
        // The messages are handled between press and move, so the forty-pixel square can be seen
        // before the drag changes it.
        osui::PumpUntilIdle();
        ExpectRect(d.Selection(), RECT{400, 300, 440, 340});
        MoveTo(POINT{600, 500});
        osui::PumpUntilIdle();
        ExpectRect(d.Selection(), RECT{404, 304, 600, 500});
        Release(POINT{600, 500});
        osui::PumpUntilIdle();
        // Ends the capture explicitly, because releasing the button only completes the selection.
        Command(d, ID_CAPTURE_CANCEL);
    });
}

TEST_F(CaptureTest, TheCancelButtonAnswersFalseAndLeavesNoFile) {
    { std::ofstream(CaptureFile()) << "an earlier capture"; }
    const BOOL answer = RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        Click(ToolbarButton(d, 1));
    });
    EXPECT_FALSE(answer);
    // StartCatchScreen removes an earlier file before the dialog is shown, so a cancelled capture
    // has nothing left for a caller to mistake for a new picture.
    EXPECT_FALSE(std::filesystem::exists(CaptureFile()));
}

// The first Escape must clear the selection and keep the window up; only the second, with nothing
// selected, ends the capture.
TEST_F(CaptureTest, EscapeDropsASelectionFirstAndThenEndsTheCapture) {
    const BOOL answer = RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        Key(VK_ESCAPE);
        EXPECT_FALSE(d.HasSelection());
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
        Key(VK_ESCAPE);
    });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(std::filesystem::exists(CaptureFile()));
}

// Return must leave both window and selection in place; the TRUE answer comes from the finish
// command sent afterwards.
TEST_F(CaptureTest, EnterNeverEndsTheCapture) {
    const BOOL answer = RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        Key(VK_RETURN);
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        EXPECT_TRUE(d.HasSelection());
        Command(d, ID_CAPTURE_FINISH);
    });
    EXPECT_TRUE(answer);
}

TEST_F(CaptureTest, TheToolbarGoesBelowAndFlipsAboveNearTheBottom) {
    RunCapture([&](CCatchScreenDlg& d) {
        Drag(POINT{500, 990}, POINT{700, 1060});  // selection (504, 994, 700, 1060), outer 4 wider
        RECT bar{};
        ::GetWindowRect(d.ToolbarWindow(), &bar);
        // The selection ends at 1060 and its outer rectangle at 1064; the bar starts 6 below that.
        EXPECT_EQ(bar.top, 1064 + 6);  // the first placement is always below
        // Comes to 352 + 250 - 40 = 562, which is 40 left of the outer rectangle's centre at 602.
        EXPECT_EQ(bar.left, 704 / 2 + 500 / 2 - 40);
        EXPECT_EQ(bar.right - bar.left, 110);
        // Moving the selection a little places it again: above, since below would leave the screen.
        Drag(POINT{600, 1020}, POINT{600, 1010});
        RECT outer;
        // Read back from the tracker instead of being written out, so the checks below follow
        // wherever the move has put the selection. The press at y = 1020 lies under the top zone,
        // which ends at 994 + 66 / 5 = 1007, and so it moves the selection and does not resize it.
        d.Tracker().GetTrueRect(&outer);
        ::GetWindowRect(d.ToolbarWindow(), &bar);
        // The bar is 46 high, so its lower edge touches the outer rectangle's top.
        EXPECT_EQ(bar.top, outer.top - 46);
        // The halves add up to the centre of the outer rectangle, less 50: flipped above, the bar
        // sits 10 further left of the centre than it did below.
        EXPECT_EQ(bar.left, outer.right / 2 - 55 + outer.left / 2 + 5);
        Command(d, ID_CAPTURE_CANCEL);
    });
}

TEST_F(CaptureTest, AShapeIsCommittedWithUndoAndTheBrushBringsTheCleanScreenBack) {
    RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        Command(d, ID_CAPTURE_RECTANGLE);
        EXPECT_EQ(d.Tool(), TOOL_RECTANGLE);
        // Not the red the pen keeps when the colour dialog is cancelled, so the colour chosen
        // there has been taken over.
        EXPECT_EQ(d.PenColour(), RGB(0, 0, 255));
        Drag(POINT{150, 150}, POINT{250, 200});
        EXPECT_EQ(d.WorkPixel(150, 175), RGB(0, 0, 255));  // the left side, 3 pixels wide
        // The centre of the rectangle still shows the desktop: shapes are outlines and are not
        // filled.
        EXPECT_EQ(d.WorkPixel(200, 175), DesktopColour(200, 175));
        EXPECT_EQ(d.UndoDepth(), 1u);
        Command(d, ID_CAPTURE_UNDO);
        // Undo must bring back the desktop pixels under the line as well as drop the entry from
        // the undo stack.
        EXPECT_EQ(d.WorkPixel(150, 175), DesktopColour(150, 175));
        EXPECT_EQ(d.UndoDepth(), 0u);

        Command(d, ID_CAPTURE_ELLIPSE);
        Drag(POINT{150, 150}, POINT{250, 200});
        EXPECT_EQ(d.WorkPixel(200, 150), RGB(0, 0, 255));  // the top of the ellipse
        Command(d, ID_CAPTURE_BRUSH);
        EXPECT_EQ(d.Tool(), TOOL_BRUSH);
        Drag(POINT{140, 140}, POINT{260, 210});
        // The brush was dragged from (140, 140) to (260, 210), which encloses the whole ellipse,
        // so its top pixel must show the desktop again.
        EXPECT_EQ(d.WorkPixel(200, 150), DesktopColour(200, 150));
        Command(d, ID_CAPTURE_CANCEL);
    });
}

TEST_F(CaptureTest, AnArrowHasBarbsAndADrawingToolLeavesTheSelectionWhereItIs) {
    RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        colour = RGB(255, 0, 255);
        Command(d, ID_CAPTURE_ARROW);
        Drag(POINT{150, 200}, POINT{250, 200});
        // The drag starts in the selection's middle zone, where the select tool would move the
        // selection; with the arrow tool it must stay put.
        ExpectRect(d.Selection(), kSelected);
        EXPECT_EQ(d.WorkPixel(200, 200), RGB(255, 0, 255));
        // Barbs from the head back towards the start, 30 degrees either side: (241, 195) and (241, 205).
        EXPECT_EQ(d.WorkPixel(243, 196), RGB(255, 0, 255));
        // Seven pixels back from the head at x = 250, a barb at 30 degrees is 7 * 0.577, about 4,
        // pixels off the shaft, which gives y = 196 and y = 204.
        EXPECT_EQ(d.WorkPixel(243, 204), RGB(255, 0, 255));
        Command(d, ID_CAPTURE_CANCEL);
    });
}

TEST_F(CaptureTest, ACancelledColourDialogKeepsTheTool) {
    // Makes the colour dialog answer as cancelled; the arrow command must then change neither the
    // tool nor the pen's colour.
    colourAnswer = 0;
    RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        Command(d, ID_CAPTURE_ARROW);
        EXPECT_EQ(d.Tool(), TOOL_SELECT);
        EXPECT_EQ(d.PenColour(), RGB(255, 0, 0));
        Command(d, ID_CAPTURE_UNUSED);  // has no handler
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        Command(d, ID_CAPTURE_CANCEL);
    });
}

TEST_F(CaptureTest, TextIsTypedWithEnterWrapAndBackspace) {
    RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        Command(d, ID_CAPTURE_TEXT);
        ASSERT_TRUE(d.TextMode());
        EXPECT_EQ(d.Tool(), TOOL_TEXT);
        const POINT lineStart = d.TextPosition();
        // Text starts at the selection's left edge, 20 pixels below its top: (104, 124).
        EXPECT_EQ(lineStart.x, kSelected.left);
        EXPECT_EQ(lineStart.y, kSelected.top + 20);
        POINT caret{};
        ASSERT_TRUE(GetCaretPos(&caret));
        EXPECT_EQ(caret.x, lineStart.x);

        osui::DeliverChar(L'W');
        osui::PumpUntilIdle();
        EXPECT_GT(d.TextPosition().x, lineStart.x);
        EXPECT_EQ(d.UndoDepth(), 2u);  // the text's start and the character
        // The character is black somewhere in its cell.
        bool inked = false;
        // Scans the cell from the line's start to the new text position, 20 pixels high, since
        // where the ink falls depends on the font.
        for (int x = lineStart.x; x < d.TextPosition().x; ++x)
            for (int y = lineStart.y; y < lineStart.y + 20; ++y) inked |= d.WorkPixel(x, y) == RGB(0, 0, 0);
        EXPECT_TRUE(inked);

        Key(VK_RETURN);  // measures the space, then starts a new line
        const POINT second = d.TextPosition();
        EXPECT_EQ(second.x, kSelected.left);
        EXPECT_GT(second.y, lineStart.y);

        // Typing past the right edge wraps to the left edge one line lower.
        for (int i = 0; i < 40; ++i) osui::DeliverChar(L'M');
        osui::PumpUntilIdle();
        // Only a lower line is required, not a particular one, because how many characters fit on
        // a line depends on the font.
        EXPECT_GT(d.TextPosition().y, second.y);
        EXPECT_LE(d.TextPosition().x, kSelected.right);

        const POINT beforeLast = d.TextPosition();
        const size_t depth = d.UndoDepth();
        osui::DeliverChar(L'Q');
        osui::DeliverChar(L'\b');
        osui::PumpUntilIdle();
        // A character and its Backspace must cancel out, in the text position as well as in the
        // undo depth.
        EXPECT_EQ(d.TextPosition().x, beforeLast.x);
        EXPECT_EQ(d.UndoDepth(), depth);
        // The Return and the automatic wrap change the position only; neither leaves a character
        // in the typed text, and the erased one is gone from it.
        EXPECT_EQ(d.TypedText(), L"W" + std::wstring(40, L'M'));
        Command(d, ID_CAPTURE_CANCEL);
    });
}

// The same two clicks are made on a handle and in the middle, in separate captures. On the handle
// they must neither close the window nor write a file.
TEST_F(CaptureTest, ADoubleClickInTheMiddleFinishesButNotOnAHandle) {
    const BOOL onHandle = RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        const RECT handle = d.Tracker().HandleRect(CMyTracker::hitTopLeft);
        // One pixel inside the handle's corner, so the point is surely within its half-open
        // square.
        const POINT p{handle.left + 1, handle.top + 1};
        // Puts time between the drag and the clicks that follow, so the drag's own press is not
        // taken as the first half of the double click.
        Advance(1000);
        osui::DeliverMouseButton(osui::MouseButton::Left, true, p);
        osui::DeliverMouseButton(osui::MouseButton::Left, false, p);
        osui::DeliverMouseButton(osui::MouseButton::Left, true, p);
        osui::DeliverMouseButton(osui::MouseButton::Left, false, p);
        osui::PumpUntilIdle();
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        EXPECT_FALSE(std::filesystem::exists(CaptureFile()));
        Command(d, ID_CAPTURE_CANCEL);
    });
    EXPECT_FALSE(onHandle);
    const BOOL inMiddle = RunCapture([&](CCatchScreenDlg&) {
        Drag(kFrom, kTo);
        // The centre of the selection: (104 + 300) / 2 = 202 and (104 + 250) / 2 = 177.
        const POINT centre{202, 177};
        Advance(1000);
        for (bool down : {true, false, true, false}) osui::DeliverMouseButton(osui::MouseButton::Left, down, centre);
        osui::PumpUntilIdle();
    });
    EXPECT_TRUE(inMiddle);
    EXPECT_EQ(Picture(CaptureFile()).image.GetWidth(), 196);
}

TEST_F(CaptureTest, AFailedWriteAnswersFalseAndLeavesNoFile) {
    const BOOL answer = RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        // Files cannot grow past 64 bytes while this object lives, so writing the picture fails
        // partway. It goes out of scope with the script, before the folder is checked.
        wbtesting::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        Command(d, ID_CAPTURE_FINISH);
    });
    EXPECT_FALSE(answer);
    const std::string file = CaptureFile();
    EXPECT_FALSE(std::filesystem::exists(file));
    // The unfinished file under its temporary name has to be gone too, not just the final one.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST_F(CaptureTest, SaveWritesABitmapBesideTheCapture) {
    // Saving ends the capture with TRUE, just as finishing does.
    const BOOL answer = RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        Command(d, ID_CAPTURE_SAVE);
    });
    EXPECT_TRUE(answer);
    const Picture saved((std::filesystem::path(CaptureFile()).parent_path() / "Temp.bmp").string());
    EXPECT_EQ(saved.image.GetWidth(), 196);
    // Offset (10, 10) from the selection's origin at (104, 104).
    EXPECT_EQ(saved.At(10, 10), DesktopColour(114, 114));
}

TEST_F(CaptureTest, SaveAsWritesTheFormatOfTheExtension) {
    wbtesting::TempDir dir;
    struct Case { const char* name; const char* magic; } cases[] = {{"a.png", "\x89PNG"}, {"b.bmp", "BM"}, {"c.jpg", "\xFF\xD8"}};
    for (const Case& c : cases) {
        savePath = (dir / c.name).string();
        EXPECT_TRUE(RunCapture([&](CCatchScreenDlg& d) {
            Drag(kFrom, kTo);
            Command(d, ID_CAPTURE_SAVE_AS);
        })) << c.name;
        std::ifstream in(savePath, std::ios::binary);
        // Sized to the expected signature, so only the leading bytes are compared; if the file is
        // shorter, the zeros left in the buffer make the comparison fail.
        std::string head(std::strlen(c.magic), '\0');
        in.read(head.data(), std::streamsize(head.size()));
        EXPECT_EQ(head, c.magic) << c.name;
    }
    savePath.clear();  // a cancelled save-file dialog leaves the capture running
    EXPECT_FALSE(RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        Command(d, ID_CAPTURE_SAVE_AS);
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        Command(d, ID_CAPTURE_CANCEL);
    }));
}

TEST_F(CaptureTest, WithoutASkinFileTheToolbarShowsItsOwnFace) {
    RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        const osui::Pixels bar = osui::GrabWindowPixels(d.ToolbarWindow());
        ASSERT_EQ(bar.width, 110);
        // The tick lies within button 0's area and the cross at the centre of button 1's, x = (50
        // + 96) / 2 = 73, which ties the picture to where clicks are taken. The last point, x =
        // 107, is beyond the face's width of 104.
        const uint32_t tick = bar.At(24, 25), cross = bar.At(73, 19), panel = bar.At(50, 8), outside = bar.At(107, 10);
        // Green is in bits 8 to 15 and red in bits 16 to 23. Ranges are used for the drawn symbols
        // and exact white for the plain areas.
        EXPECT_GT((tick >> 8) & 0xFF, 0x80u);  // the green tick
        EXPECT_LT((tick >> 16) & 0xFF, 0x60u);
        EXPECT_GT((cross >> 16) & 0xFF, 0xA0u);  // the red cross
        EXPECT_LT((cross >> 8) & 0xFF, 0x60u);
        EXPECT_EQ(panel & 0xFFFFFF, 0xFFFFFFu);  // the white panel
        EXPECT_EQ(outside & 0xFFFFFF, 0xFFFFFFu);  // the bar's own white beyond the face
        Command(d, ID_CAPTURE_CANCEL);
    });
}

TEST_F(CaptureTest, TheToolbarButtonsShowTheirTooltipsAndTheCursorFollowsTheTracker) {
    RunCapture([&](CCatchScreenDlg& d) {
        Drag(kFrom, kTo);
        MoveTo(ToolbarButton(d, 1));
        osui::PumpUntilIdle();
        // The tooltip must belong to the bar itself, since the bar hides only a tooltip it owns.
        EXPECT_EQ(osui::TooltipOwner(), d.ToolbarWindow());
        wchar_t text[64] = {};
        ::GetWindowTextW(osui::TooltipWindow(), text, 64);
        EXPECT_STREQ(text, L"取消截图");
        MoveTo(POINT{600, 600});  // off the bar: the tip goes, the main cursor shows
        osui::PumpUntilIdle();
        EXPECT_EQ(osui::TooltipWindow(), nullptr);
        // Taken while the pointer is off both the bar and the selection, to compare with the
        // tracker's cursor below.
        const HCURSOR main = GetCursor();
        MoveTo(POINT{202, 177});  // the selection's middle: the tracker's move cursor
        osui::PumpUntilIdle();
        EXPECT_NE(GetCursor(), main);
        EXPECT_EQ(GetCursor(), d.Tracker().m_cursors[CMyTracker::hitMiddle]);
        Command(d, ID_CAPTURE_CANCEL);
    });
}

TEST(CaptureTooltips, EveryCommandHasItsText) {
    struct Case { UINT id; const wchar_t* text; } cases[] = {
        {32771, L"添加矩形"}, {32772, L"添加椭圆"}, {32773, L"添加箭头"}, {32774, L"刷子"},
        {32775, L"添加文字"}, {32776, L"未实现"},   {32777, L"撤销操作"}, {32778, L"保存"},
        {32779, L"另存为"},   {32780, L"取消截图"}, {32781, L"完成截图"}, {32783, L"改变选取大小"},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptureTooltip(c.id), c.text) << c.id;
    // An id without a command gives an empty text.
    EXPECT_EQ(CaptureTooltip(1), L"");
}

}  // namespace
