#include "SharedPictures.h"

#include <map>
#include <memory>
#include <mutex>

#include "artbank/PicRes.h"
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

namespace {

struct PictureCache {
    ~PictureCache() {
        if (listening) DelPictureNotify(this);
    }
    std::mutex lock;
    std::map<int32_t, std::unique_ptr<Image>> pictures;  // null: not in the pack
    bool listening = false;
};

PictureCache& Pictures() {
    static PictureCache cache;
    return cache;
}

// The picture module is being exchanged: pictures of the old pack are dropped and read again on use.
void* DropPictures(void* context) {
    auto* cache = static_cast<PictureCache*>(context);
    std::lock_guard<std::mutex> guard(cache->lock);
    cache->pictures.clear();
    return nullptr;
}

}  // namespace

Image* SharedPicture(int32_t id) {
    PictureCache& cache = Pictures();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (!cache.listening) {
        AddPictureNotify(&DropPictures, nullptr, &cache);
        cache.listening = true;
    }
    auto it = cache.pictures.find(id);
    if (it == cache.pictures.end()) {
        Image* image = nullptr;
        if (!ImageFromIDResource(uint32_t(id), L"PNG", image)) image = nullptr;
        it = cache.pictures.emplace(id, std::unique_ptr<Image>(image)).first;
    }
    return it->second.get();
}

}  // namespace pagemodel
