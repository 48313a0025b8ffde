#pragma once
// The font and paragraph panel beside a page text being edited: face, size, colour, bold, italic,
// underline, the three alignments, bullets, two indent buttons and the on-screen keyboard. Every choice
// goes at once to the edit control's selection, and the keyboard focus stays in the edit control. The
// panel is a draggable layered back window with the picture (CFontSetBackDlg) and a colour-keyed front
// dialog with the controls kept over it (CFontSetDlg).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "osui/IconView.h"
#include "osui/RichText.h"
#include "widgetry/Buttons.h"
#include "widgetry/FloatDialogs.h"
#include "widgetry/FontLists.h"

namespace widgetry {

// Which fields of a character format apply (the rich edit's CFM_… bits).
namespace charmask {
inline constexpr uint32_t kBold = 0x00000001, kItalic = 0x00000002, kUnderline = 0x00000004;
inline constexpr uint32_t kStrikeOut = 0x00000008, kProtected = 0x00000010, kLink = 0x00000020;
inline constexpr uint32_t kCharset = 0x08000000, kOffset = 0x10000000, kFace = 0x20000000;
inline constexpr uint32_t kColor = 0x40000000, kSize = 0x80000000;
// What the panel sets when it applies its whole state.
inline constexpr uint32_t kPanelState = 0xF800003F;
}  // namespace charmask
// Which fields of a paragraph format apply (PFM_…).
namespace paramask {
inline constexpr uint32_t kStartIndent = 0x00000001, kAlignment = 0x00000008, kNumbering = 0x00000020;
}

// What the panel asks of the edit control it works on; the rich-edit control implements it.
class IFontFormatTarget {
public:
    virtual HWND FormatWindow() const = 0;  // gets the focus back after every command
    // The fields of `mask` from `format`, on the selection / as the default (typing) format.
    virtual void SetSelectionCharFormat(uint32_t mask, const osui::rich::CharFormat& format) = 0;
    virtual void SetDefaultCharFormat(uint32_t mask, const osui::rich::CharFormat& format) = 0;
    // The fields of `mask` from `format` on every paragraph the selection touches.
    virtual void SetSelectionParaFormat(uint32_t mask, const osui::rich::ParaFormat& format) = 0;
    virtual void GetSelection(long& start, long& end) const = 0;  // EM_EXGETSEL
    virtual void SetSelection(long start, long end) = 0;          // EM_EXSETSEL

protected:
    ~IFontFormatTarget() = default;
};

// The on-screen keyboard the keyboard button starts: a program and its arguments (an argument vector,
// never a shell line). The default is Debian's "onboard" when it is on the path; empty: none.
WB_EXPORT void SetOnScreenKeyboard(std::vector<std::wstring> command);
WB_EXPORT std::vector<std::wstring> OnScreenKeyboard();
// Starts that keyboard as an argument vector (the font panel's and the teacher lock's keyboard buttons);
// with none set or installed nothing starts.
WB_EXPORT void StartOnScreenKeyboard();

}  // namespace widgetry

inline constexpr UINT kFontBackTemplate = 1026;
inline constexpr UINT kFontFrontTemplate = 1017;
inline constexpr UINT kFontBackPicture = 5001;
inline constexpr COLORREF kFrontDialogKey = RGB(0x59, 0x58, 0x59);
// The panel's small pictures: 16 x 16 on grey, one for bold, italic, underline, colour and bullets.
inline constexpr int kFontImageSize = 16;
inline constexpr UINT kFontFirstImage = 5030;
inline constexpr int kFontImageCount = 5;
inline constexpr COLORREF kFontImageBackground = RGB(192, 192, 192);

// Control ids of the panel.
enum : int {
    IDC_FONT_NAMES = 4000,
    IDC_FONT_SIZES = 4001,
    IDC_FONT_COLOR = 4020,
    IDC_FONT_ITALIC = 1021,
    IDC_FONT_LEFT = 1022,
    IDC_FONT_RIGHT = 1023,
    IDC_FONT_CENTER = 1024,
    IDC_FONT_BOLD = 1025,
    IDC_FONT_UNDERLINE = 1026,
    IDC_FONT_BULLETS = 1027,
    IDC_FONT_START_INDENT = 1028,
    IDC_FONT_RIGHT_INDENT = 1029,
    IDC_FONT_KEYBOARD = 1030,
};

// The front half of a floating panel: lies over its back window, transparent where it shows its key.
class WB_EXPORT CFrontDialogBase : public CForeDialogBase {
public:
    CFrontDialogBase(UINT templateId, CWnd* back) : CForeDialogBase(templateId, back) {
        m_clrKey = kFrontDialogKey;
    }
    void OnOK() override {}  // the back window swallows Return and Escape
    void OnCancel() override {}

protected:
    BOOL OnEraseBkgnd(HDC dc) override;  // the key colour: the back window's picture shows through
};

