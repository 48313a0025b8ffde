// The library's own pictures: "gadgetry.pack" in the program folder, opened once.
#include <map>
#include <memory>
#include <mutex>

#include "artbank/PicturePack.h"
#include "gadgetry/CustomMenu.h"
#include "oscore/Paths.h"
#include "osui/GfxImage.h"
#include "osui/Input.h"

namespace gadgetry {
namespace {

const artbank::PicturePack* Pack() {
    static const std::unique_ptr<artbank::PicturePack> pack =
        artbank::PicturePack::Open(os::ProgramFolder() + "/gadgetry.pack");
    return pack.get();
}

std::unique_ptr<osui::gfx::Bitmap> Decode(unsigned id, const char* type) {
    const artbank::PicturePack* pack = Pack();
    const auto bytes = pack ? pack->Find(id, type) : std::nullopt;
    if (!bytes) return nullptr;
    std::unique_ptr<osui::gfx::Bitmap> bitmap(osui::gfx::Bitmap::FromMemory(bytes->data(), bytes->size()));
    if (!bitmap || bitmap->GetLastStatus() != osui::gfx::Ok) return nullptr;
    return bitmap;
}

}  // namespace

HBITMAP LibraryBitmap(unsigned id) {
    auto bitmap = Decode(id, "BITMAP");
    HBITMAP out = nullptr;
    if (bitmap) bitmap->GetHBITMAP(osui::gfx::Color{0xFFFFFFFFu}, &out);
    return out;
}

std::unique_ptr<osui::gfx::Bitmap> LibraryPicture(unsigned id) {
    return Decode(id, "PNG");
}

std::unique_ptr<osui::gfx::Bitmap> LibraryBitmapPicture(unsigned id) {
    return Decode(id, "BITMAP");
}

HCURSOR LibraryCursor(unsigned id) {
    static std::mutex lock;
    static std::map<unsigned, HCURSOR> cursors;
    std::lock_guard guard(lock);
    if (auto it = cursors.find(id); it != cursors.end()) return it->second;
    HCURSOR cursor = nullptr;
    if (auto bitmap = Decode(id, "CURSOR")) {
        const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
        std::vector<uint32_t> pixels(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                osui::gfx::Color c;
                bitmap->GetPixel(x, y, &c);
                const uint32_t a = c.GetA();
                pixels[size_t(y) * w + x] = (a << 24) | ((c.GetR() * a / 255) << 16) | ((c.GetG() * a / 255) << 8) |
                                            (c.GetB() * a / 255);
            }
        cursor = osui::CreateCursorFromPixels(w, h, pixels.data(), POINT{w / 2, h / 2});
    }
    cursors[id] = cursor;
    return cursor;
}

HCURSOR ToolCursor(unsigned id, const wchar_t* standard) {
    HCURSOR cursor = LibraryCursor(id);
    return cursor ? cursor : LoadCursorW(nullptr, standard);
}

}  // namespace gadgetry
