#pragma once
// Loci filled as the drawing board fills them: a point on a segment from (100, 100) to (300, 100) is
// stepped with sportTo from 0 in steps of 1/N while t ≤ 1, a refresh pass after each, one sample per
// step (and a last one at 1 when the steps miss it); then the locus joins the page as a dependent of
// the driving point.
#include "Constructed.h"
#include "figcore/Loci.h"

namespace figtest {

struct LocusPage : Page {
    GSPoint *a = point(100, 100), *b = point(300, 100), *c = point(200, 200);
    GSSegLine* line = segment(a, b);
    GSPolyPoint* p;
    LocusPage() {
        p = new GSPolyPoint;
        p->setParentLine(line);
        constructed(p, {line});
    }
    template <class Sample>
    void steps(int n, Sample sample) {
        float t = 0.0f, last = -1.0f;
        for (; t <= 1.0f; t += 1.0f / float(n)) {
            p->sportTo(t);
            refresh();
            sample(t);
            last = t;
        }
        if (last != 1.0f) {
            p->sportTo(1.0f);
            refresh();
            sample(1.0f);
        }
    }
    template <class Locus>
    Locus* bound(Locus* locus) {
        locus->setPersType(2);
        add(locus, {p});
        locus->setPtrBindPoint(p);
        return locus;
    }
    // The trace of the driving point: one point and one value a sample.
    GSSpoorLine* traceLine(int n) {
        auto* locus = new GSSpoorLine;
        steps(n, [&](float t) {
            locus->addVector(p->getCoord3());
            locus->addValue(t);
        });
        return bound(locus);
    }
    // The trace of the segment from the driving point to c: both ends and t twice a sample.
    GSSpoorPlane* traceSegment(int n) {
        auto* locus = new GSSpoorPlane;
        steps(n, [&](float t) {
            locus->addVector(p->getCoord3());
            locus->addVector(c->getCoord3());
            locus->addValue(t);
            locus->addValue(t);
        });
        return bound(locus);
    }
};

}  // namespace figtest
