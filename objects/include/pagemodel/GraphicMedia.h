#pragma once
// The page objects that play something: the base CGraphicActive ("active": a rectangle with a control
// bar; the player draws itself in a window of its own), the audio object (its player from the media
// player component, loaded by name), the flash object (its window from widgetry's registry) and the
// video object (frames from the video decoder library to a buffer under a mutex, notices to the host
// window, drawn through the frame surface).
#include <atomic>
#include <memory>
#include <string>

#include "interfaces/IEventListener.h"
#include "interfaces/MediaPlayer.h"
#include "pagemodel/GraphicObject.h"

class CVideoPlay;

class WB_EXPORT CGraphicActive : public CGraphicObject, public IGraphicActive {
public:
    CGraphicActive();

    // IGraphicObject
    int32_t GetInterface(const wchar_t* name, void** out) override;
    void ScaleBy(float fx, float fy) override;
    void ResizeBy(float dx, float dy) override;
    void ScaleAbout(float px, float py, float fx, float fy) override;
    void MoveBy(float dx, float dy) override;
    int32_t HitTest(int32_t, int32_t, int32_t) override { return 0; }
    void DrawSelection(osui::gfx::Graphics*, const RECT*, int32_t) override {}
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    void SetPlayerMode(int32_t mode) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t flag) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    int32_t CollectAttachments(StringList& list) override;

    // Whether a media object of `kind` ("audio", "video", "flash") can play the file: a sound the
    // decoders know, a film with a picture or a sound, a flash movie with its header.
    static bool CanPlay(const std::wstring& kind, const std::wstring& path);

    // The media operations every kind has.
    virtual int32_t IsMediaObject() { return 1; }
    virtual void SetBoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual void ReleaseLibrary() {}
    virtual IMediaPlayer* CreatePlayerObject(HWND parent, int32_t pageKey, intptr_t option);
    virtual void ClosePlayer() {}
    // The player window's rectangle: the bound less the bar, zoomed, less the scroll offset.
    virtual RECT PlayerWindowRect();
    virtual CGraphicActive* NewInstance() { return nullptr; }
    virtual HBITMAP GetFrameBitmap() { return nullptr; }
    virtual void PlacePlayer();
    virtual void DrawFrameBitmap(osui::gfx::Graphics* g, const RECT* clip, int32_t flag);
    virtual void OnPlayerReleased() {}
    // A released flash or video object is not destroyed: its player and windows may still speak of it
    // until the process ends. It is kept on a list of such objects for that long.
    void KeepUntilExit();
    virtual void ShowAndPlay(bool play);

    // IGraphicActive
    int32_t SetMediaPath(const wchar_t* path) override;
    std::wstring GetMediaPath() override { return mediaPath_; }
    int32_t SetMediaTag(int32_t tag) override;
    int32_t GetMediaTag() override { return mediaTag_; }
    int32_t SetPlayRect(const RECT* rect) override;
    int32_t GetPlayRect(RECT* out) override;
    int32_t SetParent(HWND parent) override;
    int32_t Play(intptr_t option) override;
    int32_t Pause() override;
    int32_t Stop() override;
    int32_t Activate(int32_t play, int32_t pageKey) override;
    int32_t Reserved11(int32_t) override { return 0; }
    int32_t CreatePlayer(intptr_t option) override;
    int32_t DestroyPlayer() override;
    int32_t Reserved14(int32_t) override { return 0; }
    int32_t SetOffset(int32_t x, int32_t y) override;
    int32_t SetZoom(float zoom) override;
    int32_t IsPlaying() override { return playState_ == 2 ? 1 : 0; }
    int32_t Close() override;
    int32_t SetWindowRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    int32_t DrawContent(osui::gfx::Graphics*) override { return 1; }
    int32_t IsVideoOpen() override;
    int32_t OnHostCommand(int32_t, void*, void*) override { return 0; }

    IMediaPlayer* Player() const { return player_; }
    int32_t PlayState() const { return playState_; }
    int32_t SavedState() const { return savedState_; }
    POINT PlayerOffset() const { return {playerOffsetX_, playerOffsetY_}; }
    float PlayerZoom() const { return playerZoom_; }
    HWND ParentWindow() const { return parentWindow_; }

protected:
    const wchar_t* CategoryName() const override { return L"active"; }
    // The bound shrunk for the control bar (command 401 less the player's bar).
    RECT VideoArea();
    void DrawControlBar(osui::gfx::Graphics* g, const RECT* clip, int32_t flag, float progress);
    void ShowPlayerUnlessVisible();
    // Play, pause and stop through the player, as the commands and IGraphicActive do.
    int32_t PlayPlayer();
    int32_t PausePlayer();
    int32_t StopPlayer();
    void HidePlayer();

    int32_t mediaTag_ = -1;
    RECT windowRect_{};
    IMediaPlayer* player_ = nullptr;
    std::wstring mediaPath_;
    std::atomic<int32_t> playState_ = 0;  // also set by a video's decoder thread at the end
    int32_t savedState_ = 0;
    int32_t showBar_ = 1;
    int32_t barHeight_ = 30;
    HWND parentWindow_ = nullptr;
    int32_t playerOffsetX_ = 0, playerOffsetY_ = 0;
    float playerZoom_ = 1.0f;
    int32_t pageKey_ = -1;
    int32_t topMargin_ = 15;  // of the player window below the bound's top
};

