#pragma once
// The board engine's cached-drawing and replay record, handed to the page objects' DrawToCache, to
// the commands' Replay and to the page's Replay, and the request protocol of a replay.
#include <atomic>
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

// The flags and the speed are written by the user-interface thread and read by the replay thread at its
// next step: they are atomics. The two handles are the engine's own gate, passed back to its wait callback.
struct CachedDrawContext {
    HANDLE pauseMutex;  // the pause gate: closed by the user-interface thread while paused
    HANDLE stepMutex;   // taken around the delay of each step
    HANDLE startEvent;
    std::atomic<int32_t> speed;  // delay of one step in milliseconds (0 to 50)
    HWND window;                 // where the replay is shown
    CViewMemDC* buffer;          // the cached drawing the objects draw into
    std::atomic<int32_t> paused;
    std::atomic<int32_t> finished;  // stop flag: the replay ends before the next step
    std::atomic<int32_t> stepFlag;  // pause after each drawing step
    std::atomic<int32_t> skipFlag;  // nonzero: objects draw nothing
    std::atomic<int32_t> repeat;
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

// What a host asks a replay for (StartReplay, StartFocusReplay).
struct ReplayStartRecord {
    int32_t speed;  // milliseconds per step
    int32_t repeat;
    const int32_t* pageList;  // page-list entries as the host identifies its pages
    int32_t pageCount;
    int32_t flags;  // bit 1: look pages up with code 1 instead of 0
};

// Codes of the host's page callback of a replay.
enum ReplayPageCode : int32_t {
    REPLAY_PAGE_LOOKUP = 0,     // argument: a page-list entry -> the page
    REPLAY_PAGE_LOOKUP_ALT = 1,
    REPLAY_PAGE_ALLOWED = 2,    // page -> nonzero when it may be replayed
    REPLAY_PAGE_DONE = 3,       // page: its replay is over
    REPLAY_PAGE_SCRATCH = 4,    // -> a new scratch page, released by the engine after use
};
using ReplayPageCallback = intptr_t (*)(int32_t code, intptr_t argument, IDrawPage* page);
