#pragma once
// Points and curves placed in a coordinate system from numbers, parameters or measured values: three
// panels that add a point and stay open, and the modal equation and function dialogs the curve
// commands read after OK. No undo snapshot is taken.
#include <functional>
#include <optional>
#include <string>

#include "dialogs/BoardPanel.h"
#include "osui/Gdi.h"

class GSAxisMesh;
class GSCalTxt;

namespace plotwright {

// "数值坐标点": a point at (x, y) of the chosen system (or the page's first one, kept).
class WB_EXPORT CDlgValuePoint : public CBoardPanel {
public:
    CDlgValuePoint();
    GSAxisMesh* m_system = nullptr;
    std::string m_x = "1", m_y = "1";
    void chooseSystem();  // "设定坐标系"
    void addPoint();      // "添加坐标点"
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
};

// "一个参数相关的坐标点": x typed, y the picked parameter's value.
class WB_EXPORT CDlgParamOnePoint : public CBoardPanel {
public:
    CDlgParamOnePoint();
    std::string m_x = "1";
    GSCalTxt* m_paramY = nullptr;
    void pickY();
    void addPoint();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
    void OnOK() override { addPoint(); }
};

// "两参数相关的坐标点": x and y the two parameters' values, shown while x lies in from..to. Every
// exchange clears both parameters, so each point needs both picked again.
class WB_EXPORT CDlgParamTwoPoint : public CBoardPanel {
public:
    CDlgParamTwoPoint();
    GSCalTxt* m_paramX = nullptr;
    GSCalTxt* m_paramY = nullptr;
    std::string m_from = "0", m_to = "10";
    void pickX();
    void pickY();
    void addPoint();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
    void OnOK() override { addPoint(); }
};

// "函数值动点": made with the view, only hidden on Cancel; no command shows it.
class WB_EXPORT CDlgFuncValuePoint : public CBoardPanel {
public:
    CDlgFuncValuePoint();
};

// "参数方程".
class WB_EXPORT CDlgParamEquation : public CBoardDialog {
public:
    CDlgParamEquation();
    std::string m_x = "2*sin(t)", m_y = "cos(t)", m_z = "0", m_from = "0", m_to = "2*pi";
    int m_precision = 100;  // 1 to 100000

protected:
    void exchange(DataExchange& dx) override;
};

// "函数表达式": one wide line in Times New Roman. OK refuses a text `refuses` names a reason for.
class WB_EXPORT CDlgFunctionExpr : public CBoardDialog {
public:
    CDlgFunctionExpr();
    ~CDlgFunctionExpr() override;
    std::string m_expression;
    std::function<std::optional<std::string>(const std::string& text)> refuses;

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
    std::optional<std::wstring> refusal() const override;

private:
    HFONT font_ = nullptr;
};

namespace ids {
inline constexpr int kPointSystem = 1000, kPointAdd = 1012, kPointX = 1003, kPointY = 1007;
inline constexpr int kPickX = 1000, kPickY = 1012, kRangeFrom = 1003, kRangeTo = 1007;
inline constexpr int kEquationX = 1003, kEquationY = 1007, kEquationZ = 1009, kEquationFrom = 1011,
                     kEquationTo = 1013, kEquationPrecision = 1031;
inline constexpr int kFunctionText = 1003;
}  // namespace ids

}  // namespace plotwright
