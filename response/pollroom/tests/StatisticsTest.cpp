// The statistics dialog as a teacher uses it, over a database filled through the data store: two
// classes, three courses (one without records), two students of the same name. Counts, legend texts
// and rates are checked against an independent count by Python's sqlite3 module and NumPy.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PictureButtonCheck.h"
#include "PollroomFixture.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "oscore/Paths.h"
#include "osui/Graphics.h"
#include "pollroom/IrsSession.h"
#include "oscore/Text.h"
#include "osui/Controls.h"
#include "osui/Input.h"
#include "osui/ListView.h"
#include "osui/TabControl.h"
#include "pollroom/StatisticsDialog.h"
#include "tracebook/Tracebook.h"

namespace pollroomtest {
namespace {

namespace in = wbtesting::Input;

// Expected captions come from the loaded text module, so the tests do not tie themselves to one
// language.
std::wstring Irs(const wchar_t* key) {
    std::wstring out;
    GetText(&out, key, eLanguageIrs);
    return out;
}

// The size is taken from the array itself. The field is cleared first and at most N - 1 characters
// are copied, so it always ends in a zero and longer text is cut without notice.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::strncpy(field, text.c_str(), N - 1);
}

// Two classes, three courses (Art without records), students S01 to S05 (S03 and S04 both "Li Na").
class StatisticsStore {
public:
    // The file is named before Init, so the store opens inside the temporary folder. Classes go in
    // before students because each student row needs the class_id that AddClass has filled in.
    StatisticsStore() {
        pollcellar::SetDatabaseFile(File());
        store = Pollstore::GetInstance();
        EXPECT_EQ(store->Init(), POLLSTORE_OK);
        Put(classA.class_name, "Class 3A");
        Put(classB.class_name, "Class 3B");
        store->AddClass(classA);
        store->AddClass(classB);
        // Goes over pointers so that AddCourse writes each course_id into the member itself, where
        // Attend and Answer read it. The order counts too: tabs, combo entries and the script's
        // lines follow it.
        for (st_CourseInfo* c : {&maths, &music, &art}) {
            Put(c->course_name, c == &maths ? "Maths" : c == &music ? "Music" : "Art");
            store->AddCourse(*c);
        }
        const struct {
            const char *number, *name;
            const st_ClassInfo& cls;
        } students[] = {{"S01", "Ann", classA}, {"S02", "Bo", classA}, {"S03", "Li Na", classA},
                        {"S04", "Li Na", classA}, {"S05", "Dan", classB}};
        for (const auto& s : students) {
            st_StudentInfo row;
            Put(row.student_number, s.number);
            Put(row.student_name, s.name);
            Put(row.class_id, s.cls.class_id);
            store->AddStudent(row);
            // The key is made while the row is added, so it is noted here under the readable
            // student number.
            ids[s.number] = row.student_id;
            classOf[s.number] = s.cls.class_id;
        }
    }
    // The store is closed before the folder goes: the folder is a member and is removed after this
    // body has run.
    ~StatisticsStore() {
        Pollstore::GetInstance()->Close();
        pollcellar::SetDatabaseFile({});
    }
    std::string File() const { return (dir_ / "response.db").string(); }

    // Status 1 is present and 0 absent. An unknown student number would silently give empty keys,
    // since indexing a map adds the missing entry.
    void Attend(const char* student, const st_CourseInfo& course, const char* date, int status) {
        st_Attendances row;
        Put(row.student_id, ids[student]);
        Put(row.class_id, classOf[student]);
        Put(row.course_id, course.course_id);
        Put(row.attending_date, date);
        row.status = status;
        EXPECT_EQ(store->SaveAttendanceInfo(row), POLLSTORE_OK);
    }
    // Result 1 is right and 0 wrong. The time used is the same for every answer, and the detail
    // rows expect exactly that text.
    void Answer(const char* student, const char* question, const st_CourseInfo& course, const char* date,
                int result, const char* answer = "A") {
        st_TestResult row;
        Put(row.test_id, question);
        Put(row.student_id, ids[student]);
        Put(row.class_id, classOf[student]);
        Put(row.course_id, course.course_id);
        Put(row.test_date, date);
        Put(row.student_answer, answer);
        Put(row.using_time, "00:00:12");
        row.result = result;
        EXPECT_EQ(store->SaveTestResultInfo(row), POLLSTORE_OK);
    }
    // The records of every test here; the dialog's range is 2026/02/28 to 2026/05/31.
    void FillRecords() {
        // Within the range Class 3A has three present (S01 twice, S02) and two absent (S01, S03).
        // Split by course that is two and one in Maths, one and one in Music.
        Attend("S01", maths, "2026/03/01", 1);
        Attend("S01", maths, "2026/04/01", 0);
        Attend("S01", music, "2026/04/02", 1);
        Attend("S02", maths, "2026/03/01", 1);
        Attend("S03", music, "2026/05/01", 0);
        Attend("S05", maths, "2026/03/01", 1);
        Attend("S01", maths, "2025/12/01", 1);  // before the range
        // In Class 3A three of four answer Q1 rightly, which gives 75.0%, and both answers to Q2
        // are wrong. The right answer of S05 belongs to Class 3B and must not enter that rate.
        Answer("S01", "Q1", maths, "2026/03/02", 1, "B");
        Answer("S02", "Q1", maths, "2026/03/02", 1);
        Answer("S03", "Q1", maths, "2026/03/02", 1);
        Answer("S04", "Q1", maths, "2026/03/02", 0);
        Answer("S01", "Q2", music, "2026/04/03", 0);
        Answer("S02", "Q2", music, "2026/04/03", 0);
        Answer("S05", "Q1", maths, "2026/03/02", 1);
    }

