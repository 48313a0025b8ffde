/*
 * Answers the requests of key actions from memory, so that a test can decide which processes seem
 * to run and then compare what was started or opened. Every method takes the one lock, because a
 * pen tray's thread may run actions while the test reads the results.
 */
#pragma once
// A recording stand-in for what key actions ask of the system: a process table the test fills, and the
// programs started and folders opened.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "quorvelcore/KeyActions.h"

namespace quorvel::testing_support {

struct StartedProgram {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const StartedProgram&) const = default;
};

class RecordingKeyActionSystem final : public IKeyActionSystem {
public:
    int FindProcessByName(const std::string& name) override {
        std::lock_guard lock(lock_);
        return running_.count(name) ? 4242 : -1;
    }
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) override {
        std::lock_guard lock(lock_);
        started_.push_back({program, arguments});
        return true;
    }
    bool OpenFolder(const std::string& folder) override {
        std::lock_guard lock(lock_);
        opened_.push_back(folder);
        return true;
    }
    void SetRunning(const std::string& name) {
        std::lock_guard lock(lock_);
        running_.insert(name);
    }
    // Returns a copy made under the lock, so the caller can compare it while further starts are
    // recorded.
    std::vector<StartedProgram> Started() const {
        std::lock_guard lock(lock_);
        return started_;
    }
    // Also forgets the running processes, so a test must call SetRunning again after it.
    void Clear() {
        std::lock_guard lock(lock_);
        running_.clear();
        started_.clear();
        opened_.clear();
    }
    std::vector<std::string> Opened() const {
        std::lock_guard lock(lock_);
        return opened_;
    }

private:
    mutable std::mutex lock_;
    std::set<std::string> running_;
    std::vector<StartedProgram> started_;
    std::vector<std::string> opened_;
};

}  // namespace quorvel::testing_support
