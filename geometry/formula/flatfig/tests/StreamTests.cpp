// The container stream: byte fixtures, reading back, and streams that break the format.
#include <gtest/gtest.h>
#include <oscore/FileHandle.h>

#include <cstring>
#include <functional>
#include <string>

#include "Canvas.h"
#include "flatfig/KFraction.h"
#include "flatfig/KShapeManager.h"
#include "flatfig/KSymbols.h"
#include "flatfig/KText.h"

namespace {

// Containers are written to memory files and compared byte for byte with hand-built records, then
// read back from good and broken bytes. A stream is a 4-byte count followed by entries, each an id
// and a 24-byte rectangle record; texts add length, characters, font and decoration, and fractions
// add two complete nested entries. Written and ReadInto wrap the file handle, and the small record
// builders compose the fixtures. The fixtures copy values in host byte order, so the literal bytes
// expected below assume a little-endian machine.
std::string Written(KShapeManager& shapes) {
    HANDLE file = os::CreateMemoryFile();
    shapes.writeFile(file, 1);
    std::string bytes = os::MemoryFileBytes(file);
    CloseHandle(file);
    return bytes;
}

// Reads `bytes` into `shapes`; true when the handle is still sound afterwards.
bool ReadInto(KShapeManager& shapes, const std::string& bytes) {
    HANDLE file = os::CreateMemoryFile(bytes);
    shapes.readFile(file, 1);
    // The failure state must be asked for before the handle is closed.
    const bool sound = !os::FileFailed(file);
    CloseHandle(file);
    return sound;
}

std::string Int(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string Float(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
// 24 bytes: four floats, the colour and the line width. The id is not included, so callers put
// Int(id) in front, which makes a plain entry 28 bytes.
std::string RectRecord(float x1, float y1, float x2, float y2, uint32_t colour = 0xFF0000, int width = 1) {
    return Float(x1) + Float(y1) + Float(x2) + Float(y2) + Int(int32_t(colour)) + Int(width);
}
std::string FontRecord() {
    const LOGFONTA font = KText::defaultFont();
    return std::string(reinterpret_cast<const char*>(&font), sizeof font);
}
// The length is written as given and not checked against the text. The record takes 92 bytes plus
// the text: 24 + 4 + 60 + 4.
std::string TextRecord(const std::string& text, int32_t length) {
    return RectRecord(1, 2, 3, 4) + Int(length) + text + FontRecord() + Int(0);
}

KText* NewText(const char* value) {
    auto* text = new KText;
    text->setText(value);
    return text;
}

// Links are needed both ways: the setters store the parts, and setParent points each part back at
// the holder. Both parts must be non-null.
KFraction* NewFraction(KShape* top, KShape* bottom) {
    auto* holder = new KFraction;
    holder->setFrac1(top);
    holder->setFrac2(bottom);
    top->setParent(holder);
    bottom->setParent(holder);
    return holder;
}

TEST(FormulaStream, EmptyContainerIsFourZeroBytes) {
    KShapeManager shapes;
    EXPECT_EQ(Written(shapes), std::string(4, '\0'));
    KShapeManager read;
    EXPECT_TRUE(ReadInto(read, std::string(4, '\0')));
    EXPECT_TRUE(read.getShapeList().empty());
}

TEST(FormulaStream, DefaultRectangleIsThirtyTwoBytes) {
    KShapeManager shapes;
    shapes.addShape(new KRect);
    // The explicit length 4 is needed because the literals contain zero bytes, at which a plain
    // string constructor would stop.
    const std::string expected = Int(1) + Int(11) + std::string(16, '\0') + std::string("\x00\x00\xFF\x00", 4) +
                                 std::string("\x01\x00\x00\x00", 4);
    EXPECT_EQ(Written(shapes), expected);
}

TEST(FormulaStream, TextRecordCarriesTextFontAndDecoration) {
    KShapeManager shapes;
    KText* text = NewText("ab");
    text->setRadicalFlag(2);
    text->setPt1(GVector2(5, 6));
    shapes.addShape(text);
    const std::string bytes = Written(shapes);
    // The count and id take 8 bytes, and the 94 are 24 for the rectangle, 4 for the length, 2 for
    // the text, 60 for the font and 4 for the decoration. The text has no terminator, so the font
    // starts at 36 + 2 = 38.
    ASSERT_EQ(bytes.size(), 4u + 4u + 94u);
    EXPECT_EQ(bytes.substr(4, 4), Int(14));
    EXPECT_EQ(bytes.substr(32, 4), Int(2));
    EXPECT_EQ(bytes.substr(36, 2), "ab");
    EXPECT_EQ(bytes.substr(38, 60), FontRecord());
    EXPECT_EQ(bytes.substr(98, 4), Int(2));

    KShapeManager read;
    ASSERT_TRUE(ReadInto(read, bytes));
    ASSERT_EQ(read.getShapeList().size(), 1u);
    auto* back = dynamic_cast<KText*>(read.getShapeList().front());
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->getText(), "ab");
    EXPECT_EQ(back->getRadicalFlag(), 2);
    EXPECT_EQ(back->getPt1().x, 5.0f);
    EXPECT_EQ(Written(read), bytes);
}

TEST(FormulaStream, NestedFractionsReadBackWithTheirParents) {
    KShapeManager shapes;
    shapes.addShape(NewFraction(NewFraction(NewText("1"), NewText("2")), NewText("3")));
    const std::string bytes = Written(shapes);
    // Entries are written depth first. The outer id is at 4, and each holder puts 28 bytes of id
    // and rectangle before its first part, so the inner fraction starts at 32 and its first text
    // at 60.
    EXPECT_EQ(bytes.substr(4, 4), Int(6));
    EXPECT_EQ(bytes.substr(32, 4), Int(6));  // the numerator's id follows the holder's rectangle
    EXPECT_EQ(bytes.substr(60, 4), Int(14));

    KShapeManager read;
    ASSERT_TRUE(ReadInto(read, bytes));
    ASSERT_EQ(read.getShapeList().size(), 1u);
    auto* outer = dynamic_cast<KFraction*>(read.getShapeList().front());
    ASSERT_NE(outer, nullptr);
    auto* inner = dynamic_cast<KFraction*>(outer->getFrac1());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), outer);
    EXPECT_EQ(outer->getFrac2()->getParent(), outer);
    EXPECT_EQ(inner->getFrac1()->getParent(), inner);
    EXPECT_STREQ(dynamic_cast<KText*>(inner->getFrac2())->getText(), "2");
    // The record has no field for selection or visibility, so shapes read back are unselected and
    // shown.
    EXPECT_FALSE(outer->getSelected());
    EXPECT_TRUE(outer->getShow());
    EXPECT_EQ(Written(read), bytes);
}

