#pragma once
// Field-by-field stream access for the shape records. Every read checks that the whole field arrived;
// a short read marks the handle failed, and a failed handle reads nothing more.
#include <cstdint>
#include <string>

class KShape;
class KRect;

namespace flatfig {

void WriteInt(void* file, int32_t value);
void WriteBytes(void* file, const void* data, uint32_t size);

bool ReadBytes(void* file, void* data, uint32_t size);
bool ReadInt(void* file, int32_t& value);
// Bytes between the position and the end (0 for a failed handle).
int64_t BytesLeft(void* file);
// Moves forward by `count` bytes, which must lie within the stream.
bool Skip(void* file, int64_t count);
// Marks the handle failed: the stream broke the format.
void Fail(void* file);

// One shape entry: its kind id and its record. Null (and the handle failed) for an unknown id or a
// record that could not be read whole; nesting of holders is held to a fixed depth.
KShape* ReadEntry(void* file, int version);
void WriteEntry(void* file, KShape& shape, int version);

}  // namespace flatfig
