#pragma once
// Direct access to the board engine for the reference host, tests and benchmarks. Components reach the
// engine as service 0x201 instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "interfaces/Commands.h"
#include "interfaces/DrawConfig.h"
#include "interfaces/KernelCenter.h"
#include "oscore/Export.h"

class CViewMemDC;
namespace osmedia {
class AudioSink;
}

namespace hubcore {

// The input mode the engine derives from a drawing configuration at every pointer event.
enum InputMode : int32_t {
    INPUT_MODE_NONE = 0,
    INPUT_MODE_DRAW = 1,
    INPUT_MODE_GESTURE = 2,
    INPUT_MODE_ERASE = 3,
    INPUT_MODE_TEXT = 4,
    INPUT_MODE_FILL = 5,
    INPUT_MODE_LINK_SHAPE = 6,
    INPUT_MODE_SMART_PEN = 7,
    INPUT_MODE_HAND = 8,
};
WB_EXPORT InputMode InputModeOf(const tagDrawConfig* config);

// A new engine object, as the module factory makes it; ended with DestroyKernelCenter (the platform's
// engine lives until the process ends and is never destroyed).
WB_EXPORT IKernelCenter* NewKernelCenter();
WB_EXPORT void DestroyKernelCenter(IKernelCenter* engine);

// The engine's view buffer: the current page as shown (page pixels), null before the first page.
WB_EXPORT CViewMemDC* GetViewBuffer(IKernelCenter* engine);

// A focus manager as the engine makes one per selection; ended with DestroyFocusMgr.
WB_EXPORT IFocusMgr* NewFocusMgr();
WB_EXPORT void DestroyFocusMgr(IFocusMgr* focus);
// The angle a focus manager made by the engine has turned its selection by, within one turn either way.
WB_EXPORT float FocusAngle(IFocusMgr* focus);

}  // namespace hubcore

namespace hubcore {

// Gives the engine a command factory in place of service 4 (tests, before the command service exists).
WB_EXPORT void SetCommandFactory(IKernelCenter* engine, ICommandFactory* factory);

// What opens a document or address link (UTF-8); the desktop's default program unless replaced (tests).
// Null puts the default back.
WB_EXPORT void SetShortcutOpener(std::function<bool(const std::string&)> opener);
// What tells a person that a link to a program or script was refused (a note box unless replaced).
WB_EXPORT void SetShortcutRefusalNotice(std::function<void(const std::wstring&)> notice);

// The engine's link opening and object menu, reached by the reference host and tests.
WB_EXPORT int32_t OpenShortcut(IKernelCenter* engine, IGraphicObject* object);
WB_EXPORT void ShowObjectMenu(IKernelCenter* engine, IFocusMgr* focus);
// The selections the engine holds now, in list order; null past the last.
WB_EXPORT IFocusMgr* GetFocus(IKernelCenter* engine, size_t index);

// What shows the engine's messages to a person (text, caption, message-box flags): the suite's message
// box unless replaced (tests); null puts it back.
WB_EXPORT void SetMessageBox(std::function<void(const std::wstring& text, const std::wstring& caption, uint32_t flags)> box);

// The page-turn sound: "pageturn.wav" beside the program on the computer's sound output unless replaced
// (tests; an empty file name and a null output put the defaults back). Every call ends a sound playing:
// a host calls it before its user interface goes.
WB_EXPORT void SetPageTurnSound(const std::wstring& file, std::shared_ptr<osmedia::AudioSink> output);
// The host's page-turn cursor (the pointing hand until one is given).
WB_EXPORT void SetPageTurnCursor(HCURSOR cursor);

// What a text's words go to (code page 936, beside a rectangle of screen pixels); the translator unless
// replaced (tests). Null puts the translator back.
WB_EXPORT void SetTranslatorForTests(std::function<void(const std::string&, const RECT&)> translator);

// The object factory the engine makes page objects with in place of service 3; null: the service (tests).
WB_EXPORT void SetObjectFactoryForTests(IGraphicFactory* factory);

// True while the engine's replay thread waits at the closed pause gate (tests).
WB_EXPORT bool IsReplayHeldForTests(IKernelCenter* engine);
// The number of the delay between steps the replay thread waits in now (counted from the engine's first
// replay), 0 when it waits in none (tests).
WB_EXPORT uint64_t ReplayDelayForTests(IKernelCenter* engine);

}  // namespace hubcore
