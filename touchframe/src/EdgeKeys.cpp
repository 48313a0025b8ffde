#include "quorvelcore/EdgeKeys.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "FileHandle.h"
#include "Scan.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/KeyActions.h"
#include "quorvelcore/Results.h"
#include "quorvelcore/ShareMemory.h"
#include "quorvelcore/UserConfig.h"
#include "tracebook/Tracebook.h"

namespace quorvel {
namespace {

constexpr const char* kSideTags[4] = {"Left", "Right", "Top", "Bottom"};
constexpr size_t kLineBuffer = 400;
constexpr uint8_t kHeaderWrite = 0x3E, kHeaderRead = 0x4E, kPacketWrite = 0x30, kPacketRead = 0x40,
                  kProductWrite = 0x3F, kProductRead = 0x4F, kNoLayout = 255;

struct Layouts {
    std::mutex lock;
    _EKEY_LAYOUT_INFO current{};
    _EKEY_LAYOUT_INFO device{};
};

Layouts& TheLayouts() {
    static Layouts layouts;
    return layouts;
}

std::string DefaultPath() {
    return QuorvelConfigFile("EKey.ini");
}

bool Contains(const char* line, const char* tag) {
    return std::strstr(line, tag) != nullptr;
}

std::string Tag(const char* side, bool closing) {
    return std::string(closing ? "</" : "<") + side + ">";
}

// Truncation toward zero that is defined for every double: NaN gives 0, the rest is held to 32 bits.
int32_t Truncate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void PutLE16(uint8_t* p, int32_t value) {
    p[0] = static_cast<uint8_t>(value & 0xFF);
    p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

uint16_t GetLE16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The extent of a key read back from the table: 0.2 of the key's size along its side.
double KeySpan(const _EKEY_SIDE_INFO& s, int side) {
    return 0.2 * (side == EKEY_LEFT || side == EKEY_RIGHT ? s.keyHeight : s.keyWidth);
}

// ---- EKey.ini reading ----

class IniReader {
public:
    explicit IniReader(FILE* f) : f_(f) {}
    bool Next() { return std::fgets(line_, sizeof line_, f_) != nullptr; }
    const char* Line() const { return line_; }
    bool Has(const char* tag) const { return Contains(line_, tag); }
    int Scan(const char* pattern, double* values, int count) const { return ScanValues(line_, pattern, values, count); }
    // Reads lines until one holds `tag`; false at the end of the file.
    bool SkipTo(const char* tag) {
        while (Next())
            if (Has(tag)) return true;
        return false;
    }
    void Rewind() { std::rewind(f_); }

private:
    FILE* f_;
    char line_[kLineBuffer];
};

void ReadProductInfo(IniReader& in, _EKEY_LAYOUT_INFO& layout) {
    if (!in.SkipTo("<ProductInfo>")) {
        in.Rewind();
        return;
    }
    double company = 0, size = 0, type = 0, key = 0, flag = 0;
    auto take = [&](const char* pattern, double& field) {
        double v;
        if (in.Scan(pattern, &v, 1) == 1) field = v;
    };
    while (in.Next() && !in.Has("</ProductInfo>")) {
        if (in.Has("<CompanyId>"))
            take("    <CompanyId>%d</CompanyId>", company);
        else if (in.Has("<SizeId>"))
            take("    <SizeId>%d</SizeId>", size);
        else if (in.Has("<TypeId>"))
            take("    <TypeId>%d</TypeId>", type);
        else if (in.Has("<KeyId>"))
            take("    <KeyId>%d</KeyId>", key);
        else if (in.Has("<FlagId>"))
            take("    <FlagId>%d</FlagId>", flag);
    }
    auto low16 = [](double v) { return static_cast<uint16_t>(static_cast<int32_t>(v) & 0xFFFF); };
    auto low8 = [](double v) { return static_cast<uint8_t>(static_cast<int32_t>(v) & 0xFF); };
    if (low16(company) == 0 || low8(size) == 0 || low8(type) == 0 || low8(key) == 0) return;
    layout.CompanyId = low16(company);
    layout.SizeId = low8(size);
    layout.TypeId = low8(type);
    layout.KeyId = low8(key);
    layout.FlagId = low8(flag);
}

// One side's body up to its closing tag; false for a key out of sequence or beyond the 100th.
bool ReadSideBody(IniReader& in, const char* closing, _EKEY_SIDE_INFO& side) {
    double v[3];
    while (in.Next() && !in.Has(closing)) {
        if (in.Has("<Width>")) {
            if (in.Scan("    <Width>%f</Width>", v, 1) == 1) side.keyWidth = v[0];
        } else if (in.Has("<Height>")) {
            if (in.Scan("    <Height>%f</Height>", v, 1) == 1) side.keyHeight = v[0];
        } else if (in.Has("<Range>")) {
            if (in.Scan("    <Range><Min>%f</Min><Max>%f</Max></Range>", v, 2) == 2) {
                side.rangeMin = v[0];
                side.rangeMax = v[1];
            }
        } else if (in.Has("<Key>")) {
            if (in.Scan("    <Key><Index>%d</Index><Min>%f</Min><Max>%f</Max></Key>", v, 3) != 3) continue;
            const double index = v[0];
            if (index != side.keyCount + 1.0 || index > kMaxEKeysPerSide) return false;
            side.keys[side.keyCount] = {v[1], v[2]};
            side.keyCount = static_cast<uint32_t>(index);
        }
    }
    return true;
}

// ---- EKey.ini writing ----

std::string Fixed2(double value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(text, end) : std::string("0.00");
}

void WriteLine(FILE* f, const std::string& line) {
    std::fputs(line.c_str(), f);
    std::fputs("\r\n", f);
}

void WriteSide(FILE* f, const char* tag, const _EKEY_SIDE_INFO& s) {
    WriteLine(f, Tag(tag, false));
    WriteLine(f, "    <Width>" + Fixed2(s.keyWidth) + "</Width>");
    WriteLine(f, "    <Height>" + Fixed2(s.keyHeight) + "</Height>");
    WriteLine(f, "    <Range><Min>" + Fixed2(s.rangeMin) + "</Min><Max>" + Fixed2(s.rangeMax) + "</Max></Range>");
    const uint32_t count = std::min<uint32_t>(s.keyCount, kMaxEKeysPerSide);
    for (uint32_t k = 0; k < count; ++k)
        WriteLine(f, "    <Key><Index>" + std::to_string(k + 1) + "</Index><Min>" + Fixed2(s.keys[k].min) +
                         "</Min><Max>" + Fixed2(s.keys[k].max) + "</Max></Key>");
    WriteLine(f, Tag(tag, true));
}

// ---- hit test ----

bool Within(double v, double lo, double hi) {
    return lo <= v && v <= hi;
}

// The key (from 1) of the side that holds the point, or 0.
int HitSide(const _EKEY_SIDE_INFO& s, int side, double x, double y) {
    const bool vertical = side == EKEY_LEFT || side == EKEY_RIGHT;
    const double across = vertical ? x : y;
    const double along = vertical ? y : x;
    if (!Within(across, s.rangeMin, s.rangeMax)) return 0;
    const uint32_t count = std::min<uint32_t>(s.keyCount, kMaxEKeysPerSide);
    for (uint32_t k = 0; k < count; ++k)
        if (Within(along, s.keys[k].min, s.keys[k].max)) return static_cast<int>(k + 1);
    return 0;
}

struct ActionRow {
    bool bottom;  // else Left or Right
    int sizeId, typeId, keyId, flagId;  // -1: any
    int keyLow, keyHigh;
    int32_t action;  // 0: the user's custom key action (key - 13)
};

constexpr ActionRow kActionRows[] = {
    {true, -1, -1, 23, 1, 9, 9, KEY_ACTION_WINDOWS_KEY},
    {true, -1, -1, 21, 1, 4, 4, KEY_ACTION_PAGE_UP},
    {true, -1, -1, 21, 1, 5, 5, KEY_ACTION_PAGE_DOWN},
    {true, -1, -1, 21, 1, 8, 8, KEY_ACTION_WINDOWS_KEY},
    {true, -1, -1, 21, 1, 13, 15, 0},
    {false, 20, 3, 7, 2, 1, 1, KEY_ACTION_WHITEBOARD},
    {false, -1, -1, 23, -1, 1, 1, KEY_ACTION_CALIBRATION},
    {false, -1, -1, 23, -1, 4, 4, KEY_ACTION_PAGE_UP},
    {false, -1, -1, 23, -1, 5, 5, KEY_ACTION_PAGE_DOWN},
    {false, -1, -1, 23, -1, 16, 16, KEY_ACTION_WHITEBOARD},
    {false, -1, -1, 23, -1, 17, 17, KEY_ACTION_ON_SCREEN_KEYBOARD},
    {false, -1, -1, 28, -1, 1, 1, KEY_ACTION_CALIBRATION},
    {false, -1, -1, 28, -1, 6, 6, KEY_ACTION_PAGE_UP},
    {false, -1, -1, 28, -1, 7, 7, KEY_ACTION_PAGE_DOWN},
    {false, -1, -1, 28, -1, 21, 21, KEY_ACTION_WHITEBOARD},
    {false, -1, -1, 28, -1, 22, 22, KEY_ACTION_ON_SCREEN_KEYBOARD},
};

bool Fits(int want, uint8_t value) {
    return want < 0 || want == value;
}

}  // namespace

_EKEY_LAYOUT_INFO GetEKeyLayoutCurrent() {
    Layouts& l = TheLayouts();
    std::lock_guard lock(l.lock);
    return l.current;
}

_EKEY_LAYOUT_INFO GetEKeyLayoutBuffer() {
    return GetEKeyLayoutCurrent();
}

void SetEKeyLayoutCurrent(const _EKEY_LAYOUT_INFO& layout) {
    Layouts& l = TheLayouts();
    std::lock_guard lock(l.lock);
    l.current = layout;
}

_EKEY_LAYOUT_INFO GetEKeyLayoutFromDevice() {
    Layouts& l = TheLayouts();
    std::lock_guard lock(l.lock);
    return l.device;
}

void ResetEKeyLayoutsForTests() {
    Layouts& l = TheLayouts();
    std::lock_guard lock(l.lock);
    l.current = {};
    l.device = {};
}

uint32_t ReadEKeyIni(const char* path, _EKEY_LAYOUT_INFO* layout) {
    *layout = {};
    File f(path ? std::fopen(path, "rb") : nullptr);
    if (!f) return RESULT_CONFIG_MISSING;
    IniReader in(f.get());
    ReadProductInfo(in, *layout);
    for (int side = 0; side < 4; ++side) {
        if (!in.SkipTo(Tag(kSideTags[side], false).c_str())) return RESULT_CONFIG_MISSING;
        if (!ReadSideBody(in, Tag(kSideTags[side], true).c_str(), layout->sides[side])) {
            *layout = {};
            return RESULT_CONFIG_MISSING;
        }
    }
    return RESULT_OK;
}

void WriteEKeyIni(const char* path, const _EKEY_LAYOUT_INFO& layout) {
    File f(path ? std::fopen(path, "wb") : nullptr);
    if (!f) return;
    WriteLine(f.get(), "<ProductInfo>");
    WriteLine(f.get(), "    <CompanyId>" + std::to_string(layout.CompanyId) + "</CompanyId>");
    WriteLine(f.get(), "    <SizeId>" + std::to_string(layout.SizeId) + "</SizeId>");
    WriteLine(f.get(), "    <TypeId>" + std::to_string(layout.TypeId) + "</TypeId>");
    WriteLine(f.get(), "    <KeyId>" + std::to_string(layout.KeyId) + "</KeyId>");
    WriteLine(f.get(), "    <FlagId>" + std::to_string(layout.FlagId) + "</FlagId>");
    WriteLine(f.get(), "</ProductInfo>");
    for (int side = 0; side < 4; ++side) WriteSide(f.get(), kSideTags[side], layout.sides[side]);
    std::fflush(f.get());
}

uint32_t LoadEKeyLayout(const char* path) {
    const std::string file = path ? std::string(path) : DefaultPath();
    _EKEY_LAYOUT_INFO layout;
    const uint32_t result = ReadEKeyIni(file.empty() ? nullptr : file.c_str(), &layout);
    SetEKeyLayoutCurrent(layout);
    return result;
}

void SaveEKeyLayout(const char* path, const _EKEY_LAYOUT_INFO* layout) {
    const std::string file = path ? std::string(path) : DefaultPath();
    if (file.empty()) return;
    WriteEKeyIni(file.c_str(), layout ? *layout : GetEKeyLayoutCurrent());
}

bool SetEKeyLayout(const _EKEY_LAYOUT_INFO& layout) {
    for (const _EKEY_SIDE_INFO& s : layout.sides)
        if (s.keyCount > kMaxEKeysPerSide) return false;
    _EKEY_LAYOUT_INFO changed;
    {
        Layouts& l = TheLayouts();
        std::lock_guard lock(l.lock);
        for (int side = 0; side < 4; ++side) {
            l.current.sides[side].keyCount = layout.sides[side].keyCount;
            l.current.sides[side].keyWidth = layout.sides[side].keyWidth;
            l.current.sides[side].keyHeight = layout.sides[side].keyHeight;
        }
        changed = l.current;
    }
    SaveEKeyLayout(nullptr, &changed);
    return true;
}

void SetEKeyRange(int side, int index, float x, float y) {
    _EKEY_LAYOUT_INFO changed;
    {
        Layouts& l = TheLayouts();
        std::lock_guard lock(l.lock);
        if (side >= 0 && side < 4) {
            _EKEY_SIDE_INFO& s = l.current.sides[side];
            if (index < 0 || static_cast<uint32_t>(index) >= std::min<uint32_t>(s.keyCount, kMaxEKeysPerSide))
                return;
            const double w = s.keyWidth, h = s.keyHeight;
            const double xa = std::max(0.0, x - 0.1 * w), xb = x + 0.1 * w;
            const double ya = std::max(0.0, y - 0.1 * h), yb = y + 0.1 * h;
            const bool vertical = side == EKEY_LEFT || side == EKEY_RIGHT;
            s.keys[index] = vertical ? _EKEY_RANGE{ya, yb} : _EKEY_RANGE{xa, xb};
            s.rangeMin = vertical ? xa : ya;
            s.rangeMax = vertical ? xb : yb;
        }
        changed = l.current;
    }
    SaveEKeyLayout(nullptr, &changed);
}

void HitTestEKey(double x, double y) {
    const _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    for (int side = 0; side < 4; ++side) {
        const int key = HitSide(layout.sides[side], side, x, y);
        if (key == 0) continue;
        const auto count = static_cast<uint8_t>(layout.sides[side].keyCount & 0xFF);
        const auto s = static_cast<uint8_t>(side), k = static_cast<uint8_t>(key);
        ShareMemoryWriteEKeyEvent(s, k, count, layout.SizeId, layout.TypeId, layout.KeyId, layout.FlagId);
        RunEKeyAction(s, k, count, layout.SizeId, layout.TypeId, layout.KeyId, layout.FlagId);
        return;
    }
}

void RunEKeyAction(uint8_t side, uint8_t key, uint8_t, uint8_t sizeId, uint8_t typeId, uint8_t keyId,
                   uint8_t flagId) {
    if (side > EKEY_BOTTOM || side == EKEY_TOP) return;
    const bool bottom = side == EKEY_BOTTOM;
    for (const ActionRow& row : kActionRows) {
        if (row.bottom != bottom || key < row.keyLow || key > row.keyHigh) continue;
        if (!Fits(row.sizeId, sizeId) || !Fits(row.typeId, typeId) || !Fits(row.keyId, keyId) ||
            !Fits(row.flagId, flagId))
            continue;
        int32_t action = row.action;
        if (action == 0) action = GetUserConfig().CustomKey[key - 13];
        if (action != 0) ExecuteKeyAction(action, nullptr);
        return;
    }
}

bool FitsKeyTable(const _EKEY_LAYOUT_INFO& layout) {
    uint32_t firstThree = 0, all = 0;
    for (int side = 0; side < 4; ++side) {
        const uint32_t n = layout.sides[side].keyCount;
        if (n > kMaxEKeysPerSide) return false;
        if (side < EKEY_BOTTOM) firstThree += n;
        all += n;
    }
    return firstThree <= kKeyTableMaxStartKeys && all <= kKeyTableMaxKeys;
}

int GetKeyTablePacketCount(const _EKEY_LAYOUT_INFO& layout) {
    uint8_t sum = 0;
    for (const _EKEY_SIDE_INFO& s : layout.sides) sum = static_cast<uint8_t>(sum + (s.keyCount & 0xFF));
    return (2 * sum + 27) / 28;
}

void BuildKeyTableHeader(const _EKEY_LAYOUT_INFO& layout, KeyTableImage& image) {
    for (int side = 0; side < 4; ++side) {
        const _EKEY_SIDE_INFO& s = layout.sides[side];
        uint8_t* p = image.data() + 4 + 7 * side;
        p[0] = static_cast<uint8_t>(s.keyCount & 0xFF);
        p[1] = static_cast<uint8_t>(Truncate(s.keyWidth) & 0xFF);
        p[2] = static_cast<uint8_t>(Truncate(s.keyHeight) & 0xFF);
        PutLE16(p + 3, Truncate(s.rangeMin * 100));
        PutLE16(p + 5, Truncate(s.rangeMax * 100));
    }
}

bool ParseKeyTableHeader(const KeyTableImage& reply, _EKEY_LAYOUT_INFO& layout) {
    if (reply[4] == kNoLayout) return false;
    for (int side = 0; side < 4; ++side) {
        _EKEY_SIDE_INFO& s = layout.sides[side];
        const uint8_t* p = reply.data() + 4 + 7 * side;
        s.keyCount = p[0];
        s.keyWidth = p[1];
        s.keyHeight = p[2];
        s.rangeMin = GetLE16(p + 3) * 0.01;
        s.rangeMax = GetLE16(p + 5) * 0.01;
    }
    return true;
}

void PackKeyTableStarts(const _EKEY_LAYOUT_INFO& layout, uint8_t data[kKeyTableDataSize]) {
    std::memset(data, 0, kKeyTableDataSize);
    if (!FitsKeyTable(layout)) return;
    size_t at = 0;
    for (const _EKEY_SIDE_INFO& s : layout.sides)
        for (uint32_t k = 0; k < s.keyCount; ++k, at += 2) PutLE16(data + at, Truncate(s.keys[k].min * 100));
}

void UnpackKeyTableStarts(const uint8_t data[kKeyTableDataSize], _EKEY_LAYOUT_INFO& layout) {
    if (!FitsKeyTable(layout)) return;
    size_t at = 0;
    for (int side = 0; side < 4; ++side) {
        _EKEY_SIDE_INFO& s = layout.sides[side];
        for (uint32_t k = 0; k < s.keyCount; ++k, at += 2) {
            s.keys[k].min = GetLE16(data + at) * 0.01;
            s.keys[k].max = s.keys[k].min + KeySpan(s, side);
        }
    }
}

void BuildKeyTableProductInfo(const _EKEY_LAYOUT_INFO& layout, int packets, KeyTableImage& image) {
    image[4] = static_cast<uint8_t>(packets);
    PutLE16(image.data() + 5, layout.CompanyId);
    image[7] = layout.SizeId;
    image[8] = layout.TypeId;
    image[9] = layout.KeyId;
    image[10] = layout.FlagId;
}

void ParseKeyTableProductInfo(const KeyTableImage& reply, _EKEY_LAYOUT_INFO& layout) {
    layout.CompanyId = GetLE16(reply.data() + 5);
    layout.SizeId = reply[7];
    layout.TypeId = reply[8];
    layout.KeyId = reply[9];
    layout.FlagId = reply[10];
}

uint32_t WriteKeyTableToDevice(int frame, const _EKEY_LAYOUT_INFO* given) {
    const _EKEY_LAYOUT_INFO layout = given ? *given : GetEKeyLayoutCurrent();
    if (!FitsKeyTable(layout)) {
        LogError("quorvel", __FILE__, __LINE__, "edge-key layout too large for the frame's key table");
        return RESULT_WRITE_FAILED;
    }
    KeyTableImage image{};
    BuildKeyTableHeader(layout, image);
    if (const uint32_t r = TransferKeyTableBlock(frame, kHeaderWrite, image.data()); r != RESULT_OK) return r;
    uint8_t data[kKeyTableDataSize];
    PackKeyTableStarts(layout, data);
    const int packets = GetKeyTablePacketCount(layout);
    for (int i = 0; i < packets; ++i) {
        image = {};
        std::memcpy(image.data() + 4, data + 28 * i, 28);
        const auto sub = static_cast<uint8_t>(kPacketWrite + i);
        if (const uint32_t r = TransferKeyTableBlock(frame, sub, image.data()); r != RESULT_OK) return r;
    }
    image = {};
    BuildKeyTableProductInfo(layout, packets, image);
    return TransferKeyTableBlock(frame, kProductWrite, image.data());
}

namespace {

// One read block: 1 with the frame's reply in `reply`, or the transfer's failure.
uint32_t ReadBlock(int frame, uint8_t sub, const KeyTableImage* request, KeyTableImage& reply) {
    const uint32_t r = TransferKeyTableBlock(frame, sub, request ? request->data() : nullptr);
    if (r != RESULT_OK) return r;
    const std::optional<std::array<uint8_t, 32>> raw = GetRawReply(frame);
    if (!raw || (*raw)[3] != sub) return RESULT_NO_REPLY;
    reply = *raw;
    return RESULT_OK;
}

uint32_t ReadKeyTable(int frame, _EKEY_LAYOUT_INFO& layout) {
    KeyTableImage reply{};
    if (const uint32_t r = ReadBlock(frame, kHeaderRead, nullptr, reply); r != RESULT_OK) return r;
    ParseKeyTableHeader(reply, layout);
    if (!FitsKeyTable(layout)) {
        layout = {};
        return RESULT_NO_REPLY;
    }
    const int packets = GetKeyTablePacketCount(layout);
    uint8_t data[kKeyTableDataSize] = {};
    for (int i = 0; i < packets; ++i) {
        const auto sub = static_cast<uint8_t>(kPacketRead + i);
        if (const uint32_t r = ReadBlock(frame, sub, nullptr, reply); r != RESULT_OK) return r;
        std::memcpy(data + 28 * i, reply.data() + 4, 28);
    }
    UnpackKeyTableStarts(data, layout);
    KeyTableImage request{};
    request[4] = static_cast<uint8_t>(packets);
    if (const uint32_t r = ReadBlock(frame, kProductRead, &request, reply); r != RESULT_OK) return r;
    ParseKeyTableProductInfo(reply, layout);
    return RESULT_OK;
}

}  // namespace

uint32_t ReadKeyTableFromDevice(int frame, _EKEY_LAYOUT_INFO* target) {
    _EKEY_LAYOUT_INFO layout{};
    const uint32_t result = ReadKeyTable(frame, layout);
    if (target) {
        *target = layout;
    } else {
        Layouts& l = TheLayouts();
        std::lock_guard lock(l.lock);
        l.device = layout;
    }
    return result;
}

void EKeyHitTest::HitTestEKey(double x, double y) {
    quorvel::HitTestEKey(x, y);
}

EKeyHitTest& GetEKeyHitTest() {
    static EKeyHitTest hitTest;
    return hitTest;
}

}  // namespace quorvel
