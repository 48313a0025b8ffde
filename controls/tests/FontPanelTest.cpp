// The font and paragraph panel on a recording edit control backed by the rich-text model: binding,
// every command, typed sizes, the colour dialog, exclusive alignments, the focus kept in the editor,
// the panel above or below the edit rectangle, and the back window's drag and click-through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "WidgetryTest.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "wbtesting/Waits.h"
#include "widgetry/FontPanel.h"

using namespace widgetry_test;
using osui::rich::Align;
using osui::rich::CharFormat;
using osui::rich::ParaFormat;
using wbtesting::Input::ClientPoint;
namespace charmask = widgetry::charmask;
namespace paramask = widgetry::paramask;

namespace {

// An edit control as the panel sees it: every call recorded, and applied to a rich-text document.
class ModelTarget : public widgetry::IFontFormatTarget {
public:
    // One recorded command. The mask says which fields count. chars is filled for Selection and
    // Default and para for Para, while the other one stays default-constructed.
    struct Call {
        enum Kind { Selection, Default, Para } kind;
        uint32_t mask;
        CharFormat chars;
        ParaFormat para;
    };
    HWND window = nullptr;
    osui::rich::Document doc;
    // Half-open range of character positions, as the loop in SetSelectionCharFormat treats it: 0
    // to 5 covers positions 0 through 4.
    long start = 0, end = 0;
    std::vector<Call> calls;

    HWND FormatWindow() const override { return window; }
    void SetSelectionCharFormat(uint32_t mask, const CharFormat& f) override {
        calls.push_back({Call::Selection, mask, f, {}});
        // Merged one character at a time, because a selection may hold mixed formats. Setting bold
        // over a red and a blue character must leave both colours as they were, which a single
        // merged format for the range would not do. With start equal to end the loop does nothing.
        for (long pos = start; pos < end; ++pos) {
            CharFormat merged = doc.CharFormatAt(static_cast<size_t>(pos));
            Merge(mask, f, merged);
            doc.SetCharFormat(static_cast<size_t>(pos), static_cast<size_t>(pos) + 1, merged);
        }
    }
    // Recorded without touching doc, so a test that looks for a default format has to check calls.
    void SetDefaultCharFormat(uint32_t mask, const CharFormat& f) override {
        calls.push_back({Call::Default, mask, f, {}});
    }
    void SetSelectionParaFormat(uint32_t mask, const ParaFormat& p) override {
        calls.push_back({Call::Para, mask, {}, p});
        // The fields the mask leaves out are taken from the paragraph at start, and the merged
        // format is then set on the range from start to end.
        ParaFormat merged = doc.ParaFormatAt(static_cast<size_t>(start));
        if (mask & paramask::kAlignment) merged.align = p.align;
        if (mask & paramask::kNumbering) merged.numbering = p.numbering;
        if (mask & paramask::kStartIndent) merged.indentTwips = p.indentTwips;
        doc.SetParaFormat(static_cast<size_t>(start), static_cast<size_t>(end), merged);
    }
    void GetSelection(long& s, long& e) const override { s = start, e = end; }
    void SetSelection(long s, long e) override { start = s, end = e; }

