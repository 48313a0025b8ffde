#pragma once
// Projections of 3D figure points to the board, the board view's canvas size and scroll position, and
// the intersection dispatchers over linear figures of kind 0 (line), 1 (ray) and 2 (segment).
#include <numerant/IntersectRecords.h>
#include <numerant/Primitives.h>
#include <numerant/Vector.h>

// Exported by their plain names for the figure kit's callers; the vector results are C++ records, which
// only C++ callers use.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
WB_EXTERN_C GVector2 getTiltedCoord(const GVector3& p);
WB_EXTERN_C GVector2 getLeftTiltedCoord(const GVector3& p);
WB_EXTERN_C GVector2 getJustCoord(const GVector3& p);
WB_EXTERN_C GVector2 getDirectCoord(const GVector3& p);
WB_EXTERN_C void setCanvsSize(int width, int height);
WB_EXTERN_C void setScallPosition(const GVector2& offset);
WB_EXTERN_C GVector2 getScallPosition();
WB_EXTERN_C int intrLineTest(int kindA, int kindB, const void* a, const void* b, G3DObjIntersect* r);
WB_EXTERN_C int intrLineCircleTest(int kind, const void* linear, const GCircle3* circle, G3DObjIntersect* r);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace figcore {
// The canvas size setCanvsSize stored (for the screen lines).
WB_EXPORT void getCanvsSize(int& width, int& height);
// A 2D drag of `delta` pixels as a 3D move by projection kind: 1: (dx, 0, -2dy); 2: (dx, dy, 0);
// 0, 3 and any other kind: (dx + dy, 0, -2 sqrt(2) dy).
WB_EXPORT GVector3 dragToSpace(const GVector2& delta, int persType);
}  // namespace figcore
