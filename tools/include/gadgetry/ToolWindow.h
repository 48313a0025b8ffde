#pragma once
// What the line instruments share: a transparent full-screen layered window they draw on, the line
// they feed to the board engine, and the notices and events they give the host.
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/Graphics.h"
#include "osui/Window.h"

class IKernelCenter;

namespace gadgetry {
class CCustomMenu;
}

namespace gadgetry {

// One entry of a tool's popup menu: a command with the text of its key, or (without key) a separator.
struct ToolMenuItem {
    UINT id;
    bool checked;
    const wchar_t* key;
    const wchar_t* text = nullptr;  // shown as it stands instead of a key's text
};

// Builds a tool's owner-drawn menu (background 2012, each item's text from its key) into `slot`,
// replacing the one made before, and tracks it at a screen point for `owner` (WM_COMMAND brings the choice).
WB_EXPORT void TrackToolMenu(std::unique_ptr<CCustomMenu>& slot, HWND owner, const std::vector<ToolMenuItem>& items,
                             POINT screen);

// A popup window over the whole screen (owned by the host window) whose picture is a premultiplied canvas: only painted pixels
// catch the mouse, the rest lets it through to the board.
class WB_EXPORT CToolWindow : public CWnd {
public:
    CToolWindow();
    ~CToolWindow() override;
    // Creates the window at (0, 0) with the given size, without parent, and shows it without activating.
    bool CreateFullScreen(int width, int height);
    void ResizeCanvas(int width, int height);
    // A graphics object over the cleared canvas (the caller deletes it before Present).
    std::unique_ptr<osui::gfx::Graphics> BeginFrame();
    void Present(BYTE constantAlpha = 255);
    const osui::Pixels& Canvas() const { return canvas_; }
    int CanvasWidth() const { return canvas_.width; }
    int CanvasHeight() const { return canvas_.height; }
    virtual void FitToScreen(int width, int height) = 0;
    // The tool's owner-drawn menu at a screen point; the chosen command comes as WM_COMMAND. A menu
    // made before is destroyed first.
    void ShowMenu(const std::vector<ToolMenuItem>& items, POINT screen);
    // The menu made last (null before the first).
    HMENU MenuHandle() const;

protected:
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnMeasureItem(int id, MEASUREITEMSTRUCT* mis) override;
    void OnDrawItem(int id, DRAWITEMSTRUCT* dis) override;

private:
    std::unique_ptr<CCustomMenu> menu_;
    osui::Pixels canvas_;
    std::unique_ptr<osui::gfx::Bitmap> bitmap_;
};

// One straight line handed to the board engine through its pointer input 0 (screen points, mapped to the
// board's window), with the drawing setting
// switched to "shape" / "beeline" meanwhile (one saved setting shared by every tool).
class WB_EXPORT BoardLine {
public:
    // Saves the drawing setting, sets the straight line and, when the engine is there, presses at `p`.
    void Begin(POINT p, int flags);
    void Move(POINT p, int flags);
    // Releases at `p` and puts the saved drawing setting back.
    void End(POINT p, int flags);
    // The capture went elsewhere mid-line: the input ends where it last was, the setting comes back.
    void Abort();
    bool Active() const { return active_; }
    bool Drawing() const { return engine_ != nullptr; }

private:
    bool active_ = false;
    IKernelCenter* engine_ = nullptr;
    POINT last_{0, 0};
};

// The board engine service, looked up at every call (the platform may start after the library); a
// test's engine instead while one is set.
WB_EXPORT IKernelCenter* BoardEngine();
WB_EXPORT void SetBoardEngineForTests(IKernelCenter* engine);
// The board engine takes points of its view window: a screen point a tool hands it goes through that
// window's client origin, wherever the desktop put the window (unchanged while the engine has no view).
WB_EXPORT POINT ScreenToBoard(IKernelCenter* engine, POINT screen);

// Notices to the host main window; dropped and logged when there is none.
WB_EXPORT void PostToHost(UINT msg, WPARAM wParam, LPARAM lParam);
WB_EXPORT LRESULT SendToHost(UINT msg, WPARAM wParam, LPARAM lParam);
// EVENT_FLOAT_WINDOW (20) and EVENT_HOST_REQUEST with the point's address.
WB_EXPORT void RaiseToolMoved(POINT p);
WB_EXPORT void RaiseToolReleased(unsigned code, POINT p);

// A control made as a child of `parent` (visible), its rectangle in the parent's client coordinates.
WB_EXPORT HWND MakeControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, RECT r, UINT id);

// A control's text (at most `limit` characters), its text set, a message sent to it.
WB_EXPORT std::wstring ItemText(HWND parent, UINT id, int limit);
WB_EXPORT void SetItemText(HWND parent, UINT id, const std::wstring& text);
WB_EXPORT LRESULT ItemMessage(HWND parent, UINT id, UINT msg, WPARAM wParam, LPARAM lParam);

// After every change of language `reload` is called with `context` (registered again: the last one
// holds); StopListeningForLanguage removes it.
WB_EXPORT void ListenForLanguage(void* context, void (*reload)(void*));
WB_EXPORT void StopListeningForLanguage(void* context);

// The header of a 32-bit top-down DIB of the size.
WB_EXPORT BITMAPINFO TopDownInfo(int width, int height);
// A 32-bit top-down DIB section of the size (its pixels in *bits), or null.
WB_EXPORT HBITMAP TopDownDib(HDC dc, int width, int height, void** bits);

// "<program folder><name>".
WB_EXPORT std::wstring ProgramFile(const wchar_t* name);

}  // namespace gadgetry
