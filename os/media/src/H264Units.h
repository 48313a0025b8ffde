#pragma once
// A look at the units of an H.264 packet, enough to tell a picture no other picture refers to.
#include <cstddef>
#include <cstdint>

namespace osmedia::detail {

// True when the packet holds only slices of a picture that no other picture refers to, with at most
// supplemental information, delimiters and filler beside them: leaving it out of the decoding changes no
// other picture. Anything else (parameter sets, ends of sequence, unknown units, a unit cut short) is
// false. config is the stream's decoder configuration: length-prefixed units when it is an "avcC"
// record, else start codes.
bool H264PacketIsDisposable(const uint8_t* config, size_t configSize, const uint8_t* data, size_t size);

}  // namespace osmedia::detail
