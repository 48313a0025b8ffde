// The editing object and its window: the frame and grip, Tab, Ctrl with the wheel, growth with the
// content, the font panel's place, and the fragment of an edited control.
#include "WidgetryTest.h"
#include "osui/Controls.h"
#include "osui/Input.h"
#include "widgetry/RichEditText.h"

namespace {

using namespace wbtesting;
using namespace osui::rich;

// The board window: hands the editor's resize requests to the editing object, counts wheel messages.
class Board : public CWnd {
public:
    int wheels = 0;

protected:
    // A control sends its notifications to its parent, so the growth of the editor depends on this
    // hand-over. Any other notification is simply reported as handled.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == EN_REQUESTRESIZE)
            CRichEditText::GetRichEditInst()->EnRequestresizeRichedit(header, result);
        return TRUE;
    }
    BOOL OnMouseWheel(UINT, short, POINT) override {
        ++wheels;
        return TRUE;
    }
};

// A font panel standing in for the real one: a plain popup that records what the editor asks.
class FakePanel final : public IRichEditFontPanel {
public:
    FakePanel() { window.CreateEx(0, nullptr, L"panel", WS_POPUP, RECT{0, 0, 200, 60}, nullptr, 0); }
    HWND GetPanelWindow() const override { return window.m_hWnd; }
    bool HasFrontDialog() const override { return true; }
    // Gives the editor a default format that the tests can recognise: 20 points * 20 twips = 400,
    // read back by the panel place test.
    void BindEdit(CRichEditCtrl* edit) override {
        bound = edit;
        CHARFORMAT2W f;
        f.dwMask = CFM_SIZE | CFM_FACE | CFM_COLOR;
        f.yHeight = 20 * 20;
        f.crTextColor = RGB(255, 0, 0);
        std::wcscpy(f.szFaceName, L"Arial");
        edit->SetDefaultCharFormat(f);
    }
    // Keeps the last values only; the colour and the final flag are dropped.
    void SetFormat(int points, const std::wstring& face, COLORREF, int styles, bool) override {
        lastPoints = points, lastFace = face, lastStyles = styles;
    }
    CWnd window;
    CRichEditCtrl* bound = nullptr;
    int lastPoints = 0, lastStyles = 0;
    std::wstring lastFace;
};

// Each test gets a visible board at the screen's origin, so screen and board coordinates are the
// same numbers here.
class RichEditText : public widgetry_test::WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        ASSERT_TRUE(
            board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, 900, 700}, nullptr, 0));
        RunUntilIdle();
    }
    void TearDown() override {
        CRichEditText::DeleteRichEditInst();
        // The maker outlasts the editing object and may hold a pointer to a panel of the finished
        // test. Clearing it keeps the next test from being handed that pointer.
        CRichEditText::SetFontPanelMaker(nullptr);
        WidgetryTest::TearDown();
    }
    // Starts editing as the board engine does.
    CRichEditCtrl* Start(RECT rect = RECT{100, 200, 400, 300}) {
        CRichEditText* text = CRichEditText::GetRichEditInst();
        text->CreateRichEditEx(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, rect,
                               &board);
        text->OnUpdate();
        text->SetFocus();
        text->SetGraphicID(-1);
        text->Show(1);
        RunUntilIdle();
        return text->GetRichEditCtrl();
    }
    std::wstring Text(CRichEditCtrl* edit) const { return RichEditDocument(edit->m_hWnd)->Text(); }
    Board board;
};

TEST_F(RichEditText, TabTypesFourSpacesThatUndoTakesBack) {
    CRichEditCtrl* edit = Start();
    Input::Type(L"a");
    Input::Key(VK_TAB);
    // The key already gave the four spaces, and the tab character after it adds nothing. One undo
    // step takes all four back and leaves the "a".
    Input::Type(L"\t");
    EXPECT_EQ(Text(edit), L"a    ");
    EXPECT_TRUE(edit->Undo());
    EXPECT_EQ(Text(edit), L"a");
}

TEST_F(RichEditText, CtrlWithTheWheelIsSwallowedAndAPlainWheelGoesOn) {
    CRichEditCtrl* edit = Start();
    const POINT inside = Input::ClientPoint(edit->m_hWnd, 20, 20);
    // The wheel with Ctrl is delivered with its key state and must stop at the editor. The plain
    // wheel below has to reach the parent, whose count goes to 1.
    osui::DeliverWheel(inside, 120, MK_CONTROL);
    RunUntilIdle();
    EXPECT_EQ(board.wheels, 0);
    Input::Wheel(inside, 120);
    EXPECT_EQ(board.wheels, 1);
}

