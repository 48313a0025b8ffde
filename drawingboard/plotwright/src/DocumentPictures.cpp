// Images of the board document: numbered for writing, read by version, bound to their figures.
#include "DocumentPictures.h"

#include <figcore/FigureStream.h>
#include <figcore/GImageData.h>
#include <figcore/GImageTexture.h>
#include <figcore/GJpgResource.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Pictures.h>
#include <figcore/Planes.h>
#include <figcore/Turning.h>
#include <oscore/Files.h>
#include <oscore/KnownFolders.h>

#include <algorithm>

#include "plotwright/PlotwrightApp.h"

namespace plotwright {

namespace {

// Carries a board's images between its file and its figures. For writing, numberImages gives the
// images shown by the pages numbers from 1, and clearImageNumbers sets them back to 0. For
// reading, PictureReader first collects images in two lists of its own; commit then hands them to
// the application and binds the figures, by file name for old pictures and by number for image
// records. The pages' figures must therefore be loaded before commit runs.
constexpr int kPictureType = 82;
constexpr int kTurningType = 41;
constexpr int kPlaneMainType = 3;

// Tests the same three cases as the texture functions below, so a further picture kind has to be
// added in each of them.
bool showsPicture(const GShape* figure) {
    return figure->type() == kPictureType || figure->type() == kTurningType || figure->maintype() == kPlaneMainType;
}

template <class Visit>
void eachFigure(const std::vector<GShapeMgr*>& pages, Visit visit) {
    for (GShapeMgr* page : pages)
        for (GShape* figure : page->getShapeList()) visit(figure);
}

GImageData* withId(const std::vector<GImageData*>& images, int id) {
    // Number 0 means no image, so it must not match an image that is still unnumbered.
    if (id <= 0) return nullptr;
    auto found = std::find_if(images.begin(), images.end(), [&](GImageData* i) { return i->getId() == id; });
    return found == images.end() ? nullptr : *found;
}

}  // namespace

GImageTexture* figureTexture(const GShape* figure) {
    if (figure->type() == kPictureType) {
        // The type number picks the class and the cast confirms it. A figure whose class does not
        // fit its number ends at the null below instead of being read as the wrong class.
        if (auto* picture = dynamic_cast<const GS2DImage2*>(figure)) return picture->getImageData();
    } else if (figure->type() == kTurningType) {
        if (auto* turning = dynamic_cast<const GSTurningMesh*>(figure)) return turning->getImageData();
    } else if (figure->maintype() == kPlaneMainType) {
        if (auto* plane = dynamic_cast<const GSPlane*>(figure)) return plane->getImageData();
    }
    return nullptr;
}

void setFigureTexture(GShape* figure, GImageTexture* texture) {
    if (figure->type() == kPictureType) {
        if (auto* picture = dynamic_cast<GS2DImage2*>(figure)) picture->setImageData(texture);
    } else if (figure->type() == kTurningType) {
        if (auto* turning = dynamic_cast<GSTurningMesh*>(figure)) turning->setImageData(texture);
    } else if (figure->maintype() == kPlaneMainType) {
        if (auto* plane = dynamic_cast<GSPlane*>(figure)) plane->setImageData(texture);
    }
}

int figureImageId(const GShape* figure) {
    if (figure->type() == kPictureType) {
        if (auto* picture = dynamic_cast<const GS2DImage2*>(figure)) return picture->getImageId();
    } else if (figure->type() == kTurningType) {
        if (auto* turning = dynamic_cast<const GSTurningMesh*>(figure)) return turning->getImageId();
    } else if (figure->maintype() == kPlaneMainType) {
        if (auto* plane = dynamic_cast<const GSPlane*>(figure)) return plane->getImageId();
    }
    return 0;
}

std::vector<GImageData*> numberImages(const std::vector<GShapeMgr*>& pages) {
    CPlotwrightApp& app = plotwrightApp();
    // Numbers left from an earlier run would make the loop below take their images for ones
    // already listed.
    app.clearImageIds();
    std::vector<GImageData*> images;
    eachFigure(pages, [&](GShape* figure) {
        if (!showsPicture(figure)) return;
        GImageTexture* texture = figureTexture(figure);
        GImageData* image = texture ? texture->getImageData() : nullptr;
        // A nonzero number marks an image as listed. Figures showing A, B, A give A number 1 and B
        // number 2, and the third figure adds nothing.
        if (!image || image->getId() != 0) return;
        // Stays at number 0, which bindImages turns back into the default image for this type
        // above version 24.
        if (figure->type() == kTurningType && image == app.defaultImage) return;
        images.push_back(image);
        // Set after the push, so the list's size is the number and image n sits at index n - 1.
        image->setId(int32_t(images.size()));
    });
    return images;
}

void clearImageNumbers() {
    plotwrightApp().clearImageIds();
}

// After commit both lists are empty and nothing is released here; after a failed read they hold
// what was read so far.
PictureReader::~PictureReader() {
    for (GImageData* image : oldPictures_) GImageData::releaseThis(image);
    for (GImageData* image : images_) GImageData::releaseThis(image);
}

// Versions 7 to 22 have only the old pictures, 23 and 24 have both sections with the old pictures
// first, and from 25 on there are only image records.
bool PictureReader::read(HANDLE file, int v) {
    if (v > 6 && v < 25 && !readOldPictures(file)) return false;
    if (v > 22 && !readImages(file, v)) return false;
    return !figstream::failed(file);
}

bool PictureReader::readOldPictures(HANDLE file) {
    int32_t count = 0;
    if (!figstream::readCount(file, count, 8)) return false;
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        int32_t size = 0;
        if (!figstream::readName(file, name) || !figstream::readCount(file, size, 1)) return false;
        std::string bytes(size_t(size), '\0');
        if (!figstream::readBytes(file, bytes.data(), uint32_t(size))) return false;
        bool tooLarge = false;
        GImageData* image = decodeJpeg(bytes, name, kMaxOldPicturePixels, tooLarge);
        // An oversized picture fails the whole read. One that merely does not decode is left out
        // and reading goes on, since its bytes are already consumed.
        if (tooLarge) return false;
        if (image) oldPictures_.push_back(image);
    }
    return true;
}

