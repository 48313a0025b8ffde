// The statistics of a class's answers: 60 students who each answered 200 questions, counted, detailed,
// counted per question and shown as the pie, from the type choice to the painted window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "pollroom/StatisticsDialog.h"
#include "pollroom/TestHooks.h"
#include "pollstore/Pollstore.h"
#include "wbsandbox/UserFolders.h"

namespace {

constexpr int kStudents = 60, kQuestions = 200;

// Clears the whole field and copies at most N - 1 characters, so the last byte stays 0 and longer
// text is cut. N comes from the array type, so a plain pointer does not compile.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::strncpy(field, text.c_str(), N - 1);
}

// Stores 60 x 200 = 12000 result rows. The class, the course and each student are added before the
// rows that refer to them, because their ids are read from the records afterwards and nothing here
// sets them.
bool FillClass() {
    Pollstore* store = Pollstore::GetInstance();
    if (store->Init() != POLLSTORE_OK) return false;
    st_ClassInfo cls;
    Put(cls.class_name, "Class 1");
    st_CourseInfo course;
    Put(course.course_name, "Maths");
    store->AddClass(cls);
    store->AddCourse(course);
    // The fixed seed gives the same right and wrong answers in every run, which keeps the timings
    // comparable.
    std::mt19937 random(47);
    for (int s = 0; s < kStudents; ++s) {
        st_StudentInfo student;
        Put(student.student_number, "N" + std::to_string(s));
        Put(student.student_name, "Student " + std::to_string(s));
        Put(student.class_id, cls.class_id);
        store->AddStudent(student);
        for (int q = 0; q < kQuestions; ++q) {
            st_TestResult row;
            Put(row.test_id, "Q" + std::to_string(q));
            Put(row.class_id, cls.class_id);
            Put(row.course_id, course.course_id);
            Put(row.student_id, student.student_id);
            // The day runs from 1 to 9 and starts again: question 0 gets 2026/03/01, question 8
            // gets 2026/03/09 and question 9 is back at 01. One digit after the written 0 keeps
            // the date's width constant.
            Put(row.test_date, "2026/03/0" + std::to_string(1 + q % 9));
            row.result = int(random() % 2);
            if (store->SaveTestResultInfo(row) != POLLSTORE_OK) return false;
        }
    }
    store->Close();
    return true;
}

// The same object as main's window pointer, which is the one deleted; valid only while the
// benchmarks run.
CStatisticsDlg* g_dialog = nullptr;

void BM_ClassAnswersQueryShown(benchmark::State& state) {
    const HWND combo = GetDlgItem(g_dialog->m_hWnd, kStatsTypeCombo);
    for (auto _ : state) {
        // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand on the
        // next line.
        SendMessage(combo, CB_SETCURSEL, 1, 0);  // answers
        SendMessage(g_dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(kStatsTypeCombo, CBN_SELCHANGE), LPARAM(combo));
        g_dialog->Pie().pieChart.UpdateWindow();
        osui::PumpUntilIdle();
    }
    // Read after the loop, so the counters describe the result of the last query.
    state.counters["questions"] = double(g_dialog->QuestionCounts().size());
    state.counters["rows"] = double(g_dialog->TestDetails().size());
}
BENCHMARK(BM_ClassAnswersQueryShown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("bench_statistics-" + std::to_string(std::random_device{}()));
    wbsandbox::UsePrivateUserFolders(root);
    benchmark::Initialize(&argc, argv);
    osui::InitUi();
    if (!FillClass()) {
        std::fprintf(stderr, "bench_statistics: the database could not be filled\n");
        return 1;
    }
    const HWND host = CreateWindowExW(0, L"CWnd", L"host", WS_POPUP, 0, 0, 100, 100, nullptr, 0, nullptr);
    osui::SetHostWindow(host);
    // Nobody is there to press a button, so modal requests are answered with OK and cannot stall
    // the run.
    osui::SetModalAnswerer([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDOK; });
    // A fixed day keeps the run independent of the calendar. The variable lives in main and so
    // outlasts the dialog, which matters because its address is handed over.
    const osui::Date today{2026, 5, 31};
    CStatisticsDlg::SetTodayForTests(&today);
    IModeWindow* window = pollroom::MakeStatisticsWindow(host, nullptr);
    g_dialog = dynamic_cast<CStatisticsDlg*>(window);
    if (!g_dialog) return 1;
    // Showing the window and pumping its messages here keeps the first painting out of the
    // measured loop.
    g_dialog->ShowWindow(SW_SHOW);
    osui::PumpUntilIdle();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete window;
    DestroyWindow(host);
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
