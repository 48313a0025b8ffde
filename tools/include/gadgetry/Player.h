#pragma once
// The video player (tool 20): a window framing a video that the host plays into its video window, with
// a toolbar (play/pause, exit, progress and seek, screenshot, and the overlays' pen, eraser, select and
// reset), dragging, corner sizing and a full-screen toggle. It plays nothing itself: every request goes
// to the board engine's Notify, and the video object reports its progress with WM_VIDEO_FRAME.
// Over the video lie two layers: the ink layer shows the annotation strokes (page objects that belong
// to no page) and the practically invisible input layer takes pointer, touch and gesture input.
#include <memory>
#include <vector>

#include "gadgetry/Text.h"
#include "gadgetry/ToolWindow.h"
#include "interfaces/DrawConfig.h"
#include "interfaces/IEventListener.h"
#include "osui/Gestures.h"
#include "osui/Window.h"

class CPicButton;
class IGraphicObject;
class IGraphicFactory;

namespace gadgetry {

enum VideoNotifyCode : int32_t {
    VIDEO_NOTIFY_ROTATE = 110,  // a double*, radians
    VIDEO_NOTIFY_RESUME = 111,
    VIDEO_NOTIFY_PAUSE = 112,
    VIDEO_NOTIFY_SCREENSHOT = 114,  // the ScreenshotDone callback
    VIDEO_NOTIFY_SEEK = 115,        // a float*, 0..1
    VIDEO_NOTIFY_RESTART = 116,
    VIDEO_NOTIFY_FRAME_SHOWN = 117,
    VIDEO_NOTIFY_EXIT = 118,
    VIDEO_NOTIFY_RESIZE = 119,  // a RECT* of the new player area
    VIDEO_NOTIFY_MOVED = 120,
};
enum VideoPlayState { VIDEO_PLAYING = 0, VIDEO_PAUSED = 1, VIDEO_ENDED = 2 };
enum OverlayMode { OVERLAY_PEN = 0, OVERLAY_ERASER = 1, OVERLAY_SELECT = 2 };
enum : UINT {
    ID_VIDEO_PLAY_PAUSE = 53300,
    ID_VIDEO_EXIT = 11012,
    ID_VIDEO_PROGRESS = 53303,
    ID_VIDEO_THUMB = 53305,
    ID_VIDEO_SCREENSHOT = 53301,
    ID_VIDEO_SELECT = 53302,
    ID_VIDEO_ERASER = 1423,
    ID_VIDEO_PEN = 1113,
    ID_VIDEO_RESET = 53307,
    IDC_VIDEO_WINDOW = 2160,
    IDC_ERASER_MARK = 2161,
};
inline constexpr UINT WM_PLAYER_PAINT_PLAYED = 1126;  // lParam a RECT* (client) of the played part
inline constexpr int kProgressWidth = 450;

struct PlayerDefaultSize {
    int width = 0, height = 0;
};
// The player's default (and smallest) size, computed from the screen when an input layer is made.
WB_EXPORT PlayerDefaultSize& DefaultPlayerSize();
WB_EXPORT void ComputePlayerDefaultSize();

// The screenshot callback handed over with VIDEO_NOTIFY_SCREENSHOT, in the form the video object calls
// it (code, picture path, width, height, its user value): an existing picture file is inserted onto the
// page (a path of 260 characters or more is refused and logged).
WB_EXPORT void ScreenshotDone(int32_t ignored, const wchar_t* path, int32_t width, int32_t height,
                              void* user);

class CTransFirst;
class CPlayerDlg;

// The window the host plays the video into: black where no frame is drawn.
class WB_EXPORT CVideoWindow : public CWnd {
protected:
    BOOL OnEraseBkgnd(HDC dc) override;
};

// The input layer: pen strokes, the eraser, dragging the player, rotation gestures, full screen.
class WB_EXPORT CTransSecend : public CWnd {
public:
    static constexpr int kEraserSize = 80;
    CTransSecend();
    ~CTransSecend() override;
    bool Create(CTransFirst* ink);
    void SetMode(OverlayMode m, uint32_t colour = 0xFFFF0000u);
    void ResetVideoRotation();
    void SetDrawingArea(const RECT& area) { drawingArea = area; }
    const std::vector<IGraphicObject*>& Strokes() const { return strokes_; }
    // Takes an object into the stroke list (as a finished stroke is).
    void AddStroke(IGraphicObject* stroke) { strokes_.push_back(stroke); }
    // Draws every stroke onto the ink layer's picture.
    void PaintStrokes(HDC dc);