TEST(FormulaStream, GroupStreamsWithoutMembers) {
    KShapeManager shapes;
    auto* group = new KGroup;
    group->addShape(new KRect);
    group->addShape(NewText("x"));
    shapes.addShape(group);
    const std::string bytes = Written(shapes);
    // 4 for the count, 4 for the id and 24 for the group's own rectangle: its two members leave no
    // trace in the stream.
    EXPECT_EQ(bytes.size(), 32u);
    KShapeManager read;
    ASSERT_TRUE(ReadInto(read, bytes));
    auto* back = dynamic_cast<KGroup*>(read.getShapeList().front());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->getMembers().empty());
}

TEST(FormulaStream, ReadingTwiceAppends) {
    KShapeManager shapes;
    shapes.addShape(new KRect);
    shapes.addShape(NewText("q"));
    const std::string bytes = Written(shapes);
    KShapeManager read;
    ASSERT_TRUE(ReadInto(read, bytes));
    ASSERT_TRUE(ReadInto(read, bytes));
    // Reading does not clear the container, so a caller that wants to replace its contents must
    // empty it first.
    EXPECT_EQ(read.getShapeList().size(), 4u);
}

TEST(FormulaStream, LongTextIsCutOnReadingAndNeverWritten) {
    const std::string text(2000, 'x');
    KShapeManager read;
    // The text keeps its first 1,023 bytes; the rest is skipped in place and the next entry still reads.
    EXPECT_TRUE(ReadInto(read, Int(2) + Int(14) + TextRecord(text, 2000) + Int(11) + RectRecord(0, 0, 1, 1)));
    ASSERT_EQ(read.getShapeList().size(), 2u);
    EXPECT_EQ(std::strlen(dynamic_cast<KText*>(read.getShapeList().front())->getText()), 1023u);
    // The rectangle is recognised only if the remaining 977 bytes of the text were skipped
    // exactly.
    EXPECT_EQ(read.getShapeList().back()->type(), 11);

    KShapeManager shapes;
    shapes.addShape(NewText(text.c_str()));
    // 8 bytes for count and id, 92 for the fixed part of the text record, and the 1,023 characters
    // kept.
    EXPECT_EQ(Written(shapes).size(), 8u + 92u + 1023u);
}

