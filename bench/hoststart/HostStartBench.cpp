// The whiteboard host's start beside Xournal++'s, in one run on one X server of its own (Xvfb): the
// time from the start of the process to its first mapped top-level window (a MapNotify on the root
// window for a window, or a window manager's frame, holding a window whose _NET_WM_PID is the process),
// the processor time its threads had spent by then, and its resident memory (/proc/PID/status) three
// seconds after its start. Each program starts several times, the two taking turns, after one start
// each that is not counted (it makes the settings files and warms the page cache); the medians and the
// host's share of the peer's figures are printed.
//
//     bench_hoststart [--runs N] [--host PATH] [--peer PATH] [--wm PROGRAM|none] [--cpus LIST] [--settle-ms
//     MS]
//
// --cpus holds both programs to those processors (as taskset -c does: "0", "2-5", "1,3"); the peer is
// looked up on PATH (default "xournalpp"): without it the host's figures are printed alone. A window
// manager (default "openbox", when installed) runs on the display as on a desktop: both programs then
// get the size they ask for (the host the work area); its frame's MapNotify marks the window shown.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// An empty `cpus` leaves the programs on all processors. `runs` counts measured starts per
// program; the warm-up start comes on top.
struct Options {
    int runs = 5;
    std::string host;
    std::string peer = "xournalpp";
    std::string cpus;
    std::string windowManager = "openbox";
    int settleMs = 3000;
};

// The figures of one start. Times are taken when the window appears, memory and libraries later,
// at the settle time.
struct Sample {
    double firstWindowMs = 0;  // wall time from the start to the first mapped window
    double cpuMs = 0;          // the process's processor time (user + system) by then
    double rssMb = 0;          // VmRSS at the settle time
    double anonMb = 0, fileMb = 0, shmemMb = 0;
    int libraries = 0;  // distinct shared objects mapped at the settle time
};

// Takes its own copy to sort. An even count gives the mean of the middle two: 1, 3, 5, 9 gives 4.
// No values give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::optional<std::string> FindOnPath(const std::string& name) {
    // A name with a slash is taken as a path and not looked up, as a shell does.
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? std::optional(name) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// "0-3,6" as a processor set.
bool ParseCpus(const std::string& text, cpu_set_t& set) {
    CPU_ZERO(&set);
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');) {
        int first = 0, last = 0;
        // "2-5" converts two numbers and needs nothing more; "3" converts one and becomes the
        // range 3 to 3.
        if (std::sscanf(part.c_str(), "%d-%d", &first, &last) == 2) {
        } else if (std::sscanf(part.c_str(), "%d", &first) == 1) {
            last = first;
        } else {
            return false;
        }
        // Refuses "5-2" and keeps CPU_SET within the bounds of the set.
        if (first < 0 || last < first || last >= CPU_SETSIZE) return false;
        for (int cpu = first; cpu <= last; ++cpu) CPU_SET(cpu, &set);
    }
    // Text without a single part leaves the set empty, which is refused as well.
    return CPU_COUNT(&set) > 0;
}

