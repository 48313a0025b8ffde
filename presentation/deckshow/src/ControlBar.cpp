// The control bars: the layered panel they share with the colour popup, the button table, the clicks
// and the commands they run on the show.
#include "deckshow/ControlBar.h"

#include <set>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "deckshow/ShowContext.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "oscore/Clock.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "widgetry/MsgBox.h"
#include "widgetry/MusicPlayer.h"

using namespace deckshow;

namespace {

// Draws the control bars as layered windows and turns button clicks into actions on the running
// show. A button reports its click to the panel's window procedure, which hands the id to Click.
// Click marks the button on both bars, closes popups that don't belong to it, and then handles it
// itself or passes id - 41002 to RunShowCommand. The bars act as a pair: checks, enabling and the
// arrow mode go through ForEachBar, which reaches only bars that are stored in the registry and
// present in the live set. A bar therefore has to be registered after its creation before these
// calls reach it.
constexpr UINT kBarBackground = 30000;
constexpr UINT kArrowPictures = 30001, kArrowModePictures = 30041;
constexpr UINT kPenWaitMs = 5;

struct ToolbarButtonRow {
    int id;
    const wchar_t* key;
    UINT firstPicture;  // normal, pressed, hover, disabled follow one another
    int y;
};
// The buttons stand 50 apart and are 45 high, which leaves gaps of 5; the last one ends at 555 +
// 45 = 600, inside the bar's height of 670.
constexpr ToolbarButtonRow kBarButtons[] = {
    {kBtnArrow, L"Arrow", 30001, 5},        {kBtnPen, L"PPTPen", 30005, 55},
    {kBtnColour, L"PPTColor", 30021, 105},  {kBtnOEraser, L"PPTOEraser", 30017, 155},
    {kBtnEraser, L"PPTEraser", 30013, 205}, {kBtnPrevious, L"PPTPre", 30025, 255},
    {kBtnNext, L"PPTNext", 30029, 305},     {kBtnJump, L"PPTJump", 30037, 355},
    {kBtnBlack, L"PPTBlack", 30053, 405},   {kBtnMusic, L"BackMusic", 1212, 455},
    {kBtnReturn, L"PPTReturn", 30057, 505}, {kBtnExit, L"PPTExit", 30033, 555},
};
constexpr int kBarButtonSide = 45;

// Filled by the bar's constructor and emptied by its destructor, so a pointer can be checked by
// value alone, without reading an object that may be gone.
std::set<const CPPTMenu*> g_liveBars;

SlideShowView* View() {
    return RefreshShow() ? CurrentContext()->showWindow : nullptr;
}

// The show window is activated before the pointer changes, and the short wait goes through the
// current clock rather than a direct system sleep.
void SetPen(SlideShowView& view) {
    view.Activate();
    view.SetPointerType(kPointerPen);
    os::CurrentClock().SleepMs(kPenWaitMs);
}

// For program versions below 14 the current slide is gone to again, without a reset, before
// erasing. When the slide had no ink the function ends there, and pointer and checked button stay
// as they were. Otherwise the pen takes over and the check moves from the clicked button to the
// pen on both bars.
void ClearInk(SlideShowContext& context, SlideShowView& view) {
    if (context.programVersion < 14) view.GotoSlide(view.CurrentShowPosition(), false);
    if (!view.EraseDrawing()) return;
    SetPen(view);
    ForEachBar([](CPPTMenu& bar) { bar.HidePopups(true, true); });
    CheckOnBars(kBtnPen);
}

// Black and white both count as "screen covered": from either one the current slide is gone to
// again and the pointer becomes the arrow. Any other state turns black.
void ToggleBlack(SlideShowView& view) {
    const int state = view.State();
    if (state != kStateBlack && state != kStateWhite) {
        view.SetState(kStateBlack);
        return;
    }
    GoToSlide(view.CurrentShowPosition());
    view.Activate();
    view.SetPointerType(kPointerArrow);
}

void ExitShow(SlideShowView& view) {
    ClosePlayerDialog();
    view.SetState(kStateBlack);
    view.Exit();
}

// Only hides the show window; the context and the engine stay alive. The message is posted, so
// this returns without waiting for the host to handle it. Without a registered main window the
// host window receives it.
void ReturnToBoard(SlideShowView& view) {
    view.ShowWindow(SW_HIDE);
    ToolbarRegistry* registry = RegistryIfMade();
    HWND main = registry && registry->mainWindow ? registry->mainWindow : osui::GetHostWindow();
    PostMessage(main, WM_HOST_COMMAND, HOST_CMD_SLIDESHOW_RETURN, 0);
}

// Each row expands to four consecutive pictures. The pen's 30005, for example, gives 30005 normal,
// 30006 pressed, 30007 hover and 30008 disabled.
BtnInfoList BarRows() {
    BtnInfoList rows;
    for (const ToolbarButtonRow& row : kBarButtons) {
        tagBUTINFO record;
        record.nID = row.id;
        record.strKey = row.key;
        record.nPngNormal = row.firstPicture;
        record.nPngPressed = row.firstPicture + 1;
        record.nPngHover = row.firstPicture + 2;
        record.nPngDisable = row.firstPicture + 3;
        record.x = 0, record.y = row.y, record.cx = kBarButtonSide, record.cy = kBarButtonSide;
        rows.push_back(record);
    }
    return rows;
}

// Right and bottom edges are exclusive, as in Windows rectangles, so a point on the border of two
// touching windows belongs to one of them. A null window contains nothing, which lets callers pass
// a missing button.
bool Inside(HWND hwnd, POINT screen) {
    if (!hwnd) return false;
    RECT r{};
    GetWindowRect(hwnd, &r);
    return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

}  // namespace

namespace deckshow {

// The index is the button id - 41002: the pen, 41004, arrives as 2 and falls to the default
// branch, which selects the pen for every index from 0 to 16 without a case of its own. Indexes
// outside that range do nothing.
int RunShowCommand(int index) {
    SlideShowContext* context = CurrentContext();
    SlideShowView* view = View();
    if (!context || !view) return 0;
    switch (index) {
        case 0: view->SetPointerType(kPointerArrow); break;
        case 5: view->SetPointerType(kPointerEraser); break;
        case 6: ClearInk(*context, *view); break;
        case 8:
            view->Activate();
            // Previous and next stop at the first and last slide and don't wrap, even though the
            // show itself is set to loop. With 12 slides, next on slide 12 only activates the
            // window.
            if (view->CurrentShowPosition() > 1) GoToSlide(view->CurrentShowPosition() - 1);
            break;
        case 9:
            view->Activate();
            if (view->CurrentShowPosition() < context->slideCount) GoToSlide(view->CurrentShowPosition() + 1);
            break;
        case kCommandLastViewed: {
            // Read before moving, because the move itself can change which slide counts as last
            // viewed, and the caller gets the slide that was gone to.
            const int slide = view->LastSlideViewed();
            GoToSlide(slide);
            return slide;
        }
        case 12: ToggleBlack(*view); break;
        case kCommandExit: ExitShow(*view); break;
        case 15: ShowPlayerDialog(view); break;
        case 16: ReturnToBoard(*view); break;
        default:
            if (index >= 0 && index <= 16) SetPen(*view);
            break;
    }
    return 0;
}

void ForEachBar(const std::function<void(CPPTMenu&)>& f) {
    ToolbarRegistry* registry = RegistryIfMade();
    if (!registry) return;
    // Both pointers are copied before the first call, so each is checked against the live set just
    // before its use; a bar destroyed by the callback for the other one is skipped.
    for (CPPTMenu* bar : {registry->leftBar, registry->rightBar})
        if (bar && IsLiveBar(bar) && bar->m_hWnd) f(*bar);
}

CWnd* ShowOwner() {
    SlideShowContext* context = CurrentContext();
    return context ? context->showWindow : nullptr;
}

void EnableBars(bool enable) {
    ForEachBar([enable](CPPTMenu& bar) { bar.EnableButtons(enable); });
}

void CheckOnBars(int id) {
    ForEachBar([id](CPPTMenu& bar) { bar.CheckOnly(id); });
}

bool IsLiveBar(const CPPTMenu* bar) {
    return g_liveBars.count(bar) != 0;
}

// ---- the layered panel ----

LayeredPanel::~LayeredPanel() {
    DeleteAllButton(buttons_);
    if (m_hWnd) DestroyWindow();
    if (memDc_) DeleteDC(memDc_);
    if (background_) DeleteObject(background_);
}

// Creates the window hidden at 0,0; the caller moves and shows it. The memory DC has to exist
// before the background and the buttons, which both receive it. Only a failed window creation
// returns false: a picture that can't be loaded leaves the background null.
bool LayeredPanel::CreatePanel(CWnd* owner, int width, int height, UINT background, const BtnInfoList& rows) {
    const RECT rect{0, 0, width, height};
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, L"", WS_POPUP, rect, owner, 0))
        return false;
    HDC windowDc = GetDC(m_hWnd);
    memDc_ = CreateCompatibleDC(windowDc);
    ReleaseDC(m_hWnd, windowDc);
    SetBackground(background);
    rows_ = rows;
    AddBtnList(rows_, buttons_, this, background_, memDc_, nullptr, 0);
    Redraw();
    return true;
}

