/*
 * Tests a registry-like store of keys and typed values that is kept in one file. Key and value
 * names are matched without regard to letter case but keep the spelling they were first given.
 * Several tests open a second store on the same path, to show that answers come from the file and
 * not just from the memory of the store that wrote them. Missing keys and values, and values of
 * the wrong type, come back as an empty optional, which differs from an empty list or an empty
 * string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "oscore/Files.h"
#include "oscore/KeyStore.h"
#include "oscore/KnownFolders.h"
#include "wbtesting/TempDir.h"

namespace {

using os::RegRoot;

// The members are built in the order written, each from the one before it, and destroyed in
// reverse, so the store is gone before its folder. The "sub" folder does not exist at first; the
// first write has to make it.
class KeyStoreTest : public ::testing::Test {
protected:
    wbtesting::TempDir dir;
    std::string file = (dir / "sub" / "keystore").string();
    os::KeyStore store{file};
};

TEST_F(KeyStoreTest, KeysAndSubkeysInNameOrder) {
    EXPECT_FALSE(store.KeyExists(RegRoot::CurrentUser, L"Software\\Microsoft\\Office"));
    // A missing key gives no value, while an existing key without subkeys gives an empty list, as
    // the check on ClassesRoot below shows.
    EXPECT_EQ(store.SubKeys(RegRoot::CurrentUser, L"Software\\Microsoft\\Office"), std::nullopt);
    // Created out of order on purpose. The expected order ignores case: "alpha" comes before
    // "Common", whereas by character code the capital C would come first.
    for (const wchar_t* version : {L"16.0", L"12.0", L"Common", L"15.0", L"alpha"})
        ASSERT_TRUE(
            store.CreateKey(RegRoot::CurrentUser, std::wstring(L"Software\\Microsoft\\Office\\") + version));
    EXPECT_TRUE(store.KeyExists(RegRoot::CurrentUser, L"software\\MICROSOFT\\office"));
    EXPECT_FALSE(store.KeyExists(RegRoot::LocalMachine, L"Software\\Microsoft\\Office"));
    EXPECT_EQ(store.SubKeys(RegRoot::CurrentUser, L"Software\\Microsoft\\Office"),
              (std::vector<std::wstring>{L"12.0", L"15.0", L"16.0", L"alpha", L"Common"}));
    // Creating the deep path made the keys above it too, so the root now has "Software" as its
    // only child.
    EXPECT_EQ(store.SubKeys(RegRoot::CurrentUser, L""), (std::vector<std::wstring>{L"Software"}));
    EXPECT_EQ(store.SubKeys(RegRoot::ClassesRoot, L""), (std::vector<std::wstring>{}));  // roots always exist
    EXPECT_TRUE(store.CreateKey(RegRoot::CurrentUser, L"SOFTWARE\\microsoft"));  // existing: spelling kept
    EXPECT_EQ(store.SubKeys(RegRoot::CurrentUser, L""), (std::vector<std::wstring>{L"Software"}));

    // The same order from a fresh reader of the file.
    os::KeyStore again(file);
    EXPECT_EQ(again.SubKeys(RegRoot::CurrentUser, L"Software\\Microsoft\\Office"),
              store.SubKeys(RegRoot::CurrentUser, L"Software\\Microsoft\\Office"));
}

TEST_F(KeyStoreTest, DeletingAKeyTakesItsSubkeys) {
    // Setting a value creates the missing keys A, A\B and A\B\C on the way.
    ASSERT_TRUE(store.SetDword(RegRoot::CurrentUser, L"A\\B\\C", L"n", 1));
    ASSERT_TRUE(store.CreateKey(RegRoot::CurrentUser, L"A\\Other"));
    // Found despite the lower case. Its subkey C goes with it, while the sibling "Other" stays.
    EXPECT_TRUE(store.DeleteKey(RegRoot::CurrentUser, L"a\\b"));
    EXPECT_FALSE(store.KeyExists(RegRoot::CurrentUser, L"A\\B\\C"));
    EXPECT_FALSE(store.KeyExists(RegRoot::CurrentUser, L"A\\B"));
    EXPECT_TRUE(store.KeyExists(RegRoot::CurrentUser, L"A\\Other"));
    EXPECT_FALSE(store.DeleteKey(RegRoot::CurrentUser, L"A\\B"));
    EXPECT_FALSE(store.DeleteKey(RegRoot::CurrentUser, L""));  // a root stays
}

TEST_F(KeyStoreTest, ValuesByNameAndType) {
    const std::wstring key = L"Software\\Microsoft\\Office\\Common";
    struct Case {
        std::wstring name;
        bool dword;
        std::wstring text;
        DWORD number;
    };
    // Covers the edges: the unnamed default value, a name outside ASCII, text with line breaks,
    // tab and backslash that must survive the trip through the file, the largest DWORD, and an
    // empty string that must not read as missing.
    const Case cases[] = {
        {L"LastAccessInstall", true, L"", 14}, {L"Path", false, L"C:\\Program Files\\Office", 0},
        {L"", false, L"default value", 0},     {L"多行", false, L"line1\nline2\ttab\\back", 0},
        {L"Max", true, L"", 0xFFFFFFFFu},      {L"Empty", false, L"", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.dword ? store.SetDword(RegRoot::LocalMachine, key, c.name, c.number)
                            : store.SetString(RegRoot::LocalMachine, key, c.name, c.text));
    }
    // Opened after the writes and never written to, so what it returns must come from the file.
    os::KeyStore reread(file);
    for (os::KeyStore* s : {&store, &reread}) {
        for (const Case& c : cases) {
            // Cuts each wide character down to a byte. This only labels failure messages, where
            // the non-ASCII name will look garbled.
            SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
            if (c.dword) {
                EXPECT_EQ(s->GetDword(RegRoot::LocalMachine, key, c.name), c.number);
                EXPECT_EQ(s->GetString(RegRoot::LocalMachine, key, c.name), std::nullopt);  // wrong type
            } else {
                EXPECT_EQ(s->GetString(RegRoot::LocalMachine, key, c.name), c.text);
                EXPECT_EQ(s->GetDword(RegRoot::LocalMachine, key, c.name), std::nullopt);
            }
        }
        const auto values = s->Values(RegRoot::LocalMachine, key);
        ASSERT_TRUE(values);
        ASSERT_EQ(values->size(), std::size(cases));
        for (size_t i = 0; i < values->size(); ++i)
            EXPECT_EQ((*values)[i].name, cases[i].name);  // order of setting
    }
    // The name matches in any letter case, but the same key under another root is a separate one.
    EXPECT_EQ(store.GetDword(RegRoot::LocalMachine, key, L"lastaccessinstall"), 14u);
    EXPECT_EQ(store.GetDword(RegRoot::CurrentUser, key, L"LastAccessInstall"), std::nullopt);
    EXPECT_EQ(store.Values(RegRoot::LocalMachine, L"No\\Such\\Key"), std::nullopt);
}

TEST_F(KeyStoreTest, OverwritingKeepsPlaceAndSpellingAndDeleteRemoves) {
    ASSERT_TRUE(store.SetString(RegRoot::CurrentUser, L"K", L"First", L"1"));
    ASSERT_TRUE(store.SetString(RegRoot::CurrentUser, L"K", L"Second", L"2"));
    // "FIRST" finds the existing "First", so the count stays at 2. The entry keeps its place and
    // spelling, and only its type and data change.
    ASSERT_TRUE(store.SetDword(RegRoot::CurrentUser, L"K", L"FIRST", 7));  // the type may change
    auto values = store.Values(RegRoot::CurrentUser, L"K");
    ASSERT_EQ(values->size(), 2u);
    EXPECT_EQ((*values)[0].name, L"First");
    EXPECT_EQ((*values)[0].type, os::RegType::Dword);
    EXPECT_TRUE(store.DeleteValue(RegRoot::CurrentUser, L"k", L"first"));
    // The value is already gone, and deleting nothing is reported as false.
    EXPECT_FALSE(store.DeleteValue(RegRoot::CurrentUser, L"k", L"first"));
    EXPECT_FALSE(store.DeleteValue(RegRoot::CurrentUser, L"missing", L"x"));
    values = store.Values(RegRoot::CurrentUser, L"K");
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ((*values)[0].name, L"Second");
}

TEST_F(KeyStoreTest, ChangesByAnotherWriterArePickedUp) {
    // Opened before the file exists. Both stores then stay open while they take turns writing, so
    // each has to notice that the file changed since it last looked.
    os::KeyStore other(file);
    ASSERT_TRUE(store.SetDword(RegRoot::CurrentUser, L"Shared", L"n", 1));
    EXPECT_EQ(other.GetDword(RegRoot::CurrentUser, L"Shared", L"n"), 1u);
    ASSERT_TRUE(other.SetDword(RegRoot::CurrentUser, L"Shared", L"n", 2));
    EXPECT_EQ(store.GetDword(RegRoot::CurrentUser, L"Shared", L"n"), 2u);
}

TEST_F(KeyStoreTest, AForeignFileIsKeptAside) {
    std::filesystem::create_directories(dir / "sub");
    std::ofstream(file) << "something else\n";
    // Content the store cannot read counts as an empty store instead of raising an error.
    EXPECT_FALSE(store.KeyExists(RegRoot::CurrentUser, L"Software"));
    ASSERT_TRUE(store.CreateKey(RegRoot::CurrentUser, L"Software"));
    // The old bytes must end up under the side name, since the new key now occupies the original
    // path.
    EXPECT_EQ(os::ReadFileBytes(file + ".unreadable"), "something else\n");
}

TEST(KeyStoreUser, LivesInTheConfigFolder) {
    // The path is compared with the Config lookup rather than a fixed folder, because that lookup
    // follows XDG_CONFIG_HOME and HOME.
    EXPECT_EQ(os::KeyStore::User().File(),
              os::KnownFolderPath(os::KnownFolder::Config) + "/whiteboard/keystore");
    // The file exists only once something was written, so a value is set before the check below.
    ASSERT_TRUE(os::KeyStore::User().SetString(RegRoot::CurrentUser, L"Software\\Whiteboard", L"v", L"x"));
    EXPECT_TRUE(std::filesystem::exists(os::KeyStore::User().File()));
}

}  // namespace