// Xvfb on the first free display it finds (-displayfd), never reset when its last client leaves (a client
// connecting in that moment would be refused), ended with the benchmark.
class VirtualDisplay {
public:
    // Blocks until Xvfb has written its display number and a newline, which it does once it is
    // ready for clients. If Xvfb cannot be started, the pipe closes with nothing in it and the
    // result is false.
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            // The write end stays open across exec, so its number can be passed on the command
            // line.
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1366x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            // _exit, not exit: the child must not flush the parent's copied stdio buffers or run
            // its exit handlers.
            _exit(127);
        }
        // The parent has to drop its write end, or the read below would never see the end of the
        // pipe when Xvfb fails.
        close(fds[1]);
        if (pid_ < 0) return false;
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Reaps the child, so that it is really gone when the destructor returns.
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A program started beside the display (the window manager), ended with the benchmark.
class Companion {
public:
    // True only means that the fork worked. A program that cannot be executed ends in the child
    // with 127, which is why main then waits for the window manager to announce itself.
    bool Start(const std::string& program, const std::string& display) {
        pid_ = fork();
        if (pid_ == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            setenv("DISPLAY", display.c_str(), 1);
            execlp(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid_ > 0;
    }
    ~Companion() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The 0 asks the server to create the atom if it is not there yet, so it can be looked up
    // before any program has used it. The reply is allocated by xcb and freed here.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window's _NET_WM_PID, 0 when it has none.
uint32_t WindowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    // The window may be gone by now; the null reply then gives 0, as a missing property does.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    uint32_t pid = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
        std::memcpy(&pid, xcb_get_property_value(reply), sizeof pid);
    std::free(reply);
    return pid;
}

// Whether the window or one of its descendants (a window manager's frame holds the client) belongs to pid.
bool HoldsWindowOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, uint32_t pid,
                   int depth) {
    // `depth` counts the levels still to be searched below this window: with 3, a client up to
    // three levels inside a frame is found.
    if (WindowPid(connection, window, pidAtom) == pid) return true;
    if (depth == 0) return false;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    // The window was destroyed between its event and this query.
    if (!tree) return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    bool found = false;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
        found = HoldsWindowOf(connection, children[i], pidAtom, pid, depth - 1);
    std::free(tree);
    return found;
}

// Waits (with a deadline) until a window manager has said it runs (_NET_SUPPORTING_WM_CHECK on the root).
bool WaitForWindowManager(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool set = reply && xcb_get_property_value_length(reply) == 4;
        std::free(reply);
        if (set) return true;
        // Polled, because the connection selects only substructure events on the root and gets
        // none for property changes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The processor time of every thread of the process so far, in nanoseconds from the scheduler's
// statistics (/proc/PID/task/TID/schedstat), not the 10-ms ticks of /proc/PID/stat.
double ProcessCpuMs(pid_t pid) {
    double ns = 0;
    std::error_code error;
    // One folder per living thread; the time of threads that have already ended is not included.
    // If the process is gone, the error code leaves the loop empty and the result is 0.
    for (const fs::directory_entry& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long onCpu = 0;
        // The first number in schedstat is the time spent on a processor: 35000000 ns becomes 35
        // ms.
        if (in >> onCpu) ns += static_cast<double>(onCpu);
    }
    return ns / 1e6;
}

// Fills the memory fields and the library count, and leaves the two times as they are. Fields
// whose line is missing keep their 0.
void ReadMemory(pid_t pid, Sample& sample) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::map<std::string, double*> wanted{{"VmRSS:", &sample.rssMb},
                                                {"RssAnon:", &sample.anonMb},
                                                {"RssFile:", &sample.fileMb},
                                                {"RssShmem:", &sample.shmemMb}};
    for (std::string line; std::getline(status, line);) {
        std::stringstream words(line);
        std::string key;
        double kb = 0;
        // A line such as "VmRSS: 20480 kB" gives the key with its colon and the number, here 20
        // MB.
        words >> key >> kb;
        if (auto found = wanted.find(key); found != wanted.end()) *found->second = kb / 1024.0;
    }
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> objects;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        // Anonymous mappings, the heap and the stack have no path.
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        // A library is mapped in several segments, one line each; the set counts it once. The
        // search also matches versioned names such as "libc.so.6".
        if (path.find(".so") != std::string::npos) objects.insert(path);
    }
    sample.libraries = static_cast<int>(objects.size());
}

// Starts one program at a time and measures it. It borrows the connection, on which main must
// already have selected substructure events for the root, or no window would be noticed. All
// starts share one home folder, so the settings made by the warm-up are there for the measured
// runs.
class Starter {
public:
    Starter(xcb_connection_t* connection, std::string display, fs::path home, std::optional<cpu_set_t> cpus)
        : connection_(connection), display_(std::move(display)), home_(std::move(home)), cpus_(cpus) {
        pidAtom_ = Atom(connection_, "_NET_WM_PID");
    }

