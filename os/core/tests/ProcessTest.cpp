/*
 * Starts real second processes and checks their arguments, working folder, exit codes, ending and
 * lookup by name, then the single-instance lock as two processes see it. Most cases run a small
 * helper program whose first argument picks what it does and whose exit code or output file
 * carries the answer back. A started process is a waitable object, so the tests wait on it before
 * they read its exit code or its output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "oscore/Files.h"
#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"
#include "wbtesting/Waits.h"

namespace {

// The helper has to lie in the same folder as the test program.
std::string Child() {
    return os::ProgramFolder() + "/oscore_testchild";
}

// Starts the test child and waits for its exit code.
DWORD RunChild(const std::vector<std::string>& args, const os::StartOptions& options = {}) {
    auto process = os::StartProcess(Child(), args, options);
    // A process exit code fits in 0 to 255, so 9999 cannot be mistaken for an answer from the
    // child.
    if (!process) return 9999;
    EXPECT_EQ(os::WaitForSingleObject(*process, os::kInfinite), os::kWaitObject0);
    EXPECT_FALSE(process->Running());
    return process->ExitCode();
}

// Each zero byte closes one part, so two in a row give an empty part and an empty argument is not
// lost. Text after the last zero is dropped.
std::vector<std::string> SplitZeros(const std::string& bytes) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') {
            parts.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

TEST(Process, ArgumentsArriveAsGivenWithoutAShell) {
    wbtesting::TempDir dir;
    const std::string out = (dir / "args.bin").string();
    const std::vector<std::string> args = {"plain",
                                           "with space",
                                           "\"double quoted\"",
                                           "'single'",
                                           "a;b",
                                           "; touch " + (dir / "pwned").string(),
                                           "$(id)",
                                           "`id`",
                                           "back\\slash",
                                           "*",
                                           "",
                                           "-Erase -Mid",
                                           "中文 参数",
                                           "line\nbreak",
                                           "&& exit 7 |"};
    // The helper takes the first two for itself and writes out what follows, so the result is
    // compared with args alone.
    std::vector<std::string> argv = {"args", out};
    argv.insert(argv.end(), args.begin(), args.end());
    EXPECT_EQ(RunChild(argv), 0u);
    EXPECT_EQ(SplitZeros(os::ReadFileBytes(out).value_or("")), args);
    // Had a shell seen the "; touch" argument, this file would exist.
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(Process, WideFormAndWorkingFolder) {
    wbtesting::TempDir dir;
    const std::string out = (dir / "cwd.txt").string();
    auto p =
        os::StartProcess(os::FromUtf8(Child()), {L"cwd", os::FromUtf8(out)}, os::StartOptions{dir.str()});
    ASSERT_TRUE(p);
    ASSERT_EQ(os::WaitForSingleObject(*p, os::kInfinite), os::kWaitObject0);
    // The system reports the working folder with links resolved, so the expected path is resolved
    // too.
    EXPECT_EQ(os::ReadFileBytes(out), std::filesystem::canonical(dir.path()).string());
}

TEST(Process, ExitCodesAndFailures) {
    for (int code : {0, 1, 42, 255})
        EXPECT_EQ(RunChild({"exit", std::to_string(code)}), static_cast<DWORD>(code));
    // A program that cannot be started gives a null pointer at once, not a process that ends with
    // an error code. That holds for a missing path, a name not found on PATH and an empty name.
    EXPECT_EQ(os::StartProcess(std::string("/no/such/program"), {}), nullptr);
    EXPECT_EQ(os::StartProcess(std::string("no-such-program-on-path-xyz"), {}), nullptr);
    EXPECT_EQ(os::StartProcess(std::string(""), {}), nullptr);
}

TEST(Process, TerminateEndsARunningProgram) {
    // This mode never ends by itself, so the checks on a running process cannot race with its
    // exit.
    auto p = os::StartProcess(Child(), {"wait"});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Running());
    EXPECT_EQ(p->ExitCode(), os::kStillActive);
    // A timeout of 0 only asks for the state and returns straight away.
    EXPECT_EQ(os::WaitForSingleObject(*p, 0), os::kWaitTimeout);
    EXPECT_TRUE(p->Terminate());
    EXPECT_EQ(os::WaitForSingleObject(*p, os::kInfinite), os::kWaitObject0);
    // An end by signal is reported as 128 plus the signal number; SIGTERM is 15, which gives 143.
    EXPECT_EQ(p->ExitCode(), 128u + 15u);
    EXPECT_FALSE(p->Terminate());
}

// Thread counts follow the processors a program may use, which `taskset` narrows.
TEST(Process, UsableProcessorsFollowTheAffinity) {
    EXPECT_GE(os::UsableProcessors(), 1u);
    // A child inherits the processors its parent may use, so both must count the same.
    EXPECT_EQ(RunChild({"processors"}), DWORD(os::UsableProcessors()));
    // taskset limits itself to processor 0 and then becomes the given program, so the exit code is
    // the helper's own count, which must be 1.
    auto pinned = os::StartProcess("taskset", {"-c", "0", Child(), "processors"});
    if (!pinned) GTEST_SKIP() << "taskset is not installed";
    ASSERT_EQ(os::WaitForSingleObject(*pinned, os::kInfinite), os::kWaitObject0);
    EXPECT_EQ(pinned->ExitCode(), 1u);
}

TEST(Process, FindByExactName) {
    // The helper's name has 16 characters, one more than Linux keeps in a process's short name, so
    // a full match cannot rest on that short name alone.
    auto p = os::StartProcess(Child(), {"wait"});
    ASSERT_TRUE(p);
    // The child may still be replacing itself with the program: look until it shows its own name.
    EXPECT_TRUE(wbtesting::WaitUntil([&] { return os::FindProcessByName("oscore_testchild") == p->Pid(); }));
    EXPECT_EQ(os::FindProcessByName("OSCORE_TESTCHILD"), -1);  // letter case counts
    EXPECT_EQ(os::FindProcessByName("oscore_test"), -1);       // the whole name
    EXPECT_EQ(os::FindProcessByName(""), -1);
    // Ended and waited for, so that no helper of this name is left running for later tests.
    p->Terminate();
    os::WaitForSingleObject(*p, os::kInfinite);
}

TEST(SingleInstance, LockIsSeenFromASecondProcess) {
    // Has a space, a slash and a letter outside ASCII, which all must reach the same lock from
    // both processes.
    const std::wstring name = L"#DaemonServer@Quorvel test/中";
    EXPECT_FALSE(os::IsSingleInstanceLockHeld(name));
    EXPECT_EQ(RunChild({"held", os::ToUtf8(name)}), 4u);
    {
        auto lock = os::SingleInstanceLock::TryAcquire(name);
        ASSERT_TRUE(lock);
        EXPECT_TRUE(os::IsSingleInstanceLockHeld(name));
        // Must fail within one process too. Linux record locks belong to the whole process and
        // would let a second request through.
        EXPECT_EQ(os::SingleInstanceLock::TryAcquire(name), nullptr);  // a second holder in this process
        EXPECT_EQ(RunChild({"lock", os::ToUtf8(name)}), 3u);
        EXPECT_EQ(RunChild({"held", os::ToUtf8(name)}), 0u);
        // Another name is a separate lock, so the child gets it while the first is still held.
        EXPECT_EQ(RunChild({"lock", "another name"}), 0u);
    }
    // The lock object went out of scope above, and that alone released the lock.
    EXPECT_FALSE(os::IsSingleInstanceLockHeld(name));
    EXPECT_EQ(RunChild({"lock", os::ToUtf8(name)}), 0u);  // and its lock went with it when it ended
    EXPECT_TRUE(os::SingleInstanceLock::TryAcquire(name));
}

TEST(SingleInstance, NamesStayInsideTheRuntimeFolder) {
    const std::string file = os::SingleInstanceLockFile(L"../../etc/x");
    EXPECT_EQ(file.find("/../"), std::string::npos);
    // Each slash becomes %2F, so the name stays one path component. The dots can remain, since
    // without a slash after them they no longer lead upwards.
    EXPECT_EQ(std::filesystem::path(file).filename().string(), "..%2F..%2Fetc%2Fx.lock");
    // An empty name has no lock file, shown by an empty path.
    EXPECT_EQ(os::SingleInstanceLockFile(L""), "");
}

}  // namespace
