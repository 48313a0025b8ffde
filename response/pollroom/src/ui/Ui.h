#pragma once
// The controls the response windows share: the suite's skinned message box and its picture buttons
// (CPngButton drawing into the window, with hover and pressed pictures, a caption and a tooltip).
// This file and Ui.cpp are the one place that knows how they are made.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "osui/Dialogs.h"
#include "pollroom/ModeWindow.h"

class CListCtrlCl;

namespace osui::gfx {
class Bitmap;
}
class CPngButton;

namespace pollroom::ui {

// The message box of the response windows (QvMessageBox): the application name as caption.
int MessageBox(const std::wstring& text, UINT flags);
// The same box with its own caption.
int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);

// A picture button's place in a dialog template, at `rect`; PictureButtons::Attach gives it its pictures.
DialogControl PictureButton(int id, RECT rect);

// The picture ids of a button's states.
struct Pictures {
    UINT normal = 0, pressed = 0, hover = 0, disabled = 0;
};
// One picture at rest (normal and disabled), another while pointed at or pressed.
constexpr Pictures RestAndActive(UINT rest, UINT active) {
    return {rest, active, active, rest};
}
// One picture for everything but hover.
constexpr Pictures PlainAndHover(UINT plain, UINT hover) {
    return {plain, plain, hover, plain};
}

// How a button draws its caption: alignment, ARGB colour, pixel size.
struct ButtonLook {
    int align = 0;  // TextAlignStyle
    uint32_t colour = 0xFE0C324B;
    int fontSize = 12;
};
inline constexpr uint32_t kWhiteText = 0xFEFFFFFF;
inline constexpr int kAlignBelow = 3;  // the caption under the picture

// A window's picture buttons: each dialog item laid out by PictureButton becomes a CPngButton that
// draws its state picture and caption straight into the window (the window's own device context and
// a memory one beside it, held as long as the buttons are).
class PictureButtons {
public:
    PictureButtons();
    PictureButtons(const PictureButtons&) = delete;
    PictureButtons& operator=(const PictureButtons&) = delete;
    ~PictureButtons();

    // The button of dialog item `id`; null when the dialog has no such item.
    CPngButton* Attach(HWND dialog, int id, const Pictures& pictures, const ButtonLook& look = {});
    CPngButton* Find(int id) const;
    // Every button back to its normal (or disabled) picture, no longer pressed, and redrawn.
    void ResetStates();
    // The same for one button: after its click's action, so it does not keep its pressed look.
    void ResetState(int id);
    // Lets go of the buttons and the drawing surface (before the window goes).
    void Release();

private:
    HWND window_ = nullptr;
    HDC windowDc_ = nullptr, memoryDc_ = nullptr;
    std::map<int, std::unique_ptr<CPngButton>> buttons_;
};

// Sets a picture button's caption and tooltip (the caption stays unshown when `shown` is false).
void SetPictureButtonText(HWND dialog, int id, const std::wstring& text, bool shown = true);
// The id of the picture button a message reports clicked (WM_BUTTON_CLICKED of an enabled button), or 0.
int ClickedPictureButton(UINT msg, WPARAM wParam, LPARAM lParam);
// The id a window's own WM_COMMAND forwarding such a click carries (BN_CLICKED without a control
// window), or 0. The picture button's own BN_CLICKED is not a click here: its WM_BUTTON_CLICKED is.
int ForwardedClick(WPARAM wParam, LPARAM lParam);
// The WM_COMMAND parameter that forwards a picture button's click as ForwardedClick reads it.
WPARAM ForwardClick(int id);

// The text of a combo box's entry (empty for none).
std::wstring ComboText(HWND combo, int index);

// The response-system text of a key (text set 2); the key itself when it is missing.
std::wstring Text(const wchar_t* key);

// Draws `picture` stretched over the window's client area; false (nothing drawn) without a picture.
bool PaintBackground(HWND window, HDC dc, osui::gfx::Bitmap* picture);
// Puts a fixed-size top-most window back to its size after a resize to anything else.
void KeepSize(HWND window, int width, int height, int cx, int cy);
// Where a window of that size lies centred on the host main window's client area (screen coordinates).
POINT CentredOnHost(int width, int height);

// The list look of the response windows: a flat header band (172, 244, 255) with 16-pixel black
// captions, and the vertical scroll bar pushed out of the list's visible region.
void SetUpFlatList(CListCtrlCl& list);

// The file of a student's head picture: `photo` in the head-picture folder, or `fallback` there when
// the photo is empty, names a place outside the folder, or is no file.
std::wstring HeadPicture(const std::wstring& photo, const wchar_t* fallback);
// Gives a picture button (file mode) that head picture, in colour or gray, and the caption below it;
// the fallback when the photo does not load. Frees the picture it showed before. The file shown.
std::wstring ShowHeadPicture(CPngButton& button, const std::wstring& photo, const wchar_t* fallback, bool gray,
                             const std::wstring& caption);

// Local date "%d/%02d/%02d" and time "%d:%d:%d" as the store keeps them.
std::wstring DateText();
std::wstring TimeText();

// The look of the result lists: full-row select, grid lines, rows of 50 and the flat list above.
void StyleResultList(CListCtrlCl& list);

// A mode window made from its dialog template, owned by the host window; null when it cannot be made.
template <class Dialog>
IModeWindow* MakeModeDialog(UINT templateId, HWND host, IrsCallback callback) {
    auto* dialog = new Dialog(callback);
    if (dialog->Create(templateId, CWnd::FromHandle(host))) return dialog;
    delete dialog;
    return nullptr;
}

}  // namespace pollroom::ui