class WB_EXPORT CGraphicAudio final : public CGraphicActive {
public:
    CGraphicAudio() { topMargin_ = 14; }
    ~CGraphicAudio() override;
    void ScaleBy(float fx, float fy) override;
    void ResizeBy(float dx, float dy) override;
    void ScaleAbout(float px, float py, float fx, float fy) override;
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    void SetBoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void ReleaseLibrary() override;
    IMediaPlayer* CreatePlayerObject(HWND parent, int32_t pageKey, intptr_t option) override;
    CGraphicActive* NewInstance() override { return new CGraphicAudio; }

    // How many players the media player component has made (module-wide), and whether it is loaded.
    static int PlayersMade();
    static bool LibraryLoaded();

protected:
    const wchar_t* TypeName() const override { return L"audio"; }
};

class WB_EXPORT CGraphicFlash final : public CGraphicActive, public IEventListener {
public:
    CGraphicFlash();
    ~CGraphicFlash() override;
    void Release() override { OnPlayerReleased(), KeepUntilExit(); }
    void Draw(osui::gfx::Graphics*, const RECT*, int32_t) override {}
    void ReleaseLibrary() override { ClosePlayer(); }
    IMediaPlayer* CreatePlayerObject(HWND parent, int32_t pageKey, intptr_t option) override;
    void ClosePlayer() override;
    CGraphicActive* NewInstance() override { return new CGraphicFlash; }
    intptr_t OnEventNotify(uintptr_t code, intptr_t data) override;

    // Whether this object is the one listening on EVENT_DOCUMENT (the one that loaded widgetry).
    bool Listening() const { return listening_; }
    int32_t FlashPageKey() const { return flashPageKey_; }

protected:
    const wchar_t* TypeName() const override { return L"flash"; }

private:
    // The flash window's notices change nothing here.
    struct Notices final : ICallBack {
        intptr_t OnCallBack(intptr_t, int32_t, void*) override { return 0; }
    } notices_;
    IMediaPlayer* flashPlayer_ = nullptr;
    int32_t flashPageKey_ = -1;
    int32_t flashPageKeyCopy_ = -1;
    HWND flashParent_ = nullptr;
    bool listening_ = false;
};

// The command callback the video object registers with the host, and the host's registration function.
using VideoCommandFn = int32_t (*)(int32_t code, void* value);
using VideoRegisterFn = void (*)(int32_t, int32_t, int32_t, int32_t, void* event, VideoCommandFn command);
// The function host commands 114 and 160 call with the snapshot: (160, path, width, height, user data).
using VideoSnapshotFn = void (*)(int32_t code, const wchar_t* path, int32_t width, int32_t height, void* user);

class WB_EXPORT CGraphicVideo final : public CGraphicActive {
public:
    CGraphicVideo();
    ~CGraphicVideo() override;
    void Release() override { OnPlayerReleased(), KeepUntilExit(); }
    void ApplyTransform(osui::gfx::Graphics* g) override;
    IMediaPlayer* CreatePlayerObject(HWND parent, int32_t pageKey, intptr_t option) override;
    CGraphicActive* NewInstance() override { return new CGraphicVideo; }
    int32_t DrawContent(osui::gfx::Graphics* g) override;
    int32_t Pause() override;
    int32_t Stop() override { return 0; }
    int32_t OnHostCommand(int32_t code, void* function, void* userData) override;

    CVideoPlay* Decoder() const { return decoder_; }
    bool NoPicture() const { return noPicture_ != 0; }
    const VideoFrameInfo* Notice() const { return notice_.get(); }
    // The display rectangle: the bound's centre, scaled, rotated, offset.
    RECT DisplayRect() const;
    // Writes the frame as "VideoCap.bmp" (then "VideoCap1.bmp" …) in the application data folder;
    // the path, or empty when the file cannot be made.
    std::wstring WriteSnapshot();

    // Module-wide: the current video, its frame size, the position and the command callback.
    static CGraphicVideo* Current();
    // Ends the current video's decoder (the library's exit).
    static void EndCurrent();
    static SIZE FrameSize();
    static float Position();
    static int32_t HostCommand(int32_t code, void* value);
    // The frame callback of the decoder (its thread).
    static bool OnFrame(const uint8_t* pixels, int32_t length, int32_t width, int32_t height, float position,
                        void* user);

protected:
    const wchar_t* TypeName() const override { return L"video"; }

private:
    void PostNotice();
    void RaisePlaying(bool playing);
    void EndDecoder();

    CVideoPlay* decoder_ = nullptr;
    HWND ownerWindow_ = nullptr;
    int32_t noPicture_ = 0;
    std::unique_ptr<VideoFrameInfo> notice_;
    int32_t toggle_ = 0;
    std::unique_ptr<osui::gfx::Image> defaultPicture_;
    RECT defaultPictureBound_{};
    RECT sourceRect_{};
};
