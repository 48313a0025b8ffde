#pragma once
// Processes for tests: this process's id, and a forked child that runs as another (unprivileged) user.
#include <functional>
#include <string>

namespace wbtesting {

long ProcessId();

// What a shell command writes on its standard output (its errors dropped); empty when it cannot run.
std::string ToolOutput(const std::string& command);
// True when a program of that name is on the path.
bool HasTool(const std::string& name);

// A child process running as the user "nobody", with a fresh folder of its own (mode 0700) under /tmp.
// The child runs `body`, hands back its one-byte answer and then waits until this object ends.
class ChildAsOtherUser {
public:
    ChildAsOtherUser() = default;
    ~ChildAsOtherUser();
    ChildAsOtherUser(const ChildAsOtherUser&) = delete;
    ChildAsOtherUser& operator=(const ChildAsOtherUser&) = delete;

    // False, with the reason, where another user cannot be had (not root, no such user).
    bool Prepare(std::string& whyNot);
    const std::string& folder() const { return folder_; }
    // Starts the child; false when it failed before answering.
    bool Run(const std::function<char()>& body, char& answer);

private:
    std::string folder_;
    unsigned uid_ = 0, gid_ = 0;
    long child_ = -1;
};

// While it lives, this process has the machine's turn called `name`: copies of a test program run side by
// side take turns at what there is one of per machine (a program's single-instance lock, the shared
// memory under its real name). A copy waits while the others take their turns, up to ten minutes.
class MachineTurn {
public:
    explicit MachineTurn(const std::string& name);
    ~MachineTurn();
    MachineTurn(const MachineTurn&) = delete;
    MachineTurn& operator=(const MachineTurn&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// While it lives, this process cannot write files larger than `bytes` (a write past it fails instead of
// raising SIGXFSZ): a failure seam for writes that works as root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    unsigned long long oldSoft_ = 0, oldHard_ = 0;
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

}  // namespace wbtesting
