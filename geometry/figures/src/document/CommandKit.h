#pragma once
// What the document's commands share: the selection filtered in list order, figures made through the
// factory, the wiring of a new figure to its parents, the host rule, labels and new segments.
#include <initializer_list>
#include <vector>

#include "figcore/Annotations.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"
#include "figcore/Points.h"

namespace figcommand {

template <class Pred>
std::vector<GShape*> selectedWhere(GShapeMgr& document, Pred pred) {
    std::vector<GShape*> out;
    for (GShape* figure : document.getShapeList())
        if (figure->getSelected() && pred(figure)) out.push_back(figure);
    return out;
}

// The selected figures that pass `pred` and are of class T.
template <class T, class Pred>
std::vector<T*> selectedAs(GShapeMgr& document, Pred pred) {
    std::vector<T*> out;
    for (GShape* figure : selectedWhere(document, pred))
        if (auto* typed = dynamic_cast<T*>(figure)) out.push_back(typed);
    return out;
}

// A new figure of kind `kind` from the factory.
template <class T>
T* make(int kind) {
    if (auto* figure = dynamic_cast<T*>(GShape::createShape(kind))) return figure;
    return new T;
}

// The figure becomes a dependent of each parent.
inline void dependOn(GShape* figure, std::initializer_list<GShape*> parents) {
    for (GShape* parent : parents)
        if (parent) parent->addRelatingShape(figure);
}

// The host rule: a figure built from a solid's figure joins that solid as an auxiliary member.
inline void takeHost(const GShape* from, GShape* made) {
    GShape* solid = from ? from->getHost() : nullptr;
    if (!solid || !made) return;
    made->setHost(solid);
    solid->addRelatingShape(made);
    made->setFuZu(true);
}

// Appends the point, then its new label: letter number `letter` below and right of the point.
inline void append(GShapeMgr& document, GSPoint* point, int letter) {
    document.addShape(point, false);
    figcore::giveLabel(point, document.getHDC(), letter);
    if (point->getLabel()) document.addShape(point->getLabel(), false);
}

inline GSSegLine* newSegment(GShapeMgr& document, GSPoint* a, GSPoint* b, int kind) {
    auto* line = make<GSSegLine>(17);
    line->setPoint1(a);
    line->setPoint2(b);
    line->setSegLineType(kind);
    dependOn(line, {a, b});
    document.addShape(line, false);
    line->updateData();
    return line;
}

// One of the first kind with every one of the second, else one of the second with every one of the
// first; several of both make nothing.
template <class A, class B, class Pair>
void pairOneWithEvery(const std::vector<A*>& as, const std::vector<B*>& bs, Pair pair) {
    if (as.size() == 1)
        for (B* b : bs) pair(as.front(), b);
    else if (bs.size() == 1)
        for (A* a : as) pair(a, bs.front());
}

}  // namespace figcommand
