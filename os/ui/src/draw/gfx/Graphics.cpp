// The graphics object. Every operation opens its own painter on the target (an image, or a DC's
// picture under the DC's lock), so GDI calls on the same DC may come in between, as components do.
#include <QPainter>
#include <cmath>
#include <optional>

#include "GfxInternal.h"

namespace osui::gfx {

namespace {

// The settings that Save copies and Restore puts back as one value. A new setting added here is
// saved and restored without further code, but BeginContainer resets just the transform, clip and
// page fields, so the others carry over into a container.
struct GState {
    QTransform world;
    std::optional<QPainterPath> clip;  // device space of the graphics; none: no clip
    SmoothingMode smoothing = SmoothingModeDefault;
    TextRenderingHint textHint = TextRenderingHintSystemDefault;
    PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
    InterpolationMode interpolation = InterpolationModeBilinear;
    CompositingMode compositing = CompositingModeSourceOver;
    CompositingQuality quality = CompositingQualityDefault;
    Unit pageUnit = UnitDisplay;
    float pageScale = 1;
};

// A snapshot taken by Save. The container transform and clip are kept beside the state because
// BeginContainer changes them too, and Restore has to undo both.
struct Frame {
    UINT id;
    GState state;
    QTransform base;
    std::optional<QPainterPath> baseClip;
};

// A missing clip means no limit, so the result is then the other operand, and two missing clips
// give none. That differs from an empty path, which is a clip that lets nothing through.
std::optional<QPainterPath> Intersect(const std::optional<QPainterPath>& a,
                                      const std::optional<QPainterPath>& b) {
    if (!a) return b;
    if (!b) return a;
    return a->intersected(*b);
}

// Stands in for a missing clip where a path operation such as a subtraction needs a real area to
// work on.
QPainterPath Everything() {
    QPainterPath p;
    p.addRect(InfiniteRect());
    return p;
}

// Pixels per unit at a fixed 96 per inch: 72 points, 300 document units and 25.4 millimetres each
// come to 96. Display, pixel and world units fall to the default and stay at 1.
double UnitScale(Unit u) {
    switch (u) {
        case UnitPoint:
            return 96.0 / 72.0;
        case UnitInch:
            return 96.0;
        case UnitDocument:
            return 96.0 / 300.0;
        case UnitMillimeter:
            return 96.0 / 25.4;
        default:
            return 1.0;
    }
}

// The modes not listed, the default among them, draw with hard edges, so a new graphics object is
// not anti-aliased until a mode is set.
bool Smooth(SmoothingMode m) {
    return m == SmoothingModeHighQuality || m == SmoothingModeAntiAlias || m == SmoothingModeAntiAlias8x8;
}

}  // namespace

// The target is either `image` or `hdc`, set by the constructors, and `image` wins where both are
// tested. Coordinates pass through `state` and then `base`; both clips are held in device space,
// after all of those transforms.
struct GraphicsImpl {
    std::shared_ptr<ImageData> image;  // image target
    HDC hdc = nullptr;                 // or DC target
    HWND ownedFor = nullptr;           // the window whose DC we took
    GState state;
    QTransform base;  // container transform
    std::optional<QPainterPath> baseClip;
    std::vector<Frame> stack;
    UINT nextId = 1;
    // Memory DCs that GetHDC made for an image target and that ReleaseHDC has not yet taken back;
    // the destructor deletes what is left.
    std::vector<HDC> lentDcs;