    // One start of the program (its own folder as the working folder); nullopt when no window came.
    std::optional<Sample> Run(const std::string& program, int settleMs) {
        // Drops events left by the previous program before the clock starts, so that handling them
        // is not part of the measured time.
        Drain();
        // Taken before the fork, so process creation and loading count towards the start.
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        // Exec never returns, so the child cannot run on into the parent's code.
        if (pid == 0) Exec(program);
        if (pid < 0) return std::nullopt;
        std::optional<Sample> sample = WaitForWindow(pid, start);
        if (sample) {
            // Counted from the start, not from the window. If the window took longer than the
            // settle time, this returns at once and memory is read right away.
            std::this_thread::sleep_until(start + std::chrono::milliseconds(settleMs));
            ReadMemory(pid, *sample);
        }
        Stop(pid);
        return sample;
    }

private:
    [[noreturn]] void Exec(const std::string& program) {
        // Set before exec, which keeps the mask, so every thread of the program inherits it.
        if (cpus_) sched_setaffinity(0, sizeof *cpus_, &*cpus_);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("DISPLAY", display_.c_str(), 1);
        // Otherwise a toolkit that prefers Wayland could open its window on the desktop session,
        // where this connection would never see it.
        unsetenv("WAYLAND_DISPLAY");
        // Home and the XDG folders point into the temporary folder, so the user's own settings are
        // neither read nor changed.
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home_ / "cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home_ / "runtime").c_str(), 1);
        const std::string folder = fs::path(program).parent_path();
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    void Drain() {
        xcb_flush(connection_);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

    // Ends with no sample when the program exits, the connection breaks or 30 seconds pass without
    // a window.
    std::optional<Sample> WaitForWindow(pid_t pid, Clock::time_point start) {
        const Clock::time_point deadline = start + std::chrono::seconds(30);
        const int fd = xcb_get_file_descriptor(connection_);
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                // The mask removes the top bit, which marks events sent by another client with
                // SendEvent.
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const auto* notice = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // Override-redirect windows, such as menus and tooltips, do not count as the
                // program's window. The type is tested first, since the other fields mean this
                // only for a MapNotify, and the value is copied out before the event is freed.
                const xcb_window_t window = mapped && !notice->override_redirect ? notice->window : 0;
                std::free(event);
                if (!window) continue;
                // Time and processor use are read before the ownership check, whose round trips to
                // the server would otherwise be added to both.
                const Clock::time_point shown = Clock::now();
                const double cpuMs = ProcessCpuMs(pid);
                // Windows of other clients, the window manager's own among them, are passed over.
                if (!HoldsWindowOf(connection_, window, pidAtom_, static_cast<uint32_t>(pid), 3)) continue;
                Sample sample;
                sample.firstWindowMs = std::chrono::duration<double, std::milli>(shown - start).count();
                sample.cpuMs = cpuMs;
                return sample;
            }
            // Reached once the queue is empty, so a window mapped just before the program exited
            // is still looked at first.
            if (xcb_connection_has_error(connection_) || waitpid(pid, nullptr, WNOHANG) == pid)
                return std::nullopt;
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            timeval wait{0, 20'000};  // a bound, so that a program that died is noticed
            // xcb may already have read events into its own queue, where select cannot see them,
            // so the wait comes only after the poll loop has emptied it.
            select(fd + 1, &readable, nullptr, nullptr, &wait);
        }
        return std::nullopt;
    }

    // Asks first, so that the program can shut down by itself and write its settings. SIGKILL
    // cannot be caught, so the last waitpid does not hang on a program that ignored SIGTERM.
    static void Stop(pid_t pid) {
        kill(pid, SIGTERM);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    xcb_connection_t* connection_;
    std::string display_;
    fs::path home_;
    std::optional<cpu_set_t> cpus_;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
};

// The library count is a double here because the median of an even number of runs can end in .5.
struct Summary {
    double firstWindowMs, cpuMs, rssMb, anonMb, fileMb, shmemMb, libraries;
};

Summary Summarise(const std::vector<Sample>& samples) {
    // Takes a pointer to a Sample member. Each figure gets its own median, so the values in one
    // row may come from different runs.
    auto median = [&](auto field) {
        std::vector<double> values;
        for (const Sample& s : samples) values.push_back(static_cast<double>(s.*field));
        return Median(values);
    };
    return {median(&Sample::firstWindowMs), median(&Sample::cpuMs),  median(&Sample::rssMb),
            median(&Sample::anonMb),        median(&Sample::fileMb), median(&Sample::shmemMb),
            median(&Sample::libraries)};
}

void PrintSummary(const char* name, const Summary& s, size_t count) {
    std::printf(
        "%-10s first window %7.1f ms (CPU %6.1f ms)  RSS at settle %6.1f MB (anon %.1f, file %.1f, "
        "shmem %.1f)  %3.0f libraries  [median of %zu]\n",
        name, s.firstWindowMs, s.cpuMs, s.rssMb, s.anonMb, s.fileMb, s.shmemMb, s.libraries, count);
}

// An unknown word, or an option standing last without its value, prints the usage and gives
// nullopt.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    // By default the host is the program "whiteboard" beside this executable, wherever the
    // benchmark is called from.
    options.host = (fs::path(fs::read_symlink("/proc/self/exe")).parent_path() / "whiteboard").string();
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--runs" && hasValue) {
            // atoi gives 0 for text that is no number, so "--runs x" means one run.
            options.runs = std::max(1, std::atoi(argv[++i]));
        } else if (word == "--host" && hasValue) {
            options.host = argv[++i];
        } else if (word == "--peer" && hasValue) {
            options.peer = argv[++i];
        } else if (word == "--cpus" && hasValue) {
            options.cpus = argv[++i];
        } else if (word == "--wm" && hasValue) {
            options.windowManager = argv[++i];
        } else if (word == "--settle-ms" && hasValue) {
            options.settleMs = std::max(0, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--host PATH] [--peer PATH] [--wm PROGRAM|none] [--cpus LIST] "
                         "[--settle-ms MS]\n",
                         argv[0]);
            return std::nullopt;
        }
    }
    return options;
}

