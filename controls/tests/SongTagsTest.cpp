// ID3 tags of sound files: version 1, version 2.3 and 2.4 frames in every text encoding, what the
// player takes from them, and broken tags that must end the walk inside the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"
#include "widgetry/SongTags.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes are taken over unchanged and without a closing zero, so a test can pass text that is
// already in UTF-8 or a code page.
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// `more` must not be `to` itself, as growing the vector would invalidate the iterators being read.
void Append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Seven bits go in each byte and the top bit stays clear: 200 becomes 00 00 01 48, since 1 * 128 +
// 72 = 200. Sizes from 2^28 on would lose their high bits.
Bytes SyncSafe(uint32_t n) {
    return {uint8_t(n >> 21 & 0x7F), uint8_t(n >> 14 & 0x7F), uint8_t(n >> 7 & 0x7F), uint8_t(n & 0x7F)};
}

Bytes BigEndian(uint32_t n) {
    return {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
}

// A frame of version 2.3 (plain size) or 2.4 (sync-safe size): id, size, two flag bytes, content.
Bytes Frame(const std::string& id, const Bytes& content, int version = 3) {
    // The id must be four characters, which is not checked. The size counts the content alone, not
    // the ten header bytes.
    Bytes f = Text(id);
    // The version given here must match the one given to Tag, because nothing links the two. A
    // mismatch goes unnoticed for contents under 128 bytes, whose size looks the same in both
    // forms.
    Append(f, version >= 4 ? SyncSafe(uint32_t(content.size())) : BigEndian(uint32_t(content.size())));
    Append(f, {0, 0});
    Append(f, content);
    return f;
}

// Builds the ten byte header and the frames. The size in the header is sync-safe in both versions,
// leaves out the header itself and includes the padding.
Bytes Tag(const std::vector<Bytes>& frames, int version = 3, int padding = 0) {
    Bytes body;
    for (const Bytes& f : frames) Append(body, f);
    body.resize(body.size() + size_t(padding), 0);
    Bytes tag = Text("ID3");
    Append(tag, {uint8_t(version), 0, 0});
    Append(tag, SyncSafe(uint32_t(body.size())));
    Append(tag, body);
    return tag;
}

// The first content byte of a text frame tells how the rest is encoded: 1 is UTF-16 with a mark, 2
// UTF-16 big-endian without one, 3 UTF-8. The byte is not checked against the text, so a test can
// state an encoding that does not exist.
Bytes Encoded(uint8_t encoding, const Bytes& text) {
    Bytes b{encoding};
    Append(b, text);
    return b;
}

// `mark` puts the byte order mark in front, FE FF for big-endian and FF FE for little-endian. No
// closing zero is added.
Bytes Utf16(const std::u16string& s, bool bigEndian, bool mark) {
    Bytes b;
    if (mark) Append(b, bigEndian ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE});
    for (char16_t c : s) Append(b, bigEndian ? Bytes{uint8_t(c >> 8), uint8_t(c)} : Bytes{uint8_t(c), uint8_t(c >> 8)});
    return b;
}

// A version 1 tag is 128 bytes: the marker, 30 bytes of title, 30 of artist, and the remaining 65
// left zero here. Title and artist must each fit in 30 bytes, since the copy does not check.
Bytes Id3v1(const std::string& title, const std::string& artist) {
    Bytes tag = Text("TAG");
    Bytes field(30, 0);
    std::copy(title.begin(), title.end(), field.begin());
    Append(tag, field);
    // The field is used twice; without clearing it the end of a longer title would remain behind a
    // shorter artist.
    std::fill(field.begin(), field.end(), 0);
    std::copy(artist.begin(), artist.end(), field.begin());
    Append(tag, field);
    tag.resize(128, 0);
    return tag;
}

class SongTagsTest : public ::testing::Test {
protected:
    // The file is closed when the statement ends, so the reader finds it complete. Calls with the
    // default name overwrite the file before, which suits the loops that read each file at once.
    std::wstring Write(const Bytes& bytes, const std::string& name = "song.mp3") {
        const auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.wstring();
    }
    wbtesting::TempDir dir;
};

