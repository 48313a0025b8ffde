// Roll call and the seat map: the seat grid worked out for classes and screens, presence by keypad
// through the simulated receiver, a student dragged to another seat by a person, and the attendance
// rows stored on closing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PictureButtonCheck.h"
#include "ClassroomFixture.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "pollcellar/EmbeddedDB.h"
#include "pollroom/RollCallDlg.h"
#include "widgetry/Buttons.h"
#include "widgetry/MsgBox.h"

namespace {

using pollroomtest::ClassShape;
using pollroomtest::ControllerTest;
using pollroomtest::HostCalls;
using pollroomtest::SeatedClass;
using radiolink::ReceiveMode;
using Calls = std::vector<std::string>;

// ---- geometry ----

struct LayoutCase {
    const char* name;
    int rows, columns;  // the class's largest seat; 0 for a class without students
    int width, height;
    // From here on the expected results: seat is the side in pixels, and the grid can be larger
    // than the class's largest seat.
    int seat, gridRows, gridColumns;
    float gap;
    int rowGap;
};

// One student in the furthest seat is enough to stand for a whole class here, since the cases vary
// only the largest row and column. Zero rows give an empty list.
StudentInfoList ClassOf(int rows, int columns) {
    StudentInfoList students;
    if (!rows) return students;
    st_StudentInfo s;
    s.row_num = rows;
    s.col_num = columns;
    students.push_back(s);
    return students;
}

TEST(SeatLayoutTest, SeatSizeGridAndGapsFollowTheClassAndTheScreen) {
    // Small classes still get six by six, so 5 x 6 gains a row. Where there are gaps, they share
    // what is left of the width after the seats and 30 for each full pair, plus one: 1920 - 6 * 80
    // - 3 * 30 + 1 = 1351, over four gaps for three pairs. With seven columns the odd one counts
    // as a group of its own but brings no 30: 1600 - 7 * 60 - 90 + 1 = 1091, over five.
    const LayoutCase cases[] = {
        {"5 x 6 at 1280", 5, 6, 1280, 720, 80, 6, 6, 711.0f / 4, 30},
        {"5 x 6 at 1920", 5, 6, 1920, 1080, 80, 6, 6, 1351.0f / 4, 92},
        {"no students at 1920", 0, 0, 1920, 1080, 80, 6, 6, 1351.0f / 4, 92},
        {"no students at 1600", 0, 0, 1600, 900, 80, 6, 6, 1031.0f / 4, 66},
        {"10 x 10 at 1920", 10, 10, 1920, 1080, 80, 10, 10, 971.0f / 6, 15},
        {"10 x 10 at 1280", 10, 10, 1280, 720, 45, 10, 10, 681.0f / 6, 22},
        {"9 x 7 at 1600, odd columns", 9, 7, 1600, 900, 60, 9, 7, 1091.0f / 5, 35},
        {"a narrow screen: no gaps", 6, 10, 700, 500, 45, 6, 10, 0, 0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SeatLayout layout = LayoutForClass(ClassOf(c.rows, c.columns), c.width, c.height);
        EXPECT_EQ(layout.seat, c.seat);
        EXPECT_EQ(layout.rows, c.gridRows);
        EXPECT_EQ(layout.columns, c.gridColumns);
        EXPECT_FLOAT_EQ(layout.gap, c.gap);
        EXPECT_EQ(layout.rowGap, c.rowGap);
    }
}

TEST(SeatLayoutTest, DeskPairsStandThirtyApartAndPairsOneGapApart) {
    const SeatLayout layout = LayoutForClass(ClassOf(5, 6), 1920, 1080);
    const int S = layout.seat;
    const float gap = layout.gap;
    // The gap stays a float until the whole sum is cut to an int. With gap 337.75 and seat 80,
    // column 1 is at 337, column 2 at 447 (337.75 + 30 + 80) and column 3 at 865 (675.5 + 30 +
    // 160). Row 2 starts at 60 + 92 + 80 = 232. Rounding the gap first would shift later columns.
    struct {
        int row, column, x, y;
    } seats[] = {{1, 1, int(gap), 60},
                 {1, 2, int(gap + 30 + S), 60},
                 {1, 3, int(2 * gap + 30 + 2 * S), 60},
                 {2, 4, int(2 * gap + 60 + 3 * S), 60 + 92 + S},
                 {6, 6, int(3 * gap + 90 + 5 * S), 60 + 5 * (92 + S)}};
    for (const auto& s : seats) {
        POINT at{};
        ASSERT_TRUE(layout.Position(s.row, s.column, at));
        EXPECT_EQ(at.x, s.x) << s.row << "," << s.column;
        EXPECT_EQ(at.y, s.y) << s.row << "," << s.column;
    }
    // Rows and columns count from 1, so 0 is refused just as 11 is.
    POINT at{};
    EXPECT_FALSE(layout.Position(11, 1, at));
    EXPECT_FALSE(layout.Position(1, 11, at));
    EXPECT_FALSE(layout.Position(0, 1, at));
    // A screen at most 900 high starts the rows at 50.
    ASSERT_TRUE(LayoutForClass(ClassOf(5, 6), 1280, 720).Position(1, 1, at));
    EXPECT_EQ(at.y, 50);
}

// ---- the window ----

class RollCall : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // Has to follow the base SetUp, which installs the recording factories; set earlier, the
        // real roll call window could be replaced by a recorder.
        pollroom::SetModeWindowFactory(IRS_MODE_ROLL_CALL, pollroom::MakeRollCallWindow);
        // Answers each modal box with OK so that the code under test carries on, and keeps its
        // text for the test. A window that is not the skinned box adds a failure through BoxShown
        // and leaves no caption.
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            const auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(r.window));
            if (box) captions.push_back(box->m_strCaption);
            boxes.push_back(pollroomtest::BoxShown(r).first);
            return IDOK;
        });
    }
    void TearDown() override {
        // The base part resets the controller while the class data still exists; only then may
        // seated go.
        ControllerTest::TearDown();
        seated.reset();
    }
    // The class must be in place before the login, and the login's own host messages and device
    // calls are thrown away. openedHost and openedDevices therefore hold just what opening the
    // roll call caused.
    void Open(ClassShape shape = {}) {
        seated.emplace(shape);
        LogIn();
        TakeHostModes();
        TakeDeviceCalls();
        facade->RunInterActive(IRS_MODE_ROLL_CALL, 0);
        RunUntilIdle();
        openedHost = TakeHostModes();
        openedDevices = TakeDeviceCalls();
        // Gives null when the controller made some other kind of window, a recording one for
        // instance.
        window = dynamic_cast<CRollCallDlg*>(pollroom::ModeWindowForTests(IRS_MODE_ROLL_CALL));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsWindowVisible());
    }
    // Returns only after the presses have been handled on this thread, so a test can check the
    // marks straight away.
    void Keypads(const std::vector<int>& devices) {
        for (int device : devices) receiver.PushAnswer(ReceiveMode::RollCall, device, {1});
        DrainReceiver();
    }
    std::wstring PresentLabel() {
        wchar_t text[64] = {};
        GetWindowTextW(GetDlgItem(window->m_hWnd, kRollCallPresentLabel), text, 64);
        return text;
    }
    // Half the seat's side each way, (40, 40) for a seat of 80. The seat must exist on the map, as
    // its window is used without a check.
    POINT SeatCentre(int number) {
        const int S = window->Layout().seat;
        return wbtesting::Input::ClientPoint(window->Seat(number)->m_hWnd, S / 2, S / 2);
    }
    void Close() {
        Advance(1000);  // a click of its own
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(GetDlgItem(window->m_hWnd, kRollCallConfirm), 20, 10));
        RunUntilIdle();
    }
    // The seat the store holds for the student on keypad `device`, as row * 100 + column.
    int StoredSeat(int device) {
        // Reads the store and not the window, so a test sees what was really saved. Row 1, column
        // 2 gives 102; a keypad nobody has gives -1.
        StudentInfoList all;
        Pollstore::GetInstance()->GetStudentsInfo(all);
        for (const st_StudentInfo& s : all)
            if (std::atoi(s.device_id) == device) return s.row_num * 100 + s.col_num;
        return -1;
    }
    std::wstring Picture(const char* file) { return os::FromUtf8(seated->pictures + "/" + file); }

    // Everything closed and logged out, for the next case of a table.
    void Again() {
        // Same order as in TearDown: the controller goes before the class data. The window pointer
        // is of no use after this until Open sets it again.
        pollroom::ResetForTests();
        receiver.Reset();
        seated.reset();
        boxes.clear();
    }

    // Optional so that Open can build the class with the shape a test asks for, and a table of
    // cases can replace it between rounds.
    std::optional<SeatedClass> seated;
    HostCalls openedHost;
    Calls openedDevices;
    CRollCallDlg* window = nullptr;
    std::vector<std::wstring> boxes, captions;
};

