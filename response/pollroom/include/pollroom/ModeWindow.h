#pragma once
// The windows of the response modes as the controller sees them: one factory per mode in one table,
// and the calls the controller makes on a window. Every mode of the table has its window; when a factory
// cannot make it (or a test empties the entry), the creation fails and the mode ends as if its window had
// closed.
#include <cstdint>

#include "oscore/Export.h"
#include "osui/Types.h"
#include "pollroom/InterActive.h"
#include "radiolink/CommunicationDevice.h"

struct st_Test;

class IModeWindow {
public:
    virtual ~IModeWindow() = default;  // destroys the window
    virtual HWND GetHwnd() const = 0;
    // A show-window code; the question editor shows or hides its container and its editor.
    virtual void Show(int command) = 0;
    // What "show the current mode's window" means: the vote shows its result window once it has one.
    virtual void ShowCurrent(int command) { Show(command); }

    // Answers and answer sets, on the user-interface thread.
    virtual void OnStudentData(t_KeySetEvent) {}
    virtual void OnExamData(t_ExamEvent) {}

    // Paper run: reload its paper tests; answer panel: reload its students from the session.
    virtual void Reload() {}
    // Statistics: the keyboard focus into the student field.
    virtual void FocusInput() {}

    // Question editor.
    virtual void RepaintBackground() {}
    virtual void ShowReturnWindow(bool /*show*/) {}
    virtual void LoadQuestion(IGraphicObject* /*question*/) {}
    virtual void SetPageIds(int /*boardPage*/, int /*contentPage*/) {}
    virtual void GetTestPageIds(int& contentPage, int& answerPage) { contentPage = answerPage = -1; }

    // Answer panel.
    virtual void BindQuestion(IGraphicObject* /*question*/) {}
    virtual void UnbindQuestion(IGraphicObject* /*question*/) {}
    virtual bool IsCollecting() const { return false; }
    virtual void StopAnswering() {}
    // Takes the question to answer and a snapshot of the board page.
    virtual void TakeTest(const st_Test* /*test*/) {}
};

// Makes the window of a mode, owned by `host`, hidden; null when it cannot be made. The window keeps
// `callback` and reports through it.
using ModeWindowFactory = IModeWindow* (*)(HWND host, IrsCallback callback);

namespace pollroom {

// The mode table: vote 2, question editor 3, roll call 5, paper run 7, hand-up 8, answer panel 9,
// paper editor 36, statistics 37. Null for any other mode.
WB_EXPORT ModeWindowFactory FactoryOf(int mode);
// Replaces a mode's factory (tests); answers the previous one.
WB_EXPORT ModeWindowFactory SetModeWindowFactory(int mode, ModeWindowFactory factory);

}  // namespace pollroom
