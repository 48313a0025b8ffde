#pragma once
// The host's main window as far as the tools see it: their notices go to the host's tool runner.
#include "Tools.h"
#include "osui/App.h"
#include "osui/Window.h"

class HostToolsWindow : public CWnd {
public:
    explicit HostToolsWindow(Tools& tools) : tools_(tools) {
        CreateEx(0, nullptr, L"host", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0);
        osui::SetHostWindow(m_hWnd);
    }
    ~HostToolsWindow() override {
        osui::SetHostWindow(nullptr);
        DestroyWindow();
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (tools_.OnHostMessage(msg, wParam, lParam)) return 0;
        return CWnd::WindowProc(msg, wParam, lParam);
    }

private:
    Tools& tools_;
};
