#pragma once
// An off-screen device context with a bitmap of its own, and the picture functions of Util::Draw:
// frames of video files and BMP files.
#include <cstdint>

#include "oscore/Export.h"
#include "osui/Gdi.h"
#include "osui/Types.h"

class WB_EXPORT CViewMemDC {
public:
    CViewMemDC() = default;
    virtual ~CViewMemDC();  // the bitmap first, then the device context
    CViewMemDC(const CViewMemDC&) = delete;
    CViewMemDC& operator=(const CViewMemDC&) = delete;

    // A DC compatible with `reference` (null: the screen) and a compatible bitmap of that size.
    // A second Init replaces the first DC and bitmap.
    BOOL Init(HDC reference, SIZE size);
    // The same with a 32-bit top-down DIB section: row 0 is the top row.
    BOOL Init(HDC reference, int width, int height);

    HBITMAP GetBimap() const { return bitmap_; }
    SIZE GetDcSize() const { return size_; }
    HDC GetSafeHdc() const { return hdc_; }
    operator HDC() const { return hdc_; }
    void* GetBits() const {
        return bits_;
    }  // the section's pixels (B, G, R, A), null for a compatible bitmap

    // Text and clipping act on the DC itself.
    virtual BOOL TextOut(int x, int y, const wchar_t* text, int count);
    virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const wchar_t* text, UINT count,
                            const int* dx);
    virtual int DrawText(const wchar_t* text, int count, RECT* rect, UINT format);
    virtual BOOL PtVisible(int x, int y) const;
    virtual BOOL RectVisible(const RECT* rect) const;

private:
    void Release();
    BOOL Select(HBITMAP bitmap, SIZE size);

    HDC hdc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
    SIZE size_{0, 0};
};

namespace Util::Draw {

// Frames of video files at a stream time in seconds (the frame at that time), through osmedia. Each
// answers 0 when a picture was made and 1 otherwise, leaving its out values untouched then.
// CopyVedioFrame: a frame of the source rectangle's size, stretched onto target at (0, 0) with the
// target rectangle's size. GetVedioFrameBmp: a new 32-bit bitmap the caller deletes. GetVedioFrameBuffer:
// a whole BMP file (32-bit, offset 54) in a buffer the caller frees with delete[].
WB_EXPORT long CopyVedioFrame(const wchar_t* file, double streamTime, HDC dc, const RECT* source, HDC target,
                              const RECT* targetRect);
WB_EXPORT long GetVedioFrameBmp(const wchar_t* file, double streamTime, HBITMAP* out, int width, int height);
WB_EXPORT long GetVedioFrameBuffer(const wchar_t* file, double streamTime, uint8_t** buffer, long* size,
                                   int width, int height);

// Writes the bitmap as a BMP file in the display's colour depth (14-byte file header, 40-byte
// information header, colour table up to 8 bits, rows bottom-up padded to 4 bytes). 0 when written, 1
// when the bitmap cannot be read or the file cannot be made (then nothing is written).
WB_EXPORT long SaveBitmapToFile(HBITMAP bitmap, const wchar_t* file);

}  // namespace Util::Draw
