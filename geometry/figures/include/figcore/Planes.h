#pragma once
// The faces. `GSPlane` (kind 6) is what every face shares: its colour mode, a shared picture, the
// transparency and the plane record. `GSFacePlane` adds the four colour modes and the board-view drawing
// in two passes (see-through for auxiliary faces). On it: the polygon face (34), the cone face (59), the
// arc face (33) and the ruled faces between an arc and a segment (35) or two arcs (36). A face whose
// reference is missing (never set, unresolved, or deleted) draws nothing, hits nothing and measures 0.
#include <figcore/GShape.h>
#include <figcore/Linked.h>

#include <string>
#include <vector>

class GImageTexture;
class GSCircle;
class GSPoint;
class GSSegLine;

class WB_EXPORT GSPlane : public GShape {
public:
    GSPlane();
    ~GSPlane() override;
    int type() const override { return 6; }
    int maintype() const override { return 3; }
    // A face forgets its host only when the host itself goes (a corner or curve going away leaves it
    // in its solid, which still lists it).
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    // Whether one of the face's defining figures is selected; false for the base.
    virtual bool getRealtingSelected() const;
    // The unit normal and the constant d of the face's plane (n.p + d = 0); the base leaves both as they are.
    virtual void calNormal(GVector3& normal, float& d);
    // The face in the board view by its colour mode; the base draws nothing.
    virtual void render_ColorLock(const GVector3& backColour, bool keepDepth) const;
    virtual GVector2 getPtCenter2() const;
    virtual float getArea() const;

    void setPlaneShowType(int value) { planeShowType = value; }
    int getPlaneShowType() const { return planeShowType; }
    // The picture is the document's: the face never frees it.
    void setImageData(GImageTexture* picture) { imageData = picture; }
    GImageTexture* getImageData() const { return imageData; }
    // The picture id a record carried; its owner attaches the picture afterwards.
    int getImageId() const { return imageId; }
    const char* getOldTexturename() const { return oldTexturename.c_str(); }
    void setTouMingDu(float value) { touMingDu = value; }
    float getTouMingDu() const { return touMingDu; }

protected:
    int planeShowType;
    GImageTexture* imageData;
    int imageId;
    std::string oldTexturename;
    float touMingDu;
};

// The four colour modes and the two-pass board drawing the concrete faces share. The default dispatch
// (the arc faces' and the cone's): nothing while hidden; mode 1 and 2 call the point-colour and picture
// modes (which draw nothing here), 0, 3 and 4 the face's own colour, any other value nothing.
class WB_EXPORT GSFacePlane : public GSPlane {
public:
    void render_ColorLock(const GVector3& backColour, bool keepDepth) const override;
    virtual void renderSelfColor(bool keepDepth) const;
    virtual void renderPointColor(bool keepDepth) const;
    virtual void renderTextureColor(bool keepDepth) const;
    virtual void renderBackColor(const GVector3& backColour, bool keepDepth) const;

    // Whether every reference the face is drawn from is there.
    virtual bool complete() const = 0;

protected:
    // The face's outline once in the board view, in the current colour.
    virtual void drawBoard() const = 0;
    // The polygon offset factor of the board passes.
    virtual float offsetFactor() const { return 1.0f; }
    // An auxiliary face drawn without keepDepth shows through: once with the depth test off, then always
    // once depth-tested.
    void renderPlane(bool keepDepth) const;
    virtual void renderSelect(bool keepDepth) const = 0;
    void setFaceColour(float alpha) const;
};

// 2D helpers of the face hit tests, in board coordinates without the scroll offset.
namespace figcore {
// The cross product (b - a) x (q - a): which side of the edge a->b the point q lies on.
inline float side(const GVector2& a, const GVector2& b, const GVector2& q) {
    return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
}
// The cursor of a hit test: the window point plus the scroll offset.
WB_EXPORT GVector2 boardCursor(const POINT& pt);
// A 3D position sent as the board vertex (q - scroll, -z), q its 2D position.
WB_EXPORT void boardVertex(const GVector2& q, const GVector3& p);
}  // namespace figcore

