// Parametric points on a coordinate system: the place from texts and numbers, the open range, the guide
// lines and label, a deleted text, records (version 30 for the value point) and copies.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>

#include "Analytic.h"
#include "FigureBytes.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "StreamBytes.h"
#include "figcore/ParamPoints.h"

namespace {

using figtest::System;

// A system with its origin at (300, 200) and 40 pixels a unit on both axes, two texts x = 2 and y = 1.
struct ParamSystem {
    figtest::ParamKind kind;
    System s{GVector2(300, 200)};
    figtest::TestParam* x = nullptr;
    figtest::TestParam* y = nullptr;
    ParamSystem() {
        for (GSAxisLine* axis : {s.x, s.y}) {
            axis->setRate(20);
            axis->setValueAffect(1);
            axis->setRealRate(40);
        }
        x = s.param("x", 2);
        y = s.param("y", 1);
    }
    template <class P>
    P* placed(P* p) {
        p->setPersType(2);
        p->setLineX(s.x);
        p->setLineY(s.y);
        s.member(s.page.add(p));
        p->setFuZu(true);
        p->updateData();
        return p;
    }
    GSParamTwoPoint* two() {
        auto* p = new GSParamTwoPoint;
        p->setPtrX(x);
        p->setPtrY(y);
        return placed(p);
    }
};

TEST(ParamPoint, PlacedOnTheAxesAndHiddenOutsideTheOpenRange) {
    ParamSystem ps;
    ASSERT_FLOAT_EQ(ps.s.x->getRealRate(), 40);
    ASSERT_FLOAT_EQ(ps.s.y->getRealRate(), 40);
    GSParamTwoPoint* p = ps.two();
    EXPECT_EQ(p->getCoord2(), GVector2(380, 160));
    EXPECT_EQ(p->getCoord3(), GVector3(380, 160, 0));
    EXPECT_EQ(p->coordText(), "(2.00, 1.00)");
    struct Case {
        float x;
        bool shown;
    } cases[] = {{0, false}, {10, false}, {0.5f, true}, {9.99f, true}, {-1, false}};
    for (const Case& c : cases) {
        ps.x->setCalValue(c.x);
        p->updateData();
        EXPECT_EQ(p->getIntersectShow(), c.shown) << c.x;
        EXPECT_FLOAT_EQ(p->getCoord2().x, 300 + 40 * c.x) << c.x;  // placed whatever the range
        EXPECT_EQ(p->calcuteParamCoord(), c.shown) << c.x;
    }
    // The one-text point takes a fixed x, the value point two numbers and no range.
    auto* one = new GSParamOnePoint;
    one->setXCoord(-1);
    one->setPtrY(ps.y);
    one->setRange(-5, 5);
    ps.placed(one);
    EXPECT_EQ(one->getCoord2(), GVector2(260, 160));
    // A measurement text serves as well as a parameter text: its present value.
    auto* length = ps.s.page.add(new GSDistTxt);
    length->setCalValue(2.5f);
    one->setPtrY(length);
    one->updateData();
    EXPECT_EQ(one->getCoord2(), GVector2(260, 100));
    auto* value = new GSParamValuePoint;
    value->setValueCoord(GVector3(20, -3, 7));
    ps.placed(value);
    EXPECT_EQ(value->getCoord2(), GVector2(1100, 320));
    EXPECT_TRUE(value->calcuteParamCoord());
    EXPECT_FLOAT_EQ(value->getCoord3().z, 0);
}

TEST(ParamPoint, ADeletedTextLeavesThePointWhereItWas) {
    ParamSystem ps;
    GSParamTwoPoint* p = ps.two();
    ps.s.page.document.deleteShape(ps.x);
    EXPECT_EQ(p->getPtrX(), nullptr);
    EXPECT_EQ(p->getPtrY(), ps.y);
    ps.y->setCalValue(3);
    ps.s.page.refresh();
    EXPECT_EQ(p->getCoord2(), GVector2(380, 160));
    EXPECT_FALSE(p->calcuteParamCoord());
    // The axis going leaves its role empty too, and the mesh the host.
    ps.s.page.document.deleteShape(ps.s.y);
    EXPECT_EQ(p->getLineY(), nullptr);
    EXPECT_EQ(p->getLineX(), ps.s.x);
}

using ParamPointDrawing = figtest::BoardGlTest;

struct PrintLog {
    std::vector<GGLFont::PrintRecord> records;
    PrintLog() { GGLFont::setPrintLog(&records); }
    ~PrintLog() { GGLFont::setPrintLog(nullptr); }
};

TEST_F(ParamPointDrawing, GuideLinesLabelAndNothingWithoutItsNumbers) {
    ParamSystem ps;
    GSParamTwoPoint* p = ps.two();
    GSPoint plain;
    plain.setPersType(2);
    plain.setCoord3(p->getCoord3());
    plain.reCalCoord2();
    const int pointLines = figtest::feedbackOf([&] { plain.render(); }).lines;
    {
        PrintLog log;
        const figtest::Feedback fb = figtest::feedbackOf([&] { p->render(); });
        EXPECT_EQ(fb.lines, pointLines + 2);  // the two guide lines
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].text, "(2.00, 1.00)");  // with a space, unlike the graph points
        EXPECT_NEAR(log.records[0].x, 380.375f, 0.01f);
        EXPECT_NEAR(log.records[0].y, 600 - 160.375f, 0.01f);
    }
    p->setShowPalX(0);
    p->setShowCoord(0);
    {
        PrintLog log;
        EXPECT_EQ(figtest::feedbackOf([&] { p->render(); }).lines, pointLines + 1);
        EXPECT_TRUE(log.records.empty());
    }
    // Out of range, without a text, or the kind that never computes a place: nothing at all.
    ps.x->setCalValue(10);
    EXPECT_EQ(figtest::feedbackOf([&] { p->render(); }).lines, 0);
    GSParamFuncPoint* never = ps.placed(new GSParamFuncPoint);
    EXPECT_EQ(figtest::feedbackOf([&] { never->render(); }).lines, 0);
    EXPECT_FALSE(never->calcuteParamCoord());
}

