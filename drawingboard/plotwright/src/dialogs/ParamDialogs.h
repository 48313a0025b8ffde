#pragma once
// The parameter dialogs: a new parameter's name and value, the panel that edits a parameter text and
// binds it to a moving point, and the panel that makes an expression text.
#include <string>

#include "dialogs/BoardPanel.h"

class GSParamText2;

namespace plotwright {

// "添加参数": the command makes the parameter text from the name and the evaluated value.
class WB_EXPORT CDlgAddParam : public CBoardDialog {
public:
    CDlgAddParam();
    std::string m_name = "a";
    std::string m_value = "1.0";

protected:
    void exchange(DataExchange& dx) override;
};

// "参数属性".
class WB_EXPORT CDlgParamProperty : public CBoardPanel {
public:
    CDlgParamProperty();
    std::string m_value = "0.0", m_minimum = "0.0", m_maximum = "5.0", m_start = "0.0", m_end = "1.0";
    int m_decimals = 2;
    GSParamText2* m_param = nullptr;

    // The double-click's opening: the parameter's numbers as "%3.2f" texts, its decimals, shown.
    void openFor(GShapeMgr* page, GSParamText2* param);
    void bindPoint();  // "绑定动点"
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
    void OnOK() override;
};

// The value text of a parameter by its decimals: 0 "%s=%0.0f", 1 "%s=%3.1f", 2 "%s=%3.2f",
// 3 "%s=%3.3f", any other "%s=%f".
WB_EXPORT std::string parameterText(const char* name, double value, int decimals);

// "表达式变量".
class WB_EXPORT CDlgExpressionVar : public CBoardPanel {
public:
    CDlgExpressionVar();
    std::string m_expression;
    void create();  // "确定" (1039)

protected:
    void exchange(DataExchange& dx) override;
};

namespace ids {
inline constexpr int kParamName = 1003, kParamValue = 1031;
inline constexpr int kPropValue = 1003, kPropMinimum = 1007, kPropMaximum = 1009, kPropStart = 1011,
                     kPropEnd = 1013, kPropParamDecimals = 1052, kPropBind = 1000;
inline constexpr int kExpressionText = 1003, kExpressionCreate = 1039, kExpressionClose = 1012;
}  // namespace ids

}  // namespace plotwright