// Kind 34: a flat polygon through point figures, each corner with its texture coordinate.
class WB_EXPORT GSPolyPlane : public GSFacePlane {
public:
    ~GSPolyPlane() override;
    void render3D(int mode) const override;
    void render() const override;
    int type() const override { return 34; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void deleteParentRelating(GShape* parent) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    void setIntersectShow(bool show) override;
    bool getRealtingSelected() const override;
    void calNormal(GVector3& normal, float& d) override;
    void render_ColorLock(const GVector3& backColour, bool keepDepth) const override;
    GVector2 getPtCenter2() const override;
    float getArea() const override;
    void renderPointColor(bool keepDepth) const override;
    void renderTextureColor(bool keepDepth) const override;
    void renderBackColor(const GVector3& backColour, bool keepDepth) const override;
    bool complete() const override;

    // Appends a corner and its texture coordinate; the caller makes the face a dependent of the corner.
    void addPoint(GSPoint* corner, const GVector2& uv, bool unused = true);
    const std::vector<GSPoint*>& getPointList() const { return pointList; }
    const std::vector<GVector2>& getUVList() const { return uvList; }
    // True when the face has exactly these corners, in any order (see docs/figcore.md).
    bool checkInPlane(const std::vector<GSPoint*>& corners) const;

protected:
    void drawBoard() const override;
    float offsetFactor() const override { return pointColours ? 1.0f : 2.0f; }
    void renderSelect(bool keepDepth) const override;
    // The outline has three distinct consecutive screen positions.
    bool drawable() const;

    std::vector<GSPoint*> pointList;
    std::vector<GVector2> uvList;
    mutable bool pointColours = false;
};

// Kind 59: the side of a cone, the fan from an apex point to a circle or arc.
class WB_EXPORT GSPointArcPlane : public figcore::Linked<GSFacePlane, 2> {
public:
    GSPointArcPlane();
    void render3D(int mode) const override;
    void render() const override;
    int type() const override { return 59; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    GShape* clone() const override;
    bool getRealtingSelected() const override;
    bool complete() const override { return hasParents(); }

    void setCircle(GSCircle* circle);
    GSCircle* getPtrCircle() const;
    void setPtrPt(GSPoint* apex);
    GSPoint* getPtrPt() const;

protected:
    void drawBoard() const override;
    void renderSelect(bool keepDepth) const override;
    void fan3D(int steps) const;
};

// Kind 33: the sector (fill type 0) or the circular segment (other values) of a circle or arc.
class WB_EXPORT GSArcPlane : public figcore::Linked<GSFacePlane, 1> {
public:
    GSArcPlane();
    void render3D(int mode) const override;
    void render() const override;
    int type() const override { return 33; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    bool getRealtingSelected() const override;
    void calNormal(GVector3& normal, float& d) override;
    GVector2 getPtCenter2() const override;
    float getArea() const override;
    bool complete() const override { return hasParents(); }

    void setCircle(GSCircle* circle);
    GSCircle* getPtrCircle() const;
    void setFillType(int value) { fillType = value; }
    int getFillType() const { return fillType; }

protected:
    void drawBoard() const override;
    void renderSelect(bool keepDepth) const override;
    int fillType;
};

// Kind 35: the ruled strip between a circle or arc and a segment.
class WB_EXPORT GSArcLinePlane : public figcore::Linked<GSFacePlane, 2> {
public:
    GSArcLinePlane();
    void render3D(int mode) const override;
    void render() const override;
    int type() const override { return 35; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    bool getRealtingSelected() const override;
    void calNormal(GVector3& normal, float& d) override;
    bool complete() const override;

    void setFillType(int value) { fillType = value; }
    int getFillType() const { return fillType; }
    void setCircle(GSCircle* circle);
    GSCircle* getPtrCircle() const;
    void setLine(GSSegLine* line);
    GSSegLine* getPtrLine() const;

protected:
    void drawBoard() const override;
    void renderSelect(bool keepDepth) const override;
    // The segment's ends in walking order: from the end that lies against the circle's start direction.
    void walkEnds(GVector3& from, GVector3& to) const;
    void strip3D(int count, bool projected) const;
    int fillType;
};

// Kind 36: the ruled strip between two circles or arcs (the side of a cylinder or frustum).
class WB_EXPORT GSArcArcPlane : public figcore::Linked<GSFacePlane, 2> {
public:
    GSArcArcPlane();
    void render3D(int mode) const override;
    void render() const override;
    int type() const override { return 36; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    GShape* clone() const override;
    bool getRealtingSelected() const override;
    bool complete() const override { return hasParents(); }

    void setCircle1(GSCircle* circle);
    GSCircle* getPtrCircle1() const;
    void setCircle2(GSCircle* circle);
    GSCircle* getPtrCircle2() const;

protected:
    void drawBoard() const override;
    void renderSelect(bool keepDepth) const override;
    void strip3D(int count) const;
};

namespace figcore {
// The texture coordinates a polygon face of n corners gets from the document: (0,1), (1,1), (1,0.5) for
// three, the unit square for four, (0,0) each otherwise.
WB_EXPORT std::vector<GVector2> polygonUVs(int n);
// The texture reference a record carries inline: int32 name length, the name, int32 file type. The
// texture class reads its own record with it.
WB_EXPORT bool readTextureReference(void* file, std::string& name, int32_t& fileType);
}  // namespace figcore