TEST(FormulaStream, BrokenStreamsEndReadingWithEarlierShapesKept) {
    const std::string rect = Int(11) + RectRecord(0, 0, 10, 10);
    struct Case {
        const char* name;
        std::string bytes;
        size_t kept;
        bool sound;
    };
    // A negative count reads as an empty container and is no failure. A huge count is refused
    // before any entry is read, so even the valid rectangle is not kept, whereas a count of 3 with
    // one entry present keeps that entry and then fails. A fraction whose second part is missing
    // or whose first is unknown is dropped whole, including any part already read.
    const Case cases[] = {
        {"count -1", Int(-1) + rect, 0, true},
        {"unknown id", Int(3) + rect + Int(25) + rect, 1, false},
        {"id zero", Int(2) + rect + Int(0), 1, false},
        {"huge count", Int(0x7FFFFFFF) + rect, 0, false},
        {"count beyond the entries", Int(3) + rect, 1, false},
        {"truncated rectangle", Int(2) + rect + rect.substr(0, 12), 1, false},
        {"text longer than the bytes left", Int(2) + rect + Int(14) + RectRecord(0, 0, 1, 1) + Int(500000), 1,
         false},
        {"holder missing its second part", Int(2) + rect + Int(6) + RectRecord(0, 0, 1, 1) + rect, 1, false},
        {"holder with an unknown part", Int(2) + rect + Int(6) + RectRecord(0, 0, 1, 1) + Int(99) + rect, 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KShapeManager read;
        EXPECT_EQ(ReadInto(read, c.bytes), c.sound);
        EXPECT_EQ(read.getShapeList().size(), c.kept);
        // Only the leading rectangle may remain; a half-read text or fraction must never reach the
        // list.
        for (KShape* shape : read.getShapeList()) EXPECT_EQ(shape->type(), 11);
    }
}

// Fractions whose numerator is the next fraction, `depth` holders in all, each part complete.
std::string NestedFractions(int depth) {
    std::string bytes;
    // All holder headers come first, then the innermost numerator, then one denominator per
    // holder, innermost first. Depth 2 gives five records of 28 bytes, 140 in all.
    for (int i = 0; i < depth; ++i) bytes += Int(6) + RectRecord(0, 0, 1, 1);
    bytes += Int(11) + RectRecord(0, 0, 1, 1);
    for (int i = 0; i < depth; ++i) bytes += Int(11) + RectRecord(0, 0, 1, 1);
    return bytes;
}

TEST(FormulaStream, HoldersNestDeepButNotWithoutLimit) {
    const std::string rect = Int(11) + RectRecord(0, 0, 10, 10);
    KShapeManager fits;
    EXPECT_TRUE(ReadInto(fits, Int(2) + rect + NestedFractions(60)));
    EXPECT_EQ(fits.getShapeList().size(), 2u);
    KShapeManager tooDeep;
    // The nesting limit lies somewhere from 60 to 69 holders. Beyond it the whole fraction is
    // dropped and the handle is marked failed, but the rectangle before it stays.
    EXPECT_FALSE(ReadInto(tooDeep, Int(2) + rect + NestedFractions(70)));
    ASSERT_EQ(tooDeep.getShapeList().size(), 1u);
    EXPECT_EQ(tooDeep.getShapeList().front()->type(), 11);
}

TEST(FormulaStream, FailedHandleReadsNothing) {
    KShapeManager shapes;
    shapes.addShape(new KRect);
    HANDLE file = os::CreateMemoryFile(Written(shapes));
    // The bytes themselves are valid, so the empty result can come only from the failed handle.
    os::MarkFileFailed(file);
    KShapeManager read;
    read.readFile(file, 1);
    CloseHandle(file);
    EXPECT_TRUE(read.getShapeList().empty());
}

// Texts written by the writer with the font sizes a damaged file holds: held on reading, then laid out,
// drawn and written again.
TEST(FormulaStream, FontSizesAreHeldOnReading) {
    // The minimum is spelled as a subtraction because 2147483648 does not fit a 32-bit LONG, and
    // the minus sign would apply only after the literal.
    const LONG most = 2147483647, least = -2147483647 - 1;
    const struct {
        // Height and width are limited separately and keep their sign, since a negative height has
        // its own meaning; 0 stays 0, and 4096 in either direction passes unchanged.
        LONG height, width, heldHeight, heldWidth;
    } cases[] = {{most, 0, kMaxFormulaFontSize, 0},
                 {least, 0, -kMaxFormulaFontSize, 0},
                 {100000, 0, kMaxFormulaFontSize, 0},
                 {0, 0, 0, 0},
                 {-29, 2000000000, -29, kMaxFormulaFontSize},
                 {-29, least, -29, -kMaxFormulaFontSize},
                 {-4096, 4096, -4096, 4096}};
    Canvas canvas(60, 40);
    const HDC& dc = canvas.dc();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " x " << c.width);
        KShapeManager shapes;
        KText* text = NewText("x");
        LOGFONTA font = KText::defaultFont();
        font.lfHeight = c.height;
        font.lfWidth = c.width;
        text->setFont(dc, font);
        shapes.addShape(NewFraction(text, NewText("y")));
        KShapeManager read;
        ASSERT_TRUE(ReadInto(read, Written(shapes)));
        auto* holder = dynamic_cast<KFraction*>(read.getShapeList().front());
        ASSERT_NE(holder, nullptr);
        auto* back = dynamic_cast<KText*>(holder->getFrac1());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getFont().lfHeight, c.heldHeight);
        EXPECT_EQ(back->getFont().lfWidth, c.heldWidth);
        // Layout gets the font as it was read, so it works with limited sizes. The raw minimum
        // could not even be negated without overflowing.
        holder->setFont(dc, back->getFont());
        holder->draw(dc);
        EXPECT_FALSE(Written(read).empty());
    }
}

TEST(FormulaStream, CoordinatesThatAreNoNumbersReadAsZero) {
    KShapeManager read;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting NaN or 1e30 to an integer is undefined in C++, so reading has to replace them
    // first: NaN becomes 0 and 1e30 is capped at 16777216, up to which a float holds every integer
    // exactly. The corners are not put in order here: top stays at the cap although the second
    // corner has y = 6.
    ASSERT_TRUE(ReadInto(read, Int(1) + Int(11) + RectRecord(nan, 1e30f, 5, 6)));
    const RECT r = read.getShapeList().front()->getRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 1 << 24);
}

}  // namespace
