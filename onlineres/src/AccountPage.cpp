// The shared running of the account and upload pages.
#include "cloudshelf/AccountPage.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "cloudshelf/ShelfbayDlg.h"
#include "groundwork/DrawUtil.h"
#include "groundwork/PathUtil.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "widgetry/MsgBox.h"

namespace {

// Function key codes run in sequence, so VK_F1 + 3 is F4 (0x70 + 3 = 0x73).
constexpr WPARAM kVkF4 = VK_F1 + 3;

// Finds the module by the address of this very function, so the answer is the library holding this
// code, whichever program loaded it. The lookup runs once and is kept.
HMODULE OwnModule() {
    static const HMODULE module = os::LibraryHandleOf(reinterpret_cast<const void*>(&OwnModule));
    return module;
}

}  // namespace

// Returns null when the text is accepted, an empty string when it is refused without a message,
// and otherwise the key of the text that TellRefusal shows. The first failing check decides, so an
// overlong entry is refused silently before its characters are looked at.
const wchar_t* SecretRefusal(const std::wstring& text, const std::wstring& hint, const wchar_t* hintKey,
                             size_t maxBytes, size_t minChars, bool checkChars) {
    if (text.empty() || text == hint) return hintKey;
    const std::string narrow = os::ToCp936(text);
    if (narrow.size() > maxBytes) return L"";
    if (text.size() < minChars) return L"PWLenLess";
    // A double-byte character makes the CP936 form longer than the text: two Chinese characters
    // and "a" are 3 characters but 5 bytes.
    if (text.size() < narrow.size()) return L"HaveChinese";
    if (checkChars && CheckPasswordChars(narrow) != 0) return L"HaveILegal";
    return nullptr;
}

const wchar_t* FieldRefusal(const std::wstring& text, const std::wstring& hint, const wchar_t* hintKey,
                            size_t maxBytes) {
    if (text.empty() || text == hint) return hintKey;
    return os::ToCp936(text).size() > maxBytes ? L"" : nullptr;
}

// Clearing alone would reset the length and leave the characters in the buffer, so they are zeroed
// first.
void OverwriteSecret(std::wstring& secret) {
    std::fill(secret.begin(), secret.end(), L'\0');
    secret.clear();
}

// The first call for an id wins; later calls return early and their controls are dropped. The lock
// lets pages register from several threads.
void RegisterPageTemplate(UINT id, std::vector<DialogControl> controls) {
    static std::mutex lock;
    static std::set<UINT> done;
    std::lock_guard guard(lock);
    if (!done.insert(id).second) return;
    DialogTemplate page;
    page.style = WS_POPUP;
    page.rect = RECT{0, 0, 306, 374};
    page.controls = std::move(controls);
    for (HMODULE module : {HMODULE{}, OwnModule()}) osui::RegisterDialogTemplate(module, id, page);
}

CAccountPage::~CAccountPage() {
    DeleteAllButton(m_buttons);
    if (m_hMemDC) DeleteDC(m_hMemDC);
    ReleaseWindowDC();
}

// ReleaseDC needs the window the DC came from, so that handle is kept apart from m_hWnd. Nulling
// both makes a repeated call do nothing.
void CAccountPage::ReleaseWindowDC() {
    if (m_hWndDC) ReleaseDC(m_hDcWindow, m_hWndDC);
    m_hWndDC = nullptr;
    m_hDcWindow = nullptr;
}

// The members must be set before DoModal, which returns only when the page closes, because
// StartPage and OnEraseBkgnd read them meanwhile. The caller's resource handle is put back
// afterwards.
intptr_t CAccountPage::RunPage(HBITMAP frameBackground, int originX, int originY) {
    m_hBackground = frameBackground;
    m_nX = originX;
    m_nY = originY;
    const HMODULE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(OwnModule());
    const intptr_t result = DoModal();
    AfxSetResourceHandle(previous);
    return result;
}

