#pragma once
// Where the touch-frame program finds its neighbours (the programs it starts, the seed copies of its
// settings) and keeps its settings files.
#include <string>

namespace quorvel {

// The program's own folder; tests put a folder of their own in its place (empty: back to the real one).
std::string QuorvelProgramFolder();
void SetProgramFolderForTests(const std::string& folder);

// The path of one settings file ("UserConfig.ini", "EKey.ini") in $XDG_CONFIG_HOME/quorvel; when it is
// missing there and a copy stands beside the program, the copy is taken first. Empty when the folder
// cannot be made.
std::string QuorvelConfigFile(const char* name);

}  // namespace quorvel
