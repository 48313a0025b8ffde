#pragma once
// The parent window of a picker under test: it counts the picker's change notices.
#include "osui/TimePicker.h"
#include "osui/Window.h"

class PickerParent : public CWnd {
public:
    int changes = 0;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
        changes += reinterpret_cast<const NMHDR*>(lParam)->code == DTN_DATETIMECHANGE;
        return TRUE;
    }
};
