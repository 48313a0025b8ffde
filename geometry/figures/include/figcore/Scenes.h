#pragma once
// The two document scenes on GScene. The oblique scene draws a figure document in window pixels (y
// down) with optional XY and XZ grids and picks model meshes under the mouse; it keeps a perspective
// camera beside the pixel projection for screen/3D conversions. The perspective scene frames a camera
// on a box, lights it from the eye and turns the document by its own placement (GMoved).
#include <functional>
#include <vector>

#include <figcore/GCamera.h>
#include <figcore/GLight.h>
#include <figcore/GMoved.h>
#include <figcore/GScene.h>
#include <numerant/Matrix4.h>

class GS3DMesh;
class GShape;
class GShapeMgr;

// What both scenes' resize computes: the pixel matrix, the camera's perspective matrix and the picking
// state read back at the same moment.
struct WB_EXPORT GSceneMatrices {
    GMatrix4X4 pixel{true};
    GMatrix4X4 perspective{true};
    GLint viewport[4] = {0, 0, 0, 0};
    GLdouble modelView[16] = {};
    GLdouble projection[16] = {};
};

class WB_EXPORT GTiltedScene : public GScene {
public:
    GTiltedScene();
    ~GTiltedScene() override;
    void resize(int width, int height) override;
    void render() const override;
    // The frame within `box` only (window pixels, y down, right and bottom exclusive): cleared and drawn
    // with the scissor on it, the figures outside it left out by `keep` (GPaintFilter); the pixels
    // outside the box keep the last frame's. Then the buffers are swapped as by render.
    void renderWithin(const RECT& box, std::function<bool(const GShape*)> keep) const;
    virtual GVector3 ptToVector(const GVector2& point, const GVector3& normal, const GVector3& planePoint);
    virtual GVector3 vectorToPt(const GVector3& v);

    void setShapeManager(GShapeMgr* document) { shapeMgr = document; }
    void setShowType(int value) { showType = value; }
    int getShowType() const { return showType; }
    void setShowGridXY(bool value) { gridXY = value; }
    bool getShowGridXY() const { return gridXY; }
    void setShowGridXZ(bool value) { gridXZ = value; }
    bool getShowGridXZ() const { return gridXZ; }
    GCamera* getCamera() { return &camera; }
    const GSceneMatrices& getMatrices() const { return matrices; }

    // The perspective pick ray of a screen point: direction unnormalised (near to far), origin the eye.
    void getRayFromScreen(float x, float y, GVector3& direction, GVector3& origin) const;
    // The model mesh under the window pixel, nearest first, the earlier on a tie; with allHits the hit
    // child itself.
    GS3DMesh* mouseIntersect(float x, float y, int allHits);
    bool mouseIntersectNode(GS3DMesh* mesh, float x, float y, int allHits, std::vector<GS3DMesh*>& hits,
                            std::vector<float>& distances, const GVector3& direction, const GVector3& origin,
                            const GMatrix4X4& world);

protected:
    void ClearScreen() const override;
    // The frame without the swap.
    void drawFrame() const;
    void RenderGridXY() const;
    void RenderGridXZ() const;

private:
    GShapeMgr* shapeMgr;
    int32_t showType;
    bool gridXY;
    bool gridXZ;
    GCamera camera;
    GSceneMatrices matrices;
};

class WB_EXPORT TarnwickScene : public GScene, public GMoved {
public:
    TarnwickScene();
    ~TarnwickScene() override;
    void render3D(int mode) const override;
    void resize(int width, int height) override;

    void setShapeManager(GShapeMgr* document) { shapeMgr = document; }
    GCamera* getCamera() { return &camera; }
    const GLight& getLight() const { return light; }
    const GSceneMatrices& getMatrices() const { return matrices; }
    // Frames the camera on the box and discards the model rotation.
    void setRange(const GVector3& minimum, const GVector3& maximum);

private:
    GShapeMgr* shapeMgr;
    GCamera camera;
    GSceneMatrices matrices;
    GVector3 rangeMin;
    GVector3 rangeMax;
    GLight light;
};

namespace figcore {
// Both scenes' resize: viewport, the pixel matrix from glOrtho (0, w, h, 0, -2000, 2000), then
// `beforePerspective`, then the camera's perspective and look-at with the picking state; leaves the GL
// projection and model-view matrices the identity.
WB_EXPORT void sceneResize(int width, int height, const GCamera& camera, GSceneMatrices& out,
                           void (*beforePerspective)(void*), void* context);
}  // namespace figcore
