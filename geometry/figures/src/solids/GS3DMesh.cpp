// The model mesh: placement, drawing, the model record and the tree of children.
#include "figcore/GS3DMesh.h"

#include <algorithm>

#include <numerant/Quaternion.h>
#include <osgl/Wgl.h>

#include "figcore/FigureStream.h"
#include "figcore/GSMaterial.h"
#include "render/StoredName.h"

// A chunk owns its vertices; triangles refer to them by index only.
sVertexChunk::~sVertexChunk() {
    for (sVertexDecl* v : vertices) delete v;
}

GMatrix4X4 GS3DMesh::defaultMatrix() {
    GMatrix3X3 turn;
    // Half a turn about the x axis, which takes (x, y, z) to (x, -y, -z) apart from rounding.
    GQuaternion(GVector3(1, 0, 0), 3.1415925f).ToRotationMatrix(turn);
    return GMatrix4X4(false) * turn;
}

GS3DMesh::GS3DMesh() : modelMatrix(defaultMatrix()), scale(1, 1, 1), position2(0, 0) { box.empty(); }

// Children, chunks and materials are all owned here, so none of these pointers may be shared with
// another model.
GS3DMesh::~GS3DMesh() {
    clearChildren();
    for (sVertexChunk* chunk : chunks) delete chunk;
    for (GSMaterial* material : materialList) delete material;
}

// ---- the tree ----

void GS3DMesh::addChild(GS3DMesh* child) {
    // Takes ownership. A child must be listed only once, because clearChildren deletes every
    // entry.
    if (child) children.push_back(child);
}

void GS3DMesh::deleteChild(GS3DMesh* child) {
    const auto it = std::find(children.begin(), children.end(), child);
    // Only direct children are searched, and a pointer that is not among them is left alone rather
    // than deleted.
    if (it == children.end()) return;
    children.erase(it);
    delete child;
}

void GS3DMesh::clearChildren() {
    for (GS3DMesh* child : children) delete child;
    children.clear();
}

GS3DMesh* GS3DMesh::findChild(const std::string& wanted) {
    if (wanted == getName()) return this;
    // Direct children are all compared before any subtree is entered, so a child named "x" wins
    // over a grandchild "x" under an earlier sibling.
    for (GS3DMesh* child : children)
        if (wanted == child->getName()) return child;
    for (GS3DMesh* child : children)
        if (GS3DMesh* found = child->findChild(wanted)) return found;
    return nullptr;
}

std::list<GS3DMesh*>& GS3DMesh::getChildren() { return children; }

bool GS3DMesh::hasGeometry() const {
    for (const sVertexChunk* chunk : chunks)
        if (!chunk->vertices.empty()) return true;
    for (const GS3DMesh* child : children)
        if (child->hasGeometry()) return true;
    return false;
}

// ---- placement ----

int GS3DMesh::InPoint(const POINT&, GObj2DInPoint*, float) const { return 0; }

// A model without geometry has no box and widens no range.
void GS3DMesh::getCenter2(GVector2& min, GVector2& max) const {
    if (!hasGeometry()) return;
    min.x = std::min(min.x, position2.x), min.y = std::min(min.y, position2.y);
    max.x = std::max(max.x, position2.x), max.y = std::max(max.y, position2.y);
}

void GS3DMesh::getCenter3(GVector3& min, GVector3& max) const {
    if (box.isEmpty()) return;
    // The box was measured with a model matrix already applied, so only scale and translation are
    // added here. A box from -1 to 1 with scale 2 and translation 10 spans 8 to 12.
    const GVector3 t = modelMatrix.GetRow3(3);
    const GVector3 lo = box.min * scale.x + t, hi = box.max * scale.x + t;
    min = GVector3(std::min(min.x, lo.x), std::min(min.y, lo.y), std::min(min.z, lo.z));
    max = GVector3(std::max(max.x, hi.x), std::max(max.y, hi.y), std::max(max.z, hi.z));
}

void GS3DMesh::calculate3DRange(GVector3& min, GVector3& max) const { getCenter3(min, max); }

