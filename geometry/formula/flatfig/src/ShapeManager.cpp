/*
 * Keeps an ordered list of owned shapes and carries out drawing, picking, moving, deleting,
 * copying and streaming over it. Shapes enter at the back through addShape, so drawing runs oldest
 * first and picking searches newest first. The selection lives in the shapes themselves:
 * clearSelect and selectWithinRect set it, change and deleteSeleted act on it. writeFile and
 * readFile share one layout, a count followed by that many entries.
 */
#include <oscore/FileHandle.h>

#include <algorithm>
#include <cfloat>
#include <vector>

#include "StreamIo.h"
#include "flatfig/KShapeManager.h"

namespace {
constexpr float kPickTolerance = 5.0f;
constexpr int64_t kEntryIdBytes = 4;  // the least an entry takes
}  // namespace

KShapeManager::~KShapeManager() { clear(); }

// Takes ownership: clear and deleteShape delete the pointer, so it must come from new and be added
// only once.
void KShapeManager::addShape(KShape* shape, bool) { shapeList.push_back(shape); }

void KShapeManager::clear() {
    for (KShape* shape : shapeList) delete shape;
    shapeList.clear();
}

void KShapeManager::draw(const HDC& hdc) const {
    for (const KShape* shape : shapeList) shape->draw(hdc);
}

void KShapeManager::getSize(GVector2& minimum, GVector2& maximum) const {
    // Inverted start values let the first shape set both corners; an empty list leaves them
    // inverted, minimum above maximum.
    minimum = GVector2(FLT_MAX, FLT_MAX);
    maximum = GVector2(-FLT_MAX, -FLT_MAX);
    for (const KShape* shape : shapeList) {
        const RECT r = shape->getRect();
        minimum = GVector2(std::min(minimum.x, float(r.left)), std::min(minimum.y, float(r.top)));
        maximum = GVector2(std::max(maximum.x, float(r.right)), std::max(maximum.y, float(r.bottom)));
    }
}

void KShapeManager::changePos(const GVector2& offset) {
    for (KShape* shape : shapeList) shape->change(offset, 9);
}

KShape* KShapeManager::Change_Cursor(const POINT& point, int& hit) const {
    // After a miss hit is 0, but with an empty list it is not written at all.
    for (auto it = shapeList.rbegin(); it != shapeList.rend(); ++it) {
        hit = (*it)->InPoint(point, kPickTolerance);
        if (hit != 0) {
            (*it)->loadCursor(nullptr, hit);
            return *it;
        }
    }
    return nullptr;
}

void KShapeManager::clearSelect() {
    for (KShape* shape : shapeList) shape->setSelected(false);
}

void KShapeManager::change(const POINT& from, const POINT& to, int hit) {
    const GVector2 offset(float(to.x - from.x), float(to.y - from.y));
    for (KShape* shape : shapeList) {
        if (shape->getSelected()) shape->change(offset, hit);
    }
}

bool KShapeManager::selectWithinRect(const RECT& rect) {
    bool any = false;
    for (KShape* shape : shapeList) {
        if (shape->IntersectRect(rect)) {
            shape->setSelected(true);
            any = true;
        }
    }
    return any;
}

void KShapeManager::deleteSeleted() {
    // deleteShape erases from shapeList, which would invalidate a loop still running over it, so
    // the selected shapes are collected first.
    std::vector<KShape*> chosen;
    for (KShape* shape : shapeList) {
        if (shape->getSelected()) chosen.push_back(shape);
    }
    for (KShape* shape : chosen) deleteShape(shape);
}

void KShapeManager::deleteShape(KShape* shape) {
    auto it = std::find(shapeList.begin(), shapeList.end(), shape);
    if (it == shapeList.end()) return;
    shapeList.erase(it);
    delete shape;
}

void KShapeManager::deepCopy(KShapeManager* target) const {
    for (const KShape* shape : shapeList) target->addShape(shape->clone());
}

void KShapeManager::writeFile(void* file, int version) {
    flatfig::WriteInt(file, int32_t(shapeList.size()));
    for (KShape* shape : shapeList) flatfig::WriteEntry(file, *shape, version);
}

void KShapeManager::readFile(void* file, int version) {
    int32_t count = 0;
    if (!flatfig::ReadInt(file, count) || count <= 0) return;
    // Each entry takes at least its 4-byte id, so with 40 bytes left a count of 11 is refused
    // before any shape is created.
    if (count > flatfig::BytesLeft(file) / kEntryIdBytes) return flatfig::Fail(file);
    for (int32_t i = 0; i < count; ++i) {
        KShape* shape = flatfig::ReadEntry(file, version);
        // Entries read before the failing one stay in the list.
        if (!shape) return;
        addShape(shape);
    }
}
