#pragma once
// The geometry window library: three 3D windows over board figures, each an os/ui top-level window with
// a GL context of its own: a perspective window (GMySceneWindow, GPersScene: the camera frames a box, a
// drag turns it), a three-view window (GMy3ViewWindow, G3ViewScene: front, side and top views of a
// figure list) and a block-placing window (GMyBoxWindow, GBoxScene: unit blocks on a GSBoxMesh). A
// window object is made closed; createWindow opens it, run loops until the user closes it.
//
// Every operation the board uses is virtual, so tests hand the board a recording fake.
#include <list>

#include <figcore/GCamera.h>
#include <figcore/GLight.h>
#include <figcore/GMoved.h>
#include <figcore/Scenes.h>
#include <figcore/GScene.h>
#include <osui/Window.h>

class GShape;
class GSBoxMesh;

// The perspective scene: the render list drawn by its 3D rendering, lit from the eye, framed on a box.
class WB_EXPORT GPersScene : public GScene, public GMoved {
public:
    GPersScene();
    ~GPersScene() override;
    void resize(int width, int height) override;
    void render() const override;

    GCamera* getCamera() { return &camera; }
    // Frames the camera on the box (eye on the diagonal's side, looking at its middle).
    void setRange(const GVector3& minimum, const GVector3& maximum);
    void setRenderList(const std::list<GShape*>& figures) { renderList = figures; }
    const std::list<GShape*>& getRenderList() const { return renderList; }
    GVector3 getRangeMin() const { return rangeMin; }
    GVector3 getRangeMax() const { return rangeMax; }
    // Turns the figures by a pointer drag of (dx, dy) pixels.
    void dragTurn(int dx, int dy);
    // One step of the automatic turn (the animation size per step).
    void animateStep();
    void resetAnimation() { animationAngle = 0; }
    float animationAngle = 0;
    float animationRate = 1;

private:
    GCamera camera;
    GLight light;
    GSceneMatrices matrices;
    std::list<GShape*> renderList;
    GVector3 rangeMin;
    GVector3 rangeMax;
};

// Three orthographic views (front, side, top) of the render list about a centre.
class WB_EXPORT G3ViewScene : public GScene {
public:
    G3ViewScene();
    ~G3ViewScene() override;
    void render() const override;
    void setRenderList(const std::list<GShape*>& figures) { renderList = figures; }
    const std::list<GShape*>& getRenderList() const { return renderList; }
    void setCenter(const GVector3& value) { center = value; }
    GVector3 getCenter() const { return center; }
    // The board sets both to 0 before each showing: the view picked for a drag and the drag state.
    int activeView = 0;
    int dragState = 0;

private:
    std::list<GShape*> renderList;
    GVector3 center;
};

// Unit blocks placed on a block solid: a press on a block's face adds a block beside it, a right press
// removes the block.
class WB_EXPORT GBoxScene : public GScene, public GMoved {
public:
    GBoxScene();
    ~GBoxScene() override;
    void resize(int width, int height) override;
    void render() const override;
    GCamera* getCamera() { return &camera; }
    void setGroupCube(GSBoxMesh* solid) { cube = solid; }
    GSBoxMesh* getGroupCube() const { return cube; }
    // The face of a block under the client point (the nearest), or null.
    class GFace* faceAt(POINT pt) const;

private:
    GCamera camera;
    GLight light;
    GSceneMatrices matrices;
    GSBoxMesh* cube = nullptr;
};

class WB_EXPORT GWindow : public CWnd {
public:
    enum Kind { ThreeView = 1, Perspective = 2, BoxPlacing = 3 };
    // A new closed window of the kind (null for another kind); freed with releaseMyWindow.
    static GWindow* createMyWindow(int kind);
    static void releaseMyWindow(GWindow* window);

    ~GWindow() override;
    // Opens the window (title UTF-8, position ignored); false when no window or GL context was made.
    virtual bool createWindow(const char* title, int x, int y);
    // Runs a modal loop until the user closes the window.
    virtual void run();
    // Closes an open window; nothing for a closed one.
    virtual void winExit();
    virtual bool isOpen() const { return m_hWnd != nullptr; }
    virtual GScene& scene() = 0;
    int kind() const { return kind_; }

protected:
    explicit GWindow(int kind) : kind_(kind) {}
    int OnCreate(CREATESTRUCTW* cs) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnClose() override;
    void OnDestroy() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }

private:
    int kind_;
    bool running_ = false;
};

class WB_EXPORT GMySceneWindow : public GWindow {
public:
    GMySceneWindow() : GWindow(Perspective) {}
    virtual void resetAni();
    virtual void setAnimationRate(float rate);
    GScene& scene() override { return persScene; }
    GPersScene persScene;

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnTimer(uintptr_t id) override;
    int OnCreate(CREATESTRUCTW* cs) override;

private:
    POINT last_{0, 0};
    bool dragging_ = false;
};

class WB_EXPORT GMy3ViewWindow : public GWindow {
public:
    GMy3ViewWindow() : GWindow(ThreeView) {}
    GScene& scene() override { return viewScene; }
    G3ViewScene viewScene;
};

class WB_EXPORT GMyBoxWindow : public GWindow {
public:
    GMyBoxWindow() : GWindow(BoxPlacing) {}
    GScene& scene() override { return boxScene; }
    GBoxScene boxScene;

protected:
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnRButtonDown(UINT flags, POINT pt) override;
};

// The step of the perspective window's automatic turn, in degrees per 30 ms tick.
WB_EXPORT void Global_setAniSize(float size);
WB_EXPORT float Global_getAniSize();
