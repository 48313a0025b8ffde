// Inequality regions on a coordinate system: bounds bound to a parameter text, hit codes and their
// decode, drags, labels, discs, shading, parameter binding, the record, copies and damaged streams.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <oscore/FileHandle.h>

#include "Analytic.h"
#include "FigureBytes.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "StreamBytes.h"
#include "figcore/Inequalities.h"

namespace {

using figtest::System;

// A region made by the board's inequality dialog on a system, with a parameter text "a" = 2: the point
// a − 4 (at −2), the maximum a (2), the minimum a + 1 (3) and the range a − 3 … a + 1.5 (−1 … 3.5).
struct Region {
    // Declared before the system, so it is constructed first and destroyed last, outliving the
    // parameter texts made on that system.
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = nullptr;
    GSIneShape* region = nullptr;
    // The origin and the rate are set before any bound is added, because each bound works out its
    // board position from them as soon as it is added.
    Region() {
        a = s.param("a", 2);
        region = s.member(s.page.add(new GSIneShape));
        region->setPersType(2);
        region->setOrxis(s.origin->getCoord3());
        region->setRate(s.mesh->getXRate());
        // The order fixes the indices the tests use: 0 the point, 1 the maximum, 2 the minimum, 3
        // the range. These are not the kind numbers, as the maximum is kind 2 and the minimum kind
        // 1.
        add(0, "a-4");
        add(2, "a");
        add(1, "a+1");
        add(3, "a-3", "a+1.5");
    }
    // Kind 3 needs both texts; for the other kinds high is ignored and may stay null.
    GSInequality* add(int kind, const char* low, const char* high = nullptr) {
        GSInequality* inequality = GSInequality::createInequality(kind);
        // The region must be the parent before the bound is calculated, since the origin, the rate
        // and the parameter texts are the region's.
        region->addInequality(inequality);
        // Binds the parameter texts named in the expression to the region. Without this the name a
        // has no value and counts as 0.
        region->TransFun(&s.page.document, low);
        inequality->setExpStr(low);
        if (auto* range = dynamic_cast<GSIneRangeLine*>(inequality)) {
            region->TransFun(&s.page.document, high);
            range->setExpStr2(high);
            range->setVR1(1);
        } else {
            // Kinds 0, 1 and 2 share GSInePoint as a base, so one cast serves the point and both
            // side lines.
            static_cast<GSInePoint*>(inequality)->setVR(1);
        }
        // Works out the values and anchors from the expressions just set; until then the bound has
        // no position.
        inequality->calSelfPoint();
        return inequality;
    }
    // The cast is unchecked, so T has to suit the bound at that index; GSInequality fits all of
    // them.
    template <class T>
    T* at(size_t i) const { return static_cast<T*>(region->getInequalityList()[i]); }
    // The board point of value v on the axis.
    GVector2 boardAt(float v) const { return GVector2(s.origin->getCoord2().x + v * region->getRate(), s.origin->getCoord2().y); }
};

// Hit tests take whole pixels, so board points are rounded to the nearest one.
POINT pt(GVector2 p) { return POINT{LONG(std::lround(p.x)), LONG(std::lround(p.y))}; }

TEST(Inequality, BoundsFollowTheParameter) {
    Region r;
    // a is 2, so a-4 gives -2.
    EXPECT_FLOAT_EQ(r.at<GSInePoint>(0)->getValue(), -2);
    EXPECT_EQ(r.at<GSInePoint>(0)->getAnchor(), GVector3(r.boardAt(-2).x, 300, 0));
    EXPECT_FLOAT_EQ(r.at<GSIneRangeLine>(3)->getValue2(), 3.5f);
    r.a->setCalValue(3);
    // Changing the parameter does not move the bounds by itself; the region has to recalculate,
    // and does so for its whole list.
    r.region->calSelfPoint();
    EXPECT_FLOAT_EQ(r.at<GSInePoint>(0)->getValue(), -1);
    EXPECT_FLOAT_EQ(r.at<GSIneMaxLine>(1)->getAnchor().x, r.boardAt(3).x);
    // The range's lower bound a-3 is now 0, which puts it right on the origin.
    EXPECT_FLOAT_EQ(r.at<GSIneRangeLine>(3)->getAnchor1().x, r.boardAt(0).x);
    // Kinds by id; any other id makes nothing.
    for (int kind : {0, 1, 2, 3}) {
        GSInequality* made = GSInequality::createInequality(kind);
        EXPECT_EQ(made->type(), kind);
        // The inequality was not added to a region, so the caller still owns it.
        delete made;
    }
    EXPECT_EQ(GSInequality::createInequality(4), nullptr);
    EXPECT_EQ(GSInequality::createInequality(-1), nullptr);
}

TEST(Inequality, HitCodesNameTheInequalityAndItsPart) {
    Region r;
    // The strokes start out 50 high and 150 long; the maximum's runs to the left and the minimum's
    // to the right.
    const GVector2 point = r.boardAt(-2), max = r.boardAt(2), min = r.boardAt(3);
    // A code is 10 + 5 x index + part, where part 1 is a disc, 2 the vertical stroke, 3 the
    // horizontal one and 4 the free end. So 24 is index 2, part 4: the minimum's free end. Zero
    // means that nothing was hit.
    struct Case {
        GVector2 at;
        int code;
    } cases[] = {
        {point, 11},                                // the first's disc
        {max + GVector2(-150, -50), 19},            // the second's free end
        {max + GVector2(-75, -50), 18},             // its horizontal stroke
        {min + GVector2(150, -50), 24},             // the third's free end
        {min + GVector2(0, -25), 22},               // its vertical stroke
        {r.boardAt(3.5f), 26},                      // the range's upper disc
        {r.boardAt(2.5f) + GVector2(0, -50), 28},   // the range's horizontal stroke
        {GVector2(700, 500), 0},
    };
    for (const Case& c : cases) {
        GObj2DInPoint hit;
        // The last argument is the reach of the hit test in pixels.
        EXPECT_EQ(r.region->InPoint(pt(c.at), &hit, 3), c.code) << c.at.x << "," << c.at.y;
    }
    GObj2DInPoint hit;
    // One pixel off in both directions still counts as a hit.
    ASSERT_EQ(r.region->InPoint(pt(min + GVector2(151, -49)), &hit, 3), 24);
    EXPECT_EQ(hit.point, min + GVector2(150, -50));  // the free end itself
}

TEST(Inequality, DragsByCode) {
    // The maximum's stroke runs left, so pulling its end 10 to the right shortens it from 150 to
    // 140, while the same pull lengthens the minimum's to 160. Upwards is negative y, so -20
    // raises the height from 50 to 70.
    struct Case {
        int code;
        GVector2 by;
        float length, height;  // of the inequality reached
        size_t index;
    } cases[] = {
        {19, {10, 0}, 140, 50, 1},  // the maximum's free end
        {24, {10, 0}, 160, 50, 2},  // the minimum's
        {18, {0, -20}, 150, 70, 1}, // a horizontal stroke lifted
    };
    for (const Case& c : cases) {
        Region r;
        // A drag works just when this flag is set and uses it up, so it is set again before each
        // one below.
        r.region->setEnableChanged(true);
        r.region->change(c.by, c.code);
        auto* side = r.at<GSIneSideLine>(c.index);
        EXPECT_FLOAT_EQ(side->getLength(), c.length) << c.code;
        EXPECT_FLOAT_EQ(side->getHeight(), c.height) << c.code;
        EXPECT_FALSE(r.region->getEnableChanged());
    }
    Region r;
    const GVector3 origin = r.region->getOrxis(), anchor = r.at<GSInePoint>(0)->getAnchor();
    // Code 9 would move the whole region, but without the flag the call must leave it alone.
    r.region->setEnableChanged(false);
    r.region->change(GVector2(5, 5), 9);  // the flag is clear: nothing
    EXPECT_EQ(r.region->getOrxis(), origin);
    EXPECT_EQ(r.at<GSInePoint>(0)->getAnchor(), anchor);
    r.region->setEnableChanged(true);
    // This code means index 9 in a list of four, so no bound may be touched.
    r.region->change(GVector2(5, 5), 10 + 5 * 9);  // past the list: nothing, the flag clears
    EXPECT_FALSE(r.region->getEnableChanged());
    r.region->setEnableChanged(true);
    r.region->changeXZ(GVector2(5, 5), 9, 0);
    // The whole region moves: the origin and the anchors shift together, including both ends of
    // the range.
    EXPECT_EQ(r.region->getOrxis(), origin + GVector3(5, 5, 0));
    EXPECT_EQ(r.at<GSInePoint>(0)->getAnchor(), anchor + GVector3(5, 5, 0));
    EXPECT_FLOAT_EQ(r.at<GSIneRangeLine>(3)->getAnchor2().y, 305);
    r.region->calSelfPoint();  // the next parameter change puts the markers back on the (moved) axis
    EXPECT_FLOAT_EQ(r.at<GSInePoint>(0)->getAnchor().y, 305);
    r.region->setEnableChanged(true);
    // Scaling by 2 about the zero point doubles the origin's coordinates.
    r.region->scaleAllAxis(2, GVector3(0, 0, 0));
    EXPECT_EQ(r.region->getOrxis(), (origin + GVector3(5, 5, 0)) * 2);
}

TEST(Inequality, TransFunBindsTextsNamedInTheExpression) {
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = s.param("a", 1);
    // Differs from the first text just in case, to show which of the two a lower-cased expression
    // picks up.
    figtest::TestParam* upper = s.param("A", 1);
    figtest::TestParam* b = s.param("b", 1);
    figtest::TestParam* sin = s.param("sin", 1);
    // Declared after the system, so it is destroyed first and can still unlink itself from texts
    // that exist.
    GSIneShape region;
    char text[] = "A+1";  // lower-cased in place: binds "a" only
    region.TransFun(&s.page.document, text);
    EXPECT_STREQ(text, "a+1");
    // A repeated name is entered again in the region's list, while the text keeps a single link
    // back to the region.
    region.TransFun(&s.page.document, "2*a");
    EXPECT_EQ(region.getParamTextList(), (std::list<GSCalTxt*>{a, a}));
    EXPECT_EQ(std::count(a->getRelatingList().begin(), a->getRelatingList().end(), &region), 1);
    EXPECT_TRUE(upper->getRelatingList().empty());
    region.TransFun(&s.page.document, "sin(b)");
    EXPECT_EQ(region.getParamTextList().back(), b);
    // A function name in the expression is not taken for a parameter, even when a text of that
    // name exists.
    EXPECT_TRUE(sin->getRelatingList().empty());
    // A text that goes leaves every entry (it tells the region once); the region unbinds from the others
    // when it goes.
    region.deleteParentRelating(a);
    a->deleteRelatingShape(&region);  // as the going text's own unlinking does
    EXPECT_EQ(region.getParamTextList(), (std::list<GSCalTxt*>{b}));
}

using InequalityDrawing = figtest::BoardGlTest;

// The print log is one shared pointer. The destructor sets it to null, so later prints do not
// write into a dead vector. It does not bring back an earlier log, so two of these must not
// overlap.
struct PrintLog {
    std::vector<GGLFont::PrintRecord> records;
    PrintLog() { GGLFont::setPrintLog(&records); }
    ~PrintLog() { GGLFont::setPrintLog(nullptr); }
};

TEST_F(InequalityDrawing, LabelsByFormatBelowTheBounds) {
    Region r;
    r.region->setShowText(1);
    r.a->setCalValue(1.3f);  // the point at −2.7
    r.region->calSelfPoint();
    // With a = 1.3 the bounds are -2.7, 1.3, 2.3, -1.7 and 2.8. Format 0 cuts towards zero, giving
    // -2 and 2 rather than -3 and 3; format 2 shows two decimals.
    struct Case {
        int format;
        std::vector<std::string> texts;
    } cases[] = {{0, {"-2", "1", "2", "-1", "2"}}, {2, {"-2.70", "1.30", "2.30", "-1.70", "2.80"}}};
    for (const Case& c : cases) {
        r.region->setXiaoType(c.format);
        // Made anew for each format, so the records of one rendering do not run into the next.
        PrintLog log;
        r.region->render();
        std::vector<std::string> texts;
        for (const auto& record : log.records) texts.push_back(record.text);
        EXPECT_EQ(texts, c.texts) << c.format;
    }
    // "3.50" sits (4 − 0.3) × 6 = 22.2 pixels left of its bound and 30 below the axis.
    r.a->setCalValue(2);
    r.region->calSelfPoint();
    PrintLog log;
    r.region->render();
    // Four inequalities print five labels, because the range prints both of its bounds.
    ASSERT_EQ(log.records.size(), 5u);
    EXPECT_EQ(log.records[4].text, "3.50");
    const GVector2 p = r.boardAt(3.5f);
    EXPECT_NEAR(log.records[4].x, p.x - 22.2f + 0.375f, 0.01f);
    // The recorded y counts from the bottom of the 600 pixel window, the board's from the top.
    EXPECT_NEAR(log.records[4].y, 600 - (p.y + 30 + 0.375f), 0.01f);
}

TEST_F(InequalityDrawing, ValuesPastTheIntRangeAreClamped) {
    Region r;
    r.region->setShowText(1);
    // The product is 10 to the 15th, far beyond an int; converting such a float unchecked has no
    // defined result.
    r.at<GSInequality>(0)->setExpStr("100000*100000*100000");
    r.region->calSelfPoint();
    PrintLog log;
    r.region->render();
    ASSERT_EQ(log.records.size(), 5u);
    // The largest float below 2 to the 31st: floats of that size are 128 apart, and 2147483648 -
    // 128 = 2147483520.
    EXPECT_EQ(log.records[0].text, "2147483520");
}

TEST_F(InequalityDrawing, DiscsByInclusionAndSelection) {
    Region r;
    r.region->setColor(GVector3(0, 0, 1));
    auto* bound = r.at<GSInePoint>(0);
    const GVector2 p = r.boardAt(-2);
    // An excluded bound has a white disc and an included one the region's blue; selection turns
    // the disc red and widens it. At 7 pixels from the centre just the wide disc reaches, the
    // others leave the black background.
    struct Case {
        int vr;
        bool selected;
        uint32_t centre, at7;
    } cases[] = {{0, false, 0xFFFFFF, 0x000000}, {1, false, 0x0000FF, 0x000000}, {1, true, 0xFF0000, 0xFF0000}};
    for (const Case& c : cases) {
        bound->setVR(c.vr);
        r.region->setSelected(c.selected);
        // The scene lets go of its context while the window is drawn to and takes it back after
        // Show.
        scene->releaseCurrent();
        Begin();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Blending is off, so the pixels have the exact colours and can be compared without a
        // tolerance.
        glDisable(GL_BLEND);
        bound->render();
        Show();
        scene->makeCurrent();
        EXPECT_EQ(At(int(p.x), int(p.y)), c.centre) << c.vr << c.selected;
        EXPECT_EQ(At(int(p.x) + 7, int(p.y)), c.at7) << c.vr << c.selected;  // r + 5 = 9 when selected
        EXPECT_EQ(At(int(p.x), int(p.y) - 5), 0x0000FFu) << c.vr << c.selected;  // the ring at r + 1
    }
}

// The fan over 360 rim vertices a bound's disc was drawn as, and its ring.
void fanBound(const GVector2& p, float disc, float ring, const GVector3& fill, const GVector3& border) {
    // The vertices lie one degree apart on the rim, with none at the centre. As a fan they give
    // 358 triangles and as a loop 360 lines.
    const auto draw = [&](GLenum mode, float radius) {
        std::vector<GLfloat> v;
        for (int k = 0; k < 360; ++k) {
            const float a = float(k) * 3.1415926f / 180.0f;
            v.push_back(p.x + radius * std::cos(a));
            v.push_back(p.y + radius * std::sin(a));
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        // GL reads the array when glDrawArrays runs, so the vector has to live until then.
        glVertexPointer(2, GL_FLOAT, 0, v.data());
        glDrawArrays(mode, 0, 360);
        glDisableClientState(GL_VERTEX_ARRAY);
    };
    glColor4f(fill.x, fill.y, fill.z, 1.0f);
    // The disc goes first and the ring on top; the other way round a selected disc would cover its
    // ring.
    draw(GL_TRIANGLE_FAN, disc);
    glLineWidth(1.0f);
    glColor4f(border.x, border.y, border.z, 1.0f);
    draw(GL_LINE_LOOP, ring);
}

TEST_F(InequalityDrawing, DiscsCoverWhatTheirFansCover) {
    Region r;
    const GVector3 colour(0.1f, 0.6f, 0.9f);
    r.region->setColor(colour);
    auto* bound = r.at<GSInePoint>(0);
    // The uneven values of a put the centres between pixels, and the sizes run from 2 to 30, so
    // edge pixels are tested as well as full ones.
    struct Case {
        float a;
        int size, vr;
        bool selected;
    } cases[] = {{2, 4, 1, false}, {2.37f, 4, 0, false}, {1.913f, 9, 1, true}, {3.05f, 30, 1, false}, {2.5f, 2, 0, true}};
    for (const Case& c : cases) {
        r.a->setCalValue(c.a);
        r.region->calSelfPoint();
        r.region->setPointSize(c.size);
        bound->setVR(c.vr);
        r.region->setSelected(c.selected);
        // The fan is drawn in window coordinates, so the anchor is projected and the scroll
        // position taken off.
        const GVector2 p = r.region->getPersCoord2(bound->getAnchor()) - getScallPosition();
        const float radius = float(c.size);
        // Selection wins over inclusion: a selected bound is red whether or not it is included.
        const GVector3 fill = c.selected ? GVector3(1, 0, 0) : c.vr ? colour : GVector3(1, 1, 1);
        // Picture 0 is the bound's own rendering and picture 1 the fan, both drawn with the same
        // GL state.
        osui::Pixels pictures[2];
        for (int fan = 0; fan < 2; ++fan) {
            scene->releaseCurrent();
            Begin();
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            // With smoothing and blending on, partly covered rim pixels take in-between colours,
            // so the comparison also covers the edge.
            glEnable(GL_POLYGON_SMOOTH);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            if (fan) fanBound(p, c.selected ? radius + 5 : radius, radius + 1, fill, colour);
            else bound->render();
            pictures[fan] = Show();
            scene->makeCurrent();
        }
        int differing = 0, lit = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                differing += (pictures[0].At(x, y) & 0xFFFFFF) != (pictures[1].At(x, y) & 0xFFFFFF);
                lit += (pictures[0].At(x, y) & 0xFFFFFF) != 0;
            }
        EXPECT_EQ(differing, 0) << c.a << " " << c.size;
        // Two black pictures would agree as well, so enough pixels must be lit. The bound 2.5 r²
        // is a little under the disc's area of about 3.14 r².
        EXPECT_GT(lit, int(2.5f * radius * radius)) << c.a << " " << c.size;
    }
    // Feedback (and so selection) still sees every fan triangle and ring line.
    const figtest::Feedback seen = figtest::feedbackOf([&] { bound->render(); });
    EXPECT_EQ(seen.polygons, 358);
    EXPECT_EQ(seen.lines, 360);
}

TEST_F(InequalityDrawing, ShadingByMode) {
    Region r;
    r.region->setPlaneColor1(GVector3(0, 1, 0));
    r.region->setPlaneColor2(GVector3(1, 0, 0));
    const GVector2 p = r.boardAt(2);  // the maximum: its band reaches 150 left and 50 up
    // Offsets are from the bound on the axis, with negative y upwards. Mode 1 is the first colour
    // throughout, mode 2 runs to the second colour towards the free end, and mode 3 does so
    // upwards. A zero in atEnd or atTop means that the sample is not checked.
    struct Case {
        int mode;
        GVector2 nearBound, farEnd, nearTop;
        uint32_t atBound, atEnd, atTop;
    } cases[] = {
        {1, {-5, -25}, {-145, -25}, {-75, -47}, 0x00FF00, 0x00FF00, 0x00FF00},
        {2, {-2, -25}, {-148, -25}, {-75, -47}, 0x00FF00, 0xFF0000, 0},
        {3, {-75, -2}, {-75, -25}, {-75, -48}, 0x00FF00, 0, 0xFF0000},
    };
    for (const Case& c : cases) {
        r.region->setShowPlane(c.mode);
        scene->releaseCurrent();
        Begin();
        glDisable(GL_BLEND);
        // The modes with two colours need smooth shading, as flat shading would not run from one
        // to the other.
        glShadeModel(GL_SMOOTH);
        r.at<GSInequality>(1)->renderFlagPlane();
        Show();
        scene->makeCurrent();
        // The dominant channel where one colour is pure, else a mix of both.
        const auto dominant = [&](GVector2 at) { return At(int(p.x + at.x), int(p.y + at.y)); };
        // Blue is not compared, since both colours lack it. The samples lie slightly inside the
        // band, so some drift is due: in mode 3, 2 of 50 pixels up is about 10 of 255, within the
        // 16 allowed.
        const auto close = [](uint32_t px, uint32_t want) {
            const int dg = int((px >> 8) & 0xFF) - int((want >> 8) & 0xFF), dr = int(px >> 16) - int(want >> 16);
            return std::abs(dg) < 16 && std::abs(dr) < 16;
        };
        EXPECT_TRUE(close(dominant(c.nearBound), c.atBound)) << c.mode << std::hex << dominant(c.nearBound);
        if (c.atEnd) {
            EXPECT_TRUE(close(dominant(c.farEnd), c.atEnd)) << c.mode << std::hex << dominant(c.farEnd);
        }
        if (c.atTop) {
            EXPECT_TRUE(close(dominant(c.nearTop), c.atTop)) << c.mode << std::hex << dominant(c.nearTop);
        }
    }
    // Nothing while the mode is 0; a range whose bounds are out of order draws its marker, no band.
    r.region->setShowPlane(0);
    EXPECT_EQ(figtest::feedbackOf([&] { r.region->renderFlagPlane(); }).polygons, 0);
    r.region->setShowPlane(1);
    const int all = figtest::feedbackOf([&] { r.region->renderFlagPlane(); }).polygons;  // three bands, the point none
    EXPECT_GT(all, 0);
    // The three bands take the same number of polygons, so the total divides by three.
    EXPECT_EQ(all % 3, 0);
    auto* range = r.at<GSIneRangeLine>(3);
    // With a = 2 the upper bound becomes -3, below the lower one at -1.
    range->setExpStr2("a-5");
    range->calSelfPoint();
    EXPECT_EQ(figtest::feedbackOf([&] { range->renderFlagPlane(); }).polygons, 0);
    // Two of the three bands are left, which shows that the range alone dropped out.
    EXPECT_EQ(figtest::feedbackOf([&] { r.region->renderFlagPlane(); }).polygons, all / 3 * 2);
    const figtest::Feedback marker = figtest::feedbackOf([&] { range->render(); });
    EXPECT_EQ(marker.lines, 3 + 2 * 360);  // the bracket and two rings
}

// ---- records ----

using figtest::Bytes;

// The length comes first as a 4-byte integer, then the characters with no terminating zero.
Bytes& expression(Bytes& b, const std::string& t) {
    b.i(int32_t(t.size()));
    return b.raw(t);
}

// A region with one point inequality, value 2 at (480, 300), included; its record at `version` (with the
// origin only after 36).
Bytes regionBytes(int version, const LOGFONTA& font) {
    Bytes b;
    // Built field by field rather than through the writer, so a change in the record's layout
    // shows up as a difference.
    b.base(version, 7, 0, 0, 1).is({4, 2, 1}).fs({0, 1, 0, 1, 0, 0}).i(1);
    // The font is stored as the raw structure. Callers pass a region's own default font, so the
    // bytes match on the platform the test runs on.
    b.raw(std::string(reinterpret_cast<const char*>(&font), sizeof font)).fs({0, 0, 0, 40}).i(2);
    if (version > 36) b.fs({400, 300, 0});
    // One inequality, of kind 0; the kind stands ahead of the inequality's own data.
    b.i(1).i(0);
    // The anchor, the value 2 and the inclusion flag. They agree with the rest of the record: (480
    // - 400) / 40 = 2.
    expression(b, "a").fs({480, 300, 0, 2}).i(1);
    return b;
}

struct OneBound {
    GSIneShape region;
    OneBound() {
        region.setId(7);
        region.setColor(GVector3(0, 0, 1));
        region.setShowPlane(1);
        region.setShowText(1);
        region.setXiaoType(2);
        region.setRate(40);
        region.setOrxis(GVector3(400, 300, 0));
        auto* point = new GSInePoint;
        // The region takes over the inequality, so the test does not delete it.
        region.addInequality(point);
        point->setExpStr("A");
        point->setVR(1);
        point->calSelfPoint();  // "a" is unbound: 0 … then set by hand below
    }
};

TEST(InequalityRecord, GoldenBytesAndTheOriginAfterVersion36) {
    OneBound one;
    // An unbound name evaluates to 0: the anchor is the origin; bind nothing and give the value by a record.
    HANDLE fixture = os::CreateMemoryFile(regionBytes(50, one.region.getTextFont()).data);
    GSIneShape read;
    read.readFile(fixture, 50);
    // Every byte of the record must be used up, otherwise the figures after it would be read from
    // the wrong place.
    EXPECT_EQ(figstream::bytesLeft(fixture), 0);
    CloseHandle(fixture);
    ASSERT_EQ(read.getInequalityList().size(), 1u);
    EXPECT_EQ(read.getInequalityList()[0]->type(), 0);
    // The parent is not in the stream; the reading region has to set it, as the bounds depend on
    // it.
    EXPECT_EQ(read.getInequalityList()[0]->getParenShape(), &read);
    EXPECT_EQ(static_cast<GSInePoint*>(read.getInequalityList()[0])->getAnchor(), GVector3(480, 300, 0));
    EXPECT_EQ(read.getOrxis(), GVector3(400, 300, 0));
    EXPECT_EQ(read.getXiaoType(), 2);
    // Reading must not recalculate the bound: a is bound to nothing here and would give 0, and the
    // stored anchor and value would be lost.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { read.writeFile(f, 50); }), regionBytes(50, one.region.getTextFont()).data);
    // Version 36 carries no origin: the reader keeps its own.
    HANDLE old = os::CreateMemoryFile(regionBytes(36, one.region.getTextFont()).data);
    GSIneShape older;
    older.readFile(old, 36);
    EXPECT_EQ(figstream::bytesLeft(old), 0);
    EXPECT_FALSE(figstream::failed(old));
    CloseHandle(old);
    // The origin stays at its starting value, while the rate below comes from the record.
    EXPECT_EQ(older.getOrxis(), GVector3(0, 0, 0));
    EXPECT_FLOAT_EQ(older.getRate(), 40);
    GSIneShape fresh;
    EXPECT_EQ(fresh.getOrxis(), GVector3(0, 0, 0));
    EXPECT_FLOAT_EQ(fresh.getRate(), 1);
}

TEST(InequalityRecord, DamagedCountsKindsAndLongExpressions) {
    OneBound one;
    const std::string good = regionBytes(50, one.region.getTextFont()).data;
    // Counted back from the end: the count, kind and text length at 4 bytes each, 1 character, 16
    // for the anchor and value, and 4 for the flag, 33 in all.
    const size_t countAt = good.size() - (4 + 4 + 4 + 1 + 16 + 4);
    struct Case {
        int32_t count, kind;
    } cases[] = {{-1, 0}, {1000, 0}, {1, 7}, {1, -1}};
    // With a count of 1000 the first inequality can still be read before the data ends; even then
    // the list has to be empty afterwards.
    for (const Case& c : cases) {
        std::string bad = good;
        std::memcpy(&bad[countAt], &c.count, 4);
        std::memcpy(&bad[countAt + 4], &c.kind, 4);
        HANDLE file = os::CreateMemoryFile(bad);
        GSIneShape read;
        read.readFile(file, 50);
        EXPECT_TRUE(figstream::failed(file)) << c.count << " " << c.kind;
        EXPECT_TRUE(read.getInequalityList().empty()) << c.count << " " << c.kind;
        CloseHandle(file);
    }
    Bytes b;
    // An inequality read on its own starts with its expression, because the region is the one that
    // reads the kind.
    expression(b, std::string(1500, 'x')).fs({0, 0, 0, 0}).i(0);
    HANDLE file = os::CreateMemoryFile(b.data);
    GSInePoint point;
    point.readFile(file, 50);
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    // The text is cut to 1023 characters, yet all 1500 are taken from the stream, so the fields
    // after it stay in step.
    EXPECT_EQ(point.getExpStr().size(), 1023u);
}

TEST(InequalityRecord, AnUnknownKindFailsThePageReadAndLeavesThePage) {
    Region r;
    // A text that stands out, so that the record can be found again in the page's bytes.
    r.at<GSInequality>(0)->setExpStr("zzzz");
    const std::string bytes = writtenBytes([&](HANDLE f) { r.s.page.document.writeFile(f, 50); });
    std::string bad = bytes;
    // The length 4 and the text together. The size 8 is passed because the string contains zero
    // bytes and would otherwise end after the first character.
    const size_t at = bad.find(std::string("\x04\0\0\0zzzz", 8));
    ASSERT_NE(at, std::string::npos);
    const int32_t seven = 7;
    // The kind is the integer right before the text length, so this turns one bound into an
    // unknown kind.
    std::memcpy(&bad[at - 4], &seven, 4);
    HANDLE file = os::CreateMemoryFile(bad);
    EXPECT_FALSE(r.s.page.document.readFile(file, 50));
    CloseHandle(file);
    // The document that failed to read still writes the same bytes as before, so the live page is
    // not replaced by half of another.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { r.s.page.document.writeFile(f, 50); }), bytes);
}

TEST(InequalityRecord, ClonesOwnTheirInequalitiesAndRebindOnSetRelating) {
    Region r;
    std::list<GShape*>& figures = r.s.page.document.getShapeList();
    // Clones are matched to their originals by id, so the figures need distinct ids before they
    // are copied.
    figcore::numberFigures(figures);
    std::list<GShape*> clones;
    for (GShape* f : figures) clones.push_back(f->clone());
    auto* copy = dynamic_cast<GSIneShape*>(GShape::findShape(r.region->getId(), clones));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getInequalityList().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // A shared inequality would be deleted twice and would point back at the wrong region.
        EXPECT_NE(copy->getInequalityList()[i], r.region->getInequalityList()[i]);
        EXPECT_EQ(copy->getInequalityList()[i]->type(), r.region->getInequalityList()[i]->type());
        EXPECT_EQ(copy->getInequalityList()[i]->getParenShape(), copy);
    }
    // A fresh clone has no parameter links, since the clones of the texts may not exist yet. The
    // links come in a second pass.
    EXPECT_TRUE(copy->getParamTextList().empty());
    // Called on the originals, once the list of clones is complete, so that each link can be
    // looked up by id among the clones.
    for (GShape* f : figures) f->setRelating(clones);
    GShape* aCopy = GShape::findShape(r.a->getId(), clones);
    ASSERT_EQ(copy->getParamTextList().size(), r.region->getParamTextList().size());
    // Each entry must lead to the cloned text; one that still led to the original would tie the
    // copy to the live page.
    for (GSCalTxt* p : copy->getParamTextList()) EXPECT_EQ(p, aCopy);
    EXPECT_EQ(copy->getHost(), GShape::findShape(r.s.mesh->getId(), clones));
    std::list<GShape*> members;
    copy->pushMember(members, false);
    // The parameter text counts as a member, so gathering the region's figures brings along what
    // its bounds depend on.
    EXPECT_NE(std::find(members.begin(), members.end(), aCopy), members.end());
    // The links between the clones are cut in full before the first one is deleted, so no
    // destructor reaches a clone that is already gone.
    for (GShape* c : clones) c->clearParentRelating();
    for (GShape* c : clones)
        for (GShape* other : clones) c->deleteParentRelating(other);
    for (GShape* c : clones) delete c;
}

}  // namespace
