// Textures from TGA, BMP and JPEG files, the texture record, the texture table and its image block, and
// materials; fixtures made here, texels read back with glGetTexImage and compared with Qt's TGA reader.
#include <gtest/gtest.h>

#include <filesystem>

#include "GlWindow.h"
#include "JpegFiles.h"
#include "PictureFiles.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/GBmpResource.h"
#include "figcore/GJpgResource.h"
#include "figcore/GSMaterial.h"
#include "figcore/GTexture.h"
#include "figcore/GTextureMgr.h"
#include "figcore/GTgaResource.h"
#include "wbtesting_ui/OutsidePictures.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Level 0 of a texture as RGBA rows, bottom row first.
std::vector<uint8_t> texels(GLuint name, int w, int h) {
    // The cast comes first so the whole product is computed in size_t, not int. An 8 × 4 picture
    // gives 128 bytes. The binding made on the next line is left in place on return.
    std::vector<uint8_t> out(size_t(w) * h * 4);
    glBindTexture(GL_TEXTURE_2D, name);
    // Packs rows with no gaps. A stricter alignment left by other code could pad an odd-width row
    // and make GL write past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// An 8 × 4 picture of distinct values, `bytes` a pixel in file order.
std::vector<uint8_t> pattern(int bytes) {
    std::vector<uint8_t> p(size_t(8 * 4 * bytes));
    // The step 37 is odd, so the low byte repeats only after 256 positions. The longest pattern,
    // at 4 bytes a pixel, has 128, so no two bytes match and a swapped channel, pixel or row shows
    // up. It starts 11, 48, 85; byte 7 wraps from 270 to 14.
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t(i * 37 + 11);
    return p;
}

// gtest builds a new fixture for each test, so each starts with its own folder, and files put
// there by one test are not seen by another.
class Textures : public figtest::CurrentGlTest {
protected:
    // Returns the full path for loaders that take a file directly. Tests of GTexture::load ignore
    // it and pass the folder and bare name instead.
    std::string put(const std::string& name, const std::string& bytes) const {
        figtest::writeAll(dir / name, bytes);
        return (dir / name).string();
    }
    wbtesting::TempDir dir;
};

// One accepted TGA form with the GL format its upload must choose. In the descriptor, the low four
// bits count the alpha bits, so only the 32-bit kind has 8. Its origin bit stays clear, which
// means rows run bottom-up.
struct TgaKind {
    uint8_t type, bits, descriptor;
    GLint internalFormat;
};

}  // namespace

TEST_F(Textures, TgaTexelsEqualQtsReader) {
    for (const TgaKind kind : {TgaKind{3, 8, 0, GL_LUMINANCE8}, TgaKind{2, 24, 0, GL_RGB8}, TgaKind{2, 32, 8, GL_RGBA8}}) {
        SCOPED_TRACE(int(kind.bits));
        // The header fields run id length, colour-map type, image type, width, height, bits,
        // descriptor. The pixel data is sized from the same bit count, 32, 96 or 128 bytes, so
        // header and data agree.
        const std::string path =
            put("p.tga", figtest::withTgaFooter(figtest::tgaBytes({0, 0, kind.type, 8, 4, kind.bits, kind.descriptor},
                                                                   pattern(kind.bits / 8))));
        GTgaResource res;
        ASSERT_TRUE(res.loadFile(path.c_str()));
        EXPECT_EQ(res.getInternalFormat(), kind.internalFormat);
        ASSERT_NE(res.getTextureName(), 0u);
        const std::vector<uint8_t> gl = texels(res.getTextureName(), 8, 4);
        if (kind.bits == 8) {  // Qt's reader takes only true-colour files; a luminance texel reads back as red
            const std::vector<uint8_t> grey = pattern(1);
            // Each texel takes four bytes in the readback and one in the file, so grey byte 5 is
            // compared with gl[20].
            for (size_t i = 0; i < grey.size(); ++i) ASSERT_EQ(gl[i * 4], grey[i]) << i;
            continue;
        }
        const wbtesting::OutsidePicture qt = wbtesting::ReadWithQt(path);
        // This has to stop the test before the loops, since At would otherwise index an empty
        // picture.
        ASSERT_EQ(qt.width, 8) << "Qt's TGA reader (qt6-image-formats-plugins) read nothing";
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const uint8_t* q = qt.At(x, 3 - y);  // Qt's rows top-down, the file's bottom-up
                // Row y = 1, x = 2 starts at (8 + 2) * 4 = 40. Both sides are in RGBA order,
                // though the file stores blue first.
                const uint8_t* t = &gl[size_t((y * 8 + x) * 4)];
                // A 24-bit file holds no alpha, so the fourth channel is compared only for the
                // 32-bit kind.
                for (int c = 0; c < (kind.bits == 32 ? 4 : 3); ++c) ASSERT_EQ(t[c], q[c]) << x << "," << y << " c" << c;
            }
    }
}

