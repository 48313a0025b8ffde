#pragma once
// The text shape: narrow text (code page 936) drawn and measured with its own font, with an optional
// root sign or arrow; and the vector kind, a text that draws nothing.
#include <string>

#include "flatfig/KShape.h"

// The longest text a record carries: longer texts are cut on reading and never written.
inline constexpr int kMaxFormulaText = 1023;
// A stored font's height and width are held within ±kMaxFormulaFontSize pixels on reading.
inline constexpr LONG kMaxFormulaFontSize = 4096;

class WB_EXPORT KText : public KRect {
public:
    KText();
    void draw(const HDC& hdc) const override;
    int type() const override;
    void change(const GVector2& offset, int hit) override;
    int InPoint(const POINT& point, float tolerance) const override;
    void setFont(const HDC& hdc, const LOGFONTA& font) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    KShape* clone() const override;
    void deepCopy(KShape* target) const override;

    void setText(const char* value);
    const char* getText() const { return text.c_str(); }
    LOGFONTA getFont() const { return font; }
    void setRadicalFlag(int value) { radicalFlag = value; }
    int getRadicalFlag() const { return radicalFlag; }

    // The default font: height -29, normal weight, character set GB2312, no face name.
    static LOGFONTA defaultFont();

protected:
    void DrawSelect(const HDC& hdc) const override;

    std::string text;
    LOGFONTA font;
    int radicalFlag = 0;  // 0 none, 1 root sign, 2 arrow

private:
    void drawDecoration(const HDC& hdc) const;
};

class WB_EXPORT KVector : public KText {
public:
    void draw(const HDC& hdc) const override;
    int type() const override;
    KShape* clone() const override;
};
