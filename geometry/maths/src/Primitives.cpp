/*
 * Supplies the arithmetic for circles, two-variable quadratics and axis-aligned boxes. A quadratic
 * holds six coefficients in the order 1, x, y, x^2, xy, y^2, and its transforms return a new
 * quadratic by substituting the moved-back point. A box is grown by add() from the inverted state
 * that empty() leaves, and is then tested against points, spheres, planes, rays and other boxes.
 * The ray, plane and moving-box queries answer with a multiple of the given displacement, or
 * kNoContact for a miss.
 */
#include <numerant/Primitives.h>

#include <algorithm>

GSegment3::~GSegment3() = default;
GCircle3::~GCircle3() = default;
GAABB3::~GAABB3() = default;

void GCircle3::setValue(const GVector3& c, const GVector3& point, const GVector3& normal) {
    center = c;
    // The normal is stored as given, so U, V and N are perpendicular unit vectors only if the
    // caller passes a unit normal at right angles to point - c. With U = (1, 0, 0) and N = (0, 0,
    // 1), V is (0, -1, 0).
    N = normal;
    radius = (point - c).Length();
    U = point - c;
    U.Normalize();
    V = U.Cross(N);
}

GBreakLine2::GBreakLine2(const GVector2* akPoint, int iCount) {
    if (akPoint && iCount > 0) points.assign(akPoint, akPoint + iCount);
}

// ---------------------------------------------------------------- GQuadratic2

namespace {
bool validOrders(int xOrder, int yOrder) {
    return xOrder >= 0 && yOrder >= 0 && xOrder + yOrder <= 2;
}
int coefficientIndex(int xOrder, int yOrder) {
    const int sum = xOrder + yOrder;
    // Terms are grouped by total order, and sum * (sum + 1) / 2 counts those of lower order. For
    // xy, sum is 2, so the index is 3 + 1 = 4.
    return sum * (sum + 1) / 2 + yOrder;
}
}  // namespace

GQuadratic2::GQuadratic2(const float* afCoeff) {
    for (int i = 0; i < 6; ++i) coeff[i] = afCoeff[i];
}

void GQuadratic2::Set(int iXOrder, int iYOrder, float fValue) {
    if (validOrders(iXOrder, iYOrder)) coeff[coefficientIndex(iXOrder, iYOrder)] = fValue;
}

float GQuadratic2::Get(int iXOrder, int iYOrder) const {
    // Orders outside a quadratic read as 0, the coefficient such a term has; Set ignores them.
    return validOrders(iXOrder, iYOrder) ? coeff[coefficientIndex(iXOrder, iYOrder)] : 0.0f;
}

GQuadratic2 GQuadratic2::Translate(const GVector2& rkTrn) const {
    // The result at p is this quadratic at p - rkTrn. Moving x^2 by (3, 0) gives a = -3 and the
    // coefficients 9, -6 and 1, that is (x - 3)^2.
    const float a = -rkTrn.x, b = -rkTrn.y;
    return GQuadratic2((*this)(a, b), coeff[1] + 2.0f * coeff[3] * a + coeff[4] * b,
                       coeff[2] + coeff[4] * a + 2.0f * coeff[5] * b, coeff[3], coeff[4], coeff[5]);
}

GQuadratic2 GQuadratic2::Rotate(const GMatrix2X2& rkRot) const {
    // Only the first row is read, so the second is taken to be (-sn, cs). The result at (x, y) is
    // this quadratic at (cs * x - sn * y, sn * x + cs * y).
    const float cs = rkRot[0][0], sn = rkRot[0][1];
    const float cs2 = cs * cs, sn2 = sn * sn, cssn = cs * sn;
    return GQuadratic2(coeff[0], cs * coeff[1] + sn * coeff[2], cs * coeff[2] - sn * coeff[1],
                       cs2 * coeff[3] + cssn * coeff[4] + sn2 * coeff[5],
                       2.0f * cssn * (coeff[5] - coeff[3]) + (cs2 - sn2) * coeff[4],
                       sn2 * coeff[3] - cssn * coeff[4] + cs2 * coeff[5]);
}

GQuadratic2 GQuadratic2::Scale(const GVector2& s) const {
    // Both scale factors must be nonzero. Scaling x^2 by 2 along x leaves a coefficient of 0.25.
    return GQuadratic2(coeff[0], coeff[1] / s.x, coeff[2] / s.y, coeff[3] / (s.x * s.x),
                       coeff[4] / (s.x * s.y), coeff[5] / (s.y * s.y));
}

// ---------------------------------------------------------------- GAABB3

void GAABB3::empty() {
    // The bounds start inverted, so the first point added replaces both of them, and adding an
    // empty box to a box within this range changes nothing.
    constexpr float kBig = 1e37f;
    min = GVector3(kBig, kBig, kBig);
    max = GVector3(-kBig, -kBig, -kBig);
}

void GAABB3::add(const GVector3& p) {
    for (int k = 0; k < 3; ++k) {
        if (p[k] < min[k]) min[k] = p[k];
        // Not an else branch: the first point after empty() must set both min and max.
        if (p[k] > max[k]) max[k] = p[k];
    }
}

void GAABB3::add(const GAABB3& box) {
    for (int k = 0; k < 3; ++k) {
        if (box.min[k] < min[k]) min[k] = box.min[k];
        if (box.max[k] > max[k]) max[k] = box.max[k];
    }
}

void GAABB3::setToTransformBox(const GAABB3&, const GMatrix4X4&) {}

