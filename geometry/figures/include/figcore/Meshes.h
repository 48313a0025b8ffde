#pragma once
// The mesh (solid, kind 7): the host of its members (kept in its dependents list), its accumulated
// rotation and optional centre point; moves, rotations, scaling and handle drags are passed on to its
// members. On it: the named variants 37 and 39, the group (kind 63), the circle sector (32), the regular
// polygons (30, 31) and the set squares (53, 54). The solids' parts are document figures; a solid never
// deletes them, and one whose part is missing recomputes nothing.
#include <figcore/GShape.h>

#include <functional>
#include <vector>

class GSCircle;
class GSLine;
class GSPoint;

class WB_EXPORT GSMesh : public GShape {
public:
    GSMesh();
    ~GSMesh() override;
    int type() const override { return 7; }
    int maintype() const override { return 4; }
    bool containShape(GShape* s) override;
    void getCenter2(GVector2& min, GVector2& max) const override;
    void getCenter3(GVector3& min, GVector3& max) const override;
    GVector2 getSelfCenter2() const override;
    GVector3 getSelfCenter3() const override;
    void changeXYZ(const GVector3& delta) override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void changeScaleXYZ(const GVector3& centre, float distance) override;
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    void setEnableChanged(bool enable) override;

    // A drag of handle 9 moves every non-auxiliary member; any other handle resizes (ChangeSize).
    virtual void changeChild(const GVector2& offset, int handle);
    virtual void changeChildXZ(const GVector2& offset, int handle);
    // A member point's handle: 10 + its place among the non-auxiliary point members, else 9.
    virtual int getChildArea(const GShape* figure) const;
    // Turns the body back by the rotation accumulated since the last call, about its current centre.
    virtual void makeIdentity();
    // Scales the body about its 3D centre so that the corner of `handle` follows the drag along the line
    // from the centre; a factor of 0 or less leaves it unchanged.
    virtual void ChangeSize(const GVector2& offset, int handle);

    GMatrix3X3 getRotateMatrix() const { return rotateMatrix; }
    void setRotateMatix(const GMatrix3X3& value) { rotateMatrix = value; }
    void setRotateMatrix(const GMatrix3X3& value) { rotateMatrix = value; }
    GSPoint* getCenterPoint() const { return centerPoint; }
    void setCenterPoint(GSPoint* point) { centerPoint = point; }
    // Moves the non-auxiliary points so that the body's centre lands on `target`.
    void moveToCenter(const GVector3& target);
    static GShape* findShapesList(int id, const std::list<GShape*>& figures);

    // The non-auxiliary point members in member order.
    std::list<GSPoint*> handlePoints() const;

    // Cuts the body by the plane through the cutting segments' end points into the two halves: 0 done;
    // 1 fewer than three cutting points, or an edge crossing the plane without its cutting point; 2 a
    // side without points. A failed cut leaves both halves empty, the figures made for them freed.
    int incise_Plane(std::list<GShape*>& cutting, GSMesh* halfA, GSMesh* halfB);
    // A new segment in the half from the half's copies of a and b (made once per id).
    static void addInciseLine(GSMesh* half, GSPoint* a, GSPoint* b, bool selected);
    // The first cutting point built on the edge (on it, its foot, division or crossing point), or null.
    static GSPoint* findInciseLinePoint(GSLine* edge, const std::vector<GSPoint*>& points);
    static bool isFindList(const GShape* point, const std::list<GShape*>& list);
    static bool isFindshapeList(const GShape* point, const std::vector<GSPoint*>& list);
    static GSPoint* findPointList(int id, const std::vector<GSPoint*>& list);

protected:
    // The resize of `handle`'s drag: the factor and the 3D centre; false when the drag resizes nothing.
    bool sizeFactor(const GVector2& offset, int handle, float& factor, GVector3& c3) const;
    // `visit` on every member (never the mesh itself, never twice along a cycle of a damaged stream).
    void forMembers(const std::function<void(GShape*)>& visit) const;
    // The members that turn and scale themselves: non-auxiliary points and circles and loci.
    static bool turnsItself(const GShape* member);
    // `figure` as a T when it is one of the members (a part read from a stream must be one: a member
    // that goes tells the solid), else null.
    template <class T>
    T* memberAs(GShape* figure) const {
        for (GShape* member : dependents)
            if (member == figure) return dynamic_cast<T*>(figure);
        return nullptr;
    }

