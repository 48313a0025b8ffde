/*
 * Checks where the known folders end up for given environment variables, and that the folders are
 * created on lookup. Each test points HOME, TMPDIR or the XDG variables into a temporary folder
 * through a guard object that restores them at the end. The lookups must read the environment anew
 * on each call, since the tests change variables between calls and expect new answers. The last
 * test covers folders that must be private, where an unsuitable one leads to a fallback or to an
 * empty path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "oscore/KnownFolders.h"
#include "wbtesting/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
public:
    // An empty optional means the variable did not exist before, so it is removed again. Setting
    // it to "" would leave it defined.
    ~Environment() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const char* value) {
        // Only the first change of a name saves the old value. A second call would otherwise store
        // the test's own value and restore that.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            // The text is copied because the pointer from getenv may no longer hold after setenv.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value removes the variable.
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Follows links, and keeps only the read, write and enter bits.
fs::perms PermsOf(const std::string& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

TEST(KnownFolders, XdgVariablesAndTheirFallbacks) {
    wbtesting::TempDir dir;
    Environment env;
    // Not created here, so the lookups have to make it along with the folders below it.
    const std::string home = (dir / "home").string();
    env.Set("HOME", home.c_str());
    struct Case {
        os::KnownFolder folder;
        const char* variable;
        std::string fallback;
    };
    const Case cases[] = {
        {os::KnownFolder::AppData, "XDG_DATA_HOME", home + "/.local/share"},
        {os::KnownFolder::Config, "XDG_CONFIG_HOME", home + "/.config"},
        {os::KnownFolder::State, "XDG_STATE_HOME", home + "/.local/state"},
        {os::KnownFolder::Cache, "XDG_CACHE_HOME", home + "/.cache"},
        {os::KnownFolder::Documents, "XDG_DOCUMENTS_DIR", home + "/Documents"},
    };
    // Each round leaves its variable unset. The Documents case comes after Config and relies on
    // that: with no user-dirs.dirs under the home's .config, it falls back to plain "Documents".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        const std::string set = (dir / c.variable).string();
        env.Set(c.variable, set.c_str());
        EXPECT_EQ(os::KnownFolderPath(c.folder), set);
        EXPECT_TRUE(fs::is_directory(set));    // created on demand
        env.Set(c.variable, "relative/path");  // not absolute: ignored
        EXPECT_EQ(os::KnownFolderPath(c.folder), c.fallback);
        env.Set(c.variable, nullptr);
        EXPECT_EQ(os::KnownFolderPath(c.folder), c.fallback);
        EXPECT_TRUE(fs::is_directory(c.fallback));
    }
    // Made by the Config lookup above with mode 0700, not by the test.
    EXPECT_EQ(PermsOf(home + "/.config"), fs::perms::owner_all);
    EXPECT_EQ(os::SuiteFolder(os::KnownFolder::Config), home + "/.config/whiteboard");
}

TEST(KnownFolders, DocumentsFromTheUserDirsFile) {
    wbtesting::TempDir dir;
    Environment env;
    env.Set("HOME", dir.str().c_str());
    // A set variable wins over the file, so it has to be out of the way.
    env.Set("XDG_DOCUMENTS_DIR", nullptr);
    env.Set("XDG_CONFIG_HOME", (dir / "cfg").c_str());
    fs::create_directories(dir / "cfg");
    // The comment and the Desktop line have to be skipped. "Dokumente" differs from the built-in
    // "Documents", so a match proves that the file was read and its $HOME replaced.
    std::ofstream(dir / "cfg" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                  << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                  << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(os::KnownFolderPath(os::KnownFolder::Documents), dir.str() + "/Dokumente");
}

TEST(KnownFolders, TempAndRuntimeArePrivateToTheUser) {
    wbtesting::TempDir dir;
    Environment env;
    env.Set("TMPDIR", dir.str().c_str());
    // The user id in the folder name keeps users who share one temporary folder apart.
    const std::string uid = std::to_string(geteuid());
    EXPECT_EQ(os::KnownFolderPath(os::KnownFolder::Temp), dir.str() + "/whiteboard-" + uid);
    EXPECT_EQ(PermsOf(dir.str() + "/whiteboard-" + uid), fs::perms::owner_all);

    const std::string runtime = (dir / "run").string();
    fs::create_directories(runtime);
    // Sets 0700 outright, as the umask may have left the new folder open to others, and such a
    // folder is not accepted.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    env.Set("XDG_RUNTIME_DIR", runtime.c_str());
    EXPECT_EQ(os::KnownFolderPath(os::KnownFolder::Runtime), runtime);

    const std::string fallback = dir.str() + "/whiteboard-runtime-" + uid;
    fs::permissions(runtime, fs::perms::all, fs::perm_options::replace);  // open to others: not used
    EXPECT_EQ(os::KnownFolderPath(os::KnownFolder::Runtime), fallback);
    env.Set("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(os::KnownFolderPath(os::KnownFolder::Runtime), fallback);
    EXPECT_EQ(PermsOf(fallback), fs::perms::owner_all);

    // A fallback that somebody prepared as a link or opened to others is refused, never used.
    fs::remove(fallback);
    // The earlier fallback was removed first, which works only while it is empty. The link now
    // takes its place under the expected name.
    fs::create_directory_symlink(runtime, fallback);
    EXPECT_EQ(os::KnownFolderPath(os::KnownFolder::Runtime), "");
    // Takes away the link itself; the folder it points to stays.
    fs::remove(fallback);
    fs::create_directory(fallback);
    fs::permissions(fallback, fs::perms::all, fs::perm_options::replace);
    EXPECT_EQ(os::KnownFolderPath(os::KnownFolder::Runtime), "");
}

}  // namespace
