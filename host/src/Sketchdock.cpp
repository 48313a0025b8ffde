// The reference host's use of the drawing-board plug-in: opening boards, its buttons as a script
// presses them, and the board handed back.
#include "Sketchdock.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BoardWindow.h"
#include "DrawingBoardTools.h"
#include "docvault/ResFileMgr.h"
#include "figcore/GShapeMgr.h"
#include "groundwork/Kernel.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ResourceInsert.h"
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
int32_t g_linkId = -1;  // the page's drawing-board link whose board is open, -1 for none
bool g_openedNew = false;  // the board open is a new one (not a stored board)

IKernelCenter* Engine() { return Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER); }
IDocvault* Documents() { return Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR); }

IGraphicResObject* ResourceOf(IGraphicObject* object) {
    void* part = nullptr;
    return object && object->GetInterface(L"Resource", &part) == 0 ? static_cast<IGraphicResObject*>(part) : nullptr;
}

// The board's file when the object is a drawing-board link, else empty.
std::wstring LinkedBoard(IGraphicObject* object) {
    IGraphicResObject* resource = object && object->IsType(L"hypelinks") ? ResourceOf(object) : nullptr;
    std::wstring name, path;
    if (!resource || resource->GetName(name) != 0 || name != L"sketchdock") return {};
    resource->GetResPath(path);
    return path;
}

std::vector<IGraphicObject*> PageLinks() {
    IDrawPage* page = Engine() ? Engine()->GetCurPage() : nullptr;
    GraphicObjectList all;
    if (page) page->GetAllObjects(&all, false);
    std::vector<IGraphicObject*> links;
    for (IGraphicObject* object : all)
        if (!LinkedBoard(object).empty()) links.push_back(object);
    return links;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A new link goes where the engine put it unless a link lies there: then a step to the right at a time,
// row after row, within the page, so that no link covers another.
void PlaceApart(IGraphicObject* link, const std::vector<IGraphicObject*>& others) {
    IDrawPage* page = Engine() ? Engine()->GetCurPage() : nullptr;
    if (!page || !link) return;
    SIZE size{0, 0};
    page->GetSize(&size);
    RECT bound{};
    link->GetBound(&bound, 0);
    const int width = bound.right - bound.left, height = bound.bottom - bound.top, gap = width / 4 + 1;
    const auto covered = [&](const RECT& place) {
        for (IGraphicObject* other : others) {
            RECT taken{};
            other->GetBound(&taken, 0);
            if (Overlap(place, taken)) return true;
        }
        return false;
    };
    // The places of a grid over the page, from the engine's place on: to its right, then the rows below,
    // then from the page's top.
    const int columns = std::max(1, int(size.cx - gap) / (width + gap));
    const int rows = std::max(1, int(size.cy - gap) / (height + gap));
    const int firstColumn = std::clamp(int(bound.left - gap) / (width + gap), 0, columns - 1);
    const int firstRow = std::clamp(int(bound.top - gap) / (height + gap), 0, rows - 1);
    RECT place = bound;
    for (int step = 1; covered(place) && step < rows * columns; ++step) {
        const int cell = (firstRow * columns + firstColumn + step) % (rows * columns);
        place.left = gap + (cell % columns) * (width + gap);
        place.top = gap + (cell / columns) * (height + gap);
        place.right = place.left + width;
        place.bottom = place.top + height;
    }
    if (covered(place)) return;  // a page full of links: the engine's place
    link->MoveBy(float(place.left - bound.left), float(place.top - bound.top));
}

void ShowPageAgain() {
    if (IKernelCenter* engine = Engine()) engine->PaintPage(), engine->Redraw(nullptr);
    if (HWND host = osui::GetHostWindow()) InvalidateRect(host, nullptr, FALSE);
}

// A new board handed back: copied with its preview into the document's "sketchdock\" and put on the
// page as a drawing-board link, or, when it was opened from a link, that link now names the copy.
void PutOnPage(const std::string& board) {
    IKernelCenter* engine = Engine();
    IDrawPage* page = engine ? engine->GetCurPage() : nullptr;
    IGraphicObject* link = page && g_linkId >= 0 ? page->FindObject(g_linkId) : nullptr;
    const std::wstring source = os::FromUtf8(board);
    if (IGraphicResObject* resource = ResourceOf(link); resource && !LinkedBoard(link).empty()) {
        IResFileMgr* files = nullptr;
        std::wstring stored;
        if (Documents() && Documents()->GetResFilesMgr(&files) == 0 && files &&
            files->AddResource(source.c_str(), stored, RES_KIND_BOARD, 0) == RES_KIND_BOARD && !stored.empty())
            resource->SetResPath(stored.c_str());
    } else if (page && source.size() < size_t(kResourcePathChars)) {
        ResourceInsertInfo info{};
        info.kind = RESOURCE_INSERT_SKETCHDOCK_LINK;
        info.x = info.y = -1;
        source.copy(info.sourcePath, source.size());
        const std::vector<IGraphicObject*> before = PageLinks();
        engine->InsertResource(&info, 0);
        for (IGraphicObject* added : PageLinks())
            if (std::find(before.begin(), before.end(), added) == before.end()) PlaceApart(added, before);
    }
    if (Documents()) Documents()->SetModified(1);
    ShowPageAgain();
}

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

bool g_toldWhy = false;  // the last stored board the plug-in opened could not be read, and it said why

bool OpenStored(const std::string& path, int32_t linkId = -1) {
    g_linkId = linkId;
    g_openedNew = false;
    const bool opened =
        !path.empty() && Plugin().EditSketchdock(kWhiteBoard, osui::GetHostWindow(), os::FromUtf8(path)) == 1;
    osui::PumpUntilIdle();
    if (opened) g_path = path;
    g_toldWhy = opened && Plugin().menu.loadFailed;
    return opened && !g_toldWhy;
}

// A stored board opened from the menu or a link; when it cannot be, the teacher is told once: a board the
// plug-in could not read it has named with the reason itself (and opened a new one instead).
bool OpenStoredTelling(HWND owner, const std::string& path, int32_t linkId = -1) {
    if (OpenStored(path, linkId)) return true;
    if (!g_toldWhy) ShowMessage(owner, L"The drawing board could not be opened.", MB_OK);
    return false;
}

}  // namespace

