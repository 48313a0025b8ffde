#pragma once
// "按钮属性": the panel of the button figures (a double-click hands it the page and the button with its
// caption and size). OK renames and resizes the button; an animation button also takes the step, loop
// mode and end value and the panel closes, any other kind keeps it open. "添加对象" makes the page's
// selection the button's controlled figures.
#include <string>

#include "figcore/Annotations.h"
#include "panels/PanelBase.h"

namespace plotwright {

namespace buttonids {
inline constexpr int kCaption = 1031, kWidth = 1036, kHeight = 1037, kStep = 1049, kEnd = 1003, kAddFigures = 1000;
inline constexpr int kLoopStep = 1029, kLoopBack = 1035, kLoopNone = 1030;
}  // namespace buttonids

class WB_EXPORT CDlgButtonProperty : public CResetPanel {
public:
    CDlgButtonProperty();
    GSButton* m_button = nullptr;
    std::string m_caption;  // in the board's code page; "动画按钮" until a button is handed over
    int m_width = 100, m_height = 30;
    float m_step = 0.01f;
    int m_loop = 0;  // 0 single-step loop, 1 back and forth, 2 no loop
    std::string m_end = "1";

    // Takes the button's caption and size and shows the panel on `page`.
    void edit(GShapeMgr* page, GSButton* button);
    // "添加对象": a show/hide button (52) controls the selection instead of what it did, a step button
    // (61) adds the selection to it, an animation button (2) controls the selected points on paths
    // and takes the step and loop mode last read; other kinds, or no button, nothing.
    void addFigures();
    void forget(const GShape* figure) override { drop(m_button, figure); }
    void forgetAll() override { m_button = nullptr; }

protected:
    void exchange(DataExchange& dx) override;
    void OnOK() override;
};

}  // namespace plotwright
