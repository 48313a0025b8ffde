#pragma once
// The clipboard: text, pictures and registered formats, shared with other programs through the
// toolkit's clipboard.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"
#include "osui/Window.h"

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_UNICODETEXT = 13;

// The same name (case-insensitive) always gives the same number, 0xC000 or above; 0 for an empty name.
WB_EXPORT UINT RegisterClipboardFormatW(const wchar_t* name);
// The clipboard is taken by one window (or the thread, for null) between Open and Close.
WB_EXPORT BOOL OpenClipboard(HWND owner);
WB_EXPORT BOOL CloseClipboard();
WB_EXPORT BOOL EmptyClipboard();
WB_EXPORT BOOL IsClipboardFormatAvailable(UINT format);

namespace osui {

// Writers need the clipboard open (FALSE otherwise); readers do not.
WB_EXPORT BOOL SetClipboardText(const std::wstring& text);
WB_EXPORT std::optional<std::wstring> GetClipboardText();
// Pictures are premultiplied ARGB (Window.h osui::Pixels); CF_BITMAP and CF_DIB report them.
WB_EXPORT BOOL SetClipboardPicture(const Pixels& picture);
WB_EXPORT std::optional<Pixels> GetClipboardPicture();
// Bytes of a registered format.
WB_EXPORT BOOL SetClipboardBytes(UINT format, const std::vector<uint8_t>& bytes);
WB_EXPORT std::optional<std::vector<uint8_t>> GetClipboardBytes(UINT format);

}  // namespace osui
