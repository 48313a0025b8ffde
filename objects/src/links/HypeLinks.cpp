// The hyperlink icon: its kind's icon from the picture pack, the linked file's name under it, cut to
// the icon's width, and its page element.
#include <algorithm>

#include "../DocPaths.h"
#include "../SvgIo.h"
#include "artbank/PicRes.h"
#include "groundwork/PathUtil.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicHypeLinks.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

// Every decision here hangs on the kind string in name_: a small table turns it into a picture id
// and says whether a caption goes below the picture. Draw sets up clip and transform and hands
// over to PaintContent, which draws the picture and then the caption, both measured from bound_.
// WriteSvg and ReadSvg keep the linked path relative to the document, copying a file in from
// elsewhere when needed. The attribute helpers they call are shared with the embedded test, which
// stores no link.
constexpr float kCaptionPixels = 14.0f;
constexpr uint32_t kCaptionColour = 0xFE000000u;
constexpr int32_t kLinkResolverCode = 0;

struct LinkKind {
    const wchar_t* name;
    uint32_t icon;
    bool caption;
};

// Where caption is false the picture fills the whole bound; otherwise it leaves the bottom third
// free for the file name.
constexpr LinkKind kKinds[] = {
    {L"video", 30460, true},         {L"flash", 30461, true},     {L"audio", 30462, true},
    {L"sketchdock", 11187, false},   {L"irstest", 30451, false},
};

// The comparison is exact, case included. The result points into the constant table, so it stays
// valid; null means an unknown kind, for which PaintContent draws nothing.
const LinkKind* KindOf(const std::wstring& name) {
    for (const LinkKind& kind : kKinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

// Measuring and drawing both take the family from here; with different families the cut made by
// CutCaption would not fit the text drawn.
const FontFamily& CaptionFamily() {
    static const FontFamily arial(L"Arial");
    return arial.IsAvailable() ? arial : *FontFamily::GenericSansSerif();
}

RectF ToRectF(const RECT& r) {
    return {float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)};
}

}  // namespace

CGraphicHypeLinks::CGraphicHypeLinks() : CGraphicResObject(L"") {}
CGraphicHypeLinks::~CGraphicHypeLinks() = default;

uint32_t CGraphicHypeLinks::IconOf(const std::wstring& kind) {
    const LinkKind* found = KindOf(kind);
    return found ? found->icon : 0;
}

bool CGraphicHypeLinks::HasCaption(const std::wstring& kind) {
    const LinkKind* found = KindOf(kind);
    return found && found->caption;
}

void CGraphicHypeLinks::Rotate(float) {}

// The base class answers first, so its codes win over the body. The point is then taken into local
// coordinates, because bound_ is compared without the object's transform.
int32_t CGraphicHypeLinks::HitTest(int32_t x, int32_t y, int32_t flag) {
    if (int32_t code = CGraphicObject::HitTest(x, y, flag)) return code;
    const POINT p = ScreenToLocal(x, y);
    return PointInRect(bound_, p.x, p.y) ? HIT_BODY : 0;
}

// The loaded picture and its flag are not copied here, so a clone loads its own at its first
// drawing.
void CGraphicHypeLinks::CopyLinkTo(CGraphicHypeLinks* clone) const {
    CopyBaseTo(clone);
    clone->resPath_ = resPath_;
    clone->name_ = name_;
    clone->bound_ = bound_;
}

IGraphicObject* CGraphicHypeLinks::Clone() {
    auto* clone = new CGraphicHypeLinks;
    CopyLinkTo(clone);
    return clone;
}

float CGraphicHypeLinks::CaptionWidth(const std::wstring& caption) {
    GraphicsPath path;
    path.AddString(caption.c_str(), int(caption.size()), &CaptionFamily(), FontStyleRegular, kCaptionPixels,
                   PointF{0, 0}, nullptr);
    RectF bounds{};
    path.GetBounds(&bounds);
    return bounds.Width;
}

// The cut assumes characters of average width: 20 characters measuring 150 in a width of 100 give
// a ratio of 1.5, and 20 / 1.5 keeps 13. The shortened text is not measured again. The width test
// also keeps the division away from zero.
std::wstring CGraphicHypeLinks::CutCaption(const std::wstring& caption, int32_t width) {
    if (caption.empty() || width <= 0) return caption;
    const double ratio = double(CaptionWidth(caption)) / double(width);
    if (ratio <= 1.0) return caption;
    return caption.substr(0, size_t(double(caption.size()) / ratio));
}

