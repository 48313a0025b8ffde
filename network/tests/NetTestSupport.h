#pragma once
// Loopback helpers for the socketry tests: free ports, frames, a blocking client and the settings file.
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace nettest {

using asio::ip::tcp;
inline const asio::ip::address_v4 kLoopback = asio::ip::make_address_v4("127.0.0.1");

inline int FreePort() {
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(kLoopback, 0));
    return acceptor.local_endpoint().port();
}

// A message: 4 tag bytes, type, length, then header rest and payload up to length + header size.
inline std::vector<uint8_t> Frame(uint16_t type, int16_t length, uint32_t seed = 1, int headerSize = -1) {
    if (headerSize < 0) headerSize = type == 513 ? 31 : 27;
    const int total = length < 0 ? 64 : length + headerSize;
    std::vector<uint8_t> bytes(static_cast<size_t>(total));
    std::mt19937 random(seed);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    bytes[4] = static_cast<uint8_t>(type & 0xFF);
    bytes[5] = static_cast<uint8_t>(type >> 8);
    bytes[6] = static_cast<uint8_t>(static_cast<uint16_t>(length) & 0xFF);
    bytes[7] = static_cast<uint8_t>(static_cast<uint16_t>(length) >> 8);
    return bytes;
}

class Client {
public:
    explicit Client(int port) : socket_(io_) {
        socket_.connect(tcp::endpoint(kLoopback, static_cast<uint16_t>(port)));
        socket_.set_option(tcp::no_delay(true));
    }
    void Send(const std::vector<uint8_t>& bytes) { asio::write(socket_, asio::buffer(bytes)); }
    // Sends in pieces cut at the given offsets, each piece its own send.
    void SendSplit(const std::vector<uint8_t>& bytes, std::vector<size_t> cuts) {
        size_t start = 0;
        cuts.push_back(bytes.size());
        for (size_t cut : cuts) {
            if (cut <= start || cut > bytes.size()) continue;
            asio::write(socket_, asio::buffer(bytes.data() + start, cut - start));
            start = cut;
        }
    }
    // Exactly n bytes, or empty when the server closed first.
    std::vector<uint8_t> Read(size_t n) {
        std::vector<uint8_t> bytes(n);
        asio::error_code ec;
        asio::read(socket_, asio::buffer(bytes), ec);
        if (ec) bytes.clear();
        return bytes;
    }
    // True when the server ends the connection without sending anything more.
    bool SeesClose() {
        uint8_t byte = 0;
        asio::error_code ec;
        const size_t got = socket_.read_some(asio::buffer(&byte, 1), ec);
        return got == 0 && (ec == asio::error::eof || ec == asio::error::connection_reset);
    }
    void ShutdownSend() { socket_.shutdown(tcp::socket::shutdown_send); }
    void Reset() {
        socket_.set_option(asio::socket_base::linger(true, 0));
        socket_.close();
    }
    uint16_t LocalPort() const { return socket_.local_endpoint().port(); }

private:
    asio::io_context io_;
    tcp::socket socket_;
};

// Writes the settings file with mode 0600 (or the given mode).
inline void WriteSettings(const std::string& path, const std::string& text,
                          std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::permissions(path, mode, std::filesystem::perm_options::replace);
}

}  // namespace nettest