TEST_F(RollCall, OpeningTellsTheHostAndSwitchesTheKeypads) {
    Open();
    // Pairs of wParam and lParam. The mode's own message carries 0 when it opens, and the closing
    // tests expect {5, 1}.
    EXPECT_EQ(openedHost, (HostCalls{{0, 0}, {5, 0}}));
    EXPECT_EQ(openedDevices, Calls{"GetRollCall"});
    EXPECT_EQ(Status(), IRS_MODE_ROLL_CALL);
}

TEST_F(RollCall, ThirtySeatedStudentsGetASixBySixMapWithRowSixEmpty) {
    Open();
    EXPECT_EQ(window->Layout().rows, 6);
    EXPECT_EQ(window->Layout().columns, 6);
    EXPECT_EQ(window->SeatCount(), 36);
    EXPECT_EQ(PresentLabel(), L"0/32");
    // Thirty students fill five rows of six, so seats 31 to 36 are the added sixth row. The
    // label's total is 32 because it also counts the two students without a seat.
    for (int seat = 31; seat <= 36; ++seat) {
        EXPECT_EQ(window->SeatPicture(seat), Picture("default.png")) << seat;
        EXPECT_TRUE(window->SeatIsGray(seat));
        std::wstring name;
        window->Seat(seat)->GetBtnText(name);
        EXPECT_EQ(name, L"");
    }
    std::wstring name;
    window->Seat(8)->GetBtnText(name);
    EXPECT_EQ(name, L"Pupil 8");
    EXPECT_EQ(window->SeatPicture(1), Picture("p1.png"));
    EXPECT_EQ(window->SeatPicture(2), Picture("default2.png"));  // no photo
    EXPECT_TRUE(window->SeatIsGray(1));
    RECT seat{};
    GetWindowRect(window->Seat(1)->m_hWnd, &seat);
    EXPECT_EQ(seat.right - seat.left, window->Layout().seat);
    // A seat's control id is 6000 plus its number.
    EXPECT_EQ(GetDlgCtrlID(window->Seat(36)->m_hWnd), 6036);
}

