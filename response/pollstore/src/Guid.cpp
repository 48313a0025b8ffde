#include "Guid.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

namespace pollstore {

void GetGUID(char* buffer) {
    // Seeded once: reseeding from a clock on every call would repeat keys made in quick succession.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> part(1, 99999);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const unsigned high = part(generator);
    const unsigned low = part(generator);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%05u%05u", (local.tm_year + 1900) % 10000,
                  (local.tm_mon + 1) % 100, local.tm_mday % 100, local.tm_hour % 100, high % 100000,
                  low % 100000);
    std::memcpy(buffer, text, kGuidSize - 1);
    buffer[kGuidSize - 1] = '\0';
}

}  // namespace pollstore
