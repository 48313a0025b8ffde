/*
 * Ties an OpenGL context to a window and gives scenes a basic clear and swap. init must come
 * first, and it leaves no context current, so makeCurrent has to precede drawing. A single quadric
 * is shared by all scenes and replaced by each successful init, so a pointer to it must not be
 * kept across one.
 */
#include "figcore/GScene.h"

#include "figcore/GGLFont.h"

#include <osui/Gdi.h>

GLUquadric* sharedQuadric = nullptr;

PIXELFORMATDESCRIPTOR sceneFormatRequest() {
    // Zeroing the structure leaves every field not set below at 0.
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 16;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

GScene::GScene() : clearColor(1.0f, 1.0f, 1.0f, 1.0f) {}

GScene::~GScene() {
    if (hglrc) {
        GGLFont::forgetContext(hglrc);  // its shared glyph lists go with it
        wglDeleteContext(hglrc);
    }
    if (hdc) ReleaseDC(hwnd, hdc);
}

void GScene::render3D(int) const { render(); }
void GScene::resize(int, int) {}
void GScene::releaseScene() {}

void GScene::render() const {
    ClearScreen();
    SwapBuffers(hdc);
}

void GScene::init(HWND window) {
    // The old device context is released against the old window, so this precedes the change of
    // hwnd.
    if (hdc) ReleaseDC(hwnd, hdc);
    hwnd = window;
    hdc = GetDC(window);
    const PIXELFORMATDESCRIPTOR wanted = sceneFormatRequest();
    const int format = ChoosePixelFormat(hdc, &wanted);
    // Windows lets a window's pixel format be set only once, so a repeated init skips the call
    // when the format already matches.
    if (GetPixelFormat(hdc) != format) SetPixelFormat(hdc, format, &wanted);
    if (hglrc) {
        GGLFont::forgetContext(hglrc);  // its shared glyph lists go with it
        wglDeleteContext(hglrc);
    }
    hglrc = wglCreateContext(hdc);
    if (!hglrc || !wglMakeCurrent(hdc, hglrc)) return;
    // The quadric replaced here was made on another scene's context; GLU quadrics hold no GL objects.
    if (sharedQuadric) gluDeleteQuadric(sharedQuadric);
    sharedQuadric = gluNewQuadric();
    gluQuadricNormals(sharedQuadric, GLU_SMOOTH);
    gluQuadricTexture(sharedQuadric, GL_TRUE);
    wglMakeCurrent(nullptr, nullptr);
}

void GScene::makeCurrent() const { wglMakeCurrent(hdc, hglrc); }
// A null context makes none current on this thread.
void GScene::releaseCurrent() const { wglMakeCurrent(hdc, nullptr); }
void GScene::flushCurrent() const { glFlush(); }

void GScene::ClearScreen() const {
    glClearColor(clearColor.x, clearColor.y, clearColor.z, clearColor.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
}
