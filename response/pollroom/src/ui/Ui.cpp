/*
 * Builds and runs the shared controls of the response windows. PictureButton lays out an
 * owner-drawn item, and PictureButtons::Attach later subclasses it and gives it pictures and the
 * dialog's device contexts, which the buttons share until Release. Clicks come back as messages
 * that ClickedPictureButton and ForwardedClick decode into ids. The rest finds head pictures
 * inside one folder, formats the local date and time, and styles lists and window positions.
 */
#include "ui/Ui.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "pollroom/OwnerDrawnControls.h"
#include "pollroom/TestHooks.h"

#include "artbank/TextRes.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"
#include "osui/Graphics.h"
#include "widgetry/Buttons.h"
#include "widgetry/MsgBox.h"
#include "oscore/WidePath.h"

namespace pollroom {
namespace {

// A function-local static, built at first use, so it does not depend on the start-up order of
// other globals.
std::filesystem::path& HeadFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// "HeadPic" below the program folder unless a test put it elsewhere.
std::filesystem::path HeadPictureFolder() {
    // Both results are normalised because HeadPicture compares the folder with the file path part
    // by part.
    if (!HeadFolderSetting().empty()) return HeadFolderSetting().lexically_normal();
    return (std::filesystem::path(os::ProgramFolder()) / "HeadPic").lexically_normal();
}

}  // namespace

void SetHeadPictureFolderForTests(const std::string& folder) {
    HeadFolderSetting() = folder;
}

}  // namespace pollroom

namespace pollroom::ui {

int MessageBox(const std::wstring& text, UINT flags) {
    return MessageBox(text, QuorvelUtil::FS::GetAppName(), flags);
}

int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
    return QvMessageBox(text.c_str(), caption.c_str(), flags);
}

void SetUpFlatList(CListCtrlCl& list) {
    CHeaderCtrlCl& header = list.m_Header;
    header.m_R = 172, header.m_G = 244, header.m_B = 255;
    header.m_Gradient = 0;
    header.m_fontHeight = 16, header.m_fontWith = 0;
    header.m_color = RGB(0, 0, 0);
    RECT client{};
    list.GetClientRect(&client);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // The list grows by the width of a scroll bar and the region then cuts it back. With a client
    // area 300 wide and a bar of 17, the list becomes 317 wide and 298 of it stay visible.
    list.SetWindowPos(nullptr, 0, 0, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom + arrow,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The system owns the region after this call, so it must not be deleted here.
    SetWindowRgn(list.m_hWnd, CreateRectRgn(0, 0, client.right - 2, client.bottom + arrow), TRUE);
}

std::wstring HeadPicture(const std::wstring& photo, const wchar_t* fallback) {
    const std::filesystem::path folder = HeadPictureFolder();
    if (!photo.empty()) {
        // Joining and normalising resolves ".." and lets an absolute photo path replace the
        // folder, so the comparison below sees where the name really leads. With the folder
        // "/app/HeadPic", the photo "../x.png" becomes "/app/x.png", differs at "HeadPic" and
        // yields the fallback.
        const std::filesystem::path file = (folder / os::WidePath(photo)).lexically_normal();
        const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
        // The overload with an error code reports a missing or unreadable file as false instead of
        // throwing.
        std::error_code error;
        if (end == folder.end() && rest != file.end() && std::filesystem::is_regular_file(file, error))
            return os::PathText(file);
    }
    return os::PathText(folder / os::WidePath(fallback ? fallback : L""));
}

std::wstring ShowHeadPicture(CPngButton& button, const std::wstring& photo, const wchar_t* fallback, bool gray,
                             const std::wstring& caption) {
    // One delete is enough because all slots hold the same handle; deleting each slot would free
    // it again.
    if (button.m_hBmp[0]) DeleteObject(button.m_hBmp[0]);
    for (HBITMAP& slot : button.m_hBmp) slot = nullptr;  // the four states share one picture
    button.m_bFromFile = TRUE;
    button.m_strPngPath = HeadPicture(photo, fallback);
    // When the photo exists but does not load, an empty photo name makes HeadPicture return the
    // fallback, and the button is loaded once more. The path returned at the end is the one tried
    // last.
    if (!button.InitButPNG(0, 0, 0, 0, gray ? 1 : 0)) {
        button.m_strPngPath = HeadPicture(L"", fallback);
        button.InitButPNG(0, 0, 0, 0, gray ? 1 : 0);
    }
    button.SetBtnText(caption);
    button.SetAlign(ALIGN_BELOW);
    if (button.m_hWnd) button.Invalidate(TRUE);
    return button.m_strPngPath;
}

namespace {

std::tm Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::wstring Printed(const char* format, int a, int b, int c) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    return os::FromUtf8(text);
}

}  // namespace

