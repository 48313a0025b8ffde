// Device records, the command mailbox, the transport step, reply dispatch and the device operations.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Frames.h"
#include "quorvelcore/Calibration.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/Sinks.h"
#include "quorvelcore/TouchTracking.h"

namespace quorvel {

void RouteTouchReport(int frame, const uint8_t* report, _MOUSE_EVENT_LIST& events);

namespace {

constexpr uint32_t kMailboxWaitMs = 100;  // 50 checks of 2 ms
// With pauses of up to 2 ms between them, the tries can outlast kMailboxWaitMs; a sender may
// therefore give up while its command is still being written.
constexpr int kWriteTries = 40;

// Completes the pending command with the given ticket (any pending one when ticket is null).
void FinishMailbox(Frame& f, int32_t result, const uint32_t* ticket) {
    {
        // State 0 means pending and 1 means free or done. Checking and completing under one lock
        // lets just one party finish a command, and a stale ticket cannot complete a newer one.
        // The result is stored before the state because senders read both without this lock.
        std::lock_guard lock(f.mailbox.handover);
        if (f.mailbox.state.load() != 0 || (ticket && *ticket != f.mailbox.ticket)) return;
        f.mailbox.result.store(result);
        f.mailbox.state.store(1);
    }
    NotifyFrame(f);
}

// A frame that goes away takes a pending command with it: its sender learns at once.
void FailPendingCommand(Frame& f) {
    FinishMailbox(f, RESULT_DEVICE_LOST, nullptr);
}

// The state changes before the pending command is failed, so a sender that wakes up already finds
// the frame gone.
void CloseFrame(int fi) {
    Frame& f = FrameAt(fi);
    f.usb.Close();
    f.state = DEVICE_DISCONNECTED;
    FailPendingCommand(f);
    NotifyFrame(f);
}

// The steps come first, so whoever sees the frame closed also sees the others marked.
void DropFrame(int fi) {
    // Marked closed first, because MarkDevicesFailed passes over closed frames and would otherwise
    // set this one to failed like the others.
    FrameAt(fi).connectStep = CONNECT_CLOSED;
    MarkDevicesFailed();
    CloseFrame(fi);
}

// The connect procedure asked for a reconnect, or the device went: close and let it start again.
bool ConnectStepSaysLost(int fi) {
    Frame& f = FrameAt(fi);
    const int32_t step = f.connectStep.load();
    if (step != CONNECT_FAILED && step != CONNECT_CLOSED) return false;
    DropFrame(fi);
    return true;
}

void StoreDeviceInfoReply(Frame& f, const uint8_t* r) {
    char text[17] = {};
    std::memcpy(text, r + 32, 16);
    // Returns without setting deviceInfoValid, so a ReadDeviceInfo waiting for the answer runs out
    // of time with RESULT_NO_REPLY.
    if (std::strncmp(text, "VQ01", 4) == 0) return;  // that model's information is not used
    _DEVICE_INFO_BLOCK& d = f.deviceInfo;
    d = {};
    // Six groups of three bytes fill bytes 4..21: a 16-bit value, then a count. LightCountsLocked
    // uses the one or the other depending on the model.
    for (int g = 0; g < 6; ++g) d.groups[g] = {ReadLE16(r + 4 + 3 * g), r[6 + 3 * g], 0};
    for (int i = 0; i < 4; ++i) d.config[i] = r[22 + i];
    d.productDate = ReadLE16(r + 26);
    // The serial number has 24 bits, lowest byte first: 0x40, 0x0D, 0x03 make 0x030D40 = 200000.
    d.productSerial = ReadLE16(r + 28) | (static_cast<uint32_t>(r[30]) << 16);
    std::memcpy(d.versionText, text, sizeof(text));
    d.multiTouch = r[48];
    d.edgeMarginFlag = r[49];
    d.neutralFlag = r[50];
    d.edgeKeyFlag = r[54];
    d.reservedA = r[57];
    d.lightScale = r[58];
    d.calibrationFormat = r[59];
    d.reservedB = r[60];
    d.reservedC = r[61];
    d.maxPoints = r[62];
    d.featureBits = r[63];
    d.modelType = std::strstr(text, "VQ02R10") ? 2 : 1;
    f.deviceInfoValid = 1;
}

// Replaces only the groups and configuration bytes; version text, flags and model stay from the
// last full information reply.
void StoreLightGroups(_DEVICE_INFO_BLOCK& d, const uint8_t* r) {
    for (int g = 0; g < 6; ++g) d.groups[g] = {ReadLE16(r + 4 + 3 * g), r[6 + 3 * g], 0};
    for (int i = 0; i < 4; ++i) d.config[i] = r[22 + i];
}

// Byte 3 selects what the reply carries, and the whole report is also kept as the last reply. Runs
// with the frame's lock held.
void StoreConfigReply(Frame& f, const uint8_t* r) {
    std::memcpy(f.lastReply.data(), r, REPORT_SIZE);
    f.lastReplyValid = 1;
    const uint8_t sub = r[3];
    if (sub == 16 || sub == 17) {
        f.deviceInfo.productDate = ReadLE16(r + 4);
        f.deviceInfo.productSerial = ReadLE16(r + 6) | (static_cast<uint32_t>(r[8]) << 16);
    } else if (sub == 32 || sub == 33) {
        StoreLightGroups(f.deviceInfo, r);
    } else if (sub >= 0x30) {
        // Kept apart from lastReply because TransferKeyTableBlock waits on this flag and then
        // compares byte 3.
        std::memcpy(f.rawReply.data(), r, 32);
        f.rawReplyValid = 1;
    } else if (sub == 0 || sub == 1) {
        // Byte 4 names the single setting and byte 5 holds its value. Selector 4 means multi-touch
        // here but the edge-key flag in StoreSettingsReply.
        if (r[4] == 4) f.deviceInfo.multiTouch = r[5];
        if (r[4] == 5) f.deviceInfo.edgeMarginFlag = r[5];
        if (r[4] == 6) f.deviceInfo.neutralFlag = r[5];
    }
}

// One byte holds a fraction of the screen: numerator in the low half, denominator in the high
// half. 0x43 gives 3 * 65535 / 4 = 49151 after integer division; a zero denominator gives the
// fallback.
double MarginValue(uint8_t e, double fallback) {
    if ((e >> 4) == 0) return fallback;
    return static_cast<double>(((e & 0x0F) * 65535) / (e >> 4));
}

void ComputeEdgeMargins(Frame& f) {
    const uint8_t* s = f.calibrationReply.screenBytes;
    double xs = MarginValue(s[3], 0), ys = MarginValue(s[4], 0);
    double xe = MarginValue(s[5], 65535), ye = MarginValue(s[6], 65535);
    // An empty or reversed range, or a zero in screen byte 1, falls back to the full screen. Bytes
    // 0x41 and 0x43 give 16383 to 49151, a span of 32768.
    if (xs >= xe || s[1] == 0) xs = 0, xe = 65535;
    if (ys >= ye || s[1] == 0) ys = 0, ye = 65535;
    f.calibration.xStart = xs;
    f.calibration.yStart = ys;
    f.calibration.xSpan = xe - xs;
    f.calibration.ySpan = ye - ys;
}

void StoreSettingsReply(Frame& f, const uint8_t* r) {
    std::memcpy(f.lastReply.data(), r, REPORT_SIZE);
    f.lastReplyValid = 1;
    const uint8_t sub = r[3];
    if (sub == 16 || sub == 17) {
        // Starts from a zeroed record, so nothing from earlier settings lingers, and is sanitised
        // before anyone can read it.
        _TOUCH_SETTINGS s{};
        s.touchMode = r[4];
        s.touchPoints = r[6];
        s.smoothCoefficient = r[10];
        s.rightKeyDelay = ReadLE16(r + 11);
        s.distanceJudgeRightKeyDown = r[13];
        s.rightKeyEnable = r[14];
        s.smoothCoefficientMulti = r[20];
        SanitizeSettings(s);
        f.settings = s;
        f.settingsValid = 1;
    } else if (sub == 32 || sub == 33) {
        // Report order is corner 0, 2, 1, 3, centre; the record keeps 0, 1, 2, 3, centre.
        static constexpr int kOrder[5] = {0, 2, 1, 3, 4};
        for (int i = 0; i < 5; ++i) {
            f.calibrationReply.xy[2 * kOrder[i]] = ReadLE16(r + 4 + 4 * i);
            f.calibrationReply.xy[2 * kOrder[i] + 1] = ReadLE16(r + 6 + 4 * i);
        }
        // byte 24 is the calibration version; the screen bytes follow
        std::memcpy(f.calibrationReply.screenBytes, r + 25, 7);
        std::memcpy(f.calibrationReplyCopy.data(), r, REPORT_SIZE);
        // Reads the screen bytes just copied, so it has to follow them. The margins go into the
        // live calibration, while the corners wait until ReadCalibration applies them.
        ComputeEdgeMargins(f);
        f.calibrationReplyValid = 1;
    } else if ((sub == 0 || sub == 1) && r[4] == 4) {
        f.deviceInfo.edgeKeyFlag = r[5];
    }
}

// Both results are whole numbers, cut off rather than rounded. Values 10 and 20 give mean 15,
// squares 25 + 25, and a deviation of sqrt(50 / 2) = 5.
void CompleteAxis(const uint8_t* values, int count, int32_t* mean, int32_t* deviation) {
    long sum = 0;
    for (int i = 0; i < count; ++i) sum += values[i];
    *mean = count > 0 ? static_cast<int32_t>(sum / count) : 0;
    long squares = 0;
    for (int i = 0; i < count; ++i) squares += (values[i] - *mean) * (values[i] - *mean);
    *deviation = count > 0 ? static_cast<int32_t>(std::sqrt(static_cast<double>(squares / count))) : 0;
}

// Rounds up, so a partly filled last chunk counts as one.
int Chunks(int lights) {
    return (lights + CHUNK_VALUES - 1) / CHUNK_VALUES;
}

// Collects one table from numbered chunks in any order; a repeated chunk just overwrites its
// values. The chunk flags belong to the frame and not to the table, so the check and init tables
// cannot be received at the same time.
void StoreTableChunk(Frame& f, _LIGHT_TABLE& t, const uint8_t* r) {
    const uint8_t sub = r[3];
    // Must be tested before the chunk number is taken apart, since 255 would read as y chunk 127.
    // State 2 keeps the extra bytes, which GetCheckTable can return when asked for that state.
    if (sub == 255) {
        std::memcpy(t.extra, r + 4, sizeof(t.extra));
        t.state = 2;
        return;
    }
    int x = 0, y = 0;
    // A finished table ignores late chunks, and without light counts there is no telling when a
    // table is complete.
    if (t.state == 1 || LightCountsLocked(f, &x, &y) == 0 || x <= 0 || y <= 0) return;
    // Counts beyond the table's room can never complete; the chunk numbers are bounded likewise.
    if (x > MAX_LIGHTS || y > MAX_LIGHTS) return;
    // The top bit selects the axis and the rest is the chunk number: 0x83 is chunk 3 of y.
    const bool yAxis = (sub & 0x80) != 0;
    const int c = sub & 0x7F;
    if (c >= MAX_CHUNKS) return;
    (yAxis ? f.yChunkFlags : f.xChunkFlags)[c] = 1;
    uint8_t* values = yAxis ? t.y : t.x;
    // The last chunk may reach past the table's room, so each index is checked.
    for (int i = 0; i < CHUNK_VALUES; ++i)
        if (c * CHUNK_VALUES + i < MAX_LIGHTS) values[c * CHUNK_VALUES + i] = r[4 + i];
    // The table counts as complete only when the chunks of both axes are in; until then the state
    // stays as it was.
    for (int i = 0; i < Chunks(x); ++i)
        if (!f.xChunkFlags[i]) return;
    for (int i = 0; i < Chunks(y); ++i)
        if (!f.yChunkFlags[i]) return;
    t.xComplete = t.yComplete = 1;
    t.xCount = x;
    t.yCount = y;
    CompleteAxis(t.x, x, &t.xMean, &t.xDeviation);
    CompleteAxis(t.y, y, &t.yMean, &t.yDeviation);
    t.state = 1;
}

// Sends one command and waits for the reply the report loop stores; `clear` runs before the send so
// that an early reply is never wiped out.
struct Exchange {
    uint8_t command;
    uint8_t subCode;
    // Borrowed for the length of the call. Bytes 0..3 are not sent from here, as SendDeviceCommand
    // writes the header itself.
    const uint8_t* payload;
    std::function<void(Frame&)> clear;
    std::function<bool(Frame&)> answered;
    // Waiting time of a single try, so the whole exchange can take this long times the number of
    // tries.
    uint32_t waitMs;
    int prepareCount = 0;  // 0xF4 commands sent first
};

// Has to run on a thread other than the frame's report loop, which both writes the command and
// stores the reply waited for here. A lost frame ends it at once, while a timeout uses up one try;
// with no tries left, or none given, the answer is RESULT_NO_REPLY.
uint32_t Transact(int fi, const Exchange& x, int tries) {
    if (!ValidFrame(fi)) return RESULT_DEVICE_LOST;
    Frame& f = FrameAt(fi);
    for (int t = 0; t < tries; ++t) {
        if (!IsConnected(fi)) return RESULT_DEVICE_LOST;
        {
            std::lock_guard lock(f.lock);
            x.clear(f);
        }
        for (int p = 0; p < x.prepareCount; ++p)
            if (SendDeviceCommand(fi, CMD_PREPARE, 0, nullptr, 32) == RESULT_DEVICE_LOST)
                return RESULT_DEVICE_LOST;
        const uint32_t sent = SendDeviceCommand(fi, x.command, x.subCode, x.payload, 32);
        if (sent == RESULT_DEVICE_LOST) return RESULT_DEVICE_LOST;
        if (sent == RESULT_OK) {
            const bool ok = WaitOnFrame(f, x.waitMs, [&] { return x.answered(f) || !IsConnected(fi); });
            // The wait also ends when the frame goes, so the connection is looked at before the
            // wait's own result.
            if (!IsConnected(fi)) return RESULT_DEVICE_LOST;
            if (ok) return RESULT_OK;
        }
    }
    return RESULT_NO_REPLY;
}

bool SettingsValid(Frame& f) {
    return f.settingsValid != 0;
}
bool CalibrationValid(Frame& f) {
    return f.calibrationReplyValid != 0;
}
void ClearSettingsLocked(Frame& f) {
    f.settingsValid = 0;
}
void ClearCalibrationLocked(Frame& f) {
    f.calibrationReplyValid = 0;
}

// Counterpart of the division in ApplyStoredCalibration: 50.5 at scale 100 is stored as 5050.
// Fractions are cut off, and whatever does not fit into 16 bits is clamped, so 800 lights become
// 65535.
uint16_t StoredUnit(double value, int scale) {
    const double v = std::trunc(value * scale);
    return static_cast<uint16_t>(std::clamp(v, 0.0, 65535.0));
}

}  // namespace

// Needs the frame's lock. It also wipes the chunk flags both tables use. Counts, means and
// deviations keep their old values, so they are meaningful only while state is 1.
void ClearTable(Frame& f, _LIGHT_TABLE& t) {
    t.xComplete = t.yComplete = 0;
    std::memset(t.x, 0xFF, sizeof(t.x));
    std::memset(t.y, 0xFF, sizeof(t.y));
    std::memset(t.extra, 0, sizeof(t.extra));
    t.state = 0;
    std::memset(f.xChunkFlags, 0, sizeof(f.xChunkFlags));
    std::memset(f.yChunkFlags, 0, sizeof(f.yChunkFlags));
}

// Returns x + y, or 0 with both counts zero while the frame has sent no information. The caller
// holds the frame's lock.
int LightCountsLocked(const Frame& f, int* x, int* y) {
    const Frame& zero = FrameAt(0);
    _DEVICE_INFO_BLOCK d{};
    // With source 16 the groups come from frame 0's stored configuration, which is laid over the
    // start of an empty block; such counts need no information reply.
    if (Globals().deviceInfoSource == 16) {
        std::memcpy(&d, zero.lightConfig.data(), zero.lightConfig.size());
    } else {
        if (!f.deviceInfoValid) {
            *x = *y = 0;
            return 0;
        }
        d = f.deviceInfo;
    }
    // The model is read from the frame itself, even when the groups come from the stored
    // configuration.
    if (f.deviceInfo.modelType == 2) {
        *x = d.groups[0].value;
        *y = d.groups[3].value;
    } else {
        *x = d.groups[0].count + d.groups[1].count + d.groups[2].count;
        *y = d.groups[3].count + d.groups[4].count + d.groups[5].count;
    }
    return *x + *y;
}

// Stored units per light. Both 0 and 255 count as unset and give 100, so the divisions by this
// scale never meet zero.
int LightScaleLocked(const Frame& f) {
    const uint8_t s = f.deviceInfoValid ? f.deviceInfo.lightScale : 0;
    return (s == 0 || s == 255) ? 100 : s;
}

bool IsConnected(int fi) {
    // The range check comes first because GetDeviceState indexes the frame without one.
    return ValidFrame(fi) && GetDeviceState(fi) == DEVICE_CONNECTED;
}

_DEVICE_MAILBOX& GetDeviceMailbox(int frame) {
    return FrameAt(frame).mailbox;
}

// Hands one command to the report thread and waits until it has been written. RESULT_OK means
// written, not answered; waiting for the answer is up to callers such as Transact. It can block
// for up to two mailbox waits, apart from the time spent queueing for senderLock.
uint32_t SendDeviceCommand(int fi, uint8_t command, uint8_t subCode, const uint8_t* payload, int length) {
    if (!ValidFrame(fi)) return RESULT_DEVICE_LOST;
    Frame& f = FrameAt(fi);
    if (f.state != DEVICE_CONNECTED) return RESULT_DEVICE_LOST;
    uint8_t image[REPORT_SIZE] = {};
    // The payload uses the same offsets as the report. Its first four bytes are skipped, and a
    // null or shorter one leaves zeros.
    if (payload && length > 4) std::memcpy(image + 4, payload + 4, std::min<int>(length, 32) - 4);
    image[0] = OUTPUT_REPORT_ID;
    image[1] = command;
    image[3] = subCode;
    // Computed last, when the other bytes are in place and byte 2 is still zero.
    image[2] = ComputeOutputChecksum(image);

    _DEVICE_MAILBOX& box = f.mailbox;
    // Held until the result has been read, so no other sender can replace the result in between.
    std::lock_guard sender(box.senderLock);  // one command at a time per frame
    auto gone = [&] { return f.state != DEVICE_CONNECTED; };
    auto free = [&] { return box.state.load() == 1 || gone(); };
    if (!WaitOnFrameRealTime(f, kMailboxWaitMs, free)) return RESULT_NO_REPLY;  // never overwrite a pending one
    if (gone()) return RESULT_DEVICE_LOST;
    {
        std::lock_guard lock(box.handover);
        box.command = command;
        std::memcpy(box.image, image, sizeof(image));
        box.command = 1;
        // Gives this command its own number, so the report thread finishing an earlier one cannot
        // mark this one done.
        ++box.ticket;
        box.result.store(0);
        // Set last: state 0 is what offers the image to the report thread.
        box.state.store(0);
    }
    // Ends a read in progress, so the command does not have to wait for the read to time out.
    f.usb.Wake();
    NotifyFrame(f);
    // On a timeout the command stays pending and may still be written later; the next sender waits
    // for that before it uses the mailbox.
    if (!WaitOnFrameRealTime(f, kMailboxWaitMs, free)) return RESULT_NO_REPLY;
    if (box.state.load() == 0) {  // the frame went while the command waited
        // Frees the mailbox; left pending, the command would be picked up after a reconnect.
        FailPendingCommand(f);
        return RESULT_DEVICE_LOST;
    }
    return static_cast<uint32_t>(box.result.load());
}

// One turn of the report loop: writes at most one pending command, then reads at most one report.
// RESULT_OK with a zeroed buffer means that nothing arrived; RESULT_DEVICE_LOST means the frame
// has been closed here.
uint32_t TransferDeviceReport(int fi, uint8_t* buffer) {
    Frame& f = FrameAt(fi);
    _DEVICE_MAILBOX& box = f.mailbox;
    uint8_t image[REPORT_SIZE];
    uint32_t ticket = 0;
    bool pending = false;
    {
        std::lock_guard lock(box.handover);
        if (box.state.load() == 0) {
            // Copied under the lock and written without it, so a slow write does not hold up
            // whoever needs the mailbox.
            std::memcpy(image, box.image, sizeof(image));
            ticket = box.ticket;
            pending = true;
        }
    }
    if (pending) {
        uint32_t written = 0;
        for (int i = 0; i < kWriteTries; ++i) {
            // Checked before each try, so a reconnect request cuts a long series of retries short.
            if (ConnectStepSaysLost(fi)) {
                FinishMailbox(f, RESULT_DEVICE_LOST, &ticket);
                return RESULT_DEVICE_LOST;
            }
            written = f.usb.Write(image);
            if (written == RESULT_OK) {
                f.reportsEnabled = box.command;
                break;
            }
            if (written == RESULT_DEVICE_LOST) break;
            WaitOnFrame(f, 2, [&] { return f.stopping.load(); });
        }
        // On an ordinary frame, using up the tries is treated like a lost device: the frame is
        // dropped and the others are marked for reconnection.
        if (written != RESULT_OK && !f.usb.IsWide()) {
            DropFrame(fi);
            FinishMailbox(f, RESULT_DEVICE_LOST, &ticket);
            return RESULT_DEVICE_LOST;
        }
        FinishMailbox(f, RESULT_OK, &ticket);  // a wide-report frame counts a failed write as written
    }
    if (ConnectStepSaysLost(fi)) return RESULT_DEVICE_LOST;
    if (f.usb.IsWide()) {
        // Byte 0 tells CUsbIF::Read which report id to accept.
        buffer[0] = WIDE_REPORT_ID;
    } else if (f.reportsEnabled != 0) {
        buffer[0] = INPUT_REPORT_ID;
    } else {
        // Nothing is read from a frame to which no command was ever written.
        std::memset(buffer, 0, REPORT_SIZE);
        // Waits for a command instead of returning at once, which would make the report loop spin.
        WaitOnFrame(f, 100,
                    [&] { return box.state.load() == 0 || f.state != DEVICE_CONNECTED || f.stopping; });
        return RESULT_OK;
    }
    const uint32_t r = f.usb.Read(buffer, REPORT_SIZE);
    // The step may have changed while the read was blocking; a report from a frame about to be
    // reconnected is discarded.
    if (ConnectStepSaysLost(fi)) return RESULT_DEVICE_LOST;
    if (r == RESULT_OK) return RESULT_OK;
    if (r == RESULT_DEVICE_LOST) {
        DropFrame(fi);
        return RESULT_DEVICE_LOST;
    }
    // Whatever a failed read left in the buffer must not reach DispatchInputReport.
    std::memset(buffer, 0, REPORT_SIZE);
    return RESULT_OK;
}

uint32_t HandleInputReport(int fi, _MOUSE_EVENT_LIST& events) {
    // Emptied before the transfer, so the caller finds no old mouse events even when this fails.
    events.count = 0;
    uint8_t buffer[REPORT_SIZE] = {};
    const uint32_t r = TransferDeviceReport(fi, buffer);
    if (r != RESULT_OK) return r;
    DispatchInputReport(fi, buffer, events);
    return RESULT_OK;
}

// Sorts one report by its type byte and stores it in the frame. Setting the valid flags and tables
// here is what completes the exchanges that Transact waits for.
void DispatchInputReport(int fi, const uint8_t* r, _MOUSE_EVENT_LIST& events) {
    Frame& f = FrameAt(fi);
    // Wide reports are kept as they are: no checksum test, no decoding, and no waiter is woken.
    if (r[0] == WIDE_REPORT_ID) {
        std::lock_guard lock(f.lock);
        std::memcpy(f.wideReport.data(), r, REPORT_SIZE);
        return;
    }
    if (r[0] != INPUT_REPORT_ID || !CheckInputReport(r)) return;
    const uint8_t type = r[1];
    // Touch reports leave before the frame's lock is taken, since touch code such as
    // FeedDwellCapture takes that lock itself.
    if (type == REPORT_TOUCH || type == REPORT_NO_TOUCH) {
        RouteTouchReport(fi, r, events);
        return;
    }
    if (type == REPORT_PEN_CODE) {
        // The return value is dropped, so a code refused because the sink is busy is not sent
        // again.
        PenEventSink().ShareMemoryWritePenEvent(r[5]);
        return;
    }
    {
        std::lock_guard lock(f.lock);
        switch (type) {
            case REPORT_DEVICE_INFO:
                if (r[3] == 0) StoreDeviceInfoReply(f, r);
                break;
            case REPORT_CHECK_CHUNK:
                StoreTableChunk(f, f.checkTable, r);
                break;
            case REPORT_INIT_CHUNK:
                StoreTableChunk(f, f.initTable, r);
                break;
            case REPORT_CONFIG:
                StoreConfigReply(f, r);
                break;
            case REPORT_SETTINGS:
                StoreSettingsReply(f, r);
                break;
            case REPORT_RUN_MODE:
                std::memcpy(f.runModeReply.data(), r, REPORT_SIZE);
                f.runModeReplyValid = 1;
                break;
            case REPORT_TABLE_ROW:
                // The group and row come from the device and index an array, so both are bounded
                // first; rows outside it are ignored.
                if (r[4] < 64 && r[5] < 100) std::memcpy(f.tableRows[r[4]][r[5]], r + 10, 40);
                break;
            case REPORT_POINT_ECHO:
                f.pointEcho = static_cast<int32_t>(ReadLE32(r + 4));
                break;
            default:
                return;
        }
    }
    // Notified after the lock is released, so a woken waiter can take it at once. Unknown types
    // have returned before this and wake nobody.
    f.changed.notify_all();
}

// An out-of-range value is replaced by a default, not by the nearest limit: a delay of 400 becomes
// 1500, not 500.
void SanitizeSettings(_TOUCH_SETTINGS& s) {
    if (s.touchMode != TOUCH_MODE_SINGLE && s.touchMode != TOUCH_MODE_MULTI &&
        s.touchMode != TOUCH_MODE_MOUSE)
        s.touchMode = TOUCH_MODE_MOUSE;
    if (s.rightKeyEnable != 0 && s.rightKeyEnable != 1) s.rightKeyEnable = 1;
    if (s.rightKeyDelay < 500 || s.rightKeyDelay > 3000) s.rightKeyDelay = 1500;
    if (s.distanceJudgeRightKeyDown == 0 || s.distanceJudgeRightKeyDown > 6) s.distanceJudgeRightKeyDown = 3;
    if (s.smoothCoefficient < 5 || s.smoothCoefficient > 19) s.smoothCoefficient = 13;
    if (s.smoothCoefficientMulti < 6 || s.smoothCoefficientMulti > 15) s.smoothCoefficientMulti = 8;
}

// Clears the old information first, so other threads see none until the answer arrives. A try
// lasts 200 ms.
uint32_t ReadDeviceInfo(int fi, int tries) {
    return Transact(fi,
                    {CMD_READ_INFO, 0, nullptr, [](Frame& f) { f.deviceInfoValid = 0; },
                     [](Frame& f) { return f.deviceInfoValid != 0; }, 200},
                    tries);
}

// Waits up to 2 s per try for a complete table. A state 2 answer does not count as success, but
// after the last try it can still be fetched with GetCheckTable.
uint32_t CheckDevice(int fi, int tries) {
    return Transact(fi,
                    {CMD_CHECK, 0, nullptr, [](Frame& f) { ClearTable(f, f.checkTable); },
                     [](Frame& f) { return f.checkTable.state == 1; }, 10 * 200},
                    tries);
}

// Shares its table and command with ReadInitTable and differs in the sub-code and in the time
// allowed, 10 s per try against 2 s.
uint32_t InitDevice(int fi, int tries) {
    return Transact(fi,
                    {CMD_REFERENCE, 1, nullptr, [](Frame& f) { ClearTable(f, f.initTable); },
                     [](Frame& f) { return f.initTable.state == 1; }, 50 * 200},
                    tries);
}

uint32_t ReadInitTable(int fi, int tries) {
    return Transact(fi,
                    {CMD_REFERENCE, 0, nullptr, [](Frame& f) { ClearTable(f, f.initTable); },
                     [](Frame& f) { return f.initTable.state == 1; }, 10 * 200},
                    tries);
}

// A settings reply confirms reading and writing alike. It shows that the device answered; the
// values are not compared with those sent.
uint32_t TransferSettings(int fi, uint8_t subCode, const uint8_t* payload, int tries) {
    return Transact(fi, {CMD_SETTINGS, subCode, payload, ClearSettingsLocked, SettingsValid, 10 * 200},
                    tries);
}

uint32_t ReadSettings(int fi, int tries) {
    return TransferSettings(fi, SUB_SETTINGS_READ, nullptr, tries);
}

// The device takes the settings as one record, so the ones `type` does not select are filled in
// from the last reply. Type 2 changes the right-key switch, 4 adds the delay, distance and
// smoothing, 8 changes mode and points, and 255 changes everything.
uint32_t WriteSettings(int fi, uint16_t modeWord, int smooth, int delay, int distance, int enable,
                       int smoothMulti, int type, int tries) {
    if (!ValidFrame(fi)) return RESULT_DEVICE_LOST;
    _TOUCH_SETTINGS s = GetSettings(fi).value_or(_TOUCH_SETTINGS{});
    if (type == 2 || type == 4 || type == 255) s.rightKeyEnable = enable;
    if (type == 4 || type == 255) {
        s.smoothCoefficient = smooth;
        s.rightKeyDelay = delay;
        s.distanceJudgeRightKeyDown = distance;
        s.smoothCoefficientMulti = smoothMulti;
    }
    if (type == 8 || type == 255) {
        // The low byte is the mode and the high byte the number of points, as SetTouchMode packs
        // them.
        s.touchMode = static_cast<uint8_t>(modeWord & 0xFF);
        s.touchPoints = static_cast<uint8_t>(modeWord >> 8);
    }
    // These offsets mirror the ones StoreSettingsReply reads, so the two have to change together.
    uint8_t payload[32] = {};
    payload[4] = s.touchMode;
    payload[6] = s.touchPoints;
    payload[10] = static_cast<uint8_t>(s.smoothCoefficient);
    WriteLE16(payload + 11, static_cast<uint16_t>(s.rightKeyDelay));
    payload[13] = static_cast<uint8_t>(s.distanceJudgeRightKeyDown);
    payload[14] = static_cast<uint8_t>(s.rightKeyEnable);
    payload[20] = static_cast<uint8_t>(s.smoothCoefficientMulti);
    const uint32_t r = TransferSettings(fi, SUB_SETTINGS_WRITE, payload, tries);
    // For a write, a missing reply means the settings were not confirmed, which has its own result
    // code.
    return r == RESULT_NO_REPLY ? RESULT_WRITE_FAILED : r;
}

// Fetches the stored corners and makes them the live calibration. `polls` counts 200 ms steps per
// try; a negative one is taken as zero.
uint32_t ReadCalibration(int fi, int polls) {
    const uint32_t r = Transact(fi,
                                {CMD_SETTINGS, SUB_CALIBRATION_READ, nullptr, ClearCalibrationLocked,
                                 CalibrationValid, static_cast<uint32_t>(std::max(polls, 0)) * 200, 2},
                                5);
    if (r != RESULT_OK) return r;
    Frame& f = FrameAt(fi);
    _CALIBRATION_REPLY reply;
    int x = 0, y = 0, scale = 100;
    {
        std::lock_guard lock(f.lock);
        reply = f.calibrationReply;
        const uint8_t* s = reply.screenBytes;
        // The first nonzero screen byte decides: byte 0 as a whole, bytes 1 and 2 by their low
        // half only. Bytes 0 and 0x12 give screen 2.
        f.screenIndex = s[0] > 0 ? s[0] : (s[1] > 0 ? (s[1] & 0x0F) : (s[2] > 0 ? (s[2] & 0x0F) : 0));
        LightCountsLocked(f, &x, &y);
        scale = LightScaleLocked(f);
    }
    uint32_t packed[5];
    // A first x of 0xFFFF is taken as nothing stored, and a rectangle over the whole frame is
    // built instead.
    if (reply.xy[0] != 0xFFFF) {
        for (int i = 0; i < 5; ++i)
            packed[i] = reply.xy[2 * i] | (static_cast<uint32_t>(reply.xy[2 * i + 1]) << 16);
    } else {
        // The default needs the light counts, so an answered request can still end in
        // RESULT_NO_REPLY.
        if (x <= 0 || y <= 0) return RESULT_NO_REPLY;
        // Stored units are 16-bit: a frame with more lights than they can hold is clamped.
        const uint32_t h = static_cast<uint32_t>(scale / 2);
        const uint32_t sx = std::min<uint32_t>(static_cast<uint32_t>(scale * x) - h, 0xFFFF);
        const uint32_t sy = std::min<uint32_t>(static_cast<uint32_t>(scale * y) - h, 0xFFFF);
        packed[0] = sx | (sy << 16);
        packed[1] = h | (sy << 16);
        packed[2] = h | (h << 16);
        packed[3] = sx | (h << 16);
        // The zero centre makes ApplyStoredCalibration choose the rectangle mapping.
        packed[4] = 0;
    }
    // Called after the lock block has ended, because it takes the frame's lock itself.
    ApplyStoredCalibration(fi, packed);
    return RESULT_OK;
}

uint32_t WriteCalibration(int fi, int tries, const uint8_t* screenBytes, int blockChoice) {
    if (!ValidFrame(fi)) return RESULT_DEVICE_LOST;
    const _CALIBRATION_BLOCK block = GetCalibrationBlock(fi, blockChoice);
    Frame& f = FrameAt(fi);
    int scale = 100, format = 0;
    {
        std::lock_guard lock(f.lock);
        scale = LightScaleLocked(f);
        format = f.deviceInfoValid ? f.deviceInfo.calibrationFormat : 0;
    }
    uint8_t payload[32] = {};
    // The report carries corner 2 before corner 1. Exchanging two entries undoes itself, so the
    // same table serves here and in StoreSettingsReply.
    static constexpr int kOrder[5] = {0, 2, 1, 3, 4};
    for (int i = 0; i < 5; ++i) {
        WriteLE16(payload + 4 + 4 * i, StoredUnit(block.points[kOrder[i]].x, scale));
        WriteLE16(payload + 6 + 4 * i, StoredUnit(block.points[kOrder[i]].y, scale));
    }
    // Only format 1 carries a version; other frames are sent 0.
    payload[24] = format == 1 ? static_cast<uint8_t>(GetCalibrationVersion()) : 0;
    // Without screen bytes the seven stay zero.
    if (screenBytes) std::memcpy(payload + 25, screenBytes, 7);
    return Transact(
        fi,
        {CMD_SETTINGS, SUB_CALIBRATION_WRITE, payload, ClearCalibrationLocked, CalibrationValid, 10 * 200, 2},
        tries);
}

// Sends a prepared payload in a single try, without unit conversion or reordering; the caller lays
// it out as WriteCalibration does.
uint32_t WriteCalibrationRaw(int fi, const uint8_t* payload) {
    return Transact(
        fi,
        {CMD_SETTINGS, SUB_CALIBRATION_WRITE, payload, ClearCalibrationLocked, CalibrationValid, 10 * 200, 2},
        1);
}

uint32_t SendRunModeCommand(int fi, uint8_t subCode, const uint8_t* payload) {
    const uint32_t r = Transact(fi,
                                {CMD_RUN_MODE, subCode, payload, [](Frame& f) { f.runModeReplyValid = 0; },
                                 [](Frame& f) { return f.runModeReplyValid != 0; }, 10 * 50},
                                4);
    // A nonzero value lets TransferDeviceReport read from the frame.
    if (r == RESULT_OK) FrameAt(fi).reportsEnabled = 0xF4;
    return r;
}

// An unknown mode is ignored and still returns RESULT_OK. The mode is stored only when writeFlag
// is 1; the run command follows in either case, unless the store failed.
uint32_t SetTouchMode(int fi, uint8_t mode, uint8_t points, int tries, int writeFlag) {
    if (mode != TOUCH_MODE_SINGLE && mode != TOUCH_MODE_MULTI && mode != TOUCH_MODE_MOUSE) return RESULT_OK;
    if (writeFlag == 1) {
        const uint16_t word = static_cast<uint16_t>((points << 8) | mode);
        // Type 8 takes just the mode word, so the zeros passed for the other settings are not
        // sent.
        const uint32_t r = WriteSettings(fi, word, 0, 0, 0, 0, 0, 8, tries);
        if (r != RESULT_OK) return r;
    }
    return SendRunModeCommand(fi, RUN_MODE_RUN, nullptr);
}

uint32_t TransferKeyTableBlock(int fi, uint8_t subCode, const uint8_t* payload) {
    if (!ValidFrame(fi)) return RESULT_DEVICE_LOST;
    Frame& f = FrameAt(fi);
    // Sub-codes below 0x40 are answered with a code 16 higher, so 0x2E expects 0x3E; the others
    // are answered with their own.
    const uint8_t expected = subCode < 0x40 ? static_cast<uint8_t>(subCode + 16) : subCode;
    const uint32_t pollMs = subCode == 0x3E ? 40 : 10;
    for (int t = 0; t < 3; ++t) {
        if (!IsConnected(fi)) return RESULT_DEVICE_LOST;
        if (SendDeviceCommand(fi, CMD_READ_INFO, 0, nullptr, 32) == RESULT_DEVICE_LOST)
            return RESULT_DEVICE_LOST;
        DelayWithMessages(10);
        // Cleared right before the command, so a late answer to something earlier is less likely
        // to be taken for this one.
        ClearRawReply(fi);
        const uint32_t sent = SendDeviceCommand(fi, CMD_KEY_TABLE, subCode, payload, 32);
        if (sent == RESULT_DEVICE_LOST) return RESULT_DEVICE_LOST;
        const bool got =
            WaitOnFrame(f, 10 * pollMs, [&] { return f.rawReplyValid != 0 || !IsConnected(fi); });
        if (!IsConnected(fi)) return RESULT_DEVICE_LOST;
        if (got) {
            std::lock_guard lock(f.lock);
            // A reply with the wrong code ends the call; only silence leads to another try.
            return f.rawReply[3] == expected ? RESULT_OK : RESULT_NO_REPLY;
        }
    }
    return RESULT_NO_REPLY;
}

// Frames already connected are left alone, so this can be repeated until the rest open. One that
// fails does not stop the others, and with no devices the result is RESULT_OK.
uint32_t OpenDevices() {
    const int n = GetTouchDeviceCount();
    int connected = 0;
    bool all = true;
    for (int i = 0; i < n && i < kMaxFrames; ++i) {
        Frame& f = FrameAt(i);
        if (GetDeviceState(i) == DEVICE_CONNECTED) {
            ++connected;
            continue;
        }
        if (f.usb.Open(i) == RESULT_OK) {
            {
                std::lock_guard lock(f.lock);
                // Numbers the screens by counting connected frames, including those connected
                // before this call.
                f.screenIndex = connected++;
            }
            // Set before the state, because a report loop that still found the old step would
            // close the frame again.
            f.connectStep = CONNECT_OPENED;
            f.state = DEVICE_CONNECTED;
        } else {
            f.state = DEVICE_DISCONNECTED;
            all = false;
        }
        NotifyFrame(f);
    }
    return all ? RESULT_OK : RESULT_OPEN_FAILED;
}

// With `all` set the frame argument is ignored and the enumerated slots are closed. The connect
// steps are not changed.
void CloseDevices(bool all, int frame) {
    for (int i = 0; i < kMaxFrames; ++i) {
        if (all ? i >= GetTouchDeviceCount() : i != frame) continue;
        Frame& f = FrameAt(i);
        if (f.state == DEVICE_DISCONNECTED && !f.usb.IsOpen()) continue;
        CloseFrame(i);
    }
}

void MarkDevicesFailed() {
    const int n = GetTouchDeviceCount();
    for (int i = 0; i < n && i < kMaxFrames; ++i) {
        Frame& f = FrameAt(i);
        // One step: a frame that its own thread closes meanwhile stays closed.
        int32_t step = f.connectStep.load();
        // A failed exchange reloads step, so the loop ends either with the frame marked or with it
        // found closed.
        while (step != CONNECT_CLOSED && !f.connectStep.compare_exchange_weak(step, CONNECT_FAILED)) {
        }
        NotifyFrame(f);
    }
}

void SetConnectStep(int fi, int32_t step) {
    if (!ValidFrame(fi)) return;
    FrameAt(fi).connectStep = step;
    NotifyFrame(FrameAt(fi));
}

int32_t GetConnectStep(int fi) {
    return FrameAt(fi).connectStep;
}

// Any value other than DEVICE_CONNECTED counts as disconnected. The transport stays open, but a
// waiting sender is released.
void SetDeviceState(int fi, int32_t state) {
    if (!ValidFrame(fi)) return;
    Frame& f = FrameAt(fi);
    f.state = state == DEVICE_CONNECTED ? DEVICE_CONNECTED : DEVICE_DISCONNECTED;
    if (f.state == DEVICE_DISCONNECTED) FailPendingCommand(f);
    NotifyFrame(f);
}

// A frame counts as connected only while its transport is open too, whatever the stored state
// says. The index is not checked here.
int32_t GetDeviceState(int fi) {
    const Frame& f = FrameAt(fi);
    return f.usb.IsOpen() ? f.state.load() : DEVICE_DISCONNECTED;
}

// Resets the bookkeeping of all slots without closing a transport.
void ResetDeviceStates() {
    for (int i = 0; i < kMaxFrames; ++i) {
        Frame& f = FrameAt(i);
        f.state = DEVICE_DISCONNECTED;
        f.connectStep = CONNECT_CLOSED;
        FailPendingCommand(f);
        NotifyFrame(f);
    }
}

// Accessors.
#define WITH_FRAME(fi)      \
    Frame& f = FrameAt(fi); \
    std::lock_guard lock(f.lock)

// Returns a copy made under the lock, so the caller can keep it while the report thread stores a
// new reply; empty until a valid one has arrived. The optional getters below work alike.
std::optional<_DEVICE_INFO_BLOCK> GetDeviceInfo(int fi) {
    WITH_FRAME(fi);
    if (!f.deviceInfoValid) return std::nullopt;
    return f.deviceInfo;
}
void ClearDeviceInfo(int fi) {
    WITH_FRAME(fi);
    f.deviceInfoValid = 0;
}
std::optional<_TOUCH_SETTINGS> GetSettings(int fi) {
    WITH_FRAME(fi);
    if (!f.settingsValid) return std::nullopt;
    return f.settings;
}
void ClearSettings(int fi) {
    WITH_FRAME(fi);
    f.settingsValid = 0;
}
std::optional<_CALIBRATION_REPLY> GetCalibrationReply(int fi) {
    WITH_FRAME(fi);
    if (!f.calibrationReplyValid) return std::nullopt;
    return f.calibrationReply;
}
std::optional<Report64> GetCalibrationReplyCopy(int fi) {
    WITH_FRAME(fi);
    if (!f.calibrationReplyValid) return std::nullopt;
    return f.calibrationReplyCopy;
}
void ClearCalibrationReply(int fi) {
    WITH_FRAME(fi);
    f.calibrationReplyValid = 0;
}
std::optional<Report64> GetLastReply(int fi) {
    WITH_FRAME(fi);
    if (!f.lastReplyValid) return std::nullopt;
    return f.lastReply;
}
void ClearLastReply(int fi) {
    WITH_FRAME(fi);
    f.lastReplyValid = 0;
}
std::optional<std::array<uint8_t, 32>> GetRawReply(int fi) {
    WITH_FRAME(fi);
    if (!f.rawReplyValid) return std::nullopt;
    return f.rawReply;
}
void ClearRawReply(int fi) {
    WITH_FRAME(fi);
    f.rawReplyValid = 0;
}
bool GetRunModeReply(int fi) {
    WITH_FRAME(fi);
    return f.runModeReplyValid != 0;
}
void ClearRunModeReply(int fi) {
    WITH_FRAME(fi);
    f.runModeReplyValid = 0;
}
std::optional<_LIGHT_TABLE> GetInitTable(int fi) {
    WITH_FRAME(fi);
    if (f.initTable.state != 1) return std::nullopt;
    return f.initTable;
}
// Also clears the chunk flags shared with the check table, so it must not run while that one is
// being received.
void ClearInitTable(int fi) {
    WITH_FRAME(fi);
    ClearTable(f, f.initTable);
}
// The caller names the state it wants: 1 for a complete table, 2 for one that ended with the extra
// bytes.
std::optional<_LIGHT_TABLE> GetCheckTable(int fi, int32_t state) {
    WITH_FRAME(fi);
    if (f.checkTable.state != state) return std::nullopt;
    return f.checkTable;
}
void ClearCheckTable(int fi) {
    WITH_FRAME(fi);
    ClearTable(f, f.checkTable);
}
int32_t GetPointEcho(int fi) {
    WITH_FRAME(fi);
    return f.pointEcho;
}
// -1 stands for no echo yet.
void ClearPointEcho(int fi) {
    WITH_FRAME(fi);
    f.pointEcho = -1;
}
Report64 GetWideReport(int fi) {
    WITH_FRAME(fi);
    return f.wideReport;
}
// False only means an index out of range. A row the device never sent is returned as it stands in
// memory.
bool GetTableRow(int fi, int group, int row, uint8_t out[40]) {
    if (group < 0 || group >= 64 || row < 0 || row >= 100) return false;
    WITH_FRAME(fi);
    std::memcpy(out, f.tableRows[group][row], 40);
    return true;
}
uint8_t GetReportsEnabled(int fi) {
    return FrameAt(fi).reportsEnabled;
}
int32_t GetScreenIndex(int fi) {
    WITH_FRAME(fi);
    // 255 is read as no screen assigned and reported as screen 0.
    return f.screenIndex == 255 ? 0 : f.screenIndex;
}
void SetScreenIndex(int fi, int32_t index) {
    WITH_FRAME(fi);
    f.screenIndex = index;
}
uint8_t GetModeResetFlag(int fi) {
    WITH_FRAME(fi);
    return f.modeResetFlag;
}
void SetModeResetFlag(int fi, uint8_t flag) {
    WITH_FRAME(fi);
    f.modeResetFlag = flag;
}
// Either pointer may be null. The counts go to locals first, so the caller's variables are written
// after the lock is released.
int GetLightCounts(int fi, int* x, int* y) {
    int lx = 0, ly = 0;
    int total;
    {
        WITH_FRAME(fi);
        total = LightCountsLocked(f, &lx, &ly);
    }
    if (x) *x = lx;
    if (y) *y = ly;
    return total;
}
int GetLightScale(int fi) {
    WITH_FRAME(fi);
    return LightScaleLocked(f);
}
int32_t GetRightKeyEnable(int fi) {
    WITH_FRAME(fi);
    return f.settingsValid ? f.settings.rightKeyEnable : 0;
}
std::string GetHardwareVersionText(int fi) {
    WITH_FRAME(fi);
    if (!f.deviceInfoValid) return "Unknown";
    return std::string(f.deviceInfo.versionText, strnlen(f.deviceInfo.versionText, 16));
}
std::string GetProductDateText(int fi) {
    WITH_FRAME(fi);
    if (!f.deviceInfoValid) return "Unknown";
    const unsigned d = f.deviceInfo.productDate;
    char text[32];
    // Packed as years since 2010 above bit 8, month in bits 5..8 and day in bits 0..4: 2762 = 5 *
    // 512 + 6 * 32 + 10 holds year offset 5, month 6 and day 10.
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", static_cast<int>(d / 512 + 2010),
                  static_cast<int>((d >> 5) & 15), static_cast<int>(d & 31));
    return text;
}
std::string GetProductSerialText(int fi) {
    WITH_FRAME(fi);
    if (!f.deviceInfoValid) return "Unknown";
    char text[32];
    // Padded with zeros to eight digits, so 200000 shows as 00200000.
    std::snprintf(text, sizeof(text), "%08d", static_cast<int>(f.deviceInfo.productSerial));
    return text;
}
// Either sign is enough: a serial number from 200000 to 299999, both included, or the flag set by
// the device. Validity of the information is not checked.
bool IsNeutralDevice(int fi) {
    WITH_FRAME(fi);
    const uint32_t s = f.deviceInfo.productSerial;
    return (s >= 200000 && s <= 299999) || f.deviceInfo.neutralFlag == 1;
}
void SetBlockedLight(int fi, int light, uint8_t flag) {
    // Lights are numbered from 1; index 0 is refused here although the getter accepts it.
    if (light < 1 || light > 511) return;
    WITH_FRAME(fi);
    f.blockedLights[light] = flag;
}
uint8_t GetBlockedLight(int fi, int light) {
    if (light < 0 || light > 511) return 0;
    WITH_FRAME(fi);
    return f.blockedLights[light];
}
#undef WITH_FRAME

