// Text on the board as a person writes it: a band or a tap in text mode opens the editor, typing and closing
// stores a recorded text object, a double tap edits a text again; and the one-line texts and translations
// other components ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "hubcore/Hubcore.h"
#include "hubcore/TextLayout.h"
#include "interfaces/Docvault.h"
#include "interfaces/HostMessages.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/MsgBox.h"
#include "widgetry/RichEditText.h"

namespace {

namespace Input = wbtesting::Input;

// Checks text on the board at two levels: plain functions that size a drawn band and build the XML
// of a one-line text, and an engine wired to a real window and page. The engine tests share a
// fixture that opens an editor by a tap, types through the focused control and reads the result
// back from the page's object list. Ending the edit turns the editor's words into a page object
// and an undo record, so most checks compare the page's words before and after an end, an undo or
// a redo. Opening a stored text takes it off the page first, which is why bounds are read before
// that step.
TEST(TextBand, SizesFollowTheDrawnBand) {
    struct Case {
        const char* name;
        RECT band;
        POINT press;
        RECT sized;
    };
    // In the tap case the empty band at (300, 200) becomes 280 x 100, that is {300, 200, 580,
    // 300}, and 20 more on each side gives {280, 180, 600, 320}. The other cases keep the top left
    // corner and raise a side shorter than 50 to 50 by moving the right or bottom edge.
    const Case cases[] = {
        {"a tap opens 280 x 100 grown by 20", {300, 200, 300, 200}, {300, 200}, {280, 180, 600, 320}},
        {"200 x 30 grows to 50 high", {100, 100, 300, 130}, {105, 105}, {100, 100, 300, 150}},
        {"30 x 200 grows to 50 wide", {100, 100, 130, 300}, {105, 105}, {100, 100, 150, 300}},
        {"55 x 55 is kept", {100, 100, 155, 155}, {105, 105}, {100, 100, 155, 155}},
    };
    for (const Case& c : cases) {
        const RECT r = hubcore::SizeTextBand(c.band, c.press);
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<LONG>{c.sized.left, c.sized.top, c.sized.right, c.sized.bottom}))
            << c.name;
    }
}

TEST(OneLineText, TheElementCarriesTheTextItsFontAndItsMeasuredSize) {
    // The odd values show the conversions: the colour's bytes come out in reverse, 0xFF336699 as
    // #996633, the size 11.5 as 12, and textLength is 4 because the two # marks around Hi are
    // counted. The measured height 18.5 is used again as the line's y.
    const std::wstring xml = hubcore::OneLineTextXml(L"Hi", 11.5f, 0xFF336699, 40.25f, 18.5f);
    const std::wstring run =
        L"<tspan x=\"0.00\" y=\"18.50\" textLength=\"4\" font-charset=\"0\" font-family=\"Tahoma\" "
        L"font-size=\"12\" "
        L"fill=\"#996633\" opacity=\"1.00\" editWidth=\"40.25\" editHeight=\"18.50\">#Hi#</tspan>";
    // The box's size, in whole pixels, goes on the object's element too: the text object reads it there.
    EXPECT_NE(xml.find(L"<g class=\"text\" editWidth=\"41\" editHeight=\"19\"><text CodePage=\"936\" Deflang=\"1033\" Deflangfe=\"2052\"><tspan "
                       L"justification=\"left\" bullet=\"0\"><tspan>" +
                       run + L"</tspan></tspan></text></g>"),
              std::wstring::npos)
        << os::ToUtf8(xml);
}

// The board window: hands the editor's resize requests to the editing object, as a host's view does.
class View : public CWnd {
protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // The request arrives at the parent window as a notification, so without this hand-over
        // the editing object would not hear of it.
        if (header->code == EN_REQUESTRESIZE)
            CRichEditText::GetRichEditInst()->EnRequestresizeRichedit(header, result);
        return TRUE;
    }
};

