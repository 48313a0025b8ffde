// The arc: growing the sweep by pointer, bound, handles, commands, texts and its element.
#include <cmath>
#include <string>

#include "ShapeTestSupport.h"

using namespace pmtest;
using osui::gfx::PointF;

namespace {

using ShapeArc = ShapeTest;

// A pointer at the arc convention's angle (0 along +x, clockwise) on the circle.
PointF At(const CGraphicShapeArc& arc, float degrees) {
    // With centre (100, 100) and radius 50, 0 degrees gives (150, 100) and 45 degrees about (135,
    // 135), since y grows downwards. The point depends on the arc's centre and radius, so those
    // must be set first.
    return arc.CirclePoint(degrees);
}

// The caller's owner holds the object, and the returned pointer is a typed view of it that is good
// only as long as the owner keeps it.
CGraphicShapeArc* NewArc(Owned<IGraphicObject>& owner) {
    owner = MakeShape(L"arc");
    auto* arc = static_cast<CGraphicShapeArc*>(owner.get());
    // The centre travels in one integer, with x in the low 16 bits and y in the high 16 bits.
    // Below, (200 << 16) | 100 therefore gives the centre (100, 200).
    arc->DoCommand(GCMD_ARC_296, nullptr, (100 << 16) | 100);
    arc->DoCommand(GCMD_ARC_297, nullptr, 50);
    return arc;
}

TEST_F(ShapeArc, CommandsSetCentreRadiusAndBound) {
    Owned<IGraphicObject> owner;
    CGraphicShapeArc* arc = NewArc(owner);
    EXPECT_EQ(arc->Centre(), (PointF{100, 100}));
    EXPECT_EQ(arc->Radius(), 50.0f);
    // The box of the whole circle, 50 to 150 on both axes, widened by 3 on each side.
    EXPECT_EQ(arc->BaseRect(), (RECT{47, 47, 153, 153}));
    arc->DoCommand(GCMD_ARC_296, nullptr, (200 << 16) | 100);
    EXPECT_EQ(arc->Centre(), (PointF{100, 200}));
    void* out = nullptr;
    // GetInterface answers 0 when the name is known and 1 when it is not.
    EXPECT_EQ(arc->GetInterface(L"arc", &out), 0);
    EXPECT_EQ(out, static_cast<IGraphicShapeArc*>(arc));
    EXPECT_EQ(arc->GetInterface(L"shape", &out), 0);
    EXPECT_EQ(arc->GetInterface(L"pen", &out), 1);
}

TEST_F(ShapeArc, TwoTurnsMakeExactlyAFullCircle) {
    Owned<IGraphicObject> owner;
    CGraphicShapeArc* arc = NewArc(owner);
    const PointF first = At(*arc, 0);
    arc->CreateBegin(first.X, first.Y);
    // The pointer advances 7 degrees at a time up to 714 and the angle wraps, for example from 357
    // to 364 % 360 = 4. The sweep has to grow through that wrap and stop at 360.
    for (int a = 7; a <= 720; a += 7) {
        const PointF p = At(*arc, float(a % 360));
        arc->CreateMove(p.X, p.Y);
    }
    EXPECT_EQ(arc->SweepAngle(), 360.0f);
    // Once the circle is full, a further move must not open it again.
    const PointF p = At(*arc, 45);
    arc->CreateMove(p.X, p.Y);
    EXPECT_EQ(arc->SweepAngle(), 360.0f);
}

TEST_F(ShapeArc, SweepNearAFullCircleBecomesIt) {
    Owned<IGraphicObject> owner;
    CGraphicShapeArc* arc = NewArc(owner);
    const PointF first = At(*arc, 0);
    arc->CreateBegin(first.X, first.Y);
    for (int a = 30; a <= 330; a += 30) {
        const PointF p = At(*arc, float(a));
        arc->CreateMove(p.X, p.Y);
    }
    // 330 is still taken as it is, while 356 is close enough to a full turn to be rounded up to
    // 360.
    EXPECT_NEAR(arc->SweepAngle(), 330.0f, 0.01f);
    const PointF p = At(*arc, 356);
    arc->CreateMove(p.X, p.Y);
    EXPECT_EQ(arc->SweepAngle(), 360.0f);
}

// The arc starts at 30 degrees. Going back 10 takes the start along to 20 and leaves a sweep of 10
// up to the old start. Going back 20 is too far, so the start stays at 30 and the sweep at 0.
TEST_F(ShapeArc, StartFollowsOnlyALittleWayBack) {
    struct Case {
        float back;
        float start, sweep;
    } cases[] = {{10, 20, 10}, {20, 30, 0}};
    for (const Case& c : cases) {
        Owned<IGraphicObject> owner;
        CGraphicShapeArc* arc = NewArc(owner);
        const PointF first = At(*arc, 30);
        arc->CreateBegin(first.X, first.Y);
        const PointF p = At(*arc, 30 - c.back);
        arc->CreateMove(p.X, p.Y);
        EXPECT_NEAR(arc->StartAngle(), c.start, 0.01f) << c.back;
        EXPECT_NEAR(arc->SweepAngle(), c.sweep, 0.01f) << c.back;
    }
}

TEST_F(ShapeArc, BoundOfANegativeSweep) {
    Owned<IGraphicObject> owner;
    CGraphicShapeArc* arc = NewArc(owner);
    arc->SetStartAngle(0);
    arc->SetSweepAngle(-90);
    arc->RecalcBound();
    // From 0 to -90 degrees the arc runs from (150, 100) up to (100, 50). Together with the centre
    // this spans 100 to 150 by 50 to 100, and the result is that box widened by 5.
    EXPECT_EQ(arc->BaseRect(), (RECT{95, 45, 155, 105}));
}

TEST_F(ShapeArc, MeasureTexts) {
    Owned<IGraphicObject> owner;
    CGraphicShapeArc* arc = NewArc(owner);
    arc->SetRadius(100);
    arc->SetSweepAngle(90);
    EXPECT_EQ(arc->SweepText(), L"90\u00b0");
    // A quarter of a circle of radius 100 is 157.08 long. Times 300 / 1080 that is 43.63, and a
    // tenth of it gives the 4.36 shown, so the factor is in millimetres per unit.
    EXPECT_EQ(arc->LengthText(300.0f / 1080.0f), L"4.36 cm");
    arc->SetSweepAngle(-90);
    EXPECT_EQ(arc->SweepText(), L"-90\u00b0");
    EXPECT_EQ(arc->LengthText(300.0f / 1080.0f), L"-4.36 cm");
}

TEST_F(ShapeArc, HandlesAndTheirDrag) {
    Owned<IGraphicObject> owner;
    CGraphicShapeArc* arc = NewArc(owner);
    arc->SetStartAngle(0);
    arc->SetSweepAngle(90);
    EXPECT_EQ(arc->HitHandle(158, 100), -1);  // right edge excluded
    // Handle 0 sits at the start of the arc, here (150, 100), and handle 1 at its end, here (100,
    // 150).
    EXPECT_EQ(arc->HitHandle(143, 100), 0);
    EXPECT_EQ(arc->HitHandle(100, 150), 1);
    arc->SetEditMode(1);
    EXPECT_EQ(arc->HitTest(100, 150, 0), HIT_SHAPE_POINT);
    const PointF end = At(*arc, 180);
    arc->MoveHandle(1, end.X, end.Y);
    EXPECT_NEAR(arc->SweepAngle(), 180.0f, 0.01f);
    const PointF start = At(*arc, 30);
    // Moving the start keeps the end at 180 degrees, so the sweep shrinks from 180 to 180 - 30 =
    // 150.
    arc->MoveHandle(0, start.X, start.Y);
    EXPECT_NEAR(arc->StartAngle(), 30.0f, 0.5f);
    EXPECT_NEAR(arc->SweepAngle(), 150.0f, 0.5f);
}

TEST_F(ShapeArc, DrawsTheArcAndTheCentreDot) {
    Owned<IGraphicObject> owner;
    CGraphicShapeArc* arc = NewArc(owner);
    tagShapeStyle style{3.0f, 0xFFFF0000u, 2, 2, 0, 0, 0, 0xFF000000u, 0xFF000000u};
    arc->SetArcStyle(&style);
    arc->SetStartAngle(0);
    arc->SetSweepAngle(90);
    Canvas canvas;
    canvas.Draw(*arc);
    EXPECT_FALSE(canvas.IsWhite(135, 135));  // on the arc at 45 degrees
    EXPECT_TRUE(canvas.IsWhite(65, 65));     // 225 degrees: not swept
    EXPECT_FALSE(canvas.IsWhite(100, 100));  // centre dot
}

TEST_F(ShapeArc, ElementRoundTrips) {
    Owned<IGraphicObject> owner;
    CGraphicShapeArc* arc = NewArc(owner);
    arc->SetID(9);
    arc->SetStartAngle(30);
    arc->SetSweepAngle(-45.5f);
    // The element holds the bound as left, top, width and height, so 47 to 153 becomes 106. It is
    // still the box of the whole circle, because setting the angles does not recompute the bound;
    // that takes a call of RecalcBound.
    ExpectRoundTrip(*arc, L"arc",
                    L"<arc class=\"arc\" gid=\"9\" isrealgroup=\"0\" bound=\"47,47 106,106\" stroke=\"#000000\" "
                    L"stroke-width=\"3.00\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill=\"none\" "
                    L"NumPoint=\"0\" cx=\"100.00\" cy=\"100.00\" r=\"50.00\" startangle=\"30.00\" "
                    L"sweepangle=\"-45.50\"/>");
    Owned<IGraphicObject> clone(arc->Clone());
    auto& copy = static_cast<CGraphicShapeArc&>(*clone);
    EXPECT_EQ(copy.SweepAngle(), -45.5f);
    EXPECT_EQ(copy.Centre(), arc->Centre());
}

}  // namespace

