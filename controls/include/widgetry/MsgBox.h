#pragma once
// The suite's own message box and timed note: a layered, borderless, always-on-top box of fixed size
// with a PNG background, an icon, a bold caption, a wrapped text and a row of picture buttons chosen by
// the usual message-box flags. QvMessageBox answers the control id of the button that closed it.
#include <list>
#include <string>

#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "widgetry/ButtonList.h"

// Note kinds (not message-box flags): the note of QvToolTip, ended with EndDialog, and a note shown
// without a modal loop, ended by destroying its window.
inline constexpr UINT MSGBOX_TIMED_MODAL = 100;
inline constexpr UINT MSGBOX_TIMED_MODELESS = 101;

inline constexpr UINT kMsgBoxTemplate = 1028;
inline constexpr uintptr_t kMsgBoxNoteTimer = 100;
inline constexpr int kMsgBoxWidth = 330;
inline constexpr int kMsgBoxHeight = 235;
// The life time of a note made through QvMessageBox with flags 100 or 101, which nobody sets.
inline constexpr int kMsgBoxDefaultNoteMs = 3000;

// Pictures of the box.
inline constexpr UINT kMsgBoxBackgroundPng = 30801;
inline constexpr UINT kMsgBoxButtonPng = 30810;
inline constexpr UINT kMsgBoxButtonPressedPng = 30811;

class WB_EXPORT CMsgBoxDlg : public CDialogEx {
public:
    explicit CMsgBoxDlg(CWnd* parent = nullptr);
    ~CMsgBoxDlg() override;

    std::wstring m_strMsg;
    std::wstring m_strCaption;
    UINT m_nStyle = 0;
    int m_nDlgWidth = kMsgBoxWidth;
    int m_nDlgHeight = kMsgBoxHeight;
    int m_nTimeOut = kMsgBoxDefaultNoteMs;
    int m_nElapsed = 0;
    PngButtonList m_lstButtons;
    BtnInfoList m_lstBtnInfo;
    HDC m_hDlgMemDC = nullptr;
    int m_nBtnSet = 0;
    int m_nIconFlags = 0;
    UINT m_nIconPngID = 0;
    HBITMAP m_hBkBmp = nullptr;
    HBITMAP m_hIconBmp = nullptr;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    virtual void DoDataExchange(void*) {}
    // Kills the note timer and ends the dialog with 1.
    void CloseDlg();

    bool IsNote() const { return m_nStyle == MSGBOX_TIMED_MODAL || m_nStyle == MSGBOX_TIMED_MODELESS; }

protected:
    void OnTimer(uintptr_t id) override;
    LRESULT OnNcHitTest(POINT screenPt) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;

private:
    void GetBtnType(UINT flags);
    void SetBtnList();
    void GetPic(UINT background, UINT icon);
    void ShowText();
    void PaintBkground();
    void EndNote();
};

// The icon picture of the flags' icon bits.
WB_EXPORT UINT MsgBoxIconPng(UINT flags);

extern "C" {
// The control id of the button that closed the box; 1 or 2 for Return or Escape; -1 when it could not be
// made.
WB_EXPORT int QvMessageBox(const wchar_t* text, const wchar_t* caption, UINT flags);
// Shows the note until `lifeMs` has passed (in 100-ms steps) or its OK button is clicked.
WB_EXPORT void QvToolTip(const wchar_t* text, const wchar_t* caption, int lifeMs);
// The current resource module and this library's own module.
WB_EXPORT void GetDllInstance(HMODULE* current, HMODULE* own);
WB_EXPORT void QvStartTip();
WB_EXPORT void QvCloseStartTip();
}
