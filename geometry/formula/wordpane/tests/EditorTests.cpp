// The formula editor as a person uses it, offscreen through the window layer.
#include <gtest/gtest.h>
#include <oscore/FileHandle.h>
#include <osui/Messages.h>
#include <osui/Menus.h>
#include <wbtesting_ui/UiTest.h>

#include <cstring>
#include <memory>

#include "flatfig/KFraction.h"
#include "flatfig/KSymbols.h"
#include "wordpane/DlgEdiotor.h"

namespace {

using wbtesting::Input::ClientPoint;

// The caller gets a bare pointer and hands it on to a shape manager.
KRect* Boxed(float x1, float y1, float x2, float y2) {
    auto* rect = new KRect;
    rect->setPt1(GVector2(x1, y1));
    rect->setPt2(GVector2(x2, y2));
    return rect;
}

void ExpectCorners(const KShape& shape, RECT expected) {
    const RECT r = shape.getRect();
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right, expected.right);
    EXPECT_EQ(r.bottom, expected.bottom);
}

class EditorTest : public wbtesting::UiTest {
protected:
    // The container is still empty when the editor is built, so tests start with the text tool
    // unless they send ID_K_SELECT. Running until idle lets the first size message pass before
    // shapes are added.
    void SetUp() override {
        UiTest::SetUp();
        editor = std::make_unique<CDlgEdiotor>(&shapes);
        ASSERT_TRUE(editor->Create(nullptr));
        editor->ShowWindow(SW_SHOW);
        RunUntilIdle();
    }
    void TearDown() override {
        // The window goes first, while the dialog object that handles its messages still exists.
        editor->DestroyWindow();
        editor.reset();
        UiTest::TearDown();
    }
    HWND hwnd() const { return editor->m_hWnd; }
    POINT at(int x, int y) const { return ClientPoint(hwnd(), x, y); }
    // Sends the command directly to the dialog, as a menu choice would, without going through the
    // menu.
    void command(UINT id) { ::SendMessage(hwnd(), WM_COMMAND, id, 0); }
    void press(int x, int y) {
        osui::DeliverMouseButton(osui::MouseButton::Left, true, at(x, y));
        RunUntilIdle();
    }
    void release(int x, int y) {
        osui::DeliverMouseButton(osui::MouseButton::Left, false, at(x, y));
        RunUntilIdle();
    }
    void moveTo(int x, int y) {
        osui::DeliverMouseMove(at(x, y), MK_LBUTTON);
        RunUntilIdle();
    }
    // A shape added after the first size notification, so no re-centring moves it.
    KRect* add(float x1, float y1, float x2, float y2) {
        KRect* rect = Boxed(x1, y1, x2, y2);
        shapes.addShape(rect);
        return rect;
    }

    // Declared before the editor, which keeps a pointer to it, and so destroyed after it.
    KShapeManager shapes;
    std::unique_ptr<CDlgEdiotor> editor;
};

TEST_F(EditorTest, StartsWithTheTextToolOnAnEmptyContainer) {
    EXPECT_EQ(editor->getToolType(), 3);
    KShapeManager filled;
    filled.addShape(new KRect);
    // No window is created: the constructor alone chooses the tool from whether the container
    // holds shapes.
    CDlgEdiotor other(&filled);
    EXPECT_EQ(other.getToolType(), 0);
}

