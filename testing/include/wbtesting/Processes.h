#pragma once
// Processes for tests: this process's id, and a forked child that runs as another (unprivileged) user.
#include <functional>
#include <string>

namespace wbtesting {

long ProcessId();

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

}  // namespace wbtesting
