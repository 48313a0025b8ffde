#pragma once
// The media player component: plays an audio or video file in a child window of the caller's window with
// an 18-pixel seek bar under the picture, and grabs or saves the frame on screen. Made by the library's
// ordinal 1 for the class name "CMediaPlayer"; driven only through IMediaPlayer, on the caller's
// user-interface thread.
#include <memory>
#include <string>

#include "interfaces/MediaPlayer.h"
#include "mediabox/SeekBar.h"
#include "oscore/Export.h"
#include "osui/Window.h"

namespace mediabox {

class MediaGraph;

inline constexpr int kBarHeight = 18;
inline constexpr UINT kSeekBarId = 6000;
inline constexpr UINT kBackgroundPicture = 6000;
inline constexpr uintptr_t kPositionTimer = 1;  // the seek bar follows the position (500 ms)
inline constexpr uintptr_t kPictureTimer = 2;   // the picture follows the position (a frame's time)
inline constexpr UINT WM_GRAPHNOTIFY = 0x8001;  // the graph's notices reach the container as this

// The largest rectangle of a width x height picture's aspect centred in `area` (bars on two sides).
WB_EXPORT RECT FitKeepingAspect(const RECT& area, int width, int height);

// The window the picture is shown in ("VideoRenderer", "ActiveMovie Window"): the frame at the
// graph's position, aspect kept; its mouse messages go on to the container.
class WB_EXPORT CVideoWindow : public CWnd {
public:
    MediaGraph* graph = nullptr;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class WB_EXPORT CContainerDlg : public CWnd {
public:
    CContainerDlg();
    ~CContainerDlg() override;

    // Creates the window under `parent` at `rect`, with the seek bar and its skin.
    BOOL Create(HWND parent, const RECT& rect);
    // Builds the graph for the file: 1, or 0 without a window.
    BOOL Build(const std::wstring& path);
    // Ends the graph and its frame grab.
    void CloseGraph();

    MediaGraph* Graph() const { return m_graph.get(); }
    CMediaPlaySlideBar& SeekBar() { return m_seekBar; }
    CVideoWindow& VideoWindow() { return m_video; }
    bool HasVideoWindow() const { return m_video.m_hWnd != nullptr; }
    // Timer 1 (the seek bar) and the picture's timer, started by Play and ended by Pause and Stop.
    void StartPlayTimers();
    void StopPlayTimers();
    // Shows the position on the seek bar (whole seconds).
    void ShowPosition();
    // The play-state event to the owner (WM_MEDIA_PLAY_STATE): 1 stopped, 2 paused, 3 playing.
    void TellPlayState(int state);

    HWND m_owner = nullptr;
    BOOL m_bDragging = FALSE;
    SIZE m_frameSize{0, 0};            // the grab's default size: the video window's
    HBITMAP m_frameBitmap = nullptr;   // the last grab, owned here

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(uintptr_t id) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnRButtonDown(UINT flags, POINT pt) override;
    void OnRButtonUp(UINT flags, POINT pt) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool OverSeekBar(POINT pt) const;
    void PostToOwner(UINT msg, UINT flags, POINT pt) const;
    void PlaceVideoWindow(int cx, int cy);

    CMediaPlaySlideBar m_seekBar;
    CVideoWindow m_video;
    std::unique_ptr<MediaGraph> m_graph;
    HBITMAP m_background = nullptr;
};

}  // namespace mediabox

class WB_EXPORT CMediaPlayer final : public IMediaPlayer {
public:
    CMediaPlayer();
    ~CMediaPlayer();

    LONG Init() override { return 0; }
    void Release() override;
    BOOL Open(const wchar_t* path, HWND parent, const RECT* rect) override;
    BOOL IsOpen() override { return m_container != nullptr; }
    void Stop() override;
    void Play() override;
    void Pause() override;
    int32_t GetBarHeight() override;
    HBITMAP GetFrameBitmap(int32_t cx, int32_t cy) override;
    BOOL SaveFrame(int32_t cx, int32_t cy, const wchar_t* path) override;
    BOOL DrawFrame(HDC dc, const RECT* rect) override;
    SIZE GetVideoSize() override;
    BOOL SetWindowPos(int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags) override;
    void Show(int32_t showCommand) override;
    BOOL IsAvailable() override { return TRUE; }
    RECT GetRect() override { return m_rcCurrent; }
    BOOL IsVisible() override;
    double GetDuration() override;
    BOOL IsPlaying() override;

    mediabox::CContainerDlg* Container() const { return m_container.get(); }
    // Where the graph is, in seconds (0 without one).
    double Position() const;

private:
    void Close();
    mediabox::MediaGraph* Graph() const;

    std::unique_ptr<mediabox::CContainerDlg> m_container;
    RECT m_rcCreate{};
    RECT m_rcCurrent{};
};

extern "C" {
// Ordinal 1: a new, empty player for exactly "CMediaPlayer"; null for any other name.
WB_EXPORT IMediaPlayer* CreateMediaPlayer(const wchar_t* className);
}
