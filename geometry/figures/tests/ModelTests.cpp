// Model meshes: the ".gzf" loader through files the tests write, placement, the model record, drawing,
// and cutting a model by a plane.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>

#include <numerant/Quaternion.h>

#include "FigureBytes.h"
#include "GlWindow.h"
#include "JpegFiles.h"
#include "ModelFiles.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/GS3DMesh.h"
#include "figcore/GSMaterial.h"
#include "figcore/GShapeMgr.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The fixture gives a test its own temporary directory, and put returns the full path that
// loadFile takes. The damage loops below write the same name again and again, so put has to
// replace what an earlier round left there.
class Models : public ::testing::Test {
protected:
    std::string put(const std::string& name, const std::string& bytes) const {
        figtest::writeAll(dir / name, bytes);
        return (dir / name).string();
    }
    wbtesting::TempDir dir;
};

}  // namespace

TEST_F(Models, LoaderBuildsOneChildPerObjectWithGeometry) {
    const std::string path = put("car.gzf", figtest::carModel().bytes());
    GS3DMesh model;
    // This has to stop the test on failure, because the lines below index the material list, the
    // children and the chunks without further checks.
    ASSERT_TRUE(model.loadFile(path));
    EXPECT_EQ(model.getFileName(), "car.gzf");
    ASSERT_EQ(model.getMaterialList().size(), 2u);
    const GSMaterial* body = model.getMaterialList()[0];
    EXPECT_EQ(body->getName(), "car_body");
    EXPECT_EQ(body->getTextureFileName(), "paint.jpg");
    EXPECT_EQ(body->getDiffuseColor(), GVector3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(body->scalar1, 0x11111111u);
    EXPECT_EQ(body->scalar2, 0x22222222u);
    EXPECT_EQ(body->getTexture1(), nullptr) << "no texture is loaded for a material";
    ASSERT_EQ(model.getChildren().size(), 1u) << "the object without geometry makes no child";
    GS3DMesh* shell = model.getChildren().front();
    EXPECT_STREQ(shell->getName(), "shell");
    EXPECT_EQ(model.findChild("shell"), shell);
    EXPECT_EQ(shell->getMatrix(), GMatrix4X4(false)) << "the stored matrix is not applied";
    ASSERT_EQ(shell->getChunks().size(), 2u);
    const sVertexChunk& plain = *shell->getChunks()[0];
    // Seven indices make 7 / 3 = 2 whole triangles. The chunk still reports 7, so indexCount
    // cannot be used as three times the triangle count; loops must go by triangles.size().
    EXPECT_EQ(plain.indexCount, 7);
    ASSERT_EQ(plain.triangles.size(), 2u);
    // The file's second triangle is (0, 2, 3) and comes out as (0, 3, 2). Swapping the last two
    // corners reverses the winding, which in turn decides the side the normal points to and the
    // side that is culled.
    EXPECT_EQ((std::array<int32_t, 3>{plain.triangles[1].index[0], plain.triangles[1].index[1], plain.triangles[1].index[2]}),
              (std::array<int32_t, 3>{0, 3, 2}))
        << "(a, b, c) is stored as (a, c, b)";
    EXPECT_TRUE(plain.vertices[0]->texCoords.empty());
    ASSERT_EQ(plain.ranges.size(), 1u);
    // The range holds a pointer to the very material in the root's list, not a copy. The list must
    // therefore outlive the children's chunks, and its entries must not be replaced under them.
    EXPECT_EQ(plain.ranges[0].material, body);
    EXPECT_EQ(plain.ranges[0].value1, 5);
    // The second chunk carries two texture coordinate sets per vertex where the first has none, so
    // the number of sets belongs to the chunk and not to the file.
    const sVertexChunk& mapped = *shell->getChunks()[1];
    ASSERT_EQ(mapped.vertices[1]->texCoords.size(), 2u);
    EXPECT_EQ(mapped.vertices[1]->texCoords[0], GVector2(1, 0));
    EXPECT_EQ(mapped.ranges[0].material, model.getMaterialList()[1]);
    // The box of all vertices, centred on the origin: (0..2, 0..1, 0..0.5) moved by (1, 0.5, 0.25).
    EXPECT_EQ(model.getBox().min, GVector3(-1, -0.5f, -0.25f));
    EXPECT_EQ(model.getBox().max, GVector3(1, 0.5f, 0.25f));
    // Vertex 1 was (2, 0, 0) in the file, and minus the centre (1, 0.5, 0.25) it is (1, -0.5,
    // -0.25). Centring moves the vertices themselves, not just the box.
    EXPECT_EQ(plain.vertices[1]->position, GVector3(1, -0.5f, -0.25f));
    // Normals by the loader's rule on the stored order (0, 2, 1): (v1 - v2) x (v0 - v2).
    const GVector3 n = plain.triangles[0].normal;
    // The corners share one z, so the normal has no x or y part. Its z is -1 because of the
    // swapped corners; with the file's own order the same rule would give +1.
    EXPECT_NEAR(n.z, -1, 1e-6f);
    EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y), 0, 1e-6f);
}

