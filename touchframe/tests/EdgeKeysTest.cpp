#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KeyActionFixture.h"
#include "SimFixture.h"
#include "oscore/SharedMemory.h"
#include "osdevice/KeyInjector.h"
#include "quorvelcore/EdgeKeys.h"
#include "quorvelcore/ShareMemory.h"
#include "quorvelcore/UserConfig.h"
#include "wbtesting/TempDir.h"

namespace quorvel {
namespace {

using testing_support::RecordingKeyActionSystem;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Two Left keys, one Right key, nothing on Top, one Bottom key.
_EKEY_LAYOUT_INFO SampleLayout() {
    _EKEY_LAYOUT_INFO l{};
    l.CompanyId = 4660;
    l.SizeId = 20;
    l.TypeId = 3;
    l.KeyId = 23;
    l.FlagId = 1;
    l.sides[EKEY_LEFT] = {2, 50, 40, 0, 7.5, {{10, 18}, {30.25, 38.5}}};
    l.sides[EKEY_RIGHT] = {1, 50, 40, 195, 200, {{55, 65}}};
    l.sides[EKEY_BOTTOM] = {1, 30, 20, 118, 120, {{100.125, 106}}};
    return l;
}

constexpr const char* kSampleIni =
    "<ProductInfo>\r\n"
    "    <CompanyId>4660</CompanyId>\r\n"
    "    <SizeId>20</SizeId>\r\n"
    "    <TypeId>3</TypeId>\r\n"
    "    <KeyId>23</KeyId>\r\n"
    "    <FlagId>1</FlagId>\r\n"
    "</ProductInfo>\r\n"
    "<Left>\r\n"
    "    <Width>50.00</Width>\r\n"
    "    <Height>40.00</Height>\r\n"
    "    <Range><Min>0.00</Min><Max>7.50</Max></Range>\r\n"
    "    <Key><Index>1</Index><Min>10.00</Min><Max>18.00</Max></Key>\r\n"
    "    <Key><Index>2</Index><Min>30.25</Min><Max>38.50</Max></Key>\r\n"
    "</Left>\r\n"
    "<Right>\r\n"
    "    <Width>50.00</Width>\r\n"
    "    <Height>40.00</Height>\r\n"
    "    <Range><Min>195.00</Min><Max>200.00</Max></Range>\r\n"
    "    <Key><Index>1</Index><Min>55.00</Min><Max>65.00</Max></Key>\r\n"
    "</Right>\r\n"
    "<Top>\r\n"
    "    <Width>0.00</Width>\r\n"
    "    <Height>0.00</Height>\r\n"
    "    <Range><Min>0.00</Min><Max>0.00</Max></Range>\r\n"
    "</Top>\r\n"
    "<Bottom>\r\n"
    "    <Width>30.00</Width>\r\n"
    "    <Height>20.00</Height>\r\n"
    "    <Range><Min>118.00</Min><Max>120.00</Max></Range>\r\n"
    "    <Key><Index>1</Index><Min>100.12</Min><Max>106.00</Max></Key>\r\n"
    "</Bottom>\r\n";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class EKeyFileTest : public testing::Test {
protected:
    void SetUp() override {
        ResetEKeyLayoutsForTests();
        SetProgramFolderForTests(dir.str());
        std::filesystem::remove(QuorvelConfigFile("EKey.ini"));
    }
    void TearDown() override {
        ResetEKeyLayoutsForTests();
        SetProgramFolderForTests("");
    }
    uint32_t Read(const std::string& text, _EKEY_LAYOUT_INFO& layout) {
        WriteAll(dir / "in.ini", text);
        return ReadEKeyIni((dir / "in.ini").c_str(), &layout);
    }
    wbtesting::TempDir dir;
};

TEST_F(EKeyFileTest, WritesTheGoldenFileByteForByte) {
    WriteEKeyIni((dir / "EKey.ini").c_str(), SampleLayout());
    EXPECT_EQ(ReadAll(dir / "EKey.ini"), kSampleIni);
}

TEST_F(EKeyFileTest, ReadsWhatItWroteWithCrLfOrLf) {
    for (const std::string& text : {std::string(kSampleIni), Replace(kSampleIni, "\r\n", "\n"),
                                    Replace(kSampleIni, "    <", "\t<")}) {
        _EKEY_LAYOUT_INFO l;
        ASSERT_EQ(Read(text, l), RESULT_OK);
        const _EKEY_LAYOUT_INFO s = SampleLayout();
        EXPECT_EQ(l.CompanyId, 4660);
        EXPECT_EQ(l.KeyId, 23);
        EXPECT_EQ(l.FlagId, 1);
        EXPECT_EQ(l.sides[EKEY_LEFT].keyCount, 2u);
        EXPECT_DOUBLE_EQ(l.sides[EKEY_LEFT].rangeMax, 7.5);
        EXPECT_DOUBLE_EQ(l.sides[EKEY_LEFT].keys[1].min, 30.25);
        EXPECT_DOUBLE_EQ(l.sides[EKEY_RIGHT].keys[0].max, 65);
        EXPECT_EQ(l.sides[EKEY_TOP].keyCount, 0u);
        EXPECT_DOUBLE_EQ(l.sides[EKEY_BOTTOM].keys[0].min, 100.12f);  // scanned as a 32-bit float
        EXPECT_DOUBLE_EQ(l.sides[EKEY_BOTTOM].keyWidth, s.sides[EKEY_BOTTOM].keyWidth);
    }
}

TEST_F(EKeyFileTest, BadFilesGive65584) {
    const std::string keys = "<Left>\n    <Key><Index>1</Index><Min>1</Min><Max>2</Max></Key>\n";
    auto key = [](int index) {
        return "    <Key><Index>" + std::to_string(index) + "</Index><Min>1</Min><Max>2</Max></Key>\n";
    };
    std::string hundredAndOne = "<Left>\n";
    for (int i = 1; i <= 101; ++i) hundredAndOne += key(i);
    struct Case {
        const char* name;
        std::string text;
        bool emptyAfter;
    };
    const Case cases[] = {
        {"indices 1, 2, 4", "<Left>\n" + key(1) + key(2) + key(4) + "</Left>\n<Right>\n</Right>\n<Top>\n</Top>\n<Bottom>\n</Bottom>\n", true},
        {"index 0 first", "<Left>\n" + key(0) + "</Left>\n", true},
        {"a 101st key", hundredAndOne + "</Left>\n<Right>\n</Right>\n<Top>\n</Top>\n<Bottom>\n</Bottom>\n", true},
        {"no Left", "<Right>\n</Right>\n", true},
        {"nothing", "", true},
        {"no Top", keys + "</Left>\n<Right>\n" + key(1) + "</Right>\n<Bottom>\n</Bottom>\n", false},
    };
    for (const Case& c : cases) {
        _EKEY_LAYOUT_INFO l;
        EXPECT_EQ(Read(c.text, l), RESULT_CONFIG_MISSING) << c.name;
        EXPECT_EQ(l.sides[EKEY_LEFT].keyCount, c.emptyAfter ? 0u : 1u) << c.name;
    }
    _EKEY_LAYOUT_INFO l;
    EXPECT_EQ(ReadEKeyIni((dir / "missing.ini").c_str(), &l), RESULT_CONFIG_MISSING);
}

TEST_F(EKeyFileTest, NoTopKeepsLeftAndRight) {
    _EKEY_LAYOUT_INFO l;
    const std::string text = Replace(Replace(kSampleIni, "<Top>", "<Tip>"), "</Top>", "</Tip>");
    EXPECT_EQ(Read(text, l), RESULT_CONFIG_MISSING);
    EXPECT_EQ(l.sides[EKEY_LEFT].keyCount, 2u);
    EXPECT_EQ(l.sides[EKEY_RIGHT].keyCount, 1u);
    EXPECT_EQ(l.sides[EKEY_BOTTOM].keyCount, 0u);
}

TEST_F(EKeyFileTest, ProductInformationNeedsAllFourIds) {
    _EKEY_LAYOUT_INFO l;
    const size_t end = std::string(kSampleIni).find("<Left>");
    ASSERT_EQ(Read(std::string(kSampleIni).substr(end), l), RESULT_OK);  // no product section at all
    EXPECT_EQ(l.CompanyId, 0);
    EXPECT_EQ(l.sides[EKEY_LEFT].keyCount, 2u);
    ASSERT_EQ(Read(Replace(kSampleIni, "<KeyId>23<", "<KeyId>0<"), l), RESULT_OK);
    EXPECT_EQ(l.CompanyId, 0);
    EXPECT_EQ(l.FlagId, 0);
    ASSERT_EQ(Read(Replace(kSampleIni, "<CompanyId>4660<", "<CompanyId>70000<"), l), RESULT_OK);
    EXPECT_EQ(l.CompanyId, 70000 & 0xFFFF);
}

TEST_F(EKeyFileTest, MalformedValueLinesAreIgnored) {
    _EKEY_LAYOUT_INFO l;
    std::string text = Replace(kSampleIni, "<Width>50.00</Width>", "<Width>wide</Width>");
    text = Replace(text, "<Max>7.50</Max>", "<Mx>7.50</Mx>");
    text = Replace(text, "<Min>195.00</Min>", "<Min>nan</Min>");
    ASSERT_EQ(Read(text, l), RESULT_OK);
    EXPECT_EQ(l.sides[EKEY_LEFT].keyWidth, 0);
    EXPECT_EQ(l.sides[EKEY_LEFT].rangeMax, 0);
    EXPECT_EQ(l.sides[EKEY_RIGHT].rangeMin, 0);
    EXPECT_EQ(l.sides[EKEY_LEFT].keyCount, 2u);
}

TEST_F(EKeyFileTest, LoadAndSaveUseTheConfigurationFolderSeededFromBesideTheProgram) {
    WriteAll(dir / "EKey.ini", kSampleIni);  // the copy beside the program
    ASSERT_EQ(LoadEKeyLayout(nullptr), RESULT_OK);
    EXPECT_EQ(GetEKeyLayoutCurrent().sides[EKEY_LEFT].keyCount, 2u);
    _EKEY_LAYOUT_INFO l = GetEKeyLayoutCurrent();
    l.sides[EKEY_TOP].keyCount = 3;
    SaveEKeyLayout(nullptr, &l);
    EXPECT_NE(ReadAll(QuorvelConfigFile("EKey.ini")).find("<Key><Index>3</Index>"), std::string::npos);
    EXPECT_EQ(ReadAll(dir / "EKey.ini"), kSampleIni);
}

TEST_F(EKeyFileTest, SetEKeyRangePositionsOneKeyAndItsBand) {
    _EKEY_LAYOUT_INFO l{};
    l.sides[EKEY_LEFT] = {2, 50, 40, 0, 0, {}};
    l.sides[EKEY_TOP] = {1, 30, 20, 0, 0, {}};
    ASSERT_TRUE(SetEKeyLayout(l));
    SetEKeyRange(EKEY_LEFT, 1, 2.0f, 60.0f);
    SetEKeyRange(EKEY_TOP, 0, 100.0f, 1.0f);
    const _EKEY_LAYOUT_INFO c = GetEKeyLayoutCurrent();
    EXPECT_DOUBLE_EQ(c.sides[EKEY_LEFT].rangeMin, 0);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_LEFT].rangeMax, 7);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_LEFT].keys[1].min, 56);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_LEFT].keys[1].max, 64);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_TOP].keys[0].min, 97);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_TOP].keys[0].max, 103);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_TOP].rangeMin, 0);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_TOP].rangeMax, 3);
    _EKEY_LAYOUT_INFO saved;
    ASSERT_EQ(ReadEKeyIni(QuorvelConfigFile("EKey.ini").c_str(), &saved), RESULT_OK);
    EXPECT_DOUBLE_EQ(saved.sides[EKEY_LEFT].keys[1].max, 64);

    std::filesystem::remove(QuorvelConfigFile("EKey.ini"));
    SetEKeyRange(EKEY_LEFT, 2, 5.0f, 5.0f);  // past the side's key count: nothing changes or is written
    SetEKeyRange(EKEY_RIGHT, 0, 5.0f, 5.0f);
    SetEKeyRange(EKEY_LEFT, -1, 5.0f, 5.0f);
    EXPECT_FALSE(std::filesystem::exists(QuorvelConfigFile("EKey.ini")));
    EXPECT_DOUBLE_EQ(GetEKeyLayoutCurrent().sides[EKEY_LEFT].rangeMax, 7);
}

