/*
 * Packs a folder tree into a zip archive and unpacks one, using minizip. Packing walks the tree
 * depth first and writes each entry as it is met. Extraction goes through the archive twice: the
 * first pass checks every header, and only when all pass does the second create folders and write
 * files, counting the bytes really unpacked against a budget. Both entry points return 1 or 0 and
 * turn standard exceptions into 0. A run that fails midway leaves behind what it had written.
 */
#include "groundwork/Zip.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Text.h"
#include "zip/ZipNames.h"

namespace fs = std::filesystem;

namespace groundwork::zip {
namespace {

constexpr size_t kBlock = 64 * 1024;
// Set in an entry's flags when its name is UTF-8; names without it are read and written here as
// code page 936.
constexpr uint32_t kUtf8NameFlag = 0x800;
// The high byte 3 says the entry was made on Unix, which gives the upper half of the external
// attributes their meaning as a file mode. ReadEntry tests the same byte.
constexpr uint32_t kVersionMadeByUnix = (3u << 8) | 20u;
constexpr uint32_t kUnixTypeMask = 0170000, kUnixFolder = 0040000, kUnixFile = 0100000, kUnixLink = 0120000;
constexpr uint32_t kDosReadOnly = 0x01, kDosFolder = 0x10, kDosArchive = 0x20;

// Bytes one extraction may unpack in all, shared by the whole process. The checking pass and the
// writing pass each load it for themselves.
std::atomic<uint64_t> g_extractLimit{4ull << 30};

struct ZipCloser {
    // zipClose writes the central directory, so the archive is complete only once this has run.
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
    // The shift binds tighter than the last |, so the DOS bits stay in the low half. A file with
    // mode 0444 gets 0100444 above and 0x21 below.
    return ((folder ? kUnixFolder : kUnixFile) | perms) << 16 | dos;
}

// Writes a folder tree into an open archive that it does not own. It knows the archive's own path,
// so that an archive created inside the folder is not packed into itself.
class Packer {
public:
    Packer(zipFile zip, bool utf8Names, fs::path self)
        : zip_(zip), utf8_(utf8Names), self_(std::move(self)) {}

    // The prefix is empty or ends in "/": file b in subfolder a is stored as "a/b". The top folder
    // itself gets no entry.
    bool PackFolder(const fs::path& folder, const std::wstring& prefix) {
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(*it);
        if (ec) return false;
        // A stable order, so the same folder always gives the same archive.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const fs::directory_entry& entry : entries) {
            // Looks at the link, not its target, so links are skipped and a link to a parent
            // folder cannot make the walk endless.
            const fs::file_status status = entry.symlink_status(ec);
            if (ec) return false;
            if (fs::is_symlink(status) || IsSelf(entry.path())) continue;
            const std::wstring name = prefix + os::FromUtf8(entry.path().filename().string());
            if (fs::is_directory(status)) {
                // The folder's own entry comes before its contents and keeps empty folders in the
                // archive.
                if (!PackEntry(entry.path(), name + L"/", status, true)) return false;
                if (!PackFolder(entry.path(), name + L"/")) return false;
            } else if (fs::is_regular_file(status)) {
                // Sockets, pipes and devices match neither branch and are left out without failing
                // the run.
                if (!PackEntry(entry.path(), name, status, false)) return false;
            }
        }
        return true;
    }

private:
    bool IsSelf(const fs::path& path) const {
        std::error_code ec;
        // Compares the files themselves, so another spelling of the path still matches. That needs
        // the archive to exist already, and KxZipCompress opens it before packing starts.
        return fs::equivalent(path, self_, ec);
    }

    std::string StoredName(const std::wstring& name) const {
        return utf8_ ? os::ToUtf8(name) : os::ToCp936(name);
    }