// Loading the same file twice into one model leaves 2 + 2 = 4 materials but a single child. A
// range's material index counts from the start of the whole list, so index 0 in the second load
// finds the first load's material at 0 and not its own at 2.
TEST_F(Models, EarlierMaterialsStayFirstAndRangesIndexFromTheStart) {
    const std::string path = put("car.gzf", figtest::carModel().bytes());
    GS3DMesh model;
    ASSERT_TRUE(model.loadFile(path));
    const GSMaterial* first = model.getMaterialList()[0];
    ASSERT_TRUE(model.loadFile(path));
    ASSERT_EQ(model.getMaterialList().size(), 4u);
    EXPECT_EQ(model.getMaterialList()[0], first);
    EXPECT_EQ(model.getChildren().size(), 1u) << "children are replaced";
    EXPECT_EQ(model.getChildren().front()->getChunks()[0]->ranges[0].material, first);
}

TEST_F(Models, DamagedFilesAddNothing) {
    struct Case {
        const char* what;
        const char* field;
        // INT32_MIN can serve as the marker because none of the cases needs it as a damaged value.
        int32_t value;  // written over the field; INT32_MIN: the file ends at the field instead
    };
    // The field strings are keys into the offsets kept by the test's model file, and at() throws
    // on an unknown key, so a misspelt field cannot pass unnoticed. Material index 9 is past the
    // end even when the two materials of the earlier good load are counted in, 2 + 2 = 4.
    const Case cases[] = {
        {"material count negative", "materialCount", -1},   {"material count past the file", "materialCount", 1000000},
        {"name of 199 bytes", "materialName", 199},         {"name length negative", "materialName", -4},
        {"object count negative", "objectCount", -2},       {"chunk count past the file", "chunkCount", 1 << 28},
        {"texture coordinates negative", "texCoords", -1},  {"vertex count past the file", "vertexCount", 1 << 27},
        {"index count negative", "indexCount", -3},         {"triangle index past the vertices", "triangle", 4},
        {"triangle index negative", "triangle", -1},        {"range count negative", "rangeCount", -1},
        {"material index past the materials", "range", 9},  {"cut in the vertices", "vertexCount", INT32_MIN},
        {"cut in the ranges", "range", INT32_MIN},          {"cut in the materials", "materialName", INT32_MIN},
    };
    const std::string good = put("good.gzf", figtest::carModel().bytes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        figtest::ModelFile file = figtest::carModel();
        std::string bytes = file.bytes();
        const size_t at = file.at.at(c.field);
        // The cut leaves two bytes of a four-byte field, so the loader meets the end of the file
        // in the middle of a number and not neatly between two fields.
        if (c.value == INT32_MIN) bytes.resize(at + 2);
        else std::memcpy(&bytes[at], &c.value, 4);
        const std::string path = put("bad.gzf", bytes);
        GS3DMesh model;
        // A good load comes first so that the failing one has something to clear. Afterwards the
        // children and the box are gone, while the list is back at the two materials it held
        // before the bad file. An empty model would not show the difference between clearing and
        // never filling.
        ASSERT_TRUE(model.loadFile(good));
        EXPECT_FALSE(model.loadFile(path));
        EXPECT_TRUE(model.getChildren().empty());
        EXPECT_EQ(model.getMaterialList().size(), 2u) << "the earlier load's materials stay, this one's go";
        EXPECT_TRUE(model.getBox().isEmpty());
    }
    GS3DMesh model;
    // A path that does not exist is reported through the return value, as damage is, with no
    // exception to catch.
    EXPECT_FALSE(model.loadFile((dir / "none.gzf").string()));
}

