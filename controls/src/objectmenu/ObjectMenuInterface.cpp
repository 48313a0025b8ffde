// The eight object menus and the show and hide requests of the board engine.
#include "groundwork/Kernel.h"
#include "widgetry/Library.h"
#include "widgetry/ObjectMenu.h"
#include "osui/App.h"

namespace {

// The order in which a visible menu is looked for; kind 7 is never reported.
constexpr int kReportedKinds[] = {0, 3, 4, 2, 5, 1, 6};

bool Visible(const CObjectMenu& menu) {
    return menu.m_hWnd && ::IsWindowVisible(menu.m_hWnd);
}

}  // namespace

CObjectMenuInterface::CObjectMenuInterface() {
    for (auto& menu : menus_) menu = std::make_unique<CObjectMenu>();
    Util::Event::ListenEvent(EVENT_OBJECT_MENU, this);
}

CObjectMenuInterface::~CObjectMenuInterface() {
    Util::Event::UnlistenEvent(EVENT_OBJECT_MENU, this);
}

intptr_t CObjectMenuInterface::OnEventNotify(uintptr_t wParam, intptr_t lParam) {
    const auto* record = reinterpret_cast<const tagOBJECTMENUINFO*>(wParam);
    if (lParam != 0 && record)
        ShowHideMenu(*record, 1);
    else
        ShowHideMenu(tagOBJECTMENUINFO{}, 0);
    return 1;
}

void CObjectMenuInterface::ShowHideMenu(tagOBJECTMENUINFO info, int show) {
    if (!show) {
        currentKind_ = -1;
        for (auto& menu : menus_)
            if (menu->m_hWnd) menu->ShowWindow(SW_HIDE);
        return;
    }
    currentKind_ = info.kind;
    if (info.kind < 0 || info.kind >= kObjectMenuKinds) return;
    CObjectMenu& menu = *menus_[info.kind];
    menu.m_nKind = info.kind;
    menu.m_info = info;
    menu.m_nX = info.x;
    menu.m_nY = info.y;
    if (!menu.m_hWnd) {
        {
            widgetry::LibraryResources resources;
            // Owned by the host's window: the desktop keeps it above the board, also when it comes up
            // again after the board took the focus back.
            menu.Create(kObjectMenuTemplate, CWnd::FromHandle(osui::GetHostWindow()));
        }
        menu.PaintBackground();
    }
    menu.ShowDlg();
}

int CObjectMenuInterface::ObjectMenuIsShow(RECT& out) const {
    for (int kind : kReportedKinds) {
        if (!Visible(*menus_[kind])) continue;
        ::GetWindowRect(menus_[kind]->m_hWnd, &out);
        return 1;
    }
    return 0;
}

int CObjectMenuInterface::GetCurGraphicID() const {
    if (currentKind_ < 0 || currentKind_ >= kObjectMenuKinds) return -1;
    const CObjectMenu& menu = *menus_[currentKind_];
    return Visible(menu) ? menu.m_info.objectId : -1;
}
