#include "ConvexFill.h"

#include <cstddef>
#include <unordered_map>

namespace figcore_render {

namespace {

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
    const std::vector<GLushort>& indices = cachedIndices(count);
    if (indices.empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, vertices);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace figcore_render
