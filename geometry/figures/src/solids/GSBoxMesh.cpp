// The block of unit cubes: cubes and faces, gluing, the board and 3D drawing, hit test, moves, records.
#include "figcore/BoxMesh.h"

#include <numerant/Distance.h>
#include <osgl/Wgl.h>

#include <cmath>
#include <memory>

#include "figcore/FigureStream.h"
#include "figcore/Projection.h"

namespace {

// sqrt(2) / 4, about 0.3536. changeXZ carries the inverse, 2 * 1.4142135, as a literal, so a new
// tilt has to change both.
constexpr float kTilt = 1.4142135f * 0.25f;  // the oblique projection's share of z

// Corners of a cube centred on the origin with half side 1, so a side is 2 long and glued
// neighbours sit 2 apart. Corners 0 to 3 form the ring at y = -1 and 4 to 7 lie above them in the
// same order; kEdges and kFaces index into this order.
const GVector3 kCorners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                              {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                           {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
struct FaceRow {
    int corners[4];
    GVector4 colour;
    GVector3 normal;
};
// The corner order within a row matters: (p1 - p0) x (p3 - p0) points out of the cube, and
// addGrid_face builds on that. Row 2 gives (0, 0, -2) x (0, 2, 0) = (4, 0, 0), the direction of
// its normal. Back-face culling in the drawing passes depends on the same winding.
const FaceRow kFaces[6] = {
    {{0, 3, 7, 4}, {0, 0, 1, 1}, {-1, 0, 0}},      {{3, 2, 6, 7}, {0, 1, 0, 1}, {0, 0, 1}},
    {{2, 1, 5, 6}, {0.5f, 0, 0.5f, 1}, {1, 0, 0}}, {{1, 0, 4, 5}, {0, 0.5f, 0.5f, 1}, {0, 0, -1}},
    {{7, 6, 5, 4}, {0, 0.25f, 0.25f, 1}, {0, 1, 0}}, {{3, 0, 1, 2}, {0.2f, 0.2f, 0.5f, 1}, {0, -1, 0}},
};

// Linear in p, so projecting a sum equals summing the projections; that lets the block keep its
// board origin apart from the corners. (1, 1, 1) lands on about (1.354, 0.646).
GVector2 oblique(const GVector3& p) {
    return GVector2(p.x + p.z * kTilt, p.y - p.z * kTilt);
}

GVector2 sideXY(const GVector3& p) {
    return GVector2(p.x, p.y);
}
GVector2 sideXZ(const GVector3& p) {
    return GVector2(p.x, -p.z);
}
GVector2 sideZY(const GVector3& p) {
    return GVector2(-p.z, p.y);
}

// A board vertex: the 2D value at the depth of the 3D value.
void boardVertex(const GPoint* p) {
    const GVector2 v = p->getValue2();
    glVertex3f(v.x, v.y, -p->getValue3().z);
}

void spaceVertex(const GPoint* p) {
    const GVector3 v = p->getValue3();
    glVertex3f(v.x, v.y, v.z);
}

bool readFloats(FILE* file, float* out, int n) {
    for (int i = 0; i < n; ++i)
        if (std::fread(&out[i], 4, 1, file) != 1) return false;
    return true;
}

void writeFloats(FILE* file, const float* values, int n) {
    for (int i = 0; i < n; ++i) std::fwrite(&values[i], 4, 1, file);
}

// InPoint divides by the scale, so readFile and load turn away zero, negative, infinite and NaN
// values before they reach the block.
bool validScale(float scale) {
    return std::isfinite(scale) && scale > 0.0f;
}

}  // namespace

GFace::~GFace() = default;

// ---- a cube ----

GGrid::GGrid() : colour(0.8f, 0.0f, 0.8f), centre(0.0f, 0.0f, 0.0f) {
    for (int i = 0; i < 8; ++i) points.push_back(new GPoint);
    for (auto& e : kEdges) edges.push_back(new GLine(points[size_t(e[0])], points[size_t(e[1])]));
    for (int i = 0; i < 6; ++i) {
        auto* face = new GFace;
        for (int k = 0; k < 4; ++k) face->corners[k] = kFaces[i].corners[k];
        face->colour = kFaces[i].colour;
        face->normal = kFaces[i].normal;
        face->index = i;
        face->owner = this;
        faces.push_back(face);
    }
    setCenter(centre);
}

GGrid::~GGrid() {
    for (GFace* face : faces) delete face;
    for (GLine* edge : edges) delete edge;
    for (GPoint* point : points) delete point;
}

// Rewrites the corners from the table, so the cube returns to side 2 whatever its corners were
// before. A centre of (2, 0, 0) puts corner 6 at (3, 1, 1).
void GGrid::setCenter(const GVector3& value) {
    centre = value;
    for (size_t i = 0; i < 8; ++i) points[i]->setValue3(value + kCorners[i]);
}

// The offsets in kCorners cancel out, so the mean of the eight corners is the centre. Both readers
// call this to make centre agree with the corners just loaded.
void GGrid::centreFromPoints() {
    GVector3 sum(0.0f, 0.0f, 0.0f);
    for (const GPoint* point : points) sum = sum + point->getValue3();
    centre = sum / 8.0f;
}

// The board values are relative to the block's origin and in cube units; renderMesh adds the scale
// and the place on the board.
void GGrid::calCoord2() {
    for (GPoint* point : points) point->setValue2(oblique(point->getValue3()));
}

GFace* GGrid::getFace(int index) const {
    return index >= 0 && index < 6 ? faces[size_t(index)] : nullptr;
}

GPoint* GGrid::getPoint(int index) const {
    return index >= 0 && index < 8 ? points[size_t(index)] : nullptr;
}

GLine* GGrid::getEdge(int index) const {
    return index >= 0 && index < 12 ? edges[size_t(index)] : nullptr;
}

void GGrid::clearSelected() {
    for (GFace* face : faces) face->setSelected(false);
}

bool GGrid::isSelected() const {
    for (const GFace* face : faces)
        if (face->isSelected()) return true;
    return false;
}

// Works on the board values, which calCoord2 sets. The first edge nearer than the tolerance gives
// 9; a point inside a face but away from the edges gives 0.
int GGrid::InPoint(const GVector2& q, GObj2DInPoint* hit, float tolerance) const {
    GObj2DInPoint unused;
    for (const GLine* edge : edges) {
        const GSegment2 segment(edge->getPoint1()->getValue2(), edge->getPoint2()->getValue2());
        if (DistPoint2Segment2(q, segment, hit ? hit : &unused) < tolerance) return 9;
    }
    return 0;
}

// Expects a target with its eight points built, as the constructor leaves it. Faces are not
// copied, so the target keeps its own selection.
void GGrid::deepCopy(GGrid* target) const {
    target->colour = colour;
    for (size_t i = 0; i < 8; ++i) points[i]->deepCopy(target->points[i]);
    target->matrix = matrix;
    target->scaleFactors = scaleFactors;
    target->centre = centre;
}

void GGrid::writeFile(void* file, int version) {
    figstream::writeVector(file, colour);
    for (GPoint* point : points) point->writeFile(file, version);
    GMoved::writeFile(file, version);
}

void GGrid::readFile(void* file, int version) {
    figstream::readVector(file, colour);
    for (GPoint* point : points) point->readFile(file, version);
    GMoved::readFile(file, version);
    centreFromPoints();
}

void GGrid::save(FILE* file) {
    writeFloats(file, &colour.x, 3);
    for (GPoint* point : points) point->save(file);
    GMoved::save(file);
}

// No result comes back; GSBoxMesh::load finds a short record through the stream's end and error
// flags.
void GGrid::load(FILE* file) {
    readFloats(file, &colour.x, 3);
    for (GPoint* point : points) point->load(file);
    GMoved::load(file);
    centreFromPoints();
}

void GGrid::render() const {
    for (const GFace* face : faces) {
        const GVector4 c = face->isSelected() ? GVector4(1, 0, 0, 1) : face->colour;
        glColor4f(c.x, c.y, c.z, c.w);
        glBegin(GL_QUADS);
        glNormal3f(face->normal.x, face->normal.y, face->normal.z);
        for (int corner : face->corners) spaceVertex(points[size_t(corner)]);
        glEnd();
    }
}

// Sets no colour of its own, which lets render paint the outlines of all cubes in one black.
void GGrid::renderNoColor() const {
    for (const GFace* face : faces) {
        glBegin(GL_QUADS);
        for (int corner : face->corners) spaceVertex(points[size_t(corner)]);
        glEnd();
    }
}

void GGrid::render2D() const {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    for (const GFace* face : faces) {
        glBegin(GL_QUADS);
        for (int corner : face->corners) {
            const GVector2 v = points[size_t(corner)]->getValue2();
            glVertex2f(v.x, v.y);
        }
        glEnd();
    }
}

void GGrid::render2DFace() const {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (const GFace* face : faces) {
        glBegin(GL_QUADS);
        for (int corner : face->corners) boardVertex(points[size_t(corner)]);
        glEnd();
    }
}

void GGrid::render2DLine() const {
    glBegin(GL_LINES);
    for (const GLine* edge : edges) {
        boardVertex(edge->getPoint1());
        boardVertex(edge->getPoint2());
    }
    glEnd();
}

void GGrid::drawEdges(GVector2 (*map)(const GVector3&)) const {
    glBegin(GL_LINES);
    for (const GLine* edge : edges) {
        const GVector2 a = map(edge->getPoint1()->getValue3()), b = map(edge->getPoint2()->getValue3());
        glVertex2f(a.x, a.y);
        glVertex2f(b.x, b.y);
    }
    glEnd();
}

void GGrid::render3DLineXY() const {
    drawEdges(sideXY);
}
void GGrid::render3DLineXZ() const {
    drawEdges(sideXZ);
}
void GGrid::render3DLineZY() const {
    drawEdges(sideZY);
}

// ---- the block ----

GSBoxMesh::GSBoxMesh() : position(0.0f, 0.0f, 0.0f), screenPosition(0.0f, 0.0f), scale(20.0f) {
    cubes.push_back(new GGrid);
}

GSBoxMesh::~GSBoxMesh() {
    clearGrid();
}

void GSBoxMesh::clearGrid() {
    for (GGrid* cube : cubes) delete cube;
    cubes.clear();
}

// The block owns the cube from here on and deletes it in clearGrid; null is ignored.
void GSBoxMesh::addGrid(GGrid* cube) {
    if (cube) cubes.push_back(cube);
}

// Glues a new cube onto the given face. The face centre lies 1 from its cube's centre and the unit
// normal adds 1 more: for face 2 of a cube at the origin, (1, 0, 0) + (1, 0, 0) gives a centre of
// (2, 0, 0). The new cube has its face of the same index selected, so gluing onto that one carries
// the row on in the same direction.
void GSBoxMesh::addGrid_face(GFace* face) {
    if (!face || !face->owner) return;
    const GGrid* owner = face->owner;
    GVector3 p[4];
    for (int k = 0; k < 4; ++k) p[k] = owner->getPoint(face->corners[k])->getValue3();
    GVector3 n = (p[1] - p[0]).Cross(p[3] - p[0]);
    n.Normalize();
    auto* cube = new GGrid;
    cube->getFace(face->index)->setSelected(true);
    cube->setCenter((p[0] + p[2]) * 0.5f + n);
    addGrid(cube);
}

void GSBoxMesh::clearSelected() {
    for (GGrid* cube : cubes) cube->clearSelected();
}

// Removes the first selected cube and leaves other selected ones for a later call. A lone cube
// stays even when it is selected.
void GSBoxMesh::deleteSelected() {
    if (cubes.size() < 2) return;
    for (auto it = cubes.begin(); it != cubes.end(); ++it) {
        if (!(*it)->isSelected()) continue;
        delete *it;
        cubes.erase(it);
        // erase invalidates the iterator, so the loop has to end here.
        return;
    }
}

void GSBoxMesh::placeOnBoard() {
    screenPosition = oblique(position);
}

void GSBoxMesh::setCenter(const GVector3& centre) {
    position = centre;
    placeOnBoard();
}

void GSBoxMesh::calCoord2() {
    for (GGrid* cube : cubes) cube->calCoord2();
}

// Undoes the transform of renderMesh: takes off the board origin, then divides by the scale. The
// tolerance shrinks with it; at scale 20, 5 board units become 0.25 cube units.
int GSBoxMesh::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    const GVector2 q = (GVector2(float(pt.x), float(pt.y)) - screenPosition + getScallPosition()) / scale;
    for (const GGrid* cube : cubes)
        if (cube->InPoint(q, hit, tolerance / scale) == 9) return 9;
    return 0;
}

void GSBoxMesh::getCenter2(GVector2&, GVector2&) const {}

// Widens the range passed in, so min and max have to hold starting values. A cube unit counts as a
// fixed 50 here, whatever the scale: with position 0, a cube centred at x = 2 spans 50 to 150.
void GSBoxMesh::getCenter3(GVector3& min, GVector3& max) const {
    for (const GGrid* cube : cubes) {
        const GVector3 c = cube->getCenter3() * 50.0f + position;
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], c[i] - 50.0f);
            max[i] = std::max(max[i], c[i] + 50.0f);
        }
    }
}

