// The real-root finder against GSL's complex solver, on clustered, multiple and root-free polynomials.

#include "Polynomial.h"

#include <gsl/gsl_poly.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The index is the power of x, so the constant term comes first and the degree is one less than
// the number of coefficients.
GPolynomial fromCoefficients(const std::vector<float>& c) {
    GPolynomial p(int(c.size()) - 1);
    for (size_t i = 0; i < c.size(); ++i) p[int(i)] = c[i];
    return p;
}

// Coefficients (lowest first) of prod (x - r_i).
std::vector<float> fromRoots(const std::vector<double>& roots) {
    // Each root multiplies the product so far by (x - r): the old coefficients move up one power,
    // and r times them is subtracted in place. Roots 1 and -2 give {1}, then {-1, 1}, then {-2, 1,
    // 1}, which is x^2 + x - 2. The work is done in double, so rounding to float happens only
    // once, at the end.
    std::vector<double> c{1.0};
    for (double r : roots) {
        std::vector<double> next(c.size() + 1, 0.0);
        for (size_t i = 0; i < c.size(); ++i) {
            next[i + 1] += c[i];
            next[i] -= r * c[i];
        }
        c = next;
    }
    return std::vector<float>(c.begin(), c.end());
}

// Distinct real roots from GSL (imaginary part below tol), merged like the finder merges them.
std::vector<double> gslRealRoots(const std::vector<float>& c, double imagTol, double merge) {
    std::vector<double> a(c.begin(), c.end());
    // GSL writes each of the n - 1 roots as a real and an imaginary part side by side, hence twice
    // the degree and the step of 2 below.
    std::vector<double> z(2 * (a.size() - 1));
    gsl_poly_complex_workspace* w = gsl_poly_complex_workspace_alloc(a.size());
    gsl_poly_complex_solve(a.data(), a.size(), w, z.data());
    gsl_poly_complex_workspace_free(w);
    std::vector<double> real;
    // A multiple real root often comes back from a numeric solver as a conjugate pair with tiny
    // imaginary parts. The tolerance keeps such pairs as real.
    for (size_t i = 0; i + 1 < z.size(); i += 2)
        if (std::fabs(z[i + 1]) <= imagTol) real.push_back(z[i]);
    std::sort(real.begin(), real.end());
    std::vector<double> merged;
    // The comparison is with the last root kept, not the last one seen. With a merge distance of
    // 0.001, the roots 0, 0.0008 and 0.0016 become 0 and 0.0016. This relies on the sort above.
    for (double r : real)
        if (merged.empty() || r - merged.back() > merge) merged.push_back(r);
    return merged;
}

std::vector<float> found(GPolynomialRoots& finder) {
    return std::vector<float>(finder.GetRoots(), finder.GetRoots() + finder.GetCount());
}

}  // namespace

TEST(Polynomial, BasicOperations) {
    const GPolynomial p = fromCoefficients({1, -3, 0, 2});  // 2x^3 - 3x + 1
    EXPECT_EQ(p(2.0f), 11.0f);
    const GPolynomial d = p.GetDerivative();
    ASSERT_EQ(d.GetDegree(), 2);
    EXPECT_EQ(d[0], -3.0f);
    EXPECT_EQ(d[1], 0.0f);
    EXPECT_EQ(d[2], 6.0f);
    const GPolynomial constant = fromCoefficients({5});
    // The derivative of a constant is the zero polynomial of degree 0, not an empty one of degree
    // -1.
    EXPECT_EQ(constant.GetDerivative().GetDegree(), 0);
    EXPECT_EQ(constant.GetDerivative()[0], 0.0f);
    EXPECT_EQ(GPolynomial(-3).GetDegree(), -1);
    GPolynomial trailing = fromCoefficients({2, 4, 1e-8f, 1e-9f});
    // Compress drops leading coefficients that are below the tolerance, returns the new degree and
    // divides by the new leading coefficient: {2, 4} becomes {0.5, 1}.
    EXPECT_EQ(trailing.Compress(1e-6f), 1);
    EXPECT_EQ(trailing[0], 0.5f);
    EXPECT_EQ(trailing[1], 1.0f);
    GPolynomialRoots finder(1e-6f);
    // What remains is x - 6, and the bound is 1 + 6 / 1 = 7. When only a constant remains, as in
    // the next check, the result is -1.
    EXPECT_FLOAT_EQ(finder.bound(fromCoefficients({-6, 1, 1e-8f})), 7.0f);  // leading 1e-8 dropped
    EXPECT_EQ(finder.bound(fromCoefficients({3, 1e-9f})), -1.0f);
}

