#pragma once
// A reusable placement: a 4x4 matrix in row-vector form (rows 0-2 the rotation, row 3 the translation)
// and a per-axis scale kept apart from it. Stored as 76 bytes: 16 float32 row by row, then the scale.
#include <numerant/Matrix4.h>

#include <cstdio>

class WB_EXPORT GMoved {
public:
    GMoved();
    GMoved(const GMoved& other) = default;
    GMoved& operator=(const GMoved& other) = default;

    virtual ~GMoved();
    virtual void rotate(const GVector3& axis, float angle, bool local);
    virtual void rotatePoint(const GVector3& centre, const GVector3& axis, float angle, bool turnFirst);
    virtual void circleRotate(const GVector3& a, const GVector3& b, float angle);
    virtual void translate(const GVector3& offset, bool local);
    virtual void scale(float factor);
    virtual void scaleX(float factor);
    virtual void scaleY(float factor);
    virtual void scaleZ(float factor);
    virtual GMatrix4X4& getMatrix();
    virtual GVector3& getScale();
    virtual void load(FILE* file);
    virtual void save(FILE* file);
    virtual void writeFile(void* file, int version);
    virtual void readFile(void* file, int version);

    void makeIndentity();
    void rotate(float angle, const GVector3& axis, bool transformAxis);
    void rotate(float angle, const GVector3& axis, const GVector3& centre, bool transformAxis);

protected:
    GMatrix4X4 matrix;
    GVector3 scaleFactors;
};
