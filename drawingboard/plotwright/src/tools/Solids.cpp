// The regular solids with 4, 6, 8, 12 and 20 faces: vertex points, edge segments and coloured faces,
// all members of one owner body, placed about the cursor point with one press.
#include "tools/Tools.h"

#include <figcore/Annotations.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Meshes.h>
#include <figcore/Planes.h>
#include <figcore/Points.h>
#include <figcore/Poles.h>

#include <cmath>

namespace plotwright::tools {

namespace {

// Table coordinates are in units of 100, so the cube's edge of 2 becomes 200.
constexpr float kScale = 100.0f;
constexpr float kTilt = 1.41421356f * 0.25f;

using Edges = std::vector<std::array<int, 2>>;
using Faces = std::vector<std::vector<int>>;

// Tables are written 1-based as the vertices are named P1, P2, ...
Edges edges(std::initializer_list<std::array<int, 2>> oneBased) {
    Edges out;
    for (auto e : oneBased) out.push_back({e[0] - 1, e[1] - 1});
    return out;
}
Faces faces(std::initializer_list<std::vector<int>> oneBased) {
    Faces out;
    // Copies each face, because the elements of an initializer list are constant and the indices
    // are lowered in place.
    for (auto f : oneBased) {
        for (int& i : f) --i;
        out.push_back(f);
    }
    return out;
}

// The vertices lie at distance 1 from the centre, for example 8/9 + 1/9 = 1 for the second. The
// one with y = -1 must stay first, since makeBody takes it as the apex.
SolidTable tetrahedron() {
    const float r2 = std::sqrt(2.0f), r6 = std::sqrt(6.0f);
    return {4,
            {{0, -1, 0}, {2 * r2 / 3, 1.0f / 3, 0}, {-r2 / 3, 1.0f / 3, r6 / 3}, {-r2 / 3, 1.0f / 3, -r6 / 3}},
            edges({{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}}),
            faces({{1, 2, 3}, {1, 4, 2}, {1, 3, 4}, {2, 4, 3}}),
            {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}}};
}

// Order matters beyond the edges: makeBody takes corners 1 to 4 (y = -1) and 5 to 8 (y = 1) as the
// two ends, cubeUV treats the first two faces specially, and labelCube counts on the corner order.
SolidTable cube() {
    return {6,
            {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},
            edges({{1, 4}, {3, 4}, {3, 2}, {1, 2}, {7, 8}, {5, 8}, {5, 6}, {7, 6}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}),
            faces({{1, 2, 3, 4}, {5, 8, 7, 6}, {7, 6, 2, 3}, {1, 5, 8, 4}, {1, 2, 6, 5}, {7, 3, 4, 8}}),
            {{1, 0, 0}, {0, 1, 1}, {0, 1, 0}, {1, 0, 1}, {0, 0, 1}, {1, 1, 0}}};
}

SolidTable octahedron() {
    return {8,
            {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}},
            edges({{1, 5}, {3, 5}, {3, 1}, {3, 6}, {6, 1}, {5, 2}, {3, 2}, {6, 2}, {2, 4}, {6, 4}, {5, 4}, {4, 1}}),
            faces({{5, 1, 3}, {6, 3, 1}, {5, 3, 2}, {6, 2, 3}, {5, 2, 4}, {6, 4, 2}, {5, 4, 1}, {6, 1, 4}}),
            {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, 0.6f, 0.2f}, {0.5f, 0.2f, 0.5f}}};
}