TEST(ModelMesh, DefaultPlacementIsTurnedAboutX) {
    GS3DMesh model;
    const GMatrix4X4& m = model.getMatrix();
    EXPECT_EQ(m(0, 0), 1.0f);
    // A turn by almost pi about x gives cosines of -1 on the y and z diagonal and leaves x alone.
    // The sine is tiny but not zero, so code that compares placements must start from
    // defaultMatrix() and not from an exact half turn.
    EXPECT_NEAR(m(1, 1), -1.0f, 1e-6f);
    EXPECT_NEAR(m(2, 2), -1.0f, 1e-6f);
    EXPECT_NE(m(1, 2), 0.0f) << "3.1415925 is one step below the float nearest pi";
    EXPECT_EQ(m.GetRow3(3), GVector3(0, 0, 0));
    EXPECT_EQ(model.getScale(), GVector3(1, 1, 1));
    EXPECT_EQ(model.type(), 40);
    EXPECT_EQ(model.maintype(), 4);
    // createShape hands back an object the caller must delete. Type 40 has to be known both to
    // this factory and to the record table checked below, or a page could not read a model back.
    std::unique_ptr<GShape> made(GShape::createShape(40));
    EXPECT_NE(dynamic_cast<GS3DMesh*>(made.get()), nullptr);
    EXPECT_TRUE(figcore::hasRecord(40));
}

TEST_F(Models, PlacementScaleAndMoves) {
    GS3DMesh model;
    ASSERT_TRUE(model.loadFile(put("car.gzf", figtest::carModel().bytes())));  // box 2 x 1 x 0.5
    model.setCenter(GVector2(100, 50), GVector3(0, 0, 0));
    // At this scale the box of 2 x 1 x 0.5 is shown as 250 x 125 x 62.5. The matrix row holds the
    // position alone, and the scale is kept apart from it.
    EXPECT_EQ(model.getScale(), GVector3(125, 125, 125));
    EXPECT_EQ(model.getMatrix().GetRow3(3), GVector3(100, 50, 0));
    EXPECT_EQ(model.getSelfCenter2(), GVector2(100, 50));
    model.setEnableChanged(false);
    model.scaleAllAxis(2, GVector3(0, 0, 0));
    EXPECT_EQ(model.getScale().x, 125) << "no scaling while enableChanged is clear";
    model.setEnableChanged(true);
    // The call names one axis, yet the lower corner checked further down shows that all three
    // scales went from 125 to 250.
    model.scaleAxis(1, 2, GVector3(0, 0, 0));
    EXPECT_EQ(model.getScale().x, 250);
    model.changeXYZ(GVector3(1, 2, 3));
    model.change(GVector2(10, 20), 9);
    // The moves add up: (100, 50, 0) plus (1, 2, 3) is (101, 52, 3), and code 9, which moves the
    // whole figure, adds (10, 20) to give (111, 72, 3).
    EXPECT_EQ(model.getMatrix().GetRow3(3), GVector3(111, 72, 3));
    EXPECT_EQ(model.getSelfCenter3(), GVector3(111, 72, 3));
    // The range starts inside out, low above high, because getCenter3 widens what it is given and
    // does not overwrite it. From this start the result is the model's own extent.
    GVector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    model.getCenter3(lo, hi);
    // The half sizes 1, 0.5 and 0.25 times the scale 250 are 250, 125 and 62.5, taken off the
    // centre (111, 72, 3).
    EXPECT_EQ(lo, GVector3(111 - 250, 72 - 125, 3 - 62.5f));
    GMatrix3X3 quarter;
    GQuaternion(GVector3(0, 0, 1), 1.0f).ToRotationMatrix(quarter);
    model.rotateAxis(quarter, GVector3(0, 0, 0));
    EXPECT_NE(model.getMatrix(), GS3DMesh::defaultMatrix());
    // Despite its name makeIdentity goes back to the default turn about x, not to an identity
    // matrix, and it keeps the position the model was moved to.
    model.makeIdentity();
    GMatrix4X4 expected = GS3DMesh::defaultMatrix();
    expected.SetRow3(3, GVector3(111, 72, 3));
    EXPECT_EQ(model.getMatrix(), expected);
    EXPECT_EQ(model.findChild(""), &model) << "the root answers its own name";
}

