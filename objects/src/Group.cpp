/*
 * Treats a list of child objects as one: hit tests, zooms and attachment lists go through the base
 * class first, then through the children in list order. The group owns the raw pointers in
 * children_ and calls Release on them when it is destroyed, unless GetObjects detached them
 * before. Null pointers are kept out as children are added, so most loops call a child without a
 * test.
 */
#include <algorithm>

#include "oscore/Text.h"
#include "pagemodel/GraphicGroup.h"

namespace {

// Union of two rectangles; a null rectangle adds nothing.
RECT Unite(const RECT& a, const RECT& b) {
    // An all-zero rectangle would otherwise pull the union to the origin: {0,0,0,0} with
    // {10,10,50,40} would give {0,0,50,40}.
    if (IsRectNull(a)) return b;
    if (IsRectNull(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

CGraphicGroup::~CGraphicGroup() {
    ReleaseChildren();
}

void CGraphicGroup::ReleaseChildren() {
    GraphicObjectList children;
    // The list is emptied before the first Release, so a call back into the group during it finds
    // no children.
    children.swap(children_);
    for (IGraphicObject* child : children)
        if (child) child->Release();
}

int32_t CGraphicGroup::GetInterface(const wchar_t* name, void** out) {
    if (name && std::wstring(name) == L"group") {
        if (out) *out = static_cast<IGraphicGroup*>(this);
        return 0;
    }
    return CGraphicObject::GetInterface(name, out);
}

int32_t CGraphicGroup::AddObjects(const GraphicObjectList& objects) {
    for (IGraphicObject* object : objects) {
        if (!object) continue;
        children_.push_back(object);
        RECT update{};
        object->GetUpdateRect(&update);
        bound_ = Unite(bound_, update);
    }
    return 0;
}

int32_t CGraphicGroup::GetObjects(GraphicObjectList& out, int32_t detach) {
    out.insert(out.end(), children_.begin(), children_.end());
    // Clears without Release: the references pass to the caller. Without detach they stay the
    // group's.
    if (detach) children_.clear();
    return 0;
}

// A nested group is replaced by its leaves: A beside a group of B and C gives the ids of A, B and
// C. The result is the size of the whole list, including ids that were in it before the call.
int32_t CGraphicGroup::Ungroup(IdList& leafIds) {
    for (IGraphicObject* child : children_) {
        IGraphicGroup* inner = nullptr;
        if (child->IsType(L"group") && child->GetInterface(L"group", reinterpret_cast<void**>(&inner)) == 0 &&
            inner)
            inner->Ungroup(leafIds);
        else
            leafIds.push_back(child->GetID());
    }
    return static_cast<int32_t>(leafIds.size());
}

IGraphicObject* CGraphicGroup::Clone() {
    auto* clone = new CGraphicGroup;
    CopyBaseTo(clone);
    for (IGraphicObject* child : children_)
        if (IGraphicObject* copy = child->Clone()) clone->children_.push_back(copy);
    return clone;
}

int32_t CGraphicGroup::HitTest(int32_t x, int32_t y, int32_t flag) {
    if (int32_t code = CGraphicObject::HitTest(x, y, flag)) return code;
    // Children lie in the group's own coordinates, so the point is converted before they are
    // asked.
    const POINT p = ScreenToLocal(x, y);
    for (IGraphicObject* child : children_)
        if (int32_t code = child->HitTest(p.x, p.y, flag)) return code;
    return 0;
}

void CGraphicGroup::Zoom(float factor) {
    if (!IsZoomFactor(factor)) return;
    CGraphicObject::Zoom(factor);
    for (IGraphicObject* child : children_) child->Zoom(factor);
}

// The children's own files belong to the document as much as the group's.
int32_t CGraphicGroup::CollectAttachments(StringList& list) {
    CGraphicObject::CollectAttachments(list);
    for (IGraphicObject* child : children_) {
        child->CollectAttachments(list);
        // A child that lists its own sound (the callout does) must not have it listed twice.
        char16_t sound[1024] = {};
        child->GetSound(sound, 1);
        // The string view below scans for a terminating zero, so one is forced at the end of the
        // buffer.
        sound[1023] = 0;
        const std::wstring path = os::FromUtf16(std::u16string_view(sound));
        if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
    }
    return 1;
}
