#pragma once
// The time picker ("SysDateTimePick32" in time format with spin buttons): hours, minutes and seconds
// shown as "HH:mm:ss", one field chosen at a time (a click on it, or Left/Right), Up/Down change it,
// held within a range of times of day. Each change tells the parent with WM_NOTIFY DTN_DATETIMECHANGE.
#include <string>

#include "oscore/Export.h"
#include "osui/Controls.h"

inline constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);

class WB_EXPORT CDateTimeCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Only the time format "HH:mm:ss" is drawn; another format is kept but shows the same.
    void SetFormat(const std::wstring& format) { format_ = format; }
    // The time of day in seconds, held within the range.
    void SetTime(int hours, int minutes, int seconds);
    // False when no time is set.
    bool GetTime(int& hours, int& minutes, int& seconds) const;
    void SetRange(int firstSecond, int lastSecond);
    int Field() const { return field_; }  // 0 hours, 1 minutes, 2 seconds
    std::wstring Text() const;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;

private:
    void Step(int direction);
    int seconds_ = -1;  // -1: none
    int first_ = 0, last_ = 24 * 3600 - 1;
    int field_ = 0;
    std::wstring format_ = L"HH:mm:ss";
};
