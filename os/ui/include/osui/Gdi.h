#pragma once
// Device contexts and the GDI-style drawing functions: memory and window DCs, bitmaps (compatible,
// monochrome, 32-bit DIB sections with direct pixel access), pens, brushes, fonts, regions, blits,
// shapes, text and pixels. Handles are opaque table entries; a stale or wrong-kind handle is refused.
#include <cstddef>

#include "oscore/Export.h"
#include "osui/Types.h"

// ---- raster operations (BitBlt/StretchBlt) and mix modes (SetROP2) ----
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

enum : int {
    R2_BLACK = 1,
    R2_NOTMERGEPEN,
    R2_MASKNOTPEN,
    R2_NOTCOPYPEN,
    R2_MASKPENNOT,
    R2_NOT,
    R2_XORPEN,
    R2_NOTMASKPEN,
    R2_MASKPEN,
    R2_NOTXORPEN,
    R2_NOP,
    R2_MERGENOTPEN,
    R2_COPYPEN,
    R2_MERGEPENNOT,
    R2_MERGEPEN,
    R2_WHITE
};

// Stretch modes: BLACKONWHITE 1, WHITEONBLACK 2, COLORONCOLOR 3 (nearest pixel), HALFTONE 4 (filtered).
enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };                // background modes
enum : int { ALTERNATE = 1, WINDING = 2 };                 // polygon fill modes
enum : int { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };  // arc direction

// ---- pens ----
enum : DWORD {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    PS_USERSTYLE = 7,  // ExtCreatePen: dash and gap lengths given (pixels), from a dash
    PS_STYLE_MASK = 0x0F,
    PS_ENDCAP_ROUND = 0x000,
    PS_ENDCAP_SQUARE = 0x100,
    PS_ENDCAP_FLAT = 0x200,
    PS_ENDCAP_MASK = 0xF00,
    PS_JOIN_ROUND = 0x0000,
    PS_JOIN_BEVEL = 0x1000,
    PS_JOIN_MITER = 0x2000,
    PS_JOIN_MASK = 0xF000,
    PS_COSMETIC = 0x00000,
    PS_GEOMETRIC = 0x10000
};

// ---- brushes ----
enum : UINT { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3 };
enum : int { HS_HORIZONTAL = 0, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS };

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    uintptr_t lbHatch;
};

// ---- stock objects ----
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    SYSTEM_FONT = 13,
    DEFAULT_GUI_FONT = 17,
    DC_BRUSH = 18,
    DC_PEN = 19
};

// ---- fonts ----
inline constexpr int LF_FACESIZE = 32;
enum : int {
    FW_DONTCARE = 0,
    FW_THIN = 100,
    FW_LIGHT = 300,
    FW_NORMAL = 400,
    FW_MEDIUM = 500,
    FW_SEMIBOLD = 600,
    FW_BOLD = 700,
    FW_HEAVY = 900
};
enum : BYTE { DEFAULT_CHARSET = 1, ANSI_CHARSET = 0, GB2312_CHARSET = 134 };
enum : BYTE {
    DEFAULT_QUALITY = 0,
    NONANTIALIASED_QUALITY = 3,
    ANTIALIASED_QUALITY = 4,
    CLEARTYPE_QUALITY = 5
};
enum : BYTE {
    OUT_DEFAULT_PRECIS = 0,
    CLIP_DEFAULT_PRECIS = 0,
    DEFAULT_PITCH = 0,
    FF_DONTCARE = 0,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30
};

