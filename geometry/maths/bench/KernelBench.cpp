// 3-vector, 3x3 and 4x4 kernels side by side with Eigen's fixed-size types and GLM, on arrays of 1,000.

#include <numerant/Matrix4.h>

#include <benchmark/benchmark.h>
#include <Eigen/Dense>
#include <glm/glm.hpp>

#include <random>
#include <vector>

namespace {

// Length of each input and output array, and the factor in the item counts. The kernels index up
// to it without checks, so all arrays must be filled to this size.
constexpr int kCount = 1000;

// One engine with a fixed seed serves all callers, so the numbers repeat from run to run, but
// adding or moving a call changes the values drawn after it.
float randomValue() {
    static std::mt19937 engine(1);
    return std::uniform_real_distribution<float>(-2.0f, 2.0f)(engine);
}

// T appears only in the result, so callers must name it; the maker's type is deduced. The maker
// runs once per element, in index order.
template <class T, class Make>
std::vector<T> make(Make maker) {
    std::vector<T> values;
    values.reserve(kCount);
    for (int i = 0; i < kCount; ++i) values.push_back(maker());
    return values;
}

// Well-conditioned random matrices (diagonally dominant) so that no inverse hits the zero branch.
template <int N>
std::vector<float> matrixEntries() {
    // All matrices lie in one flat array, row by row: entry (r, c) of matrix m is at m*N*N + r*N +
    // c. For N = 3, entry (1, 0) of matrix 2 is at 18 + 3 + 0 = 21. Diagonal entries fall between
    // 4 and 8, the others between -2 and 2.
    std::vector<float> e(kCount * N * N);
    for (int m = 0; m < kCount; ++m)
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c) e[m * N * N + r * N + c] = randomValue() + (r == c ? 6.0f : 0.0f);
    return e;
}

// Holds the same numbers in the types of all three libraries, so that a timing difference does not
// come from different input. The a and b arrays are the left and right operands of the two-operand
// kernels.
struct Data {
    std::vector<GVector3> ours3a, ours3b;
    std::vector<Eigen::Vector3f> eigen3a, eigen3b;
    std::vector<glm::vec3> glm3a, glm3b;
    std::vector<GVector4> ours4;
    std::vector<Eigen::Vector4f> eigen4;
    std::vector<glm::vec4> glm4;
    std::vector<GMatrix3X3> ours33a, ours33b;
    std::vector<Eigen::Matrix3f> eigen33a, eigen33b;
    std::vector<glm::mat3> glm33a, glm33b;
    std::vector<GMatrix4X4> ours44a, ours44b;
    std::vector<Eigen::Matrix4f> eigen44a, eigen44b;
    std::vector<glm::mat4> glm44a, glm44b;

    Data() {
        for (auto* pair : {&ours3a, &ours3b})
            *pair = make<GVector3>([] { return GVector3(randomValue(), randomValue(), randomValue()); });
        // The other vector types are copied from the GVector3 arrays instead of drawn anew, which
        // would advance the engine and give each library different values. The 4-vectors reuse the
        // a array with a fourth component of 1, so a 4x4 matrix's last column is added in full.
        for (int i = 0; i < kCount; ++i) {
            eigen3a.emplace_back(ours3a[i].x, ours3a[i].y, ours3a[i].z);
            eigen3b.emplace_back(ours3b[i].x, ours3b[i].y, ours3b[i].z);
            glm3a.emplace_back(ours3a[i].x, ours3a[i].y, ours3a[i].z);
            glm3b.emplace_back(ours3b[i].x, ours3b[i].y, ours3b[i].z);
            ours4.emplace_back(ours3a[i].x, ours3a[i].y, ours3a[i].z, 1.0f);
            eigen4.emplace_back(ours3a[i].x, ours3a[i].y, ours3a[i].z, 1.0f);
            glm4.emplace_back(ours3a[i].x, ours3a[i].y, ours3a[i].z, 1.0f);
        }
        // Each call draws a fresh set of entries and hands that one set to all three libraries.
        // The temporary array lives until the call returns, long enough for the pointers taken
        // into it.
        fill3(matrixEntries<3>(), ours33a, eigen33a, glm33a);
        fill3(matrixEntries<3>(), ours33b, eigen33b, glm33b);
        fill4(matrixEntries<4>(), ours44a, eigen44a, glm44a);
        fill4(matrixEntries<4>(), ours44b, eigen44b, glm44b);
    }

