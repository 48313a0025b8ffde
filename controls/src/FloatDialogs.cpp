// The front window over an owner, and the picture tab of a hidden panel.
#include "widgetry/FloatDialogs.h"

#include "artbank/PicRes.h"
#include "osui/Gdi.h"
#include "osui/Image.h"
#include "osui/Input.h"
#include "widgetry/ButtonList.h"

namespace {
// Handles two dialogs: a layered window laid over its owner, and a small draggable picture that
// stands in for a hidden panel. CreateOverOwner makes the first and fits it to the owner through
// FollowOwner; its OK and Cancel also send WM_CLOSE to the parent. The second tells a click from a
// drag by m_bMoved, which a press clears and a window move sets.
constexpr DWORD kModalFrameStyle = 0x80;  // DS_MODALFRAME
}

// ---- CForeDialogBase ----

void CForeDialogBase::FollowOwner() {
    if (!m_pParentWnd || !::IsWindow(m_hWnd)) return;
    RECT r{};
    m_pParentWnd->GetWindowRect(&r);
    SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
}

BOOL CForeDialogBase::CreateOverOwner() {
    if (!Create(m_nIDHelp, m_pParentWnd)) return FALSE;
    FollowOwner();
    return TRUE;
}

BOOL CForeDialogBase::OnInitDialog() {
    CDialog::OnInitDialog();
    ModifyStyle(WS_CAPTION | WS_THICKFRAME | kModalFrameStyle, WS_POPUP);
    ModifyStyleEx(WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME, WS_EX_LAYERED);
    // The layered style has to be set before this call. Without LWA_ALPHA the alpha of 0 is
    // ignored, so pixels of m_clrKey vanish and the rest stay opaque.
    SetLayeredWindowAttributes(m_hWnd, m_clrKey, 0, LWA_COLORKEY);
    return TRUE;
}

void CForeDialogBase::OnOK() {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_CLOSE);
    CDialog::OnOK();
}

void CForeDialogBase::OnCancel() {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_CLOSE);
    CDialog::OnCancel();
}

// ---- CHideDialog ----

CHideDialog::~CHideDialog() {
    if (m_hPicture) DeleteObject(m_hPicture);
    if (m_hMemDC) DeleteDC(m_hMemDC);
}

BOOL CHideDialog::OnInitDialog() {
    CDialogEx::OnInitDialog();
    CImage image;
    std::string bytes;
    if (LoadPictureBytes(GetHInstance(), kHideDialogPng, L"png", bytes))
        image.LoadFromMemory(bytes.data(), bytes.size());
    m_nWidth = image.GetWidth();
    m_nHeight = image.GetHeight();
    CImageToBmp(image, m_hPicture);
    SetWindowPos(HWND_TOPMOST, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_HIDEWINDOW);
    HDC dc = GetDC(m_hWnd);
    if (m_hMemDC) DeleteDC(m_hMemDC);
    m_hMemDC = CreateCompatibleDC(dc);
    PaintTransBkgnd(this, dc, m_hMemDC, m_hPicture, 0, 0, 0);
    ReleaseDC(m_hWnd, dc);
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CHideDialog::OnLButtonDown(UINT, POINT pt) {
    m_bMoved = FALSE;
    SetCapture();
    m_ptPress = pt;
}

void CHideDialog::OnMove(int, int) {
    m_bMoved = TRUE;
}

void CHideDialog::OnMouseMove(UINT flags, POINT pt) {
    if (!(flags & MK_LBUTTON) || (pt.x == m_ptPress.x && pt.y == m_ptPress.y)) return;
    RECT r{};
    GetWindowRect(&r);
    // Moving by the offset from the press keeps the grabbed point under the cursor: pressed at x
    // 10 and now at 15, a window at 100 goes to 105, where the cursor is at 10 again.
    SetWindowPos(nullptr, r.left + pt.x - m_ptPress.x, r.top + pt.y - m_ptPress.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
}

void CHideDialog::OnLButtonUp(UINT, POINT) {
    ReleaseCapture();
    if (m_bMoved) return;
    ShowWindow(SW_HIDE);
    if (CWnd* panel = GetParent()) panel->ShowWindow(SW_SHOW);
    // Left set so that a release without a new press does not show the panel again.
    m_bMoved = TRUE;
}
