// The rich-edit control as a person and its parent use it: typing, keys and mouse selection, undo of a
// replace, the clipboard, streams, formats, display lines and the notices of the event mask.
#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>
#include <cstring>

#include "osui/Clipboard.h"
#include "osui/Input.h"
#include "osui/Window.h"
#include "osui/RichEdit.h"
#include "osui/Rtf.h"
#include "osui/Screens.h"
#include "osui/Scroll.h"
#include "wbtesting_ui/UiTest.h"
#include "../window/OwnerOnDesktop.h"

namespace {

using namespace wbtesting;
using namespace osui::rich;

// The parent: records the notices and answers EN_MSGFILTER with `dropInput`.
class Parent : public CWnd {
public:
    // Every WM_NOTIFY code lands here in order of arrival, EN_MSGFILTER included. EN_CHANGE comes
    // as WM_COMMAND instead and is counted in `changes`, so it never appears in this list.
    std::vector<UINT> notices;
    std::vector<CHARRANGE> selections;
    std::vector<RECT> resizes;
    int changes = 0;
    bool dropInput = false;

protected:
    // NMHDR is the first member of SELCHANGE and REQRESIZE, so one lParam can be read as either
    // once the code has told which it is. The answer 1 to EN_MSGFILTER makes the control drop the
    // input; every other notice is answered 0.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        notices.push_back(header->code);
        if (header->code == EN_SELCHANGE) selections.push_back(reinterpret_cast<SELCHANGE*>(lParam)->chrg);
        if (header->code == EN_REQUESTRESIZE) resizes.push_back(reinterpret_cast<REQRESIZE*>(lParam)->rc);
        *result = header->code == EN_MSGFILTER && dropInput ? 1 : 0;
        return TRUE;
    }
    // The notice code sits in the high word of wParam and the control's id in the low word.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        if (HIWORD(wParam) == EN_CHANGE) ++changes;
        return TRUE;
    }
};

class RichEditTest : public UiTest {
protected:
    // The order matters: the board must exist before the edit can be its child, and the edit needs
    // the focus before Input::Type can reach it. RunUntilIdle lets the resulting events settle, so
    // that each test starts from a quiet window.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{100, 100, 700, 500},
                                    nullptr, 0));
        ASSERT_TRUE(
            edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, RECT{10, 10, 310, 210}, &parent, 41804));
        edit.SetFocus();
        RunUntilIdle();
    }
    // The stored text marks a paragraph's end with a single \r, where GetWindowText gives \r\n.
    // Positions in these tests count the stored form.
    std::wstring Text() const { return RichEditDocument(edit.m_hWnd)->Text(); }
    CHARRANGE Sel() const {
        CHARRANGE r;
        edit.GetSel(r);
        return r;
    }
    // The key goes down and up while Shift is held. Shift must be released before returning, or
    // the next plain key of the test would still extend the selection.
    void WithShift(UINT vk) {
        osui::DeliverKey(VK_SHIFT, true);
        Input::Key(vk);
        osui::DeliverKey(VK_SHIFT, false);
        RunUntilIdle();
    }
    void WithCtrl(UINT vk) {
        osui::DeliverKey(VK_CONTROL, true);
        Input::Key(vk);
        osui::DeliverKey(VK_CONTROL, false);
        RunUntilIdle();
    }
    // Only the attribute named in dwMask is changed, so colour, size and face stay as they were.
    // With an empty selection the format is taken by the text typed next, which is how the
    // clipboard and stream tests make bold text.
    void SetBold(bool bold) {
        CHARFORMAT2W f;
        f.dwMask = CFM_BOLD;
        f.dwEffects = bold ? CFE_BOLD : 0;
        edit.SetSelectionCharFormat(f);
    }
    // Members are destroyed in reverse order, so the edit goes before the parent that receives its
    // notices. Keep this order.
    Parent parent;
    CRichEditCtrl edit;
};

TEST_F(RichEditTest, TypingBackspaceAndReturnEditTheTextAndTheWindowText) {
    // The backspace removes the c and the return adds one \r: "abc", "ab", "abd", "abd\r",
    // "abd\re". That is five positions, so the caret ends at 5, although the window text has six
    // characters.
    Input::Type(L"abc\bd\re");
    EXPECT_EQ(Text(), L"abd\re");
    EXPECT_EQ(edit.GetWindowText(), L"abd\r\ne");
    EXPECT_EQ(Sel().cpMin, 5);
    EXPECT_EQ(Sel().cpMax, 5);
    EXPECT_EQ(RichEditDocument(edit.m_hWnd)->Paragraphs().size(), 2u);
}

