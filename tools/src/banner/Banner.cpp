// The scrolling banner: the band, its control bar and its two settings windows.
#include "gadgetry/Banner.h"

#include <algorithm>

#include "artbank/TextRes.h"
#include "gadgetry/CustomMenu.h"
#include "gadgetry/ToolWindow.h"
#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Screens.h"

namespace gadgetry {
namespace {

constexpr unsigned kBandPicture = 2065, kHiddenBandPicture = 2071, kSettingsPicture = 2066;
constexpr unsigned kHidePicture = 2073, kStartPicture = 2074, kSetPicture = 2075, kPausedPicture = 2077,
                   kClosePicture = 2079;
// Pixels of exactly this colour vanish from the bar and from the settings controls: PaintKey fills
// both windows with it, and their OnInitDialog names it as the colour key. Anything else drawn in
// this colour would show as a hole.
constexpr COLORREF kBarKey = RGB(89, 88, 89);
constexpr int kBarWidth = 430, kBarHeight = 37, kSettingsWidth = 391, kSettingsHeight = 213;
const wchar_t* const kSizes[] = {L"20", L"24", L"26", L"32", L"36", L"42", L"48", L"56", L"72"};

void RegisterTemplate(UINT id, int width, int height) {
    DialogTemplate tmpl;
    tmpl.style = WS_POPUP;
    tmpl.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    tmpl.rect = RECT{0, 0, width, height};
    osui::RegisterDialogTemplate(id, tmpl);
}

void PaintKey(HDC dc, HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH key = CreateSolidBrush(kBarKey);
    FillRect(dc, &r, key);
    DeleteObject(key);
}

// DrawFrame moves the text one pixel a tick, so level 3 asks for 100 pixels a second and level 2
// for 50. Any other level, 0 included, gets 30 ms. CBroacastSetDlg::Restore holds the reverse
// mapping and must change along with this one.
int SpeedInterval(int level) {
    return level == 3 ? 10 : level == 2 ? 20 : 30;
}

}  // namespace

// Built on the first call and never deleted, so its destructor does not run at exit. The window is
// not made here; CreateBand does that.
CBroadcastDlgBG& GetBroadcastBanner() {
    static CBroadcastDlgBG* band = new CBroadcastDlgBG;  // lives as long as the library
    return *band;
}

std::wstring GetBannerText() {
    return GetBroadcastBanner().GetBannerText();
}

// ---- bar buttons ----

constexpr int kBarTextPixels = 13;
constexpr int kBarButtonWidth = 65;      // at least, as the bar places them 110 pixels apart
constexpr int kBarButtonMaxWidth = 105;

void CBarButton::DrawItem(DRAWITEMSTRUCT* dis) {
    using namespace osui::gfx;
    Graphics g(dis->hDC);
    // COLORREF keeps red in the low byte and Color wants it in bits 16 to 23, so the channels are
    // reordered: RGB(89, 88, 89) becomes 0xFF595859. It must equal the key exactly, or the ground
    // around the picture would show.
    SolidBrush key(Color{0xFF000000u | (GetRValue(kBarKey) << 16) | (GetGValue(kBarKey) << 8) | GetBValue(kBarKey)});
    const RECT& r = dis->rcItem;
    g.FillRectangle(&key, r.left, r.top, r.right - r.left, r.bottom - r.top);
    const auto image = LibraryPicture(checkBox && checked ? checkedPicture : picture);
    const int side = r.bottom - r.top;
    if (image) g.DrawImage(image.get(), r.left, r.top, side, side);
    if (!text.empty()) {
        // On a light plate of its own, dark and on one line: the bar floats over whatever the board shows.
        const RectF label(float(r.left + side + 2), float(r.top + 4), float(r.right - r.left - side - 2),
                          float(side - 8));
        SolidBrush plate(Color{0xFFF4F7FBu});
        g.FillRectangle(&plate, label);
        Font font(L"Tahoma", kBarTextPixels, FontStyleRegular, UnitPixel);
        SolidBrush ink(Color{0xFF1F2F44u});
        StringFormat format;
        format.SetLineAlignment(StringAlignmentCenter);
        format.SetAlignment(StringAlignmentCenter);
        format.SetFormatFlags(StringFormatFlagsNoWrap);
        g.DrawString(text.c_str(), int(text.size()), &font, label, &format, &ink);
    }
}

// Sets the width from the measured label, within 65 to 105 pixels: a button 30 high with a label
// of 40.3 pixels becomes 30 + 2 + 40 + 8 = 80 wide. Without a window or a text the size stays as
// it is.
void CBarButton::FitToText() {
    if (!m_hWnd || text.empty()) return;
    RECT r{};
    GetWindowRect(&r);
    const int side = r.bottom - r.top;
    HDC dc = ::GetDC(m_hWnd);
    osui::gfx::RectF box;
    {
        // This block ends the Graphics before the DC under it is released.
        osui::gfx::Graphics g(dc);
        osui::gfx::Font font(L"Tahoma", kBarTextPixels, osui::gfx::FontStyleRegular, osui::gfx::UnitPixel);
        g.MeasureString(text.c_str(), int(text.size()), &font, osui::gfx::PointF(0, 0), &box);
    }
    ::ReleaseDC(m_hWnd, dc);
    const int width = std::min(side + 2 + int(box.Width + 0.5f) + 8, kBarButtonMaxWidth);
    SetWindowPos(nullptr, 0, 0, std::max(width, kBarButtonWidth), side, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- the band ----

CBroadcastDlgBG::CBroadcastDlgBG() : bar_(*this) {
    settings_.text = GetText(L"BroadcastSampleText");
    RegisterTemplate(kTemplate, 800, kBannerHeight);
}

// The listener holds a bare pointer to this object, so it goes first; a language change would
// otherwise call into a destroyed band.
CBroadcastDlgBG::~CBroadcastDlgBG() {
    StopListeningForLanguage(this);
    if (m_hWnd) DestroyWindow();
}

int CBroadcastDlgBG::ScreenWidth() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

BOOL CBroadcastDlgBG::CreateBand() {
    return CDialog::Create(kTemplate, CWnd::FromHandle(osui::GetHostWindow()));
}

int CBroadcastDlgBG::OnCreate(CREATESTRUCTW* cs) {
    const int result = CDialogEx::OnCreate(cs);
    bar_.Create(CFloatBarDlg::kTemplate, this);
    bar_.ShowWindow(SW_HIDE);
    return result;
}

BOOL CBroadcastDlgBG::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ListenForLanguage(this, [](void* self) { static_cast<CBroadcastDlgBG*>(self)->ResetText(); });
    ModifyStyle(WS_CAPTION | WS_THICKFRAME, WS_POPUP);
    ModifyStyleEx(WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME, WS_EX_LAYERED);
    const int width = ScreenWidth();
    SetWindowPos(HWND_TOPMOST, 0, (GetSystemMetrics(SM_CYSCREEN) - kBannerHeight) / 2, width, kBannerHeight,
                 SWP_NOACTIVATE);
    normal_ = LibraryPicture(kBandPicture);
    hiddenMode_ = LibraryPicture(kHiddenBandPicture);
    x_ = width;
    return TRUE;
}

// Runs on a language change and puts the sample text in place of whatever is set, a typed text
// included. DrawFrame reads the settings afresh, so the next frame shows it.
void CBroadcastDlgBG::ResetText() {
    settings_.text = GetText(L"BroadcastSampleText");
}

// Also the way back from a pause, through CFloatBarDlg::Toggle. x_ is left alone, so the text goes
// on from where it stood, and SW_SHOWNA does not take the activation from another window.
void CBroadcastDlgBG::Start() {
    if (!m_hWnd) return;
    if (!IsWindowVisible()) ShowWindow(SW_SHOWNA);
    if (bar_.m_hWnd && bar_.IsWindowVisible()) bar_.ShowWindow(SW_HIDE);
    KillTimer(kScrollTimer);
    SetTimer(kScrollTimer, UINT(settings_.interval));
}

// While paused, or before there is a window, the interval is just stored and Start picks it up.
// Setting the timer here would end the pause with the button still showing it.
void CBroadcastDlgBG::SetSpeedLevel(int level) {
    settings_.interval = SpeedInterval(level);
    if (bar_.Paused() || !m_hWnd) return;
    KillTimer(kScrollTimer);
    SetTimer(kScrollTimer, UINT(settings_.interval));
}

void CBroadcastDlgBG::OnTimer(uintptr_t id) {
    if (id == kScrollTimer) DrawFrame();
}

// Composes the band in memory, hands it to the layered window and then moves the text one pixel
// left. Calls from outside the timer, as from OnNcHitTest and the hide command, move the text by
// that pixel too.
void CBroadcastDlgBG::DrawFrame() {
    using namespace osui::gfx;
    const int width = std::max(1, ScreenWidth());
    if (frame_.width != width || !canvas_) {
        // canvas_ draws straight into frame_.argb and holds no pixels of its own, so it must go
        // before assign can move that memory.
        canvas_.reset();
        frame_.width = width;
        frame_.height = kBannerHeight;
        frame_.argb.assign(size_t(width) * kBannerHeight, 0);
        canvas_ = std::make_unique<Bitmap>(width, kBannerHeight, width * 4, PixelFormat32bppPARGB,
                                           reinterpret_cast<BYTE*>(frame_.argb.data()));
    }
    // Zero is fully transparent in premultiplied ARGB. Without this, earlier frames would shine
    // through wherever the background picture is not opaque.
    std::fill(frame_.argb.begin(), frame_.argb.end(), 0u);
    {
        Graphics g(canvas_.get());
        if (Bitmap* back = hidden_ ? hiddenMode_.get() : normal_.get()) g.DrawImage(back, 0, 0, width, kBannerHeight);
        Font font(L"Tahoma", float(settings_.size), FontStyleRegular, UnitPixel);
        const float y = (float(kBannerHeight) - font.GetHeight(&g)) / 2;
        const COLORREF c = settings_.colour;
        SolidBrush brush(Color{(254u << 24) | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)});
        const PointF origin(float(x_), y);
        StringFormat format;
        format.SetAlignment(StringAlignmentNear);
        g.MeasureString(settings_.text.c_str(), int(settings_.text.size()), &font, origin, &format, &bounds_);
        g.DrawString(settings_.text.c_str(), int(settings_.text.size()), &font, origin, &format, &brush);
    }
    if (m_hWnd) {
        RECT r;
        GetWindowRect(&r);
        // The window's own place is passed back, so the update changes the pixels and leaves a
        // dragged band where it is.
        const POINT at{r.left, r.top};
        const SIZE size{width, kBannerHeight};
        osui::UpdateLayeredWindowPixels(m_hWnd, &at, &size, frame_, POINT{0, 0}, 0, 255, ULW_ALPHA);
    }
    --x_;
    // Wraps once the text has left on the left side: 300 pixels wide on a 1920 screen, it runs
    // from 1920 down to -300 and starts again at 1920.
    if (float(x_) + bounds_.Width <= 0) x_ = width;
}

// Answering HTCAPTION everywhere lets the band be dragged by any point and turns its mouse moves
// into non-client messages. The hit test doubles as hover detection: over the text, as last
// measured by DrawFrame, it ends the hidden look and brings up the bar.
LRESULT CBroadcastDlgBG::OnNcHitTest(POINT screen) {
    RECT r;
    GetWindowRect(&r);
    const float px = float(screen.x - r.left), py = float(screen.y - r.top);
    if (px >= bounds_.X && px < bounds_.X + bounds_.Width && py >= bounds_.Y && py < bounds_.Y + bounds_.Height) {
        if (hidden_) {
            hidden_ = false;
            DrawFrame();
        }
        if (bar_.m_hWnd && !bar_.IsWindowVisible()) PlaceBar(true);
    }
    return HTCAPTION;
}

// Centres the bar on the screen: at a width of 1920 it begins at (1920 - 430) / 2 = 745. It starts
// 20 pixels above the band, so its lower 17 rows overlap the band and the pointer can reach it
// without crossing a gap.
void CBroadcastDlgBG::PlaceBar(bool show) {
    if (!bar_.m_hWnd) return;
    RECT r;
    GetWindowRect(&r);
    bar_.SetWindowPos(HWND_TOPMOST, (ScreenWidth() - kBarWidth) / 2, r.top - 20, kBarWidth, kBarHeight,
                      SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : 0));
}