    Pollstore* store = nullptr;
    st_ClassInfo classA, classB;
    st_CourseInfo maths, music, art;
    // Student number to the stored student key, and to the key of the student's class.
    std::map<std::string, std::string> ids, classOf;

private:
    wbtesting::TempDir dir_;
};

// Opens the dialog through the facade over its own database. The result is read from the tabs, the
// pie's slices and the rows of the detail popup. Message texts gather in boxes, and the dialog's
// log lines in logs.
class Statistics : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        previous_ = pollroom::SetModeWindowFactory(IRS_MODE_STATISTICS, pollroom::MakeStatisticsWindow);
        // The default range is reckoned from today. With the real date the records would drop out
        // of it sooner or later.
        const osui::Date today{2026, 5, 31};
        CStatisticsDlg::SetTodayForTests(&today);
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            // The detail popup and the message boxes arrive through the same hook. The popup goes
            // to the test's own handler, or is cancelled if there is none, while a box has its
            // text noted and gets OK.
            if (auto* popup = dynamic_cast<CStatisticsPopupDlg*>(CWnd::FromHandle(r.window)))
                return onPopup ? onPopup(*popup) : IDCANCEL;
            boxes.push_back(BoxShown(r).first);
            return IDOK;
        });
        tracebook::SetCaptureHook([this](const LogRecord& record) {
            // Lines of other modules are left out, so a test can compare the whole list.
            if (record.module == "IrsStatistics") logs.push_back(record.text);
        });
    }
    // The hooks that point into the fixture are taken away before the base class closes what is
    // still open.
    void TearDown() override {
        tracebook::SetCaptureHook({});
        CStatisticsDlg::SetTodayForTests(nullptr);
        ControllerTest::TearDown();
        pollroom::SetModeWindowFactory(IRS_MODE_STATISTICS, previous_);
    }
    // Can be used again in one test after the dialog was closed. Whatever the host was told during
    // the opening is dropped, so a later TakeHostModes shows the closing alone.
    void Open() {
        facade->RunInterActive(IRS_MODE_STATISTICS, 0);
        RunUntilIdle();
        dialog = dynamic_cast<CStatisticsDlg*>(pollroom::ModeWindowForTests(IRS_MODE_STATISTICS));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsWindowVisible());
        TakeHostModes();
    }
    HWND Item(int id) { return GetDlgItem(dialog->m_hWnd, id); }
    // Screen coordinates, which is what the simulated mouse works with.
    POINT Centre(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Click(int id) {
        in::Click(Centre(Item(id)));
        RunUntilIdle();
    }
    // Chooses the combo entry of that text, as the drop list does, which tells the dialog.
    void Choose(int combo, const std::wstring& text) {
        // Starting at -1 searches the whole list for an exact match, so "Class 3A" cannot be met
        // by a longer entry.
        const LRESULT at = SendMessage(Item(combo), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
        ASSERT_GE(at, 0) << os::ToUtf8(text);
        SendMessage(Item(combo), CB_SETCURSEL, WPARAM(at), 0);
        // Setting a combo's selection from code sends no change notification, so it is sent by
        // hand. The dialog runs its query on it, which is why several tests choose an entry
        // without pressing Query.
        SendMessage(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), LPARAM(Item(combo)));
        RunUntilIdle();
    }
    // Adds to the text already there: "S0" followed by "4" leaves "S04". Tests that want a new
    // name empty the field first.
    void TypeStudent(const std::wstring& text) {
        in::Click(Centre(Item(kStatsStudentEdit)));
        in::Type(text);
        RunUntilIdle();
    }
    std::vector<std::wstring> Tabs() {
        std::vector<std::wstring> out;
        for (int i = 0; i < dialog->Tabs().GetItemCount(); ++i) out.push_back(dialog->Tabs().GetItemText(i));
        return out;
    }
    // A plain copy of one slice, so that expected and shown slices can be compared in one go.
    struct Slice {
        std::wstring label;
        double value;
        ARGB32 colour;
        std::wstring percent;
        bool exploded;
        bool operator==(const Slice&) const = default;
    };
    std::vector<Slice> Slices() {
        std::vector<Slice> out;
        // The percentage is the text the chart itself would draw, and a slice counts as exploded
        // as soon as it is moved out at all.
        for (const auto& [key, s] : dialog->Pie().pieChart.slices)
            out.push_back({s->label, s->value, s->color, CPieChartWnd::PercentText(*s), s->explode > 0});
        return out;
    }
    std::vector<std::wstring> Suggestions() {
        std::vector<std::wstring> out;
        const HWND list = Item(kStatsSuggestions);
        for (LRESULT i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            wchar_t text[128] = {};
            SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
            out.push_back(text);
        }
        return out;
    }
    // Every cell as text, row by row. It has to be called while the popup is open, so the tests
    // use it inside onPopup.
    static std::vector<std::vector<std::wstring>> Rows(CListCtrlCl& list) {
        std::vector<std::vector<std::wstring>> rows;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            rows.emplace_back();
            for (int c = 0; c < list.GetColumnCount(); ++c) rows.back().push_back(list.GetItemText(r, c));
        }
        return rows;
    }

    // Built before SetUp and destroyed after TearDown, so the database outlasts the dialog that
    // reads it.
    StatisticsStore db;
    CStatisticsDlg* dialog = nullptr;
    std::vector<std::wstring> boxes;
    std::vector<std::string> logs;
    // Called for each detail or selection popup. A returned value closes the popup with that
    // result, while nullopt leaves it to the keys and clicks the handler has already sent.
    std::function<std::optional<intptr_t>(CStatisticsPopupDlg&)> onPopup;

private:
    ModeWindowFactory previous_ = nullptr;
};

// ---- the independent count ----

constexpr const char* kCountScript = R"(
import sqlite3, sys
import numpy as np
db, kind, who_field, who, first, last = sys.argv[1:7]
con = sqlite3.connect(db)
table, date, flag = ("ATTENDANCES", "attending_date", "status") if kind == "attendance" else ("TEST_RESULTS", "test_date", "result")
def counts(course):
    sql = f"SELECT {flag}, count(*) FROM {table} WHERE {who_field} = ? AND {date} BETWEEN ? AND ?"
    args = [who, first, last]
    if course:
        sql += " AND course_id = ?"; args.append(course)
    found = dict(con.execute(sql + f" GROUP BY {flag}", args).fetchall())
    return found.get(1, 0), found.get(0, 0)
def share(v, total):
    p = np.float32(np.float32(v / total) * np.float32(100))
    return ("0" if p < 10 else "") + "%.2f%%" % p
a, b = counts(None)
print("all", a, b, share(a, a + b), share(b, a + b))
for cid, name in con.execute("SELECT course_id, course_name FROM COURSES ORDER BY rowid"):
    a, b = counts(cid)
    print(name, a, b)