using figtest::Bytes;

TEST(ParamPointRecord, FieldsAfterThePointAndTheValuePointOfVersion30) {
    GSParamOnePoint one;
    one.setId(5);
    one.setRange(-1, 4);
    one.setShowPalY(0);
    one.setXCoord(2.5f);
    GSPoint base;
    base.setId(5);
    Bytes expected;
    expected.raw(writtenBytes([&](HANDLE f) { base.writeFile(f, 50); })).is({1, 1, 0});
    const LOGFONTA font = one.getAxisCoordFont();
    expected.raw(std::string(reinterpret_cast<const char*>(&font), sizeof font)).fs({1, 0, 0, -1, 4, 2.5f});
    EXPECT_EQ(writtenBytes([&](HANDLE f) { one.writeFile(f, 50); }), expected.data);
    // A value point of version 30: the point's record alone, then its numbers; the rest keeps defaults.
    Bytes old;
    old.raw(writtenBytes([&](HANDLE f) { base.writeFile(f, 30); })).fs({3, 4, 0});
    HANDLE file = os::CreateMemoryFile(old.data);
    GSParamValuePoint value;
    value.readFile(file, 30);
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    EXPECT_EQ(value.getValueCoord(), GVector3(3, 4, 0));
    EXPECT_FLOAT_EQ(value.getRangeMax(), 10);
    EXPECT_EQ(value.getShowCoord(), 1);
    EXPECT_EQ(std::string(value.getAxisCoordFont().lfFaceName), "Times New Roman");
}

TEST(ParamPointRecord, ClonesKeepTheirClassAndSettings) {
    for (int kind : {74, 75, 76, 89}) {
        GShape* made = GShape::createShape(kind);
        auto* p = dynamic_cast<GSParamPoint*>(made);
        ASSERT_NE(p, nullptr) << kind;
        p->setRange(1, 2);
        p->setAxisLineColor(GVector3(0, 0, 1));
        GShape* copy = made->clone();
        EXPECT_EQ(copy->type(), kind);
        auto* q = dynamic_cast<GSParamPoint*>(copy);
        ASSERT_NE(q, nullptr);
        EXPECT_FLOAT_EQ(q->getRangeMin(), 1);
        EXPECT_EQ(q->getAxisLineColor(), GVector3(0, 0, 1));
        EXPECT_EQ(q->getLineX(), nullptr);  // pointers wait for setRelating
        delete copy;
        delete made;
    }
}

}  // namespace
