#pragma once
// Internal records of the window manager: the window table, per-thread message queues and the input
// state. One recursive lock guards the table; window procedures are never called while it is held.
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <optional>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Window.h"

class QPainter;

class QWidget;

namespace osui::detail {

struct Surface {
    std::recursive_mutex lock;
    QImage image;  // premultiplied ARGB, the size of the top-level window
};

struct Timer {
    uintptr_t id;
    UINT periodMs;
    TIMERPROC proc;
    uint64_t due;
};

struct ClassInfo {
    std::wstring name;
    WNDPROC proc = nullptr;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    COLORREF background = 0xFFFFFF;
};

// State of a built-in control, kept by the window record.
struct ControlState {
    virtual ~ControlState() = default;
};

struct WindowRec {
    HWND handle = nullptr;
    DWORD thread = 0;
    std::shared_ptr<ClassInfo> klass;
    WNDPROC proc = nullptr;
    CWnd* object = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // children only
    HWND owner = nullptr;   // top-levels only
    std::vector<HWND> children;  // front first
    RECT rect{};  // children: in the parent's client coordinates; top-levels: screen
    std::wstring text;
    uintptr_t id = 0;
    intptr_t userData = 0;
    QRegion update;  // client coordinates
    QRegion painting;  // what BeginPaint took, for the default erase
    bool erase = false;
    std::vector<Timer> timers;
    bool layeredAttributes = false;
    bool picturePushed = false;  // a layered top-level showing what UpdateLayeredWindowPixels gave it
    COLORREF colorKey = 0;
    BYTE constantAlpha = 255;
    DWORD layeredFlags = 0;
    std::shared_ptr<Surface> surface;  // top-levels
    QPointer<QWidget> native;           // top-levels shown on the user-interface thread
    std::shared_ptr<ControlState> control;
    HFONT font = nullptr;  // what WM_SETFONT gave a control (null: the system's font); not owned
    bool destroying = false;
    RECT frame{};           // the non-client area: how far the client area lies inside each edge
    HMENU menu = nullptr;   // the menu bar (top-levels)
    bool frameDirty = false;  // WM_NCPAINT is due before the next WM_PAINT
    std::vector<std::pair<std::wstring, intptr_t>> props;  // window properties (SetPropW)
    struct Bar {
        int nMin = 0, nMax = 0, nPage = 0, nPos = 0, nTrackPos = 0;
        UINT disabledArrows = 0;
    } bars[2];  // the standard scroll bars: horizontal, vertical

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    int ClientWidth() const { return std::max(0, Width() - frame.left - frame.right); }
    int ClientHeight() const { return std::max(0, Height() - frame.top - frame.bottom); }
};

using WindowPtr = std::shared_ptr<WindowRec>;

std::recursive_mutex& TableLock();
WindowPtr Find(HWND hwnd);
std::vector<WindowPtr> WindowsOfThread(DWORD thread);
std::vector<HWND> TopLevelsFrontFirst();
// The top-level window of `hwnd` and where the window's client (0, 0) lies in its backing image.
WindowPtr TopLevelOf(const WindowPtr& w, QPoint* originInImage = nullptr, QRect* clipInImage = nullptr);
// True for a character that may become text: no control character (below 0x20) and no DEL (0x7F),
// which the toolkit hands over as the Delete key's text.
inline bool IsTextCharacter(wchar_t ch) { return ch >= 0x20 && ch != 0x7F; }
// What a text field (edit, rich edit, combo field) keeps of text pasted or put into it: its text
// characters, line breaks where it has lines, tabs where it holds them and a rich text's line break
// inside a paragraph (VT, read from RTF's \line) where it holds one; other control characters and DEL
// are dropped.
struct FieldKeeps {
    bool lineBreaks = false;
    bool tabs = false;
    bool richLineBreaks = false;
};
std::wstring KeptInField(std::wstring_view text, FieldKeeps keeps);
// Words for the edit controls' Ctrl+arrow keys and double click: letters, digits and '_'.
bool IsWordCharacter(wchar_t c);
// The start of the word before `pos` (blanks before it passed over), and the start of the next word.
size_t WordStart(const std::wstring& text, size_t pos);
size_t WordEnd(const std::wstring& text, size_t pos);
// The word under `pos` as [first, second): the character there when it is no word character (a line
// break excepted).
std::pair<size_t, size_t> WordAround(const std::wstring& text, size_t pos);
// The clipboard and undo keys both edit controls answer, as the message they stand for (WM_COPY,
// WM_CUT, WM_PASTE, WM_UNDO), or 0: Ctrl+C / Ctrl+Insert, Ctrl+X / Shift+Delete, Ctrl+V / Shift+Insert,
// Ctrl+Z.
UINT EditCommandOfKey(UINT vk, bool ctrl, bool shift);
bool IsTreeVisible(const WindowPtr& w);
bool IsTreeEnabled(const WindowPtr& w);
QRect ScreenRect(const WindowPtr& w);
// Makes the toolkit window follow the record (position, size, visibility, flags); UI thread only.
void SyncNative(const WindowPtr& w);
void DestroyNative(const WindowPtr& w);
// Asks the toolkit window to copy the image rectangle to the screen (any thread).
void ScheduleScreenUpdate(const WindowPtr& top, const QRect& imageRect);
// The top-level's picture with layered attributes applied (premultiplied); with an area, only that part of
// it (window coordinates), so that showing a small change copies no more than the change.
QImage ComposedPicture(const WindowPtr& top);
QImage ComposedPicture(const WindowPtr& top, const QRect& area);
// The pixels of the picture that are not fully transparent, as a window shape (Compositor.cpp).
QRegion OpaqueShape(const QImage& picture);
// Inverts the shown caret's place in the picture of its top-level `top`; `picture` holds the window's
// part that starts at `origin`.
void OverlayCaret(const WindowPtr& top, QImage& picture, QPoint origin = {});
// True when a layered window lets the mouse through at the screen point.
bool IsClickThrough(const WindowPtr& top, QPoint screen);
// Fills the client area with the class background (the default erase).
void FillBackground(const WindowPtr& w, const QRegion& region);
// Runs `paint` on the window's client area in its top-level image, clipped, and shows the result.
bool PaintClient(HWND hwnd, const std::function<void(class QPainter&, const QRect& client)>& paint);

// Queues.
struct SentItem {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
    struct ThreadQueue* sender = nullptr;
};

struct ThreadQueue {
    DWORD id = 0;
    bool ui = false;
    std::mutex m;
    std::condition_variable cv;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentItem>> sent;  // sends from other threads, first come first served
    bool quit = false;
    int quitCode = 0;
    int inSend = 0;  // depth of handling a message sent from another thread
    MSG last{};
    int modalDepth = 0;
    void Wake();
};

ThreadQueue& CurrentQueue();
std::shared_ptr<ThreadQueue> QueueOf(DWORD thread);
// Posts an input message with its time and screen point.
void PostInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, POINT screen);
// Follows the touch contacts for the gestures of a window not registered for touch (Gestures.cpp).
void TrackGesture(HWND target, const std::vector<TouchPoint>& points);
// Drops the posted messages of a destroyed window and answers its pending sends.
void PurgeWindow(HWND hwnd, DWORD thread);
// Wakes the user-interface thread's toolkit loop.
void WakeUiLoop();
LRESULT CallProc(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam);

