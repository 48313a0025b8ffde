// The double-click rows: which figure opens which editor, what the editor is given and what is applied
// to the figure afterwards. Editors are reached through one seam (Editors); the formula editor, the
// block window and the in-place text field are opened here.
#include "tools/Tools.h"

#include <figbench/GWindow.h>
#include <figcore/Annotations.h>
#include <figcore/Arrays.h>
#include <figcore/Constructions.h>
#include <figcore/Axes.h>
#include <figcore/BoxMesh.h>
#include <figcore/Circles.h>
#include <figcore/FormulaOverlay.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Games.h>
#include <figcore/Loci.h>
#include <figcore/Marks.h>
#include <figcore/Graphs.h>
#include <figcore/Inequalities.h>
#include <figcore/ParamPoints.h>
#include <osui/Controls.h>
#include <wordpane/DlgEdiotor.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace plotwright::tools {

namespace {

constexpr float kHalfTurn = 3.1415925f;

// Returns a reference to the pointer itself, so that setEditors can assign through it; it stays
// null until something is installed.
Editors*& installedEditors() {
    static Editors* installed = nullptr;
    return installed;
}

// A row as a pair of functions over the host.
class Row : public DoubleClickRow {
public:
    using Match = bool (*)(ToolHost&, GShape*);
    using Open = void (*)(ToolHost&, CSKView&, GShape*);
    // Match and Open are plain function pointers, so only functions and lambdas without captures
    // fit; whatever a row needs comes from the host.
    Row(ToolHost& host, Match match, Open open) : host_(host), match_(match), open_(open) {}
    bool matches(CSKView&, GShape* picked) override { return match_(host_, picked); }
    void open(CSKView& view, GShape* picked) override { open_(host_, view, picked); }

private:
    // Held by reference: the host must outlive the rows.
    ToolHost& host_;
    Match match_;
    Open open_;
};

// Fills the part common to all editors. The openers add current values under string keys, the
// editor changes them in place, and the opener reads them back by the same keys, so both sides
// must agree on the spelling.
EditorRequest request(EditorRequest::Kind kind, int id, const char* caption, ToolHost& host, GShape* figure) {
    EditorRequest r;
    r.kind = kind;
    r.id = id;
    r.caption = caption;
    r.figure = figure;
    r.page = host.page();
    return r;
}

// Accepts null, because a double-click may hit no figure and the rows are still asked.
bool isType(GShape* f, int type) { return f && f->type() == type; }

// ---- row 1: the formula editor on the figure's own formula shapes ----
void openFormula(ToolHost& host, CSKView& view, GShape* figure) {
    auto* formula = static_cast<GS2DGraph*>(figure);
    EditorRequest r = request(EditorRequest::Kind::Formula, IDD_FORMULA_EDITOR, "", host, figure);
    // The result is ignored: what counts is whether any formula shape is left in the figure
    // afterwards, since the editor works on the figure's own shape manager.
    editors().edit(view, r);
    if (formula->getKShapeMgr()->getShapeList().empty()) {
        // An emptied formula figure is deleted, and then the tool state and the host drop their
        // references, so that neither goes on naming the freed figure.
        host.page()->deleteShape(formula);
        host.tools().pickedShape = nullptr;
        host.forgetFigures();
    } else {
        formula->resetSize();
        formula->updateBmpData();
    }
    host.repaint();
}

// ---- row 2: a chess piece's name and colours ----
void openChessPiece(ToolHost& host, CSKView& view, GShape* figure) {
    auto* piece = static_cast<GSXQChess*>(figure);
    EditorRequest r = request(EditorRequest::Kind::Dialog, 189, "棋子属性", host, figure);
    r.texts["name"] = piece->getText();
    r.colours = {{"colour1", piece->getColor()}, {"colour2", piece->getBackColor()}};
    // A cancelled dialog leaves the piece untouched, because the request holds only copies of its
    // values.
    if (!editors().edit(view, r)) return;
    // The name is measured and drawn as GL text.
    host.scene()->makeCurrent();
    piece->setXQText(r.texts["name"].c_str());
    host.scene()->releaseCurrent();
    piece->setColor(r.colours["colour1"]);
    piece->setBackColor(r.colours["colour2"]);
    host.repaint();
}

// ---- rows 7, 8, 9: the grid puzzle and the games; each goes on with the rotation reset ----
void openGridCells(ToolHost& host, CSKView& view, GShape* figure) {
    auto* grid = static_cast<GSJiuGongGe*>(figure);
    EditorRequest r = request(EditorRequest::Kind::Dialog, 186, "宫格属性", host, figure);
    // Named the other way round in the figure: getCol answers the rows.
    r.numbers = {{"rows", float(grid->getCol())}, {"columns", float(grid->getRow())},
                 {"container", float(grid->getGroupT())}};
    if (editors().edit(view, r)) {
        // Rows go first here. A grid of 3 rows and 4 columns answers getCol 3 and getRow 4, is
        // offered as rows 3 and columns 4, and is written back in that order.
        grid->setSizeValue(int(r.number("rows")), int(r.number("columns")));
        grid->setGroupT(int(r.number("container")));
    }
    view.resetOwnRotations();
}

// Serves two kinds of game. The request offers a new game by default, and the game restarts only
// if the dialog is accepted with that choice still set; the rotations are reset even after a
// cancel.
void openNewGame(ToolHost& host, CSKView& view, GShape* figure) {
    EditorRequest r = request(EditorRequest::Kind::Dialog, 188, "棋局设置", host, figure);
    r.numbers["newGame"] = 1.0f;
    if (editors().edit(view, r) && r.number("newGame") != 0.0f) {
        if (auto* go = dynamic_cast<GSChessWQ*>(figure)) go->Init();
        if (auto* chess = dynamic_cast<GSChessXQ*>(figure)) chess->Init();
        host.repaint();
    }
    view.resetOwnRotations();
}

// The stones of the game as a counting array beside it; nothing without stones.
void addStoneArray(ToolHost& host, const GSChessWZ& game) {
    GShape* made = GShape::createShape(102);
    auto* array = dynamic_cast<GSArrayChess*>(made);
    if (!array || !game.createArrayChess(array)) {
        // The array still belongs to this function, as the page has not taken it. Deleting through
        // the first pointer also covers the case where the cast failed, and a null pointer does no
        // harm.
        delete made;
        return;
    }
    host.page()->addShape(array, false);
}

void openFiveInARow(ToolHost& host, CSKView& view, GShape* figure) {
    auto* game = static_cast<GSChessWZ*>(figure);
    EditorRequest r = request(EditorRequest::Kind::Dialog, 187, "棋局设置", host, figure);
    r.numbers = {{"mode", float(fiveInARowMode(game->getStatus()))}, {"addArray", 0.0f}, {"clear", 0.0f}};
    if (editors().edit(view, r)) {
        // The stones are counted before the plan is applied, because the plan may start a new game
        // on the same board.
        if (r.number("addArray") != 0.0f) addStoneArray(host, *game);
        applyFiveInARowPlan(*game, fiveInARowPlan(int(r.number("mode")), r.number("clear") != 0.0f));
        host.repaint();
    }
    view.resetOwnRotations();
}

// ---- row 3: the circle's range ----
void openCircleRange(ToolHost& host, CSKView& view, GShape* figure) {
    EditorRequest r = request(EditorRequest::Kind::Dialog, 192, "圆显示范围", host, figure);
    if (!editors().edit(view, r)) return;
    // The points have to be calculated again after the sweep changes, or the circle would be drawn
    // with its old range.
    static_cast<GSCircle*>(figure)->setArcAngle(circleSweep(int(r.number("range"))));
    static_cast<GSCircle*>(figure)->calGPoints();
    host.repaint();
}

// ---- rows 4, 6, 10: the counting arrays' panels, on the element the press hit ----
template <class Array>
EditorRequest arrayPanel(ToolHost& host, Array* array, int row, const char* caption) {
    array->setRealSelected(host.tools().hitCode);
    EditorRequest r = request(EditorRequest::Kind::Panel, row, caption, host, array);
    r.colours["colour"] = array->getColor();
    return r;
}

void openShapeArray(ToolHost& host, CSKView& view, GShape* figure) {
    auto* array = static_cast<GSArrayGraph*>(figure);
    EditorRequest r = arrayPanel(host, array, 26, "阵列图形属性");
    r.numbers = {{"value", float(array->getArrayValue())}, {"sides", float(array->getBianNum())},
                 {"size", float(int(array->getEleSize()))}, {"graphType", float(array->getGraphType())}};
    // Unlike the dialogs, the panel's result is not read here and nothing is written back; the
    // opener only repaints.
    editors().edit(view, r);
    host.repaint();
}

void openFractionCircle(ToolHost& host, CSKView& view, GShape* figure) {
    auto* pie = static_cast<GSArrayCircle*>(figure);
    EditorRequest r = arrayPanel(host, pie, 27, "圆饼属性");
    r.numbers = {{"value", float(pie->getArrayValue())}};
    editors().edit(view, r);
    host.repaint();
}

void openCountingGrid(ToolHost& host, CSKView& view, GShape* figure) {
    auto* grid = static_cast<GSArrayGrid*>(figure);
    EditorRequest r = arrayPanel(host, grid, 28, "网格属性");
    r.numbers = {{"rows", float(grid->getRow())}, {"columns", float(grid->getCol())}};
    editors().edit(view, r);
    host.repaint();
}

// ---- row 17: a point on a line gets its variable and shows its place ----
void openBindPanel(ToolHost& host, CSKView& view, GShape* figure) {
    auto* point = static_cast<GSPolyPoint*>(figure);
    // The panel's button for adding points refuses to work when the main point has no variable, so
    // one is bound before it opens.
    if (!point->getVar()) point->bindVar(0);
    EditorRequest r = request(EditorRequest::Kind::Panel, 23, "绑定变量点", host, figure);
    char value[64];
    // Six decimals: a distance of 0.5 is handed over as "0.500000".
    std::snprintf(value, sizeof value, "%f", double(point->getStartDist()));
    r.texts["value"] = value;
    editors().edit(view, r);
}

// ---- row 11: the parameter text's panel with its values as "%3.2f" ----
void openParameterPanel(ToolHost& host, CSKView& view, GShape* figure) {
    auto* text = static_cast<GSParamText2*>(figure);
    EditorRequest r = request(EditorRequest::Kind::Panel, 18, "参数属性", host, figure);
    // Pairs each key with its current value so that one loop formats them alike; 2.5 becomes
    // "2.50".
    const std::pair<const char*, float> values[] = {{"value", text->getCalValue()}, {"minimum", text->getMinValue()},
                                                    {"maximum", text->getMaxValue()}, {"start", text->getStartValue()},
                                                    {"end", text->getEndValue()}};
    for (const auto& [key, v] : values) {
        char formatted[64];
        std::snprintf(formatted, sizeof formatted, "%3.2f", double(v));
        r.texts[key] = formatted;
    }
    r.numbers["decimals"] = float(text->getXiaoType());
    editors().edit(view, r);
    host.repaint();
}

// ---- row 15: angle marks and their text label ----
void markLabelText(ToolHost& host, GSFlagLine* mark, const std::string& text) {
    GSFlagTxt* label = mark->getFlagLabel();
    if (!label) {
        label = static_cast<GSFlagTxt*>(GShape::createShape(55));
        mark->setFlagLabel(label);
        host.page()->addShape(label, false);
        // The device context is only borrowed for measuring and must go back to the host.
        HDC dc = host.measureDC();
        mark->calLabelValue(dc, label, 0, mark->getFlagCoord2(), 0, "");
        host.releaseMeasureDC(dc);
    }
    label->setShow(true);
    label->setText(text.c_str());
    label->setFont(label->getFont());
    // Comes last, as the label's place is worked out again for the new text.
    mark->reCalLabelPosition();
}

void openAngleMark(ToolHost& host, CSKView& view, GShape* figure) {
    auto* mark = static_cast<GSFlagLine*>(figure);
    GSFlagTxt* label = mark->getFlagLabel();
    EditorRequest r = request(EditorRequest::Kind::Dialog, 180, "角标记属性", host, figure);
    // A mark without a label counts as having its text switched off, and the dialog then offers
    // "θ" as the name.
    r.numbers = {{"textMark", float(label && label->getShow())}, {"showPlane", float(mark->getShowPlane())},
                 {"planeType", float(mark->getShowPlaneType())}, {"size", float(int(mark->getFlagSize()))}};
    r.texts["name"] = label ? label->getText() : "θ";
    r.colours = {{"colour1", mark->getPlaneColor1()}, {"colour2", mark->getPlaneColor2()}};
    if (!editors().edit(view, r)) return;
    // Switching the text off only hides the label. It stays attached to the mark, so its text is
    // offered again the next time.
    if (r.number("textMark") != 0.0f) markLabelText(host, mark, r.texts["name"]);
    else if (label) label->setShow(false);
    mark->setShowPlane(int(r.number("showPlane")));
    mark->setShowPlaneType(int(r.number("planeType")));
    mark->setPlaneColor1(r.colours["colour1"]);
    mark->setPlaneColor2(r.colours["colour2"]);
    mark->setFlagSize(r.number("size"));
    host.repaint();
}

// ---- row 14: the inequality region ----
void openInequality(ToolHost& host, CSKView& view, GShape* figure) {
    auto* region = static_cast<GSIneShape*>(figure);
    EditorRequest r = request(EditorRequest::Kind::Dialog, 181, "不等式线的属性", host, figure);
    r.texts["text"] = region->getName();
    r.numbers = {{"showText", float(region->getShowText())}, {"showPlane", float(region->getShowPlane())},
                 {"decimals", float(region->getXiaoType())}};
    r.colours = {{"plane1", region->getPlaneColor1()}, {"plane2", region->getPlaneColor2()},
                 {"text", region->getTextColor()}};
    r.fonts["font"] = region->getTextFont();
    if (!editors().edit(view, r)) return;
    region->setName(r.texts["text"].c_str());
    region->setShowText(int(r.number("showText")));
    region->setShowPlane(int(r.number("showPlane")));
    region->setXiaoType(int(r.number("decimals")));
    region->setPlaneColor1(r.colours["plane1"]);
    region->setPlaneColor2(r.colours["plane2"]);
    region->setTextColor(r.colours["text"]);
    // As with the chess piece's name, the scene's context is current only around the call that
    // needs it.
    host.scene()->makeCurrent();
    region->setTextFont(r.fonts["font"]);
    host.scene()->releaseCurrent();
    host.repaint();
}

// ---- rows 20, 21, 23: the locus dialogs ----
template <class Locus>
void locusDialog(ToolHost& host, CSKView& view, Locus* locus, int id, const char* caption) {
    EditorRequest r = request(EditorRequest::Kind::Dialog, id, caption, host, locus);
    r.numbers = {{"bind", float(locus->getBindVarType())}, {"direction", float(locus->getDirectType())},
                 {"gradient", float(locus->getColorType())}};
    r.colours = {{"colour", locus->getColor()}, {"colour2", locus->getColor2()}};
    if (!editors().edit(view, r)) return;
    locus->setBindVarType(int(r.number("bind")));
    locus->setDirectType(int(r.number("direction")));
    locus->setColorType(int(r.number("gradient")));
    locus->setColor(r.colours["colour"]);
    locus->setColor2(r.colours["colour2"]);
    host.repaint();
}

void openLocus(ToolHost& host, CSKView& view, GShape* figure) {
    // Three rows lead here, so the type is looked at again to choose the class for the cast. Types
    // 67 and 68 share dialog 153, while 69 has its own.
    switch (figure->type()) {
        case 67: return locusDialog(host, view, static_cast<GSSpoorLine*>(figure), 153, "轨迹属性");
        case 69: return locusDialog(host, view, static_cast<GSCalSpoorLine*>(figure), 162, "计算值轨迹属性");
        case 68: return locusDialog(host, view, static_cast<GSSpoorPlane*>(figure), 153, "轨迹属性");
        default: return;
    }
}

// ---- row 5: a corner of an axis solid toggles the solid's grid ----
bool onAxisSolid(ToolHost&, GShape* f) { return isType(f, 4) && f->getHost() && f->getHost()->type() == 72; }

// The grid is created on the first double-click and after that only shown or hidden, so a solid
// never gets a second one here. If the creation fails, nothing changes.
void toggleAxisGrid(ToolHost& host, CSKView&, GShape* figure) {
    auto* solid = static_cast<GSAxisMesh*>(figure->getHost());
    if (GSAxisGrid* grid = solid->getGrid()) {
        grid->setShow(!grid->getShow());
    } else if (auto* made = static_cast<GSAxisGrid*>(GShape::createShape(95))) {
        // The grid learns its solid before it joins the page; the links back from the solid
        // follow, so that each of the two knows the other.
        made->setAxisMesh(solid);
        host.page()->addShape(made, false);
        made->setHost(solid);
        solid->setGrid(made);
        solid->addRelatingShape(made);
    }
    host.repaint();
}

// ---- row 12: the block window on the block solid ----
void openBlocks(ToolHost& host, CSKView&, GShape* figure) {
    auto* blocks = static_cast<GSBoxMesh*>(figure);
    // The projected coordinates are worked out again only when the block window reports a change
    // to keep.
    if (host.runBlockWindow(blocks)) blocks->calCoord2();
    host.repaint();
}

// ---- rows 13, 16, 18: the point read-out dialog ----
bool isReadOutPoint(ToolHost&, GShape* f) {
    if (!f) return false;
    const int t = f->type();
    return t == 73 || t == 83 || t == 74 || t == 75 || t == 76 || t == 89;
}

// A template because curve points and parameter points are handled as separate classes with the
// same read-out functions.
template <class Point>
void readOutDialog(ToolHost& host, CSKView& view, Point* point) {
    EditorRequest r = request(EditorRequest::Kind::Dialog, 166, "函数线上的点属性", host, point);
    r.numbers = {{"showCoord", float(point->getShowCoord())},
                 {"showPalX", float(point->getShowPalX())},
                 {"showPalY", float(point->getShowPalY())}};
    r.colours["colour"] = point->getAxisLineColor();
    r.fonts["font"] = point->getAxisCoordFont();
    if (!editors().edit(view, r)) return;
    point->setShowCoord(int(r.number("showCoord")));
    point->setShowPalX(int(r.number("showPalX")));
    point->setShowPalY(int(r.number("showPalY")));
    point->setAxisLineColor(r.colours["colour"]);
    host.scene()->makeCurrent();
    point->setAxisCoordFont(r.fonts["font"]);
    host.scene()->releaseCurrent();
    host.repaint();
}

// The type numbers are not needed here: the casts choose the class, and a figure that is neither
// opens nothing.
void openReadOut(ToolHost& host, CSKView& view, GShape* figure) {
    if (auto* curvePoint = dynamic_cast<GSCurvePoint*>(figure)) return readOutDialog(host, view, curvePoint);
    if (auto* paramPoint = dynamic_cast<GSParamPoint*>(figure)) return readOutDialog(host, view, paramPoint);
}

// ---- row 19: the axis line ----
void openAxisLine(ToolHost& host, CSKView& view, GShape* figure) {
    auto* axis = static_cast<GSAxisLine*>(figure);
    EditorRequest r = request(EditorRequest::Kind::Dialog, 163, "数轴属性", host, figure);
    r.numbers = {{"scale", axis->getRate()},           {"positive", float(axis->getTextSign())},
                 {"direction", float(axis->getAlign())}, {"length", axis->getAlignLen()},
                 {"labelDistance", axis->getTextAffect()}, {"start", axis->getStartVal()},
                 {"hideShort", float(axis->getHideShortLine())}, {"trigonometric", float(axis->getPiType())},
                 {"fivePoint", float(axis->getFivePoint() != 0)}, {"interval", axis->getValueAffect()},
                 {"displayInterval", float(axis->getShowAffect())}, {"showStart", float(axis->getStartShow())},
                 {"showScale", float(axis->getShowText())}, {"decimals", float(axis->getXiaoType())}};
    r.colours["colour"] = axis->getTextColor();
    r.fonts["font"] = axis->getTextFont();
    if (!editors().edit(view, r)) return;
    axis->setRate(r.number("scale"));
    axis->setTextSign(int(r.number("positive")));
    axis->setAlign(int(r.number("direction")));
    axis->setAlignLen(r.number("length"));
    axis->setTextAffect(r.number("labelDistance"));
    axis->setStartVal(r.number("start"));
    axis->setHideShortLine(int(r.number("hideShort")));
    axis->setPiType(int(r.number("trigonometric")));
    axis->setFivePoint(r.number("fivePoint") != 0.0f ? 6 : 0);
    axis->setValueAffect(r.number("interval"));
    axis->setShowAffect(int(r.number("displayInterval")));
    axis->setStartShow(int(r.number("showStart")));
    axis->setShowText(int(r.number("showScale")));
    axis->setXiaoType(int(r.number("decimals")));
    axis->setTextColor(r.colours["colour"]);
    host.scene()->makeCurrent();
    axis->setTextFont(r.fonts["font"]);
    host.scene()->releaseCurrent();
    // Calculated last, because it reads back the scale, interval, trigonometric flag and decimals
    // that were just written.
    axis->setRealRate(axisStep(axis->getRate(), axis->getValueAffect(), axis->getPiType() != 0, axis->getXiaoType()));
    host.repaint();
}

// ---- row 22: a command text, unless its action area was hit ----
bool isEventTextBody(ToolHost& host, GShape* f) { return isType(f, 91) && host.tools().hitCode != kActionCode; }

void openEventText(ToolHost& host, CSKView& view, GShape* figure) {
    auto* text = static_cast<GSEventText*>(figure);
    EditorRequest r = request(EditorRequest::Kind::Dialog, 183, "命令文本属性", host, figure);
    r.texts["text"] = text->getText();
    r.numbers = {{"kind", float(text->getEventId())}, {"value", text->getRotateAngle()},
                 {"display", float(text->getFlagType())}};
    if (editors().edit(view, r)) {
        // An emptied text is ignored and the old one stays, while the other values are still
        // applied.
        if (!r.texts["text"].empty()) {
            text->setText(r.texts["text"].c_str());
            text->setFont(text->getFont());
        }
        text->setEventId(int(r.number("kind")));
        text->setRotateAngle(r.number("value"));
        text->setFlagType(int(r.number("display")));
    }
    view.resetOwnRotations();
}

// ---- row 24: the button panel ----
bool isPlainButton(ToolHost&, GShape* f) { return f && f->isButton() && f->type() != 65; }

void openButtonPanel(ToolHost& host, CSKView& view, GShape* figure) {
    EditorRequest r = request(EditorRequest::Kind::Panel, 13, "按钮属性", host, figure);
    // The size is taken from the figure's rectangle: left 10 and right 20 give a width of 10.
    const RECT grip = figure->getRect();
    r.numbers = {{"width", float(grip.right - grip.left)}, {"height", float(grip.bottom - grip.top)}};
    editors().edit(view, r);
}

// ---- row 25: texts edited in place, label names; the rotation reset first ----
void editInPlace(ToolHost& host, GSText* text) {
    host.editText() = text;
    const RECT r = text->getRect();
    host.tools().downPoint = POINT{r.left, r.top};
    text->setShow(false);
    host.showTextBox(RECT{r.left, r.top, r.right + 10, r.bottom}, text->getText());
    host.repaint();
}

void openNameDialog(ToolHost& host, CSKView& view, GSCalTxt* label) {
    host.page()->clearSelect();
    EditorRequest r = request(EditorRequest::Kind::Dialog, 138, "名称属性", host, label);
    r.texts["name"] = label->getParamName();
    r.numbers = {{"showName", float(label->getShowParamName())}, {"decimals", float(label->getXiaoType())}};
    if (!editors().edit(view, r)) return;
    label->setParamName(r.texts["name"].c_str());
    label->setShowParamName(int(r.number("showName")));
    label->setXiaoType(int(r.number("decimals")));
    // The value is recalculated with the new name and decimals before the font is updated.
    label->reCalculate();
    label->updateFont();
    host.repaint();
}

// Receives what no earlier row took, including a null figure for a double-click on the empty
// board. The rotations are reset in all cases; only the listed types go on to an editor, and of
// these the texts only outside their action area.
void openOther(ToolHost& host, CSKView& view, GShape* figure) {
    view.resetOwnRotations();
    if (!figure) return;
    const int t = figure->type();
    if ((t == 3 || t == 55) && host.tools().hitCode != kActionCode)
        return editInPlace(host, static_cast<GSText*>(figure));
    if (t == 44 || t == 45 || t == 50) return openNameDialog(host, view, static_cast<GSCalTxt*>(figure));
}

struct RowEntry {
    int row;
    Row::Match match;
    Row::Open open;
};

}  // namespace

