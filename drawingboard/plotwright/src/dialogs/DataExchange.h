#pragma once
// The data exchange of every dialog and panel of the board: fields move between controls and members
// when a dialog opens (load) and when it is read (save). A save that meets a field it cannot take shows
// the field's message, gives that control the focus and fails; every later field is then left alone,
// so nothing continues after a message.
#include "oscore/Export.h"
#include <initializer_list>
#include <string>

#include "osui/Types.h"

namespace plotwright {

class WB_EXPORT DataExchange {
public:
    DataExchange(HWND dialog, bool save) : dialog_(dialog), save_(save) {}

    bool saving() const { return save_; }
    bool failed() const { return failed_; }

    // Texts in the code page of the figure kit (expressions, names, labels).
    void text(int id, std::string& value);
    // Integer fields: "请键入一个整数。" when the text is not one; with bounds, the integer range message.
    void integer(int id, int& value);
    void integer(int id, int& value, int minimum, int maximum);
    // Number fields, shown with up to 6 significant digits: "请键入一个数。"; with bounds, the number
    // range message.
    void number(int id, float& value);
    void number(int id, float& value, float minimum, float maximum);
    void check(int id, bool& value);
    // A group of radio buttons: the index of the checked one (-1 for none).
    void radio(std::initializer_list<int> ids, int& value);
    // A list or drop-down list: the selected item's index (-1 for none).
    void listIndex(int id, int& value);

private:
    bool ready() const { return !failed_; }
    void fail(int id, const std::wstring& message);
    std::wstring itemText(int id) const;
    void setItemText(int id, const std::wstring& text) const;

    HWND dialog_;
    bool save_;
    bool failed_ = false;
};

// The board's number and bound texts: up to 6 significant digits ("0.333333", "30", "1e+07").
WB_EXPORT std::wstring formatNumber(float value);
// The range messages with their bounds.
WB_EXPORT std::wstring integerRangeMessage(int minimum, int maximum);
WB_EXPORT std::wstring numberRangeMessage(float minimum, float maximum);

// The decimal-places lists: "1", "0.1", "0.01", "0.001" (0 to 3 decimals), and for the lists that
// carry it a fifth item "0....01" (full precision).
WB_EXPORT void fillDecimalList(HWND dialog, int id, bool withFullPrecision);

}  // namespace plotwright