TEST(Polynomial, DocumentedCases) {
    GPolynomialRoots finder(1e-6f);
    ASSERT_TRUE(finder.find(fromCoefficients({-2, 0, 1}), 6));
    ASSERT_EQ(finder.GetCount(), 2);
    EXPECT_NEAR(finder.GetRoot(0), -std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(finder.GetRoot(1), std::sqrt(2.0), 1e-6);

    ASSERT_TRUE(finder.find(fromCoefficients({1, -2, 1}), 6));  // (x - 1)^2
    ASSERT_EQ(finder.GetCount(), 1);
    EXPECT_NEAR(finder.GetRoot(0), 1.0f, 1e-5f);  // the derivative's root, taken by the |p| <= 1e-6 test

    // The finder still holds the root of the previous polynomial, so the count of 0 shows that a
    // failed search clears it.
    EXPECT_FALSE(finder.find(fromCoefficients({1, 0, 0, 0, 1}), 6));  // x^4 + 1
    EXPECT_EQ(finder.GetCount(), 0);
    EXPECT_FALSE(finder.find(fromCoefficients({3}), 6));  // constant
}

TEST(Polynomial, MergesRootsCloserThanEpsilon) {
    // Roots 0.5 and 0.5 + 1e-4 with a merge tolerance of 1e-3 come out as one.
    GPolynomialRoots coarse(1e-3f);
    const std::vector<float> c = fromRoots({0.5, 0.5001});
    ASSERT_TRUE(coarse.find(fromCoefficients(c), -2.0f, 2.0f, 6));
    EXPECT_EQ(coarse.GetCount(), 1);
}

TEST(Polynomial, AgainstGslOnRootTables) {
    struct Case {
        const char* name;
        std::vector<double> roots;
        std::vector<double> complexPairs;  // (re, im) of extra conjugate pairs
        float tolerance;
    };
    const Case cases[] = {
        {"simple cubic", {-2.0, 0.5, 3.0}, {}, 1e-4f},
        {"clustered quartic", {0.9, 1.0, 1.1, -1.5}, {}, 1e-3f},
        {"double root and simple", {1.0, 1.0, -2.0}, {}, 1e-3f},
        {"quartic with complex pair", {-1.0, 2.0}, {0.5, 1.0}, 1e-4f},
        {"wide quartic", {-7.0, -0.25, 0.25, 6.0}, {}, 1e-3f},
        {"degree ten", {-2.5, -2.0, -1.2, -0.6, 0.1, 0.7, 1.3, 1.9, 2.4, 3.0}, {}, 1e-2f},
    };
    for (const Case& c : cases) {
        std::vector<float> coeff = fromRoots(c.roots);
        for (size_t i = 0; i + 1 < c.complexPairs.size(); i += 2) {
            // Multiply by x^2 - 2 re x + re^2 + im^2.
            const double re = c.complexPairs[i], im = c.complexPairs[i + 1];
            // For the pair 0.5 +/- 1i this is {1.25, -1, 1}. It adds two degrees but no real root.
            const double q[3] = {re * re + im * im, -2.0 * re, 1.0};
            std::vector<float> next(coeff.size() + 2, 0.0f);
            for (size_t k = 0; k < coeff.size(); ++k)
                for (int j = 0; j < 3; ++j) next[k + j] += float(coeff[k] * q[j]);
            coeff = next;
        }
        // The merge distance equals the finder's epsilon, so a double root counts once on both
        // sides and the sizes can be compared.
        const std::vector<double> oracle = gslRealRoots(coeff, 1e-3, 1e-3);
        GPolynomialRoots finder(1e-3f);
        ASSERT_TRUE(finder.find(fromCoefficients(coeff), 6)) << c.name;
        const std::vector<float> ours = found(finder);
        // This has to stop the test on a mismatch, because the loop below indexes both lists
        // together. It also expects the finder's roots in ascending order, like the sorted GSL
        // list.
        ASSERT_EQ(ours.size(), oracle.size()) << c.name;
        for (size_t i = 0; i < ours.size(); ++i)
            EXPECT_NEAR(ours[i], oracle[i], c.tolerance) << c.name << " root " << i;
    }
}

TEST(Polynomial, RandomQuarticsAgainstGsl) {
    std::mt19937 engine(5);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    for (int i = 0; i < 200; ++i) {
        // The fixed leading 1 keeps every polynomial at degree 4.
        const std::vector<float> coeff = {u(engine), u(engine), u(engine), u(engine), 1.0f};
        const std::vector<double> oracle = gslRealRoots(coeff, 1e-6, 1e-2);
        GPolynomialRoots finder(1e-6f);
        // The return value is not checked, since a random quartic may have no real root at all.
        finder.find(fromCoefficients(coeff), 6);
        // Every root of ours is a root of GSL's, and every clearly separated real root is found.
        for (float r : found(finder)) {
            const auto nearest = std::min_element(oracle.begin(), oracle.end(), [&](double a, double b) {
                return std::fabs(a - r) < std::fabs(b - r);
            });
            // If GSL reports no real root, min_element returns end, and this check stops the test
            // before the iterator is dereferenced.
            ASSERT_NE(nearest, oracle.end()) << i;
            EXPECT_NEAR(r, *nearest, 2e-3) << i;
        }
        EXPECT_GE(finder.GetCount() + 1, int(oracle.size())) << i;  // a double root may appear once
    }
}