if kind == "answers":
    seen = []
    for (q,) in con.execute(f"SELECT test_id FROM TEST_RESULTS WHERE {who_field} = ? AND test_date BETWEEN ? AND ? ORDER BY rowid", [who, first, last]):
        if q in seen: continue
        seen.append(q)
        found = dict(con.execute("SELECT result, count(*) FROM TEST_RESULTS WHERE test_id = ? AND class_id = ? AND test_date BETWEEN ? AND ? GROUP BY result", [q, who, first, last]).fetchall())
        r, w = found.get(1, 0), found.get(0, 0)
        print("rate", q, "%.1f%%" % np.float32(np.float32(r) * np.float32(100) / np.float32(r + w)))
)";

// Lines of the script's output, split at spaces; empty when python3 or NumPy is missing, which the
// tests take as a failure: the packages list them.
std::vector<std::vector<std::string>> PythonCounts(const std::string& db, const std::string& kind,
                                                   const std::string& whoField, const std::string& who) {
    // mkstemp writes the final name over the six X's, so this has to be a writable array.
    char scriptPath[] = "/tmp/wb_stats_XXXXXX";
    const int fd = mkstemp(scriptPath);
    if (fd < 0) return {};
    FILE* script = fdopen(fd, "w");
    std::fputs(kCountScript, script);
    std::fclose(script);
    // The range is written out here and has to match the one the dialog picks for the fixed date.
    // Error output is thrown away, so a failed script shows itself as an empty result.
    const std::string command = "/usr/bin/python3 " + std::string(scriptPath) + " '" + db + "' " + kind + " " +
                                whoField + " '" + who + "' 2026/02/28 2026/05/31 2>/dev/null";
    std::vector<std::vector<std::string>> out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            out.emplace_back();
            // Words are split at spaces, so each course has to be a single word for the fixed
            // positions the tests read. The first line holds the totals, then comes one line for
            // each course, then for answers one line for each question.
            for (char* word = std::strtok(line, " \n"); word; word = std::strtok(nullptr, " \n")) out.back().push_back(word);
        }
        pclose(pipe);
    }
    std::remove(scriptPath);
    return out;
}

// ---- tests ----

TEST_F(Statistics, OpeningShowsClassModeTheDefaultRangeAndTheLists) {
    // Each check here looks at the dialog before any query has run.
    db.FillRecords();
    Open();
    EXPECT_EQ(SendMessage(Item(kStatsClass), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(Item(kStatsStudentEdit)));
    EXPECT_TRUE(IsWindowEnabled(Item(kStatsClassCombo)));
    // Three months before 31 May is held to the end of February.
    EXPECT_EQ(dialog->BeginDate().Text(), L"2026/02/28");
    EXPECT_EQ(dialog->EndDate().Text(), L"2026/05/31");
    // All three courses and the entry for all of them. Art is listed although it has no records.
    EXPECT_EQ(SendMessage(Item(kStatsCourseCombo), CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(Item(kStatsCourseCombo), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(Item(kStatsClassCombo), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Tabs(), std::vector<std::wstring>{Irs(L"StatisticsBlank")});
    RECT r{};
    GetWindowRect(dialog->m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 1019);
    EXPECT_EQ(r.bottom - r.top, 679);
    // Centred on a screen of 1280 by 800. The halves are whole numbers: 1019 / 2 gives 509 and 679
    // / 2 gives 339.
    EXPECT_EQ(r.left, 1280 / 2 - 509);
    EXPECT_EQ(r.top, 800 / 2 - 339);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Statistics, AClassOverAllCoursesGivesTwoSlicesAndTabsOnlyForCoursesWithRecords) {
    db.FillRecords();
    Open();
    Click(kStatsQuery);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Tabs(), (std::vector<std::wstring>{Irs(L"StatisticsAllCourse"), L"Maths", L"Music"}));
    const auto want = PythonCounts(db.File(), "attendance", "class_id", db.classA.class_id);
    ASSERT_FALSE(want.empty()) << "python3 with NumPy (deps/packages/charts.txt) gave no figures";
    // One line of totals and three courses, Art included with two zeros.
    ASSERT_EQ(want.size(), 4u);
    const std::vector<Slice> slices = Slices();
    ASSERT_EQ(slices.size(), 2u);
    // The colours are opaque green for present and opaque red for absent, and on the tab for all
    // courses both slices stand out.
    EXPECT_EQ(slices[0], (Slice{Irs(L"StatisticsAttend"), std::stod(want[0][1]), 0xFF00FF00, os::FromUtf8(want[0][3]), true}));
    EXPECT_EQ(slices[1], (Slice{Irs(L"StatisticsAbsence"), std::stod(want[0][2]), 0xFFFF0000, os::FromUtf8(want[0][4]), true}));
    // The script's own totals are held against the figures counted by hand from the records, so
    // script and dialog cannot both be wrong in the same way unnoticed.
    EXPECT_EQ(want[0][1] + " " + want[0][2], "3 2");
    // The Music tab: its own counts, only the absence exploded.
    const int music = 2;
    ASSERT_EQ(want[2][0], "Music");
    // Selecting a tab from code sends no notification, so the pie would go on showing the previous
    // tab without this message.
    NMHDR change{dialog->Tabs().m_hWnd, kStatsTabs, TCN_SELCHANGE};
    dialog->Tabs().SetCurSel(music);
    SendMessage(dialog->m_hWnd, WM_NOTIFY, kStatsTabs, LPARAM(&change));
    const std::vector<Slice> tab = Slices();
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[0].value, std::stod(want[2][1]));
    EXPECT_EQ(tab[1].value, std::stod(want[2][2]));
    EXPECT_FALSE(tab[0].exploded);
    EXPECT_TRUE(tab[1].exploded);
    // The logged calls: counts, details and the three courses.
    EXPECT_EQ(logs, (std::vector<std::string>{"Query Class Attendance info from DB success",
                                              "Query Class Attendance detail info from DB success",
                                              "Query all course class Attendance info from DB success",
                                              "Query all course class Attendance info from DB success",
                                              "Query all course class Attendance info from DB success"}));
}

TEST_F(Statistics, ClassAnswersShowPerQuestionRatesInThePopup) {
    db.FillRecords();
    Open();
    // Choosing the type runs the query at once, so Query is not pressed here.
    Choose(kStatsTypeCombo, Irs(L"StatisticsReply"));
    const auto want = PythonCounts(db.File(), "answers", "class_id", db.classA.class_id);
    ASSERT_FALSE(want.empty()) << "python3 with NumPy (deps/packages/charts.txt) gave no figures";
    // The totals, three courses and one rate for each of the two questions, which puts the rates
    // at positions 4 and 5.
    ASSERT_EQ(want.size(), 6u);
    const std::vector<Slice> slices = Slices();
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].label, Irs(L"StatisticsRight"));
    EXPECT_EQ(slices[0].value, std::stod(want[0][1]));
    EXPECT_EQ(slices[1].value, std::stod(want[0][2]));
    EXPECT_EQ(slices[0].percent, os::FromUtf8(want[0][3]));
    std::vector<std::vector<std::wstring>> rows;
    // The rows are copied while the popup is open, since its list is gone once the popup has
    // closed.
    onPopup = [&](CStatisticsPopupDlg& popup) -> std::optional<intptr_t> {
        rows = Rows(popup.List());
        return IDOK;
    };
    Click(kStatsDetail);
    EXPECT_EQ(rows, (std::vector<std::vector<std::wstring>>{{L"1", L"Q1", L"Maths", os::FromUtf8(want[4][2])},
                                                            {L"2", L"Q2", L"Music", os::FromUtf8(want[5][2])}}));
    EXPECT_EQ(want[4][2], "75.0%");
}

