/*
 * Checks the set squares from the inside out: the geometry of the two shapes, the free function
 * that snaps rotations, the CTriangleEx engine under presses and moves, and the whole tool run
 * through the registry. A shape is fixed by its side length and its corner V1; the other corners,
 * the centre and the button rectangles follow from these. The snapping residual lives outside the
 * engine objects and carries over from one call to the next, so the fixture clears it after a
 * test.
 */
#include <cmath>

#include "ToolFixture.h"
#include "gadgetry/SetSquare.h"
#include "interfaces/EventChannels.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

class SetSquare : public ToolTest {
protected:
    void TearDown() override {
        // The snapping test ends with a residual of -1.6, which would otherwise shift the first
        // snap near 0 in a later test.
        SnapResidual() = 0;
        ToolTest::TearDown();
    }
};

void ExpectPoint(PointF p, float x, float y) {
    EXPECT_NEAR(p.X, x, 1e-2);
    EXPECT_NEAR(p.Y, y, 1e-2);
}

}  // namespace

TEST_F(SetSquare, GeometryOfBothKinds) {
    // V1 is (100, 600) and V2 (600, 600). The isosceles apex lies half a side up, 600 - 250 = 350;
    // the right triangle has its right angle at V1 and 30 degrees at V2, so V0 is 500 * tan 30 =
    // 288.675 above V1.
    const float a = 500, x = 100, y = 600;
    CIsocelesTriangle iso;
    CRightTriangle right;
    EXPECT_EQ(iso.SetGeometry(a, x, y), 1);
    EXPECT_EQ(right.SetGeometry(a, x, y), 1);
    const struct {
        CShape* shape;
        PointF v0, centre;
        RectF rotate, resize, menu;
        float marginV1, marginV2;
    } cases[] = {
        {&iso, {350, 350}, {350, 500}, {480, 520, 40, 40}, {180, 520, 40, 40}, {330, 480, 40, 40}, 35, 35},
        {&right, {100, 311.325f}, {279.3375f, 522.361f}, {420, 520, 40, 40}, {115, 520, 40, 40}, {259, 482, 40, 40}, 27, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape->Kind());
        const auto& v = c.shape->GetVertices();
        ExpectPoint(v[0], c.v0.X, c.v0.Y);
        ExpectPoint(v[1], x, y);
        ExpectPoint(v[2], x + a, y);
        ExpectPoint(c.shape->GetCenter(), c.centre.X, c.centre.Y);
        const auto rects = c.shape->GetButtonRects();
        for (size_t i = 0; i < 3; ++i) {
            // GetButtonRects gives rotate, resize, menu in this order; the resize test below
            // relies on it by taking index 1.
            const RectF expected = i == 0 ? c.rotate : i == 1 ? c.resize : c.menu;
            EXPECT_EQ(rects[i].X, expected.X) << i;
            EXPECT_EQ(rects[i].Y, expected.Y) << i;
            EXPECT_EQ(rects[i].Width, 40) << i;
        }
        EXPECT_EQ(c.shape->MarginAtV1(), c.marginV1);
        EXPECT_EQ(c.shape->MarginAtV2(), c.marginV2);
    }
}

TEST_F(SetSquare, SnappingSequenceSharesItsResidual) {
    // Near 0 the input is added to the residual and the sum decides: 1.5 + 0.4 = 1.9, then 1.9 -
    // 3.5 = -1.6, still within 2. At the other angles the input alone is compared and the residual
    // stays put: 149 snaps to 150 although 149 - 1.6 would be 2.6 away.
    const struct {
        float in, out, residual;
    } steps[] = {
        {1.5f, 0, 1.5f},      // near 0: taken into the residual
        {0.4f, 0, 1.9f},      // still within 2 of minus the residual
        {-3.5f, 0, -1.6f},    // |r + e| = 1.6
        {-89.f, -90.01f, -1.6f}, {91.f, 90, -1.6f},   {149.f, 150, -1.6f}, {-136.f, -135, -1.6f},
        {-224.f, -225, -1.6f},   {-211.f, -210, -1.6f}, {45.f, 45, -1.6f},
    };
    // The order of the steps matters, since each starts from the residual the one before it left.
    for (const auto& s : steps) {
        EXPECT_FLOAT_EQ(SnapRotation(s.in), s.out) << s.in;
        EXPECT_FLOAT_EQ(SnapResidual(), s.residual) << s.in;
    }
}

