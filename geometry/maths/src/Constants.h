#pragma once
// Constants shared inside the maths kit.

namespace numerant_constants {

// One unit in the last place below the float nearest to pi and pi/2, as the kit has always used them.
constexpr float kPi = 3.1415925f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kTolerance = 1e-6f;
constexpr float kSvdTolerance = 1e-4f;
constexpr int kSolverPasses = 32;

// Sine of one degree: decides whether two linear components are parallel. Set when the library loads.
extern const float kSinOneDegree;

}  // namespace numerant_constants
