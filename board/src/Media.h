#pragma once
// The engine's media notices and the live video capture.
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"

// What the engine keeps of the live video capture.
struct VideoCaptureState {
    int32_t objectId = -1;  // of the capture object on its page
    int32_t pageId = -1;    // where the capture was started
    int32_t offsetX = -1, offsetY = -1;
    float zoom = 1.0f;
    HWND view = nullptr;
    int32_t device = 0;  // handed to the capture object's player
    PageBgInfo saved{};  // the background of the page the capture was started on
    int32_t capturePageId = -1;
    bool active = false;
    ~VideoCaptureState() { delete[] saved.path; }
};

namespace hubcore {

// Calls the media control's notice function when one registered.
void NotifyMedia(int32_t code, void* argument);
// The entry handed to media objects when they play (a MediaRegisterFn).
intptr_t MediaRegistrationEntry();
bool StartVideoCapture(KernelHostCallback callback, int32_t pageId, VideoCaptureState& state,
                       IGraphicObject* capture);
bool StopVideoCapture(IDrawPage* page, VideoCaptureState& state, KernelHostCallback callback);

}  // namespace hubcore
