/*
 * Runs one connection as a chain of asynchronous steps: bytes gather in a fixed buffer, complete
 * messages are taken from its front, given to the callback and announced, and the reply joins the
 * send queue. Reading pauses until that reply is written, then goes on with the bytes already
 * buffered. Pending handlers hold a shared pointer, so the connection outlives its removal from
 * the server's table.
 */
#include "Connection.h"

#include <asio/post.hpp>
#include <asio/write.hpp>

#include <cstring>

#include "Framing.h"
#include "IocpServer.h"

namespace socketry {

Connection::Connection(IocpServer& server, asio::ip::tcp::socket socket, const SocketAddressV4& peer)
    : server_(server),
      socket_(std::move(socket)),
      handle_(static_cast<uint32_t>(socket_.native_handle())),
      peer_(peer),
      input_(new uint8_t[kAreaSize]),
      record_(std::make_unique<ServerMessage>()) {}

void Connection::Start() {
    asio::post(socket_.get_executor(), [self = shared_from_this()] { self->ReadMore(); });
}

// Posted to the strand, so bytes staged from inside the callback queue behind that message's
// reply.
void Connection::Stage(std::vector<uint8_t> bytes) {
    asio::post(socket_.get_executor(), [self = shared_from_this(), bytes = std::move(bytes)]() mutable {
        if (!self->closed_) self->Enqueue(std::move(bytes), false);
    });
}

// There is room left here: more bytes are asked for only while filled_ is below a total of at most
// kAreaSize.
void Connection::ReadMore() {
    socket_.async_read_some(
        asio::buffer(input_.get() + filled_, kAreaSize - filled_),
        [self = shared_from_this()](const asio::error_code& ec, size_t bytes) { self->OnRead(ec, bytes); });
}

void Connection::OnRead(const asio::error_code& ec, size_t bytes) {
    if (closed_) return;
    if (ec || bytes == 0) return Close();  // end of stream, reset or error
    filled_ += bytes;
    ProcessInput();
}

// Bytes after a complete message stay: they begin the next one.
void Connection::ProcessInput() {
    const FrameState frame = ExamineFrame(input_.get(), filled_);
    switch (frame.kind) {
        case FrameState::Bad:
            return Close();
        case FrameState::NeedMore:
            return ReadMore();
        case FrameState::Complete:
            return HandleMessage(frame.total);
    }
}

void Connection::HandleMessage(int32_t total) {
    const auto size = static_cast<size_t>(total);
    record_->length = total;
    std::memcpy(record_->data, input_.get(), size);
    // With 100 bytes before and 40 now, bytes 40 to 99 are cleared.
    if (recordLength_ > total)
        std::memset(record_->data + total, 0, static_cast<size_t>(recordLength_ - total));
    recordLength_ = total;
    record_->socket = handle_;

    unsigned char* reply = nullptr;
    int32_t replyLength = 0;
    if (ServerCallback callback = CurrentCallback()) {
        try {
            callback(1, SERVER_EVENT_MESSAGE, handle_, record_.get(), &reply, &replyLength);
        } catch (...) {
            replyLength = 0;  // a throwing callback gives no reply
        }
    }
    // Sends the bytes as received, not the callback's copy, and must precede the memmove that
    // overwrites them.
    server_.handOff().Announce(peer_, input_.get(), total, handle_);
    std::memmove(input_.get(), input_.get() + size, filled_ - size);
    filled_ -= size;

    // A reply must fit the area whole: a longer one is refused rather than cut.
    const bool sendable = reply && replyLength > 0 && replyLength <= kAreaSize;
    std::vector<uint8_t> bytes;
    if (sendable) bytes.assign(reply, reply + replyLength);
    try {
        ::operator delete(reply);
    } catch (...) {
    }
    if (!sendable) return Close();  // an empty reply ends the connection
    Enqueue(std::move(bytes), true);
}

void Connection::Enqueue(std::vector<uint8_t> bytes, bool resumeReading) {
    outgoing_.push_back({std::move(bytes), resumeReading});
    if (!writing_) WriteFront();
}

// The write refers to the queued bytes, so the entry stays in front until OnWrite; push_back on a
// deque does not move it.
void Connection::WriteFront() {
    writing_ = true;
    asio::async_write(socket_, asio::buffer(outgoing_.front().bytes),
                      [self = shared_from_this()](const asio::error_code& ec, size_t) { self->OnWrite(ec); });
}

void Connection::OnWrite(const asio::error_code& ec) {
    writing_ = false;
    if (closed_) return;
    if (ec) return Close();
    const bool resume = outgoing_.front().resumeReading;
    outgoing_.pop_front();
    // Starts before ProcessInput, whose reply then finds writing_ set and does not begin a second
    // write.
    if (!outgoing_.empty()) WriteFront();
    if (resume) ProcessInput();
}

void Connection::Close() {
    if (closed_) return;
    closed_ = true;
    // Done before the descriptor is closed and can be given to a new connection.
    server_.Remove(handle_, this);
    asio::error_code ignored;
    socket_.close(ignored);
}

// Leaves out Remove, as Stop has already emptied the table.
void Connection::CloseNow() {
    closed_ = true;
    asio::error_code ignored;
    socket_.close(ignored);
}

}  // namespace socketry
