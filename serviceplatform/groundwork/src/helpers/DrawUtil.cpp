/*
 * Finds image encoders by MIME type and draws menu text in a style chosen by a kind number.
 * DrawMenuText asks three small tables for font style, colour and alignment, each with a default
 * for kinds it does not list. Kind 5, for example, is underlined, 0xFE008CD6 and aligned to the
 * far side.
 */
#include "groundwork/DrawUtil.h"

#include <cwchar>
#include <vector>

#include "osui/Graphics.h"

using namespace osui::gfx;

// Answers the encoder's index in the installed list, or -1 when the text is null, the list cannot
// be read or nothing matches; `clsid` is then left untouched. The comparison is exact, case
// included.
int GetEncoderClsid(const wchar_t* mime, CLSID* clsid) {
    UINT count = 0, size = 0;
    if (!mime || GetImageEncodersSize(&count, &size) != Ok || count == 0) return -1;
    std::vector<ImageCodecInfo> encoders(count);
    if (GetImageEncoders(count, size, encoders.data()) != Ok) return -1;
    for (UINT i = 0; i < count; ++i) {
        if (encoders[i].MimeType && std::wcscmp(encoders[i].MimeType, mime) == 0) {
            if (clsid) *clsid = encoders[i].Clsid;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int GetEncoderClsidEx(const wchar_t* mime, CLSID* clsid) {
    return GetEncoderClsid(mime, clsid);
}

namespace {

int MenuFontStyle(int kind) {
    switch (kind) {
        case 2:
        case 5:
            return FontStyleUnderline;
        case 3:
        case 8:
        case 9:
        case 12:
            return FontStyleBold;
        default:
            return FontStyleRegular;
    }
}

uint32_t MenuColour(int kind, bool highlight) {
    // Highlighting wins over the kind's own colour but changes neither font style nor alignment.
    if (highlight) return 0xFE0C3248u;
    switch (kind) {
        case 0:
        case 12:
        case 13:
            return 0xFE010144u;
        case 5:
            return 0xFE008CD6u;
        case 9:
        case 10:
            return 0xFE000000u;
        default:
            return 0xFEFFFFFFu;
    }
}

StringAlignment MenuAlignment(int kind) {
    switch (kind) {
        case 0:
        case 8:
            return StringAlignmentCenter;
        case 4:
        case 5:
        case 13:
            return StringAlignmentFar;
        default:
            return StringAlignmentNear;
    }
}

}  // namespace

void DrawMenuText(Graphics* graphics, float fontSize, const wchar_t* family, const wchar_t* text,
                  const RectF& rect, int kind, bool highlight) {
    if (!graphics || !text) return;
    Font font(family ? family : L"Tahoma", fontSize, MenuFontStyle(kind), UnitPixel);
    SolidBrush brush(Color{MenuColour(kind, highlight)});
    StringFormat format;
    format.SetAlignment(MenuAlignment(kind));
    graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    // -1 means the text is null-terminated.
    graphics->DrawString(text, -1, &font, rect, &format, &brush);
}
