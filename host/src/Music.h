#pragma once
// The background music player from the host's script: "music open", "music add FILE", "music clear",
// "music play", "music next", "music pause", "music playing NAME" (fails unless that entry plays) and
// "music close".
#include <sstream>

bool RunMusicWord(std::istringstream& in);
