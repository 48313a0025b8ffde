#pragma once
// Narrow-text GDI calls for components that keep their texts and font names in the system code page
// (code page 936): formula shapes, figure labels, text in GL scenes. Every narrow text is decoded in one
// place (NarrowToWide) and handed to the wide calls, so both draw and measure alike.
#include <string>

#include "osui/Gdi.h"

struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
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
    char lfFaceName[LF_FACESIZE];  // code page 936, terminated
};
using tagLOGFONTA = LOGFONTA;
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is stored as a 60-byte record");

WB_EXPORT HFONT CreateFontIndirectA(const LOGFONTA* font);
WB_EXPORT BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count);
WB_EXPORT int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format);  // height drawn
WB_EXPORT BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size);

namespace osui {

// Code page 936 bytes (count < 0: up to the terminator) as wide text.
WB_EXPORT std::wstring NarrowToWide(const char* text, int count);
// The wide form of a narrow logical font (face name decoded, cut to the wide record's capacity).
WB_EXPORT LOGFONTW WideLogFont(const LOGFONTA& font);

}  // namespace osui
