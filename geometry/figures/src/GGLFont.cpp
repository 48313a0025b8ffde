/*
 * Draws text in OpenGL with GDI fonts, in two ways. glPrint calls display lists, one per
 * character, built by BuildFont or, for a shared font, made on first use and kept by context and
 * description. The other print calls have GDI draw the text in memory, pack it to 1 bit per pixel
 * in makeBitmap and send it with drawBitmap; the update methods do only the first half, and render
 * draws the result later. The bitmap methods share bits, width and height, so each new text
 * replaces the last.
 */
#include "figcore/GGLFont.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr BYTE kTrueTypePrecision = 4;
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A negative height asks GDI for a character height rather than a cell height. The zeroed struct
// keeps the face name terminated after strncpy.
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

std::vector<GGLFont::PrintRecord>* printLog = nullptr;

void logPrint(const std::string& text, const std::string& bottom, GGLFont::PrintPath path) {
    if (!printLog) return;
    // Calling glPrint's lists moves the raster position, so the log must be written before the
    // text is drawn to hold its start.
    GLfloat raster[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    printLog->push_back({text, bottom, path, raster[0], raster[1]});
}

// Glyph lists by context and font description (its 60 stored bytes). Never destroyed: a scene that
// outlives it (a static one, at exit) still tells it that its context goes.
using SharedKey = std::pair<HGLRC, std::string>;
std::map<SharedKey, GLuint>& sharedLists() {
    static auto* lists = new std::map<SharedKey, GLuint>;
    return *lists;
}

// The raw bytes are compared, so two descriptions that differ only after the end of the face name
// get separate lists.
SharedKey keyOf(HGLRC context, const LOGFONTA& description) {
    return {context, std::string(reinterpret_cast<const char*>(&description), sizeof description)};
}

GLuint sharedListBase(const LOGFONTA& description) {
    HGLRC context = wglGetCurrentContext();
    HDC dc = wglGetCurrentDC();
    if (!context || !dc) return 0;
    const SharedKey key = keyOf(context, description);
    auto found = sharedLists().find(key);
    if (found != sharedLists().end()) return found->second;
    // The builder's destructor frees its font and bits but not its display lists, so the base
    // stays valid after it goes.
    GGLFont builder;
    builder.setFont(&description);
    builder.BuildFont(dc);
    const GLuint base = builder.getListBase();
    sharedLists()[key] = base;
    return base;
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

// Needs a current context. The lists hold the glyphs for codes 32 to 127 on their own, so the font
// can be deleted here; a later build without setFont falls back to Courier New.
void GGLFont::BuildFont(HDC hdc) {
    if (!font) font = newFont("Courier New", -48);
    listBase = glGenLists(96);
    HGDIOBJ old = SelectObject(hdc, font);
    wglUseFontBitmapsA(hdc, 32, 96, listBase);
    SelectObject(hdc, old);
    DeleteObject(font);
    font = nullptr;
}

// The destructor does not delete the lists, so the owner must call this while the context is
// current.
void GGLFont::KillFont() {
    if (listBase) glDeleteLists(listBase, 96);
    listBase = 0;
}

void GGLFont::setSharedFont(const LOGFONTA& description) {
    shared = true;
    sharedDescription = description;
}

// Drops the entries without a GL call. A later context can get the same handle value, and would
// otherwise be given list numbers it never made.
void GGLFont::forgetContext(HGLRC context) {
    auto& lists = sharedLists();
    for (auto it = lists.begin(); it != lists.end();) it = it->first.first == context ? lists.erase(it) : std::next(it);
}

int GGLFont::sharedFontCount(HGLRC context) {
    int n = 0;
    for (const auto& entry : sharedLists()) n += entry.first.first == context;
    return n;
}

void GGLFont::setPrintLog(std::vector<PrintRecord>* log) { printLog = log; }

void GGLFont::glPrint(const char* format, ...) const {
    if (!format) return;
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    logPrint(text, "", PrintPath::Lists);
    const GLuint base = shared ? sharedListBase(sharedDescription) : listBase;
    if (shared && !base) return;
    glPushAttrib(GL_LIST_BIT);
    // Character codes count from 32: with a base of 1, 'A' (65) calls list 1 - 32 + 65 = 34. The
    // unsigned wrap below 0 cancels out in the sum.
    glListBase(base - 32);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

void GGLFont::glPrintEx(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    logPrint(text, "", PrintPath::FixedFont);
    HFONT with = newFont("Times New Roman", -23);
    makeFixedBitmap(with, text.c_str());
    DeleteObject(with);
    drawBitmap();
}

void GGLFont::glPrintEx2(const char* text, const LOGFONTA& description) {
    if (!text) return;
    logPrint(bounded(text), "", PrintPath::GivenFont);
    HFONT with = CreateFontIndirectA(&description);
    makeFixedBitmap(with, bounded(text).c_str());
    DeleteObject(with);
    drawBitmap();
}

void GGLFont::glPrintExDon(const char* top, const char* bottom, bool positive, const LOGFONTA& description) {
    if (!top || !bottom) return;
    const std::string upper = bounded(top), lower = bounded(bottom);
    logPrint(positive ? upper : "-" + upper, lower, PrintPath::Fraction);
    HFONT with = CreateFontIndirectA(&description);
    int h1 = 0, m = 0, x1 = 0, x2 = 0, left = 0;
    // Centres the narrower text on the wider one and gives a minus sign m columns at the left.
    // With h1 = 20, widths of 30 and 50 and a negative value, m = 10, x1 = 10, x2 = 0, left = 10,
    // and the bitmap is 60 by 42.
    const auto layout = [&](HDC dc) {
        const SIZE e1 = extentWithTerminator(dc, upper), e2 = extentWithTerminator(dc, lower);
        const int w1 = e1.cx, w2 = e2.cx;
        h1 = e1.cy;
        x1 = w2 < w1 ? 0 : (w2 - w1) / 2;
        x2 = w2 < w1 ? (w1 - w2) / 2 : 0;
        m = h1 / 2;
        left = positive ? 0 : m;
        return SIZE{std::max(w1, w2) + (positive ? 0 : m), 2 * h1 + 2};
    };
    makeBitmap(with, layout, [&](HDC dc, SIZE size) {
        HPEN pen = CreatePen(PS_DASH, 2, kGreen);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        TextOutA(dc, left + x1, 0, upper.c_str(), int(upper.size()));
        if (!positive) {
            MoveToEx(dc, 0, h1, nullptr);
            LineTo(dc, m / 2, h1);
        }
        MoveToEx(dc, left, h1, nullptr);
        LineTo(dc, (left + size.cx) / 2, h1);
        TextOutA(dc, x2 + left, h1 + 2, lower.c_str(), int(lower.size()));
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    });
    DeleteObject(with);
    drawBitmap();
}

void GGLFont::render() const { drawBitmap(); }

// Uses the font given by setFont and then deletes it, so setFont must come before each update;
// with no font set, the DC's default one draws the text.
void GGLFont::updateBmpData3(const char* text) {
    if (!text) return;
    const std::string t = bounded(text);
    makeBitmap(
        font, [&](HDC dc) { return extentWithTerminator(dc, t); },
        [&](HDC dc, SIZE) { TextOutA(dc, 0, 0, t.c_str(), int(t.size())); });
    if (font) DeleteObject(font);
    font = nullptr;
}

void GGLFont::updateBmpData(const char* text) {
    // A missing text, or a size that is not positive or is over the limit, clears the old bitmap,
    // so render draws nothing.
    if (!text || fixedWidth <= 0 || fixedHeight <= 0 || long(fixedWidth) * fixedHeight > kMaxBitmapPixels) {
        delete[] bits;
        bits = nullptr;
    } else {
        // DT_NOPREFIX prints an ampersand as it is instead of underlining the next letter.
        makeFixedBitmap(font, text, DT_NOPREFIX);
    }
    if (font) DeleteObject(font);
    font = nullptr;
}

void GGLFont::makeFixedBitmap(HFONT with, const char* text, UINT format) {
    makeBitmap(
        with, [&](HDC) { return SIZE{fixedWidth, fixedHeight}; },
        [&](HDC dc, SIZE size) {
            RECT r{0, 0, size.cx, size.cy};
            DrawTextA(dc, text, -1, &r, format);
        });
}

// Measures on a memory DC with the font (`measure` answers the size), then draws green on black into a
// 32-bit bottom-up DIB section of that size, and keeps its bits (bottom row first) as 1 bit per pixel,
// each row padded to 32 pixels (the layer's monochrome bitmaps keep only pure white, so the green text
// is packed here). No DC or bitmap: no bits, nothing to draw.
template <class Measure, class Draw>
void GGLFont::makeBitmap(HFONT with, Measure measure, Draw draw) {
    // Freed first, so each early way out leaves no bitmap rather than the previous text.
    delete[] bits;
    bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    HGDIOBJ oldFont = with ? SelectObject(dc, with) : nullptr;
    const SIZE size = measure(dc);
    const int w = size.cx, h = size.cy;
    BITMAPINFO info = bottomUpInfo(w, h);
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap) {
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        SetBkColor(dc, RGB(0, 0, 0));
        SetTextColor(dc, kGreen);
        SetBkMode(dc, OPAQUE);
        draw(dc, size);
        // GDI may queue its drawing calls; the flush makes them reach the pixels before these are
        // read directly.
        GdiFlush();
        // Rounded up to a multiple of 32: w = 50 gives a width of 64 and 8 bytes a row. The array
        // below starts zeroed, so the padding bits draw nothing.
        width = (w + 31) / 32 * 32;
        height = h;
        const int rowBytes = width / 8;
        bits = new uint8_t[size_t(rowBytes) * height]();
        osgl::PackGreenBits(static_cast<const uint32_t*>(pixels), w, h, w, bits, rowBytes);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
    }
    // A font must not be deleted while it is selected, and the callers delete theirs next.
    if (oldFont) SelectObject(dc, oldFont);
    DeleteDC(dc);
}

void GGLFont::drawBitmap() const {
    if (!bits) return;
    glPushAttrib(GL_LIST_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Draws from the current raster position and, with a zero move, leaves it where it was. Clear
    // bits leave the background untouched.
    glBitmap(width, height, 0.0f, 0.0f, 0.0f, 0.0f, bits);
    glPopAttrib();
}
