/*
 * Provides the common state of figures and the links between them. A figure lists its dependents,
 * and each of those lists it back, so that either can be destroyed first; host is a further single
 * link. Changes travel through updateData to the dependents' reCalculate, and through the
 * transforms in both directions. For files and clones the links are carried as ids, which
 * findShape turns back into pointers once the figures exist. Walks over the links use guards
 * because the links may form loops.
 */
#include "figcore/GShape.h"

#include <osui/Gdi.h>
#include <osui/Input.h>

#include <cstdio>
#include <unordered_map>

#include "RelationWalk.h"
#include "figcore/Animation.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GTranslate.h"
#include "figcore/Meshes.h"
#include "figcore/Projection.h"

using namespace figcore_detail;

// The id of -1 differs from the 0 stored for no figure and from the numbers, 1 upward, given by
// numberFigures.
GShape::GShape()
    : selected(false),
      snake(false),
      show(true),
      intersectShow(true),
      enableChanged(true),
      fuZu(false),
      showWeiType(0),
      id(-1),
      host(nullptr),
      colour(0.0f, 0.0f, 1.0f),
      persType(0),
      parentTrans(nullptr) {}

GShape::~GShape() {
    if (host) host->deleteParentRelating(this);
    // Each list is moved to a local before its entries are told, since they may call back and
    // change the member. The clear that follows is needed because a moved-from list has no
    // guaranteed content.
    const std::list<GShape*> listing = std::move(listers.figures);
    listers.figures.clear();
    for (GShape* figure : listing) {
        // A solid names its parts among its members: it is told, whatever the part's host.
        if (dynamic_cast<GSMesh*>(figure))
            figure->deleteParentRelating(this);
        else
            eraseFirst(figure->dependents, this);
    }
    // Dependents, buttons and transforms all hold pointers to this figure, so each group is
    // unlinked before the memory goes.
    clearRelating();
    tellAnimationsOfEnd(animations, this);
    clearButtonShapes();
    const std::list<GTranslate*> linked = std::move(transforms);
    transforms.clear();
    for (GTranslate* transform : linked) transform->deleteParentRelating(this);
}

void GShape::render3D(int) const {}
void GShape::render() const {}
void GShape::renderLabel() const {}
void GShape::renderXZ() const {}
void GShape::renderYZ() const {}
void GShape::renderXY() const {}
bool GShape::isGrid() const {
    return false;
}
int GShape::type() const {
    return 0;
}
int GShape::maintype() const {
    return 0;
}
int GShape::InPoint(const POINT&, GObj2DInPoint*, float) const {
    return 0;
}
bool GShape::containShape(GShape* s) {
    return s == this;
}
bool GShape::IntersectRect(const RECT&) const {
    return false;
}

void GShape::loadCursor(HICON, int&) {
    SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
}

void GShape::reCalculate() {
    for (GTranslate* transform : transforms) transform->orderRun();
}

void GShape::updateData() {
    // When dependents lead back here, the guard ends the walk instead of letting it recurse
    // without end.
    WalkGuard<kUpdateWalk> guard(this);
    if (!guard.entered()) return;
    // reCalculate is virtual, so each dependent refreshes in its own way; the base form only runs
    // its transforms.
    for (GShape* dependent : dependents) dependent->reCalculate();
}

RECT GShape::getRect() const {
    return RECT{0, 0, 0, 0};
}
void GShape::getCenter2(GVector2&, GVector2&) const {}
void GShape::getCenter3(GVector3&, GVector3&) const {}
GVector2 GShape::getSelfCenter2() const {
    return GVector2(0.0f, 0.0f);
}
GVector3 GShape::getSelfCenter3() const {
    return GVector3(0.0f, 0.0f, 0.0f);
}
void GShape::changeXYZ(const GVector3&) {}
void GShape::change(const GVector2&, int) {}
void GShape::changeXZ(const GVector2&, int, int) {}
void GShape::rotateAxis(const GMatrix3X3&, const GVector3&) {}
void GShape::scaleAllAxis(float, const GVector3&) {}
void GShape::scaleAxis(int, float, const GVector3&) {}
void GShape::changeScaleXYZ(const GVector3&, float) {}

