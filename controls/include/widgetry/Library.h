#pragma once
// The library itself: its module handle, its factory by class name and its ordinal table (1 makes a
// media control, 2 and 4 copy a page's players, 3, 5 and 6 answer 1).
#include <cstdint>

#include "interfaces/IKernelService.h"
#include "interfaces/MediaPlayer.h"
#include "oscore/Export.h"
#include "oscore/WinTypes.h"
#include "osui/Dialogs.h"

namespace widgetry {
// This library's module handle (the handle its own dialog templates are registered under).
WB_EXPORT HMODULE Module();
// Registers the library's dialog templates (done at load; safe to call again).
WB_EXPORT void RegisterTemplates();
// Dialogs made while one of these lives take this library's templates (the resource module is put back
// at the end of the scope).
class LibraryResources {
public:
    LibraryResources() : previous_(AfxGetResourceHandle()) { AfxSetResourceHandle(Module()); }
    ~LibraryResources() { AfxSetResourceHandle(previous_); }
    LibraryResources(const LibraryResources&) = delete;
    LibraryResources& operator=(const LibraryResources&) = delete;

private:
    HMODULE previous_;
};
}  // namespace widgetry

extern "C" {
// "CCmdGestureConvert" gives the process's gesture recogniser (made on first use); other names null.
WB_EXPORT IKernelService* CreateClassInstance(const wchar_t* className);
// Ordinal 1: the video dialog for "CMediaPlayer", the flash dialog for "CZRFlashPlayer" (exact names),
// null for any other; one window per page key and control id (a second call only shows it).
WB_EXPORT IMediaPlayer* CreateMediaControl(const wchar_t* className, const wchar_t* mediaPath, HWND parent,
                                           ICallBack* sink, int32_t pageKey, int32_t controlId, int32_t flag,
                                           int32_t left, int32_t top, int32_t right, int32_t bottom);
// Ordinals 2 and 4: the source page's video or flash windows again on page number target (key
// target - 1), hidden, at their current places.
WB_EXPORT void CopyPageMediaPlayers(int32_t sourcePageKey, int32_t targetPageNumber);
WB_EXPORT void CopyPageFlashPlayers(int32_t sourcePageKey, int32_t targetPageNumber);
// Ordinals 3, 5 and 6.
WB_EXPORT int32_t WidgetryNoEffect();
}
