/*
 * Lets Qt decode the file, converts the image to RGBA and copies it row by row, so the result is
 * packed whatever stride QImage uses; an unreadable file gives a null image and zero sizes.
 */
#include "wbtesting_ui/OutsidePictures.h"

#include <QImage>
#include <QString>

#include <cstring>

namespace wbtesting {

OutsidePicture ReadWithQt(const std::string& path) {
    const QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGBA8888);
    OutsidePicture picture;
    if (image.isNull()) return picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.rgba.resize(size_t(picture.width) * size_t(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&picture.rgba[size_t(y) * size_t(picture.width) * 4], image.constScanLine(y),
                    size_t(picture.width) * 4);
    return picture;
}

}  // namespace wbtesting
