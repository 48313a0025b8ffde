#pragma once
// The calling thread's last error code, as the platform functions the components call leave it.
#include "oscore/Export.h"
#include "oscore/WinTypes.h"

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;

WB_EXPORT void SetLastError(DWORD code);
WB_EXPORT DWORD GetLastError();
