#include "groundwork/Zip.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cwctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "oscore/Process.h"
#include "oscore/Text.h"
#include "zip/ZipNames.h"
#include "zip/ZipPack.h"

namespace fs = std::filesystem;

namespace groundwork::zip {
namespace {

constexpr size_t kBlock = 64 * 1024;
constexpr uint32_t kUtf8NameFlag = 0x800;
constexpr uint32_t kVersionMadeByUnix = (3u << 8) | 20u;
constexpr uint32_t kUnixTypeMask = 0170000, kUnixFolder = 0040000, kUnixFile = 0100000, kUnixLink = 0120000;
constexpr uint32_t kDosReadOnly = 0x01, kDosFolder = 0x10, kDosArchive = 0x20;

std::atomic<uint64_t> g_extractLimit{4ull << 30};

struct ZipCloser {
    void operator()(void* z) const { zipClose(static_cast<zipFile>(z), nullptr); }
};
struct UnzipCloser {
    void operator()(void* z) const { unzClose(static_cast<unzFile>(z)); }
};

std::time_t LastWriteTime(const fs::path& path) {
    std::error_code ec;
    const auto stamp = fs::last_write_time(path, ec);
    if (ec) return 0;
    return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(stamp));
}

// DOS attributes in the low byte, the Unix type and mode in the high 16 bits.
uint32_t ExternalAttributes(const fs::file_status& status, bool folder) {
    const auto perms = static_cast<uint32_t>(status.permissions()) & 07777;
    uint32_t dos = folder ? kDosFolder : kDosArchive;
    if ((perms & 0222) == 0) dos |= kDosReadOnly;
    return ((folder ? kUnixFolder : kUnixFile) | perms) << 16 | dos;
}

// One entry to store, found by the walk; `storedName` is already encoded.
struct Item {
    fs::path path;
    std::string storedName;
    fs::file_status status;
    bool folder = false;
    uint64_t size = 0;
};

// The entries below a folder in the order they are stored. A folder that cannot be listed or an entry
// whose kind cannot be read ends the walk with false; the entries found before it stay in `items`.
class Walker {
public:
    Walker(bool utf8Names, fs::path self) : utf8_(utf8Names), self_(std::move(self)) {}

    bool Walk(const fs::path& folder, const std::wstring& prefix, std::vector<Item>& items) const {
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(*it);
        if (ec) return false;
        // A stable order, so the same folder always gives the same archive.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const fs::directory_entry& entry : entries) {
            const fs::file_status status = entry.symlink_status(ec);
            if (ec) return false;
            if (fs::is_symlink(status) || IsSelf(entry.path())) continue;
            const std::wstring name = prefix + os::FromUtf8(entry.path().filename().string());
            if (fs::is_directory(status)) {
                items.push_back({entry.path(), StoredName(name + L"/"), status, true, 0});
                if (!Walk(entry.path(), name + L"/", items)) return false;
            } else if (fs::is_regular_file(status)) {
                items.push_back(
                    {entry.path(), StoredName(name), status, false, fs::file_size(entry.path(), ec)});
            }
        }
        return true;
    }

private:
    bool IsSelf(const fs::path& path) const {
        std::error_code ec;
        return fs::equivalent(path, self_, ec);
    }

    std::string StoredName(const std::wstring& name) const {
        return utf8_ ? os::ToUtf8(name) : os::ToCp936(name);
    }

    bool utf8_;
    fs::path self_;
};

// A file deflated ahead of the writer, with exactly the stream minizip makes for its entries.
struct Deflated {
    bool opened = false;    // false: the file could not be read at all (no entry is written)
    bool complete = false;  // false: reading stopped before the end
    bool text = false;      // zlib's guess, which minizip stores as the internal attributes
    uint32_t crc = 0;
    uint64_t size = 0;
    std::vector<unsigned char> data;
};

// Runs `z` over the bytes in `next`/`avail` and appends what it gives to `out`; false on a zlib error.
bool DeflateInto(z_stream& z, const char* next, size_t avail, int flush, std::vector<unsigned char>& out) {
    unsigned char chunk[kBlock];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(next));
    z.avail_in = static_cast<uInt>(avail);
    int rc = Z_OK;
    do {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR) return false;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    } while (z.avail_in > 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    return true;
}