GVector2 GS3DMesh::getSelfCenter2() const { return position2; }
GVector3 GS3DMesh::getSelfCenter3() const { return GVector3(position2.x, position2.y, modelMatrix(3, 2)); }

void GS3DMesh::changeXYZ(const GVector3& delta) {
    // The matrix translation and the board anchor have to move together, since the 3D range reads
    // the first and the 2D range the second.
    modelMatrix.SetRow3(3, modelMatrix.GetRow3(3) + delta);
    position2 = position2 + GVector2(delta.x, delta.y);
}

void GS3DMesh::change(const GVector2& delta, int) {
    modelMatrix(3, 0) += delta.x;
    modelMatrix(3, 1) += delta.y;
    position2 = position2 + delta;
}

void GS3DMesh::changeXZ(const GVector2& delta, int mode, int) { change(delta, mode); }

void GS3DMesh::rotateAxis(const GMatrix3X3& rotation, const GVector3&) { modelMatrix = modelMatrix * rotation; }

void GS3DMesh::scaleAllAxis(float factor, const GVector3&) {
    // The flag lets one scaling through and is then cleared, so further calls do nothing until it
    // is set again.
    if (!enableChanged) return;
    scale = scale * factor;
    setEnableChanged(false);
}

// Scaling stays uniform whatever axis is asked for; the range and centre calculations rely on that
// by reading scale.x alone.
void GS3DMesh::scaleAxis(int, float factor, const GVector3& centre) { scaleAllAxis(factor, centre); }

void GS3DMesh::makeIdentity() {
    // The translation is saved first, because the default matrix replaces the whole placement.
    const GVector3 t = modelMatrix.GetRow3(3);
    modelMatrix = defaultMatrix();
    modelMatrix.SetRow3(3, t);
}

void GS3DMesh::setCenter(const GVector2& position, const GVector3&) {
    const GVector3 c = (box.max + box.min) * 0.5f;
    modelMatrix.SetRow3(3, GVector3(c.x + position.x, c.y + position.y, c.z));
    const GVector3 e = box.max - box.min;
    const float longest = std::max({e.x, e.y, e.z});
    // Fits the longest side to 250: extents of 100, 50 and 20 give a scale of 2.5. With no
    // positive extent the old scale stays, which avoids a division by zero.
    if (longest > 0) scale = GVector3(1, 1, 1) * (250.0f / longest);
    position2 = position;
}

// The box must be measured with the old matrix before m replaces it. Only this model's own chunks
// count, and the placement is set even when there are no vertices and the result is false.
bool GS3DMesh::recalCenter(const GMatrix4X4& m, const GVector2& position, const GVector3& newScale) {
    box.empty();
    bool any = false;
    for (const sVertexChunk* chunk : chunks)
        for (const sVertexDecl* v : chunk->vertices) {
            box.add(v->position * modelMatrix);
            any = true;
        }
    const GVector3 c = any ? (box.min + box.max) * 0.5f : GVector3(0, 0, 0);
    // The anchor takes the scaled centre and the matrix the unscaled one: centre x 3, position x
    // 10 and scale 2 give 16 for the anchor and 13 for the matrix.
    position2 = GVector2(position.x + newScale.x * c.x, position.y + newScale.x * c.y);
    modelMatrix = m;
    modelMatrix.SetRow3(3, GVector3(c.x + position.x, c.y + position.y, c.z));
    scale = newScale;
    return any;
}

void GS3DMesh::calculateNormals() {
    auto normals = [](std::vector<sVertexChunk*>& list) {
        for (sVertexChunk* chunk : list)
            for (sTriangle& t : chunk->triangles) {
                const GVector3& v0 = chunk->vertices[size_t(t.index[0])]->position;
                const GVector3& v1 = chunk->vertices[size_t(t.index[1])]->position;
                const GVector3& v2 = chunk->vertices[size_t(t.index[2])]->position;
                // Follows the right-hand rule for the index order: (0, 0, 0), (1, 0, 0), (0, 1, 0)
                // gives (0, 0, 1). Indices are used unchecked and must lie within the chunk's
                // vertices.
                t.normal = (v2 - v1).Cross(v0 - v1);
                t.normal.Normalize();
            }
    };
    normals(chunks);
    for (GS3DMesh* child : children) normals(child->chunks);
}