BOOL CBroadcastDlgBG::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) return TRUE;  // Enter and Escape do nothing
    return CDialogEx::OnCommand(wParam, lParam);
}

LRESULT CBroadcastDlgBG::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_MOVING: {
            // Only vertical moves: the band stays at the left edge, screen wide.
            auto* r = reinterpret_cast<RECT*>(lParam);
            r->left = 0;
            r->right = ScreenWidth();
            r->bottom = r->top + kBannerHeight;
            return TRUE;
        }
        case WM_MOVE: {
            const LRESULT result = CDialogEx::WindowProc(msg, wParam, lParam);
            // A hidden band also gets moved, as in OnInitDialog, and must not bring up the bar.
            if (IsWindowVisible()) {
                hidden_ = false;
                PlaceBar(true);
            }
            return result;
        }
        case WM_NCMOUSEMOVE: {
            // Tracking ends with the leave message it yields, so it is asked for again on moves.
            // TME_NONCLIENT is needed because OnNcHitTest makes the band all caption.
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, m_hWnd, 0};
            TrackMouseEvent(&tme);
            break;
        }
        case WM_NCMOUSELEAVE: {
            POINT cursor;
            GetCursorPos(&cursor);
            RECT r;
            GetWindowRect(&r);
            // Going onto the bar also counts as leaving the band. Where the two overlap the
            // pointer is still inside the band's rectangle, and the bar must stay.
            const bool inside = cursor.x >= r.left && cursor.x < r.right && cursor.y >= r.top && cursor.y < r.bottom;
            if (!inside && bar_.m_hWnd) bar_.ShowWindow(SW_HIDE);
            break;
        }
        default: break;
    }
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