TEST(ModelMesh, WithoutGeometryWidensNoRange) {
    GS3DMesh model;
    GVector3 lo(0, 0, 0), hi(1, 1, 1);
    model.getCenter3(lo, hi);
    EXPECT_EQ(lo, GVector3(0, 0, 0));
    EXPECT_EQ(hi, GVector3(1, 1, 1));
    // The range lies away from the origin on purpose: a model that counted its own position
    // without any geometry would pull the low corner from (5, 5) to (0, 0).
    GVector2 lo2(5, 5), hi2(6, 6);
    model.getCenter2(lo2, hi2);
    EXPECT_EQ(lo2, GVector2(5, 5));
}

namespace {

// The record a model writes: matrix, anchor, scale, name, then the base record.
figtest::Bytes modelRecord(const GMatrix4X4& m, GVector2 at, float scale, const std::string& name) {
    // The base record is left to the callers, who append it with base(version, id), so one builder
    // serves records with different ids.
    figtest::Bytes b;
    const float* e = m;
    for (int i = 0; i < 16; ++i) b.f(e[i]);
    // The single scale is written three times, once per axis, which fits a model scaled evenly.
    // The name follows its four-byte length and has no terminator.
    b.fs({at.x, at.y, scale, scale, scale}).i(int32_t(name.size())).raw(name);
    return b;
}

}  // namespace

TEST_F(Models, RecordRoundTripsAndReloadsFromWhereTheModelWasLoaded) {
    GS3DMesh model;
    ASSERT_TRUE(model.loadFile(put("car.gzf", figtest::carModel().bytes())));
    model.setCenter(GVector2(100, 50), GVector3());
    model.setId(7);
    const std::string bytes = writtenBytes([&](HANDLE f) { model.writeFile(f, 50); });
    // Comparing against bytes built by hand pins the layout itself. A round trip alone would still
    // pass if writer and reader changed in the same way.
    EXPECT_EQ(bytes, modelRecord(model.getMatrix(), GVector2(100, 50), 125, "car.gzf").base(50, 7, 0, 0, 1).data);
    HANDLE in = os::CreateMemoryFile(bytes);
    // This object never calls loadFile, so the directory searched for the bare name cannot come
    // from it. It is remembered outside the single model, and the load at the top of the test has
    // to come first.
    GS3DMesh back;
    back.readFile(in, 50);
    EXPECT_FALSE(figstream::failed(in));
    CloseHandle(in);
    EXPECT_EQ(back.getId(), 7);
    EXPECT_EQ(back.getMatrix(), model.getMatrix()) << "loading keeps the placement read";
    EXPECT_EQ(back.getScale(), model.getScale());
    EXPECT_EQ(back.getSelfCenter2(), GVector2(100, 50));
    EXPECT_EQ(back.getChildren().size(), 1u) << "found by its bare name where it was last loaded";
    EXPECT_EQ(writtenBytes([&](HANDLE f) { back.writeFile(f, 50); }), bytes);
    // A copy has no geometry until it is loaded again from its file name.
    std::unique_ptr<GShape> copy(back.clone());
    auto* model2 = dynamic_cast<GS3DMesh*>(copy.get());
    ASSERT_NE(model2, nullptr);
    EXPECT_TRUE(model2->getChildren().empty());
    EXPECT_EQ(model2->getId(), 7);
    EXPECT_EQ(model2->getFileName(), "car.gzf");
    // The copy writes the same bytes with no children at all, because the record holds the
    // placement and the file name but no geometry.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { model2->writeFile(f, 50); }), bytes);
    // The argument is just the directory; the file name is the one the copy took over from its
    // source.
    EXPECT_TRUE(model2->loadFilePath(dir.str()));
    EXPECT_EQ(model2->getChildren().size(), 1u);
}