TEST_F(EKeyFileTest, SetEKeyLayoutTakesCountsAndSizesOnlyAndRefusesTooManyKeys) {
    SetEKeyLayoutCurrent(SampleLayout());
    _EKEY_LAYOUT_INFO l{};
    l.sides[EKEY_TOP] = {4, 12, 9, 1, 2, {{1, 2}}};
    ASSERT_TRUE(SetEKeyLayout(l));
    const _EKEY_LAYOUT_INFO c = GetEKeyLayoutCurrent();
    EXPECT_EQ(c.sides[EKEY_TOP].keyCount, 4u);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_TOP].keyWidth, 12);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_TOP].rangeMax, 0);  // ranges and keys stay
    EXPECT_EQ(c.sides[EKEY_LEFT].keyCount, 0u);
    EXPECT_DOUBLE_EQ(c.sides[EKEY_LEFT].keys[1].min, 30.25);
    EXPECT_EQ(c.KeyId, 23);
    l.sides[EKEY_RIGHT].keyCount = 101;
    EXPECT_FALSE(SetEKeyLayout(l));
    EXPECT_EQ(GetEKeyLayoutCurrent().sides[EKEY_RIGHT].keyCount, 0u);
}

// ---- hit test and actions ----

class EKeyActionTest : public testing::Test {
protected:
    void SetUp() override {
        ResetEKeyLayoutsForTests();
        ResetUserConfigForTests();
        SetKeyActionSystem(&system);
        SetKeyInjector(&keys);
        SetCalibrationRequested(0);
    }
    void TearDown() override {
        SetKeyActionSystem(nullptr);
        SetKeyInjector(nullptr);
        ResetEKeyLayoutsForTests();
        ResetUserConfigForTests();
    }
    // What one RunEKeyAction did: "keys 33", "start", "calibration", "" for nothing.
    std::string Outcome() {
        std::string out;
        if (!keys.Events().empty()) out = "key " + std::to_string(keys.Events()[0].virtualKey);
        if (!system.Started().empty()) out = "start " + system.Started()[0].program;
        if (GetCalibrationRequested()) out = "calibration";
        return out;
    }
    RecordingKeyActionSystem system;
    osdevice::RecordingKeyInjector keys;
};

