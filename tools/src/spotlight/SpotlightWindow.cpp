// The spotlight's window and its menu button.
#include "gadgetry/CustomMenu.h"
#include "gadgetry/Spotlight.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"

namespace gadgetry {
namespace {

// The label is the complement of the opacity: 0.9 is shown as 10%. The menu ticks a row by
// comparing floats with ==, which works because SetOpacity is given the value from this same
// table.
constexpr struct {
    UINT id;
    float opacity;
    const wchar_t* text;
} kOpacities[] = {
    {ID_LIGHT_OPACITY_100, 1.0f, L"0%"}, {ID_LIGHT_OPACITY_90, 0.9f, L"10%"},  {ID_LIGHT_OPACITY_75, 0.75f, L"25%"},
    {ID_LIGHT_OPACITY_50, 0.5f, L"50%"}, {ID_LIGHT_OPACITY_25, 0.25f, L"75%"}, {ID_LIGHT_OPACITY_10, 0.1f, L"90%"},
};

// A row's index is the kind given to SetKind and compared with Kind(), so the order of the rows
// matters.
constexpr struct {
    UINT id;
    const wchar_t* key;
} kShapes[] = {
    {ID_LIGHT_ELLIPSE, L"Ellipse"},
    {ID_LIGHT_TRIANGLE, L"ShapeTrani"},
    {ID_LIGHT_RECTANGLE, L"Rectangle"},
    {ID_LIGHT_STAR, L"ShapeFive"},
};

// Where the primary monitor lies on the desktop: on X it need not start at (0, 0) (a second monitor
// left of it or above it, or monitors of other heights aligned at the bottom), and the darkness and its
// first hole belong on the primary monitor, not across the desktop's corner.
RECT PrimaryScreen() { return osui::EnumMonitors().front().rect; }

POINT ToScreen(HWND hwnd, POINT p) {
    ClientToScreen(hwnd, &p);
    return p;
}

// The picture's non-black pixels, one run of a row at a time.
HRGN NonBlackRegion(const osui::Pixels& picture) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width;) {
            // The mask drops the alpha byte, so a black pixel counts as a gap whatever its alpha.
            if ((picture.At(x, y) & 0xFFFFFFu) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width && (picture.At(x, y) & 0xFFFFFFu) != 0) ++x;
            // The right and bottom edges of a region are exclusive: a run over pixels 3 to 7
            // becomes 3 to 8 and is one row high. CombineRgn copies it, so each run is deleted at
            // once.
            HRGN run = CreateRectRgn(start, y, x, y + 1);
            CombineRgn(region, region, run, RGN_OR);
            DeleteObject(run);
        }
    return region;
}

osui::Pixels MenuButtonPicture() {
    osui::Pixels out;
    std::unique_ptr<osui::gfx::Bitmap> bitmap = LibraryBitmapPicture(CPopMenuDlg::kPicture);
    out.width = bitmap ? int(bitmap->GetWidth()) : 28;
    out.height = bitmap ? int(bitmap->GetHeight()) : 28;
    // Without a bitmap the button is a plain blue 28 x 28 square, so it can still be seen and
    // clicked.
    out.argb.assign(size_t(out.width) * out.height, 0xFF3C7FD0u);
    if (bitmap)
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                osui::gfx::Color c;
                bitmap->GetPixel(x, y, &c);
                // Alpha is forced to opaque, because the button gets its outline from the window
                // region and not from alpha.
                out.argb[size_t(y) * out.width + x] = c.Argb | 0xFF000000u;
            }
    return out;
}

}  // namespace

CSearchLightDlg*& SpotlightWindow() {
    static CSearchLightDlg* window = nullptr;
    return window;
}

// ---- the menu button ----

CPopMenuDlg::~CPopMenuDlg() {
    if (m_hWnd) DestroyWindow();
}

bool CPopMenuDlg::Create() {
    // Loaded first, because the picture sets the size of the window and the shape of its region.
    picture_ = MenuButtonPicture();
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, nullptr, L"", WS_POPUP,
                  RECT{0, 0, picture_.width, picture_.height}, &owner_, 0))
        return false;
    // The system owns the region after this call, so it must not be deleted or used again here.
    // Clicks on the cut-out parts go to the window beneath.
    SetWindowRgn(m_hWnd, NonBlackRegion(picture_), FALSE);
    const SIZE size{picture_.width, picture_.height};
    osui::UpdateLayeredWindowPixels(m_hWnd, nullptr, &size, picture_, POINT{0, 0}, 0, 255, ULW_ALPHA);
    return true;
}