    QTransform Page() const {
        double s = UnitScale(state.pageUnit) * state.pageScale;
        return QTransform::fromScale(s, s);
    }
    // Qt multiplies row vectors, so a point meets the left factor first: world, then page, then
    // container. With a world translation of 10 and a page unit of inches, x = 0 becomes 10 and
    // then 960; the other order would give 10.
    QTransform Full() const { return state.world * Page() * base; }
    // The container's clip is intersected on each use rather than merged into the state's, so no
    // clip call made inside a container can widen what the outer clip allowed.
    std::optional<QPainterPath> Clip() const { return Intersect(baseClip, state.clip); }
};

namespace {

// One painter on the target for one operation.
class Session {
public:
    // `worldBounds`, when the drawing is known to stay inside them, limit what a window shows again.
    Session(GraphicsImpl& g, bool vector, const QRectF* worldBounds = nullptr) {
        // The order matters: find the target, set the clips in device space, then set the drawing
        // transform. Each early return leaves ok_ false and the painter unopened, so a caller must
        // test ok() before it uses painter(), device() or Image().
        QImage* img = nullptr;
        QRegion targetClip;
        QTransform toImage;
        if (g.image) {
            img = &g.image->pixels->image;
            if (img->colorCount() > 0 || img->format() == QImage::Format_Mono) return;  // indexed: no drawing
            targetClip = QRegion(img->rect());
        } else {
            dc_ = detail::FindDc(g.hdc);
            if (!dc_) return;
            target_.emplace(*dc_);
            if (!target_->ok()) return;
            img = &target_->image();
            targetClip = target_->clip();
            toImage = target_->toImage();
        }
        p_.begin(img);
        p_.setClipRegion(targetClip);
        // The area filler takes one rectangle as its clip. A target clip of several rectangles, or
        // an empty one, leaves rectClip_ unset and sends the work to the painter.
        if (targetClip.rectCount() == 1) rectClip_ = targetClip.boundingRect();
        if (auto clip = g.Clip()) {
            // The graphics clip is already in device space, so the painter may carry just the
            // device-to-image step while it is set. With the world transform in place the clip
            // would be transformed a second time.
            p_.setTransform(toImage);
            p_.setClipPath(*clip, Qt::IntersectClip);
            // The combined clip stays a rectangle when both parts are one. In a 100 by 50 image a
            // clip from (10, 10) to (30, 30) keeps the fast fills; move one edge to 10.5 and
            // rectClip_ is dropped.
            const std::optional<QRect> rect = PixelRect(toImage.map(*clip));
            rectClip_ = rect && rectClip_ ? std::optional(rect->intersected(*rectClip_)) : std::nullopt;
        }
        QTransform full = g.Full();
        // Image, text and clear operations pass `vector` as false and get no shift. Since the
        // shift is multiplied in after the world transform it stays half a device pixel at any
        // scale: x = 3 under a scale of 2 lands at 6.5.
        if (vector && Smooth(g.state.smoothing) && g.state.pixelOffset != PixelOffsetModeHalf &&
            g.state.pixelOffset != PixelOffsetModeHighQuality) {
            // Without the half-pixel offset, integer coordinates are pixel centres.
            full = full * QTransform::fromTranslate(0.5, 0.5);
        }
        p_.setTransform(full * toImage);
        if (target_) {
            // The bounds go through the same transform as the drawing, half-pixel shift included,
            // so they cover what is painted. Strokes pass no bounds, because a pen reaches outside
            // its path, and null is handed on for them.
            const QRectF drawn = worldBounds ? (full * toImage).mapRect(*worldBounds) : QRectF();
            target_->markDrawn(worldBounds ? &drawn : nullptr);
        }
        p_.setRenderHint(QPainter::Antialiasing, Smooth(g.state.smoothing));
        p_.setRenderHint(QPainter::TextAntialiasing,
                         g.state.textHint != TextRenderingHintSingleBitPerPixel &&
                             g.state.textHint != TextRenderingHintSingleBitPerPixelGridFit);
        p_.setRenderHint(QPainter::SmoothPixmapTransform,
                         g.state.interpolation != InterpolationModeNearestNeighbor);
        if (g.state.compositing == CompositingModeSourceCopy)
            p_.setCompositionMode(QPainter::CompositionMode_Source);
        // The mean scale of both axes, used to turn pen widths into device pixels: scales of 2 and
        // 8 have a determinant of 16 and give 4. The absolute value keeps a mirrored transform,
        // whose determinant is negative, from breaking the root.
        scale_ = std::sqrt(std::fabs(g.Full().determinant()));
        // The area filler blends anti-aliased and source-over. For any other mode the rectangle is
        // cleared, which makes every Fill helper below return false and leaves the work to the
        // painter.
        if (!Smooth(g.state.smoothing) || g.state.compositing != CompositingModeSourceOver) rectClip_.reset();
        ok_ = true;
    }
    // A solid anti-aliased fill through the area filler, where the target and clip allow it; false: the
    // painter must do it.
    bool FillSolid(const QPainterPath& area, const QColor& colour) {
        return rectClip_ && FillSolidArea(Image(), *rectClip_, Flattened(area, p_.transform()), colour);
    }
    bool FillSolid(const GraphicsPath& area, const QColor& colour) {
        return rectClip_ && FillSolidArea(Image(), *rectClip_, Flattened(area, p_.transform()), colour);
    }
    // Takes the polygons by value so that their points can be moved into the mapping step. They
    // arrive in world coordinates and are mapped to image pixels by the painter's current
    // transform.
    bool FillSolid(Polygons area, const QColor& colour) {
        return rectClip_ && FillSolidArea(Image(), *rectClip_, Mapped(std::move(area), p_.transform()), colour);
    }
    // The same for a linear gradient brush.
    bool FillGradient(const GraphicsPath& area, const BrushData& brush) {
        // The transform is passed twice on purpose: once to place the outline in image pixels, and
        // once so the filler can tell where the brush's own coordinates fall.
        return rectClip_ &&
               FillGradientArea(Image(), *rectClip_, Flattened(area, p_.transform()), brush, p_.transform());
    }
    bool ok() const { return ok_; }
    QPainter& painter() { return p_; }
    double scale() const { return scale_; }
    const QImage* device() const { return static_cast<const QImage*>(p_.device()); }
    QImage& Image() { return *static_cast<QImage*>(p_.device()); }

private:
    // The order of these three members matters. They are destroyed from the bottom up, so the
    // painter ends before the target it paints on goes, and the target goes before the DC object
    // it was made from.
    std::shared_ptr<detail::DcObject> dc_;
    std::optional<detail::DcTarget> target_;
    QPainter p_;
    bool ok_ = false;
    double scale_ = 1;
    std::optional<QRect> rectClip_;  // the whole clip in image pixels, when it is one rectangle
};

QBrush BrushOf(const BrushData& b) {
    return MakeBrush(b);
}

// A path gradient has colours just inside its own path, so the area is cut to that path first. The
// other brush types fill the whole area.
void FillArea(QPainter& p, QPainterPath area, const BrushData& b) {
    if (b.type == BrushTypePathGradient) area = area.intersected(b.path);
    p.fillPath(area, BrushOf(b));
}



// Reads pts[0] without a test, so callers must pass at least one point; the ones here check for
// two or three. Closing the figure gives the last corner a join where an open figure has two caps.
QPainterPath Poly(const PointF* pts, int n, bool close) {
    QPainterPath q;
    q.moveTo(pts[0].X, pts[0].Y);
    for (int i = 1; i < n; ++i) q.lineTo(pts[i].X, pts[i].Y);
    if (close) q.closeSubpath();
    return q;
}

// Lets the integer overloads share the float versions. A count of zero or less gives an empty
// vector.
std::vector<PointF> ToF(const Point* pts, int n) {
    std::vector<PointF> out;
    for (int i = 0; i < n; ++i) out.push_back(PointF{float(pts[i].X), float(pts[i].Y)});
    return out;
}

// The pixels of an image after the colour key and colour matrix of `attr`; `opacity` takes a matrix
// that only scales alpha.
QImage Attributed(const QImage& src, const ImageAttributes* attr, double& opacity) {
    // Without a key or matrix the source image is handed back as it is. Otherwise the work is done
    // on a plain ARGB32 copy, because the key and the matrix need colour values that are not
    // multiplied by alpha.
    opacity = 1;
    if (!attr || (!attr->hasKey && !attr->hasMatrix)) return src;
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    bool onlyAlpha = false;
    if (attr->hasMatrix) {
        const auto& m = attr->matrix.m;
        onlyAlpha = true;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                // The alpha-to-alpha cell is the one allowed to differ from the identity matrix.
                // If m[3][3] is 0.5 and the rest is identity, `opacity` becomes 0.5 and the
                // painter applies it, with no matrix arithmetic on the pixels.
                if (r == 3 && c == 3) continue;
                if (m[r][c] != (r == c ? 1.0f : 0.0f)) onlyAlpha = false;
            }
        }
        if (onlyAlpha) opacity = std::clamp(double(m[3][3]), 0.0, 1.0);
    }
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = row[x];
            if (attr->hasKey) {
                const Color& lo = attr->keyLow;
                const Color& hi = attr->keyHigh;
                // Both ends of the key range count as inside, each channel is tested by itself and
                // alpha plays no part. With low and high equal, exactly one colour is removed.
                if (qRed(c) >= lo.GetR() && qRed(c) <= hi.GetR() && qGreen(c) >= lo.GetG() &&
                    qGreen(c) <= hi.GetG() && qBlue(c) >= lo.GetB() && qBlue(c) <= hi.GetB()) {
                    // A keyed pixel becomes fully transparent and skips the matrix. Otherwise the
                    // constant row of the matrix could give it alpha again and bring it back into
                    // view.
                    row[x] = 0;
                    continue;
                }
            }
            if (attr->hasMatrix && !onlyAlpha) {
                const auto& m = attr->matrix.m;
                float in[4] = {qRed(c) / 255.0f, qGreen(c) / 255.0f, qBlue(c) / 255.0f, qAlpha(c) / 255.0f};
                int out[4];
                for (int k = 0; k < 4; ++k) {
                    // Column k of the matrix makes output channel k, and row 4 is a constant added
                    // to it. With an identity matrix whose m[4][0] is 0.2, a red of 102 is 0.4 on
                    // input, 0.6 on output and is stored as 153.
                    float v = in[0] * m[0][k] + in[1] * m[1][k] + in[2] * m[2][k] + in[3] * m[3][k] + m[4][k];
                    // A matrix can push a channel out of range, so it is rounded and then clamped:
                    // 1.2 would be 306 and is stored as 255, and a negative value as 0.
                    out[k] = std::clamp(int(std::lround(v * 255)), 0, 255);
                }
                row[x] = qRgba(out[0], out[1], out[2], out[3]);
            }
        }
    }
    return img;
}

}  // namespace

