// The command family: its registration and the steps the commands share.
#include "commands/CommandFamily.h"

#include <figcore/Annotations.h>
#include <figcore/GImageTexture.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GSAxis.h>
#include <figcore/Points.h>
#include <osgl/Wgl.h>
#include <osui/Controls.h>

#include <algorithm>
#include <cstdlib>

#include "dialogs/BoardMessages.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"

namespace plotwright {

void registerCommandFamily(CSKView&, BoardExtensions& extensions) {
    registerEditCommands(extensions);
    registerConstructionCommands(extensions);
    registerToolCommands(extensions);
    registerBodyCommands(extensions);
    registerAlignCommands(extensions);
    registerPropertyCommands(extensions);
    registerShowCommands(extensions);
    registerViewCommands(extensions);
}

void takeSnapshot(CSKView& view) {
    if (GShapeMgr* page = view.page()) page->getUndoRedo()->copyAllTooplist(true);
}

void commandMessage(CSKView& view, const std::wstring& text) {
    showBoardMessage(view.m_hWnd, text);
}

void onPage(CSKView& view, bool snapshot, const std::function<void(GShapeMgr&)>& change) {
    GShapeMgr* page = view.page();
    if (!page) return;
    if (snapshot) takeSnapshot(view);
    change(*page);
    view.redraw();
}

void deleteSelection(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    page->deleteSeleted();
    if (page->getAxis()) {
        page->getAxis()->setShow(false);
        page->getAxis()->setSelectAxis(0);
    }
    page->getTmpSnakePoint()->setShow(false);
    view.setToolMode(0);
    view.forgetFigures();
    view.redraw();
}

std::list<GShape*> gatherWithBodies(GShapeMgr& page) {
    std::list<GShape*> out;
    auto add = [&out](GShape* figure) {
        if (std::find(out.begin(), out.end(), figure) == out.end()) out.push_back(figure);
    };
    for (GShape* figure : selectedFigures(page)) {
        add(figure);
        GShape* body = figure->getHost();
        if (!body) continue;
        add(body);
        for (GShape* member : body->getRelatingList()) add(member);
    }
    return out;
}

void makePlaneFromSelection(CSKView& view, int kind) {
    GShapeMgr* page = view.page();
    if (!page) return;
    takeSnapshot(view);
    const int a = std::rand();
    const GVector3 colour(float((a + 80) % 255) / 255.0f, float(a % 255) / 255.0f, float((a + 200) % 255) / 255.0f);
    int result = 0;
    switch (kind) {
        case 1: result = page->createPolyPlane(colour); break;
        case 2: result = page->createCirclePlane(colour, 0); break;
        case 3: result = page->createCirclePlane(colour, 1); break;
        case 4: result = page->createCircleBackPlane(colour, 2); break;
        case 5: result = page->createCircleBackPlane(colour, 3); break;
        case 6: result = page->createCircleCirclePlane(colour); break;
        case 7: result = page->createPointCirclePlane(colour); break;
        default: view.redraw(); return;
    }
    if (result == 0) view.redraw();
    else commandMessage(view, result == 3 ? L"已有此平面!" : L"不合法的选中对象!");
}

void makeButtonWindow(CSKView& view, GSButton& button, int index) {
    button.destroyWindow();
    const RECT r = button.getRect();
    HWND window = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, r.right, r.top, r.right - r.left,
                                  r.bottom - r.top, view.m_hWnd, UINT(CSKView::kFirstButtonId + index), nullptr);
    button.setWindow(window);
    button.setButtonId(index);
}

int maxTextureSide(CSKView& view) {
    GLint side = 0;
    view.scene.makeCurrent();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    view.scene.releaseCurrent();
    return side;
}

GImageTexture* textureInView(CSKView& view, GImageData* image) {
    GImageTexture* texture = plotwrightApp().addTexture(image);
    view.scene.makeCurrent();
    texture->resetTexture();
    view.scene.releaseCurrent();
    return texture;
}

}  // namespace plotwright
