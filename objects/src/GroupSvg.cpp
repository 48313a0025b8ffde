// The group's element "g" holds the children's elements.
#include "ModuleState.h"
#include "SvgIo.h"
#include "pagemodel/GraphicGroup.h"
#include "tracebook/Tracebook.h"

using namespace pagemodel;

namespace {

// Groups nest as deep as users can make them by hand; a page file nesting deeper is not ours and would
// otherwise exhaust the stack.
constexpr int kMaxGroupDepth = 64;
thread_local int g_readDepth = 0;

struct DepthGuard {
    DepthGuard() { ++g_readDepth; }
    ~DepthGuard() { --g_readDepth; }
};

}  // namespace

int32_t CGraphicGroup::WriteSvg(SvgIoContext* context) {
    XmlNode element = AddElement(context, L"g");
    if (!element) return 0;
    ElementScope scope(context, element);
    CGraphicObject::WriteSvg(context);
    for (IGraphicObject* child : children_) child->WriteSvg(context);
    return 1;
}

int32_t CGraphicGroup::ReadSvg(SvgIoContext* context) {
    if (!CGraphicObject::ReadSvg(context)) return 0;
    if (GetRealGroup()) SetGroupMode(GROUP_MODE_USER);  // a group the user made, not a selection
    ObjectCreatorFn create = Module().objectCreator;
    if (!create) return 1;
    if (g_readDepth >= kMaxGroupDepth) {
        LogUser("pagemodel", "GroupSvg", __LINE__, "groups nested deeper than %d left out", kMaxGroupDepth);
        return 1;
    }
    DepthGuard depth;
    IXmlStream* stream = context->stream;
    for (XmlNode child = stream->GetFirstChild(context->element); child;
         child = stream->GetNextSibling(child)) {
        std::wstring type;
        if (!stream->GetAttributeBstr(child, L"class", type) || type.empty()) continue;
        IGraphicObject* object = create(type.c_str(), type.c_str());
        if (!object) continue;
        int32_t read = 0;
        {
            ElementScope scope(context, child);
            read = object->ReadSvg(context);
        }
        if (read)
            children_.push_back(object);
        else
            object->Release();
    }
    return 1;
}
