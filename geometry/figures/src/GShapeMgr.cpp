#include "figcore/GShapeMgr.h"

#include "RelationWalk.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GRedoUndo.h"
#include "figcore/GSBackRgn.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"

using namespace figcore_detail;

GShapeMgr::GShapeMgr()
    : backRgn(new GSBackRgn),
      undoRedo(nullptr),
      axisPoint0(nullptr),
      axisLine0(nullptr),
      tmpSnakePoint(nullptr),
      animationRate(1.0f),
      backColor(1.0f, 1.0f, 1.0f) {
    backRgn->setShow(false);
    undoRedo = new GRedoUndo(this);
}

GShapeMgr::~GShapeMgr() {
    delete undoRedo;
    clear();
    delete backRgn;
}

void GShapeMgr::addShape(GShape* figure, bool withParts) {
    if (!figure) return;
    if (withParts && figure->maintype() == 4) {
        for (GShape* part : figure->getRelatingList()) {
            auto* point = part->maintype() == 1 ? dynamic_cast<GSPoint*>(part) : nullptr;
            if (point && point->getLabel()) shapes.push_back(point->getLabel());
            shapes.push_back(part);
        }
    }
    shapes.push_back(figure);
}

void GShapeMgr::forget(GShape* figure) {
    if (figure == axisPoint0) axisPoint0 = nullptr;
    if (figure == axisLine0) axisLine0 = nullptr;
}

void GShapeMgr::deleteShape(GShape* figure) {
    auto it = std::find(shapes.begin(), shapes.end(), figure);
    if (it == shapes.end()) return;
    shapes.erase(it);
    forget(figure);
    delete figure;
}

void GShapeMgr::deleteSeleted() {
    std::list<GShape*> gathered;
    for (GShape* figure : shapes) {
        if (!figure->getSelected()) continue;
        if (!contains(gathered, figure)) gathered.push_back(figure);
        figure->getSelectedRelatingShape(gathered);
    }
    // A figure deleted earlier may have been the only one naming a later one: look each up again.
    for (GShape* figure : gathered) deleteShape(figure);
}

void GShapeMgr::clear() {
    std::list<GShape*> figures = std::move(shapes);
    shapes.clear();
    for (GShape* figure : figures) delete figure;
}

void GShapeMgr::writeFile(void* file, int version) {
    for (int i = 0; i < 3; ++i) figstream::writeFloat(file, backColor[i]);
    figstream::writeInt(file, int32_t(shapes.size()));
    figcore::numberFigures(shapes);
    for (GShape* figure : shapes) {
        figstream::writeInt(file, figure->type());
        figure->writeFile(file, version);
    }
    for (GShape* figure : shapes) figure->saveRelating(file, version);
}

bool GShapeMgr::readFile(void* file, int version) {
    for (int i = 0; i < 3; ++i) figstream::readFloat(file, backColor[i]);
    int32_t count = 0;
    figstream::readCount(file, count, 4);
    std::list<GShape*> figures;
    for (int32_t i = 0; i < count && !figstream::failed(file); ++i) {
        int32_t kind = 0;
        if (!figstream::readInt(file, kind)) break;
        GShape* figure = GShape::createShape(kind);
        if (!figure) {  // records carry no length: nothing after an unknown kind can be found
            figstream::markFailed(file);
            break;
        }
        figure->readFile(file, version);
        if (figstream::failed(file)) {  // a record cut short is not a figure
            delete figure;
            break;
        }
        figures.push_back(figure);
    }
    {
        figcore::IdIndexScope index(figures);
        for (GShape* figure : figures)
            if (!figstream::failed(file)) figure->loadRelating(file, figures, version);
    }
    const bool complete = !figstream::failed(file);
    for (GShape* figure : figures) shapes.push_back(figure);
    for (GShape* figure : figures) figure->updateData();
    return complete;
}

GShape* GShapeMgr::getSnakePt() const {
    for (GShape* figure : shapes)
        if (figure->maintype() == 1 && figure->getSnake()) return figure;
    return nullptr;
}

GSBackRgn* GShapeMgr::Change_Cursor_BackRgn(const POINT& pt, GObj2DInPoint* hit, int& handle) {
    const int found = backRgn->InPoint(pt, hit, 5.0f);
    if (found == 0) return nullptr;
    handle = found;
    backRgn->loadCursor(nullptr, handle);
    return backRgn;
}