    // Needs at least one recorded call, since back() on an empty vector is undefined. In the
    // fixture's tests the Bind in SetUp has already recorded one.
    const Call& Last() const { return calls.back(); }

private:
    // Copies the fields named in the mask and leaves the others in the target as they were, so a
    // toggle for bold cannot disturb the size or the face.
    static void Merge(uint32_t mask, const CharFormat& from, CharFormat& to) {
        if (mask & charmask::kBold) to.bold = from.bold;
        if (mask & charmask::kItalic) to.italic = from.italic;
        if (mask & charmask::kUnderline) to.underline = from.underline;
        if (mask & charmask::kSize) to.twips = from.twips;
        if (mask & charmask::kColor) to.colour = from.colour;
        if (mask & charmask::kFace) to.face = from.face;
    }
};

// Gives the tests a visible board, a real edit control that holds the focus, and a panel already
// bound and placed. Formatting goes to the model target, while the edit control is there to show
// who has the keyboard, so the text in doc and the text in the editor window are unrelated.
class FontPanelTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        ASSERT_TRUE(
            board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1280, 800}, nullptr, 0));
        ASSERT_TRUE(
            editor.Create(WC_EDIT, L"", WS_VISIBLE | ES_MULTILINE, RECT{300, 300, 600, 400}, &board, 41804));
        // Has to be set before Bind, so that the panel finds a real window when it asks the target
        // for one.
        target.window = editor.m_hWnd;
        // Two paragraphs: "first line" fills positions 0 to 9, the break is position 10, and the
        // second paragraph starts at 11. The selections in the tests rely on these offsets.
        target.doc.Replace(0, 0, L"first line\rsecond line", CharFormat{});
        panel = std::make_unique<CFontSetBackDlg>(&board);
        ASSERT_TRUE(panel->CreatePanel());
        // Belongs to the panel, so the pointer must not be used once panel has been reset.
        front = panel->FrontDialog();
        ASSERT_NE(front, nullptr);
        front->Bind(&target);
        panel->PlaceBeside(RECT{300, 300, 600, 400});  // as the editing object shows it
        ::SetFocus(editor.m_hWnd);
        RunUntilIdle();
    }
    void TearDown() override {
        // The panel goes before the board that was given to it as parent. A test may have reset it
        // already, in which case this does nothing.
        panel.reset();
        board.DestroyWindow();
        WidgetryTest::TearDown();
    }
    // A person's click; clicks come a second apart, so that none is a double click.
    void ClickButton(int id) {
        // The colour button is reached through its own member, the others through Button(id). The
        // click lands 13 pixels in from the button's top left corner.
        HWND button = id == IDC_FONT_COLOR ? front->m_btnColor.m_hWnd : front->Button(id)->m_hWnd;
        wbtesting::Input::Click(ClientPoint(button, 13, 13));
        RunUntilIdle();
        Advance(1000);
    }
    bool Pressed(int id) { return front->Button(id)->m_bCheck != FALSE; }
    static RECT WindowRect(HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return r;
    }
    void Select(long s, long e) { target.SetSelection(s, e); }

    CWnd board;
    CWnd editor;
    ModelTarget target;
    std::unique_ptr<CFontSetBackDlg> panel;
    CFontSetDlg* front = nullptr;
};

TEST_F(FontPanelTest, BindingGivesThePanelsStateAsTheDefaultFormat) {
    // Exactly one call: binding sends the format once and nothing else, neither a paragraph format
    // nor a change to the selection.
    ASSERT_EQ(target.calls.size(), 1u);
    const ModelTarget::Call& call = target.Last();
    EXPECT_EQ(call.kind, ModelTarget::Call::Default);
    EXPECT_EQ(call.mask, 0xF800003Fu);
    EXPECT_EQ(call.chars.face, osui::MapFontFamily(kDefaultFontFace))
        << "Tahoma's stand-in, without the mark";
    // Sizes travel in twips, twenty to the point, so the panel's 14 points arrive as 280.
    EXPECT_EQ(call.chars.twips, 14 * 20);
    EXPECT_EQ(call.chars.colour, RGB(255, 0, 0));
    EXPECT_FALSE(call.chars.bold || call.chars.italic || call.chars.underline);
    EXPECT_EQ(GetFocus(), editor.m_hWnd);
}

TEST_F(FontPanelTest, TheStyleTogglesFlipShowPressedAndApplyOnlyTheirOwnField) {
    struct Case {
        int id;
        uint32_t mask;
        // A pointer to member lets one loop body check a different flag for each button.
        bool CharFormat::*field;
    } cases[] = {{IDC_FONT_BOLD, charmask::kBold, &CharFormat::bold},
                 {IDC_FONT_ITALIC, charmask::kItalic, &CharFormat::italic},
                 {IDC_FONT_UNDERLINE, charmask::kUnderline, &CharFormat::underline}};
    Select(0, 5);
    for (const Case& c : cases) {
        ClickButton(c.id);
        EXPECT_EQ(target.Last().kind, ModelTarget::Call::Selection);
        EXPECT_EQ(target.Last().mask, c.mask);
        EXPECT_TRUE(target.Last().chars.*c.field);
        EXPECT_TRUE(Pressed(c.id));
        // Position 4 is the last one inside the selection 0 to 5 and position 5 the first outside,
        // so the pair catches an end that is off by one either way.
        EXPECT_TRUE(target.doc.CharFormatAt(4).*c.field);
        EXPECT_FALSE(target.doc.CharFormatAt(5).*c.field) << "only the selection";
        EXPECT_EQ(GetFocus(), editor.m_hWnd) << "the click leaves the focus in the editor";
        // The second click turns the style off again, so the next case starts with this button up
        // and its flag clear.
        ClickButton(c.id);
        EXPECT_FALSE(target.Last().chars.*c.field);
        EXPECT_FALSE(Pressed(c.id));
        EXPECT_FALSE(target.doc.CharFormatAt(4).*c.field);
    }
}