// The first number is the average over the last minute. It is printed before and after the runs,
// to show whether other work may have disturbed them.
double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

}  // namespace

// Exits with 2 for bad arguments, with 1 when the setup fails or a counted start shows no window,
// and with 0 otherwise.
int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) return 2;
    std::optional<cpu_set_t> cpus;
    if (!options->cpus.empty()) {
        cpu_set_t set;
        if (!ParseCpus(options->cpus, set)) {
            std::fprintf(stderr, "bench_hoststart: bad processor list \"%s\"\n", options->cpus.c_str());
            return 2;
        }
        cpus = set;
    }
    // A missing host ends the benchmark, while a missing peer only drops the comparison.
    if (access(options->host.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_hoststart: no host at %s\n", options->host.c_str());
        return 1;
    }
    const std::optional<std::string> peer = FindOnPath(options->peer);
    if (!peer)
        std::printf("bench_hoststart: %s is not installed; the host's figures alone\n",
                    options->peer.c_str());

    VirtualDisplay display;
    if (!display.Start()) {
        std::fprintf(stderr, "bench_hoststart: Xvfb did not start\n");
        return 1;
    }
    xcb_connection_t* connection = xcb_connect(display.Name().c_str(), nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "bench_hoststart: cannot connect to %s\n", display.Name().c_str());
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Reports the mapping of the root's direct children, which are top-level windows or their
    // frames. Several clients may select this mask, so it does not take the redirect that a window
    // manager needs. Selected before any program starts, so no mapping is missed.
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    // xcb buffers requests; this sends the selection now.
    xcb_flush(connection);
    // Declared after the display and so destroyed before it: the window manager ends while Xvfb
    // still runs.
    Companion windowManager;
    std::string managerShown = "no window manager";
    if (options->windowManager != "none") {
        if (!FindOnPath(options->windowManager)) {
            std::printf("bench_hoststart: %s is not installed; no window manager\n",
                        options->windowManager.c_str());
        } else if (!windowManager.Start(options->windowManager, display.Name()) ||
                   !WaitForWindowManager(connection, screen->root)) {
            std::fprintf(stderr, "bench_hoststart: %s did not start\n", options->windowManager.c_str());
            return 1;
        } else {
            managerShown = "window manager " + options->windowManager;
        }
    }

    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char folder[] = "/tmp/bench_hoststart.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const fs::path home = folder;
    for (const char* sub : {"config", "data", "cache", "runtime"}) fs::create_directories(home / sub);
    // The XDG rules want a runtime folder that only its owner can enter.
    fs::permissions(home / "runtime", fs::perms::owner_all);

    Starter starter(connection, display.Name(), home, cpus);
    struct Program {
        const char* name;
        std::string path;
        std::vector<Sample> samples;
    };
    // The host must stay first: the ratios at the end divide entry 0 by entry 1.
    std::vector<Program> programs{{"host", options->host, {}}};
    if (peer) programs.push_back({"xournalpp", *peer, {}});

    std::printf(
        "display %s (1366 x 768, %s), %d runs each, settle %d ms, %s, load average %.1f on %ld "
        "processors\n",
        display.Name().c_str(), managerShown.c_str(), options->runs, options->settleMs,
        cpus ? ("processors " + options->cpus).c_str() : "all processors", LoadAverage(),
        sysconf(_SC_NPROCESSORS_ONLN));
    for (Program& program : programs) starter.Run(program.path, 0);  // warm-up, not counted
    int failures = 0;
    for (int run = 0; run < options->runs; ++run) {
        for (size_t k = 0; k < programs.size(); ++k) {
            // With two programs, run 0 starts the host first, run 1 the peer, and so on, so a
            // drift in load does not always hit the same one.
            Program& program = programs[(k + run) % programs.size()];  // the order alternates
            std::optional<Sample> sample = starter.Run(program.path, options->settleMs);
            if (!sample) {
                std::printf("%-10s run %d: no window\n", program.name, run + 1);
                // The failed start stays out of the medians but makes the exit code 1.
                ++failures;
                continue;
            }
            std::printf("%-10s run %d: first window %7.1f ms (CPU %6.1f ms), RSS %6.1f MB, %d libraries\n",
                        program.name, run + 1, sample->firstWindowMs, sample->cpuMs, sample->rssMb,
                        sample->libraries);
            program.samples.push_back(*sample);
        }
    }
    std::printf("load average %.1f at the end\n", LoadAverage());
    std::vector<Summary> summaries;
    for (const Program& program : programs) {
        // A program that never showed a window gets no row, and the ratios below are then left
        // out.
        if (program.samples.empty()) continue;
        summaries.push_back(Summarise(program.samples));
        PrintSummary(program.name, summaries.back(), program.samples.size());
    }
    if (summaries.size() == 2) {
        std::printf(
            "host / xournalpp: first window %.2f× (target ≤ 0.5×), CPU %.2f×, RSS %.2f× (target ≤ 0.6×)\n",
            summaries[0].firstWindowMs / summaries[1].firstWindowMs, summaries[0].cpuMs / summaries[1].cpuMs,
            summaries[0].rssMb / summaries[1].rssMb);
    }
    xcb_disconnect(connection);
    std::error_code ignored;
    // A folder that cannot be removed does not change the outcome.
    fs::remove_all(home, ignored);
    return failures ? 1 : 0;
}
