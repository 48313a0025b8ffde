// Games and buttons on the drawing board in the reference host: a person opens a board holding a game
// of five in a row, clicks a taken point and the winning one (the board's boxes say so), places a
// show/hide and a link button with their tools, and saves the board.
#include <gtest/gtest.h>

#include <figcore/Games.h>
#include <figcore/GShapeMgr.h>
#include <oscore/FileHandle.h>
#include <oscore/Files.h>

#include <map>
#include <string>

#include "BoardFiles.h"
#include "HostRun.h"
#include "plotwright/CSKDocument.h"
#include "wbtesting/TempDir.h"

namespace {

TEST(HostDrawingBoardGames, APersonPlaysFiveInARowAndPlacesButtons) {
    wbtesting::TempDir temp;
    const std::string board = (temp / "game.zqm").string(), saved = (temp / "played.zqm").string();
    {
        // Two players, black to play, four black stones in row 5: lines 20 pixels apart from (100, 50).
        CSKDocument document;
        auto* game = static_cast<GSChessWZ*>(GShape::createShape(99));
        game->setPoint1(GVector2(100, 50));
        game->setPoint2(GVector2(420, 370));
        game->setStatus(2);
        for (int col = 0; col < 4; ++col) game->put(col, 5, 1);
        document.pages[0]->addShape(game, false);
        ASSERT_TRUE(WriteBoard(document, board));
    }
    const std::string script = "sketch open " + board +
                               "\n"
                               "sketch click 120 170\nasked 已经有子\n"  // the point (0, 5)
                               "sketch click 200 170\nasked 黑棋胜!\n"   // (4, 5): five in a row
                               "sketch tool showbutton\nsketch click 450 100\nsketch count 52 1\n"
                               "sketch tool linkbutton\nsketch click 450 200\nsketch count 65 1\n"
                               "sketch click 500 215\n"  // the link button's window: no address, nothing opens
                               "sketch save " + saved + "\nsketch close\n";
    ASSERT_EQ(RunHostScript(script, temp / "games.txt"), 0u);

    CSKDocument read;
    ASSERT_TRUE(ReadBoard(saved, read));
    std::map<int, int> counts;
    GSChessWZ* played = nullptr;
    for (GShape* f : read.pages[0]->getShapeList()) {
        ++counts[f->type()];
        if (f->type() == 99) played = static_cast<GSChessWZ*>(f);
    }
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->at(4, 5), 1);
    EXPECT_EQ(played->getStatus(), 3);  // the game is over
    EXPECT_EQ(counts[52], 1);
    EXPECT_EQ(counts[65], 1);
}

}  // namespace
