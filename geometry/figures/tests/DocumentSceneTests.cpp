// The oblique and the perspective document scenes: matrices, grids, background, screen/3D conversions,
// model picking, camera framing and the state a perspective frame leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <osui/Window.h>

#include "GlFeedback.h"
#include "GlWindow.h"
#include "figcore/GS3DMesh.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"
#include "figcore/Scenes.h"

namespace {

// A scene of kind T on a window of its own, with its context current through the test.
template <class T>
struct OwnWindow {
    // The window has to exist before the scene is initialised on its handle, and the context is
    // current only after that. A popup has no frame, so window and client pixels agree.
    OwnWindow() {
        window.CreateEx(0, nullptr, L"document scene", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
        scene.init(window.m_hWnd);
        scene.makeCurrent();
    }
    // The context is released while its window still exists.
    ~OwnWindow() {
        scene.releaseCurrent();
        window.DestroyWindow();
    }
    uint32_t at(int x, int y) const { return osui::GrabWindowPixels(window.m_hWnd).At(x, y) & 0xFFFFFF; }
    // Counts exact matches in one grab of the window; the right and bottom edges of the rectangle
    // are left out.
    int count(uint32_t rgb, RECT r) const {
        const osui::Pixels px = osui::GrabWindowPixels(window.m_hWnd);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += (px.At(x, y) & 0xFFFFFF) == rgb;
        return n;
    }
    CWnd window;
    T scene;
};

// Makes the two grid methods callable from the tests, so a grid can be drawn without a whole
// frame.
struct Tilted : GTiltedScene {
    using GTiltedScene::RenderGridXY;
    using GTiltedScene::RenderGridXZ;
};

class DocumentScenes : public figtest::GlTest {};

TEST_F(DocumentScenes, TiltedFrameShowsTheGridOnTheBackground) {
    OwnWindow<Tilted> w;
    GShapeMgr document;
    document.setBackColor(GVector3(0, 0, 1));
    w.scene.setShapeManager(&document);
    w.scene.setShowGridXY(true);
    w.scene.resize(800, 600);
    w.scene.render();
    // The axes cross at the centre (400, 300). These strips are five pixels wide around an axis
    // and lie away from the crossing, so they find it even if rasterising shifts it by a pixel.
    EXPECT_GT(w.count(0x000000, RECT{398, 120, 403, 130}), 0);  // the cross
    EXPECT_GT(w.count(0x000000, RECT{120, 298, 130, 303}), 0);
    EXPECT_GT(w.count(0x808080, RECT{348, 10, 353, 20}), 0);  // grey every 50 pixels from the centre
    EXPECT_GT(w.count(0x808080, RECT{10, 248, 20, 253}), 0);
    // This square lies strictly between the lines at 350 and 400 across and 250 and 300 down, so
    // no grey may appear in it.
    EXPECT_EQ(w.count(0x808080, RECT{360, 260, 390, 290}), 0);
    EXPECT_EQ(w.at(375, 275), 0x0000FFu);  // between the lines: the document's background
    GLint identity[2] = {};
    // The value read is the matrix mode: a frame has to leave the modelview stack selected.
    glGetIntegerv(GL_MATRIX_MODE, identity);
    EXPECT_EQ(identity[0], GL_MODELVIEW);
}

TEST_F(DocumentScenes, TiltedFrameDrawsTheDocumentOverTheGrid) {
    OwnWindow<Tilted> w;
    // Canvas size and scroll are shared state, so they are fixed before the point is projected and
    // values left by another test have no say.
    setCanvsSize(800, 600);
    setScallPosition(GVector2(0, 0));
    GShapeMgr document;
    auto* p = new GSPoint;
    p->setPersType(2);
    p->setCoord3(GVector3(210, 160, 0));
    p->reCalCoord2();
    document.addShape(p, false);
    // A selected point is filled red, which sets it apart from the grid and the background.
    p->setSelected(true, 9);
    w.scene.setShapeManager(&document);
    w.scene.setShowGridXZ(true);
    w.scene.resize(800, 600);
    w.scene.render();
    const GVector2 at = p->getCoord2();
    int red = 0;
    // The position is cut to whole pixels and edges are blended, so a 7 by 7 neighbourhood is
    // searched for a clearly red pixel instead of testing one exact colour.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const uint32_t c = w.at(int(at.x) + dx, int(at.y) + dy);
            red += (c >> 16 & 0xFF) > 0xC0 && (c >> 8 & 0xFF) < 0x40 && (c & 0xFF) < 0x40;
        }
    EXPECT_GT(red, 0) << at.x << " " << at.y;
}

TEST_F(DocumentScenes, GridLineCountsBySize) {
    OwnWindow<Tilted> w;
    struct Case {
        int width, height;
        int xyLines, xyHorizontal;
    } cases[] = {{800, 600, 26, 11}, {200, 100, 4, 1}};
    for (const Case& c : cases) {
        w.scene.resize(c.width, c.height);
        const figtest::Feedback fb = figtest::feedbackOf([&] {
            // The grid is called without a frame around it, so the pixel matrix is applied here;
            // push and pop let the next size start from the same stack.
            glPushMatrix();
            glMultMatrixf(w.scene.getMatrices().pixel);
            w.scene.RenderGridXY();
            glPopMatrix();
        });
        EXPECT_EQ(fb.lines, c.xyLines) << c.width;
        int horizontal = 0;
        // Feedback lists two vertices per line, and a level line has the same y at both. Testing i
        // + 1 also keeps an empty list from wrapping around.
        for (size_t i = 0; i + 1 < fb.vertices.size(); i += 2)
            horizontal += fb.vertices[i].y == fb.vertices[i + 1].y;
        EXPECT_EQ(horizontal, c.xyHorizontal) << c.width;
    }
    // The XZ grid: axis, ticks (the centre one twice), depth axis, horizontal axis, then its lines.
    w.scene.resize(800, 600);
    const figtest::Feedback xz = figtest::feedbackOf([&] {
        glPushMatrix();
        glMultMatrixf(w.scene.getMatrices().pixel);
        w.scene.RenderGridXZ();
        glPopMatrix();
    });
    // Only a lower bound: three axes and 2 * 6 ticks make 15, so at least one more line has to
    // come from the grid itself.
    EXPECT_GT(xz.lines, 3 + 2 * 6);
}

TEST_F(DocumentScenes, ScreenAndSpaceConvertBothWays) {
    OwnWindow<Tilted> w;
    w.scene.resize(800, 600);
    // The plane z = 0 is given by its normal and a point on it; the point found there must project
    // back to the pixel it came from.
    const GVector3 onPlane = w.scene.ptToVector(GVector2(300, 200), GVector3(0, 0, 1), GVector3(0, 0, 0));
    EXPECT_NEAR(onPlane.z, 0, 1e-3);
    const GVector3 back = w.scene.vectorToPt(onPlane);
    EXPECT_NEAR(back.x, 300, 0.5);
    EXPECT_NEAR(back.y, 200, 1.0);  // the window row is truncated
    GVector3 direction, origin;
    w.scene.getRayFromScreen(400, 300, direction, origin);
    EXPECT_EQ(origin, GVector3(0, 0, 20));
    EXPECT_NEAR(direction.Length(), 96, 0.5);  // near 4 to far 100 along the view
    // A plane the ray runs along: the plane point.
    w.scene.getRayFromScreen(300, 200, direction, origin);
    // For a ray (x, y, z) this gives (0, z, -y), whose dot product with the ray is yz - zy = 0.
    // Used as a normal it makes the plane parallel to the ray, so there is no crossing to divide
    // out.
    const GVector3 along = direction.Cross(GVector3(1, 0, 0));
    EXPECT_EQ(w.scene.ptToVector(GVector2(300, 200), along, GVector3(7, 8, 9)), GVector3(7, 8, 9));
}

// A model whose one child holds the triangle (0,0)-(200,0)-(0,200), placed at depth z.
GS3DMesh* model(float z) {
    // The root carries the placing and the child the geometry, so picking has to apply the
    // parent's matrix to reach the triangle. The caller takes over the root.
    auto* root = new GS3DMesh;
    GMatrix4X4 m(false);
    m(3, 2) = z;
    root->setMatrix(m);
    auto* child = new GS3DMesh;
    auto* chunk = new sVertexChunk;
    for (GVector3 p : {GVector3(0, 0, 0), GVector3(200, 0, 0), GVector3(0, 200, 0)}) {
        auto* v = new sVertexDecl;
        v->position = p;
        chunk->vertices.push_back(v);
    }
    chunk->triangles.push_back(sTriangle{{0, 1, 2}, GVector3(0, 0, 1)});
    child->getChunks().push_back(chunk);
    root->addChild(child);
    return root;
}

TEST(DocumentScenePicking, NearerModelWinsTheEarlierOnATieAndAllHitsGivesTheChild) {
    struct Case {
        float zA, zB;
        int winner;  // 0 A, 1 B
    } cases[] = {{10, -5, 1}, {-5, 10, 0}, {7, -7, 0}};
    for (const Case& c : cases) {
        GShapeMgr document;
        GS3DMesh* a = model(c.zA);
        GS3DMesh* b = model(c.zB);
        document.addShape(a, false);
        document.addShape(b, false);
        // Picking works here on a scene that was never given a window or a context.
        GTiltedScene scene;
        scene.setShapeManager(&document);
        GS3DMesh* winner = c.winner ? b : a;
        // (50, 50) is inside the triangle, since 50 + 50 is below 200, and (300, 300) is outside
        // both.
        EXPECT_EQ(scene.mouseIntersect(50, 50, 0), winner) << c.zA;
        EXPECT_EQ(scene.mouseIntersect(50, 50, 1), winner->getChildren().front()) << c.zA;
        EXPECT_EQ(scene.mouseIntersect(300, 300, 0), nullptr);
    }
}

class PerspectiveScene : public figtest::GlTest {};

TEST_F(PerspectiveScene, FramesTheBoxLightsFromTheEyeAndResetsTheRotation) {
    OwnWindow<TarnwickScene> w;
    w.scene.resize(800, 600);
    // Turned beforehand, so that the identity matrix checked below can only come from setting the
    // range.
    w.scene.rotate(GVector3(0, 1, 0), 0.5f, false);
    w.scene.setRange(GVector3(0, 0, 0), GVector3(10, 0, 0));
    const GCamera& camera = *w.scene.getCamera();
    EXPECT_EQ(camera.center, GVector3(5, 0, 0));
    // The box is 10 long; the eye stands 0.75 and 1.5 times that, 7.5 and 15, from the centre
    // along negative y and z.
    EXPECT_EQ(camera.eye, GVector3(5, -7.5f, -15));
    EXPECT_FLOAT_EQ(camera.zNear, 1.5f);
    EXPECT_FLOAT_EQ(camera.zFar, 100);
    EXPECT_EQ(w.scene.getMatrix(), GMatrix4X4(false));
    // The expected w is taken from the light itself, so only the position is compared.
    EXPECT_EQ(w.scene.getLight().position, GVector4(5, -7.5f, -15, w.scene.getLight().position.w));
    // Small and empty boxes.
    w.scene.setRange(GVector3(0, 0, 0), GVector3(2, 0, 0));
    EXPECT_FLOAT_EQ(w.scene.getCamera()->zNear, 0.02f);
    // A box without extent changes nothing: the centre is still that of the box from 0 to 2.
    w.scene.setRange(GVector3(3, 3, 3), GVector3(3, 3, 3));
    EXPECT_EQ(w.scene.getCamera()->center, GVector3(1, 0, 0));
}

TEST_F(PerspectiveScene, PolygonModeAndFrontFaceStayAfterTheFrame) {
    OwnWindow<TarnwickScene> w;
    GShapeMgr document;
    w.scene.setShapeManager(&document);
    w.scene.resize(800, 600);
    struct Case {
        int mode;
        GLint polygon, front;
    } cases[] = {{0, GL_FILL, GL_CW}, {2, GL_LINE, GL_CCW}, {3, GL_LINE, GL_CCW}, {1, GL_FILL, GL_CW}};
    for (const Case& c : cases) {
        w.scene.render3D(c.mode);
        // OpenGL may return two values for the polygon mode, front and back, so there is room for
        // both.
        GLint polygon[2] = {}, front = 0;
        glGetIntegerv(GL_POLYGON_MODE, polygon);
        glGetIntegerv(GL_FRONT_FACE, &front);
        EXPECT_EQ(polygon[0], c.polygon) << c.mode;
        EXPECT_EQ(front, c.front) << c.mode;
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
    }
}

}  // namespace
