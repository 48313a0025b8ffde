#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "groundwork/Md5.h"
#include "wbtesting/TempDir.h"

namespace {

// Values computed once with md5sum, Python's hashlib and a separate Python MD5 that continues a
// finished context the way the salted digest does.
std::string PlainMd5(const std::string& text) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(text.data()),
              static_cast<unsigned>(text.size()));
    unsigned char digest[16];
    MD5Final(digest, &context);
    char hex[33];
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

std::vector<unsigned char> Pattern(size_t n) {
    std::vector<unsigned char> data(n);
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<unsigned char>(i * 7 + 3);
    return data;
}

const unsigned char kSalt[16] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                                 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f};

std::string Salted(const std::vector<unsigned char>& data, const unsigned char* salt = kSalt) {
    char out[33];
    EXPECT_EQ(MD5EncryptStr(data.data(), static_cast<int>(data.size()), salt, out), 1);
    return out;
}

}  // namespace

TEST(Md5, Rfc1321Vectors) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"1234567890123456789012345678901234567890"
         "1234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainMd5(c.text), c.digest) << c.text;
}

TEST(Md5, FinalKeepsLengthAndClearsOnlyFirstWord) {
    MD5_CTX context;
    MD5Init(&context);
    const unsigned char abc[] = {'a', 'b', 'c'};
    MD5Update(&context, abc, 3);
    unsigned char digest[16];
    MD5Final(digest, &context);
    EXPECT_EQ(context.state[0], 0u);
    EXPECT_NE(context.state[1], 0u);
    EXPECT_EQ(context.count[0], 24u);
    EXPECT_EQ(context.buffer[3], 0x80);  // the padded block is still there
}

TEST(Md5, SaltedDigestAtBlockBoundaries) {
    const struct {
        size_t length;
        const char* salted;
        const char* plainOfDataAndSalt;
    } cases[] = {
        {0, "7C3CA4811A0B31E6E37E6A3F17B9E63C", "1BF42E241816BA29FF5F307BB1BC1D16"},
        {1, "6E73412D2D7CF1A82B9B478081A98B64", "040E5722318D89115F80A7F2A6E12975"},
        {55, "3E7F0F996311064A1056217EC4FF0A34", "C80486EEBC13FE6DC6A2B1A4B8219F9A"},
        {56, "16B664D9690230EBB0D997E9F9BC2A48", "80738DD88B8496816669B1311BE283C3"},
        {63, "0D31364E0EC1B975ED9B4D6258B432F1", "BFB3AB122956A54DCFB8436A532AF10B"},
        {64, "0DE4F4BD2536400DC9D973D2D5A0C76C", "543A62C8C3A3F89304DA2A327227DC1C"},
        {100, "B27B1D69846BB0D35963C0BE1E82026A", "CC3DCE7DC25006E8952382A1F40FBDED"},
    };
    for (const auto& c : cases) {
        const std::string got = Salted(Pattern(c.length));
        EXPECT_EQ(got, c.salted) << c.length;
        EXPECT_NE(got, c.plainOfDataAndSalt) << c.length;
    }
}

TEST(Md5, SameInputSameDigestAndSaltMatters) {
    const auto data = Pattern(10);
    EXPECT_EQ(Salted(data), "BBC29ED5722B6F34AB88A480729C988B");
    EXPECT_EQ(Salted(data), Salted(data));
    unsigned char other[16];
    std::memcpy(other, kSalt, 16);
    other[5] ^= 1;
    EXPECT_EQ(Salted(data, other), "B850D8858A97F65B003709D2F3B69F69");
}

TEST(Md5, EncryptCharIsFirstDigestByte) {
    EXPECT_EQ(MD5EncryptChar(0), 147);
    EXPECT_EQ(MD5EncryptChar('A'), 127);
    EXPECT_EQ(MD5EncryptChar(255), 0);
}

TEST(Md5, FileDigests) {
    wbtesting::TempDir dir;
    const auto data = Pattern(100);
    const std::string full = (dir / "data.bin").string();
    std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), 100);
    std::ofstream(dir / "empty.bin").close();

    char out[33];
    ASSERT_EQ(MD5EncryptFile(full.c_str(), kSalt, out), 1);
    EXPECT_STREQ(out, "B27B1D69846BB0D35963C0BE1E82026A");
    const std::wstring wide(full.begin(), full.end());
    std::memset(out, 0, sizeof out);
    ASSERT_EQ(_wMD5EncryptFile(wide.c_str(), kSalt, out), 1);
    EXPECT_STREQ(out, "B27B1D69846BB0D35963C0BE1E82026A");

    for (const char* name : {"empty.bin", "missing.bin"}) {
        std::memset(out, 'x', sizeof out);
        const std::string path = (dir / name).string();
        EXPECT_EQ(MD5EncryptFile(path.c_str(), kSalt, out), kMd5FileUnreadable) << name;
        EXPECT_EQ(out[0], 'x') << name;
        const std::wstring w(path.begin(), path.end());
        EXPECT_EQ(_wMD5EncryptFile(w.c_str(), kSalt, out), kMd5FileUnreadable) << name;
        EXPECT_EQ(out[0], 'x') << name;
    }
}
