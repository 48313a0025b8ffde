// The statistics as a person reaches them from the host: the Response menu's entry and the script's
// "response statistics" words.
#include <sstream>
#include <vector>

#include "Response.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Window.h"
#include "pollroom/InterActive.h"
#include "pollroom/StatisticsDialog.h"

namespace {

// Recognises the statistics window by its query button and tabs together; null when none is open.
CStatisticsDlg* StatisticsDialog() {
    for (HWND top : osui::TopLevelWindows())
        if (GetDlgItem(top, kStatsQuery) && GetDlgItem(top, kStatsTabs))
            return dynamic_cast<CStatisticsDlg*>(CWnd::FromHandle(top));
    return nullptr;
}

// Values come in the order the pie's container yields them, which is the order a "slices" line
// must use.
std::vector<double> SliceValues(CStatisticsDlg& dialog) {
    std::vector<double> values;
    for (const auto& [key, slice] : dialog.Pie().pieChart.slices) values.push_back(slice->value);
    return values;
}

// Chooses the type combo's entry `index`, as its drop list does.
void ChooseType(CStatisticsDlg& dialog, int index) {
    const HWND combo = GetDlgItem(dialog.m_hWnd, kStatsTypeCombo);
    SendMessage(combo, CB_SETCURSEL, WPARAM(index), 0);
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand; without it
    // the dialog would not learn of the new type.
    SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(kStatsTypeCombo, CBN_SELCHANGE), LPARAM(combo));
}

}  // namespace

void Response::OpenStatistics() {
    CInterActive::GetInstance()->RunInterActive(IRS_MODE_STATISTICS, 0);
}

bool Response::Statistics(const std::string& line) {
    std::istringstream in(line);
    std::string what;
    in >> what;
    // Lets a dialog opened just before finish appearing, since every word needs it visible.
    osui::PumpUntilIdle();
    CStatisticsDlg* dialog = StatisticsDialog();
    if (!dialog || !dialog->IsWindowVisible()) return false;
    if (what == "query") {
        SendMessage(GetDlgItem(dialog->m_hWnd, kStatsQuery), BM_CLICK, 0, 0);
        osui::PumpUntilIdle();
    }
    // The comparison doubles as the index: "answers" gives entry 1, "attendance" entry 0.
    if (what == "attendance" || what == "answers") ChooseType(*dialog, what == "answers");
    if (what == "close") {
        // Cleared so that only a report sent after this point can confirm the closing.
        lastMode_ = {0, 0};
        SendMessage(GetDlgItem(dialog->m_hWnd, kStatsClose), BM_CLICK, 0, 0);
        osui::PumpUntilIdle();
        return lastMode_ == std::pair<intptr_t, intptr_t>{IRS_MODE_STATISTICS, 1};
    }
    osui::PumpUntilIdle();
    if (what != "slices") return what == "query" || what == "attendance" || what == "answers";
    std::vector<double> want;
    // Reads until a number fails: "slices 3 2" wants exactly 3 then 2. The pie is compared once,
    // without waiting, and no numbers match an empty pie.
    for (double value = 0; in >> value;) want.push_back(value);
    return SliceValues(*dialog) == want;
}