// ---- the control bar ----

CFloatBarDlg::CFloatBarDlg(CBroadcastDlgBG& band) : band_(band) {
    RegisterTemplate(kTemplate, kBarWidth, kBarHeight);
}

CFloatBarDlg::~CFloatBarDlg() {
    StopListeningForLanguage(this);
    settings_.reset();
    if (m_hWnd) DestroyWindow();
}

BOOL CFloatBarDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ListenForLanguage(this, [](void* self) { static_cast<CFloatBarDlg*>(self)->ReloadTexts(); });
    SetLayeredWindowAttributes(m_hWnd, kBarKey, 255, LWA_COLORKEY);
    const struct {
        CBarButton* button;
        UINT id;
        unsigned picture;
        int x;
    } buttons[] = {{&start_, ID_BANNER_START, kStartPicture, 20},
                   {&set_, ID_BANNER_SET, kSetPicture, 131},
                   {&hide_, ID_BANNER_HIDE, kHidePicture, 241},
                   {&close_, ID_BANNER_CLOSE, kClosePicture, 351}};
    for (const auto& b : buttons) {
        b.button->picture = b.picture;
        b.button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{b.x, 5, b.x + kBarButtonWidth, 35}, this,
                         b.id);
    }
    // `checked` means paused: the button then shows the paused picture and the scroll timer is
    // stopped.
    start_.checkBox = true;
    start_.checked = false;
    start_.checkedPicture = kPausedPicture;
    ReloadTexts();
    return TRUE;
}

