#pragma once
// Distances from points to objects and between linear components, point-in-triangle tests and a small
// pseudo-random integer generator. Every output pointer may be null.

#include <numerant/IntersectRecords.h>
#include <numerant/Primitives.h>

// Point to line, ray, segment: the record gets parameter x/length (not clamped), point and origin.
WB_EXPORT float DistPoint2Line2(const GVector2& point, const GSegment2& line,
                                GObj2DInPoint* result = nullptr);
WB_EXPORT float DistPoint2Ray2(const GVector2& point, const GSegment2& ray, GObj2DInPoint* result = nullptr);
WB_EXPORT float DistPoint2Segment2(const GVector2& point, const GSegment2& segment,
                                   GObj2DInPoint* result = nullptr);
// -1 for fewer than two points.
WB_EXPORT float DistPoint2BreakLine2(const GVector2& point, const GBreakLine2& line,
                                     GObj2DInPoint* result = nullptr);
WB_EXPORT float DistPoint2Triangle2(const GVector2& point, const GVector2 triangle[3]);
WB_EXPORT float DistPoint2Rectangle2(const GVector2& point, const GRectangle2& rectangle,
                                     GVector2* closest = nullptr);
WB_EXPORT float DistPoint2Ellipse2(const GVector2& point, const GEllipse2& ellipse,
                                   GVector2* closest = nullptr);
// -1 when the root finder finds no candidate.
WB_EXPORT float DistPoint2Quadratic2(const GVector2& point, const GQuadratic2& curve,
                                     GVector2* closest = nullptr);

WB_EXPORT float DistLine2Line2(const GSegment2& line0, const GSegment2& line1);
WB_EXPORT float DistLine2Ray2(const GSegment2& line, const GSegment2& ray);
WB_EXPORT float DistLine2Segment2(const GSegment2& line, const GSegment2& segment);
WB_EXPORT float DistRay2Ray2(const GSegment2& ray0, const GSegment2& ray1);
WB_EXPORT float DistRay2Segment2(const GSegment2& ray, const GSegment2& segment);
WB_EXPORT float DistSegment2Segment2(const GSegment2& segment0, const GSegment2& segment1);

// The record gets parameter x, the foot, the unit vector from the foot to the point, and the origin.
WB_EXPORT float DistPoint3Straight3(const GVector3& point, const GSegment3& line,
                                    GObjInPoint* result = nullptr);
WB_EXPORT float DistPoint3Ray3(const GVector3& point, const GSegment3& ray, GObjInPoint* result = nullptr);
// The record gets the first component's nearest point, its parameter divided by its length, its origin.
WB_EXPORT float DistSegment3Ray3(const GSegment3& segment, const GSegment3& ray,
                                 GObjInPoint* result = nullptr);
WB_EXPORT float DistRay3Ray3(const GSegment3& ray0, const GSegment3& ray1, GObjInPoint* result = nullptr);
WB_EXPORT float DistStraight3Ray3(const GSegment3& line, const GSegment3& ray, GObjInPoint* result = nullptr);
// Squared distance between the circle and the whole line; FLT_MAX without a candidate.
WB_EXPORT float DistCircle3Ray3(const GCircle3& circle, const GSegment3& line, GObjInPoint* result = nullptr);

WB_EXPORT bool PointinTriangle2(const GVector2& a, const GVector2& b, const GVector2& c, const GVector2& p);
WB_EXPORT int PointinTriangle3(const GVector3& a, const GVector3& b, const GVector3& c, const GVector3& p);

// A pseudo-random integer in [low, high]; *seed carries the generator state between calls.
WB_EXPORT int mrab1(int low, int high, int* seed);
