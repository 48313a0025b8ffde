#pragma once
// Dialogs: modeless and modal (DoModal returns the EndDialog code; modal loops nest), message boxes
// with the usual flags and return codes, file-open/save and colour dialogs, and the seam through which
// tests answer every modal one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Gdi.h"
#include "osui/Window.h"

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_OKCANCEL = 0x01;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x02;
inline constexpr UINT MB_YESNOCANCEL = 0x03;
inline constexpr UINT MB_YESNO = 0x04;
inline constexpr UINT MB_RETRYCANCEL = 0x05;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x06;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_TOPMOST = 0x40000;

// A box laid out by the layer: the caption, the text and one button per answer of the flags. Escape
// answers Cancel (or the only button); Return the default button.
WB_EXPORT int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags);

// The buttons of a message box's flags, in order, as (text, id).
namespace osui {
WB_EXPORT std::vector<std::pair<std::wstring, int>> MessageBoxButtons(UINT flags);
}

// Dialog layout, as a resource template would give it: registered by id for CDialog to build from.
struct DialogControl {
    std::wstring className;  // "BUTTON", "STATIC", "EDIT" ... (Controls.h)
    std::wstring text;
    int id;
    DWORD style;
    RECT rect;  // in the dialog's client coordinates
};
struct DialogTemplate {
    DWORD style = WS_POPUP | WS_CAPTION;
    DWORD exStyle = 0;
    RECT rect{0, 0, 300, 200};  // x, y of 0, 0 with no owner: centred on the primary monitor
    std::wstring title;
    std::vector<DialogControl> controls;
};
namespace osui {
// Templates of the program (module null) and of a library's own resources: a dialog takes the template
// of the current resource module (AfxSetResourceHandle) first, then the program's.
WB_EXPORT void RegisterDialogTemplate(UINT id, const DialogTemplate& tmpl);
WB_EXPORT void RegisterDialogTemplate(HMODULE module, UINT id, const DialogTemplate& tmpl);
}
// The module whose resources dialogs are made from, on the calling thread (null: the program's).
WB_EXPORT HMODULE AfxGetResourceHandle();
WB_EXPORT void AfxSetResourceHandle(HMODULE module);
namespace osui {
// Makes a library's resources current for its lifetime and restores the previous module on every way out.
class ResourceModuleScope {
public:
    explicit ResourceModuleScope(HMODULE module) : previous_(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
    ~ResourceModuleScope() { AfxSetResourceHandle(previous_); }
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

private:
    HMODULE previous_;
};
}  // namespace osui

class WB_EXPORT CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modeless: creates the window from the template, sends WM_INITDIALOG and shows it (unless the
    // template lacks WS_VISIBLE and OnInitDialog hid it).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Modal: disables the owner, runs a message loop until EndDialog, destroys the window and returns
    // the code (-1 when the window could not be made).
    virtual intptr_t DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnOK();      // EndDialog(IDOK)
    virtual void OnCancel();  // EndDialog(IDCANCEL)
    void EndDialog(intptr_t result);
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL IsModal() const { return m_modal; }

    UINT m_nIDHelp = 0;  // the template id
    CWnd* m_pParentWnd = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateFromTemplate(bool visible);

private:
    bool m_modal = false;
    bool m_ended = false;
    intptr_t m_result = 0;
};

// The extended dialog of the class library: the same dialog with a background colour.
class WB_EXPORT CDialogEx : public CDialog {
public:
    using CDialog::CDialog;
    void SetBackgroundColor(COLORREF color) { m_background = color; }

protected:
    BOOL OnEraseBkgnd(HDC dc) override;
    COLORREF m_background = 0xF0F0F0;
};

namespace osui {

struct FileDialogRequest {
    bool save = false;
    std::wstring title;
    std::wstring folder;       // initial folder
    std::wstring fileName;     // proposed name
    // Filter pairs as the platform writes them: L"Pictures|*.png;*.jpg|All files|*.*".
    std::wstring filter;
    std::wstring defaultExtension;  // added to a saved name without extension ("png")
};
// The chosen path (UTF-16 text of a UTF-8 path), or nothing when cancelled.
WB_EXPORT std::optional<std::wstring> ShowFileDialog(HWND owner, const FileDialogRequest& request);
// An open dialog that takes several existing files: the chosen paths in the dialog's order, or nothing
// when cancelled. An answerer fills `paths` (or `path` for one file).
WB_EXPORT std::optional<std::vector<std::wstring>> ShowOpenFilesDialog(HWND owner, const FileDialogRequest& request);
// The chosen colour, or nothing when cancelled.
WB_EXPORT std::optional<COLORREF> ShowColorDialog(HWND owner, COLORREF initial);
// The font dialog (screen fonts and effects): `font` comes in as the preset (an empty face: none) and
// holds the chosen font after OK; false when cancelled.
WB_EXPORT bool ShowFontDialog(HWND owner, LOGFONTW& font);

// The test seam for modal windows. While an answerer is set, every modal window asks it once it is up:
// a dialog or message box with its window (the answerer may send input to it and return nothing to
// let the loop run, or return the end code), a popup menu with its window (return the item id, 0 for
// none), and the file and colour dialogs (return 1 with `path` / `color` filled, or 0 for cancel;
// they never open a toolkit dialog while an answerer is set); the font dialog likewise with `font`.
enum class ModalKind { Dialog, MessageBox, PopupMenu, FileDialog, ColorDialog, FontDialog };
struct ModalRequest {
    ModalKind kind = ModalKind::Dialog;
    HWND window = nullptr;  // the modal window (dialogs, message boxes, menus)
    UINT templateId = 0;
    std::wstring caption;
    std::wstring text;
    UINT flags = 0;
    const FileDialogRequest* file = nullptr;
    // Answers filled by the answerer for file and colour dialogs.
    std::wstring path;
    std::vector<std::wstring> paths;  // an open dialog for several files
    bool multiple = false;            // set for such a dialog
    COLORREF color = 0;
    LOGFONTW font{};
};
using ModalAnswerer = std::function<std::optional<intptr_t>(ModalRequest&)>;
WB_EXPORT void SetModalAnswerer(ModalAnswerer answerer);  // empty: none
WB_EXPORT int ModalDepth();  // modal loops running on the calling thread

}  // namespace osui
