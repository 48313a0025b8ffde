// The one table of the mode windows, one entry a mode with its window's factory. An entry a test empties
// makes its mode end as soon as it opens.
#include <array>
#include <utility>

#include "pollroom/AnswerPanel.h"
#include "pollroom/HandUpDialog.h"
#include "pollroom/PaperEditDlg.h"
#include "pollroom/PaperResultDialog.h"
#include "pollroom/SingleQuestionEdit.h"
#include "pollroom/ModeWindow.h"
#include "pollroom/RollCallDlg.h"
#include "pollroom/StatisticsDialog.h"
#include "pollroom/VoteDialogs.h"

namespace pollroom {
namespace {

struct Entry {
    int mode;
    ModeWindowFactory factory;
};

std::array<Entry, 8>& Table() {
    static std::array<Entry, 8> table{{
        {IRS_MODE_VOTE, MakeVoteWindow},       // vote setup and result, dialog 5001
        {IRS_MODE_QUESTION_EDIT, MakeQuestionEditWindow},  // question editor in its container, dialogs 5099 and 5076
        {IRS_MODE_ROLL_CALL, MakeRollCallWindow},  // roll call, dialog 5006
        {IRS_MODE_PAPER_RUN, MakePaperResultWindow},  // paper test run, dialog 5089
        {IRS_MODE_HAND_UP, MakeHandUpWindow},  // hand-up list, dialog 5082
        {IRS_MODE_ANSWER, MakeAnswerPanel},     // answer panel, dialog 5075
        {IRS_MODE_PAPER_EDIT, MakePaperEditWindow},  // paper test editor, dialog 5087
        {IRS_MODE_STATISTICS, MakeStatisticsWindow},  // statistics, dialog 5090
    }};
    return table;
}

Entry* Find(int mode) {
    for (Entry& entry : Table())
        if (entry.mode == mode) return &entry;
    return nullptr;
}

}  // namespace

ModeWindowFactory FactoryOf(int mode) {
    const Entry* entry = Find(mode);
    return entry ? entry->factory : nullptr;
}

ModeWindowFactory SetModeWindowFactory(int mode, ModeWindowFactory factory) {
    Entry* entry = Find(mode);
    return entry ? std::exchange(entry->factory, factory) : nullptr;
}

}  // namespace pollroom
