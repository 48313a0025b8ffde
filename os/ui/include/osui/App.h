#pragma once
// The application object of the user-interface thread, the message loop, and the host window: the
// window that messages of the components to the host program reach.
#include "oscore/Export.h"
#include "osui/Types.h"

namespace osui {

// Makes the toolkit's application object on the calling thread, which becomes the user-interface
// thread. Safe to call again (later calls do nothing). False when the toolkit cannot start.
WB_EXPORT bool InitUi(int argc = 0, char** argv = nullptr);
WB_EXPORT bool IsUiThread();
// Runs the message loop of the calling thread until WM_QUIT; returns its exit code. Messages go
// through the PreTranslateMessage of their window and its parents first.
WB_EXPORT int RunMessageLoop();

// The host window: the application's main window that components send and post to.
WB_EXPORT void SetHostWindow(HWND hwnd);
WB_EXPORT HWND GetHostWindow();

}  // namespace osui

class CWnd;
// The main window of the application, as the class library answers it (the host window's object).
WB_EXPORT CWnd* AfxGetMainWnd();