struct LOGFONTW {
    LONG lfHeight;  // < 0: character height in pixels; > 0: cell height; 0: default
    LONG lfWidth;
    LONG lfEscapement;  // tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    wchar_t lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    wchar_t tmFirstChar;
    wchar_t tmLastChar;
    wchar_t tmDefaultChar;
    wchar_t tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// Text alignment (SetTextAlign) and DrawText formats.
enum : UINT {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
    TA_UPDATECP = 1
};
enum : UINT {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_EDITCONTROL = 0x2000,
    DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000,
    DT_MODIFYSTRING = 0x10000,
    DT_WORD_ELLIPSIS = 0x40000
};

// ---- bitmaps ----
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;  // the pixels of a DIB section, else null
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // negative: top-down rows
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;

// AlphaBlend: source over, constant alpha, AC_SRC_ALPHA for per-pixel (premultiplied) alpha.
struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
inline constexpr BYTE AC_SRC_OVER = 0x00;
inline constexpr BYTE AC_SRC_ALPHA = 0x01;

// ---- regions ----
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

// ---- device capabilities ----
// HORZSIZE/VERTSIZE: the screen's physical size in millimetres; LOGPIXELS*: its dots per inch.
enum : int { HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, LOGPIXELSX = 88, LOGPIXELSY = 90 };
inline constexpr UINT CLR_INVALID = 0xFFFFFFFF;

// ---- system colours ----
enum : int {
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_BTNHIGHLIGHT = 20
};
// The light theme's colours (button face 240, 240, 240; window text black; selected text white on
// 0, 120, 215); 0 for an unknown index.
WB_EXPORT COLORREF GetSysColor(int index);

// ---- device contexts ----
WB_EXPORT HDC CreateCompatibleDC(HDC hdc);  // null: compatible with the screen
WB_EXPORT BOOL DeleteDC(HDC hdc);
WB_EXPORT HDC GetDC(HWND hwnd);        // client area; null window: the screen, which draws nowhere
WB_EXPORT HDC GetWindowDC(HWND hwnd);  // whole window
WB_EXPORT int ReleaseDC(HWND hwnd, HDC hdc);
WB_EXPORT int SaveDC(HDC hdc);
WB_EXPORT BOOL RestoreDC(HDC hdc, int savedDc);  // a level from SaveDC, or negative: relative
WB_EXPORT HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
WB_EXPORT HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
WB_EXPORT BOOL DeleteObject(HGDIOBJ object);
WB_EXPORT HGDIOBJ GetStockObject(int which);
WB_EXPORT int GetObjectW(HGDIOBJ object, int size, void* out);  // BITMAP, LOGPEN-less: BITMAP and LOGFONTW
WB_EXPORT int GetDeviceCaps(HDC hdc, int index);
WB_EXPORT HWND WindowFromDC(HDC hdc);
enum : UINT {
    OBJ_PEN = 1,
    OBJ_BRUSH = 2,
    OBJ_DC = 3,
    OBJ_FONT = 6,
    OBJ_BITMAP = 7,
    OBJ_REGION = 8,
    OBJ_MEMDC = 10
};
WB_EXPORT DWORD GetObjectType(HGDIOBJ object);  // 0 for a stale handle

WB_EXPORT BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous);
WB_EXPORT BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous);
WB_EXPORT BOOL GetViewportOrgEx(HDC hdc, POINT* out);
WB_EXPORT BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous);
WB_EXPORT BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous);
WB_EXPORT BOOL LPtoDP(HDC hdc, POINT* points, int count);
WB_EXPORT BOOL DPtoLP(HDC hdc, POINT* points, int count);
// Only the text mapping mode exists here (one logical unit is one pixel); its extents are fixed.
enum : int { MM_TEXT = 1 };
WB_EXPORT int SetMapMode(HDC hdc, int mode);
WB_EXPORT int GetMapMode(HDC hdc);
WB_EXPORT BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* previous);
WB_EXPORT BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* previous);
WB_EXPORT BOOL GetWindowExtEx(HDC hdc, SIZE* out);
WB_EXPORT BOOL GetViewportExtEx(HDC hdc, SIZE* out);
WB_EXPORT BOOL GdiFlush();