TEST_F(RollCall, ASeatBeyondTheTenthStopsTheMap) {
    seated.emplace(ClassShape{1, 11, 11, 0});
    LogIn();
    facade->RunInterActive(IRS_MODE_ROLL_CALL, 0);
    RunUntilIdle();
    window = dynamic_cast<CRollCallDlg*>(pollroom::ModeWindowForTests(IRS_MODE_ROLL_CALL));
    ASSERT_NE(window, nullptr);
    // Column 11 has no position, so the map reports it once and stops; the ten seats made before
    // it remain.
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"位置错误"}));
    EXPECT_EQ(window->SeatCount(), 10);
}

struct PresenceCase {
    const char* name;
    std::vector<int> keypads;
    int present;
    std::wstring label;
};

TEST_F(RollCall, KeypadsMarkSeatedStudentsPresent) {
    // Presence counts students and not presses: {1, 2, 30, 2} gives 3. In {99, 4} the unknown
    // keypad is passed over and the next one still counts. Keypad 31 belongs to a student without
    // a seat, so the count stays 0.
    const PresenceCase cases[] = {
        {"one student", {3}, 1, L"1/32"},
        {"a second press changes nothing", {3, 3}, 1, L"1/32"},
        {"a student without a seat is never present", {31}, 0, L"0/32"},
        {"an unknown keypad", {99, 4}, 1, L"1/32"},
        {"several", {1, 2, 30, 2}, 3, L"3/32"},
    };
    for (const PresenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Keypads(c.keypads);
        EXPECT_EQ(window->PresentCount(), c.present);
        EXPECT_EQ(PresentLabel(), c.label);
        // Marks would otherwise add up from one case to the next.
        Again();
    }
}

