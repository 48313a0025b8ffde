/*
 * Decides whether a plain fan can fill an outline, and cuts an outline into triangles with GLU's
 * tessellator. The first test works on positions alone: it looks at the turn at each corner and at
 * the sum of the turns. The second sends the rim through GLU, whose callbacks collect whole
 * corners in a Tessellation, so that colour, 3D position and texture coordinate follow each
 * triangle corner.
 */
#include "OutlineFill.h"

#include <osgl/Wgl.h>

#include <array>
#include <cmath>
#include <deque>

namespace figcore_render {

namespace {

constexpr double kPi = 3.14159265358979323846;

// What the tessellator's callbacks fill: the triangles, and the corners it makes where edges cross.
struct Tessellation {
    std::vector<RimCorner> triangles;
    std::deque<RimCorner> made;  // addresses stay while the tessellator holds them
};

void GLAPIENTRY onBegin(GLenum, void*) {}
void GLAPIENTRY onEdgeFlag(GLboolean, void*) {}  // asked for, so that only separate triangles come
void GLAPIENTRY onEnd(void*) {}
void GLAPIENTRY onError(GLenum, void*) {}

void GLAPIENTRY onVertex(void* corner, void* out) {
    static_cast<Tessellation*>(out)->triangles.push_back(*static_cast<const RimCorner*>(corner));
}

// A crossing of two edges, or corners merged into one: the weighted mix of the (up to four) corners.
void GLAPIENTRY onCombine(GLdouble coords[3], void* corners[4], GLfloat weights[4], void** result, void* out) {
    RimCorner mixed{GVector2(0, 0), GVector3(0, 0, 0), GVector3(0, 0, 0), GVector2(0, 0)};
    for (int i = 0; i < 4; ++i) {
        // GLU leaves unused places null when fewer than four corners meet.
        if (!corners[i]) continue;
        const RimCorner& c = *static_cast<const RimCorner*>(corners[i]);
        const float w = weights[i];
        mixed.space = mixed.space + c.space * w;
        mixed.colour = mixed.colour + c.colour * w;
        mixed.uv = mixed.uv + c.uv * w;
    }
    // The board position is the crossing GLU computed; the other fields come from the weights.
    mixed.board = GVector2(float(coords[0]), float(coords[1]));
    auto& made = static_cast<Tessellation*>(out)->made;
    made.push_back(mixed);
    *result = &made.back();
}

template <class F>
_GLUfuncptr callback(F* f) {
    return reinterpret_cast<_GLUfuncptr>(f);
}

}  // namespace

bool fansExactly(const std::vector<GVector2>& outline) {
    std::vector<GVector2> q;
    // A repeated position gives an edge of no length, which has no direction to turn from. The
    // loop after this one drops a closing corner equal to the first for the same reason.
    for (const GVector2& p : outline)
        if (q.empty() || q.back() != p) q.push_back(p);
    while (q.size() > 1 && q.back() == q.front()) q.pop_back();
    const size_t n = q.size();
    // Three distinct corners or fewer cannot have a notch.
    if (n < 4) return true;
    bool left = false, right = false;
    double turning = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const GVector2& prev = q[(i + n - 1) % n];
        const GVector2& at = q[i];
        const GVector2& next = q[(i + 1) % n];
        const double ax = double(at.x) - prev.x, ay = double(at.y) - prev.y;
        const double bx = double(next.x) - at.x, by = double(next.y) - at.y;
        // The sign tells the side of the turn; zero is a straight corner or a reversal.
        const double cross = ax * by - ay * bx;
        left = left || cross > 0.0;
        right = right || cross < 0.0;
        // The signed angle from one edge to the next. A square adds 4 · π/2 = 2π; a five-pointed
        // star drawn in one stroke adds 5 · 4π/5 = 4π, although its corners also turn one way. The
        // limit of 3π below lies between the two.
        turning += std::atan2(cross, ax * bx + ay * by);
    }
    if (left && right) return false;
    if (!left && !right) return true;  // all on one line
    return std::fabs(turning) < 3.0 * kPi;  // once round (2π), not twice (a star)
}

std::vector<RimCorner> insideTriangles(const std::vector<RimCorner>& rim) {
    Tessellation out;
    if (rim.size() < 3) return {};
    GLUtesselator* tess = gluNewTess();
    if (!tess) return {};
    // The _DATA forms hand each callback the pointer given to gluTessBeginPolygon, here the
    // Tessellation.
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, callback(onBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, callback(onEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, callback(onVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, callback(onEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, callback(onCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, callback(onError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // The outline lies in z = 0, so the normal is known and GLU need not work one out.
    gluTessNormal(tess, 0.0, 0.0, 1.0);
    // Sized before the loop and not resized afterwards: GLU keeps the coordinate and corner
    // pointers until gluTessEndPolygon, so neither this nor the rim may move before then.
    std::vector<std::array<GLdouble, 3>> at(rim.size());
    gluTessBeginPolygon(tess, &out);
    gluTessBeginContour(tess);
    for (size_t i = 0; i < rim.size(); ++i) {
        at[i] = {double(rim[i].board.x), double(rim[i].board.y), 0.0};
        gluTessVertex(tess, at[i].data(), const_cast<RimCorner*>(&rim[i]));
    }
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    if (out.triangles.size() % 3 != 0) return {};  // a refused outline (the error callback) draws nothing
    return out.triangles;
}

}  // namespace figcore_render
