// The figure document: defaults, the selection closure and rectangle selection, the figure stream against
// hand-written bytes at each version gate, damaged streams, selection files, and the hit tests with their
// cursors.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>
#include <osui/App.h>
#include <osui/Input.h>

#include "FigureBytes.h"
#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GKLine.h"
#include "figcore/GSAxis.h"
#include "figcore/GSBackRgn.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"

namespace {

using figtest::Bytes;

// A text whose record is its base record and its rectangle, hit inside its rectangle: stands for the
// text figure's record (kind 3) in the stream tests.
class TestText : public GSText {
public:
    // The base record goes first, then the rectangle as four ints: left, top, right, bottom.
    // readFile takes them back in the same order, and changing one side alone would shift whatever
    // follows in the stream.
    void writeFile(void* file, int version) override {
        GShape::writeFile(file, version);
        for (LONG v : {rect.left, rect.top, rect.right, rect.bottom}) figstream::writeInt(file, v);
    }
    void readFile(void* file, int version) override {
        GShape::readFile(file, version);
        // Starts at zero, so that the rectangle never gets indeterminate values from a read that
        // stores nothing.
        int32_t v[4] = {};
        for (int32_t& x : v) figstream::readInt(file, x);
        rect = RECT{v[0], v[1], v[2], v[3]};
    }
    // The right and bottom edges count as outside: with a rectangle of 180, 90, 220, 110 the point
    // 219, 109 hits with code 9 and 220, 100 misses. The tolerance is ignored.
    int InPoint(const POINT& p, GObj2DInPoint*, float) const override {
        return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom ? 9 : 0;
    }
    GShape* clone() const override {
        auto* copy = new TestText;
        deepCopy(copy);
        copy->rect = rect;
        return copy;
    }
    void loadCursor(HICON, int&) override { SetCursor(LoadCursorW(nullptr, IDC_IBEAM)); }
};

// Registers the maker for kind 3 while the object lives, so it has to be declared before a stream
// holding a text is read. The destructor sets null; it does not put back a maker that was
// registered earlier.
struct TextKind {
    TextKind() { figcore::setTestFactory(3, [] { return static_cast<GShape*>(new TestText); }); }
    ~TextKind() { figcore::setTestFactory(3, nullptr); }
};

// A figure of a given kind and category that hits everywhere within `radius` of its centre.
class KindFigure : public GShape {
public:
    KindFigure(int kind, int category) : kind(kind), category(category) {}
    int type() const override { return kind; }
    int maintype() const override { return category; }
    // The hit area is a fixed diamond around pixel 100, 100, since the two distances are added:
    // 110, 109 gives 19 and hits, 110, 110 gives 20 and misses. The figure's coordinates and the
    // tolerance play no part.
    int InPoint(const POINT& p, GObj2DInPoint*, float) const override {
        return std::abs(p.x - 100) + std::abs(p.y - 100) < 20 ? code : 0;
    }
    GShape* clone() const override { return new KindFigure(kind, category); }
    // code is what InPoint returns on a hit, and a test may change it after construction. clone
    // passes on kind and category only, so a copy reports 9 again.
    int kind, category, code = 9;
};

// A solid of a given kind: a mesh, so that a member that goes away leaves its member list.
class KindHost : public GSMesh {
public:
    explicit KindHost(int kind) : kind(kind) {}
    int type() const override { return kind; }
    int kind;
};

// The space position is set first because the plane position is computed from it, under the
// projection in force at the call. Tests that need exact pixels overwrite the result with
// setCoord2. An id of 0 means that none is assigned here.
GSPoint* newPoint(GVector3 at, int id = 0) {
    auto* p = new GSPoint;
    p->setCoord3(at);
    p->reCalCoord2();
    if (id) p->setId(id);
    return p;
}

// Links the segment and its ends in both directions: the segment names its points, and each point
// lists the segment as a dependent. The selection closure, hiding and the relation blocks of the
// stream work from the second link. The blue colour is part of what is compared with the golden
// bytes.
GSSegLine* newSegment(GSPoint* a, GSPoint* b) {
    auto* line = new GSSegLine;
    line->setPoint1(a);
    line->setPoint2(b);
    a->addRelatingShape(line);
    b->addRelatingShape(line);
    line->setColor(GVector3(0, 0, 1));
    return line;
}

// These settings live outside the document and outlast a test, so a test that depends on plane
// coordinates sets them itself instead of inheriting what ran before.
void onCanvas() {
    setCanvsSize(800, 600);
    setScallPosition(GVector2(0, 0));
}

TEST(FigureDocument, Defaults) {
    GShapeMgr document;
    EXPECT_EQ(std::string(document.getCaptionText()), std::string("\xD2\xB3\x31"));
    EXPECT_EQ(document.getCaptionChanged(), 0);
    EXPECT_EQ(document.getBackColor(), GVector3(1, 1, 1));
    EXPECT_EQ(document.getAnimationRate(), 1.0f);
    EXPECT_TRUE(document.getShapeList().empty());
    EXPECT_FALSE(document.getAxis()->getShow());
    EXPECT_FALSE(document.getBackRgn()->getShow());
    EXPECT_FALSE(document.getTmpSnakePoint()->getShow());
    EXPECT_NE(document.getSpoor(), nullptr);
    EXPECT_NE(document.getUndoRedo(), nullptr);
    EXPECT_EQ(document.getAxis()->type(), 0);
    // The argument is input and result at once: without a button in the document, 7 must come back
    // unchanged.
    int maximum = 7;
    document.getButtonMax(maximum);
    EXPECT_EQ(maximum, 7);
    GShapeMgr* made = GShapeMgr::createShapeMgr();
    ASSERT_NE(made, nullptr);
    GShapeMgr::releaseShapeMgr(made);
    GShapeMgr::releaseShapeMgr(nullptr);
}

TEST(FigureDocument, ClearForgetsTheAxisPointAndUnitLine) {
    GShapeMgr document;
    GSPoint* a = newPoint({0, 0, 0});
    GSPoint* b = newPoint({1, 0, 0});
    GSSegLine* unit = newSegment(a, b);
    for (GShape* f : std::initializer_list<GShape*>{a, b, unit}) document.addShape(f, false);
    // The document keeps these two as plain pointers beside its figure list. Unless clear resets
    // them, they go on naming figures the document no longer has.
    document.setAxisPoint0(a);
    document.setAxisLine0(unit);
    document.clear();
    EXPECT_EQ(document.getAxisPoint0(), nullptr);
    EXPECT_EQ(document.getAxisLine0(), nullptr);
}

TEST(FigureDocument, SelectionClosure) {
    struct Case {
        const char* name;
        int selectedKind, selectedCategory, hostKind;
        bool takesHost;
    } cases[] = {
        {"box edge", 17, 2, 38, true},      {"box vertex", 4, 1, 38, true},
        {"box face", 6, 3, 38, false},      {"function graph", 62, 2, 72, false},
        {"graph plane on a grid", 90, 3, 7, true}, {"inequality on axes", 90, 3, 72, false},
        {"locus", 67, 2, 7, false},
    };
    // The selected figure and its dependent are in the closure in each case; the host joins only
    // for some pairs of kinds, and then brings its other members along. For the box edge all four
    // figures take weight 3 and are deleted, leaving 0. For the box face only member and onMember
    // go, so host and other remain, which is the 2 expected below.
    for (const Case& c : cases) {
        GShapeMgr document;
        auto* host = new KindHost(c.hostKind);
        auto* member = new KindFigure(c.selectedKind, c.selectedCategory);
        auto* other = new KindFigure(5, 2);  // another member of the host
        auto* onMember = new KindFigure(5, 2);  // depends on the selected figure
        host->addRelatingShape(member);
        host->addRelatingShape(other);
        member->addRelatingShape(onMember);
        // addRelatingShape leads from the host down to its members; setHost gives the way back up,
        // which is the direction needed when a member is what the user selected.
        member->setHost(host);
        other->setHost(host);
        for (GShape* f : std::initializer_list<GShape*>{member, other, onMember, host}) document.addShape(f, false);
        // Only this figure is marked as selected. The weight change and the deletion both have to
        // reach the others through the closure.
        member->setSelected(true);
        document.setSelectWeiType(3);
        EXPECT_EQ(member->getShowWeiType(), 3) << c.name;
        EXPECT_EQ(onMember->getShowWeiType(), 3) << c.name;
        EXPECT_EQ(host->getShowWeiType() == 3, c.takesHost) << c.name;
        EXPECT_EQ(other->getShowWeiType() == 3, c.takesHost) << c.name;
        document.deleteSeleted();
        EXPECT_EQ(document.getShapeList().size(), c.takesHost ? 0u : 2u) << c.name;
    }
}

TEST(FigureDocument, SelectWithinRectIsTrueForPointsLinesAndOverlaysOnly) {
    for (int category = 0; category <= 8; ++category) {
        GShapeMgr document;
        struct Boxed : KindFigure {
            using KindFigure::KindFigure;
            // Claims to meet any rectangle, so that the outcome depends on the category alone.
            bool IntersectRect(const RECT&) const override { return true; }
        };
        auto* figure = new Boxed(100, category);
        document.addShape(figure, false);
        // The return value and the selection are separate results: for category 3, say, the call
        // returns false although the figure is now selected. A caller must not read false as
        // "nothing was selected".
        EXPECT_EQ(document.selectWithinRect(RECT{0, 0, 10, 10}), category == 1 || category == 2 || category == 8)
            << category;
        EXPECT_TRUE(figure->getSelected());
    }
}

TEST(FigureDocument, RefreshMovesDependentsAndTraces) {
    onCanvas();
    GShapeMgr document;
    GSPoint* a = newPoint({10, 10, 0});
    GSPoint* b = newPoint({100, 10, 0});
    GSSegLine* line = newSegment(a, b);
    for (GShape* f : std::initializer_list<GShape*>{a, b, line}) document.addShape(f, false);
    a->setSpoor(1);
    // The trace gets its bitmap before refresh, the step that leaves the dab of a point with its
    // trace switched on.
    document.getSpoor()->initDC(nullptr, 200, 100);
    document.refresh();
    EXPECT_EQ(line->getSegment().length, 90.0f);
    const GVector2 dab = a->getCoord2();
    EXPECT_TRUE(document.getSpoor()->bitAt(int(dab.x), int(dab.y)));  // the dab is in the bits
    EXPECT_FALSE(document.getSpoor()->bitAt(int(dab.x) + 20, int(dab.y)));
    // The argument is a shift, not a new position: a goes from x = 10 to 0, so the distance to b
    // at 100 grows from 90 to 100. The segment's new length is read after the next refresh.
    a->changeXYZ(GVector3(-10, 0, 0));
    document.refresh();
    EXPECT_EQ(line->getSegment().length, 100.0f);
    EXPECT_TRUE(a->getEnableChanged());
}

TEST(FigureDocument, Queries) {
    GShapeMgr document;
    auto* button = new GSButton;
    button->setButtonId(12);
    GSPoint* a = newPoint({-5, 2, 1});
    GSPoint* b = newPoint({7, -3, 4});
    a->setShowWeiType(1);
    auto* label = new GSText;
    a->setLabel(label);
    for (GShape* f : std::initializer_list<GShape*>{button, label, a, b}) document.addShape(f, false);
    int maximum = 3;
    document.getButtonMax(maximum);
    EXPECT_EQ(maximum, 12);
    // The bounds grow from the values passed in, so the origin stays inside them: a at -5, 2, 1
    // pulls lo.x down to -5 and pushes hi to 0, 2, 1. b still has weight 0 and is skipped;
    // otherwise hi.x would be 7.
    GVector3 lo(0, 0, 0), hi(0, 0, 0);
    document.getRange3(lo, hi);  // only figures with a non-zero showWeiType
    EXPECT_EQ(lo, GVector3(-5, 0, 0));
    EXPECT_EQ(hi, GVector3(0, 2, 1));
    a->setSelected(true);
    // Only the point was selected, yet its label is listed too, directly after it, although the
    // label was added to the document first.
    EXPECT_EQ(document.getTmpSelectedList(), (std::list<GShape*>{a, label}));
    // Under this setting updateCurrentPers takes x and y of the space position as they are and
    // drops z: -5, 2, 1 becomes -5, 2.
    a->setPersType(2);
    document.updateCurrentPers();
    EXPECT_EQ(a->getCoord2(), GVector2(-5, 2));
    document.setAxisPoint0(a);
    // Deleting the axis point also resets the document's reference to it. Of four figures three
    // remain, so the point's label stays in the list.
    document.deleteShape(a);
    EXPECT_EQ(document.getAxisPoint0(), nullptr);
    EXPECT_EQ(document.getShapeList().size(), 3u);
    document.clearSelect();
    EXPECT_FALSE(b->getSelected());
}

// ---- the figure stream ----

// Two points and their segment, each field written by hand at `version`'s gates.
std::string pageBytes(int version) {
    // The stream holds the background colour, the figure count, one record per figure that starts
    // with its kind, and then the relations of the figures in the same order. Relations come last
    // because they name figures by id, even ones recorded later: point 1 names segment 3.
    Bytes b;
    b.fs({0.5f, 0.75f, 1.0f}).i(3);
    auto point = [&](int id, float x) {
        b.i(4).base(version, id, 1, 0, 0).fs({x, 20, x, 20, 0});
        // Before version 12 the size is an int holding the double, so 8 there and 4.0 later both
        // load as 4.0, and expectPage can ask for one value at each version.
        if (version < 12)
            b.i(8);  // twice the size
        else
            b.f(4);
        // Versions 14 and 15 have the three floats without the int that follows from 16 on. At
        // version 50 a point record comes to 84 bytes, a size DamagedStreamsAreRefused counts on.
        if (version > 13) b.fs({0, 0, 0});
        if (version > 15) b.i(0);
    };
    point(1, 10);
    point(2, 90);
    // The segment has id 3. The three ints are line type 1, width 3 and arrow 2; the lone 2
    // further down is the segment's own type.
    b.i(17).base(version, 3).is({1, 3, 2});
    if (version > 1) b.i(0);
    b.i(2);
    if (version > 1) b.f(30);
    // The number of dependents comes before their ids, and from version 4 on one more int closes
    // the block. A point then adds the id of its label, 0 for none, and the segment the ids of its
    // two ends.
    auto relations = [&](std::initializer_list<int32_t> dependents) {
        b.is({0, int32_t(dependents.size())}).is(dependents);
        if (version >= 4) b.i(0);
    };
    relations({3});
    b.i(0);  // no label
    relations({3});
    b.i(0);
    relations({});
    b.is({1, 2});
    return b.data;
}

// Relies on the list keeping the order of the records: point, point, segment. A fatal assertion
// here leaves only this helper, and the calling test goes on.
void expectPage(GShapeMgr& document) {
    ASSERT_EQ(document.getShapeList().size(), 3u);
    auto it = document.getShapeList().begin();
    auto* a = dynamic_cast<GSPoint*>(*it++);
    auto* b = dynamic_cast<GSPoint*>(*it++);
    auto* line = dynamic_cast<GSSegLine*>(*it);
    ASSERT_TRUE(a && b && line);
    EXPECT_EQ(document.getBackColor(), GVector3(0.5f, 0.75f, 1.0f));
    EXPECT_EQ(a->getCoord3(), GVector3(10, 20, 0));
    EXPECT_EQ(b->getCoord2(), GVector2(90, 20));
    EXPECT_EQ(a->getPointSize(), 4.0f);
    EXPECT_EQ(a->getColor(), GVector3(1, 0, 0));
    EXPECT_EQ(line->getPoint1(), a);
    EXPECT_EQ(line->getPoint2(), b);
    EXPECT_EQ(line->getLineType(), 1);
    EXPECT_EQ(line->getLineWide(), 3);
    EXPECT_EQ(line->getLineArrow(), 2);
    EXPECT_EQ(line->getSegLineType(), 2);
    // The ends must also arrive in the inner line object, not just in the segment's own two
    // pointers.
    EXPECT_EQ(line->getKLine()->getPoint2(), b);
    EXPECT_EQ(a->getRelatingList(), (std::list<GShape*>{line}));
    EXPECT_EQ(b->getRelatingList(), (std::list<GShape*>{line}));
    EXPECT_EQ(line->getSegment().length, 80.0f);  // recomputed after reading
}

TEST(FigureStream, EmptyPageIsSixteenBytes) {
    GShapeMgr document;
    document.setBackColor(GVector3(0, 0.5f, 1));
    const std::string bytes = writtenBytes([&](HANDLE f) { document.writeFile(f, 50); });
    EXPECT_EQ(bytes, Bytes().fs({0, 0.5f, 1}).i(0).data);
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr reread;
    EXPECT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    EXPECT_EQ(reread.getBackColor(), GVector3(0, 0.5f, 1));
    EXPECT_TRUE(reread.getShapeList().empty());
}

TEST(FigureStream, PointsAndSegmentMatchTheGoldenBytesBothWays) {
    onCanvas();
    const std::string golden = pageBytes(50);
    HANDLE file = os::CreateMemoryFile(golden);
    GShapeMgr document;
    ASSERT_TRUE(document.readFile(file, 50));
    // A read has to stop exactly at the last byte; anything left over means a field of this
    // version was missed. The question must be asked while the handle is still open.
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    expectPage(document);
    EXPECT_EQ(writtenBytes([&](HANDLE f) { document.writeFile(f, 50); }), golden);
    // Built in memory the way the construction commands build it: the same bytes.
    GShapeMgr built;
    built.setBackColor(GVector3(0.5f, 0.75f, 1.0f));
    // No id is given to these figures, yet the golden bytes hold 1, 2 and 3, so the numbers must
    // follow from the order of adding. setCoord2 replaces the projected position with the one in
    // the golden record.
    GSPoint* a = newPoint({10, 20, 0});
    GSPoint* b = newPoint({90, 20, 0});
    a->setCoord2(GVector2(10, 20));
    b->setCoord2(GVector2(90, 20));
    GSSegLine* line = newSegment(a, b);
    line->setLineType(1);
    line->setLineWide(3);
    line->setLineArrow(2);
    for (GShape* f : std::initializer_list<GShape*>{a, b, line}) built.addShape(f, false);
    EXPECT_EQ(writtenBytes([&](HANDLE f) { built.writeFile(f, 50); }), golden);
}

TEST(FigureStream, OlderVersionsReadIntoTheSameFigures) {
    onCanvas();
    // The versions stand on both sides of the gates in pageBytes: 1 and 3 for the segment's extra
    // fields, 3 and 11 for the int closing a relation block, 11 and 12 for the point size, 13 and
    // 14 for the three floats, 14 and 16 for the last int.
    for (int version : {1, 3, 11, 12, 13, 14, 16, 45}) {
        HANDLE file = os::CreateMemoryFile(pageBytes(version));
        GShapeMgr document;
        EXPECT_TRUE(document.readFile(file, version)) << version;
        EXPECT_EQ(figstream::bytesLeft(file), 0) << version;
        CloseHandle(file);
        SCOPED_TRACE(version);
        expectPage(document);
    }
}

TEST(FigureStream, RelationsVariantsReloadAsTheirBaseKinds) {
    GShapeMgr document;
    GSPoint* a = newPoint({0, 0, 0});
    GSPoint* b = newPoint({5, 0, 0});
    auto* plumb = new GSPlumbPPLine;
    plumb->setPoint1(a);
    plumb->setPoint2(b);
    a->addRelatingShape(plumb);
    b->addRelatingShape(plumb);
    for (GShape* f : std::initializer_list<GShape*>{a, b, plumb, new GSRelatingLine}) document.addShape(f, false);
    HANDLE file = os::CreateMemoryFile(writtenBytes([&](HANDLE f) { document.writeFile(f, 50); }));
    GShapeMgr reread;
    ASSERT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    auto it = std::next(reread.getShapeList().begin(), 2);
    const GShape& first = **it;
    const GShape& second = **std::next(it);
    // typeid demands the exact class. A dynamic_cast would also succeed for a derived one and so
    // could not tell whether the variant was reduced to its base kind.
    EXPECT_EQ(typeid(first), typeid(GSSegLine));
    EXPECT_EQ(typeid(second), typeid(GSLine));
}

TEST(FigureStream, EveryTruncationLeavesTheDocumentAsItWas) {
    const std::string golden = pageBytes(50);
    // A cut at 100 still holds the colour, the count and one whole point, but the document must
    // keep its white background and its single figure. The reader therefore cannot hand over
    // anything until the stream has been read to its end.
    for (size_t size = 0; size < golden.size(); ++size) {
        GShapeMgr document;
        document.addShape(newPoint({1, 1, 1}), false);
        HANDLE file = os::CreateMemoryFile(golden.substr(0, size));
        EXPECT_FALSE(document.readFile(file, 50)) << size;
        EXPECT_TRUE(os::FileFailed(file)) << size;
        CloseHandle(file);
        EXPECT_EQ(document.getShapeList().size(), 1u) << size;
        EXPECT_EQ(document.getBackColor(), GVector3(1, 1, 1)) << size;
    }
}

TEST(FigureStream, DamagedStreamsAreRefused) {
    const std::string golden = pageBytes(50);
    // Overwrites one int in place and keeps the length, so only the value is wrong. Offset 12 is
    // the figure count, which follows the three floats of the colour.
    auto withInt = [&](size_t at, int32_t v) {
        std::string s = golden;
        std::memcpy(&s[at], &v, 4);
        return s;
    };
    // The header takes 16 bytes and the first point 84, so the second figure's kind is at 100. The
    // last case counts from the end instead: the relations take 20 bytes for each of the three
    // figures, 60 in all, and the first point's dependent count is 4 bytes into them.
    const size_t secondKind = 16 + 84;
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"huge count", withInt(12, 0x7FFFFFFF)},
                 {"negative count", withInt(12, -1)},
                 {"unknown kind", withInt(secondKind, 84)},
                 {"kind without a record", withInt(secondKind, 19)},
                 {"dependent count past the end", withInt(golden.size() - 60 + 4, 1 << 20)}};
    for (const Case& c : cases) {
        GShapeMgr document;
        HANDLE file = os::CreateMemoryFile(c.bytes);
        EXPECT_FALSE(document.readFile(file, 50)) << c.name;
        CloseHandle(file);
        EXPECT_TRUE(document.getShapeList().empty()) << c.name;
    }
}