TEST_F(FontPanelTest, AlignmentsAreExclusiveAndAlignTheSelectedParagraphs) {
    // Position 3 lies in the first paragraph and 15 in the second, which starts at 11.
    Select(3, 15);  // both paragraphs
    ClickButton(IDC_FONT_LEFT);
    ClickButton(IDC_FONT_CENTER);
    // Left was pressed just before, so this shows that pressing one alignment releases the
    // previous one.
    EXPECT_TRUE(Pressed(IDC_FONT_CENTER));
    EXPECT_FALSE(Pressed(IDC_FONT_LEFT));
    EXPECT_FALSE(Pressed(IDC_FONT_RIGHT));
    EXPECT_EQ(target.Last().mask, paramask::kAlignment);
    EXPECT_EQ(target.doc.Paragraphs()[0].format.align, Align::Center);
    EXPECT_EQ(target.doc.Paragraphs()[1].format.align, Align::Center);
    ClickButton(IDC_FONT_RIGHT);
    EXPECT_TRUE(Pressed(IDC_FONT_RIGHT));
    EXPECT_FALSE(Pressed(IDC_FONT_CENTER));
    EXPECT_EQ(target.doc.Paragraphs()[1].format.align, Align::Right);
    EXPECT_EQ(GetFocus(), editor.m_hWnd);
}

TEST_F(FontPanelTest, BulletsToggleTheNumberingAndTheIndentButtonsSetTheStartIndentAndSpringBack) {
    Select(0, 3);
    ClickButton(IDC_FONT_BULLETS);
    EXPECT_EQ(target.Last().mask, paramask::kNumbering);
    EXPECT_EQ(target.doc.Paragraphs()[0].format.numbering, osui::rich::kBullet);
    EXPECT_TRUE(Pressed(IDC_FONT_BULLETS));
    // A second click takes the bullet away again; unlike the indent buttons below, this one stays
    // down between clicks.
    ClickButton(IDC_FONT_BULLETS);
    EXPECT_EQ(target.doc.Paragraphs()[0].format.numbering, osui::rich::kNoNumbering);
    struct Case {
        // The indent sent is a fixed amount per button and not a running total: the second click
        // sends -200, not the 0 that adding it to the first would give.
        int id, twips;
    } cases[] = {{IDC_FONT_START_INDENT, 200}, {IDC_FONT_RIGHT_INDENT, -200}};
    for (const Case& c : cases) {
        ClickButton(c.id);
        EXPECT_EQ(target.Last().mask, paramask::kStartIndent);
        EXPECT_EQ(target.Last().para.indentTwips, c.twips);
        // The indent buttons act once per click and hold no state, so they must be up again after
        // the click.
        EXPECT_FALSE(Pressed(c.id));
    }
}

TEST_F(FontPanelTest, TypedSizesAreClampedAndApplied) {
    struct Case {
        const wchar_t* typed;
        bool applies;
        int twips;
        std::wstring shown;
    } cases[] = {{L"500", true, 6000, L"300"}, {L"5", true, 160, L"8"}, {L"0", false, 0, L"8"}};
    Select(0, 5);
    for (const Case& c : cases) {
        // Taken afresh for each case, so the comparison below counts the calls of this entry
        // alone: one for an accepted size, none for zero.
        const size_t before = target.calls.size();
        wbtesting::Input::Click(ClientPoint(front->m_cbSizes.m_hWnd, 10, 10));  // into the field
        RunUntilIdle();
        Advance(1000);
        EXPECT_EQ(GetFocus(), front->m_cbSizes.m_hWnd) << "the sizes list takes the keyboard";
        wbtesting::Input::Type(c.typed);
        // Return commits the typed size. In a dialog the same key could also trigger the default
        // action, which is why the panel's visibility is checked at the end of the loop.
        wbtesting::Input::Key(VK_RETURN);
        RunUntilIdle();
        EXPECT_FALSE(front->m_cbSizes.GetDroppedState());
        EXPECT_EQ(target.calls.size(), before + (c.applies ? 1 : 0)) << c.typed;
        if (c.applies) {
            EXPECT_EQ(target.Last().mask, charmask::kSize);
            EXPECT_EQ(target.Last().chars.twips, c.twips);
            EXPECT_EQ(target.doc.CharFormatAt(0).twips, c.twips);
            EXPECT_EQ(GetFocus(), editor.m_hWnd) << "back to the editor";
        }
        EXPECT_EQ(front->m_cbSizes.GetLBText(front->m_cbSizes.GetCurSel()), c.shown) << c.typed;
        EXPECT_TRUE(panel->IsWindowVisible()) << "Return does not close the panel";
    }
}

