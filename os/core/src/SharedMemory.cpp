#include "oscore/SharedMemory.h"

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

#include "oscore/Text.h"

namespace os {

namespace {

constexpr mode_t kPrivateMode = 0600;
// Linux keeps named semaphores as files "sem.<name>" beside the shared memory objects.
constexpr const char* kShmFolder = "/dev/shm/";

bool IsPlainNameChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// Another user may have planted an object under our name: only our own, unreadable by others, is used.
bool IsPrivateToUser(const struct stat& st) {
    return st.st_uid == geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool FileIsPrivate(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && IsPrivateToUser(st);
}

size_t FileSize(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

void* MapShared(int fd, size_t size) {
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return data == MAP_FAILED ? nullptr : data;
}

std::string& TestPrefix() {
    static std::string prefix;
    return prefix;
}

}  // namespace

void SetObjectNamePrefixForTests(const std::string& prefix) {
    TestPrefix() = prefix;
}

std::string PrivateObjectName(std::wstring_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "/wb-" + std::to_string(geteuid()) + "-";
    for (unsigned char c : TestPrefix() + ToUtf8(name)) {
        if (IsPlainNameChar(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    // NAME_MAX bounds the file below /dev/shm, including the "sem." prefix of semaphores.
    return out.size() + 4 > NAME_MAX || name.empty() ? std::string() : out;
}

// ---- SharedMemory ----

SharedMemory::SharedMemory(std::string systemName, void* data, size_t size, bool owner)
    : systemName_(std::move(systemName)), data_(data), size_(size), owner_(owner) {}

SharedMemory::~SharedMemory() {
    munmap(data_, size_);
    if (owner_) shm_unlink(systemName_.c_str());
}

std::unique_ptr<SharedMemory> SharedMemory::Create(std::wstring_view name, size_t size, bool* existed) {
    if (existed) *existed = false;
    const std::string systemName = PrivateObjectName(name);
    if (systemName.empty() || size == 0) return nullptr;
    int fd = shm_open(systemName.c_str(), O_RDWR | O_CREAT | O_EXCL, kPrivateMode);
    if (fd < 0 && errno == EEXIST) {
        if (existed) *existed = true;
        return Open(name, size);
    }
    if (fd < 0) return nullptr;
    // The umask may have taken bits off; the mode is exactly user read/write.
    if (fchmod(fd, kPrivateMode) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        shm_unlink(systemName.c_str());
        return nullptr;
    }
    void* data = MapShared(fd, size);
    close(fd);
    if (!data) {
        shm_unlink(systemName.c_str());
        return nullptr;
    }
    return std::unique_ptr<SharedMemory>(new SharedMemory(systemName, data, size, true));
}

std::unique_ptr<SharedMemory> SharedMemory::Open(std::wstring_view name, size_t size) {
    const std::string systemName = PrivateObjectName(name);
    if (systemName.empty() || size == 0) return nullptr;
    int fd = shm_open(systemName.c_str(), O_RDWR, 0);
    if (fd < 0) return nullptr;
    void* data = FileIsPrivate(fd) && FileSize(fd) >= size ? MapShared(fd, size) : nullptr;
    close(fd);
    if (!data) return nullptr;
    return std::unique_ptr<SharedMemory>(new SharedMemory(systemName, data, size, false));
}

void SharedMemory::Remove(std::wstring_view name) {
    const std::string systemName = PrivateObjectName(name);
    if (!systemName.empty()) shm_unlink(systemName.c_str());
}

// ---- NamedSemaphore ----

namespace {

sem_t* AsSem(void* handle) {
    return static_cast<sem_t*>(handle);
}

bool SemaphoreIsPrivate(const std::string& systemName) {
    struct stat st {};
    const std::string path = std::string(kShmFolder) + "sem." + systemName.substr(1);
    return stat(path.c_str(), &st) == 0 && IsPrivateToUser(st);
}

}  // namespace

NamedSemaphore::NamedSemaphore(std::string systemName, void* handle, bool owner)
    : systemName_(std::move(systemName)), handle_(handle), owner_(owner) {}

NamedSemaphore::~NamedSemaphore() {
    sem_close(AsSem(handle_));
    if (owner_) sem_unlink(systemName_.c_str());
}

std::unique_ptr<NamedSemaphore> NamedSemaphore::Create(std::wstring_view name, uint32_t initialCount,
                                                       bool* existed) {
    if (existed) *existed = false;
    const std::string systemName = PrivateObjectName(name);
    if (systemName.empty() || initialCount > SEM_VALUE_MAX) return nullptr;
    sem_t* sem = sem_open(systemName.c_str(), O_CREAT | O_EXCL, kPrivateMode, initialCount);
    if (sem == SEM_FAILED && errno == EEXIST) {
        if (existed) *existed = true;
        return Open(name);
    }
    if (sem == SEM_FAILED) return nullptr;
    const std::string path = std::string(kShmFolder) + "sem." + systemName.substr(1);
    chmod(path.c_str(), kPrivateMode);
    return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(systemName, sem, true));
}

std::unique_ptr<NamedSemaphore> NamedSemaphore::Open(std::wstring_view name) {
    const std::string systemName = PrivateObjectName(name);
    if (systemName.empty() || !SemaphoreIsPrivate(systemName)) return nullptr;
    sem_t* sem = sem_open(systemName.c_str(), 0);
    if (sem == SEM_FAILED) return nullptr;
    return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(systemName, sem, false));
}

void NamedSemaphore::Remove(std::wstring_view name) {
    const std::string systemName = PrivateObjectName(name);
    if (!systemName.empty()) sem_unlink(systemName.c_str());
}

bool NamedSemaphore::Wait(uint32_t timeoutMs) {
    if (timeoutMs == kInfinite) {
        while (sem_wait(AsSem(handle_)) != 0) {
            if (errno != EINTR) return false;
        }
        return true;
    }
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutMs / 1000;
    deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    while (sem_clockwait(AsSem(handle_), CLOCK_MONOTONIC, &deadline) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool NamedSemaphore::TryWait() {
    return sem_trywait(AsSem(handle_)) == 0;
}

bool NamedSemaphore::Release() {
    return sem_post(AsSem(handle_)) == 0;
}

int NamedSemaphore::Value() const {
    int value = 0;
    sem_getvalue(AsSem(handle_), &value);
    return value;
}

}  // namespace os