TEST_F(RichEditText, TheFrameTakesItsMarginFromTheClientAreaAndTheGripSizes) {
    CRichEditCtrl* edit = Start();
    RECT client;
    edit->GetClientRect(&client);
    // The frame takes 25 pixels from each dimension, so a 300 x 100 window has a client area of
    // 275 x 75.
    EXPECT_EQ(client.right, 300 - 25);
    EXPECT_EQ(client.bottom, 100 - 25);
    RECT window;
    edit->GetWindowRect(&window);
    // A hit of HTBOTTOMRIGHT makes Windows start sizing by that corner. Only the bottom right
    // corner may answer so, and the point near the top left must not.
    EXPECT_EQ(edit->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.right - 5, window.bottom - 5)),
              HTBOTTOMRIGHT);
    EXPECT_NE(edit->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 5, window.top + 5)), HTBOTTOMRIGHT);
    // The dashed frame line runs along the top in grey.
    const osui::Pixels shown = osui::GrabWindowPixels(board.m_hWnd);
    bool grey = false;
    // The line is dashed, so a single pixel may fall into a gap. One grey pixel among ten is
    // enough.
    for (int x = 100; x < 110; ++x) grey |= (shown.At(x, 200) & 0xFFFFFF) == 0x808080;
    EXPECT_TRUE(grey);
}

TEST_F(RichEditText, AResizeRequestOf100PixelsMakesTheWindow133HighAndKeepsItsWidth) {
    CRichEditCtrl* edit = Start();
    REQRESIZE request{};
    request.nmhdr.code = EN_REQUESTRESIZE;
    // The requested height is that of the content: 100 + 25 for the frame + 8 more makes 133. The
    // requested width of 275 is not applied, and the window stays 300 wide.
    request.rc = RECT{0, 0, 275, 100};
    // Starts at -1 so that the 0 below must have been written by the handler.
    LRESULT result = -1;
    CRichEditText::GetRichEditInst()->EnRequestresizeRichedit(&request.nmhdr, &result);
    EXPECT_EQ(result, 0);
    RECT window;
    edit->GetWindowRect(&window);
    EXPECT_EQ(window.bottom - window.top, 133);
    EXPECT_EQ(window.right - window.left, 300);
    RECT recorded;
    CRichEditText::GetRichEditInst()->GetEditRect(recorded);
    EXPECT_EQ(recorded.top, 200);
    // The recorded rectangle follows the new size, 200 + 133 = 333, with its top unchanged.
    EXPECT_EQ(recorded.bottom, 333);
}