    bool PackEntry(const fs::path& path, const std::wstring& name, const fs::file_status& status,
                   bool folder) {
        // Opened before the archive entry is begun, so an unreadable file fails without leaving an
        // empty entry.
        std::ifstream in;
        if (!folder) {
            in.open(path, std::ios::binary);
            if (!in) return false;
        }
        zip_fileinfo info{};
        info.dosDate = ToDosDateTime(LastWriteTime(path));
        info.external_fa = ExternalAttributes(status, folder);
        std::error_code ec;
        const uint64_t size = folder ? 0 : fs::file_size(path, ec);
        // Zip64 has to be chosen before the data is written. When the size cannot be read,
        // file_size returns the largest value, which also selects zip64.
        const int zip64 = size >= 0xFFFFFFFFull ? 1 : 0;
        if (zipOpenNewFileInZip4_64(zip_, StoredName(name).c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_BEST_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeByUnix,
                                    utf8_ ? kUtf8NameFlag : 0, zip64) != ZIP_OK)
            return false;
        bool ok = true;
        if (!folder) {
            std::vector<char> block(kBlock);
            // The last read usually comes up short and sets both eof and fail, so its bytes are
            // written before the stream is tested again. A real read error leaves eof unset and
            // fails below.
            while (ok && in) {
                in.read(block.data(), static_cast<std::streamsize>(block.size()));
                const auto got = static_cast<unsigned>(in.gcount());
                if (got > 0) ok = zipWriteInFileInZip(zip_, block.data(), got) == ZIP_OK;
            }
            ok = ok && in.eof();
        }
        // The close stands first so that the entry is closed even when a write failed.
        return zipCloseFileInZip(zip_) == ZIP_OK && ok;
    }

    zipFile zip_;
    bool utf8_;
    fs::path self_;
};

struct EntryInfo {
    std::vector<std::string> parts;
    bool folder = false;
    uint32_t dosDate = 0;
};

// Reads the current entry's header; false when its name or kind may not be extracted.
bool ReadEntry(unzFile unz, EntryInfo& entry, uint64_t& declaredSize) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(unz, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // The first call gives the length of the name, the second fills it in.
    std::string raw(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(unz, &info, raw.data(), static_cast<uLong>(raw.size()), nullptr, 0, nullptr,
                                0) != UNZ_OK)
        return false;
    const bool madeOnUnix = (info.version >> 8) == 3;
    // The mode bits are only looked at for entries made on Unix. One link makes the whole archive
    // fail, since both passes stop on false.
    if (madeOnUnix && ((info.external_fa >> 16) & kUnixTypeMask) == kUnixLink) return false;
    const std::wstring wide = (info.flag & kUtf8NameFlag) ? os::FromUtf8(raw) : os::FromCp936(raw);
    // A NUL would cut the path short when the file is opened, so the file written would not be the
    // one that was checked.
    if (wide.find(L'\0') != std::wstring::npos) return false;
    if (!SplitEntryName(os::ToUtf8(wide), entry.parts, entry.folder)) return false;
    entry.dosDate = static_cast<uint32_t>(info.dosDate);
    declaredSize = info.uncompressed_size;
    return true;
}

// Checks every entry before anything is written.
bool CheckArchive(unzFile unz, uint64_t limit) {
    uint64_t total = 0;
    for (int rc = unzGoToFirstFile(unz); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(unz)) {
        if (rc != UNZ_OK) return false;
        EntryInfo entry;
        uint64_t size = 0;
        if (!ReadEntry(unz, entry, size)) return false;
        total += size;
        // With a limit of 100, entries of 60 and 50 fail at the second, where the total is 110.
        // The single size is tested too, because one near 2^64 could wrap the sum to a small
        // number.
        if (size > limit || total > limit) return false;
    }
    return true;
}

// Creates `path` as a folder unless it is one; false for anything else there, a link above all.
bool EnsureFolder(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_directory(status)) return true;
    if (fs::exists(status)) return false;
    // create_directory also returns false when the folder appeared in the meantime; a real folder
    // is then accepted.
    return fs::create_directory(path, ec) || fs::is_directory(fs::symlink_status(path, ec));
}

