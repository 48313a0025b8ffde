#pragma once
// The capture library's exports: StartCatchScreen freezes the screen, lets the user select a part of it
// and, when finished, writes that part as a PNG file; GetCatchScreenFile tells where.
#include "oscore/Export.h"
#include "osui/Types.h"

extern "C" {
// Runs the capture modally on the calling (user-interface) thread. TRUE when the user finished and the
// picture was written; FALSE for a cancel, a failed write or a screen that cannot be read.
WB_EXPORT BOOL StartCatchScreen();
// The path (UTF-8 as wide text) of the finished capture's PNG file, written into `buffer` with its
// terminator; the length without it, or 0 when the buffer is too small or no private folder exists.
WB_EXPORT int GetCatchScreenFile(wchar_t* buffer, int capacity);
}