TEST_F(EditorTest, DragThresholdDecidesBetweenToggleAndMove) {
    struct Case {
        int dx, dy;
        bool moved;
    };
    // Squared distances are 2, 5, 4 and 9 against a threshold of 5, so the second and fourth cases
    // drag and the other two stay clicks.
    for (Case c : {Case{1, 1, false}, Case{1, 2, true}, Case{2, 0, false}, Case{0, 3, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        shapes.clear();
        command(ID_K_SELECT);
        Advance(2000);  // each case its own click, never the second half of a double click
        KRect* rect = add(100, 100, 200, 160);
        // The press does no hit test of its own, so the mouse must hover over the new shape first.
        // This also replaces the pointer to the shape just cleared.
        wbtesting::Input::Move(at(150, 130));
        press(150, 130);
        moveTo(150 + c.dx, 130 + c.dy);
        release(150 + c.dx, 130 + c.dy);
        EXPECT_TRUE(rect->getSelected());  // toggled on by the click, or chosen by the drag
        ExpectCorners(*rect, c.moved ? RECT{100 + c.dx, 100 + c.dy, 200 + c.dx, 160 + c.dy} : RECT{100, 100, 200, 160});
    }
}

TEST_F(EditorTest, DraggingMovesTheSelectionOrResizesOneShape) {
    command(ID_K_SELECT);
    KRect* a = add(50, 50, 100, 100);
    KRect* b = add(150, 50, 200, 100);
    KRect* c = add(250, 50, 300, 100);
    a->setSelected(true);
    b->setSelected(true);
    // The grab point is inside a, away from its handles, so both selected shapes move by 10,20.
    wbtesting::Input::Drag(at(75, 75), at(85, 95));
    ExpectCorners(*a, {60, 70, 110, 120});
    ExpectCorners(*b, {160, 70, 210, 120});
    // The handle moves by 20,10, and only a changes although b is still selected.
    wbtesting::Input::Drag(at(110, 120), at(130, 130));  // a's bottom-right handle
    ExpectCorners(*a, {60, 70, 130, 130});
    ExpectCorners(*b, {160, 70, 210, 120});
    wbtesting::Input::Drag(at(275, 75), at(280, 80));  // an unselected shape becomes the only one
    EXPECT_FALSE(a->getSelected());
    EXPECT_FALSE(b->getSelected());
    EXPECT_TRUE(c->getSelected());
    ExpectCorners(*c, {255, 55, 305, 105});
}

TEST_F(EditorTest, RubberBandSelectsShapesInsideEitherWay) {
    command(ID_K_SELECT);
    KRect* inside = add(50, 50, 100, 90);
    KRect* crossing = add(180, 50, 260, 90);
    for (auto [from, to] : {std::pair{POINT{10, 40}, POINT{200, 100}}, std::pair{POINT{200, 100}, POINT{10, 40}}}) {
        shapes.clearSelect();
        // Selected beforehand and only partly inside the band, so it ends unselected only if the
        // release really clears the old selection.
        crossing->setSelected(true);
        wbtesting::Input::Drag(at(from.x, from.y), at(to.x, to.y));
        EXPECT_TRUE(inside->getSelected());
        EXPECT_FALSE(crossing->getSelected());  // the band clears the selection first
        EXPECT_EQ(editor->getDragState(), 0);
    }
    wbtesting::Input::Click(at(400, 200));  // a click on empty space clears the selection
    EXPECT_FALSE(inside->getSelected());
}

TEST_F(EditorTest, CreationFollowsTheMouseAndLeadsPastThePressPoint) {
    command(ID_K_RECT);
    press(50, 50);
    // A release reported away from the press with no move between (input itself always moves first).
    ::SendMessage(hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(20, 80));
    ASSERT_EQ(shapes.getShapeList().size(), 1u);
    // Without a move the release finishes nothing: the tool is still 2 and the state still 4,
    // waiting for a second press.
    EXPECT_EQ(editor->getToolType(), 2);
    EXPECT_EQ(editor->getDragState(), 4);
    // The cursor is left of the press point, so the first corner goes to 30 - 10 = 20; 90 is below
    // 50, so the top stays where it was.
    moveTo(30, 90);
    press(30, 90);  // the next press finishes it
    ExpectCorners(*shapes.getShapeList().front(), {20, 50, 30, 90});  // led 10 past the cursor
    EXPECT_EQ(editor->getToolType(), 0);
    shapes.clear();

    // Lets the double-click time run out, so the next press counts as a first click.
    Advance(2000);
    command(ID_K_ELLIPSE);
    press(50, 50);
    moveTo(20, 80);
    release(20, 80);
    ASSERT_EQ(shapes.getShapeList().size(), 1u);
    EXPECT_EQ(shapes.getShapeList().front()->type(), 5);
    // Dragging to x = 20 puts the left edge at 10, while the top keeps the 50 of the press.
    ExpectCorners(*shapes.getShapeList().front(), {10, 50, 20, 80});
    EXPECT_EQ(editor->getToolType(), 0);
}

TEST_F(EditorTest, TypedTextLandsAtThePressPoint) {
    // No command is needed, since an empty container starts with the text tool.
    press(60, 70);
    release(60, 70);
    wbtesting::Input::Type(L"x");
    // A press elsewhere commits the open text, but the text lands at the first press point, not
    // here.
    wbtesting::Input::Click(at(400, 200));
    ASSERT_EQ(shapes.getShapeList().size(), 1u);
    auto* text = dynamic_cast<KText*>(shapes.getShapeList().front());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getText(), "x");
    EXPECT_EQ(text->getPt1().x, 60.0f);
    EXPECT_EQ(text->getPt1().y, 70.0f);

    command(ID_K_TEXT);
    wbtesting::Input::Click(at(100, 150));
    wbtesting::Input::Click(at(300, 150));  // nothing typed: nothing created
    EXPECT_EQ(shapes.getShapeList().size(), 1u);
}

TEST_F(EditorTest, CopyAndPasteTwiceOffsetsFromTheCopiedShapes) {
    command(ID_K_SELECT);
    KRect* original = add(10, 40, 30, 60);
    original->setSelected(true);
    // Ctrl stays down over all three letters, because the editor remembers it from this key until
    // it is released.
    osui::DeliverKey(VK_CONTROL, true);
    RunUntilIdle();
    for (UINT key : {UINT('C'), UINT('V'), UINT('V')}) {
        osui::DeliverKey(key, true);
        osui::DeliverKey(key, false);
        RunUntilIdle();
    }
    osui::DeliverKey(VK_CONTROL, false);
    RunUntilIdle();
    ASSERT_EQ(shapes.getShapeList().size(), 3u);
    KShape* first = *std::next(shapes.getShapeList().begin());
    KShape* second = shapes.getShapeList().back();
    // Both copies are offset by 20,20 from the copied shape at 10,40, not from each other, so they
    // lie on the same spot.
    ExpectCorners(*first, {30, 60, 50, 80});
    ExpectCorners(*second, {30, 60, 50, 80});
    EXPECT_FALSE(original->getSelected());
    EXPECT_FALSE(first->getSelected());  // each paste selects only what it put down
    EXPECT_TRUE(second->getSelected());
    // Only the last copy is selected, so Delete leaves two shapes and does not touch the copy
    // list.
    osui::DeliverKey(VK_DELETE, true);
    osui::DeliverKey(VK_DELETE, false);
    RunUntilIdle();
    EXPECT_EQ(shapes.getShapeList().size(), 2u);
    EXPECT_EQ(editor->getCopyList().size(), 1u);
}

TEST_F(EditorTest, ColourAndFontDialogsAnsweredBySeam) {
    command(ID_K_SELECT);
    KRect* rect = add(10, 40, 30, 60);
    auto* text = new KText;
    text->setText("ab");
    shapes.addShape(text);
    rect->setSelected(true);
    text->setSelected(true);
    LOGFONTW offered{};
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind == osui::ModalKind::ColorDialog) {
            // The dialog must be opened with the editor's starting colour, whatever the colours of
            // the selected shapes.
            EXPECT_EQ(r.color, 0x0064FFFFu);
            // The bytes 12, 34 and 56 all differ, so a swap of red and blue on the way to the
            // shapes would show.
            r.color = 0x00563412;
            return 1;
        }
        if (r.kind == osui::ModalKind::FontDialog) {
            offered = r.font;
            r.font = LOGFONTW{};
            r.font.lfHeight = -60;
            r.font.lfWeight = 700;
            std::wcscpy(r.font.lfFaceName, L"DejaVu Sans");
            return 1;
        }
        return 0;
    });
    command(ID_K_COLOR);
    EXPECT_EQ(rect->getColor(), 0x00563412u);
    EXPECT_EQ(text->getColor(), 0x00563412u);
    command(ID_K_FONT);
    // The font dialog starts from a zeroed structure, not from the font of the selected text.
    EXPECT_EQ(offered.lfFaceName[0], 0);
    EXPECT_EQ(text->getFont().lfHeight, -60);
    EXPECT_STREQ(text->getFont().lfFaceName, "DejaVu Sans");
    // Measures the same text independently with the font the shape now holds. The shape's height
    // must match, which shows that setting a font also measures the text again.
    HDC dc = GetDC(hwnd());
    LOGFONTA font = text->getFont();
    HFONT gdiFont = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(dc, gdiFont);
    RECT measured{0, 0, 0, 0};
    DrawTextA(dc, "ab", 2, &measured, DT_CALCRECT);
    SelectObject(dc, old);
    DeleteObject(gdiFont);
    ReleaseDC(hwnd(), dc);
    EXPECT_EQ(text->getPt2().y - text->getPt1().y, float(measured.bottom));
}