void SetDrawTestActive(bool active) {
    Globals().drawTestActive = active;
}
bool GetDrawTestActive() {
    return Globals().drawTestActive;
}
void SetDeviceInfoSource(int source) {
    // Only 16 selects the stored configuration of frame 0 in LightCountsLocked; other values
    // become 32, the frames' own information.
    Globals().deviceInfoSource = source == 16 ? 16 : 32;
}
int GetDeviceInfoSource() {
    return Globals().deviceInfoSource;
}
// Stored before the notification, so a woken waiter sees it. WaitCalibrationPoint reacts to the
// value 1 only, and the flag stays set until a caller resets it.
void SetCalibrationCancel(int cancel) {
    Globals().calibrationCancel = cancel;
    NotifyAllFrames();
}
int GetCalibrationCancel() {
    return Globals().calibrationCancel;
}
void SetCalibrationVersion(int version) {
    // Anything but 2 becomes 1. WriteCalibration sends this number to frames with calibration
    // format 1.
    Globals().calibrationVersion = version == 2 ? 2 : 1;
}
int GetCalibrationVersion() {
    return Globals().calibrationVersion;
}
std::array<uint8_t, 40> GetLightConfig() {
    Frame& f = FrameAt(0);
    std::lock_guard lock(f.lock);
    return f.lightConfig;
}

