/*
 * Stores shapes as public fields that callers may read and write directly, so keeping related
 * fields consistent is the caller's job. The two-point setters turn input points into the stored
 * form: segments keep a direction and a length instead of a second end, and circles keep a radius.
 * Default constructors set up nothing themselves, except in the quadratic, which starts with zero
 * coefficients; fill the other records before reading them. GAABB3 is the one shape here that
 * grows, by adding points or other boxes to its two corners.
 */
#pragma once
// Plain geometric records read directly by the intersection and distance functions.

#include <numerant/Matrix4.h>

#include <vector>

// origin + t*direction for t in [0, length]; also carries lines and rays (origin and direction only).
class WB_EXPORT GSegment2 {
public:
    // Leaves length indeterminate; call setValue or assign all three fields before use.
    GSegment2() {}
    GSegment2(const GVector2& p0, const GVector2& p1) { setValue(p0, p1); }
    // Normalize scales direction in place and returns its former length, so both results come from
    // one call. From (1,1) to (4,5) the difference is (3,4), stored as direction (0.6,0.8) and
    // length 5.
    void setValue(const GVector2& p0, const GVector2& p1) {
        origin = p0;
        direction = p1 - p0;
        length = direction.Normalize();
    }

    GVector2 origin;
    GVector2 direction;
    float length;
};

// The virtual destructor puts a hidden pointer in the object, so unlike GSegment2 it is not just
// packed floats and must not be filled or copied as raw memory.
class WB_EXPORT GSegment3 {
public:
    GSegment3() {}
    GSegment3(const GVector3& p0, const GVector3& p1) { setValue(p0, p1); }
    GSegment3(const GSegment3&) = default;
    GSegment3& operator=(const GSegment3&) = default;
    virtual ~GSegment3();
    void setValue(const GVector3& p0, const GVector3& p1) {
        origin = p0;
        direction = p1 - p0;
        length = direction.Normalize();
    }

    GVector3 origin;
    GVector3 direction;
    float length;
};

class WB_EXPORT GCircle2 {
public:
    GCircle2() {}
    GCircle2(const GVector2& c, float r) : center(c), radius(r) {}
    GCircle2(const GVector2& c, const GVector2& point) { setValue(c, point); }
    // Takes any point on the circumference: center (1,1) and point (4,5) give radius 5.
    void setValue(const GVector2& c, const GVector2& point) {
        center = c;
        radius = (point - c).Length();
    }

    GVector2 center;
    float radius;
};

class WB_EXPORT GCircle3 {
public:
    GCircle3() {}
    GCircle3(const GCircle3&) = default;
    GCircle3& operator=(const GCircle3&) = default;
    virtual ~GCircle3();
    // The normal is kept as given (not normalised); V = U x N carries its length.
    void setValue(const GVector3& c, const GVector3& point, const GVector3& normal);

    GVector3 center;
    // V inherits the length of N: a normal of (0,0,2) makes V twice as long as (0,0,1) does. Pass
    // a unit normal where U and V must have equal scale.
    GVector3 U;
    GVector3 V;
    GVector3 N;
    float radius;
};

// Counter-clockwise from end0 to end1 on its circle.
class WB_EXPORT GArc2 : public GCircle2 {
public:
    GArc2() {}
    GArc2(const GVector2& c, float r, const GVector2& e0, const GVector2& e1)
        : GCircle2(c, r), end0(e0), end1(e1) {}
    // For a point on the circle; whether it lies on the circle is not checked.
    bool Contains(const GVector2& p) const { return (p - end0).DotPerp(end1 - end0) >= 0.0f; }

    // Contains tests which side of the chord end0-end1 a point is on. Both ends give zero and
    // count as inside; if the ends coincide, the chord vanishes and every point is accepted.
    GVector2 end0;
    GVector2 end1;
};

class WB_EXPORT GBreakLine2 {
public:
    GBreakLine2() {}
    GBreakLine2(const GVector2* akPoint, int iCount);

    std::vector<GVector2> points;
};

class WB_EXPORT GEllipse2 {
public:
    GEllipse2() {}
    // extent[i] belongs to axis[i]. Axis length and perpendicularity are not checked here.
    GEllipse2(const GVector2& c, const GVector2& axis0, const GVector2& axis1, float extent0, float extent1)
        : center(c), axis{axis0, axis1}, extent{extent0, extent1} {}

    GVector2 center;
    GVector2 axis[2];
    float extent[2];
};

class WB_EXPORT GRectangle2 {
public:
    GRectangle2() {}
    GRectangle2(const GVector2& c, const GVector2& axis0, const GVector2& axis1, float extent0, float extent1)
        : center(c), axis{axis0, axis1}, extent{extent0, extent1} {}

