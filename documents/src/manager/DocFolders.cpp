/*
 * Turns folder and file names into real paths on the file system and manages the numbered work
 * area where this program keeps its temporary files. Stored names go through ResolveInFolder, or
 * through a FolderNames listing when many are resolved in one folder. ProcessWorkFolder takes the
 * first free numbered lock, clears that area and those whose locks nobody holds, and returns the
 * same folder until RemoveProcessWorkFolder deletes it and lets the lock go. That held area is
 * shared state behind one mutex. Most failures come back as an empty string, false or nullopt.
 */
#include "DocFolders.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

#include "groundwork/PathUtil.h"
#include "oscore/Files.h"
#include "oscore/Process.h"
#include "oscore/Text.h"

namespace docvault {

std::string Utf8(std::wstring_view text) {
    return os::ToUtf8(text);
}
std::wstring Wide(std::string_view text) {
    return os::FromUtf8(text);
}

// An empty folder comes back as "/", the root, so test for empty before calling where that
// matters.
std::wstring WithSeparator(std::wstring folder) {
    if (folder.empty() || folder.back() != L'/') folder.push_back(L'/');
    return folder;
}

std::wstring WithoutSeparator(std::wstring folder) {
    while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
    return folder;
}

std::wstring ResolveInFolder(const std::wstring& folder, std::wstring_view stored) {
    if (folder.empty()) return {};
    const std::string real = os::ResolveStoredPath(Utf8(WithoutSeparator(folder)), stored);
    return real.empty() ? std::wstring() : Wide(real);
}

namespace {

// Only names that pass here are kept in the FolderNames map, because AsciiLowerCase folds just A
// to Z. Anything else, including control characters and separators, is left to ResolveInFolder.
bool IsPlainAsciiName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80 && c != '/' && c != '\\';
    });
}

std::string AsciiLowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

}  // namespace

FolderNames::FolderNames(const std::wstring& folder) : folder_(folder), base_(Utf8(WithoutSeparator(folder))) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base_, error)) {
        std::string name = entry.path().filename().string();
        if (!IsPlainAsciiName(name)) continue;
        // Entries differing only in case share one key and the smallest by byte order wins: of
        // "page1.svg" and "Page1.svg", the second is kept, whatever order the listing gives them
        // in.
        auto& first = byLowerCase_[AsciiLowerCase(name)];
        if (first.empty() || name < first) first = std::move(name);  // as the folder's own lookup picks
    }
    changed_ = ChangedAt();
}

std::filesystem::file_time_type FolderNames::ChangedAt() const {
    std::error_code error;
    const auto at = std::filesystem::last_write_time(base_, error);
    return error ? std::filesystem::file_time_type::min() : at;
}

bool FolderNames::Current() const {
    // min() marks a time that could not be read; without the first test, two failed reads would
    // compare equal and pass for an unchanged folder.
    return changed_ != std::filesystem::file_time_type::min() && ChangedAt() == changed_;
}

void FolderNames::Added(const std::wstring& path) {
    std::string name = std::filesystem::path(Utf8(path)).filename().string();
    if (IsPlainAsciiName(name)) {
        auto& first = byLowerCase_[AsciiLowerCase(name)];
        if (first.empty() || name < first) first = std::move(name);
    }
    // Stamped even when the name is not plain, since making the file changed the folder's time and
    // Current would otherwise turn false.
    changed_ = ChangedAt();
}

std::wstring FolderNames::Resolve(const std::wstring& name) const {
    const std::string plain = Utf8(name);
    if (folder_.empty() || !IsPlainAsciiName(plain)) return ResolveInFolder(folder_, name);
    const std::string exact = base_ + (base_ == "/" ? "" : "/") + plain;
    // The disk is asked first, so an entry spelled exactly as requested wins over one that differs
    // in case.
    if (os::PathExists(exact)) return Wide(exact);
    const auto found = byLowerCase_.find(AsciiLowerCase(plain));
    // With no match the name keeps its requested spelling, which gives the path for a file still
    // to be made.
    return Wide(found == byLowerCase_.end() ? exact : base_ + (base_ == "/" ? "" : "/") + found->second);
}

