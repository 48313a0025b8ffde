// A question answered in class: the answer panel bound to a question object, started, paused and
// stopped by its buttons and the teacher's remote, keypad answers through the simulated receiver, and
// the result window's list, counts, charts and saved rows read back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "PictureButtonCheck.h"
#include "ClassroomFixture.h"
#include "oscore/Clock.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "pagemodel/GraphicHypeLinks.h"
#include "pollcellar/EmbeddedDB.h"
#include "pollroom/AnswerPanel.h"
#include "widgetry/Buttons.h"

namespace {

using pollroomtest::ClassShape;
using pollroomtest::ControllerTest;
using pollroomtest::SeatedClass;
using radiolink::ReceiveMode;
using Bytes = std::vector<uint8_t>;

// The test clock, except that sleeping does not move it: the polling thread's naps would otherwise
// run the countdown, which here moves only when a test says so.
class StillClock final : public os::Clock {
public:
    // Keeps a reference, so the ManualClock must outlive this object. The fixture passes its base
    // class's clock, which is built before the fixture's own members and destroyed after them.
    explicit StillClock(os::ManualClock& time) : time_(time) {}
    uint64_t NowMs() override { return time_.NowMs(); }
    // The nap is taken in real time, so a thread that polls between sleeps still gives up the
    // processor instead of spinning.
    void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    os::ManualClock& time_;
};

// Deleter for the unique_ptrs that hold a question: the object is let go through its own
// Release(), not by delete. unique_ptr skips the deleter when it holds null.
struct Released {
    void operator()(CGraphicIRSTest* o) const { o->Release(); }
};

class Answering : public ControllerTest {
protected:
    // The base set-up runs first, then its clock is replaced by the still one and the two window
    // factories are registered. That has to be done before LogIn, after which the tests look the
    // mode windows up.
    void SetUp() override {
        ControllerTest::SetUp();
        os::SetClockForTests(&still);
        pollroom::SetModeWindowFactory(IRS_MODE_ANSWER, pollroom::MakeAnswerPanel);
        pollroom::SetModeWindowFactory(IRS_MODE_ROLL_CALL, pollroom::MakeRollCallWindow);
        // Modal boxes are answered with OK at once, so a test does not wait on one, and their text
        // is kept in boxes for checking afterwards.
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            boxes.push_back(pollroomtest::BoxShown(r).first);
            return IDOK;
        });
    }
    // The order matters. The question is released first, then the windows are reset, and the
    // base's clock is put back before the base tears down, so nothing is left pointing at still
    // when the fixture dies. The seated class goes last.
    void TearDown() override {
        question.reset();
        pollroom::ResetForTests();
        os::SetClockForTests(&clock);
        ControllerTest::TearDown();
        seated.reset();
    }
    // Logs in with the class seated; the panel bound to a question with that model answer.
    void Open(const std::wstring& model = L"ab", ClassShape shape = {}) {
        // emplace destroys a class left from an earlier call before it builds the new one, so Open
        // can be called again after Again().
        seated.emplace(shape);
        LogIn();
        panel = dynamic_cast<CInterActiveDialog*>(pollroom::ModeWindowForTests(IRS_MODE_ANSWER));
        // An ASSERT macro returns from the function it stands in, which is why Open and Bind
        // return void.
        ASSERT_NE(panel, nullptr);
        Bind(model, 30);
    }
    // Through the controller, or straight to a panel of the test's own.
    void Bind(const std::wstring& model, int seconds, bool direct = false) {
        // Makes a fresh question from XML and binds the panel to it. The model text is pasted into
        // an attribute as it stands, so it must hold no quote, ampersand or angle bracket.
        // Bind(L"Bd", 90) yields limit-time="90" and mode-answer="Bd", which the panel gives back
        // through TimeLimit() and ModelAnswer().
        question.reset(new CGraphicIRSTest);
        const std::wstring xml = L"<t><TestAttribute test-id=\"Q7\" limit-time=\"" + std::to_wstring(seconds) +
                                 L"\" mode-answer=\"" + model + L"\"/></t>";
        question->LoadTestXml(xml.c_str());
        // The direct way is for a panel the test made itself with no teacher logged in. The other
        // way goes through the controller, which must answer 1.
        if (direct)
            panel->BindQuestion(question.get());
        else
            ASSERT_EQ(facade->SetRelateQuesture(question.get()), 1);
        RunUntilIdle();
        ASSERT_TRUE(panel->IsWindowVisible());
    }
    // Sends BM_CLICK straight to the button. The pointer does not move and a window lying on top
    // does not matter, so this stands for keyboard activation. Handlers that ask where the pointer
    // is need Click instead.
    void Press(int id) {
        ::SendMessage(GetDlgItem(panel->m_hWnd, id), BM_CLICK, 0, 0);
        RunUntilIdle();
    }
    // A person's click: the pointer over the button.
    void Click(int id) {
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(GetDlgItem(panel->m_hWnd, id), 20, 20));
        RunUntilIdle();
    }
    // Only queues the answer at the simulated receiver. Call DrainReceiver before reading icons,
    // rows or counts. A byte is a key number: 1 appears as "1" in the list and as A on the charts.
    void Keypad(int device, const Bytes& bytes) { receiver.PushAnswer(ReceiveMode::ReplyTest, device, bytes); }
    void Remote(uint16_t key) {
        receiver.PushTeacherKey(1, key);
        DrainReceiver();
        RunUntilIdle();
    }
    // Dereferences without a check. The panel has no result window before the first Start, and
    // none again after OK has saved, so call this only in between.
    CCReplyResult& Result() { return *panel->Result(); }
    std::wstring Cell(int row, int column) { return Result().List().GetItemText(row, column); }
    // Values in the order of the labels asked for. A label without a slice gives 0, the same as an
    // empty slice, so use HasSlice to tell the two apart.
    std::vector<double> Slices(const std::vector<std::wstring>& labels) {
        std::vector<double> values;
        for (const std::wstring& label : labels) {
            const PieSlice* slice = Result().PieChart()->pieChart.FindSlice(label);
            values.push_back(slice ? slice->value : 0);
        }
        return values;
    }
    // Bar heights in series order, to be read beside the bar chart's Labels(): the first height
    // belongs to the first label.
    std::vector<int> Bars() {
        std::vector<int> bars;
        const CGraphSeries* series = Result().BarChart()->Series();
        for (int i = 0; i < series->GetDataCount(); ++i) bars.push_back(series->GetData(i));
        return bars;
    }

    // Everything closed and logged out, for the next case of a table.
    void Again() {
        // panel and question are not cleared here. panel must not be used again until the next
        // Open looks it up anew and Bind replaces the question.
        pollroom::ResetForTests();
        receiver.Reset();
        seated.reset();
        boxes.clear();
    }

    // Reads the base's clock, so a test's Advance still reaches code that asks for the time while
    // naps do not.
    StillClock still{clock};
    std::optional<SeatedClass> seated;
    std::unique_ptr<CGraphicIRSTest, Released> question;
    // Not owned. It points at the controller's window or, in the countdown test, at a panel that
    // the test holds itself.
    CInterActiveDialog* panel = nullptr;
    std::vector<std::wstring> boxes;
};

