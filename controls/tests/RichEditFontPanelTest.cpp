// The real font panel behind the editing object: made and placed by CreateRichEditEx, bound to the
// editor, its commands formatting the editor's selection with the focus kept there, and hidden when
// the editing ends.
#include "WidgetryTest.h"
#include "osui/Input.h"
#include "widgetry/RichEditFontPanel.h"

namespace {

using namespace wbtesting;
using osui::rich::Align;

// Uses the real panel, unlike the tests of the editing object, which put a fake in its place.
class RichEditFontPanelTest : public widgetry_test::WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        // Registration must come before CreateRichEditEx, since that call makes and places the
        // panel.
        widgetry::RegisterFontPanel();
        ASSERT_TRUE(board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, 900, 700}, nullptr, 0));
        text = CRichEditText::GetRichEditInst();
        text->CreateRichEditEx(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, RECT{100, 200, 400, 300},
                               &board);
        text->SetFocus();
        text->Show(1);
        RunUntilIdle();
        edit = text->GetRichEditCtrl();
        panel = CRichEditFontPanel::Instance(&board)->Panel();
    }
    void TearDown() override {
        // The editing object goes before the board window that its editor is a child of.
        CRichEditText::DeleteRichEditInst();
        board.DestroyWindow();
        WidgetryTest::TearDown();
    }
    void Click(int id) {
        Input::Click(Input::ClientPoint(panel->FrontDialog()->Button(id)->m_hWnd, 13, 13));
        RunUntilIdle();
        // The pause keeps two clicks in a row from being taken as a double click.
        Advance(1000);
    }
    const osui::rich::Document& Doc() const { return *osui::rich::RichEditDocument(edit->m_hWnd); }
    CWnd board;
    CRichEditText* text = nullptr;
    CRichEditCtrl* edit = nullptr;
    CFontSetBackDlg* panel = nullptr;
};

TEST_F(RichEditFontPanelTest, ThePanelStandsAboveTheEditorAndItsStateIsTheEditorsTypingFormat) {
    RECT r{};
    panel->GetWindowRect(&r);
    EXPECT_EQ(r.left, 100);
    // The panel's bottom edge meets the editor's top at 200, and their left edges line up at 100.
    EXPECT_EQ(r.bottom, 200);
    EXPECT_TRUE(panel->IsWindowVisible());
    EXPECT_EQ(panel->FrontDialog()->Bound(), CRichEditFontPanel::Instance(&board));
    Input::Type(L"ab");
    const osui::rich::CharFormat typed = Doc().CharFormatAt(0);
    // Twips are twentieths of a point, so 280 is 14 points.
    EXPECT_EQ(typed.twips, 280);
    EXPECT_EQ(typed.colour, RGB(255, 0, 0));
    // The document holds the face after mapping to an available family, so the expected name has
    // to go through the same mapping.
    EXPECT_EQ(typed.face, osui::MapFontFamily(kDefaultFontFace));
    text->Release();
    EXPECT_FALSE(panel->IsWindowVisible()) << "hidden, not destroyed, when the editing ends";
    EXPECT_TRUE(::IsWindow(panel->m_hWnd));
}

// Each edit shows the whole panel: the front dialog with the lists and buttons over the back, where a
// person's click reaches them.
TEST_F(RichEditFontPanelTest, TheFrontWithItsControlsShowsWithTheBackEachTimeAnEditStarts) {
    for (int edit = 0; edit < 2; ++edit) {
        SCOPED_TRACE(edit);
        if (edit) {
            text->Release();
            // The front dialog has to disappear along with the back when the editing ends, or the
            // second round would prove nothing about showing it again.
            ASSERT_FALSE(panel->FrontDialog()->IsWindowVisible());
            text->CreateRichEditEx(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, RECT{150, 300, 450, 400}, &board);
            RunUntilIdle();
        }
        CFontSetDlg* front = panel->FrontDialog();
        EXPECT_TRUE(panel->IsWindowVisible());
        ASSERT_TRUE(front->IsWindowVisible());
        const POINT names = Input::ClientPoint(front->m_cbNames.m_hWnd, 10, 10);
        const POINT bold = Input::ClientPoint(front->Button(IDC_FONT_BOLD)->m_hWnd, 10, 10);
        // WindowFromPoint gives the topmost window at a screen point. It would return the back if
        // that covered the front, even with both of them visible.
        EXPECT_EQ(WindowFromPoint(names), front->m_cbNames.m_hWnd);
        EXPECT_EQ(WindowFromPoint(bold), front->Button(IDC_FONT_BOLD)->m_hWnd);
    }
}

TEST_F(RichEditFontPanelTest, ButtonsFormatTheEditorsSelectionAndTheFocusStaysInTheEditor) {
    Input::Type(L"hello\rworld");
    // Selects "hel". Bold touches just those three characters, while centring applies to the whole
    // paragraph they are in and leaves the one after the \r alone.
    edit->SetSel(0, 3);
    Click(IDC_FONT_BOLD);
    Click(IDC_FONT_CENTER);
    EXPECT_TRUE(Doc().CharFormatAt(0).bold);
    EXPECT_FALSE(Doc().CharFormatAt(3).bold);
    EXPECT_EQ(Doc().Paragraphs()[0].format.align, Align::Center);
    EXPECT_EQ(Doc().Paragraphs()[1].format.align, Align::Left);
    EXPECT_EQ(GetFocus(), edit->m_hWnd);
    // The typed letter replaces the selection, which the two clicks must have left in place:
    // "hello" becomes "Xlo".
    Input::Type(L"X");
    EXPECT_EQ(Doc().Text().substr(0, 3), L"Xlo") << "typing goes on in the editor";
}

}  // namespace