bool IsInsideFolder(const std::wstring& folder, const std::wstring& path) {
    if (folder.empty() || path.empty()) return false;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(std::filesystem::path(Utf8(folder)), error);
    if (error) return false;
    const std::filesystem::path file = std::filesystem::weakly_canonical(std::filesystem::path(Utf8(path)), error);
    if (error) return false;
    const std::filesystem::path relative = file.lexically_relative(base);
    // Compared by path component. For the folder /d/doc, the path /d/doc/Images/a.png gives
    // "Images/a.png" and passes; /d/other gives "../other" and the folder itself gives ".", and
    // both are refused.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

bool PathExists(const std::wstring& path) {
    return os::PathExists(Utf8(path));
}
bool IsFile(const std::wstring& path) {
    return os::IsFile(Utf8(path));
}
bool IsFolder(const std::wstring& path) {
    return os::IsDirectory(Utf8(path));
}

bool RemoveFolder(const std::wstring& folder) {
    if (folder.empty() || !IsFolder(folder)) return false;
    return os::RemoveFolderTree(Utf8(WithoutSeparator(folder)), true);
}

// Only files are moved: folders are recreated in the target, and the emptied source folders stay
// for the caller to remove.
bool MoveFolderContents(const std::wstring& from, const std::wstring& to) {
    bool moved = true;
    for (const os::FolderEntry& entry : os::ListFolder(Utf8(WithoutSeparator(from)))) {
        const std::wstring source = WithSeparator(from) + Wide(entry.name);
        const std::wstring target = ResolveInFolder(to, Wide(entry.name));
        if (target.empty()) {
            moved = false;
        } else if (entry.isDirectory) {
            // The work stands before "&& moved", so an earlier failure does not keep later entries
            // from being tried.
            moved = os::CreateFolderTree(Utf8(target)) && MoveFolderContents(source, target) && moved;
        } else {
            moved = os::MoveFileTo(Utf8(source), Utf8(target), true) && moved;
        }
    }
    return moved;
}

bool CreateDocumentFolder(const std::wstring& folder, bool withSubFolders) {
    const std::wstring base = WithSeparator(folder);
    // A failure further down leaves the folders already made in place.
    if (PathExists(base) || !os::CreateFolderTree(Utf8(base))) return false;
    if (!withSubFolders) return true;
    for (const wchar_t* sub : kDocSubFolders) {
        const std::string path = Utf8(base + sub);
        if (os::PathExists(path) || !os::CreateFolderTree(path)) return false;
    }
    return true;
}

void EnsureSubFolders(const std::wstring& folder) {
    for (const wchar_t* sub : kDocSubFolders) {
        // Resolving first finds an existing "images", so no second folder "Images" is made beside
        // it.
        const std::wstring path = ResolveInFolder(folder, sub);
        if (!path.empty()) os::CreateFolderTree(Utf8(path));
    }
}

std::wstring UniqueFolder(const std::wstring& parent, const std::wstring& name) {
    const std::wstring base = WithSeparator(parent) + name;
    std::wstring candidate = base;
    // With "doc" and "doc~0" taken, the result is "doc~1/". Nothing is created here, so the name
    // is not reserved.
    for (int n = 0; PathExists(candidate); ++n) candidate = base + L"~" + std::to_wstring(n);
    return WithSeparator(candidate);
}

std::wstring AppTempFolder() {
    const std::wstring appData = QuorvelUtil::FS::GetAppDataPath();
    if (appData.empty()) return {};
    if (!os::CreateFolderTree(Utf8(appData))) return {};
    const std::wstring temp = ResolveInFolder(appData, L"Temp");
    if (temp.empty() || !os::CreateFolderTree(Utf8(temp))) return {};
    return WithSeparator(temp);
}

namespace {

constexpr int kMaxWorkAreas = 1000;
constexpr std::wstring_view kWorkAreaPrefix = L"work-";

// The lock that says a running program uses the work area `number` of this temporary folder.
std::wstring WorkAreaLockName(const std::wstring& temp, int number) {
    // The hash keeps areas of the same number in different temporary folders on separate locks.
    return L"docvault-" + std::to_wstring(std::hash<std::wstring>{}(temp)) + L"-" + std::to_wstring(number);
}

std::optional<int> WorkAreaNumber(std::wstring_view name) {
    if (name.size() <= kWorkAreaPrefix.size() || name.substr(0, kWorkAreaPrefix.size()) != kWorkAreaPrefix)
        return std::nullopt;
    int number = 0;
    for (wchar_t c : name.substr(kWorkAreaPrefix.size())) {
        // The bound is tested before the next digit is added, so the number cannot exceed 9999 and
        // never overflows: "work-12345" is refused at its last digit.
        if (c < L'0' || c > L'9' || number >= kMaxWorkAreas) return std::nullopt;
        number = number * 10 + (c - L'0');
    }
    return number;
}

std::wstring WorkAreaFolder(const std::wstring& temp, int number) {
    return temp + std::wstring(kWorkAreaPrefix) + std::to_wstring(number) + L"/";
}

// Work areas left by programs that ended without cleaning up: each is removed only while this program
// holds its lock, so no running program loses its files.
void RemoveLeftWorkAreas(const std::wstring& temp, int own) {
    for (const os::FolderEntry& entry : os::ListFolder(Utf8(WithoutSeparator(temp)))) {
        const auto number = entry.isDirectory ? WorkAreaNumber(Wide(entry.name)) : std::nullopt;
        if (!number || *number == own) continue;
        // The lock lives until the end of this if statement, so it covers the whole removal.
        if (const auto lock = os::SingleInstanceLock::TryAcquire(WorkAreaLockName(temp, *number)))
            RemoveFolder(WorkAreaFolder(temp, *number));
    }
}

}  // namespace

namespace {

// The work area this program holds. Made at its first use and ended by RemoveProcessWorkFolder (the data
// manager's release), never by a static's destructor: that release may run from an exit handler after
// the statics made later than it are gone, or once the library is unloaded.
struct HeldArea {
    std::unique_ptr<os::SingleInstanceLock> lock;
    std::wstring temp;
    int number = -1;
};
// Constant initialisation makes the mutex usable even from another static's constructor. It guards
// g_area, and HeldAreaFolder expects its caller to hold it.
constinit std::mutex g_areaGuard;
HeldArea* g_area = nullptr;

// The folder of the work area held in `temp`, taken first when it is not held yet; empty when none can be.
std::wstring HeldAreaFolder(const std::wstring& temp) {
    if (!g_area) g_area = new HeldArea;
    HeldArea& area = *g_area;
    // A changed temporary folder gives up the old lock and takes an area anew.
    if (!area.lock || area.temp != temp) {
        area.lock.reset();
        for (int n = 0; n < kMaxWorkAreas && !area.lock; ++n)
            if ((area.lock = os::SingleInstanceLock::TryAcquire(WorkAreaLockName(temp, n)))) area.number = n;
        if (!area.lock) return {};
        area.temp = temp;
        // Cleared only once the lock is held, as the folder could otherwise belong to a running
        // program.
        RemoveFolder(WorkAreaFolder(temp, area.number));  // what an earlier holder left
        RemoveLeftWorkAreas(temp, area.number);
    }
    return WorkAreaFolder(temp, area.number);
}

}  // namespace

std::wstring ProcessWorkFolder() {
    const std::wstring temp = AppTempFolder();
    if (temp.empty()) return {};
    std::lock_guard lock(g_areaGuard);
    const std::wstring folder = HeldAreaFolder(temp);
    // Created on every call, so a folder removed in the meantime comes back.
    return !folder.empty() && os::CreateFolderTree(Utf8(folder)) ? folder : std::wstring();
}

void RemoveProcessWorkFolder() {
    std::lock_guard lock(g_areaGuard);
    if (!g_area) return;
    // The folder goes before the lock: released first, the number could be taken by another
    // program whose new files would then be deleted.
    if (g_area->lock) RemoveFolder(WorkAreaFolder(g_area->temp, g_area->number));
    delete g_area;
    g_area = nullptr;
}

std::wstring DocumentName(const std::wstring& path) {
    std::wstring name;
    QuorvelUtil::FS::GetNameFromPath(path, name, false);
    // all_of is true for an empty name too, so "", "." and ".." all become "document".
    if (std::all_of(name.begin(), name.end(), [](wchar_t c) { return c == L'.'; })) name = L"document";
    return name;
}

std::wstring LowerExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    const size_t dot = path.rfind(L'.');
    // A dot before the last separator belongs to a folder: "/a.b/file" has no extension.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    return os::FoldCase(path.substr(dot + 1));
}

std::wstring PageFileName(int32_t pageId) {
    return L"page" + std::to_wstring(pageId) + L".svg";
}
std::wstring RecordFileName(int32_t pageId) {
    return L"page" + std::to_wstring(pageId) + L".rec";
}

std::optional<int32_t> PageIdFromName(std::wstring_view name) {
    constexpr std::wstring_view prefix = L"page", suffix = L".svg";
    // "<=" demands at least one character between prefix and suffix, so "page.svg" is refused.
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    const std::wstring_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Nine digits reach at most 999999999. Leading zeros are accepted: "page007.svg" gives 7,
    // though PageFileName(7) spells it "page7.svg".
    if (digits.size() > 9) return std::nullopt;  // keeps the id and "id + 1" inside int32
    int32_t id = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9') return std::nullopt;
        id = id * 10 + (c - L'0');
    }
    return id;
}

}  // namespace docvault
