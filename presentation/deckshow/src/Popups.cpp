// The pen-colour popup and the slide list with its kinetic scrolling.
#include <algorithm>
#include <cstdlib>

#include "artbank/PicRes.h"
#include "deckshow/ControlBar.h"
#include "deckshow/ShowContext.h"
#include "oscore/Clock.h"
#include "osui/Dialogs.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Screens.h"

using namespace osui::gfx;

namespace deckshow {

namespace {

// Runs the pen-colour grid and the scrolling slide list that open from the control bars. A picked
// colour goes into the shared context, then to the pointer of a running show, and last to the
// registry and the colour popups of the bars, so that they agree. The list turns mouse input into
// an offset through its scroller, and paints and hit-tests with that same offset. A click on an
// item ends in Pick, which hides the list and drives the show. Layout must run before the list is
// used, since it counts the slides, draws the thumbnails and sizes the scroller.
constexpr int kColourWidth = 135, kColourHeight = 105, kColourSide = 25;
constexpr int kMoreColours = 41063;
// Indexed by button id minus kFirstColourButton, so the order must follow the buttons. Values are
// 0xRRGGBB, not COLORREF order. The eleven entries leave the twelfth button, 41052 + 11 = 41063,
// to kMoreColours.
constexpr int kColours[] = {0xFF0000, 0xFF00CC, 0x2400FF, 0x00DEFF, 0x00FF78, 0x01AF11,
                            0xEAFF00, 0xFFA800, 0xFF4E00, 0xFFFFFF, 0x000000};
constexpr int kFirstColourButton = 41052;
constexpr UINT kFirstColourPicture = 30105;
constexpr UINT kLeftColourBackground = 30100, kRightColourBackground = 30101;
constexpr UINT kListBackground = 30102, kItemFrame = 30153, kItemPressed = 30154;
constexpr uint32_t kPressedFrame = 0xB4323232;
constexpr int kClickSlop = 4;
constexpr int kWheelStep = 50, kWheelNotch = 120;
constexpr int kDragFreeItems = 11;
constexpr uint32_t kNumberColour = 0xFFFF2832;

COLORREF g_customColour = 0;
int g_listOffset = 0;  // shared by the lists of both bars

// Button 5, for example, lands at x = 10 + 30 * 1 = 40 and y = 6 + 30 * 1 = 36. A button takes
// four consecutive picture ids, so the last one ends at 30105 + 4 * 11 + 3 = 30152, just below
// kItemFrame.
BtnInfoList ColourRows() {
    BtnInfoList rows;
    for (int k = 0; k < 12; ++k) {
        tagBUTINFO record;
        record.nID = kFirstColourButton + k;
        const UINT first = kFirstColourPicture + 4 * k;
        record.nPngNormal = first, record.nPngPressed = first + 1, record.nPngHover = first + 2;
        record.nPngDisable = first + 3;
        record.x = 10 + 30 * (k % 4), record.y = 6 + 30 * (k / 4);
        record.cx = record.cy = kColourSide;
        rows.push_back(record);
    }
    return rows;
}

// Swaps the red and blue bytes, as a COLORREF keeps red lowest: 0x0000FF becomes 0xFF0000.
int RgbOf(COLORREF bgr) {
    return static_cast<int>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

std::unique_ptr<Bitmap> Picture(UINT id) {
    std::string bytes;
    if (!LoadPictureBytes(GetHInstance(), id, L"png", bytes)) return nullptr;
    return std::unique_ptr<Bitmap>(Bitmap::FromMemory(bytes.data(), bytes.size()));
}

}  // namespace

// Gives -1 for ids outside the table, kMoreColours among them.
int ColourOfButton(int id) {
    const int k = id - kFirstColourButton;
    return k >= 0 && k < static_cast<int>(std::size(kColours)) ? kColours[k] : -1;
}

COLORREF ToPresentationOrder(int rgb) {
    return static_cast<COLORREF>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// ---- the colour popup ----

bool CColorDlg::Create(CWnd* showWindow) {
    const UINT background = bar_.Side() ? kRightColourBackground : kLeftColourBackground;
    if (!CreatePanel(showWindow, kColourWidth, kColourHeight, background, ColourRows())) return false;
    SelectButton(Registry().selectedColour);
    return true;
}

// The place is worked out at each showing, from where the bar is now. A left bar ending at 60 puts
// the popup at x = 50; a right bar starting at 1860 puts it at 1860 - 135 = 1725.
void CColorDlg::Toggle() {
    if (IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        return;
    }
    RECT bar{}, button{};
    bar_.GetWindowRect(&bar);
    if (CPngButton* colour = bar_.Button(kBtnColour)) colour->GetWindowRect(&button);
    const bool left = bar_.Side() == 0;
    SetBackground(left ? kLeftColourBackground : kRightColourBackground);
    const int x = left ? bar.right - 10 : bar.left - kColourWidth;
    SetWindowPos(HWND_TOPMOST, x, button.top, kColourWidth, kColourHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Redraw();
}

void CColorDlg::SelectButton(int id) {
    CheckOnly(id);
}

void CColorDlg::Choose(int id) {
    int rgb = ColourOfButton(id);
    if (id == kMoreColours) {
        // The bars and this popup are disabled while the colour dialog is open, so no second
        // command starts from them. They are enabled again before the result is tested, so a
        // cancel leaves them usable.
        EnableBars(false);
        EnableButtons(false);
        CWnd* owner = ShowOwner();
        const std::optional<COLORREF> picked = osui::ShowColorDialog(owner ? owner->m_hWnd : nullptr, g_customColour);
        EnableButtons(true);
        EnableBars(true);
        if (!picked) {
            SelectButton(Registry().selectedColour);
            return;
        }
        g_customColour = *picked;
        rgb = RgbOf(*picked);
    }
    if (rgb < 0) return;
    chosen_ = rgb;
    if (SlideShowContext* context = CurrentContext()) {
        // The context keeps the colour even when no show is running; the pointer itself changes
        // only if RefreshShow finds one.
        context->penColour = ToPresentationOrder(rgb);
        if (RefreshShow()) {
            context->showWindow->SetPointerColor(context->penColour);
            context->showWindow->SetPointerType(kPointerPen);
        }
    }
    Registry().selectedColour = id;
    ForEachBar([id](CPPTMenu& bar) {
        if (bar.ColourPopup() && bar.ColourPopup()->m_hWnd) bar.ColourPopup()->SelectButton(id);
    });
    ShowWindow(SW_HIDE);
    bar_.HidePopups(false, true);
    CheckOnBars(kBtnPen);
}

// ---- kinetic scrolling ----

void SlideListScroller::Reset(int itemCount, int listHeight) {
    items_ = itemCount;
    listHeight_ = listHeight;
    velocity_ = 0;
    dragging_ = false;
    // The offset outlives the list, so a reopened list starts where the last one stood. The clamp
    // comes after the new sizes are set, because MaxOffset reads them.
    g_listOffset = std::clamp(g_listOffset, 0, MaxOffset());
}

int SlideListScroller::ContentHeight() const {
    return items_ * kItemPitch + kItemTop;
}

int SlideListScroller::MaxOffset() const {
    return std::max(0, ContentHeight() - listHeight_);
}

int SlideListScroller::Offset() const {
    return g_listOffset;
}

void SlideListScroller::Press(POINT pt, uint64_t ms) {
    press_ = last_ = pt;
    velocity_ = 0;
    dragging_ = true;
    lastMs_ = ms;
}

// Speed is in pixels per 30 ms, positive when the pointer goes up: 20 pixels up in 10 ms gives 20
// * 30 / 10 = 60. The result says whether to repaint.
bool SlideListScroller::Move(POINT pt, uint64_t ms) {
    if (!dragging_) return false;
    // Two moves in the same millisecond would divide by zero, so the earlier speed stands.
    if (ms != lastMs_) velocity_ = static_cast<int>((last_.y - pt.y) * 30 / static_cast<int64_t>(ms - lastMs_));
    const int step = last_.y - pt.y;
    last_ = pt;
    lastMs_ = ms;
    if (items_ <= kDragFreeItems) return false;  // a short list stays where it is
    g_listOffset = std::clamp(g_listOffset + step, 0, MaxOffset());
    return true;
}

// Up to 4 pixels from the press point on both axes is a click, 5 is a drag. Returns the item
// clicked, -1 for a drag, or -2 for a click that hits no item.
int SlideListScroller::Release(POINT pt) {
    dragging_ = false;
    if (std::abs(pt.x - press_.x) > kClickSlop || std::abs(pt.y - press_.y) > kClickSlop) return -1;
    const int y = pt.y + g_listOffset - kItemTop;
    // A negative y must be caught before the division, which rounds toward zero and would turn a
    // point just above the list into item 0.
    if (pt.x < kItemLeft || pt.x >= kItemLeft + kItemWidth || y < 0) return -2;
    const int item = y / kItemPitch;
    if (y % kItemPitch >= kItemHeight || item >= items_) return -2;
    return item;
}

// The speed drops by one a tick, so 60 glides 60 + 59 + ... + 1 = 1830 pixels in 60 ticks unless
// an end stops it. False tells the caller to stop the timer.
bool SlideListScroller::Tick() {
    if (velocity_ == 0) return false;
    g_listOffset += velocity_;
    if (g_listOffset < 0 || g_listOffset > MaxOffset()) {
        g_listOffset = std::clamp(g_listOffset, 0, MaxOffset());
        velocity_ = 0;
        return false;
    }
    velocity_ += velocity_ > 0 ? -1 : 1;
    return true;
}

void SlideListScroller::Wheel(int delta) {
    if (delta == kWheelNotch) g_listOffset = std::max(0, g_listOffset - kWheelStep);
    else if (delta == -kWheelNotch) g_listOffset = std::min(MaxOffset(), g_listOffset + kWheelStep);
}

// ---- the slide list ----

CDlgList::~CDlgList() {
    if (m_hWnd) DestroyWindow();
}

bool CDlgList::Create(CWnd* showWindow) {
    RECT bar{};
    bar_.GetWindowRect(&bar);
    const RECT rect{bar.left, bar.top, bar.left + kListWidth, bar.bottom};
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, L"", WS_POPUP, rect, showWindow, 0) != FALSE;
}

void CDlgList::Layout() {
    zeroPressed_ = false;
    ShowPresentation* presentation = RefreshShow() ? CurrentContext()->presentation : nullptr;
    const int slides = presentation ? presentation->SlidesCount() : 0;
    items_ = slides + 1;
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const int content = items_ * kItemPitch + kItemTop;
    POINT cursor{};
    GetCursorPos(&cursor);
    const int height = content < screenH ? content : screenH;
    // The list opens at the cursor but is pushed up to fit: on a 1080-pixel screen, 600 pixels of
    // content with the cursor at 700 start at 480. Taller content fills the screen and scrolls.
    const int y = content < screenH ? std::min<int>(cursor.y, screenH - content) : 0;
    RECT bar{};
    bar_.GetWindowRect(&bar);
    const int x = screenW - bar.right >= 100 ? bar.right - 15 : bar.left - kListWidth;
    scroller_.Reset(items_, height);
    thumbnails_.clear();
    for (int k = 1; k <= slides; ++k) thumbnails_.push_back(presentation->SlidePicture(k, kItemWidth, kItemHeight));
    SetWindowPos(HWND_TOPMOST, x, y, kListWidth, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate(FALSE);
}

// Slide numbers start at 1, so item 0 has no thumbnail.
const Bitmap* CDlgList::Thumbnail(int slide) const {
    return slide >= 1 && slide <= static_cast<int>(thumbnails_.size()) ? thumbnails_[slide - 1].get() : nullptr;
}

void CDlgList::Paint(Graphics& g, const RECT& client) const {
    g.Clear(Color{0xFF202020u});
    if (auto background = Picture(kListBackground)) g.DrawImage(background.get(), 3, 3, client.right - 6, client.bottom - 6);
    const auto frame = Picture(kItemFrame);
    Font font(L"微软雅黑", 13, FontStyleRegular, UnitPixel);
    SolidBrush number(Color{kNumberColour});
    for (int k = 0; k < items_; ++k) {
        const int top = kItemTop + kItemPitch * k - scroller_.Offset();
        if (top + kItemHeight < 0 || top > client.bottom) continue;
        if (frame) g.DrawImage(frame.get(), kItemLeft, top, kItemWidth, kItemHeight);
        if (const Bitmap* thumb = Thumbnail(k)) g.DrawImage(const_cast<Bitmap*>(thumb), kItemLeft, top);
        if (k == 0 && zeroPressed_) {
            // Item 0's pressed look: its picture in a 2-pixel dark frame.
            if (auto pressed = Picture(kItemPressed)) g.DrawImage(pressed.get(), kItemLeft, top, kItemWidth, kItemHeight);
            Pen edge(Color{kPressedFrame}, 2);
            g.DrawRectangle(&edge, RectF{float(kItemLeft) + 1, float(top) + 1, float(kItemWidth) - 2, float(kItemHeight) - 2});
        }
        const std::wstring label = k == 0 ? L"\u21B6" : std::to_wstring(k);
        g.DrawString(label.c_str(), -1, &font, PointF{float(kItemLeft + 4), float(top + 4)}, &number);
    }
}

void CDlgList::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (dc) {
        RECT client{};
        GetClientRect(&client);
        Graphics g(dc);
        Paint(g, client);
    }
    EndPaint(m_hWnd, &ps);
}

void CDlgList::OnLButtonDown(UINT, POINT pt) {
    KillTimer(kInertiaTimer);
    scroller_.Press(pt, os::CurrentClock().NowMs());
    SetCapture();
}

void CDlgList::OnMouseMove(UINT, POINT pt) {
    if (scroller_.Move(pt, os::CurrentClock().NowMs())) Invalidate(FALSE);
}

void CDlgList::OnLButtonUp(UINT, POINT pt) {
    // Must be read before Release, which clears the flag.
    if (!scroller_.Dragging()) return;
    ReleaseCapture();
    KillTimer(kInertiaTimer);
    const int item = scroller_.Release(pt);
    if (item >= 0) Pick(item);
    else if (item == -1) SetTimer(kInertiaTimer, kInertiaMs);
}

BOOL CDlgList::OnMouseWheel(UINT, short delta, POINT) {
    scroller_.Wheel(delta);
    Invalidate(FALSE);
    return TRUE;
}

void CDlgList::OnTimer(uintptr_t id) {
    if (id != kInertiaTimer) return;
    if (!scroller_.Tick()) KillTimer(kInertiaTimer);
    Invalidate(FALSE);
}

BOOL CDlgList::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    return CWnd::PreTranslateMessage(msg);
}

void CDlgList::Pick(int item) {
    if (item == 0) {
        // Item 0 shows it is pressed before the list goes.
        zeroPressed_ = true;
        Invalidate(FALSE);
        // Paints at once; the invalidation alone would wait for a later paint message, and the
        // list is hidden before that.
        UpdateWindow();
    }
    ShowWindow(SW_HIDE);
    EnableBars(true);
    if (item == 0) RunShowCommand(kCommandLastViewed);
    else GoToSlide(item);
}

}  // namespace deckshow
