// Showing and hiding by category and the labels of points.
#include <gtest/gtest.h>

#include <figcore/Annotations.h>

#include <cstring>

#include "BoardPage.h"
#include "commands/PageCommands.h"

namespace {

using plotwright_test::BoardPage;

// Checks which figures change when categories or labels are shown, hidden, deleted or given a
// subscript. The board has a point with a label, a point without, a segment and a free text, so a
// command can reach a text directly or through its selected point. Each test builds a fresh board,
// because the commands alter show flags and labels in place.
struct LabelledBoard : BoardPage {
    GSPoint* a = point(10, 10);
    GSPoint* b = point(60, 10);
    GSSegLine* ab = segment(a, b);
    GSText* nameA = label(a, "A#2");
    GSText* loose = text("B");
};

TEST(ShowHideTest, ShowsActOnThePageHidesOnTheSelection) {
    LabelledBoard board;
    for (GShape* f : board.document().getShapeList()) f->setShow(false);
    // Nothing is selected here, yet both points appear.
    plotwright::showCategory(board.document(), plotwright::kPoints);
    EXPECT_TRUE(board.a->getShow());
    EXPECT_TRUE(board.b->getShow());
    EXPECT_FALSE(board.ab->getShow());
    EXPECT_FALSE(board.nameA->getShow());

    board.a->setSelected(true, 9);
    board.ab->setSelected(true, 9);
    // Shown again so that its staying visible proves the hide passed over a selected figure of
    // another category.
    board.ab->setShow(true);
    plotwright::hideSelectedOfCategory(board.document(), plotwright::kPoints);
    EXPECT_FALSE(board.a->getShow());
    EXPECT_TRUE(board.b->getShow());
    EXPECT_TRUE(board.ab->getShow());
}

TEST(ShowHideTest, HidingALabelledPointHidesItsLabel) {
    LabelledBoard board;
    board.a->setSelected(true, 9);
    plotwright::hideSelected(board.document());
    EXPECT_FALSE(board.a->getShow());
    EXPECT_FALSE(board.nameA->getShow());
    EXPECT_TRUE(board.loose->getShow());
}

TEST(ShowHideTest, HidingLabelsLeavesMeasurementTexts) {
    LabelledBoard board;
    auto* length = dynamic_cast<GSCalTxt*>(GShape::createShape(44));
    ASSERT_NE(length, nullptr);
    board.add(length);
    BoardPage::select({board.a, board.loose, length});
    // The label of a is not selected itself; it is hidden through its point, which stays visible.
    plotwright::hideSelectedLabels(board.document());
    EXPECT_FALSE(board.nameA->getShow());
    EXPECT_FALSE(board.loose->getShow());
    EXPECT_TRUE(length->getShow());
    EXPECT_TRUE(board.a->getShow());
}

TEST(LabelTest, ShowsHiddenLabelsAndListsThePointsWithout) {
    LabelledBoard board;
    GSPoint* c = board.point(30, 50);
    board.nameA->setShow(false);
    BoardPage::select({board.a, board.b, board.ab, c});
    // A hidden label is shown again and its point is not listed. The selected segment is skipped,
    // which leaves b and c.
    const std::vector<GSPoint*> unlabelled = plotwright::showOrListUnlabelled(board.document());
    EXPECT_TRUE(board.nameA->getShow());
    EXPECT_EQ(unlabelled, (std::vector<GSPoint*>{board.b, c}));
}

TEST(LabelTest, DeletingLabelsKeepsThePoints) {
    LabelledBoard board;
    // The label is selected both directly and through its point, and must still be deleted just
    // once.
    BoardPage::select({board.a, board.nameA, board.loose});
    plotwright::deleteSelectedLabels(board.document());
    // The point has to let go of the deleted label, or it would keep a dangling pointer.
    EXPECT_EQ(board.a->getLabel(), nullptr);
    EXPECT_EQ(board.count(3), 0);
    EXPECT_EQ(board.count(4), 2);
}

TEST(LabelTest, TheSubscriptBecomesOne) {
    LabelledBoard board;
    BoardPage::select({board.a, board.loose});
    plotwright::subscriptSelectedLabels(board.document());
    // The text after # is the subscript: "A#2" has it replaced, while "B" has none and gets "#1"
    // appended.
    EXPECT_STREQ(board.nameA->getText(), "A#1");
    EXPECT_STREQ(board.loose->getText(), "B#1");
    EXPECT_STREQ(board.nameA->getSubText(), "1");
}

}  // namespace
