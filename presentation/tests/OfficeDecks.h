#pragma once
// Decks another program writes: LibreOffice converts the flat-ODP fixtures (tests/fixtures) at test
// time, into a presentation to import and into a PDF whose pages are LibreOffice's own pictures of the
// slides; and the example decks of the officer package.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "osui/GfxImage.h"
#include "wbtesting/Processes.h"

namespace officedecks {

inline bool HasOffice() {
    return wbtesting::HasTool("soffice");
}

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(DECK_FIXTURES) / name;
}

// The fixture converted by LibreOffice to `ext` ("pptx", "pdf") in `dir`, with a profile of its own so
// that runs side by side do not share one; empty when nothing was made.
inline std::filesystem::path Convert(const std::filesystem::path& source, const std::filesystem::path& dir,
                                     const std::string& ext) {
    const std::filesystem::path profile = dir / ("office-profile-" + ext);
    wbtesting::ToolOutput("soffice -env:UserInstallation=file://" + profile.string() + " --headless --convert-to " +
                          ext + " --outdir '" + dir.string() + "' '" + source.string() + "'");
    std::filesystem::path made = dir / source.filename();
    made.replace_extension(ext);
    return std::filesystem::exists(made) ? made : std::filesystem::path();
}

// Page `page` (from 1) of a PDF as a PNG of `width` pixels (its height in proportion); empty on failure.
inline std::filesystem::path PdfPage(const std::filesystem::path& pdf, int page, int width) {
    const std::filesystem::path stem = pdf.parent_path() / (pdf.stem().string() + "-page" + std::to_string(page));
    wbtesting::ToolOutput("pdftoppm -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
                          " -scale-to-x " + std::to_string(width) + " -scale-to-y -1 '" + pdf.string() + "' '" +
                          stem.string() + "'");
    std::filesystem::path png = stem;
    png += ".png";
    return std::filesystem::exists(png) ? png : std::filesystem::path();
}

inline std::unique_ptr<osui::gfx::Bitmap> LoadPng(const std::filesystem::path& path) {
    return std::unique_ptr<osui::gfx::Bitmap>(osui::gfx::Bitmap::FromFile(path.wstring().c_str()));
}

inline osui::gfx::Color PixelOf(osui::gfx::Bitmap& bitmap, int x, int y) {
    osui::gfx::Color c;
    bitmap.GetPixel(x, y, &c);
    return c;
}

// How far two pictures of one slide differ: the share of 8 x 8 cells whose mean colours (on white)
// differ by more than `tolerance` in any channel. Small shifts of antialiased edges and text stay
// inside a cell's mean; a missing or wrongly coloured object does not.
inline double CellDifference(osui::gfx::Bitmap& a, osui::gfx::Bitmap& b, int tolerance = 40) {
    const int w = int(std::min(a.GetWidth(), b.GetWidth())), h = int(std::min(a.GetHeight(), b.GetHeight()));
    constexpr int kCell = 8;
    int cells = 0, differing = 0;
    auto mean = [](osui::gfx::Bitmap& bitmap, int x0, int y0, int* out) {
        long sum[3] = {0, 0, 0};
        for (int y = y0; y < y0 + kCell; ++y)
            for (int x = x0; x < x0 + kCell; ++x) {
                osui::gfx::Color c = PixelOf(bitmap, x, y);
                const uint32_t argb = c.Argb, alpha = argb >> 24;
                for (int k = 0; k < 3; ++k) {
                    const uint32_t v = (argb >> (16 - 8 * k)) & 0xFF;
                    sum[k] += long((v * alpha + 255 * (255 - alpha)) / 255);
                }
            }
        for (int k = 0; k < 3; ++k) out[k] = int(sum[k] / (kCell * kCell));
    };
    for (int y = 0; y + kCell <= h; y += kCell)
        for (int x = 0; x + kCell <= w; x += kCell) {
            int ma[3], mb[3];
            mean(a, x, y, ma);
            mean(b, x, y, mb);
            ++cells;
            for (int k = 0; k < 3; ++k)
                if (std::abs(ma[k] - mb[k]) > tolerance) {
                    ++differing;
                    break;
                }
        }
    return cells ? double(differing) / cells : 1.0;
}

}  // namespace officedecks