// Each test starts with an empty page, text mode on and no editor open. The view, the engine and
// the page live for one test.
class TextEdit : public wbtesting::UiTest {
protected:
    static void SetUpTestSuite() { os::SetLibraryFolderForTests(""); }
    void SetUp() override {
        UiTest::SetUp();
        // The platform must be up before the document service is asked for, and the view must
        // exist before the engine is given its handle.
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        ASSERT_NE(documents, nullptr);
        ASSERT_TRUE(
            view.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1280, 800}, nullptr, 0));
        host.emplace();
        engine = hubcore::NewKernelCenter();
        config.drawType = L"text";
        config.drawSubType = L"text";
        // The engine gets the address of the fixture's config, and Gesture() later changes that
        // same struct without a second call here.
        engine->SetDrawProperty(&config);
        engine->SetView(view.m_hWnd);
        page = documents->NewDocument();
        ASSERT_NE(page, nullptr);
        const RECT rect{0, 0, 1280, 800};
        engine->SetCurPage(page, &rect, nullptr, nullptr);
        // The tests use view coordinates as page coordinates, which holds only while the page is
        // not scrolled.
        POINT origin{};
        engine->GetScrollOffset(&origin);
        ASSERT_EQ(origin.x, 0);
        ASSERT_EQ(origin.y, 0);
    }
    void TearDown() override {
        // A test may end with its editor still open, as the tap and refusal tests do, so the
        // editor is released while the engine that hands it out still exists.
        if (engine->GetRichEdit()) engine->GetRichEdit()->Release();
        hubcore::DestroyKernelCenter(engine);
        // The translator set by a test holds a reference to a local vector of that test, so it
        // must not outlast it.
        hubcore::SetTranslatorForTests(nullptr);
        Util::Kernel::ExitPlatform();
        CRichEditText::DeleteRichEditInst();
        host.reset();
        UiTest::TearDown();
    }
    // Gives the editor's window in view coordinates, or an empty rectangle when no editor is open,
    // so a size check then fails instead of crashing.
    RECT EditorRect() {
        RECT r{0, 0, 0, 0};
        CRichEditCtrl* edit = engine->GetRichEdit() ? engine->GetRichEdit()->GetRichEditCtrl() : nullptr;
        if (!edit) return r;
        edit->GetWindowRect(&r);
        // GetWindowRect answers in screen coordinates; the count of 2 converts both corners of the
        // rectangle as two points.
        MapWindowPoints(nullptr, view.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    void Tap(int x, int y) {
        engine->OnPointerDown(1, x, y, 0);
        engine->OnPointerUp(1, x, y, 0);
        RunUntilIdle();
    }
    void TypeInEditor(const std::wstring& text) {
        // A failed ASSERT leaves only this helper, not the calling test, so a test that goes on to
        // use the editor directly has to check it for itself.
        ASSERT_NE(engine->GetRichEdit(), nullptr);
        // The typed keys name no target, so the control has to have the focus first.
        engine->GetRichEdit()->GetRichEditCtrl()->SetFocus();
        Input::Type(text);
        RunUntilIdle();
    }
    // Collects the words of the page's text objects in the page's own order. An open editor's
    // words are not among them until they are stored.
    std::vector<std::wstring> Texts() {
        GraphicObjectList all;
        page->GetAllObjects(&all, false);
        std::vector<std::wstring> texts;
        for (IGraphicObject* object : all) {
            IGraphicText* text = nullptr;
            // GetInterface answers 0 on success; an object without a text interface is passed
            // over.
            if (object->GetInterface(L"text", reinterpret_cast<void**>(&text)) != 0) continue;
            std::wstring words;
            text->GetText(words);
            texts.push_back(words);
        }
        return texts;
    }
    // Meant for pages with a single object; null on an empty page.
    IGraphicObject* FirstObject() {
        GraphicObjectList all;
        page->GetAllObjects(&all, false);
        return all.empty() ? nullptr : all.front();
    }
    // Needs text mode. The result 1 means that a text was stored, and text mode stays on
    // afterwards, so another tap can open a further editor.
    void WriteText(const std::wstring& words) {
        Tap(300, 200);
        TypeInEditor(words);
        ASSERT_EQ(engine->EndTextEdit(), 1);
    }
    // Leaves text mode by changing the config in place, so it relies on the engine reading the
    // struct whose address it got in SetUp.
    void Gesture() {
        config.drawType = L"gesture";
        config.drawSubType = L"";
    }

    View view;
    // Optional, so that the host window can be made after the view and taken down before the base
    // class cleans up.
    std::optional<wbtesting::TestHostWindow> host;
    IDocvault* documents = nullptr;
    IKernelCenter* engine = nullptr;
    IDrawPage* page = nullptr;
    // Must live as long as the engine, which was given its address; TearDown destroys the engine
    // while this member still exists.
    tagDrawConfig config{};
};

TEST_F(TextEdit, ATapOpensAnEditorOf320By140AtTheTap) {
    Tap(300, 200);
    ASSERT_NE(engine->GetRichEdit(), nullptr);
    // The band sizing seen through the real window: 300 - 20 = 280 and 200 - 20 = 180 for the
    // corner, 280 + 40 and 100 + 40 for the size.
    const RECT r = EditorRect();
    EXPECT_EQ(r.left, 280);
    EXPECT_EQ(r.top, 180);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 140);
}

