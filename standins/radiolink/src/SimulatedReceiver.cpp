// The simulated receiver's state, shared by every device object of the process.
#include "radiolink/SimulatedReceiver.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "ReceiverState.h"

namespace radiolink {
namespace {

constexpr int kHighestChannel = 28;

// One mutex guards all the fields. It is not recursive, so code holding it must not call a
// SimulatedReceiver method that locks it again.
struct State {
    std::mutex mutex;
    bool present = true;
    int channel = 1;
    ReceiveMode mode = ReceiveMode::None;
    std::deque<t_KeyEvent> keys;
    // One queue per mode, so answers for one mode wait untouched while another is active.
    std::map<ReceiveMode, std::deque<t_KeySetEvent>> answers;
    std::deque<t_ExamEvent> exams;
    std::vector<std::string> calls;
};

State& S() {
    // Built on first use, which C++ makes safe even when two threads arrive together.
    static State state;
    return state;
}

// N comes from the array itself. Answers beyond it are dropped, and unused bytes stay zero.
template <size_t N>
void CopyAnswers(uint8_t (&field)[N], const std::vector<uint8_t>& answers) {
    std::memset(field, 0, N);
    std::copy_n(answers.begin(), std::min(answers.size(), N), field);
}

// Whole-number words of a control line after its verb; false when one is not a number in range.
bool ReadNumbers(std::istringstream& in, std::vector<long>& out, long lowest, long highest) {
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        const long value = std::strtol(word.c_str(), &end, 10);
        // A character left after the number, as in "12x", fails the whole line. Numbers read
        // before it stay in the output, so callers must not use it after false.
        if (*end || value < lowest || value > highest) return false;
        out.push_back(value);
    }
    return true;
}

std::vector<uint8_t> Bytes(const std::vector<long>& numbers, size_t from) {
    // Converting to bytes loses nothing only because RunCommand has already limited these numbers
    // to 1 to 255.
    return {numbers.begin() + static_cast<long>(from), numbers.end()};
}

}  // namespace

SimulatedReceiver& SimulatedReceiver::Instance() {
    static SimulatedReceiver receiver;
    return receiver;
}

void SimulatedReceiver::SetPresent(bool present) {
    std::lock_guard lock(S().mutex);
    S().present = present;
}

bool SimulatedReceiver::Present() const {
    std::lock_guard lock(S().mutex);
    return S().present;
}

int SimulatedReceiver::Channel() const {
    std::lock_guard lock(S().mutex);
    return S().channel;
}

ReceiveMode SimulatedReceiver::Mode() const {
    std::lock_guard lock(S().mutex);
    return S().mode;
}

// Queued even while the receiver is absent or idle; presence is checked when the key is taken.
void SimulatedReceiver::PushTeacherKey(int32_t device, uint16_t key) {
    std::lock_guard lock(S().mutex);
    S().keys.push_back(t_KeyEvent{device, key});
}

void SimulatedReceiver::PushAnswer(ReceiveMode mode, int32_t device, const std::vector<uint8_t>& answers) {
    // The record is completed before locking, so the mutex is held only for the push.
    t_KeySetEvent record{};
    record.device = device;
    CopyAnswers(record.answers, answers);
    // This leaves room for 57 answers: of 60 given, 58 are copied and the last of those becomes
    // the zero.
    record.answers[sizeof record.answers - 1] = 0;  // always ended within the record
    std::lock_guard lock(S().mutex);
    S().answers[mode].push_back(record);
}

void SimulatedReceiver::PushExam(int32_t device, const std::vector<uint8_t>& answers) {
    t_ExamEvent record{};
    record.device = device;
    // Capped at the same 56 that CopyAnswers keeps, so 60 answers give a count of 56 and the count
    // never exceeds the stored bytes.
    record.count = static_cast<uint8_t>(std::min<size_t>(answers.size(), sizeof record.answers));
    CopyAnswers(record.answers, answers);
    std::lock_guard lock(S().mutex);
    S().exams.push_back(record);
}

size_t SimulatedReceiver::Pending() const {
    std::lock_guard lock(S().mutex);
    size_t count = S().keys.size() + S().exams.size();
    // Counts the queues of all modes, including answers the current mode would not hand out.
    for (const auto& [mode, queue] : S().answers) count += queue.size();
    return count;
}

