/*
 * Sets up and draws two kinds of scene and turns window points into rays and back. sceneResize
 * computes the pixel and perspective matrices once and stores them with the viewport; drawing
 * multiplies them in, and picking projects through the same stored state, so resize must have run
 * with a device context before either. A frame clears, draws and then swaps buffers. Flat drawing
 * goes between beginPixels, which pushes the pixel matrix, and a glPopMatrix in the caller.
 */
#include "figcore/Scenes.h"

#include <algorithm>
#include <cmath>
#include <numerant/Intersect.h>

#include "figcore/GS3DMesh.h"
#include "figcore/GShapeMgr.h"

namespace {

// projection x model-view as GL means it, held so that glMultMatrixf takes it as it stands.
GMatrix4X4 readProduct() {
    float projection[16], modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    // For row vectors the transform applied first stands on the left, so the model-view comes
    // before the projection.
    return GMatrix4X4(modelView, true) * GMatrix4X4(projection, true);
}

// Ends in model-view mode; the pushes, pops and multiplications that follow act on that stack.
void identities() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void smoothBlend() {
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPointSize(9);
}

// The flat part of a frame: no texture, light, culling or depth, the pixel matrix pushed, pictures first.
void beginPixels(const GSceneMatrices& m, const GShapeMgr* document) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Still pushed on return: the caller pops it after its flat drawing.
    glPushMatrix();
    glMultMatrixf(m.pixel);
    if (document) document->render2DImage();
}

void line(float x0, float y0, float x1, float y1) {
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
}

// A window point at depth z in the stored picking state; y from the top of the window.
GVector3 unproject(const GSceneMatrices& m, float x, float y, double z) {
    // GL counts window rows from the bottom: in a viewport 600 high, y = 0 becomes 599 and y = 599
    // becomes 0.
    const double yw = double(m.viewport[3] - int(y) - 1);
    // Remains the origin if gluUnProject cannot invert the matrices.
    GLdouble p[3] = {0, 0, 0};
    gluUnProject(x, yw, z, m.modelView, m.projection, m.viewport, &p[0], &p[1], &p[2]);
    return GVector3(float(p[0]), float(p[1]), float(p[2]));
}

// Row vectors: the point with the translation row added.
GVector3 placed(const GVector3& p, const GMatrix4X4& m) {
    return p * m + m.GetRow3(3);
}

}  // namespace

// Both matrices are built on the model-view stack while the projection stays the identity. The
// stored modelView thus holds the whole perspective product, which suits gluProject and
// gluUnProject, as they apply the two one after the other. Afterwards both GL matrices are the
// identity again, and a frame multiplies in the one it needs.
void figcore::sceneResize(int width, int height, const GCamera& camera, GSceneMatrices& out,
                          void (*beforePerspective)(void*), void* context) {
    glViewport(0, 0, width, height);
    identities();
    glPushMatrix();
    // Bottom is the height and top is 0, so drawing coordinates are pixels with y growing
    // downwards.
    glOrtho(0, width, height, 0, -2000, 2000);
    out.pixel = readProduct();
    glPopMatrix();
    // Called between the two set-ups, with both matrices at the identity.
    if (beforePerspective) beforePerspective(context);
    glPushMatrix();
    // A window without height gets the ratio 1 instead of a division by zero.
    gluPerspective(camera.fovy, height > 0 ? double(width) / double(height) : 1.0, camera.zNear, camera.zFar);
    gluLookAt(camera.eye.x, camera.eye.y, camera.eye.z, camera.center.x, camera.center.y, camera.center.z,
              camera.up.x, camera.up.y, camera.up.z);
    out.perspective = readProduct();
    glGetIntegerv(GL_VIEWPORT, out.viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, out.projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, out.modelView);
    glPopMatrix();
    identities();
}

// ---- the oblique scene ----

GTiltedScene::GTiltedScene() : shapeMgr(nullptr), showType(0), gridXY(false), gridXZ(false) {}

GTiltedScene::~GTiltedScene() = default;

void GTiltedScene::resize(int w, int h) {
    width = w;
    height = h;
    // The size is remembered even without a device context, but the matrices wait for a later
    // resize.
    if (!hdc) return;
    figcore::sceneResize(w, h, camera, matrices, nullptr, nullptr);
}

