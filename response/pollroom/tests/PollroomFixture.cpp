#include "PollroomFixture.h"

#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Window.h"
#include "tracebook/Tracebook.h"
#include "wbtesting/Waits.h"
#include "widgetry/MsgBox.h"

namespace pollroomtest {

std::pair<std::wstring, UINT> BoxShown(const osui::ModalRequest& request) {
    // The cast gives null for a window of another class; the test is then marked failed but goes
    // on with an empty pair, so callers need no check of their own.
    const auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window));
    if (!box) {
        ADD_FAILURE() << "not the skinned message box";
        return {};
    }
    return {box->m_strMsg, box->m_nStyle};
}

std::thread::id g_uiThread;

WindowLog& Log() {
    static WindowLog log;
    return log;
}

namespace {

// Indexed by mode number, so a mode added to kModes must stay below 64; the highest now is 37.
RecordingWindow* g_windows[64] = {};

// A factory is not told its mode, so the mode is compiled in as the template argument. The
// callback is dropped because a recording window reports nothing back.
template <int Mode>
IModeWindow* Make(HWND host, IrsCallback) {
    return new RecordingWindow(Mode, host);
}

// Runs parallel to kFactories: entry i of one belongs to entry i of the other, so both must be
// extended together and in the same order.
constexpr int kModes[] = {2, 3, 5, 7, 8, 9, 36, 37};
ModeWindowFactory kFactories[] = {Make<2>, Make<3>, Make<5>, Make<7>, Make<8>, Make<9>, Make<36>, Make<37>};

}  // namespace

RecordingWindow::RecordingWindow(int mode, HWND host) : mode_(mode) {
    // Created without WS_VISIBLE, so it stays hidden until Show is called.
    hwnd_ = CreateWindowExW(0, L"CWnd", L"mode window", WS_POPUP, 0, 0, 40, 40, host, 0, nullptr);
    g_windows[mode] = this;
    Record("Create");
}

RecordingWindow::~RecordingWindow() {
    Record("Destroy");
    // A second window for the same mode may already have taken the slot; only the current holder
    // empties it, so Of does not lose the newer one.
    if (g_windows[mode_] == this) g_windows[mode_] = nullptr;
    DestroyWindow(hwnd_);
}

RecordingWindow* RecordingWindow::Of(int mode) {
    return g_windows[mode];
}

void RecordingWindow::Record(const std::string& what) {
    Log().Add(std::to_string(mode_) + " " + what);
}

void RecordingWindow::Show(int command) {
    ShowWindow(hwnd_, command);
    Record("Show " + std::to_string(command));
}

void RecordingWindow::OnStudentData(t_KeySetEvent record) {
    {
        // The lock must end before Record, which locks the same non-recursive mutex through
        // WindowLog::Add.
        std::lock_guard lock(Log().mutex);
        Log().answersFrom.push_back(mode_);
        if (std::this_thread::get_id() != g_uiThread) Log().allOnUiThread = false;
    }
    Record("Answer " + std::to_string(record.device));
}

void RecordingWindow::OnExamData(t_ExamEvent record) {
    if (std::this_thread::get_id() != g_uiThread) Log().allOnUiThread = false;
    Record("Exam " + std::to_string(record.device));
}

void RecordingWindow::SetPageIds(int board, int content) {
    content_ = content;
    // New content starts without an answer page, which GetTestPageIds reports as -1.
    answer_ = -1;
    Record("SetPageIds " + std::to_string(board) + " " + std::to_string(content));
}

void RecordingWindow::GetTestPageIds(int& content, int& answer) {
    content = content_;
    answer = answer_;
}

void InstallRecordingWindows() {
    for (size_t i = 0; i < std::size(kModes); ++i) pollroom::SetModeWindowFactory(kModes[i], kFactories[i]);
}

void RemoveRecordingWindows() {
    for (int mode : kModes) pollroom::SetModeWindowFactory(mode, nullptr);
}

void ControllerTest::SetUp() {
    UiTest::SetUp();
    g_uiThread = std::this_thread::get_id();
    receiver.Reset();
    InstallRecordingWindows();
    // The log outlives a single test, so entries left by the previous one are thrown away here.
    Log().Take();
    Log().answersFrom.clear();
    Log().allOnUiThread = true;
    facade = CInterActive::GetInstance();
    CIrsSession* session = CIrsSession::GetInstance();
    session->m_nQuestionEdit = session->m_nPaper = 0;
    session->m_nReceiveChannel = 1;
    session->m_students.clear();
}