TEST_F(RollCall, APresentStudentTurnsToColour) {
    Open();
    Keypads({1, 2});
    EXPECT_FALSE(window->SeatIsGray(1));
    EXPECT_EQ(window->SeatPicture(1), Picture("p1.png"));
    EXPECT_EQ(window->SeatPicture(2), Picture("defaultattend.png"));
    EXPECT_TRUE(window->SeatIsGray(3));
    // The seat shows the photo's colour once present, and gray before.
    RunUntilIdle();
    HBITMAP colour = window->Seat(1)->m_hBmp[0], gray = window->Seat(3)->m_hBmp[0];
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(gray, nullptr);
    // Samples the middle of an 80 pixel seat, away from its edges, and masks off the alpha byte so
    // that only the colour is compared. The bitmap made from the handle belongs to the caller,
    // hence the unique_ptr.
    auto centre = [](HBITMAP bitmap) {
        std::unique_ptr<osui::gfx::Bitmap> picture(osui::gfx::Bitmap::FromHBITMAP(bitmap, nullptr));
        osui::gfx::Color c;
        picture->GetPixel(40, 40, &c);
        return c.Argb & 0xFFFFFF;
    };
    EXPECT_EQ(centre(colour), SeatedClass::kPhotoColour & 0xFFFFFF);
    const uint32_t g = centre(gray);
    EXPECT_EQ(g & 0xFF, (g >> 8) & 0xFF);  // gray: all three equal
    EXPECT_EQ(g & 0xFF, (g >> 16) & 0xFF);
}

