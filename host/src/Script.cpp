#include "Script.h"
#include "Answers.h"
#include "ShownTexts.h"
#include "gadgetry/Recorder.h"
#include "gadgetry/TeacherLock.h"
#include "Authoring.h"
#include "BoardWindow.h"

#include "Panels.h"
#include "Capture.h"
#include "Editing.h"
#include "SlideShow.h"
#include "Sketchdock.h"
#include "Resources.h"
#include "DrawingBoard.h"
#include "ScriptExport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <sstream>

#include "oscore/Text.h"
#include "oscore/WidePath.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "osui/Messages.h"

namespace {

// Another program's turn: the script goes on once the file is there (at most a minute), the board's
// messages handled meanwhile.
bool WaitForFile(const std::wstring& path) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::error_code error;
    while (!std::filesystem::exists(os::WidePath(path), error)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        osui::PumpUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool Point(std::istringstream& in, int& x, int& y) {
    return bool(in >> x >> y);
}

std::wstring Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return os::FromUtf8(rest);
}

// "Pens/Highlighter": the labels of the entries chosen one menu after the other.
std::vector<std::wstring> MenuPath(const std::wstring& text) {
    std::vector<std::wstring> path;
    for (size_t start = 0; start <= text.size();) {
        const size_t slash = std::min(text.find(L'/', start), text.size());
        path.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
    return path;
}

// Six hexadecimal digits, RRGGBB.
bool ReadRgb(std::istringstream& in, uint32_t& rgb) {
    std::string hex;
    in >> hex;
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    rgb = uint32_t(std::stoul(hex, nullptr, 16));
    return true;
}

bool ChooseFromMenu(const MenuChooser& menu, const std::wstring& text) {
    std::wstring problem;
    if (menu && menu(MenuPath(text), problem)) return true;
    std::fprintf(stderr, "whiteboard: menu: %s\n", os::ToUtf8(problem).c_str());
    return false;
}

// A person's drag at screen points, in steps of at most 20 pixels, each handled before the next.
bool Drag(std::istringstream& in) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!(in >> x1 >> y1 >> x2 >> y2)) return false;
    const int steps = std::max(1, std::max(std::abs(x2 - x1), std::abs(y2 - y1)) / 20);
    osui::DeliverMouseMove({x1, y1});
    osui::DeliverMouseButton(osui::MouseButton::Left, true, {x1, y1});
    osui::PumpUntilIdle();
    for (int i = 1; i <= steps; ++i) {
        osui::DeliverMouseMove({x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps}, MK_LBUTTON);
        osui::PumpUntilIdle();
    }
    osui::DeliverMouseButton(osui::MouseButton::Left, false, {x2, y2});
    osui::PumpUntilIdle();
    return true;
}

// A person's left click at a screen point, handled before the next line.
void Click(POINT p) {
    osui::DeliverMouseMove(p);
    osui::DeliverMouseButton(osui::MouseButton::Left, true, p);
    osui::PumpUntilIdle();
    osui::DeliverMouseButton(osui::MouseButton::Left, false, p);
    osui::PumpUntilIdle();
}

// A new screen size, told to the host's window as the desktop tells it.
bool ChangeScreen(std::istringstream& in) {
    int width = 0, height = 0;
    if (!(in >> width >> height) || width < 100 || height < 100 || width > 16384 || height > 16384) return false;
    osui::SetMonitorsForTests({{{0, 0, width, height}, {0, 0, width, height}, true}});
    SendMessage(osui::GetHostWindow(), WM_DISPLAYCHANGE, 32, MAKELPARAM(width, height));
    osui::PumpUntilIdle();
    return true;
}

// Runs the messages until a video frame at that progress (0 to 1) or later was shown on the board or in
// the video player; false when none comes within a minute.
bool WaitForVideo(Board& board, const Tools& tools, std::istringstream& in) {
    float progress = 0;
    if (!(in >> progress)) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::max(board.VideoProgress(), tools.PlayerProgress()) < progress) {
        if (std::chrono::steady_clock::now() > until) return false;
        osui::PumpUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// What the words before set up is handed to the person (or a test) at the desktop: "hold" on stdout, then
// the board runs as it does without a script until its window closes, its menus and boxes answered by
// the person.
void HoldForThePerson() {
    osui::SetModalAnswerer({});
    std::fputs("hold\n", stdout);
    std::fflush(stdout);
    osui::RunMessageLoop();
}

// A tool id: 1 to 20.
bool ToolId(std::istringstream& in, unsigned& id) {
    return bool(in >> id) && id >= 1 && id <= 20;
}

bool Bound(std::istringstream& in, RECT& bound) {
    int x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) return false;
    bound = RECT{x, y, x + w, y + h};
    return true;
}

