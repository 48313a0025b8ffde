/*
 * Paints a face picture on a white child window and turns clicks on two fixed areas of it into
 * commands for the parent. CreateBar loads the face before the window exists, so the first paint
 * has it. Painting and clicking share no geometry: the face is stretched to its own size, while
 * ButtonAt tests the rectangles of ButtonRect for presses, releases and hovering. The destructor
 * deletes both bitmaps the bar owns.
 */
#include "TrueColorToolBar.h"

#include "LibraryPictures.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/Controls.h"
#include "osui/Image.h"
#include "osui/Input.h"
#include "snapframe/CatchScreenDlg.h"

namespace {

// Multiplies the colour channels by alpha, rounded, so the face can be alpha-blended.
HBITMAP Premultiplied(CImage& image) {
    if (image.IsNull()) return nullptr;
    // Only a 32-bit picture carries alpha; others are handed on unchanged.
    if (image.GetBPP() == 32) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            auto* px = static_cast<uint8_t*>(image.GetPixelAddress(0, y));
            // Adding 127 rounds to nearest: 101 at alpha 128 gives 51, where plain division would
            // give 50.
            for (int x = 0; x < image.GetWidth(); ++x, px += 4)
                for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>((px[c] * px[3] + 127) / 255);
        }
    }
    // The caller now owns the bitmap and has to delete it.
    return image.Detach();
}

}  // namespace

CTrueColorToolBar::~CTrueColorToolBar() {
    if (m_face) DeleteObject(m_face);
    if (m_buttons) DeleteObject(m_buttons);
}

BOOL CTrueColorToolBar::CreateBar(HWND parent) {
    LoadFace();
    const RECT rect{0, 0, 110, 46};
    return CreateEx(0, L"CWnd", L"", WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(parent), kControlId);
}

void CTrueColorToolBar::LoadFace() {
    std::string bytes;
    CImage face;
    if (snapframe::LibraryPicture(4018, "PNG", bytes)) face.LoadFromMemory(bytes.data(), bytes.size());
    // A skin may put its own face beside the program; the program folder, never the current one.
    CImage skin;
    const std::wstring skinPath = os::FromUtf8(os::ProgramFolder() + "/Res/2ok.png");
    // Zero means success here. A skin that loads replaces the built-in picture; otherwise the one
    // loaded above is used.
    if (skin.Load(skinPath.c_str()) == 0) {
        m_face = Premultiplied(skin);
        m_faceFromFile = true;
        return;
    }
    m_face = Premultiplied(face);
}

// Every non-zero id must load and have a width divisible by buttonWidth, or the answer is FALSE,
// but only the normal picture is kept. One failure does not stop the rest from being tried.
BOOL CTrueColorToolBar::LoadTrueColorToolBar(int buttonWidth, UINT normal, UINT hot, UINT disabled) {
    BOOL all = TRUE;
    for (UINT id : {normal, hot, disabled}) {
        if (!id) continue;
        std::string bytes;
        CImage image;
        if (!snapframe::LibraryPicture(id, "BITMAP", bytes) || image.LoadFromMemory(bytes.data(), bytes.size()) != 0 ||
            buttonWidth <= 0 || image.GetWidth() % buttonWidth != 0) {
            all = FALSE;
            continue;
        }
        if (id == normal) {
            if (m_buttons) DeleteObject(m_buttons);
            m_buttons = image.Detach();
        }
    }
    return all;
}

// Button 0 covers x from 4 to 50 and button 1 from 50 to 96, both with y from 4 to 31; right and
// bottom are excluded.
RECT CTrueColorToolBar::ButtonRect(int index) {
    const int left = 4 + index * kButtonWidth;
    return RECT{left, 4, left + kButtonWidth, 4 + kButtonHeight};
}

int CTrueColorToolBar::ButtonAt(POINT pt) const {
    for (int i = 0; i < 2; ++i) {
        const RECT r = ButtonRect(i);
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return i;
    }
    return -1;
}

// Reports the background as erased, because OnPaint fills the whole client area itself.
BOOL CTrueColorToolBar::OnEraseBkgnd(HDC) { return TRUE; }

void CTrueColorToolBar::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(&client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (m_face) {
        BITMAP info{};
        GetObjectW(m_face, sizeof(info), &info);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, m_face);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, 0, 0, kFaceWidth, kFaceHeight, memory, 0, 0, info.bmWidth, info.bmHeight, blend);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(m_hWnd, &ps);
}

void CTrueColorToolBar::OnLButtonDown(UINT, POINT pt) {
    m_pressed = ButtonAt(pt);
    // With the capture the release arrives here even if the pointer has left the bar.
    if (m_pressed >= 0) SetCapture();
}

void CTrueColorToolBar::OnLButtonUp(UINT, POINT pt) {
    const int pressed = m_pressed;
    // The pressed state and the capture are cleared before the command is sent, so the bar is at
    // rest whatever the parent does with it. Releasing over another spot than the one pressed
    // sends nothing.
    m_pressed = -1;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    if (pressed >= 0 && ButtonAt(pt) == pressed)
        ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, kCommands[pressed], reinterpret_cast<LPARAM>(m_hWnd));
}

// Moves go no further than the bar; they only bring up the tooltip of the button under the pointer.
void CTrueColorToolBar::OnMouseMove(UINT, POINT pt) {
    const int hover = ButtonAt(pt);
    if (hover == m_hover) return;
    m_hover = hover;
    if (hover < 0) {
        if (osui::TooltipOwner() == m_hWnd) osui::HideTooltip();
        return;
    }
    POINT below{pt.x, ButtonRect(hover).bottom + 2};
    ClientToScreen(&below);
    osui::ShowTooltip(m_hWnd, CaptureTooltip(kCommands[hover]), below);
    // A leave notice is delivered once per request, so it is asked for again each time a button is
    // entered.
    TRACKMOUSEEVENT leave{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    TrackMouseEvent(&leave);
}

void CTrueColorToolBar::OnMouseLeave() {
    // Forgetting the button lets its tooltip appear again when the pointer comes back to it.
    m_hover = -1;
    if (osui::TooltipOwner() == m_hWnd) osui::HideTooltip();
}
void CTrueColorToolBar::OnKeyDown(UINT, UINT, UINT) {}