TEST(FigureStream, AnEndNamingAFigureOfAnotherKindStaysEmpty) {
    std::string bytes = pageBytes(50);
    const int32_t self = 3;
    std::memcpy(&bytes[bytes.size() - 4], &self, 4);  // the segment's second end names the segment
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr document;
    // Id 3 exists but is no point. That does not count as damage: the read succeeds and the end
    // stays null, so code that uses a segment's ends must be ready for null.
    ASSERT_TRUE(document.readFile(file, 50));
    CloseHandle(file);
    auto* line = dynamic_cast<GSSegLine*>(document.getShapeList().back());
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->getPoint1(), nullptr);
    EXPECT_EQ(line->getPoint2(), nullptr);
}

// ---- selection files ----

TEST(SelectionFile, ALocusWritesNothing) {
    GShapeMgr document;
    GSPoint* p = newPoint({0, 0, 0});
    auto* locus = new KindFigure(67, 2);
    p->addRelatingShape(locus);
    document.addShape(p, false);
    document.addShape(locus, false);
    locus->setSelected(true);
    HANDLE file = os::CreateMemoryFile();
    // The refusal comes before the first write: not even the version int reaches the file.
    EXPECT_FALSE(document.writeSelectMeshToFile(file, 50));
    EXPECT_TRUE(os::MemoryFileBytes(file).empty());
    CloseHandle(file);
}