TEST_F(Models, StoredNamesThatAreRefusedOrMissingKeepThePlacement) {
    put("car.gzf", figtest::carModel().bytes());
    // A placement unlike the default is needed here, or a reader that dropped the matrix and kept
    // the constructor's would pass.
    const GMatrix4X4 placed = GS3DMesh::defaultMatrix() * 2.0f;
    for (const std::string& name : {std::string("../car.gzf"), std::string("a/car.gzf"), std::string("C:car.gzf"),
                                    std::string(".."), std::string("never-loaded.gzf")}) {
        SCOPED_TRACE(name);
        HANDLE in = os::CreateMemoryFile(modelRecord(placed, GVector2(3, 4), 2, name).base(50, 9).data);
        GS3DMesh model;
        model.readFile(in, 50);
        EXPECT_FALSE(figstream::failed(in));
        CloseHandle(in);
        EXPECT_EQ(model.getMatrix(), placed);
        EXPECT_EQ(model.getScale(), GVector3(2, 2, 2));
        EXPECT_TRUE(model.getChildren().empty());
        // The id stands behind the name in the stream. Reading 9 shows that a refused name was
        // still consumed to its full length.
        EXPECT_EQ(model.getId(), 9);
        // A dot alone does not make a name refused, it is in the search set to catch "..". The
        // ordinary name "never-loaded.gzf" contains one too and so needs its own exception.
        const bool bare = name.find_first_of("/:.") == std::string::npos || name == "never-loaded.gzf";
        EXPECT_EQ(model.getFileName(), bare ? name : "") << "a name that is not bare is dropped";
    }
    // A name over 1,023 bytes keeps 1,023 and the stream stays in place.
    const std::string longName(1500, 'm');
    // The stored length is 1500, so after keeping 1023 bytes the reader must step over the other
    // 477. The id 11 comes out right only if it does.
    HANDLE in = os::CreateMemoryFile(modelRecord(placed, GVector2(3, 4), 2, longName).base(50, 11).data);
    GS3DMesh model;
    model.readFile(in, 50);
    EXPECT_FALSE(figstream::failed(in));
    CloseHandle(in);
    EXPECT_EQ(model.getFileName(), std::string(1023, 'm'));
    EXPECT_EQ(model.getId(), 11);
}

TEST_F(Models, PageWithAModelRoundTripsAndReloads) {
    GShapeMgr page;
    auto* model = dynamic_cast<GS3DMesh*>(GShape::createShape(40));
    ASSERT_TRUE(model->loadFile(put("car.gzf", figtest::carModel().bytes())));
    model->setCenter(GVector2(10, 20), GVector3());
    page.addShape(model, false);
    // Going through the page puts the model's record among the page's own data, so a model that
    // read too few or too many bytes would upset the page around it. The byte comparison at the
    // end covers both.
    const std::string bytes = writtenBytes([&](HANDLE f) { page.writeFile(f, 50); });
    HANDLE in = os::CreateMemoryFile(bytes);
    GShapeMgr reread;
    ASSERT_TRUE(reread.readFile(in, 50));
    CloseHandle(in);
    ASSERT_EQ(reread.getShapeList().size(), 1u);
    auto* back = dynamic_cast<GS3DMesh*>(reread.getShapeList().front());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getChildren().size(), 1u);
    EXPECT_EQ(back->getScale(), GVector3(125, 125, 125));
    EXPECT_EQ(writtenBytes([&](HANDLE f) { reread.writeFile(f, 50); }), bytes);
}

TEST_F(Models, SeedsForTheFigureStreamFuzzTarget) {
    // A page and a selection holding a model, read back; with FIGCORE_SEED_DIR set the bytes are also
    // written there as seeds.
    GShapeMgr page;
    auto* model = dynamic_cast<GS3DMesh*>(GShape::createShape(40));
    ASSERT_TRUE(model->loadFile(put("car.gzf", figtest::carModel().bytes())));
    model->setCenter(GVector2(200, 150), GVector3());
    model->setName("car");
    page.addShape(model, false);
    const std::string bytes = writtenBytes([&](HANDLE f) { page.writeFile(f, 50); });
    // The page bytes are taken before the model is selected, and the selection is written after,
    // since writeSelectMeshToFile needs a selected shape to write.
    model->setSelected(true);
    const std::string selection = writtenBytes([&](HANDLE f) { EXPECT_TRUE(page.writeSelectMeshToFile(f, 50)); });
    HANDLE exg = os::CreateMemoryFile(selection);
    GShapeMgr imported;
    EXPECT_TRUE(imported.readMeshFromFile(exg, 50));
    CloseHandle(exg);
    ASSERT_EQ(imported.getShapeList().size(), 1u);
    EXPECT_EQ(dynamic_cast<GS3DMesh*>(imported.getShapeList().front())->getChildren().size(), 1u);
    saveSeed("model-page.bin", bytes);
    saveSeed("model-selection.exg", selection);
}

