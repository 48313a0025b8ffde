/*
 * Wraps POSIX calls for shell commands, a child under another user id, a lock shared between
 * processes and a cap on file sizes. The classes tie kernel state to an object's life, and their
 * destructors undo it. Prepare has to succeed before Run, because it fills in the ids that the
 * child switches to.
 */
#include "wbtesting/Processes.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "wbtesting/Waits.h"

namespace wbtesting {

long ProcessId() { return static_cast<long>(::getpid()); }

std::string ToolOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

bool HasTool(const std::string& name) {
    return std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) == 0;
}

MachineTurn::MachineTurn(const std::string& name) {
    const std::string path = "/tmp/wb-turn-" + std::to_string(::geteuid()) + "-" + name;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The lock is tried without blocking and polled by WaitUntil; a blocking flock could not give
    // up at the deadline.
    const auto taken = [this] { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; };
    held_ = fd_ >= 0 && WaitUntil(taken, std::chrono::minutes(10));
}

MachineTurn::~MachineTurn() {
    if (fd_ >= 0) ::close(fd_);  // closing gives the turn back
}

ChildAsOtherUser::~ChildAsOtherUser() {
    // The test for a positive id matters: after a failed fork the id is -1, and kill(-1) would
    // signal every process it may reach.
    if (child_ > 0) {
        ::kill(static_cast<pid_t>(child_), SIGKILL);
        ::waitpid(static_cast<pid_t>(child_), nullptr, 0);
    }
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

bool ChildAsOtherUser::Prepare(std::string& whyNot) {
    if (::geteuid() != 0) {
        whyNot = "needs root to run a process as another user";
        return false;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) {
        whyNot = "no user 'nobody' on this machine";
        return false;
    }
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
    folder_ = "/tmp/wb-other-user-" + std::to_string(ProcessId());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    if (::chown(folder_.c_str(), uid_, gid_) != 0 || ::chmod(folder_.c_str(), 0700) != 0) {
        whyNot = "cannot hand a folder to the other user";
        return false;
    }
    return true;
}

bool ChildAsOtherUser::Run(const std::function<char()>& body, char& answer) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        // The group changes first, because after setuid has given up root the setgid call would be
        // refused.
        if (::setgid(gid_) != 0 || ::setuid(uid_) != 0) ::_exit(2);
        // The body works on the child's copy of memory, so nothing but this byte gets back to the
        // test. The child leaves through _exit, which skips the exit handlers and static
        // destructors copied from the parent.
        const char reply = body();
        if (::write(ready[1], &reply, 1) != 1) ::_exit(3);
        ::alarm(30);  // never outlive a failed test
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);  // a child that fails early ends the read
    child_ = child;
    const bool answered = child > 0 && ::read(ready[0], &answer, 1) == 1;
    ::close(ready[0]);
    return answered;
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes) {
    rlimit old{};
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0) return;
    oldSoft_ = old.rlim_cur;
    oldHard_ = old.rlim_max;
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops; with the hard limit left as it was, the destructor can raise the
    // soft one again without root.
    small.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (active_) {
        rlimit old{oldSoft_, oldHard_};
        ::setrlimit(RLIMIT_FSIZE, &old);
    }
    ::signal(SIGXFSZ, oldHandler_);
}

}  // namespace wbtesting
