// The exported plug-in: the windows of an open board in their creation order, the two entry points,
// Exit with its save and hand-back, and DeleteMenu.
#include "sketchdock/SketchdockInterface.h"

#include <cstring>
#include <memory>

#include "Internal.h"
#include "artbank/TextRes.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "widgetry/MsgBox.h"

using namespace sketchdock;

namespace {

constexpr int kBottomStrip = 73;
constexpr size_t kHandBackBytes = 260;

void ShowSaveFailure() {
    QvMessageBox(BoardText(L"SaveFailed").c_str(), GetText(L"Tips").c_str(), MB_OK);
}

// The stored board that did not load, named as the board window names it: its file and why ("page 2
// is cut short"), in the system's box, which grows with its text.
void ShowReadFailure(HWND owner, const std::wstring& path) {
    const CSKView* view = CurrentBoard() ? CurrentBoard()->getView() : nullptr;
    const std::wstring text = CSKDocument::readFailureText(os::ToUtf8(path), view ? view->document.readFailure : "");
    MessageBoxW(owner, text.c_str(), GetText(L"Tips").c_str(), MB_OK);
}

void HandBack(HWND host, LPARAM argument) {
    if (host) SendMessage(host, WM_HOST_COMMAND, HOST_CMD_SKETCHDOCK_DONE, argument);
}

}  // namespace

CDlgSketchdock::CDlgSketchdock() : CDialogEx(kHostDialogTemplate) {}

BOOL CDlgSketchdock::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowPos(nullptr, 0, 0, ScreenWidth(), ScreenHeight() - kBottomStrip, SWP_NOZORDER | SWP_HIDEWINDOW);
    return TRUE;
}

CSketchdockInterface::CSketchdockInterface() = default;

CSketchdockInterface::~CSketchdockInterface() {
    DeleteCurrentBoard();
    if (m_hWnd) DestroyWindow();
}

int CSketchdockInterface::CreateSKObject(uint32_t colour, HWND host) {
    if (m_hWnd && IsWindow(m_hWnd)) return 0;  // a board is open: it is never dropped unsaved
    osui::ResourceModuleScope scope(Module());
    hostWindow = host;
    if (!Create(kHostDialogTemplate, nullptr) || !m_hWnd) return 0;
    ShowWindow(SW_HIDE);
    DeleteCurrentBoard();
    menu.mode = 0;
    menu.loadFailed = false;
    menu.documentPath.clear();
    menu.resourceModule = Module();
    menu.hostDialogWindow = m_hWnd;
    if (!menu.m_hWnd && (!menu.Create(kMenuTemplate, nullptr) || !menu.m_hWnd)) return 0;
    auto* board = new GPlotwright();
    SetCurrentBoard(board);
    boardWindow = CreateBoardWindow(*board, m_hWnd, RECT{0, 0, ScreenWidth(), ScreenHeight() - kBottomStrip});
    if (boardWindow) ::ShowWindow(boardWindow, SW_HIDE);
    menu.boardWindow = boardWindow;
    menu.hostWindow = hostWindow;
    SetBoardColour(*board, colour);
    if (!menu.floatBar.m_hWnd && (!menu.floatBar.Create(kPanelTemplate, nullptr) || !menu.floatBar.m_hWnd))
        return 0;
    ShowWindow(SW_SHOW);
    menu.ShowWindow(SW_SHOWNOACTIVATE);
    if (CSetDlg* set = menu.SetPanel(); set && set->m_hWnd) set->ResetSettings();
    if (boardWindow) ::ShowWindow(boardWindow, SW_SHOW);
    return 1;
}

int CSketchdockInterface::EnterSketchdock(uint32_t colour, HWND host) {
    if (!CreateSKObject(colour, host)) return 0;
    menu.mode = 0;
    menu.ShowMenu();
    SetBoardColour(*CurrentBoard(), colour);
    menu.floatBar.ShowPanel();
    return 1;
}

int CSketchdockInterface::EditSketchdock(uint32_t colour, HWND host, std::wstring path) {
    const std::string narrow = os::ToUtf8(path);
    if (narrow.empty() || narrow.size() > kMaxPathBytes) return 0;  // never cut a path
    if (!CreateSKObject(colour, host)) return 0;
    menu.mode = 1;
    menu.loadFailed = !LoadBoard(*CurrentBoard(), narrow);
    if (menu.loadFailed) ShowReadFailure(m_hWnd, path);
    menu.documentPath = path;
    SetBoardColour(*CurrentBoard(), colour);
    menu.ShowMenu();
    menu.floatBar.ShowPanel();
    return 1;
}

void CSketchdockInterface::DeleteMenu() {
    if (!menu.m_hWnd) return;
    if (menu.IsWindowVisible()) {
        CCmdFunc& context = EnsureContext();
        context.hostWindow = menu.hostWindow;
        context.boardWindow = menu.boardWindow;
        context.documentPath = menu.documentPath;
        RunExit(menu.hostDialogWindow, context, menu.mode, false);
    }
    DeleteCurrentBoard();
    menu.DestroyWindow();
}

namespace sketchdock {

bool RunExit(HWND hostDialog, CCmdFunc& context, int mode, bool keepOpenOnFailure) {
    GPlotwright* board = CurrentBoard();
    if (!board) return true;
    CSketchdockMenu* menu = CurrentMenu();
    // A stored board that did not load is handed back as a new board: its file is never saved over.
    const bool stored = mode == 1 && !(menu && menu->loadFailed);
    std::unique_ptr<char[]> handBack;
    if (stored) {
        if (!SaveBoard(*board, os::ToUtf8(context.documentPath))) {
            if (keepOpenOnFailure) return ShowSaveFailure(), false;
        } else {
            HandBack(context.hostWindow, 0);
        }
    } else if (mode == 0 && board->getView() && !board->getView()->isModified()) {
        // A new board the teacher never changed holds nothing to keep: nothing is written, and the
        // host is told so as for a board saved in place (no path, no new link).
        HandBack(context.hostWindow, 0);
    } else {
        const std::string base = NewBoardBase();
        const std::string document = base + ".zqm";
        if (document.size() > kMaxPathBytes || !SaveBoard(*board, document)) {
            if (keepOpenOnFailure) return ShowSaveFailure(), false;
        } else {
            SaveBoardPicture(*board, base + ".bmp");
            handBack = std::make_unique<char[]>(kHandBackBytes);
            std::memset(handBack.get(), 0, kHandBackBytes);
            std::memcpy(handBack.get(), document.data(), document.size());
        }
    }
    if (context.boardWindow && IsWindow(context.boardWindow)) DestroyWindow(context.boardWindow);
    DeleteCurrentBoard();
    if (hostDialog && IsWindow(hostDialog)) DestroyWindow(hostDialog);
    if (menu) {
        menu->HideSubMenus();
        // The next board opens with no panel shown: no button, Exit included, is left pressed.
        SetBtnCheck(menu->Buttons(), menu->lastCommand, 0);
        menu->lastCommand = 0;
        if (menu->m_hWnd) menu->ShowWindow(SW_HIDE);
    }
    if (handBack) HandBack(context.hostWindow, reinterpret_cast<LPARAM>(handBack.get()));
    handBack.reset();
    if (menu && menu->floatBar.m_hWnd) menu->floatBar.ShowWindow(SW_HIDE);
    return true;
}

}  // namespace sketchdock