TEST_F(Statistics, PersonalByNumberAndByNameWithTheDetailRowsOfATab) {
    db.FillRecords();
    Open();
    Click(kStatsPersonal);
    EXPECT_TRUE(IsWindowEnabled(Item(kStatsStudentEdit)));
    EXPECT_FALSE(IsWindowEnabled(Item(kStatsClassCombo)));
    TypeStudent(L"S01");
    in::Key(VK_RETURN);
    RunUntilIdle();
    EXPECT_TRUE(boxes.empty()) << os::ToUtf8(boxes.empty() ? L"" : boxes[0]);
    // The records hold the student's key, not the number typed into the field, so the script is
    // given the key.
    const auto want = PythonCounts(db.File(), "attendance", "student_id", db.ids["S01"]);
    ASSERT_FALSE(want.empty()) << "python3 with NumPy (deps/packages/charts.txt) gave no figures";
    std::vector<Slice> slices = Slices();
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].value, std::stod(want[0][1]));
    EXPECT_EQ(slices[1].value, std::stod(want[0][2]));
    EXPECT_EQ(slices[1].percent, os::FromUtf8(want[0][4]));
    // The Maths tab's rows.
    dialog->Tabs().SetCurSel(1);
    std::vector<std::vector<std::wstring>> rows;
    onPopup = [&](CStatisticsPopupDlg& popup) -> std::optional<intptr_t> {
        rows = Rows(popup.List());
        return IDOK;
    };
    Click(kStatsDetail);
    // The Maths record of December lies before the range and is missing here, and the Music record
    // belongs to another tab.
    EXPECT_EQ(rows, (std::vector<std::vector<std::wstring>>{{L"1", L"2026/03/01", L"Maths", Irs(L"StatisticsAttend")},
                                                            {L"2", L"2026/04/01", L"Maths", Irs(L"StatisticsAbsence")}}));
    // By name: Bo's single record.
    SetWindowTextW(Item(kStatsStudentEdit), L"");
    TypeStudent(L"Bo");
    in::Key(VK_RETURN);
    RunUntilIdle();
    slices = Slices();
    EXPECT_EQ(dialog->LastQuery().student, L"Bo");
    ASSERT_EQ(slices.size(), 1u) << "no absence, no second slice";
    EXPECT_EQ(slices[0].value, 1);
}

TEST_F(Statistics, ASharedNameOpensTheSelectionPopupEnterChoosesEscapeEndsTheQuery) {
    db.FillRecords();
    Open();
    Click(kStatsPersonal);
    // The type still changes although the query is refused, so the query by name below counts
    // answers and not attendance.
    Choose(kStatsTypeCombo, Irs(L"StatisticsReply"));  // no student yet: asks for one
    EXPECT_EQ(boxes, std::vector<std::wstring>{Irs(L"StatisticsInputNumberOrName")});
    boxes.clear();
    std::vector<std::vector<std::wstring>> rows;
    bool confirmWithoutRow = true;
    onPopup = [&](CStatisticsPopupDlg& popup) -> std::optional<intptr_t> {
        rows = Rows(popup.List());
        if (confirmWithoutRow) {
            SetFocus(popup.List().m_hWnd);
            // The message opens while the popup is still up and is answered by the same hook,
            // which puts its text into boxes.
            in::Key(VK_RETURN);  // nothing selected: the message, and the popup stays
            EXPECT_EQ(boxes, std::vector<std::wstring>{Irs(L"StatisticsPopupSelectStudentToQuery")});
            EXPECT_TRUE(IsWindowVisible(popup.m_hWnd));
        }
        RECT row{};
        popup.List().GetItemRect(1, &row);
        // The second row is S04. The first would be S03, whose one answer is right and would give
        // the other label.
        in::Click(in::ClientPoint(popup.List().m_hWnd, 120, (row.top + row.bottom) / 2));
        in::Key(VK_RETURN);
        // The Return sent above closes the popup, so no result is given here.
        return std::nullopt;
    };
    TypeStudent(L"Li Na");
    in::Key(VK_RETURN);
    RunUntilIdle();
    ASSERT_EQ(rows.size(), 2u);
    // The columns are the running number, the stored key, the student number, the name and the
    // class, enough to tell two students of one name apart.
    EXPECT_EQ(rows[0], (std::vector<std::wstring>{L"1", os::FromUtf8(db.ids["S03"]), L"S03", L"Li Na", L"Class 3A"}));
    EXPECT_EQ(rows[1][2], L"S04");
    // S04 answered Q1 wrongly, once.
    std::vector<Slice> slices = Slices();
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].label, Irs(L"StatisticsWrong"));
    // The query keeps the name as typed, not the student chosen for it. Asking again therefore
    // opens the popup again.
    EXPECT_EQ(dialog->LastQuery().student, L"Li Na");
    // Escape in the popup ends the query: the result stays as it was and nothing else is asked.
    boxes.clear();
    onPopup = [&](CStatisticsPopupDlg&) -> std::optional<intptr_t> {
        in::Key(VK_ESCAPE);
        return std::nullopt;
    };
    // The shared name is still in the field, so this press leads back to the selection popup,
    // where Escape waits.
    Click(kStatsQuery);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Slices().size(), 1u);
}

