#pragma once
// The figure document of one board page: the ordered figure list it owns, its built-in figures (the
// snapping marker, the drag handle, the background region, the freehand trace), the undo store, the
// caption, the reference axis point and line; selection, queries, the refresh pass, the figure stream,
// selection files (".exg") and the hit tests that choose the cursor.
#include <figcore/GShape.h>

#include <functional>
#include <string>
#include <vector>

class GRedoUndo;
class GS2DSpoor;
class GSAxis;
class GSBackRgn;
class GSCalTxt;
class GSCircle;
class GSFlagLine;
class GSLine;
class GSMesh;
class GSPlane;
class GSPoint;
class GSPole;
class GSSegLine;
class GSTurningMesh;

// While one lives, the document render passes on its thread draw only the figures `keep` answers true
// for (the built-in snapping point, drag handle and background region are always drawn): a paint
// clipped to a damaged box leaves out the figures whose pixels all lie outside it. Nested filters: the
// innermost holds.
class WB_EXPORT GPaintFilter {
public:
    explicit GPaintFilter(std::function<bool(const GShape*)> keep);
    ~GPaintFilter();
    GPaintFilter(const GPaintFilter&) = delete;
    GPaintFilter& operator=(const GPaintFilter&) = delete;
    // True when no filter lives on this thread or the innermost keeps `figure`.
    static bool keeps(const GShape* figure);

private:
    std::function<bool(const GShape*)> keep_;
    const GPaintFilter* outer_;
};

class WB_EXPORT GShapeMgr {
public:
    // The pick tolerance of every hit test, in pixels.
    static constexpr float kPickTolerance = 5.0f;
    // Selection files hold record versions 1..50.
    static constexpr int kMinFileVersion = 1;
    static constexpr int kMaxFileVersion = 50;

    GShapeMgr();
    GShapeMgr(const GShapeMgr&) = delete;
    GShapeMgr& operator=(const GShapeMgr&) = delete;
    virtual ~GShapeMgr();

    static GShapeMgr* createShapeMgr();
    static void releaseShapeMgr(GShapeMgr* document);

    // Appends the figure; with withParts a mesh's parts (each point part after its label) come first.
    void addShape(GShape* figure, bool withParts);
    // Destroys a figure of the list; a figure not in the list is left alone.
    void deleteShape(GShape* figure);
    void deleteMesh(GShape* mesh);
    void deleteAllObjSpoor();
    // Deletes the selection closure.
    void deleteSeleted();
    // Deletes every figure and forgets the axis point and unit line.
    void clear();
    void setSelectWeiType(int value);

    void clearSelect();
    // True when a point, line or overlay (kinds 1, 2, 8) was among the figures selected.
    bool selectWithinRect(const RECT& rect);
    std::list<GShape*>& getTmpSelectedList();
    GShape* getSnakePt() const;

    void setShowButton(int command);
    void getButtonMax(int& maximum) const;
    int getAnimationCount() const;
    void updateCurrentPers();
    void getRange3(GVector3& min, GVector3& max) const;
    void updateSpoor();
    // updateData in list order, enableChanged on every figure, then the trace.
    void refresh();

    // The figure stream. Refused (nothing written, handle failed) when a figure's kind has no record.
    void writeFile(void* file, int version);
    // False, with the document unchanged and the handle failed, when the stream is damaged: a short
    // read, a kind that cannot be built or has no record, a count the bytes left cannot hold.
    bool readFile(void* file, int version);
    // The selection as a selection file; false (nothing written) for a selection holding a locus or a
    // kind without a record.
    bool writeSelectMeshToFile(void* file, int version);
    // Imports a selection file (its own version, 1..50); false with document and selection unchanged
    // when the file is refused or damaged.
    bool readMeshFromFile(void* file, int version);

