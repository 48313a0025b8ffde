/*
 * Owns the figures of a page in one list and does the work that concerns the page as a whole:
 * adding, selecting, deleting, refreshing, streaming and hit testing. The back of the list counts
 * as its top, so searches for the figure under the mouse walk backwards. Streaming has two phases,
 * first the figures' records and then the relations between them, which go by id; ids are
 * therefore given before writing, and a read hands over its figures once the relations have
 * loaded. After a change, refresh recomputes the figures and lets them be moved again.
 */
#include "figcore/GShapeMgr.h"

#include <osui/Input.h>

#include <new>
#include <unordered_map>
#include <vector>
#include <unordered_set>

#include "RelationWalk.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GRedoUndo.h"
#include "figcore/GSAxis.h"
#include "figcore/GSBackRgn.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"

using namespace figcore_detail;

namespace {

// "页1" in code page 936.
const char kFirstCaption[] = "\xD2\xB3" "1";

// Stops at the first match. An empty list answers false, so allHaveRecords holds for an empty
// page.
template <class Predicate>
bool anyOf(const std::list<GShape*>& figures, Predicate predicate) {
    for (const GShape* figure : figures)
        if (predicate(figure)) return true;
    return false;
}

// writeSelectMeshToFile refuses these kinds: one of them among the gathered members ends the
// export before anything is written.
bool isLocus(const GShape* figure) {
    return figure->type() == 67 || figure->type() == 68;
}

// selectionClosure asks this for figures outside category 3: the kinds listed leave their host out
// of the gathered list. Figures of category 3 go by planeTakesHost, which works the other way
// round and names the kinds that bring the host in.
bool hostKeptApart(int kind) {
    switch (kind) {
    case 62: case 67: case 68: case 69: case 79: case 90: case 95: return true;
    default: return false;
    }
}

bool planeTakesHost(int kind) {
    return kind == 62 || kind == 79 || kind == 90 || kind == 95;
}

// The test comes first so that a figure reached by two routes is listed once and its dependents
// are not gathered again. getSelectedRelatingShape gets the same list, with what earlier calls put
// there.
void addWithDependents(std::list<GShape*>& out, GShape* figure) {
    if (contains(out, figure)) return;
    out.push_back(figure);
    figure->getSelectedRelatingShape(out);
}

bool isShown(const GShape* figure) {
    return figure->getShow() && figure->getIntersectShow();
}

void setStandardCursor(const wchar_t* id) {
    SetCursor(LoadCursorW(nullptr, id));
}

// The line test's cursor for a part code; 0 and unknown codes leave the cursor alone.
const wchar_t* lineCursor(int code) {
    // Codes four apart share a cursor: 2 and 6 both give the left-right arrow, 4 and 8 the up-down
    // one. Code 9 is the whole-figure hit that GSSegLine::InPoint answers.
    switch (code) {
    case 1: case 5: return IDC_SIZENWSE;
    case 2: case 6: return IDC_SIZEWE;
    case 3: case 7: return IDC_SIZENESW;
    case 4: case 8: return IDC_SIZENS;
    case 9: return IDC_SIZEALL;
    default: return nullptr;
    }
}

void deleteAll(std::list<GShape*>& figures) {
    for (GShape* figure : figures) delete figure;
    figures.clear();
}

}  // namespace

// The helper point, the axis and the background region are held beside the shape list, not in it,
// so the destructor has to delete them itself. All three start hidden; a shown backRgn would make
// Change_Cursor test nothing else.
GShapeMgr::GShapeMgr()
    : captionChanged(0),
      captionText(kFirstCaption),
      tmpSnakePoint(new GSPoint),
      axis(new GSAxis),
      backRgn(new GSBackRgn),
      autoRotateCenter(0.0f, 0.0f, 0.0f),
      animationRate(1.0f),
      hdc(nullptr),
      undoRedo(nullptr),
      backColor(1.0f, 1.0f, 1.0f),
      axisPoint0(nullptr),
      axisLine0(nullptr),
      spoor(nullptr) {
    axis->setShow(false);
    backRgn->setShow(false);
    tmpSnakePoint->setShow(false);
    undoRedo = new GRedoUndo(this);
    autoRotateMatrix.MakeIdentity();
    spoor = new GS2DSpoor;
}

