// What the video and flash windows share: creation under the owner's window, the notices to the owner,
// the hide timer and the EVENT_MEDIA_WINDOW commands of the page model.
#include <string>

#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "interfaces/EventChannels.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "osui/Input.h"
#include "widgetry/MediaControls.h"

namespace widgetry {

namespace {

constexpr uintptr_t kListenTimer = 1002;  // 300 ms: registers the listener
constexpr uintptr_t kHideTimer = 1001;    // 10 ms, once: hides a window left by its page

enum MediaWindowCode : uintptr_t {
    kPagesSwapped = 9,
    kShowWindow = 0x5001,
    kPageLeft = 0x5002,
    kUnpin = 0x5003,
    kPin = 0x5006,
    kCentreOn = 0x5008,
};

constexpr uintptr_t kHostDragStarted = 25;     // EVENT_HOST_REQUEST
constexpr uintptr_t kHostWindowDragged = 64;   // EVENT_HOST_REQUEST, lParam the file's path
constexpr uintptr_t kFloatWindowMoving = 20;   // EVENT_FLOAT_WINDOW, lParam the cursor (screen)

// Null when the service is not there; callers test for it.
IKernelCenter* Engine() {
    IKernelService* service = nullptr;
    Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &service);
    return static_cast<IKernelCenter*>(service);
}

bool DrawingGesture() {
    std::wstring type, subType;
    Util::Property::GetCurrentDrawType(type, subType);
    return type == L"gesture";
}

}  // namespace

BOOL CreateChildOf(CWnd& wnd, const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect, HWND parent,
                   UINT id) {
    // CreateEx wants its parent as a CWnd, but only a handle is at hand, so a temporary object
    // borrows it.
    CWnd holder;
    holder.m_hWnd = parent;
    const BOOL made = wnd.CreateEx(0, className, text, style | WS_CHILD, rect, &holder, id);
    // The handle is given back before holder goes out of scope; otherwise its destructor would
    // treat the parent's window as its own.
    holder.m_hWnd = nullptr;
    return made;
}

// Picks a place beside the reference, all in one coordinate system. On a 1920 by 1080 screen, a
// 400 by 300 window next to a reference of 100, 100, 900, 700 goes to its right, at 900, 100.
RECT PlaceMediaWindow(const RECT& asked, const RECT& reference, SIZE window, SIZE screen) {
    if (asked.right > asked.left && asked.bottom > asked.top) return asked;
    int left = 0, top = 0;
    if (reference.right + window.cx < screen.cx) {
        left = reference.right, top = reference.top;
    } else if (reference.bottom + window.cy < screen.cy) {
        // No room on the right: below the reference, against the screen's right edge. If the
        // reference above ended at 1700, the window would go to 1520, 700.
        top = reference.bottom, left = screen.cx - window.cx;
    } else {
        // Last choice, taken without a check: with a reference starting at 300, a window 400 wide
        // begins at -100.
        top = reference.top, left = reference.left - window.cx;
    }
    return RECT{left, top, left + window.cx, top + window.cy};
}

// The kinds destroy their window while they are whole; what is left the window base detaches and ends.
CMediaWindow::~CMediaWindow() {
    // OnDestroy normally does this already; here it covers an object that ends while still
    // registered, which would leave the event channel pointing at a dead listener.
    if (m_bListening) Util::Event::UnlistenEvent(EVENT_MEDIA_WINDOW, this);
}

BOOL CMediaWindow::CreateUnder(HWND parent) {
    m_hParent = parent;
    const SIZE size = DefaultSize();
    const bool empty = m_rcWnd.right <= m_rcWnd.left || m_rcWnd.bottom <= m_rcWnd.top;
    // An empty or inverted rectangle is replaced by the kind's default size at 300, 200.
    if (empty) m_rcWnd = RECT{300, 200, 300 + size.cx, 200 + size.cy};
    if (!CreateChildOf(*this, nullptr, L"", WS_THICKFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, m_rcWnd, parent, 0))
        return FALSE;
    // Set before OnInit and the first notice, because OnSize and OnEventNotify do nothing while it
    // is false. A failed creation returns above and leaves it alone.
    m_bPlaying = TRUE;
    OnInit();
    Notify(MEDIA_CB_PLACED, &m_rcWnd);
    // Without the board engine the window shows and plays but never listens for the page model.
    if (Engine()) SetTimer(kListenTimer, 300);
    return TRUE;
}

void CMediaWindow::Notify(int32_t code, void* data) const {
    if (m_pSink) m_pSink->OnCallBack(0, code, data);
}

void CMediaWindow::ShowAgain() {
    // A window already on screen sends no second notice.
    if (IsWindowVisible()) return;
    // Leaving a page can fix the smallest and largest size to the current one, as the video window
    // does, so the limits are restored before the window shows.
    RestoreTrackSizes();
    ShowWindow(SW_SHOW);
    Notify(MEDIA_CB_SHOWN, nullptr);
}

void CMediaWindow::OnTimer(uintptr_t id) {
    // The timer goes on ticking after the first time; the flag keeps the window from registering
    // twice.
    if (id == kListenTimer && !m_bListening) {
        Util::Event::ListenEvent(EVENT_MEDIA_WINDOW, this);
        m_bListening = true;
    }
    if (id == kHideTimer) {
        // Killed first, which makes the repeating timer fire once.
        KillTimer(kHideTimer);
        // The window may have been pinned since the timer was set; it then stays visible.
        if (m_bPinned) return;
        RECT window{};
        GetWindowRect(&window);
        // State 2 is paused. The rectangle is read before hiding and is valid only during the
        // call.
        if (m_nPlayState == 2 || Kind() == MediaKind::Flash) Notify(MEDIA_CB_HIDDEN, &window);
        ShowWindow(SW_HIDE);
    }
}

