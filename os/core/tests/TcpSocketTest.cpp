// TCP client connections: to a listening loopback peer, and the refusals (no address, nobody listening).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "oscore/TcpSocket.h"

namespace {

// A loopback listener on a port of the system's choosing; closed with the object.
struct Listener {
    // Initialized before the constructor body runs, which binds this descriptor.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    uint16_t port = 0;
    Listener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in address is still 0, which lets the system choose one; getsockname reads it
        // back. If any step fails, port stays 0, and the tests assert against that.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 1) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
};

TEST(TcpSocket, ConnectsToAListeningPeerAndTheBytesArrive) {
    Listener peer;
    ASSERT_NE(peer.port, 0);
    // The system completes the connection from the listen queue, so one thread can connect first
    // and accept afterwards.
    const os::SocketFd connection = os::ConnectTcp("127.0.0.1", peer.port, 3000);
    ASSERT_NE(connection, os::kInvalidSocket);
    const int accepted = ::accept(peer.fd, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    ASSERT_TRUE(os::WriteSocket(connection, "ping", 4));
    char got[4] = {};
    // TCP may deliver the text in pieces; MSG_WAITALL waits for all four bytes.
    EXPECT_EQ(::recv(accepted, got, sizeof got, MSG_WAITALL), 4);
    EXPECT_EQ(std::string(got, 4), "ping");
    ::close(accepted);
    os::CloseSocket(connection);
}

TEST(TcpSocket, RefusesWhatIsNoAddressAndAPortNobodyListensOn) {
    uint16_t closedPort = 0;
    {
        // Closed at the end of this block, which leaves a port number that was just free.
        Listener gone;
        closedPort = gone.port;
    }
    ASSERT_NE(closedPort, 0);
    for (const char* text : {"", "localhost", "300.1.1.1", "127.0.0"})
        EXPECT_EQ(os::ConnectTcp(text, closedPort, 1000), os::kInvalidSocket) << text;
    // The address is valid here, so the failure comes from the connection attempt itself.
    EXPECT_EQ(os::ConnectTcp("127.0.0.1", closedPort, 3000), os::kInvalidSocket) << "nobody listens";
}

}  // namespace
