/*
 * Builds the panels and dialogs that take typed numbers, expressions or picked parameters and turn
 * them into coordinate points or curve settings. The panels that add points share one path: check
 * the page, find a coordinate system with both axis lines, read the fields with UpdateData, then
 * create, place and update the point inside the scene context and redraw the board. Each check
 * comes before the allocation, so a refused add leaves the page as it was. The system and
 * parameters a panel holds between clicks are plain pointers to figures of the page, which is why
 * the panels implement forget and forgetAll.
 */
#include "dialogs/ParamPointDialogs.h"

#include "dialogs/BoardMessages.h"
#include "dialogs/SelectionPicks.h"
#include "figcore/Annotations.h"
#include "figcore/Axes.h"
#include "figcore/GShapeMgr.h"
#include "figcore/ParamPoints.h"
#include "oscore/Text.h"

namespace plotwright {
namespace {

DialogTemplate valueLayout() {
    return DialogLayout(L"数值坐标点")
        .buttons({{ids::kPointSystem, L"设定坐标系"}})
        .edit(ids::kPointX, L"X坐标")
        .edit(ids::kPointY, L"Y坐标")
        .buttons({{ids::kPointAdd, L"添加坐标点"}})
        .finish(L"", L"关闭");
}

// The add button here is the dialog's OK button and reaches addPoint through OnOK, whereas the
// value panel wires a separate kPointAdd button in its constructor.
DialogTemplate oneLayout() {
    return DialogLayout(L"一个参数相关的坐标点")
        .edit(ids::kPointX, L"X坐标值")
        .buttons({{ids::kPickY, L"Y参数"}})
        .finish(L"添加坐标点", L"关闭");
}

// Control ids are unique only within one dialog: kPickX and kPointSystem are both 1000, kRangeFrom
// and kPointX both 1003.
DialogTemplate twoLayout() {
    return DialogLayout(L"两参数相关的坐标点")
        .buttons({{ids::kPickX, L"X参数"}, {ids::kPickY, L"Y参数"}})
        .edit(ids::kRangeFrom, L"X从")
        .edit(ids::kRangeTo, L"到")
        .finish(L"添加坐标点", L"关闭");
}

DialogTemplate funcValueLayout() {
    return DialogLayout(L"函数值动点").edit(1003, L"起值").edit(1007, L"终值").finish(L"", L"关闭");
}

DialogTemplate equationLayout() {
    return DialogLayout(L"参数方程")
        .edit(ids::kEquationX, L"X=")
        .edit(ids::kEquationY, L"Y=")
        .edit(ids::kEquationZ, L"Z=")
        .edit(ids::kEquationFrom, L"参数 t 从")
        .edit(ids::kEquationTo, L"到")
        .edit(ids::kEquationPrecision, L"精度")
        .finish();
}

// The function text's font, and its field: the font's line with the field's border and margins.
constexpr int kFunctionFontHeight = 32;
// 32 + 16 = 48, so a taller font makes the field grow with it.
constexpr int kFunctionFieldHeight = kFunctionFontHeight + 16;

DialogTemplate functionLayout() {
    return DialogLayout(L"函数表达式", 560).edit(ids::kFunctionText, L"", 0, kFunctionFieldHeight).finish();
}

// Evaluates the text as an expression, so a coordinate or range field can hold a formula as well
// as a plain number.
float valueOf(const std::string& expression) { return static_cast<float>(evaluateExpression(expression)); }

// The system must not be null. Both lines are needed because placeInSystem hands them to the new
// point.
bool hasAxes(const GSAxisMesh* system) { return system->getXPtr() && system->getYPtr(); }

constexpr const wchar_t* kBadSystem = L"坐标系不正确，没有正确的X,Y轴!";

}  // namespace

// ---- value points ----

CDlgValuePoint::CDlgValuePoint() : CBoardPanel(169, valueLayout) {
    onButton(ids::kPointSystem, [this] { chooseSystem(); });
    onButton(ids::kPointAdd, [this] { addPoint(); });
}

void CDlgValuePoint::exchange(DataExchange& dx) {
    dx.text(ids::kPointX, m_x);
    dx.text(ids::kPointY, m_y);
}

void CDlgValuePoint::chooseSystem() {
    if (!page()) return;
    // Without a selected system only the message appears; an earlier choice in m_system stays in
    // force.
    if (GSAxisMesh* system = selectedSystem(*page()))
        m_system = system;
    else
        message(L"没有选中坐标系!");
}

void CDlgValuePoint::addPoint() {
    if (!page()) return;
    // The fallback is stored, so later points go to the same system whatever is selected by then,
    // until chooseSystem replaces it or it is forgotten.
    if (!m_system) m_system = firstSystem(*page());
    if (!m_system) return message(L"没有坐标系!");
    if (!hasAxes(m_system)) return message(kBadSystem);
    if (!UpdateData(true)) return;
    inSceneContext([&] {
        auto* point = new GSParamValuePoint;
        placeInSystem(*page(), point, m_system);
        // The default texts "1" and "1" give (1, 1, 0). updateData follows once the axes, host and
        // coordinates are all set.
        point->setValueCoord(GVector3(valueOf(m_x), valueOf(m_y), 0));
        point->updateData();
    });
    redrawBoard();
}

void CDlgValuePoint::forget(const GShape* figure) { drop(m_system, figure); }

// With m_system null, the next addPoint looks up the page's first system again.
void CDlgValuePoint::forgetAll() { m_system = nullptr; }

// ---- one-parameter points ----

CDlgParamOnePoint::CDlgParamOnePoint() : CBoardPanel(5004, oneLayout) {
    onButton(ids::kPickY, [this] { pickY(); });
}

void CDlgParamOnePoint::exchange(DataExchange& dx) { dx.text(ids::kPointX, m_x); }

void CDlgParamOnePoint::pickY() {
    // Cleared first, so a failed pick leaves no parameter and addPoint refuses until one is
    // picked.
    m_paramY = nullptr;
    if (page()) m_paramY = pickParameter(m_hWnd, *page());
}

void CDlgParamOnePoint::addPoint() {
    if (!page()) return;
    if (!m_paramY) return message(L"没有设置Y参数!");
    // Looked up afresh for each point, so changing the selection changes the target system; the
    // value panel keeps its own instead.
    GSAxisMesh* system = findSystem(*page());
    if (!system) return message(L"没有选中坐标系!");
    if (!hasAxes(system)) return message(kBadSystem);
    if (!UpdateData(true)) return;
    inSceneContext([&] {
        auto* point = new GSParamOnePoint;
        placeInSystem(*page(), point, system);
        // m_paramY is kept afterwards, so further points can use the same parameter with another
        // x.
        point->setPtrY(m_paramY);
        point->setXCoord(valueOf(m_x));
        point->updateData();
    });
    redrawBoard();
}

void CDlgParamOnePoint::forget(const GShape* figure) { drop(m_paramY, figure); }

void CDlgParamOnePoint::forgetAll() { m_paramY = nullptr; }

// ---- two-parameter points ----

CDlgParamTwoPoint::CDlgParamTwoPoint() : CBoardPanel(168, twoLayout) {
    onButton(ids::kPickX, [this] { pickX(); });
    onButton(ids::kPickY, [this] { pickY(); });
}

void CDlgParamTwoPoint::exchange(DataExchange& dx) {
    dx.text(ids::kRangeFrom, m_from);
    dx.text(ids::kRangeTo, m_to);
    // After a failed exchange the picks survive, so the user can correct the field and add again
    // without picking anew.
    if (!dx.failed()) m_paramX = m_paramY = nullptr;
}

void CDlgParamTwoPoint::pickX() {
    m_paramX = nullptr;
    if (page()) m_paramX = pickParameter(m_hWnd, *page());
}

void CDlgParamTwoPoint::pickY() {
    m_paramY = nullptr;
    if (page()) m_paramY = pickParameter(m_hWnd, *page());
}

void CDlgParamTwoPoint::addPoint() {
    if (!page()) return;
    if (!m_paramX) return message(L"没有设置X参数!");
    if (!m_paramY) return message(L"没有设置Y参数!");
    GSAxisMesh* system = findSystem(*page());
    if (!system) return message(L"没有选中坐标系!");
    if (!hasAxes(system)) return message(kBadSystem);
    // Copied before UpdateData, which resets the members through exchange; reading the members
    // afterwards would pass null to the point.
    GSCalTxt* x = m_paramX;
    GSCalTxt* y = m_paramY;
    if (!UpdateData(true)) return;  // clears both picks
    inSceneContext([&] {
        auto* point = new GSParamTwoPoint;
        placeInSystem(*page(), point, system);
        point->setPtrX(x);
        point->setPtrY(y);
        // The default texts "0" and "10" give the range 0 to 10.
        point->setRange(valueOf(m_from), valueOf(m_to));
        point->updateData();
    });
    redrawBoard();
}

void CDlgParamTwoPoint::forget(const GShape* figure) {
    drop(m_paramX, figure);
    drop(m_paramY, figure);
}

void CDlgParamTwoPoint::forgetAll() { m_paramX = m_paramY = nullptr; }

CDlgFuncValuePoint::CDlgFuncValuePoint() : CBoardPanel(170, funcValueLayout) {}

// ---- the curve commands' dialogs ----

CDlgParamEquation::CDlgParamEquation() : CBoardDialog(173, equationLayout) {}

// The formulas and the bounds of t pass through as text and are not evaluated here; only the
// precision is a checked number.
void CDlgParamEquation::exchange(DataExchange& dx) {
    dx.text(ids::kEquationX, m_x);
    dx.text(ids::kEquationY, m_y);
    dx.text(ids::kEquationZ, m_z);
    dx.text(ids::kEquationFrom, m_from);
    dx.text(ids::kEquationTo, m_to);
    dx.integer(ids::kEquationPrecision, m_precision, 1, 100000);
}

CDlgFunctionExpr::CDlgFunctionExpr() : CBoardDialog(5008, functionLayout) {}

// The edit control does not own a font given to it by WM_SETFONT, so the dialog deletes it.
CDlgFunctionExpr::~CDlgFunctionExpr() {
    if (font_) DeleteObject(font_);
}

BOOL CDlgFunctionExpr::OnInitDialog() {
    LOGFONTW face{};
    // A negative height asks Windows for the character height, not the cell height with its
    // internal leading.
    face.lfHeight = -kFunctionFontHeight;
    face.lfWeight = 400;
    face.lfCharSet = 134;  // GB2312
    os::CopyToBuffer(L"Times new Roman", face.lfFaceName, LF_FACESIZE);
    // Created once and then reused, so a second initialisation does not leak a font handle.
    if (!font_) font_ = CreateFontIndirectW(&face);
    ::SendMessage(::GetDlgItem(m_hWnd, ids::kFunctionText), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    return CBoardDialog::OnInitDialog();
}

void CDlgFunctionExpr::exchange(DataExchange& dx) { dx.text(ids::kFunctionText, m_expression); }

// With no `refuses` set, every text is accepted; the test also avoids calling an empty
// std::function, which would throw. The reason arrives as UTF-8 and is widened for display.
std::optional<std::wstring> CDlgFunctionExpr::refusal() const {
    const std::optional<std::string> why = refuses ? refuses(m_expression) : std::nullopt;
    if (!why) return std::nullopt;
    return os::FromUtf8(*why);
}

}  // namespace plotwright
