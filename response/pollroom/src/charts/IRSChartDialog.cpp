// The live bar chart dialog and the WM_CHART_ADD_VALUE record.
#include "pollroom/IRSChartDialog.h"

#include <algorithm>
#include <climits>

#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Messages.h"

namespace {

// 400 x 268 dialog units of "MS Shell Dlg" 8 points: 6 x 13 pixels per 4 x 8 units.
constexpr int kWidth = 400 * 6 / 4, kHeight = 268 * 13 / 8;

void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_CHILD | WS_SYSMENU;
        t.rect = {0, 0, kWidth, kHeight};
        osui::RegisterDialogTemplate(kChartDialogId, t);
        return true;
    }();
    (void)registered;
}

}  // namespace

// Ownership of the notice follows the message: a successful post hands it to OnAddValue, or to
// FreeQueuedNotices if the window goes first; a failed post leaves it here to be deleted. The
// change travels in LPARAM as well, and that is the copy OnAddValue reads.
bool PostChartValue(HWND chart, const std::wstring& label, int change) {
    if (!chart) return false;  // a null window would make it a thread message nobody frees
    auto* notice = new ChartValueNotice{label, change};
    if (::PostMessage(chart, WM_CHART_ADD_VALUE, reinterpret_cast<WPARAM>(notice), static_cast<LPARAM>(change)))
        return true;
    delete notice;
    return false;
}

CIRSChartDialog::CIRSChartDialog() = default;

CIRSChartDialog::~CIRSChartDialog() {
    if (m_hWnd) DestroyWindow();
}

BOOL CIRSChartDialog::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CDialog::Create(templateId, parent);
}

BOOL CIRSChartDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_graph = std::make_unique<CGraph>();
    m_series = new CGraphSeries;
    m_graph->AddSeries(m_series);
    SetChartData(L"mschart test", {L"A"});
    return TRUE;
}

BOOL CIRSChartDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CIRSChartDialog::SetChartData(const std::wstring& title, const std::vector<std::wstring>& labels) {
    if (!m_graph) return;
    if (&labels != &m_labels) m_labels = labels;
    m_graph->SetGraphTitle(title);
    m_graph->SetGraphType(GRAPH_BAR_3D);
    m_graph->SetValueRange(0, 20, 5);
    // A label's position serves as its legend index and its bar index alike; OnAddValue relies on
    // this when it turns a found label into a bar number.
    for (size_t i = 0; i < labels.size(); ++i) {
        m_graph->SetLegendText(static_cast<int>(i), labels[i]);
        m_series->SetData(static_cast<int>(i), 0);
    }
    m_graph->AddSeries(m_series);
}

void CIRSChartDialog::UpdateBar(int index, int value, BOOL remove) {
    if (!m_graph) return;
    // The axis grows but never shrinks here: with a top of 20, a value of 25 raises it to 35. Near
    // INT_MAX the ten extra units would overflow, so the top stops at INT_MAX.
    if (m_graph->valueMax < value) m_graph->SetValueRange(0, value > INT_MAX - 10 ? INT_MAX : value + 10, 5);
    // With `remove` set, a value of 0 or less takes the bar away; without it the bar stays and
    // shows the value, which lets a new label start at 0.
    if (value <= 0 && remove) {
        // The bar, its legend entry and its label go together, or nothing goes.
        if (index >= 0 && index < m_graph->legend.GetCount() && m_series->FindData(index)) {
            m_series->RemoveData(index);
            m_graph->legend.RemoveLegendText(index);
            RemoveLabel(index);
        }
    } else {
        m_series->SetData(index, value);
    }
    m_graph->SetGroupSize(m_series->GetDataCount());
    Repaint();
}

void CIRSChartDialog::AddBar(int index) {
    if (!m_graph) return;
    if (m_graph->valueMax < 0) m_graph->SetValueRange(0, 10, 5);
    m_series->SetData(index, 0);
    m_graph->SetGroupSize(m_series->GetDataCount());
    Repaint();
}

BOOL CIRSChartDialog::AddLabel(const std::wstring& label) {
    if (!m_graph) return FALSE;
    // The count of bars is the first free index, so it is read before AddBar adds one. With bars 0
    // to 2 present, the new label gets 3.
    const int n = m_series->GetDataCount();
    m_graph->SetLegendText(n, label);
    AddBar(n);
    return TRUE;
}

void CIRSChartDialog::RemoveLabel(int position) {
    if (position >= 0 && position < static_cast<int>(m_labels.size())) m_labels.erase(m_labels.begin() + position);
}

LRESULT CIRSChartDialog::OnAddValue(WPARAM wParam, LPARAM lParam) {
    const std::unique_ptr<ChartValueNotice> notice(reinterpret_cast<ChartValueNotice*>(wParam));
    if (!notice || !m_graph) return 1;
    const int change = static_cast<int>(lParam);
    const auto found = std::find(m_labels.begin(), m_labels.end(), notice->label);
    if (found != m_labels.end()) {
        const int i = static_cast<int>(found - m_labels.begin());
        // A choice taken back arrives as a negative change: 1 with -1 gives 0, and UpdateBar then
        // removes the bar and its label together.
        UpdateBar(i, m_series->GetData(i) + change, TRUE);
        return 1;
    }
    if (change < 0) return 1;  // taking back a choice nobody made changes nothing
    AddLabel(notice->label);
    const int n = m_series->GetDataCount();
    UpdateBar(n - 1, m_series->GetData(n - 1) + change, FALSE);
    // AddLabel fills only the legend and the series, so the label itself is added here, at the
    // same position as its bar.
    m_labels.push_back(notice->label);
    return 1;
}

LRESULT CIRSChartDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHART_ADD_VALUE) return OnAddValue(wParam, lParam);
    return CDialog::WindowProc(msg, wParam, lParam);
}

void CIRSChartDialog::OnPaint() {
    // BeginPaint and EndPaint clear the update region, without which WM_PAINT would keep coming;
    // the drawing goes through the window DC that Repaint gets for itself.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    Repaint();
    ::EndPaint(m_hWnd, &ps);
}

void CIRSChartDialog::OnDestroy() {
    // Must run while the window still exists, as the queue is searched by its handle.
    FreeQueuedNotices();
    CDialog::OnDestroy();
}

// A hidden chart paints when it is shown (WM_PAINT), not at every change.
void CIRSChartDialog::Repaint() {
    if (!m_graph || !m_hWnd || !IsWindowVisible()) return;
    HDC dc = ::GetDC(m_hWnd);
    m_graph->DrawGraph(dc);
    ::ReleaseDC(m_hWnd, dc);
}

void CIRSChartDialog::FreeQueuedNotices() {
    MSG msg;
    while (::PeekMessage(&msg, m_hWnd, WM_CHART_ADD_VALUE, WM_CHART_ADD_VALUE, PM_REMOVE))
        delete reinterpret_cast<ChartValueNotice*>(msg.wParam);
}
