#pragma once
// The receiver behind CCommunicationDevice: a simulated one, scripted in-process by tests and over a
// Unix-domain socket private to the user by a person. It is present or absent, keeps the channel and
// the receive mode the mode commands set, and hands out queued teacher keys always, queued keypad
// answers only in the receive mode they were queued for, and answer sets only in paper-test mode.
#include <cstdint>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "radiolink/CommunicationDevice.h"

namespace radiolink {

enum class ReceiveMode { None, Vote, HandUp, RollCall, ReplyTest, PaperTest };

class WB_EXPORT SimulatedReceiver {
public:
    static SimulatedReceiver& Instance();

    void SetPresent(bool present);
    bool Present() const;
    int Channel() const;
    ReceiveMode Mode() const;

    void PushTeacherKey(int32_t device, uint16_t key);
    // A keypad answer for `mode`: handed out only while that mode is the receive mode.
    void PushAnswer(ReceiveMode mode, int32_t device, const std::vector<uint8_t>& answers);
    void PushExam(int32_t device, const std::vector<uint8_t>& answers);
    // Keys, answers and answer sets queued and not yet handed out.
    size_t Pending() const;
    // Runs one control line as a person types it: "key 3 1", "answer 17 1 3" (for the current receive
    // mode), "exam 17 1 2 4", "absent", "present". False (and nothing done) for a line it cannot read.
    bool RunCommand(const std::string& line);

    // The device operations called so far, in order ("GetVoteData", "SetChannelMode 5", ...); the data
    // calls are not recorded. Taking them empties the record.
    std::vector<std::string> TakeCalls();
    // Present, channel 1, no mode, empty queues and record.
    void Reset();

private:
    SimulatedReceiver() = default;
};

// Where the control socket listens ("<runtime folder>/whiteboard-pipes/radiolink").
WB_EXPORT std::string ControlSocketPath();
// Starts the control socket's listening thread once (later calls do nothing); false when it cannot listen.
WB_EXPORT bool StartControlSocket();
WB_EXPORT void StopControlSocket();

}  // namespace radiolink
