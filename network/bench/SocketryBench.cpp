// Framed round trips through socketry beside a minimal Asio echo server, driven by the same client; and
// mails to a local SMTP sink. Everything on 127.0.0.1.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/read_until.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "socketry/Socketry.h"

namespace {

using asio::ip::tcp;
const auto kLoopback = asio::ip::make_address_v4("127.0.0.1");
constexpr int kMessageLength = 100;  // a type-257 message of 127 bytes
constexpr int kRoundTripsPerBatch = 200;

int FreePort() {
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(kLoopback, 0));
    return acceptor.local_endpoint().port();
}

unsigned ServerThreads() {
    return 2 * std::max(1u, std::thread::hardware_concurrency());
}

// ---- the minimal echo server: every chunk read is written back ----

class EchoSession : public std::enable_shared_from_this<EchoSession> {
public:
    explicit EchoSession(tcp::socket socket) : socket_(std::move(socket)) {}
    void Read() {
        socket_.async_read_some(asio::buffer(buffer_),
                                [self = shared_from_this()](asio::error_code ec, size_t n) {
                                    if (ec) return;
                                    asio::async_write(self->socket_, asio::buffer(self->buffer_, n),
                                                      [self](asio::error_code writeEc, size_t) {
                                                          if (!writeEc) self->Read();
                                                      });
                                });
    }

private:
    tcp::socket socket_;
    uint8_t buffer_[socketry::kAreaSize];
};

class EchoServer {
public:
    explicit EchoServer(int port) : acceptor_(io_, tcp::endpoint(kLoopback, static_cast<uint16_t>(port))) {
        Accept();
        for (unsigned i = 0; i < ServerThreads(); ++i) threads_.emplace_back([this] { io_.run(); });
    }
    ~EchoServer() {
        io_.stop();
        for (auto& t : threads_) t.join();
    }

private:
    void Accept() {
        acceptor_.async_accept(asio::make_strand(io_), [this](asio::error_code ec, tcp::socket socket) {
            if (ec) return;
            socket.set_option(tcp::no_delay(true));
            std::make_shared<EchoSession>(std::move(socket))->Read();
            Accept();
        });
    }
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::vector<std::thread> threads_;
};

// ---- socketry with an echoing callback ----

int EchoCallback(int, int event, unsigned, void* data, unsigned char** reply, int32_t* replyLength) {
    if (event != socketry::SERVER_EVENT_MESSAGE) return 0;
    const auto* message = static_cast<const socketry::ServerMessage*>(data);
    auto* block = static_cast<unsigned char*>(::operator new(static_cast<size_t>(message->length)));
    std::memcpy(block, message->data, static_cast<size_t>(message->length));
    *reply = block;
    *replyLength = message->length;
    return 0;
}

// ---- the client: one thread per connection, batches started together ----

std::vector<uint8_t> Message() {
    std::vector<uint8_t> bytes(kMessageLength + socketry::kHeaderSizeShort, 0x5A);
    bytes[4] = 0x01;
    bytes[5] = 0x01;
    bytes[6] = kMessageLength;
    bytes[7] = 0;
    return bytes;
}

void RunRoundTrips(benchmark::State& state, int port) {
    const int connections = static_cast<int>(state.range(0));
    std::barrier sync(connections + 1);
    std::atomic<bool> stop{false};
    std::vector<std::vector<double>> latencies(static_cast<size_t>(connections));
    std::vector<std::thread> clients;
    for (int c = 0; c < connections; ++c) {
        clients.emplace_back([&, c] {
            asio::io_context io;
            tcp::socket socket(io);
            socket.connect(tcp::endpoint(kLoopback, static_cast<uint16_t>(port)));
            socket.set_option(tcp::no_delay(true));
            const auto message = Message();
            std::vector<uint8_t> reply(message.size());
            for (;;) {
                sync.arrive_and_wait();
                if (stop) return;
                for (int i = 0; i < kRoundTripsPerBatch; ++i) {
                    const auto start = std::chrono::steady_clock::now();
                    asio::write(socket, asio::buffer(message));
                    asio::read(socket, asio::buffer(reply));
                    latencies[static_cast<size_t>(c)].push_back(
                        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                            .count());
                }
                sync.arrive_and_wait();
            }
        });
    }
    for (auto _ : state) {
        sync.arrive_and_wait();
        sync.arrive_and_wait();
    }
    stop = true;
    sync.arrive_and_wait();
    for (auto& t : clients) t.join();

    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    state.SetItemsProcessed(state.iterations() * connections * kRoundTripsPerBatch);
    if (!all.empty()) {
        state.counters["p50_us"] = all[all.size() / 2];
        state.counters["p99_us"] = all[all.size() * 99 / 100];
    }
}

