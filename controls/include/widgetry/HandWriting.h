#pragma once
// The handwriting panel: pen input of text on the stylusgate recogniser. A result shows the panel near
// the pen with its five best candidates and a row of function buttons; a candidate chosen (or three
// seconds without a click) goes to the host's main window as WM_HANDWRITING_PANEL code 6 with the commit
// record. A small symbol panel offers six more punctuation marks. One panel per process.
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/HostMessages.h"
#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "widgetry/ButtonList.h"

inline constexpr UINT kHandWritingTemplate = 5020;
inline constexpr int kHandPanelWidth = 755, kHandPanelHeight = 137;
inline constexpr int kSymbolPanelWidth = 212, kSymbolPanelHeight = 144;
inline constexpr uintptr_t kHandResetTimer = 1, kHandCommitTimer = 2;
inline constexpr uint32_t kHandAutoCommitMs = 3000;

// What the host reads during WM_HANDWRITING_PANEL code 6 (it must not keep the pointer).
struct tagHANDWRITEINFO {
    std::wstring text;
    int32_t x = 0;
    int32_t y = 0;
    float size = 0.0f;
};

class WB_EXPORT CHandChildDlg : public CDialogEx {
public:
    explicit CHandChildDlg(CWnd* panel) : CDialogEx(kHandWritingTemplate, panel) {}
    ~CHandChildDlg() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void BuildButtonList();
    CPngButton* Button(int id) const;

    PngButtonList m_lstButtons;
    BtnInfoList m_lstBtnInfo;
    HBITMAP m_hBkBmp = nullptr;
    HDC m_hMemDC = nullptr;
};

class WB_EXPORT CHandWriting : public CDialogEx {
public:
    explicit CHandWriting(CWnd* parent) : CDialogEx(kHandWritingTemplate, parent) {}
    ~CHandWriting() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void FillCandidates(std::vector<std::wstring*>& candidates, int count, const int32_t* position, int size);
    void CommitCandidate(int id);
    void InsertSymbol(const wchar_t* fullWidth, const wchar_t* ascii);
    void ResetAfterCommit();
    void OnPanelButton(int id);
    void ToggleSymbolPanel();
    void AutoCommit();
    LRESULT OnSymbolMessage(int id);
    LRESULT OnButtonDrag(LPARAM screen);
    void BuildButtonList();

    CPngButton* Button(int id) const;
    CHandChildDlg* SymbolPanel() const { return m_pChild; }
    bool SymbolPanelShown() const { return m_bChildShown != 0; }
    int Mode() const { return m_nMode; }
    bool ExtraOn() const { return m_bExtra != 0; }
    const tagHANDWRITEINFO& Record() const { return m_info; }
    void PlaceAtPen(POINT pen);

    tagHANDWRITEINFO m_info;
    PngButtonList m_lstButtons;
    BtnInfoList m_lstBtnInfo;
    HBITMAP m_hBkBmp = nullptr;
    HDC m_hMemDC = nullptr;

protected:
    void OnTimer(uintptr_t id) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Hide();
    void HideSymbolPanel();

    CHandChildDlg* m_pChild = nullptr;
    BOOL m_bChildShown = FALSE;
    POINT m_ptLastDrag{0, 0};
    POINT m_ptPress{0, 0};
    int m_nMode = 1;
    BOOL m_bExtra = FALSE;
    BOOL m_bDragMode = FALSE;
    uint64_t m_nLastResult = 0;
    int m_nCandidates = 0;
};

extern "C" {
WB_EXPORT bool InitHandWriting(CWnd* parent);
WB_EXPORT void ShowHandWriting(CWnd* parent);
WB_EXPORT void CloseHandWriting();
WB_EXPORT void SetWindowPosition(POINT point);
// The result callback handed to stylusgate.
WB_EXPORT bool GetText(std::vector<std::wstring*>& candidates, int count, int32_t* position, int size);
WB_EXPORT bool AutoSetData();
}

namespace widgetry {
WB_EXPORT CHandWriting* CurrentHandWriting();
}