TEST_F(RollCall, DraggingAStudentOntoAnotherSwapsAndStoresBothSeats) {
    Open();
    // Seats 1 and 2 are row 1, columns 1 and 2, so the stored values 101 and 102 change places.
    // Name and photo must move with the student, and the drag image must be gone afterwards.
    wbtesting::Input::Drag(SeatCentre(1), SeatCentre(2));
    RunUntilIdle();
    EXPECT_FALSE(window->Dragging());
    EXPECT_EQ(CImageList::DragWindow(), nullptr);
    EXPECT_EQ(StoredSeat(1), 102);
    EXPECT_EQ(StoredSeat(2), 101);
    std::wstring first, second;
    window->Seat(1)->GetBtnText(first);
    window->Seat(2)->GetBtnText(second);
    EXPECT_EQ(first, L"Pupil 2");
    EXPECT_EQ(second, L"Pupil 1");
    EXPECT_EQ(window->SeatPicture(2), Picture("p1.png"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RollCall, APresentStudentDraggedToAnEmptySeatLeavesItGray) {
    Open();
    Keypads({5});
    wbtesting::Input::Drag(SeatCentre(5), SeatCentre(33));
    RunUntilIdle();
    // Seat 33 in rows of six is row 6, column 3, hence 603. The present mark goes along with the
    // student, and the seat left behind falls back to the gray default picture.
    EXPECT_EQ(StoredSeat(5), 603);
    EXPECT_FALSE(window->SeatIsGray(33));
    EXPECT_EQ(window->SeatPicture(33), Picture("p5.png"));
    EXPECT_TRUE(window->SeatIsGray(5));
    EXPECT_EQ(window->SeatPicture(5), Picture("default.png"));
}

TEST_F(RollCall, TheDragImageFollowsThePointerInsideTheWindow) {
    Open();
    const POINT from = SeatCentre(8);
    wbtesting::Input::Move(from);
    // The button is pressed and released in separate steps, not with Input::Drag, so that the
    // image can be measured while the drag is under way.
    osui::DeliverMouseButton(osui::MouseButton::Left, true, from);
    RunUntilIdle();
    ASSERT_TRUE(window->Dragging());
    ASSERT_NE(CImageList::DragWindow(), nullptr);
    const int S = window->Layout().seat;
    RECT image{};
    GetWindowRect(CImageList::DragWindow(), &image);
    RECT seat{};
    GetWindowRect(window->Seat(8)->m_hWnd, &seat);
    EXPECT_EQ(image.left, seat.left);
    EXPECT_EQ(image.top, seat.top);
    // Integer division: a seat of 80 gives an image 80 + 26 = 106 high.
    EXPECT_EQ(image.bottom - image.top, S + S / 3);
    osui::DeliverMouseMove(POINT{-50, -50}, MK_LBUTTON);  // beyond the corner: held inside
    RunUntilIdle();
    GetWindowRect(CImageList::DragWindow(), &image);
    EXPECT_EQ(image.left, 0);
    EXPECT_EQ(image.top, 0);
    osui::DeliverMouseButton(osui::MouseButton::Left, false, POINT{-50, -50});
    RunUntilIdle();
    EXPECT_FALSE(window->Dragging());
    EXPECT_EQ(StoredSeat(8), 202);  // released outside every seat: nothing moved
}

TEST_F(RollCall, ASwapTheStoreRefusesIsUndoneAndReported) {
    Open();
    // Set after Open, so that no commit made while opening uses up the one failure.
    pollcellar::FailNextCommits(1);
    wbtesting::Input::Drag(SeatCentre(1), SeatCentre(2));
    RunUntilIdle();
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Save N101 failed!"}));
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"点名"}));
    // Both students must be back, in the store as well as on the map; undoing only one would leave
    // two students on one seat.
    EXPECT_EQ(StoredSeat(1), 101);
    EXPECT_EQ(StoredSeat(2), 102);
    std::wstring first;
    window->Seat(1)->GetBtnText(first);
    EXPECT_EQ(first, L"Pupil 1");
}

TEST_F(RollCall, TheConfirmButtonIsAPictureButtonWithoutCaption) {
    Open();
    pollroomtest::ExpectPictureButtons(window->m_hWnd, {{kRollCallConfirm, {30364, 30364, 30364, 30364}, L"",
                                                         pollroomtest::kWhite, ALIGN_BELOW}});
}

TEST_F(RollCall, ClosingStoresTheAttendanceWhenThePresentCountChanged) {
    Open();
    // The first close stores a row for each of the 32 students, seated or not, even with nobody
    // present. The second finds the count unchanged and adds none. The third, with two present,
    // adds another 32 rows beside the old ones, which makes 64.
    Close();
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(TakeHostModes(), (HostCalls{{5, 1}}));
    EXPECT_EQ(TakeDeviceCalls(), Calls{"StopReceiveStudentData"});
    EXPECT_EQ(Status(), IRS_MODE_NONE);
    EXPECT_EQ(seated->Count("ATTENDANCES"), 32);  // the first close, nobody present
    EXPECT_EQ(seated->Count("ATTENDANCES WHERE status = 1"), 0);
    facade->RunInterActive(IRS_MODE_ROLL_CALL, 0);
    RunUntilIdle();
    Close();
    EXPECT_EQ(seated->Count("ATTENDANCES"), 32);  // unchanged: nothing more
    facade->RunInterActive(IRS_MODE_ROLL_CALL, 0);
    RunUntilIdle();
    Keypads({4, 6});
    Close();
    EXPECT_EQ(seated->Count("ATTENDANCES"), 64);
    EXPECT_EQ(seated->Count("ATTENDANCES WHERE status = 1"), 2);
    EXPECT_EQ(seated->Count("ATTENDANCES WHERE attending_date <> '' AND attending_time <> ''"), 64);
    // The session got the marks.
    int present = 0;
    // The comparison adds 1 for a present student and 0 otherwise.
    for (const st_StudentInfo& s : CIrsSession::GetInstance()->m_students) present += s.attend_status == 1;
    EXPECT_EQ(present, 2);
}