// ---- construction ----

Graphics::Graphics(HDC hdc) : impl_(std::make_unique<GraphicsImpl>()) {
    impl_->hdc = hdc;
    // An unknown DC is recorded in the status but the object still exists. Each Session looks the
    // DC up again, so drawing on it fails there. The DC stays the caller's, since ownedFor is left
    // null.
    if (!detail::FindDc(hdc)) lastStatus_ = InvalidParameter;
}

Graphics::Graphics(HWND hwnd, BOOL) : impl_(std::make_unique<GraphicsImpl>()) {
    impl_->hdc = GetDC(hwnd);
    // Recording the window is what makes the destructor give the DC back with ReleaseDC.
    impl_->ownedFor = hwnd;
    if (!impl_->hdc) lastStatus_ = InvalidParameter;
}

Graphics::Graphics(Image* image) : impl_(std::make_unique<GraphicsImpl>()) {
    if (!image || !image->Data()) {
        lastStatus_ = InvalidParameter;
        return;
    }
    // The image data is shared, not copied, so drawing lands in the caller's image.
    impl_->image = image->Data();
    const QImage& img = impl_->image->pixels->image;
    if (img.colorCount() > 0 || img.format() == QImage::Format_Mono)
        lastStatus_ = OutOfMemory;  // as GDI+ answers
}

Graphics::~Graphics() {
    // DCs still on loan are deleted here, so a handle from GetHDC on an image must not be used
    // after the graphics object is gone.
    for (HDC dc : impl_->lentDcs) DeleteDC(dc);
    if (impl_->ownedFor) ReleaseDC(impl_->ownedFor, impl_->hdc);
}

HDC Graphics::GetHDC() {
    // For a DC target the caller gets that same handle. It is not entered in lentDcs, so
    // ReleaseHDC ignores it and the DC lives on.
    if (impl_->hdc) return impl_->hdc;
    if (!impl_->image) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    auto obj = detail::FindDc(dc);
    auto bm = std::make_shared<detail::BitmapObject>();
    // The memory DC's bitmap shares the image's pixels, so GDI calls on the lent DC draw straight
    // into the image and nothing has to be copied back.
    bm->pixels = impl_->image->pixels;
    bm->bitsPerPixel = int(GetPixelFormatSize(impl_->image->format));
    obj->state.bitmap = {nullptr, bm};
    impl_->lentDcs.push_back(dc);
    return dc;
}

void Graphics::ReleaseHDC(HDC hdc) {
    // Handles that are not on loan, or were already released, are ignored, which makes a second
    // release harmless.
    auto it = std::find(impl_->lentDcs.begin(), impl_->lentDcs.end(), hdc);
    if (it == impl_->lentDcs.end()) return;
    DeleteDC(hdc);
    impl_->lentDcs.erase(it);
}

// ---- modes ----

Status Graphics::SetSmoothingMode(SmoothingMode m) {
    // A value outside the enum's range is remembered in lastStatus_ and the old mode stays.
    // Success returns Ok and leaves lastStatus_ alone. The three setters that follow work the same
    // way.
    if (m < SmoothingModeDefault || m > SmoothingModeAntiAlias8x8) return lastStatus_ = InvalidParameter;
    impl_->state.smoothing = m;
    return Ok;
}
SmoothingMode Graphics::GetSmoothingMode() const {
    return impl_->state.smoothing;
}
Status Graphics::SetTextRenderingHint(TextRenderingHint h) {
    if (h < TextRenderingHintSystemDefault || h > TextRenderingHintClearTypeGridFit)
        return lastStatus_ = InvalidParameter;
    impl_->state.textHint = h;
    return Ok;
}
TextRenderingHint Graphics::GetTextRenderingHint() const {
    return impl_->state.textHint;
}
Status Graphics::SetPixelOffsetMode(PixelOffsetMode m) {
    if (m < PixelOffsetModeDefault || m > PixelOffsetModeHalf) return lastStatus_ = InvalidParameter;
    impl_->state.pixelOffset = m;
    return Ok;
}
PixelOffsetMode Graphics::GetPixelOffsetMode() const {
    return impl_->state.pixelOffset;
}
Status Graphics::SetInterpolationMode(InterpolationMode m) {
    if (m < InterpolationModeDefault || m > InterpolationModeHighQualityBicubic)
        return lastStatus_ = InvalidParameter;
    impl_->state.interpolation = m;
    return Ok;
}
InterpolationMode Graphics::GetInterpolationMode() const {
    return impl_->state.interpolation;
}
Status Graphics::SetCompositingMode(CompositingMode m) {
    return impl_->state.compositing = m, Ok;
}
CompositingMode Graphics::GetCompositingMode() const {
    return impl_->state.compositing;
}
Status Graphics::SetCompositingQuality(CompositingQuality q) {
    return impl_->state.quality = q, Ok;
}
CompositingQuality Graphics::GetCompositingQuality() const {
    return impl_->state.quality;
}
Status Graphics::SetPageUnit(Unit u) {
    // World units are refused although the enum has them: the page unit describes the step after
    // the world transform, so it needs a unit of its own.
    if (u < UnitWorld || u > UnitMillimeter || u == UnitWorld) return lastStatus_ = InvalidParameter;
    impl_->state.pageUnit = u;
    return Ok;
}
Unit Graphics::GetPageUnit() const {
    return impl_->state.pageUnit;
}
Status Graphics::SetPageScale(float s) {
    // Written as a negated test so that NaN is refused along with zero and negative values. A zero
    // scale would flatten all drawing and leave Full() without an inverse, which the clip queries
    // need.
    if (!(s > 0)) return lastStatus_ = InvalidParameter;
    impl_->state.pageScale = s;
    return Ok;
}
float Graphics::GetPageScale() const {
    return impl_->state.pageScale;
}

// ---- transform ----

static Status ApplyOrder(QTransform& t, const QTransform& op, MatrixOrder order) {
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend) return InvalidParameter;
    // Prepend applies `op` to a point before the existing transform, append after it. With an
    // existing scale of 2 and a translation of 10, x = 1 goes to 22 when prepended and to 12 when
    // appended.
    t = order == MatrixOrderPrepend ? op * t : t * op;
    return Ok;
}

