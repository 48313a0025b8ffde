// The callout link shape: its outline points, the drag that draws it, the corner notches and edge
// moves of its handles, its hit codes, and its link with the sound it plays.
#include <algorithm>
#include <utility>

#include "../DocPaths.h"
#include "CalloutGeometry.h"
#include "ShapeSupport.h"
#include "interfaces/HostMessages.h"
#include "interfaces/PenShape.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Messages.h"
#include "pagemodel/SoundPlayer.h"
#include "tracebook/Tracebook.h"

using namespace osui::gfx;
using namespace pagemodel;
using namespace pagemodel::callout;

namespace {

constexpr intptr_t kPageJumpArgument = 100;
const wchar_t* const kMediaFolder = L"mediaboxmedia\\";

bool InHandleSquare(PointF p, float x, float y) {
    return x >= p.X - kHandleHalf && x < p.X + kHandleHalf && y >= p.Y - kHandleHalf && y < p.Y + kHandleHalf;
}

void SetGroup(PointF* points, int32_t group, PointF at) {
    points[InPoint(group)] = points[Corner(group)] = points[OutPoint(group)] = at;
}

RECT Normalised(RECT r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

}  // namespace

namespace pagemodel::callout {

std::wstring CutToUnits(const std::wstring& text, size_t units) {
    std::u16string wide = os::ToUtf16(text);
    if (wide.size() <= units) return text;
    size_t keep = units;
    if (keep > 0 && wide[keep - 1] >= 0xD800 && wide[keep - 1] <= 0xDBFF) --keep;
    wide.resize(keep);
    return os::FromUtf16(wide);
}

}  // namespace pagemodel::callout

CGraphicShapeHypeLinks::CGraphicShapeHypeLinks() {
    style_.width = 2.0f;
    style_.strokeColour = 0xFF000000u;
}

void CGraphicShapeHypeLinks::Release() {
    StopOwnSound();
    CGraphicShape::Release();
}

void CGraphicShapeHypeLinks::PlaySound() const {
    if (!target_.empty()) SoundPlayer::GetInstance()->Play(id_, target_);
}

void CGraphicShapeHypeLinks::StopOwnSound() const {
    SoundPlayer::GetInstance()->Stop(id_);
}

RECT CGraphicShapeHypeLinks::BodyRect() const {
    if (!HasPoints(kPointCount)) return {};
    const auto& p = points_;
    switch (quadrant_) {
        case 1:
            return {Trunc(p[3].X), Trunc(p[5].Y), Trunc(p[9].X), Trunc(p[11].Y)};
        case 2:
            return {Trunc(p[0].X), Trunc(p[2].Y), Trunc(p[6].X), Trunc(p[8].Y)};
        case 3:
            return {Trunc(p[9].X), Trunc(p[11].Y), Trunc(p[3].X), Trunc(p[5].Y)};
        case 4:
            return {Trunc(p[6].X), Trunc(p[8].Y), Trunc(p[0].X), Trunc(p[2].Y)};
        default:
            return {};
    }
}

PointF CGraphicShapeHypeLinks::LinkIconAnchor() const {
    if (!HasPoints(kPointCount)) return points_.empty() ? PointF{0, 0} : points_[0];
    const LONG dx = Trunc(points_[7].X - points_[1].X), dy = Trunc(points_[7].Y - points_[1].Y);
    if (dx > 0) return points_[dy <= 0 ? 0 : 9];
    return points_[dy > 0 ? 6 : 3];
}

int32_t CGraphicShapeHypeLinks::BuildRect(PointF* p, PointF start, PointF to) {
    const LONG dx = Trunc(p[7].X - p[1].X), dy = Trunc(p[7].Y - p[1].Y);
    SetGroup(p, 0, start);
    SetGroup(p, 2, to);
    int32_t quadrant;
    if (int64_t(dx) * dy < 0) {
        SetGroup(p, 1, {start.X, to.Y});
        SetGroup(p, 3, {to.X, start.Y});
        quadrant = dx < 0 ? 3 : 1;
    } else {
        SetGroup(p, 1, {to.X, start.Y});
        SetGroup(p, 3, {start.X, to.Y});
        quadrant = dx < 0 ? 4 : 2;
    }
    for (int32_t edge = 0; edge < 4; ++edge) {
        const PointF a = p[Corner(edge)], b = p[Corner(edge + 1)];
        p[EdgeHandle(edge)] = {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
    }
    return quadrant;
}

// The edge handle keeps its place across the edge and sits between the edge's corner handles.
void CGraphicShapeHypeLinks::CentreEdgeHandle(int32_t edge) {
    const bool vertical = IsVertical(quadrant_, edge);
    PointF a = points_[size_t(Corner(edge))], b = points_[size_t(Corner(edge + 1))];
    Along(points_[size_t(EdgeHandle(edge))], vertical) = (Along(a, vertical) + Along(b, vertical)) / 2;
}

void CGraphicShapeHypeLinks::CreateBegin(float x, float y) {
    grabbed_ = -1;
    if (points_.empty()) {
        points_.assign(kPointCount, PointF{x, y});
    } else if (HasPoints(kPointCount)) {
        for (const int32_t h : kHandleOrder)
            if (InHandleSquare(points_[size_t(h)], x, y)) {
                grabbed_ = h;
                break;
            }
    }
    createRect_ = {};
}

void CGraphicShapeHypeLinks::CreateMove(float x, float y) {
    if (!HasPoints(kPointCount)) return;
    const RECT body = Normalised(BodyRect());
    const LONG margin = Trunc(style_.width) + 7;
    if (created_) {
        createRect_ = Grown(body, margin);
    } else {
        const RECT reach = Normalised(RECT{body.left, body.top, Trunc(x), Trunc(y)});
        createRect_ = Grown(United(body, reach), margin);
        track_.push_back({x, y});
    }
    RecalcBound();
    DragPoint(x, y);
}

void CGraphicShapeHypeLinks::DragPoint(float x, float y) {
    if (!created_) {
        quadrant_ = BuildRect(points_.data(), points_[1], {x, y});
        return;
    }
    if (grabbed_ < 0) return;
    if (grabbed_ >= kFirstEdgeHandle) {
        DragEdge(x, y);
        return;
    }
    const RECT reach = Grown(Normalised(BodyRect()), kHandleHalf);
    if (PointInRect(reach, Trunc(x), Trunc(y))) DragCorner(x, y);
}

void CGraphicShapeHypeLinks::DragCorner(float x, float y) {
    points_[size_t(grabbed_)] = {x, y};
    if (!KnownQuadrant(quadrant_)) return;
    const int32_t group = grabbed_ / 3;
    const int32_t incoming = group + 3, outgoing = group;  // edges, taken mod 4
    PointF pointer{x, y};
    Along(points_[size_t(InPoint(group))], IsVertical(quadrant_, incoming)) =
        Along(pointer, IsVertical(quadrant_, incoming));
    Along(points_[size_t(OutPoint(group))], IsVertical(quadrant_, outgoing)) =
        Along(pointer, IsVertical(quadrant_, outgoing));
    CentreEdgeHandle(incoming);
    CentreEdgeHandle(outgoing);
}

void CGraphicShapeHypeLinks::DragEdge(float x, float y) {
    if (!KnownQuadrant(quadrant_)) return;
    const int32_t edge = grabbed_ - kFirstEdgeHandle;
    const bool vertical = IsVertical(quadrant_, edge);
    PointF& handle = points_[size_t(grabbed_)];
    const float opposite = Across(points_[size_t(EdgeHandle(edge + 2))], vertical);
    const float before = Across(handle, vertical);
    // +1 when this edge lies on the greater side of the opposite edge.
    const float side = before >= opposite ? 1.0f : -1.0f;
    PointF pointer{x, y};
    float q = Across(pointer, vertical);
    if ((q - opposite) * side <= 0) q = opposite + side * kHandleHalf;
    const float d = q - before;

    const int32_t from = edge, to = edge + 1;  // the groups at the ends of the edge
    Across(handle, vertical) = q;
    Across(points_[size_t(OutPoint(from))], vertical) = q;
    Across(points_[size_t(InPoint(to))], vertical) = q;
    // Each end's corner handle and its point on the adjacent edge.
    const std::pair<int32_t, int32_t> ends[] = {{Corner(from), InPoint(from)}, {Corner(to), OutPoint(to)}};
    for (const auto& [corner, adjacent] : ends) {
        float& c = Across(points_[size_t(corner)], vertical);
        if (d * side > 0) {
            c += d;  // outward: a notch keeps its depth
        } else if ((c - q) * side > 0) {
            c = q;  // inward: a corner left outside the edge comes onto it
        } else {
            continue;
        }
        Across(points_[size_t(adjacent)], vertical) = c;
    }
    CentreEdgeHandle(edge + 3);
    CentreEdgeHandle(edge + 1);
}

void CGraphicShapeHypeLinks::CreateEnd(float, float) {
    RecalcBound();
    DropTinyBound();
    if (!created_) SendMessage(osui::GetHostWindow(), WM_HOST_COMMAND, HOST_CMD_PAGE_SHOWN, 0);
    created_ = true;
    grabbed_ = -1;
}

int32_t CGraphicShapeHypeLinks::HitTest(int32_t x, int32_t y, int32_t) {
    for (const int32_t h : kHandleOrder) {
        if (size_t(h) >= points_.size()) break;
        const PointF p = points_[size_t(h)];
        const RECT square{Trunc(p.X - kHandleHalf), Trunc(p.Y - kHandleHalf), Trunc(p.X + kHandleHalf),
                          Trunc(p.Y + kHandleHalf)};
        if (PointInRect(square, x, y)) return HIT_LINK_SHAPE_POINT;
    }
    const size_t count = std::min<size_t>(points_.size(), 12);
    if (count < 3) return HIT_NONE;
    std::vector<PointF> outline(count);
    for (size_t i = 0; i < count; ++i) outline[i] = {float(Trunc(points_[i].X)), float(Trunc(points_[i].Y))};
    GraphicsPath path(FillModeAlternate);
    path.AddPolygon(outline.data(), int(count));
    return path.IsVisible(float(x), float(y)) ? HIT_BODY : HIT_NONE;
}

int32_t CGraphicShapeHypeLinks::DoCommand(int32_t code, void* data, intptr_t extra) {
    if (code == GCMD_GET_COLOUR) {
        if (pageJump_ == 0) PlaySound();
        return 0;
    }
    StopOwnSound();
    const auto* text = static_cast<const wchar_t*>(data);
    pageJump_ = text && extra == kPageJumpArgument ? 1 : 0;
    if (text)
        target_ = CutToUnits(text, kMaxTargetUnits);
    else if (code == GCMD_LINK_SET)
        target_.clear();  // no text: the link is taken away
    return 0;
}

std::wstring CGraphicShapeHypeLinks::ShortTarget() const {
    std::wstring shortPath;
    return ShortPathUnder(target_, kMediaFolder, shortPath) ? shortPath : target_;
}

int32_t CGraphicShapeHypeLinks::GetSound(char16_t* buffer, int32_t shortPath) {
    if (!buffer || target_.empty()) return 0;
    if (!shortPath) {
        buffer[0] = char16_t(pageJump_ & 0xFF);
        os::CopyToBuffer(target_, buffer + 1, std::size(ShapeLinkRecord{}.units) - 1);
        return 1;
    }
    const std::wstring text = ShortTarget();
    if (text.empty()) return 0;
    // A cut path would name another file: one that does not fit is not handed out.
    if (os::ToUtf16(text).size() >= kShortPathUnits) {
        LogUser("pagemodel", "Callout", __LINE__, "link path too long for its short form");
        return 0;
    }
    os::CopyToBuffer(text, buffer, kShortPathUnits);
    return 1;
}

int32_t CGraphicShapeHypeLinks::SetSound(const ShapeLinkRecord* record) {
    if (!record) {
        target_.clear();
        return 1;
    }
    pageJump_ = record->units[0] & 0xFF;
    const char16_t* text = record->units + 1;
    const size_t capacity = std::size(record->units) - 1;
    const size_t length = std::find(text, text + capacity, u'\0') - text;
    target_ = CutToUnits(os::FromUtf16(std::u16string_view(text, length)), kMaxTargetUnits);
    return 1;
}

int32_t CGraphicShapeHypeLinks::StopSound() {
    StopOwnSound();
    return 1;
}

// A page jump names no file of the document.
int32_t CGraphicShapeHypeLinks::CollectAttachments(StringList& list) {
    if (pageJump_ != 0) return 1;
    char16_t shortPath[kShortPathUnits] = {};
    if (GetSound(shortPath, 1) && shortPath[0]) list.push_back(os::FromUtf16(std::u16string_view(shortPath)));
    return 1;
}
