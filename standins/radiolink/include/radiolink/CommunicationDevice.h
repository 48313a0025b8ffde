#pragma once
// The answer-device library: student keypads and the teacher's remote behind one radio receiver.
// Mode commands come from the user-interface thread, the data calls from one polling thread. Every
// operation answers an int; the data calls answer non-zero when they wrote a record.
#include <cstdint>

#include "oscore/Export.h"

#pragma pack(push, 1)
// A teacher remote key: device value 0 means nothing was pressed.
struct t_KeyEvent {
    int32_t device;
    uint16_t key;
};
// One keypad answer: the keypad's device number, then up to 58 answer bytes ended by a zero byte
// (options 1 to 6 for A to F, digits, or '-', '.', '/').
struct t_KeySetEvent {
    int32_t device;
    uint8_t answers[58];
};
// One paper-test answer set: the keypad, the number of answers (at most 56 read), one unused byte
// and one answer byte per question.
struct t_ExamEvent {
    int32_t device;
    uint8_t count;
    uint8_t reserved;
    uint8_t answers[56];
};
#pragma pack(pop)
static_assert(sizeof(t_KeyEvent) == 6);
static_assert(sizeof(t_KeySetEvent) == 62);
static_assert(sizeof(t_ExamEvent) == 62);

class WB_EXPORT CCommunicationDevice {
public:
    CCommunicationDevice();
    ~CCommunicationDevice();
    CCommunicationDevice(const CCommunicationDevice&) = delete;
    CCommunicationDevice& operator=(const CCommunicationDevice&) = delete;

    int InitialDevice();  // non-zero when a receiver is present
    int SetChannelMode(int channel);
    int ConfigDevice(int value);
    int GetVoteData();
    int GetHandUpResult();
    int GetRollCall();
    int GetReplyTestAnswer();
    int GetPaperTestAnswer();
    int StopReceiveStudentData();
    int GetTeacherData(t_KeyEvent* out);
    int GetStudentData(t_KeySetEvent* out);
    int GetExamData(t_ExamEvent& out);
};
