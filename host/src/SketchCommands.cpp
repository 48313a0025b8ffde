// The drawing board's commands as script words: figures to work on, the board's commands by name with
// the answers of their dialogs, and checks of what they made.
#include "SketchCommands.h"

#include "Answers.h"

#include <figcore/Annotations.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Points.h>
#include <oscore/Text.h>
#include <osui/Dialogs.h>
#include <osui/Menus.h>
#include <osui/Messages.h>
#include <osui/Window.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "plotwright/BoardCommands.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"

namespace {

GShape* figureAt(GShapeMgr& page, int index) {
    int i = 1;
    for (GShape* figure : page.getShapeList())
        if (i++ == index) return figure;
    return nullptr;
}

std::optional<plotwright::BoardCommand> commandNamed(const std::string& name) {
    for (int i = 0; i < plotwright::kBoardCommandCount; ++i) {
        const auto command = plotwright::BoardCommand(i);
        if (name == plotwright::boardCommandName(command)) return command;
    }
    return std::nullopt;
}

std::optional<COLORREF> colourOf(const std::string& hex) {
    if (hex.size() != 6) return std::nullopt;
    const unsigned long value = std::strtoul(hex.c_str(), nullptr, 16);
    return RGB(BYTE(value >> 16), BYTE(value >> 8), BYTE(value));
}

bool addPoint(GShapeMgr& page, std::istringstream& in) {
    float x = 0, y = 0, z = 0;
    if (!(in >> x >> y)) return false;
    in >> z;
    auto* point = new GSPoint;
    point->setPersType(2);
    point->setCoord3(GVector3(x, y, z));
    point->reCalCoord2();
    page.addShape(point, false);
    return true;
}

bool addSegment(GShapeMgr& page, std::istringstream& in) {
    int i = 0, j = 0;
    if (!(in >> i >> j)) return false;
    auto* a = dynamic_cast<GSPoint*>(figureAt(page, i));
    auto* b = dynamic_cast<GSPoint*>(figureAt(page, j));
    if (!a || !b) return false;
    auto* line = new GSSegLine;
    line->setPersType(2);
    line->setPoint1(a);
    line->setPoint2(b);
    line->setSegLineType(2);
    a->addRelatingShape(line);
    b->addRelatingShape(line);
    page.addShape(line, false);
    line->updateData();
    return true;
}

bool select(GPlotwright& board, GShapeMgr& page, std::istringstream& in) {
    std::string first;
    in >> first;
    if (first == "all") return board.OnEditSelectedall(), true;
    page.clearSelect();
    for (std::string word = first; !word.empty(); word.clear(), in >> word) {
        GShape* figure = figureAt(page, std::atoi(word.c_str()));
        if (!figure) return false;
        figure->setSelected(true, 9);
    }
    board.getView()->redraw();
    return true;
}

// The command with its answers: typed fields and OK for its dialog, the colour for a colour dialog.
bool runCommand(GPlotwright& board, std::istringstream& in) {
    std::string name;
    in >> name;
    const auto command = commandNamed(name);
    if (!command) return false;
    std::vector<std::pair<int, std::wstring>> fields;
    std::optional<COLORREF> colour;
    for (std::string word; in >> word;) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) return false;
        const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
        if (key == "colour") colour = colourOf(value);
        else fields.emplace_back(std::atoi(key.c_str()), os::FromUtf8(value));
    }
    int boxes = 0;
    osui::SetModalAnswerer([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (request.kind == osui::ModalKind::ColorDialog) {
            if (!colour) return 0;
            request.color = *colour;
            return 1;
        }
        if (request.kind == osui::ModalKind::Dialog) {
            for (const auto& [id, text] : fields) ::SetWindowTextW(::GetDlgItem(request.window, id), text.c_str());
            const int before = boxes;
            ::SendMessage(request.window, WM_COMMAND, IDOK, 0);
            // A field the dialog refused keeps it open: cancelled.
            return boxes == before ? std::nullopt : std::optional<intptr_t>(IDCANCEL);
        }
        if (request.kind == osui::ModalKind::MessageBox) ++boxes;
        if (const auto answer = host::QueuedAnswer(request)) return answer;
        return request.kind == osui::ModalKind::MessageBox ? std::optional<intptr_t>(IDOK) : std::optional<intptr_t>(0);
    });
    board.getView()->runCommand(*command);
    osui::PumpUntilIdle();
    osui::SetModalAnswerer({});
    return true;
}