TEST(SelectionFile, WrittenAtThirtyImportsAtThirtyWithTheLabelledPointSelected) {
    // The import below has to create a text from a kind 3 record, which needs this registration.
    TextKind texts;
    GShapeMgr source;
    auto* label = new TestText;
    label->setRect(RECT{20, 30, 40, 50});
    GSPoint* a = newPoint({10, 20, 0});
    GSPoint* b = newPoint({90, 20, 0});
    a->setLabel(label);
    GSSegLine* line = newSegment(a, b);
    // The point at 5, 5, 5 is not selected and stays out. The label is not selected either but
    // travels with its point a, which makes the count 4.
    for (GShape* f : std::initializer_list<GShape*>{label, a, b, line, newPoint({5, 5, 5})}) source.addShape(f, false);
    a->setSelected(true);
    b->setSelected(true);
    line->setSelected(true);
    const std::string bytes = writtenBytes([&](HANDLE f) { EXPECT_TRUE(source.writeSelectMeshToFile(f, 30)); });
    EXPECT_EQ(bytes.substr(0, 8), Bytes().is({30, 4}).data);  // version, then a, label, b, line

    GShapeMgr target;
    GSPoint* before = newPoint({1, 1, 1});
    target.addShape(before, false);
    before->setSelected(true);
    HANDLE file = os::CreateMemoryFile(bytes);
    // The 50 is the highest version accepted, not the version of the data: the records are decoded
    // at the 30 stored in the first int.
    ASSERT_TRUE(target.readMeshFromFile(file, 50));
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    ASSERT_EQ(target.getShapeList().size(), 5u);
    // A successful import replaces the selection, so a figure selected earlier loses its mark.
    EXPECT_FALSE(before->getSelected());
    int labels = 0;
    for (GShape* f : target.getShapeList()) {
        if (f == before) continue;
        if (auto* text = dynamic_cast<TestText*>(f)) {
            ++labels;
            EXPECT_FALSE(text->getSelected());
            // The link must be restored both ways, from the text to its point and from that point
            // back to the same text.
            ASSERT_NE(text->getLabelPoint(), nullptr);
            EXPECT_EQ(static_cast<GSPoint*>(text->getLabelPoint())->getLabel(), text);
            EXPECT_EQ(text->getRect().left, 20);
        } else {
            EXPECT_TRUE(f->getSelected()) << f->type();
        }
    }
    EXPECT_EQ(labels, 1);
    auto* copy = dynamic_cast<GSSegLine*>(target.getShapeList().back());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getPoint1(), nullptr);
    // The imported segment must end in a newly made point with the same position, never in one
    // that belongs to the source document.
    EXPECT_NE(copy->getPoint1(), a);
    EXPECT_EQ(copy->getPoint1()->getCoord3(), GVector3(10, 20, 0));
}