Status Graphics::SetTransform(const Matrix* m) {
    if (!m) return lastStatus_ = InvalidParameter;
    // Replaces the world transform alone; the page scale and the container transform still apply
    // after it. GetTransform likewise reports just this part.
    impl_->state.world = ToQTransform(*m);
    return Ok;
}
Status Graphics::GetTransform(Matrix* m) const {
    if (!m) return lastStatus_ = InvalidParameter;
    *m = FromQTransform(impl_->state.world);
    return Ok;
}
Status Graphics::ResetTransform() {
    return impl_->state.world.reset(), Ok;
}
Status Graphics::MultiplyTransform(const Matrix* m, MatrixOrder o) {
    return m ? ApplyOrder(impl_->state.world, ToQTransform(*m), o) : (lastStatus_ = InvalidParameter);
}
Status Graphics::TranslateTransform(float dx, float dy, MatrixOrder o) {
    return ApplyOrder(impl_->state.world, QTransform::fromTranslate(dx, dy), o);
}
Status Graphics::ScaleTransform(float sx, float sy, MatrixOrder o) {
    return ApplyOrder(impl_->state.world, QTransform::fromScale(sx, sy), o);
}
Status Graphics::RotateTransform(float a, MatrixOrder o) {
    return ApplyOrder(impl_->state.world, QTransform().rotate(a), o);
}

// ---- clip ----

static Status CombineClip(GraphicsImpl& g, const QPainterPath& device, CombineMode mode) {
    // `device` must already be mapped by Full(). As the stored clip is in device space, later
    // changes to the transform do not move it. The container's clip is not touched, so even a
    // replace stays within it.
    auto& clip = g.state.clip;
    QPainterPath cur = clip ? *clip : Everything();
    switch (mode) {
        case CombineModeReplace:
            clip = device;
            break;
        case CombineModeIntersect:
            clip = clip ? clip->intersected(device) : device;
            break;
        case CombineModeUnion:
            // A union with no limit is still no limit, so a missing clip stays missing.
            if (clip) clip = clip->united(device);
            break;
        case CombineModeXor:
            // The exclusive-or is built from the two differences: what is in the current clip
            // alone, joined with what is in the new area alone.
            clip = cur.subtracted(device).united(device.subtracted(cur));
            break;
        case CombineModeExclude:
            clip = cur.subtracted(device);
            break;
        case CombineModeComplement:
            // The mirror image of exclude: it keeps the new area minus the current clip. With no
            // clip set the current area is everything, so nothing remains visible.
            clip = device.subtracted(cur);
            break;
        default:
            return InvalidParameter;
    }
    return Ok;
}

Status Graphics::SetClip(const RectF& r, CombineMode mode) {
    QPainterPath p;
    p.addRect(ToQRect(r));
    // The rectangle is mapped by the transform in force now, so under a rotation the clip becomes
    // a turned shape and not a larger upright box.
    return lastStatus_ = CombineClip(*impl_, impl_->Full().map(p), mode);
}
Status Graphics::SetClip(const Rect& r, CombineMode mode) {
    return SetClip(RectF{float(r.X), float(r.Y), float(r.Width), float(r.Height)}, mode);
}
Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode) {
    if (!path) return lastStatus_ = InvalidParameter;
    return lastStatus_ = CombineClip(*impl_, impl_->Full().map(ToQPath(*path)), mode);
}
Status Graphics::SetClip(const Region* region, CombineMode mode) {
    if (!region) return lastStatus_ = InvalidParameter;
    // An infinite region as a replacement removes the clip, rather than storing a very large
    // rectangle that every later operation would have to intersect with.
    if (region->IsInfinite() && mode == CombineModeReplace) {
        impl_->state.clip.reset();
        return Ok;
    }
    return lastStatus_ = CombineClip(*impl_, impl_->Full().map(RegionToQPath(region->Root())), mode);
}
Status Graphics::SetClip(const Graphics* other, CombineMode mode) {
    if (!other) return lastStatus_ = InvalidParameter;
    // This is the other object's effective clip, its container's included. It is in device space
    // already, so it is combined without this object's transform.
    auto clip = other->impl_->Clip();
    if (!clip) {
        if (mode == CombineModeReplace) impl_->state.clip.reset();
        return Ok;
    }
    return lastStatus_ = CombineClip(*impl_, *clip, mode);
}
Status Graphics::SetClip(HRGN rgn, CombineMode mode) {
    auto o = detail::Find<detail::RegionObject>(rgn);
    if (!o) return lastStatus_ = InvalidParameter;
    QPainterPath p;
    // The region's coordinates are taken as device pixels, so unlike the overloads above this one
    // does not map them by Full(). The region is only read and stays the caller's.
    p.addRegion(o->region);
    return lastStatus_ = CombineClip(*impl_, p, mode);
}
Status Graphics::ResetClip() {
    return impl_->state.clip.reset(), Ok;
}
Status Graphics::TranslateClip(float dx, float dy) {
    if (!impl_->state.clip) return Ok;
    // Subtracting the mapped origin removes the translation and keeps scale and rotation, as an
    // offset needs. Under a scale of 2 and a translation of 100, an offset of 5 gives 110 - 100 =
    // 10 device pixels.
    QPointF d = impl_->Full().map(QPointF(dx, dy)) - impl_->Full().map(QPointF(0, 0));
    impl_->state.clip = impl_->state.clip->translated(d);
    return Ok;
}

Status Graphics::GetClip(Region* region) const {
    if (!region) return lastStatus_ = InvalidParameter;
    auto clip = impl_->Clip();
    if (!clip) return region->MakeInfinite();
    GraphicsPath p;
    // The clip is stored in device space and the caller expects world coordinates, so it is mapped
    // back by the inverse transform.
    AppendQPath(p, impl_->Full().inverted().map(*clip));
    p.CloseAllFigures();
    // Emptied first so that the union leaves exactly the clip, whatever the region held before.
    region->MakeEmpty();
    return region->Union(&p);
}

Status Graphics::GetClipBounds(RectF* r) const {
    if (!r) return lastStatus_ = InvalidParameter;
    auto clip = impl_->Clip();
    // The bounds are those of the path after it is mapped back. A device clip 200 wide under a
    // world scale of 2 is reported as 100 wide.
    QRectF b = clip ? impl_->Full().inverted().map(*clip).boundingRect() : InfiniteRect();
    *r = FromQRect(b);
    return Ok;
}

Status Graphics::GetVisibleClipBounds(RectF* r) const {
    if (!r) return lastStatus_ = InvalidParameter;
    // Stays empty if the DC cannot be found or opened, and the reported rectangle is then empty
    // while the call still returns Ok.
    QRectF device;
    if (impl_->image) {
        device = QRectF(impl_->image->pixels->image.rect());
    } else if (auto dc = detail::FindDc(impl_->hdc)) {
        detail::DcTarget t(*dc);
        // The DC's clip is in image pixels, so it is taken back to device space before it can be
        // intersected with the graphics clip.
        if (t.ok()) device = t.toImage().inverted().mapRect(QRectF(t.clip().boundingRect()));
    }
    QPainterPath visible;
    visible.addRect(device);
    if (auto clip = impl_->Clip()) visible = visible.intersected(*clip);
    *r = FromQRect(impl_->Full().inverted().map(visible).boundingRect());
    return Ok;
}

