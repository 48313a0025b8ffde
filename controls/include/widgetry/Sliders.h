#pragma once
// Sliders: CBitmapSlider, drawn from a channel and a thumb bitmap (each with an active version), dragged
// or moved by keys, telling its parent by posted WM_SLIDER_MOVING / WM_SLIDER_MOVED (wParam the control
// id, lParam the position); and CMemPgDC, the off-screen picture it paints through.
#include "interfaces/HostMessages.h"
#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"

// Paints into an off-screen copy of `rect` of the target and copies it back when it goes.
class WB_EXPORT CMemPgDC {
public:
    enum class Start { Fill, Copy, Nothing };
    // `rect` null: the target's clip box. The picture starts as a copy of the target (copyBackground) or
    // filled with the target's background colour.
    CMemPgDC(HDC target, const RECT* rect, bool copyBackground)
        : CMemPgDC(target, rect, copyBackground ? Start::Copy : Start::Fill) {}
    CMemPgDC(HDC target, const RECT* rect, Start start);
    ~CMemPgDC();
    CMemPgDC(const CMemPgDC&) = delete;
    CMemPgDC& operator=(const CMemPgDC&) = delete;
    operator HDC() const { return m_dc; }

private:
    HDC m_target;
    RECT m_rect{};
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

class WB_EXPORT CBitmapSlider : public CWnd {
public:
    CBitmapSlider() = default;
    ~CBitmapSlider() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The library's BITMAP pictures: 1, or 0 when one is missing (nothing is kept then).
    BOOL SetBitmapChannel(UINT channel, UINT activeChannel);
    BOOL SetBitmapThumb(UINT thumb, UINT activeThumb);
    void SetPos(int pos);
    int GetPos() const { return m_nPos; }

    // Thumb geometry along the axis: the centre pixel of a position, and the position of a pixel.
    int CentreOf(int pos) const;
    int PosOf(int pixel) const;

    int m_nMax = 100;
    int m_nMin = 0;
    int m_nPos = 0;
    int m_nPage = 20;
    RECT m_rect{};
    int m_nWidth = 0, m_nHeight = 0;
    int m_nThumbWidth = 0, m_nThumbHeight = 0;
    int m_nMarginLeft = 0, m_nMarginRight = 0, m_nMarginTop = 0, m_nMarginBottom = 0;
    int m_nThumbBgX = -1, m_nThumbBgY = -1;
    HBITMAP m_bmThumbBg = nullptr;
    int m_nMouseOffset = 0;
    BOOL m_bVertical = FALSE;
    BOOL m_bChannelActive = FALSE;
    BOOL m_bThumbActive = FALSE;
    BOOL m_bTransparentChannel = FALSE;
    BOOL m_bTransparentThumb = FALSE;
    BOOL m_bThumb = FALSE;
    BOOL m_bChannel = FALSE;
    BOOL m_bLButtonDown = FALSE;
    BOOL m_bFocus = FALSE;
    BOOL m_bFocusRect = FALSE;
    BOOL m_bDrawFocusRect = FALSE;
    BOOL m_bEnable = TRUE;
    BOOL m_bFitToChannel = FALSE;
    HBITMAP m_bmChannel = nullptr, m_bmChannelMask = nullptr;
    HBITMAP m_bmChannelActive = nullptr, m_bmChannelActiveMask = nullptr;
    HBITMAP m_bmThumb = nullptr, m_bmThumbMask = nullptr;
    HBITMAP m_bmThumbActive = nullptr, m_bmThumbActiveMask = nullptr;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnSetFocus(HWND old) override;
    void OnKillFocus(HWND next) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void FreeBitmaps();
    void DrawChannel(HDC dc);
    void DrawThumb(HDC dc);
    int Axis(POINT pt) const { return m_bVertical ? pt.y : pt.x; }
    int Length() const { return m_bVertical ? m_nHeight : m_nWidth; }
    int ThumbLength() const { return m_bVertical ? m_nThumbHeight : m_nThumbWidth; }
    int MarginStart() const { return m_bVertical ? m_nMarginTop : m_nMarginLeft; }
    int MarginEnd() const { return m_bVertical ? m_nMarginBottom : m_nMarginRight; }
    int Clamp(int pos) const;
    void Post(UINT msg) const;
};

// The system track bar painted through custom draw as a rounded, shaded progress bar in a sunken
// channel; a click posts WM_SLIDER_MOVING with the clicked tenth (0-10); a timer makes it blink.
class WB_EXPORT CProSliderCtrl : public CSliderCtrl {
public:
    COLORREF m_clrBack = 0x333333;
    COLORREF m_clrProgress = 0xCC6666;
    int m_nProgressMax = 0;
    int m_nProgress = 0;
    BOOL m_bPaintBack = TRUE;
    BOOL m_bSwallowClick = FALSE;
    BOOL m_bBlink = FALSE;

    // Stores the value and repaints; the previous value.
    int SetProgress(int value);
    // The progress bar's rectangle in the channel's inner rectangle (along the axis from 9 px).
    RECT ProgressRect(const RECT& inner, int length) const;

    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnTimer(uintptr_t id) override;

private:
    bool Vertical() const;
    void Repaint() const;
    void PaintChannel(HDC dc, const RECT& channel) const;
};

namespace widgetry {
// The shaded box of CProSliderCtrl: nested rounded rectangles growing lighter towards the middle, across
// the slider's axis.
WB_EXPORT void DrawShadedBox(HDC dc, COLORREF colour, int step, RECT r, bool vertical);
// A mask of the bitmap (its top-left colour white, the rest black); that colour turns black in the bitmap.
WB_EXPORT HBITMAP MakeMask(HBITMAP bitmap);
// Mask with SRCAND, then the bitmap with SRCPAINT.
WB_EXPORT void DrawMasked(HDC dc, int x, int y, int cx, int cy, HBITMAP bitmap, HBITMAP mask);
}  // namespace widgetry
