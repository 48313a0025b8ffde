/*
 * Shows, hides and serves the modeless panels, which keep a pointer to the page they were opened
 * on and check it against the board's page list before handing it out.
 */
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

CSKView* CBoardPanel::board() const { return board_ ? board_ : currentView(); }

// Compares addresses only, so a stale page_ is never dereferenced. Without a view there is no list
// to check and page_ is returned as it stands.
GShapeMgr* CBoardPanel::page() const {
    const CSKView* view = board();
    if (!page_ || !view) return page_;
    const auto& pages = view->document.pages;
    return std::find(pages.begin(), pages.end(), page_) != pages.end() ? page_ : nullptr;
}

void inBoardScene(CSKView* view, const std::function<void()>& work) {
    if (view) view->scene.makeCurrent();
    work();
    if (view) view->scene.releaseCurrent();
}

void CBoardPanel::OnOK() {
    if (UpdateData(true)) ShowWindow(SW_HIDE);
}

void CBoardPanel::OnCancel() { ShowWindow(SW_HIDE); }

}  // namespace plotwright
