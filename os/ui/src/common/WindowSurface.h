#pragma once
// The seam between windows and device contexts: a window DC draws into the backing image of the
// window's top-level window, under that window's lock, at the window's origin and clipped to it.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <mutex>

#include "osui/Types.h"

namespace osui::detail {

struct WindowSurface {
    QImage* image = nullptr;                 // the top-level backing image (premultiplied ARGB)
    std::recursive_mutex* lock = nullptr;    // held from Lock to Unlock
    QPoint origin;                           // where (0, 0) of the DC lies in the image
    QRect clip;                              // the window's (or its client area's) rectangle in the image
};

// Locks the surface of a live window; false for a dead handle or a window without a surface.
bool LockWindowSurface(HWND hwnd, bool clientArea, WindowSurface& out);
// Releases the lock taken by LockWindowSurface and schedules `dirty` (image coordinates) for the screen.
void UnlockWindowSurface(HWND hwnd, const WindowSurface& surface, const QRect& dirty);

}  // namespace osui::detail
