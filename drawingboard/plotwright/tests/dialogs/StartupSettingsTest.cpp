// The start-up settings file and its dialog: the read rule, the 12 bytes written on OK, nothing on cancel.
#include <fstream>

#include "dialogs/StartupSettings.h"
#include "dialogs/ValueDialogs.h"
#include "DialogTest.h"
#include "oscore/Files.h"
#include "oscore/KnownFolders.h"

namespace plotwright {
namespace {

// Checks how three start-up switches are read from a small binary file, edited in a dialog and
// written back. Every test works on its own temporary file: store() puts raw bytes there, the
// reader or the dialog is given the path, and stored() fetches the bytes afterwards for an exact
// comparison. Dialog tests queue their callback with then() before opening the dialog, as the
// callback runs while the dialog is up.
class StartupSettings : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        dialogtest::DialogTest::SetUp();
        // The running test's name is part of the path, so tests in this fixture do not see each
        // other's files.
        path = os::KnownFolderPath(os::KnownFolder::Temp) + "/board-config-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an interrupted run may have left. If there is no file the call merely fails,
        // and the result is ignored.
        std::remove(path.c_str());
    }
    void TearDown() override {
        std::remove(path.c_str());
        dialogtest::DialogTest::TearDown();
    }
    // Binary mode keeps the bytes from being altered as line ends. The temporary stream closes at
    // the end of the statement, so the file is complete before anything reads it.
    void store(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
    std::string stored() const { return os::ReadFileBytes(path).value_or("<none>"); }

    std::string path;
};

TEST_F(StartupSettings, FileLivesInTheUsersConfigFolder) {
    EXPECT_EQ(startupSettingsPath(), os::SuiteFolder(os::KnownFolder::Config) + "/config");
}

TEST_F(StartupSettings, AMissingValueRepeatsTheLastOneRead) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        StartupOptions options;
    };
    // The s suffix keeps the zero bytes inside the literals; a plain C string would end at the
    // first one. In the third case the values 0 and 2 are read and the third option repeats the 2,
    // giving false, true, true. Any non-zero value in the table counts as on, including 2 and ff
    // ff ff ff.
    const Case cases[] = {
        {""s, {false, false, false}},
        {"\x01\0\0\0"s, {true, true, true}},
        {"\x00\0\0\0\x02\0\0\0"s, {false, true, true}},
        {"\x01\0\0\0\x00\0\0\0\x00\0\0\0"s, {true, false, false}},
        {"\x00\0\0\0\x00\0\0\0\xff\xff\xff\xff"s, {false, false, true}},
        {"\x01\0\0"s, {false, false, false}},  // a value cut short cannot be read
    };
    for (const Case& c : cases) {
        store(c.bytes);
        EXPECT_EQ(readStartupOptions(path), c.options) << ::testing::PrintToString(c.bytes);
    }
    // With the file gone, reading does not fail but yields default options.
    std::remove(path.c_str());
    EXPECT_EQ(readStartupOptions(path), StartupOptions{});
}

TEST_F(StartupSettings, NoFileOpensAllOffAndOkWritesTwelveBytes) {
    bool anyOn = true;
    then([&](HWND dialog) {
        anyOn = checked(dialog, ids::kOwnStyles) || checked(dialog, ids::kHideAxis) || checked(dialog, ids::kNoFaces);
        click(dialog, ids::kHideAxis);
        return confirm(dialog);
    });
    const auto chosen = editStartupOptions(nullptr, path);
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(anyOn);
    EXPECT_EQ(*chosen, (StartupOptions{false, true, false}));
    // Three four-byte values, low byte first, with only the middle one set. The length 12 is
    // passed because the literal contains zero bytes.
    EXPECT_EQ(stored(), std::string("\0\0\0\0\x01\0\0\0\0\0\0\0", 12));
}

TEST_F(StartupSettings, AFourByteFileHoldingOneOpensAllOn) {
    store(std::string("\x01\0\0\0", 4));
    bool allOn = false;
    then([&](HWND dialog) {
        allOn = checked(dialog, ids::kOwnStyles) && checked(dialog, ids::kHideAxis) && checked(dialog, ids::kNoFaces);
        return confirm(dialog);
    });
    ASSERT_TRUE(editStartupOptions(nullptr, path));
    EXPECT_TRUE(allOn);
    // The file grows from 4 to 12 bytes: the one value that was repeated on reading is now written
    // out for each option.
    EXPECT_EQ(stored(), std::string("\x01\0\0\0\x01\0\0\0\x01\0\0\0", 12));
}

TEST_F(StartupSettings, CancelWritesNothing) {
    store(std::string("\x01\0\0\0", 4));
    then([&](HWND dialog) {
        click(dialog, ids::kOwnStyles);
        click(dialog, IDCANCEL);
        // The click on Cancel already ends the dialog, so the callback has no answer of its own to
        // give.
        return std::nullopt;
    });
    EXPECT_FALSE(editStartupOptions(nullptr, path));
    // The bytes are still the original four, so cancel neither stores the clicked box nor expands
    // the short file.
    EXPECT_EQ(stored(), std::string("\x01\0\0\0", 4));
}

}  // namespace
}  // namespace plotwright
