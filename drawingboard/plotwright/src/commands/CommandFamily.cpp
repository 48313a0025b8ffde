// The command family: its registration and the steps the commands share.
#include "commands/CommandFamily.h"

#include <figcore/Annotations.h>
#include <figcore/GImageTexture.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GSAxis.h>
#include <figcore/Points.h>
#include <osgl/Wgl.h>
#include <osui/Controls.h>


#include "dialogs/BoardMessages.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"
#include "tools/ViewToolHost.h"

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

// Copies the page as it stands at the call, so commands call it before their first change. Without
// a page it does nothing.
void takeSnapshot(CSKView& view) {
    if (GShapeMgr* page = view.page()) page->getUndoRedo()->copyAllTooplist(true);
}

void commandMessage(CSKView& view, const std::wstring& text) {
    showBoardMessage(view.m_hWnd, text);
}

// The order matters: the snapshot holds the state before `change`, and the redraw shows the state
// after it. `change` runs before the return, so callers may capture their locals by reference.
void onPage(CSKView& view, bool snapshot, const std::function<void(GShapeMgr&)>& change) {
    GShapeMgr* page = view.page();
    if (!page) return;
    if (snapshot) takeSnapshot(view);
    change(*page);
    view.redraw();
}

tools::ToolHost& toolHost(CSKView& view) {
    return tools::viewToolHost(view);
}

void deleteSelection(CSKView& view) {
    if (view.page()) tools::deleteSelection(toolHost(view));
}

void updateHandle(CSKView& view) {
    if (view.page()) tools::updateHandle(toolHost(view));
}

int maxTextureSide(CSKView& view) {
    // Starts at 0 so that a query which writes nothing answers 0 rather than garbage.
    GLint side = 0;
    view.scene.makeCurrent();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    view.scene.releaseCurrent();
    return side;
}

GImageTexture* textureInView(CSKView& view, GImageData* image) {
    GImageTexture* texture = plotwrightApp().addTexture(image);
    view.scene.makeCurrent();
    // OpenGL makes texture objects in the context that is current on the thread, so the reset has
    // to stand between makeCurrent and releaseCurrent. Outside that pair the texture would not
    // belong to this view's context.
    texture->resetTexture();
    view.scene.releaseCurrent();
    return texture;
}

}  // namespace plotwright