TEST_F(FontPanelTest, ChoosingInTheListsAppliesTheFaceOrTheSize) {
    Select(0, 5);
    // The list's entry carries a "(TT)" mark that must not reach the document; the face checked
    // below is the bare name.
    const int liberation = front->m_cbNames.FindStringExact(-1, L"Liberation Serif(TT)");
    ASSERT_NE(liberation, CB_ERR);
    front->m_cbNames.SetCurSel(liberation);
    // Setting the selection from code does not raise CBN_SELCHANGE, so the test sends the
    // notification that a user's choice would cause. Without it the panel would not hear of the
    // change.
    front->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FONT_NAMES, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(front->m_cbNames.m_hWnd));
    EXPECT_EQ(target.Last().mask, charmask::kFace);
    EXPECT_EQ(target.doc.CharFormatAt(0).face, L"Liberation Serif");
    front->m_cbSizes.SetCurSel(front->m_cbSizes.FindStringExact(-1, L"36"));
    front->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FONT_SIZES, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(front->m_cbSizes.m_hWnd));
    EXPECT_EQ(target.Last().mask, charmask::kSize);
    // 36 points times 20 twips.
    EXPECT_EQ(target.doc.CharFormatAt(0).twips, 720);
    EXPECT_EQ(GetFocus(), editor.m_hWnd);
}

TEST_F(FontPanelTest, TheColourDialogsChoiceOrAfterCancelTheCurrentColourGoesToTheRestoredSelection) {
    struct Case {
        bool ok;
        COLORREF expected;
    } cases[] = {{true, RGB(0, 128, 255)}, {false, RGB(0, 128, 255)}};
    for (const Case& c : cases) {
        Select(2, 6);
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            // Returning no value leaves other kinds of modal request unanswered by this handler.
            if (r.kind != osui::ModalKind::ColorDialog) return std::nullopt;
            target.SetSelection(0, 0);  // the selection moves while the dialog is up
            r.color = RGB(0, 128, 255);
            return c.ok ? 1 : 0;
        });
        ClickButton(IDC_FONT_COLOR);
        // The dialog's handler set the selection to 0, 0, so finding 2 to 6 here means the panel
        // remembered the range and put it back before applying the colour.
        EXPECT_EQ(target.start, 2);
        EXPECT_EQ(target.end, 6);
        EXPECT_EQ(target.Last().mask, charmask::kColor);
        EXPECT_EQ(target.Last().chars.colour, c.expected);
        EXPECT_EQ(target.doc.CharFormatAt(2).colour, c.expected);
        EXPECT_EQ(front->m_btnColor.GetColor(), c.expected);
        EXPECT_EQ(front->m_clrText, c.expected);
    }
}

TEST_F(FontPanelTest, SetFormatShowsARunsFormatAndWithApplyPutsTheWholeStateOnTheSelection) {
    Select(0, 3);
    const size_t before = target.calls.size();
    // The style argument is a set of bits, as the checks here and below show: 1 is bold, 2 italic
    // and 4 underline, so 1 | 4 presses Bold and Underline.
    front->SetFormat(13, L"Liberation Sans", RGB(1, 2, 3), 1 | 4, FALSE);
    EXPECT_EQ(target.calls.size(), before) << "without apply nothing is applied";
    EXPECT_EQ(front->m_cbNames.GetSelectedFace(), L"Liberation Sans");
    EXPECT_EQ(front->m_cbSizes.GetSelectedSize(), 13);
    EXPECT_TRUE(Pressed(IDC_FONT_BOLD));
    EXPECT_FALSE(Pressed(IDC_FONT_ITALIC));
    EXPECT_TRUE(Pressed(IDC_FONT_UNDERLINE));
    // Without apply the panel keeps its own text colour, the initial red, even though the size,
    // face and styles shown are those of the run.
    EXPECT_EQ(front->m_clrText, RGB(255, 0, 0));

    front->SetFormat(20, L"No Such Face", RGB(1, 2, 3), 2, TRUE);
    EXPECT_EQ(front->m_cbNames.GetCurSel(), 0) << "an unlisted face selects the first entry";
    const ModelTarget::Call& call = target.Last();
    EXPECT_EQ(call.kind, ModelTarget::Call::Selection);
    // The same mask that binding sends: the whole state goes out, not just the fields that differ.
    EXPECT_EQ(call.mask, 0xF800003Fu);
    EXPECT_EQ(call.chars.twips, 400);
    EXPECT_EQ(call.chars.colour, RGB(1, 2, 3));
    EXPECT_TRUE(call.chars.italic);
    EXPECT_FALSE(call.chars.bold);
    // The face applied is that of the entry the list fell back to, not the unknown name that was
    // passed in, so the list and the document agree.
    EXPECT_EQ(call.chars.face, front->m_cbNames.GetSelectedFace());
}

