#pragma once
// The primitives a drawing call sends, read back in GL feedback mode (window coordinates, y up): polygon
// and line counts and every vertex. Needs a current context.
#include <osgl/Wgl.h>

#include <vector>

#include <numerant/Vector.h>

namespace figtest {

struct Feedback {
    int polygons = 0, lines = 0;
    std::vector<GVector2> vertices;
    std::vector<float> passes;  // the glPassThrough tokens, in order
};

template <class Draw>
inline Feedback feedbackOf(Draw draw) {
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    Feedback out;
    for (GLint i = 0; i < used;) {
        const GLint token = GLint(buffer[size_t(i++)]);
        int n = 0;
        if (token == GL_POLYGON_TOKEN) {
            n = GLint(buffer[size_t(i++)]);
            ++out.polygons;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            n = 2;
            ++out.lines;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            out.passes.push_back(buffer[size_t(i++)]);
        } else {
            n = 1;
        }
        for (int k = 0; k < n; ++k, i += 2) out.vertices.emplace_back(buffer[size_t(i)], buffer[size_t(i + 1)]);
    }
    return out;
}

}  // namespace figtest
