/*
 * Recomputes a measuring label through the hook registered for its type number, and keeps the
 * label listed with the one or two figures it refers to until the label or a figure goes.
 */
#include "figcore/Annotations.h"

namespace {
GSCalTxt::MeasureHook measureHooks[108] = {};
}

void GSCalTxt::setMeasureHook(int type, MeasureHook hook) {
    if (type >= 1 && type <= 107) measureHooks[type] = hook;
}

GSCalTxt::~GSCalTxt() {
    if (first) first->deleteRelatingShape(this);
    // With the same figure in both roles, the first call has already detached the label.
    if (second && second != first) second->deleteRelatingShape(this);
}

void GSCalTxt::reCalculate() {
    const int kind = type();
    if (kind >= 1 && kind <= 107 && measureHooks[kind]) measureHooks[kind](this);
    GSText::reCalculate();
}

void GSCalTxt::deleteParentRelating(GShape* parent) {
    GSText::deleteParentRelating(parent);
    if (parent == first) first = nullptr;
    if (parent == second) second = nullptr;
}

void GSCalTxt::setFirstShape(GShape* figure) {
    first = figure;
    if (figure) figure->addRelatingShape(this);
}

void GSCalTxt::setSecondShape(GShape* figure) {
    second = figure;
    if (figure) figure->addRelatingShape(this);
}
