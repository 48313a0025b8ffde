#pragma once
// Child processes for the mail tests: programs run to completion (openssl) and the aiosmtpd peer, whose
// standard output is read line by line and whose standard input closing ends it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace nettest {

inline std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// Runs a program with its output discarded; its exit code, or -1.
inline int RunProgram(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    auto argv = Argv(args);
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Xvfb for a screen such as "640x480x24" on the first free display, whose number it writes on its output
// once it takes connections. Never reset: by default the server resets whenever its last client leaves,
// and a client connecting in that moment is refused, so a probe that comes and goes (xprop, xdotool)
// while a window manager or a program under test starts could end that program.
inline std::vector<std::string> XvfbOnAFreeDisplay(const std::string& screen) {
    return {"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", screen};
}

class PeerProcess {
public:
    // The peer's diagnostics go to `errorLog`.
    PeerProcess(std::vector<std::string> args, const std::string& errorLog) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        auto argv = Argv(args);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~PeerProcess() {
        if (stdin_ >= 0) close(stdin_);  // the peer ends when its input closes
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        if (stdout_ >= 0) close(stdout_);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Asks a peer that does not read its input to end (SIGTERM); the destructor waits for it.
    void Terminate() {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }

    // The next line of output; empty when the peer ended.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (stdout_ >= 0 && read(stdout_, &c, 1) == 1) {
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }
    // The next line, waiting at most `deadline` for it; nullopt when none came in time or the peer ended.
    std::optional<std::string> ReadLineWithin(std::chrono::milliseconds deadline) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        std::string line;
        char c = 0;
        while (stdout_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd fd{stdout_, POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            if (read(stdout_, &c, 1) != 1) return std::nullopt;
            if (c == '\n') return line;
            line += c;
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
};

}  // namespace nettest
