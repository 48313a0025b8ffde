#pragma once
// The drawing tools of the menu (erasers, smart pen, hand, fill and its colour, link shapes).
#include <vector>

#include "BoardWindow.h"

// The entries of the drawing-tools menu, ids from `first`.
std::vector<MenuEntry> DrawingToolEntries(UINT first);
// A colour of the colour dialog as the settings take it (0xRRGGBB).
uint32_t SettingsRgb(COLORREF colour);
// Whether the entry `index` of that menu is the tool in use.
bool DrawingToolInUse(const Board& board, UINT index);
// Runs the entry `index` of that menu; false when it is none of them.
bool RunDrawingTool(HWND owner, Board& board, UINT index);
