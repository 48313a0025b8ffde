// Fill mode: a tap fills the closed area under it, as the page is shown, with the manual fill colour. The
// area goes to a private region file, the document keeps its copy and the fill becomes a "Flood" object.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "KernelCenter.h"
#include "groundwork/Property.h"
#include "hubcore/FloodFill.h"
#include "interfaces/ResourceInsert.h"
#include "oscore/Text.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

uint32_t ManualFillColour() {
    Util::Property::Color colour{0};
    Util::Property::GetManualFillColor(colour);
    return colour.Argb ? colour.Argb : kOpaqueBlack;
}

}  // namespace

void CKernelCenter::FillPress(int32_t input) { fillInputs_.push_back(input); }

// The shown picture of the page: the view buffer's rows over the page size.
std::optional<hubcore::FloodArea> CKernelCenter::FillAreaAt(int32_t x, int32_t y) {
    SIZE size{0, 0};
    page_->GetSize(&size);
    std::lock_guard lock(bufferLock_);
    if (!viewBuffer_) return std::nullopt;
    const SIZE buffer = viewBuffer_->GetDcSize();
    const int32_t width = std::min<int32_t>(size.cx, buffer.cx), height = std::min<int32_t>(size.cy, buffer.cy);
    const auto* bits = static_cast<const uint32_t*>(viewBuffer_->GetBits());
    if (!bits || width < 1 || height < 1) return std::nullopt;
    const uint32_t paint = ManualFillColour();
    if (width == buffer.cx) return hubcore::FloodFillArea(bits, width, height, x, y, paint);
    std::vector<uint32_t> shown(size_t(width) * height);
    for (int32_t row = 0; row < height; ++row)
        std::copy_n(bits + size_t(row) * buffer.cx, width, shown.begin() + std::ptrdiff_t(size_t(row) * width));
    return hubcore::FloodFillArea(shown.data(), width, height, x, y, paint);
}

void CKernelCenter::FillRelease(int32_t input, int32_t x, int32_t y) {
    const auto job = std::find(fillInputs_.begin(), fillInputs_.end(), input);
    if (job == fillInputs_.end()) return;
    fillInputs_.erase(job);
    const std::optional<hubcore::FloodArea> area = FillAreaAt(x, y);
    if (!area) return;
    const std::wstring file = hubcore::WritePrivateRegionFile(hubcore::FloodRegionData(*area));
    if (file.empty() || file.size() >= size_t(kResourcePathChars)) {
        if (!file.empty()) std::remove(os::ToUtf8(file).c_str());
        return;
    }
    ResourceInsertInfo info{};
    info.kind = RESOURCE_INSERT_FILL;
    info.x = area->bound.left;
    info.y = area->bound.top;
    info.width = area->bound.right - area->bound.left;
    info.height = area->bound.bottom - area->bound.top;
    file.copy(info.sourcePath, file.size());
    InsertResource(&info, 0);
    // The document keeps its own copy; without one the object still reads this file.
    if (file != info.storedPath) std::remove(os::ToUtf8(file).c_str());
}