TEST_F(Answering, TheBoundQuestionIsReadFromTheObject) {
    Open(L"Bd");
    // Open has already bound the same question with 30 seconds, so reading 90 shows that a second
    // binding replaces the first. Binding alone neither starts the panel nor makes a result
    // window.
    Bind(L"Bd", 90);
    EXPECT_EQ(panel->TestId(), L"Q7");
    EXPECT_EQ(panel->TimeLimit(), 90);
    EXPECT_EQ(panel->ModelAnswer(), L"Bd");
    EXPECT_FALSE(panel->Running());
    EXPECT_EQ(panel->Result(), nullptr);
}

// One answer and its verdict: the letters of the model, the bytes the keypad sends, the text the
// list shows for them, and whether that text counts as right.
struct JudgeCase {
    const char* name;
    std::wstring model;
    Bytes bytes;
    std::wstring shown;
    bool right;
};

TEST_F(Answering, AnswersAreJudgedAgainstTheModelAnswer) {
    // Model letters a to f stand for keys 1 to 6 in either case, and the whole text must match in
    // order. "ab" and "AB" both match "12", but not "21" or "1-2", where the dash is kept as a
    // character. The g in "ag" does not become 7, so "17" is wrong.
    const JudgeCase cases[] = {
        {"ab against 1 2", L"ab", {1, 2}, L"12", true},
        {"a dash between", L"ab", {1, '-', 2}, L"1-2", false},
        {"upper case model", L"AB", {1, 2}, L"12", true},
        {"order matters", L"ab", {2, 1}, L"21", false},
        {"beyond F stays", L"ag", {1, 7}, L"17", false},
        {"single letter", L"f", {6}, L"6", true},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.model);
        Press(kPanelStart);
        Keypad(3, c.bytes);
        DrainReceiver();
        ASSERT_NE(panel->Result(), nullptr);
        // While the question runs, the list holds just the students who answered. The missing ones
        // are added by a stop.
        ASSERT_EQ(Result().List().GetItemCount(), 1);
        EXPECT_EQ(Cell(0, kReplyAnswer), c.shown);
        EXPECT_EQ(Cell(0, kReplyRight), c.right ? L"√" : L"X");
        EXPECT_EQ(Cell(0, kReplyName), L"Pupil 3");
        EXPECT_EQ(Cell(0, kReplyNumber), L"N103");
        EXPECT_EQ(Result().RightCount(), c.right ? 1 : 0);
        Again();
    }
}