TEST_F(EKeyActionTest, ActionTable) {
    _USER_CONFIG_INFO config{};
    config.CustomKey[0] = KEY_ACTION_PAGE_DOWN;
    config.CustomKey[2] = KEY_ACTION_CALIBRATION;
    SetUserConfig(config);
    SetKeyActionSettings({"/wb/whiteboard", "onboard"});
    struct Case {
        uint8_t side, key, sizeId, typeId, keyId, flagId;
        std::string outcome;
    };
    const Case cases[] = {
        {EKEY_BOTTOM, 9, 0, 0, 23, 1, "key 91"},
        {EKEY_BOTTOM, 9, 0, 0, 23, 0, ""},
        {EKEY_BOTTOM, 4, 0, 0, 21, 1, "key 33"},
        {EKEY_BOTTOM, 5, 0, 0, 21, 1, "key 34"},
        {EKEY_BOTTOM, 8, 0, 0, 21, 1, "key 91"},
        {EKEY_BOTTOM, 13, 0, 0, 21, 1, "key 34"},  // custom key A
        {EKEY_BOTTOM, 14, 0, 0, 21, 1, ""},        // custom key B unassigned
        {EKEY_BOTTOM, 15, 0, 0, 21, 1, "calibration"},
        {EKEY_BOTTOM, 16, 0, 0, 21, 1, ""},
        {EKEY_LEFT, 1, 20, 3, 7, 2, "start /wb/whiteboard"},
        {EKEY_RIGHT, 1, 20, 3, 7, 1, ""},
        {EKEY_LEFT, 1, 0, 0, 23, 9, "calibration"},
        {EKEY_RIGHT, 4, 0, 0, 23, 0, "key 33"},
        {EKEY_LEFT, 5, 0, 0, 23, 0, "key 34"},
        {EKEY_LEFT, 16, 0, 0, 23, 0, "start /wb/whiteboard"},
        {EKEY_RIGHT, 17, 0, 0, 23, 0, "start onboard"},
        {EKEY_LEFT, 1, 0, 0, 28, 0, "calibration"},
        {EKEY_LEFT, 6, 0, 0, 28, 0, "key 33"},
        {EKEY_RIGHT, 7, 0, 0, 28, 0, "key 34"},
        {EKEY_RIGHT, 21, 0, 0, 28, 0, "start /wb/whiteboard"},
        {EKEY_LEFT, 22, 0, 0, 28, 0, "start onboard"},
        {EKEY_LEFT, 4, 0, 0, 28, 0, ""},
        {EKEY_TOP, 1, 0, 0, 23, 1, ""},
        {EKEY_BOTTOM, 1, 0, 0, 23, 0, ""},
        {4, 1, 0, 0, 23, 0, ""},
    };
    for (const Case& c : cases) {
        keys.Clear();
        system.Clear();
        SetCalibrationRequested(0);
        RunEKeyAction(c.side, c.key, 30, c.sizeId, c.typeId, c.keyId, c.flagId);
        EXPECT_EQ(Outcome(), c.outcome) << "side " << int(c.side) << " key " << int(c.key) << " KeyId "
                                        << int(c.keyId);
    }
}

