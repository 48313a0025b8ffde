#pragma once
// The frames (rectangle, ellipse), the twelve symbols drawn at fixed fractions of their rectangle, and
// the image kind, which draws nothing. The symbols' pen is always 2 wide, whatever `lineWide` says.
#include "flatfig/KShape.h"

class WB_EXPORT KEllipse : public KRect {
public:
    void draw(const HDC& hdc) const override;
    int type() const override;
    KShape* clone() const override;
};

class WB_EXPORT KImage : public KRect {
public:
    void draw(const HDC& hdc) const override;
    int type() const override;
    KShape* clone() const override;
};

#define FLATFIG_SYMBOL(Name)                          \
    class WB_EXPORT Name : public KSign {             \
    public:                                           \
        void draw(const HDC& hdc) const override;     \
        int type() const override;                    \
        KShape* clone() const override;               \
    }

FLATFIG_SYMBOL(KAs);            // because: two dots on the top edge, one in the middle of the bottom
FLATFIG_SYMBOL(KSo);            // therefore: one dot in the middle of the top edge, two on the bottom
FLATFIG_SYMBOL(KBracket);       // right brace of straight strokes
FLATFIG_SYMBOL(KDetrustArrow);  // implies: double arrow pointing right
FLATFIG_SYMBOL(KRadical);       // root sign with its bar along the top edge
FLATFIG_SYMBOL(KCover);         // subset
FLATFIG_SYMBOL(KUnCover);       // not a subset
FLATFIG_SYMBOL(KPart);          // element of
FLATFIG_SYMBOL(KUnPart);        // not an element of
FLATFIG_SYMBOL(KIntersection);  // intersection (arch)
FLATFIG_SYMBOL(KCombine);       // union (cup)
FLATFIG_SYMBOL(KEmtGather);     // empty set

#undef FLATFIG_SYMBOL
