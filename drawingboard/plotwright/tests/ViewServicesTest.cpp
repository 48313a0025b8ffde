// The view services: saving through an in-memory handle, failed loads, undo and the forgetting place,
// point labels and texts, a board saved and loaded through the view.
#include <figcore/Annotations.h>
#include <figcore/GImageData.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Pictures.h>
#include <figcore/Points.h>
#include <oscore/Files.h>
#include <osui/Dialogs.h>

#include "BoardFixture.h"
#include "plotwright/PlotwrightApp.h"
#include "wbtesting/TempDir.h"

namespace {

using boardtest::BoardTest;

// Registered under key 1 by the round trip test below, so a loaded board can build a button from
// its record.
GShape* makeButton() {
    return new GSButton;
}

// Probes every id the view may give a button and adds 1 for each window found. GetDlgItem finds
// hidden children too, so a button on a page that is not shown still counts.
int buttonWindows(HWND view) {
    int count = 0;
    for (int id = CSKView::kFirstButtonId; id <= CSKView::kLastButtonId; ++id) count += GetDlgItem(view, id) != nullptr;
    return count;
}

TEST_F(BoardTest, ASaveThatCannotWriteTheDocumentLeavesTheFileAsItWas) {
    CSKView& view = Board();
    wbtesting::TempDir folder;
    const std::string path = (folder / "kept.zqm").string();
    // The file gets known contents first, so a save that emptied or half wrote it before failing
    // would show in the comparison below.
    ASSERT_TRUE(os::WriteFileAtomic(path, "the board saved before"));
    view.curPage->addShape(new GShape, false);  // the bare figure has no kind and no record
    EXPECT_FALSE(view.saveDocument(path));
    EXPECT_EQ(os::ReadFileBytes(path).value_or(""), "the board saved before");
    // This failure has another cause: the page is the same, but the folders on the path do not
    // exist.
    EXPECT_FALSE(view.saveDocument((folder / "no" / "such" / "folder.zqm").string()));
}

TEST_F(BoardTest, AFailedLoadKeepsTheBoardAndAddsNoButtonWindows) {
    std::vector<std::wstring> boxes;
    // Every modal box is recorded and answered with OK, so the failed loads below run to their end
    // without waiting for a user.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        boxes.push_back(r.text);
        return IDOK;
    });
    CSKView& view = Board();
    view.document.pages.push_back(GShapeMgr::createShapeMgr());
    auto* button = new GSButton;
    view.document.pages[1]->addShape(button, false);
    // With false the windows are made for all pages, so the button on the second page is counted
    // while the first page is still current.
    view.createButtonWindows(false);
    ASSERT_EQ(buttonWindows(view.m_hWnd), 1);
    // The board stands on page index 1 before the loads, so a load that reset the view to its
    // first page would be noticed.
    view.nextPage();
    GShapeMgr* page = view.curPage;
    wbtesting::TempDir folder;
    const std::string bad = (folder / "bad.zqm").string();
    // The length 7 is passed because the literal holds zero bytes; without it the string would end
    // after its first byte.
    ASSERT_TRUE(os::WriteFileAtomic(bad, std::string("\x25\0\0\0xyz", 7)));  // version 37, wrong magic
    facade->OnFileLoad(bad);
    facade->OnFileLoad((folder / "missing.zqm").string());
    // One box for two failed loads: the bad file reports itself, the missing one adds nothing to
    // this list.
    EXPECT_EQ(boxes, std::vector<std::wstring>{plotwright::kNotZqmMessage});
    EXPECT_EQ(view.curPage, page);  // still the second page, with its button shown
    EXPECT_EQ(view.document.currentPage, 1);
    EXPECT_EQ(view.document.pageCount(), 2);
    EXPECT_EQ(buttonWindows(view.m_hWnd), 1);
    EXPECT_TRUE(IsWindowVisible(button->getWindow()));
}

