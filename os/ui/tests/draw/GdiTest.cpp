// GDI-style drawing on memory DCs: handles, blits, alpha blending, colour keys, XOR, arcs, text, regions.
#include <QImage>
#include <cstring>

#include "DrawFixture.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"

using drawtest::AreaNear;
using drawtest::Canvas;

namespace {

// Canvas words keep red in bits 16 to 23, while RGB() puts red in the lowest byte. kRed is
// 0xFFFF0000 but RGB(255, 0, 0) is 0x000000FF, so use these for canvas pixels and RGB() for GDI
// calls.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u,
                   kBlue = 0xFF0000FFu;

TEST(GdiHandles, StaleAndWrongKindHandlesAreRefused) {
    drawtest::EnsureApp();
    // Counted before the first creation, so the comparison at the end shows whether the pen, the
    // brush and the DC have all been released, and whether the refused deletions left the count
    // alone.
    size_t before = osui::LiveGdiObjectCount();
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    EXPECT_EQ(DeleteObject(pen), TRUE);
    EXPECT_EQ(DeleteObject(pen), FALSE);  // stale
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(brush), brush), nullptr);  // a brush is no DC
    EXPECT_EQ(DeleteObject(dc), FALSE);                                     // DCs go through DeleteDC
    EXPECT_EQ(DeleteObject(GetStockObject(WHITE_BRUSH)), TRUE);             // stock objects stay
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteDC(dc), FALSE);
    EXPECT_EQ(osui::LiveGdiObjectCount(), before);
}

TEST(GdiHandles, SelectReturnsPreviousAndSaveRestoreKeepsState) {
    Canvas c(10, 10);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc(), red);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    SetTextColor(c.dc(), RGB(1, 1, 1));
    // The first save on a fresh DC is level 1. Restoring -1 goes back to the most recent save and
    // removes it, which is why asking for level 1 afterwards fails.
    int level = SaveDC(c.dc());
    EXPECT_EQ(level, 1);
    SelectObject(c.dc(), GetStockObject(WHITE_PEN));
    SetTextColor(c.dc(), RGB(9, 9, 9));
    EXPECT_EQ(RestoreDC(c.dc(), -1), TRUE);
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), red);
    EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 1, 1));
    EXPECT_EQ(RestoreDC(c.dc(), 1), FALSE);  // already restored
    // The pen is taken out of the DC before it is deleted, as GDI expects of objects that are
    // still selected.
    SelectObject(c.dc(), old);
    DeleteObject(red);
}

TEST(GdiHandles, DeletingASelectedBitmapKeepsTheDcSafe) {
    drawtest::EnsureApp();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(nullptr, 4, 4);
    SelectObject(dc, bm);
    // The bitmap is still selected here. The deletion reports success, yet the DC has to go on
    // painting and reading back the pixels, so the fill and GetPixel below must not depend on the
    // handle being live.
    EXPECT_EQ(DeleteObject(bm), TRUE);
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    DeleteDC(dc);
}

TEST(GdiPixels, SetAndGetPixelInsideAndOutside) {
    Canvas c(8, 8, kBlack);
    EXPECT_EQ(SetPixel(c.dc(), 2, 3, RGB(10, 20, 30)), RGB(10, 20, 30));
    // 10, 20 and 30 are 0x0A, 0x14 and 0x1E. The colour given to SetPixel carries no alpha, so
    // this also checks that the stored pixel comes out opaque.
    EXPECT_EQ(c.at(2, 3), 0xFF0A141Eu);
    EXPECT_EQ(GetPixel(c.dc(), 2, 3), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(c.dc(), 8, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc(), -1, 0), CLR_INVALID);
}

