#include "BoardWindow.h"

#include <string>

#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Menus.h"
#include "widgetry/MsgBox.h"

namespace {

struct Kind {
    const wchar_t* type;
    const wchar_t* subType;
    const wchar_t* label;
};

// Shapes appear as the factory learns them; a kind it does not make answers with a message.
constexpr Kind kKinds[] = {
    {L"pen", L"normalpen", L"Pen"},         {L"pen", L"transparentpen", L"Highlighter"},
    {L"pen", L"flatpen", L"Flat pen"},      {L"pen", L"brushpen", L"Brush pen"},
    {L"shape", L"beeline", L"Line"},        {L"shape", L"arrowline", L"Arrow"},
    {L"shape", L"rectangle", L"Rectangle"}, {L"shape", L"ellipse", L"Ellipse"},
    {L"shape", L"triangle", L"Triangle"},
};
constexpr float kWidths[] = {2, 5, 10, 20};

enum : UINT {
    kUndo = 1,
    kRedo,
    kNewPage,
    kNextPage,
    kPreviousPage,
    kNewDocument,
    kOpen,
    kSave,
    kColour,
    kQuit,
    kFirstKind = 100,
    kFirstWidth = 200,
};

const wchar_t kFilter[] = L"Whiteboard documents|*.wbd|All files|*.*";

}  // namespace

// The suite's own skinned box: centred on the screen, modal to the host window, the same flags and answers.
int ShowMessage(HWND, const wchar_t* text, UINT flags) { return QvMessageBox(text, L"Whiteboard", flags); }

bool BoardWindow::Open(int width, int height, bool visible) {
    const RECT rect{0, 0, width, height};
    if (!CreateEx(0, nullptr, L"Whiteboard", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), rect, nullptr,
                  0))
        return false;
    osui::SetHostWindow(m_hWnd);
    return true;
}

void BoardWindow::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    const HDC picture = board_.PictureDc();
    if (dc && picture) {
        const SIZE size = board_.PictureSize();
        BitBlt(dc, 0, 0, size.cx, size.cy, picture, 0, 0, SRCCOPY);
    }
    EndPaint(m_hWnd, &ps);
}

void BoardWindow::OnLButtonDown(UINT, POINT pt) {
    SetCapture();
    board_.PointerDown(pt.x, pt.y);
    Invalidate(FALSE);
}

void BoardWindow::OnMouseMove(UINT, POINT pt) {
    board_.PointerMove(pt.x, pt.y);
    Invalidate(FALSE);
}

void BoardWindow::OnLButtonUp(UINT, POINT pt) {
    board_.PointerUp(pt.x, pt.y);
    ReleaseCapture();
    Invalidate(FALSE);
}

void BoardWindow::OnRButtonUp(UINT, POINT pt) {
    HMENU kinds = CreatePopupMenu();
    for (UINT i = 0; i < std::size(kKinds); ++i)
        AppendMenuW(kinds, MF_STRING, kFirstKind + i, kKinds[i].label);
    HMENU widths = CreatePopupMenu();
    for (UINT i = 0; i < std::size(kWidths); ++i)
        AppendMenuW(widths, MF_STRING, kFirstWidth + i, std::to_wstring(int(kWidths[i])).c_str());
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<uintptr_t>(kinds), L"Pen or shape");
    AppendMenuW(menu, MF_STRING, kColour, L"Colour…");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<uintptr_t>(widths), L"Width");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kUndo, L"Undo\tCtrl+Z");
    AppendMenuW(menu, MF_STRING, kRedo, L"Redo\tCtrl+Y");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kNewPage, L"New page\tCtrl+Enter");
    AppendMenuW(menu, MF_STRING, kPreviousPage, L"Previous page\tPage Up");
    AppendMenuW(menu, MF_STRING, kNextPage, L"Next page\tPage Down");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kNewDocument, L"New\tCtrl+N");
    AppendMenuW(menu, MF_STRING, kOpen, L"Open…\tCtrl+O");
    AppendMenuW(menu, MF_STRING, kSave, L"Save…\tCtrl+S");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kQuit, L"Quit");
    POINT screen = pt;
    ClientToScreen(&screen);
    const UINT chosen =
        UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr));
    DestroyMenu(menu);
    if (chosen) RunCommand(chosen);
}

void BoardWindow::OnKeyDown(UINT vk, UINT, UINT) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (vk == VK_PRIOR) return RunCommand(kPreviousPage);
    if (vk == VK_NEXT) return RunCommand(kNextPage);
    if (!control) return;
    switch (vk) {
        case 'Z':
            return RunCommand(kUndo);
        case 'Y':
            return RunCommand(kRedo);
        case 'N':
            return RunCommand(kNewDocument);
        case 'O':
            return RunCommand(kOpen);
        case 'S':
            return RunCommand(kSave);
        case VK_RETURN:
            return RunCommand(kNewPage);
        default:
            return;
    }
}

void BoardWindow::RunCommand(UINT id) {
    if (id >= kFirstKind && id < kFirstKind + std::size(kKinds)) {
        const Kind& kind = kKinds[id - kFirstKind];
        if (!board_.SetKind(kind.type, kind.subType))
            ShowMessage(m_hWnd, (std::wstring(kind.label) + L": not available yet").c_str(),
                        MB_OK | MB_ICONWARNING);
        return;
    }
    if (id >= kFirstWidth && id < kFirstWidth + std::size(kWidths))
        return board_.SetWidth(kWidths[id - kFirstWidth]);
    switch (id) {
        case kUndo:
            board_.Undo();
            break;
        case kRedo:
            board_.Redo();
            break;
        case kNewPage:
            board_.NewPage();
            break;
        case kNextPage:
            board_.TurnPage(+1);
            break;
        case kPreviousPage:
            board_.TurnPage(-1);
            break;
        case kNewDocument:
            board_.NewDocument();
            break;
        case kOpen:
            AskAndOpen();
            break;
        case kSave:
            AskAndSave();
            break;
        case kColour:
            AskColour();
            break;
        case kQuit:
            DestroyWindow();
            return;
        default:
            return;
    }
    Invalidate(FALSE);
}

void BoardWindow::AskAndOpen() {
    osui::FileDialogRequest request;
    request.title = L"Open";
    request.filter = kFilter;
    const auto path = osui::ShowFileDialog(m_hWnd, request);
    if (path && !board_.Open(*path))
        ShowMessage(m_hWnd, L"The document could not be opened.", MB_OK | MB_ICONERROR);
}

void BoardWindow::AskAndSave() {
    osui::FileDialogRequest request;
    request.save = true;
    request.title = L"Save";
    request.filter = kFilter;
    request.defaultExtension = L"wbd";
    const auto path = osui::ShowFileDialog(m_hWnd, request);
    if (path && !board_.Save(*path))
        ShowMessage(m_hWnd, L"The document could not be saved.", MB_OK | MB_ICONERROR);
}

void BoardWindow::AskColour() {
    const auto colour = osui::ShowColorDialog(m_hWnd, RGB(0, 0, 0));
    // COLORREF is 0x00BBGGRR; the settings take 0xRRGGBB.
    if (colour)
        board_.SetColour((uint32_t(GetRValue(*colour)) << 16) | (uint32_t(GetGValue(*colour)) << 8) |
                         GetBValue(*colour));
}

void BoardWindow::OnClose() {
    DestroyWindow();
}

void BoardWindow::OnDestroy() {
    PostQuitMessage(0);
}