TEST_F(EKeyActionTest, HitTestTable) {
    os::SetObjectNamePrefixForTests("hit" + std::to_string(getpid()) + "-");
    ASSERT_EQ(ShareMemoryMap(), SHM_DONE);
    auto peer = os::SharedMemory::Open(SHARE_MEMORY_NAME, SHARE_MEMORY_SIZE);
    ASSERT_NE(peer, nullptr);
    auto* b = static_cast<uint8_t*>(peer->data());
    _EKEY_LAYOUT_INFO l{};
    l.KeyId = 23;
    l.sides[EKEY_LEFT] = {5, 50, 40, 0, 7, {{10, 20}, {20, 30}, {20, 40}, {40, 50}, {50, 60}}};
    l.sides[EKEY_TOP] = {2, 30, 20, 0, 7, {{0, 10}, {100, 110}}};
    l.sides[EKEY_RIGHT] = {5, 50, 40, 190, 200, {{0, 0}, {0, 0}, {0, 0}, {60, 70}, {80, 90}}};
    l.sides[EKEY_BOTTOM] = {1, 30, 20, 110, 120, {{0, 200}}};
    SetEKeyLayoutCurrent(l);
    struct Case {
        double x, y;
        std::string key;  // "side:key" of the shared-memory event, "" for none
        std::string outcome;
    };
    const Case cases[] = {
        {7, 10, "0:1", "calibration"},  // bounds are inclusive
        {0, 20, "0:1", "calibration"},  // the first key that holds the point wins
        {3, 25, "0:2", ""},
        {3, 45, "0:4", "key 33"},
        {5, 5, "2:1", ""},       // in the Left band on no Left key: the Top keys are tried
        {105, 3, "2:2", ""},     // Top keys run no action
        {7.01, 35, "", ""},      // outside every band
        {195, 65, "1:4", "key 33"},
        {200, 85, "1:5", "key 34"},
        {195, 75, "", ""},       // in the Right band on no key, in no other band
        {50, 115, "3:1", ""},    // Bottom key 1 of KeyId 23 runs nothing
    };
    for (const Case& c : cases) {
        keys.Clear();
        SetCalibrationRequested(0);
        std::memset(b + SHM_EVENT, 0, SHM_EVENT_SIZE);
        HitTestEKey(c.x, c.y);
        std::string key;
        for (int side = 0; side < 4; ++side)
            if (b[SHM_EKEY_NUMBER + side]) key = std::to_string(side) + ":" + std::to_string(b[SHM_EKEY_NUMBER + side]);
        EXPECT_EQ(key, c.key) << c.x << "," << c.y;
        EXPECT_EQ(Outcome(), c.outcome) << c.x << "," << c.y;
        if (!key.empty()) {
            EXPECT_EQ(b[SHM_EKEY_COUNT], l.sides[key[0] - '0'].keyCount);
        }
    }
    peer.reset();
    ShareMemoryUnmapForTests();
    os::SetObjectNamePrefixForTests("");
}

