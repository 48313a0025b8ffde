// Sends one command to the simulated receiver of a running whiteboard: radiolink_say answer 17 1 3
#include <cstdio>
#include <string>

#include "oscore/LocalSocket.h"
#include "radiolink/SimulatedReceiver.h"

// Exits with 2 when no command is given, 1 when the receiver can't be reached or doesn't answer
// "ok", and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s key DEVICE KEY | answer DEVICE BYTE... | exam DEVICE BYTE... | present | absent\n",
                     argv[0]);
        return 2;
    }
    // The arguments are joined with single spaces and closed with a newline, so answer 17 1 3 goes
    // out as one line.
    std::string line = argv[1];
    for (int i = 2; i < argc; ++i) line += std::string(" ") + argv[i];
    line += "\n";
    const os::SocketFd fd = os::ConnectLocal(radiolink::ControlSocketPath());
    if (fd == os::kInvalidSocket) {
        std::fprintf(stderr, "no receiver is listening at %s\n", radiolink::ControlSocketPath().c_str());
        return 1;
    }
    // Zero-filled and read one byte short, so the reply is always a terminated string.
    char answer[16] = {};
    const bool sent = os::WriteSocket(fd, line.data(), line.size());
    const long read = sent ? os::ReadSocket(fd, answer, sizeof answer - 1) : -1;
    os::CloseSocket(fd);
    std::fputs(read > 0 ? answer : "error\n", stdout);
    return read > 0 && std::string(answer) == "ok\n" ? 0 : 1;
}
