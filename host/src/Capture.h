#pragma once
// The screen capture and the translator in the reference host: the menu's "Capture screen" entry, and
// the script words that capture a region as a person would and translate a text.
#include <string>

class IKernelCenter;

namespace host {
// Runs the capture for a person; on success the picture goes onto the board's page (and where the file
// is is said).
void CaptureScreen(IKernelCenter* engine);
// Drags out (x1, y1)-(x2, y2) in the capture, presses its finish button, puts the picture onto the
// board's page and copies it to `file`.
bool CaptureRegion(IKernelCenter* engine, int x1, int y1, int x2, int y2, const std::string& file);
// Looks the text up beside a selection and tells the window's word line and meaning on the error output.
bool Translate(const std::wstring& text);
}  // namespace host
