#pragma once
// ".gzf" model files written by the tests: materials, objects, chunks of vertices and triangles, in the
// file's field order; the writer keeps the offsets of fields a test may damage.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FigureBytes.h"

namespace figtest {

struct ModelChunk {
    int32_t texCoords = 0;
    std::vector<std::vector<float>> vertices;  // x, y, z, then texCoords × (u, v)
    int32_t indexCount = -1;                   // -1: three per triangle
    std::vector<std::array<int32_t, 3>> triangles;
    std::vector<std::array<int32_t, 3>> ranges;  // material index, two values
};

struct ModelObject {
    std::string name;
    bool geometry = true;
    std::vector<ModelChunk> chunks;
};

struct ModelMaterial {
    std::string name;
    float colours[4][3];
    std::string texture;
};

struct ModelFile {
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    std::map<std::string, size_t> at;  // where a named field was written

    std::string bytes() {
        Bytes b;
        auto str = [&](const std::string& s) { b.i(int32_t(s.size())).raw(s); };
        auto mark = [&](const std::string& field) {
            if (!at.count(field)) at[field] = b.data.size();
        };
        str("gzf model");
        mark("materialCount");
        b.i(int32_t(materials.size()));
        for (const ModelMaterial& m : materials) {
            mark("materialName");
            str(m.name);
            for (const auto& c : m.colours) b.fs({c[0], c[1], c[2]});
            b.i(0x11111111);
            str(m.texture);
            b.i(0x22222222);
        }
        mark("objectCount");
        b.i(int32_t(objects.size()));
        for (const ModelObject& o : objects) {
            str(o.name);
            b.i(o.geometry ? 1 : 0);
            if (!o.geometry) continue;
            for (int r = 0; r < 4; ++r) b.fs({float(r), 2, 3});
            mark("chunkCount");
            b.i(int32_t(o.chunks.size()));
            for (const ModelChunk& c : o.chunks) {
                mark("texCoords");
                b.i(c.texCoords);
                mark("vertexCount");
                b.i(int32_t(c.vertices.size()));
                for (const auto& v : c.vertices)
                    for (float x : v) b.f(x);
                mark("indexCount");
                b.i(c.indexCount >= 0 ? c.indexCount : int32_t(c.triangles.size() * 3));
                mark("triangle");
                for (const auto& t : c.triangles) b.is({t[0], t[1], t[2]});
                mark("rangeCount");
                b.i(int32_t(c.ranges.size()));
                mark("range");
                for (const auto& r : c.ranges) b.is({r[0], r[1], r[2]});
            }
        }
        return b.data;
    }
};

// Two materials; an object without geometry; "shell" with a chunk of no texture coordinates holding two
// triangles (index count 7) and a chunk of two texture coordinates holding one.
inline ModelFile carModel() {
    ModelFile m;
    m.materials = {{"body", {{1, 0, 0}, {0, 1, 0}, {0.2f, 0.4f, 0.6f}, {0.5f, 0.5f, 0.5f}}, "paint.jpg"},
                   {"glass", {{0, 0, 1}, {0, 0, 0}, {0.9f, 0.9f, 1}, {0, 0, 0}}, ""}};
    ModelChunk plain;
    plain.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0.5f}};
    plain.indexCount = 7;
    plain.triangles = {{0, 1, 2}, {0, 2, 3}};
    plain.ranges = {{0, 5, 6}};
    ModelChunk mapped;
    mapped.texCoords = 2;
    mapped.vertices = {{0, 0, 0, 0, 0, 9, 9}, {1, 0, 0, 1, 0, 9, 9}, {0, 1, 0, 0, 1, 9, 9}};
    mapped.triangles = {{0, 1, 2}};
    mapped.ranges = {{1, 0, 0}, {0, 0, 0}};
    m.objects = {{"empty", false, {}}, {"shell", true, {plain, mapped}}};
    return m;
}

}  // namespace figtest
