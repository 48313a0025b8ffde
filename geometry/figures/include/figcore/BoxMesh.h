#pragma once
// Kind 38: a block of unit cubes on a grid, grown by gluing a cube onto a face of another. Each cube
// (GGrid) has 8 corners, 12 edges and 6 faces in its own cube space, where a cube is 2 wide; the block
// is drawn on the board at its screen position and scale and stands in the document at its position.
// The block's record has no figure base part.
#include <figcore/GMoved.h>
#include <figcore/GPoint.h>
#include <figcore/Meshes.h>

#include <cstdio>
#include <vector>

class GGrid;

class WB_EXPORT GFace {
public:
    GFace() = default;
    GFace(const GFace&) = default;
    GFace& operator=(const GFace&) = default;
    virtual ~GFace();
    void setSelected(bool value) { selected = value; }
    bool isSelected() const { return selected; }

    int corners[4] = {0, 0, 0, 0};  // indices into the cube's points, in drawing order
    bool selected = false;
    GVector4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    GVector3 normal{0.0f, 0.0f, 0.0f};
    int index = 0;  // 0..5, the place in the cube
    GGrid* owner = nullptr;
};

class WB_EXPORT GGrid : public GMoved {
public:
    // The cube record: colour, the 8 points (2D then 3D values), the placement.
    static constexpr uint32_t kRecordBytes = 3 * 4 + 8 * 20 + 19 * 4;

    GGrid();
    ~GGrid() override;
    GGrid(const GGrid&) = delete;
    GGrid& operator=(const GGrid&) = delete;
    void load(FILE* file) override;
    void save(FILE* file) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;

    // Stores the centre and places the 8 corners about it; the 2D values are left alone.
    void setCenter(const GVector3& centre);
    GVector3 getCenter3() const { return centre; }
    // The oblique projection of every corner, whatever the block's projection.
    void calCoord2();
    GFace* getFace(int index) const;   // null outside 0..5
    GPoint* getPoint(int index) const;  // null outside 0..7
    GLine* getEdge(int index) const;    // null outside 0..11
    void clearSelected();
    bool isSelected() const;
    // 9 when an edge's 2D segment passes within `tolerance` of `q` (cube space), else 0.
    int InPoint(const GVector2& q, GObj2DInPoint* hit, float tolerance) const;
    void deepCopy(GGrid* target) const;
    GVector3 getColor() const { return colour; }

    void render() const;
    void renderNoColor() const;
    void render2D() const;
    void render2DFace() const;
    void render2DLine() const;
    void render3DLineXY() const;
    void render3DLineXZ() const;
    void render3DLineZY() const;

private:
    // The centre the corners stand about (records keep no centre).
    void centreFromPoints();
    void drawEdges(GVector2 (*map)(const GVector3&)) const;

    GVector3 colour;
    std::vector<GFace*> faces;
    std::vector<GPoint*> points;
    std::vector<GLine*> edges;
    GVector3 centre;
};

class WB_EXPORT GSBoxMesh : public GSMesh {
public:
    GSBoxMesh();
    ~GSBoxMesh() override;
    GSBoxMesh(const GSBoxMesh&) = delete;
    GSBoxMesh& operator=(const GSBoxMesh&) = delete;
    void render() const override;
    void renderXZ() const override;
    void renderYZ() const override;
    void renderXY() const override;
    int type() const override { return 38; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void getCenter2(GVector2& min, GVector2& max) const override;
    void getCenter3(GVector3& min, GVector3& max) const override;
    GVector2 getSelfCenter2() const override { return screenPosition; }
    GVector3 getSelfCenter3() const override { return position; }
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
    GShape* setRelating(std::list<GShape*>& clones) const override;

    // The board pass; the document draws every block with it.
    virtual void renderMesh() const;
    virtual void calculate3DRange(GVector3& min, GVector3& max) const;
    // The record's fields through a C stream; a damaged stream leaves the block as it was.
    virtual void load(FILE* file);
    virtual void save(FILE* file);
    virtual GVector2 getCenter2() const { return screenPosition; }
    virtual GVector3 getCenter3() const { return position; }

    void setCenter(const GVector3& centre);
    void calCoord2();
    void addGrid(GGrid* cube);  // appends and owns
    // Glues a new cube onto `face` of its cube; the new cube's face of the same index is selected, so
    // gluing again goes on in the same direction.
    void addGrid_face(GFace* face);
    void clearGrid();
    void clearSelected();
    // Removes the first cube with a selected face; the last cube always stays.
    void deleteSelected();
    void calCenter() {}
    std::vector<GGrid*>& getGridList() { return cubes; }
    float getScale() const { return scale; }
    GVector2 getScreenPosition() const { return screenPosition; }

private:
    void placeOnBoard();  // the screen position from the position
    bool scalable() const { return enableChanged; }

    std::vector<GGrid*> cubes;
    GVector3 position;
    GVector2 screenPosition;
    float scale;
};