namespace {

// A page zoomed (a page of another size opened) moves the arc's centre and radius with its points; a
// factor that is no zoom (negative, 0, not finite) changes nothing.
TEST_F(ShapeArc, ZoomScalesTheCentreAndRadiusAndRefusesFactorsThatAreNoZoom) {
    struct Case {
        float factor;
        PointF centre;
        float radius;
    } cases[] = {{2.0f, {200, 200}, 100}, {0.5f, {50, 50}, 25}, {-1.0f, {100, 100}, 50}, {0.0f, {100, 100}, 50},
                 {NAN, {100, 100}, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        Owned<IGraphicObject> owner;
        CGraphicShapeArc* arc = NewArc(owner);
        const RECT before = arc->BaseRect();
        // NaN compares false with every number, so a test such as factor <= 0 alone would let it
        // through.
        arc->Zoom(c.factor);
        EXPECT_EQ(arc->Centre(), c.centre);
        EXPECT_EQ(arc->Radius(), c.radius);
        // In this table a radius of 50 marks the refused factors, and for those the bound must be
        // untouched too.
        if (c.radius == 50) {
            EXPECT_EQ(arc->BaseRect(), before) << "nothing else changed either";
        }
    }
}

// Every kind refuses a negative zoom: its bound stays.
TEST_F(ShapeArc, NoKindTakesANegativeZoom) {
    for (const wchar_t* type : {L"rectangle", L"beeline", L"ellipse", L"triangle"}) {
        Owned<IGraphicObject> owner = MakeShape(type);
        // A full drag gives the shape a real bound first; comparing two empty rectangles would
        // prove nothing.
        owner->CreateBegin(10, 10);
        owner->CreateMove(60, 40);
        owner->CreateEnd(60, 40);
        RECT before{}, after{};
        owner->GetBound(&before, 1);
        owner->Zoom(-2.0f);
        owner->GetBound(&after, 1);
        EXPECT_EQ(after, before) << (type == std::wstring(L"rectangle") ? "rectangle" : "another kind");
    }
}

}  // namespace