    OverlayMode mode = OVERLAY_SELECT;
    tagPenStyle penStyle{3.0f, 0xFFFF0000u, 2, 2, 0};
    RECT drawingArea{};
    RECT eraserSquare{};  // screen
    double lastAngle = 0, accumulatedAngle = 0;

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool InArea(POINT p) const;
    POINT HeldInside(POINT p) const;
    void BeginStroke(POINT p);
    void RedrawCreated();
    void BeginErase(POINT p);
    void ContinueErase(POINT p);
    void EndErase();
    void EraseAt(POINT p);
    void RedrawStrokes();
    void RefreshInk(const RECT& screen);
    void MoveAll(POINT p);
    LRESULT OnTouch(WPARAM wParam, LPARAM lParam);
    LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    LRESULT OnVideoFrame(WPARAM wParam, LPARAM lParam);
    void ToggleFullScreen();

    CTransFirst* ink_ = nullptr;
    int drag_ = 0;
    POINT down_{0, 0};
    std::vector<IGraphicObject*> strokes_;
    IGraphicFactory* factory_ = nullptr;
    IGraphicObject* stroke_ = nullptr;
    osui::gfx::PointF lastEraser_{-1, -1};
    HWND eraserMark_ = nullptr;
    decltype(&::GetGestureInfo) getGestureInfo_ = nullptr;
};

// The ink layer: the colour key is its background, so only the strokes drawn onto it show.
class WB_EXPORT CTransFirst : public CWnd {
public:
    static constexpr COLORREF kColourKey = 0x0B5001;  // RGB(1, 80, 11)
    CTransFirst() = default;
    ~CTransFirst() override;
    bool Create(CPlayerDlg* player);
    CPlayerDlg* Player() const { return player_; }
    CTransSecend* Input() const { return input_.get(); }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;

private:
    CPlayerDlg* player_ = nullptr;
    std::unique_ptr<CTransSecend> input_;
    HBRUSH key_ = nullptr;
};

class WB_EXPORT CPlayerDlg : public CWnd, public IEventListener {
public:
    CPlayerDlg();
    ~CPlayerDlg() override;
    bool Create();
    void ShowPlayer(int show);
    void SetToolbarButtonChecked(UINT id, int flag);
    void DispatchVideoCommand(UINT id);
    intptr_t OnEventNotify(uintptr_t, intptr_t) override { return 0; }
    CWnd* VideoWindow() { return &video_; }
    CTransFirst* Ink() const { return ink_.get(); }
    CTransSecend* InputLayer() const { return ink_ ? ink_->Input() : nullptr; }
    CPicButton* ToolbarButton(UINT id) const;
    // Moves the player to `r` (screen) and both layers over its video area.
    void PlaceAll(const RECT& r);

    int playState = VIDEO_PLAYING;
    int barLeft = 0;
    float played = 0;  // the progress of the last frame shown, 0 to 1

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override;
    LRESULT OnNcHitTest(POINT screen) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct ButtonRecord;
    void MakeButtons();
    void Layout(int w, int h);
    void PlaceLayers();
    void SetPlayLook(bool pause);
    LRESULT OnVideoFrame(WPARAM wParam, LPARAM lParam);
    void PaintPlayed(const RECT& r);
    void MoveThumb(int x);
    void DragTo(POINT pt);
    POINT CursorInClient() const;

    CVideoWindow video_;
    std::unique_ptr<CTransFirst> ink_;
    std::vector<std::unique_ptr<CPicButton>> buttons_;
    HDC memDc_ = nullptr;
    HDC windowDc_ = nullptr;
    int dragging_ = 0;
    POINT dragStart_{0, 0};
    RECT dragArea_{};
    PictureCache pictures_;
};

// The module-wide video player (null until the first request).
WB_EXPORT CPlayerDlg*& PlayerWindow();

}  // namespace gadgetry
