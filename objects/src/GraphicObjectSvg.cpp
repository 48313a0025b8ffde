// The common attributes every page element carries, the link of the "shortcut" attribute, and the
// files an object needs in the document folder.
#include <cmath>
#include <string>

#include "DocPaths.h"
#include "ModuleState.h"
#include "SvgIo.h"
#include "groundwork/SvgAttr.h"
#include "oscore/Text.h"
#include "pagemodel/GraphicObject.h"
#include "tracebook/Tracebook.h"

namespace {

constexpr const wchar_t* kAttachments = L"attachments\\";
constexpr int32_t kResourceCodeAttachment = 8;

// These two kinds hold a path that is shortened on writing and resolved on reading; the text of
// other kinds passes through unchanged.
bool IsFileLink(int32_t kind) {
    return kind == kLinkFile || kind == kLinkAttachment;
}

}  // namespace

namespace pagemodel {

// Pass `present` to tell a missing attribute from one that is there but empty; it may be null.
std::wstring AttributeText(SvgIoContext* context, const wchar_t* name, bool* present) {
    std::wstring text;
    const bool found = context->stream->GetAttributeBstr(context->element, name, text) != 0;
    if (present) *present = found;
    return text;
}

// The value starts as the fallback, so that is what comes back if the stream leaves it untouched.
int32_t AttributeLong(SvgIoContext* context, const wchar_t* name, int32_t fallback) {
    LONG value = fallback;
    context->stream->GetAttributeLong(context->element, name, value, fallback);
    return static_cast<int32_t>(value);
}

// "nan" and "inf" read as the number text does elsewhere, but a page holds finite numbers only.
float AttributeFloat(SvgIoContext* context, const wchar_t* name, float fallback) {
    float value = fallback;
    context->stream->GetAttributeFloat(context->element, name, value, fallback);
    return std::isfinite(value) ? value : fallback;
}

float AttributeCoordinate(SvgIoContext* context, const wchar_t* name, float fallback) {
    return ClampCoordinate(AttributeFloat(context, name, fallback), fallback);
}

int32_t AttributeCoordinateLong(SvgIoContext* context, const wchar_t* name, int32_t fallback) {
    return ClampPixel(AttributeLong(context, name, fallback));
}

void SetText(SvgIoContext* context, const wchar_t* name, const std::wstring& value) {
    context->stream->SetAttribute(context->element, name, value.c_str(), true);
}

void SetInt(SvgIoContext* context, const wchar_t* name, int32_t value) {
    context->stream->SetAttributeInt(context->element, name, value, true);
}

void SetFloat(SvgIoContext* context, const wchar_t* name, float value) {
    context->stream->SetAttributeFloat(context->element, name, value, true);
}

// Without a context or stream the caller gets an empty node, so the result needs checking before
// use.
XmlNode AddElement(SvgIoContext* context, const wchar_t* name) {
    if (!context || !context->stream) return XmlNode();
    return context->stream->AddChild(context->element, name, nullptr);
}

// The stored path is first placed in the document folder, then the host may replace it. A refused
// path returns empty before the host is asked, so callers must treat empty as no file.
std::wstring ResolveReadPath(SvgIoContext* context, const std::wstring& stored, int32_t resourceCode,
                             int32_t lastArgument, ResolverAnswer use) {
    std::wstring path = ResolveInDocument(context->folder, stored);
    if (path.empty()) {
        LogUser("pagemodel", "SvgIo", __LINE__, "path outside the document folder refused");
        return path;
    }
    if (!Module().pathResolver) return path;
    std::wstring answer;
    const int32_t resolved = ResolveThroughHost(path, answer, resourceCode, lastArgument);
    // The host is asked in every mode, but its answer may be dropped. Always takes it even when
    // the result is 0, WhenNonzero needs a nonzero result, and InResolveMode looks only at the
    // context's flag and ignores the result.
    const bool take = use == ResolverAnswer::Always ||
                      (use == ResolverAnswer::WhenNonzero && resolved != 0) ||
                      (use == ResolverAnswer::InResolveMode && (context->modeFlags & SVG_MODE_RESOLVE_PATHS));
    if (take) path = answer;
    return path;
}

}  // namespace pagemodel

using namespace pagemodel;

namespace {

// The "shortcut" text of a link; empty when a file link has no short form under "attachments\".
std::wstring LinkText(const ShortcutInfo& info) {
    // The length is found by scanning for the terminator, so info.path must hold one.
    const std::wstring path =
        os::FromUtf16(std::u16string_view(info.path, std::char_traits<char16_t>::length(info.path)));
    if (!IsFileLink(info.kind)) return path;
    std::wstring shortPath;
    if (!ShortPathUnder(path, kAttachments, shortPath)) return {};
    // The prefix keeps the two file kinds apart in the text; ReadShortcut cuts it off again.
    return (info.kind == kLinkAttachment ? L"attachment://" : L"file://") + shortPath;
}

}  // namespace

