#pragma once
// Single-precision polynomial and a real-root finder that needs no complex arithmetic: the derivative's
// roots split the interval into monotone pieces, each of which is bisected. Internal to the kit.

#include <vector>

class GPolynomial {
public:
    explicit GPolynomial(int iDegree);
    GPolynomial(const GPolynomial& other);
    GPolynomial& operator=(const GPolynomial& other);
    ~GPolynomial();

    int GetDegree() const { return degree; }
    float operator[](int i) const { return coeff[i]; }
    float& operator[](int i) { return coeff[i]; }
    float operator()(float x) const;
    GPolynomial GetDerivative() const;
    // Drops leading coefficients within eps of zero, then makes the polynomial monic; returns the degree.
    int Compress(float eps);

private:
    int degree;
    float* coeff;
};

class GPolynomialRoots {
public:
    explicit GPolynomialRoots(float fEpsilon);
    GPolynomialRoots(const GPolynomialRoots&) = delete;
    GPolynomialRoots& operator=(const GPolynomialRoots&) = delete;
    ~GPolynomialRoots();

    int GetCount() const { return count; }
    const float* GetRoots() const { return roots; }
    float GetRoot(int i) const { return roots[i]; }

    float bound(const GPolynomial& p) const;
    bool find(const GPolynomial& p, int digits);
    bool find(const GPolynomial& p, float xMin, float xMax, int digits);
    bool bisect(const GPolynomial& p, float x0, float x1, int digits, float& root) const;

private:
    float epsilon;
    int count;
    int capacity;
    float* roots;
};
