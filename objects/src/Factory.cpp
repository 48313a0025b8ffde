/*
 * Turns a category and a type name into a page object, and exports the function through which the
 * host gets the factory itself. Create settles empty names first, sends the three main categories
 * to their own makers, and tries the remaining names one after the other. All names are compared
 * with their case. A null result means an unknown name or no memory.
 */
#include "pagemodel/GraphicFactory.h"

#include <cwchar>
#include <new>
#include <string>

#include "oscore/Library.h"
#include "pagemodel/GraphicFill.h"
#include "pagemodel/GraphicGroup.h"
#include "pagemodel/GraphicHypeLinks.h"
#include "pagemodel/GraphicMedia.h"
#include "pagemodel/GraphicPageBg.h"
#include "pagemodel/GraphicResObject.h"
#include "pagemodel/GraphicText.h"
#include "pagemodel/GraphicTextImage.h"
#include "pagemodel/GraphicVideoCapture.h"
#include "pagemodel/PenShapeFactory.h"
#include "tracebook/Tracebook.h"

namespace {

// Null when memory runs out, also inside the object's constructor.
template <class T>
IGraphicObject* Make() {
    try {
        // If the constructor throws, the language frees the storage before the handler runs.
        // Exceptions other than bad_alloc pass through to the caller.
        return new T;
    } catch (const std::bad_alloc&) {
        LogError("pagemodel", "Factory", __LINE__, "out of memory for a page object");
        return nullptr;
    }
}

bool Is(const wchar_t* text, const wchar_t* name) {
    // Building the string needs a non-null text, which CreateResource checks before its first
    // comparison.
    return std::wstring(text) == name;
}

}  // namespace

LONG CGraphicFactory::Init() {
    return 0;
}

void CGraphicFactory::Release() {
    // The factory comes from new in CreateClassInstance and ends itself here, so the pointer is
    // dead after this call.
    delete this;
}

// Pens and shapes ("normalpen" …, "beeline" …) are made by their own library part.
IGraphicObject* CGraphicFactory::CreatePen(const wchar_t* type) {
    return CreatePenKind(type);
}
IGraphicObject* CGraphicFactory::CreateShape(const wchar_t* type) {
    return CreateShapeKind(type);
}

// The document camera is one object for the whole process.
IGraphicObject* CGraphicFactory::CreateResource(const wchar_t* type) {
    if (!type) return nullptr;
    if (Is(type, L"image")) return Make<CGraphicPicture>();
    if (Is(type, L"book")) return Make<CGraphicBook>();
    if (Is(type, L"Flood")) return Make<CGraphicFill>();
    if (Is(type, L"textimage")) return Make<CGrapphicTextImage>();
    if (Is(type, L"hypelinks")) return Make<CGraphicHypeLinks>();
    if (Is(type, L"irstest")) return Make<CGraphicIRSTest>();
    if (Is(type, L"audio")) return Make<CGraphicAudio>();
    if (Is(type, L"flash")) return Make<CGraphicFlash>();
    if (Is(type, L"video")) return Make<CGraphicVideo>();
    // The address of an existing object, not a new one: repeated requests return the same pointer.
    if (Is(type, L"videocapture")) return &CGraphicVideoCapture::Shared();
    return nullptr;
}

IGraphicObject* CGraphicFactory::Create(const wchar_t* category, const wchar_t* type) {
    std::wstring cat = category ? category : L"";
    std::wstring kind = type ? type : L"";
    // A missing name takes the other's value, so Create(null, "group") and Create("group", null)
    // both make a group. With both empty there is nothing to look up.
    if (cat.empty()) cat = kind;
    if (kind.empty()) kind = cat;
    if (cat.empty()) return nullptr;
    if (cat == L"pen") return CreatePen(kind.c_str());
    if (cat == L"shape") return CreateShape(kind.c_str());
    if (cat == L"Resource") return CreateResource(kind.c_str());
    // "text" and "group" are matched by type, so they are found under categories other than the
    // three handled above.
    if (kind == L"text") return Make<CGraphicText>();
    if (cat == L"textimage") return Make<CGrapphicTextImage>();
    if (cat == L"irstest") return Make<CGraphicIRSTest>();
    if (kind == L"group") return Make<CGraphicGroup>();
    if (cat == L"graphicpagebg") return Make<CGraphicPageBg>();
    // For the remaining names the makers are asked in turn. This relies on a maker returning null
    // for a name it does not know.
    if (IGraphicObject* pen = CreatePen(kind.c_str())) return pen;
    if (IGraphicObject* shape = CreateShape(kind.c_str())) return shape;
    return CreateResource(kind.c_str());
}

namespace {

IKernelService* CreateClassInstance(const wchar_t* className) {
    // Only the exact class name is served; a null or different name, like a failed allocation,
    // gives null.
    if (!className || std::wcscmp(className, L"CGraphicFactory") != 0) return nullptr;
    return new (std::nothrow) CGraphicFactory;
}

}  // namespace

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateClassInstance)});
