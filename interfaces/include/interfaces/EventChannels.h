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
    EVENT_HOST_2000,   EVENT_DOCUMENT,     EVENT_HOST_REQUEST, EVENT_HOST_4000,       EVENT_FLOAT_WINDOW,
    EVENT_PROGRESS,    EVENT_MEDIA_WINDOW, EVENT_REPLAY,       EVENT_TOOL_VISIBILITY, EVENT_VIDEO_CAPTURE,
    EVENT_OBJECT_MENU, EVENT_EDIT_STATE,   EVENT_PAGE_FRONT,   EVENT_VIDEO_PROGRESS};

// Page events on EVENT_DOCUMENT; the second number is the page id or index.
enum PageEvent : uint32_t {
    PAGE_EVENT_SET = 0x201,
    PAGE_EVENT_REMOVED = 0x202,
    PAGE_EVENT_LOADED = 0x204,
    PAGE_EVENT_MOVED = 0x205,
    PAGE_EVENT_CURRENT = 0x206,  // lParam the index of the page that became current
    PAGE_EVENT_CHANGED = 0x208,
    // After an open: the page at that index could not be read. It is shown blank and a save writes its
    // files back as they were.
    PAGE_EVENT_UNREADABLE = 0x20C,
    // During a save that fails for it: an object names a file the document does not hold. lParam a
    // `const wchar_t*`, valid during the notice, naming the page, the object and the file.
    PAGE_EVENT_FILE_MISSING = 0x20D,
    // Requests to the media-control registry of the shared controls.
    PAGE_EVENT_CLOSE_VIDEO = 0x212,          // lParam: high word the page key, low word the control id
    PAGE_EVENT_CLOSE_FLASH = 0x213,          // as PAGE_EVENT_CLOSE_VIDEO
    PAGE_EVENT_CLOSE_PAGE_MEDIA = 0x214,     // lParam the page key
    PAGE_EVENT_CLOSE_MEDIA_IN_RECT = 0x215,  // lParam a RECT* valid during the call
};

// Replay notices on EVENT_REPLAY and EVENT_HOST_REQUEST.
enum ReplayEvent : uint32_t {
    REPLAY_EVENT_STARTED = 0x301,  // also raised by a stop request
    REPLAY_EVENT_STEP = 0x302,     // after each replayed command in step mode, and when a replay finishes
    REPLAY_EVENT_SKIPPED = 0x306,  // on EVENT_HOST_REQUEST: a skipped replay has ended
};

// wParam of EVENT_PROGRESS.
enum ProgressEvent : uint32_t {
    PROGRESS_EVENT_STEP = 2,    // one step done, lParam 0
    PROGRESS_EVENT_TASK = 3,    // lParam the task code
    PROGRESS_EVENT_PACKED = 5,  // lParam a packed value
};

// Teaching-tool visibility on EVENT_TOOL_VISIBILITY.
enum ToolVisibilityEvent : uint32_t {
    TOOL_EVENT_HIDE = 0x8001,
    TOOL_EVENT_SHOW = 0x8002,
};
