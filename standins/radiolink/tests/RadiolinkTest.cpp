/*
 * Drives CCommunicationDevice against the process-wide SimulatedReceiver. Tests push answers, exam
 * sets and teacher keys into the simulator, then read them back through the device's Get calls,
 * where 0 means nothing to read. Mode commands decide which queued answers come through, and
 * TakeCalls shows the commands the device passed on. The last tests reach the same simulator
 * through its control socket, sending text lines and reading the replies. State lives in the one
 * simulator, so each fixture test starts and ends with a reset.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "oscore/LocalSocket.h"
#include "radiolink/CommunicationDevice.h"
#include "radiolink/SimulatedReceiver.h"

namespace {

using radiolink::ReceiveMode;
using radiolink::SimulatedReceiver;

// The reset runs before as well as after each test: SimulatedReceiver::Instance() is shared by the
// whole process, so a mode, queue or call log left behind would show up in the next test.
class Receiver : public testing::Test {
protected:
    void SetUp() override { SimulatedReceiver::Instance().Reset(); }
    void TearDown() override { SimulatedReceiver::Instance().Reset(); }
    SimulatedReceiver& sim = SimulatedReceiver::Instance();
    CCommunicationDevice device;
};

// Pins byte offsets, so a change of packing or field order fails here. In t_ExamEvent the count
// starts at byte 4 and the answers at byte 6, which leaves two bytes for the count and no padding
// after it.
TEST(RadiolinkRecords, PackedLayouts) {
    EXPECT_EQ(offsetof(t_KeyEvent, key), 4u);
    EXPECT_EQ(offsetof(t_KeySetEvent, answers), 4u);
    EXPECT_EQ(offsetof(t_ExamEvent, count), 4u);
    EXPECT_EQ(offsetof(t_ExamEvent, answers), 6u);
}

// One mode command, as a member pointer, with the mode it should start. The name is compared with
// the recorded call and also names the test, so it must match the logged text exactly.
struct ModeCase {
    const char* name;
    int (CCommunicationDevice::*command)();
    ReceiveMode mode;
};

class ModeCommands : public Receiver, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeCommands, AnswersArriveOnlyInTheirOwnModeUntilStop) {
    const ModeCase& c = GetParam();
    // Each mode gets one answer whose device number is the mode's own value, so the record read
    // back tells which mode's queue it came from.
    for (ReceiveMode queued : {ReceiveMode::Vote, ReceiveMode::HandUp, ReceiveMode::RollCall, ReceiveMode::ReplyTest})
        sim.PushAnswer(queued, static_cast<int32_t>(queued), {1, 3});
    EXPECT_EQ((device.*c.command)(), 1);
    EXPECT_EQ(sim.Mode(), c.mode);
    // The record starts zeroed, and two answers are pushed, so answers[2] must still read 0 after
    // 1 and 3.
    t_KeySetEvent record{};
    ASSERT_NE(device.GetStudentData(&record), 0);
    EXPECT_EQ(record.device, static_cast<int32_t>(c.mode));
    EXPECT_EQ(record.answers[0], 1);
    EXPECT_EQ(record.answers[1], 3);
    EXPECT_EQ(record.answers[2], 0);
    EXPECT_EQ(device.GetStudentData(&record), 0);  // the other modes' answers stay queued
    // Another answer is queued for the running mode just before the stop. Without it the queue
    // would already be empty and the 0 that follows would prove nothing about the stop.
    sim.PushAnswer(c.mode, 9, {2});
    device.StopReceiveStudentData();
    EXPECT_EQ(device.GetStudentData(&record), 0);
    // The reads leave no trace in the call log: only the mode command and the stop are expected,
    // in that order.
    EXPECT_EQ(sim.TakeCalls(), (std::vector<std::string>{c.name, "StopReceiveStudentData"}));
}

// The last argument turns the case name into the test name, which GoogleTest requires to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ModeCommands,
                         testing::Values(ModeCase{"GetVoteData", &CCommunicationDevice::GetVoteData, ReceiveMode::Vote},
                                         ModeCase{"GetHandUpResult", &CCommunicationDevice::GetHandUpResult,
                                                  ReceiveMode::HandUp},
                                         ModeCase{"GetRollCall", &CCommunicationDevice::GetRollCall,
                                                  ReceiveMode::RollCall},
                                         ModeCase{"GetReplyTestAnswer", &CCommunicationDevice::GetReplyTestAnswer,
                                                  ReceiveMode::ReplyTest}),
                         [](const auto& info) { return std::string(info.param.name); });

// The exam set is queued before the mode starts. The first read gives 0 but does not lose it: the
// same set, device 17 with three answers, arrives once paper test mode is on.
TEST_F(Receiver, ExamSetsOnlyInPaperTestMode) {
    sim.PushExam(17, {1, 2, 4});
    t_ExamEvent exam{};
    EXPECT_EQ(device.GetExamData(exam), 0);
    device.GetPaperTestAnswer();
    // ConfigDevice between the mode command and the read must not end the mode. It is logged with
    // its argument, as the final check shows.
    device.ConfigDevice(1);
    ASSERT_NE(device.GetExamData(exam), 0);
    EXPECT_EQ(exam.device, 17);
    EXPECT_EQ(exam.count, 3);
    EXPECT_EQ(exam.answers[2], 4);
    t_KeySetEvent answer{};
    // A single answer pushed for paper test mode is not handed out by GetStudentData, even while
    // that mode runs.
    sim.PushAnswer(ReceiveMode::PaperTest, 1, {1});
    EXPECT_EQ(device.GetStudentData(&answer), 0);
    EXPECT_EQ(sim.TakeCalls(), (std::vector<std::string>{"GetPaperTestAnswer", "ConfigDevice 1"}));
}

// No mode command is sent, yet the teacher key is delivered. It is delivered once: the second read
// gives 0.
TEST_F(Receiver, TeacherKeysInEveryModeAndChannelKept) {
    sim.PushTeacherKey(5, 2);
    t_KeyEvent key{};
    ASSERT_NE(device.GetTeacherData(&key), 0);
    EXPECT_EQ(key.device, 5);
    EXPECT_EQ(key.key, 2);
    EXPECT_EQ(device.GetTeacherData(&key), 0);
    device.SetChannelMode(28);
    EXPECT_EQ(sim.Channel(), 28);
    EXPECT_EQ(sim.TakeCalls(), std::vector<std::string>{"SetChannelMode 28"});
}

// The key is pushed while the receiver is absent. It can't be read then, but it stays queued and
// is delivered once the receiver is back and has been opened.
TEST_F(Receiver, AbsentReceiverOpensNotAndDeliversNothing) {
    sim.SetPresent(false);
    EXPECT_EQ(device.InitialDevice(), 0);
    sim.PushTeacherKey(5, 2);
    t_KeyEvent key{};
    EXPECT_EQ(device.GetTeacherData(&key), 0);
    sim.SetPresent(true);
    EXPECT_NE(device.InitialDevice(), 0);
    EXPECT_NE(device.GetTeacherData(&key), 0);
}

// A receiver in error (absent) refuses every mode command, which answers 0, and keeps no mode; a
// channel outside 1 to 28 is refused too and the channel kept.
TEST_F(Receiver, CommandsAnswerWhetherTheReceiverTookThem) {
    // 0 and 29 lie just outside the accepted range, so both ends are tested. The channel still
    // reads 1, its value after the reset.
    EXPECT_EQ(device.SetChannelMode(0), 0);
    EXPECT_EQ(device.SetChannelMode(29), 0);
    EXPECT_EQ(sim.Channel(), 1);
    EXPECT_NE(device.SetChannelMode(7), 0);
    // Vote mode is started while the receiver is present, so the loop below can see that refused
    // commands leave the running mode as it was.
    EXPECT_NE(device.GetVoteData(), 0);
    EXPECT_EQ(sim.Mode(), ReceiveMode::Vote);
    sim.SetPresent(false);
    const struct {
        const char* name;
        int (CCommunicationDevice::*command)();
    } commands[] = {{"vote", &CCommunicationDevice::GetVoteData},
                    {"hand-up", &CCommunicationDevice::GetHandUpResult},
                    {"roll call", &CCommunicationDevice::GetRollCall},
                    {"reply", &CCommunicationDevice::GetReplyTestAnswer},
                    {"paper test", &CCommunicationDevice::GetPaperTestAnswer}};
    for (const auto& c : commands) {
        // Adds the command's name to a failure message, since every pass of the loop fails on the
        // same line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ((device.*c.command)(), 0);
        EXPECT_EQ(sim.Mode(), ReceiveMode::Vote);
    }
    // 5 is a channel that would be accepted, so this refusal comes from the absence alone, and the
    // 7 set earlier must remain.
    EXPECT_EQ(device.SetChannelMode(5), 0);
    EXPECT_EQ(device.ConfigDevice(1), 0);
    EXPECT_EQ(sim.Channel(), 7);
    EXPECT_EQ(device.StopReceiveStudentData(), 0);
    EXPECT_EQ(sim.Mode(), ReceiveMode::None);  // a stop ends the mode all the same
}

struct CommandCase {
    const char* line;
    bool ok;
};

class ControlLines : public Receiver, public testing::WithParamInterface<CommandCase> {};

TEST_P(ControlLines, ReadOrRefused) {
    // An answer line names a device and its bytes but no mode, so a mode is started before the
    // line is run.
    device.GetVoteData();
    EXPECT_EQ(sim.RunCommand(GetParam().line), GetParam().ok);
}

// The refused lines cover a missing key, a missing answer, numbers out of range (70000 as a key, 0
// and 256 as answer bytes), a device that is no number, an unknown word and an empty line.
INSTANTIATE_TEST_SUITE_P(Lines, ControlLines,
                         testing::Values(CommandCase{"key 3 1", true}, CommandCase{"answer 17 1 3", true},
                                         CommandCase{"exam 17 1 2 4", true}, CommandCase{"present", true},
                                         CommandCase{"key 3", false}, CommandCase{"key 3 70000", false},
                                         CommandCase{"answer 17", false}, CommandCase{"answer 17 0", false},
                                         CommandCase{"answer 17 256", false}, CommandCase{"answer x 1", false},
                                         CommandCase{"jump 1 2", false}, CommandCase{"", false}));

// Three lines go out in one write and each gets its own reply, with the bad line last. Roll call
// is started first so that the answer can be read back through GetStudentData.
TEST_F(Receiver, ControlSocketQueuesWhatAPersonTypes) {
    ASSERT_TRUE(radiolink::StartControlSocket());
    device.GetRollCall();
    const os::SocketFd fd = os::ConnectLocal(radiolink::ControlSocketPath());
    ASSERT_NE(fd, os::kInvalidSocket);
    const std::string lines = "answer 17 1 3\nkey 3 1\nbogus\n";
    ASSERT_TRUE(os::WriteSocket(fd, lines.data(), lines.size()));
    std::string answers;
    char buffer[64];
    // A stream may hand over the replies in pieces, so reading goes on until all 12 bytes (3 + 3 +
    // 6) are in. A closed or failed connection gives 0 or less and ends the test instead of
    // looping.
    while (answers.size() < std::string("ok\nok\nerror\n").size()) {
        const long read = os::ReadSocket(fd, buffer, sizeof buffer);
        ASSERT_GT(read, 0);
        answers.append(buffer, static_cast<size_t>(read));
    }
    os::CloseSocket(fd);
    radiolink::StopControlSocket();
    EXPECT_EQ(answers, "ok\nok\nerror\n");
    t_KeySetEvent record{};
    ASSERT_NE(device.GetStudentData(&record), 0);
    EXPECT_EQ(record.device, 17);
    t_KeyEvent key{};
    ASSERT_NE(device.GetTeacherData(&key), 0);
    EXPECT_EQ(key.key, 1);
}

// A client that keeps its connection open after being served does not hold the stop up: the stop
// ends its connection, which it reads as the end.
TEST_F(Receiver, StoppingEndsAClientThatKeepsItsConnection) {
    ASSERT_TRUE(radiolink::StartControlSocket());
    const os::SocketFd fd = os::ConnectLocal(radiolink::ControlSocketPath());
    ASSERT_NE(fd, os::kInvalidSocket);
    ASSERT_TRUE(os::WriteSocket(fd, "present\n", 8));
    char buffer[16];
    // Waiting for this reply matters: stopping earlier could catch the connection before it was
    // taken up, which is a different case.
    ASSERT_EQ(os::ReadSocket(fd, buffer, sizeof buffer), 3);  // "ok\n": it is being served
    radiolink::StopControlSocket();
    // A read of 0 is the end of the stream, as opposed to a negative error.
    EXPECT_EQ(os::ReadSocket(fd, buffer, sizeof buffer), 0);
    os::CloseSocket(fd);
    ASSERT_TRUE(radiolink::StartControlSocket());  // and the socket starts again afterwards
    const os::SocketFd again = os::ConnectLocal(radiolink::ControlSocketPath());
    ASSERT_NE(again, os::kInvalidSocket);
    ASSERT_TRUE(os::WriteSocket(again, "absent\n", 7));
    EXPECT_EQ(os::ReadSocket(again, buffer, sizeof buffer), 3);
    os::CloseSocket(again);
    radiolink::StopControlSocket();
}

}  // namespace
