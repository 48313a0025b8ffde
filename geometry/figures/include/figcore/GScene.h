#pragma once
// A GL rendering context bound to one window: the base of the flat and the perspective scenes. GL work
// is bracketed by makeCurrent and releaseCurrent; no context stays current between operations.
#include <numerant/Vector.h>
#include <osgl/Wgl.h>

class WB_EXPORT GScene {
public:
    GScene();
    // A scene owns its DC and context once.
    GScene(const GScene&) = delete;
    GScene& operator=(const GScene&) = delete;
    virtual ~GScene();
    virtual void render3D(int mode) const;
    virtual void resize(int width, int height);
    virtual void render() const;
    virtual void releaseScene();

    // Binds the window, sets its pixel format, makes the context and the shared quadric; leaves no
    // context current. A context or quadric made by an earlier init is deleted.
    void init(HWND window);
    void makeCurrent() const;
    void releaseCurrent() const;
    void flushCurrent() const;

    HWND hwnd = nullptr;
    HDC hdc = nullptr;
    HGLRC hglrc = nullptr;
    GVector4 clearColor;
    int width = 0;
    int height = 0;

protected:
    virtual void ClearScreen() const;
};

// The quadric the figures draw spheres with (smooth normals, texture coordinates); made by GScene::init.
WB_EXPORT extern GLUquadric* sharedQuadric;

// The pixel format a scene asks for.
WB_EXPORT PIXELFORMATDESCRIPTOR sceneFormatRequest();
