#pragma once
// The classroom response system as a person reaches it from the host: the teacher login, a vote, the
// hand-up list, a roll call, a question on the board answered on keypads, stopping every response window, and the response messages the host is sent, which it logs. Students
// answer through the simulated receiver (its socket, or Say).
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "osui/Types.h"

class IGraphicObject;

class Response {
public:
    Response();
    ~Response();

    void OpenLogin();
    // Opens the login dialog and presses its login button with what it shows chosen; true when the host
    // was told that a teacher logged in (or, when one was, out).
    bool PressLogin(bool expectLoggedIn);
    void StopAll();
    void OpenVote();
    // Opens the vote, types the options into its boxes and presses OK; true when the result shows.
    bool StartVote(const std::vector<std::wstring>& options);
    // True once the vote's bars read `bars` (waiting a little for keypads still on their way).
    bool VoteBarsAre(const std::vector<int>& bars);
    // Presses the result window's close button; true when the host was told the vote ended.
    bool CloseVote();
    void OpenHandUp();
    // True once the hand-up list shows `rows` rows (waiting a little for keypads still on their way).
    bool HandUpRowsAre(int rows);
    // Presses the hand-up list's confirm button; true when the host was told the list closed.
    bool CloseHandUp();
    void OpenRollCall();
    // "open", "present N" (true once N students are marked present), "close" (true when the host was
    // told the roll call closed).
    bool RollCallWord(std::istringstream& in);
    // Puts the question object into the answer panel; true when the panel shows it.
    bool AnswerQuestion(IGraphicObject* question);
    // "bind" (the selected question), "start", "pause", "stop", "rows N" and "right N" (true once the
    // result lists N rows, N of them right), "ok" (the pointer onto OK and a press: the results saved).
    bool AnswerWord(std::istringstream& in, IGraphicObject* selected);
    void OpenStatistics();
    // A statistics script line: "query" presses Query, "answers" / "attendance" chooses the kind of
    // record (which queries), "slices N M" is true once the pie shows those values, "close" closes it.
    bool Statistics(const std::string& line);
    // A control line of the simulated receiver ("answer 11 2"): true when it took it.
    bool Say(const std::string& line);
    // WM_HOST_IRS_MODE and WM_HOST_IRS_KEY: logged; true when the message was one of them.
    bool OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // True once the host has been told of `count` teacher keys in all (waiting a little for keys on
    // their way from the receiver).
    bool KeysHeard(int count);

private:
    std::pair<intptr_t, intptr_t> lastLogin_{0, 0};
    std::pair<intptr_t, intptr_t> lastMode_{0, 0};
    bool loggedIn_ = false;
    int keys_ = 0;
};
