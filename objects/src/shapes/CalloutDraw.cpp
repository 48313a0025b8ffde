// The callout's drawing (only in show mode 1), its handles and link icon, and the replay of its drag.
#include <algorithm>

#include "../CachedDrawing.h"
#include "../DrawSettings.h"
#include "../SharedPictures.h"
#include "../pens/PenDraw.h"
#include "CalloutGeometry.h"
#include "ShapeSupport.h"

using namespace osui::gfx;
using namespace pagemodel;
using namespace pagemodel::callout;

namespace {

constexpr float kIconSize = 20.0f;


}  // namespace

void CGraphicShapeHypeLinks::DrawHandles(Graphics* g, const PointF* points) const {
    SolidBrush corner(Color{kCornerHandleColour}), edge(Color{kEdgeHandleColour});
    for (const int32_t h : kHandleOrder) {
        const PointF p = points[h];
        g->FillRectangle(h < kFirstEdgeHandle ? &corner : &edge, p.X - kHandleHalf, p.Y - kHandleHalf,
                         2.0f * kHandleHalf, 2.0f * kHandleHalf);
    }
}

void CGraphicShapeHypeLinks::Draw(Graphics* g, const RECT* clip, int32_t) {
    if (!g || CurrentShowMode() != SHOW_MODE_1) return;
    const GraphicsContainer container = g->BeginContainer();
    if (antiAlias_) g->SetSmoothingMode(SmoothingModeAntiAlias);
    ClipTo(g, clip);
    const auto pen = MakePen(false);
    const int count = int(std::min<size_t>(points_.size(), 12));
    if (style_.styleFill) {
        SolidBrush brush(Color{style_.styleFillColour});
        g->FillRectangle(&brush, Shrunk(BodyRect(), Trunc(style_.width) / 2));
    }
    if (count >= 2) g->DrawPolygon(pen.get(), points_.data(), count);
    if (HasPoints(kPointCount)) {
        DrawHandles(g, points_.data());
        if (!target_.empty()) {
            const PointF a = LinkIconAnchor();
            if (Image* icon = SharedIcon(pageJump_ ? kIconPageJump : kIconShortcutArea))
                g->DrawImage(icon, a.X + 2, a.Y - 22, kIconSize, kIconSize);
        }
    }
    g->EndContainer(container);
    DrawAreaIcon(g);
}

// Replays the drag that drew the shape: the plain rectangle from the start to every track point.
void CGraphicShapeHypeLinks::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->finished || points_.empty()) return;
    const PointFList& track = track_.empty() ? points_ : track_;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    const auto pen = MakePen(true);
    RECT update{};
    GetUpdateRect(&update);
    RECT restored = ZoomedRect(update, context->zoom);
    const PointF start = points_[0];
    PointF working[kPointCount];
    std::fill(std::begin(working), std::end(working), start);
    for (size_t i = 1; i < track.size() && !context->finished; ++i) {
        RestoreCachedArea(context, restored);
        BuildRect(working, start, track[i]);
        const RECT box = PairBox(start, track[i]);
        if (style_.styleFill) {
            SolidBrush brush(Color{style_.styleFillColour});
            g->FillRectangle(&brush, Shrunk(box, Trunc(style_.width) / 2));
        }
        g->DrawRectangle(pen.get(), ToRectF(box));
        DrawHandles(g, working);
        const RECT frame = Grown(box, kHandleHalf + StrokeMargin());
        restored = United(restored, ZoomedRect(frame, context->zoom));
        CopyCachedArea(context, update);
        NotifyRedraw(context);
    }
    g->EndContainer(container);
}
