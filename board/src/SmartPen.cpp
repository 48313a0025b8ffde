// The smart pen (see SmartPen.h).
#include "SmartPen.h"

#include <cstdlib>
#include <string>

#include "Rects.h"
#include "interfaces/PenShape.h"

namespace hubcore {
namespace {

constexpr int32_t kSegmentMargin = 5;
constexpr int32_t kRoundCap = 2;

// A point counts as a 1 x 1 box, since right and bottom edges are exclusive: (7, 3) grows {0, 0,
// 1, 1} to {0, 0, 8, 4}.
RECT Grown(const RECT& r, POINT p) { return UnionRects(r, RECT{p.x, p.y, p.x + 1, p.y + 1}); }

bool IsRectangleType(int type) { return type == 5 || type == 7; }

}  // namespace

// Null means that no shape exists for the type, and SmartPenEnd then creates none. Check for it
// before calling PlaceSmartShape, which builds a string from the name.
const wchar_t* SmartShapeName(int type) {
    switch (type) {
        case 1: return L"beeline";
        case 2:
        case 3: return L"ellipse";
        case 4: return L"triangle";
        case 5:
        case 7: return L"rectangle";
        case 6: return L"parallelogram";
        case 8: return L"diamond";
        case 9: return L"trapezia";
        case 10: return L"hexagon";
        default: return nullptr;
    }
}

void SmartPenBegin(SmartPenStroke& stroke, int32_t x, int32_t y) {
    CSmartGraphic* recogniser = CSmartGraphic::GetSmartPenInst();
    // Without a recogniser the stroke is left as it was; a fresh one has no point list, so moves
    // answer an empty box.
    if (!recogniser) return;
    recogniser->RestoreRecognise();
    stroke.last = POINT{x, y};
    stroke.points.reset(recogniser->NewPointsList());
    stroke.points->AddPoint(x, y);
    stroke.bound = Grown(RECT{0, 0, 1, 1}, stroke.last);
}

RECT SmartPenMove(SmartPenStroke& stroke, int32_t x, int32_t y) {
    if (!stroke.points) return RECT{0, 0, 0, 0};
    if (std::abs(x - stroke.last.x) > 1 || std::abs(y - stroke.last.y) > 1) stroke.points->AddPoint(x, y);
    // Normalised first, as the pointer may move left or up and the margin needs ordered edges.
    const RECT segment = Inflated(NormalisedRect(RECT{stroke.last.x, stroke.last.y, x, y}), kSegmentMargin);
    stroke.last = POINT{x, y};
    stroke.bound = Grown(stroke.bound, stroke.last);
    return segment;
}

// Takes charge of `shape`: it is released on failure and handed to the page on success.
IGraphicObject* PlaceSmartShape(IGraphicObject* shape, IDrawPage* page, const tagPenStyle& pen, int type,
                                const POINT* corners, int count, float angle, const RECT& clip) {
    const std::wstring name = SmartShapeName(type);
    PointFList points;
    if (IsRectangleType(type)) {
        // Corners 0 and 2 lie opposite each other, enough to span the box; the turn is applied
        // separately through `angle`.
        if (count >= 3) points = {osui::gfx::PointF{float(corners[0].x), float(corners[0].y)},
                                  osui::gfx::PointF{float(corners[2].x), float(corners[2].y)}};
    } else if (count >= 2) {
        for (int i = 0; i < count; ++i) points.push_back(osui::gfx::PointF{float(corners[i].x), float(corners[i].y)});
    }
    IGraphicShape* outline = nullptr;
    if (points.size() < 2 || shape->GetInterface(L"shape", reinterpret_cast<void**>(&outline)) != 0 || !outline) {
        shape->Release();
        return nullptr;
    }
    // The line is left out because ordering its ends would change its slope: (10, 80) to (50, 20)
    // would become (10, 20) to (50, 80). For other shapes this order is wanted, and a clip ending
    // at (40, 60) shortens that box to (40, 60).
    if (points.size() == 2 && name != L"beeline") {
        const RECT box = IntersectRects(NormalisedRect(RECT{LONG(points[0].X), LONG(points[0].Y), LONG(points[1].X),
                                                            LONG(points[1].Y)}),
                                        clip);
        points = {osui::gfx::PointF{float(box.left), float(box.top)}, osui::gfx::PointF{float(box.right), float(box.bottom)}};
    }
    const bool beeline = name == L"beeline";
    // Only the straight line has open ends, so only it takes the pen's caps.
    const tagShapeStyle style{pen.width, pen.colour, beeline ? pen.startCap : kRoundCap,
                              beeline ? pen.endCap : kRoundCap, pen.dashStyle, 0, 0, 0xFF000000, 0xFF000000};
    page->AddObject(shape, true);
    outline->SetShapeStyle(&style);
    outline->SetPoints(&points, name.c_str());
    if (angle != 0.0f) shape->Rotate(angle);
    return shape;
}

}  // namespace hubcore
