/*
 * Tests what figures share: the base fields and their byte record, the links between figures, the
 * document that holds and streams them, the factory, the projections, and the background region.
 * Most stream tests write a figure or document to bytes, alter or cut them, and read them back
 * through a memory handle, where damage shows as a failed handle. Links are stored as ids, so
 * figcore::numberFigures has to run before ids are resolved or copies are rewired. A figure's
 * destructor calls the figures it still lists, so the order of declarations and the unlinking at
 * the end of some tests matter. The scroll, the text DC and the journal are global and are reset
 * by the tests that need it.
 */
#include <gtest/gtest.h>

#include <numerant/Intersect.h>
#include <oscore/FileHandle.h>
#include <osui/App.h>
#include <osui/Gdi.h>
#include <osui/Input.h>

#include <cstring>
#include <string>
#include <vector>

#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GSBackRgn.h"
#include "figcore/GShapeMgr.h"
#include "figcore/GTranslate.h"
#include "figcore/Circles.h"
#include "figcore/Planes.h"
#include "figcore/Meshes.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"

namespace {

std::string bytesOf(std::initializer_list<int> values) {
    std::string out;
    // The conversion keeps the bit pattern, so values from 128 to 255 become the intended byte
    // even where char is signed.
    for (int v : values) out.push_back(char(v));
    return out;
}

// Gives the figure's own record at the requested version. The four-byte kind in front of it is
// written by the document, so a figure takes 4 bytes more in a document stream.
std::string record(GShape& figure, int version) {
    return writtenBytes([&](HANDLE file) { figure.writeFile(file, version); });
}

TEST(GShapeBase, Defaults) {
    GShape figure;
    EXPECT_EQ(figure.getId(), -1);
    EXPECT_TRUE(figure.getShow());
    EXPECT_TRUE(figure.getIntersectShow());
    EXPECT_TRUE(figure.getEnableChanged());
    EXPECT_FALSE(figure.getSelected());
    EXPECT_FALSE(figure.getFuZu());
    EXPECT_EQ(figure.getColor(), GVector3(0, 0, 1));
    EXPECT_EQ(figure.getPersType(), 0);
    EXPECT_STREQ(figure.getName(), "");
    EXPECT_EQ(figure.getLineWide(), 1);
    const RECT r = figure.getRect();
    // The four sides are combined with OR, which is 0 only if each of them is 0.
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
    EXPECT_TRUE(figure.getRelatingList().empty());
    // The bare figure cannot be copied: clone() gives null, so code that clones through a GShape
    // pointer has to expect it.
    EXPECT_EQ(figure.clone(), nullptr);
}

TEST(GShapeBase, DuplicateRules) {
    // Declared so that the figure goes first: its destructor tells the figures it still lists.
    GSButton button;
    GTranslate transform;
    GShape other, figure;
    GAnimation* animation = reinterpret_cast<GAnimation*>(&other);  // only stored, never called
    // Dependents and buttons are kept once, and a null dependent is ignored. Animations and
    // transforms are kept as often as they are added, so two entries need two deletions.
    figure.addRelatingShape(&other);
    figure.addRelatingShape(&other);
    figure.addRelatingShape(nullptr);
    EXPECT_EQ(figure.getRelatingList().size(), 1u);
    figure.addButtonShape(&button);
    figure.addButtonShape(&button);
    EXPECT_EQ(figure.getButtonList().size(), 1u);
    figure.addAnimation(animation);
    figure.addAnimation(animation);
    EXPECT_EQ(figure.getAnimationList().size(), 2u);
    EXPECT_TRUE(figure.deleteAnimation(animation));
    EXPECT_TRUE(figure.deleteAnimation(animation));
    // Each call removes one entry and tells whether it found one, so the third call on two entries
    // returns false.
    EXPECT_FALSE(figure.deleteAnimation(animation));
    figure.addTransObj(&transform);
    figure.addTransObj(&transform);
    EXPECT_EQ(figure.getTransList().size(), 2u);
    // Both entries must go: the transform was added twice, and the figure's destructor would tell
    // whatever is still listed.
    figure.deleteTrans(&transform);
    figure.deleteTrans(&transform);
    figure.deleteButtonShape(&button);
    EXPECT_TRUE(figure.getButtonList().empty());
}

// Figures that log what the base destructor tells them.
std::vector<std::string> journal;

struct Recorder : GShape {
    explicit Recorder(std::string n) : tag(std::move(n)) {}
    void deleteParentRelating(GShape* parent) override {
        // The entry is logged before the base version runs, so the journal holds the order in
        // which the calls arrive.
        journal.push_back(tag + ".parent");
        GShape::deleteParentRelating(parent);
    }
    std::string tag;
};

struct RecordingButton : GSButton {
    void deleteVarShape(GShape* figure) override {
        journal.push_back("button.forget");
        GSButton::deleteVarShape(figure);
    }
};

struct RecordingTranslate : GTranslate {
    void deleteParentRelating(GShape* parent) override {
        journal.push_back("transform.parent");
        GTranslate::deleteParentRelating(parent);
    }
};

TEST(GShapeBase, DestructorTellsEveryoneInOrder) {
    // The journal is shared by the whole program run, so entries left by earlier figures are
    // dropped first.
    journal.clear();
    Recorder hostFigure("host"), d1("d1"), d2("d2");
    RecordingButton button;
    RecordingTranslate transform;
    auto* figure = new GShape;
    figure->setHost(&hostFigure);
    figure->addRelatingShape(&d1);
    figure->addRelatingShape(&d2);
    figure->addButtonShape(&button);
    // The button needs its own side of the link; without it the final check that its list is empty
    // would hold even if the destructor told it nothing.
    button.addVarShape(figure);
    figure->addTransObj(&transform);
    // Deleted by hand while the listeners on the stack are still alive. The host hears first, then
    // the dependents in the order they were added, then buttons and transforms.
    delete figure;
    EXPECT_EQ(journal, (std::vector<std::string>{"host.parent", "d1.parent", "d2.parent", "button.forget",
                                                 "transform.parent"}));
    EXPECT_TRUE(button.getVarShapes().empty());
}

TEST(GShapeBase, BaseDeleteParentRelatingClearsTheHostForAnyArgument) {
    GShape part, hostFigure, stranger;
    part.setHost(&hostFigure);
    // The base version does not compare its argument with the host: told about a figure it has
    // nothing to do with, it still drops the host.
    part.deleteParentRelating(&stranger);
    EXPECT_EQ(part.getHost(), nullptr);
}

TEST(GShapeBase, IntersectShowCascadesAndCyclesEnd) {
    GShape a, b, c;
    a.addRelatingShape(&b);
    b.addRelatingShape(&c);
    // The walk must remember where it has been, or it would go round a, b, c without end.
    c.addRelatingShape(&a);  // a damaged stream's cycle
    a.setIntersectShow(false);
    EXPECT_FALSE(b.getIntersectShow());
    EXPECT_FALSE(c.getIntersectShow());
    std::list<GShape*> out;
    a.getSelectedRelatingShape(out);
    // The start is not listed by itself, as the next test shows for its root; here a is reached
    // again through c, so b, c and a make three.
    EXPECT_EQ(out.size(), 3u);
    // Outside a document nobody takes a cycle apart: unlink before the figures go.
    for (GShape* figure : {&a, &b, &c}) figure->clearRelating();
}

struct Kinded : GShape {
    explicit Kinded(int k) : kind(k) {}
    int type() const override { return kind; }
    int kind;
};

TEST(GShapeBase, SelectedRelatingSkipsLociButNotTheirDependents) {
    GShape root;
    // Kinds 67 and 68 are left out of the result but still walked through: locus is missing from
    // the list while its dependent below is in it. The child of a transform is collected as well,
    // after the dependents.
    Kinded locus(67), surface(68), below(4), child(5);
    root.addRelatingShape(&locus);
    root.addRelatingShape(&surface);
    locus.addRelatingShape(&below);
    GTranslate transform;
    transform.setChildObj(&child);
    root.addTransObj(&transform);
    std::list<GShape*> out;
    root.getSelectedRelatingShape(out);
    EXPECT_EQ(out, (std::list<GShape*>{&below, &child}));
    // Outside a document the links are taken apart by hand before the figures go.
    root.clearRelating();
    // Locals are destroyed in reverse order, so below goes before locus. A link still in place
    // would make the destructor of locus call a dead figure.
    locus.clearRelating();
    // The transform is declared last and destroyed first, so root has to forget it beforehand.
    root.deleteTrans(&transform);
}

struct CountingTranslate : GTranslate {
    void orderRun() override { ++orders; }
    void backRun() override { ++backs; }
    void changeBack(const GVector3&) override { ++changes; }
    // Lets the test switch the parent between being run backwards and being the one that drives
    // the figure.
    bool mainIsTrans() const override { return driving; }
    int orders = 0, backs = 0, changes = 0;
    bool driving = false;
};

TEST(GShapeBase, RunTransOnceUntilTheFlagIsSetAgain) {
    CountingTranslate forward, parent;  // outlive the figure, whose destructor tells them
    GShape figure;
    figure.addTransObj(&forward);
    figure.setParentTrans(&parent);
    figure.runTrans(GVector3(1, 0, 0), true);
    // The first run uses up the changed flag, so this identical call does nothing and both
    // counters stay at 1. Setting the flag again allows one more run.
    figure.runTrans(GVector3(1, 0, 0), true);
    EXPECT_EQ(forward.orders, 1);
    EXPECT_EQ(parent.backs, 1);
    figure.setEnableChanged(true);
    // With a driving parent the figure no longer calls backRun but passes the vector to
    // changeBack, and it reports itself as driven by a transform.
    parent.driving = true;
    figure.runTrans(GVector3(1, 0, 0), true);
    EXPECT_EQ(parent.changes, 1);
    EXPECT_TRUE(figure.mainIsTrans());
}

TEST(GShapeBase, PersCoordByProjectionMode) {
    GShape figure;
    const GVector3 p(10, 20, 4);
    const GVector2 expected[] = {getTiltedCoord(p), getJustCoord(p), getDirectCoord(p), getLeftTiltedCoord(p),
                                 GVector2(0, 0)};
    // Modes 0 to 3 pick one projection each; 4 is out of range and gives the origin.
    for (int mode = 0; mode < 5; ++mode) {
        figure.setPersType(mode);
        EXPECT_EQ(figure.getPersCoord2(p), expected[mode]) << mode;
    }
}

TEST(GShapeBase, LabelValueTexts) {
    ASSERT_TRUE(osui::InitUi());
    HDC dc = CreateCompatibleDC(nullptr);
    figcore::setTextDC(dc);  // the label measures on the page's DC, as the placement did
    GShape figure;
    GSText label;
    // The letter is the character 64 + index % 26: index 1 gives A, 25 gives Y, and both 0 and 26
    // give @, the character before A. A suffix is joined with an ampersand, so index 3 with "1"
    // reads C&1.
    struct Case {
        int index;
        const char* suffix;
        const char* text;
    } cases[] = {
        {0, nullptr, "@"}, {26, nullptr, "@"}, {1, nullptr, "A"}, {25, nullptr, "Y"}, {3, "1", "C&1"}};
    for (const Case& c : cases) {
        figure.calLabelValue(dc, &label, c.index, GVector2(100.7f, 50.2f), 0, c.suffix);
        EXPECT_STREQ(label.getText(), c.text);
    }
    const RECT r = label.getRect();
    EXPECT_EQ(r.right, 100);  // placement 0: the label ends at the anchor, truncated
    EXPECT_EQ(r.bottom, 50);
    // Placement 3 is the opposite of 0: the label starts at the anchor, with its left and top on
    // it, where placement 0 puts its right and bottom there.
    figure.calLabelValue(dc, &label, 1, GVector2(10.0f, 20.0f), 3, nullptr);
    EXPECT_EQ(label.getRect().left, 10);
    EXPECT_EQ(label.getRect().top, 20);
    // The global DC is cleared before the DC is deleted, so no later label measures on a dead
    // handle.
    figcore::setTextDC(nullptr);
    DeleteDC(dc);
}

// ---- stream ----

TEST(BaseRecord, FortyTwoBytes) {
    GShape figure;
    figure.setId(3);
    figure.setName("AB");
    figure.setColor(GVector3(1, 0, 0));
    figure.setShowWeiType(1);
    // In order: three int32 flags 0, 1, 1, the id 3, the name's length 2, the letters without a
    // terminator, the colour as three floats (1.0f is 00 00 80 3F, low byte first), the projection
    // mode 0 and showWeiType 1. That is 40 fixed bytes plus 2 for the name.
    const std::string expected =
        bytesOf({0,    0, 0, 0,    1,    0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0x41,
                 0x42, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_EQ(record(figure, 50), expected);
}

TEST(BaseRecord, VersionGates) {
    GShape figure;
    figure.setIntersectShow(false);
    figure.setShowWeiType(2);
    // An empty name leaves the fixed part. Version 13 adds intersectShow (32 + 4) and version 46
    // showWeiType (36 + 4). A field that the version does not carry comes back with its default,
    // not with the value the writer had.
    struct Case {
        int version;
        size_t size;
        bool intersectShow;
        int showWeiType;
    } cases[] = {{12, 32, true, 0}, {13, 36, false, 0}, {45, 36, false, 0}, {46, 40, false, 2}};
    for (const Case& c : cases) {
        const std::string bytes = record(figure, c.version);
        EXPECT_EQ(bytes.size(), c.size) << c.version;
        HANDLE file = os::CreateMemoryFile(bytes);
        GShape reread;
        reread.readFile(file, c.version);
        EXPECT_EQ(reread.getIntersectShow(), c.intersectShow) << c.version;
        EXPECT_EQ(reread.getShowWeiType(), c.showWeiType) << c.version;
        // No byte may be left over: reader and writer have to agree on the size at each version,
        // or the next record in a stream would start in the wrong place.
        EXPECT_EQ(figstream::bytesLeft(file), 0);
        EXPECT_FALSE(os::FileFailed(file));
        CloseHandle(file);
    }
}

TEST(BaseRecord, LongNameKeeps1023BytesAndTheStreamStaysInPlace) {
    GShape figure;
    figure.setName(std::string(2000, 'n').c_str());
    // The projection mode is stored after the name, so it serves as a probe: if the name's length
    // and the bytes consumed disagreed, this 3 would not come back.
    figure.setPersType(3);
    HANDLE file = os::CreateMemoryFile(record(figure, 50));
    GShape reread;
    reread.readFile(file, 50);
    EXPECT_EQ(std::strlen(reread.getName()), 1023u);
    EXPECT_EQ(reread.getPersType(), 3);
    EXPECT_FALSE(os::FileFailed(file));
    CloseHandle(file);
}

TEST(BaseRecord, TruncatedAndImpossibleLengthsMarkTheHandle) {
    GShape figure;
    figure.setName("AB");
    const std::string full = record(figure, 50);
    // The cuts fall in the first flag (3), in the name's length at bytes 16 to 19 (18), and in the
    // colour, which starts at byte 22 after the two letters (30).
    for (size_t cut : {size_t(3), size_t(18), size_t(30)}) {
        HANDLE file = os::CreateMemoryFile(full.substr(0, cut));
        GShape reread;
        reread.readFile(file, 50);
        EXPECT_TRUE(os::FileFailed(file)) << cut;
        CloseHandle(file);
    }
    std::string huge = full;
    // The length now reads 0x7FFFFFFF, more than the stream can hold. The reader has to refuse it
    // and leave the name empty.
    huge[16] = char(0xFF), huge[17] = char(0xFF), huge[18] = char(0xFF), huge[19] = 0x7F;
    HANDLE file = os::CreateMemoryFile(huge);
    GShape reread;
    reread.readFile(file, 50);
    EXPECT_TRUE(os::FileFailed(file));
    EXPECT_STREQ(reread.getName(), "");
    CloseHandle(file);
}

TEST(Relations, RepeatedAndUnresolvedIds) {
    std::list<GShape*> figures;
    GSButton button;  // outlives the figure that names it (its own record restores the other side)
    GShape c, b, a;  // a goes first: its destructor tells its host b and its dependent c
    for (GShape* f : {&a, &b, &c, static_cast<GShape*>(&button)}) figures.push_back(f);
    figcore::numberFigures(figures);
    // The block is the host id 2, then three dependents 3, 3, 9, then two buttons 4 and 77. The
    // figures are numbered from 1 in list order, so 2 is b, 3 is c and 4 the button. The repeated
    // 3 is linked once, and 9 and 77 match nothing and are dropped without failing the handle.
    const std::string rel = bytesOf({2, 0, 0, 0, 3, 0, 0, 0, 3,  0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0,  //
                                     2, 0, 0, 0, 4, 0, 0, 0, 77, 0, 0, 0});
    HANDLE file = os::CreateMemoryFile(rel);
    a.loadRelating(file, figures, 50);
    EXPECT_EQ(a.getHost(), &b);
    EXPECT_EQ(a.getRelatingList(), (std::list<GShape*>{&c}));
    EXPECT_EQ(a.getButtonList().size(), 1u);
    EXPECT_FALSE(os::FileFailed(file));
    CloseHandle(file);
    // Id 0 stands for no figure, which is what an empty host is written as.
    EXPECT_EQ(GShape::findShape(0, figures), nullptr);
    // With no links just zeros are written: 20 bytes for the two versions together, where two full
    // blocks of host, dependent count and button count would take 24. So one of the versions
    // carries one int32 less.
    EXPECT_EQ(writtenBytes([&](HANDLE out) {
                  c.saveRelating(out, 3);
                  c.saveRelating(out, 4);
              }),
              std::string(20, '\0'));
}

TEST(Relations, ImpossibleCountEndsTheRecord) {
    std::list<GShape*> figures;
    GShape a;
    figures.push_back(&a);
    // The count is 0x0FFFFFFF with only four bytes behind it. The id 1 that follows is valid, yet
    // it must not be linked, because the count is rejected before any entry is taken.
    HANDLE file = os::CreateMemoryFile(bytesOf({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 1, 0, 0, 0}));
    a.loadRelating(file, figures, 50);
    EXPECT_TRUE(os::FileFailed(file));
    EXPECT_TRUE(a.getRelatingList().empty());
    CloseHandle(file);
}

TEST(Factory, TableOverTheWholeRange) {
    int built = 0;
    for (int id = -1; id <= 108; ++id) {
        const figcore::FactoryRow row = figcore::factoryRow(id);
        GShape* figure = GShape::createShape(id);
        // The range runs one past both ends, to cover the ids just outside. Within 1 to 107 two
        // ids have no class, which leaves the 105 counted at the end.
        if (id < 1 || id > 107 || id == 47 || id == 84) {
            EXPECT_EQ(row.className, nullptr) << id;
            EXPECT_EQ(figure, nullptr) << id;
            continue;
        }
        ASSERT_NE(row.className, nullptr) << id;
        EXPECT_EQ(figure != nullptr, row.built) << id;
        if (figure) {
            ++built;
            EXPECT_EQ(figure->maintype(), row.maintype) << id;
            // The reported type can differ from the id the figure was built with, so it is
            // compared with the table and not with id.
            EXPECT_EQ(figure->type(), row.reportedType) << id;
            delete figure;
        }
    }
    EXPECT_EQ(built, 105);
    EXPECT_EQ(figcore::factoryRow(54).reportedType, 54);
    EXPECT_EQ(figcore::factoryRow(22).reportedType, 22);  // the plain angle mark reads back under its own id
    EXPECT_EQ(figcore::factoryRow(43).reportedType, 43);  // a bare number label reads back as itself
}

TEST(Factory, NamedVariantsAndGroupsCloneToTheirBaseKind) {
    for (int id : {9, 37, 39, 63}) {
        GShape* figure = GShape::createShape(id);
        GShape* copy = figure->clone();
        // A copy does not keep the variant: a point built as 9 is cloned to type 4, and the groups
        // 37, 39 and 63 to type 7.
        EXPECT_EQ(copy->type(), id == 9 ? 4 : 7) << id;
        delete copy;
        delete figure;
    }
    GSConeLine cone;
    GShape* line = cone.clone();
    EXPECT_EQ(line->type(), 5);
    delete line;
}

TEST(Document, StreamRoundTripWithAPointAndAGroup) {
    GShapeMgr document;
    auto* point = static_cast<GSPoint*>(GShape::createShape(9));
    point->setCoord3(GVector3(1, 2, 3));
    point->setName("P");
    auto* group = static_cast<GSMesh*>(GShape::createShape(63));
    group->addRelatingShape(point);
    point->setHost(group);
    group->setCenterPoint(point);
    document.addShape(point, false);
    document.addShape(group, false);
    HANDLE file = os::CreateMemoryFile();
    document.writeFile(file, 50);
    // Writing leaves the file position at the end, so it is moved back before reading.
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    GShapeMgr reread;
    EXPECT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    ASSERT_EQ(reread.getShapeList().size(), 2u);
    auto* p = dynamic_cast<GSPoint*>(reread.getShapeList().front());
    auto* g = dynamic_cast<GSMesh*>(reread.getShapeList().back());
    ASSERT_TRUE(p && g);
    EXPECT_EQ(p->type(), 4);
    // Unlike a clone, the stream keeps the group's 63. The point built as 9 comes back as 4.
    EXPECT_EQ(g->type(), 63);
    EXPECT_EQ(p->getCoord3(), GVector3(1, 2, 3));
    EXPECT_EQ(p->getHost(), g);
    EXPECT_EQ(g->getCenterPoint(), p);
}

TEST(Document, AKindWithoutARecordIsNeitherWrittenNorRead) {
    GShapeMgr document;
    document.addShape(new GSPoint, false);
    document.addShape(new GShape, false);  // the bare figure has no kind and no record
    HANDLE file = os::CreateMemoryFile();
    document.writeFile(file, 50);
    // One figure without a record fails the whole write. Not even the header or the point listed
    // before it reaches the file.
    EXPECT_TRUE(os::FileFailed(file));
    EXPECT_TRUE(os::MemoryFileBytes(file).empty());
    CloseHandle(file);
    document.deleteShape(document.getShapeList().back());
    const std::string point = writtenBytes([&](HANDLE f) { document.writeFile(f, 50); });
    for (int kind : {96, 19, 47, 200}) {  // a game, a circle, no class, out of range
        std::string bytes = point;
        // The header takes 16 bytes, so byte 16 is the low byte of the first figure's kind. The
        // rest of the point's record stays intact, which leaves the kind as the only reason to
        // refuse it.
        bytes[16] = char(kind);
        HANDLE in = os::CreateMemoryFile(bytes);
        GShapeMgr reread;
        EXPECT_FALSE(reread.readFile(in, 50)) << kind;
        EXPECT_TRUE(reread.getShapeList().empty());
        EXPECT_EQ(reread.getBackColor(), GVector3(1, 1, 1));
        CloseHandle(in);
    }
}

TEST(PointRecord, VersionGatesOfThePointFields) {
    GSPoint point;
    point.setCoord3(GVector3(1, 2, 3));
    point.setBordColor(GVector3(0, 1, 0));
    point.setSpoor(1);
    const std::string bytes = record(point, 50);
    // The base record with an empty name, two and three floats for the coordinates, the point
    // size, the border colour and the spoor value: 80 bytes.
    EXPECT_EQ(bytes.size(), 40u + 20u + 4u + 12u + 4u);
    // An old record: no intersectShow, no showWeiType, the point size as twice its value in an int32.
    std::string old = bytesOf({0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0});
    old += std::string(12, '\0') + std::string(4, '\0');  // colour, projection mode
    old += std::string(20, '\0');                         // coord2, coord3
    // Half of 9 is taken as an integer, so the size is 4 and not 4.5.
    old += bytesOf({9, 0, 0, 0});
    HANDLE in = os::CreateMemoryFile(old);
    GSPoint reread;
    reread.readFile(in, 11);
    EXPECT_EQ(reread.getPointSize(), 4.0f);
    EXPECT_EQ(reread.getId(), 5);
    EXPECT_EQ(reread.getBordColor(), GVector3(0, 0, 0));
    EXPECT_EQ(figstream::bytesLeft(in), 0);
    EXPECT_FALSE(os::FileFailed(in));
    CloseHandle(in);
}

TEST(Cloning, PointWithoutItsHost) {
    GSMesh mesh;
    GSPoint point;
    GSLine line;
    point.setHost(&mesh);
    line.addRelatingShape(&point);
    std::list<GShape*> all{&mesh, &line, &point};
    // The ids tie an original to its copy, so numbering comes before cloning.
    figcore::numberFigures(all);
    std::list<GShape*> copies{line.clone(), point.clone()};
    line.setRelating(copies);
    point.setRelating(copies);
    EXPECT_EQ(copies.front()->getRelatingList(), (std::list<GShape*>{copies.back()}));
    // The mesh was not copied, so the point's copy has no host; it must not fall back to the
    // original mesh, which would then be linked to a figure it does not know.
    EXPECT_EQ(copies.back()->getHost(), nullptr);
    EXPECT_EQ(point.getHost(), &mesh);
    for (GShape* c : copies) delete c;
}

TEST(Document, TruncatedStreamLeavesTheDocumentAsItWas) {
    GShapeMgr document;
    for (int i = 0; i < 3; ++i) document.addShape(new GSPoint, false);
    const std::string bytes = writtenBytes([&](HANDLE file) { document.writeFile(file, 50); });
    const size_t pointRecord = 4 + 80;  // type id and record
    // The cut leaves the header, one whole point and 30 bytes of the second. The first point was
    // readable, but it must not stay in the document.
    HANDLE cut = os::CreateMemoryFile(bytes.substr(0, 16 + pointRecord + 30));
    GShapeMgr reread;
    EXPECT_FALSE(reread.readFile(cut, 50));
    EXPECT_TRUE(reread.getShapeList().empty());  // the whole read is undone
    CloseHandle(cut);
    std::string impossible = bytes;
    // The count sits at byte 12, low byte first. Byte 15 is already 0, so three bytes are enough
    // to make it 65535.
    impossible[12] = char(0xFF), impossible[13] = char(0xFF), impossible[14] = 0;  // count 65535
    HANDLE counted = os::CreateMemoryFile(impossible);
    GShapeMgr none;
    EXPECT_FALSE(none.readFile(counted, 50));
    EXPECT_TRUE(none.getShapeList().empty());
    CloseHandle(counted);
}

TEST(Cloning, ButtonsAreRewiredBothWays) {
    GSButton button;
    GSPoint point;
    point.addButtonShape(&button);
    button.addVarShape(&point);
    std::list<GShape*> all{&button, &point};
    figcore::numberFigures(all);
    auto* buttonCopy = new GSButton;
    button.deepCopy(buttonCopy);
    std::list<GShape*> copies{buttonCopy, point.clone()};
    // Returns the point's copy after linking it with the button's copy in both directions.
    EXPECT_EQ(point.createOtherRelating(copies), copies.back());
    EXPECT_EQ(copies.back()->getButtonList().front(), buttonCopy);
    EXPECT_EQ(buttonCopy->getVarShapes().front(), copies.back());
    // The point's copy goes first, while the button's copy is alive to be told; its list must then
    // be empty.
    delete copies.back();
    EXPECT_TRUE(buttonCopy->getVarShapes().empty());
    delete buttonCopy;
}

TEST(Document, AddWithPartsAndTheSlidePoint) {
    GShapeMgr document;
    auto* mesh = new GSMesh;
    auto* labelled = new GSPoint;
    auto* label = new GSText;
    auto* plain = new GSPoint;
    labelled->setLabel(label);
    for (GSPoint* part : {labelled, plain}) {
        mesh->addRelatingShape(part);
        part->setHost(mesh);
    }
    document.addShape(mesh, true);
    // With true the document adds the parts too, each before the figure it belongs to: the label
    // before its point, both points before the mesh.
    EXPECT_EQ(document.getShapeList(), (std::list<GShape*>{label, labelled, plain, mesh}));
    EXPECT_EQ(document.getSnakePt(), nullptr);
    mesh->setSnake(true);  // not a point kind
    plain->setSnake(true);
    EXPECT_EQ(document.getSnakePt(), plain);
}

TEST(Document, DeletionCascadesThroughDependents) {
    GShapeMgr document;
    auto* a = new GSPoint;
    auto* line = new GSLine;
    auto* circle = new GSCircle;
    auto* other = new GSPoint;
    a->addRelatingShape(line);
    line->addRelatingShape(circle);
    for (GShape* f : {static_cast<GShape*>(a), static_cast<GShape*>(line), static_cast<GShape*>(circle),
                      static_cast<GShape*>(other)})
        document.addShape(f, false);
    document.setAxisPoint0(a);
    a->setSelected(true);
    // Only a is selected; the line goes because it depends on a, and the circle because it depends
    // on the line. The axis point must be cleared too, or it would point to a deleted figure.
    document.deleteSeleted();
    EXPECT_EQ(document.getShapeList(), (std::list<GShape*>{other}));
    EXPECT_EQ(document.getAxisPoint0(), nullptr);
    GShape stranger;
    // The stranger lives on the stack, so an attempt to delete it would be fatal; the document has
    // to look it up in its list first.
    document.deleteShape(&stranger);  // not in the list: left alone
    EXPECT_EQ(document.getShapeList().size(), 1u);
}

// ---- projections ----

TEST(Projection, ToTheFloatBit) {
    const GVector3 p(10, 20, 4);
    // The depth shifts both axes by z · √2 / 4: for z = 4 that is 1.4142, so x = 10 + 1.4142 and y
    // = 20 − 1.4142. The left version subtracts it from x. The straight one lowers y by z / 2, 20
    // − 2 = 18.
    EXPECT_FLOAT_EQ(getTiltedCoord(p).x, 11.4142135f);
    EXPECT_FLOAT_EQ(getTiltedCoord(p).y, 18.5857865f);
    EXPECT_FLOAT_EQ(getLeftTiltedCoord(p).x, 8.5857865f);
    EXPECT_EQ(getJustCoord(p), GVector2(10, 18));
    EXPECT_EQ(getDirectCoord(GVector3(1, 2, 99)), GVector2(1, 2));
    // The root is rounded to float first and the rest is done in double, with one rounding at the
    // end. Work done in float throughout could differ in the last bit, and the checks below
    // compare exactly.
    const float root = std::sqrt(2.0f);
    uint32_t bits;
    std::memcpy(&bits, &root, 4);
    EXPECT_EQ(bits, 0x3FB504F3u);
    const GVector3 q(0.1f, 0.3f, 7.77f);
    EXPECT_EQ(getTiltedCoord(q).x, float(double(q.x) + double(q.z) * double(root) * 0.25));
    EXPECT_EQ(getTiltedCoord(q).y, float(double(q.y) - double(q.z) * double(root) * 0.25));
}

TEST(Projection, ScrollAndCanvas) {
    EXPECT_EQ(getScallPosition(), GVector2(0, 0));
    setScallPosition(GVector2(3, 4));
    EXPECT_EQ(getScallPosition(), GVector2(3, 4));
    // Set back because the scroll is global, and other tests start from (0, 0).
    setScallPosition(GVector2(0, 0));
    setCanvsSize(640, 480);
    int w = 0, h = 0;
    figcore::getCanvsSize(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

TEST(Projection, DispatcherArgumentOrder) {
    GSegment3 s0, s1;
    s0.setValue(GVector3(-1, 0, 0), GVector3(1, 0, 0));
    s1.setValue(GVector3(0, -1, 0), GVector3(0, 2, 0));
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            G3DObjIntersect viaDispatch, direct;
            const int got = intrLineTest(a, b, &s0, &s1, &viaDispatch);
            int expected = 0;
            // Kind 0 is a line, 1 a ray and 2 a segment, and the pair is coded as a · 3 + b, so a
            // ray with a segment is 1 · 3 + 2 = 5.
            switch (a * 3 + b) {
                case 0:
                    expected = IntrLine3Line3(&s0, &s1, &direct);
                    break;
                case 1:
                    // In a line and ray pair the ray is passed first, although the function names
                    // the line first: here s1 is the ray, in case 3 it is s0. The other mixed
                    // pairs pass their arguments in the order of the name, which is why cases 6
                    // and 7 swap them.
                    expected = IntrLine3Ray3(&s1, &s0, &direct);
                    break;
                case 2:
                    expected = IntrLine3Segment3(&s0, &s1, &direct);
                    break;
                case 3:
                    expected = IntrLine3Ray3(&s0, &s1, &direct);
                    break;
                case 4:
                    expected = IntrRay3Ray3(&s0, &s1, &direct);
                    break;
                case 5:
                    expected = IntrRay3Segment3(&s0, &s1, &direct);
                    break;
                case 6:
                    expected = IntrLine3Segment3(&s1, &s0, &direct);
                    break;
                case 7:
                    expected = IntrRay3Segment3(&s1, &s0, &direct);
                    break;
                default:
                    expected = IntrSegment3Segment3(&s0, &s1, &direct);
                    break;
            }
            EXPECT_EQ(got, expected) << a << b;
            // The first point is compared only when the result is 1; for another result it may
            // hold nothing of meaning.
            if (got == 1) {
                EXPECT_EQ(viaDispatch.points[0], direct.points[0]) << a << b;
            }
        }
    }
    G3DObjIntersect untouched;
    // A marker value: a kind outside 0 to 2 must return 0 and leave the caller's result as it was.
    untouched.quantity = 42;
    EXPECT_EQ(intrLineTest(0, 3, &s0, &s1, &untouched), 0);
    EXPECT_EQ(intrLineTest(3, 0, &s0, &s1, &untouched), 0);
    EXPECT_EQ(intrLineTest(-1, 4, &s0, &s1, &untouched), 0);
    EXPECT_EQ(untouched.quantity, 42);
    GCircle3 circle;
    circle.setValue(GVector3(0, 0, 0), GVector3(1, 0, 0), GVector3(0, 0, 1));
    G3DObjIntersect r1, r2;
    EXPECT_EQ(intrLineCircleTest(0, &s0, &circle, &r1), IntrLine3Circle3(&s0, &circle, &r2));
    EXPECT_EQ(intrLineCircleTest(5, &s0, &circle, &r1), 0);
}

// ---- group and region ----

TEST(BackRgn, CornersHandlesAndCursors) {
    ASSERT_TRUE(osui::InitUi());  // cursors need the application object
    GShapeMgr document;
    GSBackRgn* region = document.getBackRgn();
    EXPECT_FALSE(region->getShow());
    EXPECT_EQ(region->type(), 47);
    EXPECT_EQ(region->maintype(), 0);
    EXPECT_EQ(region->getRect().right, 0);  // starts empty
    // The corners are given right and left crosswise. The rectangle sorts them and cuts the
    // fractions off, so 30.7 and 40.9 become 30 and 40.
    region->setPoint1(GVector2(30.7f, 10));
    region->setPoint2(GVector2(5, 40.9f));
    RECT r = region->getRect();
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    // Handles run from 1 at the top left down the left side and round to 8 at the top middle; 9 is
    // the rest of the border, and the inside gives 0. The distance must be below 5: (2, 10) is 3
    // from the corner and hits, (0, 10) is exactly 5 away and misses.
    struct Case {
        POINT pt;
        int handle;
    } cases[] = {{{2, 10}, 1},  {{5, 25}, 2},  {{5, 40}, 3}, {{17, 40}, 4}, {{30, 40}, 5}, {{30, 25}, 6},
                 {{30, 10}, 7}, {{17, 10}, 8}, {{5, 33}, 9}, {{22, 12}, 9}, {{17, 25}, 0}, {{0, 10}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(region->InPoint(c.pt, nullptr, 5.0f), c.handle) << c.pt.x << "," << c.pt.y;
    int handle = 0;
    EXPECT_EQ(document.Change_Cursor_BackRgn(POINT{30, 40}, nullptr, handle), region);
    EXPECT_EQ(handle, 5);
    EXPECT_EQ(osui::CursorShapeId(GetCursor()), 32642);
    EXPECT_EQ(document.Change_Cursor_BackRgn(POINT{17, 25}, nullptr, handle), nullptr);
    GShape plain;
    plain.loadCursor(nullptr, handle);
    EXPECT_EQ(osui::CursorShapeId(GetCursor()), 32646);
    // Dragging the left side by 40.5 takes it from 5 to 45.5, past the right side at 30. The sides
    // change places, so the old right becomes the left.
    region->changeRgn(2, GVector2(40.5f, 0));
    r = region->getRect();
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.right, 45);
    // Handle 9 moves the whole region. The fraction is applied before cutting: 30 − 1.9 gives 28,
    // where cutting the shift to −1 first would give 29.
    region->changeRgn(9, GVector2(-1.9f, 2.2f));
    EXPECT_EQ(region->getRect().left, 28);
    EXPECT_EQ(region->getRect().top, 12);
}

TEST(Group, RecordIsTheMeshRecord) {
    GSGroup group;
    GSMesh mesh;
    EXPECT_EQ(group.type(), 63);
    EXPECT_EQ(group.maintype(), 4);
    // The kind is not part of the record, so a group and a mesh write the same bytes despite their
    // different types.
    EXPECT_EQ(record(group, 50), record(mesh, 50));
    EXPECT_EQ(record(group, 50).size(), 40u + 36u);
}

}  // namespace