    // The hit tests: the figure under the pointer and its part code (0 after a miss); each sets the
    // cursor for what a drag would do.
    GShape* Change_Cursor(const POINT& pt, GObj2DInPoint* hit, int& code) const;
    GSBackRgn* Change_Cursor_BackRgn(const POINT& pt, GObj2DInPoint* hit, int& code) const;
    GShape* Change_Cursor_Point(const POINT& pt, GObj2DInPoint* hit, int& code) const;
    GShape* Change_Cursor_Flag(const POINT& pt, GObj2DInPoint* hit, int& code) const;
    GShape* Change_Cursor_TextOrButton(const POINT& pt, GObj2DInPoint* hit, int& code) const;
    GShape* Change_Cursor_Line(const POINT& pt, GObj2DInPoint* hit, int& code) const;
    GShape* Change_Cursor_Plane(const POINT& pt, GObj2DInPoint* hit, int& code) const;
    GShape* Change_Cursor_2DGraph(const POINT& pt, GObj2DInPoint* hit, int& code) const;

    // ---- construction commands: new figures from the selection, wired to their parents and appended
    // after them. A construction started from a solid's figure joins the solid as an auxiliary member.
    int CreateIntersectLineline();
    int CreateIntersectLineplane();
    int CreatePointfiren(int n);
    int CreatePersPoint();
    int CreateCenterpoint();
    int CreateAddpointCenter();
    int CreateFlagArc(float size);
    int CreateFlagAngle(float size);
    void CreateNormalLine();
    int CreatePPRCircle();
    int CreateThirdCircle();
    int CreatePlumbPointline();
    int CreatePlumbPointplane();
    int CreateAnglefire();
    int CreateLineParallel();

    GSPoint* addIntersectSegLineSegline(GSSegLine* r, GSSegLine* s);
    GSPoint* addIntersectSegLineCircle(GSSegLine* s, GSCircle* c);
    GSPoint* addIntersectCircleCircle(GSCircle* a, GSCircle* b);
    GSPoint* addIntersectLineplane(GSSegLine* s, GSPlane* plane);
    int addPointfiren(GSLine* line, int n);
    GSPoint* addPersPoint(GSPoint* p, GSPlane* plane);
    GSPoint* addpointCenter(const GVector3& position);
    GSFlagLine* CreateFlagLine(int kind, float size);
    void addFlagArc(GSPoint* vertex, GSPoint* armA, GSPoint* armB, int kind, float size);
    void addNormalLine(GSPoint* vertex, GSPoint* armA, GSPoint* armB);
    void addPPRCircle(GSPoint* vertex, GSPoint* armA, GSPoint* armB);
    void addThirdCircle(GSPoint* p1, GSPoint* p2, GSPoint* p3);
    GSPoint* addPlumbPointline(GSPoint* p, GSSegLine* s);
    GSSegLine* addPlumbPointplane(GSPoint* p, GSPlane* plane);
    GSSegLine* addAnglefire(GSPoint* vertex, GSPoint* armA, GSPoint* armB);
    GSSegLine* addLineParallel(GSPoint* p, GSSegLine* s);

    // ---- measurement labels and faces from the selection ----
    int CalCoord();
    int CalLength();
    int CalAngle();
    int CalArea();
    GSCalTxt* addCalCoord(GSPoint* p);
    GSCalTxt* addCalLength(GSLine* line);
    GSCalTxt* addCalAngle(GSSegLine* l1, GSSegLine* l2);
    GSCalTxt* addCalArea(GSPlane* plane);
    // 0 made; 1 no edge selected; 2 the edges do not close; 3 a polygon face with these corners exists.
    int createPolyPlane(const GVector3& colour);
    int createCirclePlane(const GVector3& colour, int kind);
    int createCircleBackPlane(const GVector3& colour, int kind);
    int createCircleCirclePlane(const GVector3& colour);
    int createPointCirclePlane(const GVector3& colour);
    // Whether a polygon face of the document has exactly these corners; such a face without a host
    // joins `owner` when one is given.
    bool checkInPlane(GSMesh* owner, const std::vector<GSPoint*>& corners);
    static void getUVList(std::list<GVector2>& out, int n);

