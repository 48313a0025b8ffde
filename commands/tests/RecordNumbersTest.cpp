// Hostile numbers in record files: ids, positions, transforms and points at the edge of the coordinate
// range and past it, for every record type, read with the page's zoom, handed out, cloned and saved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "interfaces/PageCoordinates.h"
#include "support/RecordSupport.h"

using namespace testobjects;

namespace {

std::wstring WithNumber(std::wstring text, const std::wstring& number) {
    for (size_t at = text.find(L"{n}"); at != std::wstring::npos; at = text.find(L"{n}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

const std::wstring kTransform = L"Translate({n},{n})Scale({n},{n})Rotate({n})Center({n},{n})";
const std::wstring kPoints = L"{n},{n} 1.00,{n} {n},2.00 ";

struct Record {
    int32_t type;
    std::wstring text;  // "{n}" wherever the reader takes a number
};
const Record kRecords[] = {
    {3, L"<record class=\"3\"><g class=\"image\" gid=\"{n}\" bound=\"{n},{n},{n},{n}\"/></record>"},
    {5, L"<record class=\"5\"><g gid=\"{n},{n}\" transform=\"" + kTransform + L"\"><polyline transform=\"" +
            kTransform + L"\"/><polyline transform=\"Translate(1,1)Scale(1,1)Rotate(0)Center(0,0)\"/></g></record>"},
    {6, L"<record class=\"6\" locked=\"{n}\"><g gid=\"{n},3\"/></record>"},
    {7, L"<record class=\"7\"><g gid=\"{n},8\"/><g order=\"{n}\"><g class=\"image\" gid=\"{n}\"/></g></record>"},
    {8, L"<record class=\"8\" gid=\"{n}\"><g gid=\"{n}\" order=\"{n}\"/></record>"},
    {9, L"<record class=\"9\" gid=\"{n}\"><g gid=\"{n}\" order=\"{n}\"/></record>"},
    {10, L"<record class=\"10\" gid=\"{n}\"><g gid=\"{n},{n}\"/></record>"},
    {11, L"<record class=\"11\"><g gid=\"{n}\" old-order=\"{n}\"/></record>"},
    {12, L"<record class=\"12\"><g gid=\"{n}\" old-order=\"{n}\"/></record>"},
    {13, L"<record class=\"13\" order=\"{n},{n}\" gid=\"{n}\"><bank><g class=\"normalpen\" gid=\"{n}\"/></bank>"
         L"<new><g class=\"normalpen\" gid=\"{n}\"/></new></record>"},
    {15, L"<record class=\"15\"><g class=\"image\" gid=\"{n}\"/><g old-order=\"{n}\"/></record>"},
    {16, L"<record class=\"16\" gid=\"{n}\" OLDPATH=\"\" NEWPATH=\"\" SHAPETYPE=\"{n}\" NumOldPoint=\"" + kPoints +
             L"\" NumNewPoint=\"" + kPoints + L"\"><polyline NumMovePoint=\"" + kPoints + L"\"/></record>"},
    {19, L"<record class=\"19\" gid=\"{n}\" NumOldPoint=\"" + kPoints + L"\" NumNewPoint=\"" + kPoints +
             L"\"><polyline NumMovePoint=\"" + kPoints + L"\"/></record>"},
};

const wchar_t* const kNumbers[] = {L"16777216", L"16777217", L"2147483647", L"-2147483648", L"99999999999",
                                   L"3e34",     L"-3e34",    L"1e39",       L"nan",         L"inf",
                                   L"-inf",     L"0"};
const float kZooms[] = {1.0f, 2.5f, 1e30f, -1e30f, 0.0f};

bool Held(float v) { return std::isfinite(v) && std::fabs(v) <= float(kCoordinateLimit); }

void ExpectHeld(const PointFList* points) {
    if (!points) return;
    for (const auto& p : *points) EXPECT_TRUE(Held(p.X) && Held(p.Y)) << p.X << "," << p.Y;
}

// What the command hands out is held in range: points and transform offsets within the limit, the
// rest of a transform finite.
void ExpectHandedOutInRange(ICommandObject* command) {
    CommandData data{};
    ShapeEditData edit{};
    data.shapeEdit = &edit;
    if (!command->GetData(&data)) return;
    ExpectHeld(edit.oldPoints);
    ExpectHeld(edit.newPoints);
    if (const TransformState* t = data.transform) {
        EXPECT_TRUE(Held(t->offsetX) && Held(t->offsetY)) << t->offsetX << "," << t->offsetY;
        EXPECT_TRUE(std::isfinite(t->scaleX) && std::isfinite(t->scaleY) && std::isfinite(t->angle));
        EXPECT_LE(std::llabs(t->centreX), kCoordinateLimit);
        EXPECT_LE(std::llabs(t->centreY), kCoordinateLimit);
    }
}

// A new command of the type, read from the record text with the page's zoom; the caller releases it.
ICommandObject* ReadRecord(int32_t type, const std::wstring& text, float zoom, int32_t* result = nullptr) {
    RecordDocument doc;
    doc.Load(text);
    ICommandObject* command = Factory()->Create(type);
    EXPECT_NE(command, nullptr);
    if (!command) return nullptr;
    EXPECT_EQ(command->Init(), 0);
    command->SetZoom(zoom);
    doc.context()->element = doc.FirstRecord();
    const int32_t read = command->LoadFromXml(doc.context());
    if (result) *result = read;
    return command;
}

TEST(RecordNumbers, EveryTypeReadsHandsOutClonesAndSavesInRange) {
    const int live = LiveObjects();
    for (const Record& record : kRecords) {
        for (const wchar_t* number : kNumbers) {
            for (const float zoom : kZooms) {
                SCOPED_TRACE(std::to_wstring(record.type) + L" with " + number + L" zoom " + std::to_wstring(zoom));
                ICommandObject* command = ReadRecord(record.type, WithNumber(record.text, number), zoom);
                ASSERT_NE(command, nullptr);
                ExpectHandedOutInRange(command);
                RecordDocument saved;
                command->SaveToXml(saved.context());
                if (ICommandObject* clone = command->Clone()) {
                    ExpectHandedOutInRange(clone);
                    clone->Release();
                }
                command->Release();
            }
        }
    }
    EXPECT_EQ(LiveObjects(), live);
}

// A point list keeps points inside the limit as written and holds the others at it; a point that is
// no finite number reads as 0, as an unparsable one does; the zoom never carries a point past it.
TEST(RecordNumbers, PointListsAreHeldAtTheLimit) {
    int32_t read = 0;
    ICommandObject* command =
        ReadRecord(19,
                   L"<record class=\"19\" gid=\"4\" NumOldPoint=\"12.50,-7.25 16777216.00,-16777216.00 "
                   L"3e34,-99999999999 nan,inf \" NumNewPoint=\"8388608,1 \"/>",
                   4.0f, &read);
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(read, 1);
    CommandData data{};
    ShapeEditData edit{};
    data.shapeEdit = &edit;
    ASSERT_EQ(command->GetData(&data), 1);
    ASSERT_NE(edit.oldPoints, nullptr);
    const float L = float(kCoordinateLimit);
    const PointFList expectedOld{{50.0f, -29.0f}, {L, -L}, {L, -L}, {0.0f, 0.0f}};
    ASSERT_EQ(edit.oldPoints->size(), expectedOld.size());
    for (size_t i = 0; i < expectedOld.size(); ++i) {
        EXPECT_EQ((*edit.oldPoints)[i].X, expectedOld[i].X) << i;
        EXPECT_EQ((*edit.oldPoints)[i].Y, expectedOld[i].Y) << i;
    }
    ASSERT_EQ(edit.newPoints->size(), 1u);
    EXPECT_EQ((*edit.newPoints)[0].X, L) << "8388608 zoomed by 4 is held at the limit";
    EXPECT_EQ((*edit.newPoints)[0].Y, 4.0f);
    command->Release();
}

// A transform part that is no finite number keeps the value it had (the identity of a new command).
TEST(RecordNumbers, TransformPartsThatAreNoNumberKeepTheirValue) {
    int32_t read = 0;
    ICommandObject* command = ReadRecord(5,
                                         L"<record class=\"5\"><g gid=\"4\" transform=\"Translate(nan,3e34)Scale(inf,2)"
                                         L"Rotate(-inf)Center(2147483647,-5)\"/></record>",
                                         1.0f, &read);
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(read, 1);
    CommandData data{};
    ASSERT_EQ(command->GetData(&data), 1);
    ASSERT_NE(data.transform, nullptr);
    EXPECT_EQ(data.transform->offsetX, 0.0f);
    EXPECT_EQ(data.transform->offsetY, float(kCoordinateLimit));
    EXPECT_EQ(data.transform->scaleX, 1.0f);
    EXPECT_EQ(data.transform->scaleY, 2.0f);
    EXPECT_EQ(data.transform->angle, 0.0f);
    EXPECT_EQ(data.transform->centreX, kCoordinateLimit);
    EXPECT_EQ(data.transform->centreY, -5);
    command->Release();
}

}  // namespace
