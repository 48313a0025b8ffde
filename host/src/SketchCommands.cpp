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

// Figures are numbered from 1 in the order of the page's list, so a number means a position and
// not a lasting id: it can shift when the list changes. Zero, a negative number or one past the
// end gives null, which callers must check.
GShape* figureAt(GShapeMgr& page, int index) {
    int i = 1;
    for (GShape* figure : page.getShapeList())
        if (i++ == index) return figure;
    return nullptr;
}

// Turns RRGGBB into a COLORREF, which keeps red in its lowest byte. For example "ff8000" parses to
// 0xFF8000, splits into red 255, green 128 and blue 0, and comes back as 0x000080FF. A text that
// is not six characters long gives no colour.
std::optional<COLORREF> colourOf(const std::string& hex) {
    if (hex.size() != 6) return std::nullopt;
    const unsigned long value = std::strtoul(hex.c_str(), nullptr, 16);
    return RGB(BYTE(value >> 16), BYTE(value >> 8), BYTE(value));
}

// X and Y are required and Z may be left out: "3 4" gives the point (3, 4, 0), since a failed read
// leaves z at zero. The caller redraws the view.
bool addPoint(GShapeMgr& page, std::istringstream& in) {
    float x = 0, y = 0, z = 0;
    if (!(in >> x >> y)) return false;
    in >> z;
    auto* point = new GSPoint;
    point->setPersType(2);
    point->setCoord3(GVector3(x, y, z));
    point->reCalCoord2();
    // The page receives the raw pointer once the coordinates are set; nothing in this function
    // deletes it.
    page.addShape(point, false);
    return true;
}

// Joins two existing points, given by their numbers as figureAt counts them. Both are checked
// before the line is allocated, so a missing figure, or one that is not a point, fails the word
// and leaves the page as it was.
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
    // The link is kept in both directions: the line holds its two end points, and each point lists
    // the line among its related figures.
    a->addRelatingShape(line);
    b->addRelatingShape(line);
    page.addShape(line, false);
    // Comes last, when the line has both ends and has been added to the page.
    line->updateData();
    return true;
}

// Replaces the selection with the numbered figures, or hands "all" to the board's own command.
// Without numbers it just clears the selection and succeeds. A word that is not a number becomes 0
// through atoi, which figureAt answers with null, so the word fails.
bool select(GPlotwright& board, GShapeMgr& page, std::istringstream& in) {
    std::string first;
    in >> first;
    if (first == "all") return board.OnEditSelectedall(), true;
    page.clearSelect();
    // The word is emptied before each read because a read at the end of the line leaves the string
    // untouched; without that the last number would repeat forever. An empty word is what ends the
    // loop.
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
    // The name is looked up before the arguments are read, so an unknown command fails with no
    // answerer set and nothing run.
    const auto command = plotwright::boardCommandNamed(name);
    if (!command) return false;
    std::vector<std::pair<int, std::wstring>> fields;
    std::optional<COLORREF> colour;
    for (std::string word; in >> word;) {
        // Splits at the first equals sign, so the value may hold more of them: "12=a=b" puts "a=b"
        // into control 12. Arguments are separated by white space, so a value cannot contain a
        // space. An argument without an equals sign fails the word before the command runs.
        const size_t equals = word.find('=');
        if (equals == std::string::npos) return false;
        const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
        // The key "colour" is kept for a colour dialog; other keys are read as dialog control ids.
        // A colour that colourOf turns down leaves the optional empty, as if none had been given.
        if (key == "colour") colour = colourOf(value);
        else fields.emplace_back(std::atoi(key.c_str()), os::FromUtf8(value));
    }
    // Counts the message boxes shown while the command runs. The answerer can be entered again
    // while it is still pressing OK in a dialog, and both calls share this count.
    int boxes = 0;
    osui::SetModalAnswerer([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (request.kind == osui::ModalKind::ColorDialog) {
            // With no colour given the dialog is answered 0, the result of a cancelled colour
            // dialog.
            if (!colour) return 0;
            request.color = *colour;
            return 1;
        }
        if (request.kind == osui::ModalKind::Dialog) {
            // The same fields go into each dialog the command opens. An id the dialog does not
            // have gives a null control, and setting its text changes nothing.
            for (const auto& [id, text] : fields) ::SetWindowTextW(::GetDlgItem(request.window, id), text.c_str());
            // Remembers the count from before OK is pressed. If it was 0 and the dialog's OK
            // handler shows a message box, the count becomes 1 and the answer is IDCANCEL; if it
            // stays 0, OK was accepted and no further answer is given.
            const int before = boxes;
            ::SendMessage(request.window, WM_COMMAND, IDOK, 0);
            // A field the dialog refused keeps it open: cancelled.
            return boxes == before ? std::nullopt : std::optional<intptr_t>(IDCANCEL);
        }
        // Counted ahead of the queue lookup, so a box that gets a queued answer still marks the
        // dialog's input as refused.
        if (request.kind == osui::ModalKind::MessageBox) ++boxes;
        if (const auto answer = host::QueuedAnswer(request)) return answer;
        // With nothing queued, a message box gets OK and other kinds get 0, so the script does not
        // wait for a person.
        return request.kind == osui::ModalKind::MessageBox ? std::optional<intptr_t>(IDOK) : std::optional<intptr_t>(0);
    });
    board.getView()->runCommand(*command);
    // Pending messages are handled while the answerer is still set, so a box they bring up is
    // answered too.
    osui::PumpUntilIdle();
    // The answerer captures this function's locals by reference and must be gone before they are.
    osui::SetModalAnswerer({});
    // True means the command was known and its arguments could be split, not that it changed
    // anything. A script checks the outcome with "selected", "label" or "colour".
    return true;
}

