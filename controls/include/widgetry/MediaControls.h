#pragma once
// The floating player windows widgetry makes by class name (ordinal 1) and the registry that keeps them
// per page key: "CMediaPlayer" gives the video dialog (its picture and sound from the media player
// component, loaded by name), "CZRFlashPlayer" the flash dialog (a stand-in movie control that runs the
// movie's frame counter from its header: Flash content cannot be shown here). Both implement
// IMediaPlayer as their owners (the page objects) see it, answer EVENT_MEDIA_WINDOW and hide, show and
// close as their page comes and goes.
#include <map>
#include <memory>
#include <string>

#include "interfaces/IEventListener.h"
#include "interfaces/MediaPlayer.h"
#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/Window.h"
#include "widgetry/Sliders.h"
#include "widgetry/SwfHeader.h"

namespace widgetry {

enum class MediaKind { Video, Flash };

// Creates `wnd` as a child of a window that need not have an object of its own.
WB_EXPORT BOOL CreateChildOf(CWnd& wnd, const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                             HWND parent, UINT id);

// The registry's placement of a new window: `asked` when not empty, else beside the reference R (the
// right-most existing window of the kind), below it or left of it, on a screen of that size.
WB_EXPORT RECT PlaceMediaWindow(const RECT& asked, const RECT& reference, SIZE window, SIZE screen);

// What the two player windows share: the registry's settings, the window, the notices to the owner.
class WB_EXPORT CMediaWindow : public CWnd, public IMediaPlayer, public IEventListener {
public:
    ~CMediaWindow() override;

    virtual MediaKind Kind() const = 0;
    virtual SIZE DefaultSize() const = 0;
    // Makes the window (hidden) under the parent and sets it up; FALSE when it could not be made.
    BOOL CreateUnder(HWND parent);
    bool HasWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    // The close of the registry's "close all": the control's own close before the window goes.
    virtual void CloseControl() {}
    void Notify(int32_t code, void* data) const;

    // IMediaPlayer: what both answer alike.
    LONG Init() override { return 0; }
    void Release() override {}  // the registry alone frees the windows
    BOOL Open(const wchar_t*, HWND, const RECT*) override { return TRUE; }
    BOOL IsOpen() override { return TRUE; }
    HBITMAP GetFrameBitmap(int32_t, int32_t) override { return nullptr; }
    BOOL SaveFrame(int32_t, int32_t, const wchar_t*) override { return TRUE; }
    BOOL DrawFrame(HDC, const RECT*) override { return TRUE; }
    SIZE GetVideoSize() override { return {0, 0}; }
    BOOL SetWindowPos(int32_t, int32_t, int32_t, int32_t, UINT) override { return TRUE; }
    void Show(int32_t) override {}
    BOOL IsAvailable() override { return TRUE; }
    RECT GetRect() override { return {}; }
    BOOL IsVisible() override { return m_bPlaying; }
    BOOL IsPlaying() override { return TRUE; }

    intptr_t OnEventNotify(uintptr_t code, intptr_t data) override;

    std::wstring m_strPath;
    RECT m_rcWnd{};
    ICallBack* m_pSink = nullptr;
    BOOL m_bPlaying = FALSE;
    int m_nControlId = -1;
    int m_nPageKey = -1;
    BOOL m_bPinned = FALSE;
    int m_nFlag = 0;
    int m_nPlayState = 0;  // 1 stopped, 2 paused, 3 playing
    HWND m_hParent = nullptr;
    std::wstring m_strCapture;  // where a captured frame goes: the application data folder's "Capture….bmp"

protected:
    // Sets the window up after it was made (the kind's own initialisation).
    virtual void OnInit() = 0;
    // EVENT_MEDIA_WINDOW 0x5002: the page changed under the window.
    virtual void OnPageLeft() = 0;
    void ShowAgain();  // shows a hidden window and tells the owner (1004)
    virtual void RestoreTrackSizes() {}
    void OnTimer(uintptr_t id) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;
    // Dragged by its body: every few moves the host hears where (EVENT_HOST_REQUEST 64, EVENT_FLOAT_WINDOW
    // 20), and at the end where it was dropped (EVENT_FLOAT_WINDOW, DropCode()).
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    virtual int MovesPerNotice() const = 0;
    virtual UINT DragNoticeMessage() const = 0;
    virtual uintptr_t DropCode() const = 0;
    virtual void RaiseDrop() = 0;
    virtual void OnDragMove() {}
    void MoveByDrag(POINT pt);

    bool m_bListening = false;
    POINT m_ptDragStart{};
    BOOL m_bDragging = FALSE;
    POINT m_ptCursor{};  // screen
    int m_nMoveCount = 0;
};

// What a drop raises (EVENT_FLOAT_WINDOW 53 for video, 52 for flash): lParam points to one of these.
struct VideoDrop {
    int32_t controlId;
    int32_t x, y;  // the cursor, screen
};
struct FlashDrop {
    int32_t controlId;
    int32_t pageKey;
    int32_t x, y;
};

class WB_EXPORT CMediaDialog final : public CMediaWindow {
public:
    CMediaDialog();
    ~CMediaDialog() override;
    MediaKind Kind() const override { return MediaKind::Video; }
    SIZE DefaultSize() const override { return {380, 260}; }
    void CloseControl() override;

    void Stop() override;
    void Play() override {}
    void Pause() override;
    int32_t GetBarHeight() override { return 0; }
    double GetDuration() override;  // the clip's length, seconds (0 without a control)
    // The playing frame from the control; saved to `path`, or to m_strCapture when none is given.
    HBITMAP GetFrameBitmap(int32_t cx, int32_t cy) override;
    BOOL SaveFrame(int32_t cx, int32_t cy, const wchar_t* path) override;

