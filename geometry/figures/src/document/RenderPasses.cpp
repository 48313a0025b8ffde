// The document's render passes: each a fixed number of walks over the list in list order, one group of
// figures per walk, so that within a group later figures lie over earlier ones.
#include <initializer_list>
#include <osgl/Wgl.h>

#include "figcore/Annotations.h"
#include "figcore/BoxMesh.h"
#include "figcore/GS3DMesh.h"
#include "figcore/GSAxis.h"
#include "figcore/GSBackRgn.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Inequalities.h"
#include "figcore/Lines.h"
#include "figcore/Marks.h"
#include "figcore/Planes.h"
#include "figcore/Points.h"
#include "figcore/Turning.h"

namespace {

thread_local const GPaintFilter* t_paintFilter = nullptr;

using Shapes = std::list<GShape*>;

template <class Visit>
void walk(const Shapes& shapes, bool overlayOnly, Visit visit) {
    for (GShape* figure : shapes)
        if ((!overlayOnly || figure->getShowWeiType() <= 0) && GPaintFilter::keeps(figure)) visit(figure);
}

void dashes() {
    glLineStipple(8, 0x5555);
}

// A model mesh in every pass: its outline, line width 1 whether selected or not.
void drawModel(const GShape* figure) {
    if (figure->type() != 40) return;
    const auto* model = dynamic_cast<const GS3DMesh*>(figure);
    if (!model) return;
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(1);
    model->renderPP();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void drawPlane(const GShape* figure, const GVector3& back, bool lock) {
    if (figure->maintype() != 3) return;
    if (const auto* plane = dynamic_cast<const GSPlane*>(figure)) plane->render_ColorLock(back, lock);
}

void drawSurface(const GShape* figure, const GVector3& back, bool lock) {
    if (figure->type() != 41) return;
    if (const auto* surface = dynamic_cast<const GSTurningMesh*>(figure)) surface->render_ColorLock(back, lock);
}

// Planes, then surfaces of revolution, then model meshes: three walks, or one for the overlay.
void drawFaces(const Shapes& shapes, const GVector3& back, bool lock, bool overlayOnly) {
    if (overlayOnly) {
        walk(shapes, true, [&](GShape* f) { drawPlane(f, back, lock), drawSurface(f, back, lock), drawModel(f); });
        return;
    }
    walk(shapes, false, [&](GShape* f) { drawPlane(f, back, lock); });
    walk(shapes, false, [&](GShape* f) { drawSurface(f, back, lock); });
    walk(shapes, false, [&](GShape* f) { drawModel(f); });
}

// The angle-mark planes of the arc and perpendicular marks, then of inequality regions.
void drawMarkPlanes(const Shapes& shapes, bool overlayOnly) {
    walk(shapes, overlayOnly, [](GShape* f) {
        if (f->type() != 23 && f->type() != 24) return;
        if (const auto* mark = dynamic_cast<const GSFlagLine*>(f)) mark->renderFlagPlane();
    });
    walk(shapes, overlayOnly, [](GShape* f) {
        if (f->type() != 90) return;
        if (const auto* region = dynamic_cast<const GSIneShape*>(f)) region->renderFlagPlane();
    });
}

// Lines and curves dashed when their line type is 1; a line-kind figure with no line type is solid.
void drawLinesByType(const Shapes& shapes, bool overlayOnly) {
    dashes();
    walk(shapes, overlayOnly, [](GShape* f) {
        if (f->maintype() != 2) return;
        const auto* line = dynamic_cast<const GSLine*>(f);
        if (line && line->getLineType() == 1)
            glEnable(GL_LINE_STIPPLE);
        else
            glDisable(GL_LINE_STIPPLE);
        f->render();
    });
    glDisable(GL_LINE_STIPPLE);
}

template <class Pred>
void renderWhere(const Shapes& shapes, bool overlayOnly, Pred pred) {
    walk(shapes, overlayOnly, [&](GShape* f) {
        if (pred(f)) f->render();
    });
}

bool isKind(const GShape* f, int maintype) {
    return f->maintype() == maintype;
}

// Every block of grid cubes (type 38) draws itself with its board pass.
void drawGridCubes(const Shapes& shapes, bool overlayOnly) {
    walk(shapes, overlayOnly, [](GShape* f) {
        if (f->type() != 38) return;
        if (const auto* block = dynamic_cast<const GSBoxMesh*>(f)) block->renderMesh();
    });
}

// Display style 0, or the perspective scene's overlay of the figures not moved to 3D.
void selfSet(const Shapes& shapes, const GVector3& back, bool overlayOnly) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    drawFaces(shapes, back, false, overlayOnly);
    glDisable(GL_DEPTH_TEST);
    drawMarkPlanes(shapes, overlayOnly);
    glEnable(GL_BLEND);
    renderWhere(shapes, overlayOnly, [](const GShape* f) { return isKind(f, 8) && !f->isGrid(); });
    drawLinesByType(shapes, overlayOnly);
    renderWhere(shapes, overlayOnly, [](const GShape* f) { return isKind(f, 1); });
    walk(shapes, overlayOnly, [](GShape* f) { f->renderLabel(); });
    renderWhere(shapes, overlayOnly, [](const GShape* f) { return isKind(f, 6); });
    drawGridCubes(shapes, overlayOnly);
}

// The snapping point, the drag handle and the background region, last.
void drawBuiltIns(std::initializer_list<const GShape*> builtIns) {
    for (const GShape* figure : builtIns)
        if (figure) figure->render();
}

}  // namespace