TEST(GdiPixels, BottomUpDibSectionStoresTheLastRowFirst) {
    drawtest::EnsureApp();
    BITMAPINFO info{};
    // The fields are size, width, height, planes and bit count. The positive height of 3 asks for
    // bottom-up rows, unlike the negative one Canvas uses.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bm);
    SetPixel(dc, 1, 0, RGB(255, 0, 0));  // top row of the picture
    auto* px = static_cast<uint32_t*>(bits);
    // Picture row y is stored at row 2 - y, so pixel (1, 0) is word 2 * 4 + 1 = 9. The mask drops
    // the alpha byte, which is not under test here.
    EXPECT_EQ(px[2 * 4 + 1] & 0xFFFFFF, 0xFF0000u);  // is the last row in memory
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
    // A clip in DC coordinates keeps its place on the picture.
    IntersectClipRect(dc, 0, 0, 4, 1);
    // The rectangle covers the whole picture, so only the clip to row 0 can keep the fill off the
    // other rows. A clip applied to memory rows instead of picture rows would whiten px[0].
    RECT all{0, 0, 4, 3};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(px[2 * 4 + 3], 0xFFFFFFFFu);  // top row, stored last
    EXPECT_EQ(px[0], 0u);                   // bottom row untouched
    // Row 2 lies inside the bitmap but outside the clip, and GetPixel refuses such a point too.
    EXPECT_EQ(GetPixel(dc, 0, 2), CLR_INVALID);
    DeleteDC(dc);
    DeleteObject(bm);
}

TEST(GdiBlit, CopyAndClip) {
    Canvas src(20, 20, kRed);
    // Two colours show that the columns keep their order. Blitted to x = 5, source columns 0 to 9
    // land on 5 to 14 in red and columns 10 to 19 on 15 to 24 in blue.
    src.fill(RECT{10, 0, 20, 20}, kBlue);
    Canvas dst(40, 40, kWhite);
    EXPECT_EQ(BitBlt(dst.dc(), 5, 5, 20, 20, src.dc(), 0, 0, SRCCOPY), TRUE);
    EXPECT_TRUE(AreaNear(dst, {5, 5, 15, 25}, kRed, 0));
    EXPECT_TRUE(AreaNear(dst, {15, 5, 25, 25}, kBlue, 0));
    EXPECT_TRUE(AreaNear(dst, {0, 0, 40, 5}, kWhite, 0));
    HRGN clip = CreateRectRgn(0, 0, 10, 40);
    SelectClipRgn(dst.dc(), clip);
    // This writes the pixels directly, so it resets the whole canvas although a clip is selected.
    // The white expected right of x = 10 is therefore fresh and not left over from the first blit.
    dst.fill(kWhite);
    BitBlt(dst.dc(), 0, 0, 20, 20, src.dc(), 0, 0, SRCCOPY);
    EXPECT_TRUE(AreaNear(dst, {0, 0, 10, 20}, kRed, 0));
    EXPECT_TRUE(AreaNear(dst, {10, 0, 20, 20}, kWhite, 0));
    // A null region removes the clip from the DC before the region itself is deleted.
    SelectClipRgn(dst.dc(), nullptr);
    DeleteObject(clip);
}

TEST(GdiBlit, StretchModes) {
    Canvas src(2, 1, kBlack);
    src.at(1, 0) = kWhite;
    struct Case {
        int mode;
        bool expectGrey;
    } cases[] = {{COLORONCOLOR, false}, {HALFTONE, true}};
    // Each of the two source pixels spreads over four destination pixels. COLORONCOLOR repeats
    // them, giving only black and white, while HALFTONE has to blend some values in between; in
    // both modes the outermost pixels keep their pure colour.
    for (const Case& k : cases) {
        Canvas dst(8, 1, kRed);
        SetStretchBltMode(dst.dc(), k.mode);
        ASSERT_EQ(StretchBlt(dst.dc(), 0, 0, 8, 1, src.dc(), 0, 0, 2, 1, SRCCOPY), TRUE);
        EXPECT_EQ(dst.at(0, 0), kBlack) << k.mode;
        EXPECT_EQ(dst.at(7, 0), kWhite) << k.mode;
        bool grey = false;
        for (int x = 0; x < 8; ++x) {
            uint32_t g = dst.at(x, 0) & 0xFF;
            // For greys one channel is enough. The margins of 20 and 235 keep small rounding
            // differences at black and white from counting as blended.
            grey |= g > 20 && g < 235;
        }
        EXPECT_EQ(grey, k.expectGrey) << k.mode;
    }
}

