#pragma once
// The receiver as the device object drives it.
#include <string>

#include "radiolink/SimulatedReceiver.h"

namespace radiolink::Detail {

bool Open();
// A mode command: recorded, and a present receiver listens in `mode` from now on. Whether it was
// present (an absent one refuses every command).
bool Command(const std::string& call, ReceiveMode mode);
bool Record(const std::string& call);
// Recorded; a present receiver takes a channel of 1 to 28 and refuses any other, keeping its own.
bool SetChannel(int channel);
bool TakeKey(t_KeyEvent& out);
bool TakeAnswer(t_KeySetEvent& out);
bool TakeExam(t_ExamEvent& out);

}  // namespace radiolink::Detail
