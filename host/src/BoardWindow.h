#pragma once
// The main window: shows the board, hands the mouse to it, and offers every command through a popup
// menu (right button) and a few keys.
#include <optional>
#include <string>
#include <vector>

#include "Board.h"
#include "Response.h"
#include "Tools.h"
#include "osui/Window.h"

// One entry of a popup menu; a null label is a separator.
struct MenuEntry {
    UINT id;
    const wchar_t* label;
};

// A pen or shape kind of the menus; `arrow`: a line with an arrow at its end, through the drawing
// settings.
struct DrawKind {
    const wchar_t* type;
    const wchar_t* subType;
    const wchar_t* label;
    bool arrow;
};

class BoardWindow : public CWnd {
public:
    BoardWindow(Board& board, Response& response, Tools& tools) : board_(board), response_(response), tools_(tools) {}
    // `board`: a borderless window over the whole screen from its origin, so that the board's points
    // are screen points (the teaching tools hand the engine screen points).
    bool Open(int width, int height, bool visible, bool board);
    // Opens the right-button menu and chooses, menu after menu, the entries with these labels (key hints
    // left out), as a person would; false with the reason when an entry is missing or refused.
    bool ChooseFromMenu(const std::vector<std::wstring>& path, std::wstring& problem);
    // Whether the entry the labels lead to carries a check mark in the right-button menu.
    bool EntryChecked(const std::vector<std::wstring>& path) const;
    // Before the document on the board is left or replaced: nothing to ask when it is unchanged, else
    // "The document has changes. Save them first?" (Yes saves it, and stays when that fails or is
    // cancelled; No leaves it; Cancel stays). False when the person stays with the document.
    bool AskToSave();

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnRButtonUp(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnClose() override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void RunCommand(UINT id);
    void Quit();
    std::optional<std::wstring> AskForPicture(const wchar_t* title);
    void AskAndInsertPicture();
    void AskAndInsertMedia();
    void AskAndSetBackgroundPicture();
    void AskAndShow();
    UINT Popup(const std::vector<MenuEntry>& entries);  // the chosen id, 0 for none
    HMENU MakeMenu(const std::vector<MenuEntry>& entries) const;
    bool Current(UINT id) const;
    void ChooseKind(const DrawKind& kind);
    void AskAndOpen(const wchar_t* title, const wchar_t* filter);
    bool AskAndSave();  // false when not saved
    void AskAndExport(const wchar_t* title, const wchar_t* filter, const wchar_t* extension);
    void AskColour();

    Board& board_;
    Response& response_;
    Tools& tools_;
    POINT menuAt_{0, 0};                             // where the right button opened the menu
    bool hostMenuOnly_ = false;                      // a right click opens the host's menu, not an object's
    int32_t objectsBeforeClick_ = 0;                 // the page's objects before the last left press
};

// AskToSave of the host's window, the one place every way of replacing the document asks (Open, New,
// Import, a document handed over by the resource browser, Quit); true without a window.
bool LeaveDocument();

// EntryChecked of the host's window; false without one.
bool MenuEntryChecked(const std::vector<std::wstring>& path);

// The one place for message boxes until the suite's own box exists: the os/ui box.
int ShowMessage(HWND owner, const wchar_t* text, UINT flags);