// "link KIND X Y W H PATH", "irstest X Y W H [TEST-ID SECONDS ANSWER]", "callout X Y W H PATH",
// "callout play|stop".
bool PageObjectCommand(PageObjects& objects, const std::string& command, std::istringstream& in) {
    RECT bound{};
    if (command == "irstest") {
        if (!Bound(in, bound)) return false;
        std::string id, seconds, answer;
        if (!(in >> id >> seconds >> answer)) return objects.InsertLink(L"irstest", bound, L"");
        const std::wstring test = L"<test><TestAttribute test-id=\"" + os::FromUtf8(id) + L"\" limit-time=\"" +
                                  os::FromUtf8(seconds) + L"\" mode-answer=\"" + os::FromUtf8(answer) + L"\"/></test>";
        return objects.InsertLink(L"irstest", bound, test);
    }
    if (command == "link") {
        std::string kind;
        return bool(in >> kind) && Bound(in, bound) && objects.InsertLink(os::FromUtf8(kind), bound, Rest(in));
    }
    std::string what;
    if (!(in >> what)) return false;
    if (what == "play" || what == "stop") return objects.ToggleCalloutSound(what == "play");
    std::istringstream rest(what + " " + os::ToUtf8(Rest(in)));
    return Bound(rest, bound) && objects.InsertCallout(bound, Rest(rest));
}

// "objectmenu X Y" (a right click at page point X, Y), "objectmenu press COMMAND", "objectmenu hide",
// "objectmenu focused" (fails unless the keyboard focus is on the shown menu).
// response vote open OPTION... | response vote bars N... | response vote close
bool ResponseVote(Response& response, std::istringstream& in) {
    std::string what, word;
    in >> what;
    if (what == "open") {
        std::vector<std::wstring> options;
        while (in >> word) options.push_back(os::FromUtf8(word));
        return response.StartVote(options);
    }
    if (what == "bars") {
        std::vector<int> bars;
        for (int bar = 0; in >> bar;) bars.push_back(bar);
        return response.VoteBarsAre(bars);
    }
    return what == "close" && response.CloseVote();
}

// response statistics query | answers | attendance | slices N... | close
// response handup rows N | response handup close
bool ResponseHandUp(Response& response, std::istringstream& in) {
    std::string what;
    int rows = 0;
    in >> what;
    if (what == "rows") return bool(in >> rows) && response.HandUpRowsAre(rows);
    return what == "close" && response.CloseHandUp();
}

bool ObjectMenuCommand(PageObjects& objects, std::istringstream& in) {
    std::string first;
    if (!(in >> first)) return false;
    if (first == "hide") return objects.HideMenu(), !objects.MenuShown();
    if (first == "focused") return objects.MenuFocused();
    int value = 0;
    if (first == "press") return bool(in >> value) && objects.PressMenuButton(value);
    int y = 0;
    try {
        value = std::stoi(first);
    } catch (const std::exception&) {
        return false;
    }
    if (!(in >> y)) return false;
    // Beside every object the host's own menu would come up: it is closed at once and the line fails.
    bool hostMenu = false;
    osui::SetModalAnswerer([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        hostMenu = true;
        return request.kind == osui::ModalKind::PopupMenu ? 0 : IDCANCEL;
    });
    SendMessage(osui::GetHostWindow(), WM_RBUTTONUP, 0, MAKELPARAM(value, y));
    osui::PumpUntilIdle();
    osui::SetModalAnswerer({});
    return !hostMenu && objects.MenuShown();
}

bool Open(Board& board, const std::wstring& path) {
    const bool opened = board.Open(path);
    if (!opened) std::fprintf(stderr, "whiteboard: cannot open: %s\n", os::ToUtf8(Board::WhyNotOpened(path)).c_str());
    for (const std::wstring& notice : board.TakeNotices())
        std::fprintf(stderr, "whiteboard: %s\n", os::ToUtf8(notice).c_str());
    return opened;
}

