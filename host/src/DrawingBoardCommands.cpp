// The board commands of the measurement, analytic and animation family, reached from the host's drawing
// board window and its script words.
#include "DrawingBoardCommands.h"

#include "Answers.h"

#include <figcore/Constructions.h>
#include <figcore/GShapeMgr.h>
#include <oscore/Text.h>
#include <osui/Controls.h>
#include <osui/Dialogs.h>
#include <osui/Input.h>
#include <osui/Menus.h>
#include <osui/Messages.h>
#include <osui/Window.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "plotwright/BoardCommands.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"

namespace {

using plotwright::BoardCommand;

struct MenuEntry {
    const wchar_t* text;
    BoardCommand command;
};

// Ids run on through both tables in order: the nine measure entries take 100 to 108 and the six
// animate entries 109 to 114. Adding an entry shifts those after it, and the last must stay below
// the tools' 300.
constexpr UINT kFirstMenuId = 100;

// Returns the same static table on each call. AppendBoardCommandMenus depends on that, as it picks
// the menu title by comparing addresses.
const std::vector<MenuEntry>& measureMenu() {
    static const std::vector<MenuEntry> entries = {
        {L"Length", BoardCommand::OnCalLength},
        {L"Angle", BoardCommand::OnCalAngle},
        {L"Area", BoardCommand::OnCalArea},
        {L"Value range…", BoardCommand::OnCalLinepointval},
        {L"Parameter…", BoardCommand::OnAniParam},
        {L"Function graph…", BoardCommand::OnCreateFunction},
        {L"Parametric curve…", BoardCommand::OnCreateParamfunc},
        {L"Inequality…", BoardCommand::OnCREATEIneQui},
        {L"Measured-value locus…", BoardCommand::OnAniSpoorcal},
    };
    return entries;
}

const std::vector<MenuEntry>& animateMenu() {
    static const std::vector<MenuEntry> entries = {
        {L"Turn…", BoardCommand::OnAniRotate},
        {L"Move…", BoardCommand::OnAniMove},
        {L"Show and hide…", BoardCommand::OnAniVisible},
        {L"Colour…", BoardCommand::OnAniColor},
        {L"Arc angle…", BoardCommand::OnAniCircleAngle},
        {L"Automatic rotation…", BoardCommand::OnAniAuto},
    };
    return entries;
}

// Keeps the order of the page's shape list, which is what the script's N counts in. The pointers
// are the page's own shapes, and the result is empty when there is no page.
std::vector<GShape*> ofKind(CSKView& view, int kind) {
    std::vector<GShape*> out;
    if (view.page())
        for (GShape* f : view.page()->getShapeList())
            if (f->type() == kind) out.push_back(f);
    return out;
}

// Counts from 1. Null for 0, a negative number or one past the last, so callers can pass a number
// from the script unchecked.
GShape* nth(CSKView& view, int kind, int n) {
    const auto figures = ofKind(view, kind);
    return n >= 1 && size_t(n) <= figures.size() ? figures[size_t(n - 1)] : nullptr;
}

// The one board panel on screen.
CDialog* shownPanel(CSKView& view) {
    CDialog* shown = nullptr;
    for (auto& panel : view.panels) {
        if (!panel || !panel->IsWindowVisible()) continue;
        // With two panels showing it is unclear which one a script means, so the answer is null,
        // as with none.
        if (shown) return nullptr;
        shown = panel.get();
    }
    return shown;
}

// "ID=TEXT" pairs, each text in the board's code page.
std::vector<std::pair<int, std::wstring>> fieldsOf(std::istringstream& in) {
    std::vector<std::pair<int, std::wstring>> fields;
    std::string word;
    while (in >> word) {
        // Pairs are split at blanks, so a text cannot contain one. The first equals sign divides
        // the pair: "1001=y=2" sets field 1001 to "y=2". Words without an equals sign are skipped.
        const size_t equals = word.find('=');
        if (equals == std::string::npos) continue;
        fields.emplace_back(std::atoi(word.substr(0, equals).c_str()), os::FromUtf8(word.substr(equals + 1)));
    }
    return fields;
}

// Runs the command with its dialogs answered by the fields and OK; boxes are answered as the queued
// answers say (else OK), their texts kept for "asked". A dialog that refuses its fields (a box comes up
// on OK) is cancelled, and the word fails with the box's text.
bool runAnswered(const std::vector<std::pair<int, std::wstring>>& fields, const std::function<void()>& work) {
    // Dialogs that have had their fields filled and OK sent, so that a repeated request for the
    // same window does not do it again.
    std::vector<HWND> answered;
    std::optional<std::wstring> box;      // the last box since a dialog's OK
    std::optional<std::wstring> refusal;  // the box a dialog refused its fields with
    // This function is re-entered: the OK sent below can bring up a message box, whose own request
    // passes through here before SendMessage returns. That is how `box` gets set between the reset
    // and the test after it.
    osui::SetModalAnswerer([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (request.kind == osui::ModalKind::MessageBox) {
            box = request.text;
            host::KeepAsked(request.text);
        }
        // A queued answer wins over the defaults, for boxes and dialogs alike; a dialog answered
        // this way does not get its fields filled.
        if (const std::optional<intptr_t> answer = host::QueuedAnswer(request)) return answer;
        if (request.kind == osui::ModalKind::MessageBox) return IDOK;
        if (request.kind != osui::ModalKind::Dialog) return 0;
        if (std::find(answered.begin(), answered.end(), request.window) == answered.end()) {
            // Noted before OK is sent, because a request for this window may come in during that
            // call.
            answered.push_back(request.window);
            for (const auto& [id, text] : fields) SetWindowTextW(GetDlgItem(request.window, id), text.c_str());
            // Forgets a box from before this dialog, which would otherwise pass for its refusal.
            box.reset();
            SendMessage(request.window, WM_COMMAND, IDOK, 0);
        }
        if (!box) return std::nullopt;  // it ended itself, or it waits
        // Kept apart from `box`, which the next dialog resets. Cancelling then ends the dialog,
        // which would otherwise wait for input that no one gives.
        refusal = box;
        return IDCANCEL;
    });
    work();
    // The answerer refers to this function's locals, so it must be gone before they are.
    osui::SetModalAnswerer({});
    osui::PumpUntilIdle();
    if (refusal) std::fprintf(stderr, "whiteboard: the dialog refused its fields: %s\n", os::ToUtf8(*refusal).c_str());
    return !refusal;
}

bool runCommand(CSKView& view, BoardCommand command, const std::vector<std::pair<int, std::wstring>>& fields) {
    return runAnswered(fields, [&] { view.runCommand(command); });
}

// A person's double click at a board client point: the first press picks what is under it (with the
// select tool), the second press of the pair opens its editor; its dialog is answered as "run" answers.
bool doubleClick(CSKView& view, std::istringstream& in) {
    POINT p{};
    if (!(in >> p.x >> p.y)) return false;
    // The script gives points inside the board, while pointer input takes screen points.
    ClientToScreen(view.m_hWnd, &p);
    return runAnswered(fieldsOf(in), [&] {
        osui::DeliverMouseMove(p, 0);
        osui::PumpUntilIdle();
        // Messages are pumped after each event so that the board has dealt with one before the
        // next arrives. The pumping stays inside runAnswered, where a dialog opened by the second
        // press still finds its answerer.
        for (int press = 0; press < 2; ++press) {
            osui::DeliverMouseButton(osui::MouseButton::Left, true, p);
            osui::PumpUntilIdle();
            osui::DeliverMouseButton(osui::MouseButton::Left, false, p);
            osui::PumpUntilIdle();
        }
    });
}

bool select(CSKView& view, std::istringstream& in) {
    // "select 28" takes the first figure, as n keeps its 1 when the line ends there. Text that is
    // no number turns n into 0, and nth then finds nothing.
    int kind = 0, n = 1;
    if (!(in >> kind)) return false;
    in >> n;
    GShape* figure = nth(view, kind, n);
    if (!figure || !view.page()) return false;
    view.page()->clearSelect();
    figure->setSelected(true);
    view.redraw();
    return true;
}

bool press(CSKView& view, std::istringstream& in) {
    int id = 0;
    CDialog* panel = shownPanel(view);
    // An id that the shown panel does not have fails the word, and nothing is sent.
    if (!(in >> id) || !panel || !GetDlgItem(panel->m_hWnd, id)) return false;
    const host::QueuedAnswers answers;
    // The same message a real button sends: the id in the low word, 0 for a click in the high
    // word, and the button's handle in lParam.
    SendMessage(panel->m_hWnd, WM_COMMAND, WPARAM(id), LPARAM(GetDlgItem(panel->m_hWnd, id)));
    osui::PumpUntilIdle();
    return true;
}

bool typeInto(CSKView& view, std::istringstream& in) {
    int id = 0;
    std::string text;
    CDialog* panel = shownPanel(view);
    if (!(in >> id >> text) || !panel || !GetDlgItem(panel->m_hWnd, id)) return false;
    SetWindowTextW(GetDlgItem(panel->m_hWnd, id), os::FromUtf8(text).c_str());
    return true;
}

bool drive(CSKView& view, std::istringstream& in) {
    int n = 0;
    float t = 0;
    // If either number is missing, 0 is passed to nth, which gives null, and the cast of null is
    // null too. One test below covers bad input, no such figure and a figure of another class.
    auto* point = dynamic_cast<GSPolyPoint*>(nth(view, 28, (in >> n >> t) ? n : 0));
    if (!point) return false;
    // Steps toward t as the animation buttons step a point, so its variable runs its animations.
    while (point->sportDist(0.01f, 2, t)) {
    }
    // The page needs no test here: the point was found on it.
    view.page()->refresh();
    view.redraw();
    return true;
}

bool at(CSKView& view, std::istringstream& in) {
    int kind = 0, n = 0;
    float x = 0, y = 0;
    if (!(in >> kind >> n >> x >> y)) return false;
    auto* point = dynamic_cast<GSPoint*>(nth(view, kind, n));
    if (!point) return false;
    const GVector3 p = point->getCoord3();
    // Each axis is checked by itself and the limit counts as a match: for a wanted x of 100, 101
    // passes and 101.5 fails.
    if (std::fabs(p.x - x) <= 1 && std::fabs(p.y - y) <= 1) return true;
    std::fprintf(stderr, "whiteboard: the point is at (%g, %g)\n", double(p.x), double(p.y));
    return false;
}

}  // namespace

