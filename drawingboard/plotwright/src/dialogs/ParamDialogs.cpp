/*
 * Edits parameter texts and makes expression texts from what the user types. Number fields are
 * kept as strings and evaluated only when they are written to a parameter. CDlgParamProperty is
 * opened on one parameter through openFor and writes it back in two separate steps: bindPoint
 * stores the start and end values, OnOK the value, limits and decimals. CDlgExpressionVar turns
 * its string into a new figure on the page, and both panels are hidden when done.
 */
#include "dialogs/ParamDialogs.h"

#include <cstdio>

#include "dialogs/BoardMessages.h"
#include "figcore/Annotations.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Points.h"

namespace plotwright {
namespace {

DialogTemplate addLayout() {
    return DialogLayout(L"添加参数").edit(ids::kParamName, L"名称").edit(ids::kParamValue, L"值").finish();
}

DialogTemplate propertyLayout() {
    return DialogLayout(L"参数属性")
        .edit(ids::kPropValue, L"值")
        .edit(ids::kPropMinimum, L"最小值")
        .edit(ids::kPropMaximum, L"最大值")
        .buttons({{ids::kPropBind, L"绑定动点"}})
        .edit(ids::kPropStart, L"起值")
        .edit(ids::kPropEnd, L"终值")
        .list(ids::kPropParamDecimals, L"小数位数")
        .finish();
}

// These two are ordinary buttons with ids of their own, wired in the constructor: 1039 runs create
// and 1012 hides the panel.
DialogTemplate expressionLayout() {
    return DialogLayout(L"表达式变量")
        .edit(ids::kExpressionText, L"表达式")
        .buttons({{ids::kExpressionCreate, L"确定"}, {ids::kExpressionClose, L"取消"}})
        .finish(L"", L"");
}

// 1.256 becomes "1.26". The width of 3 does not pad, since two decimals already take four
// characters, and 64 bytes hold even the largest float.
std::string twoDecimals(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%3.2f", static_cast<double>(value));
    return text;
}

float valueOf(const std::string& expression) { return static_cast<float>(evaluateExpression(expression)); }

}  // namespace

std::string parameterText(const char* name, double value, int decimals) {
    static const char* const formats[] = {"%s=%0.0f", "%s=%3.1f", "%s=%3.2f", "%s=%3.3f"};
    // For a parameter a of 3.14159, decimals 0 to 3 give "a=3", "a=3.1", "a=3.14" and "a=3.142";
    // anything else, negative numbers included, gives "a=3.141590". The range test also guards the
    // array index.
    const char* format = decimals >= 0 && decimals <= 3 ? formats[decimals] : "%s=%f";
    char text[1100];
    // A null name is written as no name, and a text too long for the buffer is cut by snprintf.
    std::snprintf(text, sizeof text, format, name ? name : "", value);
    return text;
}

CDlgAddParam::CDlgAddParam() : CBoardDialog(164, addLayout) {}

void CDlgAddParam::exchange(DataExchange& dx) {
    dx.text(ids::kParamName, m_name);
    dx.text(ids::kParamValue, m_value);
}

// ---- the parameter's panel ----

CDlgParamProperty::CDlgParamProperty() : CBoardPanel(165, propertyLayout) {
    onButton(ids::kPropBind, [this] { bindPoint(); });
    onNotice(ids::kPropParamDecimals, CBN_SELCHANGE, [this] {
        m_decimals = static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, ids::kPropParamDecimals), CB_GETCURSEL, 0, 0));
    });
}

BOOL CDlgParamProperty::OnInitDialog() {
    // The list is filled before the base initialisation, because an index can be selected only in
    // a list that already has its entries.
    fillDecimalList(m_hWnd, ids::kPropParamDecimals, true);
    return CBoardPanel::OnInitDialog();
}

