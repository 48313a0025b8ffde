#pragma once
// What the plug-in's files share: the open board, the screen, pictures and texts.
#include <string>

#include "osui/Gdi.h"
#include "osui/Types.h"

class GPlotwright;

namespace sketchdock {

void SetCurrentBoard(GPlotwright* board);
void DeleteCurrentBoard();
void DeleteContext();

int ScreenWidth();
int ScreenHeight();

// The picture of that id as a premultiplied bitmap (the caller deletes it); null when missing.
HBITMAP LoadPictureBitmap(UINT id);
// The key's text of the drawing-board set (the key itself when missing; empty for an empty key).
std::wstring BoardText(const wchar_t* key);
// Draws a text with the suite's menu-text drawing into the memory surface.
void DrawLabel(HDC dc, float size, const std::wstring& text, float x, float y, float w, float h);
// The width DrawLabel's text takes on one line.
float LabelWidth(HDC dc, float size, const std::wstring& text);

// The facade operations the plug-in's own flow uses (load, save, picture, import, window, colour).
HWND CreateBoardWindow(GPlotwright& board, HWND parent, const RECT& rect);
bool LoadBoard(GPlotwright& board, const std::string& path);
bool SaveBoard(GPlotwright& board, const std::string& path);
bool SaveBoardPicture(GPlotwright& board, const std::string& path);
void ImportExample(GPlotwright& board, const std::string& path);
void SetBoardColour(GPlotwright& board, uint32_t argb);

}  // namespace sketchdock