TEST_F(Statistics, SuggestionsListNameAndNumberAndArrowsChooseOne) {
    db.FillRecords();
    Open();
    Click(kStatsPersonal);
    // "S0" is found in the student numbers and "Li" further down in the names, so either one
    // brings up entries.
    TypeStudent(L"S0");
    EXPECT_TRUE(IsWindowVisible(Item(kStatsSuggestions)));
    EXPECT_EQ(Suggestions(), (std::vector<std::wstring>{L"Ann(S01)", L"Bo(S02)", L"Li Na(S03)", L"Li Na(S04)",
                                                        L"Dan(S05)"}));
    // The field now holds "S04", and the list narrows to the one match.
    TypeStudent(L"4");
    EXPECT_EQ(Suggestions(), std::vector<std::wstring>{L"Li Na(S04)"});
    SetWindowTextW(Item(kStatsStudentEdit), L"");
    RunUntilIdle();
    EXPECT_FALSE(IsWindowVisible(Item(kStatsSuggestions)));
    TypeStudent(L"Li");
    // Nothing is selected yet, so going up starts from the end of the list, and the next step down
    // passes the end and comes to the first entry.
    in::Key(VK_UP);  // wraps to the last
    wchar_t text[64] = {};
    GetWindowTextW(Item(kStatsStudentEdit), text, 64);
    EXPECT_STREQ(text, L"Li Na(S04)");
    in::Key(VK_DOWN);  // wraps to the first
    GetWindowTextW(Item(kStatsStudentEdit), text, 64);
    EXPECT_STREQ(text, L"Li Na(S03)");
    EXPECT_TRUE(IsWindowVisible(Item(kStatsSuggestions))) << "the list's own change does not reopen it";
    // The name alone would be shared by two students, but the entry carries S03 in brackets, so
    // the query goes straight to that one.
    in::Key(VK_RETURN);  // the number in the brackets: no popup
    RunUntilIdle();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(IsWindowVisible(Item(kStatsSuggestions)));
    EXPECT_EQ(Slices().size(), 1u);  // S03: one absence
}

TEST_F(Statistics, TheWheelAClickedEntryAndLeavingTheField) {
    db.FillRecords();
    Open();
    Click(kStatsPersonal);
    TypeStudent(L"Li");
    // One notch of the wheel moves one entry, and with nothing selected before, that is the first.
    in::Wheel(Centre(Item(kStatsSuggestions)), -120);  // down: the first entry
    RunUntilIdle();
    wchar_t text[64] = {};
    GetWindowTextW(Item(kStatsStudentEdit), text, 64);
    EXPECT_STREQ(text, L"Li Na(S03)");
    // Leaving the field for another control hides the list.
    in::Click(in::ClientPoint(dialog->BeginDate().m_hWnd, 10, 10));
    RunUntilIdle();
    EXPECT_EQ(GetFocus(), dialog->BeginDate().m_hWnd);
    EXPECT_FALSE(IsWindowVisible(Item(kStatsSuggestions)));
    // A click on an entry takes it and queries.
    SetWindowTextW(Item(kStatsStudentEdit), L"");
    TypeStudent(L"Li");
    const HWND list = Item(kStatsSuggestions);
    ASSERT_TRUE(IsWindowVisible(list));
    const int itemHeight = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // One and a half entry heights down lies in the middle of the second entry, whatever the font
    // makes of the height.
    in::Click(in::ClientPoint(list, 10, itemHeight + itemHeight / 2));  // the second entry
    RunUntilIdle();
    GetWindowTextW(Item(kStatsStudentEdit), text, 64);
    EXPECT_STREQ(text, L"Li Na(S04)");
    EXPECT_FALSE(IsWindowVisible(list));
    // A clicked entry is asked with its whole text, name and bracketed number, and without a
    // further key.
    EXPECT_EQ(dialog->LastQuery().student, L"Li Na(S04)");
    EXPECT_EQ(boxes, std::vector<std::wstring>{Irs(L"StatisticsRecordNotFound")}) << "S04 has no attendance";
}

TEST_F(Statistics, DetailRowsOfClassAttendanceAndPersonalAnswersWithThePopupsLogLines) {
    db.FillRecords();
    Open();
    Click(kStatsQuery);
    std::vector<std::vector<std::wstring>> rows;
    onPopup = [&](CStatisticsPopupDlg& popup) -> std::optional<intptr_t> {
        rows = Rows(popup.List());
        RECT r{};
        GetWindowRect(popup.m_hWnd, &r);
        EXPECT_EQ(r.right - r.left, 896);
        EXPECT_EQ(r.bottom - r.top, 596);
        // A press on the confirm button released outside it closes nothing.
        in::Drag(Centre(GetDlgItem(popup.m_hWnd, kStatsPopupConfirm)), {r.left + 300, r.top + 300});
        EXPECT_TRUE(IsWindowVisible(popup.m_hWnd));
        in::Click(Centre(GetDlgItem(popup.m_hWnd, kStatsPopupConfirm)));
        return std::nullopt;
    };
    dialog->Tabs().SetCurSel(2);  // Music
    // Drops the lines of the query, so that those of the popup stand alone.
    logs.clear();
    Click(kStatsDetail);
    EXPECT_EQ(rows, (std::vector<std::vector<std::wstring>>{
                        {L"1", L"2026/04/02", L"Music", L"S01", L"Ann", Irs(L"StatisticsAttend")},
                        {L"2", L"2026/05/01", L"Music", L"S03", L"Li Na", Irs(L"StatisticsAbsence")}}));
    EXPECT_EQ(logs, (std::vector<std::string>{"CStatisticsPopupDlg::OnInitDialog begin",
                                              "CStatisticsPopupDlg::OnInitDialog end",
                                              "Click CStatisticsPopupDlg Confirm button begin",
                                              "Click CStatisticsPopupDlg Confirm button end"}));
    // Ann's answers on all courses.
    Click(kStatsPersonal);
    // The student field is still empty, so this choice brings up a message. It is cleared before
    // the real query.
    Choose(kStatsTypeCombo, Irs(L"StatisticsReply"));
    boxes.clear();
    TypeStudent(L"S01");
    in::Key(VK_RETURN);
    RunUntilIdle();
    onPopup = [&](CStatisticsPopupDlg& popup) -> std::optional<intptr_t> {
        rows = Rows(popup.List());
        return IDOK;
    };
    Click(kStatsDetail);
    // The columns for one student's answers are the running number, question, course, answer
    // given, time used, the mark for right or wrong, and the date.
    EXPECT_EQ(rows, (std::vector<std::vector<std::wstring>>{
                        {L"1", L"Q1", L"Maths", L"B", L"00:00:12", L"√", L"2026/03/02"},
                        {L"2", L"Q2", L"Music", L"A", L"00:00:12", L"×", L"2026/04/03"}}));
}