    // ---- render passes (src/document/RenderPasses.cpp): fixed walks of the list into the current
    // context, no allocation. Display style 0 own style, 1 hidden edges dashed, 2 hidden edges removed;
    // any other style draws nothing.
    void render2D(int showType) const;
    void renderSelfSet() const;
    void renderVirtualReal() const;
    void renderKeepOut() const;
    void render2DImage() const;
    void renderSpoor() const;
    void renderGrid() const;
    // The figures moved to the 3D view (showWeiType non-zero) in 3D; the overlay of the rest (0 or less).
    void renderTarnwick3D() const;
    void renderTarnwick2D() const;

    // ---- surfaces of revolution and cuts (src/document/Revolution.cpp) ----
    // The selected profile turned about the axis into a new surface, or null for an empty profile;
    // CreateTurning always adds the half-turned copy.
    GSTurningMesh* CreateTurning(const GVector3& axisPoint, const GVector3& axisDirection, float angle);
    GSTurningMesh* CreateTurningNoMirror(const GVector3& axisPoint, const GVector3& axisDirection, float angle,
                                         bool mirror);
    // Cuts the solid of the selected segments: 0 done; 3 no solid; 4 a surface of revolution; else the
    // solid's own code, with the page unchanged.
    int incise();
    static GShape* getInciseObject(const std::list<GShape*>& figures);

    std::list<GShape*>& getShapeList() { return shapes; }
    GSPoint* getTmpSnakePoint() const { return tmpSnakePoint; }
    GSAxis* getAxis() const { return axis; }
    GSBackRgn* getBackRgn() const { return backRgn; }
    GS2DSpoor* getSpoor() const { return spoor; }
    GRedoUndo* getUndoRedo() const { return undoRedo; }
    float getAnimationRate() const { return animationRate; }
    void setAnimationRate(float value) { animationRate = value; }
    GVector3 getBackColor() const { return backColor; }
    void setBackColor(const GVector3& value) { backColor = value; }
    // Also the DC texts measure on (figcore::setTextDC).
    void setHDC(HDC dc);
    // Hands each expression text of `read` the document and evaluates it (figcore::bindExpression).
    void bindExpressions(const std::list<GShape*>& read);
    HDC getHDC() const { return hdc; }
    const char* getCaptionText() const { return captionText.c_str(); }
    void setCaptionText(const char* text) { captionText = text ? text : ""; }
    int getCaptionChanged() const { return captionChanged; }
    void setCaptionChanged(int value) { captionChanged = value; }
    GMatrix3X3 getAutoRotateMatrix() const { return autoRotateMatrix; }
    GVector3 getAutoRotateCenter() const { return autoRotateCenter; }
    GSPoint* getAxisPoint0() const { return axisPoint0; }
    void setAxisPoint0(GSPoint* point) { axisPoint0 = point; }
    GSLine* getAxisLine0() const { return axisLine0; }
    void setAxisLine0(GSLine* line) { axisLine0 = line; }