// The buttons get the new handle at the end, since the old bitmap has been deleted by then. When
// loading fails they are given null.
void LayeredPanel::SetBackground(UINT picture) {
    if (background_) DeleteObject(background_);
    background_ = nullptr;
    std::string bytes;
    CImage image;
    if (LoadPictureBytes(GetHInstance(), picture, L"png", bytes)) image.LoadFromMemory(bytes.data(), bytes.size());
    if (!image.IsNull()) CImageToBmp(image, background_);
    SetBtnMemDC(buttons_, background_, memDc_);
}

CPngButton* LayeredPanel::Button(int id) const {
    for (CPngButton* button : buttons_)
        if (button->GetDlgCtrlID() == id) return button;
    return nullptr;
}

// Composes off screen in a fixed order: background first, then the buttons over it, then the
// finished picture goes to the window. Changing a button's state alone shows nothing, so the
// methods that change states end with this call.
void LayeredPanel::Redraw() {
    if (!m_hWnd || !memDc_) return;
    HDC windowDc = GetDC(m_hWnd);
    PaintTransBkgnd(this, windowDc, memDc_, background_, 0, 0, 0);
    ReleaseDC(m_hWnd, windowDc);
    for (CPngButton* button : buttons_) DrawOneButton(button, memDc_);
    PaintTransDC(this, nullptr, memDc_, 0, 0);
}