TEST_F(TextEdit, ADragOf190By20OpensAnEditor50High) {
    engine->OnPointerDown(1, 300, 200, 0);
    engine->OnPointerMove(1, 400, 210, 1);
    engine->OnPointerMove(1, 490, 220, 1);
    engine->OnPointerUp(1, 490, 220, 0);
    RunUntilIdle();
    // The drag's height of 20 is raised to 50, while its width of 190 gives a window of 200, so
    // the width is not simply the distance dragged.
    const RECT r = EditorRect();
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 50);
}

TEST_F(TextEdit, TypingAndClosingStoresOneRecordedText) {
    WriteText(L"Hello board");
    EXPECT_EQ(engine->GetRichEdit(), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Hello board"}));
    // Storing made one record, so a single undo empties the page and a single redo brings the
    // words back.
    EXPECT_EQ(engine->CanUndo(), 1);
    engine->Undo();
    EXPECT_TRUE(Texts().empty());
    engine->Redo();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Hello board"}));
}

TEST_F(TextEdit, ATapWithTheEditorOpenClosesItAndTurnsToGesture) {
    Tap(300, 200);
    TypeInEditor(L"one");
    // This point lies well outside the editor opened at (280, 180). The tap is used up by closing:
    // it stores the text and opens no second editor.
    Tap(900, 600);
    EXPECT_EQ(engine->GetRichEdit(), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"one"}));
    std::wstring type, subType;
    Util::Property::GetCurrentDrawType(type, subType);
    EXPECT_EQ(type, L"gesture");
    // The count covers the whole test, so opening the editor and typing must not send the host a
    // command either.
    EXPECT_EQ(host->Received(WM_HOST_COMMAND).size(), 1u);
}

TEST_F(TextEdit, EditingATextLeavesOneDeleteAndOneNewRecord) {
    WriteText(L"first");
    Gesture();
    IGraphicObject* text = FirstObject();
    ASSERT_NE(text, nullptr);
    // Read before the text is opened, because opening removes the object from the page.
    const RECT bound = [&] {
        RECT r{};
        text->GetBound(&r, 1);
        return r;
    }();
    engine->EditTextAt(0, (bound.left + bound.right) / 2, (bound.top + bound.bottom) / 2);
    ASSERT_NE(engine->GetRichEdit(), nullptr) << "a tap on the text opens it";
    EXPECT_TRUE(Texts().empty()) << "the text leaves the page while edited";
    // The new words follow the old ones, so the caret of a reopened text must stand at its end.
    TypeInEditor(L" again");
    engine->EndEdit();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"first again"}));
    // Opening recorded the delete and closing recorded the new text, so undo meets them in the
    // reverse order.
    engine->Undo();  // the new text
    EXPECT_TRUE(Texts().empty());
    engine->Undo();  // the delete
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"first"}));
}

// Opening a second text while one is edited stores the first with its edits.
TEST_F(TextEdit, OpeningAnotherTextStoresTheOneEditedFirst) {
    WriteText(L"first");
    Tap(300, 500);
    TypeInEditor(L"second");
    ASSERT_EQ(engine->EndTextEdit(), 1);
    Gesture();
    // Finds a text by its words, since the order in the page's list is not relied on. The point
    // (-1, -1) stands for not found.
    auto centreOf = [&](const std::wstring& words) {
        GraphicObjectList all;
        page->GetAllObjects(&all, false);
        for (IGraphicObject* object : all) {
            IGraphicText* text = nullptr;
            std::wstring found;
            // The interface test comes first and guards the pointer; the comma then drops
            // GetText's own result and compares the words it filled in.
            if (object->GetInterface(L"text", reinterpret_cast<void**>(&text)) == 0 && (text->GetText(found), found == words)) {
                RECT r{};
                object->GetBound(&r, 1);
                return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            }
        }
        return POINT{-1, -1};
    };
    // Both centres are taken now, while both texts are still on the page.
    const POINT first = centreOf(L"first"), second = centreOf(L"second");
    ASSERT_NE(first.x, -1);
    ASSERT_NE(second.x, -1);
    engine->EditTextAt(0, first.x, first.y);
    TypeInEditor(L" again");
    engine->EditTextAt(0, second.x, second.y);
    // The second text is missing here because it has moved into the editor.
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"first again"})) << "stored before the second opened";
    engine->EndEdit();
    std::vector<std::wstring> texts = Texts();
    // Editing replaces the objects, so the order in the list says nothing; sorting leaves just the
    // words to compare.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"first again", L"second"}));
}