TEST(GdiBlit, AlphaBlendOfPremultipliedPngOverKnownBackground) {
    drawtest::EnsureApp();
    // Left half red at alpha 128, right half transparent, written as an ordinary (straight) PNG.
    QImage png(20, 10, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) png.setPixel(x, y, qRgba(255, 0, 0, 128));
    }
    std::string file = drawtest::TempPath("half.png");
    ASSERT_TRUE(png.save(QString::fromStdString(file), "PNG"));
    std::wstring wfile(file.begin(), file.end());
    osui::gfx::Bitmap image(wfile.c_str());
    ASSERT_EQ(image.GetLastStatus(), osui::gfx::Ok);
    EXPECT_EQ(image.GetPixelFormat(), osui::gfx::PixelFormat32bppARGB);
    HBITMAP premultiplied = nullptr;
    // AC_SRC_ALPHA expects colours already multiplied by alpha, whereas the PNG holds straight
    // ones. The red at alpha 128 has to arrive here as red 128, not 255.
    ASSERT_EQ(image.GetHBITMAP(osui::gfx::Color{0}, &premultiplied), osui::gfx::Ok);
    HDC src = CreateCompatibleDC(nullptr);
    SelectObject(src, premultiplied);
    struct Case {
        BYTE constant;
        uint32_t left;
    } cases[] = {{255, 0xFF807F00u}, {128, 0xFF40BF00u}};
    // With constant 255 the result is red 128 and green 255 - 128 = 127, or 0x80 and 0x7F.
    // Constant 128 scales the source alpha and red to about 64, leaving green 255 - 64 = 191, or
    // 0x40 and 0xBF. The sample boxes stay a pixel away from the edge between the halves.
    for (const Case& k : cases) {
        Canvas dst(20, 10, kGreen);
        BLENDFUNCTION bf{AC_SRC_OVER, 0, k.constant, AC_SRC_ALPHA};
        ASSERT_EQ(AlphaBlend(dst.dc(), 0, 0, 20, 10, src, 0, 0, 20, 10, bf), TRUE);
        EXPECT_TRUE(AreaNear(dst, {1, 1, 9, 9}, k.left, 3)) << int(k.constant);
        EXPECT_TRUE(AreaNear(dst, {11, 1, 19, 9}, kGreen, 1)) << int(k.constant);
    }
    // Without per-pixel alpha the transparent half covers the background too.
    Canvas dst(20, 10, kGreen);
    // The last field is 0, so the source alpha is ignored and the colours are copied at full
    // strength. Transparent premultiplied pixels have zero colour, hence black; kBlack also
    // demands that the destination ends up opaque.
    BLENDFUNCTION opaque{AC_SRC_OVER, 0, 255, 0};
    AlphaBlend(dst.dc(), 0, 0, 20, 10, src, 0, 0, 20, 10, opaque);
    EXPECT_TRUE(AreaNear(dst, {11, 1, 19, 9}, kBlack, 1));
    // A source rectangle outside the picture is refused.
    EXPECT_EQ(AlphaBlend(dst.dc(), 0, 0, 20, 10, src, 5, 0, 20, 10, opaque), FALSE);
    // The DC goes first, so the bitmap is no longer selected anywhere when it is deleted.
    DeleteDC(src);
    DeleteObject(premultiplied);
}

TEST(GdiBlit, TransparentBlitSkipsTheColourKey) {
    Canvas sprite(10, 10, 0xFFFF00FFu);
    sprite.fill(RECT{3, 3, 7, 7}, kBlack);
    Canvas dst(20, 20, kWhite);
    // The black square at 3 to 7 doubles to 6 to 14. The white check stops at row 5 and the black
    // one covers 7 to 13, so both stay a pixel clear of the scaled edge.
    ASSERT_EQ(TransparentBlt(dst.dc(), 0, 0, 20, 20, sprite.dc(), 0, 0, 10, 10, RGB(255, 0, 255)), TRUE);
    EXPECT_TRUE(AreaNear(dst, {0, 0, 20, 5}, kWhite, 0));
    EXPECT_TRUE(AreaNear(dst, {7, 7, 13, 13}, kBlack, 0));  // scaled by two
}

