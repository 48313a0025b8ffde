// Contexts on a window: pixel formats, current contexts, frames copied into the window picture by
// SwapBuffers, a new framebuffer after a resize, and font bitmaps in display lists.
#include <gtest/gtest.h>

#include <cstring>

#include "osgl/Wgl.h"
#include "osui/Gdi.h"
#include "osui/NarrowText.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace {

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

PIXELFORMATDESCRIPTOR KitFormat() {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 16;
    return pfd;
}

class Wgl : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        if (!osgl::Available()) GTEST_SKIP() << "no EGL surfaceless OpenGL on this machine";
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"gl", WS_POPUP | WS_VISIBLE, RECT{0, 0, 160, 120}, nullptr, 0));
        RunUntilIdle();
        dc = GetDC(window.m_hWnd);
        const PIXELFORMATDESCRIPTOR pfd = KitFormat();
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
        rc = wglCreateContext(dc);
        ASSERT_NE(rc, nullptr);
    }
    void TearDown() override {
        if (rc) wglDeleteContext(rc);
        if (dc) ReleaseDC(window.m_hWnd, dc);
        if (window.m_hWnd) window.DestroyWindow();
        wbtesting::UiTest::TearDown();
    }
    void ClearAndSwap(float r, float g, float b) {
        ASSERT_TRUE(wglMakeCurrent(dc, rc));
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        EXPECT_TRUE(SwapBuffers(dc));
        wglMakeCurrent(nullptr, nullptr);
    }

    CWnd window;
    HDC dc = nullptr;
    HGLRC rc = nullptr;
};

}  // namespace

TEST_F(Wgl, FormatsAnswerWhatTheKitAsks) {
    PIXELFORMATDESCRIPTOR pfd{};
    EXPECT_EQ(DescribePixelFormat(dc, 1, sizeof(pfd), &pfd), 1);
    EXPECT_EQ(pfd.cColorBits, 32);
    EXPECT_GE(pfd.cDepthBits, 16);
    EXPECT_GE(pfd.cStencilBits, 1);
    EXPECT_TRUE(pfd.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_EQ(DescribePixelFormat(dc, 2, sizeof(pfd), &pfd), 0);
    PIXELFORMATDESCRIPTOR bitmap = KitFormat();
    bitmap.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
    EXPECT_EQ(ChoosePixelFormat(dc, &bitmap), 0);
    EXPECT_EQ(ChoosePixelFormat(nullptr, &bitmap), 0);
    EXPECT_EQ(GetPixelFormat(dc), 1);
}

TEST_F(Wgl, NoContextWithoutAPixelFormat) {
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"plain", WS_POPUP, RECT{0, 0, 20, 20}, nullptr, 0));
    HDC plainDc = GetDC(plain.m_hWnd);
    EXPECT_EQ(wglCreateContext(plainDc), nullptr);
    EXPECT_FALSE(wglMakeCurrent(plainDc, rc));
    ReleaseDC(plain.m_hWnd, plainDc);
    plain.DestroyWindow();
}

TEST_F(Wgl, CurrentContextFollowsMakeCurrent) {
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    EXPECT_EQ(wglGetCurrentContext(), rc);
    EXPECT_EQ(wglGetCurrentDC(), dc);
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 160);
    EXPECT_EQ(viewport[3], 120);
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(depth, 16);
    EXPECT_GE(stencil, 1);
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(SwapBuffers(dc));  // nothing current: no frame to show
}

TEST_F(Wgl, SwapCopiesTheFrameIntoTheWindowPicture) {
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 160, 120, 0, -1, 1);  // y down, as the window
    glColor3f(1, 0, 0);
    glRecti(10, 10, 50, 40);
    ASSERT_TRUE(SwapBuffers(dc));
    wglMakeCurrent(nullptr, nullptr);
    const osui::Pixels px = osui::GrabWindowPixels(window.m_hWnd);
    ASSERT_EQ(px.width, 160);
    EXPECT_EQ(Rgb(px.At(30, 25)), 0xFF0000u);  // top left stays top left
    EXPECT_EQ(Rgb(px.At(100, 100)), 0xFFFFFFu);
}

TEST_F(Wgl, ResizeGivesAFramebufferOfTheNewSize) {
    ClearAndSwap(0, 0, 1);
    MoveWindow(window.m_hWnd, 0, 0, 220, 90, TRUE);
    RunUntilIdle();
    ClearAndSwap(0, 1, 0);
    const osui::Pixels px = osui::GrabWindowPixels(window.m_hWnd);
    ASSERT_EQ(px.width, 220);
    EXPECT_EQ(Rgb(px.At(210, 80)), 0x00FF00u);
}

TEST_F(Wgl, ContextsTakeTurnsOnOneThread) {
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"gl2", WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 30}, nullptr, 0));
    HDC otherDc = GetDC(other.m_hWnd);
    const PIXELFORMATDESCRIPTOR pfd = KitFormat();
    ASSERT_TRUE(SetPixelFormat(otherDc, ChoosePixelFormat(otherDc, &pfd), &pfd));
    HGLRC otherRc = wglCreateContext(otherDc);
    ASSERT_NE(otherRc, nullptr);
    ClearAndSwap(1, 0, 0);
    ASSERT_TRUE(wglMakeCurrent(otherDc, otherRc));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_FALSE(SwapBuffers(dc));  // the current context draws the other window
    EXPECT_TRUE(SwapBuffers(otherDc));
    EXPECT_TRUE(wglDeleteContext(otherRc));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(Rgb(osui::GrabWindowPixels(window.m_hWnd).At(5, 5)), 0xFF0000u);
    EXPECT_EQ(Rgb(osui::GrabWindowPixels(other.m_hWnd).At(5, 5)), 0x0000FFu);
    ReleaseDC(other.m_hWnd, otherDc);
    other.DestroyWindow();
}

TEST_F(Wgl, FontBitmapsDrawGlyphsAtTheRasterPosition) {
    LOGFONTA lf{};
    lf.lfHeight = -40;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    const GLuint base = glGenLists(96);
    ASSERT_TRUE(wglUseFontBitmapsA(dc, 32, 96, base));
    SelectObject(dc, old);
    DeleteObject(font);
    EXPECT_TRUE(glIsList(base + 'W' - 32));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 160, 120, 0, -1, 1);
    glColor3f(1, 1, 0);
    glRasterPos2i(10, 80);
    glCallList(base + 'W' - 32);
    GLint raster[4] = {};
    glGetIntegerv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_GT(raster[0], 10 + 20);  // the advance moved the raster position
    SwapBuffers(dc);
    glDeleteLists(base, 96);
    wglMakeCurrent(nullptr, nullptr);
    const osui::Pixels px = osui::GrabWindowPixels(window.m_hWnd);
    int lit = 0, litBelowBaseline = 0, litRight = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (Rgb(px.At(x, y)) == 0xFFFF00u) {
                ++lit;
                litBelowBaseline += y > 82;
                litRight += x > 80;
            }
    EXPECT_GT(lit, 100);  // a bold W of 40 pixels
    EXPECT_EQ(litBelowBaseline, 0);
    EXPECT_EQ(litRight, 0);
}

TEST(WglPack, GreenBitsMostSignificantFirst) {
    const uint32_t row[10] = {0xFF00FF00, 0, 0, 0xFF008000, 0xFF007F00, 0, 0, 0, 0xFFFFFFFF, 0xFFFF00FF};
    uint8_t out[2] = {0xAA, 0xAA};
    osgl::PackGreenBits(row, 10, 1, 10, out, 2);
    EXPECT_EQ(out[0], 0x90);
    EXPECT_EQ(out[1], 0x80);
}
