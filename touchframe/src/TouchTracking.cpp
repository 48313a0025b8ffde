// Single-touch tracking: touch records to positions, positions to mouse events.
#include "quorvelcore/TouchTracking.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "Frames.h"
#include "quorvelcore/Calibration.h"
#include "quorvelcore/Sinks.h"

namespace quorvel {
namespace {

double Ratio(uint8_t raw, const _LIGHT_TABLE* t, bool yAxis, int index) {
    if (!t || index < 0 || index >= MAX_LIGHTS) return 0.5;
    const uint8_t reference = yAxis ? t->y[index] : t->x[index];
    if (reference == 0) return 0.5;
    return std::min(1.0, static_cast<double>(raw) / reference);
}

_TOUCH_SAMPLE Mean(const _TOUCH_SAMPLE* s, int n) {
    _TOUCH_SAMPLE m{0, 0, n > 0 ? s[0].time : 0};
    for (int i = 0; i < n; ++i) {
        m.x += s[i].x;
        m.y += s[i].y;
    }
    if (n > 0) {
        m.x /= n;
        m.y /= n;
    }
    return m;
}

// One report's worth of everything the tracker reads from the record.
struct TrackContext {
    int frame;
    _MOUSE_EVENT_LIST& events;
    CalibrationSnapshot calibration;
    std::optional<_TOUCH_SETTINGS> settings;
    TouchTracker& t;

