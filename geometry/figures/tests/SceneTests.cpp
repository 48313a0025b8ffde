// The GL kit on a headless window: a plain scene clears to white, no context stays current, the camera
// and light defaults, the light's GL state.
#include <gtest/gtest.h>

#include "GlWindow.h"
#include "figcore/GCamera.h"
#include "figcore/GLight.h"

using figtest::GlTest;

// These tests run the GL scene on a window and read back its context, pixel format, lighting state
// and camera defaults. The scene must be made current before GL state is queried and released
// again afterwards, since a query needs a current context. Here a red frame is swapped in first,
// so the 480000 white pixels counted at the end can only come from the scene's own render.
TEST_F(GlTest, PlainSceneClearsToWhiteAndSwaps) {
    scene->makeCurrent();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers(scene->hdc);  // red first, so the white below is the scene's
    scene->releaseCurrent();
    scene->makeCurrent();
    scene->render();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat ambient[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(ambient[0], 1.0f);
    EXPECT_FLOAT_EQ(ambient[3], 1.0f);
    scene->releaseCurrent();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(CountColour(0xFFFFFF), 800 * 600);
}

// The quadric is shared between scenes while each scene has its own context. A second window
// therefore changes the global pointer, and a quadric pointer saved before that must not be used
// afterwards.
TEST_F(GlTest, InitLeavesNoContextCurrentAndMakesTheQuadric) {
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_NE(scene->hglrc, nullptr);
    EXPECT_NE(sharedQuadric, nullptr);
    figtest::GlWindow second;  // its init replaces (and deletes) the quadric
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_NE(sharedQuadric, nullptr);
    EXPECT_NE(second.scene.hglrc, scene->hglrc);
}

TEST_F(GlTest, SceneAsksForTheKitFormat) {
    const PIXELFORMATDESCRIPTOR pfd = sceneFormatRequest();
    EXPECT_EQ(pfd.nVersion, 1);
    EXPECT_EQ(pfd.dwFlags, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);
    EXPECT_EQ(pfd.cColorBits, 32);
    EXPECT_EQ(pfd.cDepthBits, 16);
    EXPECT_EQ(pfd.cStencilBits, 0);
    EXPECT_EQ(GetPixelFormat(scene->hdc), 1);
}

// The derived vectors follow from the defaults: center minus eye gives (0, 0, -20), and its cross
// product with up (0, -1, 0) gives x = 0 - (-20)(-1) = -20.
TEST(GCameraTest, Defaults) {
    const GCamera c;
    EXPECT_EQ(c.eye, GVector3(0, 0, 20));
    EXPECT_EQ(c.center, GVector3(0, 0, 0));
    EXPECT_EQ(c.up, GVector3(0, -1, 0));
    EXPECT_FLOAT_EQ(c.fovy, 35);
    EXPECT_FLOAT_EQ(c.zNear, 4);
    EXPECT_FLOAT_EQ(c.zFar, 100);
    EXPECT_EQ(c.viewVector, GVector3(0, 0, -20));
    EXPECT_EQ(c.viewVector0, GVector3(0, 0, -20));
    EXPECT_FLOAT_EQ(c.sideVector.x, -20);  // the cross product's zeros may be negative zeros
    EXPECT_FLOAT_EQ(c.sideVector.y, 0);
    EXPECT_FLOAT_EQ(c.sideVector.z, 0);
    EXPECT_FLOAT_EQ(c.angle1, -1.5707963f);
    EXPECT_FLOAT_EQ(c.angle2, 0);
    GCamera copy = c;
    copy.setAspectRatio(50);
    EXPECT_FLOAT_EQ(copy.fovy, 50);
    EXPECT_EQ(copy.sideVector, c.sideVector);
}

// In OpenGL a w of 1 makes the light positional and 0 makes it directional, so moving the light
// must not switch its kind.
TEST(GLightTest, SetLightPosKeepsW) {
    GLight l;
    l.setLightPos(GVector3(1, 2, 3));
    EXPECT_EQ(l.position, GVector4(1, 2, 3, 1));
    l.position.w = 0;
    l.setLightPos(GVector3(4, 5, 6));
    EXPECT_EQ(l.position, GVector4(4, 5, 6, 0));
}

TEST_F(GlTest, LightRenderSetsLightAndMaterial) {
    GLight l;
    l.setLightPos(GVector3(1, 2, 3));
    scene->makeCurrent();
    glMatrixMode(GL_MODELVIEW);
    // GL transforms a light position by the modelview matrix at the moment it is set. With the
    // identity loaded, the values read back equal those given.
    glLoadIdentity();
    l.render();
    GLint shade = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    EXPECT_EQ(shade, GL_FLAT);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLfloat v[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, v);
    EXPECT_FLOAT_EQ(v[0], 1);
    EXPECT_FLOAT_EQ(v[2], 3);
    EXPECT_FLOAT_EQ(v[3], 1);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v);
    EXPECT_FLOAT_EQ(v[0], 0.5f);
    GLint tracked = 0;
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &tracked);
    EXPECT_EQ(tracked, GL_AMBIENT_AND_DIFFUSE);
    glDisable(GL_COLOR_MATERIAL);  // read the stored material, not the tracked colour
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, v);
    EXPECT_FLOAT_EQ(v[1], 0.5f);
    // The shininess query writes a single float, so only v[0] is new here. Reading specular from
    // the front and shininess from the back covers both faces.
    glGetMaterialfv(GL_BACK, GL_SHININESS, v);
    EXPECT_FLOAT_EQ(v[0], 16);
    scene->releaseCurrent();
}
