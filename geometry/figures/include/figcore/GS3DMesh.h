#pragma once
// The model mesh (kind 40): a tree of meshes read from a ".gzf" model file. The root holds the materials
// and one child per object with geometry; a child holds its triangles in vertex chunks (a root made by
// cutting holds chunks itself). Placement is the model matrix (rotation, translation in row 3) and a
// scale; copies carry no geometry until they are loaded again from the file name.
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include <numerant/Matrix4.h>
#include <numerant/Primitives.h>

#include "figcore/Meshes.h"

class GSMaterial;

struct WB_EXPORT sVertexDecl {
    GVector3 position;
    GVector4 extra;  // not filled by loading
    std::vector<GVector2> texCoords;
};

struct sTriangle {
    int32_t index[3];
    GVector3 normal;
};

struct sMaterialRange {
    GSMaterial* material = nullptr;  // the root's, or null
    int32_t materialIndex = 0;
    int32_t value1 = 0, value2 = 0;  // stored with the range, not used by drawing
};

struct WB_EXPORT sVertexChunk {
    sVertexChunk() = default;
    sVertexChunk(const sVertexChunk&) = delete;
    sVertexChunk& operator=(const sVertexChunk&) = delete;
    ~sVertexChunk();  // deletes its vertices
    std::vector<sVertexDecl*> vertices;
    std::vector<sTriangle> triangles;
    std::vector<sMaterialRange> ranges;
    int32_t indexCount = 0;
};

class WB_EXPORT GS3DMesh : public GSMesh {
public:
    GS3DMesh();
    ~GS3DMesh() override;  // deletes children, chunks and materials
    void render3D(int mode) const override;
    void render() const override;
    void renderXZ() const override;
    void renderYZ() const override;
    void renderXY() const override;
    int type() const override { return 40; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void getCenter2(GVector2& min, GVector2& max) const override;
    void getCenter3(GVector3& min, GVector3& max) const override;
    GVector2 getSelfCenter2() const override;
    GVector3 getSelfCenter3() const override;
    void changeXYZ(const GVector3& delta) override;
    void change(const GVector2& delta, int mode) override;
    void changeXZ(const GVector2& delta, int mode, int k) override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void scaleAxis(int axis, float factor, const GVector3& centre) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void makeIdentity() override;

    virtual void addChild(GS3DMesh* child);
    virtual void deleteChild(GS3DMesh* child);
    virtual void clearChildren();
    virtual GS3DMesh* findChild(const std::string& name);
    virtual std::list<GS3DMesh*>& getChildren();
    virtual void renderPP() const;
    virtual void renderOnlyLine() const;
    virtual void calculate3DRange(GVector3& min, GVector3& max) const;
    virtual void load(std::FILE* file);
    virtual void save(std::FILE* file) const;
    // Cuts this model's triangles by the plane through `point` with `normal` into the two halves; with
    // `closeCut` each half gets a cap over the cut.
    virtual void incise(GS3DMesh* halfA, GS3DMesh* halfB, const GVector3& normal, const GVector3& point,
                        bool closeCut);

    // A path with a folder is opened as given; a bare name is looked for where that model was last
    // loaded in this process, then in the program's "models" folder. False (nothing added) for a file
    // that cannot be opened or does not read whole.
    bool loadFile(const std::string& path);
    bool loadFilePath(const std::string& folder);  // folder + fileName
    void setCenter(const GVector2& position, const GVector3& unused);
    bool recalCenter(const GMatrix4X4& m, const GVector2& position, const GVector3& newScale);
    void calculateNormals();
    void renderMaterial(const GSMaterial* material) const;
    void copyMaterial(const GS3DMesh* source);

    void setMatrix(const GMatrix4X4& m) { modelMatrix = m; }
    const GMatrix4X4& getMatrix() const { return modelMatrix; }
    const GVector3& getScale() const { return scale; }
    const GAABB3& getBox() const { return box; }
    std::vector<GSMaterial*>& getMaterialList() { return materialList; }
    const std::string& getFileName() const { return fileName; }
    std::vector<sVertexChunk*>& getChunks() { return chunks; }
    const std::vector<sVertexChunk*>& getChunks() const { return chunks; }
    void setInciseType(bool value) { inciseType = value; }
    bool getInciseType() const { return inciseType; }
    void setPosition2(const GVector2& p) { position2 = p; }

    // The cut of one triangle (corners in stored order) by the plane: pieces into chunk a (the
    // normal's side) or b, the points met on the plane appended to `cut`. False when it lies wholly on
    // one side.
    static bool IntersectLinePlane(const sVertexDecl* const corners[3], const GVector3& normal,
                                   const GVector3& point, sVertexChunk& a, sVertexChunk& b,
                                   std::vector<GVector3>& cut);
    // The caps over the cut of one chunk: a fan about the cut points' mean.
    static void createInciseTriangle(std::vector<GVector3> cut, const GVector3& normal, sVertexChunk& a,
                                     sVertexChunk& b);
    // Copies of the three vertices and a triangle on them, with its normal.
    static void addInciseTriangle(sVertexChunk& chunk, const sVertexDecl& a, const sVertexDecl& b,
                                  const sVertexDecl& c);

    // The default placement: the identity turned by 3.1415925 about x.
    static GMatrix4X4 defaultMatrix();
    // The longest stored model name kept.
    static constexpr size_t kNameLimit = 1023;

private:
    enum class Pass { Lit, Wire, XY, XZ, YZ };
    void draw(Pass pass) const;
    void drawChunk(const sVertexChunk& chunk, Pass pass) const;
    bool hasGeometry() const;
    bool readModel(std::FILE* file, const std::string& baseName);

    std::vector<GSMaterial*> materialList;
    std::list<GS3DMesh*> children;
    GMatrix4X4 modelMatrix;
    GVector3 scale;
    GAABB3 box;
    GVector2 position2;
    bool inciseType = false;
    std::string fileName;
    std::vector<sVertexChunk*> chunks;
};
