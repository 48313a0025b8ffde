#include "gadgetry/TeacherLock.h"

#include <algorithm>
#include <cwctype>

#include "artbank/TextRes.h"
#include "gadgetry/CustomMenu.h"
#include "gadgetry/Text.h"
#include "gadgetry/ToolWindow.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "osui/Controls.h"
#include "osui/Graphics.h"
#include "osui/Screens.h"
#include "widgetry/Buttons.h"
#include "widgetry/FontPanel.h"
#include "widgetry/MsgBox.h"

namespace gadgetry {
namespace {

// The password: memory only, for the life of the process.
std::wstring& Password() {
    static std::wstring password;
    return password;
}

HHOOK g_keyboardHook = nullptr;

LRESULT LockKeyboardFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && lParam && !LockKeyPasses(reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode))
        return 1;
    return CallNextHookEx(g_keyboardHook, code, wParam, lParam);
}

void InstallKeyboardFilter(HWND lock) {
    if (!g_keyboardHook) g_keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, LockKeyboardFilter, nullptr, 0);
    osui::GrabKeyboard(lock, true);
}

void RemoveKeyboardFilter(HWND lock) {
    if (g_keyboardHook) UnhookWindowsHookEx(g_keyboardHook);
    g_keyboardHook = nullptr;
    osui::GrabKeyboard(lock, false);
}

int Message(const wchar_t* key, UINT icon) {
    return QvMessageBox(GetText(key).c_str(), QuorvelUtil::FS::GetAppName().c_str(), MB_OK | icon);
}

RECT At(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// The field's grey cue says what to type; it stays while the field has the focus, as these always do.
void SetCue(HWND window, UINT field, const wchar_t* key) {
    const std::wstring cue = GetText(key);
    ::SendMessage(::GetDlgItem(window, int(field)), EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue.c_str()));
}

}  // namespace

std::wstring NormaliseLockEntry(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text)
        if (c != L' ') out.push_back(wchar_t(std::towlower(c)));
    return out;
}

