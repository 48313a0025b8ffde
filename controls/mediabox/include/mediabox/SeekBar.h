#pragma once
// The player's seek bar: the system track bar with a bitmap skin (CBitmapSliderCtrl) and a subclass that
// jumps to the clicked place and hands its mouse messages on to its parent (CMediaPlaySlideBar).
#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"

namespace mediabox {
// The seek bar's pictures in the library's pack.
enum SeekBarPicture : UINT { kBarLeft = 6002, kBarRight = 6003, kBarChannel = 6005, kBarThumb = 6006 };
}  // namespace mediabox

class WB_EXPORT CBitmapSliderCtrl : public CSliderCtrl {
public:
    CBitmapSliderCtrl() = default;
    ~CBitmapSliderCtrl() override;

    int m_nLeftMargin = 6;
    int m_nRightMargin = 6;

    // Loads the left end, channel and right end, then the thumb (the previous ones freed).
    void LoadSkin();
    // Sets the position with a repaint of the old and new thumb places.
    void SetPosRepaint(int pos);
    // The track bar's own position (its WM_USER answer).
    int ReadPos() const { return static_cast<int>(SendMessage(WM_USER)); }
    // The thumb's rectangle in client coordinates.
    RECT ThumbRect() const;
    bool HasSkin() const { return m_bmChannel || m_bmThumb; }

    virtual void EnableBar() { EnableWindow(TRUE); }
    virtual void DisableBar() { EnableWindow(FALSE); }

    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnSetFocus(HWND oldFocus) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The click to seek: a place off the thumb becomes the position.
    void JumpTo(POINT pt);

private:
    void FreeSkin();
    HBITMAP m_bmLeft = nullptr, m_bmChannel = nullptr, m_bmRight = nullptr;
    HBITMAP m_bmThumb = nullptr, m_bmThumbMask = nullptr;
    SIZE m_thumbSize{0, 0};
};

class WB_EXPORT CMediaPlaySlideBar : public CBitmapSliderCtrl {
protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;

private:
    // Posts the same mouse message, at the point in the parent's client coordinates, to the parent.
    void HandOn(UINT msg, UINT flags, POINT pt) const;
};
