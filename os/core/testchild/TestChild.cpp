// A small program the oscore tests start as a second process.
//   args <file> <arg>...   writes each argument followed by a zero byte to <file>
//   cwd <file>             writes its working folder to <file>
//   exit <n>               ends with exit code n
//   lock <name>            0 when it got the single-instance lock, 3 when somebody else holds it
//   held <name>            0 when the lock is held by somebody, 4 when it is free
//   wait                   blocks until it is ended by a signal
//   processors             ends with the number of processors it may use as its exit code
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "oscore/Process.h"
#include "oscore/Text.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string mode = argv[1];
    if (mode == "args" && argc >= 3) {
        std::ofstream out(argv[2], std::ios::binary);
        for (int i = 3; i < argc; ++i) out << argv[i] << '\0';
        return 0;
    }
    if (mode == "cwd" && argc == 3) {
        char buf[4096];
        std::ofstream(argv[2], std::ios::binary) << (getcwd(buf, sizeof buf) ? buf : "");
        return 0;
    }
    if (mode == "exit" && argc == 3) return std::atoi(argv[2]);
    if (mode == "processors") return int(os::UsableProcessors());
    if (mode == "lock" && argc == 3) return os::SingleInstanceLock::TryAcquire(os::FromUtf8(argv[2])) ? 0 : 3;
    if (mode == "held" && argc == 3) return os::IsSingleInstanceLockHeld(os::FromUtf8(argv[2])) ? 0 : 4;
    if (mode == "wait") {
        for (;;) pause();
    }
    return 2;
}
