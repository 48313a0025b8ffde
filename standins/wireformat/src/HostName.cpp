/*
 * Turns a host name into IPv4 text within a bounded wait. GetHostByName empties the caller's
 * buffer, and Resolve passes a literal address through or runs the current resolver on a detached
 * thread. That resolver is shared state, guarded by a mutex.
 */
#include "wireformat/HostName.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>

namespace {

std::mutex g_resolverLock;
wireformat::Resolver g_resolver;

std::string SystemResolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return text;
}

std::string Resolve(const std::string& host) {
    in_addr literal{};
    if (inet_pton(AF_INET, host.c_str(), &literal) == 1) return host;
    wireformat::Resolver resolver;
    {
        std::lock_guard lock(g_resolverLock);
        // Taking a copy frees the lock before the lookup, so SetResolver need not wait for a slow
        // one.
        resolver = g_resolver ? g_resolver : wireformat::Resolver(SystemResolve);
    }
    // The lookup runs on its own thread so that a slow resolver cannot hold the caller past two
    // seconds; a late answer is dropped with the thread.
    auto task = std::make_shared<std::packaged_task<std::string()>>([resolver, host] { return resolver(host); });
    // Unlike a future from std::async, this one does not block when destroyed, so the timeout can
    // return at once.
    auto answer = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (answer.wait_for(std::chrono::seconds(2)) != std::future_status::ready) return {};
    return answer.get();
}

}  // namespace

void GetHostByName(const char* host, char* address) {
    address[0] = 0;
    if (!host || !*host) return;
    const std::string found = Resolve(host);
    // The longest dotted address has 15 characters and fits with its terminator; a longer answer
    // leaves the buffer empty.
    if (found.size() < INET_ADDRSTRLEN) std::memcpy(address, found.c_str(), found.size() + 1);
}

namespace wireformat {
void SetResolver(Resolver resolver) {
    std::lock_guard lock(g_resolverLock);
    g_resolver = std::move(resolver);
}
}  // namespace wireformat