std::wstring DateText() {
    const std::tm t = Now();
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 7 print as 2024/03/07.
    return Printed("%d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::wstring TimeText() {
    const std::tm t = Now();
    // No padding here: five past nine and three seconds prints as 9:5:3.
    return Printed("%d:%d:%d", t.tm_hour, t.tm_min, t.tm_sec);
}

DialogControl PictureButton(int id, RECT rect) {
    return {WC_BUTTON, L"", id, WS_VISIBLE | BS_OWNERDRAW, rect};
}

namespace {

// A picture button that draws where its window lies now (the windows place their buttons after making
// them, and move some later), takes a quick second press as a press of its own rather than a double
// click, is clicked by BM_CLICK as by the mouse (a press and release at its corner), and shows its
// disabled picture exactly while its window is disabled.
class PlacedPngButton final : public CPngButton {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == BM_CLICK) {
            SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessage(WM_LBUTTONUP, 0, 0);
            return 0;
        }
        if (msg == WM_LBUTTONDBLCLK) msg = WM_LBUTTONDOWN;
        // Changes the picture as soon as the window is enabled or disabled; the message still goes
        // on to the base class.
        if (msg == WM_ENABLE) {
            SetButtonStatus(wParam ? BTN_NORMAL : BTN_DISABLE);
            Invalidate(TRUE);
        }
        return CPngButton::WindowProc(msg, wParam, lParam);
    }
    void DrawItem(DRAWITEMSTRUCT* dis) override {
        RECT place{};
        ::GetWindowRect(m_hWnd, &place);
        // The button draws into its parent's device context, so the screen position has to be
        // turned into the parent's client coordinates before each drawing.
        POINT at{place.left, place.top};
        ::ScreenToClient(::GetParent(m_hWnd), &at);
        m_nPosX = at.x;
        m_nPosY = at.y;
        CPngButton::DrawItem(dis);
    }
};

}  // namespace

PictureButtons::PictureButtons() = default;

PictureButtons::~PictureButtons() {
    Release();
}

// Makes the button object for an existing dialog item. The map keeps ownership, so the returned
// pointer is valid until Release or until another button is attached under the same id.
CPngButton* PictureButtons::Attach(HWND dialog, int id, const Pictures& pictures, const ButtonLook& look) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) return nullptr;
    // The first call fixes the window whose device context is used, so one PictureButtons object
    // serves one dialog.
    if (!windowDc_) {
        window_ = dialog;
        windowDc_ = ::GetDC(dialog);
        memoryDc_ = CreateCompatibleDC(windowDc_);
    }
    std::unique_ptr<CPngButton> button = std::make_unique<PlacedPngButton>();
    button->SubclassWindow(item);
    button->m_hDestDC = windowDc_;
    button->m_hMemDC = memoryDc_;
    // Read from the window, because an item may already be disabled when its button is attached.
    button->m_eStatus = IsWindowEnabled(item) ? BTN_NORMAL : BTN_DISABLE;
    button->InitButPNG(pictures.normal, pictures.pressed, pictures.hover, pictures.disabled, 0);
    button->SetAlign(static_cast<TextAlignStyle>(look.align));
    button->SetTextColor(look.colour);
    button->SetFontSize(look.fontSize);
    CPngButton* made = button.get();
    buttons_[id] = std::move(button);
    return made;
}