// The start button gets a tooltip but no label, so it stays a bare picture. The tooltip names what
// the next click does: start while checked, that is paused, and pause otherwise.
void CFloatBarDlg::ReloadTexts() {
    start_.SetTooltip(GetText(start_.checked ? L"BroadcastStart" : L"BroadcastPause").c_str());
    set_.text = GetText(L"BroadcastSet");
    hide_.text = GetText(L"BroadcastHide");
    close_.text = GetText(L"BroadcastClose");
    for (CBarButton* b : {&set_, &hide_, &close_}) b->FitToText();
    if (m_hWnd) Invalidate(TRUE);
}

BOOL CFloatBarDlg::OnEraseBkgnd(HDC dc) {
    PaintKey(dc, m_hWnd);
    return TRUE;
}

// Pausing just stops the timer, so the last frame stays on screen. Resuming goes through Start,
// which also hides the bar.
void CFloatBarDlg::Toggle() {
    start_.checked = !start_.checked;
    if (start_.checked) {
        band_.KillTimer(CBroadcastDlgBG::kScrollTimer);
    } else {
        band_.Start();
    }
    start_.SetTooltip(GetText(start_.checked ? L"BroadcastStart" : L"BroadcastPause").c_str());
    start_.Invalidate(FALSE);
}

// Builds the settings windows at first use, and again if their window has gone; otherwise the
// hidden pair is shown again. Create must come before ShowSettings, since the controls are made in
// the background's OnInitDialog.
void CFloatBarDlg::OpenSettings() {
    if (!settings_ || !settings_->m_hWnd) {
        settings_ = std::make_unique<CBroadcastSetBgDlg>(band_);
        settings_->Create(CBroadcastSetBgDlg::kTemplate, this);
    }
    settings_->ShowWindow(SW_SHOW);
    settings_->Controls().ShowSettings();
}

