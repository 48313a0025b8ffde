/*
 * Tests LoadServiceFromDll against stub libraries, judging it by its return value, its out
 * parameters and the load and unload lines the stubs write to the trace. The fixture collects
 * those lines through a capture hook, and Use picks the folder of stubs for a test. One test
 * covers success, a table covers the failures, and the last checks the entry lookup itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linkport/ServiceLoader.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"
#include "tracebook/Tracebook.h"

namespace {

// Uses the platform's stub service libraries (bin/stubs/<scenario>/); their load and unload show as
// tracebook lines of module "stub".
class ServiceLoader : public ::testing::Test {
protected:
    void SetUp() override {
        tracebook::SetCaptureHook([this](const LogRecord& r) {
            if (r.module == "stub") lines.push_back(r.text);
        });
    }
    void TearDown() override {
        // The hook holds this fixture's address and appends to its lines, so it must go before the
        // fixture does.
        tracebook::SetCaptureHook({});
        os::SetLibraryFolderForTests({});
    }
    void Use(const std::string& scenario) { os::SetLibraryFolderForTests(os::ProgramFolder() + "/stubs/" + scenario); }
    std::vector<std::string> lines;
};

// Marker values that are only compared, not dereferenced; finding them unchanged proves that a
// failed load wrote nothing to the out parameters.
HMODULE const kUntouchedModule = reinterpret_cast<HMODULE>(0x1234);
IKernelService* const kUntouchedService = reinterpret_cast<IKernelService*>(0x5678);

}  // namespace

TEST_F(ServiceLoader, MakesTheObjectAndHandsOutTheLibrary) {
    Use("all");
    HMODULE module = nullptr;
    IKernelService* service = nullptr;
    ASSERT_EQ(Util::Func::LoadServiceFromDll(L"hubcore.dll", L"CKernelCenter", &module, &service), 1);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(service, nullptr);
    // The object's code lives in the library, so it is released before the library is freed; the
    // expected lines check that order.
    service->Release();
    os::FreeLibraryHandle(module);
    EXPECT_EQ(lines, (std::vector<std::string>{"Release 513 service", "Unload 513"}));
}

struct FailureCase {
    const char* scenario;
    const wchar_t* library;
    const wchar_t* className;
    bool unloads;  // the library was loaded and is gone again
};

class ServiceLoaderFailures : public ServiceLoader, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ServiceLoaderFailures, ReturnZeroAndLeaveTheOutValues) {
    const FailureCase& c = GetParam();
    Use(c.scenario);
    HMODULE module = kUntouchedModule;
    IKernelService* service = kUntouchedService;
    EXPECT_EQ(Util::Func::LoadServiceFromDll(c.library, c.className, &module, &service), 0);
    EXPECT_EQ(module, kUntouchedModule);
    EXPECT_EQ(service, kUntouchedService);
    if (c.unloads) {
        ASSERT_EQ(lines.size(), 1u);
        // Only the beginning is compared, since the number behind it differs from library to
        // library.
        EXPECT_EQ(lines[0].rfind("Unload ", 0), 0u);
    } else {
        EXPECT_TRUE(lines.empty());
    }
}

// The throwing factory expects no unload line because the loader keeps that library loaded. The
// two rows before it load a library but get no object, so it is freed again.
INSTANTIATE_TEST_SUITE_P(
    Table, ServiceLoaderFailures,
    ::testing::Values(FailureCase{"all", nullptr, L"CGraphicFactory", false},
                      FailureCase{"all", L"nosuchlib.dll", L"CGraphicFactory", false},
                      FailureCase{"all", L"../all/pagemodel.dll", L"CGraphicFactory", false},
                      FailureCase{"all", L"pagemodel.dll", L"CNoSuchClass", true},
                      FailureCase{"broken", L"pagemodel.dll", L"CGraphicFactory", true},  // refuses
                      FailureCase{"broken", L"docvault.dll", L"CDataMgr", true},          // no factory
                      FailureCase{"broken", L"hubcore.dll", L"CKernelCenter", false}),    // throws
    [](const ::testing::TestParamInfo<FailureCase>& info) {
        // Yields names such as "all0" and "broken4"; the index keeps them unique within the suite,
        // as GoogleTest demands.
        return std::string(info.param.scenario) + std::to_string(info.index);
    });

TEST_F(ServiceLoader, FactoryExportOfADependencyIsNotTaken) {
    // The factory-less stub links groundwork, which exports an ordinal table of its own.
    Use("broken");
    HMODULE module = os::LoadLibraryByName(L"docvault.dll");
    ASSERT_NE(module, nullptr);
    // A null here means the lookup stopped at this library and did not take entry 1 from the one
    // it links.
    EXPECT_EQ(os::GetEntryByOrdinal(module, 1), nullptr);
    EXPECT_EQ(os::GetEntryByName(module, "CreateClassInstance"), nullptr);
    os::FreeLibraryHandle(module);
}