// Input state hooks.
void ForgetWindowInput(HWND hwnd);
// Window regions and properties (WindowExtras.cpp).
void ForgetWindowExtras(HWND hwnd);
bool HasWindowRegion(HWND hwnd);
bool OutsideWindowRegion(HWND hwnd, int x, int y);  // window coordinates
bool WindowRegionBox(HWND hwnd, RECT* box);          // the region's bounds; false without one
void MaskToWindowRegion(HWND hwnd, QImage& picture, QPoint origin = {});  // picture of the part at origin
// The window's region (window coordinates); nothing for a window without one.
std::optional<QRegion> WindowRegionShape(HWND hwnd);
// WH_CALLWNDPROC hooks of the thread that owns `hwnd` (Hooks.cpp), before a sent message is handled.
void CallWndProcHooks(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool fromOtherThread);
// A hover notice due at idle time: posts it and returns true.
bool PostDueHover(DWORD thread);
uint64_t NextHoverDue(DWORD thread);

// Attaches the CWnd being created on this thread (CWnd::CreateEx) before the first message.
void AttachCreatingObject(const WindowPtr& w);
void RegisterMessageClass();
void RegisterCWndClass();

// Controls register their classes here once.
void RegisterBuiltinClasses();
void RegisterListViewClass();
void RegisterRichEditClass();
std::shared_ptr<ClassInfo> FindClass(const std::wstring& name);

// The dialog-manager answers for the modal loop.
bool WalkPreTranslate(const MSG& msg);
// Runs a modal message loop until `done` says so; `ask` is called when the loop is idle (tests).
void RunModalLoop(const std::function<bool()>& done, const std::function<bool()>& askWhenIdle);

// Asks the test answerer about a modal window (see SetModalAnswerer); null when none is set.
std::function<bool()> AnswerHook(ModalRequest request, const std::function<void(intptr_t)>& end, intptr_t fallback);

uint64_t NowMs();

// Runs the low-level mouse hooks for one event; true when a hook swallowed it.
bool MouseHooksSwallow(UINT message, POINT screen);
// The keyboard hooks' verdict on a key down (WM_KEYDOWN) or up (WM_KEYUP).
bool KeyboardHooksSwallow(UINT message, UINT vk);
// A key-down that is a registered hot key: WM_HOTKEY is posted to its window and the key goes no further.
bool HotKeyTakes(UINT vk);
// Tracks the window's system menu at its top-left corner; the choice is posted as WM_SYSCOMMAND.
void OpenSystemMenu(HWND hwnd);

// The non-client area (NonClient.cpp): asks the window for its client area (WM_NCCALCSIZE) and keeps
// the frame; true when it changed. Paints the frame first when it is due.
bool RecalcFrame(HWND hwnd);
void PaintFrameIfDirty(HWND hwnd);
// Mouse messages outside the client area become non-client ones: true when the message was taken.
bool RouteNonClient(const MSG& msg);
// Default handling of the non-client messages and the standard scroll bars.
LRESULT DefaultNonClient(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// A press on a standard scroll bar (hit HTVSCROLL / HTHSCROLL): true when taken.
bool DefaultBarPress(HWND hwnd, LRESULT hit, LPARAM lp);

// The menu bar (Menus.cpp), in the window's coordinates: the band over the client area, its painting,
// and a press on it (hit HTMENU at a screen point).
QRect MenuBarBand(const WindowRec& w);
void PaintMenuBar(QPainter& p, const WindowRec& w);
void PressMenuBar(HWND hwnd, POINT screen);

// Moving and sizing with the mouse (SizeMove.cpp): true when the message was taken by a move or size.
bool RouteSizeMove(const MSG& msg);
void BeginSizeMove(HWND hwnd, int border, POINT screen);
// Default handling of WM_NCLBUTTONDOWN and WM_SYSCOMMAND.
LRESULT DefaultFrameCommand(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace osui::detail