TEST_F(EditorTest, LineWidthsDecorationsAndInserts) {
    command(ID_K_SELECT);
    KRect* rect = add(10, 40, 30, 60);
    auto* text = new KText;
    shapes.addShape(text);
    rect->setSelected(true);
    text->setSelected(true);
    command(ID_K_LINETYPE2);
    EXPECT_EQ(rect->getLineWide(), 3);
    command(ID_K_LINETYPE1);
    EXPECT_EQ(rect->getLineWide(), 1);
    command(ID_K_TEXTRADICAL);
    EXPECT_EQ(text->getRadicalFlag(), 1);
    // The insert commands act only on an open text box. A selected text shape does not count as
    // one.
    command(ID_K_PI);  // no text open: nothing happens
    EXPECT_FALSE(IsWindowVisible(editor->getTextBox()));
    command(ID_K_HELP);

    command(ID_K_TEXT);
    wbtesting::Input::Click(at(200, 100));
    // Each insert appends to what the box holds, so the two characters arrive in the order of the
    // commands.
    command(ID_K_PI);
    command(ID_K_BUDEN);
    wbtesting::Input::Click(at(400, 200));
    auto* typed = dynamic_cast<KText*>(shapes.getShapeList().back());
    ASSERT_NE(typed, nullptr);
    EXPECT_STREQ(typed->getText(), "\xA6\xD0\xA1\xD9");
}

