/*
 * Holds what commands share: writing their type to a record, answering interface queries and
 * managing lists of owned objects. AddRecord makes a child element and has the base SaveToXml
 * write into it. The queries return 0 when they accept a kind and 1 when they refuse it.
 */
#include "CommandBase.h"

#include <algorithm>

#include "RecordIo.h"

namespace actionmint {

XmlNode CCommandObject::AddRecord(SvgIoContext* context) {
    if (!context || !context->stream) return {};
    XmlNode record = AddChild(context, context->element, L"record");
    if (!record) return {};
    const XmlNode saved = context->element;
    context->element = record;
    // The qualified call bypasses overrides, so only the class attribute is written; the context
    // points at the new record just for this call.
    CCommandObject::SaveToXml(context);
    context->element = saved;
    return record;
}

int32_t CCommandObject::SaveToXml(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    SetInt(context, context->element, L"class", GetType());
    return 1;
}

int32_t CCommandDraw::QueryCommand(int32_t kind, void** out) {
    if (!out) return 1;
    if (kind == QUERY_SELF) {
        *out = static_cast<ICommandObject*>(this);
        return 0;
    }
    // A negative DrawQueryCode means the command has no code of its own.
    if (kind == QUERY_DRAW || (DrawQueryCode() >= 0 && kind == DrawQueryCode())) {
        *out = static_cast<ICommandDraw*>(this);
        return 0;
    }
    return 1;
}

int32_t CCommandEdit::QueryCommand(int32_t kind, void** out) {
    // Tested before `out`, so a null `out` is accepted here, and a given one is left unwritten.
    if (kind == QUERY_EDIT) return 0;  // an edit command, with nothing to hand out
    if (!out) return 1;
    if (kind == QUERY_SELF || (SelfQueryCode() >= 0 && kind == SelfQueryCode())) {
        *out = static_cast<ICommandObject*>(this);
        return 0;
    }
    return 1;
}

void ReleaseObjects(GraphicObjectList& objects) {
    for (IGraphicObject* object : objects)
        if (object) object->Release();
    objects.clear();
}

GraphicObjectList CloneObjects(const GraphicObjectList& objects) {
    GraphicObjectList clones;
    // Null entries and failed clones are skipped, so the result may be shorter than the source.
    for (IGraphicObject* object : objects)
        if (IGraphicObject* clone = object ? object->Clone() : nullptr) clones.push_back(clone);
    return clones;
}

void ReplaceObjects(GraphicObjectList& held, const GraphicObjectList& incoming) {
    // Objects in both lists keep their reference: with {A, B} held and {B, C} incoming only A is
    // released, and `held` takes over C without adding a reference.
    for (IGraphicObject* object : held)
        if (object && std::find(incoming.begin(), incoming.end(), object) == incoming.end()) object->Release();
    held = incoming;
}

}  // namespace actionmint