    // The player control (the media player component's player), null when it could not be made.
    IMediaPlayer* Control() const { return m_control; }
    // The two buttons of the window (always hidden): 1001 "Pause" toggles, 1002 "Stop" stops.
    CButton& PauseButton() { return m_pause; }
    CButton& StopButton() { return m_stop; }
    double m_dPosition = 0;  // seconds: where the control's last play-state event found the clip
    SIZE m_minTrack{380, 260}, m_maxTrack{1000, 800};

protected:
    void OnInit() override;
    void OnPageLeft() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RestoreTrackSizes() override;
    int MovesPerNotice() const override { return 11; }
    UINT DragNoticeMessage() const override { return WM_USER + 1; }
    uintptr_t DropCode() const override { return 53; }
    void RaiseDrop() override;
    void OnDragMove() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void PlaceControl();
    void PlaceButtons(int clientHeight);
    IMediaPlayer* m_control = nullptr;
    CButton m_pause, m_stop;
    VideoDrop m_drop{};
};

// The stand-in of the Flash movie control: the movie's header, and a frame counter that runs at its rate
// on the injectable clock.
class WB_EXPORT CFlashMovie {
public:
    bool Load(const std::wstring& path);  // false when the header is refused (the counter stays at 0)
    void Play();
    void Stop();
    int FrameNum() const;  // 0-based, held within the movie
    void SetFrameNum(int frame);
    int TotalFrames() const { return m_header.frameCount; }
    bool IsPlaying() const { return m_playing; }
    const SwfHeader& Header() const { return m_header; }

private:
    SwfHeader m_header{};
    bool m_loaded = false;
    bool m_playing = false;
    int m_baseFrame = 0;
    uint64_t m_startMs = 0;
};

class CFlashPicture;

// A push button that shows a bitmap over its whole face (the flash window's picture buttons).
class WB_EXPORT CFaceButton final : public CButton {
public:
    HBITMAP m_hFace = nullptr;  // not owned
    void DrawItem(DRAWITEMSTRUCT* dis) override;
};

class WB_EXPORT FlashDialog final : public CMediaWindow {
public:
    FlashDialog();
    ~FlashDialog() override;
    MediaKind Kind() const override { return MediaKind::Flash; }
    SIZE DefaultSize() const override { return {430, 370}; }
    void CloseControl() override;

    void Stop() override;
    void Play() override;
    void Pause() override;
    int32_t GetBarHeight() override { return 1; }
    double GetDuration() override { return 1.0; }
    // What the movie's picture shows, saved to `path`, or to m_strCapture when none is given.
    BOOL SaveFrame(int32_t cx, int32_t cy, const wchar_t* path) override;

    // The movie controls: play/pause toggle, 300 frames on or back.
    void Toggle();
    void Forward();
    void Back();
    CFlashMovie& Movie() { return m_movie; }
    CButton& PlayButton() { return m_play; }
    CButton& PauseButton() { return m_pause; }
    CProSliderCtrl& Slider() { return m_slider; }
    // The movie control's picture: the client area less its bottom 80 pixels.
    CWnd* Picture() const;
    BOOL m_bRunning = FALSE;
    // Its way in from the picture: a press, move or release there, in the picture's coordinates.
    void FromPicture(UINT msg, WPARAM flags, POINT pt);

protected:
    void OnInit() override;
    void OnPageLeft() override;
    void OnPaint() override;
    void OnTimer(uintptr_t id) override;
    int MovesPerNotice() const override { return 5; }
    UINT DragNoticeMessage() const override { return WM_USER + 2; }
    uintptr_t DropCode() const override { return 52; }
    void RaiseDrop() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowRunning(bool running);
    void Step();
    void Layout(int width, int height, int sliderTop, int buttonTop, int jumpHeight);
    void SeekTo(double fraction);
    CFlashMovie m_movie;
    CFaceButton m_play, m_pause, m_back, m_forward;
    CButton m_stop;
    CProSliderCtrl m_slider;
    FlashDrop m_drop{};
    std::unique_ptr<CFlashPicture> m_picture;
    HBITMAP m_background = nullptr;
    std::map<UINT, HBITMAP> m_faces;  // the picture buttons' bitmaps by button id
};

// One registered window.
struct ControlRecord {
    std::unique_ptr<CMediaWindow> dialog;
    HWND parent = nullptr;
    ICallBack* sink = nullptr;
    int controlId = -1;
    std::wstring path;
};

// The windows of one page key, listening on EVENT_DOCUMENT.
class WB_EXPORT CControlMgr final : public IEventListener {
public:
    explicit CControlMgr(int pageKey);
    ~CControlMgr();
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override;

    IMediaPlayer* Create(MediaKind kind, const wchar_t* path, HWND parent, ICallBack* sink, int controlId,
                         int flag, const RECT& rect, bool show);
    std::map<int, ControlRecord>& Records(MediaKind kind) { return kind == MediaKind::Video ? m_video : m_flash; }
    void CloseAll();
    int PageKey() const { return m_pageKey; }

private:
    RECT Reference(MediaKind kind) const;
    void CloseOne(MediaKind kind, int controlId);
    void CloseInside(const RECT& area);
    void ShowAll(bool show);
    int PageIdOfIndex(intptr_t index) const;

    int m_pageKey;
    std::map<int, ControlRecord> m_video, m_flash;
};

// The library-wide managers by page key (made on first use, never shrunk).
WB_EXPORT CControlMgr& ManagerOf(int pageKey);
WB_EXPORT CControlMgr* FindManager(int pageKey);
// Closes every window of every manager (the library's exit, and tests).
WB_EXPORT void CloseAllMediaWindows();
// The library's exit: every window closed and every page's manager freed.
WB_EXPORT void ReleaseMediaManagers();

}  // namespace widgetry
