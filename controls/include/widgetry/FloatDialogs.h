#pragma once
// The floating panels' two bases: a front window that lies exactly over its owner and is transparent
// wherever it shows its key colour (controls on it seem to float on the owner's picture), and the small
// draggable picture tab that stands in for a hidden panel.
#include "oscore/Export.h"
#include "osui/Dialogs.h"

inline constexpr UINT kHideDialogTemplate = 1021;
inline constexpr UINT kHideDialogPng = 1211;

class WB_EXPORT CForeDialogBase : public CDialog {
public:
    CForeDialogBase(UINT templateId, CWnd* owner) : CDialog(templateId, owner) {}

    COLORREF m_clrKey = 0;  // set by the subclass before the window is made

    // Makes the window over the owner's window rectangle and shows it (the owner calls it when made).
    BOOL CreateOverOwner();
    // Lies on the owner's window rectangle again (the owner calls it at the end of each move or size).
    void FollowOwner();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};

class WB_EXPORT CHideDialog : public CDialogEx {
public:
    explicit CHideDialog(CWnd* panel) : CDialogEx(kHideDialogTemplate, panel) {}
    ~CHideDialog() override;

    int m_nWidth = 0;
    int m_nHeight = 0;
    HBITMAP m_hPicture = nullptr;
    BOOL m_bMoved = FALSE;
    POINT m_ptPress{};
    HDC m_hMemDC = nullptr;

    BOOL OnInitDialog() override;

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMove(int x, int y) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
};