TEST_F(FontPanelTest, WithoutABoundControlOnlyTheButtonsChange) {
    front->Bind(nullptr);
    // Counted after the unbinding, so only calls caused by the two clicks could make a difference.
    const size_t before = target.calls.size();
    ClickButton(IDC_FONT_BOLD);
    ClickButton(IDC_FONT_CENTER);
    EXPECT_TRUE(Pressed(IDC_FONT_BOLD));
    EXPECT_TRUE(Pressed(IDC_FONT_CENTER));
    EXPECT_EQ(target.calls.size(), before);
}

TEST_F(FontPanelTest, OnlyTheListsTakeTheActivation) {
    auto answer = [&](HWND over) {
        RECT r = WindowRect(over);
        // WM_MOUSEACTIVATE carries no coordinates, so the cursor itself has to stand over the
        // control for the panel to tell which one is meant.
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return front->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(front->m_hWnd), 0);
    };
    EXPECT_EQ(answer(front->m_cbNames.m_hWnd), MA_ACTIVATE);
    EXPECT_EQ(answer(front->m_cbSizes.m_hWnd), MA_ACTIVATE);
    // Refusing activation is what lets a click on a button leave the keyboard in the editor; the
    // two lists need it for typing.
    EXPECT_EQ(answer(front->Button(IDC_FONT_BOLD)->m_hWnd), MA_NOACTIVATE);
    EXPECT_EQ(answer(front->m_btnColor.m_hWnd), MA_NOACTIVATE);
}