GShapeMgr::~GShapeMgr() {
    // The figures go first, so that none of their destructors runs after a helper object has gone.
    clear();
    delete tmpSnakePoint;
    delete axis;
    delete backRgn;
    delete undoRedo;
    delete spoor;
}

GShapeMgr* GShapeMgr::createShapeMgr() {
    // A failed allocation of the document itself gives null instead of an exception, so the caller
    // must test the result.
    return new (std::nothrow) GShapeMgr;
}

void GShapeMgr::releaseShapeMgr(GShapeMgr* document) {
    delete document;
}

// The list owns the figure from here on, and deleteShape or clear destroys it. Duplicates are not
// looked for, so a figure must be added once: clear would delete a second entry again.
void GShapeMgr::addShape(GShape* figure, bool withParts) {
    if (!figure) return;
    if (withParts && figure->maintype() == 4) {
        for (GShape* part : figure->getRelatingList()) {
            auto* point = part->maintype() == 1 ? dynamic_cast<GSPoint*>(part) : nullptr;
            // A point's label goes in just ahead of the point, and the parts ahead of the figure
            // they belong to. Searches from the back therefore meet the figure first, then its
            // last part, then that part's label.
            if (point && point->getLabel()) shapes.push_back(point->getLabel());
            shapes.push_back(part);
        }
    }
    shapes.push_back(figure);
    figcore::bindExpression(this, figure);
}

// deleteShape calls this before the delete, so that axisPoint0 and axisLine0 do not go on pointing
// at a destroyed figure.
void GShapeMgr::forget(GShape* figure) {
    if (figure == axisPoint0)
        axisPoint0 = nullptr;
    else if (figure == axisLine0)
        axisLine0 = nullptr;
}

// The search compares pointers without following them, and one that is not in the list is ignored.
// Callers can thus work through a list gathered earlier even if some of its figures are already
// gone.
void GShapeMgr::deleteShape(GShape* figure) {
    auto it = std::find(shapes.begin(), shapes.end(), figure);
    if (it == shapes.end()) return;
    shapes.erase(it);
    forget(figure);
    delete figure;
}

// The dependents are gathered before the first deletion, because the mesh heads the list and could
// not be asked once it is destroyed. The mesh must not be null.
void GShapeMgr::deleteMesh(GShape* mesh) {
    std::list<GShape*> gathered{mesh};
    mesh->getSelectedRelatingShape(gathered);
    for (GShape* figure : gathered) deleteShape(figure);
}

void GShapeMgr::deleteAllObjSpoor() {
    // The traces are collected first: deleteShape erases from shapes, which would invalidate the
    // iterator of a loop still running over that list.
    std::list<GShape*> traces;
    for (GShape* figure : shapes)
        if (figure->type() == 107) traces.push_back(figure);
    for (GShape* figure : traces) deleteShape(figure);
}

// Each selected figure brings its dependents, and also its host unless getFuZu is set or the kind
// rules it out. For example, a figure of category 3 and type 62 brings its host, though not a host
// of type 72, while type 62 in another category leaves the host out.
std::list<GShape*> GShapeMgr::selectionClosure() const {
    std::list<GShape*> gathered;
    for (GShape* figure : shapes) {
        if (!figure->getSelected()) continue;
        addWithDependents(gathered, figure);
        GShape* host = figure->getHost();
        if (figure->getFuZu() || !host) continue;
        const int kind = figure->type();
        if (figure->maintype() == 3) {
            if (planeTakesHost(kind) && host->type() != 72) addWithDependents(gathered, host);
        } else if (!hostKeptApart(kind)) {
            addWithDependents(gathered, host);
        }
    }
    return gathered;
}

void GShapeMgr::deleteSeleted() {
    // A figure deleted earlier may have been the only one naming a later one: each is looked up again.
    for (GShape* figure : selectionClosure()) deleteShape(figure);
}

// Works on the same set as deleteSeleted, so dependents and gathered hosts change together with
// the selected figures.
void GShapeMgr::setSelectWeiType(int value) {
    for (GShape* figure : selectionClosure()) figure->setShowWeiType(value);
}

void GShapeMgr::clear() {
    // The list is moved out and the axis pointers are reset before the first delete, so the
    // document already looks empty while the figures' destructors run.
    std::list<GShape*> figures = std::move(shapes);
    shapes.clear();
    axisPoint0 = nullptr;
    axisLine0 = nullptr;
    deleteAll(figures);
}