TEST_F(RollCall, ARefusedAttendanceRowIsReportedAndTheOthersSaved) {
    Open();
    // One failed commit costs one row: 31 of the 32 are stored, so a failure must not end the loop
    // over the students.
    pollcellar::FailNextCommits(1);
    Close();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"Save N101 failed!");
    EXPECT_EQ(seated->Count("ATTENDANCES"), 31);
}

TEST_F(RollCall, ReturnAndEscapeClose) {
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        Open();
        SetFocus(window->m_hWnd);
        wbtesting::Input::Key(key);
        RunUntilIdle();
        EXPECT_FALSE(window->IsWindowVisible());
        // Open has already taken the opening messages, so only the closing one is left.
        EXPECT_EQ(TakeHostModes(), (HostCalls{{5, 1}}));
        Again();
    }
}

TEST_F(RollCall, InSeatMapUseNothingIsDraggedOrStored) {
    seated.emplace();
    // Made directly and without a callback, so the controller neither knows nor owns this window;
    // the unique_ptr deletes it at the end of the test, before the fixture drops seated.
    auto* map = dynamic_cast<CRollCallDlg*>(pollroom::MakeRollCallWindow(host.hwnd(), nullptr));
    ASSERT_NE(map, nullptr);
    std::unique_ptr<CRollCallDlg> owned(map);
    // Lets the helpers, which work through this pointer, act on the map as well.
    window = map;
    map->SetSeatMapUse(true);
    map->ShowWindow(SW_SHOW);
    RunUntilIdle();
    st_StudentInfo answered = seated->Student(9);
    // Takes the place of a keypad press, as no roll call is running in the controller.
    map->MarkStudentPresent(answered);
    EXPECT_EQ(map->PresentCount(), 1);
    EXPECT_EQ(PresentLabel(), L"1/32");
    wbtesting::Input::Drag(SeatCentre(1), SeatCentre(2));
    RunUntilIdle();
    EXPECT_EQ(StoredSeat(1), 101);
    Close();
    EXPECT_FALSE(map->IsWindowVisible());
    // One student is present when the window closes, which in a roll call would store rows; here
    // the table must stay empty.
    EXPECT_EQ(seated->Count("ATTENDANCES"), 0);
    EXPECT_EQ(TakeHostModes(), (HostCalls{}));
}

TEST_F(RollCall, TheConfirmButtonAndCountStandInTheCorner) {
    for (const auto& [W, H] : {std::pair{1280, 720}, std::pair{1600, 900}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(W);
        // Before Open, because the window is placed for the screen size it finds when it opens.
        SetScreenSize(W, H);
        Open();
        RECT confirm{}, label{};
        GetWindowRect(GetDlgItem(window->m_hWnd, kRollCallConfirm), &confirm);
        GetWindowRect(GetDlgItem(window->m_hWnd, kRollCallPresentLabel), &label);
        // Up to a width of 1600 the button stands 10 pixels further right and down, while the
        // label does not shift. At 1280 x 720 it is at (1201, 682), at 1920 x 1080 at (1831,
        // 1032).
        const int shift = W <= 1600 ? 10 : 0;
        EXPECT_EQ(confirm.left, W - 89 + shift);
        EXPECT_EQ(confirm.top, H - 48 + shift);
        EXPECT_EQ(label.left, W - 59);
        EXPECT_EQ(label.top, H - 78);
        EXPECT_EQ(window->Layout().seat, 80);  // six rows, six columns
        Again();
    }
}

}  // namespace
