// The video player through the reference host: a clip made at test time plays in the player, is paused,
// sought and its screenshot goes onto the page, which is saved with the clip and the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "HostScreens.h"
#include "groundwork/Zip.h"
#include "oscore/Text.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"

namespace {

// The host's own data (the video's snapshots) goes into `folder` while one lives.
struct DataFolder {
    explicit DataFolder(const std::filesystem::path& folder) {
        if (const char* old = std::getenv("XDG_DATA_HOME")) saved = old;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~DataFolder() {
        if (saved.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", saved.c_str(), 1);
    }
    std::string saved;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A little-endian 32-bit value of a file's bytes.
int32_t Int32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return int32_t(v);
}

// The player of 1011 x 641 at the screen's origin (a 1920 x 1080 screen): its toolbar buttons' centres.
constexpr const char* kPause = "click 30 616\n";
constexpr const char* kSeekTo08 = "click 550 616\n";  // the bar from x 190, 450 long
constexpr const char* kScreenshot = "click 936 616\n";

}  // namespace

TEST(HostPlayer, AClipPlaysInThePlayerPausesSeeksAndItsScreenshotIsSavedOnThePage) {
    wbtesting::TempDir temp;
    DataFolder data(temp / "data");
    const std::filesystem::path clip = wbtesting::MakeVideoClip(temp / "clip.mp4", 320, 240, 2.0);
    ASSERT_TRUE(std::filesystem::exists(clip));
    const std::filesystem::path document = temp / "player.wbd";
    const std::string script = "screen 1920 1080\ntool 20\nmedia " + clip.string() + "\nplaymedia\nvideoat 0.3\n" +
                               kPause + kSeekTo08 + kScreenshot + "save " + document.string() + "\n";
    ASSERT_EQ(RunHost({}, script, temp / "player.txt"), 0u) << "every line succeeds and the host ends";

    const std::filesystem::path unpacked = temp / "unpacked";
    ASSERT_EQ(KxZipExtract(os::FromUtf8(document.string()).c_str(), os::FromUtf8(unpacked.string()).c_str()), 1);
    const std::string page = ReadAll(unpacked / "page0.svg");
    EXPECT_NE(page.find("class=\"video\""), std::string::npos) << page;
    EXPECT_NE(page.find("xlink:href=\"avmedia/clip.mp4\""), std::string::npos) << page;
    EXPECT_TRUE(std::filesystem::exists(unpacked / "avmedia" / "clip.mp4")) << "the clip goes with the document";

    std::smatch image;
    ASSERT_TRUE(std::regex_search(page, image,
                                  std::regex("<image class=\"image\"[^>]* x=\"(-?\\d+)\" y=\"(-?\\d+)\" width=\"(\\d+)\" "
                                             "height=\"(\\d+)\"[^>]*xlink:href=\"Images\\\\([^\"]+)\"")))
        << "the screenshot is a picture of the page: " << page;
    const int x = std::stoi(image[1]), y = std::stoi(image[2]), width = std::stoi(image[3]),
              height = std::stoi(image[4]);
    EXPECT_EQ(x + width / 2, 200) << "centred on the player's place for screenshots";
    EXPECT_EQ(y + height / 2, 200);
    const std::string picture = ReadAll(unpacked / "Images" / image[5].str());
    ASSERT_GT(picture.size(), 54u) << "the snapshot goes with the document";
    EXPECT_EQ(picture.substr(0, 2), "BM");
    EXPECT_EQ(Int32At(picture, 18), width) << "the picture is the snapshot's size";
    EXPECT_EQ(std::abs(Int32At(picture, 22)), height);
    const size_t pixels = size_t(Int32At(picture, 10));
    ASSERT_LT(pixels, picture.size());
    EXPECT_NE(picture.find_first_not_of(picture[pixels], pixels), std::string::npos) << "a frame, not one colour";
}
