// The animation, show/hide, step and link buttons: what a click does, their records and copies.
#include "StoredText.h"
#include "figcore/Buttons.h"
#include "figcore/Constructions.h"
#include "figcore/FigureStream.h"

namespace {

// Carries out button presses and handles the buttons' copies and file records. Each animate call
// does nothing while putDown is 0. The animation button stays down until none of its points moves,
// while the others release at once and so act once per press. Cloning makes a default button of
// the same type and lets deepCopy fill it, the base part first. Reading follows the same order and
// version limits as writing.
template <class T>
GShape* cloneOf(const T& button) {
    auto* copy = new T;
    button.deepCopy(copy);
    return copy;
}

// The value goes through a local, so a failed read leaves the field's current value in place.
void readInto(void* file, int& value) {
    int32_t stored = 0;
    if (figstream::readInt(file, stored)) value = stored;
}

void readInto(void* file, float& value) {
    float stored = 0.0f;
    if (figstream::readFloat(file, stored)) value = stored;
}

}  // namespace

// ---- animation ----

GSAniButton::~GSAniButton() = default;

GShape* GSAniButton::clone() const { return cloneOf(*this); }

void GSAniButton::deepCopy(GShape* target) const {
    GSButton::deepCopy(target);
    auto* button = dynamic_cast<GSAniButton*>(target);
    if (!button) return;
    button->affect = affect;
    button->aniReturn = aniReturn;
    button->endValue = endValue;
}

// Returns how many points were stepped, not whether they are still moving.
int GSAniButton::animate() {
    if (!putDown) return 0;
    int stepped = 0;
    bool moving = false;
    for (GShape* figure : varShapes) {
        auto* point = figure->type() == 28 ? dynamic_cast<GSPolyPoint*>(figure) : nullptr;
        if (!point) continue;
        // The call stands to the left of || so that every point is stepped; with the operands
        // swapped, points after the first moving one would stand still.
        moving = point->sportDist(affect, aniReturn, endValue) || moving;
        ++stepped;
    }
    // With no polygon points among the figures nothing moves, so the button is released on the
    // first call.
    if (!moving) putDown = 0;
    return stepped;
}

void GSAniButton::writeFile(void* file, int version) {
    GSButton::writeFile(file, version);
    figstream::writeFloat(file, affect);
    figstream::writeInt(file, aniReturn);
    // Older records have no end value; readFile uses the same limit and then keeps the value the
    // button already had.
    if (version > 28) figstream::writeFloat(file, endValue);
}

void GSAniButton::readFile(void* file, int version) {
    GSButton::readFile(file, version);
    readInto(file, affect);
    readInto(file, aniReturn);
    if (version > 28) readInto(file, endValue);
}

// ---- show/hide ----

GSVisableButton::~GSVisableButton() = default;

GShape* GSVisableButton::clone() const { return cloneOf(*this); }

int GSVisableButton::animate() {
    if (!putDown) return 0;
    putDown = 0;
    // Each figure is flipped on its own, so a mixed set swaps its shown and hidden figures.
    for (GShape* figure : varShapes) figure->setShow(!figure->getShow());
    return 0;
}

// Sets one state for all figures instead of flipping them; the step button uses it to show one
// group and hide the others.
void GSVisableButton::setShapeVisible(bool visible) {
    for (GShape* figure : varShapes) figure->setShow(visible);
}

// ---- step ----

GSGroupVisableButton::~GSGroupVisableButton() = default;

GShape* GSGroupVisableButton::clone() const { return cloneOf(*this); }

void GSGroupVisableButton::deepCopy(GShape* target) const {
    GSButton::deepCopy(target);
    if (auto* button = dynamic_cast<GSGroupVisableButton*>(target)) button->count = count;
}

// Without controlled figures the count stays 0 (a wrap at 0 figures would never reach it).
int GSGroupVisableButton::animate() {
    if (!putDown) return 0;
    putDown = 0;
    if (varShapes.empty()) return 0;
    // With 3 figures the count runs 0, 1, 2, 0. A stored count that is too large also returns to 0
    // here.
    if (++count >= int(varShapes.size())) count = 0;
    int i = 0;
    for (GShape* figure : varShapes) {
        auto* group = figure->type() == 52 ? dynamic_cast<GSVisableButton*>(figure) : nullptr;
        if (group) group->setShapeVisible(i == count);
        // Figures that are not show/hide buttons still take up a position; when the count lands on
        // one, every group is hidden.
        ++i;
    }
    return 0;
}

void GSGroupVisableButton::writeFile(void* file, int version) {
    GSButton::writeFile(file, version);
    // The position is stored so that stepping goes on from the same group after loading.
    figstream::writeInt(file, count);
}

void GSGroupVisableButton::readFile(void* file, int version) {
    GSButton::readFile(file, version);
    readInto(file, count);
}

// ---- link ----

GSHttpButton::GSHttpButton() {
    caption = "\xC1\xB4\xBD\xD3";
    width = 80;
}

GSHttpButton::~GSHttpButton() = default;

GShape* GSHttpButton::clone() const { return cloneOf(*this); }

void GSHttpButton::deepCopy(GShape* target) const {
    GSButton::deepCopy(target);
    auto* button = dynamic_cast<GSHttpButton*>(target);
    if (!button) return;
    button->httpUrl = httpUrl;
    button->jumpIndex = jumpIndex;
    button->ppType = ppType;
}

int GSHttpButton::animate() {
    if (!putDown) return 0;
    putDown = 0;
    return 0;
}

void GSHttpButton::writeFile(void* file, int version) {
    GSButton::writeFile(file, version);
    // Versions up to 30 have no link fields, so saving in one of them drops the link; readFile
    // must stop at the same limit to stay in step.
    if (version <= 30) return;
    figcore_buttons::writeText(file, httpUrl);
    figstream::writeInt(file, jumpIndex);
    figstream::writeInt(file, ppType);
}

void GSHttpButton::readFile(void* file, int version) {
    GSButton::readFile(file, version);
    if (version <= 30) return;
    figcore_buttons::readText(file, httpUrl);
    readInto(file, jumpIndex);
    readInto(file, ppType);
}
