#pragma once
// Text in the GL scenes: 96 glyph display lists of a font (BuildFont, glPrint), or one text rendered
// into a 1-bit bitmap that glBitmap draws at the current raster position in the current colour
// (glPrintEx, glPrintEx2, the stacked fraction of glPrintExDon, updateBmpData3 and render). Texts hold
// at most 255 characters; longer ones are cut.
#include <osgl/Wgl.h>
#include <osui/NarrowText.h>

#include <cstdint>
#include <string>
#include <vector>

class WB_EXPORT GGLFont {
public:
    GGLFont();
    // The bitmap and the font have one owner each.
    GGLFont(const GGLFont&) = delete;
    GGLFont& operator=(const GGLFont&) = delete;
    virtual ~GGLFont();

    void setFont(const LOGFONTA* description);
    void setSize(int w, int h);
    void BuildFont(HDC hdc);
    void KillFont();
    void glPrint(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void glPrintEx(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void glPrintEx2(const char* text, const LOGFONTA& description);
    void glPrintExDon(const char* top, const char* bottom, bool positive, const LOGFONTA& description);
    void render() const;
    void updateBmpData3(const char* text);
    // The whole text (several lines where it breaks; `&` shown as it is) in the font setFont made, in a
    // bitmap of the size setSize gave; the font is freed after. A bitmap of more than kMaxBitmapPixels gives no bits.
    void updateBmpData(const char* text);
    static constexpr long kMaxBitmapPixels = 1L << 24;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    const uint8_t* getBits() const { return bits; }
    GLuint getListBase() const { return listBase; }

    static constexpr int kMaxText = 255;

    // A figure's font: glPrint draws with the glyph lists of `description` on the context current at
    // the print, built there at the first print and shared by every figure font of that description on
    // that context. Figures made, copied or read without a context build nothing.
    void setSharedFont(const LOGFONTA& description);
    bool isShared() const { return shared; }
    // Forgets the shared lists of a context that is going away (its lists go with it).
    static void forgetContext(HGLRC context);
    // How many shared list sets exist on `context`.
    static int sharedFontCount(HGLRC context);

    // What was printed, for tests: the text (and the bottom text of a fraction), the path and the raster
    // position in window pixels (y up) at the print. Null stops logging.
    enum class PrintPath { Lists, FixedFont, GivenFont, Fraction };
    struct PrintRecord {
        std::string text;
        std::string bottom;
        PrintPath path;
        float x, y;
    };
    static void setPrintLog(std::vector<PrintRecord>* log);

private:
    template <class Measure, class Draw>
    void makeBitmap(HFONT with, Measure measure, Draw draw);
    void makeFixedBitmap(HFONT with, const char* text, UINT format = 0);
    void drawBitmap() const;

    int width = 0;
    int height = 0;
    uint8_t* bits = nullptr;
    GLuint listBase = 0;
    HFONT font = nullptr;
    int fixedWidth = 0;
    int fixedHeight = 0;
    bool shared = false;
    LOGFONTA sharedDescription{};
};
