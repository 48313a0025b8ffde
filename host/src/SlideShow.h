#pragma once
// A presentation run as a slide show over the board, with the show's own control bars: started from
// the menu ("Slide show…") or the script, ended by the show (the host then releases it), and left
// for the board and resumed.
//   show PATH                        starts the show on the file (fails unless it runs)
//   show next|prev|first|black|pen|eraser|clear|arrow|music|return   a click on the left bar's button
//   show colour ID                   opens the pen colours and clicks colour button ID (41052 … 41062)
//   show jump N                      opens the slide list and clicks item N (0: the slide viewed last)
//   show exit                        the bar's end button, answered Yes
//   show asked TEXT                  fails unless the end button's box asked TEXT
//   show key escape|right|left|b|w   a key pressed in the show
//   show resume                      the bars and the show again after "return"
//   show slide N | show running | show ended | show hidden   fail unless that holds
//   show ink N                       fails unless the current slide holds N pen strokes
//   show screenshot FILE.png         the show window's picture
#include <functional>
#include <sstream>
#include <string>

#include "osui/Types.h"

namespace host {

bool StartSlideShow(const std::wstring& path);
// WM_HOST_COMMAND notices of the show (its end, the return to the board); true when it was one.
bool OnSlideShowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
bool RunShowWord(std::istringstream& in, const std::function<void(POINT)>& click);
// Releases a show still running (the host ends).
void EndSlideShow();

}  // namespace host
