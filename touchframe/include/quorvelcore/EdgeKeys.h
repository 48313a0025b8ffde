#pragma once
// Edge keys and shortcut keys: the layout of the keys printed along a frame's four sides (EKey.ini in
// the user's configuration folder), the positioning of one key from a measured touch, the hit test
// that turns an edge touch into a shared-memory event and a key action, and the binary key table a
// frame keeps a copy of. Positions are light units: x along the top and bottom, y along the sides.
#include <array>
#include <cstdint>

#include "quorvelcore/Sinks.h"

namespace quorvel {

constexpr int kMaxEKeysPerSide = 100;
constexpr int kKeyTableDataSize = 280;  // 10 packets of 28 bytes
constexpr int kKeyTableMaxKeys = kKeyTableDataSize / 2;
constexpr int kKeyTableMaxStartKeys = 127;  // the Bottom run starts at an 8-bit byte offset

enum EKEY_SIDE : int { EKEY_LEFT = 0, EKEY_RIGHT = 1, EKEY_TOP = 2, EKEY_BOTTOM = 3 };

struct _EKEY_RANGE {
    double min;
    double max;
};

struct _EKEY_SIDE_INFO {
    uint32_t keyCount;  // 0..100
    double keyWidth;
    double keyHeight;
    double rangeMin;  // the band across the side: x for Left and Right, y for Top and Bottom
    double rangeMax;
    _EKEY_RANGE keys[kMaxEKeysPerSide];  // along the side: y for Left and Right, x for Top and Bottom
};

struct _EKEY_LAYOUT_INFO {
    _EKEY_SIDE_INFO sides[4];
    uint16_t CompanyId;
    uint8_t SizeId;
    uint8_t TypeId;
    uint8_t KeyId;
    uint8_t FlagId;
};

using KeyTableImage = std::array<uint8_t, 32>;  // a command-24 block; bytes 4..31 the payload

// The current layout (hit-tested, EKey.ini) and the device layout (ReadKeyTableFromDevice). Copies:
// a hit test always sees one whole layout, never one half replaced.
_EKEY_LAYOUT_INFO GetEKeyLayoutCurrent();
_EKEY_LAYOUT_INFO GetEKeyLayoutBuffer();
void SetEKeyLayoutCurrent(const _EKEY_LAYOUT_INFO& layout);
_EKEY_LAYOUT_INFO GetEKeyLayoutFromDevice();
void ResetEKeyLayoutsForTests();

// Path null: EKey.ini in the user's configuration folder. Layout null: the current one.
uint32_t LoadEKeyLayout(const char* path);
void SaveEKeyLayout(const char* path, const _EKEY_LAYOUT_INFO* layout);
// Counts and key sizes of the four sides; false (nothing changes) for a count above 100.
bool SetEKeyLayout(const _EKEY_LAYOUT_INFO& layout);
void SetEKeyRange(int side, int index, float x, float y);
void HitTestEKey(double x, double y);
void RunEKeyAction(uint8_t side, uint8_t key, uint8_t count, uint8_t sizeId, uint8_t typeId, uint8_t keyId,
                   uint8_t flagId);

uint32_t ReadEKeyIni(const char* path, _EKEY_LAYOUT_INFO* layout);  // 1 or 65584
void WriteEKeyIni(const char* path, const _EKEY_LAYOUT_INFO& layout);

// Key table. A layout is carried only when it fits (each side at most 100 keys, Left, Right and Top
// together at most 127, all four at most 140); WriteKeyTableToDevice refuses another with 592 and sends
// nothing, ReadKeyTableFromDevice answers a frame header describing one with 576.
bool FitsKeyTable(const _EKEY_LAYOUT_INFO& layout);
uint32_t WriteKeyTableToDevice(int frame, const _EKEY_LAYOUT_INFO* layout);
uint32_t ReadKeyTableFromDevice(int frame, _EKEY_LAYOUT_INFO* layout);  // layout null: the device layout
void BuildKeyTableHeader(const _EKEY_LAYOUT_INFO& layout, KeyTableImage& image);
bool ParseKeyTableHeader(const KeyTableImage& reply, _EKEY_LAYOUT_INFO& layout);  // false: no layout held
void PackKeyTableStarts(const _EKEY_LAYOUT_INFO& layout, uint8_t data[kKeyTableDataSize]);
void UnpackKeyTableStarts(const uint8_t data[kKeyTableDataSize], _EKEY_LAYOUT_INFO& layout);
void BuildKeyTableProductInfo(const _EKEY_LAYOUT_INFO& layout, int packets, KeyTableImage& image);
void ParseKeyTableProductInfo(const KeyTableImage& reply, _EKEY_LAYOUT_INFO& layout);
int GetKeyTablePacketCount(const _EKEY_LAYOUT_INFO& layout);

// Edge touches of the report threads go to HitTestEKey once this is installed (SetEdgeKeyHitTest).
class EKeyHitTest final : public IEdgeKeyHitTest {
public:
    void HitTestEKey(double x, double y) override;
};
EKeyHitTest& GetEKeyHitTest();

}  // namespace quorvel
