#pragma once
// The teaching tools as a person reaches them from the host: open or close a tool by id, stop them all,
// and the close requests the tools send back (a tool's own close button or menu), which close it.
#include "gadgetry/Tool.h"
#include "interfaces/IEventListener.h"
#include "osui/Types.h"

class Tools : private IEventListener {
public:
    Tools();
    ~Tools();
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;
    void Run(unsigned id);
    void Stop(unsigned id);
    void StopAll();
    // A new screen size: the full-screen tools fit themselves to it.
    void ScreenChanged(int width, int height);
    // The video player's video window while the player shows, else null.
    HWND PlayerVideoWindow() const;
    // The progress of the last frame the video player showed, 0 to 1 (0 without a player).
    float PlayerProgress() const;
    // WM_HOST_COMMAND close requests of the tools: the tool is closed; true when it was one.
    bool OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    // A tool being dragged may be drawing on the board: the board window shows it at once.
    intptr_t OnEventNotify(uintptr_t code, intptr_t value) override;

    CTool tools_;
};
