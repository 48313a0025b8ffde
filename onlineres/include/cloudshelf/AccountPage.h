#pragma once
// What the account and upload pages share: run modally over their page frame with the library's
// resources current, buttons from records, button clicks as actions, Return as the page's main action,
// Escape and Alt+F4 kept from closing the page, and Exit (hide the frame, cancel).
#include "cloudshelf/ProgressWindows.h"
#include "osui/Dialogs.h"
#include "widgetry/ButtonList.h"

class CShelfbayDlg;

inline constexpr int kPageExitId = 1010;

class WB_EXPORT CAccountPage : public CDialogEx, public IFramePage {
public:
    explicit CAccountPage(UINT templateId) : CDialogEx(templateId) {}
    ~CAccountPage() override;

    intptr_t RunPage(HBITMAP frameBackground, int originX, int originY) override;
    virtual void RunAction(int id) = 0;
    BOOL PreTranslateMessage(MSG* msg) override;

    CShelfbayDlg* m_pShelf = nullptr;
    CParentDlg* m_pFrame = nullptr;
    BtnInfoList m_records;
    PngButtonList m_buttons;
    HBITMAP m_hBackground = nullptr;
    HDC m_hMemDC = nullptr;
    int m_nX = 0, m_nY = 0;

protected:
    // The action of Return (none: 0).
    virtual int ReturnAction() const = 0;
    // Replaces the buttons of a previous opening and moves the page over its frame.
    void StartPage(BtnInfoList records, int width, int height);
    // Hides the frame and cancels the page.
    void ExitPage();
    std::wstring Text(const wchar_t* key) const;
    void Tell(const std::wstring& text) const;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// Registers a page template (WS_POPUP, 306 × 374) with its controls for the program and this library.
WB_EXPORT void RegisterPageTemplate(UINT id, std::vector<DialogControl> controls);
