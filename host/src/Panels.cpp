/*
 * Drives the music player and the handwriting panel from script words, and puts handwritten text
 * on the board. The music buttons are worked by sending the player its own click message and then
 * pumping until idle, so the effects are in place before the next word runs. Handwriting results
 * go in through the recogniser's side and come back as a panel message, which OnHandwritingMessage
 * turns into board text.
 */
#include "Panels.h"

#include "Board.h"
#include "stylusgate/Stylusgate.h"
#include "widgetry/HandWriting.h"

#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "widgetry/MusicPlayer.h"

namespace {

// A button of the player as its click reaches the player.
bool Press(int id) {
    CPlayerDialog* player = widgetry::CurrentPlayer();
    // True from here on means the click was delivered, not that the player acted on it.
    if (!player || !player->m_hWnd) return false;
    player->SendMessage(WM_BUTTON_CLICKED, 0, id);
    osui::PumpUntilIdle();
    return true;
}

bool Add(const std::wstring& path) {
    if (path.empty()) return false;
    // The add button asks for a file, so the answer must be installed before the press. Any other
    // modal window raised meanwhile is answered with 0.
    osui::SetModalAnswerer([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (request.kind != osui::ModalKind::FileDialog) return 0;
        request.paths = {path};
        return 1;
    });
    const bool pressed = Press(MUSIC_ADD);
    // The answerer refers to this call's path, so it must be gone before returning.
    osui::SetModalAnswerer({});
    return pressed;
}

bool Clear() {
    CPlayerDialog* player = widgetry::CurrentPlayer();
    if (!player) return false;
    while (!player->Entries().empty()) {
        // Row 0 is marked before each delete, so three entries take three rounds from the front.
        player->Strip()->m_listMusic.SetSelectionMark(0);
        Press(MUSIC_DELETE);
    }
    return true;
}

bool Playing(const std::wstring& name) {
    const CPlayerDialog* player = widgetry::CurrentPlayer();
    // The index is checked for being negative before it is converted to size_t for the lookup.
    if (!player || !player->IsPlaying() || player->CurrentIndex() < 0) return false;
    return player->Entries()[size_t(player->CurrentIndex())].name == name;
}

std::wstring Rest(std::istringstream& in) {
    std::string rest;
    // Skips leading blanks and keeps inner ones, so a file name with spaces stays whole.
    std::getline(in >> std::ws, rest);
    return os::FromUtf8(rest);
}

}  // namespace

bool RunMusicWord(std::istringstream& in) {
    std::string what;
    in >> what;
    if (what == "open") {
        ShowPlayerDialog(CWnd::FromHandle(osui::GetHostWindow()));
        osui::PumpUntilIdle();
        return widgetry::CurrentPlayer() != nullptr;
    }
    if (what == "add") return Add(Rest(in));
    if (what == "clear") return Clear();
    if (what == "play") return Press(MUSIC_PLAY);
    if (what == "next") return Press(MUSIC_NEXT);
    if (what == "pause") return Press(MUSIC_PAUSE);
    if (what == "playing") return Playing(Rest(in));
    if (what == "close") return ClosePlayerDialog(), true;
    return false;
}

// ---- handwriting ----

bool SetHandwriting(CWnd* window, bool on) {
    if (!on) {
        CloseHandWriting();
        stylusgate::HwEnd();
        return true;
    }
    // When already on, nothing is initialised again; otherwise a window is required.
    return HandwritingOn() || (window && InitHandWriting(window));
}

bool HandwritingOn() {
    return widgetry::CurrentHandWriting() != nullptr && stylusgate::WritingWindow() != nullptr;
}

bool OnHandwritingMessage(Board& board, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_HANDWRITING_PANEL) return false;
    // Other codes of this message are still reported as taken, without touching the board.
    if (wParam == 6 && lParam) {
        const auto* record = reinterpret_cast<const tagHANDWRITEINFO*>(lParam);
        // The record holds screen coordinates, while the board is given the window's client
        // coordinates.
        POINT at{record->x, record->y};
        ::ScreenToClient(window, &at);
        board.TypeText(at.x, at.y, record->text);
    }
    return true;
}

bool RunHandwritingWord(std::istringstream& in) {
    std::string what;
    in >> what;
    CWnd* host = CWnd::FromHandle(osui::GetHostWindow());
    if (what == "on") return SetHandwriting(host, true);
    if (what == "off") return SetHandwriting(host, false);
    if (what == "result") {
        std::vector<std::wstring> candidates;
        for (std::string word; in >> word;) candidates.push_back(os::FromUtf8(word));
        RECT r{};
        ::GetWindowRect(osui::GetHostWindow(), &r);
        const bool handed = stylusgate::InjectResult(candidates, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 80);
        osui::PumpUntilIdle();
        return handed;
    }
    if (what == "choose") {
        int n = 0;
        CHandWriting* panel = widgetry::CurrentHandWriting();
        // The number is read first, so a missing or non-numeric one fails before the range test.
        if (!(in >> n) || n < 1 || n > 5 || !panel || !panel->IsWindowVisible()) return false;
        panel->PostMessage(WM_BUTTON_RELEASED, 0, 41900 + n);  // as the candidate's button tells its release
        osui::PumpUntilIdle();
        return true;
    }
    return false;
}
