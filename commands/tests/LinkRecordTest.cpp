// Link records in attributes: the path is kept in every case, the older form still reads, and no
// record is filled past its size.
#include <gtest/gtest.h>

#include "support/RecordSupport.h"

using namespace testobjects;

namespace {

// The caller owns the returned command and must release it. The checks inside use EXPECT because
// GoogleTest's ASSERT macros return without a value and so cannot stand in a function that returns
// one.
ICommandObject* LoadLink(RecordDocument& doc, const std::wstring& record) {
    doc.Load(record);
    ICommandObject* command = Factory()->Create(CMD_SHAPE_LINK_NEW);
    command->SetZoom(1);
    // Reading starts from the context's current element, so it has to be moved to the record
    // before LoadFromXml is called.
    doc.context()->element = doc.FirstRecord();
    EXPECT_EQ(command->LoadFromXml(doc.context()), 1);
    return command;
}

// The expected text lists the old link, then the new one as flag and path. A leading U+0001 in
// NEWPATH must come back as flag 1 with the path page9, not as a character of the path. The
// literal works because p is no hex digit; a path starting with a to f or a digit would be
// swallowed by the \x escape.
TEST(LinkRecord, TheOlderFormWithTheFlagUnitStillReads) {
    RecordDocument doc;
    ICommandObject* command = LoadLink(doc, L"<record class=\"16\" gid=\"3\" SHAPETYPE=\"1\" OLDPATH=\"\"/>");
    // The older writer put the flag unit (U+0001) first; set it the way such a file reads back.
    doc.stream()->SetAttribute(doc.FirstRecord(), L"NEWPATH", L"\x01page9", true);
    // This first command served to get the document loaded. It was read before NEWPATH was set, so
    // a fresh command has to do the read under test.
    command->Release();
    command = Factory()->Create(CMD_SHAPE_LINK_NEW);
    command->LoadFromXml(doc.context());
    EXPECT_EQ(DescribeData(command), L"id=3 locked=0 old= newpts= links=none/1|page9 mode=1");
    command->Release();
}

// U+0002 is dropped on saving, so a, U+0002, b.mp3 is written as ab.mp3. The flag passed to
// MakeLink goes to NEWJUMP and stays out of the path text.
TEST(LinkRecord, ControlCharactersAreLeftOutOfTheText) {
    ShapeLinkRecord link = MakeLink(1, u"a\u0002b.mp3");
    ShapeEditData edit{};
    edit.newLink = &link;
    CommandData data{};
    data.id = 5;
    data.shapeEdit = &edit;
    ICommandObject* command = Factory()->Create(CMD_SHAPE_LINK_SET);
    ASSERT_EQ(command->SetData(&data), 1);
    RecordDocument doc;
    command->SaveToXml(doc.context());
    EXPECT_NE(doc.Records().find(L"NEWPATH=\"ab.mp3\" NEWJUMP=\"1\""), std::wstring::npos) << doc.Records();
    command->Release();
}

// Unit 0 of a link record is the flag and the path starts at unit 1. The new path fills units 1 to
// 1023 with no terminator, and 1022 characters must come out: the last unit gives way to the
// terminator. The old path of 600 fits and must stay whole.
TEST(LinkRecord, LongPathsAreCutAtTheRecordAndClonedWhole) {
    std::u16string path(1500, u'p');
    ShapeLinkRecord oldLink = MakeLink(0, std::u16string(600, u'q'));
    ShapeLinkRecord newLink{};
    newLink.units[0] = 1;
    std::copy(path.begin(), path.begin() + 1023, newLink.units + 1);  // no terminator inside the record
    ShapeEditData edit{};
    edit.oldLink = &oldLink;
    edit.newLink = &newLink;
    CommandData data{};
    data.shapeEdit = &edit;
    ICommandObject* command = Factory()->Create(CMD_SHAPE_LINK_SET);
    ASSERT_EQ(command->SetData(&data), 1);
    // Reading through the clone checks the cut and the copying together; a clone that shortened
    // the 600-character path would fail here.
    ICommandObject* clone = command->Clone();
    ShapeEditData out{};
    CommandData read{};
    read.shapeEdit = &out;
    ASSERT_EQ(clone->GetData(&read), 1);
    EXPECT_EQ(std::u16string(out.oldLink->units + 1), std::u16string(600, u'q'));
    EXPECT_EQ(std::u16string(out.newLink->units + 1).size(), 1022u);
    command->Release();
    clone->Release();
}

// NEWPATH is present but empty and must give no link at all, not a link with an empty path.
// Without OLDJUMP the old link has flag 0, hence 0|x.wav.
TEST(LinkRecord, EmptyPathsAreHandedOutAsNone) {
    RecordDocument doc;
    ICommandObject* command =
        LoadLink(doc, L"<record class=\"16\" gid=\"3\" SHAPETYPE=\"2\" OLDPATH=\"x.wav\" NEWPATH=\"\"/>");
    EXPECT_EQ(DescribeData(command), L"id=3 locked=0 old= newpts= links=0|x.wav/none mode=2");
    command->Release();
}

// The zoom of 2 is applied while reading: 1,2 becomes 2,4 and the step 3,4 becomes 6,8. The second
// polyline has an x without a y, so the whole step is dropped.
TEST(LinkRecord, PointsReadAreZoomed) {
    RecordDocument doc;
    doc.Load(L"<record class=\"19\" gid=\"2\" NumOldPoint=\"1.00,2.00 \"><polyline NumMovePoint=\"3.00,4.00 \"/>"
             L"<polyline NumMovePoint=\"3.00\"/></record>");
    ICommandObject* command = Factory()->Create(CMD_SHAPE_TRIANGLE);
    command->SetZoom(2);
    doc.context()->element = doc.FirstRecord();
    ASSERT_EQ(command->LoadFromXml(doc.context()), 1);
    EXPECT_EQ(DescribeData(command), L"id=2 locked=0 old=2.000000:4.000000  newpts=");
    // DescribeData shows no move steps, so they are checked through a save. Saving writes the
    // zoomed values as they are, and the closing record tag straight after the first polyline
    // proves that no second step was kept.
    RecordDocument again;
    command->SaveToXml(again.context());
    EXPECT_NE(again.Records().find(L"<polyline NumMovePoint=\"6.00,8.00 \"/></record>"), std::wstring::npos)
        << "one step read, the broken one left out";
    command->Release();
}

// The shortcut a link change made through it: kept by the record when given, none for older records.
TEST(LinkRecord, ShortcutsAreKeptThroughSaveCloneAndRead) {
    struct Case {
        const char* name;
        std::wstring record;
        // Shortcuts are handed out as a pair or not at all: a record with one side gives null for
        // both, as the case with a lone OLDSHORTCUT shows.
        bool kept;
        int32_t oldKind;
        std::u16string oldPath;
        int32_t newKind;
    } cases[] = {
        {"older record", L"<record class=\"16\" gid=\"3\" SHAPETYPE=\"2\" OLDPATH=\"http://a\"/>", false, 0, u"", 0},
        {"removal", L"<record class=\"16\" gid=\"3\" SHAPETYPE=\"2\" OLDPATH=\"http://a\">"
                    L"<OLDSHORTCUT kind=\"1\" path=\"http://a\" whole=\"1\"/><NEWSHORTCUT kind=\"0\"/></record>",
         true, 1, u"http://a", 0},
        {"only one side", L"<record class=\"16\" gid=\"3\" SHAPETYPE=\"1\"><OLDSHORTCUT kind=\"3\"/></record>",
         false, 0, u"", 0},
        {"path cut to the shortcut", L"<record class=\"16\" gid=\"3\" SHAPETYPE=\"1\"><OLDSHORTCUT kind=\"0\"/>"
                                     L"<NEWSHORTCUT kind=\"3\" path=\"" + std::wstring(400, L'p') + L"\"/></record>",
         true, 0, u"", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordDocument doc;
        ICommandObject* read = LoadLink(doc, c.record);
        ICommandObject* clone = read->Clone();
        RecordDocument saved;
        clone->SaveToXml(saved.context());
        // The clone's saved text is read again, so a shortcut lost by the read, the clone or the
        // save shows up in one of the three commands checked below.
        ICommandObject* reread = LoadLink(saved, saved.Records());
        for (ICommandObject* command : {read, clone, reread}) {
            ShapeEditData edit{};
            CommandData data{};
            data.shapeEdit = &edit;
            ASSERT_EQ(command->GetData(&data), 1);
            ASSERT_EQ(edit.oldShortcut != nullptr, c.kept);
            ASSERT_EQ(edit.newShortcut != nullptr, c.kept);
            // Both pointers are null in these cases and must not be followed.
            if (!c.kept) continue;
            EXPECT_EQ(edit.oldShortcut->kind, c.oldKind);
            EXPECT_EQ(std::u16string(edit.oldShortcut->path), c.oldPath);
            EXPECT_EQ(edit.newShortcut->kind, c.newKind);
            EXPECT_EQ(edit.newShortcut->path[std::size(edit.newShortcut->path) - 1], u'\0') << "terminated";
        }
        read->Release();
        clone->Release();
        reread->Release();
    }
}

}  // namespace
