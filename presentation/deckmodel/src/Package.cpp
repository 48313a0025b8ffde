/*
 * Opens a zip package held in memory, lists its parts and reads them on demand through minizip.
 * Package::Open keeps the bytes and records the declared sizes of each entry under a normalised
 * key; it must succeed before Read has anything to find. Read looks the part up by that key,
 * applies the limits given to Open and inflates it through an Archive of its own, so calls share
 * no read position. Relationships reads a part's .rels file through Read and turns each internal
 * target into a package part name with ResolvePartName.
 */
#include "deckmodel/Package.h"

#include <minizip/unzip.h>

#include <cstring>

#include "Xml.h"

namespace deck {

namespace {

// minizip reads the package from memory through these callbacks.
struct MemoryStream {
    // Borrowed: the vector must outlive the stream and keep its storage in place while the stream
    // is used.
    const std::vector<uint8_t>* bytes;
    uint64_t position = 0;
};

// The stream handed to the other callbacks is the opaque pointer itself, so they can cast it back
// to MemoryStream.
voidpf OpenStream(voidpf opaque, const void*, int) {
    return opaque;
}
uLong ReadStream(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* s = static_cast<MemoryStream*>(stream);
    // The position is capped at the size before subtracting, so the unsigned difference cannot
    // wrap. With 10 bytes, position 8 and a request for 4, left is 2 and the read returns a short
    // count of 2.
    const uint64_t left = s->bytes->size() - std::min<uint64_t>(s->position, s->bytes->size());
    const uLong count = static_cast<uLong>(std::min<uint64_t>(size, left));
    if (count) std::memcpy(buffer, s->bytes->data() + s->position, count);
    s->position += count;
    return count;
}
uLong WriteStream(voidpf, voidpf, const void*, uLong) {
    return 0;
}
ZPOS64_T TellStream(voidpf, voidpf stream) {
    return static_cast<MemoryStream*>(stream)->position;
}
long SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<MemoryStream*>(stream);
    const uint64_t size = s->bytes->size();
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = s->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END) base = size;
    // Landing on the end itself is accepted: offset 0 from SEEK_END gives position == size, and a
    // read there returns 0. One byte further returns -1 and leaves the position as it was.
    if (base + offset > size) return -1;
    s->position = base + offset;
    return 0;
}
int CloseStream(voidpf, voidpf) {
    return 0;
}
int ErrorStream(voidpf, voidpf) {
    return 0;
}