TEST_F(EditorTest, ResizeCentresTheFormula) {
    add(10, 40, 50, 60);
    // The formula is already in the container, so the size message that follows must centre it.
    SetWindowPos(hwnd(), nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
    RunUntilIdle();
    RECT client;
    GetClientRect(hwnd(), &client);
    const GVector2 size = editor->getWindowSize();
    EXPECT_EQ(size.x, float(client.right));
    GVector2 low, high;
    shapes.getSize(low, high);
    // Half a pixel is allowed, since an odd client size has its middle between two pixels.
    EXPECT_NEAR((low.x + high.x) / 2, client.right / 2.0f, 0.5f);
    EXPECT_NEAR((low.y + high.y) / 2, client.bottom / 2.0f, 0.5f);
}

class ModalEditorTest : public wbtesting::UiTest {};

TEST_F(ModalEditorTest, FractionEditedEndToEnd) {
    KShapeManager shapes;
    CDlgEdiotor editor(&shapes);
    bool ran = false;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        // Only the editor's own dialog is handled, and only once; other requests are left
        // unanswered.
        if (r.kind != osui::ModalKind::Dialog || r.templateId != IDD_FORMULA_EDITOR || ran) return std::nullopt;
        ran = true;
        HWND hwnd = r.window;
        ::SendMessage(hwnd, WM_COMMAND, ID_K_FRACTION, 0);
        wbtesting::Input::Click(ClientPoint(hwnd, 200, 100));
        auto* fraction = dynamic_cast<KFraction*>(shapes.getShapeList().front());
        EXPECT_NE(fraction, nullptr);
        if (!fraction) return IDCANCEL;
        // Numerator and denominator share the left edge of the press point, as they are stacked
        // and not side by side.
        EXPECT_EQ(fraction->getFrac1()->getRect().left, 200);
        EXPECT_EQ(fraction->getFrac2()->getRect().left, 200);
        const RECT top = fraction->getFrac1()->getRect();
        const POINT inside = ClientPoint(hwnd, (top.left + top.right) / 2, (top.top + top.bottom) / 2);
        // Hovering makes the fraction the current shape, which the double click needs before it
        // looks for the part under the point.
        wbtesting::Input::Move(inside);
        wbtesting::Input::DoubleClick(inside);
        // Opening a text selects all of it, so typing replaces the question mark instead of adding
        // to it.
        wbtesting::Input::Type(L"12");
        // A press away from the fraction commits the text before the window is asked to close.
        wbtesting::Input::Click(ClientPoint(hwnd, 500, 250));
        ::PostMessage(hwnd, WM_CLOSE, 0, 0);
        return std::nullopt;
    });
    editor.DoModal();
    ASSERT_TRUE(ran);

    HANDLE file = os::CreateMemoryFile();
    // Writing and reading back through memory checks that the edit reached the stored shapes and
    // was not only visible in the dialog.
    shapes.writeFile(file, 1);
    const std::string bytes = os::MemoryFileBytes(file);
    CloseHandle(file);
    KShapeManager read;
    HANDLE in = os::CreateMemoryFile(bytes);
    read.readFile(in, 1);
    CloseHandle(in);
    ASSERT_EQ(read.getShapeList().size(), 1u);
    auto* fraction = dynamic_cast<KFraction*>(read.getShapeList().front());
    ASSERT_NE(fraction, nullptr);
    EXPECT_STREQ(dynamic_cast<KText*>(fraction->getFrac1())->getText(), "12");
    // The part that was not opened keeps its placeholder.
    EXPECT_STREQ(dynamic_cast<KText*>(fraction->getFrac2())->getText(), "?");
    EXPECT_TRUE(fraction->getFrac1()->getShow());
    for (KShape* shape : shapes.getShapeList()) EXPECT_FALSE(shape->getSelected());
}

}  // namespace

