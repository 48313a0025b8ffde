// Kind 93: the fraction circle.
#include <numerant/Distance.h>
#include <osgl/Wgl.h>

#include <algorithm>
#include <cmath>

#include "ArrayKit.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/Points.h"

namespace {

constexpr int kSteps = 180;  // per sector

GSPoint* pointOf(GShape* figure) {
    return figure && figure->maintype() == 1 ? dynamic_cast<GSPoint*>(figure) : nullptr;
}

GSPoint* readPoint(void* file, std::list<GShape*>& figures) {
    int32_t id = 0;
    if (!figstream::readInt(file, id) || id == 0) return nullptr;
    return pointOf(GShape::findShape(id, figures));
}

}  // namespace

template <class Visit>
bool GSArrayCircle::walk(Visit visit) const {
    const int n = std::min<long long>(arrayValue, static_cast<long long>(littleList.size()));
    if (!point1 || !point2 || n <= 0) return false;
    const GVector2 c = point1->getCoord2();
    const float a = (6.283185f / float(arrayValue)) * 0.0055555557f;
    const float ca = std::cos(a), sa = std::sin(a);
    const auto turned = [ca, sa](const GVector2& d) { return GVector2(d.x * ca + d.y * sa, -d.x * sa + d.y * ca); };
    GVector2 d = point2->getCoord2() - c;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < kSteps; ++j) {
            const GVector2 next = turned(d);
            if (visit(k, j, c, c + d, c + next)) return true;
            d = next;
        }
    return true;
}

void GSArrayCircle::setArrayValue(int n) {
    arrayValue = n;
    figcore_arrays::grow(littleList, n, GSArrayElement{});
}

void GSArrayCircle::render() const {
    if (!show) return;
    glLineWidth(float(lineWide));
    const auto sectors = [this](bool outline) {
        walk([&](int k, int j, const GVector2& c, const GVector2& p, const GVector2&) {
            const GSArrayElement& e = *littleList[size_t(k)];
            if (j == 0) {
                const bool filled = !outline && (e.selected || e.filType);
                if (outline)
                    glColor4f(colour.x, colour.y, colour.z, 1.0f);
                else if (e.selected)
                    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
                else
                    glColor4f(e.colour.x, e.colour.y, e.colour.z, 1.0f);
                glBegin(filled ? GL_TRIANGLE_FAN : GL_LINE_LOOP);
                glVertex2f(c.x, c.y);
            }
            glVertex2f(p.x, p.y);
            if (j == kSteps - 1) glEnd();
            return false;
        });
    };
    sectors(false);
    sectors(true);
}

int GSArrayCircle::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    const GVector2 at(float(pt.x), float(pt.y));
    int code = 0;
    walk([&](int k, int, const GVector2& c, const GVector2& p, const GVector2& next) {
        if (PointinTriangle2(c, p, next, at)) code = 10 + k;
        return code != 0;
    });
    return code;
}

void GSArrayCircle::change(const GVector2& delta, int) {
    if (!enableChanged) return;
    if (point1) point1->change(delta, 9);
    if (point2) point2->change(delta, 9);
    setEnableChanged(false);
}

void GSArrayCircle::deleteParentRelating(GShape* parent) {
    GShape::deleteParentRelating(parent);
    if (parent == paramPtr) paramPtr = nullptr;
    if (parent == point1) point1 = nullptr;
    if (parent == point2) point2 = nullptr;
}

void GSArrayCircle::setSelected(bool flag, int code) {
    selected = flag;
    selected = figcore_arrays::select(littleList, flag, code);
}

void GSArrayCircle::setRealSelected(int code) {
    if (figcore_arrays::selectOne(littleList, code)) selected = true;
}

void GSArrayCircle::setFilType(int t) {
    figcore_arrays::fillSelected(littleList, t);
}

void GSArrayCircle::setColor(const GVector3& c) {
    figcore_arrays::colourSelected(littleList, c);
}

void GSArrayCircle::calSelfPoint() {
    if (paramPtr) setArrayValue(figcore::arrayCount(paramPtr));
}

void GSArrayCircle::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    figstream::writeInt(file, arrayValue);
    figstream::writeInt(file, lineWide);
    figcore_arrays::writeElements(file, littleList, false);
}

void GSArrayCircle::readFile(void* file, int version) {
    GShape::readFile(file, version);
    int32_t count = 0, width = 0;
    if (!figstream::readInt(file, count) || !figstream::readInt(file, width)) return;
    arrayValue = count, lineWide = width;
    figcore_arrays::readElements(file, littleList, false);
}

void GSArrayCircle::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
    for (const GShape* f : {static_cast<const GShape*>(paramPtr), static_cast<const GShape*>(point1),
                            static_cast<const GShape*>(point2)})
        figstream::writeInt(file, figcore_arrays::idOf(f));
}

void GSArrayCircle::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    paramPtr = figcore_arrays::readText(file, figures);
    figcore_arrays::bind(paramPtr, this);
    point1 = readPoint(file, figures);
    figcore_arrays::bind(point1, this);
    point2 = readPoint(file, figures);
    figcore_arrays::bind(point2, this);
}

GShape* GSArrayCircle::clone() const {
    auto* copy = new GSArrayCircle;
    deepCopy(copy);
    return copy;
}

void GSArrayCircle::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* a = dynamic_cast<GSArrayCircle*>(target);
    if (!a) return;
    a->littleList = figcore_arrays::copied(littleList);
    a->arrayValue = arrayValue;
    a->lineWide = lineWide;
}

GShape* GSArrayCircle::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::setRelating(clones);
    auto* a = dynamic_cast<GSArrayCircle*>(copy);
    if (!a) return copy;
    if (paramPtr) a->paramPtr = figcore_arrays::textOf(findShape(paramPtr->getId(), clones));
    if (point2) a->point2 = pointOf(findShape(point2->getId(), clones));
    if (point1) a->point1 = pointOf(findShape(point1->getId(), clones));
    for (GShape* f : {static_cast<GShape*>(a->paramPtr), static_cast<GShape*>(a->point1),
                      static_cast<GShape*>(a->point2)})
        figcore_arrays::bind(f, a);
    return copy;
}

void GSArrayCircle::pushMember(std::list<GShape*>& out, bool withHost) {
    GShape::pushMember(out, withHost);
    for (GShape* f : {static_cast<GShape*>(paramPtr), static_cast<GShape*>(point1), static_cast<GShape*>(point2)})
        if (f) f->pushMember(out, withHost);
}