// Hands the condition back unchanged, so a check can report and return in one expression. The
// message is printed only on a mismatch, which sets it apart from a word that failed over its
// arguments.
bool expect(bool holds, const char* what) {
    if (!holds) std::fprintf(stderr, "whiteboard: the drawing board's %s differs\n", what);
    return holds;
}

// Compares the number of selected figures on the page with the wanted one; which figures they are
// is not looked at.
bool selected(GShapeMgr& page, std::istringstream& in) {
    int wanted = 0;
    if (!(in >> wanted)) return false;
    int n = 0;
    for (GShape* figure : page.getShapeList()) n += figure->getSelected();
    return expect(n == wanted, "selection");
}

// The wanted text is read as one word, so a label containing a space cannot be matched.
bool label(GShapeMgr& page, std::istringstream& in) {
    int index = 0;
    std::string text;
    if (!(in >> index >> text)) return false;
    GShape* figure = figureAt(page, index);
    auto* point = dynamic_cast<GSPoint*>(figure);
    // A point is compared through its attached label, any other figure as a text in its own right.
    // A missing figure, a point without a label and a figure of another kind all end up null and
    // are reported as a difference.
    const GSText* shown = point ? point->getLabel() : dynamic_cast<GSText*>(figure);
    return expect(shown && text == shown->getText(), "label");
}

bool colourIs(GShapeMgr& page, std::istringstream& in) {
    int index = 0;
    std::string hex;
    if (!(in >> index >> hex)) return false;
    GShape* figure = figureAt(page, index);
    const auto wanted = colourOf(hex);
    // A missing figure or an unusable colour fails here without the "differs" message, since there
    // is nothing to compare.
    if (!figure || !wanted) return false;
    const GVector3 c = figure->getColor();
    // The figure's colour parts are fractions that are scaled to 0 to 255 and may be off by less
    // than half a step. For example 0.502 becomes 128.01 and matches byte 128, while 0.51 becomes
    // 130.05 and does not.
    auto near = [](float a, BYTE b) { return std::fabs(a * 255.0f - float(b)) < 0.5f; };
    return expect(near(c.x, GetRValue(*wanted)) && near(c.y, GetGValue(*wanted)) && near(c.z, GetBValue(*wanted)),
                  "colour");
}

// The menu ids of the board commands: the first plus the command's number.
constexpr UINT kFirstBoardCommand = 1000;

