/*
 * Implements undo and redo with whole-document snapshots that own their figures. copyAllTooplist
 * must run before an edit, since it clones the live figures and unDo later brings back the newest
 * clone set. unDo moves the live figures themselves to the redo list, while reDo first clones them
 * to the undo list. restore hands a snapshot's figures over to the manager.
 */
#include "figcore/GRedoUndo.h"

#include "figcore/Annotations.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"

namespace {

void deleteSnapshot(GUndoSnapshot* snapshot) {
    for (GShape* figure : snapshot->shapes) delete figure;
    delete snapshot;
}

void deleteAll(std::list<GUndoSnapshot*>& snapshots) {
    for (GUndoSnapshot* snapshot : snapshots) deleteSnapshot(snapshot);
    snapshots.clear();
}

void closeButtonWindow(GShape* figure) {
    if (figure->maintype() != 7) return;
    if (auto* button = dynamic_cast<GSButton*>(figure)) button->destroyWindow();
}

}  // namespace

GRedoUndo::GRedoUndo(GShapeMgr* document) : shapeMgr(document) {}

GRedoUndo::~GRedoUndo() {
    clearAll();
}

void GRedoUndo::copyAllTooplist(bool clearRedoFirst) {
    if (clearRedoFirst) clearRedo();
    // The oldest entry goes before a new one is added, so the list never grows past kKeptBeyond +
    // 1.
    if (undoList.size() > kKeptBeyond) {
        deleteSnapshot(undoList.front());
        undoList.pop_front();
    }
    auto* snapshot = new GUndoSnapshot;
    undoList.push_back(snapshot);
    std::list<GShape*>& live = shapeMgr->getShapeList();
    // Originals and clones are matched by id, so ids must be unique before cloning.
    figcore::numberFigures(live);
    for (GShape* figure : live)
        if (GShape* copy = figure->clone()) snapshot->shapes.push_back(copy);
    // The index is filled once from the list, so it must come after the last clone is added.
    // Linking needs a second pass because a figure may refer to one cloned later.
    figcore::IdIndexScope index(snapshot->shapes);
    for (GShape* figure : live) {
        figure->setRelating(snapshot->shapes);
        figure->createOtherRelating(snapshot->shapes);
    }
    if (GSPoint* point = shapeMgr->getAxisPoint0())
        snapshot->axisPoint0 = dynamic_cast<GSPoint*>(GShape::findShape(point->getId(), snapshot->shapes));
    if (GSLine* line = shapeMgr->getAxisLine0())
        snapshot->axisLine0 = dynamic_cast<GSLine*>(GShape::findShape(line->getId(), snapshot->shapes));
}

void GRedoUndo::restore(GUndoSnapshot* snapshot) {
    for (GShape* figure : snapshot->shapes) {
        closeButtonWindow(figure);
        shapeMgr->addShape(figure, false);
        figure->updateData();
    }
    shapeMgr->setAxisPoint0(snapshot->axisPoint0);
    shapeMgr->setAxisLine0(snapshot->axisLine0);
    // Only the holder is deleted, not the figures, which now belong to the manager.
    delete snapshot;
}

bool GRedoUndo::unDo() {
    if (undoList.empty()) return false;
    auto* current = new GUndoSnapshot;
    current->axisPoint0 = shapeMgr->getAxisPoint0();
    current->axisLine0 = shapeMgr->getAxisLine0();
    std::list<GShape*>& live = shapeMgr->getShapeList();
    for (GShape* figure : live) {
        closeButtonWindow(figure);
        current->shapes.push_back(figure);
    }
    redoList.push_back(current);
    // The redo snapshot now owns these figures, so the list is emptied before the manager clears
    // itself.
    live.clear();
    shapeMgr->clear();
    GUndoSnapshot* newest = undoList.back();
    undoList.pop_back();
    restore(newest);
    return true;
}

bool GRedoUndo::reDo() {
    if (redoList.empty()) return false;
    // Passing true would delete the very redo entries about to be used.
    copyAllTooplist(false);
    shapeMgr->clear();
    GUndoSnapshot* newest = redoList.back();
    redoList.pop_back();
    restore(newest);
    return true;
}

void GRedoUndo::clearRedo() {
    deleteAll(redoList);
}

void GRedoUndo::clearAll() {
    deleteAll(undoList);
    deleteAll(redoList);
}