TEST_F(SongTagsTest, Version2FramesInEveryEncoding) {
    // A version 1 tag would sit in the last 128 bytes of the file. 400 bytes of filler keep the
    // version 2 tag out of that stretch.
    const Bytes audio(400, 0x55);
    // An empty expected text means that the frame is absent or was passed over. Encoding 0 is read
    // as code page 936 here, so C4 E3 BA C3 gives two Chinese characters, not four Latin ones.
    struct Case {
        const char* what;
        Bytes tag;
        std::wstring title, artist;
    } cases[] = {
        {"2.3, code page 936", Tag({Frame("TIT2", Encoded(0, {0xC4, 0xE3, 0xBA, 0xC3})), Frame("TPE1", Encoded(0, Text("Band")))}),
         L"\u4F60\u597D", L"Band"},
        {"2.3, UTF-16 with a little-endian mark",
         Tag({Frame("TIT2", Encoded(1, Utf16(u"Lied", false, true))), Frame("TPE1", Encoded(1, Utf16(u"Chor", false, true)))}),
         L"Lied", L"Chor"},
        {"2.3, UTF-16 with a big-endian mark", Tag({Frame("TIT2", Encoded(1, Utf16(u"\u00C9t\u00E9", true, true)))}),
         L"\u00C9t\u00E9", L""},
        {"2.4, UTF-16 big-endian without mark", Tag({Frame("TIT2", Encoded(2, Utf16(u"Nacht", true, false)), 4)}, 4),
         L"Nacht", L""},
        {"2.4, UTF-8", Tag({Frame("TPE1", Encoded(3, Text("Gr\xC3\xBCn")), 4), Frame("TIT2", Encoded(3, Text("\xE6\x98\xA5")), 4)}, 4),
         L"\u6625", L"Gr\u00FCn"},
        {"a later frame replaces an earlier one",
         Tag({Frame("TIT2", Encoded(0, Text("one"))), Frame("TIT2", Encoded(0, Text("two")))}), L"two", L""},
        {"other frames between", Tag({Frame("TALB", Encoded(0, Text("Album"))), Frame("TIT2", Encoded(0, Text("t")))}),
         L"t", L""},
        {"an unknown encoding is passed over", Tag({Frame("TIT2", Encoded(7, Text("x"))), Frame("TPE1", Encoded(0, Text("a")))}),
         L"", L"a"},
        {"a frame of size 0 is passed over", Tag({Frame("TIT2", {}), Frame("TPE1", Encoded(0, Text("a")))}), L"", L"a"},
        {"padding ends the frames", Tag({Frame("TIT2", Encoded(0, Text("t")))}, 3, 40), L"t", L""},
    };
    for (const Case& c : cases) {
        Bytes file = c.tag;
        Append(file, audio);
        const widgetry::SongTags tags = widgetry::ReadSongTags(Write(file));
        EXPECT_EQ(tags.title, c.title) << c.what;
        EXPECT_EQ(tags.artist, c.artist) << c.what;
    }
}

TEST_F(SongTagsTest, Version2point4FrameSizesAreSyncSafe) {
    // 200 bytes of title: as a plain size 0x000000C8 would be read as 200 too, so use 300 (0x12C), whose
    // sync-safe form 00 00 02 2C read plainly is 556, past the tag.
    const std::string longTitle(299, 'a');
    // The encoding byte and 299 letters make the 300 bytes. The second frame is the real check:
    // "b" is found only when the first size was read correctly, as the whole body is just 322
    // bytes.
    Bytes file = Tag({Frame("TIT2", Encoded(0, Text(longTitle)), 4), Frame("TPE1", Encoded(0, Text("b")), 4)}, 4);
    Append(file, Bytes(64, 0));
    const widgetry::SongTags tags = widgetry::ReadSongTags(Write(file));
    EXPECT_EQ(tags.title, std::wstring(widgetry::kMaxTagText, L'a'));  // cut at the bound
    EXPECT_EQ(tags.artist, L"b");
}

