#include "ResFilesMgr.h"

#include <array>
#include <utility>

#include "DocFolders.h"
#include "oscore/Files.h"
#include "oscore/Text.h"

namespace docvault {

namespace {

constexpr uint64_t kMaxCopiedMediaMiB = 500;

struct SourceName {
    std::wstring base, extension;
};

// The file name after the last "\" (else "/"), split at its last "."; nothing without a ".".
std::optional<SourceName> SplitSource(const std::wstring& source) {
    size_t cut = source.rfind(L'\\');
    if (cut == std::wstring::npos) cut = source.rfind(L'/');
    const std::wstring name = cut == std::wstring::npos ? source : source.substr(cut + 1);
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return std::nullopt;
    return SourceName{name.substr(0, dot), name.substr(dot + 1)};
}

bool SameFile(const std::string& a, const std::string& b) {
    const auto sizeA = os::FileSize(a), sizeB = os::FileSize(b);
    const auto timesA = os::GetFileTimes(a), timesB = os::GetFileTimes(b);
    return sizeA && sizeB && timesA && timesB && *sizeA == *sizeB && timesA->modifiedMs == timesB->modifiedMs;
}

bool IsRelative(const std::wstring& path) {
    return !path.empty() && path[0] != L'/' && path[0] != L'\\' && path.find(L':') == std::wstring::npos;
}

std::wstring UpToLastDot(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? path : path.substr(0, dot);
}

}  // namespace

int32_t ResourceKindOf(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    const std::wstring ext = os::FoldCase(dot == std::wstring::npos ? path : path.substr(dot + 1));
    if (ext.empty()) return RES_KIND_NONE;
    static const std::array<std::pair<const wchar_t*, int32_t>, 22> kKinds = {{
        {L"bmp", 1}, {L"jpg", 1},  {L"png", 1},  {L"wmf", 1},  {L"mp3", 5}, {L"wav", 5},
        {L"mid", 5}, {L"midi", 5}, {L"wma", 5},  {L"avi", 4},  {L"mpg", 4}, {L"mpeg", 4},
        {L"wmv", 4}, {L"mkv", 4},  {L"rmvb", 4}, {L"rm", 4},   {L"mp4", 4}, {L"swf", 6},
        {L"fil", 7}, {L"rc", 7},   {L"wbr", 99}, {L"zqm", 12},
    }};
    for (const auto& [name, kind] : kKinds)
        if (ext == name) return kind;
    return RES_KIND_ATTACHMENT;
}

void CResFilesMgr::SetFolder(const wchar_t* folder) {
    folder_ = folder ? WithSeparator(folder) : L"";
    nextNumber_.clear();
    names_.clear();
}

FolderNames& CResFilesMgr::NamesOf(const std::wstring& folder) {
    auto found = names_.find(folder);
    if (found != names_.end() && found->second.Current()) return found->second;
    if (found != names_.end()) names_.erase(found);
    return names_.emplace(folder, FolderNames(folder)).first->second;
}

int32_t CResFilesMgr::CopyInto(const wchar_t* subFolder, const wchar_t* source, std::wstring& target,
                               int32_t reuse, bool relativeRetry, bool move) {
    if (!source || folder_.empty()) return 0;
    const std::wstring from = source;
    const auto split = SplitSource(from);
    if (!split) return 0;
    const std::wstring stored = std::wstring(subFolder) + L"\\" + split->base;
    const std::wstring folder = ResolveInFolder(folder_, subFolder);
    if (folder.empty()) return 0;
    FolderNames& names = NamesOf(folder);
    std::wstring to = names.Resolve(split->base + L"." + split->extension);
    if (to.empty()) return 0;
    if (reuse && PathExists(to) && !SameFile(Utf8(from), Utf8(to))) reuse = 0;
    int& next = nextNumber_[stored + L"." + split->extension];
    for (int n = reuse ? 1 : std::max(1, next); PathExists(to); ++n) {
        if (reuse) {
            target = to;
            return 0;
        }
        to = names.Resolve(split->base + std::to_wstring(n) + L"." + split->extension);
        if (to.empty()) return 0;
        next = n + 1;
    }
    target = to;
    if (!IsFolder(folder_) || !os::CreateFolderTree(Utf8(folder))) return 0;
    const auto place = [&](const std::wstring& file, const std::wstring& at) {
        const bool placed = move ? os::MoveFileTo(Utf8(file), Utf8(at), false) : os::CopyFileTo(Utf8(file), Utf8(at), false);
        if (placed) names.Added(at);
        return placed;
    };
    if (place(from, to)) return 1;
    if (relativeRetry && IsRelative(from)) {
        const std::wstring inside = ResolveInFolder(folder_, from);
        if (!inside.empty() && place(inside, to)) return 1;
    }
    return 0;
}

int32_t CResFilesMgr::AddSound(const wchar_t* source, std::wstring& target, int32_t reuse) {
    return CopyInto(L"sounds", source, target, reuse, false);
}

int32_t CResFilesMgr::AddMedia(const wchar_t* source, std::wstring& target, int32_t reuse) {
    if (source) {
        // Very large films stay where they are; the page refers to them in place.
        const auto size = os::FileSize(Utf8(source));
        if (size && (*size >> 20) > kMaxCopiedMediaMiB) {
            target = source;
            return 1;
        }
    }
    return CopyInto(L"avmedia", source, target, reuse, false);
}

int32_t CResFilesMgr::AddFlash(const wchar_t* source, std::wstring& target, int32_t reuse) {
    return CopyInto(L"flash", source, target, reuse, false);
}

int32_t CResFilesMgr::AddDrawObject(const wchar_t* source, std::wstring& target, int32_t reuse) {
    return CopyInto(L"drawobjects", source, target, reuse, true);
}

int32_t CResFilesMgr::AddAttachment(const wchar_t* source, std::wstring& target, int32_t reuse) {
    return CopyInto(L"attachments", source, target, reuse, false);
}

int32_t CResFilesMgr::AddImage(const wchar_t* source, std::wstring& target, int32_t reuse) {
    return CopyInto(L"images", source, target, reuse, true);
}

int32_t CResFilesMgr::MoveImage(const wchar_t* source, std::wstring& target) {
    return CopyInto(L"images", source, target, 0, true, true);
}

int32_t CResFilesMgr::AddBoard(const wchar_t* source, std::wstring& target, int32_t reuse) {
    if (!CopyInto(L"sketchdock", source, target, reuse, false)) return 0;
    const std::string preview = Utf8(UpToLastDot(source) + L".bmp");
    const std::string previewCopy = Utf8(UpToLastDot(target) + L".bmp");
    return os::CopyFileTo(preview, previewCopy, false) ? 1 : 0;
}

int32_t CResFilesMgr::AddResource(const wchar_t* source, std::wstring& target, int32_t kind, int32_t reuse) {
    if (!source) return 0;
    if (kind == RES_KIND_NONE) kind = ResourceKindOf(source);
    switch (kind) {
        case 1:
        case 2:
        case 9:
        case 10:
        case 11:
        case 13:
            AddImage(source, target, reuse);
            break;
        case RES_KIND_SOUND:
            AddSound(source, target, reuse);
            break;
        case RES_KIND_VIDEO:
        case RES_KIND_AUDIO:
            AddMedia(source, target, reuse);
            break;
        case RES_KIND_FLASH:
            AddFlash(source, target, reuse);
            break;
        case RES_KIND_DRAW_OBJECT:
            AddDrawObject(source, target, reuse);
            break;
        case RES_KIND_ATTACHMENT:
            AddAttachment(source, target, reuse);
            break;
        case RES_KIND_BOARD:
            AddBoard(source, target, reuse);
            break;
        default:
            break;
    }
    return kind;
}

}  // namespace docvault