SolidTable dodecahedron() {
    // With a = 0.577, b = 0.357 and c = 0.934, both 3a² and b² + c² equal 1, so all twenty
    // vertices lie on the unit sphere. An edge is 2b long, about 71 units after scaling.
    const float a = 1.0f / std::sqrt(3.0f);
    const float b = std::sqrt((3.0f - std::sqrt(5.0f)) / 6.0f);
    const float c = std::sqrt((3.0f + std::sqrt(5.0f)) / 6.0f);
    return {12,
            {{a, a, a}, {a, a, -a}, {a, -a, a}, {a, -a, -a}, {-a, a, a}, {-a, a, -a}, {-a, -a, a}, {-a, -a, -a},
             {b, c, 0}, {-b, c, 0}, {b, -c, 0}, {-b, -c, 0}, {c, 0, b}, {c, 0, -b}, {-c, 0, b}, {-c, 0, -b},
             {0, b, c}, {0, -b, c}, {0, b, -c}, {0, -b, -c}},
            edges({{1, 9}, {9, 10}, {10, 5}, {5, 17}, {17, 1}, {1, 13}, {13, 14}, {14, 2}, {2, 9}, {17, 18},
                   {18, 3}, {3, 13}, {2, 19}, {19, 6}, {6, 10}, {3, 11}, {11, 4}, {4, 14}, {5, 15}, {15, 7},
                   {7, 18}, {6, 16}, {16, 15}, {7, 12}, {12, 11}, {4, 20}, {20, 19}, {8, 16}, {20, 8}, {8, 12}}),
            faces({{1, 9, 10, 5, 17}, {1, 13, 14, 2, 9}, {1, 17, 18, 3, 13}, {9, 2, 19, 6, 10},
                   {13, 3, 11, 4, 14}, {17, 5, 15, 7, 18}, {10, 6, 16, 15, 5}, {7, 12, 11, 3, 18},
                   {4, 20, 19, 2, 14}, {8, 16, 6, 19, 20}, {8, 12, 7, 15, 16}, {8, 20, 4, 11, 12}}),
            {{0.5f, 1, 0.5f}, {0, 1, 0.25f}, {0, 0.25f, 0.5f}, {0.25f, 0, 0.25f}, {1, 0, 0}, {1, 0.5f, 0.25f},
             {0, 0.5f, 0}, {0, 0.25f, 0.25f}, {0.25f, 0.5f, 0.5f}, {0.5f, 0, 0}, {0.5f, 0.25f, 0},
             {0.5f, 0.5f, 0.25f}}};
}

SolidTable icosahedron() {
    // These vertices are not brought to distance 1: the edge is 2 and the radius about 1.902, so
    // the solid is drawn with edges of 200 and a radius of about 190.
    const float p = (std::sqrt(5.0f) + 1.0f) * 0.5f;
    return {20,
            {{p, 1, 0}, {-p, 1, 0}, {p, -1, 0}, {-p, -1, 0}, {1, 0, p}, {1, 0, -p}, {-1, 0, p}, {-1, 0, -p},
             {0, p, 1}, {0, -p, 1}, {0, p, -1}, {0, -p, -1}},
            edges({{1, 9}, {9, 5}, {5, 1}, {3, 10}, {10, 12}, {12, 3}, {1, 6}, {6, 11}, {11, 1}, {4, 12},
                   {10, 4}, {3, 5}, {5, 10}, {3, 1}, {12, 6}, {6, 3}, {2, 7}, {7, 9}, {9, 2}, {2, 4},
                   {4, 7}, {2, 11}, {11, 8}, {8, 2}, {8, 4}, {10, 7}, {7, 5}, {8, 12}, {11, 9}, {6, 8}}),
            faces({{1, 9, 5}, {3, 10, 12}, {1, 6, 11}, {4, 12, 10}, {3, 5, 10}, {5, 3, 1}, {3, 12, 6},
                   {6, 1, 3}, {2, 7, 9}, {7, 2, 4}, {2, 11, 8}, {8, 4, 2}, {4, 10, 7}, {9, 7, 5},
                   {4, 8, 12}, {10, 5, 7}, {1, 11, 9}, {11, 6, 8}, {2, 9, 11}, {12, 8, 6}}),
            {{1, 1, 0.390625f}, {1, 1, 0}, {0, 1, 0}, {0, 0.5f, 0.25f}, {0, 0, 0.5f}, {0.8f, 0.8f, 0.8f},
             {0.5f, 1, 0.5f}, {0, 1, 0.25f}, {0, 0.25f, 0.5f}, {1, 1, 0}, {0, 0, 0.625f}, {0.25f, 0, 0.25f},
             {1, 0, 0}, {1, 0.5f, 0.25f}, {0, 0.5f, 0}, {0, 0.25f, 0.25f}, {0.25f, 0.5f, 0.5f}, {0, 0.5f, 1},
             {0.5f, 0.5f, 0.8f}, {0.5f, 0, 1}}};
}

