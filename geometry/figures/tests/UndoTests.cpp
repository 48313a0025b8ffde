/*
 * Checks that the undo history stores clones of a page's figures and rebuilds the links among
 * them. copyAllTooplist() takes a snapshot, unDo() swaps it for the live figures, and reDo()
 * brings those same live objects back. The tests therefore compare pointers, not just values. A
 * static count of live figures shows when dropped snapshots free theirs.
 */
#include <gtest/gtest.h>

#include <set>

#include "figcore/Animation.h"
#include "figcore/Annotations.h"
#include "figcore/GRedoUndo.h"
#include "figcore/GShapeMgr.h"
#include "figcore/GVar.h"
#include "figcore/Circles.h"
#include "figcore/Points.h"

namespace {

// Counts live figures of this kind, so tests see which snapshots freed theirs.
struct Counted : GSPoint {
    // Counts only default construction, which is enough because clone() below makes its copy with
    // `new Counted` before filling it.
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    // Needed so that snapshots hold `Counted` objects. Without the override their figures would
    // escape the count.
    GShape* clone() const override {
        auto* copy = new Counted;
        deepCopy(copy);
        return copy;
    }
    static int alive;
};
int Counted::alive = 0;

// Has no clone() of its own and stands for a figure the history can't copy.
struct NotCopyable : GShape {};

TEST(GRedoUndo, SnapshotsNumberAndKeepFiftyOne) {
    GShapeMgr document;
    document.addShape(new Counted, false);
    document.addShape(new GSCircle, false);
    GRedoUndo* undo = document.getUndoRedo();
    EXPECT_FALSE(undo->unDo());
    EXPECT_FALSE(undo->reDo());
    // One snapshot more than the history keeps. The 52nd pushes out the oldest and frees its
    // figures, leaving 51 copies and the live point.
    for (int i = 0; i < 52; ++i) undo->copyAllTooplist(true);
    EXPECT_EQ(undo->undoCount(), 51u);
    EXPECT_EQ(Counted::alive, 1 + 51);
    // Taking a snapshot numbers the live figures from 1 in list order.
    int expected = 1;
    for (GShape* figure : document.getShapeList()) EXPECT_EQ(figure->getId(), expected++);
    undo->clearAll();
    EXPECT_EQ(Counted::alive, 1);
}

TEST(GRedoUndo, UndoMovesFiguresRedoClones) {
    GShapeMgr document;
    auto* point = new GSPoint;
    auto* circle = new GSCircle;
    point->addRelatingShape(circle);
    document.addShape(point, false);
    document.addShape(circle, false);
    document.setAxisPoint0(point);
    GRedoUndo* undo = document.getUndoRedo();
    undo->copyAllTooplist(true);
    // Copies the pointers, not the figures, so the list can later prove that redo returns the same
    // objects.
    const std::list<GShape*> before = document.getShapeList();
    ASSERT_TRUE(undo->unDo());
    const std::list<GShape*> restored = document.getShapeList();
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_NE(restored.front(), point);
    EXPECT_EQ(document.getAxisPoint0(), restored.front());
    // The copied point must refer to the copied circle, not to the original, which undo has just
    // taken off the page.
    EXPECT_EQ(restored.front()->getRelatingList(), (std::list<GShape*>{restored.back()}));
    ASSERT_TRUE(undo->reDo());
    EXPECT_EQ(document.getShapeList(), before);  // the very objects undo took away
    EXPECT_EQ(document.getAxisPoint0(), point);
    EXPECT_EQ(undo->undoCount(), 1u);
    ASSERT_TRUE(undo->unDo());
    EXPECT_NE(document.getShapeList().front(), restored.front());  // redo's snapshot was a clone
}

TEST(GRedoUndo, WithoutAxisPointAndWithAFigureThatCannotBeCloned) {
    GShapeMgr document;
    document.addShape(new GSPoint, false);
    document.addShape(new NotCopyable, false);
    GRedoUndo* undo = document.getUndoRedo();
    undo->copyAllTooplist(true);
    ASSERT_TRUE(undo->unDo());
    // The figure without a clone is missing after undo, while the rest of the snapshot is
    // restored.
    EXPECT_EQ(document.getShapeList().size(), 1u);
    EXPECT_EQ(document.getAxisPoint0(), nullptr);
}

TEST(GRedoUndo, ButtonsKeepTheirControlledFiguresAndAnimationsTheirVariables) {
    GShapeMgr document;
    auto* button = new GSButton;
    auto* point = new GSPoint;
    auto* axisA = new GSPoint;
    auto* axisB = new GSPoint;
    auto* owner = new GSLinePoint;
    point->addButtonShape(button);
    button->addVarShape(point);
    owner->setVar(new GVar(owner));
    auto* move = new GAniMove;
    owner->getVar()->addAnimation(move);
    move->setAxis(axisA, axisB);
    move->addShape(point);
    owner->getVar()->addAnimation(new GAniLine);  // cannot be copied: left out of the snapshot
    // The order fixes the indices used below: button 0, point 1, the axis points 2 and 3, owner 4.
    for (GShape* f : {static_cast<GShape*>(button), static_cast<GShape*>(point), static_cast<GShape*>(axisA),
                      static_cast<GShape*>(axisB), static_cast<GShape*>(owner)})
        document.addShape(f, false);
    GRedoUndo* undo = document.getUndoRedo();
    undo->copyAllTooplist(true);
    ASSERT_TRUE(undo->unDo());
    std::vector<GShape*> now(document.getShapeList().begin(), document.getShapeList().end());
    auto* buttonCopy = dynamic_cast<GSButton*>(now[0]);
    auto* ownerCopy = dynamic_cast<GSLinePoint*>(now[4]);
    // Guards the dereferences that follow, as a failed cast gives null.
    ASSERT_TRUE(buttonCopy && ownerCopy && ownerCopy->getVar());
    EXPECT_EQ(buttonCopy->getVarShapes(), (std::list<GShape*>{now[1]}));
    ASSERT_EQ(ownerCopy->getVar()->getAnimations().size(), 1u);
    GAnimation* moved = ownerCopy->getVar()->getAnimations().front();
    EXPECT_EQ(moved->getShapes(), (std::list<GShape*>{now[1]}));
    // The link back has to be rebuilt too: the copied axis point lists the copied animation, not
    // the original one.
    EXPECT_EQ(static_cast<GSPoint*>(now[2])->getAxisAnimations(), (std::list<GAnimation*>{moved}));
}

}  // namespace