TEST_F(RichEditText, TheWindowGrowsAsLinesAreTyped) {
    CRichEditCtrl* edit = Start();
    RECT before;
    edit->GetWindowRect(&before);
    // Typing makes the control ask for more room; the request goes through the board's OnNotify to
    // the editing object, which resizes the window. The window grows downwards, with its top and
    // width kept.
    Input::Type(L"one\rtwo\rthree\rfour\rfive\rsix");
    RECT after;
    edit->GetWindowRect(&after);
    EXPECT_GT(after.bottom - after.top, 25 + 8 + 5 * 10);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(RichEditText, TheEditRectIsTheCreationRectWhileNoneIsRecorded) {
    CRichEditText* text = CRichEditText::GetRichEditInst();
    RECT r;
    // With no editor started yet the rectangle reads as zero. After Start it is the one passed for
    // creation, even though nobody has resized the window.
    text->GetEditRect(r);
    EXPECT_EQ(r.right, 0);
    Start(RECT{10, 20, 110, 220});
    text->GetEditRect(r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 220);
}

// An editor rectangle and the top the panel should get for it.
struct PanelCase {
    RECT rect;
    LONG panelTop;
};
// The panel lives through the test's end; each test has its own, as every window is gone after one.
class PanelPlace : public RichEditText, public ::testing::WithParamInterface<PanelCase> {
protected:
    // A member and not a local of the test, so that the panel still exists while TearDown deletes
    // the editing object that uses it.
    std::unique_ptr<FakePanel> made;
};

TEST_P(PanelPlace, ThePanelStandsAboveTheTextOrBelowItWithoutRoom) {
    made = std::make_unique<FakePanel>();
    FakePanel* const panel = made.get();
    CRichEditText::SetFontPanelMaker([panel](CWnd*) { return panel; });
    CRichEditCtrl* edit = Start(GetParam().rect);
    RECT placed;
    GetWindowRect(panel->GetPanelWindow(), &placed);
    EXPECT_EQ(placed.left, GetParam().rect.left);
    EXPECT_EQ(placed.top, GetParam().panelTop);
    EXPECT_TRUE(IsWindowVisible(panel->GetPanelWindow()));
    EXPECT_EQ(panel->bound, edit);
    CHARFORMAT2W typed;
    edit->GetDefaultCharFormat(typed);
    EXPECT_EQ(typed.yHeight, 400);  // the panel's state became the default format
    CRichEditText::GetRichEditInst()->Release();
    EXPECT_FALSE(IsWindowVisible(panel->GetPanelWindow()));
    // Release drops the editor, yet the editing object itself stays and can start another one.
    EXPECT_EQ(CRichEditText::GetRichEditInst()->GetRichEditCtrl(), nullptr);
}
// The panel is 60 high. Above an editor at 200 it stands at 200 - 60 = 140; above one at 30 it
// would start at -30, so it goes to the editor's bottom edge, 130.
INSTANTIATE_TEST_SUITE_P(Cases, PanelPlace,
                         ::testing::Values(PanelCase{RECT{100, 200, 400, 300}, 140},
                                           PanelCase{RECT{100, 30, 400, 130}, 130}));

TEST_F(RichEditText, AnEditedControlGivesItsFragmentAndAnotherReadsItBack) {
    CRichEditText* text = CRichEditText::GetRichEditInst();
    CRichEditCtrl* started = Start();
    EXPECT_EQ(started, text->GetRichEditCtrl());
    EXPECT_EQ(text->GetSVG(), L"");
    CRichEditCtrl* edit = text->GetRichEditCtrl();
    CHARFORMAT2W bold;
    // The mask names the one attribute to change, so the size, face and colour stay as they are.
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    edit->SetSelectionCharFormat(bold);
    Input::Type(L"ab");
    const std::wstring rtf = text->GetRTF();
    EXPECT_EQ(rtf.rfind(L"{\\rtf", 0), 0u);
    const std::wstring svg = text->GetSVG();
    // The fragment wraps the run in # signs, which is why textLength is 4 for the two letters of
    // "ab". It also carries the whole text as RTF in an attribute.
    for (const wchar_t* part :
         {L"class=\"text\"", L"justification=\"left\"", L"bullet=\"0\"", L"x=\"0.00\"", L"textLength=\"4\"",
          L"font-weight=\"bold\"", L">#ab#<", L"rtf-text=\"{\\rtf"})
        EXPECT_NE(svg.find(part), std::wstring::npos) << part;
    EXPECT_FALSE(edit->GetEventMask() & ENM_SELCHANGE);  // the walk sends no selection notices
    // A copy by value, because Clear and Release below take the original away.
    const Document written = *RichEditDocument(edit->m_hWnd);
    text->Clear();
    text->Show(0);
    text->Release();

    CRichEditCtrl* again = Start();
    text->SetSVG(svg);
    EXPECT_EQ(*RichEditDocument(again->m_hWnd), written);
    // Selection notices are on in the new editor after loading, and the caret stands after the
    // last character with nothing selected.
    EXPECT_TRUE(again->GetEventMask() & ENM_SELCHANGE);
    CHARRANGE at;
    again->GetSel(at);
    EXPECT_EQ(at.cpMin, 2);
    EXPECT_EQ(at.cpMax, 2);
    // A fragment that is no XML changes nothing.
    text->SetSVG(L"<g><oops");
    EXPECT_EQ(*RichEditDocument(again->m_hWnd), written);
}

TEST_F(RichEditText, EachDisplayLineOfTheControlIsALineOfTheFragment) {
    // The width is 220 - 100 = 120, less the 25 of the frame.
    CRichEditCtrl* edit = Start(RECT{100, 200, 220, 260});  // 95 pixels of client width
    edit->ReplaceSel(L"one two three four five six seven");
    const int lines = edit->GetLineCount();
    // The text has no paragraph break, so more than two lines can come only from wrapping. Without
    // this check a single unwrapped line could pass the comparison below.
    ASSERT_GT(lines, 2);
    const std::wstring svg = CRichEditText::GetRichEditInst()->GetSVG();
    size_t lineElements = 0;
    for (size_t at = svg.find(L"<tspan>"); at != std::wstring::npos; at = svg.find(L"<tspan>", at + 1))
        ++lineElements;
    EXPECT_EQ(lineElements, size_t(lines));
}

TEST_F(RichEditText, AnEditorNotReleasedIsReplacedByTheNextOne) {
    CRichEditCtrl* first = Start();
    const HWND old = first->m_hWnd;
    // Started without a Release in between. The old window must be destroyed, or it would stay on
    // the board with nothing left to end it.
    CRichEditCtrl* second = Start();
    EXPECT_FALSE(IsWindow(old));
    EXPECT_TRUE(IsWindow(second->m_hWnd));
}

TEST_F(RichEditText, TheTransformIsKeptUntilRelease) {
    CRichEditText* text = CRichEditText::GetRichEditInst();
    Start();
    // The values are translation, zoom and angle. Release puts them back to no shift, a zoom of 1
    // and no rotation, so that the next edit does not inherit them.
    text->SetTransForm({3, 4}, {2, 2}, 30);
    EXPECT_EQ(text->GetTranslate().Width, 3);
    EXPECT_EQ(text->GetZoomScale().Height, 2);
    EXPECT_EQ(text->GetRotateAngle(), 30);
    EXPECT_EQ(text->HitTest(POINT{}), 1);
    EXPECT_EQ(text->IsModify(), 1);
    EXPECT_EQ(text->SetTextFrame(nullptr), 0);
    text->Release();
    EXPECT_EQ(text->GetTranslate().Width, 0);
    EXPECT_EQ(text->GetZoomScale().Width, 1);
    EXPECT_EQ(text->GetRotateAngle(), 0);
}

}  // namespace
