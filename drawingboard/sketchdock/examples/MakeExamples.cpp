// Writes the example browser's figure files (".exg" selection files) below a program folder:
// exp/<category folder>/<file>, built with the figure kit: points and segments, coordinate systems of
// axis lines, and solids of revolution turned from their profile as the board's Turning command turns
// them. An example without a builder would be left out and named on the standard output.
//
//   sketchdock_examples PROGRAM_FOLDER
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "figcore/Axes.h"
#include "figcore/Circles.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"
#include "figcore/Turning.h"
#include "oscore/FileHandle.h"
#include "oscore/Files.h"
#include "sketchdock/BoardFigures.h"
#include "sketchdock/Commands.h"

namespace {

struct V {
    float x, y, z;
};

class Figure {
public:
    // Space figures are built about (0, 0, 0) and stand about `at` on the page.
    void PlaceAt(V at) { origin = GVector3(at.x, at.y, at.z); }
    // Space figures are drawn in the board's oblique projection, which shows depth; flat ones straight.
    void InSpace() { projection = kOblique; }
    GSPoint* Point(V v) {
        return Projected(sketchdock::PutPoint(document, origin + GVector3(v.x, v.y, v.z)));
    }
    GSSegLine* Segment(GSPoint* a, GSPoint* b, int kind = 2) {
        return Projected(sketchdock::PutLine(document, a, b, kind));
    }
    // A closed outline through the corners; its points.
    std::vector<GSPoint*> Polygon(const std::vector<V>& corners) {
        std::vector<GSPoint*> points;
        for (const V& c : corners) points.push_back(Point(c));
        for (size_t i = 0; i < points.size(); ++i) Segment(points[i], points[(i + 1) % points.size()]);
        return points;
    }
    // An axis line from the origin to `end` (align 0 across, 1 up, 2 in depth; sign 1 the negative half),
    // made a member of its coordinate system.
    GSAxisLine* Axis(GSAxisMesh* system, GSPoint* origin, V end, int align, int sign) {
        GSPoint* e = Point(end);
        auto* axis = new GSAxisLine;
        axis->setPersType(projection);
        axis->setPoint1(origin);
        axis->setPoint2(e);
        axis->setAlign(align);
        axis->setTextSign(sign);
        origin->addRelatingShape(axis);
        e->addRelatingShape(axis);
        document.addShape(axis, false);
        axis->updateData();
        for (GShape* member : {static_cast<GShape*>(e), static_cast<GShape*>(axis)}) Join(system, member);
        return axis;
    }
    // A coordinate system about `o`: one axis per end given ({align, sign, end}).
    struct AxisEnd {
        int align, sign;
        V end;
    };
    void Coordinates(V o, const std::vector<AxisEnd>& ends) {
        auto* system = new GSAxisMesh;
        GSPoint* origin = Point(o);
        Join(system, origin);
        for (const AxisEnd& e : ends) Axis(system, origin, e.end, e.align, e.sign);
        document.addShape(system, false);
    }
    // A half circle in the plane z = 0 from (0, r) to (0, -r) about (0, y, 0) on the y axis.
    GSCircle* HalfCircle(float y, float r) {
        auto* arc = new GSCircle;
        arc->setPersType(projection);
        arc->setCenter(origin + GVector3(0, y, 0));
        arc->setNormal(GVector3(0, 0, -1));
        arc->setRightDirect(GVector3(0, 1, 0));
        arc->setRadius(r);
        arc->setArcAngle(kHalfTurn);
        arc->calGPoints();
        document.addShape(arc, false);
        arc->updateData();
        return arc;
    }
    // The profile turned a full turn about the y axis, as the board's Turning command does with the
    // selection; the profile stays beside the surface.
    GSTurningMesh* Turn(const std::vector<GShape*>& profile) {
        document.clearSelect();
        for (GShape* f : profile) f->setSelected(true, 9);
        return document.CreateTurning(origin, GVector3(0, 1, 0), GSCircle::kFullTurn);
    }
    // A profile of segments through the points in order, turned about the y axis.
    GSTurningMesh* TurnPath(const std::vector<V>& path) {
        std::vector<GShape*> profile;
        GSPoint* last = Point(path[0]);
        for (size_t i = 1; i < path.size(); ++i) {
            GSPoint* next = Point(path[i]);
            profile.push_back(Segment(last, next));
            last = next;
        }
        return Turn(profile);
    }
    std::string Bytes() {
        for (GShape* f : document.getShapeList()) f->setSelected(true);
        HANDLE file = os::CreateMemoryFile();
        const bool written = document.writeSelectMeshToFile(file, GShapeMgr::kMaxFileVersion);
        std::string bytes = written ? os::MemoryFileBytes(file) : std::string();
        CloseHandle(file);
        return bytes;
    }

private:
    static constexpr float kHalfTurn = 3.1415925f;
    static constexpr int kOblique = 0, kStraight = 2;
    template <class F>
    F* Projected(F* figure) {
        figure->setPersType(projection);
        if constexpr (std::is_same_v<F, GSPoint>) figure->reCalCoord2();
        else figure->updateData();
        return figure;
    }
    static void Join(GSAxisMesh* system, GShape* member) {
        system->addRelatingShape(member);
        member->setHost(system);
    }
    GShapeMgr document;
    GVector3 origin{0, 0, 0};
    int projection = kStraight;
};

constexpr float kPi = 3.14159265f;

V Polar(V centre, float r, float degrees) {
    const float a = degrees * kPi / 180;
    return V{centre.x + r * std::cos(a), centre.y - r * std::sin(a), 0};
}

V Mid(V a, V b) {
    return V{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// A triangle with one extra point joined to its corners (a centre of the triangle).
void TriangleWithCentre(Figure& f, V a, V b, V c, V centre) {
    const auto corners = f.Polygon({a, b, c});
    GSPoint* middle = f.Point(centre);
    for (GSPoint* corner : corners) f.Segment(corner, middle);
}

V Incentre(V a, V b, V c) {
    auto len = [](V p, V q) { return std::hypot(p.x - q.x, p.y - q.y); };
    const float la = len(b, c), lb = len(a, c), lc = len(a, b), s = la + lb + lc;
    return V{(la * a.x + lb * b.x + lc * c.x) / s, (la * a.y + lb * b.y + lc * c.y) / s, 0};
}

V Circumcentre(V a, V b, V c) {
    const float d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    auto sq = [](V p) { return p.x * p.x + p.y * p.y; };
    return V{(sq(a) * (b.y - c.y) + sq(b) * (c.y - a.y) + sq(c) * (a.y - b.y)) / d,
             (sq(a) * (c.x - b.x) + sq(b) * (a.x - c.x) + sq(c) * (b.x - a.x)) / d, 0};
}

V Orthocentre(V a, V b, V c) {
    const V o = Circumcentre(a, b, c);
    return V{a.x + b.x + c.x - 2 * o.x, a.y + b.y + c.y - 2 * o.y, 0};
}

// A quadrilateral from a corner, two side lengths and the angle between them.
void Parallelogram(Figure& f, float a, float b, float degrees) {
    const V p0{300, 420, 0};
    const V p1{p0.x + a, p0.y, 0};
    const V d = Polar(V{0, 0, 0}, b, degrees);
    f.Polygon({p0, p1, V{p1.x + d.x, p1.y + d.y, 0}, V{p0.x + d.x, p0.y + d.y, 0}});
}

// A point of space as a textbook gives it (x across, y up, z towards the back) on the page, whose y
// grows downwards.
V Up(float x, float y, float z) {
    return V{x, -y, z};
}

// A level plane in space, 300 by 200 about the upright at height y, its right edge raised by `tilt`: a
// parallelogram in the oblique view.
void SpacePlane(Figure& f, float y, float tilt = 0) {
    f.Polygon({Up(-150, y, -100), Up(150, y + tilt, -100), Up(150, y + tilt, 100), Up(-150, y, 100)});
}

// A line of space (`kind` as Figure::Segment takes it) between two points given as Up takes them.
void SpaceSegment(Figure& f, V a, V b, int kind = 2) {
    f.Segment(f.Point(Up(a.x, a.y, a.z)), f.Point(Up(b.x, b.y, b.z)), kind);
}

// A ball of radius r about (0, y, 0): a half circle turned about the y axis.
void Ball(Figure& f, float r, float y = 0) {
    f.Turn({f.HalfCircle(y, r)});
}

// The wire of a box with corners (±a, ±b, ±c).
void Box(Figure& f, float a, float b, float c) {
    const auto bottom = f.Polygon({{-a, -b, -c}, {a, -b, -c}, {a, -b, c}, {-a, -b, c}});
    const auto top = f.Polygon({{-a, b, -c}, {a, b, -c}, {a, b, c}, {-a, b, c}});
    for (size_t i = 0; i < 4; ++i) f.Segment(bottom[i], top[i]);
}

// Every edge between the corners a given distance apart: the wire of a regular solid.
void Wire(Figure& f, const std::vector<V>& corners, float edge) {
    std::vector<GSPoint*> points;
    for (const V& c : corners) points.push_back(f.Point(c));
    for (size_t i = 0; i < corners.size(); ++i)
        for (size_t j = i + 1; j < corners.size(); ++j) {
            const V& p = corners[i];
            const V& q = corners[j];
            if (std::fabs(std::hypot(p.x - q.x, p.y - q.y, p.z - q.z) - edge) < 0.5f)
                f.Segment(points[i], points[j]);
        }
}

using Builder = std::function<void(Figure&)>;

const std::map<std::string, Builder>& Builders() {
    const V a{250, 420, 0}, b{550, 420, 0};
    static const std::map<std::string, Builder> builders = {
        {"Equilateral Triangle.exg",
         [=](Figure& f) {
             f.Polygon({a, b, Polar(a, 300, 60)});
         }},
        {"Isosceles Triangle.exg",
         [=](Figure& f) {
             f.Polygon({a, b, V{400, 180, 0}});
         }},
        {"Isosceles Right Triangle.exg",
         [=](Figure& f) {
             f.Polygon({a, b, V{400, 270, 0}});
         }},
        {"75Deg Isosceles Triangle.exg",
         [=](Figure& f) {
             // A narrower base than the others, so that the steep apex stays on the page.
             const V left{325, 500, 0}, right{475, 500, 0};
             f.Polygon({left, right, V{400, 500 - 75 * std::tan(75 * kPi / 180), 0}});
         }},
        {"Right Triangle.exg",
         [=](Figure& f) {
             f.Polygon({a, b, V{250, 220, 0}});
         }},
        {"30Degree Right Triangle.exg",
         [=](Figure& f) {
             f.Polygon({a, b, V{250, 420 - 300 * std::tan(30 * kPi / 180), 0}});
         }},
        {"Incenter Triangle.exg",
         [=](Figure& f) {
             const V c{330, 200, 0};
             TriangleWithCentre(f, a, b, c, Incentre(a, b, c));
         }},
        {"Circumcenter Triangle.exg",
         [=](Figure& f) {
             const V c{330, 200, 0};
             TriangleWithCentre(f, a, b, c, Circumcentre(a, b, c));
         }},
        {"Orthocenter Triangle.exg",
         [=](Figure& f) {
             const V c{330, 200, 0};
             TriangleWithCentre(f, a, b, c, Orthocentre(a, b, c));
         }},
        {"Center Triangle.exg",
         [=](Figure& f) {
             const V c{330, 200, 0};
             const auto corners = f.Polygon({a, b, c});
             const V mids[] = {Mid(b, c), Mid(a, c), Mid(a, b)};
             for (int i = 0; i < 3; ++i) f.Segment(corners[size_t(i)], f.Point(mids[i]));
         }},
        {"Congruent Triangle.exg",
         [=](Figure& f) {
             f.Polygon({{100, 400, 0}, {300, 400, 0}, {160, 250, 0}});
             f.Polygon({{450, 400, 0}, {650, 400, 0}, {510, 250, 0}});
         }},
        {"Similar Triangles.exg",
         [=](Figure& f) {
             f.Polygon({{100, 400, 0}, {250, 400, 0}, {145, 290, 0}});
             f.Polygon({{400, 400, 0}, {700, 400, 0}, {490, 180, 0}});
         }},
        {"Center Symmetrical Triangles.exg",
         [=](Figure& f) {
             f.Polygon({{200, 300, 0}, {380, 300, 0}, {260, 180, 0}});
             f.Polygon({{600, 300, 0}, {420, 300, 0}, {540, 420, 0}});
             f.Point({400, 300, 0});
         }},
        {"Axisymmetric Triangles.exg",
         [=](Figure& f) {
             f.Polygon({{380, 400, 0}, {200, 400, 0}, {300, 200, 0}});
             f.Polygon({{420, 400, 0}, {600, 400, 0}, {500, 200, 0}});
             f.Segment(f.Point({400, 150, 0}), f.Point({400, 450, 0}), 0);
         }},
        {"Square.exg", [](Figure& f) { Parallelogram(f, 250, 250, 90); }},
        {"Rectangle.exg", [](Figure& f) { Parallelogram(f, 350, 200, 90); }},
        {"Parallelogram.exg", [](Figure& f) { Parallelogram(f, 300, 200, 60); }},
        {"30Degree Parallelogram.exg", [](Figure& f) { Parallelogram(f, 300, 200, 30); }},
        {"60Degree Parallelogram.exg", [](Figure& f) { Parallelogram(f, 300, 200, 60); }},
        {"60Degree Rhombus.exg", [](Figure& f) { Parallelogram(f, 250, 250, 60); }},
        {"30Degree Rhombus.exg", [](Figure& f) { Parallelogram(f, 250, 250, 30); }},
        {"\xce\xb1\xce\xb2Plane.exg",
         [](Figure& f) {
             SpacePlane(f, 0);
             SpacePlane(f, 120);
         }},
        {"ThreeLines.exg",
         [](Figure& f) {
             for (float x : {-100.f, 0.f, 100.f}) SpaceSegment(f, {x, 0, -150}, {x, 0, 150}, 0);
         }},
        {"TwoPlanes.exg",
         [](Figure& f) {
             SpacePlane(f, 0);
             SpacePlane(f, 0, 150);
         }},
        {"Skewlines.exg",
         [](Figure& f) {
             SpaceSegment(f, {-150, 0, 0}, {150, 0, 0}, 0);
             SpaceSegment(f, {0, 100, -150}, {0, 100, 150}, 0);
         }},
        {"Skewlines2.exg",
         [](Figure& f) {
             SpacePlane(f, 0);
             SpaceSegment(f, {-150, 0, -50}, {150, 0, 50});
             SpaceSegment(f, {-100, 120, 100}, {100, 120, -100});
         }},
        {"Ball.exg", [](Figure& f) { Ball(f, 120); }},
        {"cylinder.exg",
         [](Figure& f) {
             f.TurnPath({{0, -100, 0}, {100, -100, 0}, {100, 100, 0}, {0, 100, 0}});
         }},
        {"cone.exg",
         [](Figure& f) {
             f.TurnPath({{0, -130, 0}, {100, 80, 0}, {0, 80, 0}});  // the page's y grows downwards
         }},
        {"roundtable.exg",
         [](Figure& f) {
             f.TurnPath({{0, 80, 0}, {120, 80, 0}, {60, -80, 0}, {0, -80, 0}});
         }},
        // The spheres: the regular solids inscribed in a ball of radius 120, a ball inscribed in a cube, a
        // ball about a box, a ball on its tangent plane.
        {"BallHedra.exg",
         [](Figure& f) {
             Ball(f, 120);
             const float h = 120 / std::sqrt(3.f);
             Box(f, h, h, h);
         }},
        {"BallHedra2.exg",
         [](Figure& f) {
             Ball(f, 120);
             Wire(f, {{120, 0, 0}, {-120, 0, 0}, {0, 120, 0}, {0, -120, 0}, {0, 0, 120}, {0, 0, -120}},
                  120 * std::sqrt(2.f));
         }},
        {"Balltet.exg",
         [](Figure& f) {
             Ball(f, 120);
             const float h = 120 / std::sqrt(3.f);
             Wire(f, {{h, h, h}, {h, -h, -h}, {-h, h, -h}, {-h, -h, h}}, 2 * h * std::sqrt(2.f));
         }},
        {"Inscribe.exg",
         [](Figure& f) {
             Ball(f, 100);
             Box(f, 100, 100, 100);
         }},
        {"Bescribe.exg",
         [](Figure& f) {
             Ball(f, 130);
             Box(f, 100, 60, 50);
         }},
        {"BTangent.exg",
         [](Figure& f) {
             Ball(f, 100);
             f.Polygon({{-180, 100, -150}, {180, 100, -150}, {180, 100, 150}, {-180, 100, 150}});
             f.Point({0, 100, 0});  // where the ball touches the plane
         }},
        // The coordinate systems: a number line, the plane's four half axes, longer axes, the first
        // quadrant's, and three axes in space.
        {"axis.exg",
         [](Figure& f) {
             f.Coordinates({400, 300, 0}, {{0, 0, {650, 300, 0}}, {0, 1, {150, 300, 0}}});
         }},
        {"Four Coordinate.exg",
         [](Figure& f) {
             f.Coordinates({400, 300, 0}, {{0, 0, {600, 300, 0}},
                                           {1, 0, {400, 100, 0}},
                                           {0, 1, {200, 300, 0}},
                                           {1, 1, {400, 500, 0}}});
         }},
        {"Longer Coordinate.exg",
         [](Figure& f) {
             f.Coordinates(
                 {400, 300, 0},
                 {{0, 0, {750, 300, 0}}, {1, 0, {400, 40, 0}}, {0, 1, {50, 300, 0}}, {1, 1, {400, 560, 0}}});
         }},
        {"Longer Coordinate2.exg",
         [](Figure& f) {
             f.Coordinates({100, 500, 0}, {{0, 0, {750, 500, 0}}, {1, 0, {100, 40, 0}}});
         }},
        {"3D Coordniates.exg",
         [](Figure& f) {
             f.Coordinates({400, 300, 0},
                           {{0, 0, {600, 300, 0}}, {1, 0, {400, 100, 0}}, {2, 0, {400, 300, 200}}});
         }},
        {"LinePlane.exg",
         [](Figure& f) {
             SpacePlane(f, 0);
             SpaceSegment(f, {-50, -100, 0}, {50, 150, 0});
         }},
        {"DoublePlane.exg",
         [](Figure& f) {
             SpacePlane(f, 0);
             SpacePlane(f, 0, -150);
         }},
    };
    return builders;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sketchdock_examples PROGRAM_FOLDER\n");
        return 2;
    }
    int failures = 0;
    for (int category = 0; category < sketchdock::kExampleCategories; ++category) {
        for (const sketchdock::ExampleRow& row : sketchdock::ExampleRows(category)) {
            const std::string stored = std::string(sketchdock::ExampleFolder(category)) + row.file;
            const auto builder = Builders().find(row.file);
            if (builder == Builders().end()) {
                std::printf("left out (no builder): %s\n", stored.c_str());
                continue;
            }
            Figure figure;
            if (category >= 3) figure.PlaceAt({400, 300, 0});  // the solids and spheres: mid-page
            if (category >= 3 || row.file == std::string("3D Coordniates.exg")) figure.InSpace();
            builder->second(figure);
            const std::string path = os::ResolveStoredPath(argv[1], stored);
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            const std::string bytes = figure.Bytes();
            if (bytes.empty() || !os::WriteFileAtomic(path, bytes)) {
                std::fprintf(stderr, "sketchdock_examples: cannot write %s\n", path.c_str());
                ++failures;
            }
        }
    }
    return failures ? 1 : 0;
}
