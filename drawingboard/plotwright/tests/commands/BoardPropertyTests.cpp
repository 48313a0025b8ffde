// Properties, labels, projection and the view commands through the facade.
#include <figcore/GImageData.h>
#include <figcore/GImageTexture.h>
#include <figcore/GRedoUndo.h>
#include <figcore/Planes.h>

#include <jpeglib.h>
#include <oscore/Text.h>
#include <osui/Clipboard.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "CommandBoard.h"
#include "commands/CommandFamily.h"
#include "dialogs/ValueDialogs.h"
#include "plotwright/PlotwrightApp.h"
#include "tools/ViewToolHost.h"

namespace {

using plotwright_test::CommandBoard;
using plotwright_test::Cube;
namespace ids = plotwright::ids;

std::filesystem::path tempFile(const char* name) {
    return std::filesystem::path(::testing::TempDir()) / name;
}

// A w × h RGB JPEG of one colour.
void writeJpeg(const std::filesystem::path& path, int w, int h) {
    // Three bytes a pixel, with the factors widened first so that the product is not computed in
    // int.
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 3, 0x80);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // ASSERT macros leave the function with a bare return, which is why this helper returns void.
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler goes in before jpeg_create_compress, which may already report through it.
    // The info keeps only a pointer, so errors must live as long as info does.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so in_color_space has to be set before this
    // call.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines moves next_scanline on, so the loop needs no counter. For a picture 16
    // wide, row 2 starts at byte 2 * 16 * 3 = 96.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = pixels.data() + size_t(info.next_scanline) * size_t(w) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing writes out what is still buffered, so it must come before the file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// The cast gives null if type 34 were not a GSPlane. The face goes onto the board's page, where
// select and the commands find it.
GSPlane* face(plotwright_test::PageOn& board) {
    return board.add(dynamic_cast<GSPlane*>(GShape::createShape(34)));
}

TEST_F(CommandBoard, TransparencyTypedInPercent) {
    Open();
    GSPlane* f = face(board);
    board.select({f});
    struct Case {
        const wchar_t* typed;
        float opacity;
    };
    // The typed number is transparency and the stored one opacity: 50 gives 1 - 0.5 = 0.5. Input
    // is held to 0..100, so 120 counts as 100 and gives 0, and -20 counts as 0 and gives 1.
    for (const Case c : {Case{L"50", 0.5f}, Case{L"120", 0.0f}, Case{L"-20", 1.0f}}) {
        // Queued before the command, because the dialog opens and is answered inside the call;
        // with nothing queued it would be cancelled.
        answer({{ids::kValue, c.typed}});
        facade->OnPropertyPlaneToumingdu();
        EXPECT_FLOAT_EQ(f->getTouMingDu(), c.opacity) << c.typed;
    }
    EXPECT_EQ(captions.back(), L"设置面的透明度");
    const size_t steps = undoSteps();
    // A value that none of the cases sets, so a cancelled dialog that still wrote something would
    // show.
    f->setTouMingDu(0.25f);
    cancelNext();
    facade->OnPropertyPlaneToumingdu();
    EXPECT_EQ(undoSteps(), steps + 1) << "a cancelled transparency leaves its snapshot";
    EXPECT_EQ(f->getTouMingDu(), 0.25f);
}

TEST_F(CommandBoard, ColoursOpenOnTheBoardsPresetAndColourTheSelection) {
    Open();
    GSSegLine* s = board.segment(board.point(10, 10), board.point(90, 10));
    board.select({s});
    // Channels are stored as fractions of 255: red 255 becomes 1.0 and blue 51 becomes 0.2.
    colourAnswer = RGB(255, 0, 51);
    facade->OnPropertyColor();
    // A COLORREF holds blue, green, red from the high byte down, so the preset has red and green
    // at 0xFF and blue at 0x64.
    ASSERT_EQ(coloursOffered, (std::vector<COLORREF>{0x64FFFF}));
    EXPECT_FLOAT_EQ(s->getColor().x, 1.0f);
    EXPECT_FLOAT_EQ(s->getColor().z, 0.2f);
    facade->OnEditSetbackcolor();
    // The colour chosen a moment ago does not become the new preset: the second dialog starts from
    // the same value.
    EXPECT_EQ(coloursOffered.back(), COLORREF(0x64FFFF));
    EXPECT_FLOAT_EQ(page().getBackColor().z, 0.2f);
    // Without an answer the fixture returns 0 from the colour dialog, which is a cancel.
    colourAnswer.reset();
    const size_t steps = undoSteps();
    facade->OnPropertyColor();
    EXPECT_EQ(undoSteps(), steps) << "a cancelled colour takes no snapshot";
}

TEST_F(CommandBoard, TheFontDialogStartsFromTheFirstLabelElseArial) {
    Open();
    GSPoint* a = board.point(100, 100);
    GSText* name = board.label(a, "A");
    // Nothing is selected, so the label on the page does not count and the dialog opens on the
    // default font.
    facade->OnPropertyFont();
    ASSERT_EQ(fontsOffered.size(), 1u);
    EXPECT_EQ(fontsOffered[0].lfHeight, -29);
    EXPECT_EQ(fontsOffered[0].lfWeight, 400);
    EXPECT_EQ(std::wstring(fontsOffered[0].lfFaceName), L"Arial");

    board.select({a});
    LOGFONTW chosen = fontsOffered[0];
    chosen.lfHeight = -40;
    std::wcscpy(chosen.lfFaceName, L"宋体");
    fontAnswer = chosen;
    const LONG labelHeight = name->getFont().lfHeight;
    // If the label's height were the default -29 as well, the next check could not tell which of
    // the two the dialog started from.
    ASSERT_NE(labelHeight, -29);
    facade->OnPropertyFont();
    EXPECT_EQ(fontsOffered[1].lfHeight, labelHeight) << "it opens on the selected point's label";
    EXPECT_EQ(name->getFont().lfHeight, -40);
    // The label stores its face name in narrow characters, so the wide name from the dialog
    // arrives converted, here to two bytes for each of its two characters.
    EXPECT_STREQ(name->getFont().lfFaceName, "\xcb\xce\xcc\xe5");
    facade->OnPropertyFont();
    EXPECT_EQ(fontsOffered[2].lfHeight, -40) << "the next dialog opens on the label's font";
}

TEST_F(CommandBoard, ATextureFromAFileOnFacesAndNothingFromABadFile) {
    Open();
    GSPlane* f = face(board);
    board.select({f});
    const auto bad = tempFile("not-a-picture.jpg");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // command opens the file.
    std::ofstream(bad) << "no picture here";
    fileAnswer = bad.wstring();
    facade->OnPropertyTexture();
    EXPECT_EQ(f->getImageData(), nullptr);

    const auto good = tempFile("texture.jpg");
    writeJpeg(good, 16, 8);
    fileAnswer = good.wstring();
    // Counted after the bad file, so the increase of one below belongs to the good picture alone.
    const size_t images = plotwrightApp().images.size();
    facade->OnPropertyTexture();
    ASSERT_NE(f->getImageData(), nullptr);
    EXPECT_NE(f->getImageData()->getTextureName(), 0u);
    // Giving a face a texture also switches how the face is shown.
    EXPECT_EQ(f->getPlaneShowType(), 2);
    EXPECT_EQ(plotwrightApp().images.size(), images + 1);
    EXPECT_EQ(undoSteps(), 0u) << "the texture takes no snapshot";

    // The limit is 8 and the picture 16 by 8: its height fits, so the width alone is enough to
    // refuse it.
    GImageData* tooLarge = plotwright::imageFromJpeg(good.string(), 8);
    EXPECT_EQ(tooLarge, nullptr) << "wider than the GL holds";
    std::filesystem::remove(bad);
    std::filesystem::remove(good);
}

TEST_F(CommandBoard, LabelsAreLetteredFromAWithTheCounterKept) {
    CSKView& view = Open();
    // A reference to the view's own counter, so the check at the end reads what the command left
    // there.
    int& counter = plotwright::tools::viewToolHost(view).extras().labelCounter;
    // Counting from A at 0, 12 stands for M. The command letters its points from A on its own and
    // must leave this value alone.
    counter = 12;
    GSPoint* p[3] = {board.point(100, 100), board.point(200, 100), board.point(300, 100)};
    GSPoint* named = board.point(400, 100);
    GSText* hidden = board.label(named, "Q");
    // A point that already has a label gets no new letter; the command only makes the hidden label
    // visible again.
    hidden->setShow(false);
    board.select({p[0], p[1], p[2], named});
    facade->OnPropertyAddlable();
    ASSERT_NE(p[2]->getLabel(), nullptr);
    EXPECT_STREQ(p[0]->getLabel()->getText(), "A");
    EXPECT_STREQ(p[1]->getLabel()->getText(), "B");
    EXPECT_STREQ(p[2]->getLabel()->getText(), "C");
    EXPECT_TRUE(hidden->getShow());
    EXPECT_EQ(named->getLabel(), hidden);
    EXPECT_EQ(plotwright::tools::labelLetter(counter), 'M') << "the point tool goes on at M";
}

TEST_F(CommandBoard, SubscriptsHidingAndDeletingLabels) {
    Open();
    GSPoint* a = board.point(100, 100);
    GSText* name = board.label(a, "A#2");
    GSText* loose = board.text("B");
    board.select({a, loose});
    facade->OnEditAdddownlable();
    // An existing subscript is replaced, not added to: A#2 becomes A#1. The label is reached
    // through its selected point, the loose text by being selected itself.
    EXPECT_STREQ(name->getText(), "A#1");
    EXPECT_STREQ(loose->getText(), "B#1");
    page().clearSelect();
    board.select({a});
    // Hiding a point takes its label with it, but showing points does not bring the label back;
    // that needs the command for labels.
    facade->OnPropertyHideselect();
    EXPECT_FALSE(a->getShow());
    EXPECT_FALSE(name->getShow());
    facade->OnPropertyShowpoint();
    EXPECT_TRUE(a->getShow());
    EXPECT_FALSE(name->getShow());
    facade->OnPropertyShowlable();
    EXPECT_TRUE(name->getShow());
    facade->OnPropertyDellable();
    EXPECT_EQ(a->getLabel(), nullptr);
    // Two texts were made. The one left is the loose B, which is neither selected any more nor
    // attached to the point.
    EXPECT_EQ(board.count(3), 1);
}

TEST_F(CommandBoard, AVertexsProjectionChangesTheWholeCube) {
    Open();
    Cube cube(board);
    GSPoint* lone = board.point(500, 500);
    // A single vertex is selected; the command has to reach the body through it and from there all
    // its members.
    board.select({cube.corners[2]});
    facade->OnPropertyPersTilted();
    EXPECT_EQ(cube.body->getPersType(), 0);
    for (GShape* m : cube.body->getRelatingList()) EXPECT_EQ(m->getPersType(), 0);
    // The unrelated point keeps the type that new shapes start with, which shows that the change
    // stays within the body.
    EXPECT_EQ(lone->getPersType(), 2);
    EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(CommandBoard, HiddenEdgesLeftOutSurviveSavingAndOpening) {
    CSKView& view = Open();
    facade->OnViewShowKeepout();
    EXPECT_EQ(view.scene.getShowType(), 2);
    const std::string path = tempFile("keepout.zqm").string();
    facade->OnFileSave(path.c_str());
    // Switched away after saving, so the 2 found after loading can only come from the file.
    facade->OnViewShowProperty();
    EXPECT_EQ(view.document.showType, 0);
    facade->OnFileLoad(path.c_str());
    // The show type is held by the document, the view and the scene; loading has to bring the view
    // and the scene into step with the file.
    EXPECT_EQ(view.showType, 2);
    EXPECT_EQ(view.scene.getShowType(), 2);
    facade->OnViewShowgrid2d();
    facade->OnViewShowgrid3d();
    EXPECT_FALSE(view.scene.getShowGridXY());
    EXPECT_TRUE(view.scene.getShowGridXZ());
    std::filesystem::remove(path);
}

TEST_F(CommandBoard, ThePerspectiveWindowNeedsASelectionAndTexturesComeBack) {
    CSKView& view = Open();
    GImageData* image = GImageData::createThis();
    const uint8_t pixels[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0};
    // Two by two pixels at four bytes each make the 16 bytes passed as the size.
    image->copyData(pixels, 2, 2, 16);
    plotwrightApp().images.push_back(image);
    GSPlane* f = face(board);
    f->setImageData(plotwright::textureInView(view, image));
    ASSERT_NE(f->getImageData()->getTextureName(), 0u);

    facade->OnPropertyPers3d();
    // With nothing selected the command stops at a message and opens no window, and the face's
    // texture must be untouched by the attempt.
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"没选中对象"}));
    EXPECT_EQ(std::count(maker.log.calls.begin(), maker.log.calls.end(), "open 透视图"), 0);
    EXPECT_NE(f->getImageData()->getTextureName(), 0u);

    GSPoint* p = board.point(100, 100);
    board.select({p});
    facade->OnPropertyPers3d();
    EXPECT_EQ(std::count(maker.log.calls.begin(), maker.log.calls.end(), "open 透视图"), 1);
    EXPECT_EQ(maker.log.calls.back(), "run");
    // Checked again once the window has run, because the board's textures must be usable after it.
    EXPECT_NE(f->getImageData()->getTextureName(), 0u);
    // The point is still selected, so the second window opens without a new selection.
    facade->OnPropertyPers3view();
    EXPECT_EQ(std::count(maker.log.calls.begin(), maker.log.calls.end(), "open 三视图"), 1);
}

}  // namespace