    void Map(const _TOUCH_SAMPLE& s, double* x, double* y) const {
        MapWithSnapshot(calibration, s.x, s.y, x, y);
    }
    void Emit(double x, double y, uint32_t flags) { AppendMouseEvent(events, x, y, flags); }
    void EmitAt(const _TOUCH_SAMPLE& s, uint32_t flags) {
        double x, y;
        Map(s, &x, &y);
        Emit(x, y, flags);
    }
    int S() const { return settings ? settings->smoothCoefficient : 0; }
};

void DropFront(TouchTracker& t, int n) {
    RemoveSamples(t.history, t.historyCount, n, 0);
}

void AppendHistory(TouchTracker& t, const _TOUCH_SAMPLE* s, int n) {
    const int overflow = t.historyCount + n - MAX_HISTORY;
    if (overflow > 0) DropFront(t, overflow);
    for (int i = 0; i < n; ++i) t.history[t.historyCount++] = s[i];
}

int BufferTouchSamples(TrackContext& c, const uint8_t* report) {
    if (!c.settings) return 0;
    _TOUCH_SAMPLE decoded[MAX_TOUCH_RECORDS];
    const int n = DecodeTouchRecords(c.frame, report, decoded);
    AppendHistory(c.t, decoded, n);
    const int keep = c.S() + 2;
    RemoveOutliers(c.t.history, c.t.historyCount, keep);
    return std::max(0, c.t.historyCount - keep);
}

// A touch too short to be followed: replay it as down, moves and up.
void ReplayShortTap(TrackContext& c) {
    TouchTracker& t = c.t;
    const int n = t.historyCount;
    double lastX = 0, lastY = 0;
    for (int i = 0; i <= n - 4; ++i) {
        const _TOUCH_SAMPLE m = Mean(t.history + i, 3);
        c.Map(m, &lastX, &lastY);
        if (i == 0) {
            if (ClassifyStep(t.speed, m, t.anchor, 2) == 1) {
                c.EmitAt(t.anchor, MOUSEEVENTF_LEFTDOWN);
                t.anchor = m;
                break;
            }
            c.Emit(lastX, lastY, MOUSEEVENTF_MOVE);
            c.Emit(lastX, lastY, MOUSEEVENTF_LEFTDOWN);
            t.anchor = m;
        } else {
            c.Emit(lastX, lastY, MOUSEEVENTF_MOVE);
        }
    }
    c.Emit(lastX, lastY, MOUSEEVENTF_LEFTUP);
}

void BeginTouch(TrackContext& c, int k) {
    TouchTracker& t = c.t;
    if (t.pending + k <= 1) {
        DropFront(t, k);
        t.pending += k;
        return;
    }
    if (t.pending == 0) DropFront(t, 1);
    const _TOUCH_SAMPLE m = Mean(t.history, std::min(t.historyCount, 3));
    DropFront(t, 1);
    double x, y;
    c.Map(m, &x, &y);
    if (ClassifyStep(t.speed, m, t.anchor, 2) != 1) c.Emit(x, y, MOUSEEVENTF_MOVE);
    c.Emit(x, y, MOUSEEVENTF_LEFTDOWN);
    t.anchor = t.previous = m;
    t.pending = 0;
    t.state = 2;
}

void ReplayPressBuffer(TrackContext& c) {
    TouchTracker& t = c.t;
    const int q = t.pressCount, s = c.S();
    if (s <= 0) return;
    if (q >= s + 40)
        for (int g = 0; g < (q - s) / 20; ++g) c.EmitAt(Mean(t.pressBuffer + 20 * g, 20), MOUSEEVENTF_MOVE);
    for (int j = std::max(0, q - s); j < q; ++j) {
        const int m = std::min(q - j, s);
        _TOUCH_SAMPLE sum{0, 0, 0};
        for (int i = 0; i < m; ++i) {
            sum.x += t.pressBuffer[j + i].x;
            sum.y += t.pressBuffer[j + i].y;
        }
        for (int i = 0; i < s - m && i < t.historyCount; ++i) {
            sum.x += t.history[i].x;
            sum.y += t.history[i].y;
        }
        sum.x /= s;
        sum.y /= s;
        c.EmitAt(sum, MOUSEEVENTF_MOVE);
    }
}

void AppendPress(TouchTracker& t, const _TOUCH_SAMPLE& s) {
    if (t.pressCount + 1 > 499) t.pressCount = 300;
    t.pressBuffer[t.pressCount++] = s;
}

// True when the long press fired on this sample (which then changes nothing else).
bool DetectLongPress(TrackContext& c, const _TOUCH_SAMPLE& s, double x, double y) {
    TouchTracker& t = c.t;
    t.longPressSamples[t.longPressCount++] = s;
    if (t.longPressCount < 8) return false;
    t.longPressCount = 0;
    const _TOUCH_SAMPLE m = Mean(t.longPressSamples, 8);
    if (SampleDistance(m, t.longPressReference) >= c.settings->distanceJudgeRightKeyDown / 2.0) {
        t.longPressReference = m;
        t.longPressReference.time = t.longPressSamples[7].time;
        return false;
    }
    if (StampDifference(t.longPressSamples[7].time, t.longPressReference.time) <
        static_cast<uint32_t>(c.settings->rightKeyDelay))
        return false;
    if (c.settings->rightKeyEnable == 0 || t.longPressDone) return false;
    c.Emit(x, y, MOUSEEVENTF_MOVE);
    c.Emit(x, y, MOUSEEVENTF_LEFTUP);
    c.Emit(x, y, MOUSEEVENTF_RIGHTDOWN);
    c.Emit(x, y, MOUSEEVENTF_RIGHTUP);
    t.longPressDone = 1;
    return true;
}

void FollowTouch(TrackContext& c, int k) {
    TouchTracker& t = c.t;
    const int s = std::max(c.S(), 1);
    for (int i = 0; i < k; ++i) {
        const uint32_t time = t.history[i].time;
        t.history[i] = Mean(t.history + i, std::min(s, t.historyCount - i));
        t.history[i].time = time;
        const _TOUCH_SAMPLE sample = t.history[i];
        double x, y;
        c.Map(sample, &x, &y);
        int cls;
        if (t.state == 2) {
            ClearSpeedSamples(t.speed);
            cls = ClassifyStep(t.speed, sample, t.anchor, 0.3);
            if (cls == 3) cls = 2;
        } else {
            PushSpeedSample(t.speed, sample);
            cls = ClassifyStep(t.speed, sample, t.previous, 0.3);
            if (cls == 1) cls = 2;
        }
        if (DetectLongPress(c, sample, x, y)) continue;
        if (t.state == 2 && cls == 1) {
            AppendPress(t, sample);
        } else if (t.state == 2) {
            const bool moved = SampleDistance(sample, t.anchor) >= 2;
            const bool held = t.pressCount > 0 && StampDifference(sample.time, t.pressBuffer[0].time) > 49;
            AppendPress(t, sample);
            if (moved || held) {
                ReplayPressBuffer(c);
                t.pressCount = 0;
                t.anchor = {};
                t.state = 3;
            }
        } else if (cls == 2) {
            c.Emit(x, y, MOUSEEVENTF_MOVE);
            t.pressCount = 0;
        }
        t.previous = sample;
    }
    DropFront(t, k);
}

void EndTouch(TrackContext& c, uint32_t stamp) {
    TouchTracker& t = c.t;
    if (t.releaseCounter == 0) {
        t.releaseCounter = 1;
        t.releaseTime = 0;
        t.lastNoTouchStamp = stamp;
        return;
    }
    t.releaseTime += StampDifference(stamp, t.lastNoTouchStamp);
    ++t.releaseCounter;
    t.lastNoTouchStamp = stamp;
    if (t.releaseTime < 30 || t.releaseCounter < 3) return;
    if (!c.settings) return;
    const int s = c.S();
    bool moved = false;
    double x = 0, y = 0;
    if (t.state == 3 && t.historyCount >= s + 2 && s > 0) {
        for (int i = 0; i < s; ++i) {
            c.Map(Mean(t.history + i, s - i), &x, &y);
            c.Emit(x, y, MOUSEEVENTF_MOVE);
            moved = true;
        }
    }
    t.historyCount = 0;
    t.releaseCounter = 0;
    t.releaseTime = 0;
    if (!moved) c.Map(t.previous, &x, &y);
    c.Emit(x, y, MOUSEEVENTF_LEFTUP);
    t.state = 1;
}

uint32_t NoTouchStamp(const uint8_t* report) {
    return ReadLE16(report + 4);
}

}  // namespace

void ResetTracker(int fi) {
    Frame& f = FrameAt(fi);
    f.tracker = TouchTracker{};
    f.edgeKeys.count = f.edgeKeys.noTouchCount = 0;
}

int GetTouchState(int fi) {
    return FrameAt(fi).tracker.state;
}

int DecodeTouchRecordsWith(const _LIGHT_TABLE* table, const uint8_t* report, _TOUCH_SAMPLE* out) {
    if (report[1] != REPORT_TOUCH) return 0;
    const int n = std::min<int>(report[3], MAX_TOUCH_RECORDS);  // the payload holds five records
    for (int i = 0; i < n; ++i) {
        _TOUCH_POINT_RECORD r;
        std::memcpy(&r, report + 4 + 12 * i, sizeof(r));
        const int xi = ReadLE16(r.xIndex), yi = ReadLE16(r.yIndex);
        const double a = Ratio(r.xRaw, table, false, xi), b = Ratio(r.xAfterRaw, table, false, xi + r.xWidth);
        const double cc = Ratio(r.yRaw, table, true, yi), d = Ratio(r.yAfterRaw, table, true, yi + r.yWidth);
        out[i].x = (2.0 * xi + r.xWidth) / 2 + (a - b) / 2 + 0.5;
        out[i].y = (2.0 * yi + r.yWidth) / 2 + (cc - d) / 2 + 0.5;
        out[i].time = ReadLE16(r.stamp);
    }
    return n;
}

int DecodeTouchRecords(int fi, const uint8_t* report, _TOUCH_SAMPLE* out) {
    if (report[1] != REPORT_TOUCH) return 0;
    const std::optional<_LIGHT_TABLE> table = GetInitTable(fi);
    return DecodeTouchRecordsWith(table ? &*table : nullptr, report, out);
}

int IsOutsideCalibratedArea(int fi, const uint8_t* report) {
    const std::optional<_DEVICE_INFO_BLOCK> info = GetDeviceInfo(0);  // the edge keys belong to frame 0
    if (!info || info->edgeKeyFlag == 0 || info->edgeKeyFlag == 255) return 0;
    _TOUCH_SAMPLE s[MAX_TOUCH_RECORDS];
    if (DecodeTouchRecords(fi, report, s) == 0) return 0;
    const _CALIBRATION_BLOCK c = GetCalibration(fi);
    const double x0 = c.points[0].x, y0 = c.points[0].y, x2 = c.points[2].x, y2 = c.points[2].y;
    const bool outX = s[0].x <= std::min(x0, x2) - 1 || s[0].x >= std::max(x0, x2) + 1;
    const bool outY = s[0].y <= std::min(y0, y2) - 1 || s[0].y >= std::max(y0, y2) + 1;
    return (outX || outY) ? 1 : 0;
}

void CollectEdgeKeyTouch(int fi, const uint8_t* report) {
    EdgeKeyCollector& e = FrameAt(fi).edgeKeys;
    if (e.noTouchCount >= 2 && e.count >= 10) {
        const _TOUCH_SAMPLE m = Mean(e.samples + e.count - 8, 4);
        e.count = e.noTouchCount = 0;
        EdgeKeyHitTest().HitTestEKey(m.x, m.y);
        return;
    }
    if (report[1] == REPORT_NO_TOUCH) {
        ++e.noTouchCount;
        return;
    }
    if (report[1] == REPORT_TOUCH) {
        if (e.count > 1900) RemoveSamples(e.samples, e.count, 100, 0);
        e.count += DecodeTouchRecords(fi, report, e.samples + e.count);
        e.noTouchCount = 0;
        return;
    }
    e.count = e.noTouchCount = 0;
}

void TrackSingleTouch(int fi, const uint8_t* report, _MOUSE_EVENT_LIST& events) {
    Frame& f = FrameAt(fi);
    TrackContext c{fi, events, TakeCalibrationSnapshot(fi), GetSettings(fi), f.tracker};
    TouchTracker& t = f.tracker;
    if (report[1] == REPORT_NO_TOUCH) {
        if (t.state == 1) {
            if (++t.upCounter > 5) {
                if (t.historyCount > 5) ReplayShortTap(c);
                t.historyCount = 0;
                t.upCounter = 0;
            }
            return;
        }
        EndTouch(c, NoTouchStamp(report));
        if (t.state == 1) {
            t.pending = 0;
            t.previous = {};
            t.longPressDone = t.longPressCount = 0;
            t.historyCount = 0;
        }
        return;
    }
    if (report[1] != REPORT_TOUCH || report[3] == 0) return;
    t.releaseCounter = 0;
    const int k = BufferTouchSamples(c, report);
    if (k <= 0) return;
    if (t.state == 1) {
        t.pressCount = 0;
        t.longPressDone = t.longPressCount = 0;
        BeginTouch(c, k);
        if (t.state == 2) t.longPressReference = t.anchor;
    } else {
        t.pending = 0;
        FollowTouch(c, k);
    }
}

void RouteTouchReport(int fi, const uint8_t* report, _MOUSE_EVENT_LIST& events) {
    if (!GetDrawTestActive() && GetDeviceInfoSource() == 16) return;
    const _CAPTURE_POINT_INFO capture = GetCaptureInfo(fi);
    if (capture.capturing) {
        if (!GetCaptureInfo(fi == 0 ? 0 : 1).ready) FeedDwellCapture(fi, report);
        return;
    }
    if (report[1] == REPORT_NO_TOUCH) CollectEdgeKeyTouch(fi, report);
    if (IsOutsideCalibratedArea(fi, report)) {
        CollectEdgeKeyTouch(fi, report);
        return;
    }
    const std::optional<_TOUCH_SETTINGS> s = GetSettings(fi);
    if (s && s->touchMode == TOUCH_MODE_SINGLE) TrackSingleTouch(fi, report, events);
}

}  // namespace quorvel
