#pragma once
// What a media control hands the board engine's IKernelCenter::InsertMedia: a media file to play on the
// current page, and the notice function media objects register through the engine.
#include <cstdint>
#include <string>

#include "osui/Types.h"

struct MediaInsertInfo {
    std::wstring path;
    int32_t x, y;       // page pixels, the centre of the play rectangle
    std::wstring type;  // the object's type name ("video", "audio", "flash")
    int32_t playOption;
    HWND parent;  // the window to play in, or null for the engine's view
};

// Called by the engine with (1, draw type text) at each press, (3, 0) when the show mode changes, (5, 0)
// when a frame-handle drag ends, and with the arguments of IKernelCenter::Notify.
using MediaNotifyFunction = int32_t (*)(int32_t code, void* argument);
// The registration entry the engine hands media objects when they play: a notice function given with a
// fifth argument other than -1 becomes the engine's MediaNotifyFunction.
using MediaRegisterFn = void (*)(int32_t, int32_t, int32_t, int32_t, void* event, MediaNotifyFunction notice);
