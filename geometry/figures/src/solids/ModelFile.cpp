// The ".gzf" model file and its loader. Files come from outside: every read, string, count and index is
// checked, and a file that does not read whole adds nothing.
#include <cstring>
#include <map>
#include <memory>

#include <oscore/Files.h>
#include <oscore/Paths.h>
#include <oscore/Text.h>

#include "figcore/GS3DMesh.h"
#include "figcore/GSMaterial.h"
#include "render/StoredName.h"

namespace {

// Buffered little-endian reads that stop at the first failure; counts must fit the bytes left.
class ModelReader {
public:
    explicit ModelReader(std::FILE* f) : file(f) {
        // The file's size becomes the budget for all later reads. left starts at -1, so a failed
        // seek is caught by the next test.
        if (std::fseek(file, 0, SEEK_END) == 0) left = std::ftell(file);
        if (left < 0 || std::fseek(file, 0, SEEK_SET) != 0) ok = false;
    }
    bool good() const { return ok; }
    bool bytes(void* out, size_t n) {
        // Once a read has failed all later ones are refused, so callers can read a whole record
        // and check good() afterwards. A request larger than the bytes left is turned down before
        // the file is touched.
        if (!ok || int64_t(n) > left || std::fread(out, 1, n, file) != n) return ok = false;
        left -= int64_t(n);
        return true;
    }
    int32_t int32() {
        // Zeroed so that a refused read yields 0 instead of stray memory. The bytes 01 02 00 00
        // give 513 whatever the machine's byte order.
        uint8_t b[4] = {};
        bytes(b, 4);
        return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    }
    float float32() {
        const int32_t bits = int32();
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    GVector3 vector() {
        // x and y are read in statements of their own because C++ does not fix the order in which
        // arguments are evaluated; three reads inside the call could swap the components.
        const float x = float32(), y = float32();
        return GVector3(x, y, float32());
    }
    // A string fits the reader's 200-byte buffer: at most 198 bytes.
    std::string string() {
        const int32_t n = int32();
        if (n < 0 || n > 198) ok = false;
        std::string text(ok ? size_t(n) : 0, '\0');
        bytes(text.data(), text.size());
        return text;
    }
    // A count of records of at least `minBytes` each.
    int32_t count(uint64_t minBytes) {
        const int32_t n = int32();
        // The product is taken in 64 bits, so a large count cannot wrap. With 1000 bytes left and
        // 12 per record, 83 passes and 84 fails. A failed count returns 0, and loops over it do
        // not run.
        if (n < 0 || uint64_t(n) * minBytes > uint64_t(std::max<int64_t>(left, 0))) ok = false;
        return ok ? n : 0;
    }
    bool fail() { return ok = false; }

private:
    std::FILE* file;
    int64_t left = -1;
    bool ok = true;
};

bool readChunk(ModelReader& in, sVertexChunk& chunk, const std::vector<GSMaterial*>& materials, GAABB3& bounds) {
    const int32_t texCoords = in.int32();
    if (texCoords < 0 || texCoords > 64) return in.fail();
    // A vertex takes 12 bytes of position and 8 for each texture pair, so 28 with two pairs. The
    // limit of 64 pairs is checked first because this size is built from it.
    const int32_t vertexCount = in.count(12 + 8 * uint64_t(texCoords));
    chunk.vertices.reserve(size_t(vertexCount));
    for (int32_t i = 0; i < vertexCount && in.good(); ++i) {
        auto* v = new sVertexDecl;
        // Stored in the chunk before it is filled, so that a read failing halfway leaves no vertex
        // without an owner.
        chunk.vertices.push_back(v);
        v->position = in.vector();
        v->extra = GVector4(0, 0, 0, 0);
        for (int32_t k = 0; k < texCoords; ++k) {
            const float u = in.float32();
            v->texCoords.emplace_back(u, in.float32());
        }
        bounds.add(v->position);
    }
    chunk.indexCount = in.int32();
    // The index count is not held against the bytes left, so nothing is reserved from it; the loop
    // simply ends at the first failed read. Indices beyond a multiple of three are not read as a
    // triangle.
    if (chunk.indexCount < 0 || uint64_t(chunk.indexCount / 3) * 12 > uint64_t(INT32_MAX)) return in.fail();
    for (int32_t i = 0; i < chunk.indexCount / 3 && in.good(); ++i) {
        sTriangle t{};
        const int32_t a = in.int32(), b = in.int32(), c = in.int32();
        // Must come before the triangle is stored, since later code indexes the vertices without a
        // check.
        for (int32_t index : {a, b, c})
            if (index < 0 || index >= vertexCount) return in.fail();
        t.index[0] = a, t.index[1] = c, t.index[2] = b;  // the file's winding reversed
        chunk.triangles.push_back(t);
    }
    const int32_t rangeCount = in.count(12);
    for (int32_t i = 0; i < rangeCount && in.good(); ++i) {
        sMaterialRange range;
        range.materialIndex = in.int32();
        range.value1 = in.int32();
        range.value2 = in.int32();
        if (range.materialIndex < 0 || size_t(range.materialIndex) >= materials.size()) return in.fail();
        // The pointer is borrowed from the material list, which has to outlive the range.
        range.material = materials[size_t(range.materialIndex)];
        chunk.ranges.push_back(range);
    }
    return in.good();
}

// Where each model was last loaded in this process, by its stored name.
std::map<std::string, std::string>& lastFolders() {
    // Created on first use and kept until the process ends, so a model saved by bare name can be
    // found again in the folder the user last opened it from.
    static std::map<std::string, std::string> folders;
    return folders;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // Keeps the closing slash: "/a/b.gzf" gives "/a/", and a path without a slash gives an empty
    // string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Fills this mesh with the file's materials and one child per object, then centres the result. It
// expects the children to be cleared beforehand, as loadFile does, because centring and rollback
// go over all of them.
bool GS3DMesh::readModel(std::FILE* file, const std::string& baseName) {
    ModelReader in(file);
    const size_t earlier = materialList.size();
    in.string();  // header
    // The smallest material is 64 bytes: a 4-byte name length, four vectors at 48, and three more
    // 4-byte fields, one of them the texture name's length.
    const int32_t materialCount = in.count(4 + 48 + 4 + 4 + 4);
    for (int32_t i = 0; i < materialCount && in.good(); ++i) {
        auto* material = new GSMaterial;
        materialList.push_back(material);
        const std::string name = in.string();
        material->setName((baseName + "_" + name).c_str());
        for (int k = 0; k < 4; ++k) material->colour(k) = in.vector();
        material->scalar1 = uint32_t(in.int32());
        const std::string texture = in.string();
        if (!texture.empty()) material->setTextureFileName(texture);
        material->scalar2 = uint32_t(in.int32());
    }
    GAABB3 bounds;
    bounds.empty();
    const int32_t objectCount = in.count(8);
    for (int32_t i = 0; i < objectCount && in.good(); ++i) {
        const std::string name = in.string();
        // An object with a zero here consists of its name and this number alone, so the next
        // object follows directly.
        if (in.int32() == 0) continue;
        auto* child = new GS3DMesh;
        addChild(child);
        child->setName(name.c_str());
        // The rows have to be read even though they are dropped, or the chunk count would be taken
        // from the wrong place.
        for (int r = 0; r < 4; ++r) {
            const GVector3 row = in.vector();
            child->modelMatrix.SetRow(r, GVector4(row.x, row.y, row.z, r == 3 ? 1.0f : 0.0f));
        }
        child->modelMatrix.MakeIdentity();  // the stored matrix is not applied
        // An empty chunk still holds four numbers: texture pairs, vertices, indices and ranges.
        const int32_t chunkCount = in.count(16);
        for (int32_t c = 0; c < chunkCount && in.good(); ++c) {
            child->chunks.push_back(new sVertexChunk);
            readChunk(in, *child->chunks.back(), materialList, bounds);
        }
    }
    if (!in.good()) {
        // Undoes the partial load, children before materials because their ranges point at them.
        // Materials that were there before the call stay.
        clearChildren();
        for (size_t i = earlier; i < materialList.size(); ++i) delete materialList[i];
        materialList.resize(earlier);
        box.empty();
        return false;
    }
    // Moves the model's middle to the origin. Bounds from (2,0,0) to (6,2,0) have the centre
    // (4,1,0), and the box becomes (-2,-1,0) to (2,1,0). Without any vertices the centre stays at
    // zero.
    const GVector3 centre = bounds.isEmpty() ? GVector3(0, 0, 0) : (bounds.min + bounds.max) * 0.5f;
    for (GS3DMesh* child : children)
        for (sVertexChunk* chunk : child->chunks)
            for (sVertexDecl* v : chunk->vertices) v->position = v->position - centre;
    box = bounds;
    if (!bounds.isEmpty()) box.min = bounds.min - centre, box.max = bounds.max - centre;
    calculateNormals();
    return true;
}

bool GS3DMesh::loadFile(const std::string& path) {
    // The old children go before the path is even looked at, so a failed load leaves the model
    // without any.
    clearChildren();
    std::string real, stored;
    if (path.find('/') != std::string::npos) {  // the user's pick: opened as given
        real = path;
        stored = os::ToCp936(os::FromUtf8(path.substr(path.rfind('/') + 1)));
    } else {
        if (!figcore::isBareName(path)) return false;
        stored = path.substr(0, kNameLimit);
        const auto known = lastFolders().find(stored);
        // The folder this name was last loaded from comes before the program's own models folder,
        // and the first one holding the file wins.
        for (const std::string& folder : {known != lastFolders().end() ? known->second : std::string(),
                                          os::ProgramFolder() + "/models"}) {
            const std::string candidate = figcore::resolveBareName(folder, stored);
            if (!candidate.empty() && os::IsFile(candidate)) {
                real = candidate;
                break;
            }
        }
    }
    std::FILE* file = real.empty() ? nullptr : std::fopen(real.c_str(), "rb");
    if (!file) return false;
    // Set before reading, so the name stays even if the file turns out unreadable.
    fileName = stored.substr(0, kNameLimit);
    const size_t dot = stored.rfind('.');
    // The name without its extension prefixes the materials: "house.gzf" with a material "wall"
    // gives "house_wall".
    const bool ok = readModel(file, dot == std::string::npos ? stored : stored.substr(0, dot));
    std::fclose(file);
    // Remembered only after a complete read, so a bad file does not redirect later lookups of the
    // same name.
    if (ok) lastFolders()[fileName] = folderOf(real);
    return ok;
}

bool GS3DMesh::loadFilePath(const std::string& folder) {
    const std::string path = figcore::resolveBareName(folder, fileName);
    return !path.empty() && loadFile(path);
}