TEST_F(FontPanelTest, ThePanelStandsAboveTheEditRectangleOrBelowItWhenThereIsNoRoom) {
    const RECT panelRect = WindowRect(panel->m_hWnd);
    const int height = panelRect.bottom - panelRect.top;
    struct Case {
        RECT edit;
        int top;
    } cases[] = {{RECT{300, 300, 600, 400}, 300 - height},
                 {RECT{40, height, 340, 200}, 0},
                 {RECT{40, height - 1, 340, 200}, 200},
                 {RECT{10, 5, 200, 90}, 90}};
    for (const Case& c : cases) {
        panel->PlaceBeside(c.edit);
        RunUntilIdle();
        const RECT r = WindowRect(panel->m_hWnd);
        EXPECT_EQ(r.left, c.edit.left);
        EXPECT_EQ(r.top, c.top) << c.edit.top;
        EXPECT_EQ(r.bottom - r.top, height);
        EXPECT_TRUE(panel->GetExStyle() & WS_EX_TOPMOST);
        EXPECT_TRUE(panel->IsWindowVisible());
        const RECT f = WindowRect(front->m_hWnd);
        // The front has to lie exactly over the back's picture, so left, top and right must match
        // after each placement.
        EXPECT_EQ(f.left, r.left);
        EXPECT_EQ(f.top, r.top);
        EXPECT_EQ(f.right, r.right);
        EXPECT_TRUE(front->IsWindowVisible());
    }
    // Placed again where it stands (no move), as the editing object does it: the front stays on top.
    ::SetWindowPos(panel->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    // Raising the back must not bury the front: the point over the face list still has to hit the
    // list and not the back window.
    EXPECT_EQ(WindowFromPoint(ClientPoint(front->m_cbNames.m_hWnd, 10, 10)), front->m_cbNames.m_hWnd);
    panel->ShowWindow(SW_HIDE);
    EXPECT_FALSE(front->IsWindowVisible()) << "the front goes with the back";
}

TEST_F(FontPanelTest, TheBackWindowIsLayeredWithItsPictureAndTheFrontIsKeyed) {
    EXPECT_TRUE(panel->GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(front->GetExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(panel->m_szPicture.cx, 530);
    EXPECT_EQ(panel->m_szPicture.cy, 56);
    const RECT r = WindowRect(panel->m_hWnd);
    EXPECT_EQ(r.right - r.left, 530);
    EXPECT_EQ(front->m_clrKey, RGB(0x59, 0x58, 0x59));
    // Button positions are measured from the back's corner, because that is where the picture the
    // buttons must line up with begins.
    const RECT bold = WindowRect(front->Button(IDC_FONT_BOLD)->m_hWnd);
    EXPECT_EQ(bold.left - r.left, 222);
    EXPECT_EQ(bold.top - r.top, 18);
    const RECT keyboard = WindowRect(front->Button(IDC_FONT_KEYBOARD)->m_hWnd);
    EXPECT_EQ(keyboard.left - r.left, 469);
    EXPECT_EQ(keyboard.top - r.top, 12);
    EXPECT_EQ(keyboard.right - keyboard.left, 49);
}

TEST_F(FontPanelTest, TheImageListHoldsFiveDistinctPicturesOnGreyAndGoesWithTheWindow) {
    const CImageList& images = front->m_imageList;
    ASSERT_EQ(images.GetImageCount(), kFontImageCount);
    EXPECT_EQ(images.Size().cx, 16);
    EXPECT_EQ(images.Size().cy, 16);
    EXPECT_EQ(images.GetBkColor(), RGB(192, 192, 192));
    HDC dc = CreateCompatibleDC(nullptr);
    // Handles copied out of the image list, so that they can still be examined after the list
    // itself is gone.
    std::vector<HBITMAP> held;
    std::vector<std::vector<COLORREF>> pictures;
    for (int i = 0; i < images.GetImageCount(); ++i) {
        HBITMAP picture = images.Get(i);
        ASSERT_NE(picture, nullptr) << "picture " << i;
        BITMAP info{};
        ASSERT_NE(GetObjectW(picture, sizeof info, &info), 0);
        EXPECT_EQ(info.bmWidth, 16);
        EXPECT_EQ(info.bmHeight, 16);
        HGDIOBJ old = SelectObject(dc, picture);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) pixels.push_back(GetPixel(dc, x, y));
        // The picture has to leave the device context before anything deletes it: GDI refuses to
        // delete a bitmap that is still selected.
        SelectObject(dc, old);
        EXPECT_EQ(pixels.front(), images.GetBkColor()) << "picture " << i << " stands on the grey";
        // More than 8 of the 256 pixels must differ from the background, so an empty picture or a
        // few stray dots do not pass.
        EXPECT_GT(
            std::count_if(pixels.begin(), pixels.end(), [&](COLORREF c) { return c != images.GetBkColor(); }),
            8)
            << "picture " << i << " shows something";
        // Compared with the pictures before it, which over the whole loop covers every pair. The
        // pixels are moved away on the next line, so checks on them belong above it.
        for (const auto& other : pictures) EXPECT_NE(pixels, other) << "picture " << i << " is its own";
        pictures.push_back(std::move(pixels));
        held.push_back(picture);
    }
    DeleteDC(dc);
    // This destroys the image list as well, so the images reference is dead from here on and the
    // loop below uses the saved handles.
    panel.reset();
    // GetObjectType gives 0 for a handle that no longer names a GDI object.
    for (HBITMAP picture : held) EXPECT_EQ(GetObjectType(picture), 0u) << "freed with the panel";
}

TEST_F(FontPanelTest, AToggleShowsItsPressedFaceWhileOnAndTheFrontShowsTheButtons) {
    // Bold's place is 222, 18, the same offset the layout test checks; the sample is pixel 226, 24
    // of the front. If the button moves, both tests need the new position.
    const POINT face{222 + 4, 18 + 6};  // inside the Bold button, off its letter
    // Lets pending painting finish before the grab; otherwise the sample could show the state
    // before the click.
    auto shown = [&] {
        RunUntilIdle();
        return osui::GrabWindowPixels(front->m_hWnd).At(face.x, face.y);
    };
    const uint32_t normal = shown();
    EXPECT_EQ(Alpha(normal), 255);
    EXPECT_GT(Red(normal), 0xE0) << "the light normal face";
    ClickButton(IDC_FONT_BOLD);
    const uint32_t pressed = shown();
    EXPECT_LT(Red(pressed), 0xB0) << "the darker pressed face";
    EXPECT_EQ(WindowFromPoint(ClientPoint(front->Button(IDC_FONT_BOLD)->m_hWnd, 13, 13)),
              front->Button(IDC_FONT_BOLD)->m_hWnd);
    ClickButton(IDC_FONT_BOLD);
    // Compared for exact equality, so the released button must look just as it did at the start.
    EXPECT_EQ(shown(), normal);
}

TEST_F(FontPanelTest, APressOnTheBackgroundDragsThePanelAndTheFrontFollows) {
    panel->PlaceBeside(RECT{300, 300, 600, 400});
    RunUntilIdle();
    const RECT before = WindowRect(panel->m_hWnd);
    // Near the lower left corner, 50 pixels down in a picture 56 high, where no button covers the
    // back.
    const POINT background{before.left + 5, before.top + 50};
    ASSERT_EQ(WindowFromPoint(background), panel->m_hWnd) << "the keyed front lets the press through";
    wbtesting::Input::Drag(background, POINT{background.x + 40, background.y - 30});
    RunUntilIdle();
    const RECT after = WindowRect(panel->m_hWnd);
    EXPECT_EQ(after.left, before.left + 40);
    EXPECT_EQ(after.top, before.top - 30);
    EXPECT_EQ(WindowRect(front->m_hWnd).left, after.left);
    EXPECT_EQ(WindowRect(front->m_hWnd).top, after.top);
    // Dragging must not cost the editor its focus either.
    EXPECT_EQ(GetFocus(), editor.m_hWnd);
}

TEST_F(FontPanelTest, APressThroughTheBackOnAButtonsPlaceIsThatButtonsCommand) {
    Select(0, 3);
    const RECT bullets = WindowRect(front->Button(IDC_FONT_BULLETS)->m_hWnd);
    POINT at{bullets.left + 1, bullets.top + 1};
    // The mouse messages below carry client coordinates of the window that receives them, here the
    // back and not the button.
    panel->ScreenToClient(&at);
    // Sent straight to the back window, since a simulated click at this point could land on the
    // button itself and bypass the path under test.
    panel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    const RECT before = WindowRect(panel->m_hWnd);
    panel->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    RunUntilIdle();
    EXPECT_EQ(target.doc.Paragraphs()[0].format.numbering, osui::rich::kBullet);
    EXPECT_EQ(WindowRect(panel->m_hWnd).left, before.left) << "no drag";
}

TEST_F(FontPanelTest, TheCaptionAndTheColourButtonFollowTheLanguage) {
    EXPECT_EQ(front->GetWindowText(), L"Font");
    EXPECT_EQ(front->m_btnColor.GetWindowText(), L"Color");
    // The windows already exist, so this checks that their texts are replaced in place, without
    // the panel being created again.
    ReInitTextModule(2052);
    EXPECT_EQ(front->GetWindowText(), L"字体");
    EXPECT_EQ(front->m_btnColor.GetWindowText(), L"颜色");
}

TEST_F(FontPanelTest, TheKeyboardButtonStartsTheKeyboardOfTheSettingAsAnArgumentVector) {
    const std::string mark = os::ProgramFolder() + "/keyboard-started";
    // A file left by an earlier run would satisfy the wait below at once, so it goes first.
    std::remove(mark.c_str());
    // The program and its argument are separate elements, so a path with spaces reaches the
    // program whole.
    widgetry::SetOnScreenKeyboard({L"/usr/bin/touch", os::FromUtf8(mark)});
    ClickButton(IDC_FONT_KEYBOARD);
    EXPECT_FALSE(Pressed(IDC_FONT_KEYBOARD));
    EXPECT_EQ(GetFocus(), editor.m_hWnd);
    // The child runs on its own.
    EXPECT_TRUE(wbtesting::WaitUntil([&] { return std::filesystem::exists(mark); }));
    std::remove(mark.c_str());
    widgetry::SetOnScreenKeyboard({});
    ClickButton(IDC_FONT_KEYBOARD);  // none set: nothing starts, nothing breaks
    EXPECT_EQ(GetFocus(), editor.m_hWnd);
}

}  // namespace

namespace {

// All three channels must be below half. A strong blue such as the list's highlight therefore does
// not count as dark, and text is told apart from it.
bool Dark(uint32_t argb) {
    return Red(argb) < 0x80 && Green(argb) < 0x80 && uint8_t(argb) < 0x80;
}

// Dark pixels (text, arrows) in the picture's rectangle.
int DarkPixels(const osui::Pixels& picture, RECT r) {
    int dark = 0;
    // The rectangle is cut to the picture, so a caller may pass one that hangs over an edge; right
    // and bottom are exclusive.
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, picture.height); ++y)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, picture.width); ++x)
            dark += Dark(picture.At(x, y)) ? 1 : 0;
    return dark;
}

