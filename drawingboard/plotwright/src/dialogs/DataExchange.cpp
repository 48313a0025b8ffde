/*
 * Converts values between controls and variables, in the single direction chosen when the exchange
 * object is built. Loading formats a value and writes it to the control; saving reads the
 * control's text or state, parses it where needed and only then assigns the variable. The bounded
 * overloads build on the plain ones and add a range check when saving. Fields are handled in call
 * order, so the first bad field decides which message appears.
 */
#include "dialogs/DataExchange.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "dialogs/BoardMessages.h"
#include "oscore/Text.h"
#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Window.h"

namespace plotwright {
namespace {

const wchar_t* const kNotANumber = L"请键入一个数。";
const wchar_t* const kNotAnInteger = L"请键入一个整数。";

// Text made only of blanks comes back empty, which both parsers then reject.
std::wstring trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return {};
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The whole text as one integer (surrounding blanks allowed), as the class library reads a field.
bool parseInteger(const std::wstring& text, int& out) {
    const std::wstring t = trimmed(text);
    if (t.empty()) return false;
    wchar_t* end = nullptr;
    // A successful wcstol leaves errno alone, so an old ERANGE would otherwise count against this
    // field.
    errno = 0;
    const long value = std::wcstol(t.c_str(), &end, 10);
    // wcstol stops at the first character it cannot use, so "12a" and "3.5" leave end before the
    // terminator and are rejected. The INT bounds matter where long is wider than int.
    if (*end != L'\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseNumber(const std::wstring& text, float& out) {
    const std::wstring t = trimmed(text);
    if (t.empty()) return false;
    // Numbers are read in the C locale: only ASCII digits, sign, point and exponent count.
    const std::string narrow = os::ToUtf8(t);
    char* end = nullptr;
    errno = 0;
    // As with integers, the whole text must be consumed: "2.5cm" stops at "c" and fails, and
    // "1e400" fails through ERANGE. The output stays untouched on failure.
    const double value = std::strtod(narrow.c_str(), &end);
    if (*end != '\0' || errno == ERANGE) return false;
    out = static_cast<float>(value);
    return true;
}

std::wstring rangeMessage(const std::wstring& low, const std::wstring& high, const wchar_t* kind) {
    return L"“请填入一个在" + low + L"和" + high + L"之间的" + kind + L"。”";
}

}  // namespace

std::wstring formatNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
    return os::FromUtf8(buffer);
}

std::wstring integerRangeMessage(int minimum, int maximum) {
    return rangeMessage(std::to_wstring(minimum), std::to_wstring(maximum), L"整数");
}

std::wstring numberRangeMessage(float minimum, float maximum) {
    return rangeMessage(formatNumber(minimum), formatNumber(maximum), L"数字");
}

std::wstring DataExchange::itemText(int id) const {
    HWND item = GetDlgItem(dialog_, id);
    const int length = GetWindowTextLengthW(item);
    // The extra character is room for the terminator that GetWindowTextW writes; the resize below
    // removes it again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(item, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

void DataExchange::setItemText(int id, const std::wstring& text) const {
    SetWindowTextW(GetDlgItem(dialog_, id), text.c_str());
}

// failed_ is set before the message is shown, so ready() is already false while it is up.
// Selecting the whole text lets the next keystroke replace the bad entry.
void DataExchange::fail(int id, const std::wstring& message) {
    failed_ = true;
    showBoardMessage(dialog_, message, MB_OK | MB_ICONEXCLAMATION);
    if (HWND item = GetDlgItem(dialog_, id)) {
        SetFocus(item);
        SendMessage(item, EM_SETSEL, 0, -1);
    }
}

void DataExchange::text(int id, std::string& value) {
    if (!ready()) return;
    if (save_)
        value = os::ToCp936(itemText(id));
    else
        setItemText(id, os::FromCp936(value));
}

void DataExchange::integer(int id, int& value) {
    if (!ready()) return;
    if (!save_) {
        setItemText(id, std::to_wstring(value));
        return;
    }
    int read = 0;
    if (!parseInteger(itemText(id), read)) return fail(id, kNotAnInteger);
    value = read;
}

void DataExchange::integer(int id, int& value, int minimum, int maximum) {
    // The plain overload loads or parses first. If parsing failed, ready() is now false and no
    // second message follows; on load the value is shown without a range check.
    integer(id, value);
    if (!ready() || !save_) return;
    // Both bounds are allowed: with 0 and 10, 10 passes and 11 fails. The rejected 11 is already
    // in the variable by then, so callers must look at failed() before using it.
    if (value < minimum || value > maximum) fail(id, integerRangeMessage(minimum, maximum));
}

void DataExchange::number(int id, float& value) {
    if (!ready()) return;
    if (!save_) {
        setItemText(id, formatNumber(value));
        return;
    }
    float read = 0;
    if (!parseNumber(itemText(id), read)) return fail(id, kNotANumber);
    value = read;
}

void DataExchange::number(int id, float& value, float minimum, float maximum) {
    number(id, value);
    if (!ready() || !save_) return;
    if (value < minimum || value > maximum) fail(id, numberRangeMessage(minimum, maximum));
}

void DataExchange::check(int id, bool& value) {
    if (!ready()) return;
    HWND item = GetDlgItem(dialog_, id);
    // Only BST_CHECKED counts as true, so an indeterminate box is saved as false.
    if (save_)
        value = SendMessage(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
    else
        SendMessage(item, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The order of ids defines the stored number: with three buttons and the second one checked,
// saving gives 1. Loading sets or clears each button explicitly, because BM_SETCHECK does not
// clear the others; a value of -1 clears them all.
void DataExchange::radio(std::initializer_list<int> ids, int& value) {
    if (!ready()) return;
    int index = 0;
    if (save_) value = -1;
    for (int id : ids) {
        HWND item = GetDlgItem(dialog_, id);
        if (save_ && SendMessage(item, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        if (!save_) SendMessage(item, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        ++index;
    }
}

void DataExchange::listIndex(int id, int& value) {
    if (!ready()) return;
    HWND item = GetDlgItem(dialog_, id);
    // CB_GETCURSEL returns CB_ERR, which is -1, when nothing is selected, and loading -1 clears
    // the selection.
    if (save_)
        value = static_cast<int>(SendMessage(item, CB_GETCURSEL, 0, 0));
    else
        SendMessage(item, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void fillDecimalList(HWND dialog, int id, bool withFullPrecision) {
    HWND list = GetDlgItem(dialog, id);
    // Emptying the list first keeps repeated calls from adding duplicates. It also drops the
    // selection, so fill the list before listIndex loads it.
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* item : {L"1", L"0.1", L"0.01", L"0.001"})
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    if (withFullPrecision) SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"0....01"));
}

}  // namespace plotwright
