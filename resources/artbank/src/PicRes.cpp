/*
 * Serves pictures by id and type from one exchangeable pack and turns their bytes into images.
 * Loading, exchange and notices go through a single PictureModule, created on first use, which
 * holds the exchanged pack, the program's own pack and the registered listeners. A lookup resolves
 * a handle to a pack, finds the entry and copies its bytes out; the image functions decode that
 * copy. Ending the module drops both packs and the registrations, so handles taken before are void
 * and listeners must register again.
 */
#include "artbank/PicRes.h"

#include <filesystem>
#include <memory>
#include <set>

#include "Notices.h"
#include "artbank/PicturePack.h"
#include "groundwork/PathUtil.h"
#include "linkport/RealPath.h"
#include "oscore/Text.h"
#include "osui/Gdi.h"

namespace artbank {

class PictureModule {
public:
    // The handle is merely the address of the pack object, so it can change with an exchange and
    // names no loaded library.
    HMODULE Handle() const { return reinterpret_cast<HMODULE>(module_.get()); }
    HMODULE& HandleRef() {
        handle_ = Handle();
        return handle_;
    }

    int Exchange(const wchar_t* path) {
        // Listeners are told while the old pack is still alive, since the assignment below frees
        // it. When the new one does not open, the old one is gone as well and no re-init notice
        // follows.
        notices_.SendRelease();
        module_ = PicturePack::Open(PackPathFor(path));
        handle_ = Handle();
        if (!module_) return 0;
        notices_.SendReinit();
        return 1;
    }

    // Only handles of packs this module opened are looked into.
    const PicturePack* Resolve(HMODULE handle) {
        if (!handle) return module_ ? module_.get() : ProgramPack();
        return handle == Handle() ? module_.get() : nullptr;
    }

    NoticeRegistry& Notices() { return notices_; }

private:
    const PicturePack* ProgramPack() {
        if (!programPackTried_) {
            // Set before the attempt, so a missing pack is looked for once and not on each lookup.
            programPackTried_ = true;
            std::error_code ec;
            std::string name = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
            if (!name.empty())
                programPack_ = PicturePack::Open(Util::Path::ModuleFolder() + "/" + name + ".pack");
        }
        return programPack_.get();
    }

    std::unique_ptr<PicturePack> module_;
    HMODULE handle_ = nullptr;
    std::unique_ptr<PicturePack> programPack_;
    bool programPackTried_ = false;
    NoticeRegistry notices_;
};

namespace {
PictureModule* g_pictures = nullptr;

PictureModule& Pictures() {
    if (!g_pictures) g_pictures = new PictureModule();
    return *g_pictures;
}

// The library's end: texts first, then the pictures.
struct CArtbankApp {
    ~CArtbankApp() {
        EndTextModule();
        EndPictureModule();
    }
} theApp;
}  // namespace

std::string PackPathFor(const wchar_t* path) {
    if (!path || !*path) return {};
    std::string real = Util::Path::ToRealPath(path);
    const std::string library = ".dll";
    // The strict comparison leaves a bare ".dll" alone. For "skin.DLL" the last 4 of 8 characters
    // match without case and become ".pack", giving "skin.pack".
    if (real.size() > library.size() &&
        os::EqualsNoCase(os::FromUtf8(real.substr(real.size() - library.size())), L".dll"))
        real.replace(real.size() - library.size(), library.size(), ".pack");
    return real;
}

void EndPictureModule() {
    delete g_pictures;
    g_pictures = nullptr;
}

}  // namespace artbank

using artbank::Pictures;

HMODULE GetHInstance() {
    return Pictures().Handle();
}
HMODULE& GetResInstance() {
    return Pictures().HandleRef();
}

int ReInitPictureModule(const wchar_t* path) {
    if (!path) return 0;
    return Pictures().Exchange(path);
}

void AddPictureNotify(ResNotifyCallback release, ResNotifyCallback reinit, void* context) {
    Pictures().Notices().Add(release, reinit, context);
}
void DelPictureNotify(void* context) {
    Pictures().Notices().Remove(context);
}

int LoadPictureBytes(HMODULE module, uint32_t id, const wchar_t* type, std::string& bytes) {
    if (!type) return 0;
    const artbank::PicturePack* pack = Pictures().Resolve(module);
    if (!pack) return 0;
    auto found = pack->Find(id, os::ToUtf8(type));
    if (!found) return 0;
    // Copied because the found view points into the pack, which the next exchange frees.
    bytes.assign(found->data(), found->size());
    return 1;
}

namespace {
std::unique_ptr<osui::gfx::Bitmap> Decode(uint32_t id, const wchar_t* type) {
    std::string bytes;
    if (!LoadPictureBytes(nullptr, id, type, bytes)) return nullptr;
    std::unique_ptr<osui::gfx::Bitmap> bitmap(osui::gfx::Bitmap::FromMemory(bytes.data(), bytes.size()));
    // A bitmap object can exist with a bad status or no width, so a non-null pointer alone does
    // not prove success.
    if (!bitmap || bitmap->GetLastStatus() != osui::gfx::Ok || bitmap->GetWidth() == 0) return nullptr;
    return bitmap;
}
}  // namespace

int GetPicture(HBITMAP& out, uint32_t id) {
    out = nullptr;
    auto bitmap = Decode(id, RT_BITMAP_NAME);
    if (!bitmap) return 0;
    HBITMAP handle = nullptr;
    if (bitmap->GetHBITMAP(osui::gfx::Color{0}, &handle) != osui::gfx::Ok || !handle) return 0;
    out = handle;
    return 1;
}

int ImageFromIDResource(uint32_t id, const wchar_t* type, osui::gfx::Image*& out) {
    auto bitmap = Decode(id, type);
    if (!bitmap) return 0;
    out = bitmap.release();
    return 1;
}

int LoadImageFromResource(osui::gfx::Image*, uint32_t id, const wchar_t* type) {
    return Decode(id, type) ? 1 : 0;
}
