// The page background writes into the page element itself: a "rect" child for the picture or colour
// and, once a grid was read, a "grid" child.
#include "DocPaths.h"
#include "SvgIo.h"
#include "groundwork/SvgAttr.h"
#include "oscore/Text.h"
#include "pagemodel/GraphicPageBg.h"

using namespace pagemodel;

namespace {

constexpr int32_t kResourceCodeBackground = 10;

// The first child of that name, added when missing.
XmlNode ChildElement(SvgIoContext* context, const wchar_t* name, bool add) {
    // Looking first lets a repeated write reuse the element. With add false a missing child comes
    // back as a null node.
    XmlNode node = context->stream->SelectNode(context->element, name);
    if (!node && add) node = context->stream->AddChild(context->element, name, nullptr);
    return node;
}

std::wstring ColourText(uint32_t argb) {
    std::wstring text;
    float opacity = 1;
    // The opacity is not part of the text; the grid writes its own from the alpha byte. A colour
    // that cannot be converted is written as white.
    return ColorGdiplus2Svg(osui::gfx::Color{argb}, text, opacity) ? text : L"#ffffff";
}

}  // namespace

int32_t CGraphicPageBg::WriteSvg(SvgIoContext* context) {
    if (!context || !context->stream) return 0;
    XmlNode rect = ChildElement(context, L"rect", true);
    // Runs before the scope on the rect is opened, so the base class writes to the page element
    // and not to its child.
    CGraphicObject::WriteSvg(context);
    if (rect) {
        ElementScope scope(context, rect);
        SetText(context, L"width", L"100%");
        SetText(context, L"height", L"100%");
        SetText(context, L"fill", ColourText(background_.colour));
        std::wstring shortPath;
        // Picture link, image size, edges and type are written together or not at all. ReadSvg
        // mirrors this by reading them only when the link is present, so a plain colour page keeps
        // the rectangle it already has.
        if (!resPath_.empty() && ShortPathUnder(resPath_, L"images\\", shortPath)) {
            SetText(context, L"xmlns:xlink", kXlinkNamespace);
            SetText(context, L"xlink:href", shortPath);
            context->stream->SetAttributeLong(context->element, L"image-width", background_.imageWidth, true);
            context->stream->SetAttributeLong(context->element, L"image-height", background_.imageHeight,
                                              true);
            // The four margin attributes hold the edges of the rectangle, not distances from the
            // page border: {0,0,1366,768} is written with a right-margin of 1366.
            context->stream->SetAttributeLong(context->element, L"left-margin", bound_.left, true);
            context->stream->SetAttributeLong(context->element, L"top-margin", bound_.top, true);
            context->stream->SetAttributeLong(context->element, L"right-margin", bound_.right, true);
            context->stream->SetAttributeLong(context->element, L"bottom-margin", bound_.bottom, true);
            SetInt(context, L"bg-type", background_.bgType);
        }
    }
    if (gridFlag_) {
        XmlNode grid = ChildElement(context, L"grid", true);
        if (grid) {
            ElementScope scope(context, grid);
            SetInt(context, L"grid-horizontal", gridHorizontal_);
            SetInt(context, L"grid-vertical", gridVertical_);
            SetText(context, L"stroke", ColourText(gridColour_));
            // Scales the alpha byte to 0 to 1, so 0x80 becomes 128 / 255, about 0.5. ReadSvg hands
            // the value back to the colour conversion.
            SetFloat(context, L"opacity", float(gridColour_ >> 24) / 255.0f);
            SetFloat(context, L"stroke-width", gridStrokeWidth_);
            std::wstring dash;
            // Style 0 is a solid line and gets no attribute; ReadSvg takes a missing one as 0
            // again.
            if (gridDashStyle_ != 0 && DashGdiplus2Svg(gridDashStyle_, dash))
                SetText(context, L"stroke-dasharray", dash);
        }
    }
    return 1;
}

int32_t CGraphicPageBg::ReadSvg(SvgIoContext* context) {
    if (!context || !context->stream) return 0;
    XmlNode rect = ChildElement(context, L"rect", false);
    // The rect is required: without it the read fails before any field has changed.
    if (!rect) return 0;
    {
        ElementScope scope(context, rect);
        osui::gfx::Color fill{0xFFFFFFFF};
        // A missing or unreadable fill ends as opaque white, whatever the failed conversion left
        // in the variable.
        if (!ColorSvg2Gdiplus(AttributeText(context, L"fill", nullptr).c_str(), fill, 1.0f))
            fill.Argb = 0xFFFFFFFF;
        background_.colour = fill.Argb;
        bool present = false;
        const std::wstring href = AttributeText(context, L"xlink:href", &present);
        if (present) {
            const int32_t last = (context->modeFlags & SVG_MODE_RESOLVE_PATHS) ? 0 : 1;
            const std::wstring path =
                ResolveReadPath(context, href, kResourceCodeBackground, last, ResolverAnswer::Always);
            // The length is checked after conversion because the buffer counts UTF-16 units, and a
            // character outside the basic plane takes two of them. SetPath copies the text, so the
            // local string may go away afterwards.
            const std::u16string text = os::ToUtf16(path);
            // A path that does not fit the record's buffer would name another file: leave it out.
            SetPath(text.empty() || text.size() >= size_t(kBgPathChars) ? nullptr : text.c_str());
            background_.imageWidth = AttributeCoordinateLong(context, L"image-width", 0);
            background_.imageHeight = AttributeCoordinateLong(context, L"image-height", 0);
            background_.bgType = AttributeLong(context, L"bg-type", 0);
            // Missing edges read as 0, so a link without them gives an empty rectangle until
            // SetRefSize sets it to the page size.
            bound_ = {AttributeCoordinateLong(context, L"left-margin", 0),
                      AttributeCoordinateLong(context, L"top-margin", 0),
                      AttributeCoordinateLong(context, L"right-margin", 0),
                      AttributeCoordinateLong(context, L"bottom-margin", 0)};
        }
    }
    XmlNode grid = ChildElement(context, L"grid", false);
    if (grid) {
        ElementScope scope(context, grid);
        // Makes WriteSvg put the grid out again. A page without a grid element leaves the flag and
        // the grid fields as they were.
        gridFlag_ = 1;
        gridHorizontal_ = AttributeCoordinateLong(context, L"grid-horizontal", 5);
        gridVertical_ = AttributeCoordinateLong(context, L"grid-vertical", 5);
        bool present = false;
        std::wstring stroke = AttributeText(context, L"stroke", &present);
        // Black is filled in before the conversion so that the opacity attribute still applies to
        // it. A stroke that is present but unreadable becomes opaque black instead, without that
        // opacity.
        if (!present) stroke = L"#000000";
        osui::gfx::Color colour{0xFF000000};
        if (!ColorSvg2Gdiplus(stroke.c_str(), colour, AttributeFloat(context, L"opacity", 1.0f)))
            colour.Argb = 0xFF000000;
        gridColour_ = colour.Argb;
        gridStrokeWidth_ = AttributeCoordinate(context, L"stroke-width", 0.0f);
        // Reset first, so a grid without a dash attribute does not keep the style of an earlier
        // read.
        gridDashStyle_ = 0;
        const std::wstring dash = AttributeText(context, L"stroke-dasharray", &present);
        if (present) DashSvg2Gdiplus(dash.c_str(), gridDashStyle_);
    }
    return 1;
}
