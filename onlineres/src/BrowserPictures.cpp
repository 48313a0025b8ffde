// The pictures of the browser's entries: fixed pictures by type, thumbnails of pictures, and the ".thb"
// file beside a mirrored entry when its own content cannot be shown.
#include <algorithm>
#include <cwctype>

#include "artbank/PicRes.h"
#include "cloudshelf/ResourceBrowser.h"
#include "osui/Gdi.h"
#include "osmedia/Video.h"
#include "osui/Image.h"
#include "widgetry/ButtonList.h"

namespace {

constexpr int kThumbSize = 49;

std::wstring LowerExtension(const std::wstring& name) {
    const auto dot = name.rfind(L'.');
    std::wstring ext = dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](wchar_t c) { return std::towlower(c); });
    return ext;
}

bool IsMedia(const std::wstring& ext) {
    static const wchar_t* const media[] = {L"avi", L"mpeg", L"mpg", L"wmv", L"wav", L"wma", L"mp3", L"mid", L"midi"};
    return std::any_of(std::begin(media), std::end(media), [&](const wchar_t* m) { return ext == m; });
}

// The picture file reduced to a 49 × 49 bitmap; null when it cannot be read.
HBITMAP Thumbnail(const std::wstring& path) {
    CImage image;
    // Decoded small: a thumbnail never needs more than twice its size.
    if (image.LoadScaled(path.c_str(), 2 * kThumbSize, 2 * kThumbSize) != 0 || image.IsNull()) return nullptr;
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP thumb = CreateCompatibleBitmap(source, kThumbSize, kThumbSize);
    HGDIOBJ oldSource = SelectObject(source, static_cast<HBITMAP>(image));
    HGDIOBJ oldTarget = SelectObject(target, thumb);
    StretchBlt(target, 0, 0, kThumbSize, kThumbSize, source, 0, 0, image.GetWidth(), image.GetHeight(), SRCCOPY);
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    return thumb;
}

bool IsVideo(const std::wstring& ext) {
    static const wchar_t* const video[] = {L"avi", L"mpeg", L"mpg", L"wmv", L"mp4"};
    return std::any_of(std::begin(video), std::end(video), [&](const wchar_t* v) { return ext == v; });
}

// A frame of the video a second in (or half-way through a shorter one) at 49 × 49; null when the file
// holds no picture (a mirrored placeholder, say).
HBITMAP VideoThumbnail(const std::wstring& path) {
    osmedia::VideoInfo info;
    osmedia::VideoFrame frame;
    if (!osmedia::ProbeVideo(path, info) ||
        !osmedia::GrabVideoFrame(path, std::min<int64_t>(1000, info.durationMs / 2), kThumbSize, kThumbSize, frame) ||
        frame.width != kThumbSize || frame.height != kThumbSize)
        return nullptr;
    return CreateBitmap(kThumbSize, kThumbSize, 1, 32, frame.bgra.data());
}

}  // namespace

int LoadPngBitmap(HBITMAP& bitmap, UINT pictureId) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
    std::string bytes;
    CImage image;
    if (LoadPictureBytes(GetHInstance(), pictureId, L"png", bytes)) image.LoadFromMemory(bytes.data(), bytes.size());
    CImageToBmp(image, bitmap);
    return 1;
}

UINT ItemPictureId(int type, const std::wstring& name) {
    switch (type) {
    case ITEM_FOLDER: return 3900;
    case ITEM_FAVORITE_LINK: return 4037;
    case ITEM_DRIVE: return 4017;
    case ITEM_UPLOAD: return 4064;
    case ITEM_OTHER: return 4083;
    default: break;
    }
    const std::wstring ext = LowerExtension(name);
    return ext == L"swf" || ext == L"flv" ? 4038 : 0;
}

HBITMAP ResourceBrowser::GetItemPicture(int type, const std::wstring& fullPath) const {
    return EntryPicture(type, fullPath, m_strPane);
}

int ResourceBrowser::HasFilePicture(int type, const std::wstring& fullPath, const std::wstring& pane) {
    if (ItemPictureId(type, fullPath)) return 0;
    const std::wstring ext = LowerExtension(fullPath);
    return IsMedia(ext) && !IsVideo(ext) && pane != kPaneOnline ? 0 : 1;  // a sound has no picture to read
}

HBITMAP ResourceBrowser::EntryPicture(int type, const std::wstring& fullPath, const std::wstring& pane) {
    if (const UINT id = ItemPictureId(type, fullPath)) {
        HBITMAP bitmap = nullptr;
        LoadPngBitmap(bitmap, id);
        return bitmap;
    }
    // A video shows one of its frames; a sound has none, nor a mirrored placeholder: their ".thb"
    // picture stands in for them.
    const std::wstring ext = LowerExtension(fullPath);
    HBITMAP picture = IsVideo(ext) ? VideoThumbnail(fullPath) : IsMedia(ext) ? nullptr : Thumbnail(fullPath);
    if (!picture && pane == kPaneOnline) {
        std::wstring beside = fullPath;
        StripExtension(beside);
        picture = Thumbnail(beside + L".thb");
    }
    return picture;
}
