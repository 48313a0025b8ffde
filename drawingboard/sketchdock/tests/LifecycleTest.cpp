// Opening, exiting and handing back a board: the windows in their order, the two kinds of hand-back,
// the new board's file names, and what a failed load or save must never do.
#include <algorithm>
#include <fstream>
#include <regex>

#include "SketchdockFixture.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"
#include "groundwork/PathUtil.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

// Runs whole sessions on a simulated screen with a set clock, and judges them by the hand-backs
// the fixture collects, the files on disk and the window handles. A new board comes back with a
// nonzero lParam once its window is gone; a stored board that loaded comes back with zero while it
// still lives. New boards are named from the clock, so tests that need separate names move it.
// Tests of stored boards first exit a new board and reuse its file as a real document.
class LifecycleTest : public SketchdockTest {
protected:
    void Exit() { ClickMenu(kCmdExit); }
    // The stream is a temporary, so the file is closed before its path is returned. A subfolder in
    // the name must exist already: the stream creates files, not folders.
    std::string Stored(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = temp / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    // True means the plug-in accepted the call, not that the document was read: a file it cannot
    // parse still opens a board and returns 1, with Menu().loadFailed set.
    bool Edit(const std::string& path) {
        const int ok = plugin->EditSketchdock(0xFF336699u, host->hwnd(), os::FromUtf8(path));
        RunUntilIdle();
        return ok == 1;
    }
    // The preview: a 24-bit BMP of the board's size.
    static void ExpectPreview(const std::string& path, int width, int height) {
        const std::string bmp = Slurp(path);
        // The two headers of a plain BMP take 14 + 40 = 54 bytes, so the reads below, up to offset
        // 28, stay inside the string. A missing file reads as empty and stops here.
        ASSERT_GE(bmp.size(), 54u);
        auto le32 = [&](size_t at) {
            // Little-endian: the bytes 00 05 00 00 give 5 << 8 = 1280. uint8_t keeps bytes above
            // 127 from being sign-extended, and the top byte is made unsigned before a shift that
            // could overflow an int.
            return int32_t(uint8_t(bmp[at]) | uint8_t(bmp[at + 1]) << 8 | uint8_t(bmp[at + 2]) << 16 |
                           uint32_t(uint8_t(bmp[at + 3])) << 24);
        };
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        EXPECT_EQ(le32(18), width);
        // A BMP stored top row first has a negative height, so either row order passes.
        EXPECT_EQ(std::abs(le32(22)), height);
        EXPECT_EQ(uint8_t(bmp[28]), 24);
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

TEST_F(LifecycleTest, ExitOfANewBoardHandsBackItsPathAfterTheBoardIsGone) {
    ASSERT_TRUE(Enter());
    const HWND board = plugin->boardWindow;
    ASSERT_TRUE(IsWindow(board));
    ClickMenu(kPanelShape);
    ClickButton(Menu().Panel(kPanelShape)->Button(6003));
    EXPECT_EQ(View()->tool.toolMode, 3);  // the segment tool
    DragOnBoard(300, 100, 500, 200);
    ASSERT_EQ(View()->page()->getShapeList().size(), 3u);  // two points and their segment
    // The size alone would also fit three loose points; the cast proves that the drag made one
    // segment.
    EXPECT_EQ(std::ranges::count_if(View()->page()->getShapeList(),
                                    [](GShape* f) { return dynamic_cast<GSSegLine*>(f) != nullptr; }),
              1);
    Exit();
    ASSERT_EQ(handBacks.size(), 1u);
    const HandBack& h = handBacks[0];
    EXPECT_NE(h.lParam, 0);
    EXPECT_FALSE(h.boardAlive);
    const std::string base = os::ToUtf8(GetTempFilePath()) + "sk20270101093005";
    EXPECT_EQ(h.path, base + ".zqm");
    EXPECT_TRUE(std::regex_search(h.path, std::regex("sk[0-9]{14}\\.zqm$")));
    EXPECT_TRUE(std::filesystem::exists(base + ".zqm"));
    EXPECT_FALSE(IsWindow(board));
    EXPECT_FALSE(IsWindow(plugin->m_hWnd));
    EXPECT_EQ(CurrentBoard(), nullptr);
    EXPECT_FALSE(Menu().IsWindowVisible());
    EXPECT_FALSE(Menu().floatBar.IsWindowVisible());
    EXPECT_TRUE(IsWindow(Menu().m_hWnd));  // hidden, kept for the next board
    ExpectPreview(base + ".bmp", 1280, 800 - 73);
    // The document reads back with its figures.
    ASSERT_TRUE(Edit(h.path));
    EXPECT_FALSE(Menu().loadFailed);
    EXPECT_EQ(View()->page()->getShapeList().size(), 3u);
    std::vector<std::pair<float, float>> ends;  // where the press and the release were
    for (GShape* f : View()->page()->getShapeList())
        if (auto* p = dynamic_cast<GSPoint*>(f)) ends.emplace_back(p->getCoord2().x, p->getCoord2().y);
    // Compared exactly and in list order: the press comes before the release, and saving must not
    // shift or reorder the points.
    EXPECT_EQ(ends, (std::vector<std::pair<float, float>>{{300.f, 100.f}, {500.f, 200.f}}));
}

TEST_F(LifecycleTest, OnANarrowScreenTheBoardAndItsPreviewFitTheScreen) {
    SetScreenSize(1024, 768);
    ASSERT_TRUE(Enter());
    const RECT board = WindowRect(plugin->boardWindow);
    EXPECT_EQ(board.right - board.left, 1024);
    EXPECT_EQ(board.bottom - board.top, 768 - 73);
    Exit();
    ASSERT_EQ(handBacks.size(), 1u);
    ExpectPreview(handBacks[0].path.substr(0, handBacks[0].path.size() - 4) + ".bmp", 1024, 768 - 73);
}

TEST_F(LifecycleTest, TheBackgroundTakesTheColourBytesWhateverTheAlpha) {
    // 0x33, 0x66 and 0x99 are 51, 102 and 153, held by the view as fractions of 255. An alpha of
    // 0xFF or 0x20 must give the same colour.
    for (uint32_t argb : {0xFF336699u, 0x20336699u}) {
        ASSERT_EQ(plugin->EnterSketchdock(argb, host->hwnd()), 1);
        RunUntilIdle();
        const GVector3 colour = View()->page()->getBackColor();
        EXPECT_NEAR(colour.X(), 51 / 255.f, 1e-6) << std::hex << argb;
        EXPECT_NEAR(colour.Y(), 102 / 255.f, 1e-6) << std::hex << argb;
        EXPECT_NEAR(colour.Z(), 153 / 255.f, 1e-6) << std::hex << argb;
        // The board must go before the next round, since EnterSketchdock refuses while one is
        // open.
        plugin->DeleteMenu();
        RunUntilIdle();
    }
}

TEST_F(LifecycleTest, ASecondNewBoardInTheSameSecondGetsASuffixOnlyWhenTheFileExists) {
    const std::string base = os::ToUtf8(GetTempFilePath()) + "sk20270101093005";
    // A file left in the temp folder by an earlier test or run would push the first board on to a
    // suffix.
    std::filesystem::remove(base + ".zqm");
    std::filesystem::remove(base + "-2.zqm");
    ASSERT_TRUE(Enter());
    Exit();
    ASSERT_TRUE(Enter());
    Exit();
    ASSERT_EQ(handBacks.size(), 2u);
    EXPECT_EQ(handBacks[0].path, base + ".zqm");
    EXPECT_EQ(handBacks[1].path, base + "-2.zqm");
    EXPECT_TRUE(std::filesystem::exists(base + ".zqm"));
    SetTime(2027, 1, 1, 9, 30, 6);
    ASSERT_TRUE(Enter());
    Exit();
    EXPECT_EQ(handBacks[2].path, os::ToUtf8(GetTempFilePath()) + "sk20270101093006.zqm");
}

TEST_F(LifecycleTest, ExitOfAStoredBoardSavesItOverItsFileAndTellsTheHostFirst) {
    std::filesystem::create_directories(temp / "dir");
    const std::string path = Stored("dir/lesson.zqm", "");
    ASSERT_TRUE(Enter());
    Exit();
    // Moves the new board's file over the empty one, so that the path holds a document the loader
    // accepts.
    std::filesystem::rename(handBacks[0].path, path);
    handBacks.clear();
    const std::string before = Slurp(path);
    ASSERT_TRUE(Edit(path));
    EXPECT_EQ(Menu().mode, 1);
    EXPECT_FALSE(Menu().loadFailed);
    DrawSegment(320, 120, 500, 180);  // the change
    Exit();
    ASSERT_EQ(handBacks.size(), 1u);
    EXPECT_EQ(handBacks[0].lParam, 0);
    EXPECT_TRUE(handBacks[0].boardAlive);  // before the teardown
    EXPECT_NE(Slurp(path), before);
    EXPECT_EQ(CurrentBoard(), nullptr);
    ASSERT_TRUE(Edit(path));  // rewritten with the change
    EXPECT_EQ(View()->page()->getShapeList().size(), 3u);
}

TEST_F(LifecycleTest, AStoredBoardThatDidNotLoadIsNeverSavedOverAndComesBackAsANewBoard) {
    ASSERT_TRUE(Enter());
    Exit();
    std::string newer = Slurp(handBacks[0].path);  // a real board, made version 51 below
    ASSERT_GE(newer.size(), 4u);
    newer[0] = 51, newer[1] = newer[2] = newer[3] = 0;
    int boxes = 0;
    AnswerModals([&](osui::ModalRequest&) -> std::optional<intptr_t> { return ++boxes, IDOK; });
    for (const std::string& bytes : {std::string("not a board at all"), newer}) {
        handBacks.clear();
        // The second for the new board's name comes from the length and lies between 10 and 49:
        // the 18 characters of the first text give 10 + 18 = 28.
        SetTime(2027, 1, 1, 10, 0, 10 + static_cast<int>(bytes.size() % 40));
        const std::string path = Stored("stored.zqm", bytes);
        ASSERT_TRUE(Edit(path));
        EXPECT_TRUE(Menu().loadFailed);
        Exit();
        ASSERT_EQ(handBacks.size(), 1u);
        // After a failed load, exit takes the new-board way to a fresh path, because a save over
        // the stored file would destroy what could not be read.
        EXPECT_NE(handBacks[0].lParam, 0);  // handed back as a new board
        EXPECT_NE(handBacks[0].path, path);
        EXPECT_TRUE(std::filesystem::exists(handBacks[0].path));
        EXPECT_EQ(Slurp(path), bytes);  // the stored file stays as it was
    }
    EXPECT_GE(boxes, 1);  // the board said why it refused
}

TEST_F(LifecycleTest, APathLongerThanTheBufferIsRefusedNotCut) {
    // The name alone has 260 + 4 = 264 characters, before the folder is added. A cut path would
    // name another file, so the call must return 0 and leave no board or window.
    const std::string path = (temp / std::string(260, 'a')).string() + ".zqm";
    EXPECT_EQ(plugin->EditSketchdock(0xFF000000u, host->hwnd(), os::FromUtf8(path)), 0);
    EXPECT_EQ(CurrentBoard(), nullptr);
    EXPECT_FALSE(plugin->m_hWnd && IsWindow(plugin->m_hWnd));
}

TEST_F(LifecycleTest, AFailedSaveOnExitKeepsTheBoardOpenAndDeleteMenuThenHandsBackNothing) {
    std::filesystem::create_directories(temp / "gone");
    const std::string path = Stored("gone/lesson.zqm", "");
    ASSERT_TRUE(Enter());
    Exit();
    std::filesystem::rename(handBacks[0].path, path);
    handBacks.clear();
    ASSERT_TRUE(Edit(path));
    std::filesystem::remove_all(temp / "gone");  // the folder went away while the board was open
    std::vector<std::wstring> boxes;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        boxes.push_back(r.caption);
        return IDOK;
    });
    Exit();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(handBacks.empty());
    // The failed save stops the exit before the teardown: the board, its window and the menu
    // remain, so the drawing is not lost.
    EXPECT_NE(CurrentBoard(), nullptr);
    EXPECT_TRUE(IsWindow(plugin->boardWindow));
    EXPECT_TRUE(Menu().IsWindowVisible());
    plugin->DeleteMenu();
    RunUntilIdle();
    EXPECT_TRUE(handBacks.empty());
    EXPECT_EQ(CurrentBoard(), nullptr);
    EXPECT_FALSE(IsWindow(Menu().m_hWnd));
}

TEST_F(LifecycleTest, DeleteMenuWhileOpenHandsBackAsExitDoesAndAfterExitDoesNothing) {
    ASSERT_TRUE(Enter());
    plugin->DeleteMenu();
    RunUntilIdle();
    ASSERT_EQ(handBacks.size(), 1u);
    EXPECT_NE(handBacks[0].lParam, 0);
    EXPECT_FALSE(IsWindow(Menu().m_hWnd));
    SetTime(2027, 1, 1, 9, 31, 0);
    ASSERT_TRUE(Enter());  // the menu is made again
    EXPECT_TRUE(Menu().IsWindowVisible());
    Exit();
    ASSERT_EQ(handBacks.size(), 2u);
    // Exit only hid the menu; this destroys its window and must not report the same board twice.
    plugin->DeleteMenu();
    RunUntilIdle();
    EXPECT_EQ(handBacks.size(), 2u);
    EXPECT_FALSE(IsWindow(Menu().m_hWnd));
}

TEST_F(LifecycleTest, AnEntryWhileABoardIsOpenIsRefusedAndTheBoardStays) {
    ASSERT_TRUE(Enter());
    DrawSegment(300, 300, 420, 360);
    // The same pointer and the same three figures show that the refused calls neither replaced nor
    // emptied the board.
    GPlotwright* board = CurrentBoard();
    EXPECT_EQ(plugin->EnterSketchdock(0xFF000000u, host->hwnd()), 0);
    EXPECT_EQ(plugin->EditSketchdock(0xFF000000u, host->hwnd(), L"/tmp/other.zqm"), 0);
    EXPECT_EQ(CurrentBoard(), board);
    EXPECT_EQ(View()->page()->getShapeList().size(), 3u);
    EXPECT_TRUE(handBacks.empty());
}

TEST_F(LifecycleTest, WithNoBoardNoCommandRuns) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelShape);
    // Fetched while the board is open; the panel outlives the board along with the hidden menu, so
    // the pointer still serves below.
    CDlgBasic* shape = Menu().Panel(kPanelShape);
    Exit();
    // Drops what the setup ran, so that an entry can come only from the three direct calls below.
    Ran().clear();
    RunFloatBarCommand(6003);
    RunPanelCommand(kPanelShape, 6101);
    RunCommand(nullptr, nullptr, EnsureContext(), kCmdPen, 0);
    EXPECT_TRUE(Ran().empty());
    EXPECT_FALSE(shape->IsWindowVisible());
}

