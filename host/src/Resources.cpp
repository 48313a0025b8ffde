#include "Resources.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Answers.h"
#include "Authoring.h"
#include "Board.h"
#include "BoardWindow.h"
#include "cloudagent/ClientInterface.h"
#include "cloudshelf/LoginDlg.h"
#include "cloudshelf/ResourceInterface.h"
#include "cloudshelf/ShelfbayDlg.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Messages.h"
#include "widgetry/MsgBox.h"

namespace {

struct Received {
    int kind = 0;
    std::wstring path;
};

std::unique_ptr<CResourceInterface>& Shelf() {
    static std::unique_ptr<CResourceInterface> shelf;
    return shelf;
}

Received& LastReceived() {
    static Received last;
    return last;
}

// The board the browser stands beside (it hands its pictures, films and sounds to that board).
Board*& BesideBoard() {
    static Board* board = nullptr;
    return board;
}

// A picture goes onto the page as a picture object, a film, sound or flash file as a media object.
bool PlaceOnBoard(const ResourceDropInfo& info, const std::wstring& path) {
    Board* board = BesideBoard();
    if (!board) return false;
    if (info.nKind == RES_PICTURE) return host::InsertPicture(board->Engine(), info.x, info.y, path);
    if (info.nKind == RES_VIDEO || info.nKind == RES_AUDIO || info.nKind == RES_FLASH) return board->InsertMedia(path);
    return false;
}

// What the browser hands over (on the user-interface thread, from a double click or a finished download).
int OnResource(UINT code, long param) {
    const auto* info = reinterpret_cast<const ResourceDropInfo*>(static_cast<intptr_t>(param));
    if (code != 1 || !info) return 0;
    LastReceived() = {info->nKind, os::FromUtf16(info->szPath)};
    const std::string path = os::ToUtf8(LastReceived().path);
    std::fprintf(stderr, "whiteboard: resource of kind %d: %s\n", info->nKind, path.c_str());
    if (PlaceOnBoard(*info, LastReceived().path)) return 0;
    std::fprintf(stderr, "whiteboard: resource not put on the page: %s\n", path.c_str());
    // The teacher who took it is told, with the reason where the board knows one.
    const std::wstring why = info->nKind == RES_PICTURE ? host::WhyNoPicture(LastReceived().path)
                                                        : Board::WhyNoMedia(LastReceived().path);
    const std::wstring told = L"The resource could not be put on the page";
    ShowMessage(osui::GetHostWindow(), (why.empty() ? told + L"." : told + L": " + why + L".").c_str(),
                MB_OK | MB_ICONERROR);
    return 0;
}

CShelfbayDlg* Window() { return Shelf() ? Shelf()->m_pShelfbayDlg : nullptr; }

// Runs until the browser's requests are answered and their notices handled.
void Settle() {
    for (int i = 0; i < 6; ++i) {
        if (CShelfbayDlg* window = Window()) window->m_pClient->WaitIdle();
        osui::PumpUntilIdle();
    }
}

// Waits (at most 30 s) until the list's workers made every tile's picture; true when each tile has one.
bool TilesPictured(CListCtrlCustom& list) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (list.PendingPictures() > 0 && std::chrono::steady_clock::now() < giveUp) {
        osui::PumpUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    osui::PumpUntilIdle();
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemImage(i) < 0) return false;
    return list.PendingPictures() == 0;
}

// Script words answer boxes and file dialogs as the script queued, else the browser's message boxes with
// OK (their texts go to stderr), and let every other modal window (the progress dialog) run until it
// closes itself.
class ScriptAnswers {
public:
    ScriptAnswers() {
        osui::SetModalAnswerer([](osui::ModalRequest& request) -> std::optional<intptr_t> {
            // What the script queued first: the question before a handed-over document replaces a
            // changed one, and the save dialog its Yes brings up.
            if (const std::optional<intptr_t> queued = host::QueuedAnswer(request)) return queued;
            if (auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window))) {
                std::fprintf(stderr, "whiteboard: resources: %s\n", os::ToUtf8(box->m_strMsg).c_str());
                host::KeepAsked(box->m_strMsg);
                return IDOK;
            }
            return std::nullopt;
        });
    }
    ~ScriptAnswers() { osui::SetModalAnswerer({}); }
};

std::wstring Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return os::FromUtf8(rest);
}

