// The gesture recogniser: tracks of raw points per input, one history entry per recognised step
// (smoothed), frames of the first two inputs, and the pan and multi-input tests.
#include "widgetry/GestureConvert.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "groundwork/Kernel.h"
#include "oscore/Clock.h"
#include "osui/Screens.h"
#include "tracebook/Tracebook.h"

namespace {

// Turns raw points from one or more inputs into pan, scale and turn steps. HandlePoint adds a
// point to its gesture and waits until the tracks are equally long and one has moved far enough;
// Record then writes the histories and, from two inputs on, a frame. PanStep judges a single input
// by its smoothed history, MultiStep judges more by the last two frames, and Raise sends out what
// they report. A gesture keeps its state under its key until RemoveInput erases it.
constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kScreenDivisor = 300;
// Gestures with more inputs are still recorded but report nothing.
constexpr size_t kMostInputs = 4;
constexpr float kSmallestTurn = 1.0f;

int32_t g_thresholdX = 0;
int32_t g_thresholdY = 0;
CCmdGestureConvert* g_recogniser = nullptr;

int32_t Trunc(double v) {
    return static_cast<int32_t>(v);
}

// Times come from the injectable clock in place of the performance counter.
int32_t NowMs() {
    return static_cast<int32_t>(os::CurrentClock().NowMs());
}

// The turn between two packed angles, wrapped into (-180, 180]: fingers crossing 0 degrees make a
// small turn, not a whole one.
float WrappedTurn(float from, float to) {
    // The earlier angle comes first, so a falling angle gives a positive turn. From 359 to 1 the
    // difference 358 becomes -2; from 10 to 350 the difference -340 becomes 20.
    float turn = from - to;
    if (turn > 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    return turn;
}

}  // namespace

// Frees the recogniser when the library unloads.
struct GestureOwner {
    ~GestureOwner() {
        delete g_recogniser;
        g_recogniser = nullptr;
    }
};
static GestureOwner g_owner;

CCmdGestureConvert::CCmdGestureConvert() {
    // The thresholds are file-wide and stay 0 until a recogniser exists. A screen of 1920 by 1080
    // gives 6 and 3 pixels.
    g_thresholdX = GetSystemMetrics(SM_CXSCREEN) / kScreenDivisor;
    g_thresholdY = GetSystemMetrics(SM_CYSCREEN) / kScreenDivisor;
}

CCmdGestureConvert* CCmdGestureConvert::Instance() {
    // Null when memory runs out, so callers test the result. After Release the next call makes a
    // new recogniser.
    if (!g_recogniser) g_recogniser = new (std::nothrow) CCmdGestureConvert;
    return g_recogniser;
}

LONG CCmdGestureConvert::Init() {
    return 0;
}

void CCmdGestureConvert::Release() {
    // Cleared before the delete, or GestureOwner would free the same object again at unload.
    if (g_recogniser == this) g_recogniser = nullptr;
    delete this;
}

int32_t CCmdGestureConvert::ThresholdX() {
    return g_thresholdX;
}
int32_t CCmdGestureConvert::ThresholdY() {
    return g_thresholdY;
}

// Gives the direction from the first point to the second as a packed number: whole degrees, then
// minutes as hundredths, then seconds as ten-thousandths. An angle of 30.5 degrees is 1830 minutes
// and comes out as 30.30, not 30.50.
float CCmdGestureConvert::DirectionAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t dx = x2 - x1, dy = y2 - y1;
    // Screen rows grow downwards, so dy is negated to make up 90 degrees. Equal points have no
    // direction and get 0.
    double theta = (dx == 0 && dy == 0) ? 0.0 : std::atan2(-double(dy), double(dx));
    // Straight down arrives as -90 degrees and becomes 270.
    if (theta < 0) theta += 2 * kPi;
    const double degrees = theta * 57.29579;
    const double totalMinutes = degrees * 60.0;
    const double wholeDegrees = std::floor(degrees);
    const double wholeMinutes = std::floor(totalMinutes - wholeDegrees * 60.0);
    const double minuteFraction = totalMinutes - std::floor(totalMinutes);
    return float(wholeDegrees + wholeMinutes / 100.0 + minuteFraction * 0.006);
}