void GS3DMesh::copyMaterial(const GS3DMesh* source) {
    if (!source) return;
    // Clones are appended to the materials already there, so each model can free its own list.
    for (const GSMaterial* material : source->materialList) materialList.push_back(material->clone());
}

// ---- drawing ----

void GS3DMesh::render3D(int mode) const {
    // Modes 0 and 1 fill with back faces culled, and mode 2 draws lines with culling off so that
    // the far side shows too. Any other mode draws nothing.
    if (mode == 0 || mode == 1) {
        glEnable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    } else if (mode == 2) {
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glLineWidth(1);
    } else {
        return;
    }
    render();
}

// Material colours are sent with alpha 1.
void GS3DMesh::renderMaterial(const GSMaterial* material) const {
    if (material->getTexture1()) {
        // White leaves the texture's colours untinted under GL's default modulation. The
        // untextured path has to switch texturing off, or a texture bound earlier would still
        // apply.
        glColor4f(1, 1, 1, 1);
        material->render();
        return;
    }
    glDisable(GL_TEXTURE_2D);
    const GVector3 c = material->getDiffuseColor();
    glColor4f(c.x, c.y, c.z, 1);
}

void GS3DMesh::drawChunk(const sVertexChunk& chunk, Pass pass) const {
    for (const sMaterialRange& range : chunk.ranges) {
        const bool lit = pass == Pass::Lit;
        if (!range.material) {
            glDisable(GL_TEXTURE_2D);
            lit ? glColor4f(0, 0, 0, 1) : glColor4f(1, 1, 1, 1);
        } else if (lit) {
            renderMaterial(range.material);
        } else {
            glDisable(GL_TEXTURE_2D);
            const GVector3& c = range.material->colour(0);
            glColor4f(c.x, c.y, c.z, 1);
        }
        // Normals and texture coordinates are sent only where a material is lit; the flat passes
        // need positions alone.
        const bool textured = lit && range.material;
        glBegin(GL_TRIANGLES);
        for (const sTriangle& t : chunk.triangles) {
            if (textured) glNormal3f(t.normal.x, t.normal.y, t.normal.z);
            for (int i : t.index) {
                const sVertexDecl* v = chunk.vertices[size_t(i)];
                if (textured && !v->texCoords.empty()) glTexCoord2f(v->texCoords[0].x, v->texCoords[0].y);
                const GVector3& p = v->position;
                // The planar passes drop one coordinate: (1, 2, 3) becomes (1, 2) for XY, (1, 3)
                // for XZ and (3, 2) for YZ.
                switch (pass) {
                    case Pass::XY: glVertex2f(p.x, p.y); break;
                    case Pass::XZ: glVertex2f(p.x, p.z); break;
                    case Pass::YZ: glVertex2f(p.z, p.y); break;
                    default: glVertex3f(p.x, p.y, p.z); break;
                }
            }
        }
        glEnd();
    }
}

void GS3DMesh::draw(Pass pass) const {
    glPushMatrix();
    glMultMatrixf(modelMatrix);
    // Coming after the matrix, the scale acts on the vertices first, so the translation is not
    // scaled. Children are drawn before the pop and therefore inherit both.
    glScalef(scale.x, scale.y, scale.z);
    for (const sVertexChunk* chunk : chunks) drawChunk(*chunk, pass);
    for (const GS3DMesh* child : children) child->draw(pass);
    glPopMatrix();
    if (pass == Pass::Lit) glDisable(GL_CULL_FACE);
}

void GS3DMesh::render() const { draw(Pass::Lit); }
void GS3DMesh::renderOnlyLine() const { render(); }
void GS3DMesh::renderPP() const { draw(Pass::Wire); }
void GS3DMesh::renderXY() const { draw(Pass::XY); }
void GS3DMesh::renderXZ() const { draw(Pass::XZ); }
void GS3DMesh::renderYZ() const { draw(Pass::YZ); }