TEST_F(SetSquare, UnitFromTheSettingsFileAndItsSide) {
    const struct {
        const char* value;
        int unit;
        float side;
    } cases[] = {{"7", CTriangleEx::kCentimetres, 512}, {"0", CTriangleEx::kCentimetres, 512},
                 {"1", CTriangleEx::kInches, 503}, {"2", CTriangleEx::kMillimetres, 512}};
    // Values outside the known units, such as 7, fall back to centimetres. The second RunTool
    // closes the window, so the next case opens a new one that reads the file again.
    for (const auto& c : cases) {
        WriteSettings("Triangle.ini", std::string("[Section]\nm_eIsoscelesUnits=") + c.value + "\n");
        tools.RunTool(TOOL_ISOSCELES_SET_SQUARE, nullptr);
        CTriangleDlg* window = dynamic_cast<CTriangleDlg*>(CWnd::FromHandle(osui::TopLevelWindows().front()));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Engine().unit, c.unit) << c.value;
        EXPECT_EQ(window->Engine().shape->GetSideLength(), c.side) << c.value;
        tools.RunTool(TOOL_ISOSCELES_SET_SQUARE, nullptr);
    }
}

TEST_F(SetSquare, ResizeKeepsItsOrientationAndTheSideWithinBounds) {
    CTriangleEx engine(TOOL_ISOSCELES_SET_SQUARE, 1920, 1080);
    engine.Init(0);
    const RectF resize = engine.shape->GetButtonRects()[1];
    const POINT press{LONG(resize.X + 20), LONG(resize.Y + 20)};  // (1060, 480); the anchor V1 is (960, 540)
    EXPECT_EQ(engine.OnPress(press, MK_LBUTTON), CTriangleEx::Press::kResize);
    EXPECT_EQ(engine.orientation, 1) << "V2 right of V1";
    engine.OnMove({900, press.y}, MK_LBUTTON);  // the anchor's inner side: nothing changes
    EXPECT_EQ(engine.shape->GetSideLength(), 512);
    engine.OnMove({1160, press.y}, MK_LBUTTON);
    // The side changes by the difference of the pointer's distances from V1: 512 + 208.8 - 116.6 =
    // 604.2.
    EXPECT_NEAR(engine.shape->GetSideLength(), 512 + std::hypot(200.f, 60.f) - std::hypot(100.f, 60.f), 1e-3);
    engine.OnMove({6000, press.y}, MK_LBUTTON);
    EXPECT_EQ(engine.shape->GetSideLength(), 1840);
    // One pixel right of the anchor still counts as the valid side, but the distance has shrunk to
    // about 60, so the side is held at its lower bound.
    engine.OnMove({961, press.y}, MK_LBUTTON);
    EXPECT_EQ(engine.shape->GetSideLength(), 460);
    engine.OnRelease(press, 0);

    engine.rotation = 180;  // turned over: V2 now lies left of V1
    engine.OnRelease(press, 0);
    const RectF turned = engine.shape->GetButtonRects()[1];
    // Button rectangles are kept unrotated, so after the half turn the press point has to go
    // through ToScreen.
    const PointF centre = engine.ToScreen({turned.X + 20, turned.Y + 20});
    EXPECT_EQ(engine.OnPress({LONG(centre.X), LONG(centre.Y)}, MK_LBUTTON), CTriangleEx::Press::kResize);
    EXPECT_EQ(engine.orientation, 0);
}

TEST_F(SetSquare, AMoveRaisesTheReleaseEventOfItsKind) {
    for (unsigned id : {TOOL_ISOSCELES_SET_SQUARE, TOOL_RIGHT_SET_SQUARE}) {
        tools.RunTool(id, nullptr);
        EventRecorder released(EVENT_HOST_REQUEST);
        // Inside the triangle, away from its buttons and its bottom edge.
        const POINT inside{960 + 150, 540 - 40};
        wbtesting::Input::Drag(inside, {inside.x + 30, inside.y + 10});
        const unsigned code = id == TOOL_RIGHT_SET_SQUARE ? TOOL_RELEASED_RIGHT_SET_SQUARE
                                                          : TOOL_RELEASED_ISOSCELES_SET_SQUARE;
        // Comparing the whole list proves that one event came and that it was not the other
        // kind's.
        EXPECT_EQ(released.codes, std::vector<unsigned>{code});
        tools.RunTool(id, nullptr);
    }
}
