#pragma once
// A test that starts the real platform from the program folder: the data manager, the object factory
// and the board engine, as the host has them; the application's data folder goes at the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Property.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "oscore/Text.h"

namespace doctest_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // New pages take the program-wide background colour, which a test's coloured page leaves behind.
        Util::Property::SetBgColor(Util::Property::Color{0xFFFFFFFF});
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        dm = static_cast<IDocvault*>(Service(SERVICE_DATA_MGR));
        factory = static_cast<IGraphicFactory*>(Service(SERVICE_GRAPHIC_FACTORY));
        engine = static_cast<IKernelCenter*>(Service(SERVICE_KERNEL_CENTER));
        ASSERT_TRUE(dm && factory && engine);
    }
    void TearDown() override {
        if (engine) engine->SetCurPage(nullptr, nullptr, nullptr, nullptr);
        Util::Kernel::ExitPlatform();
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(os::ToUtf8(QuorvelUtil::FS::GetAppDataPath())), ec);
    }
    static IKernelService* Service(ULONG id) {
        IKernelService* service = nullptr;
        return Util::Kernel::GetService(id, &service) == 0 ? service : nullptr;
    }

    IDocvault* dm = nullptr;
    IGraphicFactory* factory = nullptr;
    IKernelCenter* engine = nullptr;
};

}  // namespace doctest_support