TEST_F(RichEditTest, TypedTextIsPaintedInItsColour) {
    CHARFORMAT2W red;
    red.dwMask = CFM_COLOR | CFM_SIZE;
    red.crTextColor = RGB(255, 0, 0);
    // Heights are in twips, twenty to a point, so this is 20 points.
    red.yHeight = 400;
    edit.SetSelectionCharFormat(red);
    Input::Type(L"MMMM");
    RunUntilIdle();
    const osui::Pixels shown = osui::GrabWindowPixels(parent.m_hWnd);
    int reds = 0;
    // The grab is of the parent, so the scan starts at 10, 10, where the edit was placed in it.
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 200; ++x) {
            // A pixel holds red in bits 16 to 23 and blue in the low byte, the reverse of the
            // COLORREF that RGB() makes. The loose thresholds still count strokes that smoothing
            // has blended a little with the background.
            const uint32_t p = shown.At(x, y);
            reds += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
        }
    EXPECT_GT(reds, 30);
}

TEST_F(RichEditTest, KeysMoveTheCaretAndShiftExtendsTheSelection) {
    Input::Type(L"hello");
    Input::Key(VK_HOME);
    EXPECT_EQ(Sel().cpMax, 0);
    // The plain Right sets the anchor at 1. The two shifted ones move only the caret, to 3, and
    // the range is half open, so it covers "el".
    Input::Key(VK_RIGHT);
    WithShift(VK_RIGHT);
    WithShift(VK_RIGHT);
    EXPECT_EQ(Sel().cpMin, 1);
    EXPECT_EQ(Sel().cpMax, 3);
    EXPECT_EQ(edit.GetSelText(), L"el");
    // With a selection, Delete removes the selection and not the character after it: "hello"
    // without positions 1 and 2 is "hlo".
    Input::Key(VK_DELETE);
    EXPECT_EQ(Text(), L"hlo");
    WithCtrl('A');
    EXPECT_EQ(Sel().cpMin, 0);
    EXPECT_EQ(Sel().cpMax, 3);
    // A key without Shift collapses the selection, so cpMin moves to 3 as well.
    Input::Key(VK_END);
    EXPECT_EQ(Sel().cpMin, 3);
}

TEST_F(RichEditTest, DraggingTheMouseSelectsFromThePressToTheRelease) {
    Input::Type(L"abcdefghij");
    POINT start, end;
    // The rich edit takes the POINT's address in wParam and the character index in lParam, unlike
    // the plain edit control, which returns the position packed in its result.
    edit.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&start), 2);
    edit.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&end), 7);
    // One pixel right of a character's left edge is still nearest to that edge, so the press
    // resolves to position 2 and the release to 7. The five pixels down put both points inside the
    // line. The selection is "cdefg".
    Input::Drag(Input::ClientPoint(edit.m_hWnd, start.x + 1, start.y + 5),
                Input::ClientPoint(edit.m_hWnd, end.x + 1, end.y + 5));
    EXPECT_EQ(Sel().cpMin, 2);
    EXPECT_EQ(Sel().cpMax, 7);
}

TEST_F(RichEditTest, CtrlArrowsMoveByWordsAndADoubleClickSelectsOne) {
    Input::Type(L"one two, three");
    // The words start at 0, 4 and 9 and the text ends at 14. Going left visits 9 and then 4: the
    // comma at 7 is no stop of its own. Going right from 4 passes the comma and the space
    // together.
    WithCtrl(VK_LEFT);
    EXPECT_EQ(Sel().cpMax, 9);
    WithCtrl(VK_LEFT);
    EXPECT_EQ(Sel().cpMax, 4);
    WithCtrl(VK_RIGHT);
    EXPECT_EQ(Sel().cpMax, 9);
    POINT at;
    // Character 5 is the w of "two". The double click takes the word alone, without the comma or
    // the space beside it.
    edit.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), 5);
    Input::DoubleClick(Input::ClientPoint(edit.m_hWnd, at.x + 1, at.y + 5));
    EXPECT_EQ(edit.GetSelText(), L"two");
}

