#pragma once
// The counting-array property panels. A double-click hands a panel the page and the figure with its
// current values (`edit`); OK writes the values back and hides the panel; no undo snapshot.
#include "panels/PanelBase.h"
#include "measure/ArrayEdits.h"

class GSArrayCircle;
class GSArrayGraph;
class GSArrayGrid;
class GSCalTxt;

namespace plotwright {

namespace arrayids {
inline constexpr int kCount = 1003, kColour = 1000, kBindParam = 1012, kBindSecond = 1014;
inline constexpr int kElementSize = 1031, kElementGap = 1055, kRecolour = 1046, kRefill = 1027;
inline constexpr int kOutline = 1052, kShape = 1053, kFill = 1045, kSecondCount = 1056;
}  // namespace arrayids

// What the three panels share: the parameter pick and forgetting the figure and texts they hold.
class WB_EXPORT CArrayPanel : public CResetPanel {
public:
    using CResetPanel::CResetPanel;
    GSCalTxt* m_parameter = nullptr;
    // "绑定参数": the parameter pick (a selected parameter, expression or measured text).
    void pickParameter();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    // Shows the values just set, then the panel on the page.
    void showOn(GShapeMgr* page);
    virtual void dropFigure() = 0;
    virtual const GShape* figure() const = 0;
    void pickColour(GVector3& colour);
};

// "阵列图形属性".
class WB_EXPORT CDlgArrayGraph : public CArrayPanel {
public:
    CDlgArrayGraph();
    GSArrayGraph* m_figure = nullptr;
    ArrayGraphValues m_values;
    void edit(GShapeMgr* page, GSArrayGraph* figure);

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
    void OnOK() override;
    void dropFigure() override { m_figure = nullptr; }
    const GShape* figure() const override;
};

// "圆饼属性".
class WB_EXPORT CDlgArrayPie : public CArrayPanel {
public:
    CDlgArrayPie();
    GSArrayCircle* m_figure = nullptr;
    ArrayPieValues m_values;
    void edit(GShapeMgr* page, GSArrayCircle* figure);

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
    void OnOK() override;
    void dropFigure() override { m_figure = nullptr; }
    const GShape* figure() const override;
};

// "网格属性".
class WB_EXPORT CDlgArrayGrid : public CArrayPanel {
public:
    CDlgArrayGrid();
    GSArrayGrid* m_figure = nullptr;
    ArrayGridValues m_values;
    GSCalTxt* m_second = nullptr;
    void edit(GShapeMgr* page, GSArrayGrid* figure);
    // "绑定参数" (1014): the earlier second pick goes first.
    void pickSecond();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
    void OnOK() override;
    void dropFigure() override { m_figure = nullptr; }
    const GShape* figure() const override;
};

}  // namespace plotwright