TEST_F(Answering, EachStudentGetsOneIconAndTheSixteenthTakesTheFifteenth) {
    Open();
    Press(kPanelStart);
    ASSERT_TRUE(panel->Running());
    Keypad(1, {1});
    Keypad(1, {2});  // answering again: still one icon, both answers reach the result
    DrainReceiver();
    EXPECT_EQ(panel->IconCount(), 1);
    EXPECT_EQ(Cell(0, kReplyAnswer), L"2");
    // With pupil 1 this makes sixteen students for fifteen icons. The list has no such limit and
    // shows 16 rows, while device 16 ends up on icon 15. Device 99 belongs to no student and
    // reaches neither.
    for (int device = 2; device <= 16; ++device) Keypad(device, {1});
    Keypad(99, {1});  // nobody's keypad
    DrainReceiver();
    EXPECT_EQ(panel->IconCount(), 15);
    ASSERT_NE(panel->Icon(15), nullptr);
    EXPECT_EQ(panel->IconOfDevice(16), panel->Icon(15));
    std::wstring text;
    panel->Icon(15)->GetBtnText(text);
    EXPECT_EQ(text, L"Pupil 16");
    EXPECT_EQ(panel->IconOfDevice(99), nullptr);
    EXPECT_EQ(Result().List().GetItemCount(), 16);
    // The icons' places: three to a row right of the page.
    RECT first{}, fourth{};
    GetWindowRect(panel->Icon(1)->m_hWnd, &first);
    GetWindowRect(panel->Icon(4)->m_hWnd, &fourth);
    const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
    // The fraction is cut to a whole number before the 120 is taken off, that is, two icon widths
    // of 60. On a 1920 x 1080 screen the first icon would stand at 1670 - 120 = 1550 and its top
    // at 199. The fourth icon opens the second row, 80 lower.
    EXPECT_EQ(first.left, static_cast<int>(0.87 * W) - 120);
    EXPECT_EQ(first.top, static_cast<int>(0.185 * H));
    EXPECT_EQ(fourth.top - first.top, 80);
    EXPECT_EQ(first.right - first.left, 60);
    // After a stop the numbering starts again.
    Press(kPanelStop);
    EXPECT_EQ(panel->IconCount(), 0);
    EXPECT_EQ(panel->Icon(1), nullptr);
    Press(kPanelStart);
    Keypad(20, {1});
    DrainReceiver();
    EXPECT_EQ(panel->IconOfDevice(20), panel->Icon(1));
}

TEST_F(Answering, TheHeadPictureComesFromItsFolderAndAStrayPhotoGivesTheDefault) {
    Open();
    // Pupil 1 has a photo; pupil 2 none; pupil 3's photo leaves the folder; pupil 5's is not there.
    for (auto& s : CIrsSession::GetInstance()->m_students) {
        if (std::string(s.device_id) == "3") s.photo_url = L"../../etc/passwd";
        if (std::string(s.device_id) == "5") s.photo_url = L"missing.png";
    }
    panel->ReloadStudents();
    Press(kPanelStart);
    for (int device : {1, 2, 3, 5}) Keypad(device, {1});
    DrainReceiver();
    const std::string folder = seated->pictures + "/";
    auto file = [&](int device) { return os::ToUtf8(panel->IconOfDevice(device)->m_strPngPath); };
    EXPECT_EQ(file(1), folder + "p1.png");
    EXPECT_EQ(file(2), folder + "defaultattend.png");
    EXPECT_EQ(file(3), folder + "defaultattend.png");
    EXPECT_EQ(file(5), folder + "defaultattend.png");
}

// The question bar (top-most, shown after the panel was made hidden at login) lies over the panel's
// bottom row; the panel shown for the question comes in front, so a click on Start starts.
TEST_F(Answering, APanelShownOverTheQuestionBarTakesTheClicks) {
    // Open is not used here, because the bar has to be created between the login, which leaves the
    // panel hidden, and the binding, which shows it.
    seated.emplace();
    LogIn();
    panel = dynamic_cast<CInterActiveDialog*>(pollroom::ModeWindowForTests(IRS_MODE_ANSWER));
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->IsWindowVisible());
    RECT start{};
    GetWindowRect(GetDlgItem(panel->m_hWnd, kPanelStart), &start);
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(WS_EX_TOPMOST, nullptr, L"bar", WS_POPUP | WS_VISIBLE,
                             RECT{0, start.top - 10, GetSystemMetrics(SM_CXSCREEN), start.bottom + 10}, nullptr, 0));
    RunUntilIdle();
    Bind(L"ab", 30);
    // Must be Click. Press would send its message to the button directly and pass even with the
    // bar in front.
    Click(kPanelStart);
    EXPECT_TRUE(panel->Running());
    bar.DestroyWindow();
}

