#pragma once
// The grab behind osui::GrabScreen and the screen DC, as a toolkit picture.
#include <QImage>
#include <QRect>
#include <string>

namespace osui::detail {
// `area` in virtual-screen pixels; `out` becomes ARGB32 premultiplied and opaque.
bool GrabScreenImage(const QRect& area, QImage& out, std::string& whyNot);
// The union of the monitors (the virtual screen).
QRect VirtualScreenRect();
}  // namespace osui::detail
