#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "groundwork/Kernel.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"
#include "tracebook/Tracebook.h"

namespace {

// Starts each test with the platform down and the stub libraries of one scenario as the library
// folder; every tracebook line is captured.
class Platform : public ::testing::Test {
protected:
    void Use(const std::string& scenario) {
        os::SetLibraryFolderForTests(os::ProgramFolder() + "/stubs/" + scenario);
    }
    void SetUp() override {
        tracebook::SetCaptureHook([this](const LogRecord& r) {
            lines.push_back(r.module + "|" + r.text);
            if (r.module == "CServiceMgr") {
                EXPECT_EQ(r.source, "Platform\\ServiceMgr");
                EXPECT_EQ(r.level, LogLevel::User);
            }
        });
    }
    void TearDown() override {
        Util::Kernel::ExitPlatform();
        tracebook::SetCaptureHook({});
        os::SetLibraryFolderForTests({});
    }
    std::vector<std::string> Lines(const std::string& module) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(module + "|", 0) == 0) out.push_back(l.substr(module.size() + 1));
        return out;
    }
    static bool Found(ULONG id) {
        IKernelService* s = nullptr;
        return Util::Kernel::GetService(id, &s) == 0 && s != nullptr;
    }
    std::vector<std::string> lines;
};

struct CountingListener : IEventListener {
    intptr_t OnEventNotify(uintptr_t w, intptr_t l) override {
        calls.push_back({w, l});
        return 0;
    }
    std::vector<std::pair<uintptr_t, intptr_t>> calls;
};

}  // namespace

TEST_F(Platform, LoadsInOrderAndServicesSeeOnlyThoseBefore) {
    Use("all");
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    EXPECT_EQ(Lines("CServiceMgr"),
              (std::vector<std::string>{"Load pagemodel", "Load pagemodel Success", "Load docvault",
                                        "Load docvault Success", "Load hubcore", "Load hubcore Success",
                                        "Load actionmint", "Load actionmint Success"}));
    EXPECT_EQ(Lines("stub"), (std::vector<std::string>{"Init 3 sees 3", "Init 5 sees 3,5",
                                                       "Init 513 sees 3,5,513", "Init 4 sees 3,4,5,513"}));
    for (ULONG id : {3u, 4u, 5u, 0x201u}) EXPECT_TRUE(Found(id)) << id;

    // A second start loads nothing again.
    lines.clear();
    EXPECT_EQ(Util::Kernel::InitPlatform(), 1);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Platform, ExitReleasesByAscendingIdBeforeAnyUnload) {
    Use("all");
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    lines.clear();
    EXPECT_EQ(Util::Kernel::ExitPlatform(), 1);
    EXPECT_EQ(Lines("stub"),
              (std::vector<std::string>{"Release 3 service", "Release 4 service", "Release 5 service",
                                        "Release 513 service", "Unload 3", "Unload 4", "Unload 5",
                                        "Unload 513"}));
    EXPECT_FALSE(Found(3));
    EXPECT_EQ(Util::Kernel::ExitPlatform(), 1);  // nothing left to do

    // The platform starts afresh afterwards.
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    EXPECT_TRUE(Found(0x201));
}

TEST_F(Platform, MissingLibraryIsSkipped) {
    Use("nodocvault");
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    EXPECT_EQ(Lines("CServiceMgr"),
              (std::vector<std::string>{"Load pagemodel", "Load pagemodel Success", "Load docvault",
                                        "Load hubcore", "Load hubcore Success", "Load actionmint",
                                        "Load actionmint Success"}));
    EXPECT_TRUE(Found(3));
    EXPECT_TRUE(Found(0x201));
    EXPECT_TRUE(Found(4));
    IKernelService* s = nullptr;
    EXPECT_EQ(Util::Kernel::GetService(5, &s), 1);
    EXPECT_EQ(s, nullptr);

    // All fourteen channels exist.
    CountingListener listener;
    for (uint32_t channel : kEventChannelsInCreationOrder) Util::Event::ListenEvent(channel, &listener);
    for (uint32_t channel : kEventChannelsInCreationOrder) Util::Event::RaiseEvent(channel, channel, 1);
    ASSERT_EQ(listener.calls.size(), 14u);
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(listener.calls[i].first, kEventChannelsInCreationOrder[i]);
}

TEST_F(Platform, FailingInitStopsTheStartAndCreatesNoChannel) {
    Use("hubfails");
    EXPECT_EQ(Util::Kernel::InitPlatform(), 0);
    EXPECT_EQ(Lines("CServiceMgr"),
              (std::vector<std::string>{"Load pagemodel", "Load pagemodel Success", "Load docvault",
                                        "Load docvault Success", "Load hubcore", "Load hubcore Fail"}));
    EXPECT_TRUE(Found(3));
    EXPECT_TRUE(Found(5));
    EXPECT_TRUE(Found(0x201));
    EXPECT_FALSE(Found(4));
    CountingListener listener;
    Util::Event::ListenEvent(EVENT_DOCUMENT, &listener);
    Util::Event::RaiseEvent(EVENT_DOCUMENT, 1, 2);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(Util::Kernel::InitPlatform(), 1);  // the registry stays up
    EXPECT_FALSE(Found(4));
}

TEST_F(Platform, ThrowingRefusingAndFactorylessLibrariesAreSkipped) {
    Use("broken");  // pagemodel refuses the name, docvault has no factory, hubcore's factory throws
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    EXPECT_EQ(Lines("CServiceMgr"),
              (std::vector<std::string>{"Load pagemodel", "Load docvault", "Load hubcore", "Load actionmint",
                                        "Load actionmint Success"}));
    EXPECT_FALSE(Found(3));
    EXPECT_FALSE(Found(5));
    EXPECT_FALSE(Found(0x201));
    EXPECT_TRUE(Found(4));
}

TEST_F(Platform, CreateServiceMakesUnregisteredObjects) {
    Use("all");
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    IKernelService* fs = reinterpret_cast<IKernelService*>(1);
    ASSERT_EQ(Util::Kernel::CreateService(5, &fs), 0);
    ASSERT_NE(fs, nullptr);
    IKernelService* registered = nullptr;
    Util::Kernel::GetService(5, &registered);
    EXPECT_NE(fs, registered);
    lines.clear();
    fs->Release();
    EXPECT_EQ(Lines("stub"), std::vector<std::string>{"Release 5 filesystem"});

    for (ULONG id : {16u, 7u, 3u}) {
        IKernelService* out = reinterpret_cast<IKernelService*>(1);
        EXPECT_EQ(Util::Kernel::CreateService(id, &out), 1) << id;
        EXPECT_EQ(out, nullptr) << id;
    }
}

TEST_F(Platform, CallsWhileDownDoNothing) {
    IKernelService* preset = reinterpret_cast<IKernelService*>(0x10);
    EXPECT_EQ(Util::Kernel::GetService(3, &preset), 0);  // result follows *out alone
    EXPECT_EQ(preset, reinterpret_cast<IKernelService*>(0x10));
    IKernelService* none = nullptr;
    EXPECT_EQ(Util::Kernel::GetService(3, &none), 1);
    EXPECT_EQ(Util::Kernel::CreateService(5, &none), 1);
    CountingListener listener;
    Util::Event::ListenEvent(EVENT_DOCUMENT, &listener);
    Util::Event::RaiseEvent(EVENT_DOCUMENT, 1, 1);
    Util::Event::UnlistenEvent(EVENT_DOCUMENT, &listener);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(Util::Kernel::ExitPlatform(), 1);
}