void ControllerTest::TearDown() {
    pollroom::ResetForTests();
    RemoveRecordingWindows();
    receiver.Reset();
    UiTest::TearDown();
}

HostCalls ControllerTest::TakeHostModes() {
    HostCalls out;
    const auto messages = host.Received(WM_HOST_IRS_MODE);
    // The host's message list keeps growing, so hostSeen_ marks where the last call stopped. With
    // two messages already taken and a third arrived, only index 2 is returned.
    for (size_t i = hostSeen_; i < messages.size(); ++i)
        out.emplace_back(static_cast<int>(messages[i].wParam), static_cast<int>(messages[i].lParam));
    hostSeen_ = messages.size();
    return out;
}

void ControllerTest::DrainReceiver() {
    // The thread polls every millisecond of real time; a marker key behind everything else tells
    // when all of it has been handled here, since the hand-over keeps the order.
    const auto run = [this] { RunUntilIdle(); };
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return receiver.Pending() == 0; }, run)) << "the receiver drained";
    const size_t keysBefore = host.Received(WM_HOST_IRS_KEY).size();
    receiver.PushTeacherKey(0x7fff, 0x7fff);
    const auto markerArrived = [&] { return host.Received(WM_HOST_IRS_KEY).size() > keysBefore; };
    ASSERT_TRUE(wbtesting::WaitUntil(markerArrived, run)) << "the marker key arrived";
    // The marker itself is not part of what the test looks at.
}

StoreWithClasses::StoreWithClasses() {
    pollcellar::SetDatabaseFile(File());
    Pollstore* store = Pollstore::GetInstance();
    EXPECT_EQ(store->Init(), POLLSTORE_OK);
    // Takes the array by reference so that sizeof is the whole field; clearing it and copying one
    // byte less keeps the text terminated even when it is cut.
    auto put = [](auto& field, const char* text) {
        std::memset(field, 0, sizeof field);
        std::strncpy(field, text, sizeof field - 1);
    };
    put(classA.class_name, "Class 3A");
    put(classB.class_name, "Class 3B");
    store->AddClass(classA);
    store->AddClass(classB);
    put(maths.course_name, "Maths");
    put(music.course_name, "Music");
    store->AddCourse(maths);
    store->AddCourse(music);
    put(lin.teacher_name, "Ms Lin");
    put(wang.teacher_name, "Mr Wang");
    store->AddTeacher(lin);
    store->AddTeacher(wang);
    // Reads ids that this constructor never sets itself, so the Add calls for classes, courses and
    // teachers have to come first.
    auto assign = [&](const st_ClassInfo& c, const st_CourseInfo& k, const st_TeacherInfo& t) {
        st_ClassCourseTeacher row;
        put(row.class_id, c.class_id);
        put(row.course_id, k.course_id);
        put(row.teacher_id, t.teacher_id);
        store->AddClassCourseTeacher(row);
    };
    assign(classA, maths, lin);
    assign(classA, music, wang);
    assign(classB, music, lin);
    for (const char* name : {"Ann", "Bo", "Cai"}) {
        st_StudentInfo student;
        put(student.student_name, name);
        put(student.class_id, classA.class_id);
        store->AddStudent(student);
    }
    st_StudentInfo other;
    put(other.student_name, "Dan");
    put(other.class_id, classB.class_id);
    store->AddStudent(other);
    store->AddCurrentClass(classA.class_id);
    store->Close();
}

StoreWithClasses::~StoreWithClasses() {
    // The store is closed here because dir_, which holds the database file, is destroyed right
    // after this body.
    Pollstore::GetInstance()->Close();
    pollcellar::SetDatabaseFile({});
}

// The text goes into the statement as it is, so a caller may add a condition, as in "ATTENDANCES
// WHERE status = 1". The result is -1 when the database does not open, the query fails or no value
// comes back, which keeps failure apart from an empty table's 0.
int RowCount(const char* table) {
    EmbeddedDB* db = EmbeddedDBFactory::GetInstance()->CreateObject(1);
    int count = -1;
    if (db->Open() && db->Execute((std::string("SELECT count(*) FROM ") + table).c_str(), STMT_SELECT) == EMBEDDED_DB_OK) {
        const char* const* values = nullptr;
        const unsigned long* lengths = nullptr;
        int columns = 0;
        if (db->FetchRow(values, lengths, columns) && values[0]) count = std::stoi(std::string(values[0], lengths[0]));
    }
    db->Release();
    return count;
}

int StoreWithClasses::Count(const char* table) {
    return RowCount(table);
}

}  // namespace pollroomtest
