#pragma once
// What tests and benchmarks may look at or reset in the response controller.
#include "oscore/Export.h"
#include <string>

#include "osui/Types.h"

class IModeWindow;

namespace pollroom {

// Logs out, stops the polling thread, destroys every window (the login dialog too) and clears the
// controller's state, as after the library loaded.
WB_EXPORT void ResetForTests();
// True while the controller has a polling thread; the number of polling threads running.
WB_EXPORT bool PollingThreadRuns();
WB_EXPORT int PollingThreadsAlive();
// The login dialog's window, null before the first login request.
WB_EXPORT HWND LoginWindowForTests();
// The window the controller holds for `mode`, or null.
WB_EXPORT IModeWindow* ModeWindowForTests(int mode);
// Where the students' head pictures are looked for; empty: "HeadPic" below the program folder.
WB_EXPORT void SetHeadPictureFolderForTests(const std::string& folder);

}  // namespace pollroom
