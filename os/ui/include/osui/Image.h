#pragma once
// CImage, the class library's small image: a picture file decoded into a DIB section of 32 bits (with an
// alpha channel, straight as decoded) or 24 bits (without), rows top-down. The bitmap can be handed
// over (Detach) to a caller that premultiplies it for AlphaBlend.
#include <cstddef>
#include <string>

#include "oscore/Export.h"
#include "osui/Gdi.h"

class WB_EXPORT CImage {
public:
    CImage() = default;
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // 0 (S_OK) when the file or the bytes decoded; a negative code otherwise (the image stays empty).
    long Load(const wchar_t* path);
    // Decoded at a reduced size that fits in maxWidth × maxHeight (keeping its proportions; never
    // enlarged): fast for large photographs, whose decoder can scale while it reads.
    long LoadScaled(const wchar_t* path, int maxWidth, int maxHeight);
    long LoadFromMemory(const void* data, size_t size);  // in place of loading from a stream
    // A new empty picture of `bpp` 24 or 32 bits; FALSE for other depths or sizes.
    BOOL Create(int width, int height, int bpp);
    void Destroy();
    // Hands the bitmap over to the caller; the image becomes empty without deleting it.
    HBITMAP Detach();
    void Attach(HBITMAP bitmap);

    bool IsNull() const { return m_bitmap == nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBPP() const { return m_bpp; }
    int GetPitch() const;  // bytes from one row to the next (rows are top-down)
    void* GetBits() const { return m_bits; }
    void* GetPixelAddress(int x, int y) const;
    operator HBITMAP() const { return m_bitmap; }

private:
    HBITMAP m_bitmap = nullptr;
    void* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_bpp = 0;
};

namespace osui {

// The size a picture file declares, read from its header without decoding it; false when it reads none.
WB_EXPORT bool ReadImageSize(const wchar_t* path, int* width, int* height);

}  // namespace osui