TEST(SelectionFile, RefusedFilesLeaveDocumentAndSelection) {
    GShapeMgr source;
    GSPoint* p = newPoint({3, 4, 5});
    source.addShape(p, false);
    p->setSelected(true);
    const std::string good = writtenBytes([&](HANDLE f) { source.writeSelectMeshToFile(f, 50); });
    struct Case {
        const char* name;
        // substr(4) drops the version int of a good file so that another can be put in front. With
        // 50 as the limit, 0 and 51 lie just outside the accepted range. The last case announces
        // 268435456 figures and has no record behind the count.
        std::string bytes;
    } cases[] = {{"version 0", Bytes().i(0).raw(good.substr(4)).data},
                 {"version 51", Bytes().i(51).raw(good.substr(4)).data},
                 {"cut short", good.substr(0, good.size() - 1)},
                 {"huge count", Bytes().is({50, 1 << 28}).data}};
    for (const Case& c : cases) {
        GShapeMgr target;
        GSPoint* kept = newPoint({0, 0, 0});
        target.addShape(kept, false);
        kept->setSelected(true);
        HANDLE file = os::CreateMemoryFile(c.bytes);
        EXPECT_FALSE(target.readMeshFromFile(file, 50)) << c.name;
        CloseHandle(file);
        EXPECT_EQ(target.getShapeList().size(), 1u) << c.name;
        // The old selection may be cleared only once the file has been accepted as a whole.
        EXPECT_TRUE(kept->getSelected()) << c.name;
    }
    // A kind without a record (no class has id 47): a selection holding one writes nothing.
    auto* trace = new KindFigure(47, 8);
    // p is still selected, so this selection mixes a figure that can be written with one that
    // cannot. The whole selection is refused, not just the second figure.
    trace->setSelected(true);
    source.addShape(trace, false);
    EXPECT_TRUE(writtenBytes([&](HANDLE f) { EXPECT_FALSE(source.writeSelectMeshToFile(f, 50)); }).empty());
}

