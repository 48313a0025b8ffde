#include "SlotTable.h"
#include "interfaces/Commands.h"

TEST(CommandSlots, ICommandObject) {
    ExpectSlots({
        WB_SLOT(ICommandObject, Init, 0),
        WB_SLOT(ICommandObject, Release, 1),
        WB_SLOT(ICommandObject, QueryCommand, 2),
        WB_SLOT(ICommandObject, IsUndoable, 3),
        WB_SLOT(ICommandObject, GetType, 4),
        WB_SLOT(ICommandObject, IsType, 5),
        WB_SLOT(ICommandObject, Clone, 6),
        WB_SLOT(ICommandObject, SaveToXml, 7),
        WB_SLOT(ICommandObject, LoadFromXml, 8),
        WB_SLOT(ICommandObject, Replay, 9),
        WB_SLOT(ICommandObject, SetData, 10),
        WB_SLOT(ICommandObject, GetData, 11),
        WB_SLOT(ICommandObject, SetZoom, 12),
    });
}

TEST(CommandSlots, ICommandDraw) {
    ExpectSlots({
        WB_SLOT(ICommandDraw, Reserved, 0),
        WB_SLOT(ICommandDraw, Validate, 1),
    });
}

TEST(CommandSlots, ICommandFactory) {
    ExpectSlots({
        WB_SLOT(ICommandFactory, Init, 0),
        WB_SLOT(ICommandFactory, Release, 1),
        WB_SLOT(ICommandFactory, Create, 2),
        WB_SLOT(ICommandFactory, CreateDraw, 3),
        WB_SLOT(ICommandFactory, CreateEdit, 4),
    });
}
