/*
 * Checks the touch filters on hand-made samples of x, y and a time stamp: stamp differences, the
 * speed estimate, the class of a step judged against that estimate, and the removal of samples
 * from a list. The list functions work in place on the caller's array and lower the count passed
 * by reference, so the tests look at both afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "quorvelcore/Filters.h"

namespace quorvel {
namespace {

_TOUCH_SAMPLE S(double x, double y, uint32_t t) {
    return {x, y, t};
}

TEST(FiltersTest, StampDifferenceWraps) {
    struct Case {
        // A later stamp below the earlier one has wrapped and gains 65535: 5 - 65530 + 65535 = 10.
        uint32_t later, earlier, want;
    } cases[] = {{5, 65530, 10}, {7, 7, 0}, {100, 40, 60}, {0, 65535, 0}};
    for (const Case& c : cases) EXPECT_EQ(StampDifference(c.later, c.earlier), c.want) << c.later;
}

TEST(FiltersTest, SpeedEstimate) {
    SpeedSamples speed;
    // Three samples are too few and give the fixed 10. A fourth makes three steps of 0.1 light per
    // ms, and 5 * 0.3 = 1.5.
    for (int i = 0; i < 3; ++i) PushSpeedSample(speed, S(i, 0, 10 * i));
    EXPECT_DOUBLE_EQ(EstimateSpeed(speed), 10);
    PushSpeedSample(speed, S(3, 0, 30));
    EXPECT_NEAR(EstimateSpeed(speed), 1.5, 1e-12);
    PushSpeedSample(speed, S(5, 0, 40));  // the oldest goes: steps 1, 1, 2 lights in 10 ms
    EXPECT_NEAR(EstimateSpeed(speed), 5 * (0.1 + 0.1 + 0.2), 1e-12);
    ClearSpeedSamples(speed);
    EXPECT_DOUBLE_EQ(EstimateSpeed(speed), 10);
    EXPECT_DOUBLE_EQ(StepSpeed(S(0, 0, 5), S(3, 4, 5)), 0);
}

TEST(FiltersTest, ClassifyStep) {
    SpeedSamples none;
    const _TOUCH_SAMPLE ref = S(0, 0, 0);
    // Without samples the estimate is 10, so 9.99 is class 2 and 12 is class 3. A distance equal
    // to the 0.3 limit is still class 1.
    struct Case {
        double distance;
        int want;
    } cases[] = {{0.2, 1}, {0.3, 1}, {5, 2}, {9.99, 2}, {12, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyStep(none, S(c.distance, 0, 0), ref, 0.3), c.want) << c.distance;
    SpeedSamples fast;
    for (int i = 0; i < 4; ++i) PushSpeedSample(fast, S(20.0 * i, 0, 10 * i));  // estimate 30
    EXPECT_EQ(ClassifyStep(fast, S(12, 0, 0), ref, 0.3), 2);
}

TEST(FiltersTest, RemoveSamplesAndFindNear) {
    std::vector<_TOUCH_SAMPLE> list = {S(0, 0, 0), S(1, 0, 1), S(2, 0, 2), S(3, 0, 3)};
    int count = 4;
    EXPECT_EQ(RemoveSamples(list.data(), count, 0, 1), 0);
    EXPECT_EQ(RemoveSamples(list.data(), count, 1, 4), 0);
    EXPECT_EQ(RemoveSamples(list.data(), count, 1, 1), 1);
    EXPECT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(list[1].x, 2);
    // The result is 1 for success, not the number removed: two samples go here.
    EXPECT_EQ(RemoveSamples(list.data(), count, 10, 1), 1);  // only up to the end
    EXPECT_EQ(count, 1);
    EXPECT_EQ(FindNearSample(list.data(), count, 0.4, 0.5), 0);
    EXPECT_EQ(FindNearSample(list.data(), count, 0.5, 0.5), -1);
}

// Jitter comes from sin and cos of the index, so every run gets the same input.
std::vector<_TOUCH_SAMPLE> Line(int n, double jitter) {
    std::vector<_TOUCH_SAMPLE> v;
    for (int i = 0; i < n; ++i)
        v.push_back(S(10 + i + jitter * std::sin(i * 1.7), 20 + jitter * std::cos(i * 2.3), 10 * i));
    return v;
}

TEST(FiltersTest, EquallySpacedSamplesHaveNoOutlier) {
    auto v = Line(12, 0);
    double m, sd, largest;
    EXPECT_EQ(FindOutlier(v.data(), 12, &m, &sd, &largest), -1);
    EXPECT_NEAR(m, 0.1, 1e-12);
    int count = 7;
    EXPECT_EQ(RemoveOutliers(v.data(), count, 7), -1);
    EXPECT_EQ(count, 7);
}

TEST(FiltersTest, SpikesInJitteredInputAreRemoved) {
    struct Case {
        int n, spikeAt;
        double spike, jitter;
    } cases[] = {{20, 10, 20, 0.05}, {20, 3, -15, 0.05}, {30, 25, 30, 0.1}, {15, 7, 12, 0.02}};
    for (const Case& c : cases) {
        auto v = Line(c.n, c.jitter);
        v[c.spikeAt].x += c.spike;
        int count = c.n;
        const int removed = RemoveOutliers(v.data(), count, 5);
        EXPECT_EQ(removed, c.spikeAt) << c.spikeAt;
        EXPECT_EQ(count, c.n - 1);
        for (int i = 0; i < count; ++i) EXPECT_LT(std::fabs(v[i].y - 20), 1) << i;
        // A removed sample leaves a gap of about 2 lights, while a spike left in would make a step
        // of more than 10.
        for (int i = 1; i < count; ++i) EXPECT_LT(v[i].x - v[i - 1].x, 3) << c.spikeAt << " " << i;
    }
}

TEST(FiltersTest, SamplesNearARemovedSpikeGoWithIt) {
    auto v = Line(20, 0.01);
    v[8].x += 20;
    // Sample 8 lands near x = 38 and sample 9 just beside it, so one call must take both: 20 - 2 =
    // 18.
    v[9].x = v[8].x + 0.3;  // a second sample within a light of the spike
    v[9].y = v[8].y;
    int count = 20;
    RemoveOutliers(v.data(), count, 5);
    EXPECT_EQ(count, 18);
    for (int i = 0; i < count; ++i) EXPECT_LT(v[i].x, 40) << i;
}

}  // namespace
}  // namespace quorvel
