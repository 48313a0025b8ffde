// The platform, started from the real program folder, loads this library as service 3.
#include "TestSupport.h"
#include "groundwork/Kernel.h"
#include "oscore/Library.h"

namespace {

TEST(PlatformLoad, InitPlatformLoadsTheObjectFactoryAsService3) {
    os::SetLibraryFolderForTests("");
    Util::Kernel::InitPlatform();
    IKernelService* service = nullptr;
    // A failed lookup returns a nonzero code, and ASSERT_EQ then ends the test before the cast and
    // Create below can work on a null service.
    ASSERT_EQ(Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service), 0);
    auto* factory = static_cast<IGraphicFactory*>(service);
    IGraphicObject* group = factory->Create(L"", L"group");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->IsType(L"group"), 1);
    group->Release();
    IGraphicObject* background = factory->Create(L"graphicpagebg", L"");
    ASSERT_NE(background, nullptr);
    background->Release();
    // Both objects are released before the platform ends, and afterwards the same lookup must
    // report an error.
    EXPECT_EQ(Util::Kernel::ExitPlatform(), 1);
    service = nullptr;
    EXPECT_NE(Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service), 0);
}

}  // namespace
