#pragma once
// Calibration: the mapping of light positions to absolute 0..65535, its computation from measured
// targets, stored and default calibrations, and the dwell capture of target points.
#include <cstdint>

#include "quorvelcore/DeviceRecord.h"

namespace quorvel {

// What the mapping needs of a frame, taken in one piece so a report is mapped consistently.
struct CalibrationSnapshot {
    _CALIBRATION_BLOCK calibration;
    uint8_t axesSwapped;
    uint8_t edgeMarginFlag;
};
CalibrationSnapshot TakeCalibrationSnapshot(int frame);
void MapWithSnapshot(const CalibrationSnapshot& snap, double x, double y, double* outX, double* outY);

void MapLightToScreen(int frame, double x, double y, double* outX, double* outY);
// Measured points: corners 0..3 and the centre, light units. Targets in screen pixels.
uint32_t CalibrateByCorners(int frame, const _TOUCH_SAMPLE measured[5], int kind, int targetLayout,
                            double left, double top, double right, double bottom, double centreX,
                            double centreY, double screenWidth, double screenHeight);
void ApplyStoredCalibration(int frame, const uint32_t packed[5]);
void SetDefaultCalibration(int frame, double width, double height);
// Puts back a calibration taken with GetCalibration (after a draw test, for one).
void RestoreCalibration(int frame, const _CALIBRATION_BLOCK& block);
_CALIBRATION_BLOCK GetCalibrationBlock(int frame, int forceMain);
_CALIBRATION_BLOCK GetCalibration(int frame);
_CALIBRATION_BLOCK GetEdgeCalibration(int frame);
uint8_t GetAxesSwapped(int frame);
void ComputeCalibrationLines(_CALIBRATION_BLOCK& block);

void StartPointCapture();
void StopPointCapture();
uint32_t WaitCalibrationPoint(int* outFrame, _TOUCH_SAMPLE* outPoint);
_CAPTURE_POINT_INFO GetCaptureInfo(int frame);

}  // namespace quorvel