void ResetDeviceServiceForTests() {
    for (int i = 0; i < kMaxFrames; ++i) {
        Frame& f = FrameAt(i);
        f.usb.Close();
        f.state = DEVICE_DISCONNECTED;
        f.connectStep = CONNECT_CLOSED;
        f.reportsEnabled = 0;
        // State 1 marks the mailbox as free; with 0 the first sender would wait for a command
        // nobody is carrying out.
        f.mailbox.state = 1;
        f.mailbox.result = 1;
        {
            std::lock_guard lock(f.lock);
            f.screenIndex = 0;
            f.calibration = {};
            f.edgeCalibration = {};
            f.axesSwapped = 0;
            f.deviceInfo = {};
            f.deviceInfoValid = 0;
            f.calibrationReply = {};
            f.calibrationReplyValid = 0;
            f.settings = {};
            f.settingsValid = 0;
            ClearTable(f, f.initTable);
            ClearTable(f, f.checkTable);
            f.rawReplyValid = f.lastReplyValid = f.runModeReplyValid = f.modeResetFlag = 0;
            f.lightConfig = {};
            std::memset(f.blockedLights, 0, sizeof(f.blockedLights));
            f.pointEcho = -1;
            f.capture = {};
        }
        ResetTracker(i);
    }
    DeviceGlobals& g = Globals();
    g.drawTestActive = false;
    g.deviceInfoSource = 32;
    g.calibrationCancel = 0;
    g.calibrationVersion = 1;
    std::lock_guard lock(g.captureLock);
    for (DwellCollector& d : g.dwell) d.count = d.gapCount = 0;
}

}  // namespace quorvel