// ---- records ----

namespace {

void writeMatrix(void* file, const GMatrix4X4& m) {
    const float* e = m;
    for (int i = 0; i < 16; ++i) figstream::writeFloat(file, e[i]);
}

}  // namespace

void GS3DMesh::writeFile(void* file, int version) {
    // readFile takes the fields back in this same order, with the GShape part last.
    writeMatrix(file, modelMatrix);
    figstream::writeFloat(file, position2.x);
    figstream::writeFloat(file, position2.y);
    figstream::writeVector(file, scale);
    figstream::writeName(file, fileName);
    GShape::writeFile(file, version);
}

void GS3DMesh::readFile(void* file, int version) {
    float* e = modelMatrix;
    for (int i = 0; i < 16; ++i) figstream::readFloat(file, e[i]);
    figstream::readFloat(file, position2.x);
    figstream::readFloat(file, position2.y);
    figstream::readVector(file, scale);
    std::string stored;
    figstream::readName(file, stored);
    if (!stored.empty() && !figcore::isBareName(stored)) {
        std::fprintf(stderr, "figcore: a model record names \"%s\", which is not a bare file name: dropped\n",
                     stored.c_str());
        // Clearing the name skips only the loading; the GShape part below is still read, so the
        // stream stays in step with the record.
        stored.clear();
    }
    fileName = stored;
    if (!stored.empty()) loadFile(stored);  // loading keeps the placement just read
    GShape::readFile(file, version);
}

// The matrix, anchor, scale and file name through a C stream.
void GS3DMesh::save(std::FILE* file) const {
    // Sixteen matrix values, two for the anchor and three for the scale make the 21 floats that
    // load() reads in one go, followed by the name's length in bytes and its characters.
    const float* e = modelMatrix;
    std::fwrite(e, sizeof(float), 16, file);
    std::fwrite(&position2.x, sizeof(float), 1, file);
    std::fwrite(&position2.y, sizeof(float), 1, file);
    const float s[3] = {scale.x, scale.y, scale.z};
    std::fwrite(s, sizeof(float), 3, file);
    const int32_t n = int32_t(fileName.size());
    std::fwrite(&n, sizeof n, 1, file);
    std::fwrite(fileName.data(), 1, fileName.size(), file);
}

void GS3DMesh::load(std::FILE* file) {
    float values[21];
    int32_t n = 0;
    // Values go into locals first, so a record cut short here leaves the model unchanged.
    if (std::fread(values, sizeof(float), 21, file) != 21 || std::fread(&n, sizeof n, 1, file) != 1) return;
    modelMatrix = GMatrix4X4(values, true);
    position2 = GVector2(values[16], values[17]);
    scale = GVector3(values[18], values[19], values[20]);
    // A negative length counts as 0 and an oversized one is capped before memory is reserved.
    std::string stored(size_t(std::clamp<int32_t>(n, 0, int32_t(kNameLimit))), '\0');
    if (std::fread(stored.data(), 1, stored.size(), file) != stored.size()) return;
    // Skips the part of the name beyond the limit, so the next read starts after the record: a
    // length 10 over the limit moves on by 10 bytes.
    if (n > int32_t(kNameLimit)) std::fseek(file, n - int32_t(kNameLimit), SEEK_CUR);
    fileName = stored;
}

GShape* GS3DMesh::clone() const {
    auto* copy = new GS3DMesh;
    // The copy gets placement and file name but no chunks, and it belongs to the caller.
    deepCopy(copy);
    return copy;
}

// No geometry: a copy is loaded again from its file name.
void GS3DMesh::deepCopy(GShape* target) const {
    GSMesh::deepCopy(target);
    auto* model = dynamic_cast<GS3DMesh*>(target);
    if (!model) return;
    model->modelMatrix = modelMatrix;
    model->position2 = position2;
    model->scale = scale;
    model->fileName = fileName;
}
