#pragma once
// The grab behind osui::GrabScreen and the screen DC, as a toolkit picture.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <string>

#include "osui/Types.h"

namespace osui::detail {
// `area` in virtual-screen pixels; `out` becomes ARGB32 premultiplied and opaque.
bool GrabScreenImage(const QRect& area, QImage& out, std::string& whyNot);
// What the screen shows under `area` beneath the top-level `window` (it and the windows before it in the
// layer's order left out): the screen's picture (the tests' desktop on the offscreen platform), `before`
// (what lay beneath the window at `beforeAt` earlier, null for nothing) over it, and the layer's own shown
// windows behind `window` from their pictures. Opaque; null where the screen cannot be read.
QImage ScreenBeneath(HWND window, const QRect& area, const QImage& before = {}, QPoint beforeAt = {});
// Lays the layer's shown ordinary top-level windows behind `above` over `out`, the picture of `area`.
void LayOwnWindowsBehind(QImage& out, const QRect& area, HWND above);
// The union of the monitors (the virtual screen).
QRect VirtualScreenRect();
}  // namespace osui::detail