void GShapeMgr::clearSelect() {
    for (GShape* figure : shapes) figure->setSelected(false, 9);
}

// Adds to the selection without clearing it. Every figure the rectangle touches is selected, but
// the result is true only if one of category 1, 2 or 8 was among them; touching just a text, for
// instance, selects it and returns false.
bool GShapeMgr::selectWithinRect(const RECT& rect) {
    bool found = false;
    for (GShape* figure : shapes) {
        if (!figure->IntersectRect(rect)) continue;
        figure->setSelected(true, 9);
        const int category = figure->maintype();
        found = found || category == 1 || category == 2 || category == 8;
    }
    return found;
}

// Returns the member list itself, refilled on each call. The contents last until the next call or
// until writeSelectMeshToFile, which uses the same list.
std::list<GShape*>& GShapeMgr::getTmpSelectedList() {
    tmpSelectedList.clear();
    for (GShape* figure : shapes)
        if (figure->getSelected()) figcore::pushMemberOnce(figure, tmpSelectedList, true);
    return tmpSelectedList;
}

GShape* GShapeMgr::getSnakePt() const {
    // Searched from the back, so of several snake points the one nearest the top of the list is
    // returned.
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        if ((*it)->maintype() == 1 && (*it)->getSnake()) return *it;
    return nullptr;
}

void GShapeMgr::setShowButton(int command) {
    for (GShape* figure : shapes)
        if (auto* button = figure->maintype() == 7 ? dynamic_cast<GSButton*>(figure) : nullptr)
            button->showWindow(command);
}

// maximum is both input and result: starting at 4 with button ids 2 and 7 it ends at 7, and with
// no buttons it stays 4. The caller must therefore set it beforehand.
void GShapeMgr::getButtonMax(int& maximum) const {
    for (GShape* figure : shapes)
        if (auto* button = figure->maintype() == 7 ? dynamic_cast<GSButton*>(figure) : nullptr)
            maximum = std::max(maximum, button->getButtonId());
}

int GShapeMgr::getAnimationCount() const {
    int count = 0;
    for (GShape* figure : shapes) {
        auto* point = figure->type() == 28 ? dynamic_cast<GSLinePoint*>(figure) : nullptr;
        count += point && point->getVar();
    }
    return count;
}

void GShapeMgr::updateCurrentPers() {
    // The passes must stay separate. One figure's data can rest on another's, as a line's does on
    // its end points, so updatePers has run on the whole page before the first updateData.
    for (GShape* figure : shapes) figure->updatePers();
    for (GShape* figure : shapes) figure->updateData();
    for (GShape* figure : shapes) figure->setEnableChanged(true);
}

// min and max are handed from figure to figure, so the caller must give them starting values.
// Figures whose getShowWeiType is 0 take no part.
void GShapeMgr::getRange3(GVector3& min, GVector3& max) const {
    for (GShape* figure : shapes)
        if (figure->getShowWeiType() != 0) figure->getCenter3(min, max);
}

void GShapeMgr::updateSpoor() {
    for (GShape* figure : shapes) {
        auto* point = figure->maintype() == 1 ? dynamic_cast<GSPoint*>(figure) : nullptr;
        if (point && isShown(point) && point->getSpoor()) spoor->drawPoint(point->getCoord2());
    }
}

void GShapeMgr::refresh() {
    for (GShape* figure : shapes) figure->updateData();
    // Re-arms the moves: GSSegLine::moveEnds clears this flag after one move, and the line would
    // ignore further moves until it is set again.
    for (GShape* figure : shapes) figure->setEnableChanged(true);
    // Comes after the updates so that the traces are drawn at the points' new positions.
    updateSpoor();
}

// ---- the figure stream ----

