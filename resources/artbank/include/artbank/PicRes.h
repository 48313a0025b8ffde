#pragma once
// Pictures by numeric id and type from the picture module: a picture pack (artbank/PicturePack.h)
// that can be exchanged at run time, with release and re-init notices around the exchange. With no
// module the program's own pack ("<program folder>/<program name>.pack") is searched.
#include <cstdint>
#include <string>

#include "artbank/TextRes.h"
#include "oscore/Export.h"
#include "oscore/WinTypes.h"
#include "osui/GfxImage.h"
#include "osui/Types.h"

// The type name of bitmap pictures (the standard bitmap type); PNG pictures use "PNG".
inline constexpr const wchar_t* RT_BITMAP_NAME = L"BITMAP";

// The module handle, null when none; callers that load pictures themselves pass it to LoadPictureBytes.
WB_EXPORT HMODULE GetHInstance();
WB_EXPORT HMODULE& GetResInstance();

// Exchanges the picture module for the pack at `path` (a real path; a library name "x.dll" stands for
// its pack "x.pack" beside it). Release notices first; 1 and re-init notices when the pack opened, else
// 0 and no module. The file is only ever read as data.
WB_EXPORT int ReInitPictureModule(const wchar_t* path);

WB_EXPORT void AddPictureNotify(ResNotifyCallback release, ResNotifyCallback reinit, void* context);
WB_EXPORT void DelPictureNotify(void* context);

// The bytes (a PNG file) of picture `id` of that type in `module` (null: the picture module, or the
// program's pack when there is none). 1 when found; 0 for a handle that is not a loaded module.
WB_EXPORT int LoadPictureBytes(HMODULE module, uint32_t id, const wchar_t* type, std::string& bytes);

// A new bitmap (premultiplied 32-bit DIB section, the caller deletes it) of the BITMAP picture `id`;
// 1 when loaded, else 0 and a null handle (also for an id that is only a PNG picture).
WB_EXPORT int GetPicture(HBITMAP& out, uint32_t id);
// 1 and a new image of the picture (the caller deletes it; it keeps its own copy of the bytes); 0 when
// the picture is not there or does not decode.
WB_EXPORT int ImageFromIDResource(uint32_t id, const wchar_t* type, osui::gfx::Image*& out);
// 1 when the picture is there and decodes; the image handed in stays unchanged (callers that need the
// picture use ImageFromIDResource).
WB_EXPORT int LoadImageFromResource(osui::gfx::Image* image, uint32_t id, const wchar_t* type);

namespace artbank {
// The pack a library path stands for, as ReInitPictureModule opens it.
WB_EXPORT std::string PackPathFor(const wchar_t* path);
// Ends the picture module (as at the library's end): the next call starts without one.
WB_EXPORT void EndPictureModule();
}  // namespace artbank
