#pragma once
// Window-message numbers that components send to the host's main window or to each other's windows,
// and the command codes carried by WM_HOST_COMMAND. wParam/lParam are pointer-sized (WPARAM/LPARAM).
#include <cstdint>

inline constexpr uint32_t WM_USER_BASE = 0x0400;  // the first user message number

enum HostMessage : uint32_t {
    // To the host's main window.
    WM_HOST_COMMAND = WM_USER_BASE + 500,  // 1524: wParam a HostCommandCode, lParam its argument
    WM_HOST_VIEW_TOGGLE = 1725,  // wParam the new view-toggle flag; sent to the active view's window
    WM_HOST_TOOL_RUN = 1824,     // sent at the end of a tool run
    WM_HOST_IRS_MODE = 1926,     // wParam the response mode, lParam 0 entered / 1 closed
    WM_HOST_IRS_KEY = 1927,
    // The window layer's WM_COMMAND, posted to the host window: wParam one of the host's own command
    // ids (HOST_RUN_QUESTION_EDITED), lParam 0.
    WM_HOST_RUN_COMMAND = 0x0111,
    WM_HANDWRITING_PANEL = 1975,
    WM_OBJECT_MENU_COMMAND = 1977,  // wParam the button id, lParam the object id (or the toggle state)
    WM_OBJECT_MENU_KEY = 1326,
    WM_PAGE_BG_BUTTON = 1994,  // wParam the button zone (1 or 2), posted
    WM_VIDEO_FRAME = 0x9006,   // 36870: wParam 1, lParam a VideoFrameInfo* owned by the video object

    // To the windows that own the controls.
    WM_BUTTON_CLICKED = 1124,       // lParam the control id
    WM_BUTTON_DRAW_REQUEST = 1224,  // lParam the control id: a parent that paints its buttons draws it
    WM_BUTTON_DRAG = 1225,
    WM_BUTTON_PRESSED = 1226,
    WM_BUTTON_RELEASED = 1227,
    WM_BUTTON_STATE_CHANGED = 1229,
    WM_MOUSEHOOK_LBUTTONDOWN = 1925,  // posted by the mouse hook to its notify window
    WM_HANDWRITING_SYMBOL = 2102,
    WM_SLIDER_MOVING = 10449,
    WM_SLIDER_MOVED = 10450,
    WM_CHART_ADD_VALUE = 2024,  // wParam a heap ChartValueNotice the receiver frees, lParam the delta

    // To another program's window (titled "Hostwarden"): one per received network message.
    WM_SERVER_NOTICE = 1124,
};

// First parameter of WM_HOST_COMMAND.
enum HostCommandCode : uint32_t {
    HOST_CMD_FILE_OPENED_OUTSIDE = 1528,
    HOST_CMD_OPEN_DOCUMENT = 1929,  // lParam a path the host frees
    HOST_CMD_PAGE_SHOWN = 1930,
    HOST_RUN_QUESTION_EDITED = 41803,  // WM_HOST_RUN_COMMAND: the question editor closed
    HOST_CMD_SKETCHDOCK_DONE = 1984,  // lParam the saved board's document path, 0 for a stored board
    HOST_CMD_TOOL_OPENED = 2112,      // lParam 0
    HOST_CMD_TOOL_CLOSED = 36011,     // lParam the tool id
    HOST_CMD_VIDEO_FULL_SCREEN = 36003,
    HOST_CMD_OVERLAY_CLOSED = 36004,  // lParam 3 shade, 4 spotlight, 20 video player
    HOST_CMD_SLIDESHOW_END = 41016,
    HOST_CMD_SLIDESHOW_RETURN = 41018,
    // Close requests from a tool's own close button or menu (lParam 0).
    HOST_CMD_CLOSE_SHADE = 21003,
    HOST_CMD_CLOSE_SPOTLIGHT = 21005,
    HOST_CMD_CLOSE_RECORDER = 21006,
    HOST_CMD_CLOCK_CLOSE = 21007,
    HOST_CMD_COMPASSES_CLOSE = 21008,
    HOST_CMD_CALCULATOR_CLOSE = 21010,
    HOST_CMD_RULER_CLOSE = 21011,
    HOST_CMD_CLOSE_ISOSCELES_SET_SQUARE = 21012,
    HOST_CMD_CLOSE_RIGHT_SET_SQUARE = 21013,
    HOST_CMD_CLOSE_PROTRACTOR = 21014,
    HOST_CMD_MAGNIFIER_CLOSE = 21018,
};
