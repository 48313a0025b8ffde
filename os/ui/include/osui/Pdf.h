#pragma once
// PDF files: a writer that makes one page per picture (a page pixel is a point: 72 dots an inch) and a
// reader that tells a file's pages and renders one into a picture file. Files from outside are
// untrusted: the reader refuses encrypted or broken files and keeps to the limits below.
#include <cstdint>
#include <memory>
#include <string>

#include "oscore/Export.h"

namespace osui {

// Document information written into every file (Qt's writer adds its own producer and date).
struct PdfInfo {
    std::wstring creator, title;
};

class WB_EXPORT PdfWriter {
public:
    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // The file is written beside the target and takes its place only when Close completes it, so a
    // failed export leaves an existing file as it was. False when the folder cannot take the file.
    bool Open(const std::wstring& path, const PdfInfo& info);
    bool IsOpen() const;
    // A page of width x height points (1 .. kMaxPdfSide each).
    bool BeginPage(int32_t width, int32_t height);
    // The picture at the page's top-left corner, one picture pixel to a point, stored losslessly.
    // False when the file is no picture (the page stays as it is).
    bool AddImage(const std::wstring& picturePath);
    // The same from memory: `height` rows of `width` opaque pixels `stride` bytes apart, each B, G, R
    // (`bytesPerPixel` 3) or B, G, R and a byte not read (4). The pixels are copied before it returns.
    // False when no page is open or the picture is not one of these.
    bool AddPixels(const uint8_t* rows, int32_t width, int32_t height, int32_t stride, int32_t bytesPerPixel);
    bool EndPage();
    // Completes the file and moves it over the target; false (and nothing replaced) when not.
    bool Close();

private:
    struct State;
    std::unique_ptr<State> state_;
};

inline constexpr int32_t kMaxPdfSide = 14400;            // points (200 in), the format's own page limit
inline constexpr int32_t kMaxPdfPages = 2000;            // pages read from a file
inline constexpr int64_t kMaxPdfFileBytes = 256 << 20;   // bytes of a file opened
inline constexpr int64_t kMaxPdfRenderPixels = 50000000; // pixels of one rendered page

enum class PdfOpenResult { Ok, Unreadable, Encrypted, TooLarge, NoPages, TooManyPages };  // TooManyPages: past kMaxPdfPages

class WB_EXPORT PdfReader {
public:
    PdfReader();
    ~PdfReader();
    PdfReader(const PdfReader&) = delete;
    PdfReader& operator=(const PdfReader&) = delete;

    PdfOpenResult Open(const std::wstring& path);
    PdfOpenResult OpenBytes(const void* data, size_t size);  // the same checks, from memory
    bool IsOpen() const;
    void Close();
    int32_t PageCount() const;  // at most kMaxPdfPages
    // The page's size in points (0-based index); false for a page outside the file.
    bool PageSize(int32_t index, double* width, double* height) const;
    // The page rendered at `dpi` dots an inch (1 .. 600) into a picture file (PNG by the name's
    // extension, else BMP); false for a bad page, a picture past kMaxPdfRenderPixels or a failed render.
    bool RenderPage(int32_t index, double dpiX, double dpiY, const std::wstring& picturePath) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace osui
