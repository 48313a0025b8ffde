#pragma once
// The main window: shows the board, hands the mouse to it, and offers every command through a popup
// menu (right button) and a few keys.
#include "Board.h"
#include "Response.h"
#include "osui/Window.h"

class BoardWindow : public CWnd {
public:
    BoardWindow(Board& board, Response& response) : board_(board), response_(response) {}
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
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void RunCommand(UINT id);
    void AskAndOpen();
    void AskAndSave();
    void AskColour();

    Board& board_;
    Response& response_;
};

// The one place for message boxes until the suite's own box exists: the os/ui box.
int ShowMessage(HWND owner, const wchar_t* text, UINT flags);
