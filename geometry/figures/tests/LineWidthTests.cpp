// Line widths the board cannot draw, stored in a record or set: every figure whose stroke has a width of
// its own keeps 1 to 255 pixels, so its widened strokes (selected, highlighted) stay in range.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>

#include "StreamBytes.h"
#include "figcore/Circles.h"
#include "figcore/Lines.h"
#include "figcore/Marks.h"

namespace {

// Where the width lies in the figure's record: the one place two records that differ only in it differ.
size_t widthOffset(GShape& figure) {
    figure.setLineWide(7);
    const std::string seven = writtenBytes([&](HANDLE f) { figure.writeFile(f, 50); });
    figure.setLineWide(9);
    const std::string nine = writtenBytes([&](HANDLE f) { figure.writeFile(f, 50); });
    size_t at = 0;
    while (at < seven.size() && seven[at] == nine[at]) ++at;
    return at;
}

TEST(LineWidth, StoredAndSetWidthsAreHeldToWhatTheBoardDraws) {
    const struct {
        const char* name;
        std::function<GShape*()> make;
    } kinds[] = {
        {"segment", [] { return new GSSegLine; }},
        {"circle", [] { return new GSCircle; }},
        {"angle mark", [] { return new GSFlagLine; }},
        {"equal-length mark", [] { return new GSDenLine; }},
    };
    const struct {
        int32_t given, held;
    } widths[] = {{INT_MAX, 255}, {INT_MIN, 1}, {-1, 1}, {0, 1}, {1, 1}, {4, 4}, {255, 255}, {256, 255}};
    for (const auto& kind : kinds) {
        std::unique_ptr<GShape> figure(kind.make());
        const size_t at = widthOffset(*figure);
        const std::string record = writtenBytes([&](HANDLE f) { figure->writeFile(f, 50); });
        ASSERT_LE(at + 4, record.size()) << kind.name;
        for (const auto& w : widths) {
            std::string stored = record;
            std::memcpy(&stored[at], &w.given, 4);
            HANDLE file = os::CreateMemoryFile(stored);
            std::unique_ptr<GShape> read(kind.make());
            read->readFile(file, 50);
            CloseHandle(file);
            EXPECT_EQ(read->getLineWide(), w.held) << kind.name << " stores " << w.given;
            read->setLineWide(w.given);
            EXPECT_EQ(read->getLineWide(), w.held) << kind.name << " set to " << w.given;
        }
    }
}

}  // namespace