// Replaces an existing regular file. The budget is shared by all entries of the archive and
// shrinks by the bytes actually unpacked, whatever the headers say.
bool WriteEntry(unzFile unz, const fs::path& path, uint64_t& budget) {
    std::error_code ec;
    const fs::file_status existing = fs::symlink_status(path, ec);
    if (fs::exists(existing) && !fs::is_regular_file(existing)) return false;  // never through a link
    if (unzOpenCurrentFile(unz) != UNZ_OK) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    bool ok = static_cast<bool>(out);
    std::vector<char> block(kBlock);
    while (ok) {
        const int got = unzReadCurrentFile(unz, block.data(), static_cast<unsigned>(block.size()));
        if (got < 0) ok = false;
        if (got <= 0) break;
        if (static_cast<uint64_t>(got) > budget) {
            ok = false;  // the archive holds more than it declared
            break;
        }
        budget -= static_cast<uint64_t>(got);
        ok = static_cast<bool>(out.write(block.data(), got));
    }
    // Closing flushes the buffer, so a late write error shows in the stream state tested below.
    out.close();
    // minizip reports a checksum mismatch here, once the entry has been read to its end.
    const bool crcOk = unzCloseCurrentFile(unz) == UNZ_OK;
    return ok && crcOk && static_cast<bool>(out);
}

// Errors are ignored: a file whose time cannot be set still counts as extracted.
void SetModificationTime(const fs::path& path, std::time_t when) {
    std::error_code ec;
    const auto stamp = std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(when));
    fs::last_write_time(path, stamp, ec);
}

bool ExtractAll(unzFile unz, const fs::path& target) {
    uint64_t budget = g_extractLimit.load();
    for (int rc = unzGoToFirstFile(unz); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(unz)) {
        if (rc != UNZ_OK) return false;
        EntryInfo entry;
        uint64_t size = 0;
        if (!ReadEntry(unz, entry, size)) return false;
        fs::path at = target;
        // The last part of a file entry is its own name: "a/b/c.txt" has two folders, a and b.
        // This relies on SplitEntryName leaving at least one part.
        const size_t folders = entry.folder ? entry.parts.size() : entry.parts.size() - 1;
        for (size_t i = 0; i < folders; ++i) {
            at /= fs::path(entry.parts[i]);
            // Checked at every level from the target down, so a link anywhere along the way ends
            // the extraction.
            if (!EnsureFolder(at)) return false;
        }
        if (entry.folder) continue;
        at /= fs::path(entry.parts.back());
        if (!WriteEntry(unz, at, budget)) return false;
        // Comes after WriteEntry has closed the file, since writing would set the time again.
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

int KxZipCompress(const wchar_t* folder, const wchar_t* zipPath, bool utf8Names) {
    if (!folder || !*folder || !zipPath || !*zipPath) return 0;
    const fs::path zipFilePath = LocalPath(zipPath);
    std::unique_ptr<void, ZipCloser> zip(zipOpen64(zipFilePath.c_str(), APPEND_STATUS_CREATE));
    if (!zip) return 0;
    fs::path top = LocalPath(folder);
    while (top.has_relative_path() && !top.has_filename()) top = top.parent_path();  // "dir/" is "dir"
    std::error_code ec;
    // The top folder may itself be a link to a folder, unlike the links met inside it.
    if (!fs::is_directory(fs::symlink_status(top, ec)) && !fs::is_directory(top, ec)) return 0;
    try {
        Packer packer(static_cast<zipFile>(zip.get()), utf8Names, zipFilePath);
        return packer.PackFolder(top, L"") ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int KxZipExtract(const wchar_t* zipPath, const wchar_t* targetFolder) {
    if (!zipPath || !*zipPath || !targetFolder || !*targetFolder) return 0;
    std::unique_ptr<void, UnzipCloser> unz(unzOpen64(LocalPath(zipPath).c_str()));
    if (!unz) return 0;
    try {
        // Runs before the target is created, so a refused archive leaves the disk untouched.
        if (!CheckArchive(static_cast<unzFile>(unz.get()), g_extractLimit.load())) return 0;
        const fs::path target = LocalPath(targetFolder);
        std::error_code ec;
        // Creates the last level only. The result is ignored because an existing folder is fine;
        // the next line decides.
        fs::create_directory(target, ec);
        if (!fs::is_directory(target, ec)) return 0;
        return ExtractAll(static_cast<unzFile>(unz.get()), target) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Returns the former limit so that a caller can restore it. With 0, only folders and empty files
// can be extracted.
uint64_t KxZipSetExtractLimit(uint64_t maxBytes) {
    return g_extractLimit.exchange(maxBytes);
}
