#pragma once
// Question editing, paper test editing and paper test runs beside the board: the Response menu's
// entries and the script words
//   response question open              a new page for the question after the current one, the bar over it
//   response question type ANSWER SCORE MINUTES   what the teacher types into the bar
//   response question save|start|answerpage|return   the bar's buttons (return: the worked answer's button;
//                                       start: fails unless the answer panel shows with the question)
//   response question quit yes|no       the quit button, answering "save before leaving?" if it is asked
//   response question placed            fails unless that quit placed the question on the board page
//   response paper open                 the paper test editor
//   response paper new NAME MINUTES ANSWER:SCORE...   a new test typed in and confirmed
//   response paper close
//   response run open                   the paper test run
//   response run start NAME | response run stop | response run close
//   response run rows N                 fails unless the run lists N rows (waiting a little for keypads)
// Keypads send answer sets with "response say exam DEVICE CODE...".
#include <sstream>
#include <string>

#include "osui/Types.h"

class Board;

namespace host {

bool OpenQuestionEditor(Board& board);
void OpenPaperEditor();
void OpenPaperRun();
// `what` is "question", "paper" or "run"; false when the word is unknown or what it did failed.
bool RunEditingWord(Board& board, const std::string& what, std::istringstream& in);
// The editor's end (WM_HOST_RUN_COMMAND 41803): the board follows the page the editor left shown.
bool OnEditingMessage(Board& board, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace host
