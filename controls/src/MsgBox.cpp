// The skinned message box and the timed note.
#include "widgetry/MsgBox.h"

#include "artbank/PicRes.h"
#include "groundwork/DrawUtil.h"
#include "osui/App.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "widgetry/Library.h"

namespace {

// Shows a skinned box, either as a question with buttons or as a note that a timer ends. The
// exported calls fill in text, caption and style, then run the box modally through RunBox.
// OnInitDialog decodes the style, loads the pictures, makes the buttons and composes everything in
// a memory DC before copying it to the window. A button's message or the timer then ends the box,
// and the value given to EndDialog is what QvMessageBox returns.
constexpr int kButtonY = 155, kButtonWidth = 86, kButtonHeight = 42;
constexpr POINT kIconAt{20, 68};

struct BoxButton {
    const wchar_t* key;
    int id;
    int x;
};

// The buttons of each button set (flags & 0x0F); sets 7 to 15 have none.
std::vector<BoxButton> ButtonSet(int set) {
    // Neighbouring buttons start 101 apart, the width of 86 plus a gap of 15, as in 20, 121, 222.
    switch (set) {
        case 0:
            return {{L"OK", IDOK, 130}};
        case 1:
            return {{L"OK", IDOK, 90}, {L"Cancel", IDCANCEL, 191}};
        case 2:
            return {{L"Abort", IDABORT, 20}, {L"Retry", IDRETRY, 121}, {L"Ignore", IDIGNORE, 222}};
        case 3:
            return {{L"YES", IDYES, 20}, {L"NO", IDNO, 121}, {L"Cancel", IDCANCEL, 222}};
        case 4:
            return {{L"YES", IDYES, 90}, {L"NO", IDNO, 191}};
        case 5:
            return {{L"Retry", IDRETRY, 70}, {L"Cancel", IDCANCEL, 171}};
        case 6:
            return {{L"Cancel", IDCANCEL, 20}, {L"Retry", IDRETRY, 121}, {L"Continue", 8, 222}};
        default:
            return {};
    }
}

// A PNG of the picture module as a premultiplied bitmap (null when missing).
void LoadPng(UINT id, HBITMAP& bitmap) {
    // The old bitmap is freed first, so loading into the same member again does not leak it.
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
    std::string bytes;
    CImage image;
    if (LoadPictureBytes(GetHInstance(), id, L"png", bytes)) image.LoadFromMemory(bytes.data(), bytes.size());
    CImageToBmp(image, bitmap);
}

osui::gfx::RectF Layout(int x, int y, int w, int h) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

UINT MsgBoxIconPng(UINT flags) {
    // The whole masked value is compared, so 0x30 takes the default picture just as 0 does. Flags
    // 0x24 give 0x20 here, hence 30808, while the low digit 4 picks the YES and NO buttons.
    switch (flags & 0xF0) {
        case 0x10:
            return 30809;
        case 0x20:
            return 30808;
        case 0x40:
            return 30807;
        default:
            return 30806;
    }
}

CMsgBoxDlg::CMsgBoxDlg(CWnd* parent) : CDialogEx(kMsgBoxTemplate, parent) {}

CMsgBoxDlg::~CMsgBoxDlg() {
    // The buttons go first, while the background bitmap and memory DC handed to them in SetBtnList
    // still exist.
    DeleteAllButton(m_lstButtons);
    if (m_hBkBmp) DeleteObject(m_hBkBmp);
    if (m_hIconBmp) DeleteObject(m_hIconBmp);
    if (m_hDlgMemDC) DeleteDC(m_hDlgMemDC);
    m_lstBtnInfo.clear();
}

void CMsgBoxDlg::GetBtnType(UINT flags) {
    m_nBtnSet = static_cast<int>(flags & 0x0F);
    m_nIconFlags = static_cast<int>(flags & 0xF0);
    m_nIconPngID = MsgBoxIconPng(flags);
}

BOOL CMsgBoxDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowText(m_strCaption);
    HDC dc = GetDC(m_hWnd);
    // Must come before GetPic, which needs the icon number decoded here.
    GetBtnType(m_nStyle);
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2 - kMsgBoxWidth / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2 - kMsgBoxHeight / 2;
    SetWindowPos(HWND_TOPMOST, x, y, kMsgBoxWidth, kMsgBoxHeight, SWP_NOACTIVATE);
    m_hDlgMemDC = CreateCompatibleDC(dc);
    GetPic(kMsgBoxBackgroundPng, m_nIconPngID);
    PaintTransBkgnd(this, dc, m_hDlgMemDC, m_hBkBmp, 0, 0, 0);
    // The buttons are given the background bitmap and the memory DC, so both must be ready by now;
    // PaintBkground in turn needs the buttons.
    SetBtnList();
    ReleaseDC(m_hWnd, dc);
    PaintBkground();
    if (IsNote()) {
        SetTimer(kMsgBoxNoteTimer, 100);
        m_nElapsed = 0;
    }
    // A box that waits for its answer takes the keys itself: Return is OK, Escape Cancel (its picture
    // buttons keep both from their dialogs). A passing note leaves them where they are.
    if (m_nStyle == MSGBOX_TIMED_MODELESS) return TRUE;
    ::SetFocus(m_hWnd);
    // FALSE tells the dialog manager that the focus is already set, so it does not move it to a
    // control.
    return FALSE;
}

