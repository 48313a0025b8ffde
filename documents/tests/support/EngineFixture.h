#pragma once
// A test that starts the real platform from the program folder: the data manager, the object factory
// and the board engine, as the host has them; the application's data folder goes at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Property.h"
#include "interfaces/DrawConfig.h"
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
    // An object of the factory's `category` and `type` drawn on `page` with `config` as a pointer draws it:
    // begun at the first point, moved through the others, ended at the last, and added to the page.
    // Null, and a failure, when the factory makes no such object.
    IGraphicObject* Drawn(IDrawPage* page, const wchar_t* category, const wchar_t* type, const tagDrawConfig& config,
                          const std::vector<POINT>& points) {
        IGraphicObject* object = factory->Create(category, type);
        EXPECT_NE(object, nullptr) << os::ToUtf8(type);
        if (!object) return nullptr;
        SIZE size{0, 0};
        page->GetSize(&size);
        object->SetPageRect(0, 0, size.cx, size.cy);
        object->SetDrawConfig(&config);
        object->CreateBegin(float(points.front().x), float(points.front().y));
        for (size_t i = 1; i < points.size(); ++i) object->CreateMove(float(points[i].x), float(points[i].y));
        object->CreateEnd(float(points.back().x), float(points.back().y));
        object->ClearInputId();
        page->AddObject(object, true);
        return object;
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
