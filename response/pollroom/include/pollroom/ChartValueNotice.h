#pragma once
// The record behind WM_CHART_ADD_VALUE (2024): the vote and answer-result windows post one per change
// to the bar chart dialog, with its address in wParam and the change in lParam. The receiving window
// owns the record from the post on and deletes it (handled or still queued when it is destroyed).
#include <string>

#include "interfaces/HostMessages.h"
#include "oscore/Export.h"
#include "osui/Types.h"

struct ChartValueNotice {
    std::wstring label;  // the answer label
    int change = 0;      // +1 when a device chooses the label, -1 when it takes the choice back
};

// Allocates a record and posts it to `chart`; a post that fails frees the record. False then.
WB_EXPORT bool PostChartValue(HWND chart, const std::wstring& label, int change);