// The detail list's columns keep the widths they were set up with: a double click on a header divider
// is swallowed, as a drag is.
TEST_F(Statistics, TheDetailListsColumnWidthsStayAsSet) {
    db.FillRecords();
    Open();
    Click(kStatsQuery);
    std::vector<int> before, after;
    onPopup = [&](CStatisticsPopupDlg& popup) -> std::optional<intptr_t> {
        CListCtrlCl& list = popup.List();
        // The widths are read before the header is touched, so the check does not depend on the
        // numbers they were set up with, apart from the first column.
        for (int c = 0; c < list.GetColumnCount(); ++c) before.push_back(list.GetColumnWidth(c));
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            RECT item{};
            list.m_Header.GetItemRect(c, &item);
            // The right edge of a column's header is where it could be pulled wider. The point is
            // relative to the header and has to be turned into screen coordinates for the mouse.
            POINT divider{item.right, (item.top + item.bottom) / 2};
            ClientToScreen(list.m_Header.m_hWnd, &divider);
            in::DoubleClick(divider);
            in::Drag(divider, {divider.x + 40, divider.y});
        }
        RunUntilIdle();
        for (int c = 0; c < list.GetColumnCount(); ++c) after.push_back(list.GetColumnWidth(c));
        return IDCANCEL;
    };
    Click(kStatsDetail);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front(), 80);
    // Had the drag of 40 to the right or the double click got through, at least one width would
    // differ.
    EXPECT_EQ(after, before);
}

// Three refusals in turn: a range the wrong way round, an unknown student, and a query that finds
// nothing.
TEST_F(Statistics, RefusalsShowTheirMessageAndQueryNothing) {
    db.FillRecords();
    Open();
    // The begin date after the end date.
    dialog->BeginDate().SetDate({2026, 6, 1});
    Click(kStatsQuery);
    EXPECT_EQ(boxes, std::vector<std::wstring>{Irs(L"StatisticsDateErrorTips")});
    // No log line means the dates were checked before the store was asked.
    EXPECT_TRUE(logs.empty());
    // No student of that number or name.
    boxes.clear();
    dialog->BeginDate().SetDate({2026, 2, 28});
    Click(kStatsPersonal);
    TypeStudent(L"Zed");
    in::Key(VK_RETURN);
    RunUntilIdle();
    std::wstring format = Irs(L"StatisticsStudentNotExist");
    // The message names the student, so the placeholder is filled in by hand. If a text had none,
    // it would be compared as it stands.
    if (const size_t at = format.find(L"%s"); at != std::wstring::npos) format.replace(at, 2, L"Zed");
    EXPECT_EQ(boxes, std::vector<std::wstring>{format});
    // A range without records: the blank tab.
    boxes.clear();
    Click(kStatsClass);
    // This choice already runs a query, which finds the one record of S05 and shows no box. The
    // message below comes from Art alone.
    Choose(kStatsClassCombo, L"Class 3B");
    Choose(kStatsCourseCombo, L"Art");
    EXPECT_EQ(boxes, std::vector<std::wstring>{Irs(L"StatisticsRecordNotFound")});
    EXPECT_EQ(Tabs(), std::vector<std::wstring>{Irs(L"StatisticsBlank")});
    EXPECT_TRUE(Slices().empty());
}

// A refused query leaves the result on show as it was, and the detail follows that result, not the
// refused parameters.
TEST_F(Statistics, AfterARefusedQueryTheDetailFollowsTheResultOnShow) {
    db.FillRecords();
    Open();
    Click(kStatsQuery);  // class attendance, all courses
    dialog->BeginDate().SetDate({2026, 6, 1});
    Choose(kStatsTypeCombo, Irs(L"StatisticsReply"));
    EXPECT_EQ(boxes, std::vector<std::wstring>{Irs(L"StatisticsDateErrorTips")});
    // The parameters in force already say answers, while the slices still show attendance. The
    // detail must therefore not rely on LastQuery.
    EXPECT_EQ(dialog->LastQuery().type, kTypeAnswers);
    EXPECT_EQ(Slices()[0].label, Irs(L"StatisticsAttend"));
    std::vector<std::vector<std::wstring>> rows;
    onPopup = [&](CStatisticsPopupDlg& popup) -> std::optional<intptr_t> {
        rows = Rows(popup.List());
        return IDOK;
    };
    Click(kStatsDetail);
    // The five rows are the three present and two absent records of Class 3A. The popup for
    // answers of a class has four columns, so the six below tell which kind was shown.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].size(), 6u) << "the class attendance columns";
}

// The two kinds of query differ after a failure: the personal one goes back to the last student
// that worked, the class one keeps the class just chosen.
TEST_F(Statistics, AFailedPersonalQueryRestoresTheParametersAClassQueryKeepsThem) {
    db.FillRecords();
    Open();
    Click(kStatsPersonal);
    TypeStudent(L"S01");
    in::Key(VK_RETURN);
    RunUntilIdle();
    ASSERT_EQ(dialog->LastQuery().student, L"S01");
    // The store closed under the dialog: every call fails.
    Pollstore::GetInstance()->Close();
    // The folder does not exist, so the store cannot be opened again behind the test's back.
    pollcellar::SetDatabaseFile("/nonexistent/folder/response.db");
    SetWindowTextW(Item(kStatsStudentEdit), L"S02");
    in::Key(VK_RETURN);
    RunUntilIdle();
    EXPECT_EQ(boxes, std::vector<std::wstring>{Irs(L"StatisticsQueryPersonalAttendanceFailed")});
    EXPECT_EQ(dialog->LastQuery().student, L"S01");
    EXPECT_EQ(logs.back(), "Query Personal Attendance info from DB failed");
    boxes.clear();
    // Switching to class mode asks nothing by itself: the failure message appears once, for the
    // choice on the next line.
    Click(kStatsClass);
    Choose(kStatsClassCombo, L"Class 3A");
    EXPECT_EQ(boxes, std::vector<std::wstring>{Irs(L"StatisticsQueryClassAttendanceFailed")});
    EXPECT_EQ(dialog->LastQuery().className, L"Class 3A");
    EXPECT_TRUE(Slices().empty());
    // The path goes back to the fixture's own file before the next store call.
    pollcellar::SetDatabaseFile(db.File());
}

