#pragma once
// Images and bitmaps of the graphics object: files and memory (PNG, JPEG, BMP, GIF with frames),
// pixel formats kept as their creator asks, lock bits, thumbnails, 1-bit masks, encoders.
#include <memory>
#include <vector>

#include "osui/GfxCore.h"

namespace osui::gfx {

using PixelFormat = int32_t;
inline constexpr PixelFormat PixelFormatUndefined = 0;
inline constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
inline constexpr PixelFormat PixelFormat4bppIndexed = 0x00030402;
inline constexpr PixelFormat PixelFormat8bppIndexed = 0x00030803;
inline constexpr PixelFormat PixelFormat16bppRGB565 = 0x00021005;
inline constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
inline constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
inline constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
inline constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
inline constexpr UINT GetPixelFormatSize(PixelFormat f) {
    return (UINT(f) >> 8) & 0xFF;
}

enum ImageLockMode : UINT { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

struct BitmapData {
    UINT Width = 0;
    UINT Height = 0;
    int32_t Stride = 0;
    gfx::PixelFormat PixelFormat = PixelFormatUndefined;
    void* Scan0 = nullptr;
    uintptr_t Reserved = 0;
};

struct CLSID {
    uint32_t Data1;
    uint16_t Data2, Data3;
    uint8_t Data4[8];
    bool operator==(const CLSID&) const = default;
};
using GUID = CLSID;

// The well-known GDI+ encoder class ids and image format ids.
WB_EXPORT const CLSID& EncoderBmp();
WB_EXPORT const CLSID& EncoderJpeg();
WB_EXPORT const CLSID& EncoderGif();
WB_EXPORT const CLSID& EncoderPng();
WB_EXPORT const GUID& ImageFormatBMP();
WB_EXPORT const GUID& ImageFormatJPEG();
WB_EXPORT const GUID& ImageFormatGIF();
WB_EXPORT const GUID& ImageFormatPNG();
WB_EXPORT const GUID& ImageFormatMemoryBMP();
WB_EXPORT const GUID& FrameDimensionTime();
WB_EXPORT const GUID& FrameDimensionPage();

struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const wchar_t* CodecName;
    const wchar_t* DllName;
    const wchar_t* FormatDescription;
    const wchar_t* FilenameExtension;
    const wchar_t* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};
// The encoder list ("image/bmp", "image/jpeg", "image/gif", "image/png"): count and bytes, then a copy.
WB_EXPORT Status GetImageEncodersSize(UINT* count, UINT* size);
WB_EXPORT Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);

struct EncoderParameters;  // quality and similar options; none are needed

struct ImageData;  // internal

class WB_EXPORT Image {
public:
    explicit Image(const wchar_t* fileName, BOOL useEmbeddedColourManagement = FALSE);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static Image* FromFile(const wchar_t* fileName, BOOL useEmbeddedColourManagement = FALSE);
    static Image* FromMemory(const void* data, size_t size);  // in place of FromStream
    // A file to be drawn at width × height pixels: a JPEG is decoded at the smallest size its decoder
    // makes while reading (a half, a quarter or an eighth) that still covers that size; any other file,
    // or a size that near the picture's own, at full size. A colour JPEG comes as PixelFormat32bppRGB,
    // the form drawing reads without a conversion.
    static Image* FromFileToDraw(const wchar_t* fileName, UINT width, UINT height);

    UINT GetWidth() const;
    UINT GetHeight() const;
    PixelFormat GetPixelFormat() const;
    Status GetRawFormat(GUID* format) const;
    Status GetBounds(RectF* bounds, Unit* unit) const;
    float GetHorizontalResolution() const { return 96.0f; }
    float GetVerticalResolution() const { return 96.0f; }
    UINT GetFrameCount(const GUID* dimension) const;
    Status SelectActiveFrame(const GUID* dimension, UINT index);
    Image* GetThumbnailImage(UINT width, UINT height, void* abort = nullptr, void* data = nullptr);
    Image* Clone() const;
    Status Save(const wchar_t* fileName, const CLSID* encoder, const EncoderParameters* params = nullptr);
    Status Save(std::vector<uint8_t>& out, const CLSID* encoder);  // in place of a stream
    Status GetLastStatus() const;

    // Internal: the pixels behind this image.
    std::shared_ptr<ImageData> Data() const { return data_; }

protected:
    Image();
    explicit Image(std::shared_ptr<ImageData> data);
    std::shared_ptr<ImageData> data_;
    mutable Status lastStatus_ = Ok;
};

class WB_EXPORT Bitmap : public Image {
public:
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // Wraps the caller's memory (rows of `stride` bytes; negative: bottom-up). The memory must outlive us.
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    Bitmap(INT width, INT height, Graphics* target);
    explicit Bitmap(const wchar_t* fileName, BOOL useEmbeddedColourManagement = FALSE);

    static Bitmap* FromFile(const wchar_t* fileName, BOOL useEmbeddedColourManagement = FALSE);
    static Bitmap* FromMemory(const void* data, size_t size);
    // A copy of a GDI bitmap; as in GDI+, 32-bit pixels come as PixelFormat32bppRGB (alpha dropped).
    static Bitmap* FromHBITMAP(HBITMAP bitmap, void* palette);

    Status GetPixel(INT x, INT y, Color* colour) const;
    Status SetPixel(INT x, INT y, const Color& colour);
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);
    // A 32-bit DIB section with premultiplied alpha, composed over `background` when that is opaque.
    Status GetHBITMAP(const Color& background, HBITMAP* out);
    Bitmap* Clone(const Rect& rect, PixelFormat format) const;
    Bitmap* Clone(const RectF& rect, PixelFormat format) const;
    // A 1-bit mask of the same size: set (white) where the pixel's colour equals `key`.
    Bitmap* CreateMask(const Color& key) const;

    explicit Bitmap(std::shared_ptr<ImageData> data);
    ~Bitmap() override;

private:
    struct Lock;
    std::vector<std::unique_ptr<Lock>> locks_;
};

struct ColorMatrix {
    float m[5][5];
};
enum ColorMatrixFlags : int {
    ColorMatrixFlagsDefault = 0,
    ColorMatrixFlagsSkipGrays = 1,
    ColorMatrixFlagsAltGray = 2
};
enum ColorAdjustType : int { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1 };

class WB_EXPORT ImageAttributes {
public:
    Status SetColorKey(const Color& low, const Color& high, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetWrapMode(WrapMode mode, const Color& colour = Color{}, BOOL clamp = FALSE);
    Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);

    bool hasKey = false;
    Color keyLow, keyHigh;
    bool hasMatrix = false;
    ColorMatrix matrix{};
    WrapMode wrap = WrapModeClamp;
};

}  // namespace osui::gfx
