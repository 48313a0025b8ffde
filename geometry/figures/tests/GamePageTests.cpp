// Pages of buttons and games through the figure stream and undo snapshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

#include "PageStream.h"
#include "RandomRecords.h"
#include "figcore/Buttons.h"
#include "figcore/Constructions.h"
#include "figcore/GRedoUndo.h"
#include "figcore/Games.h"
#include "TextDcTest.h"

namespace {

// One figure of every button and game kind, with texts in a puzzle and a piece on the chess board.
struct GamePage {
    // The members are the figures that the tests or the links below need again; the rest are
    // locals of the constructor. Whoever adds a figure must watch the order in the addShape loop,
    // because expectPuzzleLinks finds its figures by index.
    GShapeMgr document;
    GSText* first = new GSText;
    GSText* second = new GSText;
    GSXQChess* piece = new GSXQChess;
    GSJiuGongGe* grid = new GSJiuGongGe;
    GSXQBoard* chessGrid = new GSXQBoard;
    GSVisableButton* shows = new GSVisableButton;
    GSGroupVisableButton* steps = new GSGroupVisableButton;

    GamePage() {
        for (GSText* t : {first, second}) {
            t->setText(t == first ? "1" : "2");
            t->setFont(t->getFont());
        }
        piece->setXQText("\xB3\xB5");
        auto* go = new GSChessWQ;
        go->setPoint2(GVector2(400, 400));
        // Twenty pixels between lines, so this puts a black stone at (1, 1) and the stored board
        // is not empty.
        go->onMouseDown(POINT{40, 40});
        auto* five = new GSChessWZ;
        five->setPoint1(GVector2(500, 0));
        five->setPoint2(GVector2(820, 320));
        // The board starts at x = 500 and has 20-pixel cells: 160 pixels in from its corner is (7,
        // 7), the centre. In the starting mode the program answers, so the page holds a stone of
        // both colours.
        five->onMouseDown(POINT{500 + 160, 160});
        auto* chess = new GSChessXQ;
        chess->setPoint2(GVector2(440, 440));
        // With points 40 pixels apart this chooses the red horse at (1, 9), so a pending choice is
        // stored as well.
        chess->onMouseDown(POINT{80, 400});
        grid->setSizeValue(3, 3);
        grid->setPoint2(GVector2(300, 300));
        chessGrid->setPoint1(GVector2(0, 500));
        chessGrid->setPoint2(GVector2(440, 940));
        auto* frame = new GSPingTu;
        frame->setPoint2(GVector2(50, 60));
        auto* runs = new GSAniButton;
        auto* onPath = new GSPolyPoint;
        auto* opens = new GSHttpButton;
        opens->setHttpUrl("http://example.org/");
        auto* base = new GSButton;
        auto* plainGame = new GSGame;
        // This order is the page's order: the texts and the piece are 0 to 2, the grid is 6 and
        // the chess grid 7.
        for (GShape* f : std::initializer_list<GShape*>{first, second, piece, go, five, chess, grid, chessGrid, frame,
                                                        shows, steps, runs, onPath, opens, base, plainGame})
            document.addShape(f, false);
        // The grids already have their sizes and rectangles, which a drop needs: a cell that does
        // not exist takes no text. Cell 13 of the chess grid is file 4 on rank 1, as 13 = 4 + 9 *
        // 1.
        grid->setJiuGongPtr(4, first);
        grid->setJiuGongPtr(8, second);
        chessGrid->setJiuGongPtr(13, piece);
        // A button's link has two halves, the figure in the button and the button in the figure,
        // and both are set by hand here. The second pair makes a button the target of another
        // button.
        for (auto [button, figure] : {std::pair<GSButton*, GShape*>{shows, first}, {steps, shows}, {runs, onPath}}) {
            button->addVarShape(figure);
            figure->addButtonShape(button);
        }
    }
};

// The grid and its texts, and the chess board and its piece, found again on a page read or restored.
void expectPuzzleLinks(GShapeMgr& document) {
    // Copied into a vector for access by index. The size check covers the highest index used
    // below, 7.
    std::vector<GShape*> f(document.getShapeList().begin(), document.getShapeList().end());
    ASSERT_GE(f.size(), 8u);
    auto* grid = dynamic_cast<GSJiuGongGe*>(f[6]);
    auto* chessGrid = dynamic_cast<GSXQBoard*>(f[7]);
    ASSERT_TRUE(grid && chessGrid);
    // The link is checked from both ends: the cells must point to the figures of this same list,
    // and the texts back to their grids.
    EXPECT_EQ(grid->getCells()[4].text, f[0]);
    EXPECT_EQ(grid->getCells()[8].text, f[1]);
    EXPECT_EQ(chessGrid->getCells()[13].text, f[2]);
    EXPECT_EQ(chessGrid->getCells().size(), 90u);
    EXPECT_EQ(static_cast<GSText*>(f[0])->getJiuGongGe(), grid);
    EXPECT_EQ(static_cast<GSText*>(f[2])->getJiuGongGe(), chessGrid);
}

// Texts measured on a memory DC, as on the page's, so that reading a text measures it the same way.
using GamePages = figtest::TextDcTest;

TEST_F(GamePages, APageOfEveryKindRoundTripsByteForByte) {
    GamePage page;
    const std::string bytes = figtest::pageBytes(page.document);
    GShapeMgr read;
    ASSERT_TRUE(figtest::readPage(read, bytes));
    ASSERT_EQ(read.getShapeList().size(), page.document.getShapeList().size());
    // The two lists are walked in step; the size assertion above keeps `a` from passing the end.
    auto a = page.document.getShapeList().begin();
    for (GShape* f : read.getShapeList()) EXPECT_EQ(f->type(), (*a++)->type());
    expectPuzzleLinks(read);
    // Compared inside EXPECT_TRUE, so a failure does not print two binary pages.
    EXPECT_TRUE(figtest::pageBytes(read) == bytes);
    saveSeed("buttons-and-games-page.bin", bytes);
}

// Each kind alone on a page, as made by the factory, round-trips; with FIGCORE_SEED_DIR set each page is
// also a seed.
TEST_F(GamePages, EachKindAloneRoundTrips) {
    for (int kind : {1, 2, 52, 61, 65, 96, 97, 98, 99, 100, 101, 103, 104}) {
        GShapeMgr page;
        GShape* figure = GShape::createShape(kind);
        ASSERT_NE(figure, nullptr) << kind;
        // Grid kinds are given an extent before they are written; the other kinds go to the page
        // as the factory made them.
        if (auto* grid = dynamic_cast<GSGrid*>(figure)) grid->setPoint2(GVector2(440, 440));
        page.addShape(figure, false);
        const std::string bytes = figtest::pageBytes(page);
        GShapeMgr read;
        ASSERT_TRUE(figtest::readPage(read, bytes)) << kind;
        ASSERT_EQ(read.getShapeList().size(), 1u);
        EXPECT_EQ(read.getShapeList().front()->type(), kind);
        EXPECT_TRUE(figtest::pageBytes(read) == bytes) << kind;
        saveSeed("game-kind-" + std::to_string(kind) + ".bin", bytes);
    }
}

TEST_F(GamePages, AnUndoSnapshotHoldsCopiesOfTheTextsInTheCells) {
    GamePage page;
    const std::string before = figtest::pageBytes(page.document);
    page.document.getUndoRedo()->copyAllTooplist(true);
    ASSERT_TRUE(page.document.getUndoRedo()->unDo());
    // The front figure is now another object, so the links must be looked up through the
    // document's list and not through the members of `page`.
    EXPECT_NE(page.document.getShapeList().front(), page.first);
    expectPuzzleLinks(page.document);
    EXPECT_TRUE(figtest::pageBytes(page.document) == before);
}

// A stored cell whose id names a figure that is no text leaves the cell empty.
TEST(GamePuzzleLinks, AStoredCellNamingNoTextStaysEmpty) {
    GSJiuGongGe source;
    source.setSizeValue(1, 2);
    source.setPoint2(GVector2(100, 50));
    GSText text;
    // The text and the button below share id 7. The relation stores the id, and on loading it is
    // looked up among `figures`, where 7 is the button.
    text.setId(7);
    source.setJiuGongPtr(1, &text);
    const std::string relations = writtenBytes([&](HANDLE f) { source.saveRelating(f, 50); });
    // The link is taken off at both ends before either object is destroyed.
    source.releaseJiuGongPtr(&text);
    text.setJiuGongGe(nullptr);
    GSVisableButton button;
    button.setId(7);
    std::list<GShape*> figures{&button};
    GSJiuGongGe read;
    HANDLE file = os::CreateMemoryFile(relations);
    read.loadRelating(file, figures, 50);
    CloseHandle(file);
    // `read` was never given a size, so its two cells come from the relations themselves. The cell
    // keeps its number although its text is dropped.
    ASSERT_EQ(read.getCells().size(), 2u);
    EXPECT_EQ(read.getCells()[1].text, nullptr);
    EXPECT_EQ(read.getCells()[1].number, 1);
}

// A text's stored grid links it only to a grid puzzle whose cell holds it.
TEST(GamePuzzleLinks, ATextsStoredGridMustHoldIt) {
    GSJiuGongGe holding, other;
    for (GSJiuGongGe* g : {&holding, &other}) {
        g->setSizeValue(1, 1);
        g->setPoint2(GVector2(50, 50));
    }
    holding.setId(1);
    other.setId(2);
    GSVisableButton notAGrid;
    notAGrid.setId(3);
    std::list<GShape*> figures{&holding, &other, &notAGrid};
    GSText text;
    // Only `holding` has the text in a cell, so it is the one grid that a stored id may link the
    // text to.
    holding.setJiuGongPtr(0, &text);
    struct Case {
        GShape* named;
        GShape* linked;
    } cases[] = {{&holding, &holding}, {&other, nullptr}, {&notAGrid, nullptr}, {nullptr, nullptr}};
    for (const Case& c : cases) {
        GSText stored;
        // setJiuGongGe sets the text's end alone, which lets `stored` write a relation to a figure
        // that does not hold it. The end is cleared again after writing, before `stored` is
        // destroyed.
        stored.setJiuGongGe(c.named);
        const std::string relations = writtenBytes([&](HANDLE f) { stored.saveRelating(f, 50); });
        stored.setJiuGongGe(nullptr);
        // Without this the link made by the first case would still be there in the next ones,
        // which expect null.
        text.setJiuGongGe(nullptr);
        HANDLE file = os::CreateMemoryFile(relations);
        text.loadRelating(file, figures, 50);
        CloseHandle(file);
        EXPECT_EQ(text.getJiuGongGe(), c.linked) << (c.named ? c.named->getId() : 0);
    }
    // The cell of `holding` still has the text, so the text's end is set back and the two agree
    // when they are destroyed.
    text.setJiuGongGe(&holding);
}

TEST(GameRecords, RandomBytesEndTheReadersSafely) {
    // A fixed seed makes the random records the same on each run, so a failure can be repeated.
    std::mt19937 random(74);
    GamePage page;
    const std::string good = figtest::pageBytes(page.document);
    figtest::randomRecords(random, {1, 2, 52, 61, 65, 96, 97, 98, 99, 100, 101, 103, 104},
                           page.document.getShapeList(), good, 2000);
}

}  // namespace
