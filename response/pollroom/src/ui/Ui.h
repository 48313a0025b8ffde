#pragma once
// The controls the response windows share: the suite's skinned message box; plain buttons of the window
// layer stand for the picture buttons. This file and Ui.cpp are the one place that knows.
#include <string>

#include "osui/Dialogs.h"
#include "pollroom/ModeWindow.h"

class CListCtrlCl;

namespace osui::gfx {
class Bitmap;
}
class CListCtrlCl;
class CPngButton;

namespace pollroom::ui {

// The message box of the response windows (QvMessageBox): the application name as caption.
int MessageBox(const std::wstring& text, UINT flags);
// The same box with its own caption.
int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);

// A picture button in a dialog template, at `rect`.
DialogControl PictureButton(int id, RECT rect);
// Sets a picture button's caption and tooltip.
void SetPictureButtonText(HWND dialog, int id, const std::wstring& text);
// The id of the picture button a message reports clicked, or 0.
int ClickedPictureButton(UINT msg, WPARAM wParam, LPARAM lParam);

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
