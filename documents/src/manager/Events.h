#pragma once
// The document manager's notices on the document and progress channels.
#include <cstdint>

#include "groundwork/Kernel.h"
#include "interfaces/EventChannels.h"

namespace docvault {

inline void ProgressStep(intptr_t value = 0) {
    Util::Event::RaiseEvent(EVENT_PROGRESS, PROGRESS_EVENT_STEP, value);
}
inline void ProgressTask(intptr_t code) {
    Util::Event::RaiseEvent(EVENT_PROGRESS, PROGRESS_EVENT_TASK, code);
}
inline void ProgressPacked(intptr_t value) {
    Util::Event::RaiseEvent(EVENT_PROGRESS, PROGRESS_EVENT_PACKED, value);
}
inline void DocumentEvent(uintptr_t code, intptr_t value) {
    Util::Event::RaiseEvent(EVENT_DOCUMENT, code, value);
}

// Task codes announced while saving and opening.
inline constexpr intptr_t kTaskSave = 6002;
inline constexpr intptr_t kTaskExport = 40008;
inline constexpr intptr_t kTaskExportPages = 40000;  // + 2 x pages
inline constexpr intptr_t kTaskZip = 14003;
inline constexpr intptr_t kTaskStage = 20005;
inline constexpr intptr_t kTaskCopy = 35007;
inline constexpr intptr_t kTaskImport = 1002;
inline constexpr intptr_t kTaskUnzip = 62006;
inline constexpr intptr_t kTaskPageEntries = 26001;  // + main and offstage page counts
inline constexpr intptr_t kTaskPageEntriesDone = 3005;
inline constexpr intptr_t kPackedUnzip = 0x00083E02;
inline constexpr intptr_t kPackedUnzipDone = 0x01083E02;

}  // namespace docvault