// The base form clears the host whatever figure goes away; derived forms clear only their own pointers
// equal to it.
void GShape::deleteParentRelating(GShape*) {
    host = nullptr;
}

void GShape::setLineWide(int) {}
int GShape::getLineWide() const {
    return 1;
}

void GShape::getSelectedRelatingShape(std::list<GShape*>& out) {
    WalkGuard<kCollectWalk> guard(this);
    if (!guard.entered()) return;
    for (GShape* dependent : dependents) {
        const int kind = dependent->type();
        // Kinds 67 and 68 are not listed themselves, but the walk still goes on through them. The
        // contains test keeps a figure reached by two paths from being listed twice.
        if (kind != 67 && kind != 68 && !contains(out, dependent)) out.push_back(dependent);
        dependent->getSelectedRelatingShape(out);
    }
    for (GTranslate* transform : transforms) {
        GShape* child = transform->getChildObj();
        if (!child) continue;
        if (!contains(out, child)) out.push_back(child);
        child->getSelectedRelatingShape(out);
    }
}

// The field order and the version tests must stay the same as in readFile, or later fields are
// read from the wrong place. Version 12 has no intersectShow, while version 13 does.
void GShape::writeFile(void* file, int version) {
    figstream::writeFlag(file, fuZu);
    figstream::writeFlag(file, show);
    if (version > 12) figstream::writeFlag(file, intersectShow);
    figstream::writeInt(file, id);
    figstream::writeName(file, name);
    for (int i = 0; i < 3; ++i) figstream::writeFloat(file, colour[i]);
    figstream::writeInt(file, persType);
    if (version > 45) figstream::writeInt(file, showWeiType);
}

void GShape::readFile(void* file, int version) {
    figstream::readFlag(file, fuZu);
    figstream::readFlag(file, show);
    // For an older version the field is not in the file and keeps its present value.
    if (version > 12) figstream::readFlag(file, intersectShow);
    figstream::readInt(file, id);
    figstream::readName(file, name);
    for (int i = 0; i < 3; ++i) figstream::readFloat(file, colour[i]);
    figstream::readInt(file, persType);
    if (version > 45) figstream::readInt(file, showWeiType);
}

namespace {

int idOf(const GShape* figure) {
    // 0 can stand for no figure because numberFigures starts at 1.
    return figure ? figure->getId() : 0;
}

// Reads a count of ids and hands each figure found to `add`; ids that resolve to nothing are skipped.
template <class Add>
void loadIds(void* file, std::list<GShape*>& figures, Add add) {
    int32_t count = 0;
    if (!figstream::readCount(file, count, 4)) return;
    // A failed read ends the loop, and the figures already added stay.
    for (int32_t i = 0; i < count; ++i) {
        int32_t stored = 0;
        if (!figstream::readInt(file, stored)) return;
        if (GShape* figure = GShape::findShape(stored, figures)) add(figure);
    }
}

}  // namespace

// Stores ids instead of pointers, so figures need their final, unique ids before this is called.
// The button list exists only from version 4 on.
void GShape::saveRelating(void* file, int version) {
    figstream::writeInt(file, idOf(host));
    figstream::writeInt(file, int32_t(dependents.size()));
    for (GShape* dependent : dependents) figstream::writeInt(file, dependent->getId());
    if (version < 4) return;
    figstream::writeInt(file, int32_t(buttons.size()));
    for (GSButton* button : buttons) figstream::writeInt(file, button->getId());
}

