#pragma once
// What the browser and its request builders need of the resource window: record the pending request,
// show the connect curtain, switch the Back button, refresh the list. The resource window implements it;
// tests hand in their own.
#include "osui/Types.h"

class IResourceWindowLink {
public:
    virtual void SetRequestKind(int kind) = 0;
    virtual void ShowConnectCurtain() = 0;
    virtual void EnableBackButton() = 0;
    virtual void RefreshList() = 0;
    virtual HWND GetWindowHandle() = 0;

protected:
    ~IResourceWindowLink() = default;
};