void LayeredPanel::EnableButtons(bool enable) {
    for (CPngButton* button : buttons_) {
        button->EnableWindow(enable ? TRUE : FALSE);
        // The check outlives disabling: a checked button shows the disabled picture while the bars
        // wait and returns to pressed, not normal, when they are enabled.
        button->m_eStatus = !enable ? BTN_DISABLE : button->m_bCheck ? BTN_PRESSED : BTN_NORMAL;
    }
    Redraw();
}

void LayeredPanel::CheckOnly(int id) {
    for (CPngButton* button : buttons_) {
        const bool on = button->GetDlgCtrlID() == id;
        button->m_bCheck = on ? TRUE : FALSE;
        // A disabled button keeps its disabled picture and only records the check, which
        // EnableButtons turns into the pressed state later. That is how a check set while a
        // command runs becomes visible afterwards.
        if (button->m_eStatus != BTN_DISABLE) button->m_eStatus = on ? BTN_PRESSED : BTN_NORMAL;
    }
    Redraw();
}

BOOL LayeredPanel::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;  // Escape is swallowed
    return CWnd::PreTranslateMessage(msg);
}

LRESULT LayeredPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) {
        if (wParam == 0) OnButton(static_cast<int>(lParam));  // 1: a click on a disabled button
        return 0;
    }
    // Covers an Escape that reaches the window procedure without passing through
    // PreTranslateMessage.
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) return 0;
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace deckshow

// ---- the bar ----