// Values equal to the defaults are left out: an identity transform, a kept aspect and an unlocked
// state. Returns 0, with nothing written, when the stream or element is missing.
int32_t CGraphicObject::WriteSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    SetText(context, L"class", TypeName());
    SetInt(context, L"gid", id_);
    SetInt(context, L"isrealgroup", realGroup_);
    std::wstring text;
    if (Rect2Svg(bound_, text)) SetText(context, L"bound", text);
    if (!IsIdentityTransform()) {
        text.clear();
        const osui::gfx::PointF centre = DisplayedCentre();
        if (TransformGdiplus2Svg({offsetX_, offsetY_}, {scaleX_, scaleY_}, angle_, SIZE{mirrorX_, mirrorY_},
                                 centre, text))
            SetText(context, L"transform", text);
    }
    // ReadSvg goes by the presence of this attribute and not its value, so it must not be written
    // for an object that keeps its aspect.
    if (!keepAspect_) SetInt(context, L"zoom-rule", 0);
    if (locked_) SetInt(context, L"locked", 1);
    if (shortcut_) {
        const std::wstring link = LinkText(*shortcut_);
        // Both link attributes are written or neither, since ReadSvg looks at "shortcutarea" only
        // when "shortcut" is there.
        if (!link.empty()) {
            SetText(context, L"shortcut", link);
            SetInt(context, L"shortcutarea", shortcut_->wholeObject);
        }
    }
    return 1;
}

// Lock, aspect, ids and bound are set on every read. The transform fields and the link keep their
// earlier values when their attribute is absent.
int32_t CGraphicObject::ReadSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    id_ = AttributeLong(context, L"gid", 0);
    realGroup_ = AttributeLong(context, L"isrealgroup", 0);
    RECT bound{};
    // A missing or unreadable bound becomes the empty rectangle, so no earlier bound survives a
    // read.
    bound_ = Svg2Rect(AttributeText(context, L"bound", nullptr).c_str(), bound) ? ClampRect(bound) : RECT{};
    bool present = false;
    const std::wstring transform = AttributeText(context, L"transform", &present);
    if (present) {
        // Parsing fills locals first, so text that fails halfway can't leave the object with a mix
        // of old and new values; it gets the identity transform.
        osui::gfx::SizeF translate{}, scale{1, 1};
        float angle = 0;
        SIZE flip{1, 1};
        if (TransformSvg2Gdiplus(transform.c_str(), translate, scale, angle, flip)) {
            // Offsets are coordinates; a part that is no finite number keeps its identity value.
            offsetX_ = ClampCoordinate(translate.Width);
            offsetY_ = ClampCoordinate(translate.Height);
            scaleX_ = std::isfinite(scale.Width) ? scale.Width : 1.0f;
            scaleY_ = std::isfinite(scale.Height) ? scale.Height : 1.0f;
            angle_ = NormalisedAngle(angle);
            // Only the sign counts: -2 gives -1, while 0 or 3 gives 1. ApplyTransform multiplies
            // the scale by these, so a 0 would flatten the object.
            mirrorX_ = flip.cx < 0 ? -1 : 1;
            mirrorY_ = flip.cy < 0 ? -1 : 1;
        } else {
            offsetX_ = offsetY_ = 0;
            scaleX_ = scaleY_ = 1;
            angle_ = 0;
            mirrorX_ = mirrorY_ = 1;
        }
    }
    keepAspect_ = context->stream->HasAttribute(context->element, L"zoom-rule") ? 0 : 1;
    locked_ = AttributeLong(context, L"locked", 0);
    const std::wstring link = AttributeText(context, L"shortcut", &present);
    if (present) ReadShortcut(context, link);
    return 1;
}

// A link that isn't recognised still leaves the object with a ShortcutInfo, whose kind and path
// stay as they were; the area flag is read in either case.
void CGraphicObject::ReadShortcut(SvgIoContext* context, const std::wstring& link) {
    if (!shortcut_) shortcut_ = std::make_unique<ShortcutInfo>(ShortcutInfo{});
    int kind = kLinkUnknown;
    if (HyperlinkAnalyse(link.c_str(), kind, nullptr)) {
        shortcut_->kind = kind;
        if (IsFileLink(kind)) {
            std::wstring shortPath;
            if (ShortPathUnder(
                    link.substr(link.find(L"://") == std::wstring::npos ? 0 : link.find(L"://") + 3),
                    kAttachments, shortPath)) {
                const std::wstring path = ResolveReadPath(context, shortPath, kResourceCodeAttachment, 1,
                                                          ResolverAnswer::InResolveMode);
                // A refused path comes back empty and must not overwrite the buffer.
                if (!path.empty()) os::CopyToBuffer(path, shortcut_->path, std::size(shortcut_->path));
            }
        } else {
            os::CopyToBuffer(link, shortcut_->path, std::size(shortcut_->path));
        }
    }
    // With 0, the default, only the small icon acts as the link; otherwise the object's whole
    // bound does.
    shortcut_->wholeObject = AttributeLong(context, L"shortcutarea", 0);
}

// Adds the short path of a file link that is shown as an icon. Having nothing to add is no
// failure, so the result is 1 either way, and duplicates already in the list aren't looked for.
int32_t CGraphicObject::CollectAttachments(StringList& list) {
    if (!shortcut_ || shortcut_->wholeObject != 0 || !IsFileLink(shortcut_->kind)) return 1;
    std::wstring shortPath;
    const std::wstring path = os::FromUtf16(
        std::u16string_view(shortcut_->path, std::char_traits<char16_t>::length(shortcut_->path)));
    if (ShortPathUnder(path, kAttachments, shortPath) && !shortPath.empty()) list.push_back(shortPath);
    return 1;
}