TEST_F(RichEditTest, AnUndoableReplaceIsUndoneAndRedoneAndAPlainOneLeavesNoStep) {
    // FALSE asks for a replace that cannot be undone, so the undo list is still empty afterwards.
    edit.ReplaceSel(L"one two", FALSE);
    EXPECT_FALSE(edit.CanUndo());
    edit.SetSel(4, 7);
    // The \r\n is stored as one \r, so the caret lands at 4 + 5 + 1 + 4 = 14.
    edit.ReplaceSel(L"three\r\nfour", TRUE);
    EXPECT_EQ(Text(), L"one three\rfour");
    EXPECT_EQ(Sel().cpMin, 14);
    ASSERT_TRUE(edit.CanUndo());
    // Undo brings back the selection as well as the text: 4 to 7, the "two" that was replaced.
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Text(), L"one two");
    EXPECT_EQ(Sel().cpMin, 4);
    EXPECT_EQ(Sel().cpMax, 7);
    EXPECT_TRUE(edit.Redo());
    EXPECT_EQ(Text(), L"one three\rfour");
}

TEST_F(RichEditTest, CopyAndPasteKeepTextAndFormats) {
    Input::Type(L"plain ");
    SetBold(true);
    Input::Type(L"bold");
    // "plain bold" has ten characters, so 3 to 10 is "in bold" and spans the change from plain to
    // bold.
    edit.SetSel(3, 10);
    WithCtrl('C');
    EXPECT_EQ(osui::GetClipboardText().value_or(L""), L"in bold");
    edit.SetSel(0, 0);
    // Pasted at 0, the plain "in " takes positions 0 to 2 and the bold "bold" 3 to 6. Position 4
    // must therefore be bold and position 1 not.
    WithCtrl('V');
    EXPECT_EQ(Text(), L"in boldplain bold");
    const Document& doc = *RichEditDocument(edit.m_hWnd);
    EXPECT_TRUE(doc.CharFormatAt(4).bold);
    EXPECT_FALSE(doc.CharFormatAt(1).bold);
    // These seven characters are just the pasted ones, so the cut restores the text from before
    // the paste and the undo brings them back.
    edit.SetSel(0, 7);
    edit.Cut();
    EXPECT_EQ(Text(), L"plain bold");
    WithCtrl('Z');
    EXPECT_EQ(Text(), L"in boldplain bold");
}

// The other clipboard keys: Ctrl+Insert copies, Shift+Delete cuts, Shift+Insert pastes; a read-only
// rich edit copies only.
TEST_F(RichEditTest, InsertAndDeleteChordsCopyCutAndPaste) {
    Input::Type(L"one two");
    edit.SetSel(0, 3);
    WithCtrl(VK_INSERT);
    EXPECT_EQ(osui::GetClipboardText().value_or(L""), L"one");
    // The range 3 to 7 takes the space too, so the cut leaves "one" and puts " two" on the
    // clipboard. Pasted at 0 that gives " twoone".
    edit.SetSel(3, 7);
    WithShift(VK_DELETE);
    EXPECT_EQ(Text(), L"one");
    EXPECT_EQ(osui::GetClipboardText().value_or(L""), L" two");
    edit.SetSel(0, 0);
    WithShift(VK_INSERT);
    EXPECT_EQ(Text(), L" twoone");
    ::SetWindowLongPtr(edit.m_hWnd, GWL_STYLE, ::GetWindowLongPtr(edit.m_hWnd, GWL_STYLE) | ES_READONLY);
    // The selection is now "one" while the clipboard still holds " two". The two differ, so the
    // checks below can tell a refused cut from one that copied without deleting.
    edit.SetSel(4, 7);
    WithShift(VK_DELETE);
    EXPECT_EQ(Text(), L" twoone") << "read-only: no cut";
    EXPECT_EQ(osui::GetClipboardText().value_or(L""), L" two");
    WithShift(VK_INSERT);
    EXPECT_EQ(Text(), L" twoone") << "read-only: no paste";
    WithCtrl(VK_INSERT);
    EXPECT_EQ(osui::GetClipboardText().value_or(L""), L"one") << "read-only: a copy";
}

