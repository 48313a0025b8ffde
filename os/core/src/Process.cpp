/*
 * Starts and follows child processes, opens files with the desktop's program, finds processes by
 * executable name and holds single-instance locks. StartProcess gives each child a detached thread
 * running Watch, which shares a State with the returned Process. Watch records the exit code and
 * reaps the child under the wait lock, and Terminate signals under that same lock. The
 * single-instance locks are files in the private runtime folder, each held for as long as its
 * descriptor stays open.
 */
#include "oscore/Process.h"

#include <dirent.h>
#include <sched.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "WaitDomain.h"
#include "oscore/Files.h"
#include "oscore/KnownFolders.h"
#include "oscore/Text.h"

extern char** environ;

namespace os {

struct Process::State {
    pid_t pid = -1;
    bool finished = false;  // guarded by the wait lock; the pid is reaped only once this is set
    // Reads as kStillActive until Watch stores the real code.
    DWORD exitCode = kStillActive;
};

namespace {

// A child ended by a signal gets 128 plus the signal number, as shells do: SIGTERM, number 15,
// reads as 143.
DWORD ExitCodeOf(int status) {
    if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return static_cast<DWORD>(128 + WTERMSIG(status));
    return 1;
}

// Waits for the child without reaping it, so the pid cannot be reused while Terminate may still
// signal it; marks it finished and reaps it under the wait lock.
void Watch(std::shared_ptr<Process::State> state) {
    siginfo_t info{};
    // WNOWAIT leaves the ended child as a zombie, which keeps its pid reserved. The long wait
    // happens before the lock is taken; otherwise Running and Terminate would block until the
    // child ended.
    while (waitid(P_PID, static_cast<id_t>(state->pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard lock(detail::WaitLock());
    int status = 0;
    // The child has already ended, so this does not hold the lock for long.
    while (waitpid(state->pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The code is stored before the waiters are woken and under the same lock as the flag, so
    // whoever sees finished under that lock also sees the final code.
    state->exitCode = ExitCodeOf(status);
    state->finished = true;
    detail::WakeWaiters();
}

}  // namespace

Process::Process(std::shared_ptr<State> state) : state_(std::move(state)) {}
Process::~Process() = default;

int Process::Pid() const {
    // The pid is set before the state is shared and never changes, so no lock is needed.
    return state_->pid;
}

bool Process::Running() const {
    std::lock_guard lock(detail::WaitLock());
    return !state_->finished;
}

DWORD Process::ExitCode() const {
    std::lock_guard lock(detail::WaitLock());
    return state_->exitCode;
}

bool Process::Terminate() {
    std::lock_guard lock(detail::WaitLock());
    // The lock spans both the test and the signal. Watch reaps under it too, so an unfinished pid
    // still belongs to this child. True means the signal was sent, not that the child has ended:
    // it may handle or ignore SIGTERM.
    return !state_->finished && kill(state_->pid, SIGTERM) == 0;
}

bool Process::ReadyFor(std::thread::id) const {
    // Takes no lock, unlike Running; finished is guarded by the wait lock, so the caller must
    // already hold it.
    return state_->finished;
}

std::unique_ptr<Process> StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                                      const StartOptions& options) {
    if (program.empty()) return nullptr;
    // The pointers borrow from program and arguments, which outlive the spawn call. The const_cast
    // only fits the old C signature; the strings are not modified. A null pointer must close the
    // list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The change of folder happens in the child, so this process stays where it is. A relative
    // program path with a slash is therefore resolved from the working folder.
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts with no blocked signals and default handlers, whatever this process set up.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // Without these flags the mask and the handler set stored above would be ignored.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // A bare name such as "xdg-open" is searched for on PATH; a name with a slash is used as a
    // path.
    const bool onPath = program.find('/') == std::string::npos;
    const int rc = onPath ? posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                          : posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return nullptr;

    auto state = std::make_shared<Process::State>();
    state->pid = pid;
    // The thread holds its own reference to the state, so the child is still reaped when the
    // Process object is destroyed first.
    std::thread(Watch, state).detach();
    return std::make_unique<Process>(state);
}

std::unique_ptr<Process> StartProcess(std::wstring_view program, const std::vector<std::wstring>& arguments,
                                      const StartOptions& options) {
    std::vector<std::string> args;
    for (const std::wstring& a : arguments) args.push_back(ToUtf8(a));
    return StartProcess(ToUtf8(program), args, options);
}

namespace {
// Built on first use, so an opener can be installed even while statics of other files are being
// initialised.
DefaultProgramOpener& Opener() {
    static DefaultProgramOpener opener;
    return opener;
}
}  // namespace

void SetDefaultProgramOpener(DefaultProgramOpener opener) { Opener() = std::move(opener); }

bool OpenWithDefaultProgram(const std::string& pathOrUrl) {
    // An installed opener decides alone: it also receives empty strings and names with a leading
    // "-".
    if (Opener()) return Opener()(pathOrUrl);
    // "--" would be taken as a file by xdg-open; a leading "-" is made a path instead.
    if (pathOrUrl.empty()) return false;
    // "-notes.txt" becomes "./-notes.txt".
    const std::string target = pathOrUrl[0] == '-' ? "./" + pathOrUrl : pathOrUrl;
    // True says that xdg-open was started, not that it managed to open the target.
    return StartProcess(std::string("xdg-open"), {target}) != nullptr;
}

bool IsProgramFile(const std::string& path) {
    static const char* const kTypes[] = {
        "desktop", "sh",  "bash", "zsh", "csh", "ksh", "fish", "py",  "pyc", "pl",  "rb",  "php", "lua",
        "tcl",     "jar", "run",  "bin", "appimage", "exe", "com", "bat", "cmd", "msi", "ps1", "vbs", "js",
        "wsf",     "scr", "pif",  "lnk", "command", "elf", "so",  "deb", "rpm", "snap", "flatpakref", "service"};
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // The dot counts only after the last slash: "/a.d/tool" has no extension, and "/a/x.tar.gz"
    // gives "gz".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string extension = path.substr(dot + 1);
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A listed extension settles it without looking at the disk, so "setup.EXE" counts even if
        // no such file exists.
        for (const char* type : kTypes)
            if (extension == type) return true;
    }
    struct stat info {};
    // stat follows links, so a link to an executable counts as well. The regular-file test keeps
    // out folders, whose x bits only mean they can be entered.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}

int FindProcessByName(std::string_view name) {
    if (name.empty()) return -1;
    std::vector<int> pids;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* e = readdir(proc)) {
            char* end = nullptr;
            // /proc also holds names such as "self" and "meminfo"; only an entry that is a number
            // to its last character is a process.
            const long pid = std::strtol(e->d_name, &end, 10);
            if (pid > 0 && end && *end == '\0') pids.push_back(static_cast<int>(pid));
        }
        closedir(proc);
    }
    // readdir promises no order; sorting makes the lowest matching pid the answer.
    std::sort(pids.begin(), pids.end());
    for (int pid : pids) {
        const std::string base = "/proc/" + std::to_string(pid);
        char exe[4096];
        // readlink adds no closing zero, so the returned length is what bounds the text.
        const ssize_t n = readlink((base + "/exe").c_str(), exe, sizeof exe - 1);
        std::string file;
        if (n > 0) {
            file.assign(exe, static_cast<size_t>(n));
            // Linux adds this to the link text once the executable has been removed or replaced on
            // disk. Cutting it lets "/opt/app (deleted)" still match "app".
            const std::string deleted = " (deleted)";
            if (file.size() > deleted.size() &&
                file.compare(file.size() - deleted.size(), deleted.size(), deleted) == 0)
                file.resize(file.size() - deleted.size());
        } else if (const auto cmdline = ReadFileBytes(base + "/cmdline"); cmdline && !cmdline->empty()) {
            file = cmdline->c_str();  // argv[0] when the executable is not ours to read
        }
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is
        // compared. Upper and lower case count as different.
        if (!file.empty() && file.substr(file.rfind('/') + 1) == name) return pid;
    }
    return -1;
}

// ---- single-instance locks ----

namespace {

// Any name becomes a safe file name: letters, digits and a few marks stay, every other byte is %XX.
std::string LockFileName(std::wstring_view name) {
    std::string out;
    for (unsigned char c : ToUtf8(name)) {
        if (std::isalnum(c) || std::strchr("._-@#+", c)) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            // "a/b" gives "a%2Fb.lock". The percent sign is escaped too, as %25, so a name spelled
            // "a%2Fb" gets a different file. The buffer holds the three characters and the closing
            // zero.
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out + ".lock";
}

int OpenLockFile(std::wstring_view name, bool create) {
    const std::string file = SingleInstanceLockFile(name);
    if (file.empty()) return -1;
    if (create) {
        const std::string folder = file.substr(0, file.rfind('/'));
        // Only the last folder is made here; SuiteFolder has already created its parent.
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    }
    // O_CLOEXEC keeps started programs from inheriting the open file, which would hold the lock
    // after this process ended. O_NOFOLLOW makes the open fail if the file itself is a link.
    return ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
}

struct flock WholeFile(short type) {
    // The zeroed start and length mean the whole file, whatever its size, and
    // open-file-description locks require the zero in l_pid.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

}  // namespace

std::string SingleInstanceLockFile(std::wstring_view name) {
    const std::string runtime = SuiteFolder(KnownFolder::Runtime);
    return runtime.empty() || name.empty() ? std::string() : runtime + "/locks/" + LockFileName(name);
}

// Open-file-description locks: they belong to the open file, not the process, so a second lock object
// in the same process is refused too, and they can be queried without being taken.
std::unique_ptr<SingleInstanceLock> SingleInstanceLock::TryAcquire(std::wstring_view name) {
    const int fd = OpenLockFile(name, true);
    if (fd < 0) return nullptr;
    struct flock lock = WholeFile(F_WRLCK);
    // F_OFD_SETLK does not wait: a lock held elsewhere makes it fail at once.
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SingleInstanceLock>(new SingleInstanceLock(fd));
}

// Closing the descriptor gives up the lock. The file stays, because removing it could leave two
// holders locking different files under one name.
SingleInstanceLock::~SingleInstanceLock() {
    ::close(fd_);
}

bool IsSingleInstanceLockHeld(std::wstring_view name) {
    const int fd = OpenLockFile(name, false);
    // A lock file that cannot be opened, as when it was never created, counts as not held.
    if (fd < 0) return false;
    struct flock lock = WholeFile(F_WRLCK);
    // The kernel answers whether a write lock could be placed: F_UNLCK if so, otherwise the type
    // of the lock in the way. Nothing is taken, so asking cannot make a simultaneous TryAcquire
    // fail.
    const bool held = fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool IsAdministrator() {
    return geteuid() == 0;
}

unsigned UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the processors this process may run on, which can be fewer than the machine has.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return unsigned(CPU_COUNT(&set));
    // hardware_concurrency may return 0 when it does not know, so at least 1 is reported.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace os
