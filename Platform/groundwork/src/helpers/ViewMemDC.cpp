/*
 * Keeps a GDI memory device context together with the bitmap it draws on, and writes bitmaps to
 * BMP files. Both Init overloads drop what was held, create a DC and hand a new bitmap to Select,
 * which notes the object it displaced so that Release can put it back. The text and visibility
 * calls go straight to the held DC, so they need a successful Init first. SaveBitmapToFile stands
 * apart from the class: it converts a bitmap to the screen's depth and writes the whole file in
 * one go.
 */
#include "groundwork/ViewMemDC.h"

#include <cstring>
#include <string>
#include <vector>

#include "linkport/RealPath.h"
#include "oscore/Files.h"

CViewMemDC::~CViewMemDC() {
    Release();
}

void CViewMemDC::Release() {
    // GDI does not delete a bitmap that is still selected into a DC, so the displaced object goes
    // back first. Clearing the fields lets Release run again, as it does from Init and then the
    // destructor.
    if (hdc_ && previous_) SelectObject(hdc_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (hdc_) DeleteDC(hdc_);
    hdc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
    size_ = {0, 0};
}

// Takes over the bitmap, which Release later deletes. A null one, from a failed creation in Init,
// also tears down the DC, so a failed Init leaves nothing half built.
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
    // A new memory DC holds a monochrome bitmap, so colour has to come from the reference DC.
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
    // At 32 bits a row takes exactly width * 4 bytes, with no padding between rows.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(hdc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!Select(section, {width, height})) return FALSE;
    // The pixels belong to the section and vanish with the bitmap, which is why Release clears
    // this pointer too.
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
    // Strict comparisons: with a clip box from 0 to 100, a rectangle whose left edge is 100 only
    // touches it and does not count.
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

}  // namespace

long CopyVedioFrame(const wchar_t*, double, HDC, const RECT*, HDC, const RECT*) {
    return 1;
}
long GetVedioFrameBmp(const wchar_t*, double, HBITMAP*, int, int) {
    return 1;
}
long GetVedioFrameBuffer(const wchar_t*, double, uint8_t**, long*, int, int) {
    return 1;
}

long SaveBitmapToFile(HBITMAP bitmap, const wchar_t* file) {
    BITMAP info{};
    if (!bitmap || !file || GetObjectW(bitmap, sizeof info, &info) == 0) return 1;
    std::string path = Util::Path::ToRealPath(file);
    if (path.empty()) return 1;

    HDC screen = GetDC(nullptr);
    const Depth depth = DepthForDisplay(GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL));
    const LONG height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    // Rows are padded to four bytes: 5 pixels at 24 bits give (120 + 31) / 32 = 4 words, so 16
    // bytes for 15 of data.
    const DWORD rowBytes = ((static_cast<DWORD>(info.bmWidth) * depth.bits + 31) / 32) * 4;
    const DWORD pixelBytes = rowBytes * static_cast<DWORD>(height);
    const DWORD tableBytes = depth.tableEntries * sizeof(RGBQUAD);

    // BITMAPINFO already includes one colour entry, so the extra RGBQUAD covers the whole struct
    // even when there is no table.
    std::vector<uint8_t> header(sizeof(BITMAPINFOHEADER) + tableBytes + sizeof(RGBQUAD));
    auto* bmi = reinterpret_cast<BITMAPINFO*>(header.data());
    bmi->bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, height, 1, depth.bits, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint8_t> pixels(pixelBytes);
    const int lines =
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), bmi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != height) return 1;
    // GetDIBits may fill in header fields, so the header is set afresh; the colour table it wrote
    // stays.
    bmi->bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, height, 1, depth.bits, BI_RGB, 0, 0, 0, 0, 0};

    // Without a table the pixels start at 14 + 40 = 54; with 256 entries at 54 + 1024 = 1078.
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
