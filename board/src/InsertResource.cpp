// Inserting a resource file as a page object: the document keeps the file, the object is made, placed,
// added, painted and recorded. The kinds differ only in the object's type, name and rectangle.
#include <cwchar>
#include <string>

#include "KernelCenter.h"
#include "Rects.h"
#include "groundwork/Property.h"
#include "interfaces/ResourceInsert.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

size_t BoundedLength(const wchar_t* text) { return wcsnlen(text, kResourcePathChars); }

}  // namespace

// A position of the view (or -1 for the view's centre) as a page position at the drawing zoom.
POINT CKernelCenter::InsertPosition(int32_t x, int32_t y) {
    if (x == -1 || y == -1) {
        x = (viewRect_.right - viewRect_.left) / 2;
        y = (viewRect_.bottom - viewRect_.top) / 2;
    }
    return POINT{static_cast<LONG>(float(x - originX_) / drawZoom_), static_cast<LONG>(float(y - originY_) / drawZoom_)};
}

// The file callback copies the file into the document and names the copy; without a callback the file
// stays where it is. False when the document kept nothing or the name does not fit the record.
bool CKernelCenter::StoreInsertedFile(ResourceInsertInfo& info) {
    const std::wstring source(info.sourcePath, BoundedLength(info.sourcePath));
    std::wstring stored = source;
    if (fileCallback_) {
        stored.clear();
        reinterpret_cast<PathResolverFn>(fileCallback_)(source.c_str(), stored, info.kind, 0);
        if (stored.empty()) return false;
    }
    if (stored.size() >= size_t(kResourcePathChars)) return false;
    std::wmemcpy(info.storedPath, stored.c_str(), stored.size() + 1);
    return true;
}

// Makes, places, adds, paints and records a "Resource" object; null when the factory makes none.
IGraphicObject* CKernelCenter::InsertResourceObject(const ResourceObjectRequest& request, const ResourceInsertInfo& info) {
    IGraphicObject* object = hubcore::CreatePageObject(hubcore::Context(), -1, L"Resource", request.type);
    if (!object) return nullptr;
    IGraphicResObject* resource = nullptr;
    if (object->GetInterface(L"Resource", reinterpret_cast<void**>(&resource)) != 0 || !resource) {
        object->Release();
        return nullptr;
    }
    resource->SetResPath(info.storedPath);
    resource->SetRect(request.rect.left, request.rect.top, request.rect.right, request.rect.bottom);
    if (request.resourceName) resource->SetName(request.resourceName);
    if (request.fillColour) object->SetStyle(L"fill", static_cast<int32_t>(*request.fillColour));
    page_->AddObject(object, true);
    RepaintArea(hubcore::RotatedBound(object), true);
    RecordCommandPhase(object, -1, 2, CMD_DRAW_NEW, nullptr, nullptr, nullptr);
    return object;
}

// A fill covers the record's rectangle in the manual fill colour (opaque black when none was chosen).
void CKernelCenter::InsertFill(const ResourceInsertInfo& info) {
    Util::Property::Color colour{0};
    Util::Property::GetManualFillColor(colour);
    const RECT rect{info.x, info.y, info.x + info.width, info.y + info.height};
    InsertResourceObject(ResourceObjectRequest{L"Flood", nullptr, rect, colour.Argb ? colour.Argb : kOpaqueBlack}, info);
}

int32_t CKernelCenter::InsertResource(ResourceInsertInfo* info, int32_t) {
    if (!info || info->kind == RESOURCE_INSERT_NONE || !page_) return 0;
    if (!StoreInsertedFile(*info)) return 0;
    switch (info->kind) {
        case RESOURCE_INSERT_FILL:
            InsertFill(*info);
            return 1;
        case RESOURCE_INSERT_NOTHING:
            return 1;
        case RESOURCE_INSERT_PICTURE: InsertPicture(*info); break;
        case RESOURCE_INSERT_BACKGROUND_PICTURE:
        case RESOURCE_INSERT_BOOK_SPREAD: return InsertBackgroundPicture(*info, kBookPageBgType);
        case RESOURCE_INSERT_PLAIN_BACKGROUND_PICTURE: return InsertBackgroundPicture(*info, 0);
        case RESOURCE_INSERT_VIDEO_LINK: InsertLinkIcon(*info, L"video"); break;
        case RESOURCE_INSERT_AUDIO_LINK: InsertLinkIcon(*info, L"audio"); break;
        case RESOURCE_INSERT_FLASH_LINK: InsertLinkIcon(*info, L"flash"); break;
        case RESOURCE_INSERT_SKETCHDOCK_LINK: InsertLinkIcon(*info, L"sketchdock"); break;
        case RESOURCE_INSERT_BOOK: InsertBook(*info); break;
        default:
            return 1;  // the factory knows no empty type: nothing is made
    }
    RefreshFocus();
    return 1;
}
