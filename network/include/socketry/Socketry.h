#pragma once
// socketry: a small TCP server that hands every framed message to the host's callback and sends the
// callback's reply back, announcing each message to the outside program "Hostwarden"; and the mails
// that carry verification codes and password-reset codes. The host loads the library and calls these
// entries by name.
#include <cstdint>

#include "oscore/Export.h"

namespace socketry {

inline constexpr int kAreaSize = 21504;  // 0x5400: a message or a reply never exceeds it

// Wire header at the start of every message (little-endian): 4 bytes the server does not read, the
// type at offset 4 and the length (signed 16-bit) at offset 6. Total size = length + header size.
inline constexpr int kHeaderFieldsSize = 8;
inline constexpr uint16_t kTypeShort = 257;  // 0x0101
inline constexpr uint16_t kTypeLong = 513;   // 0x0201
inline constexpr int kHeaderSizeShort = 27;
inline constexpr int kHeaderSizeLong = 31;

inline constexpr int SERVER_EVENT_CONNECTED = 4;
inline constexpr int SERVER_EVENT_MESSAGE = 5;
inline constexpr uint32_t WM_SERVER_NOTICE = 1124;

// The IPv4 socket address as accepted: family, port and address in network order, 8 zero bytes.
struct SocketAddressV4 {
    uint16_t family;
    uint16_t port;
    uint32_t address;
    uint8_t zero[8];
};
static_assert(sizeof(SocketAddressV4) == 16);

// A complete message as the callback sees it.
struct ServerMessage {
    int32_t length;
    uint8_t data[kAreaSize];  // zero-filled behind the message
    uint32_t socket;
};
static_assert(sizeof(ServerMessage) == 21512);

// The record written to the shared block "Hostwd_Share_Memory_Name" for each message. A pointer into
// this process means nothing to another one, so offset 24 holds the message's sequence number and the
// message itself lies in the slot (sequence % kNoticeSlots) of "Hostwd_Share_Memory_Messages".
struct ServerNotice {
    int32_t one;    // 1
    int32_t event;  // 5
    SocketAddressV4 peer;
    uint32_t sequence;  // never 0
};
static_assert(sizeof(ServerNotice) == 28);

inline constexpr int kNoticeSlots = 16;
struct NoticeSlot {
    uint32_t sequence;  // the notice this slot belongs to; a reader compares it with the notice's
    ServerMessage message;
};
static_assert(sizeof(NoticeSlot) == 21516);

inline constexpr const wchar_t* kNoticeBlockName = L"Hostwd_Share_Memory_Name";
inline constexpr const wchar_t* kMessageBlockName = L"Hostwd_Share_Memory_Messages";
inline constexpr const wchar_t* kNoticeLockName = L"Hostwd_Mutex_Share_Memory";
inline constexpr const char* kNoticeSocketName = "hostwarden.sock";

// The datagram sent to the Hostwarden socket after each notice: three little-endian 32-bit numbers.
struct NoticeDatagram {
    uint32_t message;  // WM_SERVER_NOTICE
    uint32_t wParam;   // 0
    uint32_t lParam;   // 28, the notice's size
};
static_assert(sizeof(NoticeDatagram) == 12);

}  // namespace socketry

// (1, event, socket, data, reply, replyLength). Event 4: data is a std::wstring* with
// "Client connected from: a.b.c.d", reply and replyLength are null. Event 5: data is a ServerMessage*
// valid during the call; the callback may set *reply to a block from the global operator new and
// *replyLength to its size; the server releases it. An empty reply ends the connection.
using ServerCallback = int (*)(int, int, unsigned int, void*, unsigned char**, int32_t*);

extern "C" {
WB_EXPORT int32_t StartServer(ServerCallback callback, int port);
WB_EXPORT int32_t StopServer();
WB_EXPORT int32_t GetAddrBysock(unsigned int socket, socketry::SocketAddressV4& address);
// Queues `length` bytes (at most 21504) to be sent on the connection. 1 when queued, 0 for a socket
// that is not connected or a length out of range.
WB_EXPORT int32_t SetWsaBuf(unsigned int socket, unsigned char* data, int32_t length);
// kind 1/2: verification code from the first/second account; 3/4: password-reset code. 0 when the mail
// server accepted the mail, 1 otherwise.
WB_EXPORT int32_t SendEmail(int kind, const char* recipient, const char* code, const char* reserved,
                            int languageId);
}