// What matters is that reading ends without leaving the file. A reader may give up or still
// deliver an undamaged title, so both results pass, but the "t" of the first case is not among
// them: that frame must be dropped.
TEST_F(SongTagsTest, BrokenTagsEndInsideTheFile) {
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"a frame larger than the tag", [] {
             Bytes f = Tag({Frame("TIT2", Encoded(0, Text("t")))});
             // Ten bytes of tag header, then byte 7 of the frame, the lowest byte of its size. The
             // size goes from 2 to 127 while the body has 12 bytes.
             f[10 + 7] = 0x7F;  // the frame's size now runs past the tag
             return f;
         }()},
        {"a tag size past the end of the file", [] {
             Bytes f = Tag({Frame("TIT2", Encoded(0, Text("title")))});
             // Byte 6 is the highest of the four size bytes, so the tag claims over 266 million
             // bytes in a file of 26.
             f[6] = 0x7F;
             return f;
         }()},
        {"a header alone", Text("ID3\x03")},
        {"a cut frame header", [] {
             Bytes f = Tag({Frame("TIT2", Encoded(0, Text("title")))});
             // 14 bytes leave the tag header and the four letters of the frame id, with the size
             // and flags gone. The tag header still promises 16 bytes of body.
             f.resize(14);
             return f;
         }()},
    };
    for (const Case& c : cases) {
        const widgetry::SongTags tags = widgetry::ReadSongTags(Write(c.file));
        EXPECT_TRUE(tags.title.empty() || tags.title == L"title") << c.what;
        EXPECT_TRUE(tags.artist.empty()) << c.what;
    }
    // A file that cannot be opened gives empty tags, the same answer as a file without any.
    EXPECT_TRUE(widgetry::ReadSongTags((dir.path() / "missing.mp3").wstring()).title.empty());
}

TEST_F(SongTagsTest, Version1IsReadFirstAndNeedsMoreThanItsMarker) {
    Bytes file = Tag({Frame("TIT2", Encoded(0, Text("v2 title")))});
    Append(file, Bytes(100, 0x33));
    Append(file, Id3v1("v1 title", "v1 artist"));
    widgetry::SongTags tags = widgetry::ReadSongTags(Write(file));
    // Both tags are present and disagree, so this settles which one wins.
    EXPECT_EQ(tags.title, L"v1 title");
    EXPECT_EQ(tags.artist, L"v1 artist");

    Bytes emptyV1 = Tag({Frame("TIT2", Encoded(0, Text("v2 title")))});
    Append(emptyV1, Bytes(100, 0x33));
    Append(emptyV1, Text("tAg"));
    // 3 + 125 makes 128 bytes, exactly the place of a version 1 tag, but its fields are all empty.
    // The title must then come from the version 2 tag at the start.
    emptyV1.resize(emptyV1.size() + 125, 0);  // the marker and nothing else: no version 1 tag
    tags = widgetry::ReadSongTags(Write(emptyV1, "empty.mp3"));
    EXPECT_EQ(tags.title, L"v2 title");
}

TEST_F(SongTagsTest, TagsWrittenByFfmpegAreRead) {
    // The other tests read tags built by the helpers above, so a misreading of the format shared
    // by helper and reader would pass there. These files come from another writer, once for each
    // version, with text outside ASCII.
    for (int version : {3, 4}) {
        const auto path = wbtesting::MakeToneClip(dir.path() / ("tone" + std::to_string(version) + ".mp3"), 0.5,
                                                  "Fr\xC3\xBChling", "\xE5\x90\x88\xE5\x94\xB1", version);
        const widgetry::SongTags tags = widgetry::ReadSongTags(path.wstring());
        EXPECT_EQ(tags.title, L"Fr\u00FChling") << version;
        EXPECT_EQ(tags.artist, L"\u5408\u5531") << version;
    }
}

}  // namespace
