// The in-process tests name their shared memory and semaphores apart (a prefix of this process), so that
// they never meet the block of a program a program test starts with the real names while ctest runs the
// tests side by side: a form's "no frame" state written into that block failed the program's check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "PrivateObjectNames.h"
#include "oscore/SharedMemory.h"

namespace quorvel::testing_support {

void UsePrivateObjectNames() {
    os::SetObjectNamePrefixForTests("app" + std::to_string(getpid()) + "-");
}

}  // namespace quorvel::testing_support

namespace {

class PrivateObjectNames : public ::testing::Environment {
public:
    void SetUp() override { quorvel::testing_support::UsePrivateObjectNames(); }
    void TearDown() override { os::SetObjectNamePrefixForTests(""); }
};

[[maybe_unused]] const auto* const kNames = ::testing::AddGlobalTestEnvironment(new PrivateObjectNames);

}  // namespace