TEST_F(Models, RandomlyDamagedFilesLoadWholeOrNotAtAll) {
    const std::string good = figtest::carModel().bytes();
    // The fixed seed gives the same sequence of damage on every run, so a failing round can be
    // repeated.
    std::mt19937 random(40);
    // One model lives through all the rounds. Successful loads keep adding materials, which is why
    // the count is taken before each load and not compared with a constant.
    GS3DMesh model;
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        // The bound is drawn anew at each pass, so the number of damaged bytes varies from 1 to 4:
        // k = 0 always passes, and k = 4 never does because the bound is at most 4.
        for (int k = 0; k < 1 + int(random() % 4); ++k) bytes[random() % bytes.size()] = char(random());
        if (random() % 3 == 0) bytes.resize(random() % bytes.size());
        const size_t before = model.getMaterialList().size();
        const bool loaded = model.loadFile(put("r.gzf", bytes));
        // Failure is not demanded, because a changed byte may land in a coordinate or a colour and
        // leave a file that still loads. What must hold is that a refused file leaves no children
        // and no extra materials.
        if (!loaded) {
            EXPECT_TRUE(model.getChildren().empty());
            EXPECT_EQ(model.getMaterialList().size(), before);
        }
        // The cast to size_t turns a negative index into a huge number, so the one comparison
        // catches indices on both sides of the range. After a refused load there are no children
        // to visit.
        for (GS3DMesh* child : model.getChildren())
            for (const sVertexChunk* c : child->getChunks())
                for (const sTriangle& t : c->triangles)
                    for (int i : t.index) ASSERT_LT(size_t(i), c->vertices.size());
    }
}

// ---- drawing ----

namespace {

class ModelPixels : public figtest::GlTest {
protected:
    // A red triangle facing +z in model space, placed without the default turn, seen down -z.
    void draw(bool fromBehind) {
        GS3DMesh root;
        auto* child = new GS3DMesh;
        // The tree has the shape the loader builds: materials in the root's list, chunks in the
        // child. The raw pointers are handed on to root, child and chunk, and nothing here deletes
        // them.
        root.addChild(child);
        auto* red = new GSMaterial;
        red->setDiffuse(GVector3(1, 0, 0));
        root.getMaterialList().push_back(red);
        auto* chunk = new sVertexChunk;
        // Seen from +z the corners run counterclockwise, which OpenGL by default takes as the
        // front. Another order would make the front view the culled one.
        for (GVector3 p : {GVector3(-0.5f, -0.5f, 0), GVector3(0.5f, -0.5f, 0), GVector3(0, 0.5f, 0)}) {
            auto* v = new sVertexDecl;
            v->position = p;
            chunk->vertices.push_back(v);
        }
        chunk->triangles.push_back(sTriangle{{0, 1, 2}, GVector3(0, 0, 1)});
        chunk->ranges.push_back(sMaterialRange{red, 0, 0, 0});
        child->getChunks().push_back(chunk);
        child->calculateNormals();
        // The default turn about x would send the normal from +z to -z and show the back of the
        // triangle, so the root and the child both get a plain matrix.
        root.setMatrix(GMatrix4X4(false));
        child->setMatrix(GMatrix4X4(false));  // as the loader leaves its children
        scene->makeCurrent();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Half a turn about y reverses the winding on the screen while the centre pixel stays
        // covered, so a white centre can only come from culling.
        if (fromBehind) glRotatef(180, 0, 1, 0);
        glDisable(GL_LIGHTING);
        root.render3D(0);
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << "culling is off after the model";
        SwapBuffers(scene->hdc);
        scene->releaseCurrent();
    }
};

}  // namespace

