// The model's formats as the records of the rich-edit messages, and back.
#include <algorithm>
#include <cwchar>

#include "osui/RichEdit.h"

namespace osui::rich {

namespace {
constexpr uint8_t kLeftAlign = PFA_LEFT;

// A flag changes only when the record's mask names it. With CFM_BOLD alone in dwMask and no
// effects set, bold turns off while italic and underline keep their values.
void SetEffect(bool& flag, const CHARFORMATW& record, DWORD mask) {
    if (record.dwMask & mask) flag = (record.dwEffects & mask) != 0;
}
}  // namespace

CHARFORMAT2W ToCharFormat(const CharFormat& format) {
    CHARFORMAT2W record;
    record.dwMask = CFM_ALL | CFM_LCID;
    record.dwEffects = (format.bold ? CFE_BOLD : 0) | (format.italic ? CFE_ITALIC : 0) |
                       (format.underline ? CFE_UNDERLINE : 0);
    record.yHeight = format.twips;
    record.crTextColor = format.colour;
    record.bCharSet = format.charset;
    record.lcid = format.lcid;
    record.wWeight = format.bold ? 700 : 400;
    // One slot of szFaceName is kept for the terminator, so a longer face name is cut.
    const size_t n = std::min<size_t>(format.face.size(), RE_FACESIZE - 1);
    std::wmemcpy(record.szFaceName, format.face.data(), n);
    record.szFaceName[n] = 0;
    return record;
}

// Works on its own copy: a field whose mask bit is clear comes back as it was, so a record may
// carry a single change.
CharFormat ApplyCharFormat(CharFormat format, const CHARFORMATW& record) {
    SetEffect(format.bold, record, CFM_BOLD);
    SetEffect(format.italic, record, CFM_ITALIC);
    SetEffect(format.underline, record, CFM_UNDERLINE);
    // A height of 0 or less would make an invisible font: the old height stays.
    if ((record.dwMask & CFM_SIZE) && record.yHeight > 0)
        format.twips = std::min<LONG>(record.yHeight, 1638 * 20);
    // The automatic colour is stored as 0, and crTextColor is then ignored.
    if (record.dwMask & CFM_COLOR)
        format.colour = (record.dwEffects & CFE_AUTOCOLOR) ? 0 : record.crTextColor;
    if (record.dwMask & CFM_CHARSET) format.charset = record.bCharSet;
    if (record.dwMask & CFM_FACE)
        format.face.assign(record.szFaceName, wcsnlen(record.szFaceName, RE_FACESIZE - 1));
    // Only the larger record has an lcid. cbSize must prove its size before the downcast, or the
    // read would run past a plain CHARFORMATW.
    if ((record.dwMask & CFM_LCID) && record.cbSize >= sizeof(CHARFORMAT2W))
        format.lcid = uint16_t(static_cast<const CHARFORMAT2W&>(record).lcid);
    return format;
}

PARAFORMAT2 ToParaFormat(const ParaFormat& format) {
    PARAFORMAT2 record;
    record.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_NUMBERING;
    record.wNumbering = format.numbering;
    // The record measures the first line from the margin and the other lines from the first. An
    // indent of 720 with a first indent of -360 becomes start 360 and offset 360.
    record.dxStartIndent = format.indentTwips + format.firstIndentTwips;
    record.dxOffset = -format.firstIndentTwips;
    record.wAlignment = format.align == Align::Right    ? PFA_RIGHT
                        : format.align == Align::Center ? PFA_CENTER
                                                        : kLeftAlign;
    return record;
}

ParaFormat ApplyParaFormat(ParaFormat format, const PARAFORMAT& record) {
    // The first line starts at indent + first; the others at indent (as \li and \fi say).
    LONG start = format.indentTwips + format.firstIndentTwips, offset = -format.firstIndentTwips;
    if (record.dwMask & PFM_STARTINDENT) start = record.dxStartIndent;
    // This mask bit makes dxStartIndent relative: a start of 360 and a value of 200 give 560.
    if (record.dwMask & PFM_OFFSETINDENT) start += record.dxStartIndent;
    if (record.dwMask & PFM_OFFSET) offset = record.dxOffset;
    constexpr LONG kMaxIndent = 31680;  // 22 inches, the rich edit's own bound
    // Both line positions are bounded before the first indent is derived from them, so the model's
    // two values still add up to start. A start of 360 with offset -720 gives indent 0 and first
    // indent 360.
    start = std::clamp<LONG>(start, 0, kMaxIndent);
    format.indentTwips = std::clamp<LONG>(start + offset, 0, kMaxIndent);
    format.firstIndentTwips = start - format.indentTwips;
    // Any alignment other than right or centre is stored as left.
    if (record.dwMask & PFM_ALIGNMENT)
        format.align = record.wAlignment == PFA_RIGHT    ? Align::Right
                       : record.wAlignment == PFA_CENTER ? Align::Center
                                                         : Align::Left;
    if (record.dwMask & PFM_NUMBERING) format.numbering = record.wNumbering;
    return format;
}

}  // namespace osui::rich