// Run this after all figures have been read, since each id is looked up among them. A host id that
// matches nothing leaves host null.
void GShape::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    int32_t hostId = 0;
    if (!figstream::readInt(file, hostId)) return;
    if (hostId != 0) host = findShape(hostId, figures);
    loadIds(file, figures, [this](GShape* figure) { addRelatingShape(figure); });
    if (version < 4) return;
    loadIds(file, figures, [this](GShape* figure) { linkStoredButton(figure); });
}

GShape* GShape::clone() const {
    // A type that does not override this is left out of undo snapshots, which skip null clones.
    return nullptr;
}

// Copies plain attributes but no links. The id is copied too, and setRelating and
// createOtherRelating depend on it to find the copy that belongs to an original.
void GShape::deepCopy(GShape* target) const {
    target->id = id;
    target->fuZu = fuZu;
    target->show = show;
    target->name = name;
    target->colour = colour;
    target->persType = persType;
    target->showWeiType = showWeiType;
}

// Rebuilds the host and dependent links among the copies. If this figure has dependents 5 and 6
// but only 5 was cloned, the copy gets just the copy of 5.
GShape* GShape::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = findShape(id, clones);
    if (!copy) return nullptr;
    if (host) copy->host = findShape(host->id, clones);
    for (GShape* dependent : dependents)
        if (GShape* dependentCopy = findShape(dependent->id, clones)) copy->addRelatingShape(dependentCopy);
    return copy;
}

void GShape::pushMember(std::list<GShape*>& out, bool withHost) {
    if (!contains(out, this)) out.push_back(this);
    // The host follows through the guarded helper, so a chain of hosts that loops ends. Figures of
    // maintype 3 add only themselves.
    if (withHost && host && maintype() != 3) figcore::pushMemberOnce(host, out, withHost);
}

void figcore::pushMemberOnce(GShape* figure, std::list<GShape*>& out, bool withHost) {
    WalkGuard<kMemberWalk> guard(figure);
    if (guard.entered()) figure->pushMember(out, withHost);
}

GShape* GShape::createOtherRelating(std::list<GShape*>& clones) const {
    GShape* copy = findShape(id, clones);
    if (!copy) return nullptr;
    for (GSButton* button : buttons) {
        auto* buttonCopy = dynamic_cast<GSButton*>(findShape(button->getId(), clones));
        if (!buttonCopy) continue;
        copy->addButtonShape(buttonCopy);
        // The link is made on both sides, so that either copy can unlink the other when it is
        // destroyed.
        buttonCopy->addVarShape(copy);
    }
    return copy;
}

void GShape::updateFont() {}
void GShape::setSelected(bool value, int) {
    selected = value;
}
void GShape::setShow(bool value) {
    show = value;
}
void GShape::setEnableChanged(bool value) {
    enableChanged = value;
}
void GShape::setColor(const GVector3& value) {
    colour = value;
}

void GShape::setIntersectShow(bool value) {
    intersectShow = value;
    // The value is stored before the guard is asked, so it is set even when the walk stops here.
    WalkGuard<kIntersectShowWalk> guard(this);
    if (!guard.entered()) return;
    for (GShape* dependent : dependents) dependent->setIntersectShow(value);
}

void GShape::deleteVarShape(GShape*) {}

void GShape::deleteButtonShape(GSButton* button) {
    eraseFirst(buttons, button);
}

void GShape::updatePers() {}
bool GShape::isCircle() const {
    return false;
}
bool GShape::isButton() const {
    return false;
}
void GShape::copyTrans(GShape*) {}

// Sends the displacement both ways: on to the transforms that start from this figure and back to
// the one that produced it.
void GShape::changeTrans(const GVector3& delta) {
    for (GTranslate* transform : transforms) transform->changeOrder(delta);
    if (parentTrans) parentTrans->changeBack(delta);
}

