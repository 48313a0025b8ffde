/*
 * Rebuilds a page's live objects and commands from the XML its two contexts point to. Each helper
 * first stores the object factory in the page's own context, then hands an element to its loader
 * through a copy of that context aimed at the element. A page without the context or its stream is
 * left as it is.
 */
#pragma once
// How the board engine reads a loaded page back: the objects from the page's front context, each made
// by the object factory from its element's class, and the commands from the record context.
#include <utility>

#include "interfaces/Commands.h"
#include "interfaces/Docvault.h"
#include "interfaces/PageObjects.h"

namespace doctest_support {

inline void ReadObjectsBack(IDrawPage& page, IGraphicFactory* objects) {
    SvgIoContext* front = page.GetFrontContext();
    if (!front || !front->stream) return;
    front->factory = objects;
    GraphicObjectList read;
    for (XmlNode e = front->stream->GetFirstChild(front->element); e; e = front->stream->GetNextSibling(e)) {
        std::wstring type;
        front->stream->GetAttributeBstr(e, L"class", type);
        IGraphicObject* object = objects->Create(L"", type.c_str());
        SvgIoContext one = *front;
        one.element = e;
        // An element for which the factory makes nothing is skipped. An object that fails to read
        // is released here, since only those in the list go to the page.
        if (object && object->ReadSvg(&one))
            read.push_back(object);
        else if (object)
            object->Release();
    }
    page.AddObjects(&read);
}

inline void ReadRecordsBack(IDrawPage& page, IGraphicFactory* objects, ICommandFactory* commands) {
    SvgIoContext* records = page.GetRecordContext();
    if (!records || !records->stream || !commands) return;
    records->factory = objects;
    IXmlStream* xml = records->stream;
    // UNDO_RECORD holds commands already undone, so they go to the redo list; DEFAULT_RECORD fills
    // the undo list.
    for (const auto& [name, toRedo] : {std::pair{L"DEFAULT_RECORD", false}, std::pair{L"UNDO_RECORD", true}}) {
        XmlNode group = xml->SelectNode(records->element, name);
        for (XmlNode e = group ? xml->GetFirstChild(group) : XmlNode(); e; e = xml->GetNextSibling(e)) {
            LONG type = 0;
            xml->GetAttributeLong(e, L"class", type, 0);
            ICommandObject* command = commands->Create(type);
            if (!command || command->Init() != 0) continue;
            command->SetZoom(1);
            SvgIoContext one = *records;
            one.element = e;
            command->LoadFromXml(&one);
            page.PushRecord(command, 0, toRedo);
        }
    }
}

}  // namespace doctest_support