BOOL Graphics::IsClipEmpty() const {
    auto clip = impl_->Clip();
    // A missing clip counts as not empty, since it limits nothing.
    return clip && clip->boundingRect().isEmpty() ? TRUE : FALSE;
}
BOOL Graphics::IsVisible(const PointF& p) const {
    auto clip = impl_->Clip();
    QPointF d = impl_->Full().map(QPointF(p.X, p.Y));
    // The extent of the target is tested for images; for a DC the clip alone decides.
    if (impl_->image && !QRectF(impl_->image->pixels->image.rect()).contains(d)) return FALSE;
    return !clip || clip->contains(d) ? TRUE : FALSE;
}
BOOL Graphics::IsVisible(const RectF& r) const {
    auto clip = impl_->Clip();
    QPainterPath p;
    p.addRect(ToQRect(r));
    p = impl_->Full().map(p);
    if (impl_->image && !p.intersects(QRectF(impl_->image->pixels->image.rect()))) return FALSE;
    // Touching is enough: a rectangle that is partly inside the clip counts as visible.
    return !clip || clip->intersects(p) ? TRUE : FALSE;
}

// ---- state ----

GraphicsState Graphics::Save() {
    UINT id = impl_->nextId++;
    // Copies the full state and changes nothing in it, so drawing goes on as before. The id, not
    // the position in the stack, is what identifies the snapshot later.
    impl_->stack.push_back({id, impl_->state, impl_->base, impl_->baseClip});
    return id;
}

Status Graphics::Restore(GraphicsState id) {
    auto& st = impl_->stack;
    // Searched from the newest. Restoring an older id also drops everything saved after it: after
    // saves 1, 2 and 3, Restore(2) removes 2 and 3, and a later Restore(3) finds nothing.
    auto it = std::find_if(st.rbegin(), st.rend(), [&](const Frame& f) { return f.id == id; });
    if (it == st.rend()) return Ok;  // an unknown state is ignored, as in GDI+
    // Copied before the erase, which destroys the frame that `it` refers to.
    const Frame f = *it;
    // A reverse iterator's base() points one element past it, so std::prev is needed to include
    // the found frame in the erased range.
    st.erase(std::prev(it.base()), st.end());
    impl_->state = f.state;
    impl_->base = f.base;
    impl_->baseClip = f.baseClip;
    return Ok;
}

GraphicsContainer Graphics::BeginContainer() {
    // Saved before anything is changed, so that EndContainer returns to the outer state.
    UINT id = Save();
    // Inside a container the world transform and clip start afresh, on top of the outer ones.
    impl_->baseClip = impl_->Clip();
    // This is the value Full() has at this moment, so it must be computed before the world and
    // page fields are reset below. After the reset Full() gives the same result, and a point lands
    // where it did before the container began.
    impl_->base = impl_->state.world * impl_->Page() * impl_->base;
    impl_->state.world.reset();
    impl_->state.clip.reset();
    impl_->state.pageUnit = UnitDisplay;
    impl_->state.pageScale = 1;
    return id;
}

GraphicsContainer Graphics::BeginContainer(const RectF& dst, const RectF& src, Unit) {
    UINT id = BeginContainer();
    // A source of zero width or height would divide by zero, so the container then keeps the plain
    // outer coordinates.
    if (src.Width != 0 && src.Height != 0) {
        // Moves the source corner to the origin, scales, then moves to the destination corner.
        // From a source of 100 by 100 at (0, 0) to a destination of 200 by 200 at (50, 50), the
        // point (10, 10) goes to (70, 70).
        QTransform map = QTransform::fromTranslate(-src.X, -src.Y) *
                         QTransform::fromScale(dst.Width / src.Width, dst.Height / src.Height) *
                         QTransform::fromTranslate(dst.X, dst.Y);
        // Put in front of the base, so that inner coordinates are first turned into the outer
        // coordinates `dst` is given in.
        impl_->base = map * impl_->base;
    }
    return id;
}

Status Graphics::EndContainer(GraphicsContainer id) {
    // A container id is the id of the state saved when it began, so ending it also drops
    // containers and states opened inside it and left open.
    return Restore(id);
}

// ---- drawing ----

Status Graphics::Clear(const Color& c) {
    Session s(*impl_, false);
    if (!s.ok()) return lastStatus_ = (lastStatus_ != Ok ? lastStatus_ : InvalidParameter);
    QPainter& p = s.painter();
    // Source mode replaces the pixels, alpha included. Source-over would leave them unchanged when
    // clearing to a transparent colour.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The rectangle below is in image pixels, so the transform has to go. The clip that Session
    // set stays in force, and a clear does not reach outside it.
    p.resetTransform();
    p.fillRect(QRect(QPoint(0, 0), s.device()->size()), ToQColor(c));
    return Ok;
}

static bool NativePen(const PenData& d, QPen& out);

// Strokes a path given in world coordinates.
static Status Stroke(Graphics& g, GraphicsImpl& impl, const Pen* pen, const QPainterPath& path) {
    // Tries three ways in turn: polygons for simple round-joined pens, the toolkit's own stroker
    // for pens it can express, and an outline from StrokeArea for the rest. Callers store the
    // returned status in lastStatus_.
    if (!pen) return InvalidParameter;
    Session s(impl, true);
    if (!s.ok()) return g.GetLastStatus() != Ok ? g.GetLastStatus() : InvalidParameter;
    // A copy, because the width may be raised for this one stroke and the caller's pen must keep
    // its own. A width of 1 at a scale of 0.25 covers a quarter pixel, so it becomes 4.
    PenData data = pen->Data();
    // A pen thinner than a device pixel draws one pixel wide, as in GDI+.
    if (data.width * s.scale() < 1.0 && s.scale() > 0) data.width = float(1.0 / s.scale());
    if (auto area = RoundJoinedArea(path, data, s.scale())) {
        if (data.brush)
            FillArea(s.painter(), ToQPath(*area), *data.brush);
        else if (!s.FillSolid(*area, ToQColor(data.colour)))
            s.painter().fillPath(ToQPath(*area), ToQColor(data.colour));
        return Ok;
    }
    QPen native;
    if (NativePen(data, native)) {
        // The toolkit strokes these caps itself, which is much faster than building the area.
        if (data.brush) native.setBrush(BrushOf(*data.brush));
        s.painter().strokePath(path, native);
        return Ok;
    }
    // The general route: caps the toolkit lacks, differing ends, custom dashes and path gradient
    // brushes end up here, as an area to fill.
    QPainterPath area = StrokeArea(path, data);
    if (data.brush) {
        FillArea(s.painter(), area, *data.brush);
    } else if (!s.FillSolid(area, ToQColor(data.colour))) {
        s.painter().fillPath(area, ToQColor(data.colour));
    }
    return Ok;
}

