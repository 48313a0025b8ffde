/*
 * Renders an SVG file through Qt at the requested pixel size and returns the PNG bytes in memory;
 * on any false return the output string is left as it was.
 */
#include "osui/Svg.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace osui {

bool RenderSvgToPng(const std::string& svgPath, int width, int height, std::string& png) {
    QSvgRenderer renderer(QString::fromStdString(svgPath));
    if (!renderer.isValid() || width <= 0 || height <= 0) return false;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
    // Ended here so that no painter is active on the image when its pixels are converted.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) return false;
    png.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

}  // namespace osui
