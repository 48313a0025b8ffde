/*
 * Result holders that callers of the intersection and distance functions own and pass in by
 * pointer, in a 2D and a 3D form of each kind. The intersection records carry growable arrays of
 * points, the distance records one parameter with a point, a direction and an origin. All have
 * virtual destructors, so a derived record can be deleted through its base.
 */
#pragma once
// Caller-owned result records of the intersection and distance functions.

#include <numerant/Vector.h>

#include <vector>

class WB_EXPORT G2DObjIntersect {
public:
    // Neither quantity nor parameter gets a value here, so read them only after something has
    // written them.
    G2DObjIntersect() {}
    G2DObjIntersect(const G2DObjIntersect&) = default;
    G2DObjIntersect& operator=(const G2DObjIntersect&) = default;
    virtual ~G2DObjIntersect();
    // Empties both arrays (keeping their storage); parameter keeps its value.
    virtual void clear();

    int quantity;
    std::vector<GVector2> points;
    std::vector<GVector2> carrierPoints;
    float parameter;
};

class WB_EXPORT G3DObjIntersect {
public:
    G3DObjIntersect() {}
    G3DObjIntersect(const G3DObjIntersect&) = default;
    G3DObjIntersect& operator=(const G3DObjIntersect&) = default;
    virtual ~G3DObjIntersect();
    virtual void clear();

    int quantity;
    std::vector<GVector3> points;
    std::vector<GVector3> carrierPoints;
    float parameter;
};

class WB_EXPORT GObj2DInPoint {
public:
    GObj2DInPoint() {}
    GObj2DInPoint(const GObj2DInPoint&) = default;
    GObj2DInPoint& operator=(const GObj2DInPoint&) = default;
    virtual ~GObj2DInPoint();

    float parameter;
    GVector2 point;
    GVector2 direction;
    GVector2 origin;
};

class WB_EXPORT GObjInPoint {
public:
    GObjInPoint() {}
    GObjInPoint(const GObjInPoint&) = default;
    GObjInPoint& operator=(const GObjInPoint&) = default;
    virtual ~GObjInPoint();

    float parameter;
    GVector3 point;
    GVector3 direction;
    GVector3 origin;
};
