#pragma once
// What the counting arrays share: element selection, fill and colour, element records, bound texts and
// the handle points of the grid-based ones.
#include <list>

#include "figcore/Arrays.h"

class GSCalTxt;

namespace figcore_arrays {

// Toggles element code − 10 (a code past the list touches nothing), or with code < 10 and flag false
// clears every element; answers whether any element is selected.
bool select(GSArrayList& list, bool flag, int code);
// Element code − 10 becomes selected; false (nothing done) for a code outside the list.
bool selectOne(GSArrayList& list, int code);
void fillSelected(GSArrayList& list, int t);
void colourSelected(GSArrayList& list, const GVector3& c);
// Appends copies of `fresh` until the list holds min(n, kElementLimit).
void grow(GSArrayList& list, long long n, const GSArrayElement& fresh);
GSArrayList copied(const GSArrayList& list);

// The count, then per element filType, [lineWide,] selected, red, green, blue.
void writeElements(void* file, const GSArrayList& list, bool withLineWide);
// Appends the stored elements; a count past the bytes left or kElementLimit fails the handle.
void readElements(void* file, GSArrayList& list, bool withLineWide);

int idOf(const GShape* figure);
// The label or parameter text a stored id names (any GSCalTxt), else null.
GSCalTxt* textOf(GShape* figure);
GSCalTxt* readText(void* file, std::list<GShape*>& figures);
// Binds `owner` as a dependent of a present reference.
void bind(GShape* reference, GShape* owner);

// cos and sin of i degrees (i × 0.017453292 radians) for i = 0..360, computed once.
const GVector2* unitCircle();

// Red points at the eight handles while selected, between the frame's smoothing and blending states.
void renderHandles(const RECT& r, bool selected);

}  // namespace figcore_arrays
