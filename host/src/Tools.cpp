/*
 * Passes the host's requests to run, stop or resize tools to one CTool, and takes what comes back
 * by two paths. Events on EVENT_FLOAT_WINDOW, heard from construction to destruction, repaint the
 * host window, while WM_HOST_COMMAND messages are logged or stop a tool through that same CTool.
 */
#include "Tools.h"

#include <iterator>

#include "groundwork/Kernel.h"
#include "interfaces/EventChannels.h"
#include "gadgetry/Player.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Window.h"
#include "tracebook/Tracebook.h"

namespace {

// Which tool each close request closes.
constexpr struct {
    // Matched against the message's wParam; the first matching row wins, so a code repeated
    // further down would have no effect.
    WPARAM code;
    unsigned id;
} kCloseRequests[] = {
    {HOST_CMD_RULER_CLOSE, TOOL_RULER},
    {HOST_CMD_CLOSE_ISOSCELES_SET_SQUARE, TOOL_ISOSCELES_SET_SQUARE},
    {HOST_CMD_CLOSE_RIGHT_SET_SQUARE, TOOL_RIGHT_SET_SQUARE},
    {HOST_CMD_CLOSE_PROTRACTOR, TOOL_PROTRACTOR},
    {HOST_CMD_CLOCK_CLOSE, TOOL_CLOCK},
    {HOST_CMD_CALCULATOR_CLOSE, TOOL_CALCULATOR},
    {HOST_CMD_CLOSE_SHADE, TOOL_SHADE},
    {HOST_CMD_CLOSE_SPOTLIGHT, TOOL_SPOTLIGHT},
    {HOST_CMD_CLOSE_RECORDER, TOOL_RECORDER},
    {HOST_CMD_COMPASSES_CLOSE, TOOL_COMPASSES},
    {HOST_CMD_MAGNIFIER_CLOSE, TOOL_MAGNIFIER},
};

}  // namespace

Tools::Tools() {
    Util::Event::ListenEvent(EVENT_FLOAT_WINDOW, this);
}

Tools::~Tools() {
    Util::Event::UnlistenEvent(EVENT_FLOAT_WINDOW, this);
}

intptr_t Tools::OnEventNotify(uintptr_t code, intptr_t) {
    if (code == FLOAT_EVT_TOOL_MOVED) InvalidateRect(osui::GetHostWindow(), nullptr, FALSE);
    return 0;
}

void Tools::Run(unsigned id) {
    tools_.RunTool(id, nullptr);
}

void Tools::Stop(unsigned id) {
    tools_.StopTool(id);
}

void Tools::StopAll() {
    tools_.StopAllTool();
}

void Tools::ScreenChanged(int width, int height) {
    tools_.ExtendScreen(width, height);
}

HWND Tools::PlayerVideoWindow() const {
    gadgetry::CPlayerDlg* player = gadgetry::PlayerWindow();
    // A hidden player counts as none here; the null test comes first because the visibility call
    // goes through the pointer.
    return player && player->IsWindowVisible() ? player->VideoWindow()->m_hWnd : nullptr;
}

float Tools::PlayerProgress() const {
    gadgetry::CPlayerDlg* player = gadgetry::PlayerWindow();
    // Visibility is not tested, so a hidden player still gives its progress.
    return player ? player->played : 0;
}

bool Tools::OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_HOST_COMMAND) return false;
    // Both notices stop nothing: they are logged with lParam and count as handled.
    if (wParam == HOST_CMD_TOOL_OPENED || wParam == HOST_CMD_TOOL_CLOSED) {
        LogUser("WHITEBOARD", "Tools", __LINE__, "tool %s %ld", wParam == HOST_CMD_TOOL_OPENED ? "opened" : "closed",
                long(lParam));
        return true;
    }
    // HOST_CMD_CLOSE_SHADE, for example, stops TOOL_SHADE; a code without a row ends in false.
    for (const auto& request : kCloseRequests)
        if (request.code == wParam) {
            tools_.StopTool(request.id);
            return true;
        }
    return false;
}