// One menu line. Its id is derived from the command's value and not from its place in the table,
// so moving an entry changes the menu's order but not what the entry runs.
struct Entry {
    plotwright::BoardCommand command;
    const wchar_t* label;
};

// One popup menu: the title is what the bar shows, and the entries appear in the order listed.
struct Family {
    const wchar_t* title;
    std::vector<Entry> entries;
};

using plotwright::BoardCommand;

// Each family in the order of its board commands, each command with the label a person reads.
const Family kFamilies[] = {
    {L"Edit",
     {{BoardCommand::OnEditUndo, L"Undo"},
      {BoardCommand::OnEditRedo, L"Redo"},
      {BoardCommand::OnEditCut, L"Cut"},
      {BoardCommand::OnEditCopy, L"Copy"},
      {BoardCommand::OnEditPaste, L"Paste"},
      {BoardCommand::OnEditDel, L"Delete"},
      {BoardCommand::OnEditSelectedall, L"Select all"},
      {BoardCommand::OnEditSelectedparentpointall, L"Select the parents' points"},
      {BoardCommand::OnEditSelectedparentlineall, L"Select the parents' lines"},
      {BoardCommand::OnEditSelectedparentplaneall, L"Select the parents' planes"},
      {BoardCommand::OnEditSelectedparentlabelall, L"Select the parents' labels"}}},
    {L"Construct",
     {{BoardCommand::OnCreatePlanePoly, L"Polygon plane"},
      {BoardCommand::OnCreatePlaneArc, L"Disc plane"},
      {BoardCommand::OnCreatePlaneArcfront, L"Front half of the disc"},
      {BoardCommand::OnCreatePlaneArcback, L"Back half of the disc"},
      {BoardCommand::OnCreatePlaneArcarc, L"Surface between two circles"},
      {BoardCommand::OnCreatePlanePointarc, L"Surface between a point and a circle"},
      {BoardCommand::OnCreateIntersectLineline, L"Intersection of two lines"},
      {BoardCommand::OnCreateIntersectLineplane, L"Intersection of a line and a plane"},
      {BoardCommand::OnCreatePointfire2, L"Midpoint"},
      {BoardCommand::OnCreatePointfire3, L"Trisection points"},
      {BoardCommand::OnCreatePointfiren, L"Division points…"},
      {BoardCommand::OnCreateCenterpoint, L"Centre of the body"},
      {BoardCommand::OnCreateAddpointCenter, L"Centre of the points"},
      {BoardCommand::OnCreateFlagArc, L"Angle mark"},
      {BoardCommand::OnCreateFlagAngle, L"Right-angle mark"},
      {BoardCommand::OnCreateFlagDen1, L"Equal-length mark, one stroke"},
      {BoardCommand::OnCreateFlagDen2, L"Equal-length mark, two strokes"},
      {BoardCommand::OnCreateFlagDen3, L"Equal-length mark, three strokes"},
      {BoardCommand::OnCreatePprcircle, L"Circle through a vertex and two ends"},
      {BoardCommand::OnCreateBundingcircle, L"Circle bound to a segment"},
      {BoardCommand::OnCreateBundingarc, L"Arc bound to two segments"},
      {BoardCommand::OnCreateThirdcircle, L"Circle through three points"},
      {BoardCommand::OnCreatePlumbPointline, L"Perpendicular to a line"},
      {BoardCommand::OnCreatePlumbPointplane, L"Perpendicular to a plane"},
      {BoardCommand::OnCreateAnglefire, L"Angle bisector"},
      {BoardCommand::OnCreateLineParallel, L"Parallel line"},
      {BoardCommand::OnCreatePolygonn, L"Regular polygon on a side…"},
      {BoardCommand::OnCreatePolygonn2, L"Regular polygon about its centre…"},
      {BoardCommand::OnCreateClearspoor, L"Clear the traces"}}},
    {L"Bodies",
     {{BoardCommand::OnEditRotateReset, L"Reset the rotation"},
      {BoardCommand::OnEditSetcenterpoint, L"Set the rotation centre"},
      {BoardCommand::OnEditAxis0line, L"Make the axis line"},
      {BoardCommand::OnCreateGroup, L"Group into a body"},
      {BoardCommand::OnCreateFire, L"Break the body apart"},
      {BoardCommand::OnCreateTurning, L"Surface of revolution"},
      {BoardCommand::OnEditSetroteateaxis, L"Set the revolution axis…"},
      {BoardCommand::OnEditPosIncice, L"Cut the solid with the plane"}}},
    {L"Align",
     {{BoardCommand::OnEditAlignAxisMove, L"Move along the axes…"},
      {BoardCommand::OnEditAlignAxisRotate, L"Turn about an axis…"},
      {BoardCommand::OnEditAlignAxisPointrotate, L"Turn about a point's axis…"},
      {BoardCommand::OnEditAlignFreeMove, L"Exact move…"},
      {BoardCommand::OnEditAlignFreeRotate, L"Exact turn…"},
      {BoardCommand::OnEditAlignCoord, L"Point coordinates…"},
      {BoardCommand::OnEditAlignPointpoint, L"Align to a point…"},
      {BoardCommand::OnEditAlignScreencenter, L"Move to the middle of the view"},
      {BoardCommand::OnEditAlignGeomertycenter, L"Move to the first body's centre"},
      {BoardCommand::OnCreateTransMove, L"Translation…"},
      {BoardCommand::OnCreateTransTotate, L"Rotation…"}}},
    {L"Properties",
     {{BoardCommand::OnPropertyPointsizeLittle, L"Small points"},
      {BoardCommand::OnPropertyPointsizeNormal, L"Normal points"},
      {BoardCommand::OnPropertyPointsizeBig, L"Big points"},
      {BoardCommand::OnPropertyPointsizeCustom, L"Point size…"},
      {BoardCommand::OnPropertyBordcolor, L"Point border colour…"},
      {BoardCommand::OnPropertyLinewideMax, L"Thick lines"},
      {BoardCommand::OnPropertyLinewideMin, L"Thin lines"},
      {BoardCommand::OnPropertyLinewideFree, L"Line width…"},
      {BoardCommand::OnPropertyLinetypeVirtual, L"Dashed lines"},
      {BoardCommand::OnPropertyLinetypeReal, L"Solid lines"},
      {BoardCommand::OnPropertyLineAddarrow, L"Arrows…"},
      {BoardCommand::OnPropertyLineStright, L"Make a line"},
      {BoardCommand::OnPropertyLineRay, L"Make a ray"},
      {BoardCommand::OnPropertyLineSegment, L"Make a segment"},
      {BoardCommand::OnPropertyLineSelfcolor, L"Line in its own colour"},
      {BoardCommand::OnPropertyLinePointcolor, L"Line in its points' colours"},
      {BoardCommand::OnPropertyPlanePlanecolor, L"Plane in its own colour"},
      {BoardCommand::OnPropertyPlaneToumingdu, L"Plane opacity…"},
      {BoardCommand::OnPropertyPlanePointcolor, L"Plane in its points' colours"},
      {BoardCommand::OnPropertyPlaneTexture, L"Plane with its texture"},
      {BoardCommand::OnPropertyPlaneMain, L"Plane in the main colour"},
      {BoardCommand::OnPropertyPlaneGrid, L"Surface as a grid"},
      {BoardCommand::OnPropertyTurningPlanegrid, L"Revolved surface as a grid"},
      {BoardCommand::OnPropertyTurningTexture, L"Revolved surface with its texture"},
      {BoardCommand::OnPropertyTurningBackcolor, L"Revolved surface in its back colour"},
      {BoardCommand::OnPropertyTurningIncise, L"Revolved surface subdivision…"},
      {BoardCommand::OnPropertyColor, L"Colour…"},
      {BoardCommand::OnPropertyFont, L"Font…"},
      {BoardCommand::OnPropertyTexture, L"Texture picture…"}}},
    {L"Show",
     {{BoardCommand::OnPropertyShowall, L"Show all"},
      {BoardCommand::OnPropertyShowparentall, L"Show the bodies of the selection"},
      {BoardCommand::OnPropertyShowpoint, L"Show the points"},
      {BoardCommand::OnPropertyShowline, L"Show the lines"},
      {BoardCommand::OnPropertyShowplane, L"Show the planes"},
      {BoardCommand::OnPropertyShowlable, L"Show the labels"},
      {BoardCommand::OnPropertyAddlable, L"Label the points"},
      {BoardCommand::OnPropertyHideselect, L"Hide the selection"},
      {BoardCommand::OnPropertyHidepoint, L"Hide the selected points"},
      {BoardCommand::OnPropertyHideline, L"Hide the selected lines"},
      {BoardCommand::OnPropertyHideplane, L"Hide the selected planes"},
      {BoardCommand::OnPropertyHidelable, L"Hide the selected labels"},
      {BoardCommand::OnPropertyDellable, L"Delete the labels"},
      {BoardCommand::OnEditAdddownlable, L"Add a subscript"}}},
    {L"View",
     {{BoardCommand::OnPropertyPersTilted, L"Oblique to the right"},
      {BoardCommand::OnPropertyPersLefttilted, L"Oblique to the left"},
      {BoardCommand::OnPropertyPersDirect, L"Straight down"},
      {BoardCommand::OnPropertyPersFront, L"Front view"},
      {BoardCommand::OnPropertyPers3d, L"Perspective"},
      {BoardCommand::OnPropertyPers3view, L"Three views"},
      {BoardCommand::OnEditSetbackcolor, L"Background colour…"},
      {BoardCommand::OnViewShowgrid2d, L"Flat grid"},
      {BoardCommand::OnViewShowgrid3d, L"Space grid"},
      {BoardCommand::OnViewShowgridHide, L"No grid"},
      {BoardCommand::OnViewShowProperty, L"Figures' own line styles"},
      {BoardCommand::OnViewShowVirtualreal, L"Hidden edges dashed"},
      {BoardCommand::OnViewShowKeepout, L"Hidden edges left out"}}},
};

}  // namespace