void CPopMenuDlg::PlaceAt(POINT corner) {
    // The window is created hidden and this call shows it, so the button appears once
    // PlaceMenuButton has a place for it.
    SetWindowPos(HWND_TOPMOST, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool CPopMenuDlg::InArmArea(POINT p) const {
    // The active spot is the picture's top-right corner with 5 pixels to spare beyond it. For a
    // width of 28 it runs from x 3 to 33 and y -5 to 25; the spare part matters on release, when
    // the mouse is captured.
    return p.x >= picture_.width - 25 && p.x <= picture_.width + 5 && p.y >= -5 && p.y <= 25;
}

void CPopMenuDlg::OnLButtonDown(UINT flags, POINT p) {
    if (InArmArea(p)) {
        armed_ = true;
        SetCapture();
        return;
    }
    POINT spot = ToScreen(m_hWnd, p);
    ::ScreenToClient(owner_.m_hWnd, &spot);
    // A press elsewhere on the button is handed to the spotlight in that window's own client
    // coordinates, so it starts a drag as if the button weren't there.
    owner_.PostMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(spot.x, spot.y));
}

void CPopMenuDlg::OnLButtonUp(UINT, POINT p) {
    if (!armed_) return;
    armed_ = false;
    ReleaseCapture();
    // Letting go outside the spot cancels the click, but armed_ and the capture have been cleared
    // by then.
    if (!InArmArea(p)) return;
    POINT spot = ToScreen(m_hWnd, POINT{picture_.width - 14, 14});
    ::ScreenToClient(owner_.m_hWnd, &spot);
    // The owner opens its menu on a right-button release, so the button sends it one, at a fixed
    // point 14 pixels in from its top-right corner.
    owner_.PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(spot.x, spot.y));
}

LRESULT CPopMenuDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Clicking the button must not take the activation away from the window in use.
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        owner_.PostMessage(WM_COMMAND, LOWORD(wParam), 0);
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

// ---- the spotlight window ----

CSearchLightDlg::CSearchLightDlg() = default;

CSearchLightDlg::~CSearchLightDlg() {
    // The button goes first: it refers to this object as its owner, and destroying this window
    // would destroy the owned button window as well.
    button_.reset();
    if (m_hWnd) DestroyWindow();
}

namespace {
// Where the first hole opens in the spotlight's window over the primary screen: at the board's top-left
// corner, the host window's client area (below its title bar on a desktop), when that lies on the
// primary screen; else at the screen's corner.
POINT FirstHoleCorner(const RECT& primary) {
    POINT origin{0, 0};
    const HWND host = osui::GetHostWindow();
    if (!host || !::IsWindow(host) || !ClientToScreen(host, &origin)) return POINT{0, 0};
    if (origin.x < primary.left || origin.x >= primary.right || origin.y < primary.top || origin.y >= primary.bottom)
        return POINT{0, 0};
    // The spotlight's client area starts at the primary screen's corner, so the point is made
    // relative to it. With the primary screen at 1920, 0 and the board at 2000, 60, the hole opens
    // at 80, 60.
    return POINT{origin.x - primary.left, origin.y - primary.top};
}
}  // namespace

