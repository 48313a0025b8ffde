// Hand mode: the first pointer moves the whole page content, locked objects too, as one transform.
#include <cstdlib>

#include "CommandApply.h"
#include "KernelCenter.h"

namespace {

constexpr int32_t kHandThreshold = 10;  // px in x or y before the content follows
constexpr int32_t kNoHand = -1;

}  // namespace

TransformValues CKernelCenter::HandState() {
    TransformValues state{0.0f, 0.0f, 1.0f, 1.0f, 0.0f, (viewRect_.left + viewRect_.right) / 2,
                          (viewRect_.top + viewRect_.bottom) / 2};
    GraphicObjectList all;
    page_->GetForegroundObjects(&all);
    if (!all.empty()) all.front()->GetOffset(&state.offsetX, &state.offsetY);
    return state;
}

void CKernelCenter::HandPress(int32_t input, int32_t x, int32_t y) {
    RefreshFocus();
    if (!activeInputs_.empty() && input != activeInputs_.front()) return;
    hand_ = HandTrack{input, POINT{x, y}, nullptr};
    GraphicObjectList all;
    page_->GetForegroundObjects(&all);
    if (all.empty()) return;
    IdList ids;
    for (IGraphicObject* object : all) ids.push_back(object->GetID());
    hand_.command = NewCommand(CMD_DRAW_TRANSFORM);
    TransformValues state = HandState();
    if (hand_.command && hubcore::BeginCommand(page_, hand_.command, &state, ids) != 0) {
        hand_.command->Release();
        hand_.command = nullptr;
    }
}

void CKernelCenter::HandMove(int32_t input, int32_t x, int32_t y) {
    if (input != hand_.input) return;
    const int32_t dx = x - hand_.last.x, dy = y - hand_.last.y;
    if (std::abs(dx) < kHandThreshold && std::abs(dy) < kHandThreshold) return;
    hand_.last = POINT{x, y};
    GraphicObjectList all;
    page_->GetForegroundObjects(&all);
    for (IGraphicObject* object : all) object->MoveBy(float(dx), float(dy));
    TransformValues state = HandState();
    if (hand_.command) hubcore::UpdateCommand(&state, page_, hand_.command, {});
    RenderPage(nullptr);
    Redraw(nullptr);
}

void CKernelCenter::HandRelease(int32_t input, int32_t, int32_t) {
    if (input != hand_.input) return;
    ICommandObject* command = hand_.command;
    hand_ = HandTrack{kNoHand, POINT{0, 0}, nullptr};
    RenderPage(nullptr);
    if (!command) return;
    TransformValues state = HandState();
    if (hubcore::EndCommand({}, &state, command, page_) != 0 || PushCommand(command, true) != 0) command->Release();
}

// Undo and a page change end a held hand drag here: its release must not finish it from a start that no
// longer holds.
void CKernelCenter::EndHand() {
    if (hand_.input != kNoHand) HandRelease(hand_.input, 0, 0);
}

void CKernelCenter::DropHand() {
    if (hand_.command) hand_.command->Release();
    hand_ = HandTrack{kNoHand, POINT{0, 0}, nullptr};
}