// As installed, the program folder's head-picture folder holds the defaults the windows name (the answer
// panel's icons and the seat map's seats), so a student without a photo shows a face, not an empty square.
TEST_F(Answering, TheProgramFolderHoldsTheDefaultHeadPictures) {
    Open();
    // Drops the test's picture folder, so the paths come from the program folder. It comes before
    // ReloadStudents and Start so that the icons made later use it.
    pollroom::SetHeadPictureFolderForTests({});
    const std::string folder = os::ProgramFolder() + "/HeadPic/";
    panel->ReloadStudents();
    Press(kPanelStart);
    Keypad(2, {1});  // pupil 2 has no photo
    DrainReceiver();
    CPngButton* icon = panel->IconOfDevice(2);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(os::ToUtf8(icon->m_strPngPath), folder + "defaultattend.png");
    // The path alone would be equal even if the file were absent, so the bitmap is checked as
    // well.
    EXPECT_NE(icon->m_hBmp[0], nullptr) << "the picture loaded";
    for (const char* name : {"defaultattend.png", "default2.png", "default.png", "default1024.png"}) {
        SCOPED_TRACE(name);
        CPngButton seat;
        seat.m_bFromFile = TRUE;
        seat.m_strPngPath = os::FromUtf8(folder + name);
        EXPECT_TRUE(seat.InitButPNG(0, 0, 0, 0, 0));
    }
}

// Without a teacher logged in there is no polling thread, so the test clock moves only here.
TEST_F(Answering, TheCountdownShowsAfterTheFirstTick) {
    seated.emplace();
    // The factory is called directly and the panel belongs to this test, not to the controller,
    // which is why Bind is told to go direct.
    std::unique_ptr<IModeWindow> made(pollroom::MakeAnswerPanel(host.hwnd(), nullptr));
    panel = dynamic_cast<CInterActiveDialog*>(made.get());
    ASSERT_NE(panel, nullptr);
    Bind(L"a", 30, true);
    Press(kPanelStart);
    EXPECT_EQ(panel->CountdownText(), L"");
    // One tick takes the count from 30 to 29. The text stays empty until this first tick.
    Advance(1000);
    RunUntilIdle();
    EXPECT_EQ(panel->Remaining(), 29);
    EXPECT_EQ(panel->CountdownText(), L"00 : 29");
    // Start is a toggle: pressed while running it pauses, pressed again it goes on from where it
    // stood. The three seconds passed in between are not counted.
    Press(kPanelStart);  // pause: the clock stands
    EXPECT_TRUE(panel->Paused());
    Advance(3000);
    RunUntilIdle();
    EXPECT_EQ(panel->Remaining(), 29);
    Press(kPanelStart);
    // Reaching 0 clears the text but does not yet end the question. One tick went before and 29 go
    // here. The next one, the 31st counted, stops the panel and sets Remaining back to the full
    // 30.
    for (int second = 0; second < 29; ++second) Advance(1000);
    EXPECT_EQ(panel->Remaining(), 0);
    EXPECT_EQ(panel->CountdownText(), L"");
    Advance(1000);  // time is up: the missing students are listed and the model answer shown
    RunUntilIdle();
    EXPECT_FALSE(panel->Running());
    EXPECT_EQ(panel->Remaining(), 30);
    // Nobody answered, so the 32 rows are the whole default class, listed as missing.
    EXPECT_EQ(Result().List().GetItemCount(), 32);
    EXPECT_EQ(Result().LabelText(kReplyAnswerLabel).back(), L'a');
    panel->DestroyWindow();
}

TEST_F(Answering, StoppingWhileRunningListsTheMissingStudentsAndFromPauseDoesNot) {
    struct Case {
        const char* name;
        bool pauseFirst;
        int rows;
    };
    // Two pupils answer in both cases. A stop while running adds the 30 missing ones to make 32
    // rows. A stop from pause leaves the 2.
    for (const Case& c : {Case{"running", false, 32}, Case{"paused", true, 2}}) {
        SCOPED_TRACE(c.name);
        Open();
        Press(kPanelStart);
        Keypad(4, {1, 2});
        Keypad(9, {1});
        DrainReceiver();
        if (c.pauseFirst) Press(kPanelStart);
        Press(kPanelStop);
        EXPECT_FALSE(panel->Running());
        EXPECT_FALSE(panel->Paused());
        EXPECT_EQ(Result().List().GetItemCount(), c.rows);
        Again();
    }
}