void GShape::addRelatingShape(GShape* figure) {
    // Refusing duplicates keeps the two sides matched: one entry in dependents for one entry in
    // the other figure's listers. Removal takes out one of each and relies on this.
    if (!figure || contains(dependents, figure)) return;
    dependents.push_back(figure);
    figure->listers.figures.push_back(this);
}

// A figure its host no longer lists loses the host: nothing would tell it when the host goes.
bool GShape::unlistDependent(GShape* figure) {
    // A figure that is not listed is left entirely untouched, its host included.
    if (!eraseFirst(dependents, figure)) return false;
    eraseFirst(figure->listers.figures, this);
    if (figure->host == this) figure->host = nullptr;
    return true;
}

void GShape::deleteRelatingShape(GShape* figure) {
    unlistDependent(figure);
}

// The list is taken first: telling a dependent may change it (a solid listing itself among its members
// takes itself off while it is told).
void GShape::clearRelating() {
    for (GShape* dependent : takeDependents()) dependent->deleteParentRelating(this);
}

void GShape::clearParentRelating() {
    // Unlike clearRelating, this asks each dependent to drop this figure from its own dependents.
    for (GShape* dependent : takeDependents()) dependent->deleteRelatingShape(this);
}

// Empties the dependents list, with both sides of each link: the dependents no longer have this figure
// as a lister, nor as their host (a solid keeps its host when told that one of its figures goes).
std::list<GShape*> GShape::takeDependents() {
    std::list<GShape*> parts = std::move(dependents);
    dependents.clear();
    for (GShape* dependent : parts) {
        eraseFirst(dependent->listers.figures, this);
        if (dependent->host == this) dependent->host = nullptr;
    }
    return parts;
}

// Duplicates are not filtered, and deleteAnimation removes one entry per call.
void GShape::addAnimation(GAnimation* animation) {
    if (animation) animations.push_back(animation);
}

bool GShape::deleteAnimation(GAnimation* animation) {
    return eraseFirst(animations, animation);
}

void GShape::addButtonShape(GSButton* button) {
    if (button && !contains(buttons, button)) buttons.push_back(button);
}

// Both sides: a button the record names controls this figure even where its own record forgot it, so
// whichever goes first unlinks the other.
void GShape::linkStoredButton(GShape* figure) {
    auto* button = dynamic_cast<GSButton*>(figure);
    if (!button) return;
    addButtonShape(button);
    button->addVarShape(this);
}

void GShape::clearButtonShapes() {
    // With the member emptied first, a button that calls deleteButtonShape in reply finds nothing
    // to erase.
    const std::list<GSButton*> controlling = std::move(buttons);
    buttons.clear();
    for (GSButton* button : controlling) button->deleteVarShape(this);
}

void GShape::addTransObj(GTranslate* transform) {
    if (transform) transforms.push_back(transform);
}

void GShape::deleteTrans(GTranslate* transform) {
    eraseFirst(transforms, transform);
}

// Works once per raising of enableChanged: the flag is lowered here and not raised again, so
// setEnableChanged(true) must come before the next run.
void GShape::runTrans(const GVector3& delta, bool withParent) {
    if (!enableChanged) return;
    // Lowered before the transforms run, so a chain that comes back to this figure returns at
    // once.
    setEnableChanged(false);
    for (GTranslate* transform : transforms) transform->orderRun();
    if (!withParent || !parentTrans) return;
    // The parent gets the displacement when its main figure is itself transformed, and otherwise a
    // plain backward run.
    if (parentTrans->mainIsTrans())
        parentTrans->changeBack(delta);
    else
        parentTrans->backRun();
}

void GShape::runback() {
    if (parentTrans) parentTrans->backRun();
}

void GShape::runOrder() {
    // The qualified name bypasses overrides: only the transforms run, not a derived figure's own
    // recalculation.
    GShape::reCalculate();
}

bool GShape::mainIsTrans() const {
    return parentTrans ? parentTrans->mainIsTrans() : false;
}

