#pragma once
// The library's own BITMAP and PNG pictures: the data pack "widgetry.pack" beside the library (and the
// packs of the libraries built on it), read through artbank's pack reader (never run). A missing or damaged pack gives no pictures (logged).
#include <cstdint>
#include <string>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace widgetry {
// The bytes of picture `id` of that type in the library's pack; false when absent.
WB_EXPORT bool LoadOwnPicture(uint32_t id, const wchar_t* type, std::string& bytes);
// A new opaque 32-bit bitmap of the library's BITMAP picture `id` (the caller deletes it), or null.
WB_EXPORT HBITMAP LoadOwnBitmap(uint32_t id);
// The same for another library's pack in the library folder ("mediabox.pack"), so each library keeps
// its own pictures.
WB_EXPORT bool LoadPackPicture(const std::string& packFile, uint32_t id, const wchar_t* type, std::string& bytes);
WB_EXPORT HBITMAP LoadPackBitmap(const std::string& packFile, uint32_t id);
// Tests read another pack; empty: the one beside the library again.
WB_EXPORT void SetOwnPackForTests(const std::string& path);
}  // namespace widgetry
