#pragma once
// The tool bar control: a row of flat image buttons along the top of its parent, their pictures cut
// from one strip bitmap (button i shows the i-th square of the strip). A click sends WM_COMMAND with
// the button's id to the parent; resting the pointer on a button shows its tooltip; a checked button
// is drawn pressed in.
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Gdi.h"
#include "osui/Window.h"

class WB_EXPORT CToolBarCtrl : public CWnd {
public:
    static constexpr int kButtonPadding = 7;  // around the picture: a 16-pixel picture makes a 23-pixel button

    // A child bar at the top of `parent`, as high as a button; `strip` is not owned.
    BOOL Create(DWORD style, CWnd* parent, UINT id, HBITMAP strip, SIZE image);
    void AddButton(UINT id, int image, const std::wstring& tooltip);
    int GetButtonCount() const { return static_cast<int>(buttons_.size()); }
    BOOL GetItemRect(int index, RECT* rect) const;  // client coordinates
    void CheckButton(UINT id, bool checked);
    bool IsButtonChecked(UINT id) const;
    int BarHeight() const { return image_.cy + kButtonPadding + 2; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Button {
        UINT id;
        int image;
        std::wstring tooltip;
        bool checked = false;
    };
    int ButtonAt(POINT client) const;
    void Paint();
    void SetHot(int index);

    std::vector<Button> buttons_;
    HBITMAP strip_ = nullptr;
    SIZE image_{16, 16};
    int hot_ = -1;
    int pressed_ = -1;
};
