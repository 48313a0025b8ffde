// The device object: every operation goes to the one receiver of the process.
#include "radiolink/CommunicationDevice.h"

#include "ReceiverState.h"

using namespace radiolink;

// The object holds no state, so creating or destroying one leaves the receiver's mode, channel and
// queues as they were.
CCommunicationDevice::CCommunicationDevice() = default;
CCommunicationDevice::~CCommunicationDevice() = default;

int CCommunicationDevice::InitialDevice() {
    Detail::Record("InitialDevice");
    return Detail::Open() ? 1 : 0;
}

int CCommunicationDevice::SetChannelMode(int channel) {
    // Zero can mean an absent receiver or a channel out of range: 28 is taken, 29 is not.
    return Detail::SetChannel(channel) ? 1 : 0;
}

int CCommunicationDevice::ConfigDevice(int value) {
    // The value is only recorded; it changes nothing in the receiver.
    return Detail::Record("ConfigDevice " + std::to_string(value)) ? 1 : 0;
}

int CCommunicationDevice::GetVoteData() {
    // Fetches nothing itself: it switches the receive mode, and the answers then come through
    // GetStudentData.
    return Detail::Command("GetVoteData", ReceiveMode::Vote) ? 1 : 0;
}

int CCommunicationDevice::GetHandUpResult() {
    return Detail::Command("GetHandUpResult", ReceiveMode::HandUp) ? 1 : 0;
}

int CCommunicationDevice::GetRollCall() {
    return Detail::Command("GetRollCall", ReceiveMode::RollCall) ? 1 : 0;
}

int CCommunicationDevice::GetReplyTestAnswer() {
    return Detail::Command("GetReplyTestAnswer", ReceiveMode::ReplyTest) ? 1 : 0;
}

int CCommunicationDevice::GetPaperTestAnswer() {
    return Detail::Command("GetPaperTestAnswer", ReceiveMode::PaperTest) ? 1 : 0;
}

int CCommunicationDevice::StopReceiveStudentData() {
    return Detail::Command("StopReceiveStudentData", ReceiveMode::None) ? 1 : 0;
}

int CCommunicationDevice::GetTeacherData(t_KeyEvent* out) {
    // The pointer is tested first, so a call with null does not use up a queued key.
    return out && Detail::TakeKey(*out) ? 1 : 0;
}

int CCommunicationDevice::GetStudentData(t_KeySetEvent* out) {
    return out && Detail::TakeAnswer(*out) ? 1 : 0;
}

int CCommunicationDevice::GetExamData(t_ExamEvent& out) {
    return Detail::TakeExam(out) ? 1 : 0;
}
