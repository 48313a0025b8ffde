/*
 * Owns the textures of a document, hands them out by name, and carries their image files through a
 * stream. Writing puts a count first, then a name, a byte size and the bytes for each texture.
 * Reading takes the entries in the same order and recreates the files in the given folder, without
 * adding to the texture list.
 */
#include "figcore/GTextureMgr.h"

#include <algorithm>
#include <string>
#include <vector>

#include <oscore/FileHandle.h>
#include <oscore/Files.h>
#include <oscore/Text.h>

#include "figcore/FigureStream.h"
#include "figcore/GTexture.h"
#include "render/StoredName.h"

namespace {

// The most that is held in memory at once while an image is copied out of the stream.
constexpr uint32_t kPiece = 64 * 1024;

// A new file in place of whatever had the name: a link there is removed, not followed (a new file is
// made exclusively).
HANDLE createReplacing(const std::string& path) {
    if (os::PathExists(path) && !os::DeleteFileAt(path)) return INVALID_HANDLE_VALUE;
    return CreateFileW(os::FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
}

// Copies `size` bytes of the stream into `out` (when open) in pieces; false when the stream ran short.
bool copyPieces(void* file, uint32_t size, HANDLE out) {
    // An image below kPiece gets a buffer of just its size. One of 150,000 bytes goes through in
    // pieces of 65,536, 65,536 and 18,928.
    std::vector<uint8_t> piece(std::min(size, kPiece));
    for (uint32_t done = 0; done < size;) {
        const uint32_t n = std::min(size - done, kPiece);
        if (!figstream::readBytes(file, piece.data(), n)) return false;
        DWORD written = 0;
        if (out != INVALID_HANDLE_VALUE) WriteFile(out, piece.data(), n, &written, nullptr);
        done += n;
    }
    return true;
}

}  // namespace

GTextureMgr::GTextureMgr() = default;

GTextureMgr::~GTextureMgr() {
    for (GTexture* texture : textures) delete texture;
}

// The name alone decides a match; folder and type matter only when the texture is first made. A
// texture whose load failed is kept as well, so a later request for that name returns it without
// trying the file again. The manager keeps ownership of what it returns.
GTexture* GTextureMgr::findTexture(const char* folder, const char* name, int type) {
    const std::string wanted = name ? name : "";
    for (GTexture* texture : textures)
        if (texture->getFileName() == wanted) return texture;
    auto* texture = new GTexture;
    texture->load(folder, wanted.c_str(), type);
    textures.push_back(texture);
    return texture;
}

void GTextureMgr::reload() {
    for (GTexture* texture : textures) texture->reload();
}

// Every entry names "<name>.JPG", whatever the texture's file type.
void GTextureMgr::writeImageSerialize(void* file, const char* folder) const {
    figstream::writeInt(file, int32_t(textures.size()));
    for (const GTexture* texture : textures) {
        const std::string name = texture->getFileName() + ".JPG";
        figstream::writeName(file, name);
        const std::string path = figcore::resolveBareName(folder ? folder : "", name);
        const std::optional<std::string> bytes = path.empty() ? std::nullopt : os::ReadFileBytes(path);
        const bool fits = bytes && bytes->size() <= size_t(INT32_MAX);
        // A refused name, an unreadable file or one too large for an int32 is written as size 0,
        // so that the number of entries still agrees with the count.
        figstream::writeInt(file, fits ? int32_t(bytes->size()) : 0);
        if (fits && !bytes->empty()) figstream::writeBytes(file, bytes->data(), uint32_t(bytes->size()));
    }
}

void GTextureMgr::readImageSerialize(void* file, const char* folder) {
    int32_t count = 0;
    if (!figstream::readCount(file, count, 8)) return;
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        int32_t size = 0;
        if (!figstream::readName(file, name) || !figstream::readInt(file, size)) return;
        // No bytes follow such an entry, and a file already under that name is left alone.
        if (size <= 0) continue;
        // Checked before createReplacing, so a size beyond the end of the stream does not cost the
        // existing file.
        if (size > figstream::bytesLeft(file)) {
            figstream::markFailed(file);
            return;
        }
        const std::string path = figcore::resolveBareName(folder ? folder : "", name);
        HANDLE out = path.empty() ? INVALID_HANDLE_VALUE : createReplacing(path);
        // Runs even without an output file: the bytes must be consumed for the next entry's name
        // to be read from the right place.
        const bool whole = copyPieces(file, uint32_t(size), out);
        if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
        if (!whole) return;
    }
}
