#pragma once
// Commands read from a record file's stacks as the board engine reads them: the command factory loaded
// by name, each classed element under "DEFAULT_RECORD" (undo) and "UNDO_RECORD" (redo) made into a
// command of its type, started, zoomed and read.
#include "../../objects/fuzz/PageObjectsReading.h"
#include "interfaces/Commands.h"

namespace pagefuzz {

inline ICommandFactory* Commands() {
    static ICommandFactory* factory =
        wbfuzz::LoadService<ICommandFactory>(L"actionmint.dll", L"CCommandFactory");
    return factory;
}

// `take(command, toRedo)` receives each command read; it owns it from then on.
template <class Take>
void ReadRecordStacks(SvgIoContext reading, XmlNode root, float zoom, Take&& take) {
    IXmlStream* xml = reading.stream;
    for (const auto& [stack, toRedo] :
         {std::pair{L"DEFAULT_RECORD", false}, std::pair{L"UNDO_RECORD", true}}) {
        const XmlNode list = root ? xml->SelectNode(root, stack) : XmlNode();
        for (XmlNode node = list ? xml->GetFirstChild(list) : XmlNode(); node;
             node = xml->GetNextSibling(node)) {
            if (xml->IsTextNode(node) || !xml->HasAttribute(node, L"class")) continue;
            LONG type = 0;
            xml->GetAttributeLong(node, L"class", type, 0);
            ICommandObject* command = Commands()->Create(type);
            if (!command) continue;
            if (command->Init() != 0) {
                command->Release();
                continue;
            }
            command->SetZoom(zoom);
            reading.element = node;
            command->LoadFromXml(&reading);
            take(command, toRedo);
        }
    }
}

}  // namespace pagefuzz
