#pragma once
// Intersection tests of 2D and 3D objects. The 2D tests accept a null record; the 3D linear and circle
// tests require one.

#include <numerant/IntersectRecords.h>
#include <numerant/Primitives.h>

// 2D: lines, rays and segments are GSegment2 (origin, unit direction, length).
WB_EXPORT int IntrLine2Line2(const GSegment2* line0, const GSegment2* line1, G2DObjIntersect* result);
WB_EXPORT int IntrLine2Ray2(const GSegment2* ray, const GSegment2* line, G2DObjIntersect* result);
WB_EXPORT int IntrLine2Segment2(const GSegment2* line, const GSegment2* segment, G2DObjIntersect* result);
WB_EXPORT int IntrRay2Ray2(const GSegment2* ray0, const GSegment2* ray1, G2DObjIntersect* result);
WB_EXPORT int IntrRay2Segment2(const GSegment2* ray, const GSegment2* segment, G2DObjIntersect* result);
WB_EXPORT int IntrSegment2Segment2(const GSegment2* segment0, const GSegment2* segment1,
                                   G2DObjIntersect* result);
WB_EXPORT int IntrLine2Circle2(const GSegment2* line, const GCircle2* circle, G2DObjIntersect* result);
WB_EXPORT int IntrRay2Circle2(const GSegment2* ray, const GCircle2* circle, G2DObjIntersect* result);
WB_EXPORT int IntrSegment2Circle2(const GSegment2* segment, const GCircle2* circle, G2DObjIntersect* result);
WB_EXPORT int IntrLine2Arc2(const GSegment2* line, const GArc2* arc, G2DObjIntersect* result);
WB_EXPORT int IntrCircle2Circle2(const GCircle2* circle0, const GCircle2* circle1, G2DObjIntersect* result);

// 3D.
WB_EXPORT int IntrLine3Line3(const GSegment3* line0, const GSegment3* line1, G3DObjIntersect* result);
WB_EXPORT int IntrLine3Ray3(const GSegment3* ray, const GSegment3* line, G3DObjIntersect* result);
WB_EXPORT int IntrLine3Segment3(const GSegment3* line, const GSegment3* segment, G3DObjIntersect* result);
WB_EXPORT int IntrRay3Ray3(const GSegment3* ray0, const GSegment3* ray1, G3DObjIntersect* result);
WB_EXPORT int IntrRay3Segment3(const GSegment3* ray, const GSegment3* segment, G3DObjIntersect* result);
WB_EXPORT int IntrSegment3Segment3(const GSegment3* segment0, const GSegment3* segment1,
                                   G3DObjIntersect* result);
WB_EXPORT int IntrLine3Circle3(const GSegment3* line, const GCircle3* circle, G3DObjIntersect* result);
WB_EXPORT int IntrRay3Circle3(const GSegment3* ray, const GCircle3* circle, G3DObjIntersect* result);
WB_EXPORT int IntrSegment3Circle3(const GSegment3* segment, const GCircle3* circle, G3DObjIntersect* result);
WB_EXPORT int IntrCircle3Circle3(const GCircle3* circle0, const GCircle3* circle1, G3DObjIntersect* result);

// Two-sided test of the ray's carrier line against the triangle (v0, v1, v2); t may be negative.
WB_EXPORT bool IntersectTriangle(const GVector3& direction, const GVector3& origin, const GVector3& v0,
                                 const GVector3& v1, const GVector3& v2, GVector3& point, float& t, float& u,
                                 float& v);
// The plane n.X + d = 0.
WB_EXPORT bool IntersectPlane(const GVector3& direction, const GVector3& origin, const GVector3& n, float d,
                              GVector3& point, float& t);
// Whether the triangle p0 p1 p2 touches or crosses the plane through q with normal n.
WB_EXPORT bool IntersectLinePlane(const GVector3& p0, const GVector3& p1, const GVector3& p2,
                                  const GVector3& n, const GVector3& q);