void BM_EchoServerRoundTrips(benchmark::State& state) {
    const int port = FreePort();
    EchoServer server(port);
    RunRoundTrips(state, port);
}

void BM_SocketryRoundTrips(benchmark::State& state) {
    const int port = FreePort();
    if (StartServer(&EchoCallback, port) != 0) {
        state.SkipWithError("StartServer failed");
        return;
    }
    RunRoundTrips(state, port);
    StopServer();
}

// ---- mails to a sink that accepts everything ----

class SmtpSink {
public:
    SmtpSink() : acceptor_(io_, tcp::endpoint(kLoopback, 0)) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~SmtpSink() {
        stop_ = true;
        asio::error_code ignored;
        tcp::socket wake(io_);
        wake.connect(acceptor_.local_endpoint(), ignored);
        wake.close();
        thread_.join();
    }
    int port() const { return acceptor_.local_endpoint().port(); }

private:
    void Serve() {
        while (!stop_) {
            tcp::socket socket(io_);
            asio::error_code ec;
            acceptor_.accept(socket, ec);
            if (ec || stop_) return;
            Converse(socket);
        }
    }
    static void Converse(tcp::socket& socket) {
        asio::error_code ec;
        std::string buffer;
        asio::write(socket, asio::buffer(std::string("220 sink\r\n")), ec);
        while (!ec) {
            const size_t n = asio::read_until(socket, asio::dynamic_buffer(buffer), "\r\n", ec);
            if (ec) return;
            const std::string verb = buffer.substr(0, 4);
            buffer.erase(0, n);
            std::string reply = "250 ok\r\n";
            if (verb == "DATA") {
                asio::write(socket, asio::buffer(std::string("354 go\r\n")), ec);
                const size_t end = asio::read_until(socket, asio::dynamic_buffer(buffer), "\r\n.\r\n", ec);
                if (ec) return;
                buffer.erase(0, end);
            } else if (verb == "QUIT") {
                reply = "221 bye\r\n";
            }
            asio::write(socket, asio::buffer(reply), ec);
            if (verb == "QUIT") return;
        }
    }
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

void BM_HundredMails(benchmark::State& state) {
    SmtpSink sink;
    const std::string path = std::string(getenv("XDG_CONFIG_HOME")) + "/whiteboard/socketry.conf";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "smtp.host = 127.0.0.1\nsmtp.port = " << sink.port()
                        << "\nsmtp.tls = none\naccount1.name = Bench\naccount1.address = bench@school.test\n";
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    int failures = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) failures += SendEmail(1, "pupil@school.test", "123456", "", 1033);
    }
    if (failures) state.SkipWithError("a mail was refused");
    state.SetItemsProcessed(state.iterations() * 100);
}

BENCHMARK(BM_EchoServerRoundTrips)->Arg(1)->Arg(16)->Arg(64)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketryRoundTrips)->Arg(1)->Arg(16)->Arg(64)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredMails)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmark keeps its settings and notice socket in folders of its own.
int main(int argc, char** argv) {
    char config[] = "/tmp/socketry-bench-XXXXXX";
    if (!mkdtemp(config)) return 1;
    setenv("XDG_CONFIG_HOME", config, 1);
    setenv("XDG_RUNTIME_DIR", config, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(config);
    return 0;
}