GVector2 GShape::getPersCoord2(const GVector3& p) const {
    // Selects the projection for this figure; an unlisted persType puts the point at the origin.
    switch (persType) {
        case 0:
            return getTiltedCoord(p);
        case 1:
            return getJustCoord(p);
        case 2:
            return getDirectCoord(p);
        case 3:
            return getLeftTiltedCoord(p);
        default:
            return GVector2(0.0f, 0.0f);
    }
}

void GShape::calLabelValue(HDC dc, GSText* label, int index, const GVector2& anchor, int placement,
                           const char* suffix) {
    if (!label) return;
    // Index 1 gives 65, the letter A, and 25 gives Y; a larger index uses code 64.
    const char letter = char(index <= 25 ? 64 + index : 64);
    char text[2048];
    if (suffix)
        std::snprintf(text, sizeof text, "%c&%s", letter, suffix);
    else
        std::snprintf(text, sizeof text, "%c", letter);
    const LOGFONTA font = label->getFont();
    HFONT measuring = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(dc, measuring);
    RECT extent{0, 0, 0, 0};
    // DT_CALCRECT only measures and draws nothing. DT_NOPREFIX makes the ampersand in the text
    // count as a character instead of an underline mark.
    DrawTextA(dc, text, -1, &extent, DT_CALCRECT | DT_NOPREFIX);
    // The old font goes back first, because a font must not be deleted while selected into a
    // device context.
    SelectObject(dc, old);
    DeleteObject(measuring);
    const int w = extent.right - extent.left, h = extent.bottom - extent.top;
    // Placement 0 puts the label above left of the anchor, 1 above right, 2 below left and 3 below
    // right. With the anchor at (100, 50) and a text of 20 by 12, placement 0 starts at (80, 38)
    // and 3 at (100, 50).
    const bool leftOf = placement == 0 || placement == 2;
    const bool above = placement == 0 || placement == 1;
    label->setRect(figcore::labelRect(leftOf ? anchor.x - float(w) : anchor.x,
                                      above ? anchor.y - float(h) : anchor.y, w, h));
    label->setText(text);
    label->setFont(font);
}

// ---- id lookup ----

struct figcore::IdIndexScope::Index {
    // Compared by address, so the index serves lookups in this very list and not in a copy of it.
    std::list<GShape*>* figures;
    std::unordered_map<int, GShape*> byId;
};

namespace {
// Held per thread, so an open scope does not affect lookups on other threads.
thread_local figcore::IdIndexScope::Index* activeIndex = nullptr;
}

// Speeds up findShape while the scope is open. The ids are read once here, so figures must not be
// added, removed or renumbered until it closes. Scopes may nest, and the inner one hides the
// outer.
figcore::IdIndexScope::IdIndexScope(std::list<GShape*>& figures)
    : index_(new Index{&figures, {}}), outer_(activeIndex) {
    index_->byId.reserve(figures.size());
    for (GShape* figure : figures) index_->byId.emplace(figure->getId(), figure);  // the first one stays
    activeIndex = index_;
}

figcore::IdIndexScope::~IdIndexScope() {
    // Restoring the outer index requires scopes to close in the reverse order of opening.
    activeIndex = outer_;
    delete index_;
}

// Uses the open index if it covers this list and otherwise searches from the front. Both ways
// return the first figure with the id, or null.
GShape* GShape::findShape(int id, std::list<GShape*>& figures) {
    if (activeIndex && activeIndex->figures == &figures) {
        auto it = activeIndex->byId.find(id);
        return it == activeIndex->byId.end() ? nullptr : it->second;
    }
    for (GShape* figure : figures)
        if (figure->getId() == id) return figure;
    return nullptr;
}

// Renumbers by list position from 1, so ids remembered from before no longer identify the same
// figures.
void figcore::numberFigures(std::list<GShape*>& figures) {
    int next = 1;
    for (GShape* figure : figures) figure->setId(next++);
}
