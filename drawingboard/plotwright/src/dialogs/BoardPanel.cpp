#include "dialogs/BoardPanel.h"

#include "osui/Window.h"

namespace plotwright {

bool CBoardPanel::createHidden() { return Create(m_nIDHelp, nullptr) != FALSE; }

void CBoardPanel::openOn(GShapeMgr* page) {
    page_ = page;
    ShowWindow(SW_SHOWNORMAL);
    SetFocus();
}

void CBoardPanel::OnOK() {
    if (UpdateData(true)) ShowWindow(SW_HIDE);
}

void CBoardPanel::OnCancel() { ShowWindow(SW_HIDE); }

}  // namespace plotwright
