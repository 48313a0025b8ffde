// Erase mode: one eraser per input from press to release, recorded as one erase command.
#include <algorithm>
#include <map>
#include <vector>

#include "CommandApply.h"
#include "Eraser.h"
#include "KernelCenter.h"
#include "Rects.h"
#include "groundwork/Property.h"
#include "osui/App.h"
#include "osui/Graphics.h"
#include "osui/Input.h"

namespace {

constexpr uint32_t kFrameColour = 0xFFFF0000;
constexpr uint32_t kRectFillColour = 0x96FFFFFF;

}  // namespace

// The eraser's frame on the view (the settled picture without it is the snapshot): a red line around the
// square, or around the rectangle filled translucent white.
void CKernelCenter::DrawEraser(const hubcore::EraserState& eraser) {
    const RECT& r = eraser.eraseRect;
    if (hubcore::IsEmptyRect(r)) return;
    std::lock_guard lock(bufferLock_);
    if (!viewBuffer_) return;
    osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
    const float w = float(r.right - r.left), h = float(r.bottom - r.top);
    if (eraser.rectMode) {
        osui::gfx::SolidBrush fill{osui::gfx::Color(kRectFillColour)};
        g.FillRectangle(&fill, float(r.left), float(r.top), w, h);
    }
    osui::gfx::Pen frame(osui::gfx::Color(kFrameColour), 1.0f);
    g.DrawRectangle(&frame, float(r.left), float(r.top), w, h);
}

namespace {

constexpr int32_t kSmallestCursor = 8;  // a narrower eraser still shows a square one can see

// The eraser's square as the pointer: its frame over a translucent white inside, the hot spot in the
// middle; one cursor per size, kept.
HCURSOR SquareCursor(int32_t width) {
    static std::map<int32_t, HCURSOR> made;
    const int32_t side = std::clamp(width, kSmallestCursor, 256);
    if (auto it = made.find(side); it != made.end()) return it->second;
    std::vector<uint32_t> pixels(size_t(side) * side, 0x96969696u);  // 0x96FFFFFF premultiplied
    for (int32_t i = 0; i < side; ++i)
        for (size_t at : {size_t(i), size_t(side) * (side - 1) + i, size_t(i) * side, size_t(i) * side + side - 1})
            pixels[at] = kFrameColour;
    HCURSOR cursor = osui::CreateCursorFromPixels(side, side, pixels.data(), POINT{side / 2, side / 2});
    made[side] = cursor;
    return cursor;
}

}  // namespace

// Over the page in erase mode the pointer is the eraser: its square, or a cross for the rectangle.
void CKernelCenter::ShowEraserCursor() {
    if (!osui::IsUiThread()) return;
    int width = 6;
    Util::Property::GetEraserSize(width);
    const bool rect = config_ && config_->drawSubType == L"erase-rect";
    if (HCURSOR cursor = rect ? LoadCursorW(nullptr, IDC_CROSS) : SquareCursor(width)) SetCursor(cursor);
}

void CKernelCenter::ErasePress(int32_t input, int32_t x, int32_t y) {
    Snapshot();
    RefreshFocus();
    int width = 6;
    Util::Property::GetEraserSize(width);
    auto eraser = std::make_unique<hubcore::EraserState>();
    hubcore::EraserBegin(*eraser, page_, config_->drawSubType == L"erase-rect", width, x, y);
    RenderPage(nullptr);
    DrawEraser(*eraser);
    erasers_[input] = std::move(eraser);
    Redraw(nullptr);
    ShowEraserCursor();
}

void CKernelCenter::EraseMove(int32_t input, int32_t x, int32_t y) {
    const auto it = erasers_.find(input);
    if (it == erasers_.end()) return;
    hubcore::EraserMove(*it->second, x, y);
    const RECT dirty = it->second->dirty;
    if (hubcore::IsEmptyRect(dirty)) return;
    RenderPage(&dirty);
    DrawEraser(*it->second);
    Redraw(&dirty);
}

void CKernelCenter::EraseRelease(int32_t input, int32_t x, int32_t y) {
    const auto it = erasers_.find(input);
    if (it == erasers_.end()) return;
    std::unique_ptr<hubcore::EraserState> eraser = std::move(it->second);
    erasers_.erase(it);
    hubcore::EraserMove(*eraser, x, y);
    hubcore::EraserEnd(*eraser);
    ICommandObject* command = NewCommand(CMD_DRAW_ERASE);
    RECT dirty{0, 0, 0, 0};
    const int32_t recorded =
        hubcore::RecordErase(command, page_, eraser->touched, eraser->taken, eraser->snapshot, &dirty);
    RenderPage(nullptr);
    if (!command) return;
    ICommandDraw* draw = nullptr;
    const bool worth = recorded == 0 && command->QueryCommand(1, reinterpret_cast<void**>(&draw)) == 0 && draw &&
                       draw->Validate();
    if (!worth || PushCommand(command, true) != 0) command->Release();
}