// The teacher's remote: 10 starts or goes on, 9 pauses, 8 shows the result, 11 stops.
TEST_F(Answering, TheRemoteKeysDriveThePanel) {
    Open();
    // The binding left the panel shown. Hiding it first lets the later checks tell that key 10
    // brings it back and key 9 does not.
    panel->ShowWindow(SW_HIDE);
    Remote(9);  // not running: nothing
    EXPECT_FALSE(panel->IsWindowVisible());
    Remote(10);
    EXPECT_TRUE(panel->Running());
    EXPECT_TRUE(panel->IsWindowVisible());
    EXPECT_EQ(Status(), IRS_MODE_ANSWER);
    Remote(9);
    EXPECT_TRUE(panel->Paused());
    Remote(10);
    EXPECT_TRUE(panel->Running());
    Remote(8);
    ASSERT_NE(panel->Result(), nullptr);
    EXPECT_TRUE(Result().IsWindowVisible());
    Remote(11);
    EXPECT_FALSE(panel->Running());
    EXPECT_EQ(Status(), IRS_MODE_ANSWER_STOPPED);
    Remote(7);  // any other key: nothing
    EXPECT_FALSE(panel->Running());
}

TEST_F(Answering, OkWorksOnlyWithThePointerOnIt) {
    Open();
    Press(kPanelStart);
    Keypad(2, {1, 2});
    DrainReceiver();
    // Moves the pointer to the screen's corner, away from the button, so that the Press below is
    // refused.
    wbtesting::Input::Move(POINT{2, 2});
    Press(kPanelOk);  // keyboard activation: the pointer is elsewhere
    EXPECT_TRUE(panel->IsWindowVisible());
    EXPECT_EQ(seated->Count("TEST_RESULTS"), 0);
    // No stop has come before this, so no missing students were listed and one row is saved, not
    // 32. The clock was not moved either, and the row's using_time is '0'. Saving also hides the
    // panel and drops the result window.
    Click(kPanelOk);  // saved while running: the rows the answers made
    EXPECT_FALSE(panel->IsWindowVisible());
    EXPECT_EQ(panel->Result(), nullptr);
    EXPECT_EQ(seated->Count("TEST_RESULTS"), 1);
    EXPECT_EQ(seated->Count("TEST_RESULTS WHERE result = 1 AND student_answer = '12' AND using_time = '0'"), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Answering, TheSeatMapMarksWhoAnswered) {
    Open();
    Press(kPanelStart);
    Keypad(7, {1});
    DrainReceiver();
    wbtesting::Input::Move(POINT{2, 2});
    Press(kPanelSeatMap);
    EXPECT_EQ(panel->SeatMap(), nullptr);  // only with the pointer on the button
    Click(kPanelSeatMap);
    ASSERT_NE(panel->SeatMap(), nullptr);
    EXPECT_TRUE(panel->SeatMap()->IsWindowVisible());
    EXPECT_EQ(panel->SeatMap()->PresentCount(), 1);
    EXPECT_FALSE(panel->SeatMap()->SeatIsGray(7));  // row 2, column 1 of six
    // The map is already open here: a later answer must reach it without the button being clicked
    // again.
    Keypad(8, {2});
    DrainReceiver();
    EXPECT_EQ(panel->SeatMap()->PresentCount(), 2);
    EXPECT_FALSE(panel->SeatMap()->SeatIsGray(8));
}

TEST_F(Answering, UnbindingItsQuestionStopsAndHidesThePanel) {
    Open();
    Press(kPanelStart);
    std::unique_ptr<CGraphicIRSTest, Released> other(new CGraphicIRSTest);
    other->LoadTestXml(L"<t><TestAttribute test-id=\"Q8\" limit-time=\"30\" mode-answer=\"a\"/></t>");
    // Cancelling is matched against the bound question, so a different object must leave the panel
    // running and visible.
    facade->CancleRelateInformation(other.get());  // another question: nothing
    EXPECT_TRUE(panel->Running());
    EXPECT_TRUE(panel->IsWindowVisible());
    facade->CancleRelateInformation(question.get());
    RunUntilIdle();
    EXPECT_FALSE(panel->Running());
    EXPECT_FALSE(panel->IsWindowVisible());
    EXPECT_EQ(panel->TestId(), L"");
}

// A roll call's close hands the panel the session's students again: a student added since answers.
TEST_F(Answering, ARollCallsCloseReloadsThePanelsStudents) {
    Open();
    st_StudentInfo late;
    // Writes are bounded by the size of each field, and snprintf ends the text with a zero even
    // when it has to cut it.
    std::snprintf(late.student_name, sizeof late.student_name, "Late");
    std::snprintf(late.student_number, sizeof late.student_number, "N999");
    std::snprintf(late.device_id, sizeof late.device_id, "40");
    // Adds the student to the session after the panel has taken its own list, so device 40 is
    // known to the panel only once the roll call has closed.
    CIrsSession::GetInstance()->AddStudents({late});
    facade->RunInterActive(IRS_MODE_ROLL_CALL, 0);
    RunUntilIdle();
    auto* call = dynamic_cast<CRollCallDlg*>(pollroom::ModeWindowForTests(IRS_MODE_ROLL_CALL));
    ASSERT_NE(call, nullptr);
    ::SendMessage(GetDlgItem(call->m_hWnd, kRollCallConfirm), BM_CLICK, 0, 0);
    RunUntilIdle();
    // The question is bound once more after the roll call, before the panel is started.
    facade->SetRelateQuesture(question.get());
    RunUntilIdle();
    Press(kPanelStart);
    Keypad(40, {1});
    DrainReceiver();
    EXPECT_NE(panel->IconOfDevice(40), nullptr);
    EXPECT_EQ(Cell(0, kReplyName), L"Late");
}

// ---- the result window ----

TEST_F(Answering, AChangedAnswerMovesOnBothCharts) {
    Open(L"b");
    Press(kPanelStart);
    Keypad(1, {1});
    DrainReceiver();
    RunUntilIdle();
    EXPECT_EQ(Slices({L"A", L"B"}), (std::vector<double>{1, 0}));
    EXPECT_EQ(Result().BarChart()->Labels(), (std::vector<std::wstring>{L"A"}));
    EXPECT_EQ(Bars(), (std::vector<int>{1}));
    // The second answer replaces the first: A loses its one vote and B gains it, while
    // participants and rows stay at 1. An emptied choice must vanish from both charts, not stay at
    // zero, hence the HasSlice check and the single bar label.
    Keypad(1, {2});
    DrainReceiver();
    RunUntilIdle();
    EXPECT_EQ(Slices({L"A", L"B"}), (std::vector<double>{0, 1}));
    EXPECT_FALSE(Result().PieChart()->pieChart.HasSlice(L"A"));
    EXPECT_EQ(Result().BarChart()->Labels(), (std::vector<std::wstring>{L"B"}));
    EXPECT_EQ(Bars(), (std::vector<int>{1}));
    EXPECT_EQ(Result().Participants(), 1);
    EXPECT_EQ(Result().List().GetItemCount(), 1);
    EXPECT_EQ(Cell(0, kReplyAnswer), L"2");
}

// Answers are pairs of device and bytes in the order they are sent. A device that appears twice
// has changed its answer, and its last one counts.
struct CountCase {
    const char* name;
    std::vector<std::pair<int, Bytes>> answers;
    int participants, right;
    std::wstring rate;
};

TEST_F(Answering, TheCountsAndTheRateFollowTheAnswers) {
    // The rate is right answers over participants in whole per cent, cut and not rounded: 2 of 3
    // is 66.6 and shows 66%. In "right then wrong" the right count must go back from 1 to 0 while
    // participants stays at 1.
    const CountCase cases[] = {
        {"two of three", {{1, {1}}, {2, {1}}, {3, {2}}}, 3, 2, L"正确率：66%"},
        {"right then wrong", {{1, {1}}, {1, {2}}}, 1, 0, L"正确率：0%"},
        {"wrong then right", {{1, {2}}, {1, {1}}}, 1, 1, L"正确率：100%"},
        {"all wrong", {{5, {3}}, {6, {4}}}, 2, 0, L"正确率：0%"},
    };
    // The expected labels are Chinese, so the texts are loaded for that language before the
    // windows are opened.
    ASSERT_EQ(ReInitTextModule(2052), 1);
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(L"a");
        Press(kPanelStart);
        for (const auto& [device, bytes] : c.answers) Keypad(device, bytes);
        DrainReceiver();
        EXPECT_EQ(Result().Participants(), c.participants);
        EXPECT_EQ(Result().RightCount(), c.right);
        EXPECT_EQ(Result().LabelText(kReplyRateLabel), c.rate);
        EXPECT_EQ(Result().LabelText(kReplyParticipantsLabel), L"参与人数：" + std::to_wstring(c.participants));
        // The model answer is masked while the question runs. The countdown test sees it shown
        // once time is up.
        EXPECT_NE(Result().LabelText(kReplyAnswerLabel).find(L"***"), std::wstring::npos);
        Again();
    }
}