TEST_F(RichEditTest, RtfStreamsOutAndBackIntoAnotherControl) {
    Input::Type(L"Title\rsecond ");
    SetBold(true);
    Input::Type(L"中文");
    PARAFORMAT2 centre;
    centre.dwMask = PFM_ALIGNMENT | PFM_NUMBERING;
    centre.wAlignment = PFA_CENTER;
    centre.wNumbering = PFN_BULLET;
    // An empty selection still formats the paragraph it stands in, so the title alone becomes a
    // centred bullet and the second paragraph keeps its format.
    edit.SetSel(0, 0);
    edit.SetParaFormat(centre);

    std::string rtf;
    // The cookie carries the string's address through the callback, which has no captures and so
    // converts to a plain function pointer. It reports the bytes it took in `done`; a return other
    // than 0 would stop the stream.
    EDITSTREAM out{reinterpret_cast<uintptr_t>(&rtf), 0,
                   [](uintptr_t cookie, BYTE* buffer, LONG cb, LONG* done) -> DWORD {
                       reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buffer),
                                                                      size_t(cb));
                       *done = cb;
                       return 0;
                   }};
    const LONG written = edit.StreamOut(SF_RTF, out);
    EXPECT_EQ(written, LONG(rtf.size()));
    // rfind from position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);

    CRichEditCtrl other;
    ASSERT_TRUE(other.Create(WS_VISIBLE | ES_MULTILINE, RECT{0, 320, 300, 380}, &parent, 2));
    struct Source {
        std::string bytes;
        size_t at = 0;
    } source{rtf};
    // The cookie points at `source` itself, so assigning to `source` below feeds new bytes through
    // the same EDITSTREAM. Such an assignment also sets `at` back to 0.
    EDITSTREAM in{reinterpret_cast<uintptr_t>(&source), 0,
                  [](uintptr_t cookie, BYTE* buffer, LONG cb, LONG* done) -> DWORD {
                      auto* s = reinterpret_cast<Source*>(cookie);
                      // At the end n is 0, and reporting no bytes tells the control that the
                      // stream is finished.
                      const size_t n = std::min(size_t(cb), s->bytes.size() - s->at);
                      std::memcpy(buffer, s->bytes.data() + s->at, n);
                      s->at += n;
                      *done = LONG(n);
                      return 0;
                  }};
    // The result counts characters, not RTF bytes: 5 for the title, 1 for the break, 7 for "second
    // " and 2 for the Chinese, 15 in all.
    EXPECT_EQ(other.StreamIn(SF_RTF, in), 15);
    // Whole documents are compared, so formats must survive as well as text.
    EXPECT_EQ(*RichEditDocument(other.m_hWnd), *RichEditDocument(edit.m_hWnd));

    // What is not RTF changes nothing.
    source = {"not rtf at all"};
    EXPECT_EQ(other.StreamIn(SF_RTF, in), 0);
    EXPECT_NE(in.dwError, 0u);
    EXPECT_EQ(*RichEditDocument(other.m_hWnd), *RichEditDocument(edit.m_hWnd));

    // Plain text in code page 936.
    source = {"\xd6\xd0\r\nx"};
    // The error of the refused stream is cleared before the structure is used again. The first two
    // bytes are one Chinese character and \r\n becomes one \r, so five bytes count as 3
    // characters.
    in.dwError = 0;
    EXPECT_EQ(other.StreamIn(SF_TEXT, in), 3);
    EXPECT_EQ(RichEditDocument(other.m_hWnd)->Text(), L"中\rx");
}

TEST_F(RichEditTest, SelectionFormatsAnswerWhatIsCommonToTheSelection) {
    Input::Type(L"ab");
    edit.SetSel(0, 1);
    SetBold(true);
    CHARFORMAT2W colour;
    colour.dwMask = CFM_COLOR | CFM_SIZE | CFM_FACE;
    colour.crTextColor = 0x8000FF;
    colour.yHeight = 480;
    std::wcscpy(colour.szFaceName, L"Arial");
    edit.SetSel(0, 2);
    edit.SetSelectionCharFormat(colour);
    CHARFORMAT2W got;
    // The returned mask names the attributes that are the same over the whole selection. Only the
    // a is bold, so CFM_BOLD is missing, while the colour, size and face set on both letters are
    // reported.
    const DWORD mask = edit.GetSelectionCharFormat(got);
    EXPECT_FALSE(mask & CFM_BOLD);
    EXPECT_TRUE(mask & CFM_COLOR);
    EXPECT_EQ(got.crTextColor, 0x8000FFu);
    EXPECT_EQ(got.yHeight, 480);
    EXPECT_STREQ(got.szFaceName, L"Arial");
    // Narrowed to the a alone, the selection agrees on bold again, and dwEffects then says which
    // way.
    edit.SetSel(0, 1);
    EXPECT_TRUE(edit.GetSelectionCharFormat(got) & CFM_BOLD);
    EXPECT_TRUE(got.dwEffects & CFE_BOLD);
}

