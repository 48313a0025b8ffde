// Flood fill (see FloodFill.h): a scanline fill that paints each run into its own copy of the picture, so
// that no pixel is looked at twice as a candidate; the pending spans live in one reused vector.
#include "hubcore/FloodFill.h"

#include <algorithm>

#include "oscore/Clock.h"

namespace hubcore {
namespace {

constexpr uint32_t kRgb = 0x00FFFFFFu;
constexpr int32_t kBoundMargin = 2;

struct Span {
    int32_t row, left, right;  // look for runs of the target colour in row, between left and right
};

class Filler {
public:
    Filler(const uint32_t* pixels, int32_t width, int32_t height, uint32_t paint)
        : width_(width), height_(height), paint_(paint & kRgb), image_(pixels, pixels + size_t(width) * height) {
        for (uint32_t& colour : image_) colour &= kRgb;
    }

    std::optional<std::vector<FillRun>> Fill(int32_t x, int32_t y, uint64_t deadline) {
        target_ = At(x, y);
        if (target_ == paint_) return std::nullopt;
        spans_.push_back(Span{y, x, x});
        while (!spans_.empty()) {
            const Span span = spans_.back();
            spans_.pop_back();
            FillRunsIn(span);
            if (os::CurrentClock().NowMs() > deadline) return std::nullopt;
        }
        return std::move(runs_);
    }

private:
    uint32_t At(int32_t x, int32_t y) const { return image_[size_t(y) * width_ + x]; }
    bool IsTarget(int32_t x, int32_t y) const { return At(x, y) == target_; }

    // Every run of the target colour that meets the span: painted, kept, and its rows above and below
    // become spans.
    void FillRunsIn(const Span& span) {
        for (int32_t x = span.left; x <= span.right; ++x) {
            if (!IsTarget(x, span.row)) continue;
            int32_t left = x, right = x;
            while (left > 0 && IsTarget(left - 1, span.row)) --left;
            while (right + 1 < width_ && IsTarget(right + 1, span.row)) ++right;
            std::fill_n(image_.begin() + std::ptrdiff_t(size_t(span.row) * width_ + left), right - left + 1, paint_);
            runs_.push_back(FillRun{span.row, left, right});
            if (span.row > 0) spans_.push_back(Span{span.row - 1, left, right});
            if (span.row + 1 < height_) spans_.push_back(Span{span.row + 1, left, right});
            x = right + 1;
        }
    }

    int32_t width_, height_;
    uint32_t paint_, target_ = 0;
    std::vector<uint32_t> image_;
    std::vector<Span> spans_;
    std::vector<FillRun> runs_;
};

RECT BoundOf(const std::vector<FillRun>& runs) {
    RECT r{runs.front().left, runs.front().row, runs.front().right + 1, runs.front().row + 1};
    for (const FillRun& run : runs) {
        r.left = std::min<LONG>(r.left, run.left);
        r.right = std::max<LONG>(r.right, run.right + 1);
        r.top = std::min<LONG>(r.top, run.row);
        r.bottom = std::max<LONG>(r.bottom, run.row + 1);
    }
    return RECT{r.left - kBoundMargin, r.top - kBoundMargin, r.right + kBoundMargin, r.bottom + kBoundMargin};
}

}  // namespace

std::optional<FloodArea> FloodFillArea(const uint32_t* pixels, int32_t width, int32_t height, int32_t x, int32_t y,
                                       uint32_t paint, uint64_t limitMs) {
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    Filler filler(pixels, width, height, paint);
    std::optional<std::vector<FillRun>> runs = filler.Fill(x, y, os::CurrentClock().NowMs() + limitMs);
    if (!runs || runs->empty()) return std::nullopt;
    FloodArea area{std::move(*runs), {}};
    area.bound = BoundOf(area.runs);
    const int64_t covered = int64_t(area.bound.right - area.bound.left) * (area.bound.bottom - area.bound.top);
    if (covered > int64_t(width) * height * 99 / 100) return std::nullopt;
    return area;
}

}  // namespace hubcore
