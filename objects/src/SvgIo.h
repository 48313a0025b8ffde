#pragma once
// Attribute access through the context's stream on the context's current element.
#include <string>

#include "interfaces/IXml.h"
#include "interfaces/PageCoordinates.h"
#include "interfaces/PageObjects.h"

namespace pagemodel {

inline constexpr const wchar_t* kXlinkNamespace = L"http://www.w3.org/1999/xlink";

std::wstring AttributeText(SvgIoContext* context, const wchar_t* name, bool* present);
int32_t AttributeLong(SvgIoContext* context, const wchar_t* name, int32_t fallback);
float AttributeFloat(SvgIoContext* context, const wchar_t* name, float fallback);
// Coordinates and sizes: held within the coordinate limit; a float that is no finite number reads
// as the fallback, as an unparsable one does.
float AttributeCoordinate(SvgIoContext* context, const wchar_t* name, float fallback);
int32_t AttributeCoordinateLong(SvgIoContext* context, const wchar_t* name, int32_t fallback);
// Every point of a list read from a page element held within the coordinate limit.
template <class Points>
Points& LimitPoints(Points& points) {
    for (auto& p : points) {
        p.X = ClampCoordinate(p.X);
        p.Y = ClampCoordinate(p.Y);
    }
    return points;
}
void SetText(SvgIoContext* context, const wchar_t* name, const std::wstring& value);
void SetInt(SvgIoContext* context, const wchar_t* name, int32_t value);
void SetFloat(SvgIoContext* context, const wchar_t* name, float value);
// A new child element of the context's current element; null when it cannot be made.
XmlNode AddElement(SvgIoContext* context, const wchar_t* name);

// When the host's path resolver's answer replaces a path read from a page file.
enum class ResolverAnswer {
    InResolveMode,  // when the context's mode flags ask for it
    WhenNonzero,    // when the resolver answers nonzero
    Always,
};

// A path read from a page file: the stored short path inside the document folder (empty when it
// would leave the folder), passed to the host's path resolver (path, answer, code, lastArgument).
// Without a resolver the path stays as found.
std::wstring ResolveReadPath(SvgIoContext* context, const std::wstring& stored, int32_t resourceCode,
                             int32_t lastArgument, ResolverAnswer use);

// Makes `element` the context's current element while it lives, and restores the parent after.
class ElementScope {
public:
    ElementScope(SvgIoContext* context, XmlNode element) : context_(context), parent_(context->element) {
        context_->element = std::move(element);
    }
    ~ElementScope() { context_->element = parent_; }
    ElementScope(const ElementScope&) = delete;
    ElementScope& operator=(const ElementScope&) = delete;

private:
    SvgIoContext* context_;
    XmlNode parent_;
};

}  // namespace pagemodel
