#pragma once
// The board engine's cached-drawing and replay record, handed to the page objects' DrawToCache, to
// the commands' Replay and to the page's Replay, and the request protocol of a replay.
#include <cstdint>

#include "interfaces/ObjectLists.h"
#include "oscore/Sync.h"
#include "oscore/WinTypes.h"
#include "osui/Types.h"

class IDrawPage;
class CViewMemDC;  // memory device context of the shared basics (groundwork/ViewMemDC.h)
struct CachedDrawContext;
struct ReplayController;  // the engine's own

// Codes of the replay request callback.
enum ReplayRequest : int32_t {
    REPLAY_INSERT = 0,        // index (-2 on top), object (taken over by the replay page)
    REPLAY_GET_POSITION = 2,  // id -> 0-based position, 0 when absent
    REPLAY_FIND = 3,          // id -> object, stays on the page
    REPLAY_REMOVE = 4,        // id -> object, taken off the page
    REPLAY_REDRAW = 5,        // rect
    REPLAY_GROUP = 6,         // id, members
    REPLAY_UNGROUP = 7,       // id
};

// The argument of a replay request; the requester clears it before use.
struct ReplayItem {
    int32_t id;
    int32_t index;
    IGraphicObject* object;
    IdList* members;
    RECT rect;
};
using ReplayOperation = ReplayItem;

// Blocks while the replay is paused, then waits the given milliseconds.
using ReplayWaitStepFn = void (*)(HANDLE pauseMutex, HANDLE stepMutex, int32_t milliseconds);
// Answers a position or an object (cast to intptr_t) for the request.
using ReplayApplyOperationFn = intptr_t (*)(CachedDrawContext* state, int32_t code, ReplayItem* item);

struct CachedDrawContext {
    HANDLE pauseMutex;  // held by the user-interface thread while paused
    HANDLE stepMutex;   // taken around the delay of each step
    HANDLE startEvent;
    int32_t speed;       // delay of one step in milliseconds (0 to 50)
    HWND window;         // where the replay is shown
    CViewMemDC* buffer;  // the cached drawing the objects draw into
    int32_t paused;
    int32_t finished;  // stop flag: the replay ends before the next step
    int32_t stepFlag;  // pause after each drawing step
    int32_t skipFlag;  // nonzero: objects draw nothing
    int32_t repeat;
    POINT* scrollOffset;  // subtracted from page coordinates when copying to the window
    float zoom;
    ReplayWaitStepFn waitStep;
    ReplayApplyOperationFn applyOperation;
    os::CriticalSection* criticalSection;  // held around every copy to the window
    int32_t* pageList;
    int32_t pageCount;
    ReplayController* controller;
    IDrawPage* targetPage;
    int32_t flags;
};
