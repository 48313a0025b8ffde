#pragma once
// The layout of a figure_stream fuzz input, shared by the target and the test of its seeds: the first
// byte names the page's version, the rest is the stream, read as a page at that version and as a
// selection file (".exg") at the writer's.
#include <cstdint>

namespace figfuzz {

inline constexpr int kWriterVersion = 50;

inline int pageVersion(uint8_t first) { return 1 + first % kWriterVersion; }

}  // namespace figfuzz
