/*
 * Looks pictures up by id and type in one pack file, opened at the first request and shared by the
 * later ones. LibraryPicture copies the bytes out to the caller; LibraryCursor builds on it and
 * decodes a cursor picture once per id, under a lock. LibraryModule finds its module from the
 * address of a function inside it.
 */
#include "LibraryPictures.h"

#include <map>
#include <memory>
#include <mutex>

#include "artbank/PicturePack.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"
#include "osui/GfxImage.h"
#include "snapframe/Snapframe.h"

namespace snapframe {
namespace {

const artbank::PicturePack* Pack() {
    // The static is set once even with several threads asking; if Open gives null, it is not tried
    // again and LibraryPicture answers false from then on.
    static const std::unique_ptr<artbank::PicturePack> pack =
        artbank::PicturePack::Open(os::ProgramFolder() + "/snapframe.pack");
    return pack.get();
}

HCURSOR DecodeCursor(const std::string& bytes) {
    std::unique_ptr<osui::gfx::Bitmap> bitmap(osui::gfx::Bitmap::FromMemory(bytes.data(), bytes.size()));
    if (!bitmap || bitmap->GetLastStatus() != osui::gfx::Ok) return nullptr;
    const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            osui::gfx::Color c;
            bitmap->GetPixel(x, y, &c);
            const uint32_t a = c.GetA();
            // Premultiplies each channel and rounds down: with alpha 128, 255 becomes 128 and 100
            // becomes 50.
            pixels[size_t(y) * w + x] =
                (a << 24) | ((c.GetR() * a / 255) << 16) | ((c.GetG() * a / 255) << 8) | (c.GetB() * a / 255);
        }
    return osui::CreateCursorFromPixels(w, h, pixels.data(), POINT{w / 2, h / 2});
}

}  // namespace

bool LibraryPicture(unsigned id, const char* type, std::string& bytes) {
    const artbank::PicturePack* pack = Pack();
    const auto found = pack ? pack->Find(id, type) : std::nullopt;
    if (!found) return false;
    bytes.assign(found->data(), found->size());
    return true;
}

HCURSOR LibraryCursor(unsigned id, const wchar_t* fallback) {
    static std::mutex lock;
    static std::map<unsigned, HCURSOR> cursors;
    std::lock_guard guard(lock);
    auto it = cursors.find(id);
    if (it == cursors.end()) {
        std::string bytes;
        // A picture that is absent or cannot be decoded is kept as null, so the lookup is not
        // repeated, while the fallback is chosen anew on each call.
        it = cursors.emplace(id, LibraryPicture(id, "CURSOR", bytes) ? DecodeCursor(bytes) : nullptr).first;
    }
    return it->second ? it->second : LoadCursorW(nullptr, fallback);
}

HMODULE LibraryModule() {
    return os::LibraryHandleOf(reinterpret_cast<const void*>(&StartCatchScreen));
}

}  // namespace snapframe
