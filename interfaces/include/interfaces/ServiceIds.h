/*
 * Fixes the numeric ids by which the shared services are told apart.
 */
#pragma once
#include <cstdint>

enum ServiceId : uint32_t {
    SERVICE_GRAPHIC_FACTORY = 3,
    SERVICE_COMMAND_FACTORY = 4,
    SERVICE_DATA_MGR = 5,
    SERVICE_FLASH_PLAYER = 16,
    SERVICE_KERNEL_CENTER = 0x201,
};