// A click or double click on the tile with that label, as the list reports it.
bool ClickTile(const std::wstring& label, UINT code) {
    CShelfbayDlg* window = Window();
    if (!window) return false;
    for (int i = 0; i < window->m_list.GetItemCount(); ++i) {
        if (window->m_list.GetItemText(i, 0) != label) continue;
        window->m_list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        NMITEMACTIVATE activate{};
        activate.hdr = NMHDR{window->m_list.m_hWnd, kShelfListId, code};
        activate.iItem = i;
        window->SendMessage(WM_NOTIFY, kShelfListId, reinterpret_cast<LPARAM>(&activate));
        Settle();
        return true;
    }
    std::fprintf(stderr, "whiteboard: resources: no entry \"%s\"\n", os::ToUtf8(label).c_str());
    return false;
}

// The Login button, then the login page typed into and its Login button pressed; the page stays until
// the server's answer arrives (a refusal leaves it open: it is then closed).
bool LogIn(CShelfbayDlg& window, const std::wstring& name, const std::wstring& password) {
    bool typed = false;
    osui::SetModalAnswerer([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window))) {
            std::fprintf(stderr, "whiteboard: resources: %s\n", os::ToUtf8(box->m_strMsg).c_str());
            return IDOK;
        }
        if (request.templateId != kLoginTemplate) return std::nullopt;
        if (typed) return IDCANCEL;
        typed = true;
        ::SetWindowTextW(::GetDlgItem(request.window, kLoginNameId), name.c_str());
        ::SetWindowTextW(::GetDlgItem(request.window, kLoginPasswordId), password.c_str());
        window.m_loginPage.RunAction(BTN_PAGE_LOGIN);
        window.m_pClient->WaitIdle();
        return std::nullopt;
    });
    window.SendMessage(WM_COMMAND, BTN_LOGIN, 0);
    Settle();
    return typed;
}

}  // namespace

void ShowResources(Board& beside, CWnd* board) {
    BesideBoard() = &beside;
    if (Window()) return Shelf()->ShowShelfbayMenu(1, 0);
    Shelf() = std::make_unique<CResourceInterface>();
    Shelf()->m_strPaneName = kPaneOnline;
    Shelf()->m_nAnchor = 4;
    if (!Shelf()->CreateShelfbay(board, board ? board->m_hWnd : nullptr, OnResource)) Shelf().reset();
}

void CloseResources() {
    BesideBoard() = nullptr;
    if (!Shelf()) return;
    Shelf()->DeleteAllWindow();
    Shelf().reset();
}

bool OnResourcesMessage(Board& board, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_HOST_COMMAND) return false;
    if (wParam == HOST_CMD_OPEN_DOCUMENT) {
        std::unique_ptr<std::wstring> path(reinterpret_cast<std::wstring*>(lParam));
        // A changed document is not replaced without the teacher's word.
        if (!path || !LeaveDocument() || board.Open(*path)) return true;
        std::fprintf(stderr, "whiteboard: cannot open %s\n", os::ToUtf8(*path).c_str());
        ShowMessage(osui::GetHostWindow(),
                    (L"The file could not be opened: " + Board::WhyNotOpened(*path) + L".").c_str(),
                    MB_OK | MB_ICONERROR);
        return true;
    }
    return wParam == HOST_CMD_FILE_OPENED_OUTSIDE;
}

bool RunResourcesWord(Board& board, std::istringstream& in) {
    ScriptAnswers answers;
    std::string what;
    in >> what;
    if (what == "server") return SetShelfbayServerFile(Rest(in)), true;
    if (what == "cache") return SetShelfbayDatabasePath(Rest(in)), true;
    if (what == "open") {
        const std::wstring pane = Rest(in);
        if (!Window()) {
            ShowResources(board, CWnd::FromHandle(osui::GetHostWindow()));
            if (!Window()) return false;
        }
        Shelf()->m_strPaneName = pane.empty() ? std::wstring(kPaneOnline) : pane;
        Shelf()->ShowShelfbayMenu(1, 0);
        Settle();
        return true;
    }
    if (what == "close") return CloseResources(), true;
    CShelfbayDlg* window = Window();
    if (!window) return false;
    if (what == "login") {
        std::string name, password;
        in >> name >> password;
        return LogIn(*window, os::FromUtf8(name), os::FromUtf8(password));
    }
    if (what == "loggedin") return window->m_pBrowser->m_bLoggedIn == 1;
    if (what == "enter") return ClickTile(Rest(in), NM_CLICK);
    if (what == "take") return ClickTile(Rest(in), NM_DBLCLK);
    if (what == "up") return Shelf()->OnClickReturn(), Settle(), true;
    if (what == "back") return window->GoBack(), Settle(), true;
    if (what == "pictures") return TilesPictured(window->m_list);
    if (what == "received") {
        int kind = 0;
        in >> kind;
        const std::wstring name = Rest(in);
        const Received& last = LastReceived();
        return last.kind == kind && last.path.size() >= name.size() &&
               last.path.compare(last.path.size() - name.size(), name.size(), name) == 0;
    }
    return false;
}
