// The edit keys as a person presses them on the desktop: the toolkit's key events on the window, through
// the layer's key and character delivery, into a single-line, a multi-line and a number field. Delete
// removes the character after the caret, Backspace the one before it, and no control character (the
// toolkit hands Delete over as "\x7f", Tab as "\t", Escape as "\x1b") becomes text.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "osui/Controls.h"
#include "wbtesting_ui/UiTest.h"
#include "OwnerOnDesktop.h"

namespace {

struct Field {
    const char* name;
    DWORD style;
    const wchar_t* start;  // caret after the first character
};

struct Press {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;  // what the toolkit gives as the key's text
};

constexpr Field kFields[] = {
    {"single-line", 0, L"abc"},
    {"multi-line", ES_MULTILINE | ES_WANTRETURN, L"abc"},
    {"number", ES_NUMBER, L"123"},
};

constexpr Press kPresses[] = {
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f"},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01"},
    {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, "\x7f"},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
};

// What the field holds after the press, with the caret after the first character of `start`.
std::wstring Expected(const Field& f, const Press& p) {
    const std::wstring s = f.start;
    if (p.key == Qt::Key_Delete) return s.substr(0, 1) + s.substr(2);
    if (p.key == Qt::Key_Backspace && p.modifiers == Qt::NoModifier) return s.substr(1);
    if (p.key == Qt::Key_Return && (f.style & ES_MULTILINE)) return s.substr(0, 1) + L"\r\n" + s.substr(1);
    return s;
}

class EditKeysTest : public OwnerOnDesktopTest<> {
protected:
    HWND MakeField(const Field& f) {
        HWND edit = CreateWindowExW(0, WC_EDIT, f.start, WS_CHILD | WS_VISIBLE | f.style, 10, 10, 300, 120,
                                    owner.m_hWnd, 9100, nullptr);
        ::SetFocus(edit);
        ::SendMessage(edit, EM_SETSEL, 1, 1);
        RunUntilIdle();
        return edit;
    }
    void PressOnDesktop(const Press& p) {
        QKeyEvent down(QEvent::KeyPress, p.key, p.modifiers, QString::fromLatin1(p.text));
        QKeyEvent up(QEvent::KeyRelease, p.key, p.modifiers, QString::fromLatin1(p.text));
        QApplication::sendEvent(native, &down);
        QApplication::sendEvent(native, &up);
        RunUntilIdle();
    }
    static std::wstring TextOf(HWND edit) {
        wchar_t text[64] = {};
        ::GetWindowTextW(edit, text, 64);
        return text;
    }
};

TEST_F(EditKeysTest, EditKeysInEveryKindOfField) {
    for (const Field& f : kFields) {
        for (const Press& p : kPresses) {
            HWND edit = MakeField(f);
            PressOnDesktop(p);
            EXPECT_EQ(TextOf(edit), Expected(f, p)) << f.name << " field, " << p.name;
            ::DestroyWindow(edit);
        }
    }
}

// Text put in by the program (a paste, a replace) keeps its letters and loses its control characters;
// line breaks stay only in a multi-line field.
TEST_F(EditKeysTest, ReplacedTextLosesControlCharacters) {
    const std::wstring pasted = L"x\x7f\x01\ty\r\nz";
    const struct {
        Field field;
        const wchar_t* expected;
    } cases[] = {
        {kFields[0], L"axyzbc"},
        {kFields[1], L"axy\r\nzbc"},
        {{"number", ES_NUMBER, L"12"}, L"12"},
    };
    for (const auto& c : cases) {
        HWND edit = MakeField(c.field);
        ::SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
        EXPECT_EQ(TextOf(edit), c.expected) << c.field.name;
        ::DestroyWindow(edit);
    }
}

}  // namespace
