// The board document: the writer's bytes, the reader's gates, refusals and limits, pictures by version.
#include <gtest/gtest.h>

#include <figcore/Annotations.h>
#include <figcore/GImageData.h>
#include <figcore/GImageTexture.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Pictures.h>
#include <figcore/Planes.h>
#include <oscore/Files.h>
#include <osui/Dialogs.h>

#include <cstring>
#include <filesystem>

#include "DocumentBytes.h"
#include "plotwright/PlotwrightApp.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using boardtest::Bytes;
using boardtest::fileOf;
using boardtest::headerOf;
using boardtest::readInto;
using boardtest::writeOf;

// Builds board files in memory, either field by field or with the document's own writer, then
// reads them back and compares pages, settings, pictures and bytes. The fixture stands in for the
// button family and answers message boxes, so a read runs to its end and its messages can be
// checked afterwards. A read returns 1 for an accepted file and 0 for a refused one, and a refused
// file must leave the document as it was. Images go into the application's list, which outlives
// each document, so tests compare its size before and after instead of expecting fixed totals.
GShape* makeButton() {
    return new GSButton;
}

class Document : public wbtesting::UiTest {
protected:
    void TearDown() override {
        // The factory is set through a free function and not held by the fixture, so it is cleared
        // here; otherwise later tests would still get the base button.
        figcore::setTestFactory(1, nullptr);
        wbtesting::UiTest::TearDown();
    }
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        // The button figures' own records come with their family: the base button stands in.
        figcore::setTestFactory(1, &makeButton);
        // Answering IDOK at once keeps a read that shows a message from waiting for a user. The
        // text is kept so that a test can tell a refusal with a message from a silent one.
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    std::vector<std::wstring> boxes;
};

// A picture figure showing `image` through a new texture of the application.
GS2DImage2* pictureOf(GShapeMgr* page, GImageData* image) {
    auto* picture = new GS2DImage2;
    page->addShape(picture, false);
    picture->setPtrBits(plotwrightApp().addTexture(image), image->getWidth(), image->getHeight(),
                        GImageData::rowBytes(image->getWidth()));
    return picture;
}

// The buffer is sized by rowBytes(w) * h, the same row length that pictureOf passes on. Every byte
// has the value `fill`, so checking byte 0 after a read is enough to recognise the image. The
// image stays in the application's list when the test ends.
GImageData* imageOf(int w, int h, uint8_t fill) {
    GImageData* image = GImageData::createThis();
    std::vector<uint8_t> rows(size_t(GImageData::rowBytes(w)) * size_t(h), fill);
    image->copyData(rows.data(), w, h, int(rows.size()));
    image->setFileType(1);
    plotwrightApp().images.push_back(image);
    return image;
}

TEST_F(Document, AnEmptyBoardIs87GoldenBytes) {
    CSKDocument document;
    const std::string bytes = writeOf(document);
    // 87 bytes with an empty caption; a new page of the figure kit is captioned "页1" (D2 B3 31).
    EXPECT_EQ(bytes.size(), 90u);
    Bytes expected;
    expected.i32(50).raw("zqm").i32(0).i32(0);  // version, magic, reserved C and D
    expected.i32(0).i32(0).i32(0).i32(0);       // feature level, reserved E, reserved B, lock
    expected.i32(1).i32(1).i32(0).i32(0).i32(1);  // show type, axis on changing, animation, kind, reserved A
    // The caption literal is split because a hex escape takes every hex digit that follows:
    // written together, the "1" would become part of \xB3.
    expected.i32(1).i32(0).i32(3).raw("\xD2\xB3" "1").i32(1);  // one page, its caption, one page again
    // The page's figures come from the same figure kit that the writer uses, so this comparison
    // pins the document's own fields, while the size check above pins the length of the figure
    // stream.
    expected.raw(boardtest::emptyPageStream(50)).i32(0);  // its figures, no images
    EXPECT_EQ(bytes, expected.s);
}

