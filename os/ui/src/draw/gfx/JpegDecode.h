#pragma once
// JPEG pictures decoded by libjpeg-turbo straight into the 24-bit pixels a JPEG image keeps.
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace osui::gfx {

// The decoder scales by 1/2, 1/4 and 1/8 in its transform: the smallest of those sizes that covers
// `draw`, or an invalid size when only the full size does (or no size is asked).
QSize ScaledJpegSize(const QSize& full, const QSize& draw);

// The picture at ScaledJpegSize (full size when that is invalid) as Format_BGR888 (what a JPEG image
// keeps) or Format_RGB32 (what drawing reads without a conversion). Null for what the general reader
// must take: not a JPEG, grey or CMYK pictures, damaged or truncated data.
QImage DecodeColourJpeg(const QByteArray& bytes, const QSize& draw, QImage::Format format);

}  // namespace osui::gfx
