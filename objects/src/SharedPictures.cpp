#include "SharedPictures.h"

#include <map>
#include <memory>
#include <mutex>

#include "osui/Graphics.h"

namespace pagemodel {

namespace {

using namespace osui::gfx;

constexpr int kIconPixels = 20;

// The library's own icons, drawn once: a link (two chain rings), a link area (a dashed frame with a
// dot) and a page jump (a page with an arrow).
std::unique_ptr<Bitmap> MakeIcon(int32_t id) {
    auto icon = std::make_unique<Bitmap>(kIconPixels, kIconPixels, PixelFormat32bppARGB);
    Graphics g(icon.get());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.Clear(Color{0x00000000});
    SolidBrush back(Color{0xE0FFFFFF});
    g.FillRectangle(&back, 0.0f, 0.0f, 20.0f, 20.0f);
    Pen blue(Color{0xFF1F5FBF}, 2.0f);
    switch (id) {
        case kIconShortcut:
            g.DrawEllipse(&blue, 2.0f, 6.0f, 10.0f, 8.0f);
            g.DrawEllipse(&blue, 8.0f, 6.0f, 10.0f, 8.0f);
            break;
        case kIconShortcutArea: {
            Pen dashed(Color{0xFF1F5FBF}, 1.5f);
            dashed.SetDashStyle(DashStyleDash);
            g.DrawRectangle(&dashed, 2.0f, 2.0f, 16.0f, 16.0f);
            SolidBrush dot(Color{0xFF1F5FBF});
            g.FillEllipse(&dot, 7.0f, 7.0f, 6.0f, 6.0f);
            break;
        }
        case kIconPageJump:
            g.DrawRectangle(&blue, 3.0f, 2.0f, 11.0f, 16.0f);
            g.DrawLine(&blue, 8.0f, 10.0f, 18.0f, 10.0f);
            g.DrawLine(&blue, 14.0f, 6.0f, 18.0f, 10.0f);
            g.DrawLine(&blue, 14.0f, 14.0f, 18.0f, 10.0f);
            break;
        default:
            return nullptr;
    }
    return icon;
}

}  // namespace

Image* SharedIcon(int32_t id) {
    static std::mutex lock;
    static std::map<int32_t, std::unique_ptr<Bitmap>> icons;
    std::lock_guard<std::mutex> guard(lock);
    auto it = icons.find(id);
    if (it == icons.end()) it = icons.emplace(id, MakeIcon(id)).first;
    return it->second.get();
}

// The picture pack is not reachable from this library yet: no PNG picture is available, and the
// selection frame and menus draw without them.
Image* SharedPicture(int32_t) {
    return nullptr;
}

}  // namespace pagemodel