TEST_F(BoardTest, AfterUndoTheForgettingPlaceLeavesNoPointerToTheFiguresGone) {
    CSKView& view = Board();
    GRedoUndo* undo = view.curPage->getUndoRedo();
    // The snapshot is taken before the text is added, so undoing takes the text off the page
    // again.
    undo->copyAllTooplist(true);
    auto* added = new GSText;
    view.curPage->addShape(added, false);
    view.tool.pickedShape = added;
    view.tool.snapFirst = added;
    view.editText = added;
    ASSERT_TRUE(undo->unDo());  // the text moves to the redo snapshot
    // This must come between the undo and the next snapshot: afterwards the text is freed and the
    // three pointers set above would dangle.
    view.forgetFigures();
    undo->copyAllTooplist(true);  // a new edit: the redo snapshot and its text are freed
    EXPECT_EQ(view.tool.pickedShape, nullptr);
    EXPECT_EQ(view.tool.snapFirst, nullptr);
    EXPECT_EQ(view.editText, nullptr);
    // A paint after the text is freed would run into a pointer that had been left behind.
    view.Invalidate(FALSE);
    RunUntilIdle();
}

TEST_F(BoardTest, PointLabelsAndTextsArePlacedWhereAsked) {
    CSKView& view = Board();
    auto* point = new GSPoint;
    point->setPersType(2);
    point->setCoord3(GVector3(120, 80, 0));
    point->reCalCoord2();
    view.curPage->addShape(point, false);
    GSText* label = view.addPointLabel(point, "A");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(point->getLabel(), label);
    // The second call returns the existing label and drops its own text, which is why the label
    // still reads "A".
    EXPECT_EQ(view.addPointLabel(point, "B"), label);  // a point keeps its label
    EXPECT_STREQ(label->getText(), "A");
    const RECT r = label->getRect();
    EXPECT_EQ(r.left, int(point->getCoord2().x));
    EXPECT_EQ(r.top, int(point->getCoord2().y));
    EXPECT_EQ(label->getFont().lfWeight, 700);
    EXPECT_STREQ(label->getFont().lfFaceName, "Times New Roman");

    GSText* text = view.addTextAt("hello", 30.7f, 200);
    ASSERT_NE(text, nullptr);
    const RECT t = text->getRect();
    EXPECT_EQ(t.left, 30);
    // The asked y is the vertical middle of the text, not its top; halving a whole pixel height
    // can be off by a little, hence the tolerance of 1.
    EXPECT_NEAR((t.top + t.bottom) / 2.0, 200, 1);
    // The point, its one label and the free text; a second label from the "B" call would make it
    // four.
    EXPECT_EQ(view.curPage->getShapeList().size(), 3u);
}

TEST_F(BoardTest, ABoardSavedAndLoadedThroughTheViewSavesTheSameBytes) {
    figcore::setTestFactory(1, &makeButton);  // the base button stands in for the button figures
    CSKView& view = Board();
    view.curPage->setCaptionText("one");
    auto* label = new GSText;
    label->setText("P#2");
    view.curPage->addShape(label, false);
    GImageData* image = GImageData::createThis();
    std::vector<uint8_t> rows(size_t(GImageData::rowBytes(3)) * 3, 0x7F);
    image->copyData(rows.data(), 3, 3, int(rows.size()));
    plotwrightApp().images.push_back(image);
    auto* picture = new GS2DImage2;
    view.curPage->addShape(picture, false);
    picture->setPtrBits(plotwrightApp().addTexture(image), 3, 3, GImageData::rowBytes(3));
    view.document.pages.push_back(GShapeMgr::createShapeMgr());
    view.document.pages[1]->setCaptionText("two");
    view.document.pages[1]->addShape(new GSButton, false);
    wbtesting::TempDir folder;
    const std::string made = (folder / "made.zqm").string(), first = (folder / "first.zqm").string(),
                      second = (folder / "second.zqm").string();
    // Three files are written because the first load measures the texts and may change what is
    // stored. The comparison is therefore between two saves that each follow a load.
    ASSERT_TRUE(view.saveDocument(made));
    facade->OnFileLoad(made);  // the loaded texts are measured on the board's DC
    EXPECT_EQ(buttonWindows(view.m_hWnd), 1);  // the loaded board's button got its window
    ASSERT_TRUE(view.saveDocument(first));
    facade->OnFileLoad(first);
    ASSERT_TRUE(view.saveDocument(second));
    EXPECT_EQ(os::ReadFileBytes(first), os::ReadFileBytes(second));
    EXPECT_STREQ(view.document.pages[1]->getCaptionText(), "two");
    // The factory outlives this test's view, so it is taken out again for the tests that run after
    // it.
    figcore::setTestFactory(1, nullptr);
}

}  // namespace
