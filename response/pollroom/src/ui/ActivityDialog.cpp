/*
 * Gives the activity windows their shared frame: a background picture, a fixed size and picture
 * buttons made on demand. The base class owns the bitmap and releases the buttons when the window
 * is destroyed; the full-screen variant adds a window and a memory device context, which it gives
 * back before handing on to the base.
 */
#include "pollroom/ActivityDialog.h"

#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Screens.h"
#include "pollroom/IrsSession.h"
#include "ui/Ui.h"

CActivityDialog::CActivityDialog(int width, int height, unsigned picture)
    : m_nWidth(width), m_nHeight(height), m_pBackground(BitmapFromPngResource(picture)) {}

CActivityDialog::~CActivityDialog() {
    delete m_pBackground;
}

pollroom::ui::PictureButtons& CActivityDialog::Buttons() {
    if (!m_pButtons) m_pButtons = std::make_unique<pollroom::ui::PictureButtons>();
    return *m_pButtons;
}

// The buttons go first, since unhooking them and returning their device context needs the window.
void CActivityDialog::OnDestroy() {
    if (m_pButtons) m_pButtons->Release();
    CDialog::OnDestroy();
}

LRESULT CActivityDialog::StaticOverBackground(WPARAM dc, COLORREF text) const {
    if (!m_pBackground) return 0;
    SetTextColor(reinterpret_cast<HDC>(dc), text);
    SetBkMode(reinterpret_cast<HDC>(dc), TRANSPARENT);
    // A stock brush, so nobody has to delete it.
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

// Without a picture the default erasing takes over.
BOOL CActivityDialog::OnEraseBkgnd(HDC dc) {
    return pollroom::ui::PaintBackground(m_hWnd, dc, m_pBackground) ? TRUE : CDialog::OnEraseBkgnd(dc);
}

void CActivityDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    pollroom::ui::KeepSize(m_hWnd, m_nWidth, m_nHeight, cx, cy);
}

CFullScreenDialog::CFullScreenDialog(unsigned picture)
    : CActivityDialog(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), picture) {}

BOOL CFullScreenDialog::OnInitDialog() {
    CActivityDialog::OnInitDialog();
    SetWindowPos(HWND_TOPMOST, 0, 0, m_nWidth, m_nHeight, SWP_NOACTIVATE);
    m_hWindowDc = ::GetDC(m_hWnd);
    m_hMemoryDc = CreateCompatibleDC(m_hWindowDc);
    return TRUE;
}

// The base call comes last, because ReleaseDC needs the window.
void CFullScreenDialog::OnDestroy() {
    if (m_hMemoryDc) DeleteDC(m_hMemoryDc);
    if (m_hWindowDc) ::ReleaseDC(m_hWnd, m_hWindowDc);
    m_hWindowDc = m_hMemoryDc = nullptr;
    CActivityDialog::OnDestroy();
}
