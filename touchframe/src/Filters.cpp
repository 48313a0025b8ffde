#include "quorvelcore/Filters.h"

#include <cmath>
#include <cstring>

namespace quorvel {

double SampleDistance(const _TOUCH_SAMPLE& a, const _TOUCH_SAMPLE& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The stamps wrap at 0xFFFF; the frame counts the wrap as 65535.
uint32_t StampDifference(uint32_t later, uint32_t earlier) {
    if (later == earlier) return 0;
    if (later > earlier) return later - earlier;
    return later - earlier + 65535u;
}

double StepSpeed(const _TOUCH_SAMPLE& a, const _TOUCH_SAMPLE& b) {
    const uint32_t dt = StampDifference(a.time, b.time);
    return dt == 0 ? 0.0 : SampleDistance(a, b) / dt;
}

void PushSpeedSample(SpeedSamples& speed, const _TOUCH_SAMPLE& sample) {
    if (speed.count == 4) {
        std::memmove(speed.samples, speed.samples + 1, 3 * sizeof(_TOUCH_SAMPLE));
        speed.count = 3;
    }
    speed.samples[speed.count++] = sample;
}

void ClearSpeedSamples(SpeedSamples& speed) {
    speed.count = 0;
}

double EstimateSpeed(const SpeedSamples& speed) {
    if (speed.count < 4) return 10.0;
    double sum = 0;
    for (int i = 1; i < 4; ++i) sum += StepSpeed(speed.samples[i], speed.samples[i - 1]);
    return 5.0 * sum;
}

int ClassifyStep(const SpeedSamples& speed, const _TOUCH_SAMPLE& sample, const _TOUCH_SAMPLE& reference,
                 double near) {
    const double d = SampleDistance(sample, reference);
    if (d <= near) return 1;
    if (d < 10 || d < EstimateSpeed(speed)) return 2;
    return 3;
}

int RemoveSamples(_TOUCH_SAMPLE* list, int& count, int n, int index) {
    if (index < 0 || index >= count || n <= 0) return 0;
    if (index + n >= count) {
        count = index;
        return 1;
    }
    std::memmove(list + index, list + index + n, (count - index - n) * sizeof(_TOUCH_SAMPLE));
    count -= n;
    return 1;
}

int FindNearSample(const _TOUCH_SAMPLE* list, int count, double x, double y) {
    for (int i = 0; i < count; ++i)
        if (std::fabs(list[i].x - x) + std::fabs(list[i].y - y) < 1) return i;
    return -1;
}

int FindOutlier(const _TOUCH_SAMPLE* list, int n, double* meanSpeed, double* deviation, double* largest) {
    *meanSpeed = *deviation = *largest = 0;
    if (n <= 1) return -1;
    // The running sums are truncated to integers after every addition, as the frame's firmware does.
    double sx = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
        sx = std::trunc(sx + list[i].x);
        sy = std::trunc(sy + list[i].y);
    }
    const double cx = static_cast<double>(static_cast<long>(sx) / n);
    const double cy = static_cast<double>(static_cast<long>(sy) / n);
    double distance = 0;
    for (int j = 1; j < n; ++j) distance += SampleDistance(list[j], list[j - 1]);
    const uint32_t span = StampDifference(list[n - 1].time, list[0].time);
    // Samples that all carry one stamp give no speed; they are measured by their steps alone.
    const double m = span == 0 ? 0.0 : distance / span;
    double squares = 0;
    int worst = -1;
    for (int j = 1; j < n; ++j) {
        const double d = StepSpeed(list[j], list[j - 1]) - m;
        squares += d * d;
        if (d * d > *largest) {
            *largest = d * d;
            worst = j;
        }
    }
    *meanSpeed = m;
    *deviation = std::sqrt(squares / (n - 1));
    if (worst < 0) return -1;
    auto toCentre = [&](const _TOUCH_SAMPLE& s) { return std::fabs(s.x - cx) + std::fabs(s.y - cy); };
    return toCentre(list[worst]) < toCentre(list[worst - 1]) ? worst - 1 : worst;
}

int RemoveOutliers(_TOUCH_SAMPLE* list, int& count, int minimum) {
    int result = -1;
    while (count > minimum) {
        double m = 0, sd = 0, largest = 0;
        const int index = FindOutlier(list, count, &m, &sd, &largest);
        if (index < 0 || !(sd > 2.5 * m || largest > 2 * m || sd > 2)) break;
        const _TOUCH_SAMPLE removed = list[index];
        RemoveSamples(list, count, 1, index);
        result = index;
        for (;;) {
            const int near = FindNearSample(list, count, removed.x, removed.y);
            if (near <= 0) break;
            RemoveSamples(list, count, 1, near);
            result = near;
        }
    }
    return result;
}

}  // namespace quorvel