void GTiltedScene::ClearScreen() const {
    const GVector3 back = shapeMgr ? shapeMgr->getBackColor() : GVector3(1, 1, 1);
    glClearColor(back.x, back.y, back.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    const GLfloat white[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
}

void GTiltedScene::render() const {
    drawFrame();
    SwapBuffers(hdc);
}

void GTiltedScene::renderWithin(const RECT& box, std::function<bool(const GShape*)> keep) const {
    // An inverted box becomes an empty one, since glScissor refuses negative sizes.
    const int w = std::max(0, int(box.right - box.left)), h = std::max(0, int(box.bottom - box.top));
    glEnable(GL_SCISSOR_TEST);
    // The scissor counts from the bottom edge: at height 600, a box from 150 to 200 starts at 400
    // and is 50 high. It limits the clearing in drawFrame as well as the drawing.
    glScissor(box.left, height - box.bottom, w, h);
    {
        // The filter lives for this block, so it is gone before the buffers are swapped.
        const GPaintFilter filter(std::move(keep));
        drawFrame();
    }
    glDisable(GL_SCISSOR_TEST);
    SwapBuffers(hdc);
}

// The depth test is off, so the order is the layering: pictures lowest, then the grids, then the
// figures.
void GTiltedScene::drawFrame() const {
    ClearScreen();
    beginPixels(matrices, shapeMgr);
    glDisable(GL_DITHER);
    if (gridXZ) {
        glLineWidth(1);
        glDisable(GL_LINE_STIPPLE);
        RenderGridXZ();
    }
    if (gridXY) {
        glLineWidth(1);
        glDisable(GL_LINE_STIPPLE);
        RenderGridXY();
    }
    if (shapeMgr) shapeMgr->renderGrid();
    smoothBlend();
    if (shapeMgr) {
        shapeMgr->renderSpoor();
        shapeMgr->render2D(showType);
    }
    glPopMatrix();
}

void GTiltedScene::RenderGridXY() const {
    // The centre in whole pixels. Lines go out from it in steps of 50 and are mirrored to the
    // other side: at height 600, hy is 300 and k runs from 1 to 5, giving rows 250 to 50 and 350
    // to 550.
    const int hx = int(float(width) * 0.5f), hy = int(float(height) * 0.5f);
    const float w = float(width), h = float(height);
    glBegin(GL_LINES);
    glColor4f(0, 0, 0, 1);
    line(float(hx), 0, float(hx), h);
    line(0, float(hy), w, float(hy));
    glColor4f(0.5f, 0.5f, 0.5f, 1);
    for (int k = 1; hy - 50 * k > 0; ++k) {
        line(0, float(hy - 50 * k), w, float(hy - 50 * k));
        line(0, float(hy + 50 * k), w, float(hy + 50 * k));
    }
    for (int k = 1; hx - 50 * k > 0; ++k) {
        line(float(hx - 50 * k), 0, float(hx - 50 * k), h);
        line(float(hx + 50 * k), 0, float(hx + 50 * k), h);
    }
    glEnd();
}

// The XZ plane drawn obliquely: a unit of depth moves √2/4 right and up.
void GTiltedScene::RenderGridXZ() const {
    const int hx = int(float(width) * 0.5f), hy = int(float(height) * 0.5f);
    const float w = float(width), h = float(height), yc = float(height) * 0.5f;
    // How far the slanted lines reach each way from the middle row. At height 600 it is 424, more
    // than the 300 to the edge, so they cross the full height.
    const int m = int(std::sqrt(2.0f) * float(height) * 0.5f);
    // The row spacing for 50 units of depth: 50 · √2/4 = 12.5 · √2, about 17.7 pixels.
    const float d = 12.5f * std::sqrt(2.0f);
    glBegin(GL_LINES);
    glColor4f(0, 0, 0, 1);
    line(float(hx), 0, float(hx), h);
    // Short marks on the vertical axis every 50 pixels, starting with the centre.
    for (int k = 0; yc - 50.0f * float(k) > 0; ++k) {
        line(float(hx - 5), yc - 50.0f * float(k), float(hx + 5), yc - 50.0f * float(k));
        line(float(hx - 5), yc + 50.0f * float(k), float(hx + 5), yc + 50.0f * float(k));
    }
    line(float(hx + m), float(hy - m), float(hx - m), float(hy + m));
    line(0, yc, w, yc);
    glColor4f(0.8f, 0.8f, 0.8f, 1);
    for (int k = 1; yc - d * float(k) > 0; ++k) {
        line(0, yc - d * float(k), w, yc - d * float(k));
        line(0, yc + d * float(k), w, yc + d * float(k));
    }
    // Goes on past the left edge, because a slanted line whose middle lies outside can still cross
    // the window. At width 800, hx is 400 and k ends at 13, with a middle at −250.
    for (int k = 1; hx - 50 * k > -300; ++k)
        for (const int c : {hx - 50 * k, hx + 50 * k}) line(float(c + m), float(hy - m), float(c - m), float(hy + m));
    glEnd();
}

// A ray parallel to the plane meets it nowhere: the plane point stands for it.
GVector3 GTiltedScene::ptToVector(const GVector2& point, const GVector3& normal, const GVector3& planePoint) {
    // Depth 0 is the near plane and 1 the far plane; the two points give the line of sight.
    const GVector3 p0 = unproject(matrices, point.x, point.y, 0.0);
    GVector3 u = unproject(matrices, point.x, point.y, 1.0) - p0;
    u.Normalize();
    const float denominator = u.Dot(normal);
    // The limit grows with the normal's length, so a normal that is not of unit length gets the
    // same test. A zero normal ends here too.
    if (std::fabs(denominator) <= 1e-6f * normal.Length()) return planePoint;
    // For the plane z = 5 with normal (0, 0, 1), p0 at z = −3 and u = (0, 0, 1), t is (5 + 3) / 1
    // = 8, and the point lands at z = 5.
    const float t = (normal.Dot(planePoint) - p0.Dot(normal)) / denominator;
    return p0 + u * t;
}

// The reverse of unproject: y is cut to a whole pixel and counted from the top again, while x
// keeps its fraction. The third value is the window depth.
GVector3 GTiltedScene::vectorToPt(const GVector3& v) {
    GLdouble w[3] = {0, 0, 0};
    gluProject(v.x, v.y, v.z, matrices.modelView, matrices.projection, matrices.viewport, &w[0], &w[1], &w[2]);
    return GVector3(float(w[0]), float(matrices.viewport[3] - int(w[1]) - 1), float(w[2]));
}

// The direction is not normalised: it spans from the near to the far plane.
void GTiltedScene::getRayFromScreen(float x, float y, GVector3& direction, GVector3& origin) const {
    direction = unproject(matrices, x, y, 1.0) - unproject(matrices, x, y, 0.0);
    origin = camera.eye;
}

GS3DMesh* GTiltedScene::mouseIntersect(float x, float y, int allHits) {
    if (!shapeMgr) return nullptr;
    std::vector<GS3DMesh*> hits, models;
    std::vector<float> distances;
    const std::list<GShape*> figures = shapeMgr->getShapeList();
    for (GShape* figure : figures) {
        auto* model = dynamic_cast<GS3DMesh*>(figure);
        // Only meshes whose type is 40 take part.
        if (!model || figure->type() != 40) continue;
        const GVector3 s = model->getScale();
        GMatrix4X4 scale(false);
        scale(0, 0) = s.x, scale(1, 1) = s.y, scale(2, 2) = s.z;
        // Row vectors: the scale acts first, then the model's own matrix.
        const GMatrix4X4 world = scale * model->getMatrix();
        const GMatrix4X4 inverse = world.Inverse();
        // The picking ray runs along z in pixel space and is taken into the model's space, which
        // saves transforming each triangle. A direction gets no translation, so the product is
        // used without placed; the origin below needs it.
        GVector3 direction = GVector3(0, 0, 1) * inverse;
        direction.Normalize();
        const GVector3 origin = placed(GVector3(x, y, 0), inverse);
        if (mouseIntersectNode(model, x, y, allHits, hits, distances, direction, origin, world))
            models.push_back(model);
    }
    if (distances.empty()) return nullptr;
    size_t best = 0;
    for (size_t i = 1; i < distances.size(); ++i)
        if (distances[i] < distances[best]) best = i;
    // With allHits zero, each model hit adds one entry to hits, distances and models, so best fits
    // all three and the whole model is returned. Otherwise mouseIntersectNode returns false,
    // models stays empty, and the child mesh is returned.
    if (allHits || best >= models.size()) return hits[best];
    return models[best];
}

bool GTiltedScene::mouseIntersectNode(GS3DMesh* mesh, float, float, int allHits, std::vector<GS3DMesh*>& hits,
                                      std::vector<float>& distances, const GVector3& direction,
                                      const GVector3& origin, const GMatrix4X4& world) {
    // Tests the chunks of the direct children. With allHits set, each chunk adds at most its first
    // hit triangle; with it zero, the first hit ends the search of this model.
    const std::list<GS3DMesh*> children = mesh->getChildren();
    const GVector3 from = placed(origin, world);
    for (GS3DMesh* child : children) {
        for (const sVertexChunk* chunk : child->getChunks()) {
            for (const sTriangle& t : chunk->triangles) {
                const auto corner = [&](int k) { return chunk->vertices[size_t(t.index[k])]->position; };
                GVector3 point;
                float along = 0, u = 0, v = 0;
                if (!IntersectTriangle(direction, origin, corner(0), corner(1), corner(2), point, along, u, v))
                    continue;
                hits.push_back(child);
                // Measured in world space, because distances in the spaces of differently scaled
                // models cannot be compared: 3 units in a model scaled by 2 are 6 here.
                distances.push_back((placed(point, world) - from).Length());
                if (!allHits) return true;
                break;
            }
        }
    }
    return false;
}

// ---- the perspective scene ----

TarnwickScene::TarnwickScene() : shapeMgr(nullptr), rangeMin(0, 0, 0), rangeMax(0, 0, 0) {}

TarnwickScene::~TarnwickScene() = default;

void TarnwickScene::resize(int w, int h) {
    width = w;
    height = h;
    if (!hdc) return;
    figcore::sceneResize(
        w, h, camera, matrices,
        [](void* self) {
            // The lambda captures nothing, as a plain function pointer requires, so the scene
            // comes through the context argument.
            auto* scene = static_cast<TarnwickScene*>(self);
            scene->light.setLightPos(scene->camera.eye);
        },
        this);
}

// A box of no size leaves the camera where it was; the near plane stays in front of the eye.
void TarnwickScene::setRange(const GVector3& minimum, const GVector3& maximum) {
    rangeMin = minimum;
    rangeMax = maximum;
    makeIndentity();
    const float d = (maximum - minimum).Length();
    if (d > 0) {
        camera.center = (minimum + maximum) * 0.5f;
        camera.zFar = 10 * d;
        // A quarter of the diagonal less one, but at least a hundredth of it: d = 100 gives 24,
        // while d = 2 gives 0.02 instead of −0.5.
        camera.zNear = std::max(0.25f * d - 1, d / 100);
        camera.eye = camera.center;
        // With the next line this puts the eye about 1.68 d from the centre, outside the box,
        // whose corners are d / 2 from it.
        camera.eye.z -= 1.5f * d;
        camera.eye.y -= 0.75f * d;
    }
    // The stored matrices follow the camera only through resize.
    resize(width, height);
}

void TarnwickScene::render3D(int mode) const {
    ClearScreen();
    glEnable(GL_LIGHTING);
    const GLfloat dim[4] = {0.1f, 0.1f, 0.1f, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dim);
    light.render();
    glPushMatrix();
    // The scene's own matrix is multiplied in second, so it acts on the points first, before the
    // perspective.
    glMultMatrixf(matrices.perspective);
    glMultMatrixf(matrix);
    // Modes 2 and 3 draw edges only and count the other winding as the front.
    if (mode == 2 || mode == 3) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glFrontFace(GL_CCW);
    } else {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glFrontFace(GL_CW);
    }
    if (shapeMgr) shapeMgr->renderTarnwick3D();
    glPopMatrix();
    // Light and depth test go off here, so the flat drawing lies over the solid one.
    beginPixels(matrices, shapeMgr);
    glLineWidth(1);
    glDisable(GL_LINE_STIPPLE);
    smoothBlend();
    if (shapeMgr) shapeMgr->renderTarnwick2D();
    glPopMatrix();
    SwapBuffers(hdc);
}
