/*
 * Waits until some process opens a given device node, because input events sent before a reader
 * has opened the node are lost to it. An inotify watch on the folder collects opens from
 * construction on, so the watch must exist before the node does. A descriptor of -1 means there is
 * nothing to wait for, either because setup failed or because the watch was given up.
 */
#include "ReaderWatch.h"

#include <libevdev/libevdev-uinput.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

namespace osdevice {

ReaderWatch::ReaderWatch(const std::string& folder) : folder_(folder) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0) {
        close(fd_);
        fd_ = -1;
    }
}

ReaderWatch::~ReaderWatch() {
    if (fd_ >= 0) close(fd_);
}

// Reads the opens reported so far; true when one was of `name`.
bool ReaderWatch::Drain(const std::string& name) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        // The descriptor does not block, so an empty queue ends the loop with an error from read.
        if (got <= 0) return false;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len && name == event->name) return true;
            // Records vary in length: a fixed header, then len bytes of padded name.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

void ReaderWatch::Forget() {
    seen_ = true;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool ReaderWatch::WaitForOpen(const std::string& node, int limitMs) {
    if (fd_ < 0 || seen_) return true;
    const std::string name = std::filesystem::path(node).filename().string();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(limitMs, 0));
    for (;;) {
        // Looking before polling catches an open that came before this call, even with a limit of
        // 0.
        if (Drain(name)) return seen_ = true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wait{fd_, POLLIN, 0};
        poll(&wait, 1, int(left.count()));
    }
}

void WaitForReaderOnce(ReaderWatch& watch, libevdev_uinput* device) {
    const char* node = device ? libevdev_uinput_get_devnode(device) : nullptr;
    if (node) watch.WaitForOpen(node, 1000);
    // Given up even after a timeout, so at most the first injection is delayed, by about a second.
    watch.Forget();
}

}  // namespace osdevice