const wchar_t* RefuseLockSettings(const std::wstring& first, const std::wstring& second) {
    const auto letterOrDigit = [](wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9'); };
    if (!std::all_of(first.begin(), first.end(), letterOrDigit)) return L"InValidateWord";
    if (first.empty() || second.empty()) return L"InValidateWord";
    if (first != second) return L"NotSame";
    return nullptr;
}

bool LockKeyPasses(UINT vk) {
    // Enter confirms the entry: a teacher can always open the lock from the keyboard.
    return (vk >= 48 && vk <= 90) || (vk >= 96 && vk <= 105) || vk == VK_BACK || vk == VK_RETURN;
}

bool LockPasswordSet() { return !Password().empty(); }
bool LockPasswordMatches(const std::wstring& typed) {
    return LockPasswordSet() && NormaliseLockEntry(typed) == Password();
}
bool LockKeyboardFilterOn() { return g_keyboardHook != nullptr; }

CTeacherLockSet*& TeacherLockSettings() {
    static CTeacherLockSet* window = nullptr;
    return window;
}

CTeacherLock*& TeacherLockWindow() {
    static CTeacherLock* window = nullptr;
    return window;
}

void ResetTeacherLockForTests() {
    delete TeacherLockSettings();
    TeacherLockSettings() = nullptr;
    delete TeacherLockWindow();
    TeacherLockWindow() = nullptr;
    Password().clear();
}

// ---- the shared window ----

CLockWindowBase::~CLockWindowBase() {
    StopListeningForLanguage(this);
    for (auto& b : buttons_)
        if (b && b->m_hWnd) b->DestroyWindow();
    if (memDc_) DeleteDC(memDc_);
    if (windowDc_ && m_hWnd) ::ReleaseDC(m_hWnd, windowDc_);
    if (m_hWnd) DestroyWindow();
    if (font_) DeleteObject(font_);
}

void CLockWindowBase::RegisterTemplate(UINT templateId) {
    DialogTemplate tmpl;
    tmpl.style = WS_POPUP;
    tmpl.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    osui::RegisterDialogTemplate(templateId, tmpl);
    ListenForLanguage(this, [](void* self) { static_cast<CLockWindowBase*>(self)->ReloadTexts(); });
}

CPngButton* CLockWindowBase::Button(UINT id) const {
    for (const auto& b : buttons_)
        if (b && b->m_hWnd && UINT(::GetDlgCtrlID(b->m_hWnd)) == id) return b.get();
    return nullptr;
}

HWND CLockWindowBase::AddField(UINT id, RECT r) {
    if (!font_) {
        LOGFONTW lf{};
        lf.lfHeight = 20;
        wcscpy(lf.lfFaceName, L"Tahoma");
        font_ = CreateFontIndirectW(&lf);
    }
    HWND field = MakeControl(m_hWnd, L"Edit", L"", WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, r, id);
    ::SendMessage(field, WM_SETFONT, WPARAM(font_), TRUE);
    ::SendMessage(field, EM_LIMITTEXT, kLockPasswordLength, 0);
    return field;
}

void CLockWindowBase::AddButton(const ButtonRow& row, int fontSize) {
    auto& slot = *std::find(std::begin(buttons_), std::end(buttons_), nullptr);
    slot = std::make_unique<CPngButton>();
    slot->Create(L"", 0x5000000B, row.rect, this, row.id);
    slot->InitButPNG(row.pictures[0], row.pictures[1], row.pictures[2], row.pictures[3], 0);
    // The buttons draw their pictures and labels on this window, over its background.
    if (!windowDc_) windowDc_ = ::GetDC(m_hWnd);
    if (!memDc_) memDc_ = CreateCompatibleDC(windowDc_);
    slot->m_hDestDC = windowDc_;
    slot->m_hMemDC = memDc_;
    slot->m_nPosX = row.rect.left;
    slot->m_nPosY = row.rect.top;
    if (fontSize) slot->SetFontSize(fontSize);
    if (row.key) {
        slot->m_bShowText = TRUE;
        ReloadButton(row.id, row.key);
    }
}

void CLockWindowBase::ReloadButton(UINT id, const wchar_t* key) {
    if (CPngButton* b = Button(id)) {
        b->SetBtnText(GetText(key));
        b->SetTooltip(GetText(key).c_str());
    }
}

void CLockWindowBase::PaintBackground(UINT picture) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    {
        osui::gfx::Graphics g(dc);
        if (!background_) background_ = LibraryPicture(picture);
        if (background_)
            g.DrawImage(background_.get(), 0, 0, int(client.right), int(client.bottom));
        else {
            osui::gfx::SolidBrush fill(osui::gfx::Color::FromArgb(255, 236, 240, 244));
            g.FillRectangle(&fill, 0, 0, int(client.right), int(client.bottom));
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CLockWindowBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) {
        OnButton(UINT(lParam));
        return 0;
    }
    if (msg == WM_CTLCOLORSTATIC) {
        SetBkMode(HDC(wParam), TRANSPARENT);
        SetTextColor(HDC(wParam), RGB(0, 0, 0));
        return LRESULT(GetStockObject(NULL_BRUSH));
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

// Linux desktops show no system touch keyboard on request (ShowTabTip does nothing): the on-screen
// keyboard the font panel starts comes up instead; the focus goes to the first field, where it types.
void CLockWindowBase::OnTouchKeyboard(UINT firstField) {
    ShowTabTip(true);
    widgetry::StartOnScreenKeyboard();
    ::SetFocus(::GetDlgItem(m_hWnd, int(firstField)));
}

// ---- the settings window ----

CTeacherLockSet::CTeacherLockSet(TeacherLockCallbackFn callback, void* context)
    : callback_(callback), context_(context) {
    RegisterTemplate(kTemplate);
}

CTeacherLockSet::~CTeacherLockSet() = default;

BOOL CTeacherLockSet::Create(CWnd* parent) {
    if (!CDialog::Create(kTemplate, parent)) return FALSE;
    Show();
    return TRUE;
}

// Shown with the typing in the first field, as the touch keyboard would type there.
void CTeacherLockSet::Show() {
    ShowWindow(SW_SHOW);
    ::SetFocus(::GetDlgItem(m_hWnd, int(kPasswordField)));
}

BOOL CTeacherLockSet::OnInitDialog() {
    CDialog::OnInitDialog();
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(HWND_TOPMOST, sw / 2 - 176, sh / 2 - 122, 352, 245, 0);
    RECT client;
    GetClientRect(&client);
    const int cx = client.right / 2, cy = client.bottom / 2;
    AddField(kPasswordField, At(cx - 100, cy - 45, 200, 30));
    AddField(kConfirmField, At(cx - 100, cy + 15, 200, 30));
    AddButton({kTouchKeyboard, nullptr, At(cx - 21, cy + 67, 42, 42), {70070, 70070, 70070, 70070}}, 0);
    AddButton({kOk, L"LockOk", At(cx - 116, cy + 67, 86, 42), {70066, 70066, 70067, 70066}}, 0);
    AddButton({kCancel, L"LockCancle", At(cx + 30, cy + 67, 86, 42), {70068, 70068, 70069, 70068}}, 0);
    MakeControl(m_hWnd, L"Static", L"", SS_CENTER, At(cx - 75, cy - 90, 150, 50), kTitle);
    // The labels fill the room left of the fields, ending beside them.
    MakeControl(m_hWnd, L"Static", L"", SS_RIGHT, At(4, cy - 40, cx - 100 - 10, 30), kPasswordLabel);
    MakeControl(m_hWnd, L"Static", L"", SS_RIGHT, At(4, cy + 20, cx - 100 - 10, 30), kConfirmLabel);
    ReloadTexts();
    return TRUE;
}

void CTeacherLockSet::ReloadTexts() {
    if (!m_hWnd) return;
    SetItemText(m_hWnd, kTitle, GetText(L"LockPasswordTittle"));
    SetItemText(m_hWnd, kPasswordLabel, GetText(L"LockPassWord"));
    SetItemText(m_hWnd, kConfirmLabel, GetText(L"ComfirmPassword"));
    SetCue(m_hWnd, kPasswordField, L"LockSetWord");
    SetCue(m_hWnd, kConfirmField, L"LockReSetWord");
    ReloadButton(kOk, L"LockOk");
    ReloadButton(kCancel, L"LockCancle");
    Invalidate(TRUE);
}

void CTeacherLockSet::OnPaint() { PaintBackground(kBackground); }

void CTeacherLockSet::OnButton(UINT id) {
    if (id == kOk) Confirm();
    if (id == kCancel) Abandon();
    if (id == kTouchKeyboard) OnTouchKeyboard(kPasswordField);
}

void CTeacherLockSet::ClearFields() {
    SetItemText(m_hWnd, kPasswordField, L"");
    SetItemText(m_hWnd, kConfirmField, L"");
}

void CTeacherLockSet::Confirm() {
    const std::wstring first = NormaliseLockEntry(ItemText(m_hWnd, kPasswordField, kLockPasswordLength));
    const std::wstring second = NormaliseLockEntry(ItemText(m_hWnd, kConfirmField, kLockPasswordLength));
    if (const wchar_t* refusal = RefuseLockSettings(first, second)) {
        Message(refusal, refusal == std::wstring(L"NotSame") ? MB_ICONEXCLAMATION | MB_TOPMOST : MB_ICONERROR);
        return;
    }
    Password() = first;
    ClearFields();
    if (callback_) callback_(context_, 1);
    ShowWindow(SW_HIDE);
}

void CTeacherLockSet::Abandon() {
    ClearFields();
    if (callback_) callback_(context_, 0);
    ShowWindow(SW_HIDE);
}

// ---- the lock window ----

CTeacherLock::CTeacherLock() { RegisterTemplate(kTemplate); }

CTeacherLock::~CTeacherLock() {
    if (m_hWnd) RemoveKeyboardFilter(m_hWnd);
}

BOOL CTeacherLock::Create(CWnd* parent) {
    if (!CDialog::Create(kTemplate, parent)) return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CTeacherLock::OnInitDialog() {
    CDialog::OnInitDialog();
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(HWND_TOPMOST, 0, 0, w, h, 0);
    AddField(kEntryField, At(w / 2 - 200, h / 2 - 20, 400, 40));
    AddButton({kOk, L"LockOk", At(w / 2 - 150, h / 2 + 40, 100, 46), {70061, 70061, 70062, 70061}}, 16);
    AddButton({kReset, L"LockReset", At(w / 2 + 50, h / 2 + 40, 100, 46), {70063, 70063, 70064, 70063}}, 16);
    AddButton({kTouchKeyboard, nullptr, At(w / 2 - 270, h / 2 - 30, 60, 60), {70065, 70065, 70065, 70065}}, 16);
    // What to type, above the field.
    MakeControl(m_hWnd, L"Static", L"", SS_CENTER, At(w / 2 - 250, h / 2 - 70, 500, 30), kHint);
    ReloadTexts();
    InstallKeyboardFilter(m_hWnd);
    ::SetFocus(::GetDlgItem(m_hWnd, int(kEntryField)));
    return TRUE;
}

void CTeacherLock::ReloadTexts() {
    if (!m_hWnd) return;
    SetItemText(m_hWnd, kHint, GetText(L"LockHint"));
    ReloadButton(kOk, L"LockOk");
    ReloadButton(kReset, L"LockReset");
    SetCue(m_hWnd, kEntryField, L"LockSetWord");
    Invalidate(TRUE);
}

void CTeacherLock::OnPaint() { PaintBackground(kBackground); }

void CTeacherLock::OnButton(UINT id) {
    if (id == kOk) Unlock();
    if (id == kReset) Reset();
    if (id == kTouchKeyboard) OnTouchKeyboard(kEntryField);
}

void CTeacherLock::ArmLock() {
    Reset();
    InstallKeyboardFilter(m_hWnd);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(HWND_TOPMOST, 0, 0, w, h, SWP_SHOWWINDOW);
    ::SetFocus(::GetDlgItem(m_hWnd, int(kEntryField)));
}

void CTeacherLock::Unlock() {
    if (!LockPasswordMatches(ItemText(m_hWnd, kEntryField, kLockPasswordLength))) {
        // The box has the keys while it shows (Enter closes it); then the lock has them again, its field
        // empty for the next try.
        osui::GrabKeyboard(m_hWnd, false);
        Message(L"PWError", MB_ICONERROR);
        osui::GrabKeyboard(m_hWnd, true);
        Reset();
        ::SetFocus(::GetDlgItem(m_hWnd, int(kEntryField)));
        return;
    }
    RemoveKeyboardFilter(m_hWnd);
    Reset();
    ShowWindow(SW_HIDE);
}

void CTeacherLock::Reset() { SetItemText(m_hWnd, kEntryField, L""); }

}  // namespace gadgetry