// ---- key tables through a simulated frame ----

class KeyTableTest : public testing_support::SimFrameTest {
protected:
    void SetUp() override {
        SimFrameTest::SetUp();
        ResetEKeyLayoutsForTests();
        AddFrame();
        Connect();
        BringUp(0);
    }
    void TearDown() override {
        ResetEKeyLayoutsForTests();
        SimFrameTest::TearDown();
    }
    std::vector<osdevice::SimReport> KeyBlocks() const {
        std::vector<osdevice::SimReport> out;
        for (const auto& r : frames[0]->Written())
            if (r[1] == 0x18) out.push_back(r);
        return out;
    }
    std::vector<int> KeySubCodes() const {
        std::vector<int> out;
        for (const auto& r : KeyBlocks()) out.push_back(r[3]);
        return out;
    }
};

_EKEY_LAYOUT_INFO FifteenKeys() {
    _EKEY_LAYOUT_INFO l{};
    l.CompanyId = 0x1234;
    l.SizeId = 20;
    l.TypeId = 3;
    l.KeyId = 21;
    l.FlagId = 1;
    const uint32_t counts[4] = {4, 4, 2, 5};
    for (int side = 0; side < 4; ++side) {
        _EKEY_SIDE_INFO& s = l.sides[side];
        s.keyCount = counts[side];
        s.keyWidth = 30.7;
        s.keyHeight = 20.2;
        s.rangeMin = 1.5;
        s.rangeMax = 300.99;
        for (uint32_t k = 0; k < s.keyCount; ++k) s.keys[k] = {10.0 * side + k + 0.5, 0};
    }
    l.sides[EKEY_LEFT].keys[0].min = 12.349;
    return l;
}