    GVector2 center;
    GVector2 axis[2];
    float extent[2];
};

class WB_EXPORT GTriangle2 {
public:
    GTriangle2() {}
    GTriangle2(const GVector2& p0, const GVector2& p1, const GVector2& p2) : vertex{p0, p1, p2} {}

    // Kept in the order given; winding is neither checked nor changed.
    GVector2 vertex[3];
};

// c0 + c1 x + c2 y + c3 x^2 + c4 xy + c5 y^2 = 0.
class WB_EXPORT GQuadratic2 {
public:
    GQuadratic2() : coeff{0, 0, 0, 0, 0, 0} {}
    GQuadratic2(float c0, float c1, float c2, float c3, float c4, float c5) : coeff{c0, c1, c2, c3, c4, c5} {}
    explicit GQuadratic2(const float* afCoeff);

    float Constant() const { return coeff[0]; }
    float& Constant() { return coeff[0]; }
    float X() const { return coeff[1]; }
    float& X() { return coeff[1]; }
    float Y() const { return coeff[2]; }
    float& Y() { return coeff[2]; }
    float XX() const { return coeff[3]; }
    float& XX() { return coeff[3]; }
    float XY() const { return coeff[4]; }
    float& XY() { return coeff[4]; }
    float YY() const { return coeff[5]; }
    float& YY() { return coeff[5]; }
    // Index follows the coefficient order 1, x, y, x^2, xy, y^2, with no range check.
    float operator[](int i) const { return coeff[i]; }
    float& operator[](int i) { return coeff[i]; }
    operator float*() { return coeff; }
    operator const float*() const { return coeff; }

    void Set(int iXOrder, int iYOrder, float fValue);
    float Get(int iXOrder, int iYOrder) const;
    // Groups the terms by y and then x to save multiplications. With coefficients 1 to 6 at (2,3):
    // 3*(10+18+3) + 2*(8+2) + 1 = 114.
    float operator()(float fX, float fY) const {
        return fY * (fX * coeff[4] + fY * coeff[5] + coeff[2]) + fX * (fX * coeff[3] + coeff[1]) + coeff[0];
    }
    float operator()(const GVector2& p) const { return (*this)(p.x, p.y); }
    GQuadratic2 Translate(const GVector2& rkTrn) const;
    GQuadratic2 Rotate(const GMatrix2X2& rkRot) const;
    GQuadratic2 Scale(const GVector2& rkScale) const;

    float coeff[6];
};

class WB_EXPORT GAABB3 {
public:
    // Sets neither corner itself, so call empty() or assign both corners before growing the box
    // with add.
    GAABB3() {}
    GAABB3(const GAABB3&) = default;
    GAABB3& operator=(const GAABB3&) = default;
    virtual ~GAABB3();

    void empty();
    // A comparison with not-a-number also counts as empty.
    bool isEmpty() const { return !(min.x <= max.x) || !(min.y <= max.y) || !(min.z <= max.z); }
    void add(const GVector3& p);
    void add(const GAABB3& box);
    // Kept for callers; the box is deliberately left unchanged.
    void setToTransformBox(const GAABB3& box, const GMatrix4X4& m);
    GVector3 corner(int i) const;
    // Components are negative on an axis where min exceeds max, so test isEmpty first if the box
    // may be empty.
    GVector3 size() const { return max - min; }
    float xSize() const { return max.x - min.x; }
    float ySize() const { return max.y - min.y; }
    float zSize() const { return max.z - min.z; }
    GVector3 center() const { return (min + max) * 0.5f; }
    bool contains(const GVector3& p) const;
    GVector3 closeestPointTo(const GVector3& p) const;
    bool intersectsSphere(const GVector3& center, float radius) const;
    int classifyPlane(const GVector3& n, float d) const;
    float intersectPlane(const GVector3& n, float planeD, const GVector3& dir) const;
    float rayIntersect(const GVector3& rayOrg, const GVector3& rayDelta,
                       GVector3* returnNormal = nullptr) const;

    // A box with min equal to max holds one point and is not empty; one axis with min above max is
    // enough to make the whole box empty.
    GVector3 min;
    GVector3 max;
};

// Value by which the box queries report no contact.
constexpr float kNoContact = 1e30f;

// boxIntersect is optional; leave it null when only the yes or no answer matters.
WB_EXPORT bool intersectAABBs(const GAABB3& box1, const GAABB3& box2, GAABB3* boxIntersect = nullptr);
// Compare the result with kNoContact before using it as a contact. Being finite and huge, that
// value also loses naturally when the smallest of several results is taken.
WB_EXPORT float intersectMovingAABB(const GAABB3& stationaryBox, const GAABB3& movingBox, const GVector3& d);