TEST(GdiBlit, MonochromeMaskWithAndAndPaint) {
    Canvas sprite(10, 10, 0xFFFF00FFu);
    sprite.fill(RECT{2, 2, 8, 8}, kRed);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(10, 10, 1, 1, nullptr);
    SelectObject(maskDc, mask);
    // A blit from colour to monochrome turns pixels of the source DC's background colour white and
    // the others black. The key therefore has to be set on the sprite's DC, before the blit.
    SetBkColor(sprite.dc(), RGB(255, 0, 255));
    BitBlt(maskDc, 0, 0, 10, 10, sprite.dc(), 0, 0, SRCCOPY);  // key colour -> white
    EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(maskDc, 5, 5), RGB(0, 0, 0));
    // The mask is already made, so the sprite may change now. Left in place, the magenta border
    // would be ORed into the blue background and show as magenta.
    sprite.fill(RECT{0, 0, 10, 2}, kBlack);  // the key colour turns black in the picture
    sprite.fill(RECT{0, 8, 10, 10}, kBlack);
    sprite.fill(RECT{0, 0, 2, 10}, kBlack);
    sprite.fill(RECT{8, 0, 10, 10}, kBlack);
    Canvas dst(10, 10, kBlue);
    // AND with the mask keeps the destination where it is white and clears it where it is black;
    // OR then adds the sprite. At (5, 5) blue becomes black and then red, while at (0, 0) blue
    // stays blue and gains only black.
    BitBlt(dst.dc(), 0, 0, 10, 10, maskDc, 0, 0, SRCAND);
    BitBlt(dst.dc(), 0, 0, 10, 10, sprite.dc(), 0, 0, SRCPAINT);
    EXPECT_TRUE(AreaNear(dst, {0, 0, 10, 2}, kBlue, 0));
    EXPECT_TRUE(AreaNear(dst, {2, 2, 8, 8}, kRed, 0));
    DeleteDC(maskDc);
    DeleteObject(mask);
}

