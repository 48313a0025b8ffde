// Link-shape mode: link shapes are drawn on book pages only; a press on one of a link shape's points
// drags that point. Once a shape is done, the next press selects (the draw type becomes "gesture").
#include "KernelCenter.h"
#include "Rects.h"
#include "artbank/TextRes.h"
#include "groundwork/PathUtil.h"
#include "widgetry/MsgBox.h"

namespace {

constexpr uint32_t kStopIcon = 0x10;

bool OnBookPage(IDrawPage* page) {
    PageBgInfo record{};
    page->GetBackground(&record);
    delete[] record.path;
    return record.bgType == kBookPageBgType;
}

std::function<void(const std::wstring&, const std::wstring&, uint32_t)>& ShowMessage() {
    static std::function<void(const std::wstring&, const std::wstring&, uint32_t)> box =
        [](const std::wstring& text, const std::wstring& caption, uint32_t flags) {
            QvMessageBox(text.c_str(), caption.c_str(), flags);
        };
    return box;
}

}  // namespace

namespace hubcore {

void SetMessageBox(std::function<void(const std::wstring&, const std::wstring&, uint32_t)> box) {
    static const std::function<void(const std::wstring&, const std::wstring&, uint32_t)> standard = ShowMessage();
    ShowMessage() = box ? std::move(box) : standard;
}

}  // namespace hubcore

void CKernelCenter::LinkShapePress(int32_t input, int32_t x, int32_t y, IGraphicObject* hit, int32_t code) {
    Snapshot();
    if (!OnBookPage(page_)) {
        ShowMessage()(GetText(L"ShapeLinkError"), QuorvelUtil::FS::GetAppName(), kStopIcon);
        return;
    }
    RefreshFocus();
    if (hit && code == HIT_LINK_SHAPE_POINT) {
        hit->SetInputId(input);
        hit->CreateBegin(float(x), float(y));
        const IdList ids{hit->GetID()};
        if (!pending_.count(input)) RecordCommandPhase(hit, input, 0, CMD_SHAPE_LINK_NEW, &ids, nullptr, nullptr);
        return;
    }
    if (hit) return;
    DrawPress(input, x, y);
}

// A point edit ends its pending point command; a new shape is recorded as new.
void CKernelCenter::LinkShapeRelease(int32_t input, int32_t x, int32_t y) {
    IGraphicObject* object = ObjectOfInput(input);
    if (!object) return;
    object->CreateEnd(float(x), float(y));
    object->ClearInputId();
    RedrawCreating(object);
    RenderPage(nullptr);
    if (pending_.count(input)) {
        object->RecalcBound();
        EndPending(input, CMD_SHAPE_LINK_NEW, object);
    } else {
        RecordCommandPhase(object, input, 2, CMD_DRAW_NEW, nullptr, nullptr, nullptr);
    }
    if (config_) config_->drawType = L"gesture";
}
