// The library's own picture pack.
#include "widgetry/Resources.h"


#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "artbank/PicturePack.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/Image.h"
#include "tracebook/Tracebook.h"

namespace {

// Finds pictures by number and type in pack files that lie beside the library, and hands them out
// as raw bytes or as opaque bitmaps. Each pack is opened at its first request and then kept in
// g_packs, so later requests only search it. Loading and the test override both take g_lock, which
// guards the map and the test path.
constexpr const char* kOwnPack = "widgetry.pack";

std::mutex g_lock;
std::map<std::string, std::unique_ptr<artbank::PicturePack>> g_packs;  // by pack file; null: missing
std::string g_testPath;

std::string PackBesideLibrary(const std::string& packFile) {
    // The function's own address identifies the library whose folder is wanted; the pack name is
    // then joined to that folder.
    const std::string library = os::LibraryPathOf(reinterpret_cast<const void*>(&PackBesideLibrary));
    if (library.empty()) return {};
    return (std::filesystem::path(library).parent_path() / packFile).string();
}

// With g_lock held.
const artbank::PicturePack* Pack(const std::string& packFile) {
    auto found = g_packs.find(packFile);
    if (found == g_packs.end()) {
        const bool own = packFile == kOwnPack && !g_testPath.empty();
        const std::string path = own ? g_testPath : PackBesideLibrary(packFile);
        // A failed open is stored as null too, so the file is tried and logged once, and a pack
        // that appears later goes unnoticed while that entry stays.
        found = g_packs.emplace(packFile, artbank::PicturePack::Open(path)).first;
        if (!found->second)
            LogUser("widgetry", "Resources", __LINE__, "picture pack %s missing or damaged", path.c_str());
    }
    return found->second.get();
}

}  // namespace

namespace widgetry {

bool LoadPackPicture(const std::string& packFile, uint32_t id, const wchar_t* type, std::string& bytes) {
    std::lock_guard lock(g_lock);
    const artbank::PicturePack* pack = Pack(packFile);
    if (!pack || !type) return false;
    auto found = pack->Find(id, os::ToUtf8(type));
    if (!found) {
        LogUser("widgetry", "Resources", __LINE__, "picture %u missing", id);
        return false;
    }
    // Copied while the lock is held, since SetOwnPackForTests may drop the pack afterwards. On
    // failure bytes is left untouched.
    bytes.assign(found->data(), found->size());
    return true;
}

HBITMAP LoadPackBitmap(const std::string& packFile, uint32_t id) {
    std::string bytes;
    CImage decoded, opaque;
    if (!LoadPackPicture(packFile, id, L"BITMAP", bytes) || decoded.LoadFromMemory(bytes.data(), bytes.size()) != 0 ||
        !opaque.Create(decoded.GetWidth(), decoded.GetHeight(), 32))
        return nullptr;
    // Bitmaps are opaque 32-bit pictures, whatever depth the file has.
    const int step = decoded.GetBPP() / 8;
    for (int y = 0; y < decoded.GetHeight(); ++y) {
        const auto* from = static_cast<const uint8_t*>(decoded.GetPixelAddress(0, y));
        auto* to = static_cast<uint8_t*>(opaque.GetPixelAddress(0, y));
        for (int x = 0; x < decoded.GetWidth(); ++x, from += step, to += 4) {
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
            to[3] = 0xFF;
        }
    }
    // Detach gives the bitmap up to the caller, who must delete it; otherwise it would go with the
    // local image.
    return opaque.Detach();
}

bool LoadOwnPicture(uint32_t id, const wchar_t* type, std::string& bytes) {
    return LoadPackPicture(kOwnPack, id, type, bytes);
}

HBITMAP LoadOwnBitmap(uint32_t id) {
    return LoadPackBitmap(kOwnPack, id);
}

void SetOwnPackForTests(const std::string& path) {
    std::lock_guard lock(g_lock);
    g_testPath = path;
    // Dropping the cached pack makes the next request open the new path; an empty path brings back
    // the file beside the library.
    g_packs.erase(kOwnPack);
}

}  // namespace widgetry
