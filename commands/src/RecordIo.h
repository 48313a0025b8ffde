#pragma once
// Text forms of record attributes and the object elements inside records.
#include <string>

#include "interfaces/Commands.h"

namespace actionmint {

std::wstring IdsToText(const IdList& ids);
// Appends the comma-separated ids; false for an empty text or a broken item (earlier items stay).
bool TextToIds(const std::wstring& text, IdList& out);
std::wstring PointsToText(const PointFList& points);
bool TextToPoints(const std::wstring& text, PointFList& out);
void ScalePoints(PointFList& points, float zoom);
std::wstring TransformToText(const TransformState& state);
// Fields the text does not name keep their values; false only for an empty text.
bool TextToTransform(const std::wstring& text, TransformState& state);
bool IsIdentity(const TransformState& state);
TransformState IdentityTransform();

// Link records in attributes: the path as text, the page-jump flag in an attribute of its own.
std::wstring LinkPathText(const ShapeLinkRecord& link);
int32_t LinkJumpFlag(const ShapeLinkRecord& link);
bool LinkHasPath(const ShapeLinkRecord& link);
// Reads the value written by LinkPathText, or the older form whose first unit is the flag.
void LinkFromText(const std::wstring& text, int32_t jumpFlag, ShapeLinkRecord& out);
// Copies the flag unit and the path up to its terminator, at most the record's capacity.
void CopyLink(const ShapeLinkRecord& from, ShapeLinkRecord& to);

// A shortcut as a child element `name` of a record: "kind", "path" (control characters left out, cut to
// the shortcut's capacity), "whole", "value1", "value2". False (out cleared) when there is no such child.
void WriteShortcut(SvgIoContext* context, XmlNode record, const wchar_t* name, const ShortcutInfo& info);
bool ReadShortcut(SvgIoContext* context, XmlNode record, const wchar_t* name, ShortcutInfo& out);

// Attribute access on the context's stream.
XmlNode AddChild(SvgIoContext* context, XmlNode parent, const wchar_t* name);
void SetInt(SvgIoContext* context, XmlNode node, const wchar_t* name, int32_t value);
void SetText(SvgIoContext* context, XmlNode node, const wchar_t* name, const std::wstring& value);
bool GetInt(SvgIoContext* context, XmlNode node, const wchar_t* name, int32_t& out);
bool GetText(SvgIoContext* context, XmlNode node, const wchar_t* name, std::wstring& out);
XmlNode FindChild(SvgIoContext* context, XmlNode parent, const wchar_t* name);
XmlNode FirstChild(SvgIoContext* context, XmlNode parent);
XmlNode NextSibling(SvgIoContext* context, XmlNode node);

// The object writes its element under `parent`; the context's element is restored afterwards.
bool WriteObject(SvgIoContext* context, XmlNode parent, IGraphicObject* object);
// An object made by the context's factory from the element's "class" and read from it, zoomed by
// `zoom` (0: the loader set no zoom); null when it cannot be made or read.
IGraphicObject* ReadObject(SvgIoContext* context, XmlNode element, float zoom);

}  // namespace actionmint
