/*
 * Stores a point's 2D and 3D coordinates in two ways: as one raw block of five floats through a C
 * stream, or float by float through figstream. Both use the order x, y, then x, y, z, which reader
 * and writer must share.
 */
#include "figcore/GPoint.h"

#include "figcore/FigureStream.h"

GPoint::~GPoint() = default;

void GPoint::load(std::FILE* stream) {
    float v[5];
    // A short read leaves both values untouched, since they are assigned only after all five
    // floats arrive.
    if (std::fread(v, sizeof(float), 5, stream) != 5) return;
    value2 = GVector2(v[0], v[1]);
    value3 = GVector3(v[2], v[3], v[4]);
}

void GPoint::save(std::FILE* stream) const {
    const float v[5] = {value2.x, value2.y, value3.x, value3.y, value3.z};
    std::fwrite(v, sizeof(float), 5, stream);
}

void GPoint::writeFile(void* file, int) const {
    for (int i = 0; i < 2; ++i) figstream::writeFloat(file, value2[i]);
    for (int i = 0; i < 3; ++i) figstream::writeFloat(file, value3[i]);
}

void GPoint::readFile(void* file, int) {
    for (int i = 0; i < 2; ++i) figstream::readFloat(file, value2[i]);
    for (int i = 0; i < 3; ++i) figstream::readFloat(file, value3[i]);
}