CPPTMenu::CPPTMenu(HWND mainWindow, int side) : mainWindow_(mainWindow), side_(side) {
    g_liveBars.insert(this);
}

// The bar leaves the live set first, so ForEachBar no longer reaches it during the teardown. Both
// popups hold a reference to this bar and are therefore destroyed while it is still whole.
CPPTMenu::~CPPTMenu() {
    g_liveBars.erase(this);
    ToolbarRegistry* registry = RegistryIfMade();
    if (registry && registry->leftBar == this) registry->leftBar = nullptr;
    if (registry && registry->rightBar == this) registry->rightBar = nullptr;
    list_.reset();
    colour_.reset();
}

bool CPPTMenu::Create(CWnd* showWindow) {
    if (!CreatePanel(showWindow, kBarWidth, kBarHeight, kBarBackground, BarRows())) return false;
    // An existing host window takes precedence over the handle given to the constructor, and the
    // registry gets the result for the messages to the host.
    if (HWND main = osui::GetHostWindow()) mainWindow_ = main;
    Registry().mainWindow = mainWindow_;
    for (CPngButton* button : buttons_) button->SetTooltip(GetText(button->m_strTextKey.c_str()).c_str());
    // The new bar is not in the registry yet, so this call reaches only a bar made earlier. The
    // next line checks the arrow on this one directly.
    CheckOnBars(kBtnArrow);
    SetBtnCheck(buttons_, kBtnArrow, 1);
    Redraw();
    return true;
}

// Mode 1 shows the pictures from 30001 and mode 0 those from 30041, on both bars, so either arrow
// button continues from the same mode.
void CPPTMenu::SetArrowPictures(int mode) {
    ForEachBar([mode](CPPTMenu& bar) {
        bar.arrowMode_ = mode;
        const UINT first = mode ? kArrowPictures : kArrowModePictures;
        if (CPngButton* arrow = bar.Button(kBtnArrow)) arrow->ReSetBtnPng(first, first + 1, first + 2, first + 3);
        bar.Redraw();
    });
    arrowMode_ = mode;
}

void CPPTMenu::HidePopups(bool colour, bool list) {
    if (colour && colour_ && colour_->m_hWnd && colour_->IsWindowVisible()) colour_->ShowWindow(SW_HIDE);
    // The bars are enabled only when a visible list was really closed. Calls made with no list
    // open leave buttons disabled by a running command alone.
    if (list && list_ && list_->m_hWnd && list_->IsWindowVisible()) {
        list_->ShowWindow(SW_HIDE);
        EnableBars(true);  // the bars wait while the list is open
    }
}

void CPPTMenu::Click(int id) {
    lastClicked_ = id;
    CheckOnBars(id);
    // The clicked button's own popup is spared so that its branch below can toggle it. A click on
    // the left bar's colour button closes the left list and both popups of the right bar, but not
    // the left colour popup.
    ForEachBar([this, id](CPPTMenu& bar) {
        bar.HidePopups(!(id == kBtnColour && &bar == this), !(id == kBtnJump && &bar == this));
    });
    if (id != kBtnJump) HidePopups(false, true);
    // These buttons end arrow mode 0 before they act; the arrow button switches the mode in its
    // own branch.
    if (!arrowMode_ && (id == kBtnPrevious || id == kBtnNext || id == kBtnJump || id == kBtnBlack || id == kBtnMusic))
        SetArrowPictures(1);
    switch (id) {
        case kBtnArrow:
            if (arrowMode_) {
                SetArrowPictures(0);
                RunShowCommand(0);
                SetCapture();
            } else {
                SetArrowPictures(1);
                if (SlideShowView* view = View()) view->SetPointerType(kPointerArrow);
            }
            return;
        case kBtnColour: ToggleColourPopup(); return;
        case kBtnJump:
            // The bars stay disabled while the list is open, and HidePopups enables them when it
            // closes. A false result means no list is open, because it failed or was just toggled
            // shut, so they are enabled here.
            EnableBars(false);
            if (!OpenSlideList()) EnableBars(true);
            return;
        case kBtnExit: {
            EnableBars(false);
            const int answer = QvMessageBox(GetText(L"ExitPPT").c_str(), QuorvelUtil::FS::GetAppName().c_str(),
                                            MB_YESNO | MB_TOPMOST);
            if (answer != IDYES) {
                EnableBars(true);
                return;
            }
            // After a yes the bars stay disabled, since the show is ending. The host is told after
            // the exit, and PostShowEnd posts only once per show.
            EnableBars(false);
            RunShowCommand(kCommandExit);
            PostShowEnd();
            return;
        }
        default:
            // Disabled buttons keep further clicks out while the command runs; enabling them
            // afterwards also draws the checked one as pressed. Previous, for example, runs as
            // 41010 - 41002 = 8.
            EnableBars(false);
            RunShowCommand(id - kBtnArrow);
            EnableBars(true);
            return;
    }
}

