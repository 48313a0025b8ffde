#pragma once
// The program entry: the three named locks, the device backends, the forms and the message loop. The
// exit code is 0 in every case.
#include <string>

namespace quorvel {

constexpr const wchar_t* kFactoryLock = L"#Factory@Quorvel";
constexpr const wchar_t* kTestbenchLock = L"#Testbench@Quorvel";
constexpr const wchar_t* kDaemonLock = L"#DaemonServer@Quorvel";

// The message that stops the start, or empty when the program may start (it then holds its own lock
// until the process ends).
std::wstring CheckStartLocks();

int RunQuorvel(int argc, char** argv);

}  // namespace quorvel