namespace {

bool allHaveRecords(const std::list<GShape*>& figures) {
    return !anyOf(figures, [](const GShape* figure) { return !figcore::hasRecord(figure->type()); });
}

// Relations follow only after the last record, because a relation may name a figure further down
// the list, and the reader can resolve it only when that figure exists.
void writeRecords(void* file, int version, std::list<GShape*>& figures) {
    for (GShape* figure : figures) {
        figstream::writeInt(file, figure->type());
        figure->writeFile(file, version);
    }
    for (GShape* figure : figures) figure->saveRelating(file, version);
}

// A host read from a stream holds only when it lists the figure among its dependents (as every host the
// commands make does), and a chain of hosts never comes back: the link that closes a cycle is refused.
// Walks up the hosts (selection, export) then end, and no figure keeps a host that never tells it
// it goes.
void refuseOneWayHosts(const std::list<GShape*>& figures) {
    for (GShape* figure : figures) {
        GShape* host = figure->getHost();
        if (host && !contains(host->getRelatingList(), figure)) figure->setHost(nullptr);
    }
    // kUnseen must stay the first value: state[figure] creates a missing entry as zero, and zero
    // has to mean not yet visited.
    enum State { kUnseen, kOnChain, kDone };
    std::unordered_map<const GShape*, State> state;
    for (GShape* start : figures) {
        std::vector<GShape*> chain;
        GShape* figure = start;
        for (; figure && state[figure] == kUnseen; figure = figure->getHost()) {
            state[figure] = kOnChain;
            chain.push_back(figure);
        }
        // Reaching a figure marked kOnChain means this walk came back to itself. With A hosted by
        // B, B by C and C by A, the chain is A, B, C and the walk meets A again, so C, the last in
        // the chain, loses its host. Meeting a kDone figure is no cycle, just a stretch walked
        // before.
        if (figure && state[figure] == kOnChain) chain.back()->setHost(nullptr);
        for (GShape* walked : chain) state[walked] = kDone;
    }
}

// A record without an id (the block of cubes) takes its place in the stream, the id a page's writer
// numbered it with and its relations name; a place another figure's id holds (a selection file keeps
// the page's ids) is left alone, so no relation finds the wrong figure.
void giveStreamPlaces(std::list<GShape*>& figures) {
    std::unordered_set<int> taken;
    for (const GShape* figure : figures) taken.insert(figure->getId());
    int place = 1;
    for (GShape* figure : figures) {
        // The place advances for every figure, numbered or not. With ids 7, -1, -1 the second
        // figure gets 2 and the third 3; had the first held id 3, the third would keep -1.
        if (figure->getId() == -1 && !taken.count(place)) figure->setId(place);
        ++place;
    }
}

}  // namespace

void GShapeMgr::writeFile(void* file, int version) {
    // Checked before the first write, so a page with a kind that has no record leaves the stream
    // marked failed and nothing half written in it.
    if (!allHaveRecords(shapes)) {
        figstream::markFailed(file);
        return;
    }
    for (int i = 0; i < 3; ++i) figstream::writeFloat(file, backColor[i]);
    figstream::writeInt(file, int32_t(shapes.size()));
    // Ids must be in place before the records go out, since the relations refer to figures by
    // them.
    figcore::numberFigures(shapes);
    writeRecords(file, version, shapes);
}

// All or nothing: out is assigned only on success, and after a failure every figure made here has
// been deleted.
bool GShapeMgr::readFigures(void* file, int version, std::list<GShape*>& out) {
    int32_t count = 0;
    // The smallest entry: a type id and a base record.
    if (!figstream::readCount(file, count, 8)) return false;
    std::list<GShape*> figures;
    for (int32_t i = 0; i < count && !figstream::failed(file); ++i) {
        int32_t kind = 0;
        if (!figstream::readInt(file, kind)) break;
        // Records carry no length: nothing after a kind that cannot be read can be found.
        GShape* figure = figcore::hasRecord(kind) ? GShape::createShape(kind) : nullptr;
        if (!figure) {
            figstream::markFailed(file);
            break;
        }
        // Listed before its record is read, so that the clean-up below also reaches a figure whose
        // read fails.
        figures.push_back(figure);
        figure->readFile(file, version);
    }
    giveStreamPlaces(figures);
    if (!figstream::failed(file)) {
        figcore::IdIndexScope index(figures);
        for (GShape* figure : figures) {
            if (figstream::failed(file)) break;
            figure->loadRelating(file, figures, version);
        }
        refuseOneWayHosts(figures);
    }
    if (figstream::failed(file)) {
        // Unlink what the read made before deleting it: a damaged stream can link one way only, and no
        // destructor may reach a figure deleted before it.
        for (GShape* figure : figures) {
            figure->clearRelating();
            figure->setHost(nullptr);
        }
        deleteAll(figures);
        return false;
    }
    // Waits until the relations are loaded, because updateData may need them: a line without its
    // end points computes nothing.
    for (GShape* figure : figures) figure->updateData();
    out = std::move(figures);
    return true;
}

