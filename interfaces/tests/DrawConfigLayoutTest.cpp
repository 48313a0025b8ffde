#include <gtest/gtest.h>

#include <cstddef>

#include "interfaces/DrawConfig.h"

struct FieldCase {
    const char* field;
    size_t offset;
    size_t documented;
};

TEST(DrawConfigLayout, PenAndShapePartsAreTheRecordsLeadingWords) {
    const FieldCase cases[] = {
        {"pen.width", offsetof(tagDrawConfig, pen.width), 0},
        {"pen.colour", offsetof(tagDrawConfig, pen.colour), 4},
        {"pen.startCap", offsetof(tagDrawConfig, pen.startCap), 8},
        {"pen.endCap", offsetof(tagDrawConfig, pen.endCap), 12},
        {"pen.dashStyle", offsetof(tagDrawConfig, pen.dashStyle), 16},
        {"shape.width", offsetof(tagDrawConfig, shape.width), 20},
        {"shape.strokeColour", offsetof(tagDrawConfig, shape.strokeColour), 24},
        {"shape.startCap", offsetof(tagDrawConfig, shape.startCap), 28},
        {"shape.endCap", offsetof(tagDrawConfig, shape.endCap), 32},
        {"shape.dashStyle", offsetof(tagDrawConfig, shape.dashStyle), 36},
        {"shape.styleFill", offsetof(tagDrawConfig, shape.styleFill), 40},
        {"shape.reserved", offsetof(tagDrawConfig, shape.reserved), 44},
        {"shape.reservedColour", offsetof(tagDrawConfig, shape.reservedColour), 48},
        {"shape.styleFillColour", offsetof(tagDrawConfig, shape.styleFillColour), 52},
        {"eraserWidth", offsetof(tagDrawConfig, eraserWidth), 56},
    };
    for (const FieldCase& c : cases) EXPECT_EQ(c.offset, c.documented) << c.field;
    EXPECT_EQ(sizeof(tagPenStyle), 20u);
    EXPECT_EQ(sizeof(tagShapeStyle), 36u);
}