// ---- hit tests ----

class HitTests : public ::testing::Test {
protected:
    // The user interface has to be up before cursors are loaded. Each test starts from the arrow,
    // so that a cursor left untouched can be told from one that was set.
    void SetUp() override {
        ASSERT_TRUE(osui::InitUi());
        onCanvas();
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    // Gives the Win32 cursor id: 32512 is the arrow, 32513 the text beam, 32642 to 32645 the
    // sizing arrows and 32646 the four-way move cursor.
    int cursor() const { return osui::CursorShapeId(GetCursor()); }
    GShapeMgr document;
};

TEST_F(HitTests, PointOverSegmentTopFirstAndHiddenNever) {
    GSPoint* a = newPoint({100, 100, 0});
    GSPoint* b = newPoint({300, 100, 0});
    a->setCoord2(GVector2(100, 100));
    b->setCoord2(GVector2(300, 100));
    GSSegLine* line = newSegment(a, b);
    GSPoint* top = newPoint({0, 0, 0});
    top->setCoord2(GVector2(102, 100));
    for (GShape* f : std::initializer_list<GShape*>{a, b, line, top}) document.addShape(f, false);
    // refresh gives the segment its plane geometry but leaves the points where setCoord2 put them:
    // top is at 0, 0, 0 in space and is still hit at 102, 100.
    document.refresh();
    int code = -1;
    // The pixel is one away from both a and top and lies on the segment. Points go before lines,
    // and of the two points the one added later wins.
    EXPECT_EQ(document.Change_Cursor(POINT{101, 100}, nullptr, code), top);
    EXPECT_EQ(code, 9);
    EXPECT_EQ(cursor(), 32646);
    top->setShow(false);
    EXPECT_EQ(document.Change_Cursor(POINT{101, 100}, nullptr, code), a);
    // Hiding a point with setShow takes only the point out of the test; its segment can still be
    // hit, unlike with setIntersectShow below.
    a->setShow(false);
    EXPECT_EQ(document.Change_Cursor(POINT{101, 100}, nullptr, code), line);
    a->setIntersectShow(false);  // its dependents hide with it
    EXPECT_EQ(document.Change_Cursor(POINT{101, 100}, nullptr, code), nullptr);
    a->setIntersectShow(true);
    EXPECT_EQ(document.Change_Cursor(POINT{200, 102}, nullptr, code), line);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(document.Change_Cursor(POINT{200, 300}, nullptr, code), nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(cursor(), 32512);  // a miss leaves the cursor alone
    // While the background region is shown, figures are not hit at all: the same pixel found the
    // segment a moment ago.
    document.getBackRgn()->setShow(true);
    EXPECT_EQ(document.Change_Cursor(POINT{200, 102}, nullptr, code), nullptr);
}

TEST_F(HitTests, LabelOverTheLineItLiesOn) {
    TextKind texts;
    GSPoint* a = newPoint({0, 0, 0});
    a->setCoord2(GVector2(400, 400));
    auto* label = new TestText;
    label->setRect(RECT{180, 90, 220, 110});
    a->setLabel(label);
    GSPoint* b = newPoint({0, 0, 0});
    b->setCoord2(GVector2(100, 100));
    GSPoint* c = newPoint({0, 0, 0});
    c->setCoord2(GVector2(300, 100));
    GSSegLine* line = newSegment(b, c);
    // The label is not added itself. It can be reached only through a, whose own position at 400,
    // 400 is far from the tested pixel.
    for (GShape* f : std::initializer_list<GShape*>{line, b, c, a}) document.addShape(f, false);
    document.refresh();
    int code = 0;
    EXPECT_EQ(document.Change_Cursor(POINT{200, 100}, nullptr, code), label);  // found through its point
    EXPECT_EQ(cursor(), 32513);
    document.getShapeList().remove(a);  // unlink the label from the document's walk, then delete both
    delete a;
    delete label;
}

TEST_F(HitTests, CursorByPartCode) {
    struct Case {
        int kind, category, code, cursor;
    } cases[] = {{5, 2, 1, 32642},  {5, 2, 5, 32642},  {5, 2, 2, 32644}, {5, 2, 6, 32644},
                 {5, 2, 3, 32643},  {5, 2, 7, 32643},  {5, 2, 4, 32645}, {5, 2, 8, 32645},
                 {5, 2, 9, 32646},  {90, 2, 4, 32646}, {38, 4, 4, 32645}, {5, 2, 12, 32512},
                 {6, 3, 4, 32646},  {22, 6, 2, 32646}};
    // Codes 1 to 8 share their cursors in pairs four apart, such as 1 and 5. Some kinds and
    // categories get the move cursor for a part code as well: code 4 gives 32645 for kind 5 but
    // 32646 for kind 90. Code 12 has no cursor, yet the figure and the code are still returned.
    for (const Case& c : cases) {
        GShapeMgr page;
        auto* figure = new KindFigure(c.kind, c.category);
        figure->code = c.code;
        page.addShape(figure, false);
        // Needed in each round, because code 12 expects the arrow to be left alone and the
        // previous round has set another cursor.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        int code = 0;
        EXPECT_EQ(page.Change_Cursor(POINT{100, 100}, nullptr, code), figure) << c.kind << "/" << c.code;
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(cursor(), c.cursor) << c.kind << "/" << c.code;
    }
}

TEST_F(HitTests, OrderOfTheTests) {
    // Overlay, plane, line, text, mark, point: added in the reverse of the order the tests run in, so
    // that the top of the list alone would choose differently.
    const int categories[] = {1, 6, 5, 2, 3, 8};
    // Each round leaves out the categories before the winner, so the next one in the order has to
    // take the hit: in round 3 a line must win over a plane and an overlay at the same pixel.
    for (size_t winner = 0; winner < 6; ++winner) {
        GShapeMgr page;
        GShape* expected = nullptr;
        for (size_t i = 0; i < 6; ++i) {
            if (i < winner) continue;
            auto* figure = new KindFigure(categories[i] == 3 ? 6 : 100 + int(i), categories[i]);
            if (i == winner) expected = figure;
            page.getShapeList().push_front(figure);
        }
        int code = 0;
        EXPECT_EQ(page.Change_Cursor(POINT{100, 100}, nullptr, code), expected) << winner;
    }
}

}  // namespace
