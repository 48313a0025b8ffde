#pragma once
// The object menu: the floating strip of picture buttons the board engine shows beside a selected
// object (copy, clone, top or bottom, delete, lock, mirror, link, group, save, reading, translation).
// It edits nothing itself: each press is WM_OBJECT_MENU_COMMAND (1977) sent to the main window, and
// keys while it has the focus WM_OBJECT_MENU_KEY (1326). CObjectMenuInterface owns the eight menus and
// answers the show and hide requests on EVENT_OBJECT_MENU.
#include <array>
#include <memory>

#include "interfaces/IEventListener.h"
#include "interfaces/WidgetryRecords.h"
#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "widgetry/ButtonList.h"

inline constexpr UINT kObjectMenuTemplate = 1029;
inline constexpr int kObjectMenuKinds = 8;

class WB_EXPORT CObjectMenu : public CDialogEx {
public:
    explicit CObjectMenu(CWnd* parent = nullptr);
    ~CObjectMenu() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    virtual void DoDataExchange(void*) {}

    static void* ReInitTextNty(void* context);  // re-reads every button's tooltip
    static void* ReleaseTextNty(void* context);

    void GetBKPic(UINT png);
    void SetButtonInfo();
    void AddButtons();
    void PaintBackground();
    void ShowDlg();  // places the menu by the rules of the screen and shows it with the record's faces

    int m_nKind = 0;
    HBITMAP m_hBkBmp = nullptr;
    HDC m_hMemDC = nullptr;
    BtnInfoList m_lstBtnInfo;
    PngButtonList m_lstButtons;
    int m_nWidth = 0;
    int m_nHeight = 0;
    tagOBJECTMENUINFO m_info{};  // the last record shown; the toggles change in this copy
    int m_nX = 0;
    int m_nY = 0;
    BOOL m_bWideScreen = FALSE;
    CPngButton* m_pLockBtn = nullptr;
    CPngButton* m_pGroupBtn = nullptr;
    CPngButton* m_pTopBtn = nullptr;

protected:
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }

private:
    enum class Face { Lock, UnLock, Top, Bottom, Group, UNGroup };
    void SetFace(CPngButton* button, Face face);
    void ShowFaces();
    void KeepTheKeys();
    BOOL OnButton(int command);
    void Send(int command, LPARAM lParam) const;
    void SendWithId(int command) const;
    void SendWithRecord(int command);
};

class WB_EXPORT CObjectMenuInterface final : public IEventListener {
public:
    CObjectMenuInterface();
    ~CObjectMenuInterface();
    CObjectMenuInterface(const CObjectMenuInterface&) = delete;
    CObjectMenuInterface& operator=(const CObjectMenuInterface&) = delete;

    // lParam non-zero: shows the menu that the record at wParam asks for; 0: hides every menu. 1.
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override;
    void ShowHideMenu(tagOBJECTMENUINFO info, int show);
    // 1 and the screen rectangle of the first visible menu of kinds 0, 3, 4, 2, 5, 1, 6; else 0.
    int ObjectMenuIsShow(RECT& out) const;
    // The object id of the current kind's menu while it is visible; -1 otherwise.
    int GetCurGraphicID() const;

    CObjectMenu& Menu(int kind) { return *menus_[kind]; }
    int CurrentKind() const { return currentKind_; }

private:
    std::array<std::unique_ptr<CObjectMenu>, kObjectMenuKinds> menus_;
    int currentKind_ = -1;
};
