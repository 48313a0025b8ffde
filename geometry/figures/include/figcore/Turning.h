#pragma once
// The surface of revolution (kind 41): a profile of point, segment, circle and curve members turned
// about an axis. From the profile it builds its own rings of generated points, the lines between them
// and the faces between neighbouring rings; a merged surface (merge count above 0) keeps that geometry
// for good and stores it in its record.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <figcore/GPoint.h>
#include <figcore/Meshes.h>

class GImageTexture;
struct GTurnStore;

// A wire edge between two generated points (not owned).
struct WB_EXPORT GTurnEdge {
    GPoint* p0 = nullptr;
    GPoint* p1 = nullptr;
};

// A face: its corners in order (not owned) and one texture coordinate per corner.
struct WB_EXPORT GTurnFace {
    std::vector<GPoint*> corners;
    std::vector<GVector2> texCoords;
};

// Generated points turned from one start; the source point (or null) and whether it lies on the axis.
struct WB_EXPORT GTurnRing {
    std::vector<GPoint*> points;  // owned
    GSPoint* source = nullptr;
    bool onAxis = false;
};

class WB_EXPORT GSTurningMesh : public GSSubjoinMesh {
public:
    GSTurningMesh();
    ~GSTurningMesh() override;
    void render3D(int mode) const override;
    void render() const override;
    void renderLabel() const override {}
    void renderXZ() const override {}
    void renderYZ() const override;
    void renderXY() const override {}
    int type() const override { return 41; }
    void changeXYZ(const GVector3& delta) override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void scaleAxis(int axis, float factor, const GVector3& centre) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void updatePers() override;
    void changeChild(const GVector2& offset, int handle) override;
    void changeChildXZ(const GVector2& offset, int handle) override;
    void makeIdentity() override;
    void ChangeSize(const GVector2& offset, int handle) override;
    virtual void ChangeSizeXZ(const GVector2& offset, int handle);

    // The faces in the 2D scene by plane show type: 0 own colour, 1 texture, 2 back colour, 3 none.
    void render_ColorLock(const GVector3& backColour, bool lock) const;

    void setTurningAxis(const GVector3& point, const GVector3& direction);
    void reLoad();
    void clearMery();
    GVector2 calCoord2(const GVector3& p) const;
    // Hands members and geometry to `target`; this surface is left empty.
    void setChildHost(GSTurningMesh* target);

    const std::vector<GTurnFace*>& getPlaneList() const { return faces; }
    const std::vector<GTurnEdge*>& getLineList() const { return lines; }
    const std::vector<GTurnRing*>& getRings() const { return rings; }
    // Counts below 1 keep the current count.
    void setIncise(int count);
    int getIncise() const { return int(segmentCount); }
    void setObjNum(int count) { profileCount = count; }
    int getObjNum() const { return profileCount; }
    void setRotateAngle(float angle) { rotationAngle = angle; }
    float getRotateAngle() const { return rotationAngle; }
    void setPlaneShowType(int kind) { planeShowType = kind; }
    int getPlaneShowType() const { return planeShowType; }
    GVector3 getAxisPoint() const { return axisPoint; }
    GVector3 getAxisDirection() const { return axisDirection; }
    void setTurningCount(int count) { mergeCount = count; }
    int getTurninCount() const { return mergeCount; }
    int getRowCount() const { return rowCount; }
    int getRowStep() const { return rowStep; }
    void setImageData(GImageTexture* image) { texture = image; }
    GImageTexture* getImageData() const { return texture; }
    int getImageId() const { return imageId; }
    const std::string& getOldTexturename() const { return oldTextureName; }
    void deleteTexture() {}

protected:
    void renderSelfColor(bool) const;
    void renderTextureColor(bool) const;
    void renderBackColor(const GVector3& colour, bool) const;

private:
    // The generated points, lines, faces and rings live in blocks of stores the surface owns (merging
    // hands the stores over, a fresh generation refills them); the vectors above point into them.
    template <class T>
    T* keep(T&& value);
    GTurnFace* keepFace(std::initializer_list<GPoint*> corners, std::initializer_list<GVector2> texCoords);
    GTurnStore& store();
    void createLinePlane(GVector3 x, int row);
    void addSegment(const GSLine* segment);
    GTurnRing* ringOf(const GShape* source) const;
    // Every generated point, ring by ring.
    template <class Visit>
    void forPoints(Visit visit) const {
        for (GTurnRing* ring : rings)
            for (GPoint* point : ring->points) visit(point);
    }
    void moveGenerated(const std::function<GVector3(const GVector3&)>& move, bool reproject);
    void scaleFromHandle(const GVector2& offset, int handle);
    void writeGeometry(void* file) const;
    bool readGeometry(void* file);
    void copyGeometry(GSTurningMesh* target) const;
    void renderFaces(bool withTexture, bool flat) const;

    std::vector<GTurnFace*> faces;
    std::vector<GTurnEdge*> lines;
    std::vector<GTurnRing*> rings;
    std::vector<std::unique_ptr<GTurnStore>> stores;
    float segmentCount;
    int32_t profileCount;
    float rotationAngle;
    int32_t planeShowType;
    GVector3 axisPoint;
    GVector3 axisDirection;
    int32_t mergeCount;
    int32_t rowCount;
    int32_t rowStep;
    GImageTexture* texture;
    int32_t imageId;
    std::string oldTextureName;
};