namespace {

class EditorBarTest : public EditorTest {};

TEST_F(EditorBarTest, ToolBarButtonsAndTheMenuBarReachTheCommands) {
    // 0xE800 is the id under which the dialog creates its tool bar.
    auto* bar = static_cast<CToolBarCtrl*>(CWnd::FromHandle(GetDlgItem(hwnd(), 0xE800)));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetButtonCount(), 2);
    // Moves off the text tool, which is already active on an empty container, so the check after
    // the click can fail if the button does nothing.
    command(ID_K_SELECT);
    RECT r;
    ASSERT_TRUE(bar->GetItemRect(1, &r));
    wbtesting::Input::Click(wbtesting::Input::ClientPoint(bar->m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(editor->getToolType(), 3);
    ASSERT_TRUE(bar->GetItemRect(0, &r));
    wbtesting::Input::Click(wbtesting::Input::ClientPoint(bar->m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(editor->getToolType(), 0);

    HMENU menu = GetMenu(hwnd());
    ASSERT_NE(menu, nullptr);
    // Three pop-ups and the help item, which comes last.
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemID(menu, 3), UINT(ID_K_HELP));

    // "画图" on the menu bar opens its pop-up; its "椭圆" item picks the ellipse tool.
    HMENU drawing = GetSubMenu(menu, 0);
    ASSERT_NE(drawing, nullptr);
    // Installed before the click on the menu bar, because the pop-up runs as a modal request and
    // has to be answered while it is open.
    AnswerModals([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        EXPECT_EQ(request.kind, osui::ModalKind::PopupMenu);
        RECT item{};
        // Position 15 in the drawing pop-up, counted from 0, is the ellipse.
        EXPECT_TRUE(GetMenuItemRect(request.window, drawing, 15, &item));
        wbtesting::Input::Click(POINT{item.left + 5, item.top + 5});
        return std::nullopt;
    });
    ASSERT_TRUE(GetMenuBarItemRect(hwnd(), 0, &r));
    Advance(2000);
    wbtesting::Input::Click(POINT{r.left + 5, r.top + 5});
    RunUntilIdle();
    EXPECT_EQ(editor->getToolType(), 19);
}

}  // namespace

namespace {

class EditorQuirkTest : public EditorTest {};

TEST_F(EditorQuirkTest, ThickLinesWaitForTheNextRepaintThinLinesRepaint) {
    command(ID_K_SELECT);
    add(10, 40, 30, 60)->setSelected(true);
    // Uses up paints that are already pending, so the log holds only those the commands cause.
    RunUntilIdle();
    wbtesting::MessageLog log;
    log.Watch(hwnd());
    command(ID_K_LINETYPE2);
    RunUntilIdle();
    // The width has changed already, but this command requests no repaint by itself.
    EXPECT_TRUE(log.Filter({WM_PAINT}).empty());
    command(ID_K_LINETYPE1);
    RunUntilIdle();
    EXPECT_FALSE(log.Filter({WM_PAINT}).empty());
}

TEST_F(EditorQuirkTest, ClosingKeepsTheOpenTextAndClearsTheSelection) {
    KRect* rect = add(300, 100, 340, 140);
    rect->setSelected(true);
    // The text tool is still active: it was chosen while the container was empty, and adding a
    // shape later does not change it.
    wbtesting::Input::Click(at(60, 70));
    wbtesting::Input::Type(L"ab");
    ::SendMessage(hwnd(), WM_CLOSE, 0, 0);
    ASSERT_EQ(shapes.getShapeList().size(), 2u);
    // The text typed last is at the back of the list, since closing commits it as a new shape.
    EXPECT_STREQ(dynamic_cast<KText*>(shapes.getShapeList().back())->getText(), "ab");
    EXPECT_FALSE(rect->getSelected());
}

}  // namespace