bool SimulatedReceiver::RunCommand(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "present" || verb == "absent") {
        SetPresent(verb == "present");
        return true;
    }
    std::vector<long> numbers;
    // The upper limit is the largest int32_t, so the device number can be narrowed without change.
    if (!ReadNumbers(in, numbers, 0, 0x7fffffff)) return false;
    if (verb == "key" && numbers.size() == 2 && numbers[1] <= 0xffff) {
        PushTeacherKey(static_cast<int32_t>(numbers[0]), static_cast<uint16_t>(numbers[1]));
        return true;
    }
    // The first number is the device and is exempt from the byte range; an empty list must not be
    // stepped past its end. Zero is refused because it ends a keypad answer. "answer 17 1 3" gives
    // device 17 with bytes 1 and 3.
    const bool bytesOk = std::all_of(numbers.begin() + (numbers.empty() ? 0 : 1), numbers.end(),
                                     [](long v) { return v >= 1 && v <= 255; });
    if (numbers.size() < 2 || !bytesOk) return false;
    const auto device = static_cast<int32_t>(numbers[0]);
    if (verb == "answer") {
        // Mode() locks and unlocks before PushAnswer locks again, so the answer is filed under the
        // mode of that moment, even if it changes just after.
        PushAnswer(Mode(), device, Bytes(numbers, 1));
        return true;
    }
    if (verb == "exam") {
        PushExam(device, Bytes(numbers, 1));
        return true;
    }
    return false;
}

std::vector<std::string> SimulatedReceiver::TakeCalls() {
    std::lock_guard lock(S().mutex);
    // Taken and emptied under one lock, so a call recorded by another thread is neither lost nor
    // returned twice.
    return std::exchange(S().calls, {});
}

void SimulatedReceiver::Reset() {
    std::lock_guard lock(S().mutex);
    State& s = S();
    s.present = true;
    s.channel = 1;
    s.mode = ReceiveMode::None;
    s.keys.clear();
    s.answers.clear();
    s.exams.clear();
    s.calls.clear();
}

// What the device object does to the receiver.

bool Detail::Open() {
    return SimulatedReceiver::Instance().Present();
}

// The call is recorded even when refused. An absent receiver asked for a new mode keeps its old
// one and answers false.
bool Detail::Command(const std::string& call, ReceiveMode mode) {
    std::lock_guard lock(S().mutex);
    S().calls.push_back(call);
    if (S().present || mode == ReceiveMode::None) S().mode = mode;  // a stop always ends the mode
    return S().present;
}

bool Detail::Record(const std::string& call) {
    std::lock_guard lock(S().mutex);
    S().calls.push_back(call);
    return S().present;
}

bool Detail::SetChannel(int channel) {
    std::lock_guard lock(S().mutex);
    S().calls.push_back("SetChannelMode " + std::to_string(channel));
    // Tested after recording, so refused channels also appear in the record.
    if (!S().present || channel < 1 || channel > kHighestChannel) return false;
    S().channel = channel;
    return true;
}

bool Detail::TakeKey(t_KeyEvent& out) {
    std::lock_guard lock(S().mutex);
    if (!S().present || S().keys.empty()) return false;
    // Copied out before the pop, which destroys the front element.
    out = S().keys.front();
    S().keys.pop_front();
    return true;
}

bool Detail::TakeAnswer(t_KeySetEvent& out) {
    std::lock_guard lock(S().mutex);
    // Looked up with find, since indexing the map would add an empty queue for the mode.
    auto found = S().answers.find(S().mode);
    // In paper-test mode nothing is handed out here, not even keypad answers queued for that mode;
    // TakeExam serves it instead. The test against end() must come before the queue is touched.
    if (!S().present || S().mode == ReceiveMode::PaperTest || found == S().answers.end() ||
        found->second.empty())
        return false;
    out = found->second.front();
    found->second.pop_front();
    return true;
}

bool Detail::TakeExam(t_ExamEvent& out) {
    std::lock_guard lock(S().mutex);
    // Answer sets queued earlier stay in the queue until paper-test mode is on and the receiver is
    // present.
    if (!S().present || S().mode != ReceiveMode::PaperTest || S().exams.empty()) return false;
    out = S().exams.front();
    S().exams.pop_front();
    return true;
}

}  // namespace radiolink
