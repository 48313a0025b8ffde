#pragma once
#include <array>
#include <cstdint>

// Event channels of the bus. Event numbers that can carry a pointer are pointer-sized.
enum EventChannel : uint32_t {
    EVENT_HOST_REQUEST = 0x1000,
    EVENT_PROGRESS = 0x1007,
    EVENT_HOST_2000 = 0x2000,
    EVENT_DOCUMENT = 0x3000,
    EVENT_HOST_4000 = 0x4000,
    EVENT_MEDIA_WINDOW = 0x5000,
    EVENT_FLOAT_WINDOW = 0x6000,
    EVENT_VIDEO_PROGRESS = 0x6010,
    EVENT_REPLAY = 0x7000,
    EVENT_TOOL_VISIBILITY = 0x8000,
    EVENT_VIDEO_CAPTURE = 0x9000,
    EVENT_OBJECT_MENU = 0xA000,
    EVENT_PAGE_FRONT = 0xA001,
    EVENT_EDIT_STATE = 0xB000,
};

// The fourteen channels in the order the platform creates them.
inline constexpr std::array<uint32_t, 14> kEventChannelsInCreationOrder = {
    EVENT_HOST_2000,       EVENT_DOCUMENT,      EVENT_HOST_REQUEST, EVENT_HOST_4000, EVENT_FLOAT_WINDOW,
    EVENT_PROGRESS,        EVENT_MEDIA_WINDOW,  EVENT_REPLAY,       EVENT_TOOL_VISIBILITY,
    EVENT_VIDEO_CAPTURE,   EVENT_OBJECT_MENU,   EVENT_EDIT_STATE,   EVENT_PAGE_FRONT,
    EVENT_VIDEO_PROGRESS};

// Page events on EVENT_DOCUMENT; the second number is the page id or index.
enum PageEvent : uint32_t {
    PAGE_EVENT_SET = 0x201,
    PAGE_EVENT_REMOVED = 0x202,
    PAGE_EVENT_LOADED = 0x204,
    PAGE_EVENT_MOVED = 0x205,
    PAGE_EVENT_CHANGED = 0x208,
};

// Teaching-tool visibility on EVENT_TOOL_VISIBILITY.
enum ToolVisibilityEvent : uint32_t {
    TOOL_EVENT_HIDE = 0x8001,
    TOOL_EVENT_SHOW = 0x8002,
};