BOOL CFloatBarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case ID_BANNER_START: Toggle(); return TRUE;
        case ID_BANNER_SET: OpenSettings(); return TRUE;
        case ID_BANNER_HIDE:
            band_.hidden_ = true;
            // Drawn at once, as no timer tick would show the change while the band is paused.
            band_.DrawFrame();
            ShowWindow(SW_HIDE);
            return TRUE;
        case ID_BANNER_CLOSE:
            ShowWindow(SW_HIDE);
            if (settings_) {
                settings_->Controls().ShowWindow(SW_HIDE);
                settings_->ShowWindow(SW_HIDE);
            }
            band_.ShowWindow(SW_HIDE);
            return TRUE;
        case IDOK:
        case IDCANCEL: return TRUE;
        default: return CDialogEx::OnCommand(wParam, lParam);
    }
}

// ---- settings background ----

CBroadcastSetBgDlg::CBroadcastSetBgDlg(CBroadcastDlgBG& band) : controls_(band) {
    RegisterTemplate(kTemplate, kSettingsWidth, kSettingsHeight);
}

CBroadcastSetBgDlg::~CBroadcastSetBgDlg() {
    if (controls_.m_hWnd) controls_.DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

// Two windows lie on top of each other: this one shows the picture with its alpha, and controls_
// above it holds the input fields. Child controls would not show here, because a window fed by
// UpdateLayeredWindow shows just the pixels supplied.
BOOL CBroadcastSetBgDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowPos(HWND_TOPMOST, 200, 200, kSettingsWidth, kSettingsHeight, SWP_NOACTIVATE);
    osui::Pixels picture;
    picture.width = kSettingsWidth;
    picture.height = kSettingsHeight;
    picture.argb.assign(size_t(kSettingsWidth) * kSettingsHeight, 0);
    // Without the picture the pixels stay zero and the background is fully transparent.
    if (const auto image = LibraryPicture(kSettingsPicture)) {
        osui::gfx::Bitmap canvas(kSettingsWidth, kSettingsHeight, kSettingsWidth * 4, osui::gfx::PixelFormat32bppPARGB,
                                 reinterpret_cast<BYTE*>(picture.argb.data()));
        osui::gfx::Graphics(&canvas).DrawImage(image.get(), 0, 0, kSettingsWidth, kSettingsHeight);
    }
    const POINT at{200, 200};
    const SIZE size{kSettingsWidth, kSettingsHeight};
    osui::UpdateLayeredWindowPixels(m_hWnd, &at, &size, picture, POINT{0, 0}, 0, 255, ULW_ALPHA);
    controls_.Create(CBroacastSetDlg::kTemplate, this);
    controls_.SetWindowPos(HWND_TOPMOST, 200, 200, kSettingsWidth, kSettingsHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

LRESULT CBroadcastSetBgDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CDialogEx::WindowProc(msg, wParam, lParam);
    // Keeps the controls over the picture when it is dragged. The handle test matters because
    // OnInitDialog moves this window before the controls exist.
    if ((msg == WM_MOVE || msg == WM_SIZE) && controls_.m_hWnd) {
        RECT r;
        GetWindowRect(&r);
        controls_.SetWindowPos(HWND_TOPMOST, r.left, r.top, kSettingsWidth, kSettingsHeight, SWP_NOACTIVATE);
    }
    return result;
}

// ---- settings controls ----

CBroacastSetDlg::CBroacastSetDlg(CBroadcastDlgBG& band) : band_(band) {
    RegisterTemplate(kTemplate, kSettingsWidth, kSettingsHeight);
}

CBroacastSetDlg::~CBroacastSetDlg() {
    StopListeningForLanguage(this);
}

BOOL CBroacastSetDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ListenForLanguage(this, [](void* self) { static_cast<CBroacastSetDlg*>(self)->ReloadTexts(); });
    SetLayeredWindowAttributes(m_hWnd, kBarKey, 255, LWA_COLORKEY);
    MakeControl(m_hWnd, WC_STATIC, L"", SS_LEFT, RECT{13, 20, 383, 36}, 2154);
    MakeControl(m_hWnd, WC_EDIT, band_.Settings().text, ES_AUTOHSCROLL, RECT{18, 38, 373, 88}, ID_BANNER_TEXT);
    // The OK branch reads the text back with the same limit of 84.
    ItemMessage(m_hWnd, ID_BANNER_TEXT, EM_LIMITTEXT, 84, 0);
    MakeControl(m_hWnd, WC_STATIC, L"", SS_LEFT, RECT{13, 100, 378, 116}, 2155);
    MakeControl(m_hWnd, WC_STATIC, L"", SS_LEFT, RECT{20, 128, 58, 144}, 2156);
    swatch_.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{60, 125, 80, 145}, this, ID_BANNER_SWATCH);
    MakeControl(m_hWnd, WC_STATIC, L"", SS_LEFT, RECT{95, 128, 143, 144}, 2067);
    MakeControl(m_hWnd, WC_COMBOBOX, L"", CBS_DROPDOWNLIST, RECT{145, 125, 225, 155}, ID_BANNER_SIZES);
    MakeControl(m_hWnd, WC_STATIC, L"", SS_LEFT, RECT{235, 128, 278, 144}, 2157);
    MakeControl(m_hWnd, WC_COMBOBOX, L"", CBS_DROPDOWNLIST, RECT{280, 125, 360, 155}, ID_BANNER_SPEEDS);
    MakeControl(m_hWnd, WC_BUTTON, L"", BS_PUSHBUTTON, RECT{75, 175, 155, 200}, ID_BANNER_OK);
    MakeControl(m_hWnd, WC_BUTTON, L"", BS_PUSHBUTTON, RECT{255, 175, 335, 200}, ID_BANNER_CANCEL);
    for (const wchar_t* size : kSizes)
        ItemMessage(m_hWnd, ID_BANNER_SIZES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    for (const wchar_t* speed : {L"1", L"2", L"3"})
        ItemMessage(m_hWnd, ID_BANNER_SPEEDS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(speed));
    ItemMessage(m_hWnd, ID_BANNER_SIZES, CB_SETCURSEL, 0, 0);
    ItemMessage(m_hWnd, ID_BANNER_SPEEDS, CB_SETCURSEL, 0, 0);
    ReloadTexts();
    return TRUE;
}