// The dropped list: the top-level window that came up below the field.
HWND DroppedList() {
    // Relies on the newest window being first in the list, so call it while a list is open;
    // otherwise the front entry is some other window. Null means there is no top-level window at
    // all.
    const std::vector<HWND> windows = osui::TopLevelWindows();
    return windows.empty() ? nullptr : windows.front();
}

}  // namespace

TEST_F(FontPanelTest, BothListsDrawTheirDropButtonAndOpenOnScreenAsWideAsTheirLongestEntry) {
    for (CComboBox* list : {static_cast<CComboBox*>(&front->m_cbNames), static_cast<CComboBox*>(&front->m_cbSizes)}) {
        const RECT field = WindowRect(list->m_hWnd), panelRect = WindowRect(front->m_hWnd);
        RECT client{};
        list->GetClientRect(&client);
        EXPECT_EQ(client.right, field.right - field.left) << "no bar beside the field";
        const osui::Pixels shown = osui::GrabWindowPixels(front->m_hWnd);
        // Converted from screen to the front's own coordinates, because the grabbed picture starts
        // at the front's corner. The drop button is the field's last 16 pixels.
        const RECT button{field.right - panelRect.left - 16, field.top - panelRect.top, field.right - panelRect.left,
                          field.bottom - panelRect.top};
        EXPECT_GT(DarkPixels(shown, button), 0) << "the drop button's arrow shows";

        // Eight pixels from the right edge is the middle of the 16 pixel drop button.
        wbtesting::Input::Click(ClientPoint(list->m_hWnd, client.right - 8, 10));
        ASSERT_TRUE(list->GetDroppedState());
        const HWND dropped = DroppedList();
        const RECT r = WindowRect(dropped);
        EXPECT_EQ(r.top, field.top + 22);
        EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
        EXPECT_GE(r.right - r.left, field.right - field.left);
        // No entry's text runs into the list's right edge.
        const osui::Pixels items = osui::GrabWindowPixels(dropped);
        EXPECT_GT(DarkPixels(items, RECT{0, 0, items.width, items.height}), 0);
        // Looks at two columns, width - 3 and width - 2, and skips the outermost pixel on each
        // side. A dark pixel there would mean an entry's text is cut off at the edge.
        EXPECT_EQ(DarkPixels(items, RECT{items.width - 3, 1, items.width - 1, items.height - 1}), 0);
        // Closed before the next round, so that DroppedList finds the next list and not this one.
        wbtesting::Input::Key(VK_ESCAPE);
        EXPECT_FALSE(list->GetDroppedState());
    }
}

