#pragma once
// Whole-document undo: before every edit the whole document is cloned into a snapshot; undo swaps the
// document's figures for the newest snapshot (the figures themselves move), redo does the reverse.
#include <figcore/GShape.h>

class GShapeMgr;
class GSLine;
class GSPoint;

struct WB_EXPORT GUndoSnapshot {
    std::list<GShape*> shapes;  // owned while the snapshot is on a list
    GSPoint* axisPoint0 = nullptr;
    GSLine* axisLine0 = nullptr;
};

class WB_EXPORT GRedoUndo {
public:
    // More than this many snapshots drop the oldest one before the next is taken: at most 51 stay.
    static constexpr size_t kKeptBeyond = 50;

    explicit GRedoUndo(GShapeMgr* document);
    // Each snapshot and its figures have exactly one owner: an undo object is never copied.
    GRedoUndo(const GRedoUndo&) = delete;
    GRedoUndo& operator=(const GRedoUndo&) = delete;
    virtual ~GRedoUndo();

    void copyAllTooplist(bool clearRedoFirst);
    bool unDo();
    bool reDo();
    bool canUndo() const { return !undoList.empty(); }
    bool canRedo() const { return !redoList.empty(); }
    void clearRedo();
    void clearAll();
    size_t undoCount() const { return undoList.size(); }
    size_t redoCount() const { return redoList.size(); }

private:
    void restore(GUndoSnapshot* snapshot);

    GShapeMgr* shapeMgr;
    std::list<GUndoSnapshot*> undoList;
    std::list<GUndoSnapshot*> redoList;
};
