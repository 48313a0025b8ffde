#pragma once
// The fixture of the widgetry tests: the window test kit with the suite's picture pack and English texts,
// and a layered parent window whose whole picture lives in one memory DC, as the floating bars keep it.
#include <memory>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/Gdi.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace widgetry_test {

class WidgetryTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
        ReInitTextModule(1033);
    }
    void TearDown() override {
        artbank::EndPictureModule();
        UiTest::TearDown();
    }
};

// A solid, opaque picture (premultiplied 32-bit DIB) of one colour 0xRRGGBB.
inline HBITMAP SolidBitmap(int width, int height, uint32_t rgb) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) px[i] = 0xFF000000u | rgb;
    return bitmap;
}

// A layered popup that paints nothing itself: its picture is what the buttons push.
class LayerHost : public CWnd {
public:
    LayerHost(int x, int y, int width, int height, uint32_t backgroundRgb) {
        const RECT rect{x, y, x + width, y + height};
        CreateEx(WS_EX_LAYERED, nullptr, L"host", WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
        HDC dc = GetDC(m_hWnd);
        memoryDc = CreateCompatibleDC(dc);
        picture = CreateCompatibleBitmap(dc, width, height);
        SelectObject(memoryDc, picture);
        ReleaseDC(m_hWnd, dc);
        background = SolidBitmap(width, height, backgroundRgb);
        HDC temp = CreateCompatibleDC(memoryDc);
        HGDIOBJ old = SelectObject(temp, background);
        BitBlt(memoryDc, 0, 0, width, height, temp, 0, 0, SRCCOPY);
        SelectObject(temp, old);
        DeleteDC(temp);
    }
    ~LayerHost() override {
        DestroyWindow();
        DeleteDC(memoryDc);
        DeleteObject(picture);
        DeleteObject(background);
    }
    HDC memoryDc = nullptr;
    HBITMAP picture = nullptr;
    HBITMAP background = nullptr;

protected:
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnPaint() override {
        PAINTSTRUCT ps{};
        BeginPaint(m_hWnd, &ps);
        EndPaint(m_hWnd, &ps);
    }
};

inline uint8_t Red(uint32_t argb) {
    return uint8_t(argb >> 16);
}
inline uint8_t Green(uint32_t argb) {
    return uint8_t(argb >> 8);
}
inline uint8_t Blue(uint32_t argb) {
    return uint8_t(argb);
}
inline uint8_t Alpha(uint32_t argb) {
    return uint8_t(argb >> 24);
}

}  // namespace widgetry_test
