// Records and relations of the constructed figures: hand-written bytes at version 50 both ways, fixtures
// at the older version gates, a page of every kind through the figure stream and through a clone set,
// and random bytes into the readers.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Constructed.h"
#include "FigureBytes.h"
#include "StreamBytes.h"
#include "figcore/Animation.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GVar.h"
#include "figcore/GRedoUndo.h"

namespace {

using figtest::Bytes;

// The shared head that comes first in a kind's record; recordOf turns it into pointPrefix,
// linePrefix or markColourBase before the kind's own extras.
enum class Prefix { Point, Line, Shape };

// The free point's record with the values `pointLike` gives every point figure.
void pointPrefix(Bytes& b, int version) {
    // The five floats are the board position (10, 20) and then the space position (1, 2, 3), the
    // values pointLike sets.
    b.base(version, 7, 1, 0, 0).fs({10, 20, 1, 2, 3});
    if (version < 12)
        b.i(8);  // twice the size, as an int
    else
        b.f(4);
    // Both gates are exclusive: the three floats first appear at version 14 and the int at version
    // 16, so a version 15 record has the floats but not the int.
    if (version > 13) b.fs({0, 0, 0});
    if (version > 15) b.i(0);
}

// The ints are line type, width and arrow in record order. That differs from the order of the
// setters in lineLike, which sets width 3 before arrow 2 only by coincidence of layout, so check
// values against names when changing either.
void linePrefix(Bytes& b, int version) {
    b.base(version, 7).is({1, 3, 2});
    if (version > 1) b.i(0);
}

void markColourBase(Bytes& b, int version) {
    b.base(version, 7, 0, 0, 0);
}

// The cast is unchecked, so this may only fill kinds that derive from GSPoint. The size is not set
// here: the 4 that pointPrefix writes is the figure's own default, and a changed default breaks
// every golden point record.
void pointLike(GShape* figure) {
    auto* p = static_cast<GSPoint*>(figure);
    p->setId(7);
    p->setCoord2(GVector2(10, 20));
    p->setCoord3(GVector3(1, 2, 3));
}

void lineLike(GShape* figure) {
    auto* line = static_cast<GSLine*>(figure);
    line->setId(7);
    line->setLineType(1);
    line->setLineWide(3);
    line->setLineArrow(2);
}

// The circle kinds are lines first, so the line values go in before the circle's own. Each value
// here has its counterpart in linePrefix or circleExtras and must change together with it.
void circleLike(GShape* figure) {
    lineLike(figure);
    auto* c = static_cast<GSCircle*>(figure);
    c->setNormal(GVector3(0, 0, 1));
    c->setCenter(GVector3(5, 6, 7));
    c->setRightDirect(GVector3(0, 1, 0));
    c->setArcAngle(1.5f);
    c->setRadius(2.5f);
    c->setRotateType(1);
}

// Fourteen floats: normal, centre, right direction, arc angle 1.5, radius 2.5, and three zeros
// that circleLike leaves at their defaults. The rotate type follows from version 15 on.
void circleExtras(Bytes& b, int version) {
    b.fs({0, 0, 1, 5, 6, 7, 0, 1, 0, 1.5f, 2.5f, 0, 0, 0});
    if (version > 14) b.i(1);
}

// The plane values differ from the defaults that FieldsBehindTheGatesKeepTheirDefaults expects
// (shown 1, type 0, colour 0.8), so a field lost on the way shows up as a difference in the bytes.
void markLike(GShape* figure) {
    auto* m = static_cast<GSFlagLine*>(figure);
    m->setId(7);
    m->setFlagSize(40);
    m->setFlagAffect(12);
    m->setLineWide(3);
    m->setShowPlane(0);
    m->setShowPlaneType(1);
    m->setPlaneColor1(GVector3(0.5f, 0.5f, 0.5f));
    m->setPlaneColor2(GVector3(0, 0, 1));
}

void markExtras(Bytes& b, int version) {
    b.fs({40, 12}).i(3);
    // Version 32 is the first with the plane's two ints and two colours, 32 more bytes; a version
    // 31 record ends after the line width.
    if (version >= 32) b.is({0, 1}).fs({0.5f, 0.5f, 0.5f, 0, 0, 1});
}

// One row ties a type number to the values put into a figure and to the bytes those values must
// produce. fill and extras describe the same data twice, so a change to one needs the same change
// in the other.
struct Kind {
    int type;
    Prefix prefix;
    std::function<void(GShape*)> fill;  // distinctive values
    std::function<void(Bytes&, int)> extras;
};

// For kinds that add nothing to their prefix. recordOf calls extras without testing it, and
// calling an empty std::function would throw, so such rows still need a callable.
void none(Bytes&, int) {}

std::vector<Kind> kinds() {
    auto linePoint = [](GShape* f) {
        pointLike(f);
        auto* p = static_cast<GSLinePoint*>(f);
        p->setTotalValue(4);
        // 0.25 has an exact binary form, so the tests can compare it with plain equality after the
        // round trip.
        p->setMoveVal(0.25);
    };
    auto linePointExtras = [](Bytes& b, int version) {
        b.is({4, 0});
        // The position on the line is in the record from version 27 on. Below that the record
        // holds just the two ints, and what a derived kind adds follows them directly.
        if (version > 26) {
            const double m = 0.25;
            // This value is an eight-byte double, unlike the floats around it, so its bytes are
            // copied as they lie in memory, in the byte order of the machine running the test.
            b.raw(std::string(reinterpret_cast<const char*>(&m), 8));
        }
    };
    // The rows that build on linePoint and linePointExtras capture them by value. Both are locals
    // of this function, and the returned functions outlive it, so a capture by reference would
    // dangle.
    return {
        {8, Prefix::Point, linePoint, linePointExtras},
        {28, Prefix::Point,
         [=](GShape* f) {
             linePoint(f);
             static_cast<GSPolyPoint*>(f)->setStartDist(0.75f);
         },
         [=](Bytes& b, int v) {
             linePointExtras(b, v);
             // The start distance has no gate of its own. At version 26 it sits right after the
             // two ints, at version 27 after the double, so a reader that gets the gate wrong also
             // gets this value wrong.
             b.f(0.75f);
         }},
        {29, Prefix::Point,
         [=](GShape* f) {
             linePoint(f);
             static_cast<GSSirclePoint*>(f)->setDirection(GVector3(0, 0, 1));
         },
         [=](Bytes& b, int v) {
             linePointExtras(b, v);
             b.fs({0, 0, 1});
         }},
        {10, Prefix::Point, pointLike, none},
        {11, Prefix::Point, pointLike, none},
        {12, Prefix::Point, pointLike, none},
        {13, Prefix::Point, pointLike, none},
        {14, Prefix::Point, pointLike, none},
        {51, Prefix::Point,
         [](GShape* f) {
             pointLike(f);
             static_cast<GSCrossIndexPoint*>(f)->setInterIndex(1);
         },
         [](Bytes& b, int) { b.i(1); }},
        {56, Prefix::Point,
         [](GShape* f) {
             pointLike(f);
             static_cast<GSCrossIndexPoint*>(f)->setInterIndex(1);
         },
         [](Bytes& b, int) { b.i(1); }},
        {16, Prefix::Point,
         [](GShape* f) {
             pointLike(f);
             static_cast<GSAverageSegPoint*>(f)->setStartDist(0.25f);
         },
         [](Bytes& b, int) { b.f(0.25f); }},
        {15, Prefix::Point,
         [](GShape* f) {
             pointLike(f);
             static_cast<GSAverageCirclePoint*>(f)->setDirection(GVector3(0, 1, 0));
             static_cast<GSAverageCirclePoint*>(f)->setAngle(0.5f);
         },
         [](Bytes& b, int v) {
             b.fs({0, 1, 0});
             // The angle is there from version 28 on; a version 27 record ends with the direction.
             if (v > 27) b.f(0.5f);
         }},
        {88, Prefix::Point, pointLike, none},
        {21, Prefix::Point, pointLike, none},
        {87, Prefix::Point, pointLike, none},
        {49, Prefix::Point, pointLike, none},
        {25, Prefix::Point, pointLike, none},
        {26, Prefix::Point, pointLike, none},
        {78, Prefix::Point,
         [](GShape* f) {
             pointLike(f);
             static_cast<GSPlumbPLPoint2*>(f)->setPlumbDist(60);
             static_cast<GSPlumbPLPoint2*>(f)->setZhenVal(1);
         },
         [](Bytes& b, int) { b.f(60).i(1); }},
        {19, Prefix::Line, circleLike, circleExtras},
        {85, Prefix::Line, circleLike, circleExtras},
        {48, Prefix::Line, circleLike, circleExtras},
        {64, Prefix::Line, circleLike, circleExtras},
        {22, Prefix::Shape, markLike, markExtras},
        {23, Prefix::Shape, markLike, markExtras},
        {24, Prefix::Shape, markLike, markExtras},
        {86, Prefix::Shape,
         [](GShape* f) {
             // This kind is filled through its own class rather than markLike, and its tail is the
             // same at each version: size 25 and spacing 6 as floats, then width 2 and count 3 as
             // ints.
             auto* m = static_cast<GSDenLine*>(f);
             m->setId(7);
             m->setFlagSize(25);
             m->setTickSpacing(6);
             m->setLineWide(2);
             m->setNumLine(3);
         },
         [](Bytes& b, int) { b.fs({25, 6}).is({2, 3}); }},
    };
}

// Builds the expected bytes without touching the figure classes, so writer and reader are both
// held to the same independent layout. The prefix has to come first, as the extras continue where
// it stops.
std::string recordOf(const Kind& k, int version) {
    Bytes b;
    if (k.prefix == Prefix::Point) pointPrefix(b, version);
    if (k.prefix == Prefix::Line) linePrefix(b, version);
    if (k.prefix == Prefix::Shape) markColourBase(b, version);
    k.extras(b, version);
    return b.data;
}

TEST(ConstructionRecords, WrittenAtFiftyAsTheGoldenBytesAndReadBack) {
    for (const Kind& k : kinds()) {
        ASSERT_TRUE(figcore::hasRecord(k.type)) << k.type;
        GShape* made = GShape::createShape(k.type);
        ASSERT_NE(made, nullptr) << k.type;
        EXPECT_EQ(made->type(), k.type);
        k.fill(made);
        const std::string golden = recordOf(k, 50);
        // Comparing with hand-written bytes catches a writer and a reader that share the same
        // mistake, which a round trip alone would let through.
        EXPECT_EQ(writtenBytes([&](HANDLE f) { made->writeFile(f, 50); }), golden) << k.type;
        GShape* read = GShape::createShape(k.type);
        HANDLE file = os::CreateMemoryFile(golden);
        read->readFile(file, 50);
        EXPECT_FALSE(figstream::failed(file)) << k.type;
        // The failure check covers a reader that asks for more than the record holds; this one
        // covers a reader that stops early.
        EXPECT_EQ(figstream::bytesLeft(file), 0) << k.type;
        CloseHandle(file);
        EXPECT_EQ(writtenBytes([&](HANDLE f) { read->writeFile(f, 50); }), golden) << k.type;
        // The clone is taken from the figure that was read, not the one that was filled, so its
        // bytes match only if reading and cloning both kept each recorded value.
        GShape* copy = read->clone();
        ASSERT_NE(copy, nullptr) << k.type;
        EXPECT_EQ(writtenBytes([&](HANDLE f) { copy->writeFile(f, 50); }), golden) << k.type;
        delete copy;
        delete read;
        delete made;
    }
}

TEST(ConstructionRecords, FixturesAtTheOlderGatesRead) {
    for (const Kind& k : kinds()) {
        // The versions lie on both sides of the gates: 11 and 13 for the float size, 13 and 14 for
        // the point's three floats, 14 and 15 for the rotate type, 15 and 26 for the point's last
        // int, 26 and 27 for the position on the line, 27 and 31 for the angle. 31 is the last
        // version without the marks' plane.
        for (int version : {2, 3, 11, 13, 14, 15, 26, 27, 31}) {
            GShape* read = GShape::createShape(k.type);
            HANDLE file = os::CreateMemoryFile(recordOf(k, version));
            read->readFile(file, version);
            EXPECT_FALSE(figstream::failed(file)) << k.type << " v" << version;
            EXPECT_EQ(figstream::bytesLeft(file), 0) << k.type << " v" << version;
            CloseHandle(file);
            EXPECT_EQ(read->getId(), 7);
            delete read;
        }
    }
}

// Reads the row's record at the given version and hands the new figure to the caller, who deletes
// it. The cast is unchecked, so T must be the class made for that type or one of its bases. A type
// without a row gives nullptr.
template <class T>
T* readAt(int type, int version) {
    for (const Kind& k : kinds()) {
        if (k.type != type) continue;
        auto* read = static_cast<T*>(GShape::createShape(type));
        HANDLE file = os::CreateMemoryFile(recordOf(k, version));
        read->readFile(file, version);
        CloseHandle(file);
        return read;
    }
    return nullptr;
}

TEST(ConstructionRecords, FieldsBehindTheGatesKeepTheirDefaults) {
    // At version 26 the position is absent and stays 0, while the start distance behind it still
    // arrives as 0.75, which shows that the reader skipped nothing in its place.
    auto* v26 = readAt<GSPolyPoint>(28, 26);
    EXPECT_EQ(v26->getMoveVal(), 0.0);
    EXPECT_EQ(v26->getStartDist(), 0.75f);
    auto* v27 = readAt<GSPolyPoint>(28, 27);
    EXPECT_EQ(v27->getMoveVal(), 0.25);
    auto* circle = readAt<GSCircle>(19, 14);
    EXPECT_EQ(circle->getRotateType(), 0);
    EXPECT_EQ(circle->getCircle3().radius, 2.5f);  // the cached points follow the record
    auto* division = readAt<GSAverageCirclePoint>(15, 27);
    EXPECT_EQ(division->getAngle(), 0.0f);
    auto* mark = readAt<GSArcFlagLine>(23, 31);
    EXPECT_EQ(mark->getShowPlane(), 1);
    EXPECT_EQ(mark->getShowPlaneType(), 0);
    EXPECT_EQ(mark->getPlaneColor1(), GVector3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(mark->getFlagSize(), 40);
    // The list type is spelled out because the five pointers have different static types, from
    // which no common element type could be deduced.
    for (GShape* f : std::initializer_list<GShape*>{v26, v27, circle, division, mark}) delete f;
}

// Relations read against a list of figures with ids 1 (a point), 2 (a segment), 3 (a button), 4 (a circle).
struct Figures {
    GSPoint point;
    GSSegLine segment;
    GSButton button;
    GSCircle circle;
    // The order here fixes the ids 1 to 4 that the relation bytes below use. The list holds
    // addresses of members, so nothing in it may be deleted.
    std::list<GShape*> list{&point, &segment, &button, &circle};
    Figures() { figcore::numberFigures(list); }
    // Each test declares its own figures after this struct, so they are destroyed first and the
    // links among the members are cut last, while all four members still exist.
    ~Figures() {
        for (GShape* f : list) f->clearParentRelating();
    }
};

// Expects the bytes to be used up exactly, so a relation gated at the wrong version fails here
// even when the roles happen to come out right.
template <class T>
void loadRelations(T& figure, Figures& figures, const Bytes& bytes, int version) {
    HANDLE file = os::CreateMemoryFile(bytes.data);
    figure.loadRelating(file, figures.list, version);
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    EXPECT_FALSE(figstream::failed(file));
    CloseHandle(file);
}

TEST(ConstructionRelations, VersionGatesAndRoles) {
    {
        Figures f;
        GSPolyPoint p;  // version 3: host, dependents, label, parent, no variable, then its buttons
        // Parent id 2 is the segment, the 0 after it means no variable, and 1, 3 is a button count
        // of one followed by the button's id.
        loadRelations(p, f, Bytes().is({0, 0, 0, 2, 0, 1, 3}), 3);
        EXPECT_EQ(p.getParentLine(), &f.segment);
        EXPECT_EQ(p.getButtonList(), (std::list<GSButton*>{&f.button}));
        EXPECT_EQ(f.segment.getRelatingList(), (std::list<GShape*>{&p}));
        // The button belongs to the Figures object and outlives p, so p lets go of it before its
        // own end.
        p.clearButtonShapes();
    }
    {
        Figures f;
        GSPolyPoint p;  // a parent id naming a point: no segment, the role stays empty
        // At version 50 the parent id is the fifth int, where version 3 has it fourth, and nothing
        // follows the variable.
        loadRelations(p, f, Bytes().is({0, 0, 0, 0, 1, 0}), 50);
        EXPECT_EQ(p.getParentLine(), nullptr);
        EXPECT_TRUE(f.point.getRelatingList().empty());
    }
    {
        Figures f;
        GSCircle old;  // version 2: nothing after the base relations
        loadRelations(old, f, Bytes().is({0, 0}), 2);
        GSCircle bound;
        // The last int is the radius id. Here it is 1, the same point as the centre, and that is
        // accepted as a full binding.
        loadRelations(bound, f, Bytes().is({0, 0, 0, 1, 1, 1}), 50);
        EXPECT_EQ(bound.getBundingCenter(), &f.point);
        GSCircle half;  // the radius id names a segment: half a binding is none
        loadRelations(half, f, Bytes().is({0, 0, 0, 1, 1, 2}), 50);
        EXPECT_FALSE(half.isBound());
        // The half binding named a valid centre, yet the point has only the bound circle as a
        // dependent: a rejected binding leaves no link behind.
        EXPECT_EQ(f.point.getRelatingList(), (std::list<GShape*>{&bound}));
    }
    {
        Figures f;
        GSArcFlagLine mark;  // label id 0, then the three points (one a segment: left empty)
        loadRelations(mark, f, Bytes().is({0, 0, 0, 0, 1, 2, 1}), 50);
        EXPECT_EQ(mark.getFlagLabel(), nullptr);
        EXPECT_EQ(mark.getPoint0(), &f.point);
        EXPECT_EQ(mark.getPoint1(), nullptr);
        // One empty role is enough to make this false, even with the first point in place.
        EXPECT_FALSE(mark.hasParents());
        GSSegCirclePoint crossing;  // parents swapped: neither fits its role
        // Id 4 is the circle and id 2 the segment, while the first role takes a segment and the
        // second a circle.
        loadRelations(crossing, f, Bytes().is({0, 0, 0, 0, 4, 2}), 50);
        EXPECT_EQ(crossing.getParentLine1(), nullptr);
        EXPECT_EQ(crossing.getParentLine2(), nullptr);
    }
}

TEST(ConstructionRecords, TheNamedPointVariantReloadsAsAFreePoint) {
    figtest::Page page;
    auto* named = page.add(new GSRelatingPoint);
    named->setCoord3(GVector3(4, 5, 6));
    const std::string bytes = writtenBytes([&](HANDLE f) { page.document.writeFile(f, 50); });
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr reread;
    ASSERT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    ASSERT_EQ(reread.getShapeList().size(), 1u);
    GShape* back = reread.getShapeList().front();
    EXPECT_EQ(back->type(), 4);
    // The type number alone would not show which class was created, so the cast checks the object
    // itself.
    EXPECT_EQ(dynamic_cast<GSRelatingPoint*>(back), nullptr);
    EXPECT_EQ(static_cast<GSPoint*>(back)->getCoord3(), GVector3(4, 5, 6));
}

// ---- a page of every kind ----

struct FullPage : figtest::Page {
    // The order of these members is the order on the page: points at 0 to 3, segments at 4 to 7,
    // circles at 8 and 9, and the first constructed figure at 10. Later tests reach b by index 1
    // and the point on ab by index 10, so a figure added here shifts them.
    GSPoint *a = point(0, 0), *b = point(40, 0), *c = point(0, 30), *d = point(40, 30);
    GSSegLine *ab = segment(a, b), *cd = segment(c, d), *ad = segment(a, d), *bc = segment(b, c);
    GSCircle* round = circle(a, b);
    GSCircle* other = circle(d, c);

    FullPage() {
        auto* onLine = new GSPolyPoint;
        // Roles are set before constructed is called, because that call refreshes the page at once
        // and the figure is then computed from its parents.
        onLine->setParentLine(ab);
        onLine->setStartDist(0.5f);
        onLine->bindVar(0);
        // The variable exists only after bindVar, so the animation has to be added after it. With
        // it the stream and clone tests also cover a variable that carries an animation.
        onLine->getVar()->addAnimation(new GAniMove);
        constructed(onLine, {ab});
        auto* onCircle = new GSSirclePoint;
        onCircle->setParentLine(round);
        constructed(onCircle, {round});
        auto* bare = new GSLinePoint;
        bare->setParentLine(cd);
        constructed(bare, {cd});
        // Both kinds cross the same two diagonals, which meet at (20, 15), so each has a solution
        // inside its segments.
        crossing<GSLLPoint>(ad, bc);
        crossing<GSSegSegPoint>(ad, bc);
        auto* lc = new GSSegCirclePoint;
        lc->setInterLine1(ad);
        lc->setInterLine2(round);
        lc->setInterIndex(1);
        constructed(lc, {ad, round});
        auto* cc = new GSCircleCirclePoint;
        cc->setInterLine1(round);
        cc->setInterLine2(other);
        constructed(cc, {round, other});
        auto* lp = new GSLPPoint;
        lp->setParentLine(ab);  // no face: faces have no record yet
        constructed(lp, {ab});
        auto* pp = new GSPPPoint;
        pp->setParentPoint(c);
        constructed(pp, {c});
        auto* average = new GSAveragePoint;
        average->setParentLine(ab);
        constructed(average, {ab});
        auto* half = new GSAverageSegPoint;
        half->setParentLine(ab);
        half->setStartDist(0.5f);
        constructed(half, {ab});
        auto* quarter = new GSAverageCirclePoint;
        quarter->setParentLine(round);
        constructed(quarter, {round});
        auto* centre = new GSCircleCenterPoint;
        centre->setCircle(round);
        constructed(centre, {round});
        three<GSHalfAnglePoint>();
        three<GSNormalPoint>();
        three<GSParallelPoint>();
        auto* foot = new GSLineAnglePoint;
        foot->setPtrLine(cd);
        three(foot, {cd});
        // The cast gives both elements the same pointer type; without it the braced list could not
        // be deduced.
        for (GSPlumbPLPoint* p : {new GSPlumbPLPoint, static_cast<GSPlumbPLPoint*>(new GSPlumbPLPoint2)}) {
            p->setParentPoint(c);
            p->setParentLine(ab);
            constructed(p, {c, ab});
        }
        three<GSArc>();
        three<GSPPRCircle>();
        three<GSThirdCircle>();
        three<GSFlagLine>();
        three<GSArcFlagLine>();
        three<GSPlumbFlagLine>();
        auto* den = new GSDenLine;
        den->setLine(ab);
        constructed(den, {ab});
        // Numbering waits until the list is complete, so that each figure, whether parent or
        // dependent, has its id.
        figcore::numberFigures(document.getShapeList());
    }
    template <class T>
    void crossing(GSSegLine* first, GSSegLine* second) {
        auto* p = new T;
        p->setInterLine1(first);
        p->setInterLine2(second);
        constructed(p, {first, second});
    }
    // Called with T alone it makes a new figure for each call; called with a figure already partly
    // set up it deduces T and fills in the three points.
    template <class T>
    T* three(T* f = new T, std::initializer_list<GShape*> more = {}) {
        f->setPoint0(a);
        f->setPoint1(b);
        f->setPoint2(c);
        // The extra parents are linked here because constructed receives just the three points. It
        // happens first, so the links are in place when that call refreshes.
        for (GShape* parent : more) parent->addRelatingShape(f);
        return constructed(f, {a, b, c});
    }
};

TEST(ConstructionPage, EveryKindThroughTheStreamAndBack) {
    FullPage page;
    const std::string bytes = writtenBytes([&](HANDLE f) { page.document.writeFile(f, 50); });
    ASSERT_FALSE(bytes.empty());
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr reread;
    ASSERT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    ASSERT_EQ(reread.getShapeList().size(), page.document.getShapeList().size());
    auto original = page.document.getShapeList().begin();
    // Both lists are walked in step; the size assertion above keeps the second iterator from
    // running past its end.
    for (GShape* figure : reread.getShapeList()) EXPECT_EQ(figure->type(), (*original++)->type());
    // Writing the reread page again and getting identical bytes covers the values and relations of
    // all kinds at once, since relations are stored as ids.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { reread.writeFile(f, 50); }), bytes);
    // Links came back both ways: the crossing of two circles hangs on both.
    for (GShape* figure : reread.getShapeList()) {
        auto* cc = dynamic_cast<GSCircleCirclePoint*>(figure);
        if (!cc) continue;
        ASSERT_TRUE(cc->getParentLine1() && cc->getParentLine2());
        const std::list<GShape*>& hanging = cc->getParentLine1()->getRelatingList();
        EXPECT_NE(std::find(hanging.begin(), hanging.end(), cc), hanging.end());
        EXPECT_EQ(cc->getParentLine1()->type(), 19);
    }
    reread.refresh();
}

// Every figure a copy reaches: its parents and members, its dependents.
std::set<GShape*> reached(GShape* copy) {
    std::list<GShape*> members;
    copy->pushMember(members, true);
    std::set<GShape*> out(members.begin(), members.end());
    for (GShape* dependent : copy->getRelatingList()) out.insert(dependent);
    return out;
}

TEST(ConstructionPage, ACloneSetPointsOnlyToCopies) {
    FullPage page;
    std::list<GShape*>& figures = page.document.getShapeList();
    std::list<GShape*> clones;
    // All copies are made before any is linked, because the linking pass looks for parents and
    // dependents among the copies and needs the full list.
    for (GShape* figure : figures) {
        GShape* copy = figure->clone();
        ASSERT_NE(copy, nullptr) << figure->type();
        clones.push_back(copy);
    }
    for (GShape* figure : figures) {
        figure->setRelating(clones);
        figure->createOtherRelating(clones);
    }
    const std::set<GShape*> copies(clones.begin(), clones.end());
    for (GShape* copy : clones)
        for (GShape* target : reached(copy)) EXPECT_TRUE(copies.count(target)) << copy->type();
    auto* onLine = dynamic_cast<GSPolyPoint*>(*std::next(clones.begin(), 10));
    ASSERT_NE(onLine, nullptr);
    ASSERT_NE(onLine->getVar(), nullptr);  // a variable of its own
    EXPECT_EQ(onLine->getVar()->getOwner(), onLine);
    EXPECT_NE(onLine->getVar(), static_cast<GSPolyPoint*>(*std::next(figures.begin(), 10))->getVar());
    // Unlink the copies from each other before they go, so that the order does not matter.
    for (GShape* copy : clones) copy->clearParentRelating();
    // Each copy is also told to forget every other one as a parent, whatever the direction of the
    // link, so no copy points at one already deleted. The copies are in no document, so the test
    // deletes them itself.
    for (GShape* copy : clones) {
        for (GShape* other : clones) copy->deleteParentRelating(other);
    }
    for (GShape* copy : clones) delete copy;
}

// One string per figure, so that a difference can be traced to a kind instead of to a position in
// one long stream.
std::vector<std::string> recordsOf(std::list<GShape*>& figures) {
    std::vector<std::string> out;
    for (GShape* f : figures) out.push_back(writtenBytes([&](HANDLE h) { f->writeFile(h, 50); }));
    return out;
}

TEST(ConstructionPage, UndoAndRedoKeepEveryKind) {
    FullPage page;
    // Kinds and records are kept as plain values, since undo puts copies into the list and the old
    // pointers cannot be relied on afterwards.
    std::vector<int> kindsBefore;
    for (GShape* f : page.document.getShapeList()) kindsBefore.push_back(f->type());
    const std::vector<std::string> before = recordsOf(page.document.getShapeList());
    GRedoUndo* undo = page.document.getUndoRedo();
    // The state has to be saved before the move, as this is what unDo brings back.
    undo->copyAllTooplist(true);
    page.moveTo(page.b, 50, 10);
    ASSERT_TRUE(undo->unDo());
    page.document.refresh();  // copies start shown; the pass hides what has no solution again
    const std::vector<std::string> after = recordsOf(page.document.getShapeList());
    ASSERT_EQ(after.size(), before.size());
    size_t i = 0;
    for (GShape* f : page.document.getShapeList()) {
        if (kindsBefore[i] == 14) {
            EXPECT_EQ(f->type(), 4);  // the bare division point copies as a free point
        } else {
            EXPECT_EQ(f->type(), kindsBefore[i]);
            // Comparing inside EXPECT_TRUE reports the kind on failure instead of printing two
            // binary strings.
            EXPECT_TRUE(after[i] == before[i]) << kindsBefore[i];
        }
        ++i;
    }
    ASSERT_TRUE(undo->reDo());
    page.document.refresh();
    // The moved point is looked up by its place in the list rather than through page.b, because
    // the list may now hold a copy of it.
    EXPECT_FLOAT_EQ(static_cast<GSPoint*>(*std::next(page.document.getShapeList().begin(), 1))->getCoord3().x, 50);
}

// ---- damaged input ----

TEST(ConstructionRecords, RandomBytesEndTheReadersSafely) {
    // The seed is fixed, so a failing round comes out the same on the next run.
    std::mt19937 random(52);
    FullPage page;
    const std::string good = writtenBytes([&](HANDLE f) { page.document.writeFile(f, 50); });
    for (const Kind& k : kinds()) {
        for (int round = 0; round < 40; ++round) {
            // Lengths run from 0 to 199, so an empty file is among the inputs.
            std::string junk(size_t(random() % 200), '\0');
            for (char& ch : junk) ch = char(random());
            GShape* figure = GShape::createShape(k.type);
            HANDLE file = os::CreateMemoryFile(junk);
            figure->readFile(file, 50);
            // The relations are read from wherever the record reader stopped, against the real
            // page, so a random id can hit an existing figure and make a true link.
            figure->loadRelating(file, page.document.getShapeList(), 50);
            CloseHandle(file);
            figure->clearParentRelating();
            // The page is used again in the following rounds, so its figures must drop this one
            // from their dependents before it is deleted.
            for (GShape* other : page.document.getShapeList()) other->deleteRelatingShape(figure);
            delete figure;
        }
    }
    for (int round = 0; round < 200; ++round) {
        std::string damaged = good;
        for (int flips = 0; flips < 4; ++flips) damaged[size_t(random() % damaged.size())] = char(random());
        // The cut keeps at most one byte less than the full length, so each of these files is
        // truncated as well as altered. Reading may fail; a page that is accepted must also get
        // through a refresh.
        HANDLE file = os::CreateMemoryFile(damaged.substr(0, size_t(random() % damaged.size())));
        GShapeMgr reread;
        if (reread.readFile(file, 50)) reread.refresh();
        CloseHandle(file);
    }
}

}  // namespace
