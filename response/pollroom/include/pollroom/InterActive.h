#pragma once
// The classroom response system as the host drives it: one facade, CInterActive, whose methods forward
// to the mode controller. Every method runs on the host's user-interface thread.
#include <cstdint>

#include "oscore/Export.h"

class IGraphicObject;

enum InterActiveMode : int32_t {
    IRS_MODE_NONE = -1,
    IRS_MODE_LOGIN = 1,  // the login dialog; never stored as the current mode
    IRS_MODE_VOTE = 2,
    IRS_MODE_QUESTION_EDIT = 3,
    IRS_MODE_ROLL_CALL = 5,
    IRS_MODE_PAPER = 6,  // recorded only
    IRS_MODE_PAPER_RUN = 7,
    IRS_MODE_HAND_UP = 8,
    IRS_MODE_ANSWER = 9,
    IRS_MODE_ANSWER_STOPPED = 18,
    IRS_MODE_PAPER_EDIT = 36,
    IRS_MODE_STATISTICS = 37,
};

enum AnswerState : int32_t {
    ANSWER_NONE = 0,
    ANSWER_RECEIVING = 16,
    ANSWER_PAUSED = 17,
    ANSWER_STOPPED = 18,
};

// Codes the mode windows report through OnModeWindowEvent (with their mode) and the answer panel
// through OnAnswerPanelEvent.
enum IrsEventCode : int32_t {
    IRS_EVENT_ANSWER_START = 16,
    IRS_EVENT_ANSWER_PAUSE = 17,
    IRS_EVENT_ANSWER_STOP = 18,
    IRS_EVENT_LOGGED_IN = 19,
    IRS_EVENT_LOGGED_OUT = 20,
    IRS_EVENT_ROLL_CALL_CLOSED = 21,
    IRS_EVENT_VOTE_RESULT_CLOSED = 22,
    IRS_EVENT_VOTE_SETUP_CLOSED = 23,
    IRS_EVENT_EXAM_STARTS = 33,   // with mode 7
    IRS_EVENT_HAND_UP_CLOSED = 33,  // with mode 8
    IRS_EVENT_EXAM_ENDS = 34,       // with mode 7: data 0 on close, 1 when only the exam stops
    IRS_EVENT_EDITOR_CLOSED = 34,   // with mode 3
};

// A teacher remote key posted to the answer panel: wParam the key code, lParam 0.
inline constexpr uint32_t WM_IRS_TEACHER_KEY = 1932;

// The callbacks the windows are given: (mode or kind, code, data).
using IrsCallback = void (*)(int32_t modeOrKind, int32_t code, void* data);
WB_EXPORT void OnModeWindowEvent(int32_t mode, int32_t code, void* data);
WB_EXPORT void OnAnswerPanelEvent(int32_t kind, int32_t code, void* data);

class WB_EXPORT CInterActive {
public:
    static CInterActive* GetInstance();
    static CInterActive* m_pInstance;
    virtual ~CInterActive();

    int Init();
    int RunInterActive(unsigned mode, int kind);
    void ControlMode(int show);
    int IsAnyInterActiveRun();
    int SetRelateQuesture(IGraphicObject* question);
    int RecordPageID(int boardPage, int contentPage);
    void GetTestPageID(int& contentPage, int& answerPage);
    void SelectPageChange();
    int StopAllWindow();
    int GetInterActiveStatus();
    void CancleRelateInformation(IGraphicObject* question);
    void SetOpenFileFlag(bool open);
    void Put2Sql();
    int ReEditTest(IGraphicObject* question);
    void ShowActivityInterActive(int show);

protected:
    CInterActive();
};
