// The tool family on the board view: the view as the tools' host, one mode handler for every tool
// mode, the press hook that commits an open text box, the button-window clicks and the tools'
// forgetter, registered on every new view.
#include "tools/Tools.h"
#include "tools/ViewToolHost.h"

#include "commands/CommandFamily.h"

#include <figbench/GWindow.h>
#include <figcore/BoxMesh.h>
#include <figcore/GShapeMgr.h>
#include <oscore/Process.h>
#include <oscore/Text.h>
#include <osui/Clipboard.h>
#include <osui/Controls.h>
#include <osui/Dialogs.h>
#include <osui/Gdi.h>
#include <osui/Input.h>

#include <cstdlib>

namespace plotwright::tools {

namespace {

// A function-local static: built on first use and shared by all views, so replacing the opener
// affects every board at once. The random source below works the same way.
LinkOpener& linkOpener() {
    static LinkOpener opener;
    return opener;
}
RandomSource& randomSource() {
    static RandomSource source;
    return source;
}

// One handler object serves every tool mode, since the tools:: functions look up the current mode
// themselves on each event. The tools:: prefix is needed: inside the class a plain press, move or
// release would name the member. A right press and a cancel both end the construction under way.
class ToolModeHandler : public ModeHandler {
public:
    explicit ToolModeHandler(ViewToolHost& host) : host_(host) {}
    void press(CSKView&, UINT, POINT pt) override { tools::press(host_, pt); }
    bool move(CSKView&, UINT, POINT pt) override { return tools::move(host_, pt); }
    void release(CSKView&, UINT, POINT pt) override { tools::release(host_, pt); }
    void rightPress(CSKView&, UINT, POINT) override { cancelConstruction(host_); }
    void cancel(CSKView&) override { cancelConstruction(host_); }

private:
    ViewToolHost& host_;
};

class ToolForgetter : public Forgetter {
public:
    explicit ToolForgetter(ViewToolHost& host) : host_(host) {}
    void forget(const GShape* gone) override { forgetToolFigures(host_.tools(), host_.extras(), gone); }
    // A null figure tells forgetToolFigures to clear the whole stacked-plane list, while forget
    // above removes just the entries equal to the given figure.
    void forgetAll() override { forgetToolFigures(host_.tools(), host_.extras(), nullptr); }

private:
    ViewToolHost& host_;
};

// The family's objects, owned by the view.
struct ToolFamily {
    explicit ToolFamily(CSKView& view) : host(view), handler(host), forgetter(host) {}
    ViewToolHost host;
    ToolModeHandler handler;
    ToolForgetter forgetter;
};

}  // namespace

// Passing an empty function brings back the default: the default program for links, and std::rand
// for the random source below.
void setLinkOpener(LinkOpener opener) { linkOpener() = std::move(opener); }
void setRandomSource(RandomSource source) { randomSource() = std::move(source); }

// A snapshot built afresh on each call, so a tool that keeps the result does not see later
// changes. The move lock comes from the document, the rest from the view.
ToolSettings ViewToolHost::settings() const {
    ToolSettings s;
    s.snapGrid = view_.snapGrid;
    s.autoRotateKind = view_.autoRotateKind;
    s.autoAnimation = view_.autoAnimation;
    s.axisOnChanging = view_.axisOnChanging;
    s.showAxis = view_.showAxis;
    s.lockMove = view_.document.lockMove;
    return s;
}

void ViewToolHost::repaintArea(const RECT& area) { ::InvalidateRect(view_.m_hWnd, &area, FALSE); }
void ViewToolHost::captureMouse() { ::SetCapture(view_.m_hWnd); }
void ViewToolHost::releaseMouse() { ::ReleaseCapture(); }

void ViewToolHost::message(const char* text) {
    // Messages arrive as UTF-8, unlike the text field's strings, which are code page 936.
    MessageBoxW(view_.m_hWnd, os::FromUtf8(text).c_str(), L"", MB_OK);
}

void ViewToolHost::drawFocusRect(const RECT& rect) {
    HDC dc = GetDC(view_.m_hWnd);
    DrawFocusRect(dc, &rect);
    ReleaseDC(view_.m_hWnd, dc);
}

void ViewToolHost::startRotationTimer() { view_.SetTimer(CSKView::kAutoRotateTimer, CSKView::kTimerPeriodMs); }

// The area of the window image: each swap leaves the frame just drawn there.
void ViewToolHost::copyAreaToClipboard(const RECT& area) {
    const osui::Pixels window = osui::GrabWindowPixels(view_.m_hWnd);
    osui::Pixels part;
    part.width = int(area.right - area.left);
    part.height = int(area.bottom - area.top);
    // Starts fully opaque white, so parts of the area outside the window stay white instead of
    // being read out of bounds. With left at -5, columns 0 to 4 remain white and column 5 takes
    // window column 0.
    part.argb.assign(size_t(part.width) * size_t(part.height), 0xFFFFFFFFu);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
            const int sx = int(area.left) + x, sy = int(area.top) + y;
            if (sx >= 0 && sy >= 0 && sx < window.width && sy < window.height)
                part.argb[size_t(y) * size_t(part.width) + size_t(x)] = window.At(sx, sy);
        }
    // The picture is complete before the clipboard is opened, so other programs are locked out
    // only briefly. If the clipboard cannot be opened, its old contents stay.
    if (!OpenClipboard(view_.m_hWnd)) return;
    // Emptying also makes this window the clipboard's owner, which has to happen before new data
    // is placed.
    EmptyClipboard();
    osui::SetClipboardPicture(part);
    CloseClipboard();
}

