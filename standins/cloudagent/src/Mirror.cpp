#include "Mirror.h"

#include <json/json.h>

#include <fstream>

#include "oscore/Text.h"

namespace fs = std::filesystem;

namespace cloudagent {

bool IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return os::IsValidUtf8(name);
}

bool InsideRoot(const fs::path& root, const fs::path& path) {
    std::error_code error;
    const fs::path base = fs::weakly_canonical(fs::absolute(root), error);
    if (error) return false;
    const fs::path full = fs::weakly_canonical(fs::absolute(path), error);
    if (error) return false;
    auto b = base.begin();
    auto f = full.begin();
    for (; b != base.end(); ++b, ++f)
        if (f == full.end() || *b != *f) return false;
    return true;
}

ListAnswer FetchListing(const Endpoint& endpoint, const std::string& remote, const std::atomic<bool>& cancel) {
    ListAnswer listed;
    HttpRequest request;
    request.target = "/list?path=" + Escape(remote);
    request.maxAnswer = kMaxListingBytes;
    const HttpAnswer answer = Exchange(endpoint, request, cancel);
    listed.transportOk = answer.transportOk;
    listed.error = answer.error;
    if (!answer.transportOk) return listed;
    Json::Value value;
    if (!ParseAnswer(answer, value)) return listed;
    listed.result = static_cast<short>(value["result"].asInt());
    const Json::Value& entries = value["entries"];
    if (!entries.isArray() || entries.size() > kMaxListingEntries) {
        listed.result = listed.result == 0 ? -1 : listed.result;
        return listed;
    }
    for (const auto& entry : entries) {
        if (!entry.isObject() || !entry["name"].isString()) continue;
        const std::string name = entry["name"].asString();
        if (!IsSafeName(name)) continue;  // dropped, never mirrored or shown
        listed.entries.push_back({name, entry.get("folder", false).asBool(), entry.get("thumb", false).asBool()});
        listed.names.push_back(os::FromUtf8(name));
    }
    return listed;
}

bool MakeMirror(const std::wstring& root, const std::wstring& folder, const ListAnswer& listed) {
    const fs::path base(os::ToUtf8(root));
    const fs::path here(os::ToUtf8(folder));
    if (root.empty() || folder.empty() || !InsideRoot(base, here)) return false;
    std::error_code error;
    fs::create_directories(here, error);
    for (const auto& entry : listed.entries) {
        const fs::path item = here / entry.name;
        if (fs::exists(item, error)) continue;
        if (entry.folder) fs::create_directory(item, error);
        else std::ofstream(item, std::ios::binary);
    }
    return true;
}

void FetchThumbnails(const Endpoint& endpoint, const std::string& remote, const std::wstring& folder,
                     const ListAnswer& listed, const std::atomic<bool>& cancel,
                     const std::function<void(const std::wstring& name)>& fetched) {
    const fs::path here(os::ToUtf8(folder));
    const std::string below = remote.empty() || remote.back() == '\\' ? remote : remote + "\\";
    for (const auto& entry : listed.entries) {
        if (entry.folder || !entry.thumb || cancel) continue;
        const fs::path thumb = here / (fs::path(entry.name).stem().string() + ".thb");
        std::error_code error;
        if (fs::exists(thumb, error)) continue;
        HttpRequest request;
        request.target = "/thumb?path=" + Escape(below + entry.name);
        request.maxAnswer = kMaxThumbnailBytes;
        const HttpAnswer answer = Exchange(endpoint, request, cancel);
        if (!answer.transportOk || answer.status != 200 || answer.body.empty()) continue;
        const fs::path temporary = thumb.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(answer.body.data(), static_cast<std::streamsize>(answer.body.size()));
            if (!out) continue;
        }
        fs::rename(temporary, thumb, error);
        if (!error) fetched(os::FromUtf8(entry.name));
    }
}

}  // namespace cloudagent