TEST_F(Answering, ThirtyStudentsAndTwelveAnswersSaveThirtyRows) {
    Open(L"a", ClassShape{5, 6, 30, 0});
    Press(kPanelStart);
    for (int device = 1; device <= 12; ++device) Keypad(device, {1});
    DrainReceiver();
    Press(kPanelStop);
    ASSERT_EQ(Result().List().GetItemCount(), 30);
    // Row 12 is the thirteenth: the 12 answers come first, then the 18 missing students with an
    // empty answer. Those 18 are saved with result 0.
    EXPECT_EQ(Cell(12, kReplyAnswer), L"");
    EXPECT_EQ(Cell(12, kReplyName), L"Pupil 13");
    Click(kPanelOk);
    EXPECT_EQ(seated->Count("TEST_RESULTS"), 30);
    EXPECT_EQ(seated->Count("TEST_RESULTS WHERE result = 0"), 18);
    EXPECT_EQ(seated->Count("TEST_RESULTS WHERE test_id = 'Q7' AND course_id <> ''"), 30);
}

TEST_F(Answering, ALongAnswerIsSavedCutToSixteen) {
    Open(L"a");
    Press(kPanelStart);
    // The parentheses matter: this is twenty bytes of value 3, while braces would make the two
    // bytes 20 and 3. The list shows all twenty, and the saved row keeps the first sixteen.
    Keypad(1, Bytes(20, 3));
    DrainReceiver();
    EXPECT_EQ(Cell(0, kReplyAnswer), std::wstring(20, L'3'));
    Press(kPanelStop);
    Click(kPanelOk);
    EXPECT_EQ(seated->Count("TEST_RESULTS WHERE student_answer = '3333333333333333'"), 1);
}

