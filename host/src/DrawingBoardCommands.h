#pragma once
// The board's measurement, analytic and animation commands in the host's drawing board window: the
// "Measure" and "Animate" menus, and the script words
//   sketch run NAME [ID=TEXT ...]  runs the board command NAME (its facade name, "OnCalLength"); a
//                                  board dialog it brings up gets each field ID set to TEXT, then OK
//   sketch edit X Y [ID=TEXT ...]  a double click at board client point (X, Y): the figure under it opens
//                                  its editor; a dialog it brings up is answered as "run" answers
//   sketch select KIND [N]         selects only the Nth (from 1) figure of kind KIND on the page
//   sketch press ID                presses button ID of the board panel that is shown
//   sketch type ID TEXT            sets field ID of that panel to TEXT
//   sketch count KIND N            fails unless the page holds N figures of kind KIND
//   sketch drive N T               the Nth point running along a segment (kind 28) goes to T (0 to 1),
//                                  its animations with it
//   sketch at KIND N X Y           fails unless the Nth figure of kind KIND (a point) is at (X, Y), ±1
#include <osui/Types.h>

#include <sstream>
#include <string>

class CSKView;
class GPlotwright;

void AppendBoardCommandMenus(HMENU bar);
// True when the menu id is one of these menus' entries (the command has run).
bool RunBoardMenuCommand(UINT id, GPlotwright& board);
// The words above; false for a failed check or a word that is not one of them.
bool RunSketchCommandWord(const std::string& what, std::istringstream& in, CSKView& view);