namespace {

// The value dialogs of the property commands: their captions, and what a typed value sets.
TEST_F(CommandBoard, ValueDialogsOfThePropertyCommands) {
    Open();
    GSPoint* p = board.point(100, 100);
    GSSegLine* s = board.segment(p, board.point(200, 100));
    board.select({p, s});
    struct Case {
        void (GPlotwright::*command)();
        const wchar_t* caption;
        const wchar_t* typed;
        // Called after the command has run, so it reads the figure as the dialog left it.
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {&GPlotwright::OnPropertyPointsizeCustom, L"设置点大小数值", L"6", [&] { return p->getPointSize() == 6.0f; }},
        {&GPlotwright::OnPropertyLinewideFree, L"设置线粗细", L"3", [&] { return s->getLineWide() == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << os::ToUtf8(c.typed));
        // Counted afresh for each row, as every command here adds one step of its own.
        const size_t steps = undoSteps();
        answer({{ids::kValue, c.typed}});
        (facade.get()->*c.command)();
        EXPECT_EQ(captions.back(), c.caption);
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(undoSteps(), steps + 1);
    }
    // The helper types the size first, then clicks the arrow button, then OK.
    answerClicking({ids::kArrowSolid}, {{ids::kArrowSize, L"12"}});
    facade->OnPropertyLineAddarrow();
    EXPECT_EQ(s->getLineArrow(), 2);
    // The point is selected along with the segment, so a 12 applied to the whole selection would
    // show here.
    EXPECT_EQ(p->getPointSize(), 6.0f) << "a point has no arrow";
}

// A copy empties the clipboard: the paste after it takes the copied figures, not an older picture.
TEST_F(CommandBoard, ACopyEmptiesTheClipboardSoThePasteTakesTheFigures) {
    CSKView& view = Open();
    osui::Pixels picture;
    picture.width = 2;
    picture.height = 2;
    picture.argb.assign(4, 0xFF00FF00u);
    ASSERT_TRUE(OpenClipboard(view.m_hWnd));
    // Emptying makes this window the clipboard's owner, which it must be before the picture is
    // set. The clipboard is closed again before the copy, since only one window can have it open
    // at a time.
    EmptyClipboard();
    osui::SetClipboardPicture(picture);
    CloseClipboard();
    GSPoint* p = board.point(100, 100);
    board.select({p});
    facade->OnEditCopy();
    facade->OnEditPaste();
    EXPECT_EQ(board.count(82), 0);
    // The original point and the pasted one.
    EXPECT_EQ(board.count(4), 2);
}

}  // namespace