TEST_F(Statistics, AStoreThatDoesNotOpenSaysSoAndAQueryOnlyClears) {
    Pollstore::GetInstance()->Close();
    wbtesting::TempDir dir;
    // A folder takes the place of the database file, so SQLite cannot open it. The fixture's store
    // was open already and had to be closed first.
    std::filesystem::create_directories(dir / "taken.db");
    pollcellar::SetDatabaseFile((dir / "taken.db").string());
    Open();
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"connect db error"});
    EXPECT_EQ(SendMessage(Item(kStatsClassCombo), CB_GETCOUNT, 0, 0), 0);
    boxes.clear();
    // The failure was told once at opening. Without an open store the query shows no further box
    // and leaves the blank tab.
    Click(kStatsQuery);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Tabs(), std::vector<std::wstring>{Irs(L"StatisticsBlank")});
    pollcellar::SetDatabaseFile(db.File());
}

TEST_F(Statistics, CloseAndEscapeTellTheControllerAndTheHost) {
    Open();
    // The session flag is up while the dialog is open and goes down with it, whichever way it is
    // closed.
    EXPECT_EQ(CIrsSession::GetInstance()->m_nPaper, 1);
    Click(kStatsClose);
    EXPECT_FALSE(dialog->IsWindowVisible());
    // Both ways of closing tell the host the same pair, and tell it once.
    EXPECT_EQ(TakeHostModes(), (HostCalls{{37, 1}}));
    EXPECT_EQ(CIrsSession::GetInstance()->m_nPaper, 0);
    EXPECT_EQ(Status(), -1);
    Open();
    // With the focus in a combo box, Escape still has to reach the dialog.
    SetFocus(Item(kStatsCourseCombo));
    in::Key(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(TakeHostModes(), (HostCalls{{37, 1}}));
    // After a query the keys are still the dialog's: Escape closes it.
    Open();
    // Filled after opening: the classes and courses were there already, and the query reads the
    // records afresh.
    db.FillRecords();
    Click(kStatsQuery);
    in::Key(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_FALSE(dialog->IsWindowVisible()) << "Escape after Query";
    EXPECT_EQ(TakeHostModes(), (HostCalls{{37, 1}}));
    // A press that leaves the button before it is released closes nothing.
    Open();
    // Released far outside the button, so the dialog stays open. The check runs last because
    // nothing closes the dialog after it.
    in::Drag(Centre(Item(kStatsClose)), {10, 400});
    RunUntilIdle();
    EXPECT_TRUE(dialog->IsWindowVisible());
}

// Query, detail and close are picture buttons with white captions below and their texts as tips; the
// tabs are 30 high and at least 100 wide (a short caption's tab exactly 100), side by side.
TEST_F(Statistics, TheButtonsArePictureButtonsAndTheTabsMeasureAHundredByThirty) {
    db.FillRecords();
    Open();
    ExpectPictureButtons(dialog->m_hWnd,
                         {{kStatsClose, {30484, 30485, 30486, 30487}, Irs(L"StatisticsClose"), kWhite, ALIGN_BELOW},
                          {kStatsDetail, {30488, 30489, 30490, 30491}, Irs(L"StatisticsDetail"), kWhite, ALIGN_BELOW},
                          {kStatsQuery, {30492, 30493, 30494, 30495}, Irs(L"StatisticsQuery"), kWhite, ALIGN_BELOW}});
    Click(kStatsQuery);
    ASSERT_EQ(Tabs(), (std::vector<std::wstring>{Irs(L"StatisticsAllCourse"), L"Maths", L"Music"}));
    // The right edge of the tab before, so each tab has to begin exactly where the last one ended.
    LONG end = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RECT tab{};
        ASSERT_TRUE(SendMessage(Item(kStatsTabs), TCM_GETITEMRECT, WPARAM(i), LPARAM(&tab)));
        EXPECT_EQ(tab.left, end);
        EXPECT_GE(tab.right - tab.left, 100);
        EXPECT_EQ(tab.bottom - tab.top, 30);
        // The caption for all courses depends on the language and may need more than 100, so the
        // exact width is asked of the two short course names.
        if (i > 0) {
            EXPECT_EQ(tab.right - tab.left, 100);  // "Maths", "Music"
        }
        end = tab.right;
    }
}

// The pictures come from the picture pack; the dialog's background band lies behind its labels, and
// the pie shows its two slices in green and red.
TEST_F(Statistics, BackgroundsFromThePictureAndThePieInItsColours) {
    // The picture pack is loaded for this test and let go again at its end, so the other tests do
    // not depend on it.
    ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
    // The first two sizes are those that the tests above measure on the dialog and on its popup,
    // so each picture fills its window exactly.
    for (const auto& [id, width, height] : {std::tuple{5300u, 1019u, 679u}, {5301u, 896u, 596u}, {5302u, 400u, 350u}}) {
        std::unique_ptr<osui::gfx::Bitmap> picture(BitmapFromPngResource(id));
        ASSERT_NE(picture, nullptr) << id;
        EXPECT_EQ(picture->GetWidth(), width) << id;
        EXPECT_EQ(picture->GetHeight(), height) << id;
    }
    db.FillRecords();
    Open();
    Click(kStatsQuery);
    RunUntilIdle();
    const osui::Pixels dialogPicture = osui::GrabWindowPixels(dialog->m_hWnd);
    const uint32_t band = dialogPicture.At(700, 20);
    // In a pixel the lowest byte is blue and the third one red.
    EXPECT_GT(band & 0xFF, (band >> 16) & 0xFF) << std::hex << band << ": blue over red in the band";
    CPieChartWnd& pie = dialog->Pie().pieChart;
    const osui::Pixels piePicture = osui::GrabWindowPixels(pie.m_hWnd);
    int green = 0, red = 0;
    for (uint32_t pixel : piePicture.argb) {
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        // The limits leave out the blended pixels along the edges and the text, and the counts are
        // kept low so that a small change of the pie's size does not matter.
        green += g > 200 && r < 60 && b < 60;
        red += r > 200 && g < 60 && b < 60;
    }
    EXPECT_GT(green, 1000);
    EXPECT_GT(red, 500);
    artbank::EndPictureModule();
}

// The Query button does not keep its pressed look after the query it ran.
TEST_F(Statistics, QueryDoesNotKeepItsPressedLook) {
    db.FillRecords();
    Open();
    Click(kStatsQuery);
    // The look hangs on two separate flags, so both are checked. The tab count at the end proves
    // that the press did run the query.
    const CPngButton* query = pollroomtest::PictureButtonOf(dialog->m_hWnd, kStatsQuery);
    EXPECT_FALSE(query->m_bCheck);
    EXPECT_FALSE(query->m_bPressed);
    EXPECT_EQ(Tabs().size(), 3u) << "the query ran";
}

// The labels draw white text over the blue band, not black text in grey boxes: the band shows through
// every label and some of its pixels are the white text.
TEST_F(Statistics, TheLabelsAreWhiteTextOverTheBand) {
    ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
    Open();
    RunUntilIdle();
    const osui::Pixels shown = osui::GrabWindowPixels(dialog->m_hWnd);
    RECT client{};
    // Despite its name this is the window's outer rectangle. Its corner is taken off screen
    // positions to get positions in the grabbed picture.
    GetWindowRect(dialog->m_hWnd, &client);
    for (int id : {kStatsTitle, kStatsClassLabel, kStatsCourseLabel, kStatsTypeLabel, kStatsBeginLabel,
                   kStatsEndLabel}) {
        SCOPED_TRACE(id);
        RECT r{};
        GetWindowRect(Item(id), &r);
        int grey = 0, white = 0, blue = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const uint32_t pixel = shown.At(x - client.left, y - client.top);
                const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                // Even a single pixel of this exact grey would mean that a label painted its own
                // background.
                grey += red == 240 && green == 240 && b == 240;
                white += red > 200 && green > 200 && b > 200;
                // Blue has to exceed red by a clear margin, so white text and grey edges do not
                // count as band.
                blue += b > red + 60;
            }
        EXPECT_EQ(grey, 0) << "no grey box";
        EXPECT_GT(white, 10) << "white text";
        // More than half of each label's area has to be band, which a filled box could not pass.
        EXPECT_GT(blue, (r.right - r.left) * (r.bottom - r.top) / 2) << "the band shows through";
    }
    artbank::EndPictureModule();
}

