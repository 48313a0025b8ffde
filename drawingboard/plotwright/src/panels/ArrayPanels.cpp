/*
 * Fills, reads and applies the property panels for shape arrays, fraction circles and counting
 * grids. `edit` copies the figure's current values into `m_values` and shows them. `exchange` then
 * moves `m_values` to and from the controls in either direction, and `OnOK` adds the picked
 * parameter texts and passes everything to the matching apply function. Bind and colour presses
 * change only the panel's own state, so the figure stays as it was until OK. The figure and text
 * pointers are borrowed, which is why the forget methods must clear every one of them.
 */
#include "panels/ArrayPanels.h"

#include "dialogs/BoardMessages.h"
#include "figcore/Annotations.h"
#include "figcore/Arrays.h"
#include "osui/Controls.h"
#include "osui/Window.h"
#include "panels/PanelMessages.h"

#include <initializer_list>

namespace plotwright {
namespace {

using namespace arrayids;

// The order of `items` matters: `exchange` stores the chosen position, not the text, so reordering
// a list changes what a stored index selects. The reset keeps a second fill from doubling the
// entries.
void fillList(HWND dialog, int id, std::initializer_list<const wchar_t*> items) {
    HWND list = GetDlgItem(dialog, id);
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* item : items) SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

// Position 0 is hollow and 1 is solid; these are the numbers that end up in `m_values.fill`.
void fillFillList(HWND dialog) { fillList(dialog, kFill, {L"空心", L"实心"}); }

DialogTemplate graphLayout() {
    return DialogLayout(L"阵列图形属性")
        .buttons({{kBindParam, L"绑定参数"}, {kColour, L"颜色"}})
        .edit(kCount, L"数值")
        .edit(kElementSize, L"元素大小")
        .edit(kElementGap, L"元素间隔")
        .check(kRecolour, L"更改选中的颜色")
        .check(kRefill, L"更改选中的填充方式")
        .list(kOutline, L"阵列轮廓")
        .list(kShape, L"阵列元素")
        .list(kFill, L"填充")
        .finish(L"确定", L"关闭");
}

DialogTemplate pieLayout() {
    return DialogLayout(L"圆饼属性")
        .buttons({{kBindParam, L"绑定参数"}, {kColour, L"线条颜色"}})
        .edit(kCount, L"数值:")
        .check(kRefill, L"更改选中的填充方式")
        .list(kFill, L"填充")
        .finish(L"确定", L"关闭");
}

DialogTemplate gridLayout() {
    return DialogLayout(L"网格属性")
        .buttons({{kBindParam, L"绑定行参数"}, {kBindSecond, L"绑定参数"}, {kColour, L"线条颜色"}})
        .edit(kCount, L"行")
        .edit(kSecondCount, L"列")
        .check(kRefill, L"更改选中的填充方式")
        .list(kFill, L"填充")
        .finish(L"确定", L"关闭");
}

}  // namespace

// ---- shared ----

void CArrayPanel::pickParameter() {
    // Preset so that a press without a page still has a message to show. With a page,
    // `pickValueText` can overwrite it through the pointer. The earlier pick is replaced either
    // way, by null when there is no page.
    const char* refused = kPickValueTextMessage;
    m_parameter = page() ? pickValueText(*page(), &refused) : nullptr;
    showPanelMessage(m_hWnd, refused);
}

// The fields are written before the panel opens, so it comes up with the values `edit` has just
// stored and not those of the figure shown before.
void CArrayPanel::showOn(GShapeMgr* page) {
    UpdateData(false);
    openOn(page);
}

// The qualifier is needed: inside the class the plain name finds this one-argument member, which
// hides the free function.
void CArrayPanel::pickColour(GVector3& colour) { plotwright::pickColour(m_hWnd, colour); }

void CArrayPanel::forget(const GShape* gone) {
    drop(m_parameter, gone);
    // The null test keeps a null `gone` from matching a panel that holds no figure. Only addresses
    // are compared; `gone` is not read here.
    if (gone && figure() == gone) dropFigure();
}

void CArrayPanel::forgetAll() {
    m_parameter = nullptr;
    dropFigure();
}

// ---- shape arrays ----

CDlgArrayGraph::CDlgArrayGraph() : CArrayPanel(184, graphLayout) {
    onButton(kBindParam, [this] { pickParameter(); });
    // The colour goes straight into `m_values` and has no line in `exchange`, so reading the
    // fields cannot overwrite it. It reaches the figure at OK.
    onButton(kColour, [this] { pickColour(m_values.colour); });
}

// The conversion to the base pointer needs the complete figure class, which the panel header only
// forward-declares.
const GShape* CDlgArrayGraph::figure() const { return m_figure; }

BOOL CDlgArrayGraph::OnInitDialog() {
    // The lists are filled before the base initialisation, so that a selection set by index finds
    // its entry; a combo box refuses an index beyond its last item.
    fillList(m_hWnd, kOutline, {L"三角形阵列", L"方形阵列"});
    fillList(m_hWnd, kShape, {L"圆形", L"正三角形", L"正方形"});
    fillFillList(m_hWnd);
    return CArrayPanel::OnInitDialog();
}

void CDlgArrayGraph::edit(GShapeMgr* page, GSArrayGraph* figure) {
    m_figure = figure;
    // With a null figure the old values stay and the panel still opens. The recolour and refill
    // ticks and the fill choice are not read from the figure, so they keep what `m_values` last
    // held.
    if (figure) {
        m_values.count = figure->getArrayValue();
        // The size and gap fields hold whole numbers, so the casts cut any fraction: 12.7 would
        // show as 12.
        m_values.elementSize = int(figure->getEleSize());
        m_values.elementGap = int(figure->getAffectSize());
        m_values.colour = figure->getColor();
        m_values.outline = figure->getBianNum();
        m_values.shape = figure->getGraphType();
    }
    showOn(page);
}

void CDlgArrayGraph::exchange(DataExchange& dx) {
    // The count is the one field given limits here; the other two numbers are exchanged without a
    // range.
    dx.integer(kCount, m_values.count, kArrayCountMin, kArrayCountMax);
    dx.integer(kElementSize, m_values.elementSize);
    dx.integer(kElementGap, m_values.elementGap);
    dx.check(kRecolour, m_values.recolour);
    dx.check(kRefill, m_values.refill);
    dx.listIndex(kOutline, m_values.outline);
    dx.listIndex(kShape, m_values.shape);
    dx.listIndex(kFill, m_values.fill);
}

void CDlgArrayGraph::OnOK() {
    // A refused field ends the press here: the panel stays open and the figure is not touched.
    if (!UpdateData(true)) return;
    m_values.parameter = m_parameter;
    applyArrayGraph(m_figure, m_values);
    ShowWindow(SW_HIDE);
}

// ---- fraction circles ----

CDlgArrayPie::CDlgArrayPie() : CArrayPanel(185, pieLayout) {
    onButton(kBindParam, [this] { pickParameter(); });
    onButton(kColour, [this] { pickColour(m_values.lineColour); });
}

const GShape* CDlgArrayPie::figure() const { return m_figure; }

BOOL CDlgArrayPie::OnInitDialog() {
    fillFillList(m_hWnd);
    return CArrayPanel::OnInitDialog();
}

void CDlgArrayPie::edit(GShapeMgr* page, GSArrayCircle* figure) {
    m_figure = figure;
    // Count and line colour come from the figure; the refill tick and fill choice carry over from
    // the panel.
    if (figure) {
        m_values.count = figure->getArrayValue();
        m_values.lineColour = figure->getColor();
    }
    showOn(page);
}

void CDlgArrayPie::exchange(DataExchange& dx) {
    dx.integer(kCount, m_values.count);
    dx.check(kRefill, m_values.refill);
    dx.listIndex(kFill, m_values.fill);
}

void CDlgArrayPie::OnOK() {
    if (!UpdateData(true)) return;
    m_values.parameter = m_parameter;
    applyArrayPie(m_figure, m_values);
    ShowWindow(SW_HIDE);
}

// ---- counting grids ----

CDlgArrayGrid::CDlgArrayGrid() : CArrayPanel(5005, gridLayout) {
    onButton(kBindParam, [this] { pickParameter(); });
    onButton(kBindSecond, [this] { pickSecond(); });
    onButton(kColour, [this] { pickColour(m_values.lineColour); });
}

const GShape* CDlgArrayGrid::figure() const { return m_figure; }

BOOL CDlgArrayGrid::OnInitDialog() {
    fillFillList(m_hWnd);
    return CArrayPanel::OnInitDialog();
}

void CDlgArrayGrid::edit(GShapeMgr* page, GSArrayGrid* figure) {
    m_figure = figure;
    if (figure) {
        m_values.first = figure->getCol();
        m_values.second = figure->getRow();
        m_values.lineColour = figure->getColor();
    }
    showOn(page);
}

// Works like `pickParameter` but fills `m_second`, so the two counts can be bound separately and a
// new pick for one leaves the other alone.
void CDlgArrayGrid::pickSecond() {
    const char* refused = kPickValueTextMessage;
    m_second = page() ? pickValueText(*page(), &refused) : nullptr;
    showPanelMessage(m_hWnd, refused);
}

void CDlgArrayGrid::exchange(DataExchange& dx) {
    dx.integer(kCount, m_values.first);
    dx.integer(kSecondCount, m_values.second);
    dx.check(kRefill, m_values.refill);
    dx.listIndex(kFill, m_values.fill);
}

void CDlgArrayGrid::OnOK() {
    if (!UpdateData(true)) return;
    // The inherited pick belongs to the first count and `m_second` to the second, matching the
    // order of `first` and `second` in `exchange`.
    m_values.firstParameter = m_parameter;
    m_values.secondParameter = m_second;
    applyArrayGrid(m_figure, m_values);
    ShowWindow(SW_HIDE);
}

void CDlgArrayGrid::forget(const GShape* gone) {
    // The base clears the figure and the first pick. The second is checked as well, since one text
    // can be picked for both counts.
    CArrayPanel::forget(gone);
    drop(m_second, gone);
}

void CDlgArrayGrid::forgetAll() {
    CArrayPanel::forgetAll();
    m_second = nullptr;
}

}  // namespace plotwright