TEST_F(LifecycleTest, TheSameIdOnTwoMenusRunsOneOperation) {
    ASSERT_TRUE(Enter());
    ClickButton(Menu().floatBar.Button(6003));
    ClickMenu(kPanelShape);
    ClickButton(Menu().Panel(kPanelShape)->Button(6003));
    ClickButton(Menu().floatBar.Button(4020));
    ClickMenu(kPanelEdit);
    ClickButton(Menu().Panel(kPanelEdit)->Button(4020));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"OnCreateLine", "OnCreateLine", "OnEditUndo", "OnEditUndo"}));
}

TEST_F(LifecycleTest, EveryButtonOfEveryPanelRunsItsRow) {
    ASSERT_TRUE(Enter());
    // Some operations open a modal dialog, which would wait for an answer; Cancel lets the loop go
    // on.
    AnswerModals([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDCANCEL; });
    for (SketchdockCommandId panel : PanelIds()) {
        if (panel == kPanelSet || panel == kPanelResource) continue;
        for (const SketchdockButtonRow& row : PanelRows(panel)) {
            // Opened again for each row, since a choice can close the panel; the list is cleared
            // after this click so that it holds the button's operation alone.
            ClickMenu(panel);
            Ran().clear();
            ClickButton(Menu().Panel(panel)->Button(row.id));
            ASSERT_EQ(Ran().size(), 1u) << row.id;
            EXPECT_STREQ(Ran()[0].c_str(), RouteOf(row.id)->name) << row.id;
        }
    }
}

}  // namespace