void CMsgBoxDlg::GetPic(UINT background, UINT icon) {
    LoadPng(background, m_hBkBmp);
    LoadPng(icon, m_hIconBmp);
}

void CMsgBoxDlg::SetBtnList() {
    // A note gets the single OK button whatever the low digit of its style says.
    for (const BoxButton& b : ButtonSet(IsNote() ? 0 : m_nBtnSet)) {
        tagBUTINFO record;
        record.nID = b.id;
        record.strKey = b.key;
        record.nPngNormal = record.nPngDisable = kMsgBoxButtonPng;
        record.nPngPressed = record.nPngHover = kMsgBoxButtonPressedPng;
        record.x = b.x, record.y = kButtonY, record.cx = kButtonWidth, record.cy = kButtonHeight;
        m_lstBtnInfo.push_back(record);
    }
    // The records stay in m_lstBtnInfo after this call, because ShowText takes each label's place
    // from them.
    AddBtnList(m_lstBtnInfo, m_lstButtons, this, m_hBkBmp, m_hDlgMemDC, nullptr, 0);
    for (CPngButton* button : m_lstButtons) {
        const std::wstring text = GetText(button->m_strTextKey.c_str());
        button->SetTooltip(text.c_str());
        button->SetBtnText(text);
        button->SetAlign(ALIGN_CENTER);
    }
}

void CMsgBoxDlg::PaintBkground() {
    HDC dc = GetDC(m_hWnd);
    // Buttons are drawn before the text, or they would cover their labels. The window gets the
    // finished picture in one copy.
    DrawPngButton(m_hDlgMemDC, m_lstButtons, 1);
    ShowText();
    PaintTransDC(this, dc, m_hDlgMemDC, 0, 0);
    ReleaseDC(m_hWnd, dc);
}

void CMsgBoxDlg::ShowText() {
    {
        // The inner block ends this object before the icon and button labels are drawn on the same
        // DC.
        osui::gfx::Graphics graphics(m_hDlgMemDC);
        graphics.SetTextRenderingHint(osui::gfx::TextRenderingHintAntiAliasGridFit);
        DrawMenuText(&graphics, 18, L"Tahoma", m_strCaption.c_str(), Layout(20, 25, 200, 50), 9, false);
        // Text normally starts at x 100, clear of the icon at x 20; the modal note has no icon and
        // starts at 40.
        const auto textRect =
            m_nStyle == MSGBOX_TIMED_MODAL ? Layout(40, 85, 250, 60) : Layout(100, 85, 220, 60);
        DrawMenuText(&graphics, 13, L"Tahoma", m_strMsg.c_str(), textRect, 10, false);
    }
    if (!IsNote()) PaintPic(m_hIconBmp, m_hDlgMemDC, RECT{kIconAt.x, kIconAt.y, kIconAt.x, kIconAt.y});
    auto record = m_lstBtnInfo.begin();
    // Buttons and records are walked in step, so both lists must keep the same order. The lone OK
    // button at x 130 gets a label area from 130 to 216 and from 155 to 197.
    for (CPngButton* button : m_lstButtons) {
        if (record == m_lstBtnInfo.end()) break;
        button->DrawTransText(
            RECT{record->x, record->y, record->x + kButtonWidth, record->y + kButtonHeight});
        ++record;
    }
}