TEST_F(FontPanelTest, KeysGoToTheOpenListAndItFollowsTheCurrentEntry) {
    ::SetWindowTextW(editor.m_hWnd, L"selected");
    ::SendMessage(editor.m_hWnd, EM_SETSEL, 0, -1);
    Select(0, 8);
    wbtesting::Input::Click(ClientPoint(front->m_cbNames.m_hWnd, 10, 10));
    ASSERT_TRUE(front->m_cbNames.GetDroppedState());
    const size_t before = target.calls.size();
    EXPECT_EQ(GetFocus(), front->m_cbNames.m_hWnd);
    wbtesting::Input::Type(L"l");
    const int typed = front->m_cbNames.GetCurSel();
    EXPECT_EQ(front->m_cbNames.GetLBText(typed).substr(0, 1), L"L") << "a letter picks the first face it begins";
    const int count = front->m_cbNames.GetCount();
    // From any entry, count presses are more than enough to reach the last, so the surplus ones
    // also show that the selection stops there and does not wrap round.
    for (int i = 0; i < count; ++i) wbtesting::Input::Key(VK_DOWN);
    EXPECT_EQ(front->m_cbNames.GetCurSel(), count - 1);
    EXPECT_GT(target.calls.size(), before) << "each move applies the face";
    // The last entry is the list's last row shown, highlighted.
    const HWND dropped = DroppedList();
    const osui::Pixels items = osui::GrabWindowPixels(dropped);
    // Four pixels up from the bottom falls in the last visible row. The highlight there shows that
    // the list scrolled along with the selection.
    const uint32_t lastRow = items.At(4, items.height - 4);
    EXPECT_LT(Red(lastRow), 0x40) << "the highlight's blue";
    EXPECT_GT(uint8_t(lastRow), 0xC0);
    EXPECT_EQ(GetFocus(), front->m_cbNames.m_hWnd) << "the list keeps the keys while it is open";
    // The editor's 8 characters were all selected, so a single letter reaching it would have
    // replaced them and changed the length.
    EXPECT_EQ(::GetWindowTextLengthW(editor.m_hWnd), 8) << "the selected text took none of the keys";
    wbtesting::Input::Key(VK_ESCAPE);
    EXPECT_EQ(GetFocus(), editor.m_hWnd) << "closed, the list hands the keys back";
}

TEST_F(FontPanelTest, TheColourDialogShowsAboveThePanel) {
    // Starts out true so that the test fails if the dialog is never asked for and the handler
    // never runs.
    bool panelOnTopWhileAsked = true;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind != osui::ModalKind::ColorDialog) return std::nullopt;
        // Read while the dialog is being asked for, the one moment that matters: a topmost panel
        // would cover a dialog that is not topmost itself.
        panelOnTopWhileAsked = (panel->GetExStyle() & WS_EX_TOPMOST) != 0;
        return 0;
    });
    ClickButton(IDC_FONT_COLOR);
    EXPECT_FALSE(panelOnTopWhileAsked);
    EXPECT_TRUE(panel->GetExStyle() & WS_EX_TOPMOST) << "on top of the board again afterwards";
}