// The back half: a layered popup showing its picture with per-pixel alpha; it makes its front dialog,
// keeps it on its rectangle, and is dragged by any place that is not a button of the front.
class WB_EXPORT CBackDialogBase : public CDialog {
public:
    CBackDialogBase(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
    ~CBackDialogBase() override;

    HBITMAP m_hBackPicture = nullptr;
    SIZE m_szPicture{};
    CFrontDialogBase* m_pFrontDlg = nullptr;  // owned unless the subclass shares it

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    virtual CFrontDialogBase* CreateFrontDialog() { return nullptr; }
    // The front dialog's controls a press on the back may hit; empty: none.
    virtual std::vector<HWND> FrontButtons() const { return {}; }
    void OnMove(int x, int y) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnShowWindow(BOOL show, UINT status) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnDestroy() override;

    // The front over the back, shown as the back is (`shown`: as it is about to be).
    void FollowWithFront();
    void FollowWithFront(bool shown);
    HDC m_hMemDC = nullptr;
    std::vector<HWND> m_buttons;  // copied at the first press
    HWND m_pressed = nullptr;
};

class CFontSetDlg;

class WB_EXPORT CFontSetBackDlg : public CBackDialogBase {
public:
    explicit CFontSetBackDlg(CWnd* parent) : CBackDialogBase(kFontBackTemplate, parent) {}
    ~CFontSetBackDlg() override;

    // Makes the panel on `parent` (null: top-level) from this library's resources; false when it fails.
    BOOL CreatePanel();
    // Above `edit` (parent client coordinates) with its left edge at edit.left, or at edit.bottom when
    // the panel's top would be negative; topmost and shown.
    void PlaceBeside(const RECT& edit);
    CFontSetDlg* FrontDialog() const;

protected:
    CFrontDialogBase* CreateFrontDialog() override;
    std::vector<HWND> FrontButtons() const override;
};

class WB_EXPORT CFontSetDlg : public CFrontDialogBase {
public:
    explicit CFontSetDlg(CWnd* back);
    ~CFontSetDlg() override;

    // Works on `target` from now on (null: none) and gives it the panel's state as its default format.
    void Bind(widgetry::IFontFormatTarget* target);
    widgetry::IFontFormatTarget* Bound() const { return m_pTarget; }
    // Shows a run's format: face (the first entry when not listed), size (added when missing), the
    // three styles (bits 1 bold, 2 italic, 4 underline); with `apply` the colour too, and the whole
    // state goes to the selection.
    void SetFormat(int points, const std::wstring& face, COLORREF colour, int styles, BOOL apply);
    // The whole state as a character format on the selection (or as the default); nothing without a
    // face, a size or a bound control.
    void ApplyState(bool asDefault = false);

    // Enter in the sizes field.
    void OnSizeTyped();

    COLORREF m_clrText = RGB(255, 0, 0);
    bool m_bBold = false, m_bItalic = false, m_bUnderline = false, m_bBullets = false;
    int m_nAlignment = IDC_FONT_LEFT;  // the alignment button shown pressed; 0: none yet

    CWizFontsEnumerator m_fonts;
    CWizFontNamesComboBox m_cbNames;
    CWizFontSizesComboBox m_cbSizes;
    CWizFontScriptsComboBox m_cbScripts;
    CColorButton m_btnColor;
    // The small pictures, made with the window and freed with it.
    CImageList m_imageList;
    // Bold, Italic, Underline, the three alignments, Bullets, the two indents, the keyboard.
    CPngButton* Button(int id);
    std::vector<HWND> ButtonWindows() const;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    struct ButtonSlot;
    void MakeControls();
    void MakeImageList();
    void ReadTexts();
    void Command(int id, int notice);
    void ApplyChar(uint32_t mask, const osui::rich::CharFormat& format);
    void ApplyPara(uint32_t mask, const osui::rich::ParaFormat& format);
    void ChooseColour();
    void Toggle(int id, bool& state, uint32_t mask);
    void ShowToggle(int id, bool on);
    void Align(int id);
    void FocusEditor() const;
    bool OverLists(POINT screen) const;
    osui::rich::CharFormat StateFormat() const;
    static void* TextsReleased(void* dlg);
    static void* TextsChanged(void* dlg);

    widgetry::IFontFormatTarget* m_pTarget = nullptr;
    std::vector<std::unique_ptr<CPngButton>> m_buttons;
    HDC m_hButtonDC = nullptr, m_hButtonMemDC = nullptr;
};
