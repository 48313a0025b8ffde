#include "CommandApply.h"

#include "Rects.h"

namespace hubcore {

namespace {

// The page's copy of a new object goes; the command keeps its own copy for the next redo.
int32_t UndoNewObject(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.object) return -1;
    IGraphicObject* live = page->RemoveObject(data.object->GetID());
    if (!live) return 0;
    *dirty = RotatedBound(live);
    if (live->IsType(L"shape")) {
        char16_t link[1024] = {};
        if (live->GetSound(link, 0)) data.object->SetSound(reinterpret_cast<const ShapeLinkRecord*>(link));
    }
    *dirty = UnionRects(*dirty, RotatedBound(data.object));
    live->Release();
    return 0;
}

int32_t RedoNewObject(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.object) return -1;
    IGraphicObject* clone = data.object->Clone();
    if (!clone) return -1;
    clone->SetID(data.object->GetID());
    page->AddObject(clone, false);
    data.object->GetUpdateRect(dirty);
    return 0;
}

}  // namespace

int32_t UndoCommand(IDrawPage* page, ICommandObject* command, IGraphicFactory*, RECT* dirty) {
    if (!page || !command || !dirty) return -1;
    CommandData data{};
    if (!command->GetData(&data)) return -1;
    *dirty = RECT{0, 0, 0, 0};
    switch (command->GetType()) {
        case CMD_DRAW_NEW:
            return UndoNewObject(page, data, dirty);
        default:
            return 0;  // kinds recorded by editing work that is not built yet change nothing
    }
}

int32_t RedoCommand(IDrawPage* page, ICommandObject* command, IGraphicFactory*, RECT* dirty) {
    if (!page || !command || !dirty) return -1;
    CommandData data{};
    if (!command->GetData(&data)) return -1;
    *dirty = RECT{0, 0, 0, 0};
    switch (command->GetType()) {
        case CMD_DRAW_NEW:
            return RedoNewObject(page, data, dirty);
        default:
            return 0;
    }
}

}  // namespace hubcore
