// What a window shows of the pixels in its picture: an ordinary window its picture over black, whatever
// the alpha says; a layered one without its colour key's pixels and scaled by its constant alpha.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "osui/Gdi.h"
#include "osui/Window.h"
#include "osui/WindowExtras.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using ComposedPixels = wbtesting::UiTest;

constexpr int kSide = 16;
constexpr uint32_t kKey = 0xFFFF00FFu;

// Premultiplied pixels of every kind: opaque, translucent, clear, the key, and colours over their alpha
// (which a picture drawn by hand can hold).
std::vector<uint32_t> Sample() {
    std::vector<uint32_t> pixels;
    const uint32_t alphas[] = {0, 1, 64, 127, 128, 200, 254, 255};
    for (uint32_t a : alphas)
        for (uint32_t c : {0u, a / 3, a / 2, a, 255u}) pixels.push_back(a << 24 | c << 16 | (a - a / 4) << 8 | c / 2);
    pixels.push_back(kKey);
    pixels.push_back(0x00FF00FFu);
    pixels.push_back(0xFEFF00FFu);
    pixels.resize(size_t(kSide) * kSide, 0x80402010u);
    return pixels;
}

HWND Popup(DWORD exStyle) {
    HWND w = CreateWindowExW(exStyle, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 40, 40, kSide, kSide, nullptr, 0, nullptr);
    EXPECT_NE(w, nullptr);
    return w;
}

}  // namespace

TEST_F(ComposedPixels, AnOrdinaryWindowShowsItsPictureOverBlack) {
    const std::vector<uint32_t> pixels = Sample();
    HWND w = Popup(0);
    RunUntilIdle();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSide;
    info.bmiHeader.biHeight = -kSide;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = GetDC(w);
    HDC memory = CreateCompatibleDC(dc);
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bits, nullptr);
    std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(dc, 0, 0, kSide, kSide, memory, 0, 0, SRCCOPY);
    std::fill_n(static_cast<uint32_t*>(bits), pixels.size(), 0u);
    BitBlt(memory, 0, 0, kSide, kSide, dc, 0, 0, SRCCOPY);
    // The picture holds the pixels as drawn, translucent ones too: what is shown is the composition.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits)));
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(w, dc);
    RunUntilIdle();

    const osui::Pixels shown = osui::GrabWindowPixels(w);
    ASSERT_EQ(shown.width, kSide);
    ASSERT_EQ(shown.height, kSide);
    // The toolkit's own blend of the picture over black is the reference.
    QImage expected(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::black);
    {
        QPainter p(&expected);
        p.drawImage(0, 0, QImage(reinterpret_cast<const uchar*>(pixels.data()), kSide, kSide, kSide * 4,
                                 QImage::Format_ARGB32_Premultiplied));
    }
    int wrong = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) wrong += shown.At(x, y) != expected.pixel(x, y);
    EXPECT_EQ(wrong, 0);
    DestroyWindow(w);
}

TEST_F(ComposedPixels, ALayeredWindowDropsItsKeyAndScalesEveryChannelByItsAlpha) {
    const std::vector<uint32_t> pixels = Sample();
    for (BYTE alpha : {BYTE(255), BYTE(200), BYTE(1), BYTE(0)}) {
        HWND w = Popup(WS_EX_LAYERED);
        osui::Pixels picture;
        picture.width = kSide;
        picture.height = kSide;
        picture.argb = pixels;
        SIZE size{kSide, kSide};
        POINT at{40, 40};
        ASSERT_TRUE(osui::UpdateLayeredWindowPixels(w, &at, &size, picture, POINT{0, 0}, RGB(255, 0, 255), alpha,
                                                    ULW_ALPHA | ULW_COLORKEY));
        RunUntilIdle();
        const osui::Pixels shown = osui::GrabWindowPixels(w);
        ASSERT_EQ(shown.width, kSide);
        int wrong = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t px = pixels[i];
            uint32_t want = 0;
            if (px != kKey)
                for (int shift = 0; shift < 32; shift += 8) want |= ((px >> shift & 0xFF) * alpha / 255) << shift;
            wrong += shown.argb[i] != want;
        }
        EXPECT_EQ(wrong, 0) << "constant alpha " << int(alpha);
        DestroyWindow(w);
    }
}
