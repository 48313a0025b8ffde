#pragma once
// The live bar chart of a vote: a borderless child dialog (template 5284) that owns one 3D bar chart
// with one series, one bar per answer label with the labels in the legend. Its owner fills it with
// SetChartData and changes bars by UpdateBar or by posting WM_CHART_ADD_VALUE (PostChartValue).
#include <memory>
#include <string>
#include <vector>

#include "osui/Dialogs.h"
#include "pollroom/ChartValueNotice.h"
#include "pollroom/Graph.h"

inline constexpr UINT kChartDialogId = 5284;

class WB_EXPORT CIRSChartDialog : public CDialog {
public:
    CIRSChartDialog();
    ~CIRSChartDialog() override;

    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;  // Enter never closes the dialog

    // Title, kind 3D bar, range 0..20 in steps of 5, a legend entry and a bar of 0 per label; the
    // entries and bars beyond the labels' count stay. Does not paint.
    void SetChartData(const std::wstring& title, const std::vector<std::wstring>& labels);
    // Sets bar `index` to `value` (lifting the axis end to value + 10 when it no longer fits); with
    // `remove` and a value of 0 or below, the bar, its legend entry and its label go together.
    void UpdateBar(int index, int value, BOOL remove);
    void AddBar(int index);
    BOOL AddLabel(const std::wstring& label);
    void RemoveLabel(int position);
    // WM_CHART_ADD_VALUE: takes the record in wParam (and deletes it), lParam the change. Answers 1.
    LRESULT OnAddValue(WPARAM wParam, LPARAM lParam);

    const CGraph* Graph() const { return m_graph.get(); }
    CGraph* Graph() { return m_graph.get(); }
    const CGraphSeries* Series() const { return m_series; }
    const std::vector<std::wstring>& Labels() const { return m_labels; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnDestroy() override;

private:
    void Repaint();
    void FreeQueuedNotices();

    std::unique_ptr<CGraph> m_graph;
    CGraphSeries* m_series = nullptr;  // owned by m_graph
    std::vector<std::wstring> m_labels;
};