bool OpenNewSketchdock() {
    g_linkId = -1;
    g_openedNew = true;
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
    if (const auto path = osui::ShowFileDialog(owner, request)) OpenStoredTelling(owner, os::ToUtf8(*path));
}

void ReopenSketchdockFromMenu(HWND owner) {
    if (g_path.empty())
        ShowMessage(owner, L"No drawing board has been handed back yet.", MB_OK);
    else
        OpenStoredTelling(owner, g_path);
}

bool OnSketchdockMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_HOST_COMMAND || wParam != HOST_CMD_SKETCHDOCK_DONE) return false;
    if (lParam) g_path = reinterpret_cast<const char*>(lParam);  // the buffer is freed after the send
    g_handedBack = true;
    std::fprintf(stderr, "whiteboard: drawing board handed back: %s\n",
                 lParam ? g_path.c_str() : g_openedNew ? "a new board left unchanged" : "saved in place");
    if (lParam)
        PutOnPage(g_path);
    else if (g_linkId >= 0 && Documents())
        Documents()->SetModified(1);  // the link's board changed inside the document
    g_linkId = -1;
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
        return OpenStored(path.empty() ? g_path : path);
    }
    POINT at{};
    if (word == "open") return bool(in >> at.x >> at.y) && OpenSketchdockLinkAt(osui::GetHostWindow(), at);
    if (word == "links") {
        size_t count = 0;
        const std::vector<IGraphicObject*> links = PageLinks();
        for (IGraphicObject* link : links)
            std::fprintf(stderr, "whiteboard: drawing-board link %d: %s\n", link->GetID(),
                         os::ToUtf8(LinkedBoard(link)).c_str());
        return bool(in >> count) && links.size() == count;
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

bool OpenSketchdockLinkAt(HWND owner, POINT page) {
    // The link under the point even when ink was written over it: the top-most link there.
    IGraphicObject* link = nullptr;
    for (IGraphicObject* candidate : PageLinks()) {
        RECT bound{};
        candidate->GetBound(&bound, 0);
        if (page.x >= bound.left && page.x < bound.right && page.y >= bound.top && page.y < bound.bottom)
            link = candidate;
    }
    const std::wstring board = LinkedBoard(link);
    if (board.empty()) return false;
    if (OpenStoredTelling(owner, os::ToUtf8(board), link->GetID())) return true;
    g_linkId = -1;
    return false;
}

bool ExitSketchdock() {
    if (!g_plugin || !sketchdock::CurrentBoard() || !ButtonOwner(sketchdock::kCmdExit)) return true;
    Press(sketchdock::kCmdExit);
    return !sketchdock::CurrentBoard();
}

void EndSketchdock() {
    if (g_plugin) g_plugin->DeleteMenu();
    g_plugin.reset();
}

}  // namespace host
