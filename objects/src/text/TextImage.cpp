#include <memory>

#include "TextRecords.h"
#include "groundwork/SvgAttr.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicTextImage.h"

using namespace osui::gfx;
using namespace pagemodel;

CGrapphicTextImage::CGrapphicTextImage() : CGraphicResObject(L"image") {}

void CGrapphicTextImage::Release() {
    paragraphs_.clear();
    ReleaseBase();
    delete this;
}

RECT* CGrapphicTextImage::GetBound(RECT* out, int32_t flag) {
    if (!out) return out;
    if (flag) {
        *out = bound_;
        return out;
    }
    return CGraphicObject::GetBound(out, 1);
}

int32_t CGrapphicTextImage::HitTest(int32_t x, int32_t y, int32_t flag) {
    if (const int32_t code = CGraphicObject::HitTest(x, y, flag)) return code;
    const POINT local = ScreenToLocal(x, y);
    return PointInRect(bound_, local.x, local.y) ? 101 : 0;
}

IGraphicObject* CGrapphicTextImage::Clone() {
    auto* clone = new CGrapphicTextImage;
    CopyBaseTo(clone);
    clone->resPath_ = resPath_;
    clone->bound_ = bound_;
    CopyTextTo(*clone);
    return clone;
}

// The picture stands in the bound moved by the offset only: the text image is never scaled,
// mirrored or turned.
void CGrapphicTextImage::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    if (clip) g->SetClip(Rect{clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top});
    scaleX_ = scaleY_ = 1.0f;
    mirrorX_ = mirrorY_ = 1;
    angle_ = 0.0f;
    ApplyTransform(g);
    std::unique_ptr<Image> picture(resPath_.empty() ? nullptr : Image::FromFile(resPath_.c_str()));
    if (!picture || picture->GetLastStatus() != Ok || picture->GetWidth() == 0) {
        g->EndContainer(container);
        return;
    }
    g->DrawImage(picture.get(), float(bound_.left), float(bound_.top), float(bound_.right - bound_.left),
                 float(bound_.bottom - bound_.top));
    picture.reset();
    g->EndContainer(container);
    CGraphicObject::Draw(g, clip, antialias);
}

RECT* CGrapphicTextImage::GetEditRect(RECT* out) {
    if (out) *out = RECT{};
    return out;
}

int32_t CGrapphicTextImage::WriteSvg(SvgIoContext* context) {
    if (!context || !context->stream) return 0;
    XmlNode element = AddElement(context, L"g");
    if (!element) return 0;
    ElementScope scope(context, element);
    CGraphicObject::WriteSvg(context);
    SetInt(context, L"x", bound_.left);
    SetInt(context, L"y", bound_.top);
    SetInt(context, L"width", bound_.right - bound_.left);
    SetInt(context, L"height", bound_.bottom - bound_.top);
    WriteHref(context, L"images\\");
    SetInt(context, L"Orientation", orientation_);
    SetInt(context, L"editWidth", bound_.right - bound_.left);
    SetInt(context, L"editHeight", bound_.bottom - bound_.top);
    text::WriteFrameRect(context, frameStyle_);
    codePage_ = 936;
    defLang_ = defLangFE_ = 2052;
    return text::WriteTextElement(context, {codePage_, defLang_, defLangFE_}, paragraphs_) ? 1 : 0;
}

int32_t CGrapphicTextImage::ReadSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    paragraphs_.clear();
    bound_ = {};
    id_ = AttributeLong(context, L"gid", 0);
    offsetX_ = offsetY_ = 0.0f;
    scaleX_ = scaleY_ = 1.0f;
    mirrorX_ = mirrorY_ = 1;
    angle_ = 0.0f;
    keepAspect_ = 1;
    locked_ = 0;
    orientation_ = AttributeLong(context, L"Orientation", 1);
    bound_ = text::EditBound(int32_t(AttributeCoordinate(context, L"editWidth", 0.0f)),
                             int32_t(AttributeCoordinate(context, L"editHeight", 0.0f)));
    if (!ReadFrameAndText(context)) return 0;
    bool present = false;
    const std::wstring href = AttributeText(context, L"xlink:href", &present);
    if (present) {
        // Only a path inside the document's folder is taken; one that leaves it is refused.
        const std::wstring path = ResolveReadPath(context, href, 1, 0, ResolverAnswer::InResolveMode);
        if (!path.empty()) resPath_ = path;
    }
    const std::wstring boundText = AttributeText(context, L"bound", &present);
    if (present) {
        RECT bound{};
        bound_ = Svg2Rect(boundText.c_str(), bound) ? ClampRect(bound) : RECT{};
    }
    return 1;
}
