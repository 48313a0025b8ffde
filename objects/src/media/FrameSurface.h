#pragma once
// The frame surface the video object shows its frames through: a back buffer of the frame's size,
// cleared to the drawing background colour, presented into the window the media objects were given
// as parent (or into the engine's view picture while it paints), scaled to fit with the aspect kept.
#include <memory>

#include "oscore/Export.h"
#include "osui/Graphics.h"
#include "osui/Types.h"

namespace pagemodel {

class FrameSurface {
public:
    // 1, or 0 when the surface cannot be set up (no window, an empty or oversized frame): never more.
    int Init(HWND window, int width, int height);
    // Shows the back buffer in the window's client rectangle, drawn into `target` when given.
    int Present(osui::gfx::Graphics* target);
    void Release();
    void Clear();
    // Copies the frame into the back buffer at its own size from its top-left corner.
    void Draw(osui::gfx::Image* frame);
    // Draws the frame turned by `radians` about the back buffer's centre.
    void DrawTurned(osui::gfx::Image* frame, double radians);
    bool Ready() const { return back_ != nullptr; }
    bool SizeIs(int width, int height) const { return width_ == width && height_ == height; }

private:
    HWND window_ = nullptr;
    int width_ = 0, height_ = 0;
    std::unique_ptr<osui::gfx::Bitmap> back_;
    osui::gfx::Color background_{0xFF000000u};
};

// Where a width x height picture lands in `client`: the whole of it when the aspects agree, else equal
// bars on the two longer sides.
WB_EXPORT RECT PresentRect(const RECT& client, int width, int height);

// The module-wide drawing context: the parent window the media objects were given (a new context each
// time; the surface is set up again on the next frame).
WB_EXPORT void SetSurfaceWindow(HWND window);
// Draws a frame through the surface (set up on the first frame); 0 when it cannot be set up.
WB_EXPORT int DrawFrame(int height, int width, osui::gfx::Image* frame, osui::gfx::Graphics* target);
// The rotation of the frames shown (radians; within (-0.0000001, 0.000001) none), kept in the context.
WB_EXPORT void SetSurfaceRotation(double radians);
// The size of a width x height picture turned by `radians` (its enclosing box, truncated).
WB_EXPORT SIZE TurnedSize(int width, int height, double radians);
// Ends the surface (the host stopped or switched off the video).
void ReleaseSurfaces();

}  // namespace pagemodel