bool expect(bool holds, const char* what) {
    if (!holds) std::fprintf(stderr, "whiteboard: the drawing board's %s differs\n", what);
    return holds;
}

bool selected(GShapeMgr& page, std::istringstream& in) {
    int wanted = 0;
    if (!(in >> wanted)) return false;
    int n = 0;
    for (GShape* figure : page.getShapeList()) n += figure->getSelected();
    return expect(n == wanted, "selection");
}

bool label(GShapeMgr& page, std::istringstream& in) {
    int index = 0;
    std::string text;
    if (!(in >> index >> text)) return false;
    GShape* figure = figureAt(page, index);
    auto* point = dynamic_cast<GSPoint*>(figure);
    const GSText* shown = point ? point->getLabel() : dynamic_cast<GSText*>(figure);
    return expect(shown && text == shown->getText(), "label");
}

bool colourIs(GShapeMgr& page, std::istringstream& in) {
    int index = 0;
    std::string hex;
    if (!(in >> index >> hex)) return false;
    GShape* figure = figureAt(page, index);
    const auto wanted = colourOf(hex);
    if (!figure || !wanted) return false;
    const GVector3 c = figure->getColor();
    auto near = [](float a, BYTE b) { return std::fabs(a * 255.0f - float(b)) < 0.5f; };
    return expect(near(c.x, GetRValue(*wanted)) && near(c.y, GetGValue(*wanted)) && near(c.z, GetBValue(*wanted)),
                  "colour");
}

// The menu ids of the board commands: the first plus the command's number.
constexpr UINT kFirstBoardCommand = 1000;

struct Family {
    const wchar_t* title;
    std::vector<plotwright::BoardCommand> commands;
};

#define SKETCH_COMMAND_ITEM(name) plotwright::BoardCommand::name,
const Family kFamilies[] = {
    {L"Edit", {PLOTWRIGHT_EDIT_COMMANDS(SKETCH_COMMAND_ITEM)}},
    {L"Construct", {PLOTWRIGHT_CONSTRUCTION_COMMANDS(SKETCH_COMMAND_ITEM) PLOTWRIGHT_TOOL_COMMANDS(SKETCH_COMMAND_ITEM)}},
    {L"Bodies", {PLOTWRIGHT_BODY_COMMANDS(SKETCH_COMMAND_ITEM)}},
    {L"Align", {PLOTWRIGHT_ALIGN_COMMANDS(SKETCH_COMMAND_ITEM)}},
    {L"Properties", {PLOTWRIGHT_PROPERTY_COMMANDS(SKETCH_COMMAND_ITEM)}},
    {L"Show", {PLOTWRIGHT_SHOW_COMMANDS(SKETCH_COMMAND_ITEM)}},
    {L"View", {PLOTWRIGHT_VIEW_COMMANDS(SKETCH_COMMAND_ITEM)}},
};
#undef SKETCH_COMMAND_ITEM

}  // namespace

void AppendDrawingBoardCommands(HMENU bar) {
    for (const Family& family : kFamilies) {
        HMENU menu = CreatePopupMenu();
        for (plotwright::BoardCommand command : family.commands) {
            // "OnEditUndo" reads "EditUndo".
            const std::wstring label = os::FromUtf8(plotwright::boardCommandName(command) + 2);
            AppendMenuW(menu, MF_STRING, kFirstBoardCommand + UINT(command), label.c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<uintptr_t>(menu), family.title);
    }
}

bool RunDrawingBoardCommand(CSKView* view, UINT id) {
    if (id < kFirstBoardCommand || id >= kFirstBoardCommand + UINT(plotwright::kBoardCommandCount)) return false;
    if (view) view->runCommand(plotwright::BoardCommand(id - kFirstBoardCommand));
    return true;
}

bool RunSketchBoardWord(const std::string& what, std::istringstream& in, GPlotwright& board) {
    CSKView* view = board.getView();
    GShapeMgr* page = view ? view->curPage : nullptr;
    if (!page) return false;
    if (what == "point") return addPoint(*page, in) && (view->redraw(), true);
    if (what == "segment") return addSegment(*page, in) && (view->redraw(), true);
    if (what == "pick") return select(board, *page, in);
    if (what == "do") return runCommand(board, in);
    if (what == "selected") return selected(*page, in);
    if (what == "label") return label(*page, in);
    if (what == "colour") return colourIs(*page, in);
    return false;
}