void AppendBoardCommandMenus(HMENU bar) {
    // Numbers the entries in the same table order that RunBoardMenuCommand counts back through;
    // the two must change together.
    UINT id = kFirstMenuId;
    for (const auto* entries : {&measureMenu(), &animateMenu()}) {
        HMENU menu = CreatePopupMenu();
        for (const MenuEntry& entry : *entries) AppendMenuW(menu, MF_STRING, id++, entry.text);
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<uintptr_t>(menu), entries == &measureMenu() ? L"Measure" : L"Animate");
    }
}

bool RunBoardMenuCommand(UINT id, GPlotwright& board) {
    CSKView* view = board.getView();
    // Walks the tables as one long list. Id 110 gives index 10, past the nine measure entries, so
    // 9 is taken off and index 1 is "Move…". An id under 100 wraps to a huge number, which the
    // test on id keeps out.
    size_t index = id - kFirstMenuId;
    for (const auto* entries : {&measureMenu(), &animateMenu()}) {
        if (id >= kFirstMenuId && index < entries->size()) {
            if (view) view->runCommand((*entries)[index].command);
            // The id belongs to this menu even when there is no view to run it on, so it is still
            // reported as handled.
            return true;
        }
        index -= entries->size();
    }
    return false;
}

bool RunSketchCommandWord(const std::string& what, std::istringstream& in, CSKView& view) {
    if (what == "run") {
        std::string name;
        in >> name;
        const auto command = plotwright::boardCommandNamed(name);
        // An unknown name stops here, before the fields are read.
        return command && runCommand(view, *command, fieldsOf(in));
    }
    if (what == "select") return select(view, in);
    if (what == "edit") return doubleClick(view, in);
    if (what == "press") return press(view, in);
    if (what == "type") return typeInto(view, in);
    if (what == "drive") return drive(view, in);
    if (what == "at") return at(view, in);
    if (what == "count") {
        int kind = 0, n = 0;
        if (!(in >> kind >> n)) return false;
        // 0 can be asked for as well: "count 28 0" passes when the page has no such figure, or
        // when there is no page.
        const int found = int(ofKind(view, kind).size());
        if (found != n) std::fprintf(stderr, "whiteboard: the board's page holds %d of kind %d\n", found, kind);
        return found == n;
    }
    return false;
}
