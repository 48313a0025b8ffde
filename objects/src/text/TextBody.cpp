#include "TextRecords.h"
#include "pagemodel/GraphicText.h"

int32_t CTextBody::SetText(const wchar_t* text) {
    SetTextBound(pagemodel::text::MakePlainText(paragraphs_, text));
    return 0;
}

int32_t CTextBody::GetText(std::wstring& out) {
    out += pagemodel::text::PlainText(paragraphs_);
    return 0;
}

int32_t CTextBody::SetTextStyle(const TextFrameStyle* style) {
    if (style) frameStyle_ = *style;
    return 0;
}

int32_t CTextBody::GetTextStyle(TextFrameStyle* out) {
    if (out) *out = frameStyle_;
    return 0;
}

void CTextBody::CopyTextTo(CTextBody& other) const {
    other.paragraphs_ = paragraphs_;
    other.frameStyle_ = frameStyle_;
    other.codePage_ = codePage_;
    other.defLang_ = defLang_;
    other.orientation_ = orientation_;
    other.defLangFE_ = defLangFE_;
}

bool CTextBody::ReadFrameAndText(SvgIoContext* context) {
    pagemodel::text::ReadFrameRect(context, frameStyle_);
    pagemodel::text::TextHeader header;
    if (!pagemodel::text::ReadTextElement(context, header, paragraphs_)) return false;
    codePage_ = header.codePage;
    defLang_ = header.defLang;
    defLangFE_ = header.defLangFE;
    return true;
}
