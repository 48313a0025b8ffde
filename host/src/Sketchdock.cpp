// The reference host's use of the drawing-board plug-in: opening boards, its buttons as a script
// presses them, and the board handed back.
#include "Sketchdock.h"

#include <cstdio>
#include <memory>

#include "BoardWindow.h"
#include "DrawingBoardTools.h"
#include "figcore/GShapeMgr.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Messages.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "sketchdock/SketchdockInterface.h"

namespace host {
namespace {

constexpr uint32_t kWhiteBoard = 0xFFFFFFFFu;

std::unique_ptr<CSketchdockInterface> g_plugin;
std::string g_path;
bool g_handedBack = false;

CSketchdockInterface& Plugin() {
    if (!g_plugin) g_plugin = std::make_unique<CSketchdockInterface>();
    return *g_plugin;
}

CSKView* View() {
    GPlotwright* board = sketchdock::CurrentBoard();
    return board ? board->getView() : nullptr;
}

// The window whose button has that id: the main menu, the float bar, or a panel that is shown.
HWND ButtonOwner(int id) {
    CSketchdockMenu& menu = Plugin().menu;
    if (menu.Button(id)) return menu.m_hWnd;
    for (CDlgBasic* panel : menu.Panels())
        if (panel->m_hWnd && panel->IsWindowVisible() && panel->Button(id)) return panel->m_hWnd;
    if (menu.floatBar.Button(id)) return menu.floatBar.m_hWnd;
    if (CSetDlg* set = menu.SetPanel(); set && set->IsWindowVisible())
        for (int page = 0; page < 3; ++page)
            for (CPngButton* b : set->PageButtons(page))
                if (b->GetDlgCtrlID() == id) return set->m_hWnd;
    return nullptr;
}

bool Press(int id) {
    HWND owner = ButtonOwner(id);
    if (!owner) {
        std::fprintf(stderr, "whiteboard: sketchdock has no button %d shown\n", id);
        return false;
    }
    if (CSketchdockMenu& menu = Plugin().menu; owner == menu.m_hWnd && menu.Button(id))
        menu.Button(id)->m_bCheck = TRUE;
    PostMessage(owner, WM_BUTTON_CLICKED, 0, id);  // what the picture button posts when clicked
    osui::PumpUntilIdle();
    return true;
}

bool OpenStored(const std::string& path) {
    const bool opened =
        !path.empty() && Plugin().EditSketchdock(kWhiteBoard, osui::GetHostWindow(), os::FromUtf8(path)) == 1;
    osui::PumpUntilIdle();
    if (opened) g_path = path;
    return opened && !Plugin().menu.loadFailed;
}

}  // namespace

bool OpenNewSketchdock() {
    const bool opened = Plugin().EnterSketchdock(kWhiteBoard, osui::GetHostWindow()) == 1;
    osui::PumpUntilIdle();
    return opened;
}

void NewSketchdockFromMenu(HWND owner) {
    if (!OpenNewSketchdock()) ShowMessage(owner, L"The drawing board could not be opened.", MB_OK);
}

void OpenSketchdockFromMenu(HWND owner) {
    osui::FileDialogRequest request;
    request.title = L"Open drawing board";
    request.filter = L"Drawing boards|*.zqm|All files|*.*";
    if (const auto path = osui::ShowFileDialog(owner, request); path && !OpenStored(os::ToUtf8(*path)))
        ShowMessage(owner, L"The drawing board could not be opened.", MB_OK);
}

void ReopenSketchdockFromMenu(HWND owner) {
    if (g_path.empty())
        ShowMessage(owner, L"No drawing board has been handed back yet.", MB_OK);
    else if (!OpenStored(g_path))
        ShowMessage(owner, L"The drawing board could not be opened.", MB_OK);
}

bool OnSketchdockMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_HOST_COMMAND || wParam != HOST_CMD_SKETCHDOCK_DONE) return false;
    if (lParam) g_path = reinterpret_cast<const char*>(lParam);  // the buffer is freed after the send
    g_handedBack = true;
    std::fprintf(stderr, "whiteboard: drawing board handed back: %s\n",
                 lParam ? g_path.c_str() : "saved in place");
    return true;
}

const std::string& SketchdockPath() {
    return g_path;
}

bool RunSketchdockWord(std::istringstream& in) {
    std::string word;
    in >> word;
    if (word == "new") return OpenNewSketchdock();
    if (word == "edit") {
        std::string path;
        std::getline(in >> std::ws, path);
        if (path.empty()) path = g_path;
        const bool opened = !path.empty() && Plugin().EditSketchdock(kWhiteBoard, osui::GetHostWindow(),
                                                                     os::FromUtf8(path)) == 1;
        osui::PumpUntilIdle();
        if (opened) g_path = path;
        return opened && !Plugin().menu.loadFailed;
    }
    int id = 0;
    if (word == "press") return bool(in >> id) && Press(id);
    if (word == "move" || word == "click" || word == "drag") {
        // The pointer on the plug-in's board as on the board window: the tool is the one its buttons chose.
        bool known = false;
        return View() && RunSketchToolWord(word, in, *View(), known);
    }
    if (word == "figures") {
        size_t count = 0;
        if (!(in >> count) || !View()) return false;
        const size_t held = View()->page()->getShapeList().size();
        if (held != count) std::fprintf(stderr, "whiteboard: the board holds %zu figures\n", held);
        return held == count;
    }
    if (word == "exit") {
        g_handedBack = false;
        return sketchdock::CurrentBoard() && Press(sketchdock::kCmdExit) && g_handedBack;
    }
    if (word == "path") {
        if (!g_path.empty()) std::fprintf(stderr, "whiteboard: drawing board path: %s\n", g_path.c_str());
        return !g_path.empty();
    }
    return false;
}

void EndSketchdock() {
    if (g_plugin) g_plugin->DeleteMenu();
    g_plugin.reset();
}

}  // namespace host
