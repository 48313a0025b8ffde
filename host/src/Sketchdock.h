#pragma once
// The drawing-board plug-in (sketchdock) opened over the host: a new board from the menu ("Drawing
// board plug-in…") or the script, a stored one by path ("Open drawing board…", "Reopen drawing board");
// the host keeps the path of the board it gets back.
//   sketchdock new                  opens an empty board (fails unless it opens)
//   sketchdock edit [PATH]          opens the stored board (the path kept last without PATH)
//   sketchdock press ID             what a click on the plug-in's button ID does (main menu, float bar,
//                                   or an open panel's button)
//   sketchdock move X Y             the pointer to the board's client point (X, Y)
//   sketchdock click X Y            a left click there, with the tool the plug-in's buttons chose
//   sketchdock drag X0 Y0 X1 Y1     a left press, drag and release (a segment tool draws a segment)
//   sketchdock figures N            fails unless the board's page holds N figures
//   sketchdock exit                 the main menu's Exit button; fails unless the board is handed back
//   sketchdock path                 fails unless a board path is kept; writes it on stderr
//   sketchdock open X Y             a double click on the page point: the drawing-board link there
//                                   opens its board (fails unless there is one and it loads)
//   sketchdock links N              fails unless the page holds N drawing-board links; their paths on
//                                   stderr
// A board handed back is put on the current page as a drawing-board link ("sketchdock\" of the
// document, with its preview); a board opened from a link is handed back into that link.
#include <sstream>
#include <string>

#include "osui/Types.h"

namespace host {

bool OpenNewSketchdock();
// The menu's entries: a new board, a stored board chosen in the file dialog, the kept board again; a
// board that cannot be opened is said in the host's box.
void NewSketchdockFromMenu(HWND owner);
void OpenSketchdockFromMenu(HWND owner);
void ReopenSketchdockFromMenu(HWND owner);
// WM_HOST_COMMAND / HOST_CMD_SKETCHDOCK_DONE: the path of a new board is copied during the send.
bool OnSketchdockMessage(UINT msg, WPARAM wParam, LPARAM lParam);
bool RunSketchdockWord(std::istringstream& in);
// The drawing-board link at the page point opens its board in the plug-in; false when there is none (the
// box says when its board cannot be opened).
bool OpenSketchdockLinkAt(HWND owner, POINT page);
// The path of the last board handed back or opened; empty when none.
const std::string& SketchdockPath();
// Before the host quits: an open board is ended as its Exit ends it, handed back onto the page (so the
// document's own question comes after); false when it stays open (its save failed and it said so).
bool ExitSketchdock();
// Ends the plug-in (the host ends).
void EndSketchdock();

}  // namespace host