// ---- bitmaps ----
WB_EXPORT HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);  // 32-bit colour, opaque black
WB_EXPORT HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
WB_EXPORT HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                   DWORD offset);  // 32 bits per pixel; rows top-down or bottom-up
WB_EXPORT int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
                        UINT usage);
WB_EXPORT int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                        const BITMAPINFO* info, UINT usage);
WB_EXPORT BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* out);

// ---- blits ----
WB_EXPORT BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop);
WB_EXPORT BOOL StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1,
                          DWORD rop);
WB_EXPORT BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop);
// Stretches the part (xSrc, ySrc, wSrc, hSrc) of a 24- or 32-bit DIB (rows bottom-up for a positive
// height, ySrc counted as the DIB stores rows) into (x, y, w, h) of `dest` in its stretch mode; the
// number of rows copied, 0 on failure.
WB_EXPORT int StretchDIBits(HDC dest, int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc,
                            const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
WB_EXPORT BOOL AlphaBlend(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1,
                          BLENDFUNCTION blend);
// Pushes the bitmap selected into `src` (from `srcPt`, `size` pixels) to the layered window `hwnd`,
// moved to `dstPt` when given; `blend` gives the constant alpha (ULW_ALPHA) and `flags` are ULW_*.
// `dst` (the screen DC) is not used. FALSE for a window that is not layered or a DC without a bitmap.
WB_EXPORT BOOL UpdateLayeredWindow(HWND hwnd, HDC dst, const POINT* dstPt, const SIZE* size, HDC src,
                                   const POINT* srcPt, COLORREF key, const BLENDFUNCTION* blend, DWORD flags);
WB_EXPORT BOOL TransparentBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1,
                              int cy1, UINT transparentColour);
WB_EXPORT int SetStretchBltMode(HDC hdc, int mode);
WB_EXPORT int GetStretchBltMode(HDC hdc);

// ---- pens, brushes, colours, modes ----
WB_EXPORT HPEN CreatePen(int style, int width, COLORREF colour);
WB_EXPORT HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                            const DWORD* styles);
WB_EXPORT HBRUSH CreateSolidBrush(COLORREF colour);
WB_EXPORT HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
WB_EXPORT HBRUSH CreatePatternBrush(HBITMAP bitmap);
WB_EXPORT HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
WB_EXPORT COLORREF SetTextColor(HDC hdc, COLORREF colour);
WB_EXPORT COLORREF GetTextColor(HDC hdc);
WB_EXPORT COLORREF SetBkColor(HDC hdc, COLORREF colour);
WB_EXPORT COLORREF GetBkColor(HDC hdc);
WB_EXPORT int SetBkMode(HDC hdc, int mode);
WB_EXPORT int GetBkMode(HDC hdc);
WB_EXPORT int SetROP2(HDC hdc, int mode);
WB_EXPORT int GetROP2(HDC hdc);
WB_EXPORT int SetPolyFillMode(HDC hdc, int mode);
WB_EXPORT int SetArcDirection(HDC hdc, int direction);
WB_EXPORT int GetArcDirection(HDC hdc);
WB_EXPORT COLORREF SetDCBrushColor(HDC hdc, COLORREF colour);
WB_EXPORT COLORREF SetDCPenColor(HDC hdc, COLORREF colour);

