#include <gtest/gtest.h>

#include <fstream>

#include "oscore/Files.h"
#include "wbtesting/TempDir.h"

namespace {

class StoredPath : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "Images" / "Sub");
        std::filesystem::create_directories(dir.path() / "media");
        std::ofstream(dir.path() / "Images" / "Photo.PNG") << "x";
        std::ofstream(dir.path() / "media" / "a.wav") << "x";
        std::ofstream(dir.path() / "media" / "A.WAV") << "x";
        std::ofstream(dir.path() / "readme.txt") << "x";
        std::ofstream(dir.path() / "media" / "\xE2\x84\xAA.ogg") << "x";  // U+212A KELVIN SIGN, folded to "k"
    }
    std::string Base() const { return dir.str(); }
    wbtesting::TempDir dir;
};

TEST_F(StoredPath, ComponentsResolveAgainstWhatExists) {
    struct Case {
        std::wstring stored;
        std::string expected;  // below the base
    };
    const Case cases[] = {
        {L"images\\photo.png", "/Images/Photo.PNG"},  // existing entries win, whatever the stored case
        {L"IMAGES\\SUB", "/Images/Sub"},
        {L"Images/Photo.PNG", "/Images/Photo.PNG"},  // forward slashes too
        {L"media\\a.wav", "/media/a.wav"},           // the exact spelling wins over another match
        {L"media\\A.WAV", "/media/A.WAV"},
        {L"MEDIA\\a.Wav", "/media/A.WAV"},                 // several matches: the first in name order
        {L"images\\New\\Pic.png", "/Images/New/Pic.png"},  // new components keep their stored spelling
        {L"NewFolder\\x.png", "/NewFolder/x.png"},
        {L"images\\\\photo.png", "/Images/Photo.PNG"},  // empty and "." components are skipped
        {L".\\readme.TXT", "/readme.txt"},
        {L"readme.txt\\inner", "/readme.txt/inner"},
        {L"media\\k.ogg", "/media/\xE2\x84\xAA.ogg"},  // an ASCII name matches a name that is not
        {L"media\\K.OGG", "/media/\xE2\x84\xAA.ogg"},
        {L"media\\b.wav", "/media/b.wav"},  // no match among ASCII names: the stored spelling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored.begin(), c.stored.end()));
        EXPECT_EQ(os::ResolveStoredPath(Base(), c.stored), Base() + c.expected);
    }
}

TEST_F(StoredPath, FormsThatCouldLeaveTheBaseAreRefused) {
    const std::wstring refused[] = {
        L"",
        L"\\Windows\\system.ini",
        L"/etc/passwd",
        L"\\\\server\\share\\a.png",
        L"C:\\a.png",
        L"c:a.png",
        L"images\\..\\..\\a.png",
        L"..",
        L"images\\..",
        L"a:b.png",
        std::wstring(L"images\\a\0.png", 14),
        L"\\",
        L".",
    };
    for (const std::wstring& stored : refused) {
        SCOPED_TRACE(std::string(stored.begin(), stored.end()));
        EXPECT_EQ(os::ResolveStoredPath(Base(), stored), "");
    }
    EXPECT_EQ(os::ResolveStoredPath(Base(), std::string_view("a\0b", 3)), "");
    EXPECT_EQ(os::ResolveStoredPath("", std::wstring_view(L"a.png")), "");
}

TEST_F(StoredPath, Utf8FormMatchesNonAsciiNames) {
    std::filesystem::create_directories(dir.path() / "Über");
    EXPECT_EQ(os::ResolveStoredPath(Base(), std::string_view("über\\Bild.png")), Base() + "/Über/Bild.png");
    EXPECT_EQ(os::ResolveStoredPath(Base(), std::string_view("\xB0\xD7.png")), "");  // not UTF-8
}

}  // namespace
