// The edit control's clipboard and undo, pressed as a person presses them on the desktop (the modifier
// key held down, then the letter, through the toolkit's key events) or sent as messages, with the
// layer's own clipboard (offscreen: the toolkit's clipboard of this process).
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "osui/Clipboard.h"
#include "osui/Controls.h"
#include "osui/RichEdit.h"
#include "wbtesting_ui/UiTest.h"
#include "OwnerOnDesktop.h"

namespace {

constexpr int kFieldId = 9200;

struct Chord {
    Qt::Key modifier;  // Qt::Key_unknown: none
    Qt::Key key;
};

constexpr Chord kCtrlA{Qt::Key_Control, Qt::Key_A}, kCtrlC{Qt::Key_Control, Qt::Key_C},
    kCtrlX{Qt::Key_Control, Qt::Key_X}, kCtrlV{Qt::Key_Control, Qt::Key_V}, kCtrlZ{Qt::Key_Control, Qt::Key_Z},
    kCtrlInsert{Qt::Key_Control, Qt::Key_Insert}, kShiftDelete{Qt::Key_Shift, Qt::Key_Delete},
    kShiftInsert{Qt::Key_Shift, Qt::Key_Insert};

// The parent counts the edit's notices.
class Parent : public CWnd {
public:
    int changes = 0, maxText = 0;

protected:
    LRESULT WindowProc(UINT m, WPARAM wp, LPARAM lp) override {
        if (m == WM_COMMAND && LOWORD(wp) == kFieldId) {
            if (HIWORD(wp) == EN_CHANGE) ++changes;
            if (HIWORD(wp) == EN_MAXTEXT) ++maxText;
        }
        return CWnd::WindowProc(m, wp, lp);
    }
};

class EditClipboardTest : public OwnerOnDesktopTest<Parent> {
protected:
    void TearDown() override {
        for (HWND f : fields) ::DestroyWindow(f);
        UiTest::TearDown();
    }
    // A field holding `text` with [first, last) selected, and the keys.
    HWND Field(const wchar_t* text, DWORD style = 0, size_t first = 0, size_t last = 0, const wchar_t* kind = WC_EDIT) {
        HWND edit = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, 10, 10 + 30 * int(fields.size()),
                                    300, 24, owner.m_hWnd, kFieldId, nullptr);
        fields.push_back(edit);
        ::SetFocus(edit);
        ::SendMessage(edit, EM_SETSEL, first, LPARAM(last));
        RunUntilIdle();
        owner.changes = owner.maxText = 0;
        return edit;
    }
    // One key event, handled before the next comes (the layer's key state is the one of the moment
    // the toolkit delivered the key, not of the queued message).
    void Send(QEvent::Type type, Qt::Key key, const char* text = "") {
        QKeyEvent e(type, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(native, &e);
        RunUntilIdle();
    }
    void Press(const Chord& c) {
        if (c.modifier != Qt::Key_unknown) Send(QEvent::KeyPress, c.modifier);
        Send(QEvent::KeyPress, c.key);
        Send(QEvent::KeyRelease, c.key);
        if (c.modifier != Qt::Key_unknown) Send(QEvent::KeyRelease, c.modifier);
    }
    static void PutOnClipboard(const std::wstring& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        osui::SetClipboardText(text);
        CloseClipboard();
    }
    static void PutRtfOnClipboard(const std::string& rtf) {
        ASSERT_TRUE(OpenClipboard(nullptr));  // beside the text put there before
        osui::SetClipboardBytes(RegisterClipboardFormatW(L"Rich Text Format"), std::vector<uint8_t>(rtf.begin(), rtf.end()));
        CloseClipboard();
    }
    static std::wstring TextOf(HWND edit) {
        wchar_t text[128] = {};
        ::GetWindowTextW(edit, text, 128);
        return text;
    }
    static std::wstring Clipboard() { return osui::GetClipboardText().value_or(L"<none>"); }
    std::vector<HWND> fields;
};

// Each row: a field, what the clipboard holds first, a chord, and what the field and the clipboard
// hold after it, with the EN_CHANGE notices sent.
TEST_F(EditClipboardTest, ClipboardKeysInEveryKindOfField) {
    const struct {
        const char* name;
        const wchar_t* text;
        DWORD style;
        size_t first, last;
        const wchar_t* clipboard;
        Chord chord;
        const wchar_t* expectedText;
        const wchar_t* expectedClipboard;
        int changes;
    } cases[] = {
        {"Ctrl+C copies the selection", L"Anna Berg", 0, 5, 9, L"old", kCtrlC, L"Anna Berg", L"Berg", 0},
        {"Ctrl+Insert copies", L"Anna Berg", 0, 0, 4, L"old", kCtrlInsert, L"Anna Berg", L"Anna", 0},
        {"nothing selected copies nothing", L"Anna", 0, 2, 2, L"old", kCtrlC, L"Anna", L"old", 0},
        {"Ctrl+X cuts", L"Anna Berg", 0, 4, 9, L"old", kCtrlX, L"Anna", L" Berg", 1},
        {"Shift+Delete cuts", L"Anna Berg", 0, 0, 5, L"old", kShiftDelete, L"Berg", L"Anna ", 1},
        {"Ctrl+V pastes at the caret", L"AB", 0, 1, 1, L"xy", kCtrlV, L"AxyB", L"xy", 1},
        {"Shift+Insert pastes", L"AB", 0, 2, 2, L"xy", kShiftInsert, L"ABxy", L"xy", 1},
        {"a paste replaces the selection", L"Anna Berg", 0, 0, 4, L"Clara", kCtrlV, L"Clara Berg", L"Clara", 1},
        {"a number field keeps the digits", L"12", ES_NUMBER, 2, 2, L"3 a4\r\n5", kCtrlV, L"12345", L"3 a4\r\n5", 1},
        {"a single line drops line breaks", L"", 0, 0, 0, L"one\ntwo", kCtrlV, L"onetwo", L"one\ntwo", 1},
        {"a multi-line field keeps them", L"", ES_MULTILINE, 0, 0, L"one\ntwo\r\nthree", kCtrlV,
         L"one\r\ntwo\r\nthree", L"one\ntwo\r\nthree", 1},
        {"read-only copies", L"Anna Berg", ES_READONLY, 0, 4, L"old", kCtrlC, L"Anna Berg", L"Anna", 0},
        {"read-only does not cut", L"Anna Berg", ES_READONLY, 0, 4, L"old", kCtrlX, L"Anna Berg", L"old", 0},
        {"read-only does not paste", L"Anna Berg", ES_READONLY, 0, 4, L"old", kCtrlV, L"Anna Berg", L"old", 0},
        {"a password is not copied", L"secret", ES_PASSWORD, 0, 6, L"old", kCtrlC, L"secret", L"old", 0},
        {"a password is not cut", L"secret", ES_PASSWORD, 0, 6, L"old", kCtrlX, L"secret", L"old", 0},
        {"a password field takes a paste", L"", ES_PASSWORD, 0, 0, L"pin", kCtrlV, L"pin", L"pin", 1},
    };
    for (const auto& c : cases) {
        PutOnClipboard(c.clipboard);
        HWND edit = Field(c.text, c.style, c.first, c.last);
        Press(c.chord);
        EXPECT_EQ(TextOf(edit), c.expectedText) << c.name;
        EXPECT_EQ(Clipboard(), c.expectedClipboard) << c.name;
        EXPECT_EQ(owner.changes, c.changes) << c.name;
    }
}

// Text from another program may hold control characters (DEL, SOH, VT): every kind of field drops
// them as it takes a paste, and keeps its own line breaks and tabs.
TEST_F(EditClipboardTest, APasteDropsControlCharactersInEveryKindOfField) {
    const wchar_t* pasted = L"a\x7f" L"b\x01" L"c\x0b" L"d\te\r\nf";
    const struct {
        const char* name;
        const wchar_t* kind;
        DWORD style;
        const char* rtf;  // on the clipboard beside the text, or nullptr
        const wchar_t* expected;
    } cases[] = {
        {"a single-line edit", WC_EDIT, 0, nullptr, L"abcdef"},
        {"a multi-line edit", WC_EDIT, ES_MULTILINE, nullptr, L"abcde\r\nf"},
        {"a rich edit, plain text", RICHEDIT_CLASS, ES_MULTILINE, nullptr, L"abcd\te\r\nf"},
        {"a rich edit, rich text", RICHEDIT_CLASS, ES_MULTILINE, "{\\rtf1 a\\u127?b\\'01c\\tab d\\line e}",
         L"abc\td\ve"},
        {"a combo's field", WC_COMBOBOX, CBS_DROPDOWN, nullptr, L"abcdef"},
    };
    for (const auto& c : cases) {
        PutOnClipboard(pasted);
        if (c.rtf) PutRtfOnClipboard(c.rtf);
        HWND field = Field(L"", c.style, 0, 0, c.kind);
        Press(kCtrlV);
        EXPECT_EQ(TextOf(field), c.expected) << c.name;
    }
}

// What a teacher does: select all in one field, copy, go to another and paste.
TEST_F(EditClipboardTest, CopiedTextPastesIntoAnotherField) {
    HWND name = Field(L"Jonas M\u00fcller");
    Press(kCtrlA);
    Press(kCtrlC);
    HWND other = Field(L"To: ", 0, 4, 4);
    Press(kCtrlV);
    EXPECT_EQ(TextOf(other), L"To: Jonas M\u00fcller");
    EXPECT_EQ(TextOf(name), L"Jonas M\u00fcller");
}

TEST_F(EditClipboardTest, PasteAtTheLengthLimitKeepsWhatFitsAndSaysSo) {
    HWND edit = Field(L"123", ES_NUMBER, 3, 3);
    ::SendMessage(edit, EM_LIMITTEXT, 5, 0);
    PutOnClipboard(L"4567");
    Press(kCtrlV);
    EXPECT_EQ(TextOf(edit), L"12345");
    EXPECT_EQ(owner.maxText, 1);
    EXPECT_EQ(owner.changes, 1);
}

// The messages do what the keys do: WM_CLEAR deletes without touching the clipboard.
TEST_F(EditClipboardTest, MessagesCopyCutPasteAndClear) {
    PutOnClipboard(L"old");
    HWND edit = Field(L"Anna Berg", 0, 0, 5);
    ::SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_EQ(Clipboard(), L"Anna ");
    ::SendMessage(edit, EM_SETSEL, 4, 9);
    ::SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(TextOf(edit), L"Anna");
    EXPECT_EQ(Clipboard(), L" Berg");
    ::SendMessage(edit, EM_SETSEL, 0, 0);
    ::SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), L" BergAnna");
    ::SendMessage(edit, EM_SETSEL, 0, 5);
    ::SendMessage(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(TextOf(edit), L"Anna");
    EXPECT_EQ(Clipboard(), L" Berg");
    EXPECT_EQ(owner.changes, 3);
}

