#pragma once
// The mesh (solid) figure's first part: host of its parts (kept in its dependents list), its rotation
// matrix and centre point, record and relations; the named variants 37 and 39; the group (kind 63).
#include <figcore/GShape.h>

class GSPoint;

class WB_EXPORT GSMesh : public GShape {
public:
    GSMesh();
    ~GSMesh() override;
    int type() const override { return 7; }
    int maintype() const override { return 4; }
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

    GMatrix3X3 getRotateMatrix() const { return rotateMatrix; }
    void setRotateMatrix(const GMatrix3X3& value) { rotateMatrix = value; }
    GSPoint* getCenterPoint() const { return centerPoint; }
    void setCenterPoint(GSPoint* point) { centerPoint = point; }
    // A member point's handle: 10 + its place among the non-auxiliary point members, else 9. (Becomes
    // the mesh's own virtual operation when the mesh's drawing lands.)
    int getChildArea(const GShape* figure) const;

protected:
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