TEST_F(Answering, ARowTheStoreRefusesIsReportedAndTheRestAreSaved) {
    Open(L"a");
    Press(kPanelStart);
    Keypad(1, {1});
    DrainReceiver();
    Press(kPanelStop);
    // Set just before OK so that the failure falls on the first row saved, N101. Rows are
    // committed one by one, so the other 31 of the 32 still go in and one box is shown.
    pollcellar::FailNextCommits(1);
    Click(kPanelOk);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"Save N101 failed!");
    EXPECT_EQ(seated->Count("TEST_RESULTS"), 31);
}

TEST_F(Answering, TheResultViewsSwitch) {
    Open();
    Press(kPanelStart);
    CCReplyResult& result = Result();
    result.ShowWindow(SW_SHOW);
    EXPECT_TRUE(result.PieChart()->IsWindowVisible());
    EXPECT_FALSE(result.BarChart()->IsWindowVisible());
    const struct {
        int button;
        bool bar, pie, list;
    } views[] = {{kReplyBarButton, true, false, false},
                 {kReplyListButton, false, false, true},
                 {kReplyPieButton, false, true, false}};
    // Starts from the pie, the view shown first, and ends on it, so each step changes the view.
    // BOOL results are compared with FALSE to give a plain bool.
    for (const auto& v : views) {
        ::SendMessage(GetDlgItem(result.m_hWnd, v.button), BM_CLICK, 0, 0);
        RunUntilIdle();
        EXPECT_EQ(result.BarChart()->IsWindowVisible() != FALSE, v.bar);
        EXPECT_EQ(result.PieChart()->IsWindowVisible() != FALSE, v.pie);
        EXPECT_EQ(result.List().IsWindowVisible() != FALSE, v.list);
    }
    ::SendMessage(GetDlgItem(result.m_hWnd, kReplyCloseButton), BM_CLICK, 0, 0);
    RunUntilIdle();
    // Close hides the window without destroying it, so the reference taken above can still be used
    // here.
    EXPECT_FALSE(result.IsWindowVisible());
}

// The panel's and the result window's buttons are picture buttons with their pictures and tips.
TEST_F(Answering, ThePanelAndResultButtonsArePictureButtons) {
    using pollroomtest::IrsText;
    Open();
    pollroomtest::ExpectPictureButtons(
        panel->m_hWnd, {{kPanelStart, {30585, 30607, 30585, 30585}, IrsText(L"ResponseStart")},
                        {kPanelStop, {30587, 30608, 30608, 30587}, IrsText(L"ResponseStop")},
                        {kPanelResult, {30588, 30588, 30588, 30588}, IrsText(L"ResponseResult")},
                        {kPanelSeatMap, {30610, 30610, 30610, 30610}, IrsText(L"ResponseSeat")},
                        {kPanelOk, {30364, 30364, 30364, 30364}, IrsText(L"ResponseOK")}});
    // The result window exists only after Start, so its buttons are checked in this second step.
    Press(kPanelStart);
    ASSERT_NE(panel->Result(), nullptr);
    pollroomtest::ExpectPictureButtons(
        Result().m_hWnd, {{kReplyBarButton, {30591, 30592, 30592, 30591}, IrsText(L"ResponseBar")},
                          {kReplyPieButton, {30595, 30596, 30596, 30595}, IrsText(L"ResponsePie")},
                          {kReplyListButton, {30600, 30601, 30601, 30600}, IrsText(L"ResponseList")},
                          {kReplyCloseButton, {30604, 30605, 30605, 30604}, IrsText(L"ResponseClose")}});
}