bool GShapeMgr::readFile(void* file, int version) {
    // Held in a local until the figures have been read, so a failed read leaves the page's own
    // colour and figures alone.
    GVector3 colour;
    for (int i = 0; i < 3; ++i) figstream::readFloat(file, colour[i]);
    std::list<GShape*> figures;
    if (figstream::failed(file) || !readFigures(file, version, figures)) return false;
    backColor = colour;
    // splice empties figures, so this copy keeps the pointers that bindExpressions needs. The
    // figures join those already on the page.
    const std::list<GShape*> read = figures;
    shapes.splice(shapes.end(), figures);
    bindExpressions(read);
    return true;
}

// Exports the selection through temporary clones, whose relations are rebuilt among themselves
// while the originals stay on the page. Figures of category 7 are not gathered directly.
bool GShapeMgr::writeSelectMeshToFile(void* file, int version) {
    tmpSelectedList.clear();
    for (GShape* figure : shapes)
        if (figure->getSelected() && figure->maintype() != 7)
            figcore::pushMemberOnce(figure, tmpSelectedList, true);
    if (anyOf(tmpSelectedList, isLocus) || !allHaveRecords(tmpSelectedList)) return false;
    // The whole page is numbered before cloning, because setRelating finds the clone of a related
    // figure by the original's id.
    figcore::numberFigures(shapes);
    const bool everything = !anyOf(shapes, [](const GShape* figure) { return !figure->getSelected(); });
    std::list<GShape*> copies;
    for (GShape* figure : tmpSelectedList)
        if (GShape* copy = figure->clone()) copies.push_back(copy);
    {
        // The block ends the index before the copies it was built over are written and deleted.
        figcore::IdIndexScope index(copies);
        for (GShape* figure : tmpSelectedList) {
            figure->setRelating(copies);
            if (everything) figure->createOtherRelating(copies);
        }
    }
    figstream::writeInt(file, version);
    figstream::writeInt(file, int32_t(copies.size()));
    writeRecords(file, version, copies);
    deleteAll(copies);
    return !figstream::failed(file);
}

// The version comes from the stream, where writeSelectMeshToFile put it first; the argument is
// ignored.
bool GShapeMgr::readMeshFromFile(void* file, int) {
    int32_t version = 0;
    if (!figstream::readInt(file, version)) return false;
    if (version < kMinFileVersion || version > kMaxFileVersion) {
        figstream::markFailed(file);
        return false;
    }
    std::list<GShape*> figures;
    if (!readFigures(file, version, figures)) return false;
    // The old selection is dropped only after the read has succeeded. The figures read then become
    // the selection.
    clearSelect();
    const std::list<GShape*> read = figures;
    for (GShape* figure : figures) {
        shapes.push_back(figure);
        figure->setSelected(true, 9);
        // A label whose point is selected by now gives up its own selection and is left to the
        // point.
        auto* text = figure->maintype() == 5 ? dynamic_cast<GSText*>(figure) : nullptr;
        if (text && text->getLabelPoint() && text->getLabelPoint()->getSelected()) text->setSelected(false, 9);
    }
    bindExpressions(read);
    return true;
}

// ---- hit tests ----

namespace {

// From the top of the list: the first shown candidate whose InPoint answers a part code.
template <class Candidate>
GShape* topHit(const std::list<GShape*>& figures, const POINT& pt, GObj2DInPoint* hit, int& code,
               Candidate candidate) {
    code = 0;
    for (auto it = figures.rbegin(); it != figures.rend(); ++it) {
        // The candidate may be another figure than the one listed, such as a point's label, and it
        // is then that figure which must be shown and is returned.
        GShape* figure = candidate(*it);
        if (!figure || !isShown(figure)) continue;
        code = figure->InPoint(pt, hit, GShapeMgr::kPickTolerance);
        if (code != 0) return figure;
    }
    return nullptr;
}

GShape* byCategory(GShape* figure, int category) {
    return figure->maintype() == category ? figure : nullptr;
}

}  // namespace