    static void fill3(const std::vector<float>& e, std::vector<GMatrix3X3>& o,
                      std::vector<Eigen::Matrix3f>& m, std::vector<glm::mat3>& g) {
        for (int i = 0; i < kCount; ++i) {
            const float* p = &e[i * 9];
            o.emplace_back(p, true);
            // The map views the nine floats as row-major without copying; converting to Matrix3f,
            // column-major by default, reorders them. So p[1], row 0 column 1, lands in storage
            // slot 3, and the logical matrix stays the same.
            m.push_back(Eigen::Map<const Eigen::Matrix<float, 3, 3, Eigen::RowMajor>>(p));
            // Needs no initial value, since the loops below write all nine entries.
            glm::mat3 gm;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) gm[c][r] = p[r * 3 + c];  // GLM indexes [column][row]
            g.push_back(gm);
        }
    }

    // Works as fill3 does, with 16 floats per matrix: matrix 2 starts at e[32], and its entry (1,
    // 2) is e[38], which goes to gm[2][1].
    static void fill4(const std::vector<float>& e, std::vector<GMatrix4X4>& o,
                      std::vector<Eigen::Matrix4f>& m, std::vector<glm::mat4>& g) {
        for (int i = 0; i < kCount; ++i) {
            const float* p = &e[i * 16];
            o.emplace_back(p, true);
            m.push_back(Eigen::Map<const Eigen::Matrix<float, 4, 4, Eigen::RowMajor>>(p));
            glm::mat4 gm;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) gm[c][r] = p[r * 4 + c];
            g.push_back(gm);
        }
    }
};

// The arrays are built on the first call and shared, read-only, by all kernels. Later calls cost
// only the check that the static is initialized.
const Data& data() {
    static const Data d;
    return d;
}

// ---------------------------------------------------------------- dot

void Dot_Numerant(benchmark::State& state) {
    // Taken before the loop, so neither building the arrays nor the static's check is timed.
    const Data& d = data();
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kCount; ++i) sum += d.ours3a[i].Dot(d.ours3b[i]);
        // Makes the sum count as used; otherwise the compiler could drop the whole inner loop.
        benchmark::DoNotOptimize(sum);
    }
    // Counts dot products rather than passes: 5 iterations report 5,000 items.
    state.SetItemsProcessed(state.iterations() * kCount);
}