TEST_F(Document, VersionGatesRefusalsAndMessages) {
    // Variants of good files: a byte changed, a field replaced.
    auto with = [](std::string bytes, size_t at, const std::string& part, size_t replaced) {
        // `bytes` is a copy, so v45 can serve several cases. `part` may be longer than what it
        // replaces: picture kind 3 puts 28 bytes in place of 2, and the reader must step over the
        // extra 26 to reach the level field.
        return bytes.replace(at, replaced, part);
    };
    const std::string v45 = fileOf(45);  // version, magic, picture kind 5 at byte 7
    struct Case {
        std::string name;
        std::string bytes;
        int read;
        std::wstring box;
    } cases[] = {
        {"v36 without magic", fileOf(36), 1, L""},
        {"v37 with magic", fileOf(37), 1, L""},
        {"v37 bad magic", with(fileOf(37), 6, "n", 1), 0, plotwright::kNotZqmMessage},
        {"v51", fileOf(51), 0, plotwright::kNewerVersionMessage},
        {"negative version", with(fileOf(36), 0, Bytes().i32(-1).s, 4), 0, L""},
        {"v45 picture kind 0", with(v45, 7, std::string(2, '\0'), 2), 0, L""},
        {"v45 picture kind 3", with(v45, 7, Bytes().i16(3).raw(std::string(26, 'x')).s, 2), 1, L""},
        {"v47 picture kind 4 cut", with(v45, 7, Bytes().i16(4).s, 2).substr(0, 20), 0, L""},
        {"level past the limit", fileOf(40, 1, {.level = 1}), 0, L""},
        {"v1", fileOf(1), 1, L""},
        {"v0", fileOf(0), 1, L""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the boxes of an earlier refusal would otherwise count
        // against this one.
        boxes.clear();
        CSKDocument document;
        GShapeMgr* before = document.pages[0];
        EXPECT_EQ(readInto(document, c.bytes), c.read) << c.name;
        // Holds after accepted files too: reading a version 1 file does not make the document a
        // version 1 document.
        EXPECT_EQ(document.version, 50) << c.name;
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.empty()) << c.name;
        } else {
            EXPECT_EQ(boxes, std::vector<std::wstring>{c.box}) << c.name;
        }
        if (c.read == 0) {
            // Compares pointers, so the same page object must still be there, not merely an equal
            // one.
            EXPECT_EQ(document.pages, std::vector<GShapeMgr*>{before}) << c.name;  // untouched
            // The files carry show type 2 and a new document has 1, so a 2 here would mean that a
            // refused file had changed the settings.
            EXPECT_EQ(document.showType, 1) << c.name;
        } else {
            EXPECT_STREQ(document.pages[0]->getCaptionText(), "p1") << c.name;
        }
    }
}

TEST_F(Document, SettingsByVersionAndTheLockGate) {
    // The versions lie on both sides of the gates. The lock is in the file from 43 on, so 42 reads
    // as unlocked; reserved A starts at 34, so 33 keeps the default 1 instead of 7; auto animation
    // starts at 3, so 2 keeps 0.
    struct Case {
        int v;
        bool lock;
        int showType, autoAnimation, reservedA;
    } cases[] = {{50, true, 2, 1, 7}, {43, true, 2, 1, 7}, {42, false, 2, 1, 7}, {33, false, 2, 1, 1},
                 {2, false, 2, 0, 1}};
    for (const Case& c : cases) {
        CSKDocument document;
        ASSERT_EQ(readInto(document, fileOf(c.v)), 1) << c.v;
        EXPECT_EQ(document.lockMove, c.lock) << c.v;
        EXPECT_EQ(document.showType, c.showType) << c.v;
        EXPECT_EQ(document.autoAnimation, c.autoAnimation) << c.v;
        EXPECT_EQ(document.reservedA, c.reservedA) << c.v;
        // A new document has 1 here and the files carry 0, so this shows that the field was read,
        // even at version 2.
        EXPECT_EQ(document.axisOnChanging, 0) << c.v;
    }
    // The writer puts the lock from 44 on: version 50 always has it.
    CSKDocument locked;
    locked.lockMove = true;
    // The lock is at byte 27: version 4, magic 3, reserved C and D 8, level 4, reserved E 4,
    // reserved B 4. The length is passed to the string because the literal contains zero bytes.
    EXPECT_EQ(writeOf(locked).substr(27, 4), std::string("\1\0\0\0", 4));
}

