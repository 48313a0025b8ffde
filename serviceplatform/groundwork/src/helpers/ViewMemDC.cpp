#include "groundwork/ViewMemDC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "linkport/RealPath.h"
#include "oscore/Files.h"
#include "osmedia/Video.h"

CViewMemDC::~CViewMemDC() {
    Release();
}

void CViewMemDC::Release() {
    if (hdc_ && previous_) SelectObject(hdc_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (hdc_) DeleteDC(hdc_);
    hdc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
    size_ = {0, 0};
}

BOOL CViewMemDC::Select(HBITMAP bitmap, SIZE size) {
    if (!bitmap) {
        Release();
        return FALSE;
    }
    bitmap_ = bitmap;
    previous_ = SelectObject(hdc_, bitmap_);
    size_ = size;
    return TRUE;
}

BOOL CViewMemDC::Init(HDC reference, SIZE size) {
    Release();
    hdc_ = CreateCompatibleDC(reference);
    if (!hdc_) return FALSE;
    return Select(CreateCompatibleBitmap(reference ? reference : hdc_, size.cx, size.cy), size);
}

BOOL CViewMemDC::Init(HDC reference, int width, int height) {
    Release();
    hdc_ = CreateCompatibleDC(reference);
    if (!hdc_) return FALSE;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(hdc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!Select(section, {width, height})) return FALSE;
    bits_ = bits;
    return TRUE;
}

BOOL CViewMemDC::TextOut(int x, int y, const wchar_t* text, int count) {
    return TextOutW(hdc_, x, y, text, count);
}

BOOL CViewMemDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const wchar_t* text, UINT count,
                            const int* dx) {
    return ExtTextOutW(hdc_, x, y, options, rect, text, count, dx);
}

int CViewMemDC::DrawText(const wchar_t* text, int count, RECT* rect, UINT format) {
    return DrawTextW(hdc_, text, count, rect, format);
}

BOOL CViewMemDC::PtVisible(int x, int y) const {
    RECT box{};
    if (GetClipBox(hdc_, &box) == RGN_ERROR) return FALSE;
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

BOOL CViewMemDC::RectVisible(const RECT* rect) const {
    RECT box{};
    if (!rect || GetClipBox(hdc_, &box) == RGN_ERROR) return FALSE;
    return rect->left < box.right && rect->right > box.left && rect->top < box.bottom &&
           rect->bottom > box.top;
}

namespace Util::Draw {
namespace {

// Bits per pixel of the file for a display of this depth, and its colour table's entries.
struct Depth {
    WORD bits;
    DWORD tableEntries;
};
Depth DepthForDisplay(int displayBits) {
    if (displayBits <= 1) return {1, 2};
    if (displayBits <= 4) return {4, 16};
    if (displayBits <= 8) return {8, 256};
    if (displayBits <= 24) return {24, 0};
    return {32, 0};
}

template <typename T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The frame of the file at that stream time (seconds), at width x height. The frame is the one at the
// time asked for, not always the first.
bool GrabFrame(const wchar_t* file, double streamTime, int width, int height, osmedia::VideoFrame& frame) {
    if (!file || width <= 0 || height <= 0 || !std::isfinite(streamTime)) return false;
    const std::wstring path = Util::Path::ToRealPathW(file);
    const auto ms = static_cast<int64_t>(std::llround(std::clamp(streamTime, 0.0, 1e9) * 1000.0));
    return !path.empty() && osmedia::GrabVideoFrame(path, ms, width, height, frame);
}

// A 32-bit top-down section on dc holding the frame.
HBITMAP FrameBitmap(HDC dc, const osmedia::VideoFrame& frame) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), frame.width, -frame.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) std::memcpy(bits, frame.bgra.data(), frame.bgra.size());
    return bitmap;
}

}  // namespace

