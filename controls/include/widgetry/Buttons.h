#pragma once
// The picture buttons of every dialog of the suite: CCustomButton (the state machine, the mouse and the
// messages to the parent), CPicButton (four BITMAP pictures) and CPngButton (four 32-bit PNG pictures
// with per-pixel alpha, an optional text, and a mode for layered parents whose whole picture lives in one
// shared memory DC). Owners set the public members directly, as the button-list functions do.
#include <string>

#include "interfaces/HostMessages.h"
#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Image.h"

enum eCustomButStatu : int {
    BTN_NORMAL = 0,
    BTN_PRESSED = 16,
    BTN_HOVER = 256,
    BTN_DISABLE = 4096,
};

enum TextAlignStyle : int {
    ALIGN_CENTER = 0,
    ALIGN_RIGHT_HALF = 1,
    ALIGN_LEFT_INDENT = 2,
    ALIGN_BELOW = 3,
};

// The timer id an owner may start on a button so that it follows the pointer (HitTest).
inline constexpr uintptr_t kButtonHitTestTimer = 1;

class WB_EXPORT CCustomButton : public CMFCButton {
public:
    CCustomButton() = default;
    ~CCustomButton() override = default;

    eCustomButStatu m_eStatus = BTN_NORMAL;
    HDC m_hDestDC = nullptr;
    int m_nPosX = 0;
    int m_nPosY = 0;
    std::wstring m_strTextKey;
    HDC m_hMemDC = nullptr;
    BOOL m_bCheck = FALSE;
    BOOL m_bDrag = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bHitTest = TRUE;
    HWND m_hMsgWnd = nullptr;
    UINT m_nPostMsgID = 0;
    BOOL m_bCheckStyle = FALSE;

    void SetHitTest(int on) { m_bHitTest = on; }
    BOOL IsHitTest() const { return m_bHitTest; }
    void SetCheck(int on) { m_bCheck = on; }
    BOOL IsCheck() const { return m_bCheck && m_bCheckStyle; }
    void SetCheckStytle(int on) { m_bCheckStyle = on; }
    void SetMsgWnd(HWND hwnd) { m_hMsgWnd = hwnd; }
    void SetPostMsgID(UINT id) { m_nPostMsgID = id; }
    // Stores the state; repainting is the owner's business.
    void SetButtonStatus(eCustomButStatu status) { m_eStatus = status; }
    // Follows the pointer: hover inside, normal outside, pressed while held, disabled for a disabled window.
    void HitTest();
    // Called when the button is shown.
    virtual void UpdataItem() {}

    BOOL OnEraseBkgnd(HDC dc) override;  // nothing erased

protected:
    int OnCreate(CREATESTRUCTW* cs) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnMouseHover(UINT flags, POINT pt) override;
    void OnMouseLeave() override;
    void OnTimer(uintptr_t id) override;
    void OnShowWindow(BOOL show, UINT status) override;

    // Posts to the parent window (GetParent of the button).
    void PostToParent(UINT msg, WPARAM wParam, LPARAM lParam) const;
    WPARAM Self() const { return reinterpret_cast<WPARAM>(this); }
    // The bitmap slot (0 normal, 1 pressed, 2 hover, 3 disabled) a state draws with; -1 for none.
    int StateSlot(bool unknownIsNormal) const;
};

class WB_EXPORT CPicButton : public CCustomButton {
public:
    CPicButton() = default;
    ~CPicButton() override;

    HMODULE m_hInstance = nullptr;
    UINT m_nBmpID[4]{};
    HBITMAP m_hBitmap[4]{};

    void InitButBitmap(UINT normal, UINT pressed, UINT hover, UINT disabled);
    void ReSetButBitmap(UINT normal, UINT pressed, UINT hover, UINT disabled);
    // Loads one BITMAP picture of m_hInstance; whether it loaded.
    BOOL GetPicture(HBITMAP& out, UINT id) const;
    void DrawItem(DRAWITEMSTRUCT* dis) override;

