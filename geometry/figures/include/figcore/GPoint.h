#pragma once
// A vertex of the kernel's wire models and of a circle's cached outline: a 3D value, its 2D projection
// and an id. Its record is the 2D value (2 float32), then the 3D value (3 float32).
#include <numerant/Vector.h>
#include <oscore/Export.h>

#include <cstdio>

class WB_EXPORT GPoint {
public:
    GPoint() : id(0) {}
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