TEST_F(RichEditTest, TheDefaultFormatIsWhatAnEmptyControlTypes) {
    CHARFORMAT2W f;
    f.dwMask = CFM_SIZE | CFM_ITALIC;
    f.yHeight = 600;
    f.dwEffects = CFE_ITALIC;
    // No selection format is set here, so the typed x can get its italics and its 600 twips, 30
    // points, only from the default.
    edit.SetDefaultCharFormat(f);
    Input::Type(L"x");
    const CharFormat typed = RichEditDocument(edit.m_hWnd)->CharFormatAt(0);
    EXPECT_EQ(typed.twips, 600);
    EXPECT_TRUE(typed.italic);
}

TEST_F(RichEditTest, LineLengthCountsTheDisplayLinesTheLayoutMakes) {
    std::wstring words;
    for (int i = 0; i < 40; ++i) words += L"word ";
    edit.ReplaceSel(words.c_str());
    // The first replace leaves the caret after its text, so this one appends.
    edit.ReplaceSel(L"\r\nend");
    const int lines = edit.GetLineCount();
    // Without wrapping there would be exactly two lines, one for each paragraph. More than two
    // shows that the layout broke the long one.
    ASSERT_GT(lines, 2);
    size_t total = 0;
    // The lines before the last hold the 200 characters of the words. The sum comes out exact
    // because the spaces at wrapped ends are counted and the paragraph break is not.
    for (int line = 0; line + 1 < lines; ++line) total += size_t(edit.LineLength(edit.LineIndex(line)));
    EXPECT_EQ(total, words.size());
    EXPECT_EQ(edit.LineLength(edit.LineIndex(lines - 1)), 3);
    // Position 200 is the break itself, so 201 is the e of "end".
    EXPECT_EQ(edit.LineFromChar(LONG(words.size()) + 1), lines - 1);
}

TEST_F(RichEditTest, TheEventMaskChoosesTheNotices) {
    Input::Type(L"a");
    EXPECT_TRUE(parent.notices.empty());
    EXPECT_EQ(parent.changes, 0);
    // The call returns the mask it replaces. It was 0, which is why the typing above sent nothing.
    EXPECT_EQ(edit.SetEventMask(ENM_SELCHANGE | ENM_CHANGE | ENM_REQUESTRESIZE), 0u);
    EXPECT_EQ(edit.GetEventMask(), ENM_SELCHANGE | ENM_CHANGE | ENM_REQUESTRESIZE);
    // The caret stood at 1 after the a, so selecting 0 to 1 is a change and sends one notice.
    edit.SetSel(0, 1);
    ASSERT_EQ(parent.selections.size(), 1u);
    EXPECT_EQ(parent.selections[0].cpMax, 1);
    edit.SetSel(0, 1);
    EXPECT_EQ(parent.selections.size(), 1u);  // unchanged: no notice
    // The b replaces the selected a. With the return and the c that makes three edits, each with
    // its own EN_CHANGE.
    Input::Type(L"b\rc");
    EXPECT_EQ(parent.changes, 3);
    ASSERT_FALSE(parent.resizes.empty());  // a second line grew the content
    EXPECT_GT(parent.resizes.back().bottom, 0);
    const size_t before = parent.resizes.size();
    // An explicit request sends the notice even though the content has kept its size.
    edit.RequestResize();
    EXPECT_EQ(parent.resizes.size(), before + 1);
}

TEST_F(RichEditTest, AParentThatFiltersKeysKeepsThemFromTheControl) {
    // The control asks the parent about input only when these bits are set. The first letter is
    // asked about too, and passes because the parent answers 0.
    edit.SetEventMask(ENM_KEYEVENTS | ENM_MOUSEEVENTS);
    Input::Type(L"a");
    EXPECT_EQ(Text(), L"a");
    parent.dropInput = true;
    Input::Type(L"b");
    EXPECT_EQ(Text(), L"a");
    EXPECT_NE(std::count(parent.notices.begin(), parent.notices.end(), EN_MSGFILTER), 0);
}