Editors::~Editors() = default;

// The built-in fallback knows only the formula editor. For any other kind it returns false, which
// the dialog openers treat as a cancel, so the figure stays as it is.
bool Editors::edit(CSKView& view, EditorRequest& r) {
    if (r.kind != EditorRequest::Kind::Formula || !r.figure) return false;
    CDlgEdiotor editor(static_cast<GS2DGraph*>(r.figure)->getKShapeMgr(), &view);
    return editor.DoModal() == IDOK;
}

// The pointer is not owned: the caller keeps the object alive while it is installed, and null
// brings the fallback back.
void setEditors(Editors* editors) { installedEditors() = editors; }

Editors& editors() {
    static Editors defaults;
    return installedEditors() ? *installedEditors() : defaults;
}

// Scale times two over the interval, then multiplied by ten for each decimal shown. Scale 1.5 and
// interval 3 give 1; with 2 decimals this becomes 100. A trigonometric axis and decimals outside 1
// to 3 are not multiplied. The interval must not be zero.
float axisStep(float scale, float interval, bool trigonometric, int decimals) {
    float step = scale * 2.0f / interval;
    if (!trigonometric && decimals >= 1 && decimals <= 3) step *= decimals == 1 ? 10.0f : decimals == 2 ? 100.0f : 1000.0f;
    return step;
}