// A shown background region takes the mouse alone. Otherwise the order of the tests decides before
// the order of the list: a point within tolerance wins over a line lying above it, and a plane is
// found only where no point, flag, text, button or line answers.
GShape* GShapeMgr::Change_Cursor(const POINT& pt, GObj2DInPoint* hit, int& code) const {
    if (backRgn->getShow()) return Change_Cursor_BackRgn(pt, hit, code);
    using Test = GShape* (GShapeMgr::*)(const POINT&, GObj2DInPoint*, int&) const;
    const Test tests[] = {&GShapeMgr::Change_Cursor_Point,        &GShapeMgr::Change_Cursor_Flag,
                          &GShapeMgr::Change_Cursor_TextOrButton, &GShapeMgr::Change_Cursor_Line,
                          &GShapeMgr::Change_Cursor_Plane,        &GShapeMgr::Change_Cursor_2DGraph};
    for (Test test : tests)
        if (GShape* found = (this->*test)(pt, hit, code)) return found;
    return nullptr;
}

GSBackRgn* GShapeMgr::Change_Cursor_BackRgn(const POINT& pt, GObj2DInPoint* hit, int& code) const {
    code = backRgn->InPoint(pt, hit, kPickTolerance);
    if (code == 0) return nullptr;
    backRgn->loadCursor(nullptr, code);
    return backRgn;
}

GShape* GShapeMgr::Change_Cursor_Point(const POINT& pt, GObj2DInPoint* hit, int& code) const {
    GShape* found = topHit(shapes, pt, hit, code, [](GShape* f) { return byCategory(f, 1); });
    if (found) found->loadCursor(nullptr, code);
    return found;
}

GShape* GShapeMgr::Change_Cursor_Flag(const POINT& pt, GObj2DInPoint* hit, int& code) const {
    GShape* found = topHit(shapes, pt, hit, code, [](GShape* f) { return byCategory(f, 6); });
    if (found) setStandardCursor(IDC_SIZEALL);
    return found;
}

GShape* GShapeMgr::Change_Cursor_TextOrButton(const POINT& pt, GObj2DInPoint* hit, int& code) const {
    GShape* found = topHit(shapes, pt, hit, code, [](GShape* f) -> GShape* {
        const int category = f->maintype();
        if (category == 5 || category == 7) return f;
        auto* point = category == 1 ? dynamic_cast<GSPoint*>(f) : nullptr;
        return point ? point->getLabel() : nullptr;
    });
    if (found) found->loadCursor(nullptr, code);
    return found;
}

GShape* GShapeMgr::Change_Cursor_Line(const POINT& pt, GObj2DInPoint* hit, int& code) const {
    GShape* found = topHit(shapes, pt, hit, code, [](GShape* f) {
        return f->type() == 38 || f->maintype() == 2 ? f : nullptr;
    });
    if (!found) return nullptr;
    // Type 90 gets the move cursor whatever its part code. A code without a cursor keeps the
    // present one, but the figure still counts as hit.
    if (const wchar_t* cursor = found->type() == 90 ? IDC_SIZEALL : lineCursor(code)) setStandardCursor(cursor);
    return found;
}

GShape* GShapeMgr::Change_Cursor_Plane(const POINT& pt, GObj2DInPoint* hit, int& code) const {
    GShape* found = topHit(shapes, pt, hit, code, [](GShape* f) {
        return f->maintype() == 3 || f->type() == 40 ? f : nullptr;
    });
    if (found) setStandardCursor(IDC_SIZEALL);
    return found;
}

GShape* GShapeMgr::Change_Cursor_2DGraph(const POINT& pt, GObj2DInPoint* hit, int& code) const {
    GShape* found = topHit(shapes, pt, hit, code, [](GShape* f) { return byCategory(f, 8); });
    if (found) found->loadCursor(nullptr, code);
    return found;
}

void GShapeMgr::setHDC(HDC dc) {
    // The context is kept here and in the text code, and both are set together so that they do not
    // drift apart.
    hdc = dc;
    figcore::setTextDC(dc);
}

// Read expression texts get the document once every figure read is in it, then are evaluated twice: the
// first evaluation enters their names, the second finds the labels.
void GShapeMgr::bindExpressions(const std::list<GShape*>& read) {
    for (int pass = 0; pass < 2; ++pass)
        for (GShape* figure : read) figcore::bindExpression(this, figure);
}