TEST_F(RichEditTest, HiddenSelectionAndParagraphFormatsAreKept) {
    Input::Type(L"one\rtwo");
    edit.HideSelection(TRUE, FALSE);
    // The second paragraph starts at 4, so a selection ending at 5 touches both, and the format
    // goes to both in full.
    edit.SetSel(0, 5);
    PARAFORMAT p;
    p.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT;
    p.wAlignment = PFA_RIGHT;
    p.dxStartIndent = 400;
    edit.SetParaFormat(p);
    for (const Paragraph& paragraph : RichEditDocument(edit.m_hWnd)->Paragraphs()) {
        EXPECT_EQ(paragraph.format.align, Align::Right);
        EXPECT_EQ(paragraph.format.indentTwips, 400);
    }
    PARAFORMAT back;
    edit.GetParaFormat(back);
    EXPECT_EQ(back.wAlignment, PFA_RIGHT);
    EXPECT_EQ(back.dxStartIndent, 400);
    // This bit makes dxStartIndent relative to the present indent: 400 - 1000 = -600, which is
    // below the edge.
    p.dwMask = PFM_OFFSETINDENT;
    p.dxStartIndent = -1000;  // past the left edge: kept at 0
    edit.SetParaFormat(p);
    EXPECT_EQ(RichEditDocument(edit.m_hWnd)->Paragraphs()[0].format.indentTwips, 0);
}

}  // namespace

namespace {

// Two hundred lines in a box that shows a few: the wheel, the standard bar's arrow and thumb, and the
// caret's moves scroll it; clicks land on the lines shown.
class RichEditScroll : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{100, 100, 700, 500},
                                    nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, RECT{10, 10, 310, 210},
                                &parent, 41805));
        std::wstring text;
        for (int i = 0; i < 200; ++i) text += L"line " + std::to_wstring(i) + (i < 199 ? L"\r" : L"");
        edit.SetWindowText(text.c_str());
        edit.SetFocus();
        RunUntilIdle();
    }
    LRESULT FirstLine() { return edit.SendMessage(EM_GETFIRSTVISIBLELINE, 0, 0); }
    // The bar counts in lines: nPos is the top line shown and nPage the number of lines that fit.
    SCROLLINFO Bar() {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(edit.m_hWnd, SB_VERT, &info);
        return info;
    }
    // The line of the character a click at the client point lands on.
    LRESULT LineClickedAt(int x, int y) {
        // The click puts the caret at the nearest character, and the caret's position is then
        // turned back into a line.
        Input::Click(Input::ClientPoint(edit.m_hWnd, x, y));
        RunUntilIdle();
        CHARRANGE r;
        edit.GetSel(r);
        return edit.SendMessage(EM_LINEFROMCHAR, WPARAM(r.cpMax), 0);
    }
    CWnd parent;
    CRichEditCtrl edit;
};

TEST_F(RichEditScroll, TheWheelAndTheBarScrollAndClicksLandOnTheLinesShown) {
    ASSERT_EQ(FirstLine(), 0);
    const SCROLLINFO start = Bar();
    EXPECT_EQ(start.nMax, 199);
    EXPECT_GT(start.nPage, 5u);
    EXPECT_LT(start.nPage, 20u);
    const int shown = int(start.nPage);

    // Wheel, click and drag points are in screen coordinates, so they are worked out from the
    // window rectangle.
    RECT window;
    edit.GetWindowRect(&window);
    // A negative delta turns the wheel towards the person and moves down the text.
    Input::Wheel(POINT{window.left + 50, window.top + 50}, -int(WHEEL_DELTA));
    RunUntilIdle();
    EXPECT_EQ(FirstLine(), 3) << "three lines a notch";
    EXPECT_EQ(Bar().nPos, 3);
    EXPECT_EQ(LineClickedAt(5, 3), 3) << "the top line shown is line 3";

    // The down arrow at the bar's foot, then the thumb dragged to the bottom and back to the top.
    const int barX = window.right - 4;
    Input::Click(POINT{barX, window.bottom - 4});
    RunUntilIdle();
    EXPECT_EQ(FirstLine(), 4);
    const RECT client = [&] {
        RECT r;
        edit.GetClientRect(&r);
        return r;
    }();
    // The track is what the two arrow buttons leave of the height; each is taken to be as tall as
    // the bar is wide.
    const int arrow = GetSystemMetrics(SM_CXVSCROLL), track = int(client.bottom) - 2 * arrow;
    // The thumb's offset is the scroll position times its free travel, divided by the number of
    // possible top lines. With 12 lines shown and a track of 166, the thumb is 9 long, so position
    // 4 gives 4 * 157 / 188 = 3 pixels below the arrow.
    const int thumbTop = window.top + arrow + int(int64_t(4) * (track - std::max(8, shown * track / 200)) / (200 - shown));
    // The thumb is at least 8 long, so 3 pixels below its top is inside it. The release is well
    // past the bar's foot, and the position must stop at the last full page.
    Input::Drag(POINT{barX, thumbTop + 3}, POINT{barX, window.bottom + 40}, 6);
    RunUntilIdle();
    EXPECT_EQ(FirstLine(), 200 - shown) << "the last lines fill the view";
    EXPECT_EQ(LineClickedAt(5, 3), 200 - shown);
    Input::Wheel(POINT{window.left + 50, window.top + 50}, 80 * int(WHEEL_DELTA));
    RunUntilIdle();
    EXPECT_EQ(FirstLine(), 0);
}