void GSBoxMesh::calculate3DRange(GVector3& min, GVector3& max) const {
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], position[i]);
        max[i] = std::max(max[i], position[i]);
    }
}

void GSBoxMesh::changeXYZ(const GVector3& delta) {
    position += delta;
    placeOnBoard();
}

// x and y enter oblique with factor 1, so the board origin moves by the same delta without a new
// projection.
void GSBoxMesh::change(const GVector2& delta, int) {
    position.x += delta.x;
    position.y += delta.y;
    screenPosition += delta;
}

// Moves the block with y fixed, choosing x and z so that oblique(position) shifts by delta. For
// (0, 10), x grows by 10 and z falls by about 28.28; that z share is -10 across and +10 in y,
// which leaves (0, 10).
void GSBoxMesh::changeXZ(const GVector2& delta, int, int) {
    screenPosition += delta;
    position.x += delta.x + delta.y;
    position.z -= 2.0f * 1.4142135f * delta.y;
}

// A block never turns; the pass still marks it done.
void GSBoxMesh::rotateAxis(const GMatrix3X3&, const GVector3&) {
    if (enableChanged) setEnableChanged(false);
}

// Moves the origin relative to centre and resizes the cubes through scale; their corners stay as
// they are. With x = 30, a centre at 10 and factor 2, x becomes 50 and a scale of 20 becomes 40.
void GSBoxMesh::scaleAllAxis(float factor, const GVector3& centre) {
    if (!scalable()) return;
    position = (position - centre) * factor + centre;
    placeOnBoard();
    scale *= factor;
    setEnableChanged(false);
}

