#pragma once
// Answers a script gives ahead for the boxes and file dialogs a menu command brings up, as a person
// would answer them, and what the last box asked:
//   answer yes|no|cancel|ok   the next question box is answered with that button
//   answer file PATH          the next file dialog chooses PATH
//   answer colour RRGGBB      the next colour dialog chooses that colour
//   asked TEXT                fails unless the last box the host showed asked TEXT
#include <optional>
#include <sstream>
#include <string>

#include "osui/Dialogs.h"

namespace host {

bool RunAnswerWord(std::istringstream& in);
bool LastAskedIs(const std::wstring& text);
const std::wstring& LastAsked();            // the last box's text
void KeepAsked(const std::wstring& text);   // a box answered by a word of its own, kept as the last
const std::wstring& LastFileDialogTitle();  // the last file dialog's title
const std::wstring& LastFileDialogName();   // the file name the last file dialog proposed
// The answer queued for this box or file dialog (taken from the queue); a box's text is kept as the one
// asked last and written to stderr (nobody may be there to read it). Nothing when no answer of that kind
// is queued.
std::optional<intptr_t> QueuedAnswer(osui::ModalRequest& request);
// Script and offscreen runs: until a word sets answers of its own, every box is answered as queued, else
// with OK, and its text written to stderr, so nothing waits for a person who is not there. Other modal
// windows are left to end themselves.
void AnswerBoxesUnattended();
// While it lives, boxes and file dialogs get the queued answers, else OK and Cancel (nothing waits
// for a person offscreen).
class QueuedAnswers {
public:
    QueuedAnswers();
    ~QueuedAnswers();
    QueuedAnswers(const QueuedAnswers&) = delete;
    QueuedAnswers& operator=(const QueuedAnswers&) = delete;
};

}  // namespace host