TEST_F(Textures, BgrTgaShowsRedAsRed) {
    std::vector<uint8_t> red;
    for (int i = 0; i < 16; ++i) red.insert(red.end(), {0, 0, 255});  // blue, green, red
    GTexture texture;
    put("red.tga", figtest::tgaBytes({0, 0, 2, 4, 4, 24, 0}, red));
    // The folder carries a trailing slash here and none in the other tests, so load has to take
    // both. Type 1 selects the .tga file.
    ASSERT_TRUE(texture.load((dir.str() + "/").c_str(), "red", 1));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top and bottom are swapped so that y grows downwards from the top edge.
    glOrtho(0, 800, 600, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // With GL_MODULATE the texel is multiplied by the current colour, so white passes it through
    // unchanged.
    glColor3f(1, 1, 1);
    // The test does not enable texturing itself. Without a texture the quad would be drawn white
    // like the background, and the check inside it would fail.
    texture.render();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(100, 100);
    glTexCoord2f(1, 0), glVertex2f(200, 100);
    glTexCoord2f(1, 1), glVertex2f(200, 200);
    glTexCoord2f(0, 1), glVertex2f(100, 200);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glFinish();
    SwapBuffers(scene->hdc);
    // The first point lies within the 100 to 200 quad and the second outside it. Red and blue
    // exchanged on upload would give 0x0000FF at the first.
    EXPECT_EQ(At(150, 150), 0xFF0000u);
    EXPECT_EQ(At(300, 300), 0xFFFFFFu);
}

TEST_F(Textures, TgaFilesOutsideTheReadFormsAreRefused) {
    // pixelBytes is the amount of data really written after the header, kept apart from the header
    // so that a row can make the two disagree.
    struct Case {
        const char* what;
        figtest::TgaHeader header;
        size_t pixelBytes;
    };
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    ASSERT_GT(maxSide, 0);
    // TGA stores the width in 16 bits, so the maximum plus one must still fit. A limit of 16384
    // gives 16385; a limit of 65535 would wrap to 0 and test a different case.
    ASSERT_LT(maxSide, 65535);
    const auto past = uint16_t(maxSide + 1);
    // Where possible the data has the right size, so only the named fault can cause the refusal:
    // 16 bits needs 4 * 4 * 2 = 32 bytes. The truncated row is one short of 48. The 65,535 square
    // would need 17,179,344,900 bytes, more than 32 bits can hold, so a size computed in 32 bits
    // would wrap.
    const Case cases[] = {
        {"wider than the GL maximum", {0, 0, 3, past, 1, 8, 0}, past},
        {"16 bits", {0, 0, 2, 4, 4, 16, 0}, 32},
        {"run-length", {0, 0, 10, 4, 4, 24, 0}, 48},
        {"colour-mapped", {0, 1, 1, 4, 4, 8, 0}, 16},
        {"id field", {5, 0, 2, 4, 4, 24, 0}, 48},
        {"grey at 24 bits", {0, 0, 3, 4, 4, 24, 0}, 48},
        {"truncated", {0, 0, 2, 4, 4, 24, 0}, 47},
        {"65,535 square in 30 bytes", {0, 0, 2, 65535, 65535, 32, 0}, 12},
        {"zero width", {0, 0, 2, 0, 4, 24, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = put("bad.tga", figtest::tgaBytes(c.header, std::vector<uint8_t>(c.pixelBytes, 7)));
        GTgaResource res;
        EXPECT_FALSE(res.loadFile(path.c_str()));
        EXPECT_EQ(res.getPixels(), nullptr);
        EXPECT_EQ(res.getTextureName(), 0u);
        // Reloading after a refusal must not create a texture from the rejected header.
        res.reload();
        EXPECT_EQ(res.getTextureName(), 0u);
    }
    GTgaResource res;
    EXPECT_FALSE(res.loadFile((dir / "none.tga").c_str()));
    EXPECT_FALSE(res.loadFile(nullptr));
}

TEST_F(Textures, BmpGivesBottomUpRgbRows) {
    // Top row red, green; bottom row blue, white.
    put("four.bmp", figtest::bmpBytes(2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
    GTexture texture;
    ASSERT_TRUE(texture.load(dir.str().c_str(), "four", 0));
    auto* res = dynamic_cast<GBmpResource*>(texture.getPictureResource());
    ASSERT_NE(res, nullptr);
    ASSERT_EQ(res->getWidth(), 2);
    const uint8_t* bottom = res->getPixels();
    // Two pixels take 6 bytes, rounded up to 8, so the second row starts at offset 8.
    const uint8_t* top = bottom + 8;  // rows padded to 4 bytes
    EXPECT_EQ(std::vector<uint8_t>(bottom, bottom + 6), (std::vector<uint8_t>{0, 0, 255, 255, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(top, top + 6), (std::vector<uint8_t>{255, 0, 0, 0, 255, 0}));
    const std::vector<uint8_t> gl = texels(res->getTextureName(), 2, 2);
    // The offset is 8 here too, but for another reason: a row of two RGBA texels is 2 * 4 bytes.
    // This is the top-left texel, red in the source picture.
    EXPECT_EQ(std::vector<uint8_t>(gl.begin() + 8, gl.begin() + 11), (std::vector<uint8_t>{255, 0, 0}));
}

TEST_F(Textures, LoadAnswersWhatItsResourceRead) {
    figtest::writeJpeg(dir / "ok.jpg", 4, 4, 3, JCS_RGB, figtest::gradient(4, 4));
    std::string cut = figtest::readAll(dir / "ok.jpg");
    put("cut.jpg", cut.substr(0, cut.size() / 2));
    put("junk.bmp", "not a bitmap");
    struct Case {
        const char* name;
        int type;
        bool loads, hasResource;
    };
    // A known type creates its resource even when the file is missing or broken, so a non-null
    // resource does not mean that the load succeeded. Types 3 and -1 create none, although ok.jpg
    // exists.
    const Case cases[] = {
        {"ok", 2, true, true},         {"cut", 2, false, true},      {"missing", 2, false, true},
        {"missing", 0, false, true},   {"junk", 0, false, true},     {"ok", 3, false, false},
        {"ok", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(c.type));
        GTexture texture;
        EXPECT_EQ(texture.load(dir.str().c_str(), c.name, c.type), c.loads);
        EXPECT_EQ(texture.getPictureResource() != nullptr, c.hasResource);
        EXPECT_EQ(texture.getFileName(), c.name);
        EXPECT_EQ(texture.getFileType(), c.type);
        // No result is checked. These calls only have to survive a texture whose load failed,
        // including one with no resource at all.
        texture.reload();
        texture.render();
    }
}

TEST_F(Textures, NamesThatAreNotBareOpenNothing) {
    fs::create_directories(dir / "sub" / "a");
    // Both files exist where "../a" and "a/b" would lead from the sub folder, so a refusal comes
    // from the name and not from a missing file.
    figtest::writeJpeg(dir / "a.jpg", 4, 4, 3, JCS_RGB, figtest::gradient(4, 4));
    figtest::writeJpeg(dir / "sub" / "a" / "b.jpg", 4, 4, 3, JCS_RGB, figtest::gradient(4, 4));
    const std::string sub = (dir / "sub").string();
    for (const char* name : {"../a", "a/b", "a\\b", "C:a", "", ".", ".."}) {
        SCOPED_TRACE(name);
        GTexture texture;
        EXPECT_FALSE(texture.load(sub.c_str(), name, 2));
        EXPECT_EQ(texture.getPictureResource(), nullptr);
    }
    // One object takes all three loads, which also shows that earlier failures do not block a
    // later success.
    GTexture texture;
    EXPECT_FALSE(texture.load("", "a", 2)) << "no folder: never the current one";
    const std::string longName(1100, 'n');
    EXPECT_FALSE(texture.load(dir.str().c_str(), longName.c_str(), 2));
    EXPECT_TRUE(texture.load(dir.str().c_str(), "A", 2)) << "matched in its folder whatever the case";
}

TEST(TextureRecord, RoundTripsThroughTheReferenceReader) {
    GTexture texture;
    // The load fails, and its result is ignored on purpose: the name and type are recorded anyway,
    // and they are all the record needs.
    texture.load("/nowhere", "wood", 1);
    const std::string bytes = writtenBytes([&](HANDLE f) { texture.writeFile(f, 50); });
    // The record is a little-endian length, the name and the type: 4 + 4 + 4 = 12 bytes. The
    // explicit 12 is needed because the literal contains zero bytes, at which the string would
    // otherwise end.
    EXPECT_EQ(bytes, std::string("\4\0\0\0wood\1\0\0\0", 12));
    HANDLE in = os::CreateMemoryFile(bytes);
    GTexture back;
    back.readFile(in, 10);
    EXPECT_FALSE(figstream::failed(in));
    CloseHandle(in);
    EXPECT_EQ(back.getFileName(), "wood");
    EXPECT_EQ(back.getFileType(), 1);
    EXPECT_EQ(back.getPictureResource(), nullptr) << "reading loads nothing";
    GTexture copy;
    back.deepCopy(&copy);
    EXPECT_EQ(copy.getFileName(), "wood");
    EXPECT_EQ(copy.getFileType(), 1);
}

TEST_F(Textures, TableFindsByNameAlone) {
    figtest::writeJpeg(dir / "sky.jpg", 4, 4, 3, JCS_RGB, figtest::gradient(4, 4));
    GTextureMgr table;
    GTexture* sky = table.findTexture(dir.str().c_str(), "sky", 2);
    // Neither the other folder nor the other type matters once the name is in the table; the
    // existing entry comes back unchanged.
    EXPECT_EQ(table.findTexture("/elsewhere", "sky", 0), sky);
    GTexture* missing = table.findTexture(dir.str().c_str(), "gone", 1);
    EXPECT_NE(missing, nullptr) << "kept though its file did not load";
    EXPECT_EQ(table.findTexture(dir.str().c_str(), "gone", 1), missing);
    EXPECT_NE(table.findTexture(dir.str().c_str(), "Sky", 2), sky) << "names match byte for byte";
    // The three are sky, gone and Sky. The repeated lookups added nothing.
    EXPECT_EQ(table.getTextures().size(), 3u);
    // The table also holds an entry whose file did not load, so reload has to get past it and
    // still leave sky with a texture.
    table.reload();
    EXPECT_NE(sky->getPictureResource()->getTextureName(), 0u);
}

namespace {

// An image block of (name, bytes) entries as the writer lays them out.
std::string block(const std::vector<std::pair<std::string, std::string>>& entries) {
    return writtenBytes([&](HANDLE f) {
        // The entry count comes first, then for each entry its name, data size and data. An empty
        // file is written as size 0 with nothing after it.
        figstream::writeInt(f, int32_t(entries.size()));
        for (const auto& [name, data] : entries) {
            figstream::writeName(f, name);
            figstream::writeInt(f, int32_t(data.size()));
            if (!data.empty()) figstream::writeBytes(f, data.data(), uint32_t(data.size()));
        }
    });
}

// Reads through a fresh table, so any files that appear in the folder come from the block alone.
void readBlock(const std::string& bytes, const fs::path& folder) {
    HANDLE in = os::CreateMemoryFile(bytes);
    GTextureMgr table;
    table.readImageSerialize(in, folder.c_str());
    CloseHandle(in);
}

}  // namespace

TEST_F(Textures, ImageBlockCarriesTheFilesThatRead) {
    figtest::writeJpeg(dir / "second.jpg", 4, 4, 3, JCS_RGB, figtest::gradient(4, 4));
    const std::string second = figtest::readAll(dir / "second.jpg");
    GTextureMgr table;
    // No such file exists, yet the table keeps the entry, and the writer then emits it with size
    // 0.
    table.findTexture(dir.str().c_str(), "first", 2);
    table.findTexture(dir.str().c_str(), "second", 1);  // the writer reads "<name>.JPG" whatever the type
    const std::string bytes = writtenBytes([&](HANDLE f) { table.writeImageSerialize(f, dir.str().c_str()); });
    EXPECT_EQ(bytes, block({{"first.JPG", ""}, {"second.JPG", second}}));
    wbtesting::TempDir out;
    readBlock(bytes, out.path());
    // An entry of size 0 leaves no file behind, rather than an empty one.
    EXPECT_FALSE(fs::exists(out / "first.JPG"));
    EXPECT_EQ(figtest::readAll(out / "second.JPG"), second);
    // Counting the folder's entries also catches stray files under unexpected names.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
}

TEST_F(Textures, ImageBlockWritesNothingOutsideItsFolder) {
    const fs::path target = dir / "target";
    fs::create_directories(target);
    figtest::writeAll(dir / "outside.JPG", "keep");
    // Writing through this link would change a file outside the target folder, which the "keep"
    // check below would reveal.
    fs::create_symlink(dir / "outside.JPG", target / "linked.JPG");
    readBlock(block({{"../outside.JPG", "bad"}, {"sub/x.JPG", "bad"}, {"C:x.JPG", "bad"}, {"..", "bad"},
                     {"linked.JPG", "new"}, {"good.JPG", "fine"}}),
              target);
    EXPECT_EQ(figtest::readAll(dir / "outside.JPG"), "keep");
    // is_symlink looks at the entry itself, whereas exists would follow the link.
    EXPECT_FALSE(fs::is_symlink(target / "linked.JPG")) << "the link is replaced, not followed";
    EXPECT_EQ(figtest::readAll(target / "linked.JPG"), "new");
    EXPECT_EQ(figtest::readAll(target / "good.JPG"), "fine") << "entries after refused ones still read";
    EXPECT_FALSE(fs::exists(target / "sub"));
    // A size past the end of the stream ends the read: nothing of that entry or after it is written.
    std::string cut = block({{"a.JPG", "abc"}, {"big.JPG", std::string(100, 'x')}, {"c.JPG", "c"}});
    // Removes all of the last entry and the tail of the 100 data bytes before it, so the size
    // stored for big.JPG now exceeds what is left.
    cut.resize(cut.size() - 30);
    wbtesting::TempDir out;
    readBlock(cut, out.path());
    EXPECT_EQ(figtest::readAll(out / "a.JPG"), "abc");
    EXPECT_FALSE(fs::exists(out / "big.JPG"));
    EXPECT_FALSE(fs::exists(out / "c.JPG"));
}

TEST(Materials, SettersBeyondTheDiffuseStoreNothingAndClonesKeepAll) {
    GSMaterial m;
    m.colour(0) = GVector3(0.1f, 0.2f, 0.3f);
    m.colour(3) = GVector3(0.7f, 0.8f, 0.9f);
    m.setDiffuse(GVector3(1, 0.5f, 0.25f));
    m.scalar1 = 0x3F800000u;
    m.scalar2 = 7;
    m.setName("car_body");
    m.setTextureFileName("paint.jpg");
    GTexture texture;
    m.setTexture1(&texture);
    // The snapshot must be taken after the real setup and before the setters below. Taken later,
    // it would already contain whatever they stored and the comparison would prove nothing.
    const GSMaterial before = m;
    m.setAmbient(GVector3(9, 9, 9));
    m.setSpecular(GVector3(9, 9, 9));
    m.setEmissive(GVector3(9, 9, 9));
    m.setShininess(9);
    // The value 9 occurs nowhere in the setup, so a setter that stored it in a checked scalar
    // would show as a mismatch in the clone.
    m.setBlendMode(9);
    // The caller owns the object clone returns. Cloning after the ignored setters lets one loop
    // check both the original and the copy against the snapshot.
    std::unique_ptr<GSMaterial> copy(m.clone());
    for (const GSMaterial* each : {&m, copy.get()})
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(each->colour(i), before.colour(i)) << i;
        }
    EXPECT_EQ(copy->getDiffuseColor(), GVector3(1, 0.5f, 0.25f));
    EXPECT_EQ(copy->getName(), "car_body");
    EXPECT_EQ(copy->getTextureFileName(), "paint.jpg");
    EXPECT_EQ(copy->scalar1, 0x3F800000u);
    EXPECT_EQ(copy->scalar2, 7u);
    EXPECT_EQ(copy->getTexture1(), &texture) << "the clone shares the textures";
    EXPECT_EQ(copy->getTexture2(), nullptr);
}
