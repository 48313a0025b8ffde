#pragma once
// The base of the response windows' dialogs: a fixed size that every resize restores, and a background
// picture of the picture pack stretched over the client area (the default erase without it), and the
// window's picture buttons, let go of when the window goes.
#include <memory>

#include "oscore/Export.h"
#include "osui/Dialogs.h"

namespace osui::gfx {
class Bitmap;
}
namespace pollroom::ui {
class PictureButtons;
}

class WB_EXPORT CActivityDialog : public CDialog {
public:
    ~CActivityDialog() override;

protected:
    CActivityDialog(int width, int height, unsigned picture);
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    pollroom::ui::PictureButtons& Buttons();
    // The answer to WM_CTLCOLORSTATIC: over the background picture a label draws `text` transparently
    // (the hollow brush, so the picture shows through); without the picture nothing is answered and the
    // label keeps the dialog's dark text on grey, which stays readable.
    LRESULT StaticOverBackground(WPARAM dc, COLORREF text) const;

    const int m_nWidth, m_nHeight;
    osui::gfx::Bitmap* m_pBackground = nullptr;  // null when the pack lacks the picture

private:
    std::unique_ptr<pollroom::ui::PictureButtons> m_pButtons;
};

// A dialog covering the screen, top-most, with the surface its picture buttons draw on: the window's
// own device context and a memory one beside it, from initialisation to destruction.
class WB_EXPORT CFullScreenDialog : public CActivityDialog {
protected:
    explicit CFullScreenDialog(unsigned picture);
    BOOL OnInitDialog() override;
    void OnDestroy() override;

    HDC m_hWindowDc = nullptr, m_hMemoryDc = nullptr;
};
