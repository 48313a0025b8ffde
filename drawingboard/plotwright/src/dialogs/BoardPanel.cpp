#include "dialogs/BoardPanel.h"

#include <algorithm>

#include "osui/Window.h"
#include "plotwright/CSKView.h"

namespace plotwright {

bool CBoardPanel::createHidden() { return Create(m_nIDHelp, nullptr) != FALSE; }

void CBoardPanel::openOn(GShapeMgr* page) {
    page_ = page;
    ShowWindow(SW_SHOWNORMAL);
    SetFocus();
}

GShapeMgr* CBoardPanel::page() const {
    const CSKView* view = currentView();
    if (!page_ || !view) return page_;
    const auto& pages = view->document.pages;
    return std::find(pages.begin(), pages.end(), page_) != pages.end() ? page_ : nullptr;
}

void CBoardPanel::OnOK() {
    if (UpdateData(true)) ShowWindow(SW_HIDE);
}

void CBoardPanel::OnCancel() { ShowWindow(SW_HIDE); }

}  // namespace plotwright
