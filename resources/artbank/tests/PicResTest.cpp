/*
 * Tests the pack format, the exchange of the picture module with its notices, and the decoding of
 * pictures into images and bitmaps. Format tests work on packs built in memory; the others write
 * small packs into a temporary folder or open the pack beside the test program. The module is one
 * global object, so the fixtures end it before and after each test; otherwise an open pack, a
 * remembered search or registered contexts would reach the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "artbank/PicRes.h"
#include "artbank/PicturePack.h"
#include "groundwork/PathUtil.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Gdi.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::wstring W(const fs::path& p) {
    return os::FromUtf8(p.string());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Width and height of a PNG file from its header chunk; {0, 0} when it is not one.
std::pair<uint32_t, uint32_t> PngSize(std::string_view png) {
    // The 24 bytes are the 8-byte signature, the chunk's length and name, and two sizes: width at
    // 16 and height at 20, highest byte first.
    if (png.size() < 24 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n" || png.substr(12, 4) != "IHDR")
        return {0, 0};
    auto be = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(png[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

// The size of a PNG or of a BMP (a BITMAP picture), or (0, 0).
std::pair<uint32_t, uint32_t> PictureSize(std::string_view bytes) {
    // A BMP keeps its width at 18 and its height at 22, lowest byte first, so 26 bytes must be
    // there. Other bytes are tried as PNG, whatever type name the entry has.
    if (bytes.size() < 26 || bytes.substr(0, 2) != "BM") return PngSize(bytes);
    auto le = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 4; i-- > 0;) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
        return v;
    };
    const int32_t height = static_cast<int32_t>(le(22));
    // A negative height marks a BMP stored from the top row down; only its magnitude is the size.
    return {le(18), static_cast<uint32_t>(height < 0 ? -height : height)};
}

std::string PackPath() {
    return os::ProgramFolder() + "/artbank.pack";
}

TEST(PicturePackFormat, RoundTripAndLookupRules) {
    std::string pack = artbank::PicturePack::Build(
        {{7, "PNG", "first"}, {7, "BITMAP", "bitmap"}, {7, "png", "second"}, {9, "BMP", ""}});
    auto reader = artbank::PicturePack::FromBytes(pack);
    ASSERT_TRUE(reader);
    // The entry "png" cannot be reached by Find but is still counted: duplicates are kept, not
    // refused.
    EXPECT_EQ(reader->Entries().size(), 4u);
    EXPECT_EQ(reader->Find(7, "PNG").value_or("?"), "first");  // the first of two wins
    EXPECT_EQ(reader->Find(7, "Png").value_or("?"), "first");  // type names without letter case
    EXPECT_EQ(reader->Find(7, "BITMAP").value_or("?"), "bitmap");
    // An empty picture is found with no bytes, which differs from not being found.
    EXPECT_EQ(reader->Find(9, "BMP").value_or("?"), "");
    EXPECT_FALSE(reader->Find(8, "PNG"));
    EXPECT_FALSE(reader->Find(7, "ICON"));
}

TEST(PicturePackFormat, MalformedPacksAreRefused) {
    const std::string good = artbank::PicturePack::Build({{1, "PNG", "abcdef"}});
    auto patched = [&](size_t at, std::string bytes) {
        std::string copy = good;
        // Overwrites in place, so the length stays and only the patched field can cause the
        // refusal.
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The good pack is 12 + 24 + 6 = 42 bytes with its picture at 36. Count 65535 exceeds the one
    // entry that fits, offset 256 lies past the end, and size 7 ends at 43. Twelve type characters
    // leave no zero, and with one byte less the picture would end at 42 of 41. The explicit
    // lengths keep the zeros inside the literals.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"other magic", patched(0, "MZ\x90\0\x03\0\0\0")},  // a library is not a pack
        {"count beyond the file", patched(8, std::string("\xff\xff\0\0", 4))},
        {"offset beyond the file", patched(12 + 16, std::string("\0\1\0\0", 4))},
        {"size beyond the file", patched(12 + 20, std::string("\x07\0\0\0", 4))},
        {"unterminated type", patched(12 + 4, "PNGPNGPNGPNG")},
        {"truncated", good.substr(0, good.size() - 1)},
    };
    for (const Case& c : cases) EXPECT_FALSE(artbank::PicturePack::FromBytes(c.bytes)) << c.what;
    EXPECT_TRUE(artbank::PicturePack::FromBytes(good));
}

std::vector<std::string> g_notices;
void* Release(void* context) {
    // The context points to an int whose number tells in the log which listener was called.
    g_notices.push_back("release " + std::to_string(*static_cast<int*>(context)));
    return nullptr;
}
void* Reinit(void* context) {
    g_notices.push_back("reinit " + std::to_string(*static_cast<int*>(context)));
    return nullptr;
}

class PictureModule : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty folder keeps the search for the program's own pack from finding one unless a
        // test writes it.
        Util::Path::SetModuleFolderForTests(dir.str());
        // Also forgets an earlier search for that pack, which a module makes only once.
        artbank::EndPictureModule();
        g_notices.clear();
    }
    void TearDown() override {
        artbank::EndPictureModule();
        Util::Path::SetModuleFolderForTests({});
    }
    wbtesting::TempDir dir;
};

TEST_F(PictureModule, PictureIsFoundAfterReinitAndNoticesSurroundTheExchange) {
    std::string bytes;
    // Before any exchange the program's own pack is searched: this test program has none.
    EXPECT_EQ(GetHInstance(), nullptr);
    EXPECT_EQ(LoadPictureBytes(nullptr, 30753, L"PNG", bytes), 0);

    int contexts[2] = {0, 1};
    // Registered in the order 1, 0, yet told in the order 0, 1: the registry sorts by address, and
    // array elements lie at ascending ones.
    AddPictureNotify(Release, Reinit, &contexts[1]);
    AddPictureNotify(Release, Reinit, &contexts[0]);
    ASSERT_EQ(ReInitPictureModule(W(PackPath()).c_str()), 1);
    EXPECT_EQ(g_notices, (std::vector<std::string>{"release 0", "release 1", "reinit 0", "reinit 1"}));
    ASSERT_NE(GetHInstance(), nullptr);
    EXPECT_EQ(GetResInstance(), GetHInstance());
    ASSERT_EQ(LoadPictureBytes(nullptr, 30753, L"PNG", bytes), 1);
    EXPECT_EQ(PngSize(bytes), std::make_pair(33u, 33u));
    ASSERT_EQ(LoadPictureBytes(GetHInstance(), 30780, L"png", bytes), 1);
    EXPECT_EQ(PngSize(bytes), std::make_pair(34u, 34u));
    EXPECT_EQ(LoadPictureBytes(GetHInstance(), 30753, RT_BITMAP_NAME, bytes), 0);  // a PNG is not a bitmap
    // An address that is no module is compared, never followed.
    EXPECT_EQ(LoadPictureBytes(reinterpret_cast<HMODULE>(&contexts[0]), 30753, L"PNG", bytes), 0);

    // A path that does not open: release notices only, and no module.
    g_notices.clear();
    DelPictureNotify(&contexts[1]);
    EXPECT_EQ(ReInitPictureModule(W(dir / "missing.pack").c_str()), 0);
    EXPECT_EQ(g_notices, (std::vector<std::string>{"release 0"}));
    EXPECT_EQ(GetHInstance(), nullptr);
    // With the module gone the program's pack is asked again, and the first lookup above already
    // recorded it as missing.
    EXPECT_EQ(LoadPictureBytes(nullptr, 30753, L"PNG", bytes), 0);

    g_notices.clear();
    EXPECT_EQ(ReInitPictureModule(nullptr), 0);  // changes nothing, tells nobody
    EXPECT_TRUE(g_notices.empty());
    // The context is a local array, so it leaves the registry before it dies.
    DelPictureNotify(&contexts[0]);
}

TEST_F(PictureModule, OnlyDataPacksAreOpened) {
    // A library's name stands for its pack beside it; the library itself is never loaded.
    WriteBytes(dir / "skin.dll",
               "\x7f"
               "ELF not a pack");
    // Fails because skin.pack does not exist yet; the same call succeeds below once it does.
    EXPECT_EQ(ReInitPictureModule(W(dir / "skin.dll").c_str()), 0);
    WriteBytes(dir / "skin.pack", artbank::PicturePack::Build({{5, "BITMAP", "bmp"}}));
    EXPECT_EQ(artbank::PackPathFor(W(dir / "skin.DLL").c_str()), (dir / "skin.pack").string());
    ASSERT_EQ(ReInitPictureModule(W(dir / "skin.dll").c_str()), 1);
    std::string bytes;
    EXPECT_EQ(LoadPictureBytes(nullptr, 5, RT_BITMAP_NAME, bytes), 1);
    EXPECT_EQ(bytes, "bmp");
    // A file that is not a pack is refused even under the pack's name.
    WriteBytes(dir / "bad.pack",
               "\x7f"
               "ELF");
    EXPECT_EQ(ReInitPictureModule(W(dir / "bad.pack").c_str()), 0);
}

TEST_F(PictureModule, TheProgramsOwnPackAnswersWhenThereIsNoModule) {
    std::string name = fs::read_symlink("/proc/self/exe").filename().string();
    WriteBytes(dir / (name + ".pack"), artbank::PicturePack::Build({{42, "PNG", "own"}}));
    // A new module has not searched yet, so it will see the file just written.
    artbank::EndPictureModule();
    std::string bytes;
    EXPECT_EQ(LoadPictureBytes(nullptr, 42, L"PNG", bytes), 1);
    EXPECT_EQ(bytes, "own");
    ASSERT_EQ(ReInitPictureModule(W(PackPath()).c_str()), 1);
    EXPECT_EQ(LoadPictureBytes(nullptr, 42, L"PNG", bytes), 0);  // the module is searched, not the program
}

std::vector<uint32_t> ReadIds(const std::string& path) {
    std::ifstream in(path);
    std::vector<uint32_t> ids;
    std::string line;
    while (std::getline(in, line)) {
        // Text from # on is dropped; the rest of a line may hold several ids, read until a word is
        // no number.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        uint32_t id;
        while (words >> id) ids.push_back(id);
    }
    return ids;
}

TEST(BuiltPicturePack, HoldsEveryPictureTheComponentsName) {
    auto pack = artbank::PicturePack::Open(PackPath());
    ASSERT_TRUE(pack) << PackPath();
    std::vector<uint32_t> required = ReadIds(ARTBANK_REQUIRED_PICTURES);
    // An unreadable or empty list would otherwise let the loop pass without checking anything.
    ASSERT_FALSE(required.empty());
    for (uint32_t id : required) {
        auto png = pack->Find(id, "PNG");
        ASSERT_TRUE(png) << id;
        auto [w, h] = PngSize(*png);
        EXPECT_GT(w, 0u) << id;
        EXPECT_GT(h, 0u) << id;
    }
}

TEST(BuiltPicturePack, EveryListedPictureHasItsListedSize) {
    auto pack = artbank::PicturePack::Open(PackPath());
    ASSERT_TRUE(pack);
    std::ifstream in(ARTBANK_PICTURE_LIST);
    std::string line;
    size_t listed = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        uint32_t id, w, h;
        std::string type;
        // Lines without all four fields, such as blank ones, are passed over and not counted.
        if (!(fields >> id >> type >> w >> h)) continue;
        ++listed;
        auto png = pack->Find(id, type);
        ASSERT_TRUE(png) << id;
        EXPECT_EQ(PictureSize(*png), std::make_pair(w, h)) << id;
    }
    // Catches the opposite error: a picture in the pack that the list does not name.
    EXPECT_EQ(pack->Entries().size(), listed);
}

}  // namespace

namespace {

class PictureImages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(osui::InitUi()); }
    void SetUp() override { artbank::EndPictureModule(); }
    void TearDown() override { artbank::EndPictureModule(); }
};

TEST_F(PictureImages, ImagesHaveThePicturesSize) {
    osui::gfx::Image* image = nullptr;
    // Before any exchange the program is searched, and it carries no pictures.
    EXPECT_EQ(ImageFromIDResource(30754, L"PNG", image), 0);
    EXPECT_EQ(image, nullptr);
    ASSERT_EQ(ReInitPictureModule(W(PackPath()).c_str()), 1);
    ASSERT_EQ(ImageFromIDResource(30754, L"PNG", image), 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 33u);
    EXPECT_EQ(image->GetHeight(), 33u);
    // The caller owns the image. The pointer is reset because a failed call leaves it as it was.
    delete image;
    image = nullptr;
    EXPECT_EQ(ImageFromIDResource(1, L"PNG", image), 0);
    osui::gfx::Bitmap kept(2, 2);
    EXPECT_EQ(LoadImageFromResource(&kept, 70042, L"PNG"), 1);
    EXPECT_EQ(kept.GetWidth(), 2u);  // the image handed in stays as it was
    EXPECT_EQ(LoadImageFromResource(&kept, 1, L"PNG"), 0);
}

TEST_F(PictureImages, BitmapsComeOnlyFromBitmapPictures) {
    wbtesting::TempDir dir;
    std::string png;
    {
        artbank::EndPictureModule();
        ASSERT_EQ(ReInitPictureModule(W(PackPath()).c_str()), 1);
        // The bytes are a copy, so they outlive the exchange below; this picture is 34 by 34.
        ASSERT_EQ(LoadPictureBytes(nullptr, 30780, L"PNG", png), 1);
    }
    // The type name decides what GetPicture finds, not the format of the bytes, so PNG bytes
    // stored under BITMAP load.
    WriteBytes(dir / "skin.pack",
               artbank::PicturePack::Build(
                   {{6002, "BITMAP", png}, {6003, "PNG", png}, {6004, "BITMAP", "not a picture"}}));
    ASSERT_EQ(ReInitPictureModule(W(dir / "skin.pack").c_str()), 1);
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(0x1);
    ASSERT_EQ(GetPicture(bitmap, 6002), 1);
    BITMAP info{};
    ASSERT_NE(GetObjectW(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 34);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(bitmap);
    // The variable still holds the deleted bitmap's handle here, so the null checked next proves
    // that a failed call clears it.
    EXPECT_EQ(GetPicture(bitmap, 6003), 0);  // a PNG picture is not a bitmap
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_EQ(GetPicture(bitmap, 6004), 0);  // bytes that do not decode
}

}  // namespace