void CBroacastSetDlg::ReloadTexts() {
    const struct {
        UINT id;
        const wchar_t* key;
    } texts[] = {{2154, L"BroadcastGroupContent"}, {2155, L"BroadcastGroupProperty"}, {2156, L"BroadcastColor"},
                 {2067, L"BroadcastSize"},         {2157, L"BroadcastSpeed"},         {ID_BANNER_OK, L"OK"},
                 {ID_BANNER_CANCEL, L"Cancel"}};
    for (const auto& t : texts) SetItemText(m_hWnd, t.id, GetText(t.key));
    if (m_hWnd) Invalidate(TRUE);
}

BOOL CBroacastSetDlg::OnEraseBkgnd(HDC dc) {
    PaintKey(dc, m_hWnd);
    return TRUE;
}

// The colour is pending here; it reaches the band when OK copies edited_ into the settings.
void CBroacastSetDlg::SetEditedColour(COLORREF c) {
    edited_ = c;
    swatch_.SetColor(c);
    swatch_.Invalidate(FALSE);
}

// Reads back the text alone; Restore is what resets size, speed and colour.
void CBroacastSetDlg::ShowSettings() {
    SetItemText(m_hWnd, ID_BANNER_TEXT, band_.Settings().text);
    ShowWindow(SW_SHOW);
}

