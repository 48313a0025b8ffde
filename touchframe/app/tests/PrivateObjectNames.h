#pragma once
// The names this process's tests give their shared memory and semaphores (see PrivateObjectNames.cpp).

namespace quorvel::testing_support {

// Back to this process's own names, after a test that used the real ones.
void UsePrivateObjectNames();

}  // namespace quorvel::testing_support
