// Showing and hiding figures by category, and the labels of points.
#include <algorithm>
#include <string>

#include <figcore/Annotations.h>
#include <figcore/Points.h>

#include "PageCommands.h"

namespace plotwright {

namespace {

GSText* labelOf(GShape* figure) {
    auto* point = figure->maintype() == kPoints ? dynamic_cast<GSPoint*>(figure) : nullptr;
    return point ? point->getLabel() : nullptr;
}

}  // namespace

void showCategory(GShapeMgr& page, int category) {
    for (GShape* figure : page.getShapeList())
        if (figure->maintype() == category) figure->setShow(true);
}

void showAll(GShapeMgr& page) {
    for (GShape* figure : page.getShapeList()) figure->setShow(true);
}

void showFigures(const std::list<GShape*>& figures) {
    for (GShape* figure : figures) figure->setShow(true);
}

void hideSelected(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        figure->setShow(false);
        if (GSText* label = labelOf(figure)) label->setShow(false);
    }
}

void hideSelectedOfCategory(GShapeMgr& page, int category) {
    for (GShape* figure : selectedFigures(page))
        if (figure->maintype() == category) figure->setShow(false);
}

void hideSelectedLabels(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        if (figure->type() == 3) figure->setShow(false);
        if (GSText* label = labelOf(figure)) label->setShow(false);
    }
}

std::vector<GSPoint*> showOrListUnlabelled(GShapeMgr& page) {
    std::vector<GSPoint*> unlabelled;
    for (GShape* figure : selectedFigures(page)) {
        auto* point = figure->maintype() == kPoints ? dynamic_cast<GSPoint*>(figure) : nullptr;
        if (!point) continue;
        if (point->getLabel()) point->getLabel()->setShow(true);
        else unlabelled.push_back(point);
    }
    return unlabelled;
}

void deleteSelectedLabels(GShapeMgr& page) {
    std::vector<GShape*> doomed;
    for (GShape* figure : selectedFigures(page)) {
        GShape* text = figure->maintype() == kTexts ? figure : labelOf(figure);
        if (text && std::find(doomed.begin(), doomed.end(), text) == doomed.end()) doomed.push_back(text);
    }
    for (GShape* text : doomed) page.deleteShape(text);
}

void subscriptSelectedLabels(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        GSText* text = figure->type() == 3 ? dynamic_cast<GSText*>(figure) : labelOf(figure);
        if (!text) continue;
        text->setText((std::string(text->getNormalText()) + "#1").c_str());
        text->setFont(text->getFont());
    }
}

}  // namespace plotwright
