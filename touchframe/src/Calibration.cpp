/*
 * Converts positions in the frame's light units to screen positions 0..65535, and produces the
 * calibration that the conversion rests on. A calibration is built from measured targets, unpacked
 * from stored values or set to a default; it is worked out in a local copy or under the frame's
 * lock, so a reader that takes the lock sees a whole one. Mapping uses a snapshot taken under that
 * lock and then runs without it. The measured targets come from the capture half: the report side
 * feeds touches to a collector under captureLock, and the calibrating thread waits there for the
 * finished average. That wait has to begin before the collector accepts a new point, because it is
 * what clears the ready mark.
 */
#include "quorvelcore/Calibration.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Frames.h"
#include "oscore/Clock.h"
#include "quorvelcore/TouchTracking.h"

namespace quorvel {
namespace {

// Serves both as a position and as a direction, in lights measured along the frame's own axes.
struct Vec {
    double x, y;
};
Vec Sub(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
double Len(Vec a) {
    return std::hypot(a.x, a.y);
}
Vec P(const _CAL_POINT& p) {
    return {p.x, p.y};
}

// Where the line through p with direction d meets the line through a and b.
Vec Project(Vec p, Vec d, Vec a, Vec b) {
    const Vec e = Sub(b, a);
    const double den = d.x * e.y - d.y * e.x;
    // Parallel lines have no meeting point; p is handed back unchanged, which also avoids dividing
    // by zero.
    if (den == 0) return p;
    const double u = ((p.x - a.x) * d.y - (p.y - a.y) * d.x) / den;
    return {a.x + u * e.x, a.y + u * e.y};
}

double Clamp16(double v) {
    return std::clamp(v, 0.0, 65535.0);
}

// Maps e to 0 and f to 65535 whichever of them is larger, so a mirrored frame needs no special
// case. With e = 110, f = 10 and scale 655.35, v = 85 gives 25 * 655.35 = 16383.75. Values outside
// the span stick to the nearer end.
double Axis(double v, double e, double f, double scale) {
    if (e < f) {
        if (v <= e) return 0;
        if (v >= f) return 65535;
    } else {
        if (v >= e) return 0;
        if (v <= f) return 65535;
    }
    return std::fabs(v - e) * scale;
}

// Cuts the four-sided area along the diagonal from corner 0 to corner 2 and measures a point
// against the sides of the half it lies in. A side of length zero yields 0 instead of a division
// by zero, and the closing clamp catches touches beyond a corner.
void MapFivePoint(const _CALIBRATION_BLOCK& c, double x, double y, double* sx, double* sy) {
    const Vec c0 = P(c.points[0]), c1 = P(c.points[1]), c2 = P(c.points[2]), c3 = P(c.points[3]);
    const Vec centre = P(c.points[4]);
    const _CAL_LINE& e = c.lines[DIAGONAL_E];
    // Height of the diagonal at this x. For a plumb diagonal the point's own y is used, which
    // makes the comparison below come out equal and selects the half with corner 3.
    const double yE =
        e.kind == LINE_ORDINARY ? e.slope * x + e.intercept : (e.kind == LINE_HORIZONTAL ? c0.y : y);
    const Vec p{x, y};
    const double d = std::fabs(y - c0.y);
    // At least as far from corner 0's level as the diagonal means the half of corners 0, 3 and 2.
    // With corners (0,0), (100,0), (100,100), (0,100) and the point (30,70), yE is 30 and 70 >=
    // 30, so sy = 0.7 * 65535 = 45874.5 and sx = 0.3 * 65535 = 19660.5.
    if (d >= std::fabs(yE - c0.y)) {
        const Vec pb = Project(p, Sub(c3, c0), c3, c2);
        const Vec pa = Project(p, Sub(c2, c3), c0, c3);
        *sy = c.lines[SIDE_A].length > 0 ? Len(Sub(pa, c0)) / c.lines[SIDE_A].length * 65535 : 0;
        *sx = c.lines[SIDE_B].length > 0 ? Len(Sub(pb, c3)) / c.lines[SIDE_B].length * 65535 : 0;
    } else if (y != yE) {
        const Vec pc = Project(p, Sub(c0, c1), c1, c2);
        const Vec pd = Project(p, Sub(c2, c1), c1, c0);
        *sy = c.lines[SIDE_C].length > 0 ? Len(Sub(pc, c1)) / c.lines[SIDE_C].length * 65535 : 0;
        *sx = c.lines[SIDE_D].length > 0 ? Len(Sub(pd, c0)) / c.lines[SIDE_D].length * 65535 : 0;
    } else {
        const double v = Len(Sub(c0, centre)), w = Len(Sub(c2, centre));
        const Vec onE{x, yE};
        const double d0 = Len(Sub(onE, c0)), dc = Len(Sub(onE, centre));
        double f = 32767.5;
        if (d0 < v && v > 0)
            f = c0.x < centre.x ? 32767.5 - (dc / v) * 32767.5 : (d0 / v) * 32767.5;
        else if (d0 > v && w > 0)
            f = (dc / w) * 32767.5 + 32767.5;
        *sx = *sy = f;
    }
    *sx = Clamp16(*sx);
    *sy = Clamp16(*sy);
}

void SetLine(_CAL_LINE& line, const _CAL_POINT& a, const _CAL_POINT& b) {
    line = {};
    // Tested first so that the slope below never divides by zero. Two identical points also end up
    // here, with length 0, which MapFivePoint checks before it divides.
    if (a.x == b.x) {
        line.kind = LINE_VERTICAL;
    } else if (a.y == b.y) {
        line.kind = LINE_HORIZONTAL;
    } else {
        line.kind = LINE_ORDINARY;
        line.slope = (a.y - b.y) / (a.x - b.x);
        line.intercept = a.y - a.x * line.slope;
    }
    line.length = std::hypot(a.x - b.x, a.y - b.y);
}

// Of the two points where the line from the centre q through corner p meets the circle around the
// opposite corner r, the one beyond p: the corner of the screen the measured target stands for.
bool FivePointCorner(Vec p, Vec q, Vec r, int lightsX, int lightsY, Vec* out) {
    // Points on the line are q + t * u, with t = 1 at p; putting that into the circle's equation
    // gives the quadratic in t solved below.
    const Vec u = Sub(p, q);
    if (u.x == 0 || u.y == 0) return false;  // level or plumb with the centre: left as it was
    const double v = Len(Sub(p, q)) + Len(Sub(q, r));
    // The radius is 7/6 of the path p-q-r. With p = (30,30), q = (60,60) and r = (90,90) each
    // coordinate reaches 60 * 7/6 = 70 back from r, so the corner becomes (20,20), ten lights
    // beyond the target.
    const double radius2 = v * v * 49.0 / 36.0;
    const Vec qr = Sub(q, r);
    const double a = u.x * u.x + u.y * u.y;
    const double b = 2 * (u.x * qr.x + u.y * qr.y);
    const double c = qr.x * qr.x + qr.y * qr.y - radius2;
    // Since the radius is longer than the way from r over q to p, both q and p lie inside the
    // circle and real roots exist; the max only guards against rounding.
    const double root = std::sqrt(std::max(0.0, b * b - 4 * a * c));
    const Vec s1{q.x + u.x * (-b + root) / (2 * a), q.y + u.y * (-b + root) / (2 * a)};
    const Vec s2{q.x + u.x * (-b - root) / (2 * a), q.y + u.y * (-b - root) / (2 * a)};
    const bool beyond1 = (s1.x - p.x) * u.x > 0 && (s1.y - p.y) * u.y > 0;
    Vec s = beyond1 ? s1 : s2;
    // Keeps the corner between the centres of the first and last light, as the extended line can
    // leave the frame.
    s.x = std::clamp(s.x, 0.5, lightsX - 0.5);
    s.y = std::clamp(s.y, 0.5, lightsY - 0.5);
    *out = s;
    return true;
}

// Needs corners 0 and 2 to be set already. A span below one light is refused before anything is
// written, so the block keeps its former scales; a span of 100 lights gives 655.35 per light.
bool ComputeScales(_CALIBRATION_BLOCK& c) {
    const double sx = std::fabs(c.points[0].x - c.points[2].x), sy = std::fabs(c.points[0].y - c.points[2].y);
    if (sx < 1 || sy < 1) return false;
    c.xScale = 65535 / sx;
    c.yScale = 65535 / sy;
    return true;
}

void SetPoint(_CAL_POINT& p, double x, double y) {
    p.x = x;
    p.y = y;
}

// Extends a measured span outward to the screen's edges: `near` lies on the side of `from`.
double Beyond(double from, double other, double pixels, double lights, double pixelSpan) {
    // Converts the pixel margin to lights using the measured span: 100 pixels, with 80 lights
    // covering 800 pixels, makes 10 lights. A target at 20 whose partner is at 100 moves to 10,
    // one at 100 whose partner is at 20 moves to 110.
    const double ext = pixels * lights / pixelSpan;
    return from < other ? from - ext : from + ext;
}

// Averages the targets into left, right, top and bottom, then writes two rectangles: `edge` at the
// targets and `cal` extended to the screen's borders. L, T, R and B are the targets' pixel
// positions, W and H the screen size. Both blocks may be partly written when it fails, so the
// caller passes copies.
uint32_t ComputeRectangle(_CALIBRATION_BLOCK& cal, _CALIBRATION_BLOCK& edge, bool swapped,
                          const _TOUCH_SAMPLE* m, int targetLayout, double L, double T, double R, double B,
                          double W, double H, uint32_t modelType) {
    // a runs along the screen's x, b along its y, in the frame's own axes.
    const double a0 = swapped ? (m[0].y + m[3].y) / 2 : (m[0].x + m[3].x) / 2;  // left
    const double a1 = swapped ? (m[1].y + m[2].y) / 2 : (m[1].x + m[2].x) / 2;  // right
    const double b0 = swapped ? (m[0].x + m[1].x) / 2 : (m[0].y + m[1].y) / 2;  // top
    const double b1 = swapped ? (m[3].x + m[2].x) / 2 : (m[3].y + m[2].y) / 2;  // bottom
    // A span of one light or less, or targets sharing a pixel column or row, would make the
    // divisions further down meaningless.
    if (std::fabs(a0 - a1) <= 1 || std::fabs(b0 - b1) <= 1) return RESULT_SPAN_TOO_SMALL;
    if (std::fabs(L - R) == 0 || std::fabs(T - B) == 0) return RESULT_SPAN_TOO_SMALL;
    double el = a0, er = a1, et = b0, eb = b1;
    // This layout pushes the edge rectangle outward by 1.375 spans on each side. The spans are
    // signed, so it grows outward on a mirrored frame too.
    if (!swapped && targetLayout == 10) {
        const double w = a1 - a0, h = b1 - b0;
        el = a0 - 1.375 * w;
        er = a1 + 1.375 * w;
        et = b0 - 1.375 * h;
        eb = b1 + 1.375 * h;
    }
    // Turns screen-oriented values back into the frame's x and y. Corners are numbered 0 top left,
    // 1 top right, 2 bottom right, 3 bottom left.
    auto put = [&](_CALIBRATION_BLOCK& c, int i, double a, double b) {
        swapped ? SetPoint(c.points[i], b, a) : SetPoint(c.points[i], a, b);
    };
    put(edge, 0, el, et);
    put(edge, 1, er, et);
    put(edge, 2, er, eb);
    put(edge, 3, el, eb);
    const double na = std::fabs(a0 - a1), nb = std::fabs(b0 - b1);
    const double left = Beyond(a0, a1, L, na, std::fabs(L - R));
    const double right = Beyond(a1, a0, W - R, na, std::fabs(L - R));
    const double top = Beyond(b0, b1, T, nb, std::fabs(T - B));
    const double bottom = Beyond(b1, b0, H - B, nb, std::fabs(T - B));
    put(cal, 0, left, top);
    put(cal, 1, right, top);
    put(cal, 2, right, bottom);
    put(cal, 3, left, bottom);
    // Clipped before ComputeScales runs, so that the scales fit the clipped corners.
    if (modelType == 1)
        for (int i = 0; i < 4; ++i) {
            cal.points[i].x = std::max(cal.points[i].x, 0.0);
            cal.points[i].y = std::max(cal.points[i].y, 0.0);
        }
    // A zero centre is how ApplyStoredCalibration recognises a rectangle once this block has been
    // stored and read back.
    SetPoint(cal.points[4], 0, 0);
    return ComputeScales(cal) ? RESULT_OK : RESULT_SPAN_TOO_SMALL;
}

}  // namespace

void ComputeCalibrationLines(_CALIBRATION_BLOCK& c) {
    // The order has to agree with the SIDE_ and DIAGONAL_ indexes: MapFivePoint divides distances
    // along corners 0-3, 3-2, 1-2 and 1-0 by the lengths of sides A, B, C and D.
    static constexpr int kEnds[6][2] = {{0, 3}, {3, 2}, {1, 2}, {1, 0}, {0, 2}, {1, 3}};
    for (int i = 0; i < 6; ++i) SetLine(c.lines[i], c.points[kEnds[i][0]], c.points[kEnds[i][1]]);
}

// Copies all that one mapping needs under a single lock, so corners, scales and axis order belong
// together. Without valid device information the edge margins stay off.
CalibrationSnapshot TakeCalibrationSnapshot(int fi) {
    Frame& f = FrameAt(fi);
    std::lock_guard lock(f.lock);
    return {f.calibration, f.axesSwapped,
            static_cast<uint8_t>(f.deviceInfoValid ? f.deviceInfo.edgeMarginFlag : 0)};
}

void MapWithSnapshot(const CalibrationSnapshot& s, double x, double y, double* outX, double* outY) {
    const _CALIBRATION_BLOCK& c = s.calibration;
    double sx, sy;
    if (c.kind == CAL_FIVE_POINT) {
        MapFivePoint(c, x, y, &sx, &sy);
    } else {
        // Corners 0 and 2 alone define a rectangle. The axes are scaled in the frame's own
        // directions first and exchanged afterwards, because the scales belong to the frame's x
        // and y.
        sx = Clamp16(Axis(x, c.points[0].x, c.points[2].x, c.xScale));
        sy = Clamp16(Axis(y, c.points[0].y, c.points[2].y, c.yScale));
        if (s.axesSwapped == 1) std::swap(sx, sy);
    }
    // Squeezes the full range into the part of the screen the frame covers. With start 16383 and
    // span 32768, 65535 becomes 49151. This follows the axis swap, so the margins apply to screen
    // axes.
    if (s.edgeMarginFlag == 1) {
        if (c.xSpan < 65535) sx = sx * c.xSpan / 65535 + c.xStart;
        if (c.ySpan < 65535) sy = sy * c.ySpan / 65535 + c.yStart;
    }
    *outX = sx;
    *outY = sy;
}

void MapLightToScreen(int fi, double x, double y, double* outX, double* outY) {
    MapWithSnapshot(TakeCalibrationSnapshot(fi), x, y, outX, outY);
}

// Targets 0..3 run clockwise from the top left, and target 4 is the centre, read only for a
// five-point calibration. The lock is released during the arithmetic and taken again to store the
// result.
uint32_t CalibrateByCorners(int fi, const _TOUCH_SAMPLE m[5], int kind, int targetLayout, double left,
                            double top, double right, double bottom, double /*centreX*/, double /*centreY*/,
                            double width, double height) {
    Frame& f = FrameAt(fi);
    _CALIBRATION_BLOCK cal, edge;
    int lightsX = 0, lightsY = 0;
    uint32_t modelType = 1;
    {
        std::lock_guard lock(f.lock);
        if (!f.deviceInfoValid || LightCountsLocked(f, &lightsX, &lightsY) == 0 || lightsX == 0 ||
            lightsY == 0)
            return RESULT_SPAN_TOO_SMALL;
        // Starting from the current blocks carries over what is not recomputed here, such as the
        // edge margins.
        cal = f.calibration;
        edge = f.edgeCalibration;
        modelType = f.deviceInfo.modelType;
    }
    // Computed into copies: a calibration that fails leaves the frame's one as it was.
    cal.kind = kind;
    // Going from target 0 to target 1 follows the screen's x. If the frame's y changes at least as
    // much, its axes are exchanged: (10,10) to (12,90) changes y by 80 and x by 2.
    const bool swapped = std::fabs(m[0].y - m[1].y) >= std::fabs(m[0].x - m[1].x);
    uint32_t result = RESULT_OK;
    if (kind == CAL_FIVE_POINT) {
        SetPoint(cal.points[4], m[4].x, m[4].y);
        static constexpr int kOpposite[4] = {2, 3, 0, 1};
        const Vec q{m[4].x, m[4].y};
        for (int i = 0; i < 4; ++i) {
            Vec corner;
            if (FivePointCorner({m[i].x, m[i].y}, q, {m[kOpposite[i]].x, m[kOpposite[i]].y}, lightsX, lightsY,
                                &corner))
                SetPoint(cal.points[i], corner.x, corner.y);
        }
        ComputeCalibrationLines(cal);
    } else {
        result = ComputeRectangle(cal, edge, swapped, m, targetLayout, left, top, right, bottom, width,
                                  height, modelType);
    }
    if (result != RESULT_OK) return result;
    std::lock_guard lock(f.lock);
    f.calibration = cal;
    f.edgeCalibration = edge;
    f.axesSwapped = swapped ? 1 : 0;
    return RESULT_OK;
}

// Each packed value holds x in the low and y in the high 16 bits, in fractions of a light: at
// scale 100, 5050 means light 50.5. WriteCalibration produces the same units.
void ApplyStoredCalibration(int fi, const uint32_t packed[5]) {
    Frame& f = FrameAt(fi);
    std::lock_guard lock(f.lock);
    const double s = LightScaleLocked(f);
    _CALIBRATION_BLOCK c = f.calibration;
    double raw[5][2];
    for (int i = 0; i < 5; ++i) {
        raw[i][0] = packed[i] & 0xFFFF;
        raw[i][1] = packed[i] >> 16;
    }
    f.axesSwapped = std::fabs(raw[0][0] - raw[1][0]) > std::fabs(raw[0][1] - raw[1][1]) ? 0 : 1;
    for (int i = 0; i < 5; ++i) SetPoint(c.points[i], raw[i][0] / s, raw[i][1] / s);
    // A centre under 5 stored units on either axis counts as absent, which selects the rectangle
    // mapping.
    if (raw[4][0] < 5 || raw[4][1] < 5) {
        c.kind = CAL_RECTANGLE;
        SetPoint(c.points[4], 0, 0);
        _CALIBRATION_BLOCK scaled = c;
        if (ComputeScales(scaled)) c = scaled;  // a span below 1 keeps the scales it had
    } else {
        c.kind = CAL_FIVE_POINT;
        ComputeCalibrationLines(c);
    }
    f.calibration = c;
}

// Corner 0 sits at (w, h) and corner 2 at the origin, so both axes run backwards: x = w maps to 0
// and x = 0 to 65535. The axis order and edge margins are left alone.
void SetDefaultCalibration(int fi, double w, double h) {
    Frame& f = FrameAt(fi);
    std::lock_guard lock(f.lock);
    _CALIBRATION_BLOCK& c = f.calibration;
    SetPoint(c.points[0], w, h);
    SetPoint(c.points[1], 0, h);
    SetPoint(c.points[2], 0, 0);
    SetPoint(c.points[3], w, 0);
    c.kind = CAL_RECTANGLE;
    c.xScale = 65535 / std::fabs(w - 0.5);
    c.yScale = 65535 / std::fabs(h - 0.5);
}

// Puts back the main block only; the edge block and the axis order are not part of it.
void RestoreCalibration(int fi, const _CALIBRATION_BLOCK& block) {
    Frame& f = FrameAt(fi);
    std::lock_guard lock(f.lock);
    f.calibration = block;
}

// Frames with calibration format 1 are given the edge rectangle unless forceMain is nonzero.
// WriteCalibration picks the block to store through this.
_CALIBRATION_BLOCK GetCalibrationBlock(int fi, int forceMain) {
    Frame& f = FrameAt(fi);
    std::lock_guard lock(f.lock);
    const bool format1 = f.deviceInfoValid && f.deviceInfo.calibrationFormat == 1;
    return (format1 && forceMain == 0) ? f.edgeCalibration : f.calibration;
}

_CALIBRATION_BLOCK GetCalibration(int fi) {
    Frame& f = FrameAt(fi);
    std::lock_guard lock(f.lock);
    return f.calibration;
}

_CALIBRATION_BLOCK GetEdgeCalibration(int fi) {
    Frame& f = FrameAt(fi);
    std::lock_guard lock(f.lock);
    return f.edgeCalibration;
}

uint8_t GetAxesSwapped(int fi) {
    Frame& f = FrameAt(fi);
    std::lock_guard lock(f.lock);
    return f.axesSwapped;
}

// Point capture. Frame 0 has a collector of its own; frames 1..3 share one that reports as frame 1.
namespace {

// Counts, not times: no-touch reports needed before a capture starts, samples dropped from its
// front, samples needed in all, and no-touch reports tolerated in a row.
struct DwellThresholds {
    int arm, skip, samples, gapLimit;
};

DwellThresholds ThresholdsFor(int captureFrame) {
    Frame& f = FrameAt(captureFrame);
    std::lock_guard lock(f.lock);
    const bool model2 = f.deviceInfoValid && f.deviceInfo.modelType == 2;
    return model2 ? DwellThresholds{10, 30, 90, 5} : DwellThresholds{18, 50, 180, 3};
}

void ClearCapture(_CAPTURE_POINT_INFO& c, DwellCollector& d) {
    c.noTouchCount = c.sampleCount = 0;
    d.count = d.gapCount = 0;
}

}  // namespace

// Called with touch and no-touch reports; collects samples until a finger has rested long enough,
// then publishes their mean. Thresholds and decoding are dealt with before captureLock is taken,
// so this function does not hold the frame's lock together with it.
void FeedDwellCapture(int fi, const uint8_t* report) {
    const int owner = fi == 0 ? 0 : 1;
    const DwellThresholds t = ThresholdsFor(owner);
    _TOUCH_SAMPLE decoded[MAX_TOUCH_RECORDS];
    const int n = report[1] == 15 ? DecodeTouchRecords(owner, report, decoded) : 0;
    DeviceGlobals& g = Globals();
    bool ready = false;
    {
        std::lock_guard lock(g.captureLock);
        _CAPTURE_POINT_INFO& c = FrameAt(owner).capture;
        DwellCollector& d = g.dwell[owner];
        // A published point blocks the collector until the next WaitCalibrationPoint clears the
        // mark.
        if (c.ready) return;
        if (report[1] == 255) ++c.noTouchCount;
        if (c.noTouchCount < t.arm) {  // the finger must have been lifted first
            d.count = d.gapCount = 0;
            return;
        }
        if (report[1] == 15) {
            for (int i = 0; i < n && d.count < static_cast<int>(std::size(d.samples)); ++i)
                d.samples[d.count++] = decoded[i];
            d.gapCount = 0;
        } else if (report[1] == 255) {
            // Short dropouts are bridged: with a limit of 3, the fourth no-touch report in a row
            // discards the samples, and a touch report restarts the tolerance.
            if (d.gapCount < t.gapLimit)
                ++d.gapCount;
            else
                d.count = 0;
        }
        c.sampleCount = d.count;
        if (d.count >= t.samples) {
            double sx = 0, sy = 0;
            // The first samples are left out, as the finger is still settling. One report may add
            // several samples, so the divisor uses the real count: 180 samples with 50 skipped
            // average 130.
            for (int i = t.skip; i < d.count; ++i) {
                sx += d.samples[i].x;
                sy += d.samples[i].y;
            }
            c.x = sx / (d.count - t.skip);
            c.y = sy / (d.count - t.skip);
            // Resets noTouchCount as well, so the next point requires the finger to be lifted
            // again. The mean in c.x and c.y survives.
            ClearCapture(c, d);
            c.ready = 1;
            ready = true;
        }
    }
    if (ready) g.captureChanged.notify_all();
}

void StartPointCapture() {
    const int n = std::min(GetTouchDeviceCount(), kMaxFrames);
    {
        std::lock_guard lock(Globals().captureLock);
        for (int i = 0; i < n; ++i) FrameAt(i).capture.capturing = 1;
    }
    // Sent after the lock is released, because a command can block while FeedDwellCapture needs
    // the same lock. The command goes out three times and its results are ignored.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) SendDeviceCommand(i, CMD_START_CAPTURE, 0, nullptr, 32);
}

void StopPointCapture() {
    std::lock_guard lock(Globals().captureLock);
    // Covers all slots rather than the current device count, so a frame that has vanished
    // meanwhile is reset too.
    for (int i = 0; i < kMaxFrames; ++i) FrameAt(i).capture.capturing = 0;
}

_CAPTURE_POINT_INFO GetCaptureInfo(int fi) {
    std::lock_guard lock(Globals().captureLock);
    return FrameAt(fi).capture;
}

// Blocks up to about 15 s for one averaged point. Both output pointers may be null. Points from
// frames 1..3 are reported as frame 1, whose collector they share; with no frame at all the full
// time passes.
uint32_t WaitCalibrationPoint(int* outFrame, _TOUCH_SAMPLE* outPoint) {
    DeviceGlobals& g = Globals();
    const int n = std::min(GetTouchDeviceCount(), kMaxFrames);
    auto each = [&](auto&& fn) {
        for (int i = 0; i < n; ++i) fn(i, FrameAt(i).capture, g.dwell[i == 0 ? 0 : 1]);
    };
    {
        std::lock_guard lock(g.captureLock);
        each([](int, _CAPTURE_POINT_INFO& c, DwellCollector& d) {
            ClearCapture(c, d);
            c.ready = 0;
        });
    }
    os::Clock& clock = os::CurrentClock();
    const uint64_t start = clock.NowMs();
    uint32_t result = 0;
    auto check = [&] {
        // Cancelling wins over a finished point, and losing a frame ends the wait with the same
        // result as a cancel.
        if (g.calibrationCancel == 1) return result = RESULT_CALIBRATION_CANCELLED, true;
        for (int i = 0; i < n; ++i) {
            if (FrameAt(i).state != DEVICE_CONNECTED) return result = RESULT_CALIBRATION_CANCELLED, true;
            _CAPTURE_POINT_INFO& c = FrameAt(i).capture;
            // The ready mark is left set, so further touches are ignored until the next call
            // clears it.
            if (c.ready) {
                if (outFrame) *outFrame = i;
                if (outPoint) *outPoint = {c.x, c.y, 0};
                ClearCapture(c, g.dwell[i == 0 ? 0 : 1]);
                return result = RESULT_OK, true;
            }
        }
        return false;
    };
    while (clock.NowMs() - start < 15000) {
        if (WaitOn(g.captureLock, g.captureChanged, 200, check)) return result;
    }
    std::lock_guard lock(g.captureLock);
    each([](int, _CAPTURE_POINT_INFO& c, DwellCollector& d) {
        ClearCapture(c, d);
        c.ready = 1;  // stops the collectors until the next wait
    });
    return RESULT_NO_REPLY;
}

}  // namespace quorvel