TEST_F(KeyTableTest, FifteenKeysGoAsHeaderTwoPacketsAndProductInformation) {
    const _EKEY_LAYOUT_INFO layout = FifteenKeys();
    ASSERT_EQ(WriteKeyTableToDevice(0, &layout), RESULT_OK);
    EXPECT_EQ(KeySubCodes(), (std::vector<int>{0x3E, 0x30, 0x31, 0x3F}));
    const auto blocks = KeyBlocks();
    const auto& header = blocks[0];
    EXPECT_EQ(header[4], 4);   // Left count
    EXPECT_EQ(header[5], 30);  // width truncated
    EXPECT_EQ(header[6], 20);
    EXPECT_EQ(header[7] | (header[8] << 8), 150);
    EXPECT_EQ(header[9] | (header[10] << 8), 30099);
    EXPECT_EQ(header[4 + 21], 5);  // Bottom count
    EXPECT_EQ(blocks[1][4] | (blocks[1][5] << 8), 1234);  // 12.349 travels as 1234
    EXPECT_EQ(blocks[2][4] | (blocks[2][5] << 8), 3450);  // key 15: Bottom key 5 at 34.5
    EXPECT_EQ(blocks[2][6], 0);                           // 30 bytes of data only
    EXPECT_EQ(blocks[3][4], 2);
    EXPECT_EQ(blocks[3][5] | (blocks[3][6] << 8), 0x1234);
    EXPECT_EQ(blocks[3][9], 21);
}

TEST_F(KeyTableTest, ALayoutComesBackFromTheFrame) {
    const _EKEY_LAYOUT_INFO layout = FifteenKeys();
    ASSERT_EQ(WriteKeyTableToDevice(0, &layout), RESULT_OK);
    ASSERT_EQ(ReadKeyTableFromDevice(0, nullptr), RESULT_OK);
    const _EKEY_LAYOUT_INFO l = GetEKeyLayoutFromDevice();
    EXPECT_EQ(l.sides[EKEY_BOTTOM].keyCount, 5u);
    EXPECT_DOUBLE_EQ(l.sides[EKEY_LEFT].keyWidth, 30);
    EXPECT_DOUBLE_EQ(l.sides[EKEY_LEFT].rangeMax, 300.99);
    EXPECT_DOUBLE_EQ(l.sides[EKEY_LEFT].keys[0].min, 12.34);
    EXPECT_DOUBLE_EQ(l.sides[EKEY_LEFT].keys[0].max, 12.34 + 0.2 * 20);   // along y: the key height
    EXPECT_DOUBLE_EQ(l.sides[EKEY_TOP].keys[1].min, 21.5);
    EXPECT_DOUBLE_EQ(l.sides[EKEY_TOP].keys[1].max, 21.5 + 0.2 * 30);     // along x: the key width
    EXPECT_DOUBLE_EQ(l.sides[EKEY_BOTTOM].keys[4].min, 34.5);
    EXPECT_EQ(l.CompanyId, 0x1234);
    EXPECT_EQ(l.FlagId, 1);
    const std::vector<int> sent = KeySubCodes();
    const std::vector<int> reads(sent.begin() + 4, sent.end());
    EXPECT_EQ(reads, (std::vector<int>{0x4E, 0x40, 0x41, 0x4F}));
    EXPECT_EQ(KeyBlocks().back()[4], 2);  // the product request names the packet count
}