// Level 9, raw deflate, memory level 8, default strategy: the parameters the entries are opened with.
// Blocks go in as the writer feeds them, then one finishing call without input, as minizip does.
Deflated DeflateFile(const fs::path& path) {
    Deflated result;
    std::ifstream in(path, std::ios::binary);
    if (!in) return result;
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return result;
    result.opened = true;
    bool ok = true;
    std::vector<char> block(kBlock);
    while (ok && in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0) continue;
        result.crc = static_cast<uint32_t>(
            crc32(result.crc, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(got)));
        result.size += got;
        ok = DeflateInto(z, block.data(), got, Z_NO_FLUSH, result.data);
    }
    result.complete = ok && in.eof();
    ok = DeflateInto(z, nullptr, 0, Z_FINISH, result.data) && ok;
    result.text = z.data_type == Z_TEXT;
    deflateEnd(&z);
    if (!ok) result.opened = false;  // zlib failed: nothing usable to store
    return result;
}

// A piece of work for the pool: `work` runs once, on a pool thread or on the caller that waits for it.
struct Job {
    std::function<void()> work;
    bool done = false;
};

// A few threads that run jobs in the order they are handed in.
class TaskPool {
public:
    // Fewer threads when the system refuses more; with none, Wait runs the job on the caller.
    explicit TaskPool(unsigned threads) {
        try {
            for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {
        }
    }
    ~TaskPool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void Submit(Job& job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(&job);
        }
        work_.notify_one();
    }