TEST_F(Statistics, ALanguageChangeRelabelsTheOpenDialog) {
    // 1033 and 2052 are the Windows language ids of English (United States) and Simplified
    // Chinese.
    ASSERT_EQ(ReInitTextModule(1033), 1);
    db.FillRecords();
    Open();
    // Reads the controls anew on each call, so the same check serves before and after the change.
    // Entry 1 of the type combo is the one for answers.
    const auto texts = [this] {
        wchar_t title[64] = {}, type[64] = {}, query[64] = {};
        GetWindowTextW(Item(kStatsTitle), title, 64);
        SendMessage(Item(kStatsTypeCombo), CB_GETLBTEXT, 1, LPARAM(type));
        GetWindowTextW(Item(kStatsQuery), query, 64);
        return std::wstring(title) + L"|" + type + L"|" + query;
    };
    EXPECT_EQ(texts(), L"Statistics|Answers|Query");
    // There is no wait after the change, so the open dialog has to be relabelled by the time this
    // call returns.
    ASSERT_EQ(ReInitTextModule(2052), 1);
    EXPECT_EQ(texts(), L"统计|答题|查询");
    wchar_t all[64] = {};
    SendMessage(Item(kStatsCourseCombo), CB_GETLBTEXT, 0, LPARAM(all));
    EXPECT_STREQ(all, L"全部课程");
    EXPECT_EQ(Tabs(), std::vector<std::wstring>{L"无结果"});
    // A result on show: the all-courses tab and the slices change their language, the counts stay.
    Click(kStatsQuery);
    ASSERT_EQ(ReInitTextModule(1033), 1);
    // The course names are data from the database and stay as they are. Only the caption for all
    // courses is translated.
    EXPECT_EQ(Tabs(), (std::vector<std::wstring>{L"All courses", L"Maths", L"Music"}));
    std::vector<Slice> slices = Slices();
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].label + L" " + std::to_wstring(int(slices[0].value)), L"Present 3");
    EXPECT_EQ(slices[1].label + L" " + std::to_wstring(int(slices[1].value)), L"Absent 2");
    std::vector<std::vector<std::wstring>> rows;
    onPopup = [&](CStatisticsPopupDlg& popup) -> std::optional<intptr_t> {
        rows = Rows(popup.List());
        return IDOK;
    };
    Click(kStatsDetail);
    // The tab for all courses must be recognised by something other than its old caption, or the
    // detail would filter by a course of that name and find nothing.
    EXPECT_EQ(rows.size(), 5u) << "the all-courses tab still passes every row";
    EXPECT_EQ(SendMessage(Item(kStatsTypeCombo), CB_GETCURSEL, 0, 0), 0) << "the type in force stays chosen";
}

TEST_F(Statistics, TheBackgroundDragsTheDialogAndItKeepsItsSize) {
    Open();
    RECT before{};
    GetWindowRect(dialog->m_hWnd, &before);
    // The point lies on the background beside the title, where no control takes the press. The
    // dialog has to follow by the same 50 and 30.
    in::Drag({before.left + 600, before.top + 20}, {before.left + 650, before.top + 50});
    RunUntilIdle();
    RECT after{};
    GetWindowRect(dialog->m_hWnd, &after);
    EXPECT_EQ(after.left - before.left, 50);
    EXPECT_EQ(after.top - before.top, 30);
    // Asks for a new size without a move. The dialog has to hold on to its own.
    dialog->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    RunUntilIdle();
    GetWindowRect(dialog->m_hWnd, &after);
    EXPECT_EQ(after.right - after.left, 1019);
    EXPECT_EQ(after.bottom - after.top, 679);
}

// The rate is right answers over right and wrong together: 3 of 4 is 75.0%, 1 of 3 is 33.3% and 2
// of 3 rounds up to 66.7%. With no answers there is nothing to divide by, so the text stays empty.
TEST(StatisticsRate, OneDecimalInSinglePrecisionAndEmptyWithoutAnswers) {
    EXPECT_EQ(pollroom::CorrectRateText(3, 1), L"75.0%");
    EXPECT_EQ(pollroom::CorrectRateText(1, 2), L"33.3%");
    EXPECT_EQ(pollroom::CorrectRateText(2, 1), L"66.7%");
    EXPECT_EQ(pollroom::CorrectRateText(0, 0), L"");
}

}  // namespace
}  // namespace pollroomtest
