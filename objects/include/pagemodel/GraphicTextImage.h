#pragma once
// The text image ("textimage"): a text shown as a ready picture of the document's "images\" folder,
// with the text's paragraphs, lines and runs kept beside it in its element.
#include <vector>

#include "pagemodel/GraphicResObject.h"
#include "pagemodel/GraphicText.h"

class WB_EXPORT CGrapphicTextImage : public CGraphicResObject, public CTextBody {
public:
    CGrapphicTextImage();

    // IGraphicObject
    void Release() override;
    void RotateAbout(float, float, float) override {}
    void ScaleAbout(float, float, float, float) override {}
    RECT* GetBound(RECT* out, int32_t flag) override;
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

    // IGraphicText
    int32_t SetXml(const wchar_t*) override { return 0; }
    RECT* GetEditRect(RECT* out) override;
    void SetEditRect(const RECT*) override {}

protected:
    const wchar_t* TypeName() const override { return L"textimage"; }
    void SetTextBound(const RECT& bound) override { bound_ = bound; }
};
