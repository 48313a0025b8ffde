/*
 * Sends records through the public log calls and checks them in a capture hook and in the day's
 * file. The hooks refer to local variables, so each test removes its hook before those go out of
 * scope.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "tracebook/Tracebook.h"

TEST(Tracebook, RecordsReachTheHookAndTheDatedFile) {
    std::vector<LogRecord> seen;
    tracebook::SetCaptureHook([&](const LogRecord& r) { seen.push_back(r); });
    LogUser("CServiceMgr", "Platform\\ServiceMgr", 42, "Load %s", "pagemodel");
    LogErrorW("FileSystem", "FileSystem", 7, L"路径 missing");
    tracebook::SetCaptureHook({});
    // Logged after the hook is gone: it must reach the file while seen stays at two records.
    LogDebug("after", "x", 1, "not captured");

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].level, LogLevel::User);
    EXPECT_EQ(seen[0].module, "CServiceMgr");
    EXPECT_EQ(seen[0].source, "Platform\\ServiceMgr");
    EXPECT_EQ(seen[0].line, 42);
    EXPECT_EQ(seen[0].text, "Load pagemodel");
    EXPECT_EQ(seen[1].text, "路径 missing");

    std::ifstream in(tracebook::CurrentLogFile());
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("USER CServiceMgr Platform\\ServiceMgr:42 Load pagemodel"), std::string::npos);
    EXPECT_NE(all.str().find("not captured"), std::string::npos);
}

TEST(Tracebook, LongTextsAreKeptWhole) {
    std::string captured;
    tracebook::SetCaptureHook([&](const LogRecord& r) { captured = r.text; });
    // With the added mark the text has 5001 characters, past EmitV's 512-byte buffer, which forces
    // the second formatting.
    std::string big(5000, 'x');
    LogError("m", "s", 1, "%s!", big.c_str());
    tracebook::SetCaptureHook({});
    EXPECT_EQ(captured, big + "!");
}
