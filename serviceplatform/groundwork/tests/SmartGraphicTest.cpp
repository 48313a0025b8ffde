/*
 * Draws synthetic mouse strokes with repeatable noise, runs them through the recogniser and checks
 * the shape type, corner points and angle it reports. Stroke builds the points, Recognise feeds
 * them to the instance from GetSmartPenInst and copies the answer into a Result, and ExpectCorners
 * compares corners regardless of order. The instance keeps state after a run: some tests call
 * GetBound afterwards, so that call must follow the Recognise it refers to. The last test uses the
 * points list without recognising anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "groundwork/SmartGraphic.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Strokes as a hand on a mouse draws them: points every few pixels along a path, each off by up to
// `jitter` pixels, rounded to whole pixels.
struct Stroke {
    std::vector<POINT> points;
    // The fixed seed gives every new Stroke the same noise sequence, so a failing stroke can be
    // drawn again.
    std::mt19937 rng{1234};

    // Leaves out b itself, since t stops at (n-1)/n; joined segments therefore don't double a
    // corner. From (100,100) to (600,350) the length is about 559, which gives 186 points.
    void Along(POINT a, POINT b, double step = 3.0, double jitter = 1.5) {
        std::uniform_real_distribution<double> off(-jitter, jitter);
        const double len = std::hypot(double(b.x - a.x), double(b.y - a.y));
        // A segment shorter than one step still yields one point, and the division by n below
        // stays defined.
        const int n = std::max(1, static_cast<int>(len / step));
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / n;
            points.push_back({static_cast<LONG>(std::lround(a.x + (b.x - a.x) * t + off(rng))),
                              static_cast<LONG>(std::lround(a.y + (b.y - a.y) * t + off(rng)))});
        }
    }
    // Needs at least one corner because of back(). The final corner is added without jitter, so
    // the stroke ends exactly there, while its first point may be off.
    void Polyline(std::vector<POINT> corners) {
        for (size_t k = 0; k + 1 < corners.size(); ++k) Along(corners[k], corners[k + 1]);
        points.push_back(corners.back());
    }
    // Gives 121 points; the first and last have the same angle, so the stroke closes to within the
    // noise. startDeg moves the place where the pen goes down.
    void Ellipse(double cx, double cy, double a, double b, double rotDeg, double startDeg = 0) {
        std::uniform_real_distribution<double> off(-1.2, 1.2);
        const double rot = rotDeg * kPi / 180, start = startDeg * kPi / 180;
        for (int i = 0; i <= 120; ++i) {
            const double t = start + 2 * kPi * i / 120;
            const double x = a * std::cos(t), y = b * std::sin(t);
            // Turns the point about the origin, then shifts it to the centre. With a = 200 and 30
            // degrees around (400,300), t = 0 lands near (573,400).
            points.push_back({static_cast<LONG>(std::lround(cx + x * std::cos(rot) - y * std::sin(rot) + off(rng))),
                              static_cast<LONG>(std::lround(cy + x * std::sin(rot) + y * std::cos(rot) + off(rng)))});
        }
    }
};

struct Result {
    int type;
    int count = 0;
    float angle = 0;
    POINT pts[10] = {};
};

// The list stays owned here and the recogniser gets a raw pointer, so the results are copied out
// before the list is destroyed on return. The instance is reused between strokes, which is why
// RestoreRecognise comes before the new list.
Result Recognise(const std::vector<POINT>& points) {
    CSmartGraphic* sg = CSmartGraphic::GetSmartPenInst();
    std::unique_ptr<IPointsList> list(sg->NewPointsList());
    for (const POINT& p : points) list->AddPoint(p.x, p.y);
    sg->RestoreRecognise();
    sg->AddPointsList(list.get());
    sg->Recognise();
    Result r{sg->GetRecogniseShapeType()};
    // No real count is negative, so a -1 that survives shows that GetShapePoint wrote no count.
    r.count = -1;
    // The return value must be 1 even for strokes that are no shape; the type tells those apart.
    EXPECT_EQ(sg->GetShapePoint(r.pts, r.count, r.angle, true, nullptr), 1);
    return r;
}

double Dist(POINT a, POINT b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

// Each expected corner is matched by some result corner within `tol` pixels.
void ExpectCorners(const Result& r, const std::vector<POINT>& expected, double tol) {
    // A mismatch leaves this helper but not the calling test. The search below runs from expected
    // to found corners, so equal counts are needed to rule out extra ones.
    ASSERT_EQ(r.count, static_cast<int>(expected.size()));
    for (const POINT& e : expected) {
        double best = 1e9;
        for (int k = 0; k < r.count; ++k) best = std::min(best, Dist(e, r.pts[k]));
        EXPECT_LE(best, tol) << "corner " << e.x << "," << e.y;
    }
}

}  // namespace

TEST(SmartGraphic, TooFewPointsGiveNothingAndWriteNothing) {
    for (int n : {0, 1}) {
        std::vector<POINT> pts(static_cast<size_t>(n), POINT{50, 50});
        Result r = Recognise(pts);
        EXPECT_EQ(r.type, CSmartGraphic::kNone);
        EXPECT_EQ(r.count, -1);  // untouched
    }
}

TEST(SmartGraphic, SlowStraightStrokeIsALineBetweenItsEnds) {
    Stroke s;
    s.Polyline({{100, 100}, {600, 350}});
    Result r = Recognise(s.points);
    ASSERT_EQ(r.type, CSmartGraphic::kLine);
    EXPECT_EQ(r.angle, 0);
    // Tolerance 0 demands the exact first and last stroke points, not a fitted line.
    ExpectCorners(r, {s.points.front(), s.points.back()}, 0);
}

TEST(SmartGraphic, RoundClosedStrokeIsAnAxisParallelEllipse) {
    Stroke s;
    // Starting at 37 degrees keeps the pen-down point away from the extremes of both axes.
    s.Ellipse(400, 300, 150, 100, 0, 37);
    Result r = Recognise(s.points);
    ASSERT_EQ(r.type, CSmartGraphic::kEllipse);
    EXPECT_EQ(r.angle, 0);
    const RECT b = CSmartGraphic::GetSmartPenInst()->GetBound();
    // An upright ellipse is reported as two opposite corners of its bounding box: 400 - 150 = 250
    // on the left, 300 + 100 = 400 at the bottom.
    ExpectCorners(r, {{b.left, b.top}, {b.right, b.bottom}}, 0);
    EXPECT_NEAR(b.left, 250, 3);
    EXPECT_NEAR(b.bottom, 400, 3);
}

TEST(SmartGraphic, WobblyCircleIsStillAnEllipse) {
    Stroke s;
    for (int i = 0; i <= 120; ++i) {
        // The radius swings between 92 and 108 in three waves per turn.
        const double t = 2 * kPi * i / 120, r = 100 * (1 + 0.08 * std::sin(3 * t));
        s.points.push_back({static_cast<LONG>(std::lround(400 + r * std::cos(t))),
                            static_cast<LONG>(std::lround(300 + r * std::sin(t)))});
    }
    EXPECT_EQ(Recognise(s.points).type, CSmartGraphic::kEllipse);
}

TEST(SmartGraphic, TiltedEllipseKeepsItsAngleAndAxes) {
    Stroke s;
    s.Ellipse(400, 300, 200, 80, 30);
    Result r = Recognise(s.points);
    ASSERT_EQ(r.type, CSmartGraphic::kEllipse);
    EXPECT_NEAR(r.angle, 30, 3);
    // The two points span the box before rotation, 2 * 200 wide and 2 * 80 high; the tilt is
    // carried by the angle alone.
    EXPECT_NEAR(r.pts[1].x - r.pts[0].x, 400, 8);  // the major axis
    EXPECT_NEAR(r.pts[1].y - r.pts[0].y, 160, 8);
    EXPECT_NEAR((r.pts[0].x + r.pts[1].x) / 2, 400, 3);
}

TEST(SmartGraphic, SquareStrokeIsTheBoundingRectangle) {
    Stroke s;
    s.Polyline({{100, 100}, {400, 102}, {398, 300}, {101, 297}, {100, 103}});
    Result r = Recognise(s.points);
    ASSERT_EQ(r.type, CSmartGraphic::kRectangle);
    const RECT b = CSmartGraphic::GetSmartPenInst()->GetBound();
    ExpectCorners(r, {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}, 0);
    EXPECT_NEAR(b.left, 100, 2);
    EXPECT_NEAR(b.right, 400, 2);
}

TEST(SmartGraphic, RectangleStartedMidEdgeStillHasFourCorners) {
    Stroke s;
    // The stroke starts and ends in the middle of the top edge, so its ends must not count as a
    // fifth corner.
    s.Polyline({{250, 100}, {400, 100}, {400, 300}, {100, 300}, {100, 100}, {248, 101}});
    EXPECT_EQ(Recognise(s.points).type, CSmartGraphic::kRectangle);
}

TEST(SmartGraphic, SlantedQuadrilateralKeepsItsCorners) {
    Stroke s;
    const std::vector<POINT> quad = {{200, 100}, {450, 160}, {380, 380}, {120, 300}};
    s.Polyline({quad[0], quad[1], quad[2], quad[3], quad[0]});
    Result r = Recognise(s.points);
    ASSERT_EQ(r.type, CSmartGraphic::kPolygon);
    ExpectCorners(r, quad, 6);
}

TEST(SmartGraphic, NearlyEquilateralTriangleIsSnapped) {
    Stroke s;
    // The drawn sides measure roughly 242, 240 and 238; after snapping they may differ by no more
    // than 2.
    s.Polyline({{300, 100}, {420, 310}, {180, 305}, {302, 102}});
    Result r = Recognise(s.points);
    ASSERT_EQ(r.type, CSmartGraphic::kPolygon);
    ASSERT_EQ(r.count, 3);
    const double a = Dist(r.pts[0], r.pts[1]), b = Dist(r.pts[1], r.pts[2]), c = Dist(r.pts[2], r.pts[0]);
    EXPECT_NEAR(a, b, 2);
    EXPECT_NEAR(b, c, 2);
    EXPECT_NEAR(a, 240, 12);
}

TEST(SmartGraphic, RightTriangleKeepsItsShapeWithExactLegs) {
    Stroke s;
    s.Polyline({{100, 100}, {100, 400}, {500, 401}, {102, 99}});
    Result r = Recognise(s.points);
    ASSERT_EQ(r.type, CSmartGraphic::kPolygon);
    ExpectCorners(r, {{100, 100}, {100, 400}, {500, 400}}, 6);
    // The nearly vertical and horizontal legs are made exact.
    int verticalPairs = 0, horizontalPairs = 0;
    // Visits the three corner pairs once. A second pair with equal x or y would mean the triangle
    // had collapsed.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) verticalPairs += r.pts[i].x == r.pts[j].x, horizontalPairs += r.pts[i].y == r.pts[j].y;
    EXPECT_EQ(verticalPairs, 1);
    EXPECT_EQ(horizontalPairs, 1);
}

TEST(SmartGraphic, OpenZigzagIsNotAShape) {
    Stroke s;
    s.Polyline({{100, 100}, {200, 300}, {300, 100}, {400, 300}});
    EXPECT_EQ(Recognise(s.points).type, CSmartGraphic::kNone);
}

TEST(SmartGraphic, VectorsAngle) {
    EXPECT_NEAR(CSmartGraphic::GetVectorsAngle(1, 0, 0, 1), 90, 1e-9);
    EXPECT_NEAR(CSmartGraphic::GetVectorsAngle(1, 0, -3, 0), 180, 1e-9);
    EXPECT_NEAR(CSmartGraphic::GetVectorsAngle(2, 2, 1, 1), 0, 1e-4);
    // A zero vector has no direction; -1 cannot be mistaken for an angle.
    EXPECT_EQ(CSmartGraphic::GetVectorsAngle(0, 0, 1, 1), -1);
}

TEST(PointsList, WalkSerialiseAndRefuseShortData) {
    std::unique_ptr<IPointsList> list(CSmartGraphic::GetSmartPenInst()->NewPointsList());
    EXPECT_EQ(list->GetHeadPosition(), nullptr);
    list->AddPoint(1, -2);
    list->AddPoint(300000, 4);
    std::vector<POINT> walked;
    POINT p{};
    // GetNext fills p and moves pos on, so the push must come after it; a null pos ends the walk.
    for (POSITION pos = list->GetHeadPosition(); pos;) list->GetNext(pos, p), walked.push_back(p);
    ASSERT_EQ(walked.size(), 2u);
    EXPECT_EQ(walked[1].x, 300000);
    const RECT bound = list->GetBound();
    // Adding points does not update the bound. The OR is 0 only if all four sides are 0.
    EXPECT_EQ(bound.left | bound.top | bound.right | bound.bottom, 0);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(list->Serialize(bytes, true));
    // Four bytes precede the points and each point takes eight, so two points make 20 bytes.
    EXPECT_EQ(bytes.size(), 4u + 2 * 8);
    std::unique_ptr<IPointsList> copy(CSmartGraphic::GetSmartPenInst()->NewPointsList());
    ASSERT_TRUE(copy->Serialize(bytes, false));
    EXPECT_EQ(copy->GetCount(), 2);
    bytes.pop_back();
    EXPECT_FALSE(copy->Serialize(bytes, false));
    EXPECT_EQ(copy->GetCount(), 2);  // left as it was
    copy->RemoveAll();
    EXPECT_EQ(copy->GetCount(), 0);
}
