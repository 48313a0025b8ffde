#pragma once
// Scripted sessions: one command a line, run in order against the board as a person would use it.
//   down X Y | move X Y | up X Y          pointer (left button) at page pixel X, Y
//   pen SUBTYPE | shape SUBTYPE            drawing kind ("pen normalpen", "shape beeline")
//   colour RRGGBB | width W                drawing settings
//   undo | redo | newpage | nextpage | prevpage | new
//   open PATH | save PATH | screenshot PATH.png
//   menu LABEL/LABEL...                    the entries of the right-button menus, as a person chooses them
//   response login | response logout       the teacher login dialog's button, with what it shows chosen
//   response stop                          stops every response window
//   response rollcall open | present N | close   a roll call: opened, N marked present, closed
//   response answer bind | start | pause | stop | rows N | right N | ok
//                                          the selected question answered on keypads (Response.h)
//   tool ID | stoptool ID | stopall        opens (or closes) a teaching tool by id; closes one; closes all
//   drag X1 Y1 X2 Y2                       a left-button drag at screen points, to whatever window is there
//                                          (a tool over the board, or the board)
//   screen W H                             the screen changes size (the tools fit themselves to it)
//   link KIND X Y W H PATH | irstest X Y W H [TEST-ID SECONDS ANSWER]   a hyperlink icon (video, audio,
//                                          flash, sketchdock) or a test icon (with its question) on the page
//   callout X Y W H PATH                   a callout whose link is the sound file PATH
//   callout play | callout stop            activates the last callout; fails unless its sound plays / stops
//   objectmenu X Y                         a right click on the object at page point X, Y: its object menu
//   objectmenu press ID | objectmenu hide  a click on the menu's button ID (fails unless the host gets the
//                                          command); hides the menu
//   show PATH | show WORD                  the slide show (SlideShow.h)
//   picture X Y PATH | textmode | type TEXT | replay WORD   pictures, text and replay (Authoring.h)
//   quit                                   ends the script here
// Blank lines and lines starting with '#' are passed over.
#include <functional>
#include <string>
#include <vector>

#include "Board.h"
#include "Response.h"
#include "Tools.h"

// 0 when every line ran; otherwise reports the first failing line on stderr and answers 1.
// Chooses entries of the window's menus by their labels, menu after menu; false with the reason.
using MenuChooser = std::function<bool(const std::vector<std::wstring>& path, std::wstring& problem)>;

int RunScript(Board& board, Response& response, Tools& tools, const MenuChooser& menu, const std::string& path);
