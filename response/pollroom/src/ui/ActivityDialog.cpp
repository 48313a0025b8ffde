#include "pollroom/ActivityDialog.h"

#include "osui/Graphics.h"
#include "pollroom/IrsSession.h"
#include "ui/Ui.h"

CActivityDialog::CActivityDialog(int width, int height, unsigned picture)
    : m_nWidth(width), m_nHeight(height), m_pBackground(BitmapFromPngResource(picture)) {}

CActivityDialog::~CActivityDialog() {
    delete m_pBackground;
}

BOOL CActivityDialog::OnEraseBkgnd(HDC dc) {
    return pollroom::ui::PaintBackground(m_hWnd, dc, m_pBackground) ? TRUE : CDialog::OnEraseBkgnd(dc);
}

void CActivityDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    pollroom::ui::KeepSize(m_hWnd, m_nWidth, m_nHeight, cx, cy);
}
