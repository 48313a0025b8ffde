#pragma once
// The response controller under test: a test host window, the simulated receiver, recording mode
// windows and a temporary database with two classes.
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pollcellar/EmbeddedDB.h"
#include "pollroom/InterActive.h"
#include "pollroom/IrsSession.h"
#include "pollroom/ModeWindow.h"
#include "pollroom/TestHooks.h"
#include "pollstore/Pollstore.h"
#include "radiolink/SimulatedReceiver.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace pollroomtest {

// What the recording windows were asked to do, in order, and on which thread.
struct WindowLog {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<int> answersFrom;  // the mode of each window that got an answer
    bool allOnUiThread = true;

    void Add(const std::string& call) {
        std::lock_guard lock(mutex);
        calls.push_back(call);
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }
};
WindowLog& Log();
extern std::thread::id g_uiThread;

class RecordingWindow : public IModeWindow {
public:
    RecordingWindow(int mode, HWND host);
    ~RecordingWindow() override;
    HWND GetHwnd() const override { return hwnd_; }
    void Show(int command) override;
    void OnStudentData(t_KeySetEvent record) override;
    void OnExamData(t_ExamEvent record) override;
    void Reload() override { Record("Reload"); }
    void FocusInput() override { Record("FocusInput"); }
    void RepaintBackground() override { Record("RepaintBackground"); }
    void ShowReturnWindow(bool show) override { Record(show ? "ShowReturn" : "HideReturn"); }
    void LoadQuestion(IGraphicObject*) override { Record("LoadQuestion"); }
    void SetPageIds(int board, int content) override;
    void GetTestPageIds(int& content, int& answer) override;
    void BindQuestion(IGraphicObject*) override { Record("BindQuestion"); }
    void UnbindQuestion(IGraphicObject*) override { Record("UnbindQuestion"); }
    bool IsCollecting() const override { return collecting; }
    void StopAnswering() override { Record("StopAnswering"); }
    void TakeTest(const st_Test*) override { Record("TakeTest"); }

    bool collecting = false;
    static RecordingWindow* Of(int mode);

private:
    void Record(const std::string& what);
    int mode_;
    HWND hwnd_ = nullptr;
    int content_ = -1, answer_ = -1;
};

// Installs recording windows for every mode (or leaves the table empty) and restores it afterwards.
// The text and flags of the skinned message box a modal request stands for (a failure when it is none).
std::pair<std::wstring, UINT> BoxShown(const osui::ModalRequest& request);

void InstallRecordingWindows();
void RemoveRecordingWindows();

using HostCalls = std::vector<std::pair<int, int>>;

class ControllerTest : public wbtesting::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // WM_HOST_IRS_MODE as (wParam, lParam), in order; taking them clears the record.
    HostCalls TakeHostModes();
    std::vector<std::string> TakeDeviceCalls() { return radiolink::SimulatedReceiver::Instance().TakeCalls(); }
    void LogIn() { OnModeWindowEvent(IRS_MODE_LOGIN, IRS_EVENT_LOGGED_IN, nullptr); }
    void LogOut() { OnModeWindowEvent(IRS_MODE_LOGIN, IRS_EVENT_LOGGED_OUT, nullptr); }
    // Runs the user-interface thread until the polling thread has taken everything queued in the
    // receiver and what it read has been handled here.
    void DrainReceiver();
    int Status() { return facade->GetInterActiveStatus(); }

    wbtesting::TestHostWindow host;
    CInterActive* facade = nullptr;
    radiolink::SimulatedReceiver& receiver = radiolink::SimulatedReceiver::Instance();
    size_t hostSeen_ = 0;
};

// The number of rows of a table of the current database.
int RowCount(const char* table);

// A database with two classes, their courses and teachers, and students.
class StoreWithClasses {
public:
    StoreWithClasses();
    ~StoreWithClasses();
    std::string File() const { return (dir_ / "response.db").string(); }
    int Count(const char* table);
    st_ClassInfo classA, classB;
    st_CourseInfo maths, music;
    st_TeacherInfo lin, wang;

private:
    wbtesting::TempDir dir_;
};

}  // namespace pollroomtest