// "key [ctrl+]NAME": a key pressed and let go (Control held around it) where the keyboard focus is, as a
// person types it; NAME is a letter, a digit or delete, escape, enter, home, end, tab. Its character goes
// with it, as the keyboard gives it, unless a keyboard filter swallowed the key.
bool PressKey(std::istringstream& in) {
    static const std::map<std::string, UINT> kNamed = {
        {"delete", VK_DELETE}, {"escape", VK_ESCAPE}, {"enter", VK_RETURN},
        {"home", VK_HOME},     {"end", VK_END},       {"tab", VK_TAB}};
    std::string name;
    in >> name;
    const bool control = name.rfind("ctrl+", 0) == 0;
    if (control) name = name.substr(5);
    UINT vk = 0;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        vk = UINT(std::toupper(static_cast<unsigned char>(name[0])));
    else if (const auto named = kNamed.find(name); named != kNamed.end())
        vk = named->second;
    if (!vk) return false;
    const host::QueuedAnswers answers;  // a box the key brings up is answered as queued
    if (control) osui::DeliverKey(VK_CONTROL, true);
    const bool passed = osui::DeliverKey(vk, true);
    if (passed && name.size() == 1 && !control) osui::DeliverChar(wchar_t(std::tolower(static_cast<unsigned char>(name[0]))));
    osui::PumpUntilIdle();
    osui::DeliverKey(vk, false);
    if (control) osui::DeliverKey(VK_CONTROL, false);
    osui::PumpUntilIdle();
    return true;
}