// Loaded once, at the first drawing: an icon that cannot be loaded is not tried again.
void CGraphicHypeLinks::DrawIcon(Graphics* g) {
    const std::wstring& kind = name_;
    if (!iconLoaded_) {
        iconLoaded_ = 1;
        Image* image = nullptr;
        if (ImageFromIDResource(IconOf(kind), L"PNG", image)) icon_.reset(image);
    }
    if (!icon_) return;
    RECT area = bound_;
    // The picture ends where DrawCaption begins its layout: with a height of 90 it takes the upper
    // 60 and the caption the 30 below. Change both fractions together.
    if (HasCaption(kind)) area.bottom = bound_.top + (bound_.bottom - bound_.top) * 2 / 3;
    g->DrawImage(icon_.get(), ToRectF(area));
}

void CGraphicHypeLinks::DrawCaption(Graphics* g) const {
    std::wstring caption;
    QuorvelUtil::FS::GetNameFromPath(resPath_, caption, false);
    const int32_t width = bound_.right - bound_.left, height = bound_.bottom - bound_.top;
    caption = CutCaption(caption, width);
    // A very narrow icon can lose its whole caption: 10 characters measuring 80 in a width of 5
    // leave 10 / 16, which truncates to 0.
    if (caption.empty()) return;
    const Font font(&CaptionFamily(), kCaptionPixels, FontStyleRegular, UnitPixel);
    const SolidBrush brush(Color{kCaptionColour});
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    const RectF layout{float(bound_.left), float(bound_.top + 2 * height / 3), float(width), float(height / 3)};
    g->DrawString(caption.c_str(), int(caption.size()), &font, layout, &format, &brush);
}

void CGraphicHypeLinks::PaintContent(Graphics* g) {
    // An unknown kind stops before DrawIcon, which would otherwise use up its single loading
    // attempt on id 0 and leave no picture if name_ later became a known kind.
    if (!KindOf(name_)) return;
    DrawIcon(g);
    if (HasCaption(name_)) DrawCaption(g);
}

void CGraphicHypeLinks::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    // The clip is applied before the transform, so it is read in the caller's coordinates and does
    // not turn with the object.
    if (clip) g->IntersectClip(ToRectF(*clip));
    ApplyTransform(g);
    PaintContent(g);
    // Ending the container drops the clip and transform, so the base class draws from the caller's
    // own graphics state.
    g->EndContainer(container);
    CGraphicObject::Draw(g, clip, antialias);  // the shortcut-area icon
}

// Writes to the context's current element, so the caller must already have made the object's own
// element current.
void CGraphicHypeLinks::WriteIconAttributes(SvgIoContext* context) {
    CGraphicObject::WriteSvg(context);
    SetInt(context, L"x", bound_.left);
    SetInt(context, L"y", bound_.top);
    SetInt(context, L"width", bound_.right - bound_.left);
    SetInt(context, L"height", bound_.bottom - bound_.top);
}

int32_t CGraphicHypeLinks::WriteSvg(SvgIoContext* context) {
    XmlNode element = AddElement(context, L"image");
    if (!element) return 0;
    ElementScope scope(context, element);
    WriteIconAttributes(context);
    SetText(context, L"image-type", name_);
    SetText(context, L"xmlns:xlink", kXlinkNamespace);
    const std::wstring folder = SubFolderOf(name_);
    // A kind without a document folder is still saved, but without a link.
    if (folder.empty()) return 1;
    std::wstring shortPath;
    if (!ShortPathUnder(resPath_, folder, shortPath)) {
        // A file from outside the document goes into it, so that the link travels with the document.
        shortPath = CopyIntoDocument(context->folder, folder, resPath_);
        // From here on the object refers to the copy in the document. If the copy failed, resPath_
        // stays and an empty link is written, which ReadSvg passes over.
        if (!shortPath.empty()) resPath_ = ResolveInDocument(context->folder, shortPath);
    }
    SetText(context, L"xlink:href", shortPath);
    return 1;
}

bool CGraphicHypeLinks::ReadIconAttributes(SvgIoContext* context) {
    if (!context || !context->element || !CGraphicObject::ReadSvg(context)) return false;
    bool present = false;
    const std::wstring kind = AttributeText(context, L"image-type", &present);
    // Without the attribute the kind stays as it was, so an embedded test keeps the one its
    // constructor set.
    if (present) name_ = kind;
    return true;
}

// The link is resolved inside the document's folder; one that leaves it is refused and the path kept.
int32_t CGraphicHypeLinks::ReadSvg(SvgIoContext* context) {
    if (!ReadIconAttributes(context)) return 0;
    bool present = false;
    const std::wstring href = AttributeText(context, L"xlink:href", &present);
    if (present && !href.empty()) {
        const std::wstring path = ResolveReadPath(context, href, kLinkResolverCode, 1, ResolverAnswer::Always);
        if (!path.empty()) resPath_ = path;
    }
    return 1;
}