void Dot_Eigen(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kCount; ++i) sum += d.eigen3a[i].dot(d.eigen3b[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void Dot_Glm(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kCount; ++i) sum += glm::dot(d.glm3a[i], d.glm3b[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

// ---------------------------------------------------------------- element-wise kernels into an output array

template <class Out, class Fn>
void mapKernel(benchmark::State& state, Fn fn) {
    // Allocated once and overwritten on each pass, so the loop times the kernel and its stores but
    // no allocation. Out must be default-constructible.
    std::vector<Out> out(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) out[i] = fn(i);
        // Exposes the buffer's address to the optimizer, and ClobberMemory then forces the pending
        // writes out to memory. Both are needed to keep stores whose results are never read.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void Cross_Numerant(benchmark::State& s) {
    mapKernel<GVector3>(s, [&](int i) { return data().ours3a[i].Cross(data().ours3b[i]); });
}
void Cross_Eigen(benchmark::State& s) {
    mapKernel<Eigen::Vector3f>(
        s, [&](int i) { return Eigen::Vector3f(data().eigen3a[i].cross(data().eigen3b[i])); });
}
void Cross_Glm(benchmark::State& s) {
    mapKernel<glm::vec3>(s, [&](int i) { return glm::cross(data().glm3a[i], data().glm3b[i]); });
}

void Normalize_Numerant(benchmark::State& s) {
    mapKernel<GVector3>(s, [&](int i) {
        // Normalize changes its object and the shared input is const, so the work is done on a
        // copy, whose cost is part of the timing.
        GVector3 v = data().ours3a[i];
        v.Normalize();
        return v;
    });
}
void Normalize_Eigen(benchmark::State& s) {
    mapKernel<Eigen::Vector3f>(s, [&](int i) { return Eigen::Vector3f(data().eigen3a[i].normalized()); });
}
void Normalize_Glm(benchmark::State& s) {
    // GLM scales by the inverse square root of the squared length without testing for zero, so a
    // zero vector would give NaN components.
    mapKernel<glm::vec3>(s, [&](int i) { return glm::normalize(data().glm3a[i]); });
}

void Mat3Multiply_Numerant(benchmark::State& s) {
    mapKernel<GMatrix3X3>(s, [&](int i) { return data().ours33a[i] * data().ours33b[i]; });
}
void Mat3Multiply_Eigen(benchmark::State& s) {
    // Eigen's product is a lazy expression. Constructing a Matrix3f computes it here, so the
    // lambda returns a finished matrix as the other two do.
    mapKernel<Eigen::Matrix3f>(
        s, [&](int i) { return Eigen::Matrix3f(data().eigen33a[i] * data().eigen33b[i]); });
}
void Mat3Multiply_Glm(benchmark::State& s) {
    mapKernel<glm::mat3>(s, [&](int i) { return data().glm33a[i] * data().glm33b[i]; });
}

void Mat3Inverse_Numerant(benchmark::State& s) {
    mapKernel<GMatrix3X3>(s, [&](int i) { return data().ours33a[i].Inverse(); });
}
void Mat3Inverse_Eigen(benchmark::State& s) {
    // The inverse is also an expression until it is stored in a concrete matrix.
    mapKernel<Eigen::Matrix3f>(s, [&](int i) { return Eigen::Matrix3f(data().eigen33a[i].inverse()); });
}
void Mat3Inverse_Glm(benchmark::State& s) {
    mapKernel<glm::mat3>(s, [&](int i) { return glm::inverse(data().glm33a[i]); });
}

void Mat4Multiply_Numerant(benchmark::State& s) {
    mapKernel<GMatrix4X4>(s, [&](int i) { return data().ours44a[i] * data().ours44b[i]; });
}
void Mat4Multiply_Eigen(benchmark::State& s) {
    mapKernel<Eigen::Matrix4f>(
        s, [&](int i) { return Eigen::Matrix4f(data().eigen44a[i] * data().eigen44b[i]); });
}
void Mat4Multiply_Glm(benchmark::State& s) {
    mapKernel<glm::mat4>(s, [&](int i) { return data().glm44a[i] * data().glm44b[i]; });
}

void Mat4Inverse_Numerant(benchmark::State& s) {
    mapKernel<GMatrix4X4>(s, [&](int i) { return data().ours44a[i].Inverse(); });
}
void Mat4Inverse_Eigen(benchmark::State& s) {
    mapKernel<Eigen::Matrix4f>(s, [&](int i) { return Eigen::Matrix4f(data().eigen44a[i].inverse()); });
}
void Mat4Inverse_Glm(benchmark::State& s) {
    mapKernel<glm::mat4>(s, [&](int i) { return glm::inverse(data().glm44a[i]); });
}

// One matrix, held in a local as a caller holds it, applied to 1,000 points.
template <class Matrix, class Vector>
void transformKernel(benchmark::State& state, const Matrix& source, const std::vector<Vector>& points) {
    std::vector<Vector> out(kCount);
    for (auto _ : state) {
        // The copy's address stays inside the loop, so once the product is inlined the compiler
        // can see that writes to out do not change the matrix and need not reload its entries for
        // each point. It is made once per 1,000 points.
        const Matrix m = source;
        // Assigning to out[i] evaluates Eigen's lazy product at once, so no explicit conversion is
        // needed here.
        for (int i = 0; i < kCount; ++i) out[i] = m * points[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void Mat3Transform_Numerant(benchmark::State& s) {
    // The arguments are evaluated before transformKernel starts, so data() is not called in the
    // timed loop.
    transformKernel(s, data().ours33a[0], data().ours3a);
}
void Mat3Transform_Eigen(benchmark::State& s) {
    transformKernel(s, data().eigen33a[0], data().eigen3a);
}
void Mat3Transform_Glm(benchmark::State& s) {
    transformKernel(s, data().glm33a[0], data().glm3a);
}

void Mat4Transform_Numerant(benchmark::State& s) {
    transformKernel(s, data().ours44a[0], data().ours4);
}
void Mat4Transform_Eigen(benchmark::State& s) {
    transformKernel(s, data().eigen44a[0], data().eigen4);
}
void Mat4Transform_Glm(benchmark::State& s) {
    transformKernel(s, data().glm44a[0], data().glm4);
}

}  // namespace

// The Dot group comes first because its functions call data() ahead of their loops; in a full run
// the arrays then exist before the mapKernel lambdas, which call data() for each element, are
// timed.
BENCHMARK(Dot_Numerant);
BENCHMARK(Dot_Eigen);
BENCHMARK(Dot_Glm);
BENCHMARK(Cross_Numerant);
BENCHMARK(Cross_Eigen);
BENCHMARK(Cross_Glm);
BENCHMARK(Normalize_Numerant);
BENCHMARK(Normalize_Eigen);
BENCHMARK(Normalize_Glm);
BENCHMARK(Mat3Multiply_Numerant);
BENCHMARK(Mat3Multiply_Eigen);
BENCHMARK(Mat3Multiply_Glm);
BENCHMARK(Mat3Inverse_Numerant);
BENCHMARK(Mat3Inverse_Eigen);
BENCHMARK(Mat3Inverse_Glm);
BENCHMARK(Mat4Multiply_Numerant);
BENCHMARK(Mat4Multiply_Eigen);
BENCHMARK(Mat4Multiply_Glm);
BENCHMARK(Mat4Inverse_Numerant);
BENCHMARK(Mat4Inverse_Eigen);
BENCHMARK(Mat4Inverse_Glm);
BENCHMARK(Mat3Transform_Numerant);
BENCHMARK(Mat3Transform_Eigen);
BENCHMARK(Mat3Transform_Glm);
BENCHMARK(Mat4Transform_Numerant);
BENCHMARK(Mat4Transform_Eigen);
BENCHMARK(Mat4Transform_Glm);