TEST_F(TextEdit, AnEmptiedEditorStoresNothingAndTheDeleteStaysUndoable) {
    WriteText(L"gone");
    Gesture();
    IGraphicObject* text = FirstObject();
    ASSERT_NE(text, nullptr);
    RECT bound{};
    text->GetBound(&bound, 1);
    engine->EditTextAt(0, (bound.left + bound.right) / 2, (bound.top + bound.bottom) / 2);
    ASSERT_NE(engine->GetRichEdit(), nullptr);
    engine->GetRichEdit()->GetRichEditCtrl()->SetWindowText(L"");
    // An empty editor gives 0 and adds no record, so the delete made on opening is the latest
    // record and one undo brings the old text back.
    EXPECT_EQ(engine->EndTextEdit(), 0);
    EXPECT_TRUE(Texts().empty());
    engine->Undo();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"gone"}));
}

TEST_F(TextEdit, ALockedTextIsNotOpened) {
    WriteText(L"locked");
    Gesture();
    IGraphicObject* text = FirstObject();
    ASSERT_NE(text, nullptr);
    text->SetLocked(1);
    RECT bound{};
    text->GetBound(&bound, 1);
    engine->EditTextAt(0, (bound.left + bound.right) / 2, (bound.top + bound.bottom) / 2);
    // A locked text must be turned away before the delete that opening makes, so it is still on
    // the page below.
    EXPECT_EQ(engine->GetRichEdit(), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"locked"}));
}

TEST_F(TextEdit, TooMuchTextIsRefusedWithANoteAndTheEditorStays) {
    Tap(300, 200);
    ASSERT_NE(engine->GetRichEdit(), nullptr);
    engine->GetRichEdit()->GetRichEditCtrl()->SetWindowText(std::wstring(11000, L'x'));
    int notes = 0;
    // The answerer has to be in place before the edit ends, because the note is modal and waits
    // for an answer.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.templateId == kMsgBoxTemplate) ++notes;
        return IDOK;
    });
    // The result 0 is the same as for an emptied editor; what differs is that the editor stays
    // open, so the words are not lost.
    EXPECT_EQ(engine->EndTextEdit(), 0);
    EXPECT_EQ(notes, 1);
    EXPECT_NE(engine->GetRichEdit(), nullptr);
    EXPECT_TRUE(Texts().empty());
}

// The limit counts the editor's rich text: the test finds how many letters make exactly 10,240 of it.
TEST_F(TextEdit, TenThousandTwoHundredFortyCharactersAreTheMost) {
    Tap(300, 200);
    ASSERT_NE(engine->GetRichEdit(), nullptr);
    CRichEditCtrl* edit = engine->GetRichEdit()->GetRichEditCtrl();
    // Besides measuring, this puts the letters into the editor, and the checks below use that to
    // set up the text being ended.
    auto rtfOf = [&](size_t letters) {
        edit->SetWindowText(std::wstring(letters, L'x'));
        return engine->GetRichEdit()->GetRTF().size();
    };
    // Each further letter adds one character of rich text. If 10,000 letters made 10,150, the
    // overhead would be 150 and the answer 10,090; the unsigned subtraction wraps below zero, but
    // adding 10,240 brings it back.
    const size_t letters = 10000 - rtfOf(10000) + 10240;
    // Proves the one-for-one count and leaves the editor holding one character too many for the
    // refusal below.
    ASSERT_EQ(rtfOf(letters + 1), 10241u);
    int notes = 0;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.templateId == kMsgBoxTemplate) ++notes;
        return IDOK;
    });
    EXPECT_EQ(engine->EndTextEdit(), 0) << "10,241 are refused";
    EXPECT_EQ(notes, 1);
    // The refused editor is still open, so the same control can be refilled to exactly the limit.
    ASSERT_EQ(rtfOf(letters), 10240u);
    EXPECT_EQ(engine->EndTextEdit(), 1) << "10,240 are stored";
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{std::wstring(letters, L'x')}));
}