void CMediaWindow::OnShowWindow(BOOL show, UINT) {
    if (show && m_bPinned) SetTimer(kHideTimer, 10);
    Default();
}

void CMediaWindow::OnDestroy() {
    if (m_bListening) Util::Event::UnlistenEvent(EVENT_MEDIA_WINDOW, this);
    // Lets a window made again register anew and keeps the destructor from unregistering twice.
    m_bListening = false;
    Default();
}

void CMediaWindow::OnLButtonDown(UINT, POINT pt) {
    m_ptDragStart = pt;
    m_bDragging = TRUE;
    m_nMoveCount = 0;
    // Capture keeps the moves and the release coming when the cursor runs ahead of the window.
    SetCapture();
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostDragStarted, 0);
}

void CMediaWindow::MoveByDrag(POINT pt) {
    RECT window{};
    GetWindowRect(&window);
    // Both points are client coordinates, so their difference is the distance to move. A window at
    // 500, 300, pressed at 40, 30 with the cursor now at 55, 25, goes to 515, 295. The press point
    // is then under the cursor again, so m_ptDragStart needs no update.
    POINT corner{window.left + pt.x - m_ptDragStart.x, window.top + pt.y - m_ptDragStart.y};
    // MoveWindow places a child in its parent's client coordinates, while GetWindowRect answers in
    // screen coordinates.
    if (HWND parent = ::GetParent(m_hWnd)) ::ScreenToClient(parent, &corner);
    MoveWindow(corner.x, corner.y, window.right - window.left, window.bottom - window.top, TRUE);
    GetWindowRect(&m_rcWnd);
}

void CMediaWindow::OnMouseMove(UINT flags, POINT pt) {
    if (!m_bDragging || !(flags & MK_LBUTTON)) return;
    MoveByDrag(pt);
    OnDragMove();
    m_ptCursor = pt;
    ClientToScreen(&m_ptCursor);
    // Moves are frequent, so one in every MovesPerNotice() reports. Posting lets the move finish
    // before the host's listeners run.
    if (++m_nMoveCount % MovesPerNotice() == 0) PostMessage(DragNoticeMessage());
}

void CMediaWindow::OnLButtonUp(UINT, POINT pt) {
    ::ReleaseCapture();
    // A release without a press that began here only drops the capture.
    if (!m_bDragging) return;
    MoveByDrag(pt);
    Notify(MEDIA_CB_PLACED, &m_rcWnd);
    m_bDragging = FALSE;
    m_ptCursor = pt;
    ClientToScreen(&m_ptCursor);
    // A negative id means there is no control to report, so no drop is raised.
    if (m_nControlId >= 0) RaiseDrop();
}

LRESULT CMediaWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The number comes from a virtual method and is not a constant, hence a comparison before the
    // base's handling. Both pointers raised here lead to members, and the cursor is the newest one
    // at the time the message is handled.
    if (msg == DragNoticeMessage()) {
        Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostWindowDragged, reinterpret_cast<LPARAM>(&m_strPath));
        Util::Event::RaiseEvent(EVENT_FLOAT_WINDOW, kFloatWindowMoving, reinterpret_cast<LPARAM>(&m_ptCursor));
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

intptr_t CMediaWindow::OnEventNotify(uintptr_t code, intptr_t data) {
    if (!m_bPlaying || !HasWindow()) return 0;
    IKernelCenter* engine = Engine();
    // A window belonging to another page only remembers its pin state; showing, hiding and moving
    // are left to windows of the current page. Without an engine there is no page to compare, and
    // the command is carried out.
    if (engine && engine->GetCurPageID() != m_nPageKey) {
        if (code == kPin) m_bPinned = TRUE;
        if (code == kUnpin) m_bPinned = FALSE;
        return 1;
    }
    switch (code) {
        case kPagesSwapped: {
            if (Kind() != MediaKind::Flash) break;
            // Two page keys packed in 16 bits each; the signed cast lets 0xFFFF come out as -1.
            // With data 0x00050002, a window on page 2 moves to 5 and shows, and one on page 5
            // moves to 2 and hides.
            const int low = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(data)));
            const int high = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(data)));
            if (m_nPageKey == low) {
                m_nPageKey = high;
                ShowWindow(SW_SHOW);
            } else if (m_nPageKey == high) {
                m_nPageKey = low;
                ShowWindow(SW_HIDE);
            }
            break;
        }
        case kShowWindow:
            ShowAgain();
            break;
        case kPageLeft:
            if (!m_bPinned) OnPageLeft();
            break;
        case kUnpin:
            m_bPinned = FALSE;
            if (DrawingGesture() && !IsWindowVisible()) {
                MoveWindow(m_rcWnd, TRUE);
                GetWindowRect(&m_rcWnd);
                ShowAgain();
            }
            break;
        case kPin:
            // A repeated pin changes nothing and does not bring back a hidden window.
            if (!m_bPinned) {
                m_bPinned = TRUE;
                ShowAgain();
            }
            break;
        case kCentreOn: {
            const auto* where = reinterpret_cast<const int32_t*>(data);
            // The data is three numbers: control id, then the centre's x and y. -1 is refused
            // first, or it would match windows that carry -1 as their own id.
            if (!where || where[0] == -1 || where[0] != m_nControlId) break;
            const int w = m_rcWnd.right - m_rcWnd.left, h = m_rcWnd.bottom - m_rcWnd.top;
            // A 400 by 300 window centred on 600, 400 has its corner at 400, 250.
            MoveWindow(where[1] - w / 2, where[2] - h / 2, w, h, TRUE);
            GetWindowRect(&m_rcWnd);
            break;
        }
        default:
            break;
    }
    return 0;
}

}  // namespace widgetry
