#pragma once
// The script word "export": a script waits on nothing, so a message box the export shows (a target the
// presentation exporter cannot write) is answered at once, its text goes to stderr, and the word fails.
#include <string>

class Board;

namespace host {

bool ExportForScript(Board& board, const std::wstring& path);

}  // namespace host
