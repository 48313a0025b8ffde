#include "figcore/GGLFont.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr BYTE kTrueTypePrecision = 4;
constexpr COLORREF kGreen = RGB(0, 255, 0);

HFONT newFont(const char* face, LONG height) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = kTrueTypePrecision;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

// A text cut to the kit's 255 characters.
std::string bounded(const char* text) { return std::string(text, strnlen(text, GGLFont::kMaxText)); }

std::string formatted(const char* format, va_list args) {
    char buffer[GGLFont::kMaxText + 1];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

// The extent of a text together with its terminating NUL, which counts as one advance of the font's
// default character.
SIZE extentWithTerminator(HDC dc, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE terminator{};
    const wchar_t defaultChar = metrics.tmDefaultChar ? metrics.tmDefaultChar : L'?';
    GetTextExtentPoint32W(dc, &defaultChar, 1, &terminator);
    size.cx += terminator.cx;
    size.cy = std::max(size.cy, terminator.cy);
    return size;
}

// Measures with a font on a scratch DC (the bitmap's own DC exists only once the size is known).
SIZE measure(HFONT with, const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return SIZE{0, 0};
    HGDIOBJ old = with ? SelectObject(dc, with) : nullptr;
    const SIZE size = extentWithTerminator(dc, text);
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

BITMAPINFO bottomUpInfo(int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

}  // namespace

GGLFont::GGLFont() = default;

GGLFont::~GGLFont() {
    delete[] bits;
    if (font) DeleteObject(font);
}

void GGLFont::setFont(const LOGFONTA* description) {
    if (!description) return;
    if (font) DeleteObject(font);
    font = CreateFontIndirectA(description);
}

void GGLFont::setSize(int w, int h) {
    fixedWidth = w;
    fixedHeight = h;
}

void GGLFont::BuildFont(HDC hdc) {
    if (!font) font = newFont("Courier New", -48);
    listBase = glGenLists(96);
    HGDIOBJ old = SelectObject(hdc, font);
    wglUseFontBitmapsA(hdc, 32, 96, listBase);
    SelectObject(hdc, old);
    DeleteObject(font);
    font = nullptr;
}

void GGLFont::KillFont() {
    if (listBase) glDeleteLists(listBase, 96);
    listBase = 0;
}

void GGLFont::glPrint(const char* format, ...) const {
    if (!format) return;
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    glPushAttrib(GL_LIST_BIT);
    glListBase(listBase - 32);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

void GGLFont::glPrintEx(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    HFONT with = newFont("Times New Roman", -23);
    makeFixedBitmap(with, text.c_str());
    DeleteObject(with);
    drawBitmap();
}

void GGLFont::glPrintEx2(const char* text, const LOGFONTA& description) {
    if (!text) return;
    HFONT with = CreateFontIndirectA(&description);
    makeFixedBitmap(with, bounded(text).c_str());
    DeleteObject(with);
    drawBitmap();
}

void GGLFont::glPrintExDon(const char* top, const char* bottom, bool positive, const LOGFONTA& description) {
    if (!top || !bottom) return;
    const std::string upper = bounded(top), lower = bounded(bottom);
    HFONT with = CreateFontIndirectA(&description);
    const SIZE e1 = measure(with, upper), e2 = measure(with, lower);
    const int w1 = e1.cx, h1 = e1.cy, w2 = e2.cx;
    const int x1 = w2 < w1 ? 0 : (w2 - w1) / 2;
    const int x2 = w2 < w1 ? (w1 - w2) / 2 : 0;
    const int m = h1 / 2;
    const int w = std::max(w1, w2) + (positive ? 0 : m);
    const int left = positive ? 0 : m;
    makeBitmap(with, w, 2 * h1 + 2, [&](HDC dc) {
        HPEN pen = CreatePen(PS_DASH, 2, kGreen);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        TextOutA(dc, left + x1, 0, upper.c_str(), int(upper.size()));
        if (!positive) {
            MoveToEx(dc, 0, h1, nullptr);
            LineTo(dc, m / 2, h1);
        }
        MoveToEx(dc, left, h1, nullptr);
        LineTo(dc, (left + w) / 2, h1);
        TextOutA(dc, x2 + left, h1 + 2, lower.c_str(), int(lower.size()));
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    });
    DeleteObject(with);
    drawBitmap();
}

void GGLFont::render() const { drawBitmap(); }

void GGLFont::updateBmpData3(const char* text) {
    if (!text) return;
    const std::string t = bounded(text);
    const SIZE size = measure(font, t);
    makeBitmap(font, size.cx, size.cy, [&](HDC dc) { TextOutA(dc, 0, 0, t.c_str(), int(t.size())); });
    if (font) DeleteObject(font);
    font = nullptr;
}

void GGLFont::makeFixedBitmap(HFONT with, const char* text) {
    makeBitmap(with, fixedWidth, fixedHeight, [&](HDC dc) {
        RECT r{0, 0, fixedWidth, fixedHeight};
        DrawTextA(dc, text, -1, &r, 0);
    });
}

// Draws green on black into a 32-bit bottom-up bitmap of w x h, reads it back with GetDIBits and keeps
// it as 1 bit per pixel, each row padded to 32 pixels (the layer's monochrome bitmaps keep only pure
// white, so the green text is packed here). No DC or bitmap: no bits, nothing to draw.
template <class Draw>
void GGLFont::makeBitmap(HFONT with, int w, int h, Draw draw) {
    delete[] bits;
    bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    BITMAPINFO info = bottomUpInfo(w, h);
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap) {
        DeleteDC(dc);
        return;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = with ? SelectObject(dc, with) : nullptr;
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, kGreen);
    SetBkMode(dc, OPAQUE);
    draw(dc);
    std::vector<uint32_t> readBack(size_t(w) * h);
    BITMAPINFO want = bottomUpInfo(w, h);
    want.bmiHeader.biSizeImage = DWORD(readBack.size() * 4);
    GetDIBits(dc, bitmap, 0, UINT(h), readBack.data(), &want, DIB_RGB_COLORS);
    width = (w + 31) / 32 * 32;
    height = h;
    const int rowBytes = width / 8;
    bits = new uint8_t[size_t(rowBytes) * height]();
    osgl::PackGreenBits(readBack.data(), w, h, w, bits, rowBytes);
    if (oldFont) SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void GGLFont::drawBitmap() const {
    if (!bits) return;
    glPushAttrib(GL_LIST_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(width, height, 0.0f, 0.0f, 0.0f, 0.0f, bits);
    glPopAttrib();
}