// Adds one popup per family to the given bar. A command with the value 5 gets the id 1005, which
// RunDrawingBoardCommand turns back into 5, so both must use the same first id.
void AppendDrawingBoardCommands(HMENU bar) {
    for (const Family& family : kFamilies) {
        HMENU menu = CreatePopupMenu();
        for (const Entry& entry : family.entries)
            AppendMenuW(menu, MF_STRING, kFirstBoardCommand + UINT(entry.command), entry.label);
        // Once attached, the popup belongs to the bar and is destroyed along with it, so it is not
        // destroyed here.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<uintptr_t>(menu), family.title);
    }
}

// The result tells whether the id belongs to the board's commands, not whether one ran: with a
// null view an id in the range still gives true.
bool RunDrawingBoardCommand(CSKView* view, UINT id) {
    // The range includes the first id and excludes first plus count. Ids below it must be turned
    // away before the subtraction, which is unsigned and would wrap around.
    if (id < kFirstBoardCommand || id >= kFirstBoardCommand + UINT(plotwright::kBoardCommandCount)) return false;
    if (view) view->runCommand(plotwright::BoardCommand(id - kFirstBoardCommand));
    return true;
}

// Runs one word against the view's current page; figure numbers in its arguments refer to that
// page. An unknown word, or a board without a view or a current page, gives false.
bool RunSketchBoardWord(const std::string& what, std::istringstream& in, GPlotwright& board) {
    CSKView* view = board.getView();
    GShapeMgr* page = view ? view->curPage : nullptr;
    if (!page) return false;
    // The view is redrawn only after the figure was added; the comma then makes the result true.
    // "pick" redraws by itself, so it is returned directly below.
    if (what == "point") return addPoint(*page, in) && (view->redraw(), true);
    if (what == "segment") return addSegment(*page, in) && (view->redraw(), true);
    if (what == "pick") return select(board, *page, in);
    if (what == "do") return runCommand(board, in);
    if (what == "selected") return selected(*page, in);
    if (what == "label") return label(*page, in);
    if (what == "colour") return colourIs(*page, in);
    return false;
}
