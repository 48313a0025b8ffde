#pragma once
// The media player a page object asks a library for by class name, and the notice sink of its owner.
#include <cstdint>

#include "interfaces/IKernelService.h"
#include "osui/Types.h"

// Notice sink handed in by the player's creator. Called as (0, code, data).
class ICallBack {
public:
    virtual intptr_t OnCallBack(intptr_t reserved, int32_t code, void* data) = 0;  // slot 0

protected:
    ~ICallBack() = default;
};

// Codes a player dialog sends to its ICallBack.
enum MediaCallBackCode : int32_t {
    MEDIA_CB_PLACED = 100,   // data: the dialog's RECT
    MEDIA_CB_HIDDEN = 1002,  // data: the dialog's window RECT
    MEDIA_CB_SHOWN = 1004,   // shown again or about to close; data null
};

class IMediaPlayer : public IKernelService {
public:
    // slots 0, 1: Init, Release
    virtual BOOL Open(const wchar_t* path, HWND parent, const RECT* rect) = 0;  // 2
    virtual BOOL IsOpen() = 0;                                                  // 3
    virtual void Stop() = 0;                                                    // 4
    virtual void Play() = 0;                                                    // 5
    virtual void Pause() = 0;                                                   // 6
    virtual int32_t GetBarHeight() = 0;                                         // 7
    virtual HBITMAP GetFrameBitmap(int32_t cx, int32_t cy) = 0;                 // 8: stays the player's
    virtual BOOL SaveFrame(int32_t cx, int32_t cy, const wchar_t* path) = 0;    // 9
    virtual BOOL DrawFrame(HDC dc, const RECT* rect) = 0;                       // 10
    virtual SIZE GetVideoSize() = 0;                                            // 11
    virtual BOOL SetWindowPos(int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags) = 0;  // 12
    virtual void Show(int32_t showCommand) = 0;  // 13: 5 show, 0 hide
    virtual BOOL IsAvailable() = 0;              // 14
    virtual RECT GetRect() = 0;                  // 15
    virtual BOOL IsVisible() = 0;                // 16
    virtual double GetDuration() = 0;            // 17
    virtual BOOL IsPlaying() = 0;                // 18

protected:
    ~IMediaPlayer() = default;
};

// Sent by a player control to the window it was opened in when its play state changes (the media
// control's play-state event): wParam 1 stopped (also at the clip's end), 2 paused, 3 playing; lParam
// the position then, in milliseconds.
inline constexpr UINT WM_MEDIA_PLAY_STATE = 0x0400 + 0x1D1;

// Library exports that make players.
using CreateMediaPlayerFn = IMediaPlayer* (*)(const wchar_t* className);  // media library, ordinal 1
using CreateMediaControlFn = IMediaPlayer* (*)(const wchar_t* className, const wchar_t* mediaPath,
                                               HWND parent, ICallBack* sink, int32_t pageKey,
                                               int32_t controlId, int32_t flag, int32_t left, int32_t top,
                                               int32_t right, int32_t bottom);
using CopyPagePlayersFn = void (*)(int32_t sourcePageKey, int32_t targetPageNumber);  // ordinals 2 and 4
