#pragma once
// The drawing board (plotwright) in a window of its own: the "Drawing board" menu entry, with a menu bar
// of open, save, preview (a BMP picture of the page), previous and next page and close, and the script
// words
//   sketch open [PATH]      the window (a new board), then the board document PATH; fails unless it read
//   sketch save PATH        writes the board document; fails unless the file holds it
//   sketch page next|prev   turns the board's page
//   sketch page N           fails unless page N (from 1) is shown
//   sketch pages N          fails unless the board has N pages
//   sketch preview PATH     the page as a 24-bit BMP picture; fails unless written
//   sketch command NAME     runs the board command NAME (its facade name, "OnSetConfig"); its dialogs
//                           take the queued answers, else OK; fails for a name of no command
//   sketch panel N          fails unless the board's panel of row N shows
//   sketch close
#include <osui/Types.h>

#include <sstream>

class CWnd;

// Where the window opens: 1024 × 728 where the primary screen's work area holds it (else as large as it
// holds), in the middle of the work area, with room for the desktop's caption and border.
RECT DrawingBoardPlace();

// Shows the drawing board window (the menu entry).
void ShowDrawingBoard(CWnd* owner);
bool RunSketchWord(std::istringstream& in);
void CloseDrawingBoard();
// Before the host quits: asks to save a changed board ("save changes?" Yes, No, Cancel); false when the
// person stays.
bool LeaveDrawingBoard();
