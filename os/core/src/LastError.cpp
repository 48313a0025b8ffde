/*
 * Keeps one last-error code per thread, so threads never overwrite each other's.
 */
#include "oscore/LastError.h"

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

void SetLastError(DWORD code) { t_lastError = code; }
DWORD GetLastError() { return t_lastError; }
