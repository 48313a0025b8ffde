// Real roots of polynomials of degree 3, 4 and 10: the kit's bisection finder against GSL's complex
// companion-matrix solver (which also returns the complex roots).

#include "Polynomial.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <vector>

namespace {

// Lowest coefficient first, each with real roots spread over [-3, 3].
std::vector<double> fromRoots(const std::vector<double>& roots) {
    // Multiplies out the factors (x - r), starting from the constant 1, so the leading coefficient
    // stays 1. Roots -2 and 0.5 give {1}, then {2, 1}, then {-1, 1.5, 1}, which is x^2 + 1.5x - 1.
    std::vector<double> c{1.0};
    for (double r : roots) {
        std::vector<double> next(c.size() + 1, 0.0);
        for (size_t i = 0; i < c.size(); ++i) {
            next[i + 1] += c[i];
            next[i] -= r * c[i];
        }
        c = next;
    }
    return c;
}

// Any degree other than 3 or 4 selects the tenth-degree polynomial.
const std::vector<double>& polynomial(int degree) {
    static const std::vector<double> cubic = fromRoots({-2.0, 0.5, 2.5});
    static const std::vector<double> quartic = fromRoots({-2.5, -1.0, 0.7, 2.2});
    static const std::vector<double> tenth =
        fromRoots({-2.7, -2.1, -1.5, -0.9, -0.3, 0.4, 1.0, 1.6, 2.2, 2.8});
    return degree == 3 ? cubic : degree == 4 ? quartic : tenth;
}

void Roots_Numerant(benchmark::State& state) {
    const std::vector<double>& c = polynomial(int(state.range(0)));
    GPolynomial p(int(c.size()) - 1);
    // The coefficients are rounded to float here, while the GSL solvers get the doubles.
    for (size_t i = 0; i < c.size(); ++i) p[int(i)] = float(c[i]);
    for (auto _ : state) {
        GPolynomialRoots finder(1e-6f);
        finder.find(p, 6);
        benchmark::DoNotOptimize(finder.GetCount());
    }
}

void Roots_GslComplexSolve(benchmark::State& state) {
    const std::vector<double>& c = polynomial(int(state.range(0)));
    // GSL writes each root as a real and imaginary pair, so four coefficients need room for 3
    // roots, or 6 doubles.
    std::vector<double> z(2 * (c.size() - 1));
    for (auto _ : state) {
        // Takes the number of coefficients, not the degree. Allocation and release are part of the
        // timing.
        gsl_poly_complex_workspace* w = gsl_poly_complex_workspace_alloc(c.size());
        gsl_poly_complex_solve(c.data(), c.size(), w, z.data());
        gsl_poly_complex_workspace_free(w);
        benchmark::DoNotOptimize(z.data());
    }
}

void Roots_GslSolveCubic(benchmark::State& state) {
    const std::vector<double>& c = polynomial(3);
    for (auto _ : state) {
        double x0, x1, x2;
        // This solver assumes a leading coefficient of 1 and takes the rest from x^2 down; c[3]
        // can be left out because fromRoots keeps it at 1.
        benchmark::DoNotOptimize(gsl_poly_solve_cubic(c[2], c[1], c[0], &x0, &x1, &x2));
    }
}

}  // namespace

BENCHMARK(Roots_Numerant)->Arg(3)->Arg(4)->Arg(10);
BENCHMARK(Roots_GslComplexSolve)->Arg(3)->Arg(4)->Arg(10);
BENCHMARK(Roots_GslSolveCubic);

// Supplies main; the calculator and kernel benchmarks only register themselves.
BENCHMARK_MAIN();
