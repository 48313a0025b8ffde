// The callout's "polygon" element: the sixteen points, the link and its kind, the quadrant; its clone.
#include <list>

#include "CalloutGeometry.h"
#include "ShapeSupport.h"
#include "groundwork/SvgAttr.h"

using namespace osui::gfx;
using namespace pagemodel;
using namespace pagemodel::callout;

namespace {

// This code goes to ResolveReadPath when the link is a file; a page jump skips the resolver.
constexpr int32_t kResourceCodeSound = 5;
// Counted after LimitPoints has run. A points attribute that is present but empty parses to zero
// points and so fails the load as well.
constexpr size_t kMinReadPoints = 5;

}  // namespace

IGraphicObject* CGraphicShapeHypeLinks::Clone() {
    CGraphicShapeHypeLinks* clone = CloneAs<CGraphicShapeHypeLinks>();
    clone->created_ = created_;
    clone->target_ = target_;
    clone->createRect_ = createRect_;
    clone->quadrant_ = quadrant_;
    clone->pageJump_ = pageJump_;
    return clone;
}

int32_t CGraphicShapeHypeLinks::WriteSvg(SvgIoContext* context) {
    return WriteElement(context, L"polygon", [this](SvgIoContext* c) {
        std::wstring points;
        PointFs2Svg(std::list<PointF>(points_.begin(), points_.end()), points);
        SetText(c, L"points", points);
        SetText(c, L"xmlns:xlink", kXlinkNamespace);
        SetText(c, L"xlink:href", ShortTarget());
        SetInt(c, L"page-jump", pageJump_);
        SetInt(c, L"Quadrant", quadrant_);
    });
}

int32_t CGraphicShapeHypeLinks::ReadSvg(SvgIoContext* context) {
    if (!CGraphicShape::ReadSvg(context)) return 0;
    bool present = false;
    const std::wstring points = AttributeText(context, L"points", &present);
    if (present) {
        std::list<PointF> parsed;
        if (!points.empty()) Svg2PointFs(points.c_str(), parsed);
        LimitPoints(parsed);
        // This return comes before points_ is touched, so a short list adds no points to the
        // shape.
        if (parsed.size() < kMinReadPoints) return 0;
        points_.insert(points_.end(), parsed.begin(), parsed.end());
    }
    // Must be read before the link, because pageJump_ decides below whether the link is kept as
    // text or resolved as a path. A value of 2 is stored as 0; an absent attribute leaves the
    // member as it was.
    if (AttributeText(context, L"page-jump", &present); present) {
        const int32_t value = AttributeLong(context, L"page-jump", 0);
        pageJump_ = value == 1 ? 1 : 0;
    }
    const std::wstring href = AttributeText(context, L"xlink:href", &present);
    if (present) {
        // A page jump is a text, not a file; a sound file must lie inside the document folder.
        const std::wstring target =
            pageJump_ || href.empty()
                ? href
                : ResolveReadPath(context, href, kResourceCodeSound, 1, ResolverAnswer::Always);
        // The cut comes after resolving, so the limit holds for the stored path and not for the
        // shorter text in the file.
        target_ = CutToUnits(target, kMaxTargetUnits);
    }
    // A missing attribute gives 0, which KnownQuadrant rejects.
    quadrant_ = AttributeLong(context, L"Quadrant", 0);
    created_ = true;
    return 1;
}