CPngButton* PictureButtons::Find(int id) const {
    const auto found = buttons_.find(id);
    return found == buttons_.end() ? nullptr : found->second.get();
}

void PictureButtons::ResetStates() {
    for (auto& [id, button] : buttons_) ResetState(id);
}

void PictureButtons::ResetState(int id) {
    CPngButton* button = Find(id);
    // The button object can outlive its window, in which case there is nothing to redraw.
    if (!button || !button->m_hWnd) return;
    button->SetCheck(FALSE);
    button->m_bPressed = FALSE;
    button->SetButtonStatus(button->IsWindowEnabled() ? BTN_NORMAL : BTN_DISABLE);
    button->Invalidate(TRUE);
}

// Unhooks the buttons while their windows exist, then destroys them before the device contexts
// they were given. The handles end up null, so the destructor may call this again after OnDestroy,
// and Attach could start afresh.
void PictureButtons::Release() {
    for (auto& [id, button] : buttons_)
        if (button->m_hWnd) button->UnsubclassWindow();
    buttons_.clear();
    if (memoryDc_) DeleteDC(memoryDc_);
    if (windowDc_) ::ReleaseDC(window_, windowDc_);
    window_ = nullptr;
    windowDc_ = memoryDc_ = nullptr;
}

void SetPictureButtonText(HWND dialog, int id, const std::wstring& text, bool shown) {
    HWND item = GetDlgItem(dialog, id);
    SetWindowTextW(item, text.c_str());
    // The item may be wrapped by something other than a picture button; then the window text is
    // all that changes.
    auto* button = dynamic_cast<CPngButton*>(CWnd::FromHandle(item));
    if (!button) return;
    button->SetTooltip(text.c_str());
    if (shown) button->SetBtnText(text);
    button->Invalidate(TRUE);
}

int ClickedPictureButton(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A release on a disabled button reports itself with wParam 1: no click.
    return msg == WM_BUTTON_CLICKED && wParam == 0 ? static_cast<int>(lParam) : 0;
}

WPARAM ForwardClick(int id) {
    // The id travels in the low word, so it has to fit 16 bits.
    return MAKEWPARAM(id, BN_CLICKED);
}

int ForwardedClick(WPARAM wParam, LPARAM lParam) {
    return HIWORD(wParam) == BN_CLICKED && lParam == 0 ? LOWORD(wParam) : 0;
}

std::wstring ComboText(HWND combo, int index) {
    const auto length = ::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // An index without an entry gives CB_ERR, which is negative, and so falls out here like an
    // empty text.
    if (length <= 0) return {};
    // One character more than the length, for the terminator CB_GETLBTEXT writes; it is cut off
    // again below.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::wstring Text(const wchar_t* key) {
    std::wstring out;
    GetText(&out, key, eLanguageIrs);
    return out;
}

bool PaintBackground(HWND window, HDC dc, osui::gfx::Bitmap* picture) {
    if (!picture) return false;
    RECT client{};
    GetClientRect(window, &client);
    osui::gfx::Graphics graphics(dc);
    graphics.DrawImage(picture, 0, 0, client.right, client.bottom);
    return true;
}

void KeepSize(HWND window, int width, int height, int cx, int cy) {
    // SetWindowPos brings another WM_SIZE; the comparison ends that round once the size is right.
    if (cx != width || cy != height)
        SetWindowPos(window, HWND_TOPMOST, 0, 0, width, height, SWP_NOMOVE | SWP_NOACTIVATE);
}

POINT CentredOnHost(int width, int height) {
    HWND host = osui::GetHostWindow();
    RECT client{};
    if (host) GetClientRect(host, &client);
    POINT origin{0, 0};
    if (host) ClientToScreen(host, &origin);
    // A window of 450 by 400 on a host client area of 1920 by 1080 at the screen's origin lands at
    // 735, 340.
    return POINT{origin.x + client.right / 2 - width / 2, origin.y + client.bottom / 2 - height / 2};
}

void StyleResultList(CListCtrlCl& list) {
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.SetRowHeight(50);
    SetUpFlatList(list);
}

}  // namespace pollroom::ui
