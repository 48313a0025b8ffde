// The drawing board's tools in the host window: a menu entry per tool, and script words that choose a
// tool and move, click and drag on the board as a person does (the platform's pointer input).
#include "DrawingBoardTools.h"

#include <figcore/GRedoUndo.h>
#include <figcore/GShapeMgr.h>
#include <osui/Input.h>
#include <osui/Menus.h>
#include <osui/Messages.h>
#include <osui/Window.h>

#include <cstdio>

#include "plotwright/CSKView.h"

namespace {

// One row serves both ways in: `word` is what a script types, `label` is what the menu shows, and
// `mode` goes to the view's setToolMode.
struct ToolEntry {
    const char* word;
    const wchar_t* label;
    int mode;
};

// The modes have gaps (there is no 9 or 12, for example), so a tool is found by searching for its
// mode or word, never by using the mode as an index.
constexpr ToolEntry kTools[] = {
    {"select", L"Select", 0},          {"region", L"Copy a region", 1},    {"point", L"Point", 2},
    {"segment", L"Segment", 3},        {"ray", L"Ray", 4},                 {"line", L"Line", 5},
    {"text", L"Text", 6},              {"blocks", L"Blocks", 7},           {"polygon", L"Regular polygon", 8},
    {"circle", L"Circle", 10},         {"arc", L"Arc", 11},                {"tetrahedron", L"Tetrahedron", 13},
    {"cube", L"Cube", 14},             {"octahedron", L"Octahedron", 15},  {"dodecahedron", L"Dodecahedron", 16},
    {"icosahedron", L"Icosahedron", 17}, {"square30", L"30° set square", 20}, {"square45", L"45° set square", 21},
    {"pen", L"Pen trace", 25},         {"axis", L"Axis line", 26},         {"eraser", L"Trace eraser", 27},
    {"boundcircle", L"Circle on its points", 28}, {"command", L"Command text", 29},
};
// A tool's menu id is this plus its mode, not its place in the table: Circle, mode 10, is 310.
// Rows can be reordered without changing ids.
constexpr UINT kFirstToolCommand = 300;

POINT OnScreen(CSKView& view, int x, int y) {
    POINT p{x, y};
    ClientToScreen(view.m_hWnd, &p);
    return p;
}

void Settle() { osui::PumpUntilIdle(); }

}  // namespace

void AppendDrawingBoardTools(HMENU bar) {
    HMENU tools = CreatePopupMenu();
    for (const ToolEntry& t : kTools) AppendMenuW(tools, MF_STRING, kFirstToolCommand + UINT(t.mode), t.label);
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<uintptr_t>(tools), L"Tools");
}

// True for a tool's id even without a view, so the caller stops looking for another owner of the
// id.
bool RunDrawingBoardToolCommand(CSKView* view, UINT id) {
    for (const ToolEntry& t : kTools)
        if (id == kFirstToolCommand + UINT(t.mode)) {
            if (view) view->setToolMode(t.mode);
            return true;
        }
    return false;
}

bool RunSketchToolWord(const std::string& what, std::istringstream& in, CSKView& view, bool& known) {
    // Set first and cleared only at the very end, so each early return for bad numbers or an
    // unknown tool still counts as a word that belongs here.
    known = true;
    if (what == "tool") {
        std::string name;
        in >> name;
        for (const ToolEntry& t : kTools)
            if (name == t.word) return view.setToolMode(t.mode), true;
        return false;
    }
    if (what == "move" || what == "click") {
        int x = 0, y = 0;
        if (!(in >> x >> y)) return false;
        const POINT p = OnScreen(view, x, y);
        // The pointer is brought to the spot before any press, as with a real mouse; "move" stops
        // after this.
        osui::DeliverMouseMove(p, 0);
        Settle();
        if (what == "click") {
            osui::DeliverMouseButton(osui::MouseButton::Left, true, p);
            Settle();
            osui::DeliverMouseButton(osui::MouseButton::Left, false, p);
            Settle();
        }
        return true;
    }
    if (what == "drag") {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!(in >> x0 >> y0 >> x1 >> y1)) return false;
        const POINT from = OnScreen(view, x0, y0);
        osui::DeliverMouseMove(from, 0);
        Settle();
        osui::DeliverMouseButton(osui::MouseButton::Left, true, from);
        Settle();
        // The drag goes in four equal steps so that the board sees movement with the button held,
        // not just a jump. From (10, 20) to (50, 100) it passes (20, 40), (30, 60) and (40, 80).
        // Multiplying before dividing makes the last step land exactly on the end point, where the
        // button is then released.
        for (int i = 1; i <= 4; ++i) {
            osui::DeliverMouseMove(OnScreen(view, x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4), MK_LBUTTON);
            Settle();
        }
        osui::DeliverMouseButton(osui::MouseButton::Left, false, OnScreen(view, x1, y1));
        Settle();
        return true;
    }
    if (what == "undo") {
        // The page's own undo, as the undo command does once it is built.
        const bool undone = view.curPage && view.curPage->getUndoRedo()->unDo();
        // Both calls follow even when nothing was undone; only the returned value tells the script
        // which it was.
        view.forgetFigures();
        view.redraw();
        return undone;
    }
    // The word is left for the caller to try elsewhere, with nothing read from the stream.
    known = false;
    return false;
}
