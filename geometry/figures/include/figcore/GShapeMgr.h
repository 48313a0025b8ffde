#pragma once
// The first part of the figure document: the ordered figure list it owns, the background region, the
// undo object, the reference axis point and line, and the document frame of the figure stream.
#include <figcore/GShape.h>

class GRedoUndo;
class GSBackRgn;
class GSLine;
class GSPoint;

class WB_EXPORT GShapeMgr {
public:
    GShapeMgr();
    GShapeMgr(const GShapeMgr&) = delete;
    GShapeMgr& operator=(const GShapeMgr&) = delete;
    virtual ~GShapeMgr();

    // Appends the figure; with withParts a mesh's parts (each point part after its label) come first.
    void addShape(GShape* figure, bool withParts);
    // Destroys a figure of the list; a figure not in the list is left alone.
    void deleteShape(GShape* figure);
    // Deletes every selected figure together with the figures that depend on it.
    void deleteSeleted();
    // Deletes every figure; nothing else of the document changes.
    void clear();
    void writeFile(void* file, int version);
    // False when the stream ended early or named a kind that cannot be built: the figures read so far
    // stay, with their relations resolved among them.
    bool readFile(void* file, int version);
    GShape* getSnakePt() const;
    GSBackRgn* getBackRgn() const { return backRgn; }
    GSBackRgn* Change_Cursor_BackRgn(const POINT& pt, GObj2DInPoint* hit, int& handle);

    std::list<GShape*>& getShapeList() { return shapes; }
    GSPoint* getTmpSnakePoint() const { return tmpSnakePoint; }
    float getAnimationRate() const { return animationRate; }
    GVector3 getBackColor() const { return backColor; }
    void setBackColor(const GVector3& value) { backColor = value; }
    GSPoint* getAxisPoint0() const { return axisPoint0; }
    void setAxisPoint0(GSPoint* point) { axisPoint0 = point; }
    GSLine* getAxisLine0() const { return axisLine0; }
    void setAxisLine0(GSLine* line) { axisLine0 = line; }
    GRedoUndo* getUndoRedo() const { return undoRedo; }

private:
    void forget(GShape* figure);

    std::list<GShape*> shapes;
    GSBackRgn* backRgn;
    GRedoUndo* undoRedo;
    GSPoint* axisPoint0;
    GSLine* axisLine0;
    GSPoint* tmpSnakePoint;
    float animationRate;
    GVector3 backColor;
};