// The inverse of fiveInARowPlan: status 4 is offered as mode 3, and that mode leads back to status
// 4. An unknown status is offered as mode 0.
int fiveInARowMode(int status) {
    switch (status) {
        case 1: return 1;
        case 2: return 2;
        case 4: return 3;
        case 5: return 4;
        default: return 0;
    }
}

// Modes 0 to 2 always start a new game, while 3 and 4 keep the stones unless clearing was asked
// for: mode 3 without clearing gives no new game and status 4. Other modes count as 0.
FiveInARowPlan fiveInARowPlan(int mode, bool clear) {
    switch (mode) {
        case 1: return {true, 1};
        case 2: return {true, 2};
        case 3: return {clear, 4};
        case 4: return {clear, 5};
        default: return {true, 0};
    }
}

void applyFiveInARowPlan(GSChessWZ& game, const FiveInARowPlan& plan) {
    // Init comes before the status, so that starting anew cannot overwrite the status the plan
    // asks for.
    if (plan.newGame) game.Init();
    game.setStatus(plan.status);
}

// Choices 1 and 2 are the two halves, told apart by the sign of the sweep; anything else is the
// whole circle.
float circleSweep(int choice) {
    return choice == 1 ? kHalfTurn : choice == 2 ? -kHalfTurn : GSCircle::kFullTurn;
}