// A pen the toolkit can stroke as it is: both ends with the same plain cap, which dashes share.
static bool NativePen(const PenData& d, QPen& out) {
    auto plain = [](LineCap c) { return c == LineCapFlat || c == LineCapSquare || c == LineCapRound; };
    // The toolkit's pen has one cap style for both ends, so differing caps are turned down. `out`
    // is not written until every test has passed.
    if (!plain(d.startCap) || d.startCap != d.endCap) return false;
    // A path gradient has to be cut to its own path, which FillArea does and a toolkit stroke
    // would not.
    if (d.brush && d.brush->type == BrushTypePathGradient) return false;
    Qt::PenCapStyle cap = d.startCap == LineCapRound    ? Qt::RoundCap
                          : d.startCap == LineCapSquare ? Qt::SquareCap
                                                        : Qt::FlatCap;
    QVector<qreal> dashes;
    // Lengths alternate between dash and gap and count in pen widths, so {3, 1} with a pen 2 wide
    // draws 6 and skips 2. A custom pattern falls to the default and takes the general route.
    switch (d.dash) {
        case DashStyleSolid:
            break;
        case DashStyleDash:
            dashes = {3, 1};
            break;
        case DashStyleDot:
            dashes = {1, 1};
            break;
        case DashStyleDashDot:
            dashes = {3, 1, 1, 1};
            break;
        case DashStyleDashDotDot:
            dashes = {3, 1, 1, 1, 1, 1};
            break;
        default:
            return false;
    }
    if (!dashes.isEmpty()) {
        // Dashes share the pen's single cap style, so a dash cap that differs from the end caps is
        // turned down. Square end caps with a dash pattern fail here as well, since a dash cap
        // maps to round or flat.
        Qt::PenCapStyle dashCap = d.dashCap == DashCapRound ? Qt::RoundCap : Qt::FlatCap;
        if (d.dashCap == DashCapTriangle || dashCap != cap) return false;
    }
    out = QPen(ToQColor(d.colour), d.width, Qt::SolidLine, cap);
    switch (d.join) {
        case LineJoinBevel:
            out.setJoinStyle(Qt::BevelJoin);
            break;
        case LineJoinRound:
            out.setJoinStyle(Qt::RoundJoin);
            break;
        case LineJoinMiterClipped:
            // Past the miter limit this join turns into a bevel, as in SVG, instead of being cut
            // short at the limit.
            out.setJoinStyle(Qt::SvgMiterJoin);
            break;
        default:
            out.setJoinStyle(Qt::MiterJoin);
            break;
    }
    out.setMiterLimit(d.miterLimit);
    if (!dashes.isEmpty()) {
        out.setDashPattern(dashes);
        out.setDashOffset(d.dashOffset);
    }
    return true;
}

// A fill does not leave its path, so the path's bounds are passed on to limit what a window has to
// show again. They are in world coordinates, as Session expects.
static Status Fill(GraphicsImpl& impl, const Brush* brush, const QPainterPath& path) {
    if (!brush) return InvalidParameter;
    const QRectF bounds = path.boundingRect();
    Session s(impl, true, &bounds);
    if (!s.ok()) return InvalidParameter;
    FillArea(s.painter(), path, brush->Data());
    return Ok;
}

static QRectF Inset(const Pen* pen, const RectF& r) {
    QRectF q = ToQRect(r);
    // The pen is centred on the path, so pulling each side in by half its width keeps the stroke
    // inside the rectangle. A pen 2 wide on a 10 by 10 box at (0, 0) strokes an 8 by 8 box at (1,
    // 1) and covers 0 to 10.
    if (pen && pen->GetAlignment() == PenAlignmentInset) {
        double h = pen->GetWidth() / 2.0;
        q.adjust(h, h, -h, -h);
    }
    return q;
}

Status Graphics::DrawLine(const Pen* pen, float x1, float y1, float x2, float y2) {
    QPainterPath q;
    q.moveTo(x1, y1);
    q.lineTo(x2, y2);
    return lastStatus_ = Stroke(*this, *impl_, pen, q);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* pts, int n) {
    if (!pts || n < 2) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Stroke(*this, *impl_, pen, Poly(pts, n, false));
}
Status Graphics::DrawLines(const Pen* pen, const Point* pts, int n) {
    if (!pts || n < 2) return lastStatus_ = InvalidParameter;
    auto f = ToF(pts, n);
    return DrawLines(pen, f.data(), n);
}

Status Graphics::DrawArc(const Pen* pen, const RectF& r, float start, float sweep) {
    GraphicsPath p;
    // The path class builds the arc and judges its arguments; anything but Ok stops here, before a
    // painter is opened. The pie, curve and Bezier list methods rely on it in the same way.
    if (p.AddArc(r, start, sweep) != Ok) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Stroke(*this, *impl_, pen, ToQPath(p));
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& p1, const PointF& c1, const PointF& c2,
                            const PointF& p2) {
    QPainterPath q;
    q.moveTo(p1.X, p1.Y);
    q.cubicTo(c1.X, c1.Y, c2.X, c2.Y, p2.X, p2.Y);
    return lastStatus_ = Stroke(*this, *impl_, pen, q);
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* pts, int n) {
    GraphicsPath p;
    if (p.AddBeziers(pts, n) != Ok) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Stroke(*this, *impl_, pen, ToQPath(p));
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& r) {
    QPainterPath q;
    q.addRect(Inset(pen, r));
    return lastStatus_ = Stroke(*this, *impl_, pen, q);
}

Status Graphics::DrawRectangles(const Pen* pen, const RectF* rects, int n) {
    if (!rects || n < 1) return lastStatus_ = InvalidParameter;
    QPainterPath q;
    // All rectangles go into one path and are stroked in a single session, each inset by itself.
    for (int i = 0; i < n; ++i) q.addRect(Inset(pen, rects[i]));
    return lastStatus_ = Stroke(*this, *impl_, pen, q);
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& r) {
    QPainterPath q;
    q.addEllipse(Inset(pen, r));
    return lastStatus_ = Stroke(*this, *impl_, pen, q);
}

Status Graphics::DrawPie(const Pen* pen, const RectF& r, float start, float sweep) {
    GraphicsPath p;
    if (p.AddPie(r, start, sweep) != Ok) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Stroke(*this, *impl_, pen, ToQPath(p));
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* pts, int n) {
    if (!pts || n < 2) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Stroke(*this, *impl_, pen, Poly(pts, n, true));
}
Status Graphics::DrawPolygon(const Pen* pen, const Point* pts, int n) {
    if (!pts || n < 2) return lastStatus_ = InvalidParameter;
    auto f = ToF(pts, n);
    return DrawPolygon(pen, f.data(), n);
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* pts, int n, float tension) {
    GraphicsPath p;
    if (p.AddCurve(pts, n, tension) != Ok) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Stroke(*this, *impl_, pen, ToQPath(p));
}

Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* pts, int n, float tension) {
    GraphicsPath p;
    if (p.AddClosedCurve(pts, n, tension) != Ok) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Stroke(*this, *impl_, pen, ToQPath(p));
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (!path) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Stroke(*this, *impl_, pen, ToQPath(*path));
}