    // Runs `job` here when no thread has taken it yet: it is then the first in the queue.
    void Wait(Job& job) {
        std::unique_lock lock(mutex_);
        if (!queue_.empty() && queue_.front() == &job) {
            queue_.pop_front();
            RunUnlocked(job, lock);
        }
        done_.wait(lock, [&] { return job.done; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;  // the caller gave up; what is queued is not needed
            Job* job = queue_.front();
            queue_.pop_front();
            RunUnlocked(*job, lock);
        }
    }

    // Runs `job` with `lock` released, then marks it done.
    void RunUnlocked(Job& job, std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        job.work();
        lock.lock();
        job.done = true;
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<Job*> queue_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

// Threads for deflating or inflating entries ahead of the archive's reader or writer: as many as the
// processors this process may use (at most 8), since more would only take turns on them.
unsigned PoolThreads() {
    return std::clamp(os::UsableProcessors(), 1u, 8u);
}

// Writes the walked entries in order. Files that fit the window are deflated ahead on the pool and
// stored raw; folders and larger files are deflated by minizip while written.
class Writer {
public:
    Writer(zipFile zip, bool utf8Names, const PackOptions& options)
        : zip_(zip), utf8_(utf8Names), options_(options) {}

    bool WriteAll(const std::vector<Item>& items) {
        std::vector<Job> jobs(items.size());
        std::vector<Deflated> results(items.size());
        size_t deflatable = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            jobs[i].work = [&item = items[i], &result = results[i]] {
                try {
                    result = DeflateFile(item.path);
                } catch (const std::exception&) {
                    result = Deflated{};  // out of memory: the entry fails like an unreadable file
                }
            };
            if (DeflatesAhead(items[i])) ++deflatable;
        }
        // Declared after `jobs`, so its threads have stopped before the jobs go.
        TaskPool pool(static_cast<unsigned>(std::min<size_t>(deflatable, options_.threads)));
        size_t ahead = 0;
        uint64_t pending = 0;  // file bytes handed to the pool and not yet written
        for (size_t i = 0; i < items.size(); ++i) {
            for (; ahead < items.size(); ++ahead) {
                if (!DeflatesAhead(items[ahead])) continue;
                if (pending > 0 && pending + items[ahead].size > options_.windowBytes) break;
                pending += items[ahead].size;
                pool.Submit(jobs[ahead]);
            }
            if (!DeflatesAhead(items[i])) {
                if (!WriteStreamed(items[i])) return false;
                continue;
            }
            pool.Wait(jobs[i]);
            const bool ok = WriteDeflated(items[i], results[i]);
            results[i] = Deflated{};
            pending -= items[i].size;
            if (!ok) return false;
        }
        return true;
    }

private:
    bool DeflatesAhead(const Item& item) const {
        return options_.threads > 1 && !item.folder && item.size <= options_.windowBytes;
    }

    // Opens the entry as minizip stores it: deflate, level 9, the name flag, Unix attributes.
    bool OpenEntry(const Item& item, bool raw, bool text) {
        zip_fileinfo info{};
        info.dosDate = ToDosDateTime(LastWriteTime(item.path));
        info.external_fa = ExternalAttributes(item.status, item.folder);
        info.internal_fa = text ? 1 : 0;
        std::error_code ec;
        const uint64_t size = item.folder ? 0 : fs::file_size(item.path, ec);
        const int zip64 = size >= 0xFFFFFFFFull ? 1 : 0;
        return zipOpenNewFileInZip4_64(zip_, item.storedName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, Z_BEST_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                       Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeByUnix,
                                       utf8_ ? kUtf8NameFlag : 0, zip64) == ZIP_OK;
    }

    bool WriteStreamed(const Item& item) {
        std::ifstream in;
        if (!item.folder) {
            in.open(item.path, std::ios::binary);
            if (!in) return false;
        }
        if (!OpenEntry(item, false, false)) return false;
        bool ok = true;
        if (!item.folder) {
            std::vector<char> block(kBlock);
            while (ok && in) {
                in.read(block.data(), static_cast<std::streamsize>(block.size()));
                const auto got = static_cast<unsigned>(in.gcount());
                if (got > 0) ok = zipWriteInFileInZip(zip_, block.data(), got) == ZIP_OK;
            }
            ok = ok && in.eof();
        }
        return zipCloseFileInZip(zip_) == ZIP_OK && ok;
    }

    bool WriteDeflated(const Item& item, const Deflated& deflated) {
        if (!deflated.opened) return false;
        if (!OpenEntry(item, true, deflated.text)) return false;
        bool ok = true;
        for (size_t at = 0; ok && at < deflated.data.size(); at += kRawPiece) {
            const size_t piece = std::min(kRawPiece, deflated.data.size() - at);
            ok = zipWriteInFileInZip(zip_, deflated.data.data() + at, static_cast<unsigned>(piece)) == ZIP_OK;
        }
        return zipCloseFileInZipRaw64(zip_, deflated.size, deflated.crc) == ZIP_OK && ok && deflated.complete;
    }

    static constexpr size_t kRawPiece = 1 << 20;
    zipFile zip_;
    bool utf8_;
    PackOptions options_;
};

struct EntryInfo {
    std::vector<std::string> parts;
    bool folder = false;
    uint32_t dosDate = 0;
    uint64_t size = 0;  // what the central directory declares
    uint64_t compressedSize = 0;
    uint32_t crc = 0;
};

// Reads the current entry's header; false when its name or kind may not be extracted.
bool ReadEntry(unzFile unz, EntryInfo& entry) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(unz, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    std::string raw(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(unz, &info, raw.data(), static_cast<uLong>(raw.size()), nullptr, 0, nullptr,
                                0) != UNZ_OK)
        return false;
    const bool madeOnUnix = (info.version >> 8) == 3;
    if (madeOnUnix && ((info.external_fa >> 16) & kUnixTypeMask) == kUnixLink) return false;
    const std::wstring wide = (info.flag & kUtf8NameFlag) ? os::FromUtf8(raw) : os::FromCp936(raw);
    if (wide.find(L'\0') != std::wstring::npos) return false;
    if (!SplitEntryName(os::ToUtf8(wide), entry.parts, entry.folder)) return false;
    entry.dosDate = static_cast<uint32_t>(info.dosDate);
    entry.size = info.uncompressed_size;
    entry.compressedSize = info.compressed_size;
    entry.crc = static_cast<uint32_t>(info.crc);
    return true;
}

// The entry's path as the document folders compare names: parts joined by "/", case folded.
std::wstring NameKey(const EntryInfo& entry) {
    std::wstring key;
    for (const std::string& part : entry.parts) {
        if (!key.empty()) key += L'/';
        key += os::FromUtf8(part);
    }
    for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return key;
}

using Sink = std::function<bool(const char* bytes, size_t count)>;

// Turns an entry's stored stream (stored or deflated) into its bytes for `sink`, piece by piece, and tells
// whether it is exactly what the central directory declares: a stream that ends where the declared
// compressed size ends, with the declared size and CRC.
class EntryDecoder {
public:
    EntryDecoder(const EntryInfo& entry, int method, const Sink& sink)
        : entry_(entry), sink_(sink), deflated_(method == Z_DEFLATED), ended_(!deflated_) {
        ok_ = (deflated_ || method == 0) && (!deflated_ || inflateInit2(&z_, -MAX_WBITS) == Z_OK);
        inflating_ = ok_ && deflated_;
    }
    ~EntryDecoder() {
        if (inflating_) inflateEnd(&z_);
    }
    EntryDecoder(const EntryDecoder&) = delete;
    EntryDecoder& operator=(const EntryDecoder&) = delete;

    // False once the data is known to be bad (or the sink refused it).
    bool Feed(const char* bytes, size_t count) {
        compressed_ += count;
        if (!ok_ || count == 0) return ok_;
        if (!deflated_) return ok_ = Take(bytes, count);
        if (ended_) return ok_ = false;  // bytes after the end of the stream
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        z_.avail_in = static_cast<uInt>(count);
        while (ok_ && !ended_ && (z_.avail_in > 0 || z_.avail_out == 0)) {
            z_.next_out = reinterpret_cast<Bytef*>(out_);
            z_.avail_out = static_cast<uInt>(sizeof out_);
            const int rc = inflate(&z_, Z_NO_FLUSH);
            if (rc == Z_BUF_ERROR) break;  // needs the next piece
            ok_ = (rc == Z_OK || rc == Z_STREAM_END) && Take(out_, sizeof out_ - z_.avail_out);
            ended_ = rc == Z_STREAM_END;
        }
        if (ended_ && z_.avail_in > 0) ok_ = false;
        return ok_;
    }

    bool Finish() const {
        return ok_ && ended_ && compressed_ == entry_.compressedSize && size_ == entry_.size &&
               static_cast<uint32_t>(crc_) == entry_.crc;
    }

private:
    bool Take(const char* bytes, size_t count) {
        size_ += count;
        crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(count));
        return size_ <= entry_.size && sink_(bytes, count);
    }

    const EntryInfo& entry_;
    const Sink& sink_;
    const bool deflated_;
    bool ended_;  // a stored entry has no end mark of its own
    bool ok_ = false, inflating_ = false;
    z_stream z_{};
    uint64_t compressed_ = 0, size_ = 0;
    uLong crc_ = crc32(0, nullptr, 0);
    char out_[kBlock];
};

// Hands the current entry's bytes to `sink`, read and decoded here; false unless the data is exactly what
// the central directory declares.
bool ReadEntryData(unzFile unz, const EntryInfo& entry, const Sink& sink) {
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(unz, &method, &level, 1) != UNZ_OK) return false;
    auto decoder = std::make_unique<EntryDecoder>(entry, method, sink);
    std::vector<char> in(kBlock);
    bool ok = true;
    while (ok) {
        const int got = unzReadCurrentFile(unz, in.data(), static_cast<unsigned>(in.size()));
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = decoder->Feed(in.data(), static_cast<size_t>(got));
    }
    const bool closed = unzCloseCurrentFile(unz) == UNZ_OK;
    return ok && closed && decoder->Finish();
}