// May run again on the same page: the old buttons and DCs are freed before new ones are made.
void CAccountPage::StartPage(BtnInfoList records, int width, int height) {
    DeleteAllButton(m_buttons);
    if (m_hMemDC) DeleteDC(m_hMemDC);
    if (Look().colourKeyed) {
        ModifyStyleEx(0, WS_EX_LAYERED);
        // Pure black becomes transparent on such a page.
        SetLayeredWindowAttributes(m_hWnd, RGB(0, 0, 0), 255, LWA_COLORKEY);
    }
    MoveWindow(m_nX + 100, m_nY + 70, width, height);
    ReleaseWindowDC();
    m_hDcWindow = m_hWnd;
    m_hWndDC = GetDC(m_hWnd);
    m_hMemDC = CreateCompatibleDC(m_hWndDC);
    m_records = std::move(records);
    AddBtnList(m_records, m_buttons, this, m_hBackground, m_hMemDC, m_hWndDC, 0);
    LabelButtons();
}

// The pages' buttons share plain faces: each shows its key's text on its face, but the corner's close
// button, whose face carries a cross.
void CAccountPage::LabelButtons() {
    for (CPngButton* button : m_buttons) {
        if (button->m_strTextKey.empty() || button->m_strTextKey == L"Exit") continue;
        button->m_bShowText = TRUE;
        button->SetBtnText(Text(button->m_strTextKey.c_str()));
        button->SetAlign(ALIGN_CENTER);
    }
}

// 0x409 is US English; any other language, or a page with no shelf, counts as not English.
bool CAccountPage::English() const {
    return m_pShelf && m_pShelf->m_nLanguageID == 0x409;
}

std::wstring CAccountPage::LanguageFace() const {
    return English() ? L"Arial" : L"Tahoma";
}

BOOL CAccountPage::OnEraseBkgnd(HDC dc) {
    const PageLook look = Look();
    RECT client{};
    GetClientRect(&client);
    HBRUSH fill = CreateSolidBrush(look.fill);
    FillRect(dc, &client, fill);
    DeleteObject(fill);
    // The frame's picture where there is one (the picture pack may hold none); the texts in any case.
    HDC picture = m_hBackground && look.copiesFrame ? CreateCompatibleDC(dc) : nullptr;
    // SelectObject gives null on failure; the copy is then skipped, while the DC is still deleted
    // below.
    if (HGDIOBJ old = picture ? SelectObject(picture, m_hBackground) : nullptr) {
        // Source and target rectangles match, and black pixels are left out, so the fill shows
        // through them.
        TransparentBlt(dc, 12, 12, 282, 351, picture, 12, 12, 282, 351, RGB(0, 0, 0));
        SelectObject(picture, old);
    }
    if (picture) DeleteDC(picture);
    osui::gfx::Graphics graphics(dc);
    for (const PageText& t : look.texts)
        DrawMenuText(&graphics, t.size, t.face.c_str(), t.text.c_str(), osui::gfx::RectF(t.x, t.y, t.width, t.height),
                     t.kind, false);
    return TRUE;
}

void CAccountPage::ExitPage() {
    if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->ShowWindow(SW_HIDE);
    OnCancel();
}

// Without a shelf the key itself is shown.
std::wstring CAccountPage::Text(const wchar_t* key) const {
    return m_pShelf ? m_pShelf->m_pBrowser->Text(key) : std::wstring(key);
}

void CAccountPage::Tell(const std::wstring& text) const {
    QvMessageBox(text.c_str(), QuorvelUtil::FS::GetAppName().c_str(), MB_ICONEXCLAMATION | MB_TOPMOST);
}

void CAccountPage::TellRefusal(const wchar_t* key) const {
    if (key && *key) Tell(Text(key));
}

// Escape and Alt+F4 are swallowed so that the dialog's default handling cannot close the page.
// Return is swallowed too, after running the page's action if ReturnAction gives a nonzero one.
BOOL CAccountPage::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_BUTTON_CLICKED) return RunAction(static_cast<int>(msg->lParam)), TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (const int action = ReturnAction()) RunAction(action);
        return TRUE;
    }
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == kVkF4) return TRUE;
    return CDialogEx::PreTranslateMessage(msg);
}

// Catches button messages that are sent rather than posted and so bypass PreTranslateMessage. A
// posted one is consumed there and does not run its action twice.
LRESULT CAccountPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) return RunAction(static_cast<int>(lParam)), 0;
    return CDialogEx::WindowProc(msg, wParam, lParam);
}
