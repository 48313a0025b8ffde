// Page elements of the picture and the book.
#include "DocPaths.h"
#include "SvgIo.h"
#include "pagemodel/GraphicResObject.h"

using namespace pagemodel;

// The result tells whether the attribute was there, not whether a path came of it.
bool CGraphicResObject::ReadHref(SvgIoContext* context, int32_t resourceCode, bool resolveOnlyInMode8) {
    bool present = false;
    const std::wstring href = AttributeText(context, L"xlink:href", &present);
    if (!present) return false;
    const std::wstring path =
        ResolveReadPath(context, href, resourceCode, 1,
                        resolveOnlyInMode8 ? ResolverAnswer::InResolveMode : ResolverAnswer::WhenNonzero);
    // An empty answer keeps the path the object already had.
    if (!path.empty()) resPath_ = path;
    return true;
}

void CGraphicResObject::WriteHref(SvgIoContext* context, const wchar_t* subFolder) {
    std::wstring shortPath;
    // A file outside the subfolder leaves the element without a link and without the namespace.
    if (!ShortPathUnder(resPath_, subFolder, shortPath)) return;
    SetText(context, L"xmlns:xlink", kXlinkNamespace);
    SetText(context, L"xlink:href", shortPath);
}

// Shared by picture and book, which differ only in the element name. The rectangle is written as a
// corner and a size: {10,20,110,80} gives x 10, y 20, width 100 and height 60.
int32_t CGraphicPicture::WriteImageElement(SvgIoContext* context, const wchar_t* elementName) {
    XmlNode element = AddElement(context, elementName);
    if (!element) return 0;
    ElementScope scope(context, element);
    // Needs the scope above, which makes the new element the target of the base attributes.
    CGraphicObject::WriteSvg(context);
    SetInt(context, L"x", bound_.left);
    SetInt(context, L"y", bound_.top);
    SetInt(context, L"width", bound_.right - bound_.left);
    SetInt(context, L"height", bound_.bottom - bound_.top);
    SetText(context, L"xmlns:xlink", kXlinkNamespace);
    std::wstring shortPath;
    if (ShortPathUnder(resPath_, L"images\\", shortPath)) SetText(context, L"xlink:href", shortPath);
    return 1;
}

int32_t CGraphicPicture::WriteSvg(SvgIoContext* context) {
    return WriteImageElement(context, L"image");
}
int32_t CGraphicBook::WriteSvg(SvgIoContext* context) {
    return WriteImageElement(context, L"book");
}

int32_t CGraphicPicture::ReadSvg(SvgIoContext* context) {
    if (!CGraphicObject::ReadSvg(context)) return 0;
    // The result is not checked: a picture without a link still counts as read and stays on the
    // page.
    ReadHref(context, HrefResourceCode(), true);
    return 1;
}