    // Notices of the picture module: the release notice frees the button's bitmaps.
    static void* PicReleaseNotify(void* button);
    static void* PicReInitNotify(void* button);

private:
    void FreeBitmaps();
};

class WB_EXPORT CPngButton : public CCustomButton {
public:
    CPngButton() = default;
    ~CPngButton() override;

    HBITMAP m_hBmp[4]{};
    CImage m_imgState[4];
    HMODULE m_hResInst = nullptr;
    HBITMAP m_hBkBitmap = nullptr;
    BOOL m_bMemDCMode = FALSE;
    HDC m_hLayerDC = nullptr;
    BOOL m_bShowText = FALSE;
    BOOL m_bFromFile = FALSE;
    std::wstring m_strPngPath;
    HDC m_dcBack = nullptr;  // the parent's picture under the button, taken at the first direct draw
    HBITMAP m_dcBackBitmap = nullptr;
    int m_nBarMode = 0;
    int m_nMoveDir = 1;
    UINT m_nPngID[4]{};
    std::wstring m_strText;
    TextAlignStyle m_eAlign = ALIGN_CENTER;
    uint32_t m_clrText = 0xFE0C324B;
    RECT m_rcFixed{};
    BOOL m_bFixedRect = FALSE;
    HBITMAP m_hCurBmp = nullptr;
    BOOL m_bStretch = FALSE;
    int m_nFontSize = 12;

    // 1; 0 only when file mode's file fails to load. The gray flag applies to file mode.
    int InitButPNG(UINT normal, UINT pressed, UINT hover, UINT disabled, int gray);
    // One PNG file for all four states; 1 when loaded.
    int InitButPNG(const wchar_t* path);
    // Swaps the four pictures and repaints at once.
    void ReSetBtnPng(UINT normal, UINT pressed, UINT hover, UINT disabled);

    void SetBtnText(const std::wstring& text) { m_strText = text; }
    void GetBtnText(std::wstring& text) const { text = m_strText; }
    void SetAlign(TextAlignStyle align) { m_eAlign = align; }
    void SetTextColor(uint32_t argb) { m_clrText = argb; }
    void SetFontSize(int pixels) { m_nFontSize = pixels; }
    void SetFixedRect(const RECT& rect) {
        m_rcFixed = rect;
        m_bFixedRect = TRUE;
    }

    void DrawTextW();                       // direct mode, into m_hDestDC
    void DrawTransText(const RECT& rc);     // memory-DC mode, into m_hLayerDC
    void UpdataBackGround(const RECT& rc);  // what lies under the button, then (memory-DC mode) the push
    static void PixelsChangedToGray(CImage& image);
    // 0 when the resource is missing; else 1 (also when it does not decode: the image stays empty).
    int LoadImageFromResource(CImage& image, UINT id, const wchar_t* type) const;

    BOOL PreTranslateMessage(MSG* msg) override;
    void DrawItem(DRAWITEMSTRUCT* dis) override;

    static void* PicReleaseNotify(void*) { return nullptr; }
    static void* PicReInitNotify(void*) { return nullptr; }

    // The bitmap the current state draws with (pressed for a checked button), or null.
    HBITMAP StateBitmap() const;

private:
    void FreePictures();
    void CaptureParentBackground(const RECT& item);
    void UpdateDirectBackground(const RECT& rc);
    void UpdateLayerBackground(const RECT& rc);
};

// An owner-drawn swatch: a sunken frame around its rectangle, inset by 2 pixels, filled with its colour.
// The owner sets the colour and repaints.
class WB_EXPORT CColorButton : public CButton {
public:
    void SetColor(COLORREF colour) { m_clrColor = colour; }
    COLORREF GetColor() const { return m_clrColor; }
    void DrawItem(DRAWITEMSTRUCT* dis) override;

private:
    COLORREF m_clrColor = 0;
};

namespace widgetry {
// Premultiplies a 32-bit image in place (colour = colour × alpha / 255, truncated).
WB_EXPORT void Premultiply(CImage& image);
// The primary screen's width, as the layout and drawing rules read it.
WB_EXPORT int ScreenWidth();
}  // namespace widgetry
