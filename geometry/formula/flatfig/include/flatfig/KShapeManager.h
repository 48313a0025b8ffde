#pragma once
// One formula: the shapes it owns in drawing order (the last lies on top), picking, selection, moves,
// copies and the container stream (a count, then each shape's kind id and record).
#include <list>

#include "flatfig/KShape.h"

class WB_EXPORT KShapeManager {
public:
    KShapeManager() = default;
    KShapeManager(const KShapeManager&) = delete;
    KShapeManager& operator=(const KShapeManager&) = delete;
    virtual ~KShapeManager();

    void addShape(KShape* shape, bool unused = true);
    void clear();
    void draw(const HDC& hdc) const;
    void getSize(GVector2& minimum, GVector2& maximum) const;
    void changePos(const GVector2& offset);
    KShape* Change_Cursor(const POINT& point, int& hit) const;
    void clearSelect();
    void change(const POINT& from, const POINT& to, int hit);
    bool selectWithinRect(const RECT& rect);
    void deleteSeleted();
    void deleteShape(KShape* shape);
    void deepCopy(KShapeManager* target) const;
    std::list<KShape*>& getShapeList() { return shapeList; }
    // Writes the container stream.
    void writeFile(void* file, int version);
    // Appends the shapes of a container stream. A stream that breaks the format (an unknown kind id, a
    // count larger than the bytes left, holders nested too deep, a record cut short) ends reading: the
    // shapes read before stay, the broken one is dropped, and the handle is marked failed.
    void readFile(void* file, int version);

private:
    std::list<KShape*> shapeList;
};
