/*
 * Writes a dialog's values into counting-array figures and finds the selected text that can drive
 * one of their parameters. The three apply functions follow one pattern: the look is set first,
 * then the count or size, and last a picked text is bound through bindOnce, which both stores the
 * text in the figure and registers the figure with the text.
 */
#include "measure/ArrayEdits.h"

#include <figcore/Annotations.h>
#include <figcore/Arrays.h>
#include <figcore/GShapeMgr.h>

namespace plotwright {
namespace {

// Binds the text when the slot is empty; the text lists the figure as its dependent.
void bindOnce(GShape* figure, GSCalTxt* current, GSCalTxt* picked, void (*set)(GShape*, GSCalTxt*)) {
    if (!picked || current) return;
    set(figure, picked);
    picked->addRelatingShape(figure);
}

}  // namespace

bool applyArrayGraph(GSArrayGraph* figure, const ArrayGraphValues& v) {
    // The count is tested before the figure, so 0 or 20001 gives false even when there is no
    // figure, while a valid count without a figure gives true.
    if (v.count < kArrayCountMin || v.count > kArrayCountMax) return false;
    if (!figure) return true;
    figure->setEleSize(float(v.elementSize));
    figure->setAffectSize(float(v.elementGap));
    if (v.recolour) figure->setColor(v.colour);
    if (v.refill) figure->setFilType(v.fill);
    // The layout follows the outline and shape: set them before the elements are laid out again.
    figure->setBianNum(v.outline);
    figure->setGraphType(v.shape);
    figure->setArrayValue(v.count);
    bindOnce(figure, figure->getParamPtr(), v.parameter,
             [](GShape* f, GSCalTxt* t) { static_cast<GSArrayGraph*>(f)->setParamPtr(t); });
    return true;
}

void applyArrayPie(GSArrayCircle* figure, const ArrayPieValues& v) {
    if (!figure) return;
    figure->setLineColor(v.lineColour);
    if (v.refill) figure->setFilType(v.fill);
    figure->setArrayValue(v.count);
    bindOnce(figure, figure->getParamPtr(), v.parameter,
             [](GShape* f, GSCalTxt* t) { static_cast<GSArrayCircle*>(f)->setParamPtr(t); });
}

void applyArrayGrid(GSArrayGrid* figure, const ArrayGridValues& v) {
    if (!figure) return;
    figure->setLineColor(v.lineColour);
    if (v.refill) figure->setFilType(v.fill);
    figure->setSizeValue(v.first, v.second);
    // The column and row slots are bound independently, so a grid that already follows a column
    // text can still take a row text.
    bindOnce(figure, figure->getParamPtrCol(), v.firstParameter,
             [](GShape* f, GSCalTxt* t) { static_cast<GSArrayGrid*>(f)->setParamPtrCol(t); });
    bindOnce(figure, figure->getParamPtrRow(), v.secondParameter,
             [](GShape* f, GSCalTxt* t) { static_cast<GSArrayGrid*>(f)->setParamPtrRow(t); });
}

GSCalTxt* pickValueText(GShapeMgr& page, const char** message) {
    if (message) *message = nullptr;
    for (GShape* f : page.getShapeList()) {
        if (!f->getSelected()) continue;
        switch (f->type()) {
        case 77: case 57: case 50: case 44: case 45:
            // The kind alone is not enough: a figure of a listed kind that is not a GSCalTxt is
            // passed over and the search goes on.
            if (auto* text = dynamic_cast<GSCalTxt*>(f)) return text;
            break;
        default:
            break;
        }
    }
    if (message) *message = kPickValueTextMessage;
    return nullptr;
}

}  // namespace plotwright
