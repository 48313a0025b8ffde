/*
 * Edits a button figure's caption, size and animation settings, and links the page's selected
 * figures to it. `edit` loads the fields and opens the panel, `OnOK` reads them back into the
 * button, and `addFigures` works on the selection at once without reading the fields.
 */
#include "panels/ButtonPanel.h"

#include "dialogs/BoardMessages.h"
#include "figcore/Buttons.h"
#include "figcore/GShapeMgr.h"
#include "oscore/Text.h"

namespace plotwright {
namespace {

using namespace buttonids;

DialogTemplate buttonLayout() {
    return DialogLayout(L"按钮属性")
        .edit(kCaption, L"名称:")
        .edit(kWidth, L"X")
        .edit(kHeight, L"Y")
        .edit(kStep, L"步长")
        .radios({{kLoopStep, L"单步循环"}, {kLoopBack, L"往返循环"}, {kLoopNone, L"不循环"}})
        .edit(kEnd, L"终值")
        .buttons({{kAddFigures, L"添加对象"}})
        .finish(L"确定", L"关闭");
}

// The page's selected figures (of `type`, 0 any) become controlled by the button, linked both ways.
void controlSelection(GShapeMgr& page, GSButton& button, int type) {
    // The button never controls itself, even when selected. The back link is made only when
    // `addVarShape` reports success, so a figure it turns down gets no link to the button.
    for (GShape* figure : page.getShapeList()) {
        if (figure == &button || !figure->getSelected() || (type && figure->type() != type)) continue;
        if (button.addVarShape(figure)) figure->addButtonShape(&button);
    }
}

}  // namespace

CDlgButtonProperty::CDlgButtonProperty() : CResetPanel(141, buttonLayout), m_caption(os::ToCp936(L"动画按钮")) {
    onButton(kAddFigures, [this] { addFigures(); });
}

void CDlgButtonProperty::edit(GShapeMgr* page, GSButton* button) {
    m_button = button;
    // Step, loop mode and end value are not taken from the button; their fields show what the
    // panel last held.
    if (button) {
        m_caption = button->getCaption();
        button->getSize(m_width, m_height);
    }
    UpdateData(false);
    openOn(page);
}

void CDlgButtonProperty::exchange(DataExchange& dx) {
    dx.text(kCaption, m_caption);
    dx.integer(kWidth, m_width, 0, 1000);
    dx.integer(kHeight, m_height, 0, 1000);
    dx.number(kStep, m_step);
    // The mode is the position in this list, not the control id: choosing `kLoopBack` gives 1, so
    // the order must match the modes `setAniReturn` receives.
    dx.radio({kLoopStep, kLoopBack, kLoopNone}, m_loop);
    dx.text(kEnd, m_end);
}

void CDlgButtonProperty::OnOK() {
    if (!m_button || !UpdateData(true)) return;
    m_button->setSize(m_width, m_height);
    m_button->setCaption(m_caption.c_str());
    m_button->updateWindow();
    auto* animation = dynamic_cast<GSAniButton*>(m_button);
    if (!animation) return redrawBoard();
    animation->setAniReturn(m_loop);
    animation->setAffect(m_step);
    // The end value is kept as text and evaluated only here, then narrowed to float.
    animation->setEndValue(float(evaluateUnitValue(m_end)));
    redrawBoard();
    ShowWindow(SW_HIDE);
}

void CDlgButtonProperty::addFigures() {
    if (!m_button || !page()) return;
    switch (m_button->type()) {
        case 52:
            m_button->clearVarShapes();
            controlSelection(*page(), *m_button, 0);
            break;
        case 61:
            controlSelection(*page(), *m_button, 0);
            break;
        case 2: {
            // Clearing first makes a repeated press replace the controlled figures; the step
            // button above skips this and so accumulates.
            m_button->clearVarShapes();
            controlSelection(*page(), *m_button, 28);
            auto* animation = static_cast<GSAniButton*>(m_button);
            // These are the members, not the text now in the fields: before a first OK they are
            // still 0.01 and mode 0.
            animation->setAffect(m_step);
            animation->setAniReturn(m_loop);
            break;
        }
        default:
            break;
    }
}

}  // namespace plotwright
