#pragma once
// CTrueColorToolBar: the capture's two-button bar (finish, cancel). Its face is a picture of its own
// (picture 4018, or "Res/2ok.png" in the program folder when that loads); the buttons take the clicks
// where the face draws the tick and the cross, and send their commands to the capture window; the
// pointer over one shows its tooltip.
#include <string>

#include "osui/Window.h"

class CTrueColorToolBar : public CWnd {
public:
    static constexpr UINT kControlId = 59392;
    static constexpr int kButtonWidth = 46;
    static constexpr int kButtonHeight = 27;
    static constexpr int kFaceWidth = 104;
    static constexpr int kFaceHeight = 60;

    CTrueColorToolBar() = default;
    ~CTrueColorToolBar() override;

    // Creates the bar as a child of `parent` with the commands of the toolbar resource (finish, cancel).
    BOOL CreateBar(HWND parent);
    // Loads the bitmap of the buttons' images; TRUE when every requested one loaded.
    BOOL LoadTrueColorToolBar(int buttonWidth, UINT normal, UINT hot = 0, UINT disabled = 0);
    // Where button `index` takes clicks, in the bar's client coordinates.
    static RECT ButtonRect(int index);
    static constexpr UINT kCommands[2] = {32781, 32780};
    bool FaceFromFile() const { return m_faceFromFile; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnMouseLeave() override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;

private:
    void LoadFace();
    int ButtonAt(POINT pt) const;

    HBITMAP m_face = nullptr;  // premultiplied
    bool m_faceFromFile = false;
    HBITMAP m_buttons = nullptr;
    int m_pressed = -1;
    int m_hover = -1;
};