// False when the command is unknown, its arguments are missing or the board refuses it.
bool RunLine(Board& board, Response& response, Tools& tools, const MenuChooser& menu, const std::string& line,
             bool& quit) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    int x = 0, y = 0;
    if (command == "down") return Point(in, x, y) && (board.PointerDown(x, y), true);
    if (command == "move") return Point(in, x, y) && (board.PointerMove(x, y), true);
    if (command == "up") return Point(in, x, y) && (board.PointerUp(x, y), true);
    if (command == "pen" || command == "shape") return board.SetKind(os::FromUtf8(command), Rest(in));
    uint32_t rgb = 0;
    if (command == "colour") return ReadRgb(in, rgb) && (board.SetColour(rgb), true);
    if (command == "width") {
        float width = 0;
        return bool(in >> width) && width > 0 && (board.SetWidth(width), true);
    }
    if (command == "text") return Point(in, x, y) && board.TypeText(x, y, Rest(in));
    if (command == "picture") return Point(in, x, y) && host::InsertPicture(board.Engine(), x, y, Rest(in));
    if (command == "textmode") return board.SetKind(L"text", L"text");
    if (command == "type") return host::TypeIntoFocus(Rest(in));
    if (command == "replay") return host::RunReplayWord(board.Engine(), board.Documents(), board.PageIndex(), in);
    if (command == "undo") return board.Undo(), true;
    if (command == "redo") return board.Redo(), true;
    if (command == "newpage") return board.NewPage();
    if (command == "nextpage") return board.TurnPage(+1);
    if (command == "prevpage") return board.TurnPage(-1);
    if (command == "swipe") {
        std::string way;
        in >> way;
        return (way == "next" || way == "prev") && board.Swipe(way == "next" ? 1 : -1);
    }
    if (command == "fillcolour") return ReadRgb(in, rgb) && (board.SetFillColour(rgb), true);
    if (command == "new") return board.NewDocument();
    if (command == "open" || command == "import") return Open(board, Rest(in));
    if (command == "menu") return ChooseFromMenu(menu, Rest(in));
    if (command == "checked") return MenuEntryChecked(MenuPath(Rest(in)));
    if (command == "save") {
        if (board.Save(Rest(in))) return true;
        std::fprintf(stderr, "whiteboard: %s\n", os::ToUtf8(board.WhyNotSaved()).c_str());
        return false;
    }
    if (command == "export") return host::ExportForScript(board, Rest(in));
    if (command == "screenshot") return board.Screenshot(Rest(in));
    if (command == "response") {
        std::string what;
        in >> what;
        if (what == "login") return response.PressLogin(true);
        if (what == "logout") return response.PressLogin(false);
        if (what == "stop") return response.StopAll(), true;
        if (what == "keys") {
            int count = 0;
            return bool(in >> count) && response.KeysHeard(count);
        }
        if (what == "vote") return ResponseVote(response, in);
        if (what == "handup") return ResponseHandUp(response, in);
        if (what == "rollcall") return response.RollCallWord(in);
        if (what == "answer") return response.AnswerWord(in, board.Objects().Selected());
        if (what == "statistics") return response.Statistics(os::ToUtf8(Rest(in)));
        if (what == "say") return response.Say(os::ToUtf8(Rest(in)));
        if (what == "question" || what == "paper" || what == "run") return host::RunEditingWord(board, what, in);
        return false;
    }
    unsigned id = 0;
    if (command == "tool") return ToolId(in, id) && (tools.Run(id), osui::PumpUntilIdle(), true);
    if (command == "stoptool") return ToolId(in, id) && (tools.Stop(id), osui::PumpUntilIdle(), true);
    if (command == "stopall") return tools.StopAll(), osui::PumpUntilIdle(), true;
    if (command == "music") return RunMusicWord(in);
    if (command == "handwriting") return RunHandwritingWord(in);
    if (command == "resources") return RunResourcesWord(board, in);
    if (command == "sketchdock") return host::RunSketchdockWord(in);
    if (command == "sketch") return RunSketchWord(in);
    if (command == "drag") return Drag(in);
    if (command == "link" || command == "irstest" || command == "callout")
        return PageObjectCommand(board.Objects(), command, in);
    if (command == "objectmenu") return ObjectMenuCommand(board.Objects(), in);
    if (command == "click") return Point(in, x, y) && (Click({x, y}), true);
    if (command == "select") return board.SelectMode();
    if (command == "key") return PressKey(in);
    if (command == "title") {
        wchar_t text[256] = {};
        ::GetWindowTextW(osui::GetHostWindow(), text, 256);
        const std::wstring wanted = Rest(in);
        if (wanted != text) std::fprintf(stderr, "whiteboard: the title is \"%s\"\n", os::ToUtf8(text).c_str());
        return wanted == text;
    }
    if (command == "lock") {
        std::string state;
        in >> state;
        const bool armed = gadgetry::TeacherLockWindow() && gadgetry::TeacherLockWindow()->IsWindowVisible() &&
                           gadgetry::LockKeyboardFilterOn();
        return (state == "armed" && armed) || (state == "open" && !armed);
    }
    if (command == "answer") return host::RunAnswerWord(in);
    if (command == "asked") return host::LastAskedIs(Rest(in));
    if (command == "shows") return host::Shows(Rest(in));
    if (command == "recorder") {
        // "recorder record": a click on the screen recorder's record button.
        std::string what;
        gadgetry::CScreenRecordDlg* recorder = gadgetry::RecorderWindow();
        if (!(in >> what) || what != "record" || !recorder || !recorder->m_hWnd) return false;
        const RECT button = gadgetry::CScreenRecordDlg::kRecordButton;
        POINT at{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        ::ClientToScreen(recorder->m_hWnd, &at);
        const host::QueuedAnswers answers;
        return Click(at), true;
    }
    if (command == "use") {
        std::string tool;
        return bool(in >> tool) && board.UseTool(tool);
    }
    if (command == "edit") {
        std::string what;
        return bool(in >> what) && board.Objects().Edit(what);
    }
    if (command == "screen") return ChangeScreen(in);
    if (command == "media") return board.InsertMedia(Rest(in), tools.PlayerVideoWindow());
    if (command == "playmedia") return board.PlayMedia();
    if (command == "videoat") return WaitForVideo(board, tools, in);
    if (command == "camera") return board.ShowCamera();
    if (command == "closecamera") return board.CloseCamera();
    if (command == "photo") return board.CameraPhoto(Rest(in));
    if (command == "record") {
        int ms = 0;
        return bool(in >> ms) && board.CameraRecord(Rest(in), ms);
    }
    if (command == "capture") {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        return bool(in >> x1 >> y1 >> x2 >> y2) && host::CaptureRegion(board.Engine(), x1, y1, x2, y2, os::ToUtf8(Rest(in)));
    }
    if (command == "show") return host::RunShowWord(in, Click);
    if (command == "translate") return host::Translate(Rest(in));
    if (command == "waitfor") return WaitForFile(Rest(in));
    // The window's close button, as the desktop sends it (also when the session ends), and whether the
    // window is gone.
    if (command == "close") {
        HWND window = osui::GetHostWindow();
        if (!window || !::IsWindow(window)) return false;
        ::SendMessage(window, WM_CLOSE, 0, 0);
        osui::PumpUntilIdle();
        return true;
    }
    if (command == "closed") {
        HWND window = osui::GetHostWindow();
        return !window || !::IsWindow(window);
    }
    if (command == "quit") return quit = true;
    if (command == "hold") return HoldForThePerson(), quit = true;
    return false;
}

}  // namespace

int RunScript(Board& board, Response& response, Tools& tools, const MenuChooser& menu, const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "whiteboard: cannot read the script %s\n", path.c_str());
        return 1;
    }
    std::string line;
    bool quit = false;
    for (int number = 1; !quit && std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        // A word that answers boxes its own way sets its answerer and clears it as it ends.
        host::AnswerBoxesUnattended();
        if (!RunLine(board, response, tools, menu, line, quit)) {
            std::fprintf(stderr, "whiteboard: %s:%d: failed: %s\n", path.c_str(), number, line.c_str());
            return 1;
        }
    }
    return 0;
}