    // ---- moving, turning and scaling the selection (a member's solid moves in its place, except for
    // one-axis scaling; points bound to curves move only when they are the only selected figure). The
    // drags take the step's two pointer positions; `size` is the drag length of one full turn or of a
    // doubling: `size` <= 0 neither turns nor scales.
    void change(const POINT& from, const POINT& to, int code);
    void changeXZ(const POINT& from, const POINT& to, int code);
    void changeValue(const GVector2& delta, int code);
    void changeXYZ(const GVector3& offset);
    void changeAxis(const POINT& from, const POINT& to, int axisKind);
    void rotateAxis(const POINT& from, const POINT& to, int axisKind, const GVector3& centre, float size);
    void scaleAxis(const POINT& from, const POINT& to, int axisKind, const GVector3& centre, float size);
    void scaleAllAxis(const POINT& from, const POINT& to, const GVector3& centre, float size);
    void rotate(const GVector3& axisDirection, float angle, const GVector3& centre);
    void rotateNoPoint(const GVector3& axisDirection, float angle, const GVector3& centre);
    void rotateOPtionsSelf(const POINT& from, const POINT& to, const GVector3& centre, float size);
    void scaleOPtionsSelf(int unused, const GVector3& centre);
    void SetAniAuto(const GVector3& centre, const GVector3& axisDirection, float angle);
    bool autoRotateAnimation();
    bool autoMeshRotateAnimation();
    // One step of every button animation; the refresh pass runs when any stepped. The sum of the steps.
    int animate();
    // The centre of the selection's centre figures (each once); false with zero centres when none.
    bool getSelectCenter(GVector2& centre2, GVector3& centre3, bool unused = false);
    bool getMeshCenter(GVector2& centre2, GVector3& centre3);
    // The scale factor of a drag of `pixels` where `size` pixels double: 1 + b, 1, or 1 / (1 - b).
    static float dragScale(float pixels, float size);

    // ---- grouping into solids ----
    // The selected points and lines, then the planes whose defining figures are selected, become a
    // plain group (an axis mesh with an axis line among them) or, with `pole`, a pyramid or prism whose
    // missing faces and edges are made. 0 made as asked; 1 fewer than two figures (nothing made) or a
    // group above or below the centre is empty; 2 a group is not level; 3 the counts fit no pole
    // (1..3: a plain group is made).
    int GroupMesh(bool pole);
    // Deletes the solids of the selected figures (a system's grid with its axis mesh); members stay.
    int FireMesh();
    GSMesh* addNomalMesh(const std::vector<GShape*>& members);
    GSPole* addPoleMesh(const std::vector<GShape*>& members, const std::vector<GSPoint*>& up,
                        const std::vector<GSPoint*>& down);
    // Each ring sorted by z, ascending, then put in turn around the ring.
    static void duiyinPoint(std::vector<GSPoint*>& b, std::vector<GSPoint*>& a);
    static void sortPoint(std::vector<GSPoint*>& b, std::vector<GSPoint*>& a);
    // The missing edges of a prism, of a pyramid with its apex in A, of one with its apex in B.
    void autoCreateEdge(GSMesh* solid, const std::vector<GSSegLine*>& edges, const std::vector<GSPoint*>& b,
                        const std::vector<GSPoint*>& a);
    void autoCreateEdge1(GSMesh* solid, const std::vector<GSSegLine*>& edges, const std::vector<GSPoint*>& b,
                         const std::vector<GSPoint*>& a);
    void autoCreateEdge2(GSMesh* solid, const std::vector<GSSegLine*>& edges, const std::vector<GSPoint*>& b,
                         const std::vector<GSPoint*>& a);
    // The texture coordinates of a ring face of n corners: unit vectors about (0.5, 0.5).
    static std::vector<GVector2> ringUVs(int n);

private:
    // The refresh pass after a move; `recompute` false skips its updateData step.
    void refreshAfterMove(bool recompute);
    bool selectionHasGeometry() const;
    void forget(GShape* figure);
    std::list<GShape*> selectionClosure() const;
    // Reads n records and their relations into `out`; on any damage deletes what it made and fails.
    static bool readFigures(void* file, int version, std::list<GShape*>& out);

    int captionChanged;
    std::string captionText;
    std::list<GShape*> shapes;
    std::list<GShape*> tmpSelectedList;
    GSPoint* tmpSnakePoint;
    GSAxis* axis;
    GSBackRgn* backRgn;
    GMatrix3X3 autoRotateMatrix;
    GVector3 autoRotateCenter;
    float animationRate;
    HDC hdc;
    GRedoUndo* undoRedo;
    GVector3 backColor;
    GSPoint* axisPoint0;
    GSLine* axisLine0;
    GS2DSpoor* spoor;
};
