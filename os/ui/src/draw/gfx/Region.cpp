// Regions of the graphics object: a tree of rectangle, path and combine nodes, evaluated with
// QPainterPath, and stored in the GDI+ region-data layout.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "GfxInternal.h"

namespace osui::gfx {

namespace {
constexpr uint32_t kVersion = 0xDBC01002u;  // signature 0xDBC01, graphics version 2
constexpr uint32_t kSignatureMask = 0xFFFFF000u;
constexpr uint32_t kFlagCompressed = 0x4000, kFlagRle = 0x1000, kFlagRelative = 0x0800;

std::unique_ptr<RegionNode> Leaf(uint32_t type) {
    auto n = std::make_unique<RegionNode>();
    n->type = type;
    return n;
}

std::unique_ptr<RegionNode> RectNode(const RectF& r) {
    auto n = Leaf(kNodeRect);
    n->rect = r;
    return n;
}

std::unique_ptr<RegionNode> PathNode(const GraphicsPath& p) {
    auto n = Leaf(kNodePath);
    n->path = std::make_unique<GraphicsPath>(p);
    return n;
}

bool IsCombine(uint32_t t) {
    return t >= kNodeAnd && t <= kNodeComplement;
}

// ---- writing ----
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutFloat(std::vector<uint8_t>& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(out, v);
}

void WritePath(std::vector<uint8_t>& out, const GraphicsPath& p) {
    std::vector<uint8_t> body;
    Put32(body, kVersion);
    Put32(body, uint32_t(p.GetPointCount()));
    Put32(body, 0);  // absolute float points, plain types
    for (const PointF& pt : p.Points()) {
        PutFloat(body, pt.X);
        PutFloat(body, pt.Y);
    }
    for (BYTE t : p.Types()) body.push_back(t);
    while (body.size() % 4) body.push_back(0);
    Put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

void WriteNodes(std::vector<uint8_t>& out, const RegionNode& root, uint32_t& count) {
    std::vector<const RegionNode*> todo{&root};  // prefix order: a combine node, its left, its right
    while (!todo.empty()) {
        const RegionNode& n = *todo.back();
        todo.pop_back();
        ++count;
        Put32(out, n.type);
        if (n.type == kNodeRect) {
            PutFloat(out, n.rect.X);
            PutFloat(out, n.rect.Y);
            PutFloat(out, n.rect.Width);
            PutFloat(out, n.rect.Height);
        } else if (n.type == kNodePath) {
            WritePath(out, *n.path);
        } else if (IsCombine(n.type)) {
            todo.push_back(n.right.get());
            todo.push_back(n.left.get());
        }
    }
}

// ---- reading ----
class Reader {
public:
    Reader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool U32(uint32_t& v) {
        if (n_ - pos_ < 4) return false;
        v = uint32_t(d_[pos_]) | (uint32_t(d_[pos_ + 1]) << 8) | (uint32_t(d_[pos_ + 2]) << 16) |
            (uint32_t(d_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    bool F32(float& f) {
        uint32_t v;
        if (!U32(v)) return false;
        std::memcpy(&f, &v, 4);
        return std::isfinite(f);
    }
    bool I16(int16_t& v) {
        if (n_ - pos_ < 2) return false;
        v = int16_t(uint16_t(d_[pos_] | (d_[pos_ + 1] << 8)));
        pos_ += 2;
        return true;
    }
    bool U8(uint8_t& v) {
        if (pos_ >= n_) return false;
        v = d_[pos_++];
        return true;
    }
    size_t pos() const { return pos_; }
    size_t left() const { return n_ - pos_; }
    bool Skip(size_t k) {
        if (left() < k) return false;
        pos_ += k;
        return true;
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t pos_ = 0;
};

// One relative coordinate: 7 bits signed in one byte, or 15 bits signed in two.
bool ReadRelative(Reader& r, float& out) {
    uint8_t b;
    if (!r.U8(b)) return false;
    if (!(b & 0x80)) {
        out = float((b & 0x40) ? int(b) - 128 : int(b));
        return true;
    }
    uint8_t lo;
    if (!r.U8(lo)) return false;
    int v = ((b & 0x7F) << 8) | lo;
    out = float((v & 0x4000) ? v - 0x8000 : v);
    return true;
}

Status ReadPath(Reader& r, std::unique_ptr<GraphicsPath>& out) {
    uint32_t length, version, count, flags;
    if (!r.U32(length) || length > r.left()) return InvalidParameter;
    size_t end = r.pos() + length;
    if (!r.U32(version) || !r.U32(count) || !r.U32(flags)) return InvalidParameter;
    if ((version & kSignatureMask) != (kVersion & kSignatureMask)) return InvalidParameter;
    if (count > length) return InvalidParameter;  // every point needs at least one byte
    std::vector<PointF> pts(count);
    PointF prev{0, 0};
    for (uint32_t i = 0; i < count; ++i) {
        if (flags & kFlagRelative) {
            PointF d;
            if (!ReadRelative(r, d.X) || !ReadRelative(r, d.Y)) return InvalidParameter;
            prev = PointF{prev.X + d.X, prev.Y + d.Y};
            pts[i] = prev;
        } else if (flags & kFlagCompressed) {
            int16_t x, y;
            if (!r.I16(x) || !r.I16(y)) return InvalidParameter;
            pts[i] = PointF{float(x), float(y)};
        } else if (!r.F32(pts[i].X) || !r.F32(pts[i].Y)) {
            return InvalidParameter;
        }
    }
    std::vector<BYTE> types;
    types.reserve(count);
    while (types.size() < count) {
        uint8_t b;
        if (!r.U8(b)) return InvalidParameter;
        if ((flags & kFlagRle) && (b & 0x40)) {
            uint8_t t;
            if (!r.U8(t)) return InvalidParameter;
            size_t run = b & 0x3F;
            if (run == 0 || types.size() + run > count) return InvalidParameter;
            types.insert(types.end(), run, t);
        } else {
            types.push_back(b);
        }
    }
    if (r.pos() > end) return InvalidParameter;
    r.Skip(end - r.pos());  // alignment padding
    auto path = std::make_unique<GraphicsPath>();
    if (path->AppendRaw(pts.data(), types.data(), int(count)) != Ok) return InvalidParameter;
    out = std::move(path);
    return Ok;
}

Status ReadNodes(Reader& r, uint32_t& nodes, std::unique_ptr<RegionNode>& root) {
    std::vector<std::unique_ptr<RegionNode>*> places{&root};  // where the next nodes go, in prefix order
    while (!places.empty()) {
        std::unique_ptr<RegionNode>* slot = places.back();
        places.pop_back();
        uint32_t type;
        if (!r.U32(type)) return InvalidParameter;
        ++nodes;
        auto n = Leaf(type);
        if (type == kNodeRect) {
            if (!r.F32(n->rect.X) || !r.F32(n->rect.Y) || !r.F32(n->rect.Width) || !r.F32(n->rect.Height))
                return InvalidParameter;
        } else if (type == kNodePath) {
            if (Status s = ReadPath(r, n->path); s != Ok) return s;
        } else if (!IsCombine(type) && type != kNodeEmpty && type != kNodeInfinite) {
            return InvalidParameter;  // unknown node type
        }
        *slot = std::move(n);
        if (IsCombine(type)) {
            places.push_back(&(*slot)->right);
            places.push_back(&(*slot)->left);
        }
    }
    return Ok;
}

QPainterPath Xored(const QPainterPath& a, const QPainterPath& b) {
    return a.subtracted(b).united(b.subtracted(a));
}

// A region of scan lines holds a row for every line it covers: what lies beyond any screen or page
// (a hostile region's extents near the int range) is cut off first, so that it stays a few megabytes.
constexpr qreal kScanLineExtent = 65536.0;
// Rows times outline corners past which scan lines are not made: a hostile outline of many corners over
// many rows would take minutes and gigabytes to cut into rectangles.
constexpr double kScanLineWork = 64.0 * 1024;

// The polygon cut to an upright rectangle (Sutherland and Hodgman, one side of the rectangle at a time);
// the edges it adds along the rectangle come in pairs, so what the polygon fills stays as it was inside.
QPolygonF ClipToRect(const QPolygonF& polygon, const QRectF& r) {
    QPolygonF in = polygon;
    for (int side = 0; side < 4 && !in.isEmpty(); ++side) {
        auto inside = [&](const QPointF& p) {
            switch (side) {
                case 0:
                    return p.x() >= r.left();
                case 1:
                    return p.x() <= r.right();
                case 2:
                    return p.y() >= r.top();
                default:
                    return p.y() <= r.bottom();
            }
        };
        // The crossing lies on the side exactly; only the other coordinate is interpolated (far points
        // would put it off the side by their rounding).
        auto cross = [&](const QPointF& a, const QPointF& b) {
            if (side < 2) {
                const double x = side == 0 ? r.left() : r.right();
                return QPointF(x, a.y() + (b.y() - a.y()) * ((x - a.x()) / (b.x() - a.x())));
            }
            const double y = side == 2 ? r.top() : r.bottom();
            return QPointF(a.x() + (b.x() - a.x()) * ((y - a.y()) / (b.y() - a.y())), y);
        };
        QPolygonF out;
        for (int i = 0; i < in.size(); ++i) {
            const QPointF& current = in[i];
            const QPointF& previous = in[(i + in.size() - 1) % in.size()];
            if (inside(current)) {
                if (!inside(previous)) out << cross(previous, current);
                out << current;
            } else if (inside(previous)) {
                out << cross(previous, current);
            }
        }
        in = out;
    }
    return in;
}

// The region as scan lines; nullopt when it is too complex to make them.
std::optional<QRegion> ToQRegion(const QPainterPath& p) {
    const QRectF limit(-kScanLineExtent, -kScanLineExtent, 2 * kScanLineExtent, 2 * kScanLineExtent);
    // An outline with a point that is no finite number has no scan lines.
    for (int i = 0; i < p.elementCount(); ++i)
        if (!std::isfinite(p.elementAt(i).x) || !std::isfinite(p.elementAt(i).y)) return std::nullopt;
    QPolygonF outline = p.toFillPolygon();
    if (!limit.contains(outline.boundingRect())) outline = ClipToRect(outline, limit);
    // Repeated corners (the closing one, those the cut adds) say nothing about the shape.
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() > 1 && outline.front() == outline.back()) outline.removeLast();
    const QRectF box = outline.boundingRect();
    // An upright rectangle is one span however tall; any other outline costs rows times corners (Qt's
    // cutting grows faster still with the rows, so the bound is tight).
    bool upright = outline.size() <= 4;
    for (int i = 0; upright && i < outline.size(); ++i) {
        const QPointF& a = outline[i];
        const QPointF& b = outline[(i + 1) % outline.size()];
        const bool corner =
            (a.x() == box.left() || a.x() == box.right()) && (a.y() == box.top() || a.y() == box.bottom());
        upright = corner && (a.x() == b.x() || a.y() == b.y());  // corners joined by upright edges
    }
    if (upright && std::isfinite(box.width()) && std::isfinite(box.height()))
        return QRegion(box.toAlignedRect());
    const double rows = box.height() + 1;  // in doubles: corners may lie anywhere
    if (!(double(outline.size()) * rows <= kScanLineWork)) return std::nullopt;
    return QRegion(outline.toPolygon(), p.fillRule());
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodeRegion(const RegionNode& root) {
    std::vector<uint8_t> nodes;
    uint32_t count = 0;
    WriteNodes(nodes, root, count);
    std::vector<uint8_t> out;
    Put32(out, 0);  // size, filled below
    Put32(out, 0);  // checksum, filled below
    Put32(out, kVersion);
    Put32(out, count - 1);  // child nodes below the root
    out.insert(out.end(), nodes.begin(), nodes.end());
    uint32_t size = uint32_t(out.size() - 8);
    uint32_t crc = Crc32(out.data() + 8, out.size() - 8);
    for (int i = 0; i < 4; ++i) {
        out[size_t(i)] = uint8_t(size >> (8 * i));
        out[size_t(4 + i)] = uint8_t(crc >> (8 * i));
    }
    return out;
}

Status DecodeRegion(const uint8_t* data, size_t size, std::unique_ptr<RegionNode>& out) {
    if (!data || size < 16) return InvalidParameter;
    Reader head(data, size);
    uint32_t declared, checksum, version, children;
    head.U32(declared);
    head.U32(checksum);
    if (declared < 8 || declared > size - 8) return InvalidParameter;
    // The checksum is not a reason to refuse: stored documents come from writers whose checksum we
    // cannot confirm, and every field below is checked anyway.
    (void)checksum;
    Reader r(data + 8, declared);
    r.U32(version);
    r.U32(children);
    if ((version & kSignatureMask) != (kVersion & kSignatureMask)) return InvalidParameter;
    uint32_t nodes = 0;
    std::unique_ptr<RegionNode> root;
    if (Status s = ReadNodes(r, nodes, root); s != Ok) return s;
    if (nodes != children + 1) return InvalidParameter;
    out = std::move(root);
    return Ok;
}

RegionNode::~RegionNode() {
    std::vector<std::unique_ptr<RegionNode>> pending;
    if (left) pending.push_back(std::move(left));
    if (right) pending.push_back(std::move(right));
    while (!pending.empty()) {
        std::unique_ptr<RegionNode> n = std::move(pending.back());
        pending.pop_back();
        if (n->left) pending.push_back(std::move(n->left));
        if (n->right) pending.push_back(std::move(n->right));
    }
}

std::unique_ptr<RegionNode> RegionNode::Clone() const {
    std::unique_ptr<RegionNode> root;
    std::vector<std::pair<const RegionNode*, std::unique_ptr<RegionNode>*>> todo{{this, &root}};
    while (!todo.empty()) {
        auto [src, slot] = todo.back();
        todo.pop_back();
        auto n = std::make_unique<RegionNode>();
        n->type = src->type;
        n->rect = src->rect;
        if (src->path) n->path = std::make_unique<GraphicsPath>(*src->path);
        *slot = std::move(n);
        if (src->left) todo.push_back({src->left.get(), &(*slot)->left});
        if (src->right) todo.push_back({src->right.get(), &(*slot)->right});
    }
    root->evaluated = evaluated;
    return root;
}

QRectF InfiniteRect() {
    return QRectF(-4194304.0, -4194304.0, 8388608.0, 8388608.0);
}

namespace {

QPainterPath LeafPath(const RegionNode& n) {
    QPainterPath p;
    switch (n.type) {
        case kNodeRect:
            p.addRect(QRectF(n.rect.X, n.rect.Y, n.rect.Width, n.rect.Height).normalized());
            break;
        case kNodePath:
            p = ToQPath(*n.path);
            break;
        case kNodeInfinite:
            p.addRect(InfiniteRect());
            break;
        default:
            break;  // empty
    }
    return p;
}

// A union made only of rectangles (a fill's spans): one path of rectangles filled by winding, which
// covers exactly their union, instead of thousands of path operations.
bool RectUnion(const RegionNode& root, QPainterPath& out) {
    if (root.type != kNodeOr) return false;
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    std::vector<const RegionNode*> todo{&root};
    while (!todo.empty()) {
        const RegionNode& n = *todo.back();
        todo.pop_back();
        if (n.type == kNodeOr) {
            todo.push_back(n.right.get());
            todo.push_back(n.left.get());
        } else if (n.type == kNodeRect) {
            p.addRect(QRectF(n.rect.X, n.rect.Y, n.rect.Width, n.rect.Height).normalized());
        } else if (n.type != kNodeEmpty) {
            return false;
        }
    }
    out = std::move(p);
    return true;
}

QPainterPath CombinePaths(uint32_t type, const QPainterPath& a, const QPainterPath& b) {
    switch (type) {
        case kNodeAnd:
            return a.intersected(b);
        case kNodeOr:
            return a.united(b);
        case kNodeXor:
            return Xored(a, b);
        case kNodeExclude:
            return a.subtracted(b);
        default:
            return b.subtracted(a);  // complement
    }
}

QPainterPath Evaluate(const RegionNode& root) {
    struct Item {
        const RegionNode* node;
        bool childrenDone;
    };
    std::vector<Item> todo{{&root, false}};
    std::vector<QPainterPath> values;
    while (!todo.empty()) {
        Item it = todo.back();
        todo.pop_back();
        const RegionNode& n = *it.node;
        if (!IsCombine(n.type)) {
            values.push_back(LeafPath(n));
            continue;
        }
        if (!it.childrenDone) {
            QPainterPath rects;
            if (RectUnion(n, rects)) {
                values.push_back(std::move(rects));
                continue;
            }
            todo.push_back({&n, true});
            todo.push_back({n.right.get(), false});
            todo.push_back({n.left.get(), false});
            continue;
        }
        QPainterPath b = std::move(values.back());
        values.pop_back();
        QPainterPath a = std::move(values.back());
        values.pop_back();
        values.push_back(CombinePaths(n.type, a, b));
    }
    return values.back();
}

}  // namespace

QPainterPath RegionToQPath(const RegionNode& root) {
    if (!root.evaluated) root.evaluated = std::make_shared<const QPainterPath>(Evaluate(root));
    return *root.evaluated;
}

// ---- Region ----

Region::Region() : root_(Leaf(kNodeInfinite)) {}
Region::Region(const RectF& r) : root_(RectNode(r)) {}
Region::Region(const Rect& r)
    : root_(RectNode(RectF{float(r.X), float(r.Y), float(r.Width), float(r.Height)})) {}
Region::Region(const GraphicsPath* p) : root_(p ? PathNode(*p) : Leaf(kNodeEmpty)) {
    if (!p) lastStatus_ = InvalidParameter;
}
Region::Region(const BYTE* data, int size) {
    lastStatus_ = size < 0 ? InvalidParameter : DecodeRegion(data, size_t(size), root_);
    if (lastStatus_ != Ok) root_ = Leaf(kNodeEmpty);
}
Region::~Region() = default;

Region* Region::FromHRGN(HRGN rgn) {
    auto o = detail::Find<detail::RegionObject>(rgn);
    if (!o) return nullptr;
    GraphicsPath p;
    for (const QRect& r : o->region)
        p.AddRectangle(RectF{float(r.x()), float(r.y()), float(r.width()), float(r.height())});
    auto* region = new Region();
    if (p.GetPointCount() == 0) {
        region->MakeEmpty();
    } else if (o->region.rectCount() == 1) {
        QRect b = o->region.boundingRect();
        region->root_ = RectNode(RectF{float(b.x()), float(b.y()), float(b.width()), float(b.height())});
    } else {
        region->root_ = PathNode(p);
    }
    return region;
}

Region* Region::Clone() const {
    auto* r = new Region();
    r->root_ = root_->Clone();
    return r;
}

Status Region::MakeInfinite() {
    return root_ = Leaf(kNodeInfinite), Ok;
}
Status Region::MakeEmpty() {
    return root_ = Leaf(kNodeEmpty), Ok;
}

Status Region::Combine(std::unique_ptr<RegionNode> other, CombineMode mode) {
    if (mode == CombineModeReplace) {
        root_ = std::move(other);
        return Ok;
    }
    if (mode < CombineModeIntersect || mode > CombineModeComplement) return lastStatus_ = InvalidParameter;
    auto n = Leaf(uint32_t(mode));  // combine modes and node types share their numbers
    root_->evaluated.reset();
    n->left = std::move(root_);
    n->right = std::move(other);
    root_ = std::move(n);
    return Ok;
}

#define WB_REGION_OPS(Name, Mode)                                       \
    Status Region::Name(const RectF& r) {                               \
        return Combine(RectNode(r), Mode);                              \
    }                                                                   \
    Status Region::Name(const GraphicsPath* p) {                        \
        return p ? Combine(PathNode(*p), Mode) : InvalidParameter;      \
    }                                                                   \
    Status Region::Name(const Region* r) {                              \
        return r ? Combine(r->root_->Clone(), Mode) : InvalidParameter; \
    }
WB_REGION_OPS(Intersect, CombineModeIntersect)
WB_REGION_OPS(Union, CombineModeUnion)
WB_REGION_OPS(Xor, CombineModeXor)
WB_REGION_OPS(Exclude, CombineModeExclude)
WB_REGION_OPS(Complement, CombineModeComplement)
#undef WB_REGION_OPS

// Applies `leaf` to every rectangle and path node of the tree.
template <class F>
static void ForEachLeaf(RegionNode& root, F leaf) {
    std::vector<RegionNode*> todo{&root};
    while (!todo.empty()) {
        RegionNode& n = *todo.back();
        todo.pop_back();
        if (IsCombine(n.type)) {
            todo.push_back(n.left.get());
            todo.push_back(n.right.get());
        } else {
            leaf(n);
        }
    }
}

static void TranslateNode(RegionNode& root, float dx, float dy) {
    Matrix m(1, 0, 0, 1, dx, dy);
    ForEachLeaf(root, [&](RegionNode& n) {
        if (n.type == kNodeRect) {
            n.rect.X += dx;
            n.rect.Y += dy;
        } else if (n.type == kNodePath) {
            n.path->Transform(&m);
        }
    });
}

static void TransformNode(RegionNode& root, const Matrix& m) {
    ForEachLeaf(root, [&](RegionNode& n) {
        if (n.type == kNodeRect) {
            // A transformed rectangle is no longer one: it becomes a path, as in GDI+.
            GraphicsPath p;
            p.AddRectangle(n.rect);
            n.type = kNodePath;
            n.path = std::make_unique<GraphicsPath>(p);
        }
        if (n.type == kNodePath) n.path->Transform(&m);
    });
}

Status Region::Translate(float dx, float dy) {
    root_->evaluated.reset();
    TranslateNode(*root_, dx, dy);
    return Ok;
}

Status Region::Transform(const Matrix* m) {
    if (!m) return lastStatus_ = InvalidParameter;
    root_->evaluated.reset();
    TransformNode(*root_, *m);
    return Ok;
}

Status Region::GetBounds(RectF* b, const Graphics*) const {
    if (!b) return lastStatus_ = InvalidParameter;
    QPainterPath p = RegionToQPath(*root_);
    *b = p.isEmpty() ? RectF{} : FromQRect(p.boundingRect());
    return Ok;
}

// Whole bounds of a region far larger than any surface (stored data may hold any finite number) stop at
// the integer range instead of overflowing it.
static int WholeBound(double v) {
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

Status Region::GetBounds(Rect* b, const Graphics* g) const {
    RectF f;
    if (!b) return lastStatus_ = InvalidParameter;
    GetBounds(&f, g);
    const int l = WholeBound(std::floor(f.X)), t = WholeBound(std::floor(f.Y));
    const int r = WholeBound(std::ceil(double(f.X) + f.Width)),
              bottom = WholeBound(std::ceil(double(f.Y) + f.Height));
    *b = Rect{l, t, WholeBound(double(r) - l), WholeBound(double(bottom) - t)};
    return Ok;
}

BOOL Region::IsEmpty(const Graphics*) const {
    QPainterPath p = RegionToQPath(*root_);
    return p.isEmpty() || p.boundingRect().isEmpty() ? TRUE : FALSE;
}
BOOL Region::IsInfinite(const Graphics*) const {
    return root_->type == kNodeInfinite ? TRUE : FALSE;
}
BOOL Region::IsVisible(float x, float y, const Graphics*) const {
    return RegionToQPath(*root_).contains(QPointF(x, y)) ? TRUE : FALSE;
}
BOOL Region::IsVisible(const RectF& r, const Graphics*) const {
    return RegionToQPath(*root_).intersects(ToQRect(r)) ? TRUE : FALSE;
}

// The same outlines are the same region at once; otherwise their scan lines are compared, or, for
// outlines too complex to cut into scan lines, what lies in one and not the other.
BOOL Region::Equals(const Region* other, const Graphics*) const {
    if (!other) return FALSE;
    const QPainterPath mine = RegionToQPath(*root_), theirs = RegionToQPath(*other->root_);
    if (mine == theirs) return TRUE;
    const std::optional<QRegion> a = ToQRegion(mine), b = ToQRegion(theirs);
    if (a && b) return *a == *b ? TRUE : FALSE;
    return Xored(mine, theirs).boundingRect().isEmpty() ? TRUE : FALSE;
}

// Null, as when the system cannot make a region, for an outline too complex to cut into scan lines.
HRGN Region::GetHRGN(const Graphics*) const {
    std::optional<QRegion> lines = ToQRegion(RegionToQPath(*root_));
    if (!lines) return nullptr;
    auto o = std::make_shared<detail::RegionObject>();
    o->region = std::move(*lines);
    return static_cast<HRGN>(detail::AddObject(o));
}

UINT Region::GetDataSize() const {
    return UINT(EncodeRegion(*root_).size());
}

Status Region::GetData(BYTE* buffer, UINT bufferSize, UINT* filled) const {
    std::vector<uint8_t> data = EncodeRegion(*root_);
    if (!buffer) return lastStatus_ = InvalidParameter;
    if (bufferSize < data.size()) return lastStatus_ = InsufficientBuffer;
    std::memcpy(buffer, data.data(), data.size());
    if (filled) *filled = UINT(data.size());
    return Ok;
}

}  // namespace osui::gfx
