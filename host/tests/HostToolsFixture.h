#pragma once
// The fixture of the host's tool tests: a 1920 x 1080 screen, the platform, the picture and text
// modules, the program folder in a temporary folder, the host's tool runner and its main window; every
// tool stopped at the end. Tests add their own set-up in SetUpTools and TearDownTools.
#include <gtest/gtest.h>

#include "HostToolsWindow.h"
#include "Tools.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

class HostToolsTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(1920, 1080);
        os::SetLibraryFolderForTests("");
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
        ReInitTextModule(1033);
        Util::Path::SetModuleFolderForTests(folder.path().string());
        SetUpTools();
        tools = std::make_unique<Tools>();
        host = std::make_unique<HostToolsWindow>(*tools);
        AfterHostMade();
    }
    void TearDown() override {
        BeforeStop();
        tools->StopAll();
        RunUntilIdle();
        host.reset();
        tools.reset();
        TearDownTools();
        Util::Path::SetModuleFolderForTests("");
        artbank::EndPictureModule();
        Util::Kernel::ExitPlatform();
        UiTest::TearDown();
    }
    virtual void SetUpTools() {}
    virtual void AfterHostMade() {}
    virtual void BeforeStop() {}
    virtual void TearDownTools() {}

    wbtesting::TempDir folder;
    std::unique_ptr<Tools> tools;
    std::unique_ptr<HostToolsWindow> host;
};