// The parent is the background window. Both are hidden, not destroyed, so the next OpenSettings
// can reuse them.
void CBroacastSetDlg::Hide() {
    ShowWindow(SW_HIDE);
    if (CWnd* background = GetParent()) background->ShowWindow(SW_HIDE);
}

// Brings the controls back to what the band uses. A size of 32 finds index 3, and one that is not
// in the list falls back to the first entry. Interval 10 gives speed index 2 and 20 gives 1: the
// reverse of SpeedInterval, whose level is one above the index.
void CBroacastSetDlg::Restore() {
    BannerSettings& s = band_.Settings();
    SetEditedColour(s.colour);
    const std::wstring size = std::to_wstring(s.size);
    ItemMessage(m_hWnd, ID_BANNER_SIZES, CB_SETCURSEL, 0, 0);
    for (int i = 0; i < int(std::size(kSizes)); ++i)
        if (size == kSizes[i]) ItemMessage(m_hWnd, ID_BANNER_SIZES, CB_SETCURSEL, WPARAM(i), 0);
    ItemMessage(m_hWnd, ID_BANNER_SPEEDS, CB_SETCURSEL, s.interval == 10 ? 2 : s.interval == 20 ? 1 : 0, 0);
    SetItemText(m_hWnd, ID_BANNER_TEXT, s.text);
}

BOOL CBroacastSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case ID_BANNER_SWATCH:
            if (const auto chosen = osui::ShowColorDialog(m_hWnd, RGB(0, 0, 0))) {
                SetEditedColour(*chosen);
                Invalidate(TRUE);
            }
            return TRUE;
        case ID_BANNER_OK: {
            BannerSettings& s = band_.Settings();
            s.colour = edited_;
            const LRESULT size = ItemMessage(m_hWnd, ID_BANNER_SIZES, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives -1 when nothing is selected, which falls back to the first size.
            // Index 5 gives 42.
            s.size = std::stoi(kSizes[size >= 0 && size < LRESULT(std::size(kSizes)) ? size : 0]);
            s.text = ItemText(m_hWnd, ID_BANNER_TEXT, 84);
            // Index 2 becomes level 3, a 10 ms interval. No selection gives level 0, which gets
            // the slowest speed.
            band_.SetSpeedLevel(int(ItemMessage(m_hWnd, ID_BANNER_SPEEDS, CB_GETCURSEL, 0, 0)) + 1);
            Hide();
            return TRUE;
        }
        case ID_BANNER_CANCEL:
        case IDCANCEL:
            Hide();
            // Discarded edits are undone now, as the same windows serve the next opening.
            Restore();
            return TRUE;
        case ID_BANNER_TEXT:
            if (HIWORD(wParam) == EN_SETFOCUS) ItemMessage(m_hWnd, ID_BANNER_TEXT, EM_SETSEL, 0, -1);
            return TRUE;
        case IDOK: return TRUE;
        default: return CDialogEx::OnCommand(wParam, lParam);
    }
}

}  // namespace gadgetry