// Reads the current entry's stored stream whole, straight from the archive file at the place minizip
// found after checking the entry's local header (minizip's raw read copies byte by byte and sums a CRC
// of the compressed bytes that nothing reads); false when it cannot be read.
bool ReadStoredStream(unzFile unz, std::ifstream& archive, const EntryInfo& entry, int& method,
                      std::vector<char>& stored) {
    int level = 0;
    if (unzOpenCurrentFile2(unz, &method, &level, 1) != UNZ_OK) return false;
    const ZPOS64_T at = unzGetCurrentFileZStreamPos64(unz);
    if (unzCloseCurrentFile(unz) != UNZ_OK || at == 0) return false;
    stored.resize(static_cast<size_t>(entry.compressedSize));
    archive.clear();
    archive.seekg(static_cast<std::streamoff>(at));
    archive.read(stored.data(), static_cast<std::streamsize>(stored.size()));
    return static_cast<bool>(archive);
}

// What the check keeps of an entry's data for the extraction: the decoded bytes while they fit the memory
// budget, so that most documents are inflated once (on a few threads); a larger entry is checked as a
// stream and inflated again when written.
struct Held {
    std::deque<std::vector<char>> data;  // by entry order (stable places); empty unless held
    std::vector<bool> kept;
    std::vector<EntryInfo> entries;     // as the check read them
    std::vector<unz64_file_pos> places;  // of each entry in the central directory
};