TEST_F(Document, CaptionsKeep1023BytesAndCountsStayWithinTheFile) {
    const std::string longCaption(2000, 'c');
    Bytes b = headerOf(50);
    b.i32(1).i32(1).text(longCaption).i32(1).raw(boardtest::emptyPageStream(50)).i32(0);
    CSKDocument document;
    ASSERT_EQ(readInto(document, b.s), 1);
    // The caption is shortened but all 2000 bytes must be consumed, or the second page count would
    // be read from the middle of the text.
    EXPECT_EQ(std::string(document.pages[0]->getCaptionText()), longCaption.substr(0, 1023));

    // Pages without streams, each 8 bytes of file: a board holds at most kMaxPages of them.
    auto bare = [](int32_t pages) {
        // Each page is a caption flag and a caption length of 0; the two closing zeros are the
        // second page count and the image count.
        Bytes file = headerOf(50).i32(pages);
        for (int32_t i = 0; i < pages; ++i) file.i32(0).i32(0);
        return file.i32(0).i32(0).s;
    };
    struct Case {
        std::string name;
        std::string bytes;
        int read;
        int pages;
    } cases[] = {
        {"page count past the bytes", headerOf(50).i32(1000000).s, 0, 1},
        {"as many pages as a board holds", bare(CSKDocument::kMaxPages), 1, CSKDocument::kMaxPages},
        {"a page more than a board holds", bare(CSKDocument::kMaxPages + 1), 0, 1},
        {"caption past the bytes", headerOf(50).i32(1).i32(0).i32(99).raw("ab").s, 0, 1},
        {"second count larger", headerOf(50).i32(1).i32(0).i32(0).i32(3).raw(boardtest::emptyPageStream(50)).i32(0).s,
         1, 1},
        {"second count smaller", headerOf(50).i32(2).i32(0).i32(0).i32(0).i32(0).i32(1)
                                     .raw(boardtest::emptyPageStream(50)).i32(0).s, 1, 2},
        {"image count past the bytes",
         headerOf(50).i32(1).i32(0).i32(0).i32(1).raw(boardtest::emptyPageStream(50)).i32(5).s, 0, 1},
        {"no pages keeps the pages", headerOf(50).i32(0).i32(0).i32(0).s, 1, 1},
    };
    // The first page count decides how many pages there are. A second count of 3 with one page
    // still reads one figure stream, and a second count of 1 with two pages leaves the other page
    // empty.
    for (const Case& c : cases) {
        CSKDocument fresh;
        GShapeMgr* before = fresh.pages[0];
        EXPECT_EQ(readInto(fresh, c.bytes), c.read) << c.name;
        EXPECT_EQ(fresh.pageCount(), c.pages) << c.name;
        if (c.read == 0 || c.name == "no pages keeps the pages") {
            EXPECT_EQ(fresh.pages[0], before) << c.name;
        }
    }
}

TEST_F(Document, NextButtonIdIsAboveEveryPagesButtons) {
    CSKDocument document;
    EXPECT_EQ(document.nextButtonId(), 1);
    auto button = [](GShapeMgr* page, int id) {
        auto* b = new GSButton;
        b->setButtonId(id);
        page->addShape(b, false);
    };
    button(document.pages[0], 5);
    document.pages.push_back(GShapeMgr::createShapeMgr());
    button(document.pages[1], 3);
    // Ids 5 and 3 give 7, not 6, so callers may rely on the number being above those in use but
    // not on it being the next one.
    EXPECT_EQ(document.nextButtonId(), 7);
}

TEST_F(Document, ASharedImageIsWrittenOnceAndBothPicturesShowItAfterReading) {
    CSKDocument document;
    GImageData* image = imageOf(3, 2, 0x5A);
    pictureOf(document.pages[0], image);
    pictureOf(document.pages[0], image);
    // A third figure of another type shares the image. Each figure gets its own texture, so the
    // sharing to be kept is that of the image beneath them.
    auto* plane = static_cast<GSPlane*>(GShape::createShape(6));
    document.pages[0]->addShape(plane, false);
    plane->setImageData(plotwrightApp().addTexture(image));
    const std::string bytes = writeOf(document);
    EXPECT_EQ(image->getId(), 0);  // numbers are for the file only
    // Counts back from the end of the file: the image count (4), five 4-byte fields of one record
    // (width, height, byte count, number, file type) and two rows. Had the image been written
    // twice, the count would not be at this place.
    std::string tail = bytes.substr(bytes.size() - (4 + 5 * 4 + size_t(GImageData::rowBytes(3)) * 2));
    EXPECT_EQ(tail.substr(0, 4), std::string("\1\0\0\0", 4));  // one image record

    CSKDocument read;
    const size_t imagesBefore = plotwrightApp().images.size();
    ASSERT_EQ(readInto(read, bytes), 1);
    EXPECT_EQ(plotwrightApp().images.size(), imagesBefore + 1);  // kept for the process
    std::vector<GImageData*> shown;
    for (GShape* figure : read.pages[0]->getShapeList()) {
        GImageTexture* texture = nullptr;
        if (auto* p = dynamic_cast<GS2DImage2*>(figure)) texture = p->getImageData();
        if (auto* p = dynamic_cast<GSPlane*>(figure)) texture = p->getImageData();
        // Stops on a figure that is neither picture nor plane, or whose texture was not bound, and
        // prints its type.
        ASSERT_NE(texture, nullptr) << figure->type();
        shown.push_back(texture->getImageData());
    }
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_NE(shown[0], nullptr);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);  // the face's picture is bound too
    EXPECT_EQ(shown[0]->getWidth(), 3);
    EXPECT_EQ(shown[0]->getBytes()[0], 0x5A);
}

