#pragma once
// Pieces shared by the 2D and 3D intersection tests.

namespace numerant_internal {

enum class Component { Line, Ray, Segment };

// Whether parameter t lies on a line, ray or segment of the given length.
bool inRange(Component kind, float t, float length);

// Roots of |P + tD - C| = R for unit D, with b = D.(P - C).
struct LineSphereRoots {
    int count = 0;
    float t[2] = {0, 0};
};
LineSphereRoots lineSphereRoots(float b, float squaredDistance, float squaredRadius);

// Two circles with squared centre distance u: count 0 to 2; the points are C0 + s*U -/+ h*W (two points)
// or C0 + s*U (tangency).
struct CircleCircle {
    int count = 0;
    float s = 0.0f;
    float h = 0.0f;
};
CircleCircle circleCircle(float u, float r0, float r1);

}  // namespace numerant_internal