// Decoded and stored bytes held for the extraction at most, over all entries.
std::atomic<uint64_t> g_holdBudget{64ull << 20};

// A held entry decoded on the pool: its stored stream in, its bytes out.
struct Decoding {
    EntryInfo entry;
    int method = 0;
    std::vector<char> stored;
    std::vector<char>* out = nullptr;
    bool ok = false;
    Job job;
};

void Decode(Decoding& d) {
    try {
        d.out->reserve(static_cast<size_t>(d.entry.size));
        const Sink append = [&](const char* bytes, size_t count) {
            d.out->insert(d.out->end(), bytes, bytes + count);
            return true;
        };
        EntryDecoder decoder(d.entry, d.method, append);
        d.ok = decoder.Feed(d.stored.data(), d.stored.size()) && decoder.Finish();
    } catch (const std::exception&) {
        d.ok = false;  // out of memory: refused like bad data
    }
    std::vector<char>().swap(d.stored);
}

// Checks every entry, its data included, before anything is written: names that may be extracted, each
// path named once, sizes within the limit and data that matches its headers.
bool CheckArchive(unzFile unz, std::ifstream& archive, uint64_t limit, Held& held) {
    uint64_t total = 0, holding = 0;
    const uint64_t budget = g_holdBudget.load();
    std::set<std::wstring> names;
    std::deque<Decoding> decodings;  // stable addresses for the pool's jobs
    // The caller decodes too (what no thread has taken when it waits): on one processor it does it all.
    const unsigned threads = PoolThreads();
    TaskPool pool(threads > 1 ? threads : 0);
    bool ok = true;
    const Sink discard = [](const char*, size_t) { return true; };
    for (int rc = unzGoToFirstFile(unz); ok && rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(unz)) {
        EntryInfo entry;
        ok = rc == UNZ_OK && ReadEntry(unz, entry) && names.insert(NameKey(entry)).second;
        total += entry.size;
        ok = ok && entry.size <= limit && total <= limit;
        if (!ok) break;
        const uint64_t cost = entry.size + entry.compressedSize;
        const bool keep = !entry.folder && cost <= budget - std::min(holding, budget);
        held.data.emplace_back();
        held.kept.push_back(keep);
        held.entries.push_back(entry);
        ok = unzGetFilePos64(unz, &held.places.emplace_back()) == UNZ_OK;
        if (!ok) break;
        if (entry.folder) continue;
        if (!keep) {
            ok = ReadEntryData(unz, entry, discard);
            continue;
        }
        holding += cost;
        Decoding& d = decodings.emplace_back();
        d.entry = entry;
        ok = ReadStoredStream(unz, archive, entry, d.method, d.stored);
        if (!ok) break;
        d.out = &held.data.back();
        d.job.work = [&d] { Decode(d); };
        pool.Submit(d.job);
    }
    if (!ok) return false;  // the pool drops what it has not begun before `decodings` goes
    for (Decoding& d : decodings) {
        pool.Wait(d.job);
        if (!d.ok) return false;
    }
    return true;
}

// Writes the entry from the bytes the check held, or inflates it again when it held none. In a folder
// this extraction made nothing can lie already; elsewhere nothing is written through what is there
// unless it is a plain file (a link above all).
bool WriteEntry(unzFile unz, const EntryInfo& entry, const fs::path& path, bool inNewFolder,
                const std::vector<char>* held, uint64_t& budget) {
    std::error_code ec;
    if (!inNewFolder) {
        const fs::file_status existing = fs::symlink_status(path, ec);
        if (fs::exists(existing) && !fs::is_regular_file(existing)) return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const Sink write = [&](const char* bytes, size_t count) {
        if (count > budget) return false;  // more than the limit allows
        budget -= count;
        return static_cast<bool>(out.write(bytes, static_cast<std::streamsize>(count)));
    };
    const bool read = held ? write(held->data(), held->size()) : ReadEntryData(unz, entry, write);
    out.close();
    return read && static_cast<bool>(out);
}

void SetModificationTime(const fs::path& path, std::time_t when) {
    std::error_code ec;
    const auto stamp = std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(when));
    fs::last_write_time(path, stamp, ec);
}

