#include "cloudshelf/ProgressWindows.h"

#include <algorithm>
#include <cmath>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "cloudagent/ClientInterface.h"
#include "cloudshelf/ResourceBrowser.h"
#include "osui/Graphics.h"
#include "osui/Image.h"
#include "osui/Window.h"
#include "widgetry/ButtonList.h"
#include "widgetry/Buttons.h"

namespace {

constexpr UINT kFrameBackgroundPng = 4084;
constexpr UINT kProgressBackgroundPng = 4039;
constexpr UINT kProgressBarPng = 4040;
constexpr UINT kCancelPng = 4041;
constexpr UINT kCancelPressedPng = 4042;
constexpr int kTransferWidth = 309, kTransferHeight = 155;
constexpr int kWaitingSize = 413, kWaitingHeight = 450;

void RegisterTemplates() {
    static const bool registered = [] {
        DialogTemplate popup;
        popup.style = WS_POPUP;
        popup.rect = {0, 0, kTransferWidth, kTransferHeight};
        osui::RegisterDialogTemplate(kProgressTemplate, popup);
        DialogTemplate frame;
        frame.style = WS_POPUP | WS_SYSMENU;
        frame.rect = {0, 0, 306, 374};
        osui::RegisterDialogTemplate(kParentTemplate, frame);
        return true;
    }();
    (void)registered;
}

void FreeDC(HDC& dc) {
    if (dc) DeleteDC(dc);
    dc = nullptr;
}

}  // namespace

int ProgressBarWidth(int64_t total, int64_t done) {
    if (done == total) return kProgressBarFull;
    if (total <= 0) return 0;
    return static_cast<int>(std::clamp<int64_t>(done * kProgressBarFull / total, 0, kProgressBarFull));
}

// ---- spinner ----

BOOL CGDIProgress::CreateSpinner(int x, int y, CWnd* parent) {
    m_pParent = parent;
    m_rect = {x, y, x + 30, y + 30};
    m_fCenterX = m_fCenterY = 15;
    Create(L"STATIC", L"", WS_CHILD | 0x0000000D, m_rect, parent, 1);
    ShowWindow(SW_SHOW);
    m_color = 0xFF00FF00;
    m_nInterval = 250;
    return TRUE;
}

void CGDIProgress::BuildTables(int count) {
    m_colors.assign(static_cast<size_t>(count), m_color);
    if (m_bFade)
        for (int i = 1; i < count; ++i)
            m_colors[static_cast<size_t>(i)] = (m_color & 0x00FFFFFF) | (static_cast<uint32_t>(i * (255 / count)) << 24);
    const int n = count <= 0 ? 10 : count;
    const double step = 360.0 / n;
    m_angles.assign(static_cast<size_t>(n), step);
    for (int i = 1; i < n; ++i) m_angles[static_cast<size_t>(i)] = m_angles[static_cast<size_t>(i - 1)] + step;
}

void CGDIProgress::SetSpinner(int count, int radius, int thickness, int innerRadius) {
    if (count != m_nCount && count > 0) {
        m_nCount = count;
        BuildTables(count);
        if (m_hWnd) Invalidate();
    }
    m_nThickness = thickness > 0 ? thickness : 4;
    m_nInnerRadius = innerRadius > 0 ? innerRadius : 8;
    m_nOuterRadius = radius > 0 ? radius : 10;
    const int size = m_nThickness + 2 * m_nOuterRadius + 2;
    m_rect.right = m_rect.left + size;
    m_rect.bottom = m_rect.top + size;
    m_fCenterX = m_fCenterY = static_cast<float>(size / 2);
    if (m_hWnd) {
        SetWindowPos(nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER);
        Invalidate(TRUE);
    }
}

void CGDIProgress::DrawSpinner() {
    if (m_nCount < 1 || !m_hWnd) return;
    HDC dc = GetDC(m_hWnd);
    if (!dc) return;
    {
        osui::gfx::Graphics graphics(dc);
        graphics.SetSmoothingMode(osui::gfx::SmoothingModeHighQuality);
        const int alphaStep = 255 / m_nCount;
        const COLORREF under = GetPixel(dc, 1, 1);
        const uint32_t back = (GetRValue(under) << 16) | (GetGValue(under) << 8) | GetBValue(under);
        auto stroke = [&](int j, uint32_t argb) {
            osui::gfx::Pen pen(osui::gfx::Color(argb), static_cast<float>(m_nThickness));
            pen.SetStartCap(osui::gfx::LineCapRound);
            pen.SetEndCap(osui::gfx::LineCapRound);
            const double theta = m_angles[static_cast<size_t>(j)] * M_PI / 180.0;
            const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
            graphics.DrawLine(&pen, m_fCenterX + m_nInnerRadius * c, m_fCenterY + m_nInnerRadius * s,
                              m_fCenterX + m_nOuterRadius * c, m_fCenterY + m_nOuterRadius * s);
        };
        for (int i = 0; i < m_nCount; ++i)
            stroke((m_nStep + i) % m_nCount, back | (static_cast<uint32_t>(255 - i * alphaStep) << 24));
        for (int i = 0; i < m_nCount; ++i) stroke((m_nStep + i) % m_nCount, m_colors[static_cast<size_t>(i)]);
    }
    ReleaseDC(m_hWnd, dc);
}

