/*
 * Projects points in space onto the canvas, turns canvas drags back into moves in space, and picks
 * the intersection routine for a pair of linear figures or a linear figure and a circle. The
 * canvas size and scroll offset are single values for the whole program, set by the setters here
 * and read by the point code when it draws and hit-tests.
 */
#include "figcore/Projection.h"

#include <numerant/Intersect.h>

#include <cmath>

namespace {

// 0.25 times the single-precision square root of 2; products and sums are formed in double precision.
const float kSqrt2 = std::sqrt(2.0f);

int canvasWidth = 0;
int canvasHeight = 0;
GVector2 scrollPosition(0.0f, 0.0f);

double depthShift(float z) {
    return double(z) * double(kSqrt2) * 0.25;
}

using Segment = const GSegment3*;

}  // namespace

GVector2 getTiltedCoord(const GVector3& p) {
    // Depth moves a point right and up the canvas by about 0.354 per unit: (0, 0, 4) lands near
    // (1.414, -1.414).
    const double shift = depthShift(p.z);
    return GVector2(float(p.x + shift), float(p.y - shift));
}

GVector2 getLeftTiltedCoord(const GVector3& p) {
    const double shift = depthShift(p.z);
    return GVector2(float(p.x - shift), float(p.y - shift));
}

GVector2 getJustCoord(const GVector3& p) {
    return GVector2(p.x, float(p.y - 0.5 * double(p.z)));
}

GVector2 getDirectCoord(const GVector3& p) {
    return GVector2(p.x, p.y);
}

void setCanvsSize(int width, int height) {
    canvasWidth = width;
    canvasHeight = height;
}

void setScallPosition(const GVector2& offset) {
    scrollPosition = offset;
}

GVector2 getScallPosition() {
    return scrollPosition;
}

int intrLineTest(int kindA, int kindB, const void* a, const void* b, G3DObjIntersect* r) {
    const auto A = static_cast<Segment>(a);
    const auto B = static_cast<Segment>(b);
    // Kinds are 0 for a line, 1 for a ray, 2 for a segment. The range check keeps the combined
    // index unambiguous, since kinds 0 and 3 would otherwise also give 3. Kinds 2 and 1 give 7,
    // which calls the ray and segment test with the operands swapped.
    if (kindA < 0 || kindA > 2 || kindB < 0 || kindB > 2) return 0;
    // A segment always goes second, a ray first beside a line.
    switch (kindA * 3 + kindB) {
        case 0:
            return IntrLine3Line3(A, B, r);
        case 1:
            return IntrLine3Ray3(B, A, r);
        case 2:
            return IntrLine3Segment3(A, B, r);
        case 3:
            return IntrLine3Ray3(A, B, r);
        case 4:
            return IntrRay3Ray3(A, B, r);
        case 5:
            return IntrRay3Segment3(A, B, r);
        case 6:
            return IntrLine3Segment3(B, A, r);
        case 7:
            return IntrRay3Segment3(B, A, r);
        case 8:
            return IntrSegment3Segment3(A, B, r);
        default:
            return 0;
    }
}

int intrLineCircleTest(int kind, const void* linear, const GCircle3* circle, G3DObjIntersect* r) {
    const auto line = static_cast<Segment>(linear);
    switch (kind) {
        case 0:
            return IntrLine3Circle3(line, circle, r);
        case 1:
            return IntrRay3Circle3(line, circle, r);
        case 2:
            return IntrSegment3Circle3(line, circle, r);
        default:
            return 0;
    }
}

namespace figcore {
void getCanvsSize(int& width, int& height) {
    width = canvasWidth;
    height = canvasHeight;
}
}  // namespace figcore

GVector3 figcore::dragToSpace(const GVector2& delta, int persType) {
    switch (persType) {
    case 1: return GVector3(delta.x, 0.0f, -2.0f * delta.y);
    case 2: return GVector3(delta.x, delta.y, 0.0f);
    // Undoes getTiltedCoord: for a drag of (0, 10), z is about -28.28 and its shift is -10, so x =
    // 10 projects to 0 and y to 10. Case 1 undoes getJustCoord in the same way, where z = -20
    // gives y = 10.
    default: return GVector3(delta.x + delta.y, 0.0f, -2.0f * kSqrt2 * delta.y);
    }
}
