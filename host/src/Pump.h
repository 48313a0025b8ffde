#pragma once
// Waiting in a script for what other threads bring (keypads through the polling thread).
#include <chrono>
#include <thread>

#include "osui/Messages.h"

namespace host {

// Pumps until `done` holds or two seconds have passed; whether it held.
template <class Done>
bool PumpUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        osui::PumpUntilIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace host