void registerDoubleClickRows(CSKView&, BoardExtensions& extensions, ToolHost& host) {
    // The rows live as long as the view's tool family: kept here, one set per host.
    struct Rows {
        std::vector<std::unique_ptr<Row>> rows;
    };
    // The extensions hold the set, so the plain pointers handed out below stay valid as long as it
    // does.
    Rows& owned = extensions.state<Rows>();
    const RowEntry entries[] = {
        {1, [](ToolHost&, GShape* f) { return isType(f, 58); }, openFormula},
        {2, [](ToolHost&, GShape* f) { return isType(f, 104); }, openChessPiece},
        {3, [](ToolHost&, GShape* f) { return isType(f, 19); }, openCircleRange},
        {4, [](ToolHost&, GShape* f) { return isType(f, 92); }, openShapeArray},
        {5, onAxisSolid, toggleAxisGrid},
        {6, [](ToolHost&, GShape* f) { return isType(f, 93); }, openFractionCircle},
        {7, [](ToolHost&, GShape* f) { return isType(f, 101); }, openGridCells},
        {8, [](ToolHost&, GShape* f) { return isType(f, 97) || isType(f, 98); }, openNewGame},
        {9, [](ToolHost&, GShape* f) { return isType(f, 99); }, openFiveInARow},
        {10, [](ToolHost&, GShape* f) { return isType(f, 94); }, openCountingGrid},
        {11, [](ToolHost&, GShape* f) { return isType(f, 77); }, openParameterPanel},
        {12, [](ToolHost&, GShape* f) { return isType(f, 38); }, openBlocks},
        {13, [](ToolHost&, GShape* f) { return isType(f, 73); }, openReadOut},
        {14, [](ToolHost&, GShape* f) { return isType(f, 90); }, openInequality},
        {15, [](ToolHost&, GShape* f) { return isType(f, 23) || isType(f, 24); }, openAngleMark},
        {16, [](ToolHost&, GShape* f) { return isType(f, 83); }, openReadOut},
        {17, [](ToolHost&, GShape* f) { return isType(f, 28); }, openBindPanel},
        {18, isReadOutPoint, openReadOut},
        {19, [](ToolHost&, GShape* f) { return isType(f, 70); }, openAxisLine},
        {20, [](ToolHost&, GShape* f) { return isType(f, 67); }, openLocus},
        {21, [](ToolHost&, GShape* f) { return isType(f, 69); }, openLocus},
        {22, isEventTextBody, openEventText},
        {23, [](ToolHost&, GShape* f) { return isType(f, 68); }, openLocus},
        {24, isPlainButton, openButtonPanel},
        {25, [](ToolHost&, GShape*) { return true; }, openOther},
    };
    for (const RowEntry& entry : entries) {
        // The vector may move its owning pointers as it grows, but each row stays at its own
        // address, so pointers registered earlier remain good.
        owned.rows.push_back(std::make_unique<Row>(host, entry.match, entry.open));
        extensions.setDoubleClick(entry.row, owned.rows.back().get());
    }
}

}  // namespace plotwright::tools