GVector3 GAABB3::corner(int i) const {
    // Bits 0, 1 and 2 pick the maximum on x, y and z, so corner 5 is (max.x, min.y, max.z).
    return GVector3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
}

bool GAABB3::contains(const GVector3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

GVector3 GAABB3::closeestPointTo(const GVector3& p) const {
    GVector3 r;
    for (int k = 0; k < 3; ++k) r[k] = p[k] < min[k] ? min[k] : (p[k] > max[k] ? max[k] : p[k]);
    return r;
}

bool GAABB3::intersectsSphere(const GVector3& c, float radius) const {
    // The comparison is strict, so a sphere that merely touches the box does not count.
    return (closeestPointTo(c) - c).SquaredLength() < radius * radius;
}

namespace {
void planeExtent(const GAABB3& box, const GVector3& n, float& minD, float& maxD) {
    minD = maxD = 0.0f;
    for (int k = 0; k < 3; ++k) {
        // The sign of n[k] tells which face gives the smaller product, which spares a visit to all
        // eight corners. For the unit box and n = (1, -1, 0) the range is -1 to 1.
        if (n[k] > 0.0f) {
            minD += n[k] * box.min[k];
            maxD += n[k] * box.max[k];
        } else {
            minD += n[k] * box.max[k];
            maxD += n[k] * box.min[k];
        }
    }
}
}  // namespace

int GAABB3::classifyPlane(const GVector3& n, float d) const {
    float minD, maxD;
    planeExtent(*this, n, minD, maxD);
    // 1 means the box lies on the side the normal points to, touching included; 0 means it
    // straddles the plane; -1 means it lies behind.
    if (d <= minD) return 1;
    if (maxD > d) return 0;
    return -1;
}

float GAABB3::intersectPlane(const GVector3& n, float planeD, const GVector3& dir) const {
    const float dot = n.Dot(dir);
    if (!(dot < 0.0f)) return kNoContact;
    float minD, maxD;
    planeExtent(*this, n, minD, maxD);
    if (maxD <= planeD) return kNoContact;
    // Time at which the lowest corner reaches the plane: minD = 5, planeD = 0 and dot = -10 give
    // 0.5. A box already straddling gives a negative value, returned as 0. The result is not
    // capped at 1.
    const float t = (planeD - minD) / dot;
    return t < 0.0f ? 0.0f : t;
}

float GAABB3::rayIntersect(const GVector3& org, const GVector3& delta, GVector3* returnNormal) const {
    bool inside = true;
    float t[3];
    float normal[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        if (org[k] < min[k]) {
            const float e = min[k] - org[k];
            // Past this test delta[k] is at least e, which is positive, so the division below is
            // by a nonzero value and t[k] is at most 1.
            if (e > delta[k]) return kNoContact;
            t[k] = e / delta[k];
            normal[k] = -1.0f;
            inside = false;
        } else if (org[k] > max[k]) {
            const float e = max[k] - org[k];
            if (e < delta[k]) return kNoContact;
            t[k] = e / delta[k];
            normal[k] = 1.0f;
            inside = false;
        } else {
            // Below any real entry time, so this axis is not chosen as the one hit last.
            t[k] = -1.0f;
        }
    }
    if (inside) {
        if (returnNormal) {
            *returnNormal = -delta;
            returnNormal->Normalize();
        }
        return 0.0f;
    }
    int axis = 0;
    if (t[1] > t[axis]) axis = 1;
    if (t[2] > t[axis]) axis = 2;
    // The box is entered on the axis crossed last; at that moment the other two coordinates must
    // already be within their faces.
    for (int k = 0; k < 3; ++k) {
        if (k == axis) continue;
        const float hit = org[k] + delta[k] * t[axis];
        if (hit < min[k] || hit > max[k]) return kNoContact;
    }
    if (returnNormal) {
        *returnNormal = GVector3::ZERO;
        (*returnNormal)[axis] = normal[axis];
    }
    return t[axis];
}

bool intersectAABBs(const GAABB3& a, const GAABB3& b, GAABB3* out) {
    for (int k = 0; k < 3; ++k)
        if (a.min[k] > b.max[k] || b.min[k] > a.max[k]) return false;
    // Touching boxes count as overlapping and give a flat result. out is left alone on a miss, and
    // may be a or b.
    if (out) {
        for (int k = 0; k < 3; ++k) {
            out->min[k] = std::max(a.min[k], b.min[k]);
            out->max[k] = std::min(a.max[k], b.max[k]);
        }
    }
    return true;
}

float intersectMovingAABB(const GAABB3& stationary, const GAABB3& moving, const GVector3& d) {
    float tEnter = 0.0f, tLeave = 1.0f;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.0f) {
            // Without motion on this axis, boxes that only touch along it are a miss.
            if (stationary.min[k] >= moving.max[k] || stationary.max[k] <= moving.min[k]) return kNoContact;
            continue;
        }
        const float r = 1.0f / d[k];
        float enter = (stationary.min[k] - moving.max[k]) * r;
        float leave = (stationary.max[k] - moving.min[k]) * r;
        // Negative motion reverses the two times. For a still box 5..6, a moving box 0..1 and d =
        // 8, they are 0.5 and 0.75.
        if (enter > leave) std::swap(enter, leave);
        tEnter = std::max(tEnter, enter);
        tLeave = std::min(tLeave, leave);
        if (tEnter > tLeave) return kNoContact;
    }
    return tEnter;
}