// One undo step: the text before the last change comes back, and undoing the undo redoes. Typing on
// in one place is one change.
TEST_F(EditClipboardTest, UndoSwapsBackTheTextBeforeTheLastChange) {
    PutOnClipboard(L"Clara");
    HWND edit = Field(L"Anna Berg", 0, 0, 4);
    EXPECT_FALSE(::SendMessage(edit, EM_CANUNDO, 0, 0)) << "a new text has nothing to undo";
    Press(kCtrlV);
    ASSERT_EQ(TextOf(edit), L"Clara Berg");
    EXPECT_TRUE(::SendMessage(edit, EM_CANUNDO, 0, 0));
    Press(kCtrlZ);
    EXPECT_EQ(TextOf(edit), L"Anna Berg");
    DWORD first = 0, last = 0;
    ::SendMessage(edit, EM_GETSEL, WPARAM(&first), LPARAM(&last));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 4u) << "the selection before the paste is back";
    Press(kCtrlZ);
    EXPECT_EQ(TextOf(edit), L"Clara Berg") << "undo of the undo redoes";
    EXPECT_TRUE(::SendMessage(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(TextOf(edit), L"Anna Berg");
    EXPECT_EQ(owner.changes, 4);

    ::SendMessage(edit, EM_SETSEL, 9, 9);
    for (const auto& [key, text] : {std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_B, "b"}}) {
        Send(QEvent::KeyPress, key, text);
        Send(QEvent::KeyRelease, key);
    }
    ASSERT_EQ(TextOf(edit), L"Anna Bergab");
    ::SendMessage(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), L"Anna Berg") << "the typed run is one change";

    ::SendMessage(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(::SendMessage(edit, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(::SendMessage(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(TextOf(edit), L"Anna Berg");

    ::SendMessage(edit, EM_REPLACESEL, TRUE, LPARAM(L"!"));
    EXPECT_TRUE(::SendMessage(edit, EM_CANUNDO, 0, 0)) << "a replacement that may be undone";
    ::SendMessage(edit, EM_REPLACESEL, FALSE, LPARAM(L"?"));
    EXPECT_FALSE(::SendMessage(edit, EM_CANUNDO, 0, 0)) << "a replacement that may not";
    ::SetWindowTextW(edit, L"new");
    EXPECT_FALSE(::SendMessage(edit, EM_CANUNDO, 0, 0)) << "a new text forgets the undo step";
}

TEST_F(EditClipboardTest, ReadOnlyHasNoUndo) {
    HWND edit = Field(L"Anna", 0, 4, 4);
    ::SendMessage(edit, EM_REPLACESEL, TRUE, LPARAM(L"!"));
    ::SendMessage(edit, EM_SETREADONLY, TRUE, 0);
    EXPECT_FALSE(::SendMessage(edit, EM_CANUNDO, 0, 0));
    Press(kCtrlZ);
    EXPECT_EQ(TextOf(edit), L"Anna!");
}

}  // namespace
