#include "ConvexFill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace figcore_render {

namespace {

constexpr float kSnapSlack = 1.0f / 64;  // pixels; beyond the rasteriser's 1/256-pixel vertex snapping

// The rim from a to b (b may be `count`, which is vertex 0 again): the triangle through its ends and
// middle, then each half.
void halve(std::vector<GLushort>& out, int a, int b, int count) {
    if (b - a < 2) return;
    const int m = (a + b) / 2;
    for (int v : {a, m, b}) out.push_back(GLushort(v % count));
    halve(out, a, m, count);
    halve(out, m, b, count);
}

const std::vector<GLushort>& cachedIndices(int count) {
    thread_local std::unordered_map<int, std::vector<GLushort>> tables;
    auto found = tables.find(count);
    if (found == tables.end()) found = tables.emplace(count, convexIndices(count)).first;
    return found->second;
}

// Window x = w[0]·x + w[1]·y + w[2] and y = w[3]·x + w[4]·y + w[5] of a drawing point (z 0), when GL
// renders (feedback and selection report every triangle) one sample a pixel, at its centre, through a
// transform without perspective.
bool windowTransform(float w[6]) {
    GLint mode = 0, sampleBuffers = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (mode != GL_RENDER || sampleBuffers != 0) return false;
    GLfloat projection[16], modelView[16];
    GLint viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetIntegerv(GL_VIEWPORT, viewport);
    float m[16];  // projection × model-view, column-major
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            m[c * 4 + r] = 0;
            for (int k = 0; k < 4; ++k) m[c * 4 + r] += projection[k * 4 + r] * modelView[c * 4 + k];
        }
    if (m[3] != 0.0f || m[7] != 0.0f || !(std::fabs(m[15]) > 0.0f)) return false;
    const float halfW = float(viewport[2]) / 2, halfH = float(viewport[3]) / 2;
    w[0] = m[0] / m[15] * halfW, w[1] = m[4] / m[15] * halfW, w[2] = float(viewport[0]) + (m[12] / m[15] + 1) * halfW;
    w[3] = m[1] / m[15] * halfH, w[4] = m[5] / m[15] * halfH, w[5] = float(viewport[1]) + (m[13] / m[15] + 1) * halfH;
    return std::all_of(w, w + 6, [](float v) { return std::isfinite(v); });
}

// Some pixel centre k + 0.5 lies in [lo, hi], widened by the snapping slack.
bool holdsCentre(float lo, float hi) {
    return std::floor(hi + kSnapSlack - 0.5f) >= std::ceil(lo - kSnapSlack - 0.5f);
}

// Whether the triangle may cover a pixel centre: its window box holds one across and one down.
bool mayCover(const float w[6], const GLfloat* const v[3]) {
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) {
            const float p = w[3 * k] * v[i][0] + w[3 * k + 1] * v[i][1] + w[3 * k + 2];
            lo[k] = std::min(lo[k], p);
            hi[k] = std::max(hi[k], p);
        }
    if (!(lo[0] <= hi[0]) || !(lo[1] <= hi[1])) return true;  // no number: the rasteriser decides
    return holdsCentre(lo[0], hi[0]) && holdsCentre(lo[1], hi[1]);
}

}  // namespace

std::vector<GLushort> convexIndices(int count) {
    std::vector<GLushort> out;
    if (count < 3 || count > 0xFFFF) return out;
    out.reserve(std::size_t(count - 2) * 3);
    const int third = count / 3, twoThirds = 2 * count / 3;
    for (int v : {0, third, twoThirds}) out.push_back(GLushort(v));
    halve(out, 0, third, count);
    halve(out, third, twoThirds, count);
    halve(out, twoThirds, count, count);
    return out;
}

void fillConvex(const GLfloat* vertices, GLsizei stride, int count) {
    const std::vector<GLushort>& all = cachedIndices(count);
    if (all.empty()) return;
    const std::vector<GLushort>* drawn = &all;
    thread_local std::vector<GLushort> kept;
    float w[6];
    if (windowTransform(w)) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(vertices);
        const std::size_t step = stride ? std::size_t(stride) : 2 * sizeof(GLfloat);
        const auto at = [&](GLushort i) { return reinterpret_cast<const GLfloat*>(bytes + i * step); };
        kept.clear();
        for (std::size_t t = 0; t + 2 < all.size(); t += 3) {
            const GLfloat* const v[3] = {at(all[t]), at(all[t + 1]), at(all[t + 2])};
            if (mayCover(w, v)) kept.insert(kept.end(), {all[t], all[t + 1], all[t + 2]});
        }
        drawn = &kept;
    }
    if (drawn->empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, vertices);
    glDrawElements(GL_TRIANGLES, GLsizei(drawn->size()), GL_UNSIGNED_SHORT, drawn->data());
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace figcore_render
