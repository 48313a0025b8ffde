#pragma once
// The online resources beside the board: the "Resources" menu entry and the script words
//   resources server FILE     the server settings the browser reads when it opens
//   resources cache FILE      where the browser keeps its cache
//   resources open [PANE]     onlinemanager (the default), resmanager, localmanager or favorite
//   resources login NAME PASSWORD   the Login button, then the login page typed into
//   resources enter NAME      a click on the entry of that label: a folder is entered
//   resources take NAME       a double click on it: a file is downloaded and opened, or put on the page
//   resources up, resources back
//   resources loggedin        fails unless logged in
//   resources received KIND NAME   fails unless the last resource handed to the board had that kind and name
//   resources pictures        waits for the tiles' pictures; fails unless every tile has one
//   resources close
#include <sstream>

#include "osui/Types.h"

class Board;
class CWnd;

// Shows the browser beside the board's window (the menu entry); the pictures, films and sounds it hands
// over are put on that board's page.
void ShowResources(Board& board, CWnd* window);
bool RunResourcesWord(Board& board, std::istringstream& in);
// Opens the documents the browser hands over (1929); true when the message was the browser's.
bool OnResourcesMessage(Board& board, UINT msg, WPARAM wParam, LPARAM lParam);
void CloseResources();
