#pragma once
// What a person does with pictures, text and replay on the board, as script words:
//   picture X Y PATH          inserts the picture file centred at board point X, Y (its own size)
//   textmode                  the pointer opens the text editor where it taps (a tap again closes it)
//   type TEXT                 types TEXT into the window that has the keyboard (the open editor)
//   replay start SPEED        replays the current page's strokes (SPEED milliseconds a step)
//   replay pause | replay play | replay skip | replay release
//   replay wait               waits until the replay has ended (finished or skipped)
#include <sstream>
#include <string>

#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"

namespace host {

// -1 for X and Y: the view's centre. False for a file that is gone or holds no picture.
bool InsertPicture(IKernelCenter* engine, int x, int y, const std::wstring& path);
// Why the file cannot go on the page (or behind it) as a picture; empty when it can.
std::wstring WhyNoPicture(const std::wstring& path);
bool StartPageReplay(IKernelCenter* engine, IDocvault* documents, int pageIndex, int speed);
bool TypeIntoFocus(const std::wstring& text);
bool RunReplayWord(IKernelCenter* engine, IDocvault* documents, int pageIndex, std::istringstream& in);

}  // namespace host