TEST_F(KeyTableTest, NoKeysSendsNoPacket) {
    _EKEY_LAYOUT_INFO l{};
    l.KeyId = 9;
    ASSERT_EQ(WriteKeyTableToDevice(0, &l), RESULT_OK);
    EXPECT_EQ(KeySubCodes(), (std::vector<int>{0x3E, 0x3F}));
    EXPECT_EQ(KeyBlocks()[1][4], 0);
}

TEST_F(KeyTableTest, AFrameWithoutALayoutGivesItsProductInformationOnly) {
    frames[0]->UpdateModel([](osdevice::SimFrameModel& m) {
        std::array<uint8_t, 28> product{};
        product[1] = 0x34;  // bytes 5, 6: company id
        product[2] = 0x12;
        product[5] = 23;
        m.keyTable[0x3F] = product;
    });
    _EKEY_LAYOUT_INFO l = FifteenKeys();
    ASSERT_EQ(ReadKeyTableFromDevice(0, &l), RESULT_OK);
    EXPECT_EQ(KeySubCodes(), (std::vector<int>{0x4E, 0x4F}));
    for (const _EKEY_SIDE_INFO& s : l.sides) EXPECT_EQ(s.keyCount, 0u);
    EXPECT_EQ(l.CompanyId, 0x1234);
    EXPECT_EQ(l.KeyId, 23);
}

TEST_F(KeyTableTest, LayoutsBeyondTheTableAreRefused) {
    _EKEY_LAYOUT_INFO big{};
    big.sides[EKEY_LEFT].keyCount = 100;
    big.sides[EKEY_RIGHT].keyCount = 28;  // Left, Right and Top: 128
    EXPECT_EQ(WriteKeyTableToDevice(0, &big), RESULT_WRITE_FAILED);
    big.sides[EKEY_RIGHT].keyCount = 27;
    big.sides[EKEY_BOTTOM].keyCount = 14;  // 141 in all
    EXPECT_EQ(WriteKeyTableToDevice(0, &big), RESULT_WRITE_FAILED);
    big.sides[EKEY_BOTTOM].keyCount = 0;
    big.sides[EKEY_LEFT].keyCount = 101;
    EXPECT_EQ(WriteKeyTableToDevice(0, &big), RESULT_WRITE_FAILED);
    EXPECT_TRUE(KeyBlocks().empty());
    // A frame header that claims more keys than a side holds: no packet is asked for.
    frames[0]->UpdateModel([](osdevice::SimFrameModel& m) {
        std::array<uint8_t, 28> header{};
        header[0] = 200;
        m.keyTable[0x3E] = header;
    });
    _EKEY_LAYOUT_INFO l;
    EXPECT_EQ(ReadKeyTableFromDevice(0, &l), RESULT_NO_REPLY);
    EXPECT_EQ(l.sides[EKEY_LEFT].keyCount, 0u);
    EXPECT_EQ(KeySubCodes(), std::vector<int>{0x4E});
}

TEST_F(KeyTableTest, AMuteFrameEndsTheTransfer) {
    frames[0]->SetAnswering(false);
    _EKEY_LAYOUT_INFO l = FifteenKeys();
    EXPECT_EQ(WithTimePassing([&] { return WriteKeyTableToDevice(0, &l); }), RESULT_NO_REPLY);
    EXPECT_EQ(KeySubCodes(), (std::vector<int>{0x3E, 0x3E, 0x3E}));  // three tries of the header, then done
    EXPECT_EQ(WriteKeyTableToDevice(3, &l), RESULT_DEVICE_LOST);
}

// ---- an edge touch from the frame to the shared memory block and one action ----

