// Figure documents whose links a damaged stream got wrong, each written by the document's own writer: a
// solid listing itself then cut short, dependents named one way only, hosts naming each other, and
// points far out or no number at all. Each is opened, edited in part, refreshed and closed in more than
// one order; run under the address and undefined-behaviour sanitizers these reach no freed figure and
// convert no float out of range.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>
#include <osui/App.h>

#include <cmath>
#include <functional>
#include <limits>

#include "Constructed.h"
#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/Circles.h"
#include "figcore/FigureStream.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"
#include "figcore/Points.h"

namespace {

using figtest::Page;

std::string pageBytes(GShapeMgr& document) {
    return writtenBytes([&](HANDLE f) { document.writeFile(f, 50); });
}

// Reads `bytes` as a page into a fresh document; false when refused.
bool open(GShapeMgr& document, const std::string& bytes) {
    HANDLE file = os::CreateMemoryFile(bytes);
    const bool read = document.readFile(file, 50);
    CloseHandle(file);
    return read;
}

GShape* figureAt(GShapeMgr& document, size_t index) {
    return *std::next(document.getShapeList().begin(), long(index));
}

bool lists(GShape* figure, GShape* dependent) {
    const auto& list = figure->getRelatingList();
    return std::find(list.begin(), list.end(), dependent) != list.end();
}

// ---- one-way and self links ----

// The pages, as the writer writes them from figures linked in memory the way a damaged stream links them.
struct DamagedPage {
    const char* name;
    std::function<void(Page&)> build;
};

const DamagedPage kDamagedPages[] = {
    {"a free point lists another that names nothing back",
     [](Page& p) {
         GSPoint* a = p.point(10, 10);
         p.point(20, 20)->addRelatingShape(a);
     }},
    {"a solid lists a member whose host is another point",
     [](Page& p) {
         GSPoint* member = p.point(10, 10);
         GSPoint* other = p.point(20, 20);
         auto* solid = p.add(new GSMesh);
         solid->addRelatingShape(member);
         member->setHost(other);
     }},
    {"a point lists a segment that is not built on it",
     [](Page& p) {
         GSPoint *a = p.point(0, 0), *b = p.point(50, 0), *c = p.point(0, 50);
         c->addRelatingShape(p.segment(a, b));
     }},
    {"a solid hosted by a point that lists it",
     [](Page& p) {
         GSPoint* host = p.point(10, 10);
         auto* solid = p.add(new GSMesh);
         host->addRelatingShape(solid);
         solid->setHost(host);
     }},
    {"two regular polygons list each other among their members",
     [](Page& p) {
         GSZhen* first = nullptr;
         for (GShape* made : {GShape::createShape(30), GShape::createShape(30)}) {
             auto* polygon = dynamic_cast<GSZhen*>(made);
             ASSERT_NE(polygon, nullptr);
             polygon->setNumBian(3);
             polygon->initCreate();
             p.document.addShape(polygon, true);
             if (first) {
                 first->addRelatingShape(polygon);
                 polygon->addRelatingShape(first);
             }
             first = polygon;
         }
         p.document.refresh();  // the recomputation of each other ends
     }},
    {"a circle through three points bound to one of them and a fourth",
     [](Page& p) {
         GSPoint *a = p.point(0, 0), *b = p.point(50, 0), *c = p.point(0, 50), *d = p.point(9, 9);
         auto* circle = p.add(new GSThirdCircle, {a, b, c, d});
         circle->setPoint0(a);
         circle->setPoint1(b);
         circle->setPoint2(c);
         circle->setBundingPoint(d, c);  // when d goes, c still names the circle as a parent
     }},
    {"a solid lists itself and its corner",
     [](Page& p) {
         GSPoint* corner = p.point(5, 5);
         auto* solid = p.add(new GSMesh);
         solid->addRelatingShape(solid);
         solid->addRelatingShape(corner);
         corner->setHost(solid);
     }},
};

TEST(DamagedLinks, DamagedPagesOpenEditRefreshAndCloseInEveryOrder) {
    for (const DamagedPage& page : kDamagedPages) {
        SCOPED_TRACE(page.name);
        std::string bytes;
        size_t count = 0;
        {
            Page built;
            page.build(built);
            bytes = pageBytes(built.document);
            count = built.document.getShapeList().size();
        }
        ASSERT_FALSE(bytes.empty());
        {
            GShapeMgr document;  // closed as read
            ASSERT_TRUE(open(document, bytes));
        }
        for (size_t gone = 0; gone < count; ++gone) {
            GShapeMgr document;  // one figure deleted, then a refresh, a copy of the rest, and the close
            ASSERT_TRUE(open(document, bytes));
            document.deleteShape(figureAt(document, gone));
            document.refresh();
            for (GShape* f : document.getShapeList()) f->setSelected(true);
            EXPECT_TRUE(writtenBytes([&](HANDLE f) { document.writeSelectMeshToFile(f, 50); }).size() > 8);
            document.getTmpSelectedList();
        }
        {
            GShapeMgr document;  // the selection closure deleted, then a refresh
            ASSERT_TRUE(open(document, bytes));
            figureAt(document, 0)->setSelected(true);
            document.deleteSeleted();
            document.refresh();
        }
        {
            GShapeMgr document;  // closed from the top of the list down
            ASSERT_TRUE(open(document, bytes));
            while (!document.getShapeList().empty()) document.deleteShape(document.getShapeList().back());
        }
    }
}

TEST(DamagedLinks, AFigureThatGoesLeavesEveryListNamingIt) {
    Page page;
    GSPoint* a = page.point(10, 10);
    GSPoint* b = page.point(20, 20);
    b->addRelatingShape(a);  // b lists a, a names b nowhere
    page.document.deleteShape(a);
    EXPECT_TRUE(b->getRelatingList().empty());
    GSPoint* c = page.point(30, 30);
    auto* solid = page.add(new GSMesh);
    solid->addRelatingShape(c);
    solid->setCenterPoint(c);
    c->setHost(b);  // not the solid's: the solid is told all the same
    page.document.deleteShape(c);
    EXPECT_TRUE(solid->getRelatingList().empty());
    EXPECT_EQ(solid->getCenterPoint(), nullptr);
}

TEST(DamagedLinks, AHostThatDoesNotListTheFigureIsRefused) {
    std::string bytes;
    {
        Page built;
        kDamagedPages[1].build(built);
        bytes = pageBytes(built.document);
    }
    GShapeMgr document;
    ASSERT_TRUE(open(document, bytes));
    GShape* member = figureAt(document, 0);
    GShape* solid = figureAt(document, 2);
    EXPECT_EQ(member->getHost(), nullptr);
    EXPECT_TRUE(lists(solid, member));  // the member list holds: the member tells the solid when it goes
}

TEST(DamagedLinks, ASelfListingSolidCutShortIsRefusedAndLeavesTheDocument) {
    std::string bytes;
    {
        Page built;
        kDamagedPages[6].build(built);
        bytes = pageBytes(built.document);
    }
    for (size_t cut : {size_t(4), size_t(8), size_t(12)}) {
        GShapeMgr document;
        document.addShape(new GSPoint, false);
        EXPECT_FALSE(open(document, bytes.substr(0, bytes.size() - cut))) << cut;
        EXPECT_EQ(document.getShapeList().size(), 1u) << cut;
    }
    GShapeMgr whole;
    ASSERT_TRUE(open(whole, bytes));
    GShape* solid = figureAt(whole, 1);
    EXPECT_TRUE(lists(solid, solid));  // kept as stored: the member walks skip the solid itself
    solid->setSelected(true);
    whole.getTmpSelectedList();
    whole.deleteSeleted();
    EXPECT_TRUE(whole.getShapeList().empty());
}

// ---- host cycles ----

// Two points naming each other as host, each listing the other, as the writer writes them.
std::string hostCyclePage() {
    Page built;
    GSPoint* a = built.point(10, 10);
    GSPoint* b = built.point(20, 20);
    a->setHost(b);
    b->setHost(a);
    a->addRelatingShape(b);
    b->addRelatingShape(a);
    std::list<GShape*> walked;
    figcore::pushMemberOnce(a, walked, true);  // the walk in memory ends too
    EXPECT_EQ(walked, (std::list<GShape*>{a, b}));
    return pageBytes(built.document);
}

TEST(DamagedLinks, AHostCycleFromAStreamIsBrokenAndItsWalksEnd) {
    const std::string bytes = hostCyclePage();
    GShapeMgr document;
    ASSERT_TRUE(open(document, bytes));
    GShape* a = figureAt(document, 0);
    GShape* b = figureAt(document, 1);
    EXPECT_EQ(a->getHost(), b);
    EXPECT_EQ(b->getHost(), nullptr);  // the link that closes the cycle
    for (GShape* f : document.getShapeList()) f->setSelected(true);
    EXPECT_EQ(document.getTmpSelectedList().size(), 2u);
    const std::string selection =
        writtenBytes([&](HANDLE f) { EXPECT_TRUE(document.writeSelectMeshToFile(f, 50)); });
    GShapeMgr other;
    HANDLE file = os::CreateMemoryFile(selection);
    EXPECT_TRUE(other.readMeshFromFile(file, 50));
    CloseHandle(file);
    EXPECT_EQ(other.getShapeList().size(), 2u);
}

TEST(DamagedLinks, ASelfHostIsRefused) {
    std::string bytes;
    {
        Page built;
        GSPoint* a = built.point(10, 10);
        a->setHost(a);
        a->addRelatingShape(a);
        bytes = pageBytes(built.document);
    }
    GShapeMgr document;
    ASSERT_TRUE(open(document, bytes));
    EXPECT_EQ(figureAt(document, 0)->getHost(), nullptr);
    figureAt(document, 0)->setSelected(true);
    EXPECT_EQ(document.getTmpSelectedList().size(), 1u);
}

// ---- far and broken coordinates ----

TEST(DamagedLinks, PointsFarOutOrNoNumberAreHeldOnReading) {
    ASSERT_TRUE(osui::InitUi());  // labels are measured on a DC
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float value, held;
    } cases[] = {{"3e38", 3e38f, figstream::kFloatLimit},
                 {"-2e38", -2e38f, -figstream::kFloatLimit},
                 {"+inf", inf, 0.0f},
                 {"-inf", -inf, 0.0f},
                 {"NaN", nan, 0.0f},
                 {"2^24 + 2", 16777218.0f, figstream::kFloatLimit},
                 {"-2^24", -16777216.0f, -16777216.0f},
                 {"1.5", 1.5f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        {
            Page built;
            GSPoint* a = built.point(0, 0);
            GSPoint* b = built.point(100, 100);
            built.segment(a, b);
            a->setCoord3(GVector3(c.value, -c.value, c.value));
            a->setCoord2(GVector2(c.value, c.value));
            a->setPointSize(c.value);
            bytes = pageBytes(built.document);
        }
        Page page;
        ASSERT_TRUE(open(page.document, bytes));
        const std::string written = pageBytes(page.document);
        {
            GShapeMgr again;  // what is written reads back and writes the same
            ASSERT_TRUE(open(again, written));
            EXPECT_EQ(pageBytes(again), written);
        }
        auto* a = dynamic_cast<GSPoint*>(figureAt(page.document, 0));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getCoord3().x, c.held);
        EXPECT_EQ(a->getCoord3().y, -c.held);
        EXPECT_TRUE(std::isfinite(a->getCoord2().x));
        EXPECT_LE(std::abs(a->getCoord2().y), figstream::kFloatLimit);
        // Measured, constructed on and labelled at that place.
        auto* segment = figureAt(page.document, 2);
        a->setSelected(true);
        segment->setSelected(true);
        page.document.CalCoord();
        page.document.CalLength();
        page.document.clearSelect();
        segment->setSelected(true);
        page.document.CreatePointfiren(2);
        auto* label = dynamic_cast<GSText*>(GShape::createShape(3));
        ASSERT_NE(label, nullptr);
        a->calLabelValue(nullptr, label, 1, a->getCoord2(), 0, nullptr);
        a->setLabel(label);
        a->reCalLabelPosition();
        const RECT r = label->getRect();
        EXPECT_LE(std::abs(double(r.left)), double(1 << 29));
        EXPECT_LE(std::abs(double(a->getRect().right)), double(1 << 29));
        page.document.addShape(label, false);
        page.document.refresh();
        int code = 0;
        page.document.Change_Cursor(POINT{50, 50}, nullptr, code);
    }
}

TEST(DamagedLinks, APointThatIsNoNumberTakesNoClick) {
    ASSERT_TRUE(osui::InitUi());  // cursors need the application object
    Page page;
    GSPoint* a = page.point(0, 0);
    a->setCoord2(GVector2(std::numeric_limits<float>::quiet_NaN(), 0));
    for (POINT at : {POINT{0, 0}, POINT{100, 100}, POINT{-5000, 7}}) EXPECT_EQ(a->InPoint(at, nullptr, 5), 0);
    const RECT r = a->getRect();
    EXPECT_EQ(r.left, 0);
    int code = 0;
    EXPECT_EQ(page.document.Change_Cursor(POINT{3, 3}, nullptr, code), nullptr);
}

}  // namespace
