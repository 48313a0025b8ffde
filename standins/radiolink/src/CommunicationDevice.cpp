// The device object: every operation goes to the one receiver of the process.
#include "radiolink/CommunicationDevice.h"

#include "ReceiverState.h"

using namespace radiolink;

CCommunicationDevice::CCommunicationDevice() = default;
CCommunicationDevice::~CCommunicationDevice() = default;

int CCommunicationDevice::InitialDevice() {
    Detail::Record("InitialDevice");
    return Detail::Open() ? 1 : 0;
}

int CCommunicationDevice::SetChannelMode(int channel) {
    Detail::SetChannel(channel);
    return 1;
}

int CCommunicationDevice::ConfigDevice(int value) {
    Detail::Record("ConfigDevice " + std::to_string(value));
    return 1;
}

int CCommunicationDevice::GetVoteData() {
    Detail::Command("GetVoteData", ReceiveMode::Vote);
    return 1;
}

int CCommunicationDevice::GetHandUpResult() {
    Detail::Command("GetHandUpResult", ReceiveMode::HandUp);
    return 1;
}

int CCommunicationDevice::GetRollCall() {
    Detail::Command("GetRollCall", ReceiveMode::RollCall);
    return 1;
}

int CCommunicationDevice::GetReplyTestAnswer() {
    Detail::Command("GetReplyTestAnswer", ReceiveMode::ReplyTest);
    return 1;
}

int CCommunicationDevice::GetPaperTestAnswer() {
    Detail::Command("GetPaperTestAnswer", ReceiveMode::PaperTest);
    return 1;
}

int CCommunicationDevice::StopReceiveStudentData() {
    Detail::Command("StopReceiveStudentData", ReceiveMode::None);
    return 1;
}

int CCommunicationDevice::GetTeacherData(t_KeyEvent* out) {
    return out && Detail::TakeKey(*out) ? 1 : 0;
}

int CCommunicationDevice::GetStudentData(t_KeySetEvent* out) {
    return out && Detail::TakeAnswer(*out) ? 1 : 0;
}

int CCommunicationDevice::GetExamData(t_ExamEvent& out) {
    return Detail::TakeExam(out) ? 1 : 0;
}
