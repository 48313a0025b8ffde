#include "pagemodel/GraphicText.h"

#include <string>

#include "../CachedDrawing.h"
#include "TextRecords.h"
#include "artbank/TextRes.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Xml.h"
#include "osui/Graphics.h"
#include "widgetry/MsgBox.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

LONG Times(LONG v, float f) { return ClampPixel((long long)(float(v) * f)); }

}  // namespace

CGraphicText::CGraphicText() = default;
CGraphicText::~CGraphicText() = default;

void CGraphicText::Release() {
    paragraphs_.clear();
    ReleaseBase();
    delete this;
}

int32_t CGraphicText::GetInterface(const wchar_t* name, void** out) {
    if (!name || std::wstring(name) != L"text" || !out) return 1;
    *out = static_cast<IGraphicText*>(this);
    return 0;
}

int32_t CGraphicText::SetStyle(const wchar_t* name, int32_t value) {
    if (!name || std::wstring(name) != L"opacity") return kNoStyleValue;
    return text::SetRunsOpacity(paragraphs_, value);
}

IGraphicObject* CGraphicText::Clone() {
    auto* clone = new CGraphicText;
    CopyBaseTo(clone);
    CopyTextTo(*clone);
    clone->orientation_ = 1;  // not copied
    clone->rtfText_ = rtfText_;
    clone->editRect_ = editRect_;
    for (TextParagraph& paragraph : clone->paragraphs_)
        for (TextLine& line : paragraph.lines)
            for (TextRun& run : line.runs) run.frontSpace = 0;
    return clone;
}

void CGraphicText::Zoom(float factor) {
    if (!IsZoomFactor(factor)) return;
    if (!IsRectNull(bound_))
        bound_ = {Times(bound_.left, factor), Times(bound_.top, factor), Times(bound_.right, factor),
                  Times(bound_.bottom, factor)};
    offsetX_ = ClampCoordinate(offsetX_ * factor);
    offsetY_ = ClampCoordinate(offsetY_ * factor);
    zoom_ = factor;
}

// ---- IGraphicText ----

// A fragment that is no XML, or has no "g" element below its root, changes nothing.
int32_t CGraphicText::SetXml(const wchar_t* fragment) {
    if (!fragment || !*fragment) return 1;
    void* made = nullptr;
    if (Util::Common::CreateXmlObject(L"XmlStream", &made) != 0 || !made) return 0;
    IXmlStream* stream = static_cast<IXmlStream*>(made);
    XmlNode root = stream->LoadXml(fragment) ? stream->GetRoot() : XmlNode{};
    XmlNode g = root ? stream->SelectNode(root, L"g") : XmlNode{};
    if (g) {
        SvgIoContext context{stream, g, L"", 0, 0, nullptr};
        ReadSvg(&context);
    }
    stream->Release();
    return 0;
}

RECT* CGraphicText::GetEditRect(RECT* out) {
    RECT bound{};
    GetBound(&bound, 1);
    if (editRect_.right == editRect_.left) editRect_.right = editRect_.left + (bound.right - bound.left);
    if (editRect_.bottom == editRect_.top) editRect_.bottom = editRect_.top + (bound.bottom - bound.top);
    if (out) *out = editRect_;
    return out;
}

void CGraphicText::SetEditRect(const RECT* rect) {
    if (rect) editRect_ = *rect;
}

// ---- drawing ----

void CGraphicText::PaintText(Graphics* g, float zoom) {
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    ApplyTransform(g);
    text::DrawFrame(g, bound_, frameStyle_);
    text::DrawParagraphs(g, paragraphs_, zoom);
}

void CGraphicText::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    GraphicsContainer container = g->BeginContainer();
    if (clip) g->SetClip(Rect{clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top});
    PaintText(g, zoom_);
    g->EndContainer(container);
    container = g->BeginContainer();
    if (antialias) g->SetSmoothingMode(SmoothingModeAntiAlias);
    DrawShortcutAreaIcon(g);
    g->EndContainer(container);
}

void CGraphicText::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->skipFlag) return;
    const GraphicsContainer container = g->BeginContainer();
    PaintText(g, 1.0f);
    g->EndContainer(container);
    RECT area{};
    GetBound(&area, 1);
    CopyCachedArea(context, area);
    NotifyRedraw(context);
}

// ---- page element ----

int32_t CGraphicText::WriteSvg(SvgIoContext* context) {
    if (!context || !context->stream) return 0;
    XmlNode element = AddElement(context, L"g");
    if (!element) return 0;
    ElementScope scope(context, element);
    if (!(context->modeFlags & SVG_MODE_SKIP_COMMON)) CGraphicObject::WriteSvg(context);
    SetInt(context, L"Orientation", orientation_);
    SetInt(context, L"editWidth", bound_.right - bound_.left - 15);
    SetInt(context, L"editHeight", bound_.bottom - bound_.top - 10);
    pagemodel::SetText(context, L"rtf-text", rtfText_);
    text::WriteFrameRect(context, frameStyle_);
    return text::WriteTextElement(context, {codePage_, defLang_, defLangFE_}, paragraphs_) ? 1 : 0;
}

int32_t CGraphicText::ReadSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    paragraphs_.clear();
    if (context->modeFlags != SVG_MODE_SKIP_COMMON && !CGraphicObject::ReadSvg(context)) return 0;
    orientation_ = AttributeLong(context, L"Orientation", 1);
    const int32_t width = int32_t(AttributeCoordinate(context, L"editWidth", 0.0f));
    const std::wstring rtf = AttributeText(context, L"rtf-text", nullptr);
    if (rtf.size() > kMaxRtfText) {
        bound_ = {0, 0, width, 0};
        QvMessageBox(::GetText(L"ToomanyTextInput").c_str(), QuorvelUtil::FS::GetAppName().c_str(), 16);
        return 0;
    }
    rtfText_ = rtf;
    const int32_t height = int32_t(AttributeCoordinate(context, L"editHeight", 0.0f));
    bound_ = text::EditBound(width, height);
    return ReadFrameAndText(context) ? 1 : 0;
}