// ---- shapes (GDI conventions: right and bottom edges excluded; arcs from the radial through the
// start point to the radial through the end point, counter-clockwise unless AD_CLOCKWISE) ----
WB_EXPORT BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
WB_EXPORT BOOL LineTo(HDC hdc, int x, int y);
WB_EXPORT BOOL Polyline(HDC hdc, const POINT* points, int count);
WB_EXPORT BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count);
WB_EXPORT BOOL Polygon(HDC hdc, const POINT* points, int count);
WB_EXPORT BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
WB_EXPORT BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
WB_EXPORT BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
WB_EXPORT BOOL Arc(HDC hdc, int l, int t, int r, int b, int xStart, int yStart, int xEnd, int yEnd);
WB_EXPORT BOOL Pie(HDC hdc, int l, int t, int r, int b, int xStart, int yStart, int xEnd, int yEnd);
WB_EXPORT BOOL Chord(HDC hdc, int l, int t, int r, int b, int xStart, int yStart, int xEnd, int yEnd);
WB_EXPORT int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
WB_EXPORT int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
WB_EXPORT BOOL InvertRect(HDC hdc, const RECT* rect);
// DrawEdge: raised or sunken frames of two lines in the standard 3-D colours; BF_ADJUST shrinks the
// rectangle by the frame drawn.
inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_RECT = 0x000F;
inline constexpr UINT BF_ADJUST = 0x2000;
WB_EXPORT BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);
WB_EXPORT BOOL DrawFocusRect(HDC hdc, const RECT* rect);  // XOR: drawn twice it disappears
WB_EXPORT COLORREF GetPixel(HDC hdc, int x, int y);       // CLR_INVALID outside the picture
WB_EXPORT COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);

// ---- text ----
WB_EXPORT HFONT CreateFontIndirectW(const LOGFONTW* font);
WB_EXPORT HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                            DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                            DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const wchar_t* face);
WB_EXPORT UINT SetTextAlign(HDC hdc, UINT align);
WB_EXPORT BOOL TextOutW(HDC hdc, int x, int y, const wchar_t* text, int count);
enum : UINT { ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4 };
WB_EXPORT BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, const wchar_t* text,
                           UINT count,
                           const int* dx);  // dx (character advances) is ignored
WB_EXPORT int DrawTextW(HDC hdc, const wchar_t* text, int count, RECT* rect, UINT format);  // height drawn
WB_EXPORT BOOL GetTextExtentPoint32W(HDC hdc, const wchar_t* text, int count, SIZE* size);
WB_EXPORT BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
WB_EXPORT int GetTextFaceW(HDC hdc, int count, wchar_t* face);

// ---- regions ----
WB_EXPORT HRGN CreateRectRgn(int left, int top, int right, int bottom);
WB_EXPORT HRGN CreateRectRgnIndirect(const RECT* rect);
WB_EXPORT HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
WB_EXPORT HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
WB_EXPORT HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
WB_EXPORT int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
WB_EXPORT BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
WB_EXPORT int OffsetRgn(HRGN rgn, int dx, int dy);
WB_EXPORT int GetRgnBox(HRGN rgn, RECT* box);
WB_EXPORT BOOL PtInRegion(HRGN rgn, int x, int y);
WB_EXPORT BOOL RectInRegion(HRGN rgn, const RECT* rect);
WB_EXPORT BOOL EqualRgn(HRGN a, HRGN b);
WB_EXPORT BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
WB_EXPORT BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int w, int h);
WB_EXPORT BOOL InvertRgn(HDC hdc, HRGN rgn);
WB_EXPORT int SelectClipRgn(HDC hdc, HRGN rgn);  // device coordinates; null removes the clip
WB_EXPORT int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode);
WB_EXPORT int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
WB_EXPORT int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
WB_EXPORT int GetClipBox(HDC hdc, RECT* box);
WB_EXPORT int GetClipRgn(HDC hdc, HRGN out);  // 1 with a clip, 0 without, -1 on error

namespace osui {

// The DC a window paints with: `clientArea` chooses the client area or the whole window; `paintClip`
// (client coordinates, may be null) limits drawing to the part being painted. The window manager makes
// the DC of BeginPaint with this and ends it with CloseWindowDC.
WB_EXPORT HDC OpenWindowDC(HWND hwnd, bool clientArea, const RECT* paintClip);
WB_EXPORT bool CloseWindowDC(HDC hdc);

// How many live drawing objects (of all kinds) the table holds; tests use it to find leaks.
WB_EXPORT size_t LiveGdiObjectCount();

}  // namespace osui