// The folders of the extraction, each made or found to be a real folder once, and which of them it made.
class Folders {
public:
    // False for anything else at `path`, a link above all.
    bool Ensure(const fs::path& path) {
        if (known_.count(path.native())) return true;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(path, ec);
        bool made = false;
        if (!fs::is_directory(status)) {
            if (fs::exists(status)) return false;
            made = fs::create_directory(path, ec);
            if (!made && !fs::is_directory(fs::symlink_status(path, ec))) return false;
        }
        known_[path.native()] = made;
        return true;
    }
    bool Made(const fs::path& path) const {
        const auto found = known_.find(path.native());
        return found != known_.end() && found->second;
    }

private:
    std::map<fs::path::string_type, bool> known_;
};

// Writes the entries the check read, in their order.
bool ExtractAll(unzFile unz, const fs::path& target, Held& held) {
    uint64_t budget = g_extractLimit.load();
    Folders folders;
    for (size_t index = 0; index < held.entries.size(); ++index) {
        const EntryInfo& entry = held.entries[index];
        fs::path at = target;
        const size_t depth = entry.folder ? entry.parts.size() : entry.parts.size() - 1;
        for (size_t i = 0; i < depth; ++i) {
            at /= fs::path(entry.parts[i]);
            if (!folders.Ensure(at)) return false;
        }
        if (entry.folder) continue;
        const bool inNewFolder = depth > 0 && folders.Made(at);
        at /= fs::path(entry.parts.back());
        const std::vector<char>* data = held.kept[index] ? &held.data[index] : nullptr;
        // An entry the check did not hold is read again from its place in the archive.
        if (!data && unzGoToFilePos64(unz, &held.places[index]) != UNZ_OK) return false;
        if (!WriteEntry(unz, entry, at, inNewFolder, data, budget)) return false;
        if (data) std::vector<char>().swap(held.data[index]);  // written: free it
        SetModificationTime(at, FromDosDateTime(entry.dosDate));
    }
    return true;
}

fs::path LocalPath(const wchar_t* path) {
    return fs::path(os::ToUtf8(path));
}

}  // namespace
}  // namespace groundwork::zip

using namespace groundwork::zip;

PackOptions groundwork::zip::DefaultPackOptions() {
    PackOptions options;
    options.threads = PoolThreads();
    return options;
}

int groundwork::zip::PackFolder(const wchar_t* folder, const wchar_t* zipPath, bool utf8Names,
                                const PackOptions& options) {
    if (!folder || !*folder || !zipPath || !*zipPath) return 0;
    const fs::path zipFilePath = LocalPath(zipPath);
    std::unique_ptr<void, ZipCloser> zip(zipOpen64(zipFilePath.c_str(), APPEND_STATUS_CREATE));
    if (!zip) return 0;
    fs::path top = LocalPath(folder);
    while (top.has_relative_path() && !top.has_filename()) top = top.parent_path();  // "dir/" is "dir"
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(top, ec)) && !fs::is_directory(top, ec)) return 0;
    try {
        std::vector<Item> items;
        const bool walked = Walker(utf8Names, zipFilePath).Walk(top, L"", items);
        const bool written = Writer(static_cast<zipFile>(zip.get()), utf8Names, options).WriteAll(items);
        return walked && written ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int KxZipCompress(const wchar_t* folder, const wchar_t* zipPath, bool utf8Names) {
    return PackFolder(folder, zipPath, utf8Names, DefaultPackOptions());
}

int KxZipExtract(const wchar_t* zipPath, const wchar_t* targetFolder) {
    if (!zipPath || !*zipPath || !targetFolder || !*targetFolder) return 0;
    std::unique_ptr<void, UnzipCloser> unz(unzOpen64(LocalPath(zipPath).c_str()));
    if (!unz) return 0;
    std::ifstream archive(LocalPath(zipPath), std::ios::binary);
    if (!archive) return 0;
    try {
        Held held;
        if (!CheckArchive(static_cast<unzFile>(unz.get()), archive, g_extractLimit.load(), held)) return 0;
        const fs::path target = LocalPath(targetFolder);
        std::error_code ec;
        fs::create_directory(target, ec);
        if (!fs::is_directory(target, ec)) return 0;
        return ExtractAll(static_cast<unzFile>(unz.get()), target, held) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

uint64_t groundwork::zip::SetExtractHoldBudget(uint64_t bytes) {
    return g_holdBudget.exchange(bytes);
}

uint64_t KxZipSetExtractLimit(uint64_t maxBytes) {
    return g_extractLimit.exchange(maxBytes);
}
