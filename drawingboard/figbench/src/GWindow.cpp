// The geometry windows: an os/ui top-level window each, with its own GL context, a modal loop in run.
#include "figbench/GWindow.h"

#include <figcore/BoxMesh.h>
#include <osui/Input.h>
#include <osui/Messages.h>

#include <string>

namespace {

// Opens the geometry windows and turns their messages into scene changes. createWindow() makes the
// native window first and its GL context second, then passes the client size to the scene; run()
// dispatches messages until the window is destroyed. Painting and resizing make the scene's
// context current around the scene call and release it afterwards. Input and timer handlers change
// the scene or the block solid and invalidate the window, so the result appears at the next paint.
// The turn step is one value shared by the perspective windows.
float g_aniSize = 1.0f;
constexpr uintptr_t kTurnTimer = 1;
constexpr UINT kTurnPeriodMs = 30;

std::wstring wide(const char* utf8) {
    std::wstring out;
    if (!utf8) return out;
    // Titles are UTF-8; decode the plain sequences (the board's titles are BMP characters).
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        uint32_t c = *p++;
        // The lead byte tells how many continuation bytes follow. For E9 80 8F, extra is 2, the
        // mask leaves 9, and two shifts by six bits give 0x900F.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
        // Stops at a byte that is not a continuation, the terminating zero included, so a cut-off
        // sequence does not read past the end of the string.
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra) c = (c << 6) | (*p++ & 0x3F);
        out.push_back(wchar_t(c));
    }
    return out;
}

}  // namespace

void Global_setAniSize(float size) {
    g_aniSize = size;
}

float Global_getAniSize() {
    return g_aniSize;
}

GWindow* GWindow::createMyWindow(int kind) {
    switch (kind) {
    case ThreeView: return new GMy3ViewWindow;
    case Perspective: return new GMySceneWindow;
    case BoxPlacing: return new GMyBoxWindow;
    default: return nullptr;
    }
}

void GWindow::releaseMyWindow(GWindow* window) {
    delete window;
}

GWindow::~GWindow() {
    // The derived window and its scene are already destroyed here, so handlers reached by this
    // call must not use scene(). OnDestroy() keeps to that.
    if (m_hWnd) DestroyWindow();
}

bool GWindow::createWindow(const char* title, int, int) {
    // A second call on an open window succeeds without changing its title.
    if (m_hWnd) return true;
    const RECT rect{100, 100, 740, 580};
    if (!CreateEx(0, nullptr, wide(title).c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0)) return false;
    scene().init(m_hWnd);
    if (!scene().hglrc) {
        DestroyWindow();
        return false;
    }
    // OnSize() ignores sizes that arrive before the context exists, so the scene gets its first
    // size here.
    RECT client{};
    GetClientRect(&client);
    scene().makeCurrent();
    scene().resize(client.right, client.bottom);
    scene().releaseCurrent();
    return true;
}

void GWindow::run() {
    running_ = true;
    MSG msg;
    while (m_hWnd && running_) {
        // The null window argument takes messages for the thread's other windows too, so they keep
        // working while this loop runs.
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(int(msg.wParam));  // the outer loop ends too
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    running_ = false;
}

void GWindow::winExit() {
    if (m_hWnd) DestroyWindow();
}

int GWindow::OnCreate(CREATESTRUCTW* cs) {
    return CWnd::OnCreate(cs);
}

void GWindow::OnPaint() {
    PAINTSTRUCT ps;
    // The paint is begun and ended even without a context, because that validates the window;
    // otherwise paint messages would keep coming.
    BeginPaint(m_hWnd, &ps);
    if (scene().hglrc) {
        scene().makeCurrent();
        scene().render();
        scene().releaseCurrent();
    }
    EndPaint(m_hWnd, &ps);
}

void GWindow::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (!scene().hglrc) return;
    scene().makeCurrent();
    scene().resize(cx, cy);
    scene().releaseCurrent();
}

void GWindow::OnClose() {
    DestroyWindow();
}

void GWindow::OnDestroy() {
    running_ = false;
    CWnd::OnDestroy();
}

// ---- perspective window

int GMySceneWindow::OnCreate(CREATESTRUCTW* cs) {
    const int made = GWindow::OnCreate(cs);
    SetTimer(kTurnTimer, kTurnPeriodMs);
    return made;
}

void GMySceneWindow::resetAni() {
    persScene.resetAnimation();
}

void GMySceneWindow::setAnimationRate(float rate) {
    persScene.animationRate = rate;
}

void GMySceneWindow::OnLButtonDown(UINT flags, POINT pt) {
    last_ = pt;
    dragging_ = true;
    SetCapture();
    GWindow::OnLButtonDown(flags, pt);
}

void GMySceneWindow::OnMouseMove(UINT flags, POINT pt) {
    if (dragging_ && (flags & MK_LBUTTON)) {
        persScene.dragTurn(pt.x - last_.x, pt.y - last_.y);
        // Moving the reference point makes each turn relative: a press at x = 100 followed by
        // moves to 103 and 110 turns by 3 and then 7 pixels.
        last_ = pt;
        Invalidate(FALSE);
    }
    GWindow::OnMouseMove(flags, pt);
}

void GMySceneWindow::OnLButtonUp(UINT flags, POINT pt) {
    dragging_ = false;
    ReleaseCapture();
    GWindow::OnLButtonUp(flags, pt);
}

void GMySceneWindow::OnTimer(uintptr_t id) {
    // A rate of 0 pauses the turn and its repaints while the timer keeps running.
    if (id == kTurnTimer && persScene.animationRate != 0) {
        persScene.animateStep();
        Invalidate(FALSE);
    }
    GWindow::OnTimer(id);
}

// ---- block-placing window

void GMyBoxWindow::OnLButtonDown(UINT flags, POINT pt) {
    if (GSBoxMesh* cube = boxScene.getGroupCube()) {
        if (GFace* face = boxScene.faceAt(pt)) {
            cube->addGrid_face(face);
            Invalidate(FALSE);
        }
    }
    GWindow::OnLButtonDown(flags, pt);
}

void GMyBoxWindow::OnRButtonDown(UINT flags, POINT pt) {
    if (GSBoxMesh* cube = boxScene.getGroupCube()) {
        if (GFace* face = boxScene.faceAt(pt)) {
            // deleteSelected() acts on the selection, so earlier selections are cleared first to
            // keep the removal to the pressed block.
            cube->clearSelected();
            face->setSelected(true);
            cube->deleteSelected();
            Invalidate(FALSE);
        }
    }
    GWindow::OnRButtonDown(flags, pt);
}
