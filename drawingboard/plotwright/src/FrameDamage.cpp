// The marks of a board frame and the damage between two frames (FrameDamage.h).
#include "FrameDamage.h"

#include <figcore/Annotations.h>
#include <figcore/Circles.h>
#include <figcore/Constructions.h>
#include <figcore/GSAxis.h>
#include <figcore/GSBackRgn.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Points.h>
#include <figcore/Projection.h>
#include <figcore/Scenes.h>
#include <figcore/TransformedCopies.h>
#include <oscore/FileHandle.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>

namespace plotwright {
namespace {

// Beyond a figure's geometry: a smoothed line's half width and its fringe, with room to spare.
constexpr float kFringe = 3.0f;
// How far the drag handle's pixels reach from its centre (arrows of 100 pixels, 5 wide), with room.
constexpr float kHandleReach = 110.0f + kFringe;

struct Bounds {
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    void add(const GVector2& p, float reach) {
        left = std::min(left, p.x - reach);
        top = std::min(top, p.y - reach);
        right = std::max(right, p.x + reach);
        bottom = std::max(bottom, p.y + reach);
    }
    // The whole pixels that hold the box; none for a point that is no number.
    std::optional<RECT> pixels() const {
        if (!(left <= right && top <= bottom) || !std::isfinite(left) || !std::isfinite(right) ||
            !std::isfinite(top) || !std::isfinite(bottom) || std::fabs(left) > 1e7f || std::fabs(right) > 1e7f ||
            std::fabs(top) > 1e7f || std::fabs(bottom) > 1e7f)
            return std::nullopt;
        return RECT{LONG(std::floor(left)), LONG(std::floor(top)), LONG(std::ceil(right)) + 1,
                    LONG(std::ceil(bottom)) + 1};
    }
};

template <class T>
const T* exactly(const GShape* figure) {
    return typeid(*figure) == typeid(T) ? static_cast<const T*>(figure) : nullptr;
}

// A point of a class that draws through the free point's own drawing (free, constructed and copied
// points; not the curve, function and parameter points, which draw their own way).
const GSPoint* plainPoint(const GShape* figure) {
    static const std::unordered_set<std::type_index> plain = {
        typeid(GSPoint), typeid(GTPoint), typeid(GSRelatingPoint), typeid(GSLinePoint), typeid(GSPolyPoint),
        typeid(GSSirclePoint), typeid(GSLLPoint), typeid(GSCrossIndexPoint), typeid(GSSegSegPoint),
        typeid(GSSegCirclePoint), typeid(GSCircleCirclePoint), typeid(GSLPPoint), typeid(GSPPPoint),
        typeid(GSPlumbPLPoint), typeid(GSPlumbPLPoint2), typeid(GSCircleCenterPoint), typeid(GSAveragePoint),
        typeid(GSAverageSegPoint), typeid(GSAverageCirclePoint), typeid(GSThreePointPoint),
        typeid(GSHalfAnglePoint), typeid(GSLineAnglePoint), typeid(GSNormalPoint), typeid(GSParallelPoint)};
    return plain.count(typeid(*figure)) ? static_cast<const GSPoint*>(figure) : nullptr;
}

float widest(const GShape* line) {
    return float(std::max(line->getLineWide(), 1) + 4) * 0.5f + kFringe;  // the selected width included
}

// Where the figure's pixels lie, for the kinds drawn by their own classes that a box can hold; none for
// any other.
std::optional<RECT> boxOf(const GShape* figure) {
    Bounds b;
    const GVector2 scroll = getScallPosition();
    if (const GSPoint* point = plainPoint(figure)) {
        b.add(point->getCoord2() - getScallPosition(), point->getPointSize() + 5.0f + kFringe);
    } else if (const auto* segment = exactly<GSSegLine>(figure)) {
        if (segment->getSegLineType() != 2 || segment->getLineArrow() < 4) return std::nullopt;
        if (!segment->getPoint1() || !segment->getPoint2()) return RECT{0, 0, 0, 0};
        b.add(segment->getPoint1()->getCoord2() - scroll, widest(segment));
        b.add(segment->getPoint2()->getCoord2() - scroll, widest(segment));
    } else if (const auto* circle = exactly<GSCircle>(figure)) {
        if (!circle->isFullCircle()) return std::nullopt;
        const GSCircle::Walk walk = circle->loopWalk();
        for (int i = 0; i < walk.count; ++i)
            b.add(circle->getPersCoord2(walk.points[size_t(i)]) - scroll, widest(circle));
    } else {
        return std::nullopt;
    }
    return b.pixels();
}

void appendPod(std::string& bytes, const auto& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What the figure's drawing reads beyond its record: its flags, and for a segment its ends' colours.
void appendLook(std::string& bytes, const GShape* figure, const RECT& box) {
    bytes.push_back(char((figure->getShow() ? 1 : 0) | (figure->getIntersectShow() ? 2 : 0) |
                         (figure->getSelected() ? 4 : 0) | (figure->getSnake() ? 8 : 0)));
    appendPod(bytes, box);
    appendPod(bytes, figure->getColor());
    if (const GSPoint* point = plainPoint(figure)) {
        appendPod(bytes, point->getCoord2() - getScallPosition());
        appendPod(bytes, point->getPointSize());
        appendPod(bytes, point->getBordColor());
    } else if (const auto* line = dynamic_cast<const GSLine*>(figure)) {
        for (const int style : {line->getLineWide(), line->getLineType(), line->getLineArrow(), line->getLineShowType()})
            appendPod(bytes, style);
    }
    if (const auto* segment = exactly<GSSegLine>(figure)) {
        appendPod(bytes, segment->getSegLineType());
        for (const GSPoint* end : {segment->getPoint1(), segment->getPoint2()}) {
            if (!end) continue;
            appendPod(bytes, end->getColor());
            appendPod(bytes, end->getCoord2());
            appendPod(bytes, end->getCoord3());
        }
    } else if (const auto* circle = exactly<GSCircle>(figure)) {
        const GSCircle::Walk walk = circle->loopWalk();
        for (int i = 0; i < walk.count; ++i) {
            appendPod(bytes, walk.points[size_t(i)]);
            appendPod(bytes, circle->getPersCoord2(walk.points[size_t(i)]));
        }
    }
}

size_t hashOf(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

}  // namespace

bool touches(const RECT& box, const RECT& damage) {
    return box.left < damage.right && damage.left < box.right && box.top < damage.bottom && damage.top < box.bottom;
}

std::optional<FrameMarks> markFrame(GShapeMgr& page, const GTiltedScene& scene, int showType, int width,
                                    int height, int version) {
    const GSAxis* handle = page.getAxis();
    const GSBackRgn* region = page.getBackRgn();
    if (region && region->getShow()) return std::nullopt;
    // A selected trace canvas outlines itself in whatever line width the last frame left.
    if (page.getSpoor() && page.getSpoor()->getSelected()) return std::nullopt;
    FrameMarks marks;
    std::string shown;
    appendPod(shown, &page);
    appendPod(shown, width);
    appendPod(shown, height);
    appendPod(shown, showType);
    appendPod(shown, getScallPosition());
    appendPod(shown, page.getBackColor());
    shown.push_back(char((scene.getShowGridXY() ? 1 : 0) | (scene.getShowGridXZ() ? 2 : 0)));
    if (const GSPoint* snap = page.getTmpSnakePoint()) {
        shown.push_back(char(snap->getShow() ? 1 : 0));
        appendPod(shown, snap->getCoord2());
        appendPod(shown, snap->getColor());
        appendPod(shown, snap->getPointSize());
    }
    if (const GS2DSpoor* trace = page.getSpoor()) {
        shown.push_back(char(trace->getShow() ? 1 : 0));
        appendPod(shown, trace->getRect());
        shown.append(trace->getBmpBits().begin(), trace->getBmpBits().end());
    }
    marks.scene = hashOf(shown);

    HANDLE file = os::CreateMemoryFile();
    std::vector<std::pair<size_t, size_t>> records;  // each figure's record in the stream
    for (GShape* figure : page.getShapeList()) {
        const std::optional<RECT> box = boxOf(figure);
        if (!box) {
            CloseHandle(file);
            return std::nullopt;
        }
        const size_t from = GetFileSize(file, nullptr);
        figure->writeFile(file, version);
        records.emplace_back(from, GetFileSize(file, nullptr));
        marks.figures.push_back(FigureMark{figure, *box, 0});
    }
    // The drag handle, drawn over everything with state of its own: its arrows reach 100 pixels from its
    // centre, its rings and disc less, at most 5 pixels wide.
    if (handle && handle->getShow()) {
        Bounds b;
        b.add(handle->getCenter2() - getScallPosition(), kHandleReach);
        const std::optional<RECT> box = b.pixels();
        if (!box) {
            CloseHandle(file);
            return std::nullopt;
        }
        std::string look;
        appendPod(look, *box);
        appendPod(look, handle->getCenter2());
        appendPod(look, handle->getSelectAxis());
        appendPod(look, handle->getTransType());
        const size_t at = GetFileSize(file, nullptr);
        records.emplace_back(at, at);
        marks.figures.push_back(FigureMark{handle, *box, hashOf(look)});
    }
    const bool written = !os::FileFailed(file);
    const std::string stream = os::MemoryFileBytes(file);
    CloseHandle(file);
    if (!written) return std::nullopt;
    std::string look;
    for (size_t i = 0; i < marks.figures.size(); ++i) {
        FigureMark& mark = marks.figures[i];
        if (mark.figure == handle) continue;  // marked above
        look.assign(stream, records[i].first, records[i].second - records[i].first);
        appendLook(look, mark.figure, mark.box);
        mark.look = hashOf(look);
    }
    return marks;
}

std::optional<RECT> damageBetween(const FrameMarks& before, const FrameMarks& after, int width, int height) {
    if (before.scene != after.scene) return std::nullopt;
    RECT damage{0, 0, 0, 0};
    bool any = false;
    auto add = [&](const RECT& r) {
        if (r.left >= r.right || r.top >= r.bottom) return;
        if (!any) {
            damage = r;
            any = true;
            return;
        }
        damage = RECT{std::min(damage.left, r.left), std::min(damage.top, r.top), std::max(damage.right, r.right),
                      std::max(damage.bottom, r.bottom)};
    };
    // The figures in list order on both sides: where the lists part, everything after counts as changed
    // (a figure's place in the order decides what lies over what).
    size_t same = 0;
    while (same < before.figures.size() && same < after.figures.size() &&
           before.figures[same].figure == after.figures[same].figure)
        ++same;
    for (size_t i = 0; i < same; ++i) {
        const FigureMark& was = before.figures[i];
        const FigureMark& is = after.figures[i];
        if (was.look == is.look) continue;
        add(was.box);
        add(is.box);
    }
    for (size_t i = same; i < before.figures.size(); ++i) add(before.figures[i].box);
    for (size_t i = same; i < after.figures.size(); ++i) add(after.figures[i].box);
    if (!any) return RECT{0, 0, 0, 0};
    damage.left = std::clamp<LONG>(damage.left, 0, width);
    damage.right = std::clamp<LONG>(damage.right, 0, width);
    damage.top = std::clamp<LONG>(damage.top, 0, height);
    damage.bottom = std::clamp<LONG>(damage.bottom, 0, height);
    return damage;
}

}  // namespace plotwright
