#pragma once
// The drawing board's pointer tools in the host: the "Tools" menu of the board window (one entry per
// tool) and the script words
//   sketch tool NAME          chooses a tool (select, region, point, segment, ray, line, text, blocks,
//                             polygon, circle, arc, tetrahedron, cube, octahedron, dodecahedron,
//                             icosahedron, square30, square45, pen, axis, eraser, boundcircle, command)
//   sketch move X Y           the pointer to the board's client point (X, Y)
//   sketch click X Y          a left click there
//   sketch drag X0 Y0 X1 Y1   a left drag
//   sketch undo               undoes the page's last change
//   sketch count TYPE N       fails unless the page holds N figures of kind TYPE
#include <osui/Types.h>

#include <sstream>
#include <string>

class CSKView;

void AppendDrawingBoardTools(HMENU bar);
// A command of the "Tools" menu; false for another command.
bool RunDrawingBoardToolCommand(CSKView* view, UINT id);
// A tool word (`what` already read); false for another word or when it fails.
bool RunSketchToolWord(const std::string& what, std::istringstream& in, CSKView& view, bool& known);
