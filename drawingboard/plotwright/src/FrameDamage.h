#pragma once
// What a board frame showed, figure by figure, so that the next paint can redraw only the part that
// changed: each figure's window box (every pixel it may touch) and a hash of how it looks, and a hash
// of everything else the frame showed. Only figures whose pixels can be bounded are marked: points,
// segments without arrows and full circles drawn by their own classes, and the shown drag handle; a
// page holding anything else (texts, pictures, grids, faces, ...) has no marks and is always painted
// whole.
#include <osui/Window.h>

#include <cstddef>
#include <optional>
#include <vector>

class GShape;
class GShapeMgr;
class GTiltedScene;

namespace plotwright {

struct FigureMark {
    const GShape* figure = nullptr;
    RECT box{0, 0, 0, 0};
    size_t look = 0;
};

struct FrameMarks {
    size_t scene = 0;  // size, page, display type, scroll, background, grids, trace canvas, built-ins
    std::vector<FigureMark> figures;  // in list order, then the drag handle when shown
};

// The marks of `page` as `scene` would draw it now at width x height; none when a figure on it cannot
// be bounded, the background region is shown or the trace canvas is selected.
std::optional<FrameMarks> markFrame(GShapeMgr& page, const GTiltedScene& scene, int showType, int width,
                                    int height, int version);

// The window box holding every pixel that can differ between the frames `before` and `after` drew
// (the boxes of figures added, removed or changed, before and after), clipped to the window; empty
// when nothing differs; none when the frames differ in more than their figures (a whole paint).
std::optional<RECT> damageBetween(const FrameMarks& before, const FrameMarks& after, int width, int height);

// Whether a figure whose pixels lie in `box` can touch `damage`.
bool touches(const RECT& box, const RECT& damage);

}  // namespace plotwright
