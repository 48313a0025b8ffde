#pragma once
// Named shared memory and named counting semaphores, as the components' platform knew them: a name
// either creates the object or opens the one that exists ("create"), or only opens an existing one
// ("open"). Names are private to the user: the system name carries the user id, objects are created
// with mode 0600, and an object found under the name that another user owns, or that others may read,
// is refused.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "oscore/Export.h"

namespace os {

// The system name behind a component's name: "/wb-<uid>-<name>", with every character outside
// [A-Za-z0-9_.-] escaped as %XX of its UTF-8 bytes. Empty when the result would be too long.
WB_EXPORT std::string PrivateObjectName(std::wstring_view name);
// Tests that run side by side put their objects under a prefix of their own ("" for none).
WB_EXPORT void SetObjectNamePrefixForTests(const std::string& prefix);

class WB_EXPORT SharedMemory {
public:
    // Creates a zero-filled block of `size` bytes, or opens the existing block of that name (then
    // `existed` is set). Fails (null) when an existing block is smaller than `size` or not the user's.
    static std::unique_ptr<SharedMemory> Create(std::wstring_view name, size_t size, bool* existed = nullptr);
    // Opens an existing block and maps its first `size` bytes; null when there is none or it is smaller.
    static std::unique_ptr<SharedMemory> Open(std::wstring_view name, size_t size);
    // Removes the name; mappings that exist stay valid.
    static void Remove(std::wstring_view name);

    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    void* data() const { return data_; }
    size_t size() const { return size_; }

private:
    SharedMemory(std::string systemName, void* data, size_t size, bool owner);
    std::string systemName_;
    void* data_;
    size_t size_;
    bool owner_;  // the object that created the name removes it again
};

class WB_EXPORT NamedSemaphore {
public:
    static constexpr uint32_t kInfinite = 0xFFFFFFFF;

    // Creates the semaphore with `initialCount`, or opens the existing one (then `existed` is set and
    // the count is left as it stands).
    static std::unique_ptr<NamedSemaphore> Create(std::wstring_view name, uint32_t initialCount,
                                                  bool* existed = nullptr);
    static std::unique_ptr<NamedSemaphore> Open(std::wstring_view name);
    static void Remove(std::wstring_view name);

    ~NamedSemaphore();
    NamedSemaphore(const NamedSemaphore&) = delete;
    NamedSemaphore& operator=(const NamedSemaphore&) = delete;

    // Takes one count; waits at most `timeoutMs` (real time: the other party is another process).
    bool Wait(uint32_t timeoutMs = kInfinite);
    bool TryWait();
    bool Release();
    int Value() const;

private:
    NamedSemaphore(std::string systemName, void* handle, bool owner);
    std::string systemName_;
    void* handle_;  // sem_t*
    bool owner_;
};

}  // namespace os