// Owns one minizip handle over borrowed bytes. It cannot be copied, because the handle points at
// this object's stream_ and is closed by its destructor.
class Archive {
public:
    explicit Archive(const std::vector<uint8_t>& bytes) : stream_{&bytes} {
        zlib_filefunc64_def functions{};
        functions.zopen64_file = OpenStream;
        functions.zread_file = ReadStream;
        functions.zwrite_file = WriteStream;
        functions.ztell64_file = TellStream;
        functions.zseek64_file = SeekStream;
        functions.zclose_file = CloseStream;
        functions.zerror_file = ErrorStream;
        functions.opaque = &stream_;
        // On failure the handle is null, so callers test get() before using it.
        file_ = unzOpen2_64("package", &functions);
    }
    ~Archive() {
        if (file_) unzClose(file_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    unzFile get() const { return file_; }

private:
    MemoryStream stream_;
    unzFile file_ = nullptr;
};

std::string CurrentName(unzFile file, unz_file_info64& info) {
    char name[1024];
    if (unzGetCurrentFileInfo64(file, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
    // A name that fills the buffer is refused rather than cut, so 1023 bytes is the longest
    // accepted. The empty result stands for failure, and Open rejects the package on it.
    if (info.size_filename >= sizeof name) return {};
    return std::string(name, info.size_filename);
}

// Part names compare without case and without a leading "/", as the conventions say.
std::string PartKey(std::string name) {
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    // Only ASCII letters are folded; the bytes of UTF-8 names pass unchanged, whatever the locale.
    // "/PPT/Slides/Slide1.xml" becomes "ppt/slides/slide1.xml".
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name;
}

std::string LastSegment(const std::string& uri) {
    const size_t slash = uri.find_last_of('/');
    return slash == std::string::npos ? uri : uri.substr(slash + 1);
}

// The trailing "/" is kept so that a name can be appended directly; a part at the root gives an
// empty folder.
std::string FolderOf(const std::string& part) {
    const size_t slash = part.find_last_of('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Decodes once, from left to right: "a%20b" gives "a b", and "%2541" gives "%41", which is not
// decoded again. A "%" without two hex digits after it is copied as it stands.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(uint8_t(text[i + 1])) &&
            std::isxdigit(uint8_t(text[i + 2]))) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// Turns a relationship target into a part name without a leading "/", or an empty string when it
// names no part. From "ppt/slides/slide1.xml", the target "../media/image1.png" gives
// "ppt/media/image1.png".
std::string ResolvePartName(const std::string& sourcePart, const std::string& target) {
    // Decoding comes before the checks and the split, so an escaped colon, backslash, dot or slash
    // is treated like a plain one.
    const std::string decoded = PercentDecoded(target);
    if (decoded.empty() || decoded.find(':') != std::string::npos || decoded.find('\\') != std::string::npos ||
        decoded.find('\0') != std::string::npos)
        return {};
    std::string path = decoded.front() == '/' ? decoded.substr(1) : FolderOf(sourcePart) + decoded;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        // Without a further slash the end of the path is taken; start then becomes size + 1 and
        // ends the loop after the last segment.
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, slash - start);
        if (segment == "..") {
            // A ".." with nothing left to remove would climb above the package root, so the whole
            // target is refused.
            if (parts.empty()) return {};
            parts.pop_back();
        } else if (!segment.empty() && segment != ".") {
            parts.push_back(segment);
        }
        start = slash + 1;
    }
    std::string joined;
    for (const std::string& segment : parts) joined += (joined.empty() ? "" : "/") + segment;
    return joined;
}

bool Package::Open(std::vector<uint8_t> bytes, const PackageLimits& limits) {
    bytes_ = std::move(bytes);
    entries_.clear();
    limits_ = limits;
    // Built over the member, since the parameter has been moved from.
    Archive archive(bytes_);
    if (!archive.get()) return false;
    uint64_t total = 0;
    for (int status = unzGoToFirstFile(archive.get()); status == UNZ_OK; status = unzGoToNextFile(archive.get())) {
        unz_file_info64 info{};
        const std::string name = CurrentName(archive.get(), info);
        if (name.empty()) return false;
        if (entries_.size() >= limits_.maxEntries) return false;
        // These are the sizes the archive declares; nothing is inflated while the package is
        // opened.
        total += info.uncompressed_size;
        if (total > limits_.maxTotalBytes) return false;
        entries_[PartKey(name)] = Entry{info.compressed_size, info.uncompressed_size};
    }
    return !entries_.empty();
}

std::optional<std::string> Package::Read(const std::string& part) const {
    const auto found = entries_.find(PartKey(part));
    if (found == entries_.end()) return std::nullopt;
    const Entry& entry = found->second;
    if (entry.size > limits_.maxPartBytes) return std::nullopt;
    // Parts up to 1 MiB are exempt from the ratio test. With a maxRatio of 100, a part of
    // 3,000,000 bytes packed into 20,000 is refused, as the bound is 2,000,000. A packed size of 0
    // counts as 1.
    if (entry.size > (1u << 20) && entry.size > limits_.maxRatio * std::max<uint64_t>(entry.compressed, 1))
        return std::nullopt;
    Archive archive(bytes_);
    if (!archive.get()) return std::nullopt;
    // Names are looked up as stored; the key is the lower-case form, so walk to the matching entry.
    for (int status = unzGoToFirstFile(archive.get()); status == UNZ_OK; status = unzGoToNextFile(archive.get())) {
        unz_file_info64 info{};
        if (PartKey(CurrentName(archive.get(), info)) != found->first) continue;
        if (unzOpenCurrentFile(archive.get()) != UNZ_OK) return std::nullopt;
        // The header's size is not trusted: reading stops one byte past it.
        std::string data(static_cast<size_t>(entry.size) + 1, '\0');
        size_t got = 0;
        int n = 0;
        while (got < data.size() &&
               (n = unzReadCurrentFile(archive.get(), data.data() + got, unsigned(data.size() - got))) > 0)
            got += size_t(n);
        // Closing the entry is what reports a CRC mismatch, so its result counts as much as the
        // length read.
        const bool crcOk = unzCloseCurrentFile(archive.get()) == UNZ_OK;
        // A short part leaves got below entry.size and a long one fills the extra byte, so both
        // fail. An empty part succeeds with an empty string, which differs from nullopt.
        if (n < 0 || got != entry.size || !crcOk) return std::nullopt;
        data.resize(got);
        return data;
    }
    return std::nullopt;
}

std::vector<Relationship> Package::Relationships(const std::string& part) const {
    const std::string folder = FolderOf(part);
    // "ppt/slides/slide1.xml" leads to "ppt/slides/_rels/slide1.xml.rels"; an empty part name
    // leads to "_rels/.rels", the relationships of the package itself.
    const std::string relsName = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    std::vector<Relationship> out;
    const auto text = Read(relsName);
    // A part without a .rels file and one whose file cannot be read or parsed both give an empty
    // list.
    if (!text) return out;
    pugi::xml_document doc;
    if (!ParseXml(*text, doc)) return out;
    for (pugi::xml_node rel : doc.document_element().children()) {
        if (LocalName(rel) != "Relationship") continue;
        // Only the end of the Type is kept, so a type ending in "/relationships/image" becomes
        // "image". External relationships stay in the list with an empty part, as do those whose
        // target is refused.
        Relationship r{rel.attribute("Id").value(), LastSegment(rel.attribute("Type").value()), {}};
        // External targets are links out of the package: they are never followed.
        if (std::string(rel.attribute("TargetMode").value()) != "External")
            r.part = ResolvePartName(part, rel.attribute("Target").value());
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace deck
