#pragma once
// Programs started with an argument vector (never through a shell, so no argument is ever parsed as
// a command), the running-process list, and single-instance locks private to the user.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "oscore/Export.h"
#include "oscore/Sync.h"
#include "oscore/WinTypes.h"

namespace os {

struct StartOptions {
    std::string workingFolder;  // empty: the caller's
};

// A started program; signalled when it has ended. Destroying the object neither ends nor waits for it
// (it is reaped in the background).
class WB_EXPORT Process final : public Waitable {
public:
    ~Process() override;
    int Pid() const;
    bool Running() const;
    DWORD ExitCode() const;  // kStillActive while it runs; its exit status, or 128 + signal number
    bool Terminate();        // asks it to end (SIGTERM); false when it has already ended

    struct State;
    explicit Process(std::shared_ptr<State> state);

private:
    bool ReadyFor(std::thread::id) const override;
    std::shared_ptr<State> state_;
};

// Starts `program` with `arguments` (argv[1..]). A program name without "/" is looked up on PATH.
// Null when it cannot be started.
WB_EXPORT std::unique_ptr<Process> StartProcess(const std::string& program,
                                                const std::vector<std::string>& arguments,
                                                const StartOptions& options = {});
WB_EXPORT std::unique_ptr<Process> StartProcess(std::wstring_view program,
                                                const std::vector<std::wstring>& arguments,
                                                const StartOptions& options = {});

// Opens a file, folder or address with the desktop's default program (the shell's "open" verb).
// Whether this process runs with administrator rights (as root).
WB_EXPORT bool IsAdministrator();
// The processors this process may run on (its affinity, e.g. under `taskset`), at least 1: work split
// over more threads than these only waits for its turn.
WB_EXPORT unsigned UsableProcessors();

WB_EXPORT bool OpenWithDefaultProgram(const std::string& pathOrUrl);
// True for a file that would run rather than open: a launcher, script, program or installer by its
// extension (case not counting), or a regular file with an execute bit. What comes from a document or a
// download is never handed to the opener when this is true.
WB_EXPORT bool IsProgramFile(const std::string& path);
// Tests put a recorder in the opener's place (empty: the desktop's again).
using DefaultProgramOpener = std::function<bool(const std::string& pathOrUrl)>;
WB_EXPORT void SetDefaultProgramOpener(DefaultProgramOpener opener);

// The id of the first running process (lowest id) whose executable file name is exactly `name`
// (case-sensitive); -1 when there is none.
WB_EXPORT int FindProcessByName(std::string_view name);

// A named lock held by at most one holder among all processes of this user: the single-instance
// mutex. It is a lock on a file in the user's runtime folder, so it goes with the process that holds it.
class WB_EXPORT SingleInstanceLock {
public:
    // Null when another holder (another process, or another lock object of this one) has it.
    static std::unique_ptr<SingleInstanceLock> TryAcquire(std::wstring_view name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

private:
    explicit SingleInstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

// Whether somebody holds the lock now (the "can the mutex be opened" test); takes nothing.
WB_EXPORT bool IsSingleInstanceLockHeld(std::wstring_view name);
// The lock's file (for diagnostics and tests); empty when the runtime folder is unusable.
WB_EXPORT std::string SingleInstanceLockFile(std::wstring_view name);

}  // namespace os