void CGDIProgress::OnTimer(uintptr_t id) {
    if (id == 1 && m_nCount > 0) {
        m_nStep = (m_nStep + 1) % m_nCount;
        DrawSpinner();
    }
    Default();
}

void CGDIProgress::OnPaint() {
    PAINTSTRUCT ps;
    BeginPaint(m_hWnd, &ps);
    EndPaint(m_hWnd, &ps);
}

// ---- progress dialog ----

CProgressBar::CProgressBar() : CDialogEx(kProgressTemplate) {
    RegisterTemplates();
    osui::gfx::Image* image = nullptr;
    if (ImageFromIDResource(kProgressBarPng, L"PNG", image)) m_pBarImage = image;
}

CProgressBar::~CProgressBar() {
    if (m_hBackground) DeleteObject(m_hBackground);
    FreeDC(m_hButtonDC);
    FreeDC(m_hLayerDC);
    delete m_pBarImage;
    if (m_pCancel && m_pCancel->m_hWnd) m_pCancel->DestroyWindow();
    if (m_spinner.m_hWnd) m_spinner.DestroyWindow();
}

BOOL CProgressBar::OnInitDialog() {
    CDialogEx::OnInitDialog();
    HDC dc = GetDC(m_hWnd);
    RECT cancel;
    if (m_nLook == 0) {
        MoveWindow(m_nAnchorX - 71, m_nAnchorY, kTransferWidth, kTransferHeight);
        LoadPngBitmap(m_hBackground, kProgressBackgroundPng);
        cancel = {113, 102, 196, 138};
    } else {
        MoveWindow(m_nAnchorX, m_nAnchorY, kWaitingSize, kWaitingHeight);
        ModifyStyleEx(0, WS_EX_LAYERED);
        SetLayeredWindowAttributes(m_hWnd, 0, 200, LWA_ALPHA);
        cancel = {190, 390, 273, 426};
    }
    ShowWindow(SW_SHOW);
    m_hButtonDC = CreateCompatibleDC(dc);
    m_hLayerDC = CreateCompatibleDC(dc);
    CreateCancelButton(cancel);
    Invalidate(TRUE);
    UpdateWindow();
    m_spinner.CreateSpinner(210, 200, this);
    SetTimer(kProgressStartTimer, 10);
    ReleaseDC(m_hWnd, dc);
    return TRUE;
}

void CProgressBar::CreateCancelButton(const RECT& rect) {
    m_pCancel = std::make_unique<CPngButton>();
    m_pCancel->m_hResInst = GetHInstance();
    m_pCancel->m_bMemDCMode = m_nLook == 0;
    m_pCancel->m_hLayerDC = m_nLook == 0 ? m_hLayerDC : m_hButtonDC;
    m_pCancel->m_hBkBitmap = m_hBackground;
    m_pCancel->Create(L"", 0x5000000B, rect, this, kProgressCancelId);
    m_pCancel->InitButPNG(kCancelPng, kCancelPressedPng, kCancelPressedPng, kCancelPng, 0);
    m_pCancel->m_nPosX = rect.left;
    m_pCancel->m_nPosY = rect.top;
    const std::wstring text = GetText(L"Cancel");
    m_pCancel->SetBtnText(text);
    m_pCancel->m_strTextKey = L"Cancel";
}