    GMatrix3X3 rotateMatrix;
    GSPoint* centerPoint;
};

class WB_EXPORT GSBodyMesh : public GSMesh {
public:
    ~GSBodyMesh() override;
};

class WB_EXPORT GSSubjoinMesh : public GSMesh {
public:
    ~GSSubjoinMesh() override;
};

// Kind 63: a mesh that reports its own kind; everything else, clone included, is the mesh's, so a copy
// of a group is a plain mesh.
class WB_EXPORT GSGroup : public GSMesh {
public:
    int type() const override { return 63; }
};

// Kind 32: a disc or sector from its circle, centre O, rim point R (radius and start) and end point E.
class WB_EXPORT GSCircleMesh : public GSMesh {
public:
    GSCircleMesh();
    ~GSCircleMesh() override;
    int type() const override { return 32; }
    bool containShape(GShape* s) override;
    void reCalculate() override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    void deleteParentRelating(GShape* parent) override;
    int getChildArea(const GShape* figure) const override;
    virtual void initCreate();
    virtual void createLabel(const HDC& dc);

    void setPoint0(const GVector3& p);
    void setPoint1(const GVector3& p);
    void setPoint2(const GVector3& p);
    void setNormal(const GVector3& n);
    GSCircle* getCircle() const { return circle; }
    GSPoint* getCentrePoint() const { return pointO; }
    GSPoint* getRimPoint() const { return pointR; }
    GSPoint* getEndPoint() const { return pointE; }

private:
    GSCircle* circle;
    GSPoint* pointO;
    GSPoint* pointR;
    GSPoint* pointE;
};

// The regular polygons: the vertices are the first dependents, the sides follow.
class WB_EXPORT GSZhen : public GSMesh {
public:
    GSZhen();
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void deepCopy(GShape* target) const override;
    virtual void initCreate() = 0;
    virtual void createLabel(const HDC& dc) = 0;
    virtual void setPoint0(const GVector3& p);
    virtual void setPoint1(const GVector3& p);

    void setNumBian(int sides) { numBian = sides; }
    int getNumBian() const { return numBian; }
    void setNormal(const GVector3& n) { normal = n; }
    GVector3 getNormal() const { return normal; }

protected:
    int numBian;
    GVector3 normal;
};

// Kind 30: given by one side, from two adjacent vertices V0, V1.
class WB_EXPORT GSZhenA : public GSZhen {
public:
    int type() const override { return 30; }
    void reCalculate() override;
    GShape* clone() const override;
    void initCreate() override;
    void createLabel(const HDC& dc) override;
};

// Kind 31: given by the centre C and one vertex V1.
class WB_EXPORT GSZhenB : public GSZhen {
public:
    int type() const override { return 31; }
    void reCalculate() override;
    GShape* clone() const override;
    void initCreate() override;
    void createLabel(const HDC& dc) override;
};

// The set squares, given by their hypotenuse P0 P1; P2 is the right-angle corner.
class WB_EXPORT GSRtTriangle : public GSMesh {
public:
    GSRtTriangle();
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void deepCopy(GShape* target) const override;
    virtual void initCreate();
    virtual void createLabel(const HDC& dc) = 0;
    virtual void setPoint0(const GVector3& p);
    virtual void setPoint1(const GVector3& p);

    void setNormal(const GVector3& n) { normal = n; }
    GVector3 getNormal() const { return normal; }

protected:
    GVector3 normal;
};

class WB_EXPORT GSRtTriangle30 : public GSRtTriangle {
public:
    int type() const override { return 53; }
    void reCalculate() override;
    GShape* clone() const override;
    void createLabel(const HDC& dc) override;
};

class WB_EXPORT GSRtTriangle45 : public GSRtTriangle {
public:
    int type() const override { return 54; }
    void reCalculate() override;
    GShape* clone() const override;
    void createLabel(const HDC& dc) override;
};

namespace figcore {
// The first `count` members of a solid as points; empty when one of them is missing or not a point.
WB_EXPORT std::vector<GSPoint*> leadingPoints(GShape* solid, size_t count);
// Gives the point a new text figure as its label: letter number `letter` below and right of the point.
WB_EXPORT void giveLabel(GSPoint* point, HDC dc, int letter);
}  // namespace figcore