void ViewToolHost::runBoardCommand(EventCommand command) {
    switch (command) {
        case EventCommand::Perspective: return view_.runCommand(BoardCommand::OnPropertyPers3d);
        case EventCommand::ThreeView: return view_.runCommand(BoardCommand::OnPropertyPers3view);
        case EventCommand::RotateReset: return view_.runCommand(BoardCommand::OnEditRotateReset);
        case EventCommand::Undo: return view_.runCommand(BoardCommand::OnEditUndo);
    }
}

// Each DC obtained here must go back through releaseMeasureDC, as measure in TextTools.cpp does.
HDC ViewToolHost::measureDC() { return GetDC(view_.m_hWnd); }
void ViewToolHost::releaseMeasureDC(HDC dc) { ReleaseDC(view_.m_hWnd, dc); }

// The handle is tested first, so a field whose window does not exist counts as hidden and no
// commit tries to read it.
bool ViewToolHost::textBoxVisible() const { return view_.textEdit.m_hWnd && view_.textEdit.IsWindowVisible(); }

std::string ViewToolHost::textBoxText() const {
    // Holds 4095 characters and the terminator; longer input is cut. Zero filling makes a failed
    // read come out as an empty string.
    wchar_t buffer[4096] = {};
    GetWindowTextW(view_.textEdit.m_hWnd, buffer, int(std::size(buffer)));
    return os::ToCp936(buffer);
}

void ViewToolHost::showTextBox(const RECT& rect, const std::string& text) {
    CWnd& box = view_.textEdit;
    const std::wstring wide = os::FromCp936(text);
    SetWindowTextW(box.m_hWnd, wide.c_str());
    box.MoveWindow(rect);
    box.ShowWindow(SW_SHOW);
    // Selects the whole text, so that typing replaces it. The length is taken from the wide string
    // because the control counts UTF-16 units, not code page 936 bytes: a two-byte Chinese
    // character counts as one.
    box.SendMessage(EM_SETSEL, 0, LPARAM(wide.size()));
    box.SetFocus();
}

void ViewToolHost::hideTextBox() {
    if (!view_.textEdit.m_hWnd) return;
    SetWindowTextW(view_.textEdit.m_hWnd, L"");
    view_.textEdit.ShowWindow(SW_HIDE);
}

void ViewToolHost::makeButtonWindow(GSButton& button, int number) { view_.makeButtonWindow(button, number); }

int ViewToolHost::nextButtonId() { return view_.document.nextButtonId(); }
void ViewToolHost::focusView() { ::SetFocus(view_.m_hWnd); }

void ViewToolHost::openLink(const std::string& url) {
    // Checked before either way of opening, so a replacement opener also receives only addresses
    // that isWebAddress accepts.
    if (!isWebAddress(url)) return;
    if (linkOpener()) linkOpener()(url);
    else os::OpenWithDefaultProgram(url);
}

int ViewToolHost::random() { return randomSource() ? randomSource()() : std::rand(); }

// Closes the other figure windows, points the box scene at the solid and runs its window. A false
// result does not undo the earlier steps: the open windows have been closed by then, and if only
// createWindow failed, the scene already holds the solid.
bool ViewToolHost::runBlockWindow(GSBoxMesh* blocks) {
    if (view_.persWindow) {
        if (view_.persWindow->isOpen()) view_.persWindow->winExit();
        // Reset even when the window was not open.
        view_.persWindow->resetAni();
    }
    // The casts give the two pointers a common type, without which the braced list could not be
    // looped over. The box window itself is closed too if still open, before its scene is set up
    // again.
    for (GWindow* window : {static_cast<GWindow*>(view_.boxWindow), static_cast<GWindow*>(view_.threeViewWindow)})
        if (window && window->isOpen()) window->winExit();
    GMyBoxWindow* box = view_.boxWindow;
    if (!box) return false;
    box->boxScene.makeIndentity();
    box->boxScene.setGroupCube(blocks);
    GCamera* camera = box->boxScene.getCamera();
    camera->center = GVector3(0.0f, 0.0f, 0.0f);
    // Up is negative y, so the eye at y -10 looks down on the origin from above.
    camera->up = GVector3(0.0f, -1.0f, 0.0f);
    camera->eye = GVector3(10.0f, -10.0f, -20.0f);
    if (!box->createWindow("方块放置", 0, 0)) return false;
    box->run();
    return true;
}

GImageTexture* ViewToolHost::textureShowing(GImageData* image) { return textureInView(view_, image); }

// Hands out the host inside the same per-view ToolFamily state that registerTools uses, so code
// outside the mode handler shares the tools' state. The reference is good only as long as the
// view's extensions.
ToolHost& viewToolHost(CSKView& view) { return view.extensions.state<ToolFamily>().host; }

void registerTools(CSKView& view, BoardExtensions& extensions) {
    ToolFamily& family = extensions.state<ToolFamily>();
    // Modes without a row in the mode table, such as 18 and 22, are left unset here.
    for (int mode = 0; mode < BoardExtensions::kModeCount; ++mode)
        if (hasTool(mode)) extensions.setMode(mode, &family.handler);
    // The hook and the button handler capture the family by reference, and the mode table and
    // forgetter list hold pointers into it, so it must live as long as the extensions can call
    // them.
    extensions.addPressHook([&family](CSKView&) { commitOpenText(family.host); });
    // Turns the button's index back into its window id, which buttonCommand expects: index 0
    // becomes 201, index 4 becomes 205.
    extensions.setButtonHandler([&family](CSKView&, int index) { buttonCommand(family.host, 201 + index); });
    extensions.addForgetter(&family.forgetter);
    registerDoubleClickRows(view, extensions, family.host);
}

}  // namespace plotwright::tools

namespace plotwright {

void registerToolFamily(CSKView& view, BoardExtensions& extensions) { tools::registerTools(view, extensions); }

}  // namespace plotwright