// On an English screen of 1366 x 768 the counts under the result are English, and every label of the
// result's bottom rows stands on the screen, wide enough for its text and clear of its neighbours.
TEST_F(Answering, OnAnEnglishScreenTheCountsAreEnglishAndTheLabelsFitTheScreen) {
    // Screen size and language are set before Open, so the windows are laid out and labelled for
    // them.
    SetScreenSize(1366, 768);
    ASSERT_EQ(ReInitTextModule(1033), 1);
    Open(L"a");
    Press(kPanelStart);
    Keypad(1, {1});
    Keypad(2, {2});
    DrainReceiver();
    EXPECT_EQ(Result().LabelText(kReplyParticipantsLabel), L"Participants: 2");
    EXPECT_EQ(Result().LabelText(kReplyRateLabel), L"Correct rate: 50%");
    HDC dc = GetDC(Result().m_hWnd);
    std::vector<RECT> placed;
    // The bar button comes last. Its rectangle is tested against the labels, but the loop ends
    // before measuring text.
    for (int id : {kReplyTestLabel, kReplyStudentsLabel, kReplyParticipantsLabel, kReplyRightLabel, kReplyAnswerLabel,
                   kReplyRateLabel, kReplyBarButton}) {
        HWND item = GetDlgItem(Result().m_hWnd, id);
        const std::wstring text = Result().LabelText(id);
        SCOPED_TRACE(text);
        RECT r{};
        GetWindowRect(item, &r);
        EXPECT_LE(r.bottom, 768);
        // Two rectangles overlap when each starts before the other ends, both across and down. The
        // comparisons are strict, so neighbours that merely touch pass.
        for (const RECT& other : placed)
            EXPECT_FALSE(r.left < other.right && other.left < r.right && r.top < other.bottom && other.top < r.bottom)
                << "overlaps a neighbour";
        placed.push_back(r);
        if (id == kReplyBarButton) break;
        // The label's own font must be selected first, because a fresh device context measures
        // with its default font and the width would not be the label's.
        SelectObject(dc, reinterpret_cast<HFONT>(::SendMessage(item, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        EXPECT_LE(size.cx, r.right - r.left);
        EXPECT_LE(r.top + size.cy, 768) << "the text's last line is on the screen";
    }
    ReleaseDC(Result().m_hWnd, dc);
    // Loads the Chinese texts again so that the English ones do not stay in place for tests that
    // run later.
    ASSERT_EQ(ReInitTextModule(2052), 1);
}

// The bottom rows of the panel and the result window on three screens.
TEST_F(Answering, TheButtonsStandWhereTheScreenPutsThem) {
    for (const auto& [W, H] : {std::pair{1280, 720}, std::pair{1600, 900}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(W);
        SetScreenSize(W, H);
        Open();
        RECT start{}, ok{}, countdown{};
        GetWindowRect(GetDlgItem(panel->m_hWnd, kPanelStart), &start);
        GetWindowRect(GetDlgItem(panel->m_hWnd, kPanelOk), &ok);
        GetWindowRect(GetDlgItem(panel->m_hWnd, kPanelCountdown), &countdown);
        // Left edge of a button 102 wide centred on the screen. At a width of 1280 it is 640 - 51
        // = 589, so Start stands at 345 and OK at 833, the same distance to either side.
        const int c = W / 2 - 51;
        EXPECT_EQ(start.left, c - 244);
        EXPECT_EQ(ok.left, c + 244);
        EXPECT_EQ(start.top, H - 66);
        EXPECT_EQ(start.right - start.left, 102);
        EXPECT_EQ(countdown.left, static_cast<int>(0.8 * W));
        RECT whole{};
        panel->GetWindowRect(&whole);
        EXPECT_EQ(whole.right - whole.left, W);
        // Needed before the next lines, since Result() has no window to give until the question is
        // started.
        Press(kPanelStart);
        RECT bar{}, close{};
        GetWindowRect(GetDlgItem(Result().m_hWnd, kReplyBarButton), &bar);
        GetWindowRect(GetDlgItem(Result().m_hWnd, kReplyCloseButton), &close);
        EXPECT_EQ(bar.left, W - 600);
        EXPECT_EQ(close.left, W - 174);
        EXPECT_EQ(close.top, H - 61);
        Again();
    }
}

}  // namespace