TEST(GdiBlit, GetDIBitsGives24BitBottomUpRows) {
    Canvas c(3, 2, kWhite);
    c.at(0, 0) = 0xFF102030u;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // DIB rows are padded to a multiple of four bytes, so three pixels of 3 bytes take 12 bytes
    // rather than 9, and two rows take 24.
    std::vector<uint8_t> bits(2 * 12);
    ASSERT_EQ(GetDIBits(c.dc(), c.bitmap(), 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    // Row 1 of the buffer is the top row of the picture; pixels are blue, green, red.
    EXPECT_EQ(bits[12 + 0], 0x30);
    EXPECT_EQ(bits[12 + 1], 0x20);
    EXPECT_EQ(bits[12 + 2], 0x10);
    // The buffer starts with the bottom row of the picture, which is still white.
    EXPECT_EQ(bits[0], 0xFF);
}

TEST(GdiRop, XorRubberBandDrawnTwiceRestoresThePicture) {
    Canvas c(60, 40, kWhite);
    // Stripes put the outline over two different colours, so restoring the picture takes a true
    // inverse and not merely a repaint in one colour.
    for (int x = 0; x < 60; x += 6) c.fill(RECT{x, 0, x + 3, 40}, 0xFF336699u);
    const auto before = c.copy();
    HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
    SelectObject(c.dc(), pen);
    // Without a brush only the outline is drawn, leaving the inside of the rectangle alone.
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    // XOR with white flips every colour bit: 0x336699 becomes 0xCC9966 and a second pass brings it
    // back. R2_NOT flips the destination whatever the pen colour is.
    for (int mode : {R2_XORPEN, R2_NOT}) {
        SetROP2(c.dc(), mode);
        Rectangle(c.dc(), 5, 5, 50, 30);
        // Guards against an empty pass, since a Rectangle that drew nothing would also leave the
        // picture equal to the copy.
        EXPECT_NE(c.copy(), before) << mode;
        Rectangle(c.dc(), 5, 5, 50, 30);
        EXPECT_EQ(c.copy(), before) << mode;
    }
    RECT focus{10, 10, 40, 20};
    // DrawFocusRect also works by XOR, so the second call erases the first.
    DrawFocusRect(c.dc(), &focus);
    DrawFocusRect(c.dc(), &focus);
    EXPECT_EQ(c.copy(), before);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// Quadrants of a 100x100 box: upper-right, upper-left, lower-left, lower-right.
const RECT kQuadrants[4] = {{60, 20, 80, 40}, {20, 20, 40, 40}, {20, 60, 40, 80}, {60, 60, 80, 80}};

// The start and end points only give directions from the centre (50, 50): (100, 50) is right, (50,
// 0) is up and (50, 100) is down. Going counter-clockwise from right to up fills the upper-right
// quarter, and swapping the two points fills the other three. Turning the direction round has the
// same effect, which the first and fourth cases show.
TEST(GdiShapes, PieAngleConventions) {
    struct Case {
        int direction;
        POINT start, end;
        bool filled[4];
    } cases[] = {
        {AD_COUNTERCLOCKWISE, {100, 50}, {50, 0}, {true, false, false, false}},
        {AD_COUNTERCLOCKWISE, {50, 0}, {100, 50}, {false, true, true, true}},
        {AD_CLOCKWISE, {100, 50}, {50, 100}, {false, false, false, true}},
        {AD_CLOCKWISE, {100, 50}, {50, 0}, {false, true, true, true}},
        {AD_COUNTERCLOCKWISE, {0, 50}, {100, 50}, {false, false, true, true}},
    };
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const Case& k : cases) {
        Canvas c(100, 100, kWhite);
        SelectObject(c.dc(), black);
        SetArcDirection(c.dc(), k.direction);
        ASSERT_EQ(Pie(c.dc(), 0, 0, 100, 100, k.start.x, k.start.y, k.end.x, k.end.y), TRUE);
        // The sample boxes end 10 pixels short of the centre lines, and their outer corners are
        // about 42 from the centre, inside the radius of 50. Neither the outline nor the straight
        // edges of the pie can disturb them.
        for (int q = 0; q < 4; ++q) {
            EXPECT_TRUE(AreaNear(c, kQuadrants[q], k.filled[q] ? kBlack : kWhite, 1))
                << "direction " << k.direction << " quadrant " << q;
        }
    }
}

TEST(GdiShapes, ArcDrawsOnlyItsPartOfTheOutline) {
    Canvas c(100, 100, kWhite);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    SelectObject(c.dc(), pen);
    // The arc's middle is at 45 degrees, about 35.4 from the centre along each axis, so near (85,
    // 15). The small box there may include partly covered pixels, hence the wide tolerance; the
    // mirrored box near (15, 85) must stay exactly white.
    Arc(c.dc(), 0, 0, 100, 100, 100, 50, 50, 0);             // counter-clockwise: upper-right quarter
    EXPECT_TRUE(AreaNear(c, {84, 14, 86, 16}, kBlack, 60));  // on the upper-right outline
    EXPECT_TRUE(AreaNear(c, {13, 84, 16, 86}, kWhite, 0));   // lower-left outline stays empty
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(GdiShapes, RectangleExcludesRightAndBottomEdges) {
    Canvas c(20, 20, kWhite);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    Rectangle(c.dc(), 2, 2, 10, 10);
    // Ink reports right and bottom one past the last pixel, so 10 means that column and row 9 are
    // the last ones painted.
    RECT ink = drawtest::Ink(c, kWhite);
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.top, 2);
    EXPECT_EQ(ink.right, 10);
    EXPECT_EQ(ink.bottom, 10);
}

TEST(GdiText, DrawTextAlignmentAndMeasuring) {
    Canvas c(200, 60, kWhite);
    // A negative height asks for the em size and not the cell height, so the line may be somewhat
    // taller than 20, and the bounds on h allow for that.
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    SelectObject(c.dc(), font);
    SetBkMode(c.dc(), TRANSPARENT);
    RECT calc{0, 0, 0, 0};
    // DT_CALCRECT draws nothing; it sizes the rectangle to the text and returns the height. The
    // width found here gives the expected centres for the drawing cases below.
    int h = DrawTextW(c.dc(), L"Hello", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(calc.right, 20);
    EXPECT_LT(calc.right, 100);
    EXPECT_GE(h, 18);
    EXPECT_LE(h, 32);
    EXPECT_EQ(calc.bottom, h);
    SIZE extent{};
    GetTextExtentPoint32W(c.dc(), L"Hello", 5, &extent);
    EXPECT_NEAR(extent.cx, calc.right, 2);

    struct Case {
        UINT format;
        double centreX;  // expected centre of the ink, tolerance 6
    } cases[] = {{DT_LEFT, calc.right / 2.0}, {DT_CENTER, 100}, {DT_RIGHT, 200 - calc.right / 2.0}};
    for (const Case& k : cases) {
        c.fill(kWhite);
        RECT box{0, 0, 200, 60};
        DrawTextW(c.dc(), L"Hello", -1, &box, k.format | DT_SINGLELINE | DT_VCENTER);
        RECT ink = drawtest::Ink(c, kWhite);
        // Ink is empty when nothing was drawn, and its centre would then be meaningless, so the
        // case stops here.
        ASSERT_GT(ink.right, ink.left) << k.format;
        EXPECT_NEAR((ink.left + ink.right) / 2.0, k.centreX, 6) << k.format;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 6) << k.format;
    }
    // Word break keeps the width and grows the height.
    RECT wrap{0, 0, 60, 0};
    int wrapped = DrawTextW(c.dc(), L"one two three four", -1, &wrap, DT_CALCRECT | DT_WORDBREAK);
    // The text cannot fit into 60 pixels on one line, so it needs at least two lines of the height
    // measured above.
    EXPECT_GE(wrapped, 2 * h);
    EXPECT_LE(wrap.right, 60);
    // The ellipsis keeps the text inside the box.
    c.fill(kWhite);
    RECT narrow{0, 0, 50, 30};
    DrawTextW(c.dc(), L"a rather long caption", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    RECT ink = drawtest::Ink(c, kWhite);
    EXPECT_LE(ink.right, 50);
    // The lower bound catches text that was dropped altogether or cut down to little more than the
    // dots.
    EXPECT_GT(ink.right, 30);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, MetricsAreSensibleWithoutBeingExact) {
    Canvas c(10, 10);
    for (const wchar_t* face :
         {L"宋体", L"微软雅黑", L"Arial", L"Tahoma", L"Times New Roman", L"MS Shell Dlg"}) {
        // The negative height is an em of 24 and the cell around it varies with the font that
        // serves the face. The checks are therefore ranges and relations, and only the requested
        // weight has to come back exactly.
        HFONT font = CreateFontW(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        SelectObject(c.dc(), font);
        TEXTMETRICW tm{};
        ASSERT_EQ(GetTextMetricsW(c.dc(), &tm), TRUE);
        EXPECT_GE(tm.tmHeight, 22);
        EXPECT_LE(tm.tmHeight, 40);
        EXPECT_GT(tm.tmAscent, tm.tmDescent);
        EXPECT_GT(tm.tmAveCharWidth, 3);
        EXPECT_EQ(tm.tmWeight, FW_BOLD);
        SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
}

// The Chinese system faces have a square cell and half-em Latin letters; drawn with a stand-in of other
// metrics, a positive (cell) height and an average width still give text of the asked size: the
// calculator's mode label "Degrees" in 宋体, cell 14, width 6, is about 7 × 6 pixels wide and its
// ink (capital to descender) most of the cell high.
TEST(GdiText, StoodInChineseFacesKeepTheirCellAndWidth) {
    const struct {
        const wchar_t* face;
        int height, width;
        int inkLow, inkHigh;  // the ink's width
        int capitalLow;       // the ink's height at least
    } cases[] = {
        {L"宋体", 14, 6, 34, 46, 13},
        {L"SimSun", 14, 6, 34, 46, 13},
        {L"宋体", 16, 0, 48, 68, 14},
        {L"黑体", 14, 6, 34, 46, 12},
    };
    // Seven letters at an average width of 6 make about 42 pixels, inside the 34 to 46 allowed.
    // Width 0 leaves the proportions to the font: half of 16 is 8 a letter, about 56 in all,
    // inside 48 to 68.
    for (const auto& k : cases) {
        Canvas c(200, 40, kWhite);
        // The positive height means the whole cell, where the tests above pass a negative one for
        // the em. Taking one for the other would change the ink height that capitalLow checks.
        HFONT font = CreateFontW(k.height, k.width, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, k.face);
        HGDIOBJ old = SelectObject(c.dc(), font);
        SetBkMode(c.dc(), TRANSPARENT);
        SetTextColor(c.dc(), RGB(0, 0, 0));
        TextOutW(c.dc(), 10, 10, L"Degrees", 7);
        const RECT ink = drawtest::Ink(c, kWhite);
        EXPECT_GE(ink.right - ink.left, k.inkLow) << k.height << " " << k.width;
        EXPECT_LE(ink.right - ink.left, k.inkHigh) << k.height << " " << k.width;
        EXPECT_GE(ink.bottom - ink.top, k.capitalLow) << k.height << " " << k.width;
        SelectObject(c.dc(), old);
        DeleteObject(font);
    }
}

TEST(GdiRegions, CombineAndQuery) {
    drawtest::EnsureApp();
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into an existing region and does not create one, so an empty region is
    // made first and reused for each mode.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode, type;
        POINT inside, outside;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {2, 2}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {2, 2}, {7, 7}},
    };
    // The squares overlap in 5 to 10 on both axes, so AND is a single rectangle and the other
    // modes leave shapes that need several. Point (7, 7) is in both squares and drops out of XOR
    // and DIFF; (12, 2) is in neither.
    for (const Case& k : cases) {
        EXPECT_EQ(CombineRgn(out, a, b, k.mode), k.type) << k.mode;
        EXPECT_TRUE(PtInRegion(out, k.inside.x, k.inside.y)) << k.mode;
        EXPECT_FALSE(PtInRegion(out, k.outside.x, k.outside.y)) << k.mode;
    }
    RECT box{};
    CombineRgn(out, a, b, RGN_OR);
    EXPECT_EQ(GetRgnBox(out, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 15);
    HRGN e = CreateEllipticRgn(0, 0, 20, 20);
    EXPECT_TRUE(PtInRegion(e, 10, 10));
    // The circle has its centre at (10, 10) and radius 10; (1, 1) is about 12.7 away, inside the
    // bounding box but outside the curve.
    EXPECT_FALSE(PtInRegion(e, 1, 1));
    POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
    HRGN p = CreatePolygonRgn(tri, 3, ALTERNATE);
    EXPECT_TRUE(PtInRegion(p, 3, 3));
    // The long side of the triangle runs along x + y = 20, so a sum of 30 is outside and the 6
    // above is inside.
    EXPECT_FALSE(PtInRegion(p, 15, 15));
    // OR needs two sources, so a null second region is reported as an error and not treated as
    // empty.
    EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_OR), RGN_ERROR);
    for (HRGN r : {a, b, out, e, p}) DeleteObject(r);
}

TEST(GdiText, ExtTextOutFillsTheOpaqueRectangle) {
    Canvas c(40, 20, kWhite);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    RECT r{5, 5, 35, 15};
    // The text count is 0, so only ETO_OPAQUE has an effect: the rectangle is filled with the
    // background colour and no glyph is drawn.
    EXPECT_EQ(ExtTextOutW(c.dc(), 0, 0, ETO_OPAQUE, &r, L"", 0, nullptr), TRUE);
    EXPECT_TRUE(AreaNear(c, r, kBlue, 0));
    EXPECT_TRUE(AreaNear(c, {0, 0, 40, 5}, kWhite, 0));
    POINT p{3, 4};
    // The viewport origin is added when logical points become device points: 3 + 10 = 13 and 4 +
    // 20 = 24.
    SetViewportOrgEx(c.dc(), 10, 20, nullptr);
    LPtoDP(c.dc(), &p, 1);
    EXPECT_EQ(p.x, 13);
    EXPECT_EQ(p.y, 24);
    // SetMapMode returns the previous mode, so setting MM_TEXT again yields MM_TEXT; 0 is the
    // answer for a mode that is refused.
    EXPECT_EQ(SetMapMode(c.dc(), MM_TEXT), MM_TEXT);
    EXPECT_EQ(SetMapMode(c.dc(), 8), 0);
}

TEST(GdiRegions, FillRgnPaintsOnlyTheRegion) {
    Canvas c(20, 20, kWhite);
    HRGN r = CreateEllipticRgn(0, 0, 20, 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRgn(c.dc(), r, red);
    EXPECT_TRUE(AreaNear(c, {8, 8, 12, 12}, kRed, 0));
    // Even the inner corner (2, 2) of this box is about 11.3 from the centre, beyond the radius of
    // 10, so a fill of the bounding box would show here.
    EXPECT_TRUE(AreaNear(c, {0, 0, 2, 2}, kWhite, 0));
    DeleteObject(r);
    DeleteObject(red);
}

TEST(GdiWindow, NoWindowDcForAHandleThatIsNoWindow) {
    drawtest::EnsureApp();
    // The value is an arbitrary number and no window was created for it, so GetDC has to look the
    // handle up and not follow it as a pointer.
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x1234)), nullptr);
}

}  // namespace

