// The scenes of the geometry windows: the perspective scene over a render list, three orthographic
// views, and the block scene with its face picking.
#include <figcore/BoxMesh.h>
#include <figcore/GShape.h>

#include <algorithm>
#include <cmath>

#include "figbench/GWindow.h"

namespace {

// Draws the three kinds of scene and finds the block face under a pointer. Both perspective scenes
// store their size and, once a device context exists, rebuild the shared matrices here; their
// render() then multiplies the perspective and the figures' own turn onto the model matrix.
// Camera, turn and size must therefore be settled before a frame is drawn. The three-view scene
// sets up its projections anew in each frame. Face picking projects with the same matrices as the
// drawing, so it follows what is on screen.
void perspectiveResize(int w, int h, GCamera& camera, GLight& light, GSceneMatrices& matrices) {
    // Before the perspective the matrices are identities: the light stands at the viewer, the origin.
    figcore::sceneResize(
        w, h, camera, matrices, [](void* l) { static_cast<GLight*>(l)->setLightPos(GVector3(0, 0, 0)); }, &light);
    light.setLightPos(camera.eye);
}

// Called before the figures' matrix is multiplied in, so light state set here is not turned along
// with the figures.
void lit(const GLight& light) {
    glEnable(GL_LIGHTING);
    const GLfloat dim[4] = {0.1f, 0.1f, 0.1f, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dim);
    light.render();
}

}  // namespace

GPersScene::GPersScene() {
    camera.eye = GVector3(0, -5, -10);
    camera.center = GVector3(0, 0, 0);
    camera.up = GVector3(0, -1, 0);
}

GPersScene::~GPersScene() = default;

void GPersScene::resize(int w, int h) {
    width = w;
    height = h;
    // Before the window opens only the size is stored, so setRange() can be called early;
    // GWindow::createWindow() calls resize() again after the context is made.
    if (hdc) perspectiveResize(w, h, camera, light, matrices);
}

void GPersScene::setRange(const GVector3& minimum, const GVector3& maximum) {
    rangeMin = minimum;
    rangeMax = maximum;
    makeIndentity();
    // The box diagonal scales the whole framing, with 1 as its least value so that an empty box
    // still gives a usable camera. For (-1, -2, -3) to (3, 2, 1) it is about 6.93: the centre is
    // (1, 0, -1), the eye lies near (1, -5.2, -11.4), zNear is 0.73 and zFar 69.3.
    const float d = std::max((maximum - minimum).Length(), 1.0f);
    camera.center = (minimum + maximum) * 0.5f;
    camera.zFar = 10 * d;
    // For small boxes the first term is negative, -0.75 at d = 1; d / 100 keeps the near plane
    // positive.
    camera.zNear = std::max(0.25f * d - 1, d / 100);
    camera.eye = camera.center;
    camera.eye.z -= 1.5f * d;
    camera.eye.y -= 0.75f * d;
    camera.up = GVector3(0, -1, 0);
    resize(width, height);
}

void GPersScene::dragTurn(int dx, int dy) {
    const GVector3 centre = (rangeMin + rangeMax) * 0.5f;
    // Angles are radians at 0.01 per pixel, so a 20 pixel drag turns by 0.2, about 11.5 degrees.
    // Sideways movement turns about the vertical axis and up or down movement about the horizontal
    // one.
    if (dx) rotatePoint(centre, GVector3(0, 1, 0), float(dx) * 0.01f, false);
    if (dy) rotatePoint(centre, GVector3(1, 0, 0), float(dy) * 0.01f, false);
}

void GPersScene::animateStep() {
    // Size times rate is in degrees: 1 times 1 gives about 0.01745 radians, a full turn in 360
    // steps. A negative product turns the other way.
    const float step = Global_getAniSize() * animationRate * 3.14159265f / 180.0f;
    animationAngle += step;
    rotatePoint((rangeMin + rangeMax) * 0.5f, GVector3(0, 1, 0), step, false);
}

void GPersScene::render() const {
    ClearScreen();
    lit(light);
    glPushMatrix();
    glMultMatrixf(matrices.perspective);
    // The matrix multiplied last acts on the vertices first, so figures are turned before the
    // camera's perspective applies.
    glMultMatrixf(const_cast<GPersScene*>(this)->getMatrix());
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    for (GShape* figure : renderList) figure->render3D(0);
    glPopMatrix();
    glDisable(GL_LIGHTING);
    SwapBuffers(hdc);
}

G3ViewScene::G3ViewScene() = default;
G3ViewScene::~G3ViewScene() = default;

