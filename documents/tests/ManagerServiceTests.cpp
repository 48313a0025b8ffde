// docvault as the platform loads it: the module factory and service 5 from the program folder.
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "docvault/TestHooks.h"
#include "groundwork/Kernel.h"
#include "oscore/Library.h"

namespace {

// Ordinal 1 and the exported name must lead to the same factory. The caller owns the object
// returned and has to release it.
IKernelService* Make(const wchar_t* name) {
    HMODULE module = os::LoadLibraryByName(L"docvault.dll");
    EXPECT_NE(module, nullptr);
    auto byOrdinal = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module, 1));
    auto byName = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByName(module, "CreateClassInstance"));
    EXPECT_EQ(byOrdinal, byName);
    // A missing entry becomes a null result, so the test reports a failure instead of calling
    // through a null pointer.
    IKernelService* made = byOrdinal ? byOrdinal(name) : nullptr;
    os::FreeLibraryHandle(module);
    return made;
}

}  // namespace

TEST(ManagerService, FactoryKnowsTheDataManagerAndTheFileSystem) {
    EXPECT_EQ(Make(L"CPage"), nullptr);
    // Class names are matched with their exact case, so this spelling of CDataMgr is unknown.
    EXPECT_EQ(Make(L"cdatamgr"), nullptr);
    EXPECT_EQ(Make(nullptr), nullptr);
    IKernelService* files = Make(L"CFileSystem");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->Init(), 0);
    IResFileMgr* res = nullptr;
    // The cast holds because CFileSystem was the class asked for; the resource manager is fetched
    // after Init and not used once the service is released.
    EXPECT_EQ(static_cast<IFileSystem*>(files)->GetResFilesMgr(&res), 0);
    EXPECT_NE(res, nullptr);
    files->Release();
    IKernelService* manager = Make(L"CDataMgr");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Init(), 0);
    manager->Release();
}

TEST(ManagerService, PlatformLoadsDocvaultAsServiceFive) {
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    IKernelService* service = nullptr;
    // The service from GetService is used without calling Init and is not released here. The one
    // from CreateService below, under the same number 5, needs both from its caller.
    ASSERT_EQ(Util::Kernel::GetService(5, &service), 0);
    auto* dm = static_cast<IDocvault*>(service);
    EXPECT_EQ(dm->GetPageCount(), 0);
    // With the library's own page classes a new document has one page, and it is the current one.
    DocvaultSetPagePartsForTests(nullptr);
    IDrawPage* page = dm->NewDocument();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dm->GetPageCount(), 1);
    EXPECT_EQ(dm->GetPage(0), page);
    IKernelService* files = nullptr;
    ASSERT_EQ(Util::Kernel::CreateService(5, &files), 0);
    EXPECT_EQ(files->Init(), 0);
    files->Release();
    // Comes last because dm and page belong to the platform's service and must not be used
    // afterwards.
    Util::Kernel::ExitPlatform();
}
