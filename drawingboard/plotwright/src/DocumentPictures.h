#pragma once
// The pictures of the board document: numbering the images the pages show before they are written, and
// reading the picture sections (old JPEG pictures of versions 7 to 24, image records above 22), bound
// to the figures by version once the whole file was read.
#include <oscore/WinTypes.h>

#include <cstdint>

#include <string>
#include <vector>

class GImageData;
class GImageTexture;
class GShape;
class GShapeMgr;

namespace plotwright {

// The texture a picture (82), plane kind (main type 3) or surface of revolution (41) shows; null for
// other figures.
GImageTexture* figureTexture(const GShape* figure);
void setFigureTexture(GShape* figure, GImageTexture* texture);
// The image number the figure's record held (0 none).
int figureImageId(const GShape* figure);

// Numbers the images the pages' figures show 1, 2, ... in page and figure order (an image shown by
// several figures once; not the default image of surfaces of revolution) and answers them in order.
std::vector<GImageData*> numberImages(const std::vector<GShapeMgr*>& pages);
// Every image of the application back to number 0.
void clearImageNumbers();

class PictureReader {
public:
    PictureReader() = default;
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;
    ~PictureReader();  // releases what was read but not committed

    // Sections 16 to 18 at version v; false when the file is damaged there.
    bool read(HANDLE file, int v);
    // Appends the images to the application's list and binds the pages' figures to them by version.
    void commit(const std::vector<GShapeMgr*>& pages, int v);

private:
    bool readOldPictures(HANDLE file);
    bool readImages(HANDLE file, int v);
    void bindOldPictures(const std::vector<GShapeMgr*>& pages) const;
    void bindImages(const std::vector<GShapeMgr*>& pages, int v) const;

    std::vector<GImageData*> oldPictures_;
    std::vector<GImageData*> images_;
};

// The most pixels an old board's picture may declare: 4096 x 4096 (48 MB of rows, more than any texture
// of those boards); a larger one refuses the board before it is decoded.
inline constexpr uint64_t kMaxOldPicturePixels = uint64_t(4096) * 4096;

// Decodes a whole JPEG file held in memory through a private temporary file, removed at once; null when
// it does not decode, `tooLarge` set when its header declares more than `maxPixels`.
GImageData* decodeJpeg(const std::string& bytes, const std::string& name, uint64_t maxPixels, bool& tooLarge);
// A JPEG file as an image of file type 1 (24-bit rows); null when it does not decode.
GImageData* loadJpegImage(const std::string& path, const std::string& name);

}  // namespace plotwright