void CProgressBar::PaintBackground() {
    HDC dc = GetDC(m_hWnd);
    HBITMAP surface = CreateCompatibleBitmap(dc, kTransferWidth, kTransferHeight);
    SelectObject(m_hLayerDC, surface);
    HDC source = CreateCompatibleDC(dc);
    if (m_hBackground && SelectObject(source, m_hBackground)) {
        AlphaBlend(m_hLayerDC, 0, 0, kTransferWidth, kTransferHeight, source, 0, 0, kTransferWidth, kTransferHeight,
                   BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
        if (!(GetExStyle() & WS_EX_LAYERED)) ModifyStyleEx(0, WS_EX_LAYERED);
        RECT window;
        GetWindowRect(&window);
        POINT at{window.left, window.top}, origin{0, 0};
        SIZE size{kTransferWidth, kTransferHeight};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 254, AC_SRC_ALPHA};
        UpdateLayeredWindow(m_hWnd, dc, &at, &size, m_hLayerDC, &origin, 0, &blend, ULW_ALPHA);
    }
    DeleteDC(source);
    ReleaseDC(m_hWnd, dc);
    if (m_pCancel && m_pCancel->m_hWnd) m_pCancel->Invalidate();
}

void CProgressBar::SetProgress(int total, int done) {
    std::lock_guard guard(m_lock);
    if (!m_hWnd) return;
    HDC dc = GetDC(m_hWnd);
    if (!dc) return;
    m_nLastTotal = total;
    m_nLastDone = done;
    m_nLastWidth = ProgressBarWidth(total, done);
    if (m_pBarImage && m_hLayerDC) {
        osui::gfx::Graphics graphics(m_hLayerDC);
        graphics.DrawImage(m_pBarImage, 15.0f, 71.0f, static_cast<float>(m_nLastWidth), 23.0f);
    }
    RECT window;
    GetWindowRect(&window);
    POINT at{window.left, window.top}, origin{0, 0};
    SIZE size{window.right - window.left, window.bottom - window.top};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 254, AC_SRC_ALPHA};
    if (m_nLook == 0) UpdateLayeredWindow(m_hWnd, dc, &at, &size, m_hLayerDC, &origin, 0, &blend, ULW_ALPHA);
    ReleaseDC(m_hWnd, dc);
}

void CProgressBar::StartSpinner() {
    std::lock_guard guard(m_lock);
    m_spinner.SetSpinner(9, 51, 20, 50);
    if (m_spinner.m_nCount > 0) m_spinner.SetTimer(1, static_cast<UINT>(m_spinner.m_nInterval));
    KillTimer(kProgressStartTimer);
}

void CProgressBar::OnCancelButton() {
    m_bCancelled = 1;
    if (m_pClient) m_pClient->Exit();
}

LRESULT CProgressBar::OnProgressClose() {
    if (m_nLook == 1) {
        m_spinner.KillTimer(1);
        m_spinner.m_nStep = 0;
    }
    EndDialog(1);
    return 1;
}

BOOL CProgressBar::OnEraseBkgnd(HDC dc) {
    if (m_nLook == 1) {
        RECT all{0, 0, kWaitingSize, kWaitingHeight};
        HBRUSH brush = CreateSolidBrush(0xF1F0F2);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    return TRUE;
}

void CProgressBar::OnTimer(uintptr_t id) {
    if (m_nLook == 0) {
        PaintBackground();
        KillTimer(kProgressStartTimer);
    } else {
        StartSpinner();
    }
    (void)id;
    Default();
}

BOOL CProgressBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kProgressCancelId) {
        OnCancelButton();
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

LRESULT CProgressBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PROGRESS_CLOSE) return OnProgressClose();
    if (msg == 1224) return 1;
    if (msg == WM_BUTTON_CLICKED && static_cast<int>(lParam) == kProgressCancelId) {
        OnCancelButton();
        return 1;
    }
    // Escape and Return do not end the dialog: only the close notice does.
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) return 0;
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

// ---- page frame ----

CParentDlg::CParentDlg() : CDialogEx(kParentTemplate) { RegisterTemplates(); }

CParentDlg::~CParentDlg() {
    FreeDC(m_hMemDC);
    if (m_hBackground) DeleteObject(m_hBackground);
}

BOOL CParentDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    HDC dc = GetDC(m_hWnd);
    m_hMemDC = CreateCompatibleDC(dc);
    LoadPngBitmap(m_hBackground, kFrameBackgroundPng);
    MoveWindow(10, 10, 306, 374);
    ReleaseDC(m_hWnd, dc);
    return TRUE;
}

intptr_t CParentDlg::RunPage(int originX, int originY) {
    if (m_nKind < 1 || m_nKind > 7 || !m_pages[m_nKind]) return 0;
    return m_pages[m_nKind]->RunPage(m_hBackground, originX, originY);
}

BOOL CParentDlg::OnEraseBkgnd(HDC) { return TRUE; }

void CParentDlg::OnMove(int x, int y) {
    Default();
    SetWindowPos(HWND_TOP, x, y, 0, 0, SWP_NOSIZE);
}