bool PictureReader::readImages(HANDLE file, int v) {
    int32_t count = 0;
    if (!figstream::readCount(file, count, 16)) return false;
    for (int32_t i = 0; i < count; ++i) {
        GImageData* image = GImageData::createThis();
        // Listed before its record is read, so the destructor releases it when the read fails.
        images_.push_back(image);
        image->readFile(file, v);
        if (figstream::failed(file)) return false;
    }
    return true;
}

void PictureReader::commit(const std::vector<GShapeMgr*>& pages, int v) {
    CPlotwrightApp& app = plotwrightApp();
    app.images.insert(app.images.end(), oldPictures_.begin(), oldPictures_.end());
    if (v > 6 && v < 25) bindOldPictures(pages);
    if (v > 22) {
        // Must come before the insert: it wipes the numbers of the images already in the
        // application's list but leaves those of images_, which bindImages looks up.
        app.clearImageIds();
        app.images.insert(app.images.end(), images_.begin(), images_.end());
        bindImages(pages, v);
    }
    // The application's list owns the images now; left here, they would be released a second time
    // by the destructor.
    oldPictures_.clear();
    images_.clear();
}

void PictureReader::bindOldPictures(const std::vector<GShapeMgr*>& pages) const {
    CPlotwrightApp& app = plotwrightApp();
    eachFigure(pages, [&](GShape* figure) {
        std::string name;
        if (auto* plane = dynamic_cast<GSPlane*>(figure); plane && figure->maintype() == kPlaneMainType)
            name = plane->getOldTexturename();
        else if (auto* turning = dynamic_cast<GSTurningMesh*>(figure); turning && figure->type() == kTurningType)
            name = turning->getOldTexturename();
        else
            return;
        // The stored name has no extension: "WOOD" looks for "WOOD.JPG", with case respected.
        // Without a match the figure keeps the texture it had.
        if (GImageData* image = app.findImageByName(name + ".JPG")) setFigureTexture(figure, app.addTexture(image));
    });
}

// At versions 23 and 24 only pictures are bound by number; planes and turning figures were bound
// by name in bindOldPictures.
void PictureReader::bindImages(const std::vector<GShapeMgr*>& pages, int v) const {
    CPlotwrightApp& app = plotwrightApp();
    eachFigure(pages, [&](GShape* figure) {
        const int id = figureImageId(figure);
        if (figure->type() == kPictureType) {
            // A picture gets a texture even when no image has its number; that texture then holds
            // a null image.
            setFigureTexture(figure, app.addTexture(withId(images_, id)));
        } else if (v > 24 && figure->type() == kTurningType) {
            setFigureTexture(figure, app.addTexture(id > 0 ? withId(images_, id) : app.defaultImage));
        } else if (v > 24 && figure->maintype() == kPlaneMainType && id > 0) {
            setFigureTexture(figure, app.addTexture(withId(images_, id)));
        }
    });
}

namespace {

// The caller owns the image returned and must release it or hand it to a list that does.
GImageData* imageOf(const GJpgResource& jpeg, const std::string& name) {
    GImageData* image = GImageData::createThis();
    image->name = name;
    image->setFileType(1);
    const int w = int(jpeg.getWidth()), h = int(jpeg.getHeight());
    image->copyData(jpeg.getPixels(), w, h, h * GImageData::rowBytes(w));
    return image;
}

}  // namespace

GImageData* decodeJpeg(const std::string& bytes, const std::string& name, uint64_t maxPixels, bool& tooLarge) {
    tooLarge = false;
    const std::string folder = os::KnownFolderPath(os::KnownFolder::Temp);
    if (folder.empty()) return nullptr;
    const std::string path = os::WriteUniquePrivateFile(folder, "board-picture-", ".jpg", bytes);
    if (path.empty()) return nullptr;
    GJpgResource jpeg;
    const bool loaded = jpeg.loadFile(path.c_str(), maxPixels);
    // The decoded pixels are already held by jpeg, so the file can go whether or not loading
    // succeeded.
    os::DeleteFileAt(path);
    tooLarge = jpeg.refusedForSize();
    return loaded ? imageOf(jpeg, name) : nullptr;
}

GImageData* loadJpegImage(const std::string& path, const std::string& name) {
    GJpgResource jpeg;
    return jpeg.loadFile(path.c_str()) ? imageOf(jpeg, name) : nullptr;
}

}  // namespace plotwright