// The axis is ignored, so the cubes keep equal sides.
void GSBoxMesh::scaleAxis(int, float factor, const GVector3& centre) {
    scaleAllAxis(factor, centre);
}

void GSBoxMesh::renderMesh() const {
    glDisable(GL_CULL_FACE);
    glLineWidth(1.0f);
    glPushMatrix();
    const GVector2 at = screenPosition - getScallPosition();
    glTranslatef(at.x, at.y, 0.0f);
    glScalef(scale, scale, scale);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Pushing the white faces slightly back in depth lets the edges on their borders win the depth
    // test in the second pass, while edges behind a face stay hidden.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    for (const GGrid* cube : cubes) cube->render2DFace();
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (selected)
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    else
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glLineWidth(2.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_LINE_STIPPLE);
    for (const GGrid* cube : cubes) cube->render2DLine();
    glPopMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void GSBoxMesh::render() const {
    glEnable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    for (const GGrid* cube : cubes) {
        glColor4f(0.8f, 0.0f, 0.8f, 1.0f);
        cube->render();
    }
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(1.0f, -1.0f);
    glEnable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    for (const GGrid* cube : cubes) cube->renderNoColor();
    glDisable(GL_POLYGON_OFFSET_LINE);
}

void GSBoxMesh::renderXY() const {
    glPushMatrix();
    glTranslatef(position.x, position.y, 0.0f);
    glScalef(scale, scale, scale);
    for (const GGrid* cube : cubes) cube->render3DLineXY();
    glPopMatrix();
}

// The translation has to use the same (x, -z) as sideXZ. With position (10, 0, 5) and scale 20,
// corner (1, 1, 1) lands on (30, -25).
void GSBoxMesh::renderXZ() const {
    glPushMatrix();
    glTranslatef(position.x, -position.z, 0.0f);
    glScalef(scale, scale, scale);
    for (const GGrid* cube : cubes) cube->render3DLineXZ();
    glPopMatrix();
}

void GSBoxMesh::renderYZ() const {
    glPushMatrix();
    glTranslatef(-position.z, position.y, 0.0f);
    glScalef(scale, scale, scale);
    for (const GGrid* cube : cubes) cube->render3DLineZY();
    glPopMatrix();
}

void GSBoxMesh::writeFile(void* file, int version) {
    figstream::writeVector(file, position);
    figstream::writeFloat(file, screenPosition.x);
    figstream::writeFloat(file, screenPosition.y);
    figstream::writeFloat(file, scale);
    figstream::writeInt(file, int32_t(cubes.size()));
    for (GGrid* cube : cubes) cube->writeFile(file, version);
}

// A scale that is not finite and positive, or a cube count the bytes left cannot hold, fails the
// handle; the block then keeps what it had.
void GSBoxMesh::readFile(void* file, int version) {
    GVector3 at;
    GVector2 board;
    float size = 0.0f;
    int32_t count = 0;
    figstream::readVector(file, at);
    figstream::readFloat(file, board.x);
    figstream::readFloat(file, board.y);
    if (!figstream::readFloat(file, size)) return;
    if (!validScale(size)) return figstream::markFailed(file);
    if (!figstream::readCount(file, count, GGrid::kRecordBytes)) return;
    position = at;
    screenPosition = board;
    scale = size;
    clearGrid();
    for (int32_t i = 0; i < count; ++i) {
        auto* cube = new GGrid;
        addGrid(cube);
        cube->readFile(file, version);
    }
}

void GSBoxMesh::save(FILE* file) {
    writeFloats(file, &position.x, 3);
    writeFloats(file, &screenPosition.x, 2);
    writeFloats(file, &scale, 1);
    const int32_t count = int32_t(cubes.size());
    std::fwrite(&count, 4, 1, file);
    for (GGrid* cube : cubes) cube->save(file);
}

// Reads the whole block aside and swaps it in at the end, so a short file, a bad scale or a
// negative count leaves the current cubes in place. The unique_ptrs free what was read up to an
// early return. A count of 0 is accepted and empties the block.
void GSBoxMesh::load(FILE* file) {
    float head[6];
    int32_t count = 0;
    if (!readFloats(file, head, 6) || std::fread(&count, 4, 1, file) != 1) return;
    if (!validScale(head[5]) || count < 0) return;
    std::vector<std::unique_ptr<GGrid>> read;
    for (int32_t i = 0; i < count; ++i) {
        read.push_back(std::make_unique<GGrid>());
        read.back()->load(file);
        // The end flag rises only when a read goes past the end, so a file that stops right after
        // its last cube still loads. Checking inside the loop also ends it early when count
        // promises more cubes than the file holds.
        if (std::feof(file) || std::ferror(file)) return;
    }
    position = GVector3(head[0], head[1], head[2]);
    screenPosition = GVector2(head[3], head[4]);
    scale = head[5];
    clearGrid();
    for (auto& cube : read) addGrid(cube.release());
}

GShape* GSBoxMesh::clone() const {
    auto* copy = new GSBoxMesh;
    deepCopy(copy);
    return copy;
}

void GSBoxMesh::deepCopy(GShape* target) const {
    GSMesh::deepCopy(target);
    auto* block = dynamic_cast<GSBoxMesh*>(target);
    if (!block) return;
    block->scale = scale;
    block->position = position;
    block->screenPosition = screenPosition;
    // The constructor gave a fresh clone one cube, so the list is emptied before the copies go in.
    block->clearGrid();
    for (const GGrid* cube : cubes) {
        auto* copy = new GGrid;
        block->addGrid(copy);
        cube->deepCopy(copy);
    }
}

GShape* GSBoxMesh::setRelating(std::list<GShape*>& clones) const {
    return GSMesh::setRelating(clones);
}