TEST_F(Document, AFileCutAtAnyByteIsRefusedAndLeavesTheDocument) {
    CSKDocument document;
    document.pages[0]->setCaptionText("first");
    pictureOf(document.pages[0], imageOf(4, 3, 0x11));
    document.pages.push_back(GShapeMgr::createShapeMgr());
    document.pages[1]->setCaptionText("second");
    auto* b = new GSButton;
    document.pages[1]->addShape(b, false);
    const std::string bytes = writeOf(document);
    CSKDocument target;
    GShapeMgr* before = target.pages[0];
    // The same target takes every cut, so anything left behind by one refused read would show in
    // the next. The image rows end the file, so the last cuts, down to one byte short, fall inside
    // picture data after all pages have been read.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        ASSERT_EQ(readInto(target, bytes.substr(0, cut)), 0) << cut;
        ASSERT_EQ(target.pages, std::vector<GShapeMgr*>{before}) << cut;
    }
    // A cut inside the version or the magic is refused silently too; it does not count as a wrong
    // magic.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(readInto(target, bytes), 1);
    EXPECT_EQ(target.pageCount(), 2);
}

TEST_F(Document, TwoPagesRoundTripByteForByte) {
    CSKDocument document;
    document.pages[0]->setCaptionText("Triangle");
    document.pages[0]->setCaptionChanged(1);
    pictureOf(document.pages[0], imageOf(5, 4, 0x33));
    auto* label = new GSText;
    label->setText("A#1");
    document.pages[0]->addShape(label, false);
    document.pages.push_back(GShapeMgr::createShapeMgr());
    document.pages[1]->setCaptionText("Circle");
    auto* button = new GSButton;
    button->setButtonId(2);
    document.pages[1]->addShape(button, false);
    document.pages[1]->setBackColor(GVector3(0, 0.5f, 1));
    document.showType = 2;
    document.lockMove = true;
    const std::string first = writeOf(document);
    CSKDocument again;
    ASSERT_EQ(readInto(again, first), 1);
    // Reading has added another image to the application's list by now, so equal bytes also show
    // that the image numbers in the file do not depend on how many images the process holds.
    const std::string second = writeOf(again);
    EXPECT_EQ(first, second);
    CSKDocument third;
    ASSERT_EQ(readInto(third, second), 1);
    EXPECT_EQ(writeOf(third), first);
    // Equal bytes would not reveal a field that the writer leaves out each time, so some values
    // are checked directly.
    EXPECT_STREQ(third.pages[1]->getCaptionText(), "Circle");
    EXPECT_EQ(third.pages[0]->getCaptionChanged(), 1);
    EXPECT_TRUE(third.lockMove);
}

TEST_F(Document, PicturesOfVersions23And24AreBoundButNotFaces) {
    // A v24 picture record names its image; the plane record of v24 has no image number.
    CSKDocument source;
    GImageData* image = imageOf(2, 2, 0x44);
    pictureOf(source.pages[0], image);
    HANDLE stream = os::CreateMemoryFile();
    // The page is written here without the document's writer, which otherwise numbers the images.
    // The number must be set before writeFile, and it must match the 1 in the image record below
    // for the picture to find its image.
    image->setId(1);
    source.pages[0]->writeFile(stream, 24);
    std::string figures = os::MemoryFileBytes(stream);
    CloseHandle(stream);
    Bytes b = headerOf(24);
    b.i32(1).i32(0).i32(0).i32(1).raw(figures).i32(0);  // one page, no old pictures
    // A record of version 24: sizes, byte count, number, then the rows (no file type yet).
    b.i32(1).i32(2).i32(2).i32(image->getByteCount()).i32(1);
    b.raw(std::string(reinterpret_cast<const char*>(image->getBytes()), size_t(image->getByteCount())));
    image->setId(0);
    CSKDocument read;
    ASSERT_EQ(readInto(read, b.s), 1);
    auto* picture = dynamic_cast<GS2DImage2*>(read.pages[0]->getShapeList().front());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getImageData(), nullptr);
    ASSERT_NE(picture->getImageData()->getImageData(), nullptr);
    EXPECT_EQ(picture->getImageData()->getImageData()->getBytes()[0], 0x44);
}

}  // namespace
