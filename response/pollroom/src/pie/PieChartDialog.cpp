// The pie chart dialog: one chart window with the answer chart's settings, fed vote by vote.
#include "pollroom/PieChartDialog.h"

#include "osui/Gdi.h"
#include "osui/Messages.h"

namespace {

// 347 x 214 dialog units of "MS Shell Dlg" 8 points: 6 x 13 pixels per 4 x 8 units.
constexpr int kWidth = 347 * 6 / 4, kHeight = 214 * 13 / 8;

// Registers the template once per process through a function-local static; later calls do nothing.
void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_CHILD | WS_SYSMENU;
        t.rect = {0, 0, kWidth, kHeight};
        osui::RegisterDialogTemplate(kPieChartDialogId, t);
        return true;
    }();
    (void)registered;
}

}  // namespace

C3DPieChartDlg::C3DPieChartDlg() = default;

C3DPieChartDlg::~C3DPieChartDlg() {
    // The chart is a child of this window, so it is destroyed first; a null handle is skipped.
    if (pieChart.m_hWnd) pieChart.DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

BOOL C3DPieChartDlg::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CDialog::Create(templateId, parent);
}

BOOL C3DPieChartDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}

void C3DPieChartDlg::CreateChart(int left, int top, int right, int bottom) {
    pieChart.Create(L"", RECT{left, top, right, bottom}, this, 1);
    pieChart.backgroundColor = RGB(255, 255, 255);
    pieChart.Invalidate();
    pieChart.tiltAngle = 35;
    pieChart.Invalidate();
    // SetDepth and ExplodeAll measure the pie area, so the chart window has to exist and the tilt
    // be set by now.
    pieChart.SetDepth(60);
    pieChart.ExplodeAll();
}

void C3DPieChartDlg::AddValue(const std::wstring& label, int delta) {
    if (PieSlice* slice = pieChart.FindSlice(label)) {
        // Votes add up per label: 1 and then -1 give 0, which removes the slice, because
        // SetSliceValue refuses 0.
        const double sum = slice->value + delta;
        if (sum == 0)
            pieChart.RemoveSlice(slice->key);
        else
            pieChart.SetSliceValue(slice, sum);
        return;
    }
    // Refuses an empty label or a delta that is not above 0; colour 0 asks for palette colours.
    pieChart.AddSlice(label, label, 0, delta);
    // The explosion is stored per slice in pixels, so the new slice needs its own.
    pieChart.ExplodeAll();
}

BOOL C3DPieChartDlg::PreTranslateMessage(MSG* msg) {
    // Repaints the chart on a left press, then lets the message go on as usual.
    if (msg->message == WM_LBUTTONDOWN && pieChart.m_hWnd) pieChart.Invalidate(TRUE);
    return CDialog::PreTranslateMessage(msg);
}

void C3DPieChartDlg::OnLButtonDown(UINT flags, POINT pt) {
    Invalidate();
    CDialog::OnLButtonDown(flags, pt);
}

void C3DPieChartDlg::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT c{};
    GetClientRect(&c);
    HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
    ::FillRect(dc, &c, white);
    ::DeleteObject(white);
    ::EndPaint(m_hWnd, &ps);
}
