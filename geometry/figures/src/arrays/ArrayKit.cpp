// The counting arrays' shared element and reference handling.
#include "ArrayKit.h"

#include <osgl/Wgl.h>

#include <cmath>
#include <vector>

#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"

// Holds the element and reference handling that the counting arrays have in common. A text's value
// becomes a count here, grow extends a list to such a count, and the selection functions work on
// codes of 10 + index. Fill and colour changes then reach only the selected elements. Element
// records are written and read with matching layouts, and texts are stored as ids that are looked
// up again on loading.
int figcore::arrayCount(const GSCalTxt* text) {
    // Adding a half before the cut rounds to the nearest whole number: 3.4 becomes 3.9 and gives
    // 3, while 3.6 becomes 4.1 and gives 4.
    const float v = text->getCalValue() + 0.5f;
    if (!(v >= 1.0f)) return 1;  // NaN too
    // The limit must be applied before the conversion, as converting a float outside the int range
    // is undefined.
    if (v >= float(kElementLimit)) return kElementLimit;
    return int(v);
}

namespace figcore_arrays {

namespace {

// Code 12 gives the third element. Codes below 10 and codes past the end give null.
GSArrayElement* at(GSArrayList& list, int code) {
    if (code < 10 || code - 10 >= int(list.size())) return nullptr;
    return list[size_t(code - 10)].get();
}

}  // namespace

bool select(GSArrayList& list, bool flag, int code) {
    // The flag plays no part once an element is found: choosing a selected element again deselects
    // it.
    if (GSArrayElement* e = at(list, code))
        e->selected = e->selected ? 0 : 1;
    else if (code < 10 && !flag)
        for (auto& element : list) element->selected = 0;
    for (const auto& element : list)
        if (element->selected) return true;
    return false;
}

bool selectOne(GSArrayList& list, int code) {
    GSArrayElement* e = at(list, code);
    if (!e) return false;
    e->selected = 1;
    return true;
}

void fillSelected(GSArrayList& list, int t) {
    for (auto& e : list)
        if (e->selected) e->filType = t;
}

void colourSelected(GSArrayList& list, const GVector3& c) {
    for (auto& e : list)
        if (e->selected) e->colour = c;
}

void grow(GSArrayList& list, long long n, const GSArrayElement& fresh) {
    // The size is cast to a signed type below, so a negative n adds nothing.
    if (n > figcore::kElementLimit) n = figcore::kElementLimit;
    while (static_cast<long long>(list.size()) < n) list.push_back(std::make_unique<GSArrayElement>(fresh));
}

// The list owns its elements, so each one is duplicated and later changes do not reach the source.
GSArrayList copied(const GSArrayList& list) {
    GSArrayList out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back(std::make_unique<GSArrayElement>(*e));
    return out;
}

// The cell position x, y is not part of the record.
void writeElements(void* file, const GSArrayList& list, bool withLineWide) {
    figstream::writeInt(file, int32_t(list.size()));
    for (const auto& e : list) {
        figstream::writeInt(file, e->filType);
        if (withLineWide) figstream::writeInt(file, e->lineWide);
        figstream::writeInt(file, e->selected);
        figstream::writeVector(file, e->colour);
    }
}

void readElements(void* file, GSArrayList& list, bool withLineWide) {
    int32_t n = 0;
    // One element takes five 4-byte values, or six with the line width, hence 20 or 24 bytes.
    if (!figstream::readCount(file, n, withLineWide ? 24 : 20)) return;
    if (n > figcore::kElementLimit) {
        figstream::markFailed(file);
        return;
    }
    // If a read fails partway, the elements already completed stay in the list.
    for (int32_t i = 0; i < n; ++i) {
        auto e = std::make_unique<GSArrayElement>();
        // Starting from the element's own default leaves that width in place when the record has
        // none.
        int32_t filType = 0, lineWide = e->lineWide, selected = 0;
        if (!figstream::readInt(file, filType)) return;
        if (withLineWide && !figstream::readInt(file, lineWide)) return;
        if (!figstream::readInt(file, selected) || !figstream::readVector(file, e->colour)) return;
        e->filType = filType, e->lineWide = lineWide, e->selected = selected;
        list.push_back(std::move(e));
    }
}

int idOf(const GShape* figure) {
    return figure ? figure->getId() : 0;
}

GSCalTxt* textOf(GShape* figure) {
    return dynamic_cast<GSCalTxt*>(figure);
}

// One id is read even when it is 0, so the stream stays in step with what the arrays save.
GSCalTxt* readText(void* file, std::list<GShape*>& figures) {
    int32_t id = 0;
    if (!figstream::readInt(file, id) || id == 0) return nullptr;
    return textOf(GShape::findShape(id, figures));
}

void bind(GShape* reference, GShape* owner) {
    if (reference) reference->addRelatingShape(owner);
}

const GVector2* unitCircle() {
    // Built on first use and shared from then on. Entry 360 returns to the start, for outlines
    // that must be closed explicitly.
    static const std::vector<GVector2> table = [] {
        std::vector<GVector2> t(361);
        for (int i = 0; i <= 360; ++i) {
            const float a = float(i) * 0.017453292f;
            t[size_t(i)] = GVector2(std::cos(a), std::sin(a));
        }
        return t;
    }();
    return table.data();
}

void renderHandles(const RECT& r, bool selected) {
    // With smoothing off, points are drawn as squares.
    glDisable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glPointSize(8.0f);
    if (selected) {
        const float l = float(r.left), t = float(r.top), rt = float(r.right), b = float(r.bottom);
        const float mx = (l + rt) * 0.5f, my = (t + b) * 0.5f;
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        glBegin(GL_POINTS);
        const float points[8][2] = {{l, t}, {l, my}, {l, b}, {mx, b}, {rt, b}, {rt, my}, {rt, t}, {mx, t}};
        for (const auto& p : points) glVertex2f(p[0], p[1]);
        glEnd();
    }
    // These states are set even when nothing is selected, so whatever is drawn next has smoothing
    // and blending on.
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace figcore_arrays