GPaintFilter::GPaintFilter(std::function<bool(const GShape*)> keep) : keep_(std::move(keep)), outer_(t_paintFilter) {
    t_paintFilter = this;
}

GPaintFilter::~GPaintFilter() {
    t_paintFilter = outer_;
}

bool GPaintFilter::keeps(const GShape* figure) {
    return !t_paintFilter || t_paintFilter->keep_(figure);
}

void GShapeMgr::render2D(int showType) const {
    switch (showType) {
    case 0: return renderSelfSet();
    case 1: return renderVirtualReal();
    case 2: return renderKeepOut();
    default: return;
    }
}

void GShapeMgr::renderSelfSet() const {
    selfSet(shapes, backColor, false);
    drawBuiltIns({tmpSnakePoint, axis, backRgn});
}

void GShapeMgr::renderVirtualReal() const {
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    drawFaces(shapes, backColor, false, false);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LINE_STIPPLE);
    glEnable(GL_BLEND);
    renderWhere(shapes, false, [](const GShape* f) { return isKind(f, 2); });
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    drawMarkPlanes(shapes, false);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_STIPPLE);
    dashes();
    // The parts hidden behind faces, dashed; axis lines only ever solid.
    renderWhere(shapes, false, [](const GShape* f) { return isKind(f, 2) && f->type() != 70; });
    glDisable(GL_LINE_STIPPLE);
    renderWhere(shapes, false, [](const GShape* f) { return isKind(f, 6); });
    glDisable(GL_DEPTH_TEST);
    renderWhere(shapes, false, [](const GShape* f) { return !f->isGrid() && (isKind(f, 8) || f->type() == 66); });
    renderWhere(shapes, false, [](const GShape* f) { return isKind(f, 1); });
    walk(shapes, false, [](GShape* f) { f->renderLabel(); });
    drawGridCubes(shapes, false);
    drawBuiltIns({tmpSnakePoint, axis, backRgn});
}

void GShapeMgr::renderKeepOut() const {
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    drawFaces(shapes, backColor, true, false);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    renderWhere(shapes, false, [](const GShape* f) { return isKind(f, 2) || isKind(f, 1); });
    walk(shapes, false, [](GShape* f) { f->renderLabel(); });
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_DEPTH_TEST);
    renderWhere(shapes, false, [](const GShape* f) { return isKind(f, 8) && !f->isGrid(); });
    drawGridCubes(shapes, false);
    drawBuiltIns({tmpSnakePoint, axis, backRgn});
}

void GShapeMgr::render2DImage() const {
    renderWhere(shapes, false, [](const GShape* f) { return f->type() == 60 || f->type() == 82; });
}

void GShapeMgr::renderSpoor() const {
    if (spoor) spoor->render();
}

void GShapeMgr::renderGrid() const {
    renderWhere(shapes, false, [](const GShape* f) { return f->isGrid(); });
}

void GShapeMgr::renderTarnwick3D() const {
    walk(shapes, false, [](GShape* f) {
        if (f->getShowWeiType() != 0) f->render3D(2);
    });
}

void GShapeMgr::renderTarnwick2D() const {
    selfSet(shapes, backColor, true);
}