class EdgeTouchTest : public KeyTableTest {
protected:
    void SetUp() override {
        KeyTableTest::SetUp();
        os::SetObjectNamePrefixForTests("ekey" + std::to_string(getpid()) + "-");
        ASSERT_EQ(ShareMemoryMap(), SHM_DONE);
        peer = os::SharedMemory::Open(SHARE_MEMORY_NAME, SHARE_MEMORY_SIZE);
        ASSERT_NE(peer, nullptr);
        SetEdgeKeyHitTest(&GetEKeyHitTest());
        SetKeyActionSystem(&system);
        SetKeyInjector(&keys);
        SetCalibrationRequested(0);
    }
    void TearDown() override {
        StopReportThreads();
        SetEdgeKeyHitTest(nullptr);
        SetKeyActionSystem(nullptr);
        SetKeyInjector(nullptr);
        peer.reset();
        ShareMemoryUnmapForTests();
        os::SetObjectNamePrefixForTests("");
        KeyTableTest::TearDown();
    }
    std::unique_ptr<os::SharedMemory> peer;
    RecordingKeyActionSystem system;
    osdevice::RecordingKeyInjector keys;
};

TEST_F(EdgeTouchTest, AnEdgeTouchEndsInSharedMemoryAndOneAction) {
    frames[0]->UpdateModel([](osdevice::SimFrameModel& m) { m.edgeKey = 1; });
    ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    const uint32_t packed[5] = {1050u | (1050u << 16), 18950u | (1050u << 16), 18950u | (10950u << 16),
                                1050u | (10950u << 16), 0};
    ApplyStoredCalibration(0, packed);  // the calibrated area is lights 10.5 .. 189.5
    _EKEY_LAYOUT_INFO l{};
    l.SizeId = 5;
    l.TypeId = 6;
    l.KeyId = 23;
    l.FlagId = 8;
    l.sides[EKEY_LEFT] = {3, 50, 40, 0, 7, {{0, 20}, {20, 40}, {55, 65}}};
    SetEKeyLayoutCurrent(l);
    for (int i = 0; i < 12; ++i)
        frames[0]->QueueTouch({testing_support::At(static_cast<uint16_t>(2 + (i % 2)), 60)}, 0);
    for (int i = 0; i < 3; ++i) frames[0]->QueueNoTouch(static_cast<uint16_t>(200 + 15 * i));
    ASSERT_TRUE(frames[0]->WaitIdle());
    const auto* b = static_cast<const uint8_t*>(peer->data());
    EXPECT_EQ(b[SHM_EKEY_NUMBER + EKEY_LEFT], 3);  // the touch at (3.5, 61) is Left key 3
    EXPECT_EQ(b[SHM_EKEY_COUNT], 3);
    EXPECT_EQ(b[SHM_EKEY_PRODUCT + 0], 5);
    EXPECT_EQ(b[SHM_EKEY_PRODUCT + 1], 6);
    EXPECT_EQ(b[SHM_EKEY_PRODUCT + 2], 23);
    EXPECT_EQ(b[SHM_EKEY_PRODUCT + 3], 8);
    // Left key 3 of KeyId 23 has no action; key 1 would be the calibration request.
    EXPECT_TRUE(keys.Events().empty());
    l.sides[EKEY_LEFT].keys[0] = {55, 65};
    SetEKeyLayoutCurrent(l);
    for (int i = 0; i < 12; ++i)
        frames[0]->QueueTouch({testing_support::At(static_cast<uint16_t>(2 + (i % 2)), 60)}, 0);
    for (int i = 0; i < 3; ++i) frames[0]->QueueNoTouch(static_cast<uint16_t>(400 + 15 * i));
    ASSERT_TRUE(frames[0]->WaitIdle());
    EXPECT_EQ(b[SHM_EKEY_NUMBER + EKEY_LEFT], 1);
    EXPECT_EQ(GetCalibrationRequested(), 1);
    EXPECT_TRUE(injector.Events().empty());  // an edge touch moves no pointer
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

TEST_F(EdgeTouchTest, APenCodeOfTheFrameGoesToSharedMemory) {
    SetPenEventSink(&GetShareMemoryPenSink());
    osdevice::SimReport r{};
    r[0] = 0xF0;
    r[1] = REPORT_PEN_CODE;
    r[5] = 0x20;
    frames[0]->QueueReport(r);
    ASSERT_TRUE(frames[0]->WaitIdle());
    SetPenEventSink(nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(peer->data())[SHM_PEN_CODE], 0x20);
    EXPECT_TRUE(GetRecordingSink().PenCodes().empty());
}

}  // namespace
}  // namespace quorvel
