/*
 * Turns the fields of command records into attribute text and back, and stores shortcuts and whole
 * graphic objects as child elements. The text helpers rely on the SvgAttr converters and, on the
 * way in, clamp coordinates and pass over non-finite numbers, so a damaged record cannot put them
 * into a command. The XML helpers go through the stream of the context they are given. WriteObject
 * and ReadObject also point the context's element at another node for the length of one call, so
 * nested objects find their place.
 */
#include "RecordIo.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "groundwork/SvgAttr.h"
#include "interfaces/PageCoordinates.h"
#include "oscore/Text.h"

namespace actionmint {

namespace {
constexpr size_t kLinkPathUnits = 1022;  // a record holds the flag unit, the path and its terminator

// Stops a NaN or infinity read from text from replacing a usable value.
float FiniteOr(float value, float kept) { return std::isfinite(value) ? value : kept; }
}

std::wstring IdsToText(const IdList& ids) {
    std::wstring out;
    Intlist2Svg(std::list<int>(ids.begin(), ids.end()), out);
    return out;
}

// The ids read before a broken item are already in `out` when this returns false, so a caller that
// wants all or nothing must drop them itself.
bool TextToIds(const std::wstring& text, IdList& out) {
    std::list<int> read;
    const bool ok = IntSvg2list(text.c_str(), read) != 0;
    out.insert(out.end(), read.begin(), read.end());
    return ok;
}

std::wstring PointsToText(const PointFList& points) {
    std::wstring out;
    PointFs2Svg(std::list<osui::gfx::PointF>(points.begin(), points.end()), out);
    return out;
}

// Appends to `out`, so a caller that wants only the points of this text must pass an empty list.
bool TextToPoints(const std::wstring& text, PointFList& out) {
    std::list<osui::gfx::PointF> read;
    const bool ok = Svg2PointFs(text.c_str(), read) != 0;
    for (const osui::gfx::PointF& p : read) out.push_back({ClampCoordinate(p.X), ClampCoordinate(p.Y)});
    return ok;
}

void ScalePoints(PointFList& points, float zoom) {
    // A zoom of 0 means none was set; multiplying by it would collapse all points onto the origin.
    if (zoom == 0 || !std::isfinite(zoom)) return;
    for (auto& p : points) {
        p.X = ClampCoordinate(p.X * zoom);
        p.Y = ClampCoordinate(p.Y * zoom);
    }
}

std::wstring TransformToText(const TransformState& s) {
    std::wstring out;
    Transform2Svg({s.offsetX, s.offsetY}, {s.scaleX, s.scaleY}, s.angle, POINT{s.centreX, s.centreY}, out);
    return out;
}

bool TextToTransform(const std::wstring& text, TransformState& s) {
    // The locals start from the present values, which is how a part missing from the text comes
    // back unchanged.
    osui::gfx::SizeF offset{s.offsetX, s.offsetY}, scale{s.scaleX, s.scaleY};
    POINT centre{s.centreX, s.centreY};
    float angle = s.angle;
    // Nothing has been written to `s` yet, so a failed read leaves the state as it was.
    if (!Svg2Transform(text.c_str(), offset, scale, angle, centre)) return false;
    // Offsets and the centre are coordinates; a part that is no finite number keeps its value.
    s.offsetX = ClampCoordinate(offset.Width, s.offsetX);
    s.offsetY = ClampCoordinate(offset.Height, s.offsetY);
    s.scaleX = FiniteOr(scale.Width, s.scaleX);
    s.scaleY = FiniteOr(scale.Height, s.scaleY);
    s.angle = FiniteOr(angle, s.angle);
    s.centreX = ClampPixel(centre.x);
    s.centreY = ClampPixel(centre.y);
    return true;
}

// The centre is not compared: without a turn or a change of scale it has no effect, so a state
// centred on (50, 50) can still be the identity.
bool IsIdentity(const TransformState& s) {
    return s.offsetX == 0 && s.offsetY == 0 && s.scaleX == 1 && s.scaleY == 1 && s.angle == 0;
}

// The values are given by position, so they depend on the field order of TransformState.
TransformState IdentityTransform() { return TransformState{0, 0, 1, 1, 0, 0, 0}; }

std::wstring LinkPathText(const ShapeLinkRecord& link) {
    std::u16string path;
    // Unit 0 is the flag, so the path starts at 1. The size test ends the loop for a record
    // without a terminator.
    for (size_t i = 1; i < std::size(link.units) && link.units[i]; ++i)
        if (link.units[i] >= 0x20) path.push_back(link.units[i]);  // XML cannot hold control characters
    return os::FromUtf16(path);
}

// Only the low byte counts as the flag: 0x0101 gives 1.
int32_t LinkJumpFlag(const ShapeLinkRecord& link) { return link.units[0] & 0xFF; }

bool LinkHasPath(const ShapeLinkRecord& link) { return link.units[1] != 0; }

// LinkPathText drops units below 0x20, so text it wrote cannot be mistaken for the older form. In
// that form the leading unit overrides `jumpFlag`: a first unit of 1 followed by "a.wav" gives
// flag 1 and path "a.wav".
void LinkFromText(const std::wstring& text, int32_t jumpFlag, ShapeLinkRecord& out) {
    // Clears what a longer earlier path would leave behind the new terminator.
    std::fill(std::begin(out.units), std::end(out.units), u'\0');
    std::wstring path = text;
    if (!text.empty() && text[0] < 0x20) {  // the older form: the flag unit leads the path
        jumpFlag = static_cast<int32_t>(text[0]);
        path = text.substr(1);
    }
    out.units[0] = static_cast<char16_t>(jumpFlag & 0xFF);
    // After the flag unit there is room for 1023 units, 1022 of path and the terminator.
    os::CopyToBuffer(path, out.units + 1, kLinkPathUnits + 1);
}

// The two records must be different ones, because `to` is cleared before `from` is read.
void CopyLink(const ShapeLinkRecord& from, ShapeLinkRecord& to) {
    std::fill(std::begin(to.units), std::end(to.units), u'\0');
    to.units[0] = from.units[0];
    // The index stops at 1022, so the unit after it keeps the zero from the fill and the copy ends
    // in a terminator even if the source has none.
    for (size_t i = 1; i <= kLinkPathUnits && from.units[i]; ++i) to.units[i] = from.units[i];
}

void WriteShortcut(SvgIoContext* context, XmlNode record, const wchar_t* name, const ShortcutInfo& info) {
    XmlNode node = AddChild(context, record, name);
    // Without a node the shortcut is left out and the caller is not told.
    if (!node) return;
    std::u16string path;
    for (size_t i = 0; i < std::size(info.path) && info.path[i]; ++i)
        if (info.path[i] >= 0x20) path.push_back(info.path[i]);
    SetInt(context, node, L"kind", info.kind);
    SetText(context, node, L"path", os::FromUtf16(path));
    SetInt(context, node, L"whole", info.wholeObject);
    SetInt(context, node, L"value1", info.ownerValue1);
    SetInt(context, node, L"value2", info.ownerValue2);
}

bool ReadShortcut(SvgIoContext* context, XmlNode record, const wchar_t* name, ShortcutInfo& out) {
    // Starting from a fresh value means an attribute the element lacks gets its default, not what
    // the caller had before. The result only tells whether the element exists.
    out = ShortcutInfo{};
    XmlNode node = FindChild(context, record, name);
    if (!node) return false;
    GetInt(context, node, L"kind", out.kind);
    std::wstring path;
    if (GetText(context, node, L"path", path)) os::CopyToBuffer(path, out.path, std::size(out.path));
    GetInt(context, node, L"whole", out.wholeObject);
    GetInt(context, node, L"value1", out.ownerValue1);
    GetInt(context, node, L"value2", out.ownerValue2);
    return true;
}

XmlNode AddChild(SvgIoContext* context, XmlNode parent, const wchar_t* name) {
    return context->stream->AddChild(parent, name, nullptr);
}

void SetInt(SvgIoContext* context, XmlNode node, const wchar_t* name, int32_t value) {
    context->stream->SetAttributeInt(node, name, value, true);
}

void SetText(SvgIoContext* context, XmlNode node, const wchar_t* name, const std::wstring& value) {
    context->stream->SetAttribute(node, name, value.c_str(), true);
}

// `out` is written only on success; callers put a default in it first and count on it staying
// there when the attribute is missing.
bool GetInt(SvgIoContext* context, XmlNode node, const wchar_t* name, int32_t& out) {
    LONG value = 0;
    if (!context->stream->GetAttributeLong(node, name, value, 0)) return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool GetText(SvgIoContext* context, XmlNode node, const wchar_t* name, std::wstring& out) {
    return context->stream->GetAttributeBstr(node, name, out) != 0;
}

// Looks at direct children only and returns the first whose name matches exactly, case included. A
// child whose name cannot be read is skipped, and a null parent gives a null node.
XmlNode FindChild(SvgIoContext* context, XmlNode parent, const wchar_t* name) {
    for (XmlNode child = FirstChild(context, parent); child; child = NextSibling(context, child)) {
        wchar_t childName[kXmlBufferChars] = {};
        if (context->stream->GetNodeName(child, childName) && std::wstring(childName) == name) return child;
    }
    return {};
}

XmlNode FirstChild(SvgIoContext* context, XmlNode parent) {
    if (!parent) return {};  // null would stand for the document element
    return context->stream->GetFirstChild(parent);
}

XmlNode NextSibling(SvgIoContext* context, XmlNode node) { return context->stream->GetNextSibling(node); }

bool WriteObject(SvgIoContext* context, XmlNode parent, IGraphicObject* object) {
    if (!object) return false;
    // WriteSvg takes its parent from the context, so the element is swapped for the call and put
    // back whether or not it succeeds; otherwise the next write would land under the wrong node.
    const XmlNode saved = context->element;
    context->element = parent;
    const bool ok = object->WriteSvg(context) != 0;
    context->element = saved;
    return ok;
}

IGraphicObject* ReadObject(SvgIoContext* context, XmlNode element, float zoom) {
    std::wstring type;
    // The class name decides what the factory makes, so an element without it cannot be read.
    if (!context->factory || !GetText(context, element, L"class", type)) return nullptr;
    IGraphicObject* object = context->factory->Create(L"", type.c_str());
    if (!object) return nullptr;
    const XmlNode saved = context->element;
    context->element = element;
    const bool ok = object->ReadSvg(context) != 0;
    context->element = saved;
    if (!ok) {
        // A half-read object is not handed out, and its reference would leak if it were not
        // released here.
        object->Release();
        return nullptr;
    }
    if (zoom != 0) object->Zoom(zoom);
    return object;
}

}  // namespace actionmint