// The cube's picture coordinates, corner by corner; every other solid uses (0, 0).
GVector2 cubeUV(size_t face, size_t corner) {
    // Each table holds four corners, so the corner index must stay below 4.
    static const GVector2 first[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const GVector2 second[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    static const GVector2 rest[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    return (face == 0 ? first : face == 1 ? second : rest)[corner];
}

// The result keeps the table's order, so edge and face indices apply to it directly.
std::vector<GSPoint*> makeVertices(GShapeMgr& page, const SolidTable& table, const GVector3& centre) {
    std::vector<GSPoint*> points;
    for (const GVector3& v : table.vertices) {
        auto* point = static_cast<GSPoint*>(GShape::createShape(4));
        page.addShape(point, false);
        const GVector3 p = centre + v * kScale;
        point->setCoord3(p);
        // The tilted view of the space position. With the centre at the origin, corner (1, -1, 1)
        // becomes (100, -100, 100) and is drawn at about (135.4, -135.4).
        point->setCoord2(GVector2(p.x + p.z * kTilt, p.y - p.z * kTilt));
        points.push_back(point);
    }
    return points;
}

void makeEdges(GShapeMgr& page, const SolidTable& table, const std::vector<GSPoint*>& points,
               std::vector<GShape*>& made) {
    for (const auto& e : table.edges) {
        auto* edge = static_cast<GSSegLine*>(GShape::createShape(17));
        // Links run both ways: the edge knows its ends and each end lists the edge. Both ends are
        // set before updateData is called.
        edge->setPoint1(points[size_t(e[0])]);
        points[size_t(e[0])]->addRelatingShape(edge);
        edge->setPoint2(points[size_t(e[1])]);
        points[size_t(e[1])]->addRelatingShape(edge);
        page.addShape(edge, false);
        edge->updateData();
        made.push_back(edge);
    }
}

void makeFaces(GShapeMgr& page, const SolidTable& table, const std::vector<GSPoint*>& points,
               std::vector<GShape*>& made) {
    // For the solids with 4 and 6 faces the corners are added while the face is white, and the
    // table colour is set afterwards. The others have their colour from the start.
    const bool whiteFirst = table.faces <= 6;
    for (size_t f = 0; f < table.faceCorners.size(); ++f) {
        auto* face = static_cast<GSPolyPlane*>(GShape::createShape(34));
        face->setPlaneShowType(3);
        page.addShape(face, false);
        face->setColor(whiteFirst ? GVector3(1, 1, 1) : table.faceColours[f]);
        const auto& corners = table.faceCorners[f];
        for (size_t c = 0; c < corners.size(); ++c) {
            GSPoint* corner = points[size_t(corners[c])];
            face->addPoint(corner, table.faces == 6 ? cubeUV(f, c) : GVector2(0, 0), true);
            corner->addRelatingShape(face);
        }
        if (whiteFirst) face->setColor(table.faceColours[f]);
        made.push_back(face);
    }
}

// The solids with 4 and 6 faces become a pole with its ends and side count filled in. The larger
// ones get a plain type 7 body, tied to its parts only by the links buildSolid adds.
GShape* makeBody(GShapeMgr& page, const SolidTable& table, const std::vector<GSPoint*>& points) {
    if (table.faces > 6) {
        GShape* mesh = GShape::createShape(7);
        page.addShape(mesh, false);
        return mesh;
    }
    auto* pole = static_cast<GSPole*>(GShape::createShape(42));
    page.addShape(pole, false);
    if (table.faces == 4) {
        pole->addUpPoint(points[0]);
        for (size_t i = 1; i < 4; ++i) pole->addDownPoint(points[i]);
        pole->setLinNum(3);
    } else {
        for (size_t i = 0; i < 4; ++i) pole->addDownPoint(points[i]);
        for (size_t i = 4; i < 8; ++i) pole->addUpPoint(points[i]);
        pole->setLinNum(4);
    }
    return pole;
}

}  // namespace

const SolidTable& solidTable(int faces) {
    // Built once on the first call and kept, so the returned reference stays valid. An unknown
    // face count gets the empty table, which buildSolid detects by its face count of 0.
    static const SolidTable tables[] = {tetrahedron(), cube(), octahedron(), dodecahedron(), icosahedron()};
    static const SolidTable none{0, {}, {}, {}, {}};
    for (const SolidTable& t : tables)
        if (t.faces == faces) return t;
    return none;
}

// Returns vertices, edges, faces and lastly the body; for a cube that is 8 + 12 + 6 + 1 = 27
// figures. An unknown face count adds nothing to the page and returns an empty list.
std::vector<GShape*> buildSolid(GShapeMgr& page, int faces, const GVector3& centre) {
    const SolidTable& table = solidTable(faces);
    if (table.faces == 0) return {};
    const std::vector<GSPoint*> points = makeVertices(page, table, centre);
    std::vector<GShape*> made(points.begin(), points.end());
    makeEdges(page, table, points, made);
    makeFaces(page, table, points, made);
    GShape* body = makeBody(page, table, points);
    for (GShape* member : made) {
        body->addRelatingShape(member);
        member->setHost(body);
    }
    // Appended after the loop so that the body does not become a member of itself.
    made.push_back(body);
    return made;
}

void solidPress(ToolHost& host, POINT) {
    static constexpr int kFaces[] = {4, 6, 8, 12, 20};
    ToolState& state = host.tools();
    // The tool mode serves as an index, so the five solid modes must be consecutive from kSolid4
    // and in the order of this table.
    const int faces = kFaces[state.toolMode - kSolid4];
    takeSnapshot(host);
    GShapeMgr& page = *host.page();
    buildSolid(page, faces, page.getTmpSnakePoint()->getCoord3());
    // Must follow the build directly, as labelCube finds the corners by looking back from the end
    // of the page's list.
    if (faces == 6) labelCube(host);
    // Returning to selection makes one press build one solid.
    state.toolMode = kSelect;
    page.getTmpSnakePoint()->setShow(false);
    host.repaint();
}

void labelCube(ToolHost& host) {
    std::vector<GSPoint*> corners;  // P8, P7, ..., P1
    auto& list = host.page()->getShapeList();
    // Walks backwards past the body, faces and edges, which are not type 4, to the last eight free
    // points. These are the new cube's corners as long as no others were added since.
    for (auto it = list.rbegin(); it != list.rend() && corners.size() < 8; ++it)
        if ((*it)->type() == 4) corners.push_back(static_cast<GSPoint*>(*it));
    for (size_t i = 0; i < corners.size(); ++i) {
        // P8 to P5 get primed labels. Restarting the counter before P4 lets the second group count
        // from 0, so that the two ends of the cube can share letters.
        if (i == 4) host.extras().labelCounter = 0;
        const bool primed = i < 4;
        const GVector2 at = corners[i]->getCoord2();
        GSText* label = makePointLabel(host, corners[i], POINT{LONG(at.x), LONG(at.y)}, primed);
        label->setAlign(primed ? 4 : 5);
        corners[i]->reCalLabelPosition();
    }
    // Leaves the counter at 0 for whatever is labelled next.
    host.extras().labelCounter = 0;
}

}  // namespace plotwright::tools
