// Answer rows saved one commit per call, and the statistics over a class's term of tests.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "pollcellar/EmbeddedDB.h"
#include "pollstore/Pollstore.h"

namespace {

constexpr int kStudents = 60;
constexpr int kTests = 200;

// Fills a fixed-width record field. Text longer than N - 1 bytes is cut, and the zeros written
// first supply the terminator.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Turns a test number into a date. Months have 28 days here, so every date exists: day 0 is
// 2024/01/01, day 28 is 2024/02/01 and day 199, the last one used, is 2024/08/04.
std::string Date(int day) {
    char text[16];
    std::snprintf(text, sizeof text, "2024/%02d/%02d", 1 + day / 28 % 12, 1 + day % 28);
    return text;
}

// A fresh database file for one benchmark.
struct Database {
    std::filesystem::path folder;
    explicit Database(const char* name) {
        folder = std::filesystem::temp_directory_path() / ("bench_pollstore_" + std::string(name));
        // A run that was broken off may have left its folder behind, and old rows would distort
        // the figures.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Init takes no path, so the file has to be set before it. The store is a singleton, so
        // only one Database may exist at a time.
        pollcellar::SetDatabaseFile((folder / "response.db").string());
        Pollstore::GetInstance()->Init();
    }
    ~Database() {
        // The store lets go of the file before its folder is deleted.
        Pollstore::GetInstance()->Close();
        std::filesystem::remove_all(folder);
    }
};

st_TestResult Answer(int student, int test) {
    st_TestResult r;
    Put(r.test_id, "T" + std::to_string(test));
    Put(r.class_id, "C1");
    Put(r.course_id, "K" + std::to_string(test % 4));
    Put(r.student_id, "S" + std::to_string(student));
    Put(r.student_answer, "B");
    Put(r.using_time, "00:00:09");
    Put(r.test_date, Date(test));
    r.score = 5;
    // One answer in three is wrong, for example student 1 in test 2 (3 % 3 is 0). A full term has
    // 8000 right and 4000 wrong rows.
    r.result = (student + test) % 3 != 0;
    return r;
}

void BM_SaveTestResultInfo(benchmark::State& state) {
    Database db("save");
    Pollstore* store = Pollstore::GetInstance();
    int failures = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            st_TestResult r = Answer(i % kStudents, i / kStudents);
            // Failures are counted and shown beside the rate, since saves that fail early could
            // otherwise pass for fast ones.
            failures += store->SaveTestResultInfo(r) != POLLSTORE_OK;
        }
        rows += 10000;
    }
    state.SetItemsProcessed(rows);
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
    state.counters["failures"] = failures;
}
// The table grows by 10000 rows per iteration, so the count is fixed at three to keep runs
// comparable.
BENCHMARK(BM_SaveTestResultInfo)->Unit(benchmark::kMillisecond)->Iterations(3);

// 60 students × 200 tests of answers and roll calls.
struct Term : Database {
    // The base opens the database before this body fills it, and closes it when the Term goes.
    Term() : Database("stats") {
        Pollstore* store = Pollstore::GetInstance();
        for (int test = 0; test < kTests; ++test) {
            for (int student = 0; student < kStudents; ++student) {
                st_TestResult r = Answer(student, test);
                store->SaveTestResultInfo(r);
                st_Attendances a;
                Put(a.student_id, "S" + std::to_string(student));
                Put(a.class_id, "C1");
                Put(a.course_id, "K" + std::to_string(test % 4));
                Put(a.attending_date, Date(test));
                Put(a.attending_time, "08:00:00");
                // One roll call in ten is an absence, for example student 1 in test 3 (10 % 10 is
                // 0): 1200 absent and 10800 present in the term.
                a.status = (student * 7 + test) % 10 != 0;
                store->SaveAttendanceInfo(a);
            }
        }
    }
};

void BM_ClassAttendance(benchmark::State& state) {
    // Built before the loop, so filling the tables is not timed.
    Term term;
    st_AttendanceFrequency out;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Pollstore::GetInstance()->QueryClassAttendanceInfo("C1", "", "2024/01/01", "2024/12/31", out));
    state.counters["present"] = out.present;
    state.counters["absent"] = out.absent;
}
BENCHMARK(BM_ClassAttendance)->Unit(benchmark::kMillisecond);

void BM_ClassTestResults(benchmark::State& state) {
    Term term;
    // The type of `out` picks the overload that counts; a TestResultList would pick the one that
    // returns rows.
    st_TestResultFrequency out;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Pollstore::GetInstance()->QueryClassTestResultInfo("C1", "", "2024/01/01", "2024/12/31", out));
    state.counters["right"] = out.right;
    state.counters["wrong"] = out.wrong;
}
BENCHMARK(BM_ClassTestResults)->Unit(benchmark::kMillisecond);

// Student 7 has 50 tests in course K1 (1, 5, 9 and so on to 197), so the query has to find 50 rows
// among 12000.
void BM_PersonalTestResults(benchmark::State& state) {
    Term term;
    st_TestResultFrequency out;
    for (auto _ : state)
        benchmark::DoNotOptimize(Pollstore::GetInstance()->QueryPersonalTestResultInfo(
            "S7", "K1", "2024/01/01", "2024/12/31", out));
}
BENCHMARK(BM_PersonalTestResults)->Unit(benchmark::kMillisecond);

void BM_ClassTestResultRows(benchmark::State& state) {
    Term term;
    TestResultList rows;
    for (auto _ : state)
        benchmark::DoNotOptimize(Pollstore::GetInstance()->QueryClassTestResultDetailInfo(
            "C1", "", "2024/01/01", "2024/12/31", rows));
    // The size after the last iteration; one query matches 12000 rows.
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ClassTestResultRows)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it stands outside the unnamed namespace.
BENCHMARK_MAIN();
