#pragma once
// The kernel's wire models: a vertex (a 3D value, its 2D projection and an id; also a circle's cached
// outline), an edge joining two vertices and a face of corners with texture coordinates. A vertex's
// record is the 2D value (2 float32), then the 3D value (3 float32). Edges and faces own no vertex.
#include <numerant/Vector.h>
#include <oscore/Export.h>

#include <cstdio>
#include <vector>

class WB_EXPORT GPoint {
public:
    // Both values start at zero: a vertex written before it was placed stores zeros, not stack bytes.
    GPoint() : value3(0.0f, 0.0f, 0.0f), value2(0.0f, 0.0f), id(0) {}
    virtual ~GPoint();
    virtual int type() const { return 0; }
    virtual void load(std::FILE* stream);
    virtual void save(std::FILE* stream) const;
    virtual void writeFile(void* file, int version) const;
    virtual void readFile(void* file, int version);

    void setValue3(const GVector3& value) { value3 = value; }
    GVector3 getValue3() const { return value3; }
    void setValue2(const GVector2& value) { value2 = value; }
    GVector2 getValue2() const { return value2; }
    void setId(int value) { id = value; }
    int getId() const { return id; }
    // Both values, not the id.
    void deepCopy(GPoint* other) const {
        other->value3 = value3;
        other->value2 = value2;
    }

private:
    GVector3 value3;
    GVector2 value2;
    int id;
};

class WB_EXPORT GLine {
public:
    GLine() = default;
    GLine(GPoint* first, GPoint* second) : point1(first), point2(second) {}
    void setPoint1(GPoint* point) { point1 = point; }
    GPoint* getPoint1() const { return point1; }
    void setPoint2(GPoint* point) { point2 = point; }
    GPoint* getPoint2() const { return point2; }

private:
    GPoint* point1 = nullptr;
    GPoint* point2 = nullptr;
};

struct WB_EXPORT GPlane {
    std::vector<GPoint*> points;  // the corners in order
    std::vector<GVector2> uvs;    // a texture coordinate per corner
};
