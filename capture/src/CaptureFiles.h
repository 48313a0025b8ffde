#pragma once
// Where captures are written: a private folder of the user's runtime folder (0700, ours, no link), and
// the writing of a part of a picture in the format its file name's extension names.
#include <string>

#include "osui/Gdi.h"

namespace snapframe {
// "<runtime>/whiteboard/capture", made when missing; empty when it is not safely private.
std::string CaptureFolder();
// The finished capture's file in it ("temp.png"), and the saved bitmap ("Temp.bmp"); empty without it.
std::string CaptureFile();
std::string SavedBitmapFile();
// Writes `area` of `picture` as a 24-bit picture to `path` (".png", ".bmp", ".jpg" or ".jpeg"): through a
// side file renamed into place, so a failed write leaves no file at all. False on any failure.
bool WritePicturePart(HBITMAP picture, const RECT& area, const std::string& path);
}  // namespace snapframe
