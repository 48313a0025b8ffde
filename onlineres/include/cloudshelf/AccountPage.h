#pragma once
// What the account and upload pages share: run modally over their page frame with the library's
// resources current, buttons from records, button clicks as actions, Return as the page's main action,
// Escape and Alt+F4 kept from closing the page, and Exit (hide the frame, cancel).
#include <string>
#include <vector>

#include "cloudshelf/ProgressWindows.h"
#include "osui/Dialogs.h"
#include "widgetry/ButtonList.h"

class CShelfbayDlg;

inline constexpr int kPageExitId = 1010;
// What the records hold: names 20 bytes and e-mail addresses 50 in code page 936, passwords 6 to 16.
inline constexpr size_t kLoginNameBytes = 20, kPasswordMinBytes = 6, kPasswordMaxBytes = 16, kEmailBytes = 50;

// A secret's first refusal: its hint key when empty or showing the hint, "" when longer than `maxBytes`
// (told nothing), "PWLenLess" under `minChars`, "HaveChinese" when a character takes more than one byte,
// "HaveILegal" for a character outside the password set (when `checkChars`); null when it passes.
WB_EXPORT const wchar_t* SecretRefusal(const std::wstring& text, const std::wstring& hint, const wchar_t* hintKey,
                                       size_t maxBytes, size_t minChars, bool checkChars);
// A text that must be there and fit its record: the hint key, "" when too long, or null.
WB_EXPORT const wchar_t* FieldRefusal(const std::wstring& text, const std::wstring& hint, const wchar_t* hintKey,
                                      size_t maxBytes);

// A text a page paints on its background: `DrawMenuText`'s kind (12 bold title, 13 regular far-aligned).
struct PageText {
    std::wstring text;
    float x = 0, y = 0, width = 0, height = 0;
    float size = 20;
    std::wstring face = L"Tahoma";
    int kind = 12;
};
// How a page paints its background: filled with its dialog colour (black, the colour key, lets the
// page frame show through), the frame's picture copied (12, 12)-(294, 363) with black transparent, then
// its texts.
struct PageLook {
    bool colourKeyed = true;  // a layered window, black transparent
    bool copiesFrame = false;
    COLORREF fill = RGB(0, 0, 0);
    std::vector<PageText> texts;
};

class WB_EXPORT CAccountPage : public CDialogEx, public IFramePage {
public:
    explicit CAccountPage(UINT templateId) : CDialogEx(templateId) {}
    ~CAccountPage() override;

    intptr_t RunPage(HBITMAP frameBackground, int originX, int originY) override;
    virtual void RunAction(int id) = 0;
    BOOL PreTranslateMessage(MSG* msg) override;

    CShelfbayDlg* m_pShelf = nullptr;
    CParentDlg* m_pFrame = nullptr;
    BtnInfoList m_records;
    PngButtonList m_buttons;
    HBITMAP m_hBackground = nullptr;
    HDC m_hMemDC = nullptr;
    // The page's own DC, kept while its buttons paint into it (a released one draws nothing).
    HDC m_hWndDC = nullptr;
    HWND m_hDcWindow = nullptr;
    int m_nX = 0, m_nY = 0;

protected:
    // The action of Return (none: 0).
    virtual int ReturnAction() const = 0;
    // What the page paints under its controls.
    virtual PageLook Look() const = 0;
    BOOL OnEraseBkgnd(HDC dc) override;
    // The face for the resource window's language: Arial for English (0x409), else Tahoma.
    std::wstring LanguageFace() const;
    bool English() const;
    // Replaces the buttons of a previous opening and moves the page over its frame.
    void StartPage(BtnInfoList records, int width, int height);
    void LabelButtons();
    void ReleaseWindowDC();
    // Hides the frame and cancels the page.
    void ExitPage();
    std::wstring Text(const wchar_t* key) const;
    void Tell(const std::wstring& text) const;
    // Tells the text of a refusal's key; "" tells nothing.
    void TellRefusal(const wchar_t* key) const;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// Overwrites a typed secret before its memory is given back.
WB_EXPORT void OverwriteSecret(std::wstring& secret);

// Registers a page template once (WS_POPUP, 306 × 374) with its controls for the program and this library.
WB_EXPORT void RegisterPageTemplate(UINT id, std::vector<DialogControl> controls);
