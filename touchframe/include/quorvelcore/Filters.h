#pragma once
// Small numeric routines of the tracker and the dwell capture.
#include <cstdint>

#include "quorvelcore/DeviceRecord.h"

namespace quorvel {

// Four recent samples for the speed estimate; one set per frame.
struct SpeedSamples {
    _TOUCH_SAMPLE samples[4];
    int count = 0;
};

double SampleDistance(const _TOUCH_SAMPLE& a, const _TOUCH_SAMPLE& b);
uint32_t StampDifference(uint32_t later, uint32_t earlier);
double StepSpeed(const _TOUCH_SAMPLE& a, const _TOUCH_SAMPLE& b);
void PushSpeedSample(SpeedSamples& speed, const _TOUCH_SAMPLE& sample);
void ClearSpeedSamples(SpeedSamples& speed);
double EstimateSpeed(const SpeedSamples& speed);
int ClassifyStep(const SpeedSamples& speed, const _TOUCH_SAMPLE& sample, const _TOUCH_SAMPLE& reference,
                 double near);
int RemoveSamples(_TOUCH_SAMPLE* list, int& count, int n, int index);
int FindNearSample(const _TOUCH_SAMPLE* list, int count, double x, double y);
int FindOutlier(const _TOUCH_SAMPLE* list, int count, double* meanSpeed, double* deviation, double* largest);
int RemoveOutliers(_TOUCH_SAMPLE* list, int& count, int minimum);

}  // namespace quorvel
