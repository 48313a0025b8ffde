#pragma once
// The borderless child dialog holding one pie chart window with the settings of the answer chart
// (white background, tilt 35, 60 pixels deep, every slice exploded). Votes arrive through AddValue.
#include <string>

#include "osui/Dialogs.h"
#include "pollroom/PieChartWnd.h"

inline constexpr UINT kPieChartDialogId = 5095;

class WB_EXPORT C3DPieChartDlg : public CDialog {
public:
    C3DPieChartDlg();
    ~C3DPieChartDlg() override;

    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void CreateChart(int left, int top, int right, int bottom);
    // +1 when a device chooses `label`, −1 when it takes the choice back; a slice at 0 is removed.
    void AddValue(const std::wstring& label, int delta);

    CPieChartWnd pieChart;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
};
