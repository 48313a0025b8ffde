#pragma once
// The main window: shows the board, hands the mouse to it, and offers every command through a popup
// menu (right button) and a few keys.
#include "Board.h"
#include "osui/Window.h"

class BoardWindow : public CWnd {
public:
    explicit BoardWindow(Board& board) : board_(board) {}
    bool Open(int width, int height, bool visible);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnRButtonUp(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void RunCommand(UINT id);
    void AskAndOpen();
    void AskAndSave();
    void AskColour();

    Board& board_;
};

// The one place for message boxes until the suite's own box exists: the os/ui box.
int ShowMessage(HWND owner, const wchar_t* text, UINT flags);