// The popup is made on first use and kept. A failed creation drops the object, so the next click
// tries again.
void CPPTMenu::ToggleColourPopup() {
    if (!colour_) {
        colour_ = std::make_unique<CColorDlg>(*this);
        if (!colour_->Create(ShowOwner())) {
            colour_.reset();
            return;
        }
    }
    colour_->Toggle();
}

// Returns true only when the list is left open. Layout runs on every opening, so a kept list is
// fitted to the show as it is now.
bool CPPTMenu::OpenSlideList() {
    if (!list_) {
        list_ = std::make_unique<CDlgList>(*this);
        if (!list_->Create(ShowOwner())) {
            list_.reset();
            return false;
        }
    }
    if (list_->IsWindowVisible()) {
        list_->ShowWindow(SW_HIDE);
        return false;
    }
    list_->Layout();
    return true;
}

// Closes popups of both bars on a press outside them, whichever bar received the message. A press
// on the button that opens the popup is exempt: its click toggles the popup, and closing it here
// first would make that click open it again.
void CPPTMenu::OnMouseHookPress(POINT screen) {
    ForEachBar([screen](CPPTMenu& bar) {
        const bool onColourButton = Inside(bar.Button(kBtnColour) ? bar.Button(kBtnColour)->m_hWnd : nullptr, screen);
        const bool onJumpButton = Inside(bar.Button(kBtnJump) ? bar.Button(kBtnJump)->m_hWnd : nullptr, screen);
        if (bar.colour_ && bar.colour_->m_hWnd && !Inside(bar.colour_->m_hWnd, screen) && !onColourButton)
            bar.HidePopups(true, false);
        if (bar.list_ && bar.list_->m_hWnd && !Inside(bar.list_->m_hWnd, screen) && !onJumpButton)
            bar.HidePopups(false, true);
        if (Inside(bar.m_hWnd, screen) && GetCapture() == bar.m_hWnd) ReleaseCapture();
    });
}

// While the bar holds the mouse (arrow mode 0) a press on a button lands on the bar itself: the capture
// goes and the press clicks the button under it.
void CPPTMenu::OnLButtonDown(UINT flags, POINT pt) {
    if (GetCapture() == m_hWnd) ReleaseCapture();
    LayeredPanel::OnLButtonDown(flags, pt);
    POINT screen = pt;
    ClientToScreen(&screen);
    // Disabled buttons are passed over, as in a normal click. The walk ends with the first hit.
    for (CPngButton* button : buttons_)
        if (Inside(button->m_hWnd, screen) && button->IsWindowEnabled()) return Click(button->GetDlgCtrlID());
}

LRESULT CPPTMenu::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETCURSOR) {
        // Over the bar the pointer is the arrow, whatever the show's pointer is; in eraser mode the bar
        // also takes the keys.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        if (SlideShowView* view = View(); view && view->PointerType() == kPointerEraser) ::SetFocus(m_hWnd);
        return TRUE;
    }
    if (msg == WM_MOUSEHOOK_LBUTTONDOWN) {
        // The coordinates are signed 16-bit halves. The casts keep positions left of or above the
        // primary screen negative: 0xFFF6 becomes -10, not 65526.
        OnMouseHookPress(POINT{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)});
        return 0;
    }
    return LayeredPanel::WindowProc(msg, wParam, lParam);
}
