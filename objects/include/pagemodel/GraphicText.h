#pragma once
// The text object ("text"): a block of rich text laid out by the rich-edit control, kept as paragraphs,
// display lines and runs with their positions, drawn run by run, with the control's RTF beside it.
#include <optional>
#include <string>
#include <vector>

#include "pagemodel/GraphicObject.h"

namespace osui::gfx {
class Graphics;
}

struct TextRun {
    float x = 15.0f, y = 44.0f;  // y is the display line's baseline
    int32_t charset = 134;
    std::wstring face = L"Arial";  // at most 31 characters
    float size = 24;               // points; whole sizes are stored as integers, others with two decimals
    uint32_t color = 0xFF000000;
    int32_t style = 0;  // 1 bold, 2 italic, 4 underline
    int32_t baselineShift = 0;
    int32_t textBullet = 0;
    std::optional<std::wstring> text;  // the control keeps ordinary runs between two "#" marks
    int32_t frontSpace = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
};

struct TextParagraph {
    int32_t justification = 0;  // 0 left, 1 right, 2 center
    int32_t bullet = 0;
    std::wstring bulletVisible, bulletName;
    float bulletFontSize = 0;
    std::wstring bulletTextColor, bulletFill;
    int32_t bulletCharacter = 0, bulletId = 0;
    // A presentation's paragraph: its outline level (0 to 8) and its left margin and first-line indent
    // (points). The text control sets none of them; records without them read 0.
    int32_t level = 0;
    float marginLeft = 0, indent = 0;
    std::vector<TextLine> lines;
};

inline constexpr size_t kMaxRtfText = 10240;

// What the text kinds share: the records, the frame style, the plain-text and style slots.
class WB_EXPORT CTextBody : public IGraphicText {
public:
    int32_t SetText(const wchar_t* text) override;
    int32_t GetText(std::wstring& out) override;
    int32_t Reserved3() override { return 1; }
    int32_t SetTextStyle(const TextFrameStyle* style) override;
    int32_t GetTextStyle(TextFrameStyle* out) override;

    const std::vector<TextParagraph>& Paragraphs() const { return paragraphs_; }

protected:
    ~CTextBody() = default;
    virtual void SetTextBound(const RECT& bound) = 0;
    void CopyTextTo(CTextBody& other) const;  // records, frame style, code page and languages
    // The "rect" and "text" children of the context's element; false without "text".
    bool ReadFrameAndText(SvgIoContext* context);

    std::vector<TextParagraph> paragraphs_;
    TextFrameStyle frameStyle_{0, 0xFF000000u, 0xFF000000u, 0, 2.0f};
    int32_t codePage_ = 936, defLang_ = 2052, orientation_ = 1, defLangFE_ = 2052;
};

class WB_EXPORT CGraphicText : public CGraphicObject, public CTextBody {
public:
    CGraphicText();
    ~CGraphicText() override;

    // IGraphicObject
    void Release() override;
    int32_t GetInterface(const wchar_t* name, void** out) override;
    uint32_t GetFlags() override { return 8; }
    int32_t SetStyle(const wchar_t* name, int32_t value) override;
    int32_t GetStyle(const wchar_t*) override { return 0; }
    int32_t DoCommand(int32_t, void*, intptr_t) override { return 0; }
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    void Zoom(float factor) override;

    // IGraphicText
    int32_t SetXml(const wchar_t* fragment) override;
    RECT* GetEditRect(RECT* out) override;
    void SetEditRect(const RECT* rect) override;
    const std::wstring& RtfText() const { return rtfText_; }
    float ZoomFactor() const { return zoom_; }

protected:
    const wchar_t* TypeName() const override { return L"text"; }
    void SetTextBound(const RECT& bound) override { bound_ = bound; }

private:
    void PaintText(osui::gfx::Graphics* g, float zoom);

    std::wstring rtfText_;
    RECT editRect_ = {};
    float zoom_ = 1.0f;
};
