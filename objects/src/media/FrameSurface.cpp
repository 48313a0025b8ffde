/*
 * Shows a picture in a window by way of an off-screen bitmap, straight or turned, with one shared
 * context behind the free functions. DrawFrame picks a surface by the stored rotation, sets it up
 * when its size no longer fits, then clears, draws and presents it. The context's lock is held for
 * the whole draw, so a release or a change of window from another thread waits for the frame.
 */
#include "FrameSurface.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "groundwork/Property.h"
#include "osmedia/Video.h"
#include "osui/Window.h"

using namespace osui::gfx;

namespace pagemodel {

namespace {

struct SurfaceContext {
    std::mutex lock;
    HWND window = nullptr;
    bool initialised = false;
    double rotation = 0;
    FrameSurface surface;  // frames at their own size
    FrameSurface turned;   // frames shown turned
};

bool IsTurned(double radians) {
    return radians <= -0.0000001 || radians >= 0.000001;
}

SurfaceContext& Context() {
    static SurfaceContext context;
    return context;
}

}  // namespace

int FrameSurface::Init(HWND window, int width, int height) {
    Release();
    // Release has already dropped the old bitmap, so a refusal leaves Ready() false. Width and
    // height keep their old values, which is why DrawFrame tests Ready() as well as SizeIs().
    if (!window || !::IsWindow(window) || width <= 0 || height <= 0 || width > osmedia::kMaxFrameSide ||
        height > osmedia::kMaxFrameSide)
        return 0;
    Util::Property::GetBgColor(background_);
    window_ = window;
    width_ = width, height_ = height;
    back_ = std::make_unique<Bitmap>(width, height, PixelFormat32bppARGB);
    return 1;
}

void FrameSurface::Release() {
    back_.reset();
    window_ = nullptr;
}

void FrameSurface::Clear() {
    if (!back_) return;
    Graphics g(back_.get());
    g.Clear(background_);
}

void FrameSurface::Draw(Image* frame) {
    if (!back_ || !frame) return;
    Graphics g(back_.get());
    // A larger frame is cropped, a smaller one leaves background at the right and bottom; nothing
    // is scaled here.
    const int w = std::min<int>(width_, static_cast<int>(frame->GetWidth()));
    const int h = std::min<int>(height_, static_cast<int>(frame->GetHeight()));
    g.DrawImage(frame, Rect(0, 0, w, h), 0, 0, w, h, UnitPixel);
}

void FrameSurface::DrawTurned(Image* frame, double radians) {
    if (!back_ || !frame) return;
    Graphics g(back_.get());
    // Each transform applies before those set earlier: the frame, drawn centred on the origin, is
    // turned first and then moved to the buffer's middle.
    g.TranslateTransform(width_ / 2.0f, height_ / 2.0f);
    g.RotateTransform(static_cast<float>(radians * 57.29577951308232));
    const float w = static_cast<float>(frame->GetWidth()), h = static_cast<float>(frame->GetHeight());
    g.DrawImage(frame, -w / 2, -h / 2, w, h);
}

SIZE TurnedSize(int width, int height, double radians) {
    // An 800 x 450 picture turned by 45 degrees gives 1250 * 0.7071 for both sides, cut to 883.
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    return SIZE{static_cast<LONG>(width * c + height * s), static_cast<LONG>(width * s + height * c)};
}

void SetSurfaceRotation(double radians) {
    SurfaceContext& context = Context();
    std::lock_guard guard(context.lock);
    context.rotation = radians;
}

int FrameSurface::Present(Graphics* target) {
    if (!back_ || !window_ || !::IsWindow(window_)) return 1;
    RECT client{};
    ::GetClientRect(window_, &client);
    const RECT to = PresentRect(client, width_, height_);
    if (target) {
        target->DrawImage(back_.get(), int(to.left), int(to.top), int(to.right - to.left), int(to.bottom - to.top));
        return 1;
    }
    HDC dc = ::GetDC(window_);
    {
        // The Graphics must end before ReleaseDC gives back the device context it draws on, hence
        // the inner block.
        Graphics g(dc);
        g.DrawImage(back_.get(), int(to.left), int(to.top), int(to.right - to.left), int(to.bottom - to.top));
    }
    ::ReleaseDC(window_, dc);
    return 1;
}

RECT PresentRect(const RECT& client, int width, int height) {
    const int cw = client.right - client.left, ch = client.bottom - client.top;
    if (width <= 0 || height <= 0 || (cw == width && ch == height)) return client;
    const double rx = static_cast<double>(cw) / width, ry = static_cast<double>(ch) / height;
    RECT r = client;
    // The smaller ratio sets the scale. For 800 x 450 in a 1000 x 450 client, rx is 1.25 and ry 1,
    // so left and right lose 100 each; in 800 x 650, top and bottom do.
    if (rx > ry) {
        const int lose = static_cast<int>((cw - width * ry) / 2);
        r.left += lose, r.right -= lose;
    } else {
        const int lose = static_cast<int>((ch - height * rx) / 2);
        r.top += lose, r.bottom -= lose;
    }
    return r;
}

void SetSurfaceWindow(HWND window) {
    SurfaceContext& context = Context();
    std::lock_guard guard(context.lock);
    context.window = window;
    context.initialised = false;
}

// Height comes before width here, unlike in the other functions.
int DrawFrame(int height, int width, Image* frame, Graphics* target) {
    SurfaceContext& context = Context();
    std::lock_guard guard(context.lock);
    if (IsTurned(context.rotation)) {
        const SIZE box = TurnedSize(width, height, context.rotation);
        if ((!context.turned.Ready() || !context.turned.SizeIs(box.cx, box.cy)) &&
            !context.turned.Init(context.window, box.cx, box.cy))
            return 0;
        context.turned.Clear();
        context.turned.DrawTurned(frame, context.rotation);
        return context.turned.Present(target);
    }
    if (!context.initialised || !context.surface.Ready() || !context.surface.SizeIs(width, height)) {
        // A failed set-up draws nothing: the frame is dropped, the program goes on.
        if (!context.surface.Init(context.window, width, height)) return 0;
        context.initialised = true;
    }
    context.surface.Clear();
    context.surface.Draw(frame);
    return context.surface.Present(target);
}

void ReleaseSurfaces() {
    // Window and rotation stay in the context, so the next DrawFrame can set a surface up again.
    SurfaceContext& context = Context();
    std::lock_guard guard(context.lock);
    context.surface.Release();
    context.turned.Release();
    context.initialised = false;
}

}  // namespace pagemodel