Status Graphics::FillRectangle(const Brush* b, const RectF& r) {
    QPainterPath q;
    q.addRect(ToQRect(r));
    return lastStatus_ = Fill(*impl_, b, q);
}
Status Graphics::FillRectangles(const Brush* b, const RectF* rects, int n) {
    if (!rects || n < 1) return lastStatus_ = InvalidParameter;
    QPainterPath q;
    // With the winding rule, overlapping rectangles drawn in the same direction stay filled. The
    // odd-even rule would count two layers in the overlap and leave a hole.
    q.setFillRule(Qt::WindingFill);
    for (int i = 0; i < n; ++i) q.addRect(ToQRect(rects[i]));
    return lastStatus_ = Fill(*impl_, b, q);
}
Status Graphics::FillEllipse(const Brush* b, const RectF& r) {
    QPainterPath q;
    q.addEllipse(ToQRect(r));
    return lastStatus_ = Fill(*impl_, b, q);
}
Status Graphics::FillPie(const Brush* b, const RectF& r, float start, float sweep) {
    GraphicsPath p;
    if (p.AddPie(r, start, sweep) != Ok) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Fill(*impl_, b, ToQPath(p));
}
Status Graphics::FillPolygon(const Brush* b, const PointF* pts, int n, FillMode mode) {
    if (!pts || n < 3) return lastStatus_ = InvalidParameter;
    QPainterPath q = Poly(pts, n, true);
    // The rule matters where the outline crosses itself: the middle of a five-pointed star drawn
    // in one stroke is filled by winding and left open by the alternate rule.
    q.setFillRule(mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    return lastStatus_ = Fill(*impl_, b, q);
}
Status Graphics::FillPolygon(const Brush* b, const Point* pts, int n, FillMode mode) {
    if (!pts || n < 3) return lastStatus_ = InvalidParameter;
    auto f = ToF(pts, n);
    return FillPolygon(b, f.data(), n, mode);
}
Status Graphics::FillClosedCurve(const Brush* b, const PointF* pts, int n) {
    GraphicsPath p;
    if (p.AddClosedCurve(pts, n) != Ok) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Fill(*impl_, b, ToQPath(p));
}
Status Graphics::FillPath(const Brush* b, const GraphicsPath* path) {
    if (!path) return lastStatus_ = InvalidParameter;
    // A null brush is given a type just to have a value; the test below skips it and Fill reports
    // the bad parameter.
    const BrushType type = b ? b->Data().type : BrushTypeSolidColor;
    // The block also ends the Session before Fill opens its own, since Qt allows one active
    // painter on an image at a time.
    if (b && (type == BrushTypeSolidColor || type == BrushTypeLinearGradient)) {
        // The area filler reads the path's points as they are, without building a toolkit path.
        Session s(*impl_, true);
        const bool filled = type == BrushTypeSolidColor
                                ? s.ok() && s.FillSolid(*path, ToQColor(b->Data().colour))
                                : s.ok() && s.FillGradient(*path, b->Data());
        // False can mean that the target could not be opened or that the filler declined this
        // clip, mode or brush. Either way Fill starts afresh and paints the path or returns the
        // failure.
        if (filled) return lastStatus_ = Ok;
    }
    return lastStatus_ = Fill(*impl_, b, ToQPath(*path));
}
Status Graphics::FillRegion(const Brush* b, const Region* region) {
    if (!region) return lastStatus_ = InvalidParameter;
    return lastStatus_ = Fill(*impl_, b, RegionToQPath(region->Root()));
}

// ---- images ----

// A picture's part drawn at its own size onto whole pixels: no pixel is sampled between two.
static bool WholePixelCopy(const QTransform& t, const QRectF& dest, const QRectF& src) {
    const auto whole = [](double v) { return v == std::floor(v); };
    const QPointF at = t.map(dest.topLeft());
    // A 16 by 16 part drawn 16 by 16 at (4, 4) passes; drawn 32 by 32, placed at 4.5, or turned,
    // it does not. The position is tested after the transform because that is where the pixels
    // land.
    return t.type() <= QTransform::TxTranslate && dest.size() == src.size() && whole(at.x()) && whole(at.y()) &&
           whole(src.x()) && whole(src.y()) && whole(src.width()) && whole(src.height());
}

static Status PaintImage(GraphicsImpl& impl, Image* image, const QRectF& dest, QRectF src,
                         const ImageAttributes* attr, const QTransform* extra = nullptr) {
    if (!image || !image->Data() || !image->Data()->pixels) return InvalidParameter;
    // `extra` turns the destination into world coordinates, which Session then maps to the image.
    const QRectF bounds = extra ? extra->mapRect(dest) : dest;
    Session s(impl, false, &bounds);
    if (!s.ok()) return InvalidParameter;
    // Comparing addresses with the painter's device works because Session opens its painter
    // directly on the image's own pixels.
    const QImage& pixels = image->Data()->pixels->image;
    // Drawing an image onto itself reads a copy.
    QImage source = s.device() == &pixels ? pixels.copy() : pixels;
    double opacity = 1;
    QImage shown = Attributed(source, attr, opacity);
    QPainter& p = s.painter();
    // In front of the session's transform, so a point goes through `extra` first and the world
    // transform after it.
    if (extra) p.setTransform(*extra * p.transform());
    p.setOpacity(opacity);
    if (opacity == 1 && WholePixelCopy(p.transform(), dest, src)) {
        // Sampled either way the pixels are the same; unsmoothed, the toolkit blends them on this thread
        // instead of handing a tall picture to its worker pool and waiting for it.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    p.drawImage(dest, shown, src);
    return Ok;
}

CachedBitmap::CachedBitmap(Bitmap* bitmap, Graphics*) {
    if (!bitmap || !bitmap->Data() || !bitmap->Data()->pixels) {
        status_ = InvalidParameter;
        return;
    }
    data_ = NewImageData(bitmap->Data()->pixels->image, PixelFormat32bppPARGB);
    if (!data_) status_ = OutOfMemory;
}

Status Graphics::DrawCachedBitmap(CachedBitmap* cached, INT x, INT y) {
    // Also refuses a cached bitmap whose construction failed, since that one holds no data.
    if (!cached || !cached->data_) return lastStatus_ = InvalidParameter;
    Session s(*impl_, false);
    if (!s.ok()) return lastStatus_ = InvalidParameter;
    QPainter& p = s.painter();
    const QTransform world = p.transform();
    // Keeps the translation and drops scale and rotation, so the cached pixels are drawn one to
    // one. Under a scale of 2 and a translation of 10, the position 5 lands at 15, not 20.
    p.setTransform(QTransform::fromTranslate(world.dx(), world.dy()));
    p.drawImage(QPoint(x, y), cached->data_->pixels->image);
    return lastStatus_ = Ok;
}

Status Graphics::DrawImage(Image* img, float x, float y) {
    if (!img) return lastStatus_ = InvalidParameter;
    return DrawImage(img, x, y, float(img->GetWidth()), float(img->GetHeight()));
}

Status Graphics::DrawImage(Image* img, float x, float y, float w, float h) {
    if (!img) return lastStatus_ = InvalidParameter;
    return lastStatus_ = PaintImage(*impl_, img, QRectF(x, y, w, h),
                                    QRectF(0, 0, img->GetWidth(), img->GetHeight()), nullptr);
}

Status Graphics::DrawImage(Image* img, const RectF& dest, float sx, float sy, float sw, float sh, Unit unit,
                           const ImageAttributes* attr) {
    // The source rectangle is read as image pixels, so a unit that would need converting is
    // refused before anything is drawn.
    if (unit != UnitPixel && unit != UnitWorld && unit != UnitDisplay) return lastStatus_ = NotImplemented;
    return lastStatus_ = PaintImage(*impl_, img, ToQRect(dest), QRectF(sx, sy, sw, sh), attr);
}

Status Graphics::DrawImage(Image* img, float x, float y, float sx, float sy, float sw, float sh, Unit unit) {
    // The destination takes the size of the source part, so it is drawn unscaled apart from the
    // world and page transforms.
    return DrawImage(img, RectF{x, y, sw, sh}, sx, sy, sw, sh, unit, nullptr);
}

Status Graphics::DrawImage(Image* img, const PointF* pts, int count) {
    if (!img || !pts || count != 3) return lastStatus_ = InvalidParameter;
    QRectF unit(0, 0, img->GetWidth(), img->GetHeight());
    // Maps the image's rectangle to the parallelogram whose top-left, top-right and bottom-left
    // corners are the three points. For a 100 by 100 image, (0, 0), (200, 0) and (0, 50) double
    // the width and halve the height.
    Matrix m(FromQRect(unit), pts);
    QTransform t = ToQTransform(m);
    return lastStatus_ = PaintImage(*impl_, img, unit, unit, nullptr, &t);
}

// ---- text ----

namespace {
// Text is laid out in its own frame, where lines run along x from (0, 0), and `toLayout` places
// that frame in the world. The sizes are those of the frame, so they are swapped for vertical
// text.
struct TextFrame {
    QTransform toLayout;  // layout frame -> world
    double width, height;
};

TextFrame FrameOf(const QRectF& layout, const StringFormat* format) {
    bool vertical = format && (format->GetFormatFlags() & StringFormatFlagsDirectionVertical);
    if (!vertical)
        return {QTransform::fromTranslate(layout.x(), layout.y()), layout.width(), layout.height()};
    // Vertical text runs downwards: the layout frame is turned a quarter clockwise at the box's right edge.
    QTransform t = QTransform().rotate(90) * QTransform::fromTranslate(layout.right(), layout.y());
    if (layout.width() == 0) t = QTransform().rotate(90) * QTransform::fromTranslate(layout.x(), layout.y());
    // For a box 100 wide and 200 high at (10, 20), the frame is 200 by 100 and its origin lies at
    // (110, 20). Moving 5 along a line goes down to (110, 25), and moving 3 towards the next line
    // goes left to (107, 20).
    return {t, layout.height(), layout.width()};
}
}  // namespace

Status Graphics::DrawString(const wchar_t* text, int length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
    if (!text || !font || !brush) return lastStatus_ = InvalidParameter;
    QFont q = MakeFont(*font);
    TextFrame frame = FrameOf(ToQRect(layout), format);
    TextLayout laid = LayoutText(TextOf(text, length), q, frame.width, frame.height, format);
    // A box without a width or height has no edge to cut at, so text drawn from a point, which
    // gets a zero-sized box, is not clipped.
    bool clip = !(format && (format->GetFormatFlags() & StringFormatFlagsNoClip)) && frame.width > 0 &&
                frame.height > 0;
    const QRectF frameBounds = frame.toLayout.mapRect(QRectF(0, 0, frame.width, frame.height));
    // The box limits the repaint just when the text is clipped to it; otherwise the text may run
    // past the box and no bounds are given.
    Session s(*impl_, false, clip ? &frameBounds : nullptr);
    if (!s.ok()) return lastStatus_ = InvalidParameter;
    QPainter& p = s.painter();
    p.setTransform(frame.toLayout * p.transform());
    // Must follow the transform above, because the rectangle is in the layout frame. It narrows
    // the clip Session set and does not replace it.
    if (clip) p.setClipRect(QRectF(0, 0, frame.width, frame.height), Qt::IntersectClip);
    p.setFont(q);
    const BrushData& b = brush->Data();
    if (b.type == BrushTypeSolidColor) {
        p.setPen(ToQColor(b.colour));
        for (const TextLine& line : laid.lines) DrawTextLine(p, line, laid.ascent, q, format);
    } else {
        QPainterPath path;
        // Text added to a path is placed by its baseline while a line's position is its top-left,
        // so the ascent is added: a top of 0 with an ascent of 12 gives a baseline at 12.
        for (const TextLine& line : laid.lines) path.addText(line.at + QPointF(0, laid.ascent), q, line.text);
        FillArea(p, path, b);
    }
    return Ok;
}

Status Graphics::DrawString(const wchar_t* text, int length, const Font* font, const PointF& origin,
                            const Brush* brush) {
    // A box of zero size stands for a bare starting point, with neither a width nor a height to
    // clip to.
    return DrawString(text, length, font, RectF{origin.X, origin.Y, 0, 0}, nullptr, brush);
}

Status Graphics::DrawString(const wchar_t* text, int length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
    return DrawString(text, length, font, RectF{origin.X, origin.Y, 0, 0}, format, brush);
}

Status Graphics::MeasureString(const wchar_t* text, int length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* box, int* fitted, int* lines) const {
    if (!text || !font || !box) return lastStatus_ = InvalidParameter;
    QString s = TextOf(text, length);
    TextFrame frame = FrameOf(ToQRect(layout), format);
    TextLayout laid = LayoutText(s, MakeFont(*font), frame.width, frame.height, format);
    // Empty text measures as zero by zero whatever box the layout reports; mapping it still gives
    // the place where the text would start.
    QRectF b = s.isEmpty() ? QRectF(0, 0, 0, 0) : laid.box;
    *box = FromQRect(frame.toLayout.mapRect(b));
    // The two counts are optional, and a null pointer skips them.
    if (fitted) *fitted = laid.charsFitted;
    if (lines) *lines = int(laid.lines.size());
    return Ok;
}

Status Graphics::MeasureString(const wchar_t* text, int length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* box) const {
    return MeasureString(text, length, font, RectF{origin.X, origin.Y, 0, 0}, format, box);
}

Status Graphics::MeasureString(const wchar_t* text, int length, const Font* font, const SizeF& layout,
                               const StringFormat* format, SizeF* size, int* fitted, int* lines) const {
    if (!size) return lastStatus_ = InvalidParameter;
    RectF box;
    Status st = MeasureString(text, length, font, RectF{0, 0, layout.Width, layout.Height}, format, &box,
                              fitted, lines);
    // Written on success alone, so a failed call leaves the caller's size as it was. The box's
    // offset from aligned text is dropped; its width and height are kept.
    if (st == Ok) *size = SizeF{box.Width, box.Height};
    return st;
}

}  // namespace osui::gfx
