#pragma once
// A notification-area icon: one picture of a small built-in set, a hint and a popup menu. Its state is
// kept by the layer (the headless model tests read); on a desktop with a system tray the toolkit shows
// it as well. A click on the icon calls the click handler with the cursor position.
#include <functional>
#include <memory>
#include <string>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace osui {

// The built-in pictures: 0 disconnected (grey), 1 connected (green), 2..4 the frames of a "busy"
// animation (amber, a quarter ring turning).
inline constexpr int kTrayIconCount = 5;

struct TrayIconState {
    bool visible = false;
    int icon = 0;
    std::wstring hint;
    HMENU menu = nullptr;
    int shellAdds = 0;  // how often the icon was added to the notification area
};

class WB_EXPORT TrayIcon {
public:
    TrayIcon();
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon to the notification area; made on the desktop's tray the first time there is one.
    void Show();
    void Hide();
    void SetIcon(int index);  // outside 0..kTrayIconCount-1: ignored
    void SetHint(const std::wstring& hint);
    void SetMenu(HMENU menu);  // the menu a right click pops up (TrackPopupMenu to the owner)
    void SetOwner(HWND owner);
    void SetClickHandler(std::function<void(POINT)> handler);

    TrayIconState State() const;
    // A person's click on the icon at `screen` (the toolkit's activation calls the same).
    void Click(POINT screen);

private:
    void MakeNative();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether the desktop offers a notification area (false on the offscreen platform).
WB_EXPORT bool IsSystemTrayAvailable();

// Tells the program when a notification area appears on the desktop or starts again (the tray host
// restarted): the program's icons are then added anew (Hide, Show). The handler runs on the
// user-interface thread; empty: none.
WB_EXPORT void SetTrayCreatedHandler(std::function<void()> handler);
// What a new notification area does, for tests and platforms without the watch.
WB_EXPORT void NotifyTrayCreated();

}  // namespace osui