void CCmdGestureConvert::HandlePoint(IFocusMgr* key, int32_t inputId, POINT point) {
    const Point p{inputId, point.x, point.y, NowMs()};
    // An input that a gesture already holds stays with it, whatever key this call passes. The
    // passed key counts only for a new input, which is dropped when the key is null.
    for (const auto& [heldKey, gesture] : gestures_)
        if (gesture.tracks.count(inputId)) {
            key = heldKey;
            break;
        }
    if (!key) return;
    Gesture& g = gestures_[key];
    if (!AddPoint(g, p)) return;
    // Inputs advance in lockstep: with tracks of 3 and 2 points nothing happens until the second
    // input has delivered its third.
    const size_t length = g.tracks.begin()->second.size();
    for (const auto& [id, track] : g.tracks)
        if (track.size() != length) return;
    if (!Moved(g)) return;
    Record(g);
    // Neutral values, no movement and a scale of 1, so a step that reports only a turn leaves the
    // rest unchanged for the receiver.
    std::fill(std::begin(g.step), std::end(g.step), 0.0f);
    g.step[2] = g.step[3] = 1.0f;
    const size_t inputs = g.tracks.size();
    const bool report = inputs == 1 ? PanStep(g) : inputs <= kMostInputs ? MultiStep(g) : false;
    if (report) Raise(key, g);
}

// A new input cuts the others' tracks to their last points and starts the histories again; input 0
// joins only an empty gesture.
bool CCmdGestureConvert::AddPoint(Gesture& g, const Point& p) {
    auto known = g.tracks.find(p.id);
    if (known != g.tracks.end()) {
        known->second.push_back(p);
        return true;
    }
    const bool first = g.tracks.empty();
    if (!first && p.id == 0) return false;
    // Leaves one point per track, matching the single point the new input is about to get;
    // otherwise the equal-length test would hold the gesture back.
    for (auto& [id, track] : g.tracks) track.erase(track.begin(), track.end() - 1);
    g.histories.clear();
    if (first) g.pan = {p.time, p.x, p.y, p.id};
    g.tracks[p.id].push_back(p);
    return true;
}

bool CCmdGestureConvert::Moved(const Gesture& g) const {
    const int32_t n = int32_t(g.tracks.size());
    // The very first point of a lone input counts as movement, so its history begins at once.
    if (n == 1 && g.tracks.begin()->second.size() == 1) return true;
    for (const auto& [id, track] : g.tracks) {
        const Point& last = track.back();
        // Sums the distances from the newest point back to each earlier one, so a slow drift adds
        // up. With a threshold of 6 and one input at x 0, 2, 4 the sum is 6 and not enough; a
        // further point at 6 passes it. Two inputs need more than 12, but one of them reaching it
        // is enough.
        int32_t sumX = 0, sumY = 0;
        for (auto it = track.rbegin(); it != track.rend(); ++it) {
            sumX += last.x - it->x;
            sumY += last.y - it->y;
            if (std::abs(sumX) > n * g_thresholdX || std::abs(sumY) > n * g_thresholdY) return true;
        }
    }
    return false;
}

void CCmdGestureConvert::Record(Gesture& g) {
    for (const auto& [id, track] : g.tracks) {
        const Point& last = track.back();
        g.histories[id].push_back(HistoryEntry{last.id, last.x, last.y, last.time});
    }
    // The frame uses the entries just added, before Smooth changes them, so distance, angle and
    // middle come from raw positions.
    if (g.tracks.size() >= 2) {
        auto first = g.histories.find(g.tracks.begin()->first);
        auto second = g.histories.find(std::next(g.tracks.begin())->first);
        const HistoryEntry& p1 = first->second.back();
        const HistoryEntry& p2 = second->second.back();
        const float distance = float(std::hypot(double(p2.x - p1.x), double(p2.y - p1.y)));
        g.frames.push_back(
            Frame{distance, DirectionAngle(p1.x, p1.y, p2.x, p2.y), (p1.x + p2.x) / 2, (p1.y + p2.y) / 2, p2.time});
    }
    // The last point stays as the start of the next movement.
    for (auto& [id, track] : g.tracks) track.erase(track.begin(), track.end() - 1);
    Smooth(g);
}