// Front (x, y), side (z, y) and top (x, z) views side by side, each over a third of the window, 50
// page pixels to a unit as on the board.
void G3ViewScene::render() const {
    ClearScreen();
    glDisable(GL_LIGHTING);
    // At least one pixel, so a very narrow window does not give glOrtho an empty width. A width of
    // 640 gives thirds of 213 and leaves one column unused.
    const int third = std::max(width / 3, 1);
    for (int view = 0; view < 3; ++view) {
        glViewport(third * view, 0, third, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const float half = float(third) * 0.5f, halfH = float(height) * 0.5f;
        // Bottom is the positive half, so y grows downwards, and one unit covers one pixel.
        glOrtho(-half, half, halfH, -halfH, -100000, 100000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // A quarter turn about y carries (x, y, z) to (z, y, -x); the one about x carries it to
        // (x, -z, y).
        if (view == 1) glRotatef(90, 0, 1, 0);
        if (view == 2) glRotatef(90, 1, 0, 0);
        // Issued last and so applied first: the centre moves to the origin before the view's
        // rotation and lands in the middle of each third.
        glTranslatef(-center.x, -center.y, -center.z);
        for (GShape* figure : renderList) figure->render3D(2);
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SwapBuffers(hdc);
}

GBoxScene::GBoxScene() {
    camera.eye = GVector3(10, -10, -20);
    camera.center = GVector3(0, 0, 0);
    camera.up = GVector3(0, -1, 0);
}

GBoxScene::~GBoxScene() = default;

void GBoxScene::resize(int w, int h) {
    width = w;
    height = h;
    if (hdc) perspectiveResize(w, h, camera, light, matrices);
}

void GBoxScene::render() const {
    ClearScreen();
    lit(light);
    glPushMatrix();
    glMultMatrixf(matrices.perspective);
    glMultMatrixf(const_cast<GBoxScene*>(this)->getMatrix());
    if (cube)
        for (GGrid* grid : cube->getGridList()) grid->render();
    glPopMatrix();
    glDisable(GL_LIGHTING);
    SwapBuffers(hdc);
}

// Projects each face's corners with the scene's matrices; the face whose quad holds the point and whose
// centre lies nearest the eye wins.
GFace* GBoxScene::faceAt(POINT pt) const {
    if (!cube) return nullptr;
    GFace* best = nullptr;
    // Window depths between the near and far planes run from 0 to 1, so 2 loses to a face in view.
    double bestDepth = 2;
    const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (GGrid* grid : cube->getGridList()) {
        // Block placement, then the scene's turn, then the perspective. As the perspective is
        // already in this product, gluProject gets an identity projection.
        GMatrix4X4 world = grid->getMatrix() * const_cast<GBoxScene*>(this)->getMatrix() * matrices.perspective;
        GLdouble model[16];
        for (int i = 0; i < 16; ++i) model[i] = static_cast<float*>(world)[i];
        for (int f = 0; f < 6; ++f) {
            GFace* face = grid->getFace(f);
            if (!face) continue;
            double xs[4], ys[4], depth = 0;
            for (int k = 0; k < 4; ++k) {
                const GPoint* corner = grid->getPoint(face->corners[k]);
                const GVector3 p = corner ? corner->getValue3() : GVector3();
                GLdouble wx = 0, wy = 0, wz = 0;
                gluProject(p.x, p.y, p.z, model, identity, matrices.viewport, &wx, &wy, &wz);
                xs[k] = wx;
                // gluProject measures y from the bottom and client points from the top: in a
                // height of 480, 470 becomes 10.
                ys[k] = matrices.viewport[3] - wy;
                depth += wz / 4;
            }
            // Inside a convex quad: the point is on the same side of every edge.
            int positive = 0, negative = 0;
            for (int k = 0; k < 4; ++k) {
                const int n = (k + 1) % 4;
                // For corners (0, 0), (10, 0), (10, 10), (0, 10) the point (5, 5) gives 50 at each
                // edge and is inside; (15, 5) gives both signs and is outside. A zero, on an edge
                // line, counts for neither sign.
                const double cross = (xs[n] - xs[k]) * (pt.y - ys[k]) - (ys[n] - ys[k]) * (pt.x - xs[k]);
                positive += cross > 0;
                negative += cross < 0;
            }
            // Either winding is accepted, so faces turned away match too, and the smaller mean
            // depth picks the front one.
            if ((positive == 0 || negative == 0) && depth < bestDepth) {
                bestDepth = depth;
                best = face;
            }
        }
    }
    return best;
}
