// Writes the default board texture: a small blue-green globe picture as a baseline JPEG, so the tree
// holds no binary picture. Usage: plotwright_earth <output path>
#include <cmath>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    constexpr int kWidth = 128, kHeight = 64;
    std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Land where a few waves overlap, sea elsewhere, ice near the poles.
            const double u = x * 6.2831853 / kWidth, v = y * 3.1415926 / kHeight;
            const bool land = std::sin(3 * u) * std::cos(2 * v) + std::sin(u + 5 * v) * 0.5 > 0.35;
            const bool ice = y < 5 || y >= kHeight - 5;
            unsigned char* p = &rgb[(size_t(y) * kWidth + x) * 3];
            p[0] = ice ? 240 : land ? 60 : 20;
            p[1] = ice ? 245 : land ? 150 : 70;
            p[2] = ice ? 250 : land ? 50 : 180;
        }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[size_t(info.next_scanline) * kWidth * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0 ? 0 : 1;
}