// Blends 80 percent of the measured position with 20 percent of one predicted from the two entries
// before. With x 100, 110, 122 at 10 ms intervals and no acceleration the prediction is 120, so
// 122 becomes 121.
void CCmdGestureConvert::Smooth(Gesture& g) {
    for (auto& [id, history] : g.histories) {
        if (history.size() < 3) continue;
        HistoryEntry& e1 = history[history.size() - 1];
        const HistoryEntry& e2 = history[history.size() - 2];
        const HistoryEntry& e3 = history[history.size() - 3];
        const int32_t dt1 = e1.time - e2.time, dt2 = e2.time - e3.time;
        // dt2 is a divisor below, so entries with the same time end the smoothing and keep their
        // measured positions.
        if (dt1 <= 0 || dt2 <= 0) return;
        const float vx = float(e2.x - e3.x) / float(dt2);
        const float vy = float(e2.y - e3.y) / float(dt2);
        const float a = (e2.vx - e3.vx) / float(dt2);
        auto predicted = [&](float v, int32_t measured) {
            int32_t p = Trunc(v * dt1 + 0.5 * a * dt1 * dt1);
            // Keeps the prediction near the measured step: 10 against a measured 4 is cut to 6,
            // and 4 against a measured 10 is raised to 6.
            if (1.5 * std::abs(measured) < std::abs(p))
                p = Trunc(1.5 * measured);
            else if (1.5 * std::abs(p) < std::abs(measured))
                p = Trunc(1.5 * p);
            return p;
        };
        const int32_t px = predicted(vx, e1.x - e2.x), py = predicted(vy, e1.y - e2.y);
        HistoryEntry smoothed = e1;
        smoothed.x = Trunc(0.8 * e1.x + 0.2 * (e2.x + px));
        smoothed.y = Trunc(0.8 * e1.y + 0.2 * (e2.y + py));
        smoothed.vx = vx;
        smoothed.vy = vy;
        smoothed.acceleration = smoothed.acceleration2 = a;
        e1 = smoothed;
    }
}

bool CCmdGestureConvert::PanStep(Gesture& g) const {
    const auto& history = g.histories.begin()->second;
    if (history.size() < 2) return false;
    const HistoryEntry& last = history.back();
    // A reference of 0, 0 counts as unset, and the previous entry stands in for it.
    const bool noReference = g.pan.x == 0 && g.pan.y == 0;
    const int32_t refX = noReference ? history[history.size() - 2].x : g.pan.x;
    const int32_t refY = noReference ? history[history.size() - 2].y : g.pan.y;
    const int32_t dx = last.x - refX, dy = last.y - refY;
    // Measured from the last reported position, which moves only on a report, so small steps are
    // not lost: with a threshold of 6, a step of 4 waits and the next one reports 8.
    if (last.time == g.pan.time || (std::abs(dx) <= g_thresholdX && std::abs(dy) <= g_thresholdY)) return false;
    g.step[0] = float(dx);
    g.step[1] = float(dy);
    g.pan = {last.time, last.x, last.y, last.id};
    return true;
}

bool CCmdGestureConvert::MultiStep(Gesture& g) const {
    if (g.frames.size() < 2) return false;
    const Frame& f1 = g.frames[g.frames.size() - 2];
    const Frame& f2 = g.frames.back();
    bool report = false;
    const int32_t dx = f2.midX - f1.midX, dy = f2.midY - f1.midY;
    if (dx != 0 || dy != 0) {
        g.step[0] = float(dx);
        g.step[1] = float(dy);
        report = true;
    }
    // The ratio needs an earlier distance above 0. With a threshold of 6, going from 100 to 120
    // pixels apart gives a scale of 1.2.
    if (std::fabs(f2.distance - f1.distance) > float(g_thresholdX) && f1.distance != 0.0f) {
        g.step[2] = g.step[3] = f2.distance / f1.distance;
        report = true;
    }
    const float turn = WrappedTurn(f1.angle, f2.angle);
    if (std::fabs(turn) > kSmallestTurn) {
        g.step[4] = turn;
        report = true;
    }
    return report;
}

// The record belongs to the receiver; when it cannot be made, the step is dropped.
void CCmdGestureConvert::Raise(IFocusMgr* key, const Gesture& g) {
    auto* info = new (std::nothrow) tagGESTUREINFO{key, g.step[0], g.step[1], g.step[2], g.step[3],
                                                   g.step[4], g.step[5], g.step[6]};
    if (!info) return;
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostRequestGesture, reinterpret_cast<intptr_t>(info));
}

// One lifted input ends the whole gesture, including the tracks of the inputs still down.
// HandlePoint keeps an input in a single gesture, so the search can stop at the first match.
void CCmdGestureConvert::RemoveInput(int32_t inputId) {
    for (auto it = gestures_.begin(); it != gestures_.end(); ++it)
        if (it->second.tracks.count(inputId)) {
            gestures_.erase(it);
            return;
        }
}

extern "C" {

// Memory running out drops the point: nothing leaves the library.
void ConvertGestureByPointInfo(IFocusMgr* key, int32_t inputId, POINT point) {
    try {
        if (CCmdGestureConvert* recogniser = CCmdGestureConvert::Instance())
            recogniser->HandlePoint(key, inputId, point);
    } catch (const std::bad_alloc&) {
        LogError("widgetry", "GestureConvert", __LINE__, "out of memory: gesture point dropped");
    }
}

void RemoveInputID(int32_t inputId) {
    if (CCmdGestureConvert* recogniser = CCmdGestureConvert::Instance()) recogniser->RemoveInput(inputId);
}

}  // extern "C"
