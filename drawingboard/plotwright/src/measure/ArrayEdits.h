#pragma once
// What the counting-array panels write back into their figure on OK, and the grid's second parameter
// pick. A parameter text picked for a figure that already follows one is ignored: a binding is never
// replaced. No undo snapshot is taken.
#include <figcore/GShape.h>

class GSArrayCircle;
class GSArrayGraph;
class GSArrayGrid;
class GSCalTxt;
class GShapeMgr;

namespace plotwright {

inline constexpr int kArrayCountMin = 1;
inline constexpr int kArrayCountMax = 20000;
inline constexpr const char* kPickValueTextMessage = "请选中一个参数或测量值!";

struct ArrayGraphValues {
    int count = 100;
    int elementSize = 50;
    int elementGap = 25;
    bool recolour = false;
    GVector3 colour{1.0f, 1.0f, 0.0f};
    bool refill = false;
    int outline = 0;
    int shape = 0;
    int fill = 0;
    GSCalTxt* parameter = nullptr;
};

// False (nothing changed) for a count outside 1..20000.
WB_EXPORT bool applyArrayGraph(GSArrayGraph* figure, const ArrayGraphValues& v);

struct ArrayPieValues {
    int count = 4;
    GVector3 lineColour{0.0f, 0.0f, 0.0f};
    bool refill = false;
    int fill = 0;
    GSCalTxt* parameter = nullptr;
};
WB_EXPORT void applyArrayPie(GSArrayCircle* figure, const ArrayPieValues& v);

struct ArrayGridValues {
    int first = 1;
    int second = 1;
    GVector3 lineColour{0.0f, 0.0f, 0.0f};
    bool refill = false;
    int fill = 0;
    GSCalTxt* firstParameter = nullptr;
    GSCalTxt* secondParameter = nullptr;
};
WB_EXPORT void applyArrayGrid(GSArrayGrid* figure, const ArrayGridValues& v);

// The first selected parameter text, expression text or measurement label (the message null); null and
// the message when there is none.
WB_EXPORT GSCalTxt* pickValueText(GShapeMgr& page, const char** message);

}  // namespace plotwright
