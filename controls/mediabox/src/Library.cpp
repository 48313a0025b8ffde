// The library's factory by ordinal.
#include <cwchar>

#include "mediabox/MediaPlayer.h"
#include "oscore/Library.h"

extern "C" {

IMediaPlayer* CreateMediaPlayer(const wchar_t* className) {
    if (!className || std::wcscmp(className, L"CMediaPlayer") != 0) return nullptr;
    return new CMediaPlayer();
}

}  // extern "C"

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateMediaPlayer)});
