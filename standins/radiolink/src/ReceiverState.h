#pragma once
// The receiver as the device object drives it.
#include <string>

#include "radiolink/SimulatedReceiver.h"

namespace radiolink::Detail {

bool Open();
// A mode command: recorded, and the receiver listens in `mode` from now on.
void Command(const std::string& call, ReceiveMode mode);
void Record(const std::string& call);
void SetChannel(int channel);
bool TakeKey(t_KeyEvent& out);
bool TakeAnswer(t_KeySetEvent& out);
bool TakeExam(t_ExamEvent& out);

}  // namespace radiolink::Detail
