#pragma once
// The page frame behind the account and upload pages, the progress dialog (transfer and waiting looks)
// and its spinner.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "osui/Gdi.h"

class CClientInterface;
class CPngButton;
namespace osui::gfx {
class Image;
}

inline constexpr UINT WM_PROGRESS_CLOSE = 1828;
inline constexpr UINT kProgressTemplate = 9001;
inline constexpr UINT kParentTemplate = 9003;
inline constexpr int kProgressCancelId = 1003;
inline constexpr uintptr_t kProgressStartTimer = 1001;
inline constexpr int kProgressBarFull = 278;

// The bar width for a progress update: 278 when done equals total, else done × 278 / total in 64 bits,
// kept within 0..278.
WB_EXPORT int ProgressBarWidth(int64_t total, int64_t done);

class WB_EXPORT CGDIProgress : public CWnd {
public:
    CGDIProgress() = default;
    ~CGDIProgress() override = default;

    BOOL CreateSpinner(int x, int y, CWnd* parent);
    void SetSpinner(int count, int radius, int thickness, int innerRadius);
    void DrawSpinner();

    CWnd* m_pParent = nullptr;
    RECT m_rect{};
    bool m_bFade = true;  // a fading tail behind the head
    int m_nCount = 0;
    int m_nThickness = 0;
    int m_nStep = 0;
    int m_nOuterRadius = 0;
    int m_nInnerRadius = 0;
    int m_nInterval = 200;
    float m_fCenterX = 0, m_fCenterY = 0;
    uint32_t m_color = 0xFF0000FF;
    std::vector<uint32_t> m_colors;
    std::vector<double> m_angles;

protected:
    void OnTimer(uintptr_t id) override;
    void OnPaint() override;

private:
    void BuildTables(int count);
};

class WB_EXPORT CProgressBar : public CDialogEx {
public:
    CProgressBar();
    ~CProgressBar() override;

    void SetProgress(int total, int done);
    void OnCancelButton();
    LRESULT OnProgressClose();
    BOOL OnInitDialog() override;

    int m_nLastTotal = 0;
    int m_nLastDone = 0;
    int m_nLastWidth = 0;  // the width of the latest bar drawn
    std::mutex m_lock;
    CClientInterface* m_pClient = nullptr;
    int m_nAnchorX = 0, m_nAnchorY = 0;
    int m_nLook = 0;  // 0 transfer, 1 waiting
    CGDIProgress m_spinner;
    osui::gfx::Image* m_pBarImage = nullptr;
    int m_bCancelled = 0;
    HBITMAP m_hBackground = nullptr;
    std::unique_ptr<CPngButton> m_pCancel;
    HDC m_hButtonDC = nullptr;
    HDC m_hLayerDC = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnTimer(uintptr_t id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CreateCancelButton(const RECT& rect);
    void PaintBackground();
    void StartSpinner();
};

// What a frame runs: the page of its kind, modal, with the frame's background and the origin.
class IFramePage {
public:
    virtual intptr_t RunPage(HBITMAP frameBackground, int originX, int originY) = 0;

protected:
    ~IFramePage() = default;
};

class WB_EXPORT CParentDlg : public CDialogEx {
public:
    CParentDlg();
    ~CParentDlg() override;

    BOOL OnInitDialog() override;
    // Runs the page of the frame's kind; a frame without its page runs nothing and answers 0.
    intptr_t RunPage(int originX, int originY);

    HBITMAP m_hBackground = nullptr;
    HDC m_hMemDC = nullptr;
    int m_nKind = 0;          // 1 to 7
    IFramePage* m_pages[8]{};  // by kind; filled as the pages land

protected:
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnMove(int x, int y) override;
};