TEST_F(TextEdit, CreateTextObjectAddsARecordedOneLineText) {
    EXPECT_EQ(engine->CreateTextObject(L"Label", 14.0f, 100, 120, 0xFF0000FF), 1);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Label"}));
    IGraphicObject* text = FirstObject();
    float x = 0, y = 0;
    text->GetOffset(&x, &y);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 120.0f);
    EXPECT_EQ(engine->CanUndo(), 1);
    // The measured height is the line's baseline: drawn, the letters stand below the object's top (as they
    // would not with nothing measured) and within a line's height of it.
    osui::gfx::Bitmap picture(400, 300);
    {
        // The inner block ends the Graphics before the pixels are read.
        osui::gfx::Graphics g(&picture);
        g.Clear(osui::gfx::Color(0xFFFFFFFFu));
        text->Draw(&g, nullptr, 1);
    }
    int above = 0, within = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            osui::gfx::Color c;
            picture.GetPixel(x, y, &c);
            // Anything not pure white counts as ink, whatever its alpha, so soft letter edges
            // count too.
            if ((c.Argb & 0xFFFFFFu) == 0xFFFFFFu) continue;
            if (y < 120) ++above;
            if (y >= 120 && y < 150) ++within;
        }
    EXPECT_EQ(above, 0);
    EXPECT_GT(within, 20);
}

// The box follows the measured text: it holds every letter drawn, with no more than the frame's margin
// beside them, and grows with the words and the size.
TEST_F(TextEdit, CreateTextObjectBoxesTheMeasuredText) {
    struct Case {
        const wchar_t* words;
        float size;
    } cases[] = {{L"Label", 14.0f}, {L"A much longer line of words on the board", 14.0f}, {L"Big", 48.0f}};
    LONG lastWidth = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(os::ToUtf8(c.words));
        // Without this FirstObject could return the text of an earlier case.
        page->ClearObjects();
        ASSERT_EQ(engine->CreateTextObject(c.words, c.size, 20, 30, 0xFF000000), 1);
        IGraphicObject* text = FirstObject();
        ASSERT_NE(text, nullptr);
        RECT box{};
        text->GetBound(&box, 1);
        osui::gfx::Bitmap picture(1200, 300);
        {
            osui::gfx::Graphics g(&picture);
            g.Clear(osui::gfx::Color(0xFFFFFFFFu));
            text->Draw(&g, nullptr, 1);
        }
        // Starts inside out, so the first inked pixel sets all four sides, and a blank picture
        // keeps left above right and fails the check below.
        RECT ink{1200, 300, -1, -1};
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 1200; ++x) {
                osui::gfx::Color colour;
                picture.GetPixel(x, y, &colour);
                if ((colour.Argb & 0xFFFFFFu) == 0xFFFFFFu) continue;
                // Right and bottom are one past the ink, as in a RECT: a lone pixel at (25, 40)
                // gives {25, 40, 26, 41}.
                ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                           std::max<LONG>(ink.bottom, y + 1)};
            }
        ASSERT_LT(ink.left, ink.right) << "letters are drawn";
        EXPECT_LE(box.left, ink.left);
        EXPECT_LE(box.top, ink.top);
        EXPECT_GE(box.right, ink.right) << "the box holds the letters";
        EXPECT_GE(box.bottom, ink.bottom);
        // The allowance is for both sides together, so the box may be up to 40 wider and 50 higher
        // than the ink.
        EXPECT_LE((box.right - box.left) - (ink.right - ink.left), 40) << "and no more than its margins";
        EXPECT_LE((box.bottom - box.top) - (ink.bottom - ink.top), 50);
        // Compares with the case before; the starting 0 makes the first case ask merely for a box
        // with some width.
        EXPECT_NE(box.right - box.left, lastWidth);
        lastWidth = box.right - box.left;
    }
}

TEST_F(TextEdit, TranslateSendsTheWordsInCodePage936AndNothingForAnEmptyText) {
    std::vector<std::string> asked;
    hubcore::SetTranslatorForTests([&](const std::string& text, const RECT&) { asked.push_back(text); });
    Tap(300, 200);
    ASSERT_NE(engine->GetRichEdit(), nullptr);
    engine->GetRichEdit()->GetRichEditCtrl()->SetWindowText(L"\u82F9\u679C");  // "apple" in Chinese
    ASSERT_EQ(engine->EndTextEdit(), 1);
    IGraphicObject* text = FirstObject();
    ASSERT_NE(text, nullptr);
    engine->TranslateText(text->GetID());
    // No object has this number, so nothing may be sent for it.
    engine->TranslateText(text->GetID() + 100);
    EXPECT_EQ(asked, (std::vector<std::string>{"\xC6\xBB\xB9\xFB"}));  // its two characters in code page 936
    IGraphicText* words = nullptr;
    ASSERT_EQ(text->GetInterface(L"text", reinterpret_cast<void**>(&words)), 0);
    // Empties the stored object itself, so the next request finds the object but no words, and the
    // count stays at 1.
    words->SetText(L"");
    engine->TranslateText(text->GetID());
    EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
