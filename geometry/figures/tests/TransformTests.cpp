// Transformed copies of points on a page: the forward runs of the four kinds, chains, drags of a copy
// (back to the pre-image, or a rigid shift when a reference point is itself a copy), deletions, records
// through the document stream and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "Constructed.h"
#include "FigureBytes.h"
#include "PageStream.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/GRedoUndo.h"
#include "figcore/GTranslate.h"
#include "figcore/TransformedCopies.h"

namespace {

// Builds small constructions of points, hangs transformed copies on them and checks where
// everything lands. A transform links a source, a copy and one or two reference points; orderRun
// places the copy from the source, and a drag of the copy works back to the source. CopyPage does
// the linking for the tests, PatchedCopy alters the written bytes of one copy, and Construction
// chains a shift and a turn for cloning and undo. Each drag ends with a refresh, which closes the
// pass before the next change.
constexpr float kPi = std::numbers::pi_v<float>;

// The default tolerance suits one or two runs; the long chains pass a wider one because rounding
// adds up from copy to copy.
void expectNear(const GVector3& a, const GVector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A page whose copies are made as the rotate and translate commands make them.
struct CopyPage : figtest::Page {
    // Expects the transform to have its value and reference points already, because orderRun at
    // the end uses them. The copy starts at the source's position and is then placed by the run.
    GTPoint* copyOf(GSPoint* source, GTranslate* transform) {
        auto* copy = new GTPoint;
        copy->setPersType(2);
        copy->setCoord3(source->getCoord3());
        copy->reCalCoord2();
        transform->setParentObj(source);
        // The link has two sides: the transform knows its source, and the source lists the
        // transform, which is how a later move of the source reaches the copy.
        source->addTransObj(transform);
        copy->adoptTrans(transform);
        add(copy);
        // Runs only after adoptTrans, since the run needs the copy as its child to write the
        // position into.
        transform->orderRun();
        refresh();
        return copy;
    }
    // Without a direction point this makes kind 4, a turn in the drawing plane; with one it makes
    // kind 1, a turn about the axis from centre to direction. Each reference point also lists the
    // transform, so that moving it updates the copy.
    GTPoint* turned(GSPoint* source, GSPoint* centre, float radians, GSPoint* direction = nullptr) {
        GTransAxisRotate* turn = direction ? new GTransRotate : new GTransAxisRotate;
        turn->setAngle(radians);
        turn->setRotateCenter(centre);
        centre->addTransObj(turn);
        if (direction) {
            static_cast<GTransRotate*>(turn)->setRotateDir(direction);
            direction->addTransObj(turn);
        }
        return copyOf(source, turn);
    }
    // Takes kind 5 or 6 only: the cast is unchecked, creatTrans gives null for an unknown kind,
    // and 1 and 4 are turns. For kind 5 the value is a length along A to B, for kind 6 a factor on
    // B - A.
    GTPoint* shifted(GSPoint* source, int kind, GSPoint* a, GSPoint* b, float value) {
        auto* move = static_cast<GTransMove*>(GTranslate::creatTrans(kind));
        move->setDirPt1(a);
        move->setDirPt2(b);
        move->setMoveLenth(value);
        a->addTransObj(move);
        b->addTransObj(move);
        return copyOf(source, move);
    }
    // A drag as the board gives it: one change of the figure under the pointer, then the refresh pass.
    void drag(GShape* figure, float dx, float dy, int code = 9) {
        figure->change(GVector2(dx, dy), code);
        refresh();
    }
    std::string bytes() {
        return writtenBytes([&](HANDLE f) { document.writeFile(f, 50); });
    }
};

TEST(TransformKinds, CreatTransMakesTheFourKindsOnly) {
    // The range passes both ends of the known kinds and covers the gaps 0, 2, 3 and 7, each of
    // which must give null.
    for (int kind = -1; kind <= 8; ++kind) {
        GTranslate* transform = GTranslate::creatTrans(kind);
        const bool made = kind == 1 || kind == 4 || kind == 5 || kind == 6;
        ASSERT_EQ(transform != nullptr, made) << kind;
        if (!transform) continue;
        EXPECT_EQ(transform->type(), kind);
        GTranslate* copy = transform->clone();
        EXPECT_EQ(copy->type(), kind);
        // The clone is an object of its own, so both are deleted.
        delete copy;
        delete transform;
    }
}

TEST(TransformKinds, ForwardRunsPlaceTheCopy) {
    struct Case {
        const char* name;
        int kind;
        float value;
        GVector3 b;
        GVector3 expected;
    };
    // The source is (10, 0, 0) and A the origin. Kind 5 uses only the direction of B - A: 50 along
    // (0, 1, 0) gives (10, 50, 0). Kind 6 uses its length too: 2 * (0, 10, 0) gives (10, 20, 0).
    // When A = B there is no direction, and the copy stays on the source.
    const Case cases[] = {
        {"turn a quarter in the drawing plane", 4, kPi / 2, {}, {0, -10, 0}},
        {"turn about the axis to D", 1, kPi / 2, {0, 0, 10}, {0, 10, 0}},
        {"turn about D = O + (0, 0, -1) as kind 4", 1, kPi / 2, {0, 0, -1}, {0, -10, 0}},
        {"shift by 50 along A to B", 5, 50, {0, 10, 0}, {10, 50, 0}},
        {"shift by twice B - A", 6, 2, {0, 10, 0}, {10, 20, 0}},
        {"no shift when A = B (5)", 5, 50, {0, 0, 0}, {10, 0, 0}},
        {"no shift when A = B (6)", 6, 2, {0, 0, 0}, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyPage page;
        GSPoint* source = page.point(10, 0);
        GSPoint* a = page.point(0, 0);
        GSPoint* b = page.point(c.b.x, c.b.y, c.b.z);
        // Kind 4 has no use for b, which is on the page all the same but not linked to the turn.
        GTPoint* copy = c.kind == 4   ? page.turned(source, a, c.value)
                        : c.kind == 1 ? page.turned(source, a, c.value, b)
                                      : page.shifted(source, c.kind, a, b, c.value);
        expectNear(copy->getCoord3(), c.expected);
        EXPECT_EQ(copy->getCoord2().x, copy->getCoord3().x);  // reprojected
        // copyOf sets no colour, so the yellow comes from the figure classes themselves.
        EXPECT_EQ(copy->getColor(), GVector3(1, 1, 0));
    }
}

TEST(TransformChains, TurningBackAndRoundGivesTheSource) {
    CopyPage page;
    GSPoint* source = page.point(30, 40);
    GSPoint* centre = page.point(10, 10);
    GTPoint* there = page.turned(source, centre, 0.7f);
    GTPoint* back = page.turned(there, centre, -0.7f);
    expectNear(back->getCoord3(), source->getCoord3());
    // Guards against two turns that both do nothing. The radius is about 36.1, so a turn of 0.7
    // moves the point by 2 * 36.1 * sin(0.35), about 24.7.
    EXPECT_GT((there->getCoord3() - source->getCoord3()).Length(), 10.0f);

    // The turns add up to one full circle in either case: 3 of 120 degrees or 360 of one degree.
    for (int steps : {3, 360}) {
        SCOPED_TRACE(steps);
        CopyPage chain;
        GSPoint* start = chain.point(30, 40);
        GSPoint* o = chain.point(0, 0);
        GSPoint* last = start;
        std::vector<GTPoint*> copies;
        // Each new copy becomes the source of the next, so a change at the start has to pass
        // through every transform in order.
        for (int i = 0; i < steps; ++i) copies.push_back(chain.turned(last, o, 2 * kPi / float(steps))), last = copies.back();
        expectNear(last->getCoord3(), start->getCoord3(), 0.05f);
        // The start (30, 40) is 50 from the centre, and a turn must keep that distance at every
        // link.
        for (GTPoint* copy : copies) EXPECT_NEAR(copy->getCoord3().Length(), 50.0f, 0.05f);
        // Dragging the first source carries the whole chain along, each copy once.
        chain.drag(start, 5, -5);
        // The drag takes (30, 40) to (35, 35), and the full circle brings the last copy back onto
        // it. A copy that took the displacement twice would miss it.
        expectNear(last->getCoord3(), GVector3(35, 35, 0), 0.05f);
        // copies[179] is the 180th copy, half a circle from the start, so both coordinates change
        // sign.
        if (steps == 360) expectNear(copies[179]->getCoord3(), GVector3(-35, -35, 0), 0.05f);
    }
}

TEST(TransformDrags, ACopyDraggedPutsTheSourceAtItsPreImage) {
    struct Case {
        const char* name;
        int kind;
    };
    for (const Case& c : {Case{"turn", 4}, Case{"axis turn", 1}, Case{"fixed shift", 5}, Case{"vector shift", 6}}) {
        SCOPED_TRACE(c.name);
        CopyPage page;
        GSPoint* source = page.point(30, 40);
        GSPoint* a = page.point(0, 0);
        // For kind 1 the axis leaves the drawing plane at a slant, so the way back has to work in
        // all three coordinates.
        GSPoint* b = page.point(0, 10, c.kind == 1 ? 10 : 0);
        GTPoint* copy = c.kind == 4   ? page.turned(source, a, 1.0f)
                        : c.kind == 1 ? page.turned(source, a, 1.0f, b)
                                      : page.shifted(source, c.kind, a, b, c.kind == 5 ? 50.0f : 2.0f);
        const GVector3 aBefore = a->getCoord3(), bBefore = b->getCoord3();
        // The copy must follow the pointer exactly; the source is whatever point the transform
        // maps to this target.
        const GVector3 target = copy->getCoord3() + GVector3(7, -3, 0);
        page.drag(copy, 7, -3);
        expectNear(copy->getCoord3(), target);
        // Running the transform forward again from the moved source gives the dragged copy.
        GTPoint probe;
        probe.setPersType(2);
        // A clone has the same kind and value as the page's transform, so the check can run into a
        // separate probe without touching the figures on the page.
        GTranslate* again = copy->getParentTrans()->clone();
        std::list<GShape*> none;
        again->setParentObj(source);
        again->setChildObj(&probe);
        // Kind 1 passes both casts and gets a centre and a direction; kind 4 passes only the first
        // and gets a centre.
        if (auto* turn = dynamic_cast<GTransAxisRotate*>(again)) {
            turn->setRotateCenter(a);
            if (auto* axisTurn = dynamic_cast<GTransRotate*>(again)) axisTurn->setRotateDir(b);
        } else {
            static_cast<GTransMove*>(again)->setDirPt1(a);
            static_cast<GTransMove*>(again)->setDirPt2(b);
        }
        again->orderRun();
        expectNear(probe.getCoord3(), target);
        again->setParentObj(nullptr);  // registered with none of them
        delete again;
        if (c.kind == 6) {
            // The direction points carry the source's displacement; B - A keeps its value.
            expectNear(b->getCoord3() - a->getCoord3(), bBefore - aBefore);
            // With A = (0, 0) and B = (0, 10) the copy starts at (30, 60) and is dragged to (37,
            // 57). The source goes to (37, 37), and A and B shift alike to (7, -3) and (7, 7), so
            // the source plus 2 * (B - A) still gives the target.
            expectNear(a->getCoord3(), aBefore + GVector3(7, -3, 0));
        } else {
            // For the other kinds the reference points stay. With kind 5 the copy goes from (30,
            // 90) to (37, 87), and only the source follows, from (30, 40) to (37, 37).
            expectNear(a->getCoord3(), aBefore);
            expectNear(b->getCoord3(), bBefore);
        }
    }
}

TEST(TransformDrags, ReferencePointsThatAreCopiesMoveEverythingRigidly) {
    CopyPage page;
    GSPoint* seed = page.point(0, 0);
    GSPoint* a = page.point(0, 0);
    GSPoint* b = page.point(0, 10);
    GTPoint* centre = page.shifted(seed, 6, a, b, 1.0f);  // (0, 10)
    GSPoint* source = page.point(20, 10);
    GTPoint* copy = page.turned(source, centre, kPi / 2);
    // True here because the centre of the turn is itself a copy; this is the case that selects the
    // rigid shift instead of the pre-image.
    ASSERT_TRUE(copy->mainIsTrans());
    std::vector<std::pair<GSPoint*, GVector3>> before;
    // The list takes in the seed and direction points behind the centre as well, not only the
    // figures of the turn.
    for (GSPoint* p : {seed, a, b, static_cast<GSPoint*>(centre), source, static_cast<GSPoint*>(copy)})
        before.emplace_back(p, p->getCoord3());
    page.drag(copy, 4, 6);
    // Each point moves by (4, 6) once. The centre could be reached twice, directly and through its
    // own shift from the seed, and a double move would put it at (8, 22) instead of (4, 16).
    for (auto& [p, at] : before) expectNear(p->getCoord3(), at + GVector3(4, 6, 0));
}

// A source that is not a point has no position to measure: run back, the direction points stay.
TEST(TransformDrags, AVectorShiftRunBackFromALineLeavesTheDirectionPoints) {
    CopyPage page;
    GSSegLine* source = page.segment(page.point(100, 100), page.point(200, 100));
    GSPoint* a = page.point(0, 0);
    GSPoint* b = page.point(0, 10);
    auto* copy = page.add(new GTLine);
    // No figure is told of this transform through addTransObj, so only the direct call to backRun
    // runs it.
    GTransComMove shift;
    shift.setParentObj(source);
    shift.setChildObj(copy);
    shift.setDirPt1(a);
    shift.setDirPt2(b);
    shift.setMoveLenth(2.0f);
    shift.backRun();
    EXPECT_EQ(a->getCoord3(), GVector3(0, 0, 0));
    EXPECT_EQ(b->getCoord3(), GVector3(0, 10, 0));
    EXPECT_FALSE(source->getEnableChanged());  // the run went through
}

TEST(TransformDrags, OnlyTheWholeFigureCodeMovesACopy) {
    CopyPage page;
    GSPoint* source = page.point(30, 40);
    GTPoint* copy = page.turned(source, page.point(0, 0), 1.0f);
    const GVector3 at = copy->getCoord3();
    // Code 9, the default of drag, is left out. The others must change neither the copy nor,
    // through it, the source.
    for (int code : {0, 1, 2, 8, 10}) page.drag(copy, 5, 5, code);
    EXPECT_EQ(copy->getCoord3(), at);
    EXPECT_EQ(source->getCoord3(), GVector3(30, 40, 0));
}

// Each reference figure deleted in turn: the others keep working and nothing points at it (ASan).
TEST(TransformLifetime, DeletingAnyFigureOfTheConstructionLeavesNoPointer) {
    // The index follows the array below: source, a, b, shift, turn. The page is built anew each
    // time, as the deletion spoils it.
    for (int victim = 0; victim < 5; ++victim) {
        SCOPED_TRACE(victim);
        CopyPage page;
        GSPoint* source = page.point(30, 40);
        GSPoint* a = page.point(0, 0);
        GSPoint* b = page.point(0, 10);
        GTPoint* shift = page.shifted(source, 6, a, b, 2.0f);
        // The point a serves both transforms, and shift is a copy and a source at once, so one
        // deletion can concern two transforms.
        GTPoint* turn = page.turned(shift, a, 1.0f);
        GShape* figures[] = {source, a, b, shift, turn};
        page.document.deleteShape(figures[victim]);
        for (GShape* figure : figures) {
            // The deleted pointer is only compared from here on, never followed.
            if (figure == figures[victim]) continue;
            page.drag(figure, 3, 3);
            for (GTranslate* t : figure->getTransList()) {
                EXPECT_NE(t->getParentObj(), figures[victim]);
                EXPECT_NE(t->getChildObj(), figures[victim]);
            }
        }
        if (victim == 3) {
            // The shift was the one transform hanging on the source, so it must leave the source's
            // list together with its copy.
            EXPECT_TRUE(source->getTransList().empty());
        }
        // Writing goes through the relations of the remaining figures, so this also exercises
        // links that the drags did not follow.
        EXPECT_FALSE(page.bytes().empty());
    }
}

TEST(TransformLifetime, TheCopyIsNeverForgotten) {
    GTransMove move;
    GTPoint copy, other;
    move.setChildObj(&copy);
    move.setParentObj(&other);
    // Figures are announced here when they go away. A parent or reference is dropped, but the
    // child is kept, even when it is the one named.
    move.deleteParentRelating(&copy);
    EXPECT_EQ(move.getChildObj(), &copy);
    move.deleteParentRelating(&other);
    EXPECT_EQ(move.getParentObj(), nullptr);
    // move is declared first and so destroyed last; without this it would still hold a pointer to
    // a point that is already gone.
    move.setChildObj(nullptr);
}

// ---- records ----

int32_t idOf(const GShape* figure) {
    return figure->getId();
}

TEST(TransformRecords, RelationsEndWithTheTransformAndRoundTrip) {
    struct Case {
        int kind;
        float value;
    };
    for (const Case& c : {Case{4, 0.5f}, Case{1, -1.25f}, Case{5, 50.0f}, Case{6, 2.0f}}) {
        SCOPED_TRACE(c.kind);
        CopyPage page;
        GSPoint* source = page.point(30, 40);
        GSPoint* a = page.point(0, 0);
        GSPoint* b = page.point(0, 10, 10);
        GTPoint* copy = c.kind == 4   ? page.turned(source, a, c.value)
                        : c.kind == 1 ? page.turned(source, a, c.value, b)
                                      : page.shifted(source, c.kind, a, b, c.value);
        const std::string bytes = page.bytes();
        figtest::Bytes tail;
        // The transform's part is the kind, the value as a float, then the ids of source, copy and
        // A. Every kind but 4 adds the id of B.
        tail.is({c.kind}).f(c.value).is({idOf(source), idOf(copy), idOf(a)});
        if (c.kind != 4) tail.i(idOf(b));
        const std::string relations = writtenBytes([&](HANDLE f) { copy->saveRelating(f, 50); });
        // Stops the test before the subtraction below, which is unsigned and would wrap around on
        // a short record.
        ASSERT_GE(relations.size(), tail.data.size());
        EXPECT_EQ(relations.substr(relations.size() - tail.data.size()), tail.data);

        GShapeMgr reread;
        ASSERT_TRUE(figtest::readPage(reread, bytes));
        EXPECT_EQ(figtest::pageBytes(reread), bytes);
        // The links are live: a drag of the read source moves the read copy as before.
        std::vector<GShape*> read(reread.getShapeList().begin(), reread.getShapeList().end());
        auto* readCopy = dynamic_cast<GTPoint*>(read.back());
        ASSERT_NE(readCopy, nullptr);
        ASSERT_NE(readCopy->getParentTrans(), nullptr);
        EXPECT_EQ(readCopy->getParentTrans()->getChildObj(), readCopy);
        // The same two steps as CopyPage::drag, done on the page that was read; both copies must
        // then end in the same place.
        read[0]->change(GVector2(5, 0), 9);
        reread.refresh();
        page.drag(source, 5, 0);
        expectNear(readCopy->getCoord3(), copy->getCoord3());
    }
}

// The relations of a copy, patched: a transform kind, or an id, replaced after the point's own part.
struct PatchedCopy {
    CopyPage page;
    GSPoint* source = page.point(30, 40);
    GSPoint* a = page.point(0, 0);
    GSPoint* b = page.point(0, 10);
    // Gives the page a figure that is not a point, whose id a test can put where a point is
    // expected.
    GSSegLine* line = page.segment(a, b);
    GTPoint* copy = page.shifted(source, 5, a, b, 50.0f);
    std::string bytes = page.bytes();
    // Finds the transform by its whole byte pattern, searching from the end. The members are
    // initialised in the order they are declared, so the figures and bytes must stay above this
    // line.
    size_t kind = bytes.rfind(figtest::Bytes().is({5}).f(50.0f).is({idOf(source), idOf(copy), idOf(a), idOf(b)}).data);
    // Offset of the int32 `index` places after the kind in the copy's relations (the kind is at 0).
    size_t at(int index) const { return kind + size_t(index) * 4; }
    // Index 0 is the kind, 1 the value, 2 the source, 3 the copy, 4 A and 5 B, so index 4 lies 16
    // bytes after the kind. The copy goes through memcpy because the offset need not be aligned
    // for an int32.
    void put(int index, int32_t value) { std::memcpy(&bytes[at(index)], &value, 4); }
};

TEST(TransformRecords, RefusedKindsFailTheHandleAndLeaveTheDocument) {
    for (int32_t kind : {0, 2, 3, 7, -1, 1000}) {
        SCOPED_TRACE(kind);
        PatchedCopy patched;
        // Without a match the offset would be npos, and put would write outside the string.
        ASSERT_NE(patched.kind, std::string::npos);
        patched.put(0, kind);
        EXPECT_TRUE(figtest::refusedWhole(patched.bytes));
    }
}

TEST(TransformRecords, IdsNamingNoPointStayEmpty) {
    PatchedCopy patched;
    patched.put(4, idOf(patched.line));  // A names the segment
    patched.put(5, 9999);                // B names nothing
    GShapeMgr reread;
    // Unlike an unknown kind, an id that fits no point does not refuse the page; the link is left
    // null.
    ASSERT_TRUE(figtest::readPage(reread, patched.bytes));
    auto* copy = dynamic_cast<GTPoint*>(reread.getShapeList().back());
    ASSERT_NE(copy, nullptr);
    auto* move = dynamic_cast<GTransMove*>(copy->getParentTrans());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getDirPt1(), nullptr);
    EXPECT_EQ(move->getDirPt2(), nullptr);
    // The source still drives nothing: a run missing a reference point does nothing.
    const GVector3 at = copy->getCoord3();
    reread.getShapeList().front()->change(GVector2(5, 5), 9);
    reread.refresh();
    EXPECT_EQ(copy->getCoord3(), at);
}

TEST(TransformRecords, AStoredChildNamingAnotherFigureIsTheCopyItself) {
    PatchedCopy patched;
    // Index 3 is the child. The reader must not follow it to A, since a transform always places
    // the copy whose relations it was stored with.
    patched.put(3, idOf(patched.a));
    GShapeMgr reread;
    ASSERT_TRUE(figtest::readPage(reread, patched.bytes));
    auto* copy = dynamic_cast<GTPoint*>(reread.getShapeList().back());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParentTrans()->getChildObj(), copy);
}

TEST(TransformRecords, TruncatedPagesAreRefusedWhole) {
    PatchedCopy patched;
    // Starts 8 bytes before the transform. Steps of 3 against fields of 4 bytes put the cuts
    // inside fields as well as between them.
    for (size_t cut = patched.at(0) - 8; cut < patched.bytes.size(); cut += 3)
        EXPECT_TRUE(figtest::refusedWhole(patched.bytes.substr(0, cut))) << cut;
}

// ---- copying ----

struct Construction : CopyPage {
    // The initialisers also fix the page order: source, a, b, shift, turn. The tests below rely on
    // the source being first and the turn last.
    GSPoint* source = point(30, 40);
    GSPoint* a = point(0, 0);
    GSPoint* b = point(0, 10);
    GTPoint* shift = shifted(source, 6, a, b, 2.0f);
    GTPoint* turn = turned(shift, a, 1.0f, b);
};

TEST(TransformCopying, ACloneSetPointsOnlyToCopies) {
    Construction page;
    std::list<GShape*>& figures = page.document.getShapeList();
    figcore::numberFigures(figures);
    std::list<GShape*> clones;
    for (GShape* figure : figures) clones.push_back(figure->clone());
    // A second loop, because setRelating looks for its targets among the clones and all of them
    // must exist by then.
    for (GShape* figure : figures) figure->setRelating(clones);
    const std::set<GShape*> copies(clones.begin(), clones.end());
    int transforms = 0;
    for (GShape* copy : clones) {
        std::list<GShape*> reached;
        copy->pushMember(reached, true);
        for (GShape* target : reached) EXPECT_TRUE(copies.count(target)) << copy->type();
        if (GTranslate* t = copy->getParentTrans()) {
            ++transforms;
            // The transform is cloned too; sharing it would let the copy drive the original
            // figure.
            EXPECT_NE(t, page.shift->getParentTrans());
            EXPECT_EQ(t->getChildObj(), copy);
            EXPECT_TRUE(copies.count(t->getParentObj()));
        }
        // Checks the link from the other side: the transforms a clone lists must lead to cloned
        // children.
        for (GTranslate* t : copy->getTransList()) EXPECT_TRUE(copies.count(t->getChildObj()));
    }
    // One for the shift and one for the turn; the count shows that the checks inside the loop
    // really ran.
    EXPECT_EQ(transforms, 2);
    // The copy of the turn collects its source and both reference points.
    std::list<GShape*> members;
    clones.back()->pushMember(members, true);
    // Five is the size of the whole construction, although the shift and the turn both use a and
    // b.
    EXPECT_EQ(members.size(), 5u);
    // The clones were never added to a page, so the test frees them.
    for (GShape* copy : clones) delete copy;
}

TEST(TransformCopying, SetRelatingLeavesFiguresOutsideTheCopiesEmpty) {
    Construction page;
    figcore::numberFigures(page.document.getShapeList());
    // Only the shift is cloned, so its source and both direction points have no counterpart in the
    // list. They must become null and not point back to the originals.
    std::list<GShape*> clones{page.shift->clone()};
    page.shift->setRelating(clones);
    auto* copy = static_cast<GTPoint*>(clones.front());
    auto* move = dynamic_cast<GTransMove*>(copy->getParentTrans());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getParentObj(), nullptr);
    EXPECT_EQ(move->getDirPt1(), nullptr);
    EXPECT_EQ(move->getDirPt2(), nullptr);
    EXPECT_FLOAT_EQ(move->getMoveLenth(), 2.0f);
    delete copy;
}

TEST(TransformCopying, UndoAndRedoKeepTheCopies) {
    Construction page;
    const std::string before = page.bytes();
    GRedoUndo* undo = page.document.getUndoRedo();
    // Stores the state before the drag, which is what unDo returns to.
    undo->copyAllTooplist(true);
    page.drag(page.source, 10, 0);
    const std::string moved = page.bytes();
    // If the drag changed nothing, the comparisons after undo and redo would hold without proving
    // anything.
    ASSERT_NE(moved, before);
    ASSERT_TRUE(undo->unDo());
    EXPECT_EQ(page.bytes(), before);
    ASSERT_TRUE(undo->reDo());
    EXPECT_EQ(page.bytes(), moved);
    // The restored figures are linked: dragging the restored source moves its copies.
    std::vector<GShape*> figures(page.document.getShapeList().begin(), page.document.getShapeList().end());
    auto* turn = static_cast<GSPoint*>(figures.back());
    const GVector3 at = turn->getCoord3();
    page.drag(figures.front(), 0, 10);
    // The turn's axis runs along y, so a move of the source by (0, 10) passes through shift and
    // turn unchanged, and the last copy moves by about 10.
    EXPECT_GT((turn->getCoord3() - at).Length(), 1.0f);
}

}  // namespace
