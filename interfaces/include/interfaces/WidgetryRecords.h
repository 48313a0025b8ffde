#pragma once
// Records the board engine hands to the shared controls and gets back from them: the object menu's
// show request (on EVENT_OBJECT_MENU) and the gesture step (on EVENT_HOST_REQUEST).
#include <cstdint>

class IFocusMgr;

// wParam of a gesture step on EVENT_HOST_REQUEST; lParam is a heap tagGESTUREINFO the receiver frees.
inline constexpr uintptr_t kHostRequestGesture = 21;

// One recognised step of a gesture, made new for each step.
struct tagGESTUREINFO {
    IFocusMgr* key;  // the focus manager the points came with: the gesture's key
    float dx;        // pan, screen pixels
    float dy;
    float scaleX;  // zoom factors, 1 for none
    float scaleY;
    float angle;  // turn, degrees and minutes packed (30.5 degrees is 30.30); 0 for none
    float reserved1;
    float reserved2;
};

// The show request of the object menu: wParam of EVENT_OBJECT_MENU points to it, lParam non-zero.
struct tagOBJECTMENUINFO {
    int32_t x;          // left edge of the menu, screen pixels
    int32_t y;          // top edge
    int32_t kind;       // menu kind 0..7
    int32_t locked;     // non-zero: only Lock/UnLock works
    int32_t grouped;    // non-zero: kind 2 shows UNGroup
    int32_t topState;   // -1 inert, 0 shows Top, other shows Bottom
    int32_t wideScreen; // only its first two bytes are defined (two one-byte conditions)
    int32_t objectId;
};
static_assert(sizeof(tagOBJECTMENUINFO) == 32);

// The object menu's command ids (also its buttons' control ids).
enum ObjectMenuCommand : int32_t {
    OBJECT_MENU_COPY = 51002,
    OBJECT_MENU_CLONE = 51003,
    OBJECT_MENU_TOP = 51004,
    OBJECT_MENU_DELETE = 51005,
    OBJECT_MENU_LOCK = 51006,
    OBJECT_MENU_MIRROR = 51007,
    OBJECT_MENU_LINK = 51008,
    OBJECT_MENU_SAVE = 51009,
    OBJECT_MENU_GROUP = 51010,
    OBJECT_MENU_MAN_READ = 51011,
    OBJECT_MENU_WOMAN_READ = 51012,
    OBJECT_MENU_TRANSLATE = 51013,
    OBJECT_MENU_OPEN = 51014,
    OBJECT_MENU_LINK_ALT = 51015,
};