namespace {

TEST(GdiBlit, RasterOperationsOn24BitDibSection) {
    drawtest::EnsureApp();
    BITMAPINFO info{};
    // Six pixels of 3 bytes take 18 bytes, padded to 20 a row, and the negative height puts the
    // top row first in memory.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 6, -4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bm);
    EXPECT_EQ(PatBlt(dc, 0, 0, 6, 4, WHITENESS), TRUE);
    // Inverts only the left three columns of the white picture, giving black at column 1 and white
    // at column 4. Byte 3 * 4 = 12 below is the blue of pixel 4.
    EXPECT_EQ(PatBlt(dc, 0, 0, 3, 4, DSTINVERT), TRUE);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 4, 1), RGB(255, 255, 255));
    const auto* row = static_cast<const uint8_t*>(bits);
    EXPECT_EQ(row[3 * 4], 0xFF);  // rows are blue, green, red bytes
    EXPECT_EQ(row[0], 0x00);
    // R2_NOT inverts the destination and ignores the brush colour, so the black pixel at (1, 0)
    // turns white and not RGB(1, 2, 3).
    SetROP2(dc, R2_NOT);
    HBRUSH any = CreateSolidBrush(RGB(1, 2, 3));
    SelectObject(dc, any);
    SelectObject(dc, GetStockObject(NULL_PEN));
    // With a null pen, GDI's rectangle stops one pixel earlier on the right and at the bottom, so
    // 7 reaches the last column, 5, and 2 covers row 0 only.
    Rectangle(dc, 0, 0, 7, 2);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255));
    DeleteDC(dc);
    DeleteObject(bm);
    DeleteObject(any);
}

}  // namespace