LRESULT CMsgBoxDlg::OnNcHitTest(POINT) {
    // The whole surface counts as a title bar, which lets the user drag the box without a caption.
    return HTCAPTION;
}

void CMsgBoxDlg::OnPaint() {
    PAINTSTRUCT ps{};
    // Nothing is drawn here, but the pair marks the window as painted; without it WM_PAINT would
    // keep coming.
    BeginPaint(m_hWnd, &ps);
    EndPaint(m_hWnd, &ps);
}

BOOL CMsgBoxDlg::OnEraseBkgnd(HDC) {
    return TRUE;
}

void CMsgBoxDlg::EndNote() {
    KillTimer(kMsgBoxNoteTimer);
    // EndDialog is meant for modal dialogs, so the modeless note has to be destroyed instead.
    if (m_nStyle == MSGBOX_TIMED_MODELESS)
        DestroyWindow();
    else
        EndDialog(IDOK);
}

BOOL CMsgBoxDlg::PreTranslateMessage(MSG* msg) {
    // This hook sees queued messages, so the click must be posted to the box, not sent. Its lParam
    // becomes the result of the modal run, except in a note, which ends with IDOK.
    if (msg->message == WM_BUTTON_CLICKED && msg->hwnd == m_hWnd) {
        if (IsNote())
            EndNote();
        else
            EndDialog(msg->lParam);
        return TRUE;
    }
    return CDialogEx::PreTranslateMessage(msg);
}

void CMsgBoxDlg::OnTimer(uintptr_t id) {
    if (id == kMsgBoxNoteTimer) {
        m_nElapsed += 100;
        // Time is counted in ticks of 100 ms, so a limit of 250 ends the note on the third tick,
        // and 0 or less on the first.
        if (m_nElapsed >= m_nTimeOut) EndNote();
    }
    CDialogEx::OnTimer(id);
}

void CMsgBoxDlg::CloseDlg() {
    KillTimer(kMsgBoxNoteTimer);
    EndDialog(IDOK);
}

namespace {

// Runs the box modally with this library's resources current.
int RunBox(CMsgBoxDlg& box) {
    widgetry::LibraryResources resources;
    return static_cast<int>(box.DoModal());
}

}  // namespace

extern "C" {

int QvMessageBox(const wchar_t* text, const wchar_t* caption, UINT flags) {
    CMsgBoxDlg box(nullptr);
    box.m_strMsg = text ? text : L"";
    box.m_strCaption = caption ? caption : L"";
    box.m_nStyle = flags;
    return RunBox(box);
}

// Blocks the caller until the note times out or is clicked away; the result is dropped.
void QvToolTip(const wchar_t* text, const wchar_t* caption, int lifeMs) {
    CMsgBoxDlg box(AfxGetMainWnd());
    box.m_strMsg = text ? text : L"";
    box.m_strCaption = caption ? caption : L"";
    box.m_nStyle = MSGBOX_TIMED_MODAL;
    box.m_nTimeOut = lifeMs;
    RunBox(box);
}

void GetDllInstance(HMODULE* current, HMODULE* own) {
    if (current) *current = AfxGetResourceHandle();
    if (own) *own = widgetry::Module();
}

void QvStartTip() {}
void QvCloseStartTip() {}

}  // extern "C"