void CDlgParamProperty::exchange(DataExchange& dx) {
    dx.text(ids::kPropValue, m_value);
    dx.text(ids::kPropMinimum, m_minimum);
    dx.text(ids::kPropMaximum, m_maximum);
    dx.text(ids::kPropStart, m_start);
    dx.text(ids::kPropEnd, m_end);
    dx.listIndex(ids::kPropParamDecimals, m_decimals);
}

// param must not be null, as it is read at once. The members are filled first and then sent to the
// controls, so nothing is left from the parameter edited before.
void CDlgParamProperty::openFor(GShapeMgr* page, GSParamText2* param) {
    m_param = param;
    m_value = twoDecimals(param->getCalValue());
    m_maximum = twoDecimals(param->getMaxValue());
    m_minimum = twoDecimals(param->getMinValue());
    m_start = twoDecimals(param->getStartValue());
    m_end = twoDecimals(param->getEndValue());
    m_decimals = param->getXiaoType();
    UpdateData(false);
    openOn(page);
}

void CDlgParamProperty::bindPoint() {
    if (!page() || !m_param) return;
    GSLinePoint* point = nullptr;
    int count = 0;
    for (GShape* figure : page()->getShapeList())
        if (figure->getSelected() && figure->type() == 28) {
            point = dynamic_cast<GSLinePoint*>(figure);
            ++count;
        }
    if (count != 1 || !point) return message(L"请只选中一个线上的点!");
    // The link is set on both sides: the parameter gets its point, and the point lists the
    // parameter among its relating shapes.
    m_param->setBindPoint(point);
    point->addRelatingShape(m_param);
    if (!UpdateData(true)) return;
    m_param->setStartValue(valueOf(m_start));
    m_param->setEndValue(valueOf(m_end));
}

void CDlgParamProperty::OnOK() {
    // When the fields cannot be read, the panel stays open and the parameter is unchanged.
    if (!UpdateData(true)) return;
    if (m_param) {
        // Limits and decimals go in before the value, so setParamValue works on a parameter that
        // already has its new range. The start and end fields are not stored here; bindPoint does
        // that.
        m_param->setMaxValue(valueOf(m_maximum));
        m_param->setMinValue(valueOf(m_minimum));
        m_param->setXiaoType(m_decimals);
        // The graphs, curves, regions and texts that use the parameter follow it, then whatever follows them.
        m_param->setParamValue(valueOf(m_value));
        if (page()) page()->refresh();
        redrawBoard();
    }
    ShowWindow(SW_HIDE);
}

void CDlgParamProperty::forget(const GShape* figure) { drop(m_param, figure); }

void CDlgParamProperty::forgetAll() { m_param = nullptr; }

// ---- expression texts ----

CDlgExpressionVar::CDlgExpressionVar() : CBoardPanel(142, expressionLayout) {
    onButton(ids::kExpressionCreate, [this] { create(); });
    onButton(ids::kExpressionClose, [this] { ShowWindow(SW_HIDE); });
}

void CDlgExpressionVar::exchange(DataExchange& dx) { dx.text(ids::kExpressionText, m_expression); }

void CDlgExpressionVar::create() {
    if (!page() || !UpdateData(true)) return;
    auto* text = new GSExponentTxt;
    page()->addShape(text, false);
    text->setExponentString(m_expression.c_str());
    text->setShapeMgr(page());
    text->updateData();
    text->updateData();
    text->setFont(text->getFont());
    // The size is read only after the text has its string and has been updated, since the
    // placement below depends on it.
    const RECT r = text->getRect();
    const int width = r.right - r.left, height = r.bottom - r.top;
    // Centres the text on y = 50 with its left edge at x = 50: a height of 30 gives top 35 and
    // bottom 65, and a height of 25 gives 37.5, cut to 37.
    const int top = static_cast<int>(50 - height / 2.0);
    text->setRect(RECT{50, top, 50 + width, top + height});
    redrawBoard();
    ShowWindow(SW_HIDE);
}

}  // namespace plotwright
