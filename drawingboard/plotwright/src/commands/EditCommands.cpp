// The copy list and the selection walks of the edit commands.
#include <algorithm>
#include <unordered_set>

#include <figcore/Annotations.h>
#include <figcore/GImageTexture.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GSAxis.h>
#include <figcore/GSBackRgn.h>
#include <figcore/Pictures.h>
#include <figcore/Planes.h>
#include <figcore/Points.h>
#include <osui/Clipboard.h>

#include "DocumentPictures.h"
#include "commands/CommandFamily.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"

namespace plotwright {

namespace {

// False as soon as an id is negative or comes up a second time: 3, 7, 3 fails at the last one. An
// empty list passes.
bool uniquelyNumbered(const std::list<GShape*>& figures) {
    std::unordered_set<int> ids;
    for (const GShape* figure : figures)
        if (figure->getId() < 0 || !ids.insert(figure->getId()).second) return false;
    return true;
}

bool listed(const std::list<GShape*>& list, const GShape* figure) {
    return std::find(list.begin(), list.end(), figure) != list.end();
}

// The selection with what it needs: the members the figures push, and a label's point (the list
// outlives the page, so a copied figure never keeps a link to one left behind).
std::list<GShape*> copySource(GShapeMgr& page) {
    // Works on a copy of the selection list, so the page's own selection doesn't grow. Pushing
    // into the list during the walk is allowed because inserting into a std::list leaves its
    // iterators valid.
    std::list<GShape*> source = page.getTmpSelectedList();
    for (auto it = source.begin(); it != source.end(); ++it) {
        auto* text = dynamic_cast<GSText*>(*it);
        GShape* point = text ? text->getLabelPoint() : nullptr;
        if (point && !listed(source, point)) figcore::pushMemberOnce(point, source, true);
    }
    return source;
}

// Figures that are neither a picture nor a plane are left alone.
void setTexture(GShape* figure, GImageTexture* texture) {
    if (auto* picture = dynamic_cast<GS2DImage2*>(figure)) picture->setImageData(texture);
    else if (auto* plane = dynamic_cast<GSPlane*>(figure)) plane->setImageData(texture);
}

// A pasted picture or textured plane gets a texture of its own, made in the view's context.
void remakeTexture(const GShape* source, GShape* clone, const CopyList::PasteServices& services) {
    // Both are optional: the source may not be found by id, and a caller may paste without a
    // texture service. The clone then keeps what clone() gave it.
    if (!source || !services.remakeTexture) return;
    if (clone->type() != 82 && clone->maintype() != kPlanes) return;
    if (GImageTexture* texture = figureTexture(source)) setTexture(clone, services.remakeTexture(texture));
}

// A label belongs first to the point it names; its host is asked only when there is no such point.
// A text with neither has no owner and stays selected after a paste.
bool ownerSelected(const GShape* text) {
    auto* label = dynamic_cast<const GSText*>(text);
    GShape* owner = label ? label->getLabelPoint() : nullptr;
    if (!owner) owner = text->getHost();
    return owner && owner->getSelected();
}

}  // namespace

// The result is a separate vector in page order, so callers may change the selection or add
// figures while walking it.
std::vector<GShape*> selectedFigures(GShapeMgr& page) {
    std::vector<GShape*> out;
    for (GShape* figure : page.getShapeList())
        if (figure->getSelected()) out.push_back(figure);
    return out;
}

// Clones the figures and then links the clones among themselves, finding partners by id. The list
// isn't const because its figures may be renumbered first. The returned clones belong to the
// caller: CopyList keeps and deletes them, and pasteInto gives them to a page.
std::list<GShape*> wiredClones(std::list<GShape*>& figures, bool otherRelations) {
    // Wiring goes by id: a list that is not numbered (or holds an id twice) would wire every clone to
    // whichever clone bears the id first, a figure of another kind or the clone itself.
    if (!uniquelyNumbered(figures)) figcore::numberFigures(figures);
    // Two passes are needed: a figure may relate to one further down the list, whose clone must
    // exist before the wiring starts.
    std::list<GShape*> clones;
    for (GShape* figure : figures)
        if (GShape* copy = figure->clone()) clones.push_back(copy);
    // Has to stay alive throughout the wiring loop, as the lookups by id happen there.
    figcore::IdIndexScope index(clones);
    for (GShape* figure : figures) {
        figure->setRelating(clones);
        if (otherRelations) figure->createOtherRelating(clones);
    }
    return clones;
}

void CopyList::clear() {
    for (GShape* figure : clones) delete figure;
    clones.clear();
}

// Refuses while the page's background region is shown. That test stands before clear(), so a
// refused copy leaves the earlier list ready to paste.
bool CopyList::copyFrom(GShapeMgr& page) {
    if (page.getBackRgn() && page.getBackRgn()->getShow()) return false;
    clear();
    std::list<GShape*> source = copySource(page);
    // The whole page is numbered, not just the source, so ids are unique across figures that are
    // copied and those left behind.
    figcore::numberFigures(page.getShapeList());
    // True when the source, with its added members, is as long as the page's list, for example 12
    // of 12. Only then are the other relations wired too, here and again on pasting.
    whole = source.size() == page.getShapeList().size();
    clones = wiredClones(source, whole);
    return true;
}

// Pastes clones of the stored clones, so the list stays intact and can be pasted again. The
// const_cast is there because wiredClones may number its input.
std::list<GShape*> CopyList::pasteInto(GShapeMgr& page, int firstButtonId, const PasteServices& services) const {
    auto& source = const_cast<std::list<GShape*>&>(clones);
    std::list<GShape*> pasted = wiredClones(source, whole);
    {
        figcore::IdIndexScope index(source);
        // A clone still bears its source's id at this point, which is how the figure holding the
        // old texture is found. The braces end the index before the page takes the clones.
        for (GShape* clone : pasted) remakeTexture(GShape::findShape(clone->getId(), source), clone, services);
    }
    int buttonId = firstButtonId;
    for (GShape* clone : pasted) {
        page.addShape(clone, false);
        clone->updateData();
        clone->setSelected(true, 9);
        // The id advances for hidden buttons too, so numbers follow the order of the buttons. With
        // first id 5 and buttons shown, hidden, shown, windows are made with 5 and 7, and 6 is
        // passed over.
        if (clone->maintype() != kButtons) continue;
        auto* button = dynamic_cast<GSButton*>(clone);
        if (button && button->getShow() && services.createButtonWindow) services.createButtonWindow(button, buttonId);
        ++buttonId;
    }
    // After all are selected, so that a label pasted ahead of its point is deselected too.
    for (GShape* clone : pasted)
        if (clone->maintype() == kTexts && ownerSelected(clone)) clone->setSelected(false, 9);
    return pasted;
}

void selectAll(GShapeMgr& page) {
    for (GShape* figure : page.getShapeList()) figure->setSelected(true, 9);
}

namespace {

// Deselects the selection and answers the hosts of the selected figures, each once, in order found.
std::vector<GShape*> takeSelectedHosts(GShapeMgr& page) {
    std::vector<GShape*> hosts;
    for (GShape* figure : selectedFigures(page)) {
        GShape* host = figure->getHost();
        if (host && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
        figure->setSelected(false, 9);
    }
    return hosts;
}

}  // namespace

// Replaces the selection by the members of one category in the same bodies. Two edges of one body
// with kPoints end as that body's points. Figures without a host are deselected and nothing takes
// their place.
void selectParents(GShapeMgr& page, int category) {
    for (GShape* host : takeSelectedHosts(page))
        for (GShape* member : host->getRelatingList())
            if (member->maintype() == category) member->setSelected(true, 9);
}

void selectParentLabels(GShapeMgr& page) {
    for (GShape* host : takeSelectedHosts(page))
        for (GShape* member : host->getRelatingList()) {
            // Labels are reached through the body's points, as each point knows its own; points
            // without a label are skipped.
            auto* point = member->maintype() == kPoints ? dynamic_cast<GSPoint*>(member) : nullptr;
            if (point && point->getLabel()) point->getLabel()->setSelected(true, 9);
        }
}

// A type 40 figure counts as a body itself; any other stands for its host, and one without a host
// adds nothing. A body selected together with two of its edges is listed once, so callers that
// move bodies don't move it twice.
std::vector<GShape*> collectSelectedBodies(GShapeMgr& page) {
    std::vector<GShape*> bodies;
    for (GShape* figure : selectedFigures(page)) {
        GShape* body = figure->type() == 40 ? figure : figure->getHost();
        if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
    }
    return bodies;
}

// ---- the view's commands

namespace {

// The list hangs on the application object rather than on a view, so it doesn't depend on the page
// it was copied from.
CopyList& copyList() {
    return plotwrightApp().ownedObjects.get<CopyList>();
}

// Undo or redo; only a step made rebuilds what hangs on the replaced figures.
void step(CSKView& view, bool redo) {
    GShapeMgr* page = view.page();
    if (!page) return;
    GRedoUndo* store = page->getUndoRedo();
    if (redo ? store->reDo() : store->unDo()) {
        view.reloadPageTurningMeshes();
        view.createButtonWindows(true);
        view.refreshPageTextures();
        view.reloadPageModels();
        view.forgetFigures();
        view.redraw();
    }
    // Cleared even when no step was made. The view holds a plain pointer to a page figure, and
    // undo or redo may have replaced that figure.
    view.turningAxis = nullptr;
}

void copy(CSKView& view) {
    GShapeMgr* page = view.page();
    // A refused copy returns here, before the system clipboard is emptied.
    if (!page || !copyList().copyFrom(*page)) return;
    // Emptied, so that the next paste takes the list rather than an older picture.
    if (OpenClipboard(view.m_hWnd)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

void paste(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    takeSnapshot(view);
    // Follows the snapshot, so undo brings back the old selection, and precedes the paste, so just
    // the new figures end up selected.
    page->clearSelect();
    // A picture on the system clipboard goes first; when it is taken, the copied figures are not
    // pasted.
    if (view.pasteClipboardPicture()) return;
    CopyList::PasteServices services;
    // The new texture is built from the source's image data, so the pasted figure shows the same
    // picture through a texture object of its own.
    services.remakeTexture = [&view](GImageTexture* source) { return textureInView(view, source->getImageData()); };
    services.createButtonWindow = [&view](GSButton* button, int id) { view.makeButtonWindow(*button, id); };
    copyList().pasteInto(*page, view.document.nextButtonId(), services);
    view.refreshPageTextures();
    view.reloadPageTurningMeshes();
    view.reloadPageModels();
    view.redraw();
}

void cut(CSKView& view) {
    if (!view.page()) return;
    // The order is fixed: the snapshot keeps the figures for undo, and the copy needs them still
    // selected and on the page, so the deletion comes last.
    takeSnapshot(view);
    copy(view);
    deleteSelection(view);
}

void del(CSKView& view) {
    if (!view.page()) return;
    takeSnapshot(view);
    deleteSelection(view);
}

void selectEverything(CSKView& view) {
    onPage(view, false, selectAll);
    updateHandle(view);
}

}  // namespace

void registerEditCommands(BoardExtensions& ext) {
    ext.setCommand(BoardCommand::OnEditUndo, [](CSKView& v) { step(v, false); });
    ext.setCommand(BoardCommand::OnEditRedo, [](CSKView& v) { step(v, true); });
    ext.setCommand(BoardCommand::OnEditCopy, copy);
    ext.setCommand(BoardCommand::OnEditCut, cut);
    ext.setCommand(BoardCommand::OnEditPaste, paste);
    ext.setCommand(BoardCommand::OnEditDel, del);
    ext.setCommand(BoardCommand::OnEditSelectedall, selectEverything);
    const std::pair<BoardCommand, int> parents[] = {{BoardCommand::OnEditSelectedparentpointall, kPoints},
                                                    {BoardCommand::OnEditSelectedparentlineall, kLines},
                                                    {BoardCommand::OnEditSelectedparentplaneall, kPlanes}};
    // The category is copied into the command, because the table is local and gone once
    // registration ends.
    for (auto [command, category] : parents)
        ext.setCommand(command, [category = category](CSKView& v) {
            onPage(v, false, [category](GShapeMgr& page) { selectParents(page, category); });
        });
    ext.setCommand(BoardCommand::OnEditSelectedparentlabelall,
                   [](CSKView& v) { onPage(v, false, selectParentLabels); });
}

}  // namespace plotwright