bool CSearchLightDlg::Create() {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const RECT primary = PrimaryScreen();
    // The hole is placed before the window exists, so that any drawing from creation onwards finds
    // it there.
    engine_.ResetShapes(FirstHoleCorner(primary));
    if (!CreateFullScreen(sw, sh)) return false;
    SetWindowPos(HWND_TOPMOST, primary.left, primary.top, sw, sh, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    button_ = std::make_unique<CPopMenuDlg>(*this);
    // The button needs this window's handle as its owner, so it is created after it; the Redraw
    // below puts it beside the hole.
    button_->Create();
    Redraw();
    return true;
}

void CSearchLightDlg::FitToScreen(int width, int height) {
    const RECT primary = PrimaryScreen();
    MoveWindow(primary.left, primary.top, width, height, FALSE);
    // The canvas is enlarged but not shrunk; ApplyOpacity passes the client size, which picks the
    // part to show.
    if (CanvasWidth() < width || CanvasHeight() < height) ResizeCanvas(width, height);
    Redraw();
}

void CSearchLightDlg::ApplyOpacity() {
    RECT client;
    GetClientRect(&client);
    const SIZE size{client.right, client.bottom};
    // The key makes pure black fully transparent, and the alpha applies to the rest. kDarkness
    // must therefore differ from black, or the whole layer would vanish.
    osui::UpdateLayeredWindowPixels(m_hWnd, nullptr, &size, Canvas(), POINT{0, 0}, RGB(0, 0, 0), engine_.Alpha(),
                                    ULW_COLORKEY | ULW_ALPHA);
}

void CSearchLightDlg::Redraw() {
    if (!m_hWnd) return;
    PlaceMenuButton();
    {
        // The frame ends with this block, before ApplyOpacity reads the canvas.
        auto g = BeginFrame();
        engine_.Render(*g);
    }
    ApplyOpacity();
}

void CSearchLightDlg::PlaceMenuButton() {
    const RECT border = engine_.Current().GetBorderRect();
    if (!button_ || !button_->m_hWnd || RectIsEmpty(border)) return;
    // The button hangs from the lower right corner of the hole's border, so each Redraw makes it
    // follow a move or resize.
    button_->PlaceAt(ToScreen(m_hWnd, POINT{border.right, border.bottom}));
}

void CSearchLightDlg::OnLButtonDown(UINT, POINT p) {
    engine_.Press(p);
    // Press has just switched the border off, and this shows it before the first move.
    Redraw();
    SetCapture();
    RaiseToolMoved(p);
}

void CSearchLightDlg::OnMouseMove(UINT flags, POINT p) {
    // Drag returns false unless a press is under way and the point has changed, so plain hovering
    // costs no redraw.
    if (engine_.Drag(p)) Redraw();
    if (flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) RaiseToolMoved(p);
}

void CSearchLightDlg::OnLButtonUp(UINT, POINT p) {
    ReleaseCapture();
    engine_.Release();
    Redraw();
    RaiseToolReleased(TOOL_RELEASED_SPOTLIGHT, p);
}

void CSearchLightDlg::OnRButtonUp(UINT, POINT p) { OpenMenu(p); }

void CSearchLightDlg::OpenMenu(POINT client) {
    std::vector<ToolMenuItem> items;
    for (UINT i = 0; i < std::size(kShapes); ++i)
        items.push_back({kShapes[i].id, int(i) == engine_.Kind(), kShapes[i].key});
    items.push_back({0, false, nullptr});
    // These rows carry their text as it stands, while the shape rows carry a text key. The entries
    // with id 0 stand between the groups.
    for (const auto& o : kOpacities) items.push_back({o.id, o.opacity == engine_.Opacity(), L"", o.text});
    items.push_back({0, false, nullptr});
    items.push_back({ID_LIGHT_EXIT, false, L"Exit"});
    ShowMenu(items, ToScreen(m_hWnd, client));
}

BOOL CSearchLightDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    for (UINT i = 0; i < std::size(kShapes); ++i)
        if (kShapes[i].id == id) {
            engine_.SetKind(int(i));
            Redraw();
            return TRUE;
        }
    for (const auto& o : kOpacities)
        if (o.id == id) {
            engine_.SetOpacity(o.opacity);
            // The canvas pixels don't depend on the opacity, so sending them again with the new
            // alpha is enough and no frame is drawn.
            ApplyOpacity();
            return TRUE;
        }
    if (id == ID_LIGHT_EXIT) {
        // The close is asked of the host by a posted message, so this handler returns before the
        // window goes.
        PostToHost(WM_HOST_COMMAND, HOST_CMD_CLOSE_SPOTLIGHT, 0);
        return TRUE;
    }
    // Enter and Escape can arrive as these commands, also passed on by the menu button; taking
    // them here keeps the spotlight open.
    if (id == IDOK || id == IDCANCEL) return TRUE;
    return CToolWindow::OnCommand(wParam, lParam);
}

void CSearchLightDlg::OnSize(UINT, int cx, int cy) {
    if (cx <= 0 || cy <= 0) return;
    // Growing to at least the screen size at once spares further reallocations while the window
    // stays within it.
    if (CanvasWidth() < cx || CanvasHeight() < cy)
        ResizeCanvas(std::max(cx, GetSystemMetrics(SM_CXSCREEN)), std::max(cy, GetSystemMetrics(SM_CYSCREEN)));
    Redraw();
}

void CSearchLightDlg::OnPaint() {
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CSearchLightDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // VK_F1 + 3 is F4, which arrives as a system key when Alt is held. Taking it here keeps the
    // default handling from closing the window on Alt+F4.
    if ((msg == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_RETURN)) ||
        (msg == WM_SYSKEYDOWN && wParam == VK_F1 + 3))
        return 0;
    return CToolWindow::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
