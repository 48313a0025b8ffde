#pragma once
// The fill-ready areas of a pen's strokes, one per stroke, built once and kept while the strokes and the
// pen stay the same. The strokes they were built from are kept and compared at each drawing, so no edit
// of the points (creation, eraser, zoom, reading) can leave a stale area behind. Painting threads may
// draw the same pen at once.
#include <mutex>
#include <vector>

#include "interfaces/PenShape.h"
#include "osui/Graphics.h"

namespace pagemodel {

struct OutlinePen {
    uint32_t argb;
    float width;
    int32_t startCap, endCap, dashStyle;
    bool operator==(const OutlinePen&) const = default;
};

class PenOutline {
public:
    // Fills the area of every stroke of two or more points.
    void Fill(osui::gfx::Graphics* g, const PointFStrokes& strokes, const OutlinePen& pen);

private:
    bool Matches(const PointFStrokes& strokes, const OutlinePen& pen) const;
    void Build(const PointFStrokes& strokes, const OutlinePen& pen);

    std::mutex lock_;
    PointFStrokes source_;
    OutlinePen pen_{};
    std::vector<osui::gfx::GraphicsPath> areas_;
};

}  // namespace pagemodel