TEST_F(RichEditScroll, TheCaretsLineIsKeptInView) {
    Input::Key(VK_NEXT);
    // Ctrl is pressed by hand because WithCtrl belongs to the other fixture.
    osui::DeliverKey(VK_CONTROL, true);
    Input::Key(VK_END);
    osui::DeliverKey(VK_CONTROL, false);
    RunUntilIdle();
    const int shown = int(Bar().nPage);
    EXPECT_EQ(FirstLine(), 200 - shown) << "the end of the text is shown";
    // The text now has 201 lines, so the top line that keeps the caret in view moves on by one.
    Input::Type(L"\rmore");
    RunUntilIdle();
    EXPECT_EQ(FirstLine(), 201 - shown) << "a new line at the end scrolls one line";
    osui::DeliverKey(VK_CONTROL, true);
    Input::Key(VK_HOME);
    osui::DeliverKey(VK_CONTROL, false);
    RunUntilIdle();
    EXPECT_EQ(FirstLine(), 0);
}

}  // namespace

namespace {

// Chinese typed through an input method: the pinyin being composed shows at the caret without becoming
// text; the chosen characters arrive whole. Once through the layer's delivery, once as the toolkit's
// input-method event on the window a person types into.
TEST_F(RichEditTest, ComposedTextArrivesWhole) {
    Input::Type(L"ab");
    RunUntilIdle();
    // The picture must be taken before the composition starts, since it is what the later grab is
    // compared with.
    const osui::Pixels before = osui::GrabWindowPixels(edit.m_hWnd);
    osui::DeliverComposition(L"zhong");
    RunUntilIdle();
    EXPECT_EQ(Text(), L"ab") << "what is composed is not text yet";
    EXPECT_NE(osui::GrabWindowPixels(edit.m_hWnd).argb, before.argb) << "it shows at the caret";
    // Committing inserts both characters at the caret, 2 + 2 = 4, and ends the composition.
    osui::DeliverCommittedText(L"\u4E2D\u6587");
    RunUntilIdle();
    EXPECT_EQ(Text(), L"ab\u4E2D\u6587");
    EXPECT_EQ(Sel().cpMin, 4);
    EXPECT_EQ(osui::CompositionText(), L"");

    // The rectangle is the board's, given as position and size where CreateEx took the corners
    // 100, 100 and 700, 500.
    QWidget* native = ShownWidgetAt(QRect(100, 100, 600, 400));
    ASSERT_NE(native, nullptr) << "the board's window on the desktop";
    // Qt gives input-method events only to widgets with this attribute, so without it a person
    // could not compose here.
    EXPECT_TRUE(native->testAttribute(Qt::WA_InputMethodEnabled));
    // The event goes to the board's native widget and still has to reach the focused edit inside
    // it.
    QInputMethodEvent preedit(QStringLiteral("wen"), {});
    QApplication::sendEvent(native, &preedit);
    RunUntilIdle();
    EXPECT_EQ(osui::CompositionText(), L"wen");
    EXPECT_EQ(Text(), L"ab\u4E2D\u6587");
    // An event made this way has an empty preedit string, so it clears "wen" as it commits the
    // character.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u5B57"));
    QApplication::sendEvent(native, &commit);
    RunUntilIdle();
    EXPECT_EQ(Text(), L"ab\u4E2D\u6587\u5B57");
    EXPECT_EQ(osui::CompositionText(), L"");
}

}  // namespace
