/*
 * Works out where a capture is stored and writes one rectangle of a bitmap there as PNG, BMP or
 * JPEG. Both file-name functions build on the folder function and pass its empty string on, and
 * the writer turns an empty path down, so a folder that cannot be used ends as a plain false. The
 * writer settles the encoder from the extension first, then cuts out the part, encodes it in
 * memory and puts it on disk.
 */
#include "CaptureFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "oscore/Files.h"
#include "oscore/KnownFolders.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "tracebook/Tracebook.h"

namespace snapframe {
namespace {

const osui::gfx::CLSID* EncoderFor(const std::string& path) {
    const size_t dot = path.rfind('.');
    // A dot in a folder name does not count as an extension: in "/a.b/shot" the last dot is
    // followed by a slash, so there is no encoder.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return nullptr;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "png") return &osui::gfx::EncoderPng();
    if (ext == "bmp") return &osui::gfx::EncoderBmp();
    if (ext == "jpg" || ext == "jpeg") return &osui::gfx::EncoderJpeg();
    return nullptr;
}

}  // namespace

std::string CaptureFolder() {
    const std::string suite = os::SuiteFolder(os::KnownFolder::Runtime);
    if (suite.empty()) return {};
    const std::string folder = suite + "/capture";
    if (!os::EnsurePrivateFolder(folder)) {
        LogError("snapframe", "CaptureFiles.cpp", __LINE__, "capture folder %s is not private", folder.c_str());
        return {};
    }
    return folder;
}

std::string CaptureFile() {
    const std::string folder = CaptureFolder();
    return folder.empty() ? std::string() : folder + "/temp.png";
}

std::string SavedBitmapFile() {
    const std::string folder = CaptureFolder();
    return folder.empty() ? std::string() : folder + "/Temp.bmp";
}

bool WritePicturePart(HBITMAP picture, const RECT& area, const std::string& path) {
    const osui::gfx::CLSID* encoder = EncoderFor(path);
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (!encoder || path.empty() || w <= 0 || h <= 0) return false;
    std::unique_ptr<osui::gfx::Bitmap> whole(osui::gfx::Bitmap::FromHBITMAP(picture, nullptr));
    if (!whole) return false;
    std::unique_ptr<osui::gfx::Bitmap> part(
        whole->Clone(osui::gfx::Rect(area.left, area.top, w, h), osui::gfx::PixelFormat24bppRGB));
    if (!part) return false;
    std::vector<uint8_t> encoded;
    const std::string side = path + ".part";
    // The steps stop at the first failure. The side file lies in the target's own folder, so the
    // rename stays within one file system and replaces an older picture in one step.
    const bool written = part->Save(encoded, encoder) == osui::gfx::Ok && os::WritePrivateFile(side, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size())) &&
                         std::rename(side.c_str(), path.c_str()) == 0;
    if (!written) {
        std::remove(side.c_str());
        LogError("snapframe", "CaptureFiles.cpp", __LINE__, "cannot write %s", path.c_str());
    }
    return written;
}

}  // namespace snapframe
