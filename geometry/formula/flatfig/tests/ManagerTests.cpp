// The container: bounding box, picking, moves and resizes of the selection, rubber band, copies.
#include <gtest/gtest.h>
#include <osui/App.h>

#include <cfloat>

#include "flatfig/KShapeManager.h"
#include "flatfig/KSymbols.h"
#include "flatfig/KText.h"

namespace {

// Small scenes are built in a KShapeManager and queried for bounds, picks, selection and copies.
// Shapes are allocated with new and handed over through addShape; the tests never delete them and
// keep the raw pointers only to inspect state afterwards. List order matters throughout: later
// shapes lie on top, and front and back identify the survivors of a deletion or copy.
KRect* Boxed(float x1, float y1, float x2, float y2) {
    auto* rect = new KRect;
    rect->setPt1(GVector2(x1, y1));
    rect->setPt2(GVector2(x2, y2));
    return rect;
}

TEST(FormulaContainer, SizeOfEmptyAndFilled) {
    KShapeManager shapes;
    GVector2 low, high;
    // With no shapes the corners come back inverted, low above high, so a caller must test for
    // that before using them as a rectangle.
    shapes.getSize(low, high);
    EXPECT_EQ(low.x, FLT_MAX);
    EXPECT_EQ(low.y, FLT_MAX);
    EXPECT_EQ(high.x, -FLT_MAX);
    EXPECT_EQ(high.y, -FLT_MAX);
    shapes.addShape(Boxed(10, 20, 30, 40));
    shapes.addShape(Boxed(-5, 25, 15, 60));
    shapes.getSize(low, high);
    EXPECT_EQ(low.x, -5.0f);
    EXPECT_EQ(low.y, 20.0f);
    EXPECT_EQ(high.x, 30.0f);
    EXPECT_EQ(high.y, 60.0f);
    // No shape is selected, yet both move: low.x goes from -5 to -4 and high.y from 60 to 62.
    shapes.changePos(GVector2(1, 2));
    shapes.getSize(low, high);
    EXPECT_EQ(low.x, -4.0f);
    EXPECT_EQ(high.y, 62.0f);
}

TEST(FormulaContainer, PickingFindsTheTopmostShape) {
    osui::InitUi();  // picking sets the cursor
    KShapeManager shapes;
    int hit = 42;
    // An empty container leaves the hit code as it was, while a miss among existing shapes, as at
    // (300, 300) below, resets it to 0.
    EXPECT_EQ(shapes.Change_Cursor({5, 5}, hit), nullptr);
    EXPECT_EQ(hit, 42);
    KRect* lower = Boxed(0, 0, 100, 100);
    KRect* upper = Boxed(50, 50, 150, 150);
    shapes.addShape(lower);
    shapes.addShape(upper);
    EXPECT_EQ(shapes.Change_Cursor({75, 75}, hit), upper);
    EXPECT_EQ(hit, 9);
    EXPECT_EQ(shapes.Change_Cursor({20, 20}, hit), lower);
    // (1, 1) is close enough to the corner at (0, 0) to give corner code 1 instead of body code 9.
    EXPECT_EQ(shapes.Change_Cursor({1, 1}, hit), lower);
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(shapes.Change_Cursor({300, 300}, hit), nullptr);
    EXPECT_EQ(hit, 0);
}

TEST(FormulaContainer, ChangeActsOnTheSelectionOnly) {
    KShapeManager shapes;
    KRect* moved = Boxed(0, 0, 10, 10);
    KRect* kept = Boxed(20, 20, 30, 30);
    shapes.addShape(moved);
    shapes.addShape(kept);
    moved->setSelected(true);
    // The drag is passed as two points, and their difference (3, 4) is applied. Code 5 moves only
    // the second corner, so (10, 10) becomes (13, 14).
    shapes.change({5, 5}, {8, 9}, 5);
    EXPECT_EQ(moved->getRect().right, 13);
    EXPECT_EQ(moved->getRect().bottom, 14);
    EXPECT_EQ(kept->getRect().right, 30);
    shapes.clearSelect();
    EXPECT_FALSE(moved->getSelected());
}

TEST(FormulaContainer, RubberBandSelectsShapesStrictlyInside) {
    struct Case {
        RECT band;
        bool result, first, second;
    };
    const Case cases[] = {
        {{-1, -1, 11, 11}, true, true, false},
        {{0, 0, 11, 11}, false, false, false},  // touching the border is not inside
        {{-1, -1, 100, 100}, true, true, true},
        {{200, 200, 300, 300}, false, false, false},
    };
    // Each row needs fresh shapes, because a selection made by one band would still be set for the
    // next.
    for (const Case& c : cases) {
        KShapeManager shapes;
        KRect* first = Boxed(0, 0, 10, 10);
        KRect* second = Boxed(20, 20, 30, 30);
        shapes.addShape(first);
        shapes.addShape(second);
        EXPECT_EQ(shapes.selectWithinRect(c.band), c.result);
        EXPECT_EQ(first->getSelected(), c.first);
        EXPECT_EQ(second->getSelected(), c.second);
    }
    KShapeManager shapes;
    KRect* chosen = Boxed(0, 0, 10, 10);
    shapes.addShape(chosen);
    chosen->setSelected(true);
    // The result is false although a shape is already selected: it tells what the band caught, not
    // whether a selection exists.
    EXPECT_FALSE(shapes.selectWithinRect({0, 0, 11, 11}));
    EXPECT_TRUE(chosen->getSelected());  // a band never deselects
}

TEST(FormulaContainer, DeletingAndCopying) {
    KShapeManager shapes;
    KRect* gone = Boxed(0, 0, 10, 10);
    shapes.addShape(gone);
    shapes.addShape(new KText);
    shapes.addShape(Boxed(1, 1, 2, 2));
    gone->setSelected(true);
    shapes.getShapeList().back()->setSelected(true);
    // The first and last entries go and the middle one stays. The pointer gone must not be used
    // after this call.
    shapes.deleteSeleted();
    ASSERT_EQ(shapes.getShapeList().size(), 1u);
    EXPECT_EQ(shapes.getShapeList().front()->type(), 14);
    KRect stranger;
    // This shape lives on the stack and is not in the list, so the call must neither free it nor
    // remove anything.
    shapes.deleteShape(&stranger);
    EXPECT_EQ(shapes.getShapeList().size(), 1u);

    KShapeManager target;
    target.addShape(new KEllipse);
    // Copies are appended behind what the target already holds, and they are new objects, so the
    // two containers share no shape.
    shapes.deepCopy(&target);
    ASSERT_EQ(target.getShapeList().size(), 2u);
    EXPECT_EQ(target.getShapeList().front()->type(), 5);
    EXPECT_EQ(target.getShapeList().back()->type(), 14);
    EXPECT_NE(target.getShapeList().back(), shapes.getShapeList().front());
}

}  // namespace