long CopyVedioFrame(const wchar_t* file, double streamTime, HDC dc, const RECT* source, HDC target,
                    const RECT* targetRect) {
    osmedia::VideoFrame frame;
    if (!dc || !source || !target || !targetRect ||
        !GrabFrame(file, streamTime, source->right - source->left, source->bottom - source->top, frame)) {
        return 1;
    }
    HBITMAP bitmap = FrameBitmap(dc, frame);
    HDC memory = CreateCompatibleDC(dc);
    if (!bitmap || !memory) {
        if (bitmap) DeleteObject(bitmap);
        if (memory) DeleteDC(memory);
        return 1;
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    StretchBlt(target, 0, 0, targetRect->right - targetRect->left, targetRect->bottom - targetRect->top,
               memory, 0, 0, frame.width, frame.height, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return 0;
}

long GetVedioFrameBmp(const wchar_t* file, double streamTime, HBITMAP* out, int width, int height) {
    osmedia::VideoFrame frame;
    if (!out || !GrabFrame(file, streamTime, width, height, frame)) return 1;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = FrameBitmap(screen, frame);
    ReleaseDC(nullptr, screen);
    if (!bitmap) return 1;
    *out = bitmap;
    return 0;
}

long GetVedioFrameBuffer(const wchar_t* file, double streamTime, uint8_t** buffer, long* size, int width,
                         int height) {
    osmedia::VideoFrame frame;
    if (!buffer || !size || !GrabFrame(file, streamTime, width, height, frame)) return 1;
    const DWORD rowBytes = static_cast<DWORD>(frame.width) * 4;
    const DWORD pixelBytes = rowBytes * static_cast<DWORD>(frame.height);
    const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    std::string bytes;
    bytes.reserve(offset + pixelBytes);
    Append(bytes, BITMAPFILEHEADER{0x4D42, offset + pixelBytes, 0, 0, offset});
    Append(bytes, BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), frame.width, frame.height, 1, 32, BI_RGB,
                                   pixelBytes, 0, 0, 0, 0});
    for (int row = frame.height - 1; row >= 0; --row) {  // bottom-up, as BMP files keep them
        bytes.append(reinterpret_cast<const char*>(frame.bgra.data()) + row * rowBytes, rowBytes);
    }
    *buffer = new uint8_t[bytes.size()];
    std::memcpy(*buffer, bytes.data(), bytes.size());
    *size = static_cast<long>(bytes.size());
    return 0;
}

long SaveBitmapToFile(HBITMAP bitmap, const wchar_t* file) {
    BITMAP info{};
    if (!bitmap || !file || GetObjectW(bitmap, sizeof info, &info) == 0) return 1;
    std::string path = Util::Path::ToRealPath(file);
    if (path.empty()) return 1;

    HDC screen = GetDC(nullptr);
    const Depth depth = DepthForDisplay(GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL));
    const LONG height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    const DWORD rowBytes = ((static_cast<DWORD>(info.bmWidth) * depth.bits + 31) / 32) * 4;
    const DWORD pixelBytes = rowBytes * static_cast<DWORD>(height);
    const DWORD tableBytes = depth.tableEntries * sizeof(RGBQUAD);

    std::vector<uint8_t> header(sizeof(BITMAPINFOHEADER) + tableBytes + sizeof(RGBQUAD));
    auto* bmi = reinterpret_cast<BITMAPINFO*>(header.data());
    bmi->bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, height, 1, depth.bits, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint8_t> pixels(pixelBytes);
    const int lines =
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), bmi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != height) return 1;
    bmi->bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, height, 1, depth.bits, BI_RGB, 0, 0, 0, 0, 0};

    const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + tableBytes;
    BITMAPFILEHEADER fileHeader{0x4D42, offset + pixelBytes, 0, 0, offset};
    std::string bytes;
    bytes.reserve(offset + pixelBytes);
    Append(bytes, fileHeader);
    Append(bytes, bmi->bmiHeader);
    bytes.append(reinterpret_cast<const char*>(bmi->bmiColors), tableBytes);
    bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    return os::WriteFileAtomic(path, bytes) ? 0 : 1;
}

}  // namespace Util::Draw
