#pragma once
// The host's entry to the teaching tools: CTool opens and closes every tool by its id and answers
// the host's questions about the on-screen ruler. CTool has no state: each member forwards to the one
// registry of the library, made on first use.
#include "oscore/Export.h"
#include "osui/GfxTypes.h"
#include "osui/Types.h"

class CWnd;

enum ToolId : unsigned {
    TOOL_MAGNIFIER = 1,
    TOOL_SHADE = 3,
    TOOL_SPOTLIGHT = 4,
    TOOL_COMPASSES = 5,
    TOOL_RULER = 6,
    TOOL_ISOSCELES_SET_SQUARE = 7,
    TOOL_RIGHT_SET_SQUARE = 8,
    TOOL_PROTRACTOR = 9,
    TOOL_CLOCK = 10,
    TOOL_VIEW_TOGGLE = 11,
    TOOL_RECORDER = 13,
    TOOL_CALCULATOR = 14,
    TOOL_TEACHER_LOCK = 17,
    TOOL_BANNER = 18,
    TOOL_VIDEO_PLAYER = 20,
};

// Codes raised on EVENT_HOST_REQUEST when the left button is released over a tool.
enum ToolReleaseEvent : unsigned {
    TOOL_RELEASED_RULER = 38,
    TOOL_RELEASED_ISOSCELES_SET_SQUARE = 39,
    TOOL_RELEASED_RIGHT_SET_SQUARE = 40,
    TOOL_RELEASED_PROTRACTOR = 41,
};
inline constexpr unsigned FLOAT_EVT_TOOL_MOVED = 20;  // wParam on EVENT_FLOAT_WINDOW

// A tool driven through a small object. Slot order is part of the contract.
class ITool {
public:
    virtual int Run(unsigned id) = 0;  // opens the tool when closed, else closes it; 1
    virtual int Stop() = 0;            // closes the tool when open; 1
    virtual int IsAvailable() = 0;     // 1
    virtual void Reserved() = 0;
    virtual ~ITool() = default;
};

class WB_EXPORT CTool {
public:
    CTool() = default;
    CTool(const CTool&) {}
    CTool& operator=(const CTool&) { return *this; }
    virtual ~CTool() = default;

    int RunTool(unsigned id, CWnd** out);
    int StopTool(unsigned id);
    int IsRunIng(unsigned id);
    SIZE GetSizeOffset(unsigned id);
    float GetRotateAngle(unsigned id);
    RECT GetRulerRect(unsigned id);
    void GetIsRuler(int& out);
    void SetBgColor(osui::gfx::Color colour);
    void ShowTool();
    void ExtendScreen(int width, int height);
    bool StopAllTool();
};