namespace {

// A pen of the user's own dashes draws its dashes and gaps at their pixel lengths; lengths without the
// user style, or the style without lengths (or with only zeros), make no pen.
TEST(UserStylePen, DrawsTheGivenDashesAndGaps) {
    drawtest::EnsureApp();
    drawtest::Canvas c(64, 8);
    // Eight pixels drawn and four skipped make a period of 12, so the 36 characters compared below
    // are three full periods.
    const DWORD dashes[] = {8, 4};
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    HPEN pen = ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &brush, 2, dashes);
    ASSERT_NE(pen, nullptr);
    HGDIOBJ old = SelectObject(c.dc(), pen);
    MoveToEx(c.dc(), 0, 4, nullptr);
    LineTo(c.dc(), 48, 4);
    SelectObject(c.dc(), old);
    DeleteObject(pen);
    std::string seen;
    // Turns the line's row into text, with dark pixels as '#', so that a failure prints the
    // pattern. The mask drops alpha, which would otherwise make every opaque pixel compare as
    // large.
    for (int x = 0; x < 48; ++x) seen += (c.at(x, 4) & 0xFFFFFF) < 0x808080 ? '#' : '.';
    const size_t first = seen.find('#');
    // If no dark pixel was found, find returns npos, the largest size_t, and the test ends here
    // before substr could throw on it.
    ASSERT_LE(first, 1u) << seen;  // the line's first pixel, as solid lines start
    EXPECT_EQ(seen.substr(first, 36), "########....########....########....") << seen;

    const DWORD zeros[] = {0, 0};
    EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &brush, 0, nullptr), nullptr);
    EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &brush, 2, zeros), nullptr);
    EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_DASH, 1, &brush, 2, dashes), nullptr);
}

}  // namespace
