/*
 * Evaluates single-precision polynomials and finds their real roots in an interval. Coefficients
 * run from the constant term up, coeff[i] belonging to x to the power i. The finder calls itself
 * on the derivative and then bisects between the derivative's roots. Each level leaves its answer
 * in the same roots array, so the level above must copy it before writing its own. When no
 * interval is given, one is derived from the coefficients.
 */
#include "Polynomial.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kZeroValue = 1e-6f;
}

// A negative degree becomes -1, the empty polynomial without storage. New coefficients are
// uninitialised and must be filled before they are read.
GPolynomial::GPolynomial(int iDegree) : degree(iDegree < 0 ? -1 : iDegree), coeff(nullptr) {
    if (degree >= 0) coeff = new float[degree + 1];
}

GPolynomial::GPolynomial(const GPolynomial& other) : GPolynomial(other.degree) {
    std::copy(other.coeff, other.coeff + degree + 1, coeff);
}

GPolynomial& GPolynomial::operator=(const GPolynomial& other) {
    if (this != &other) {
        // The copy allocates before this object changes, and its destructor frees the old array
        // after the swap.
        GPolynomial copy(other);
        std::swap(degree, copy.degree);
        std::swap(coeff, copy.coeff);
    }
    return *this;
}

GPolynomial::~GPolynomial() {
    delete[] coeff;
}

float GPolynomial::operator()(float x) const {
    // Needs a degree of at least 0. For 1 + 2x + 3x^2 at x = 2 the running value goes 3, 8, 17.
    float result = coeff[degree];
    for (int i = degree - 1; i >= 0; --i) result = result * x + coeff[i];
    return result;
}

GPolynomial GPolynomial::GetDerivative() const {
    if (degree > 0) {
        GPolynomial derivative(degree - 1);
        for (int i = 0; i < degree; ++i) derivative.coeff[i] = float(i + 1) * coeff[i + 1];
        return derivative;
    }
    GPolynomial derivative(degree);
    if (degree == 0) derivative.coeff[0] = 0.0f;
    return derivative;
}

int GPolynomial::Compress(float eps) {
    while (degree >= 0 && std::fabs(coeff[degree]) <= eps) --degree;
    if (degree >= 0) {
        // Dividing by the leading coefficient leaves the roots where they are. The array keeps its
        // old size; only the degree shrinks.
        const float inv = 1.0f / coeff[degree];
        for (int i = 0; i < degree; ++i) coeff[i] *= inv;
        coeff[degree] = 1.0f;
    }
    return degree;
}

GPolynomialRoots::GPolynomialRoots(float fEpsilon)
    : epsilon(fEpsilon), count(0), capacity(4), roots(new float[4]) {}

GPolynomialRoots::~GPolynomialRoots() {
    delete[] roots;
}

float GPolynomialRoots::bound(const GPolynomial& p) const {
    GPolynomial copy(p);
    const int degree = copy.Compress(epsilon);
    if (degree < 1) return -1.0f;
    float largest = 0.0f;
    // This is Cauchy's bound: x^2 - 5x + 6 gives 1 + 6 = 7, and the roots 2 and 3 lie inside. A
    // real bound is at least 1, so the -1 above cannot be mistaken for one.
    for (int i = 0; i < degree; ++i) largest = std::max(largest, std::fabs(copy[i]) / copy[degree]);
    return 1.0f + largest;
}

bool GPolynomialRoots::find(const GPolynomial& p, int digits) {
    const float b = bound(p);
    if (b < 0.0f) {
        // Constant after dropping negligible leading terms: no roots to look for.
        count = 0;
        return false;
    }
    return find(p, -b, b, digits);
}

bool GPolynomialRoots::find(const GPolynomial& p, float xMin, float xMax, int digits) {
    const int degree = p.GetDegree();
    if (capacity < degree) {
        delete[] roots;
        capacity = degree;
        roots = new float[capacity];
    }
    if (degree < 1) {
        count = 0;
        return false;
    }
    if (degree == 1) {
        float root;
        count = bisect(p, xMin, xMax, digits, root) ? 1 : 0;
        if (count) roots[0] = root;
        return count == 1;
    }

    // Leaves the derivative's roots in the shared array. For x^2 - 1 on [-2, 2] that is 0, so ends
    // becomes -2, 0, 2 and each half holds one root.
    find(p.GetDerivative(), xMin, xMax, digits);
    std::vector<float> ends;
    ends.reserve(count + 2);
    ends.push_back(xMin);
    ends.insert(ends.end(), roots, roots + count);
    ends.push_back(xMax);

    std::vector<float> found;
    found.reserve(ends.size() - 1);
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        float root;
        if (bisect(p, ends[i], ends[i + 1], digits, root)) found.push_back(root);
    }
    count = 0;
    if (found.empty()) return false;
    roots[count++] = found[0];
    // A root on a shared end is found by both neighbouring pieces, as 0 is for x^2; the repeat is
    // dropped here.
    for (size_t i = 1; i < found.size(); ++i)
        if (found[i] - found[i - 1] > epsilon) roots[count++] = found[i];
    return true;
}

bool GPolynomialRoots::bisect(const GPolynomial& p, float x0, float x1, int digits, float& root) const {
    float p0 = p(x0);
    if (std::fabs(p0) <= kZeroValue) {
        root = x0;
        return true;
    }
    const float p1 = p(x1);
    if (std::fabs(p1) <= kZeroValue) {
        root = x1;
        return true;
    }
    if (p0 * p1 > 0.0f) return false;

    // Halvings that shrink the interval below 10^-digits; none for an empty or already narrow interval.
    const double halvings =
        (std::log(double(x1) - double(x0)) + digits * std::log(10.0)) / std::log(2.0) + 0.5;
    // For a width of 8 and 2 digits, log2(800) + 0.5 is about 10.1, so 10 steps. An empty interval
    // gives minus infinity and a reversed one NaN; both mean no steps, and the midpoint set below
    // is the answer.
    const int steps = std::isfinite(halvings) && halvings > 0.0 ? int(std::min(halvings, 1000.0)) : 0;
    root = 0.5f * (x0 + x1);
    for (int i = 0; i < steps; ++i) {
        root = 0.5f * (x0 + x1);
        const float pm = p(root);
        const float product = pm * p0;
        if (product < 0.0f) {
            x1 = root;
        } else if (product > 0.0f) {
            x0 = root;
            // p0 has to remain the value at x0, because the sign test of the next step relies on
            // it.
            p0 = pm;
        } else {
            break;
        }
    }
    return true;
}
