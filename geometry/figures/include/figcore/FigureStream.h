#pragma once
// Field-by-field access to the figure stream: little-endian int32 and float32 values, int32 flags and
// length-prefixed narrow texts, through a file handle the caller opened. Streams come from outside: a
// reader checks every length and count against its limit and the bytes left; a short read or a count
// that cannot fit marks the handle failed (os::MarkFileFailed), and every later read then fails, so the
// document reader stops at the first damaged record.
#include <numerant/Vector.h>
#include <oscore/Export.h>

#include <cstdint>
#include <string>

namespace figstream {

// A stored name keeps at most this many bytes; longer ones are cut and the rest is skipped.
inline constexpr int kNameLimit = 1023;

WB_EXPORT bool writeInt(void* file, int32_t value);
WB_EXPORT bool writeFloat(void* file, float value);
WB_EXPORT bool writeFlag(void* file, bool value);
WB_EXPORT bool writeBytes(void* file, const void* bytes, uint32_t size);

// The three components of a vector, x first.
WB_EXPORT bool writeVector(void* file, const GVector3& value);

// Stored floats are held within ±kFloatLimit (2^24, as page coordinates are) both ways; one that is no
// finite number reads and writes as 0. Whatever the figures compute from them then stays far inside the
// int range, and what is written reads back the same.
inline constexpr float kFloatLimit = 16777216.0f;
WB_EXPORT float heldFloat(float value);

WB_EXPORT bool readInt(void* file, int32_t& value);
WB_EXPORT bool readFloat(void* file, float& value);
WB_EXPORT bool readFlag(void* file, bool& value);  // any non-zero value is true
WB_EXPORT bool readBytes(void* file, void* bytes, uint32_t size);
WB_EXPORT bool readVector(void* file, GVector3& value);

// A count of elements of `elementSize` bytes each: refused (handle marked failed) when negative or when
// the bytes left cannot hold that many.
WB_EXPORT bool readCount(void* file, int32_t& count, uint32_t elementSize);
// A name: int32 length n, then n bytes. n <= 0 leaves `name` unchanged; the first 1,023 bytes are kept
// (up to the first zero byte) and the rest skipped; a length past the end of the stream fails.
WB_EXPORT bool readName(void* file, std::string& name);
WB_EXPORT bool writeName(void* file, const std::string& name);

WB_EXPORT int64_t bytesLeft(void* file);
WB_EXPORT bool failed(void* file);
WB_EXPORT void markFailed(void* file);

}  // namespace figstream
