#pragma once
// The drawing board's commands as script words, after "sketch" (see DrawingBoard.h; the figure count
// check `sketch count` is the measurement words'):
//   sketch point X Y [Z]        a free point at page position (X, Y) seen straight on, depth Z
//   sketch segment I J          the segment between the figures I and J (page order, from 1)
//   sketch pick all|I...        selects every figure, or only the figures named
//   sketch do NAME [ID=TEXT...] [colour=RRGGBB]
//                               runs the board command NAME (the facade's name, "OnEditCopy"); its dialog
//                               gets TEXT typed into control ID and OK, a colour dialog the colour; boxes
//                               are answered OK (their text kept for `asked`)
//   sketch selected N           fails unless N figures are selected
//   sketch label I TEXT         fails unless figure I (a point's label, or a text) reads TEXT
//   sketch colour I RRGGBB      fails unless figure I has that colour
#include <osui/Types.h>

#include <sstream>
#include <string>

class CSKView;
class GPlotwright;

bool RunSketchBoardWord(const std::string& what, std::istringstream& in, GPlotwright& board);

// The board window's command menus, one per family ("Edit", "Construct", "Bodies", "Align",
// "Properties", "Show", "View"), an entry per board command; a person's dialogs come up as they are.
void AppendDrawingBoardCommands(HMENU bar);
// A command of those menus (run on the view); false for another menu command.
bool RunDrawingBoardCommand(CSKView* view, UINT id);
