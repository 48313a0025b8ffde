#pragma once
// The floating panels of the suite from the host: the background music player and the handwriting panel.
// Script words: "music open", "music add FILE", "music clear", "music play", "music next", "music pause",
// "music playing NAME" (fails unless that entry plays), "music close"; "handwriting on" (fails without
// the recogniser), "handwriting off", "handwriting result TEXT…" (the recogniser's candidates, best first,
// for a character written at the board's middle), "handwriting choose N" (a click on candidate N).
// A committed text becomes a text object where it was written.
#include <sstream>

#include "osui/Types.h"

class Board;
class CWnd;

bool RunMusicWord(std::istringstream& in);
bool RunHandwritingWord(std::istringstream& in);
// Handwriting on or off for the host's window; false when it cannot start.
bool SetHandwriting(CWnd* window, bool on);
bool HandwritingOn();
// WM_HANDWRITING_PANEL: code 6 puts the committed text on the board; true when the message was taken.
bool OnHandwritingMessage(Board& board, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
