#pragma once
// Win32-style file handles for code that reads and writes records field by field (figure and formula
// streams). A handle is a real file or an in-memory file (for tests and for snapshots); either carries a
// failure mark: once a read or write fails, or a reader marks the stream as damaged, every later read
// and write on that handle fails, so a reader that met a bad record cannot go on reading garbage.
#include <string>
#include <string_view>

#include "oscore/Export.h"
#include "oscore/WinTypes.h"

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(intptr_t(-1));

enum : DWORD { GENERIC_READ = 0x80000000u, GENERIC_WRITE = 0x40000000u };
enum : DWORD { FILE_SHARE_READ = 1, FILE_SHARE_WRITE = 2 };
enum : DWORD { CREATE_NEW = 1, CREATE_ALWAYS = 2, OPEN_EXISTING = 3, OPEN_ALWAYS = 4, TRUNCATE_EXISTING = 5 };
enum : DWORD { FILE_ATTRIBUTE_NORMAL = 0x80 };
enum : DWORD { FILE_BEGIN = 0, FILE_CURRENT = 1, FILE_END = 2 };
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

// `path` is a real path (UTF-8 once converted). Sharing, security, flags and the template are accepted
// and ignored. INVALID_HANDLE_VALUE when the file cannot be opened as asked.
WB_EXPORT HANDLE CreateFileW(const wchar_t* path, DWORD access, DWORD share, void* security, DWORD creation,
                             DWORD flags, HANDLE templateFile);
// Reads up to `size` bytes; at the end of the file fewer (or none) and still TRUE, as Win32 does.
WB_EXPORT BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void* overlapped);
WB_EXPORT BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void* overlapped);
// The new position's low part (the high part through `high` when given); INVALID_SET_FILE_POINTER on failure.
WB_EXPORT DWORD SetFilePointer(HANDLE file, LONG distance, LONG* high, DWORD method);
WB_EXPORT DWORD GetFileSize(HANDLE file, DWORD* high);
WB_EXPORT BOOL CloseHandle(HANDLE file);

namespace os {

// An in-memory file holding `bytes`, positioned at its start, readable and writable.
WB_EXPORT HANDLE CreateMemoryFile(std::string_view bytes = {});
// The whole content of an in-memory file (empty for any other handle).
WB_EXPORT std::string MemoryFileBytes(HANDLE file);

// The failure mark: set by a failed read or write and by MarkFileFailed; never cleared.
WB_EXPORT void MarkFileFailed(HANDLE file);
WB_EXPORT bool FileFailed(HANDLE file);  // true also for a handle that is not open

}  // namespace os