TEST_F(ModelPixels, RedTriangleShowsRedAndIsCulledFromBehind) {
    draw(false);
    // The view of -1 to 1 fills 800 x 600 pixels, so (400, 300) is the origin, inside the
    // triangle. Pixel (50, 50) is about (-0.88, 0.83), well outside it.
    EXPECT_EQ(At(400, 300), 0xFF0000u);
    EXPECT_EQ(At(50, 50), 0xFFFFFFu);
    draw(true);
    EXPECT_EQ(At(400, 300), 0xFFFFFFu);
}

TEST_F(ModelPixels, AModelWhoseFileIsMissingDrawsNothing) {
    HANDLE in = os::CreateMemoryFile(modelRecord(GMatrix4X4(false), GVector2(0, 0), 1, "missing.gzf").base(50, 3).data);
    GS3DMesh model;
    model.readFile(in, 50);
    CloseHandle(in);
    scene->makeCurrent();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The model has a placement and a name but no chunks or materials, and both drawing calls must
    // cope with that.
    model.render3D(0);
    model.renderPP();
    SwapBuffers(scene->hdc);
    scene->releaseCurrent();
    EXPECT_EQ(CountColour(0xFFFFFFu), 800 * 600);
}

TEST_F(Models, StdioRecordTreeAndRecentring) {
    GS3DMesh model;
    ASSERT_TRUE(model.loadFile(put("car.gzf", figtest::carModel().bytes())));
    model.setCenter(GVector2(5, 6), GVector3());
    const std::string path = (dir / "placement.bin").string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    model.save(out);
    std::fclose(out);
    // The sum is 16 matrix floats, 2 for the anchor, 3 for the scale, the name's length and the 7
    // letters of "car.gzf", 95 bytes together. The file must be closed first, or buffered bytes
    // would be missing from its size.
    EXPECT_EQ(fs::file_size(path), size_t(64 + 8 + 12 + 4 + 7));
    GS3DMesh back;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    back.load(in);
    std::fclose(in);
    EXPECT_EQ(back.getMatrix(), model.getMatrix());
    EXPECT_EQ(back.getScale(), model.getScale());
    EXPECT_EQ(back.getSelfCenter2(), GVector2(5, 6));
    EXPECT_EQ(back.getFileName(), "car.gzf");
    EXPECT_TRUE(back.getChildren().empty()) << "the stdio record loads no geometry";
    // Materials copied as clones; children deleted one by one.
    GS3DMesh other;
    other.copyMaterial(&model);
    ASSERT_EQ(other.getMaterialList().size(), 2u);
    EXPECT_NE(other.getMaterialList()[0], model.getMaterialList()[0]);
    EXPECT_EQ(other.getMaterialList()[0]->getName(), "car_body");
    GS3DMesh stranger;
    model.deleteChild(&stranger);
    EXPECT_EQ(model.getChildren().size(), 1u) << "not a child: nothing happens";
    model.deleteChild(model.getChildren().front());
    EXPECT_TRUE(model.getChildren().empty());
}

TEST(ModelMesh, RecentringAHalfMadeByCutting) {
    GS3DMesh half;
    auto* chunk = new sVertexChunk;
    for (GVector3 p : {GVector3(2, 0, 0), GVector3(4, 0, 0), GVector3(4, 2, 0)}) {
        auto* v = new sVertexDecl;
        v->position = p;
        chunk->vertices.push_back(v);
    }
    half.getChunks().push_back(chunk);
    half.setMatrix(GMatrix4X4(false));
    // The vertices span (2..4, 0..2, 0), so their centre is (3, 1, 0). The matrix row gets the
    // anchor plus that centre unscaled, (10 + 3, 20 + 1), while the anchor moves by the centre
    // times the scale, (10 + 6, 20 + 2).
    EXPECT_TRUE(half.recalCenter(GMatrix4X4(false), GVector2(10, 20), GVector3(2, 2, 2)));
    EXPECT_EQ(half.getMatrix().GetRow3(3), GVector3(13, 21, 0));
    EXPECT_EQ(half.getSelfCenter2(), GVector2(16, 22));
    EXPECT_EQ(half.getScale(), GVector3(2, 2, 2));
    GS3DMesh empty;
    // With no vertices there is no centre to find, and the call says so by returning false.
    EXPECT_FALSE(empty.recalCenter(GMatrix4X4(false), GVector2(1, 1), GVector3(1, 1, 1)));
}
