// Where every button of the menus and panels lies, and their labels.
#include <algorithm>

#include "Internal.h"
#include "sketchdock/Menus.h"

namespace sketchdock {
namespace {

// Turns fixed tables and screen width into button records and text boxes. A panel's layout is
// found by id, and PanelRecords walks its lines, pairing each row index with a position. The main
// menu and the float bar instead compute a list of points that RowRecords pairs with their rows in
// order. The label and title functions then size text boxes around those records for the drawing
// code.
constexpr int kPanelButton = 49;

// Each line entry holds the first row, the last row (inclusive) and y. Edit's {0, 3, 18} with
// first x 22 and step 65 puts rows 0 to 3 at x 22, 87, 152 and 217. The ranges index PanelRows, so
// a row inserted there shifts every later button. Title strings are lookup keys, not the shown
// text, so their spelling must match the text set.
const PanelLayout kLayouts[] = {
    {kPanelEdit, 299, 210, 59000, 121, true, false, 22, 65, {{0, 3, 18}, {4, 6, 97}}, {}},
    {kPanelShape,
     420,
     434,
     60200,
     182,
     true,
     false,
     109,
     75,
     {{0, 3, 20}, {4, 6, 95}, {7, 9, 170}, {10, 13, 245}, {14, 17, 320}},
     {{L"LineTitle", 25, 92, 70},
      {L"Circle", 25, 165, 70},
      {L"Triangle", 25, 238, 70},
      {L"Polygon", 15, 310, 90},
      {L"Polyhedron", 15, 380, 90}}},
    {kPanelCreate,
     561,
     361,
     59010,
     252,
     true,
     false,
     125,
     65,
     {{0, 5, 30}, {6, 8, 110}, {9, 10, 190}, {11, 13, 270}},
     {{L"Plane", 25, 92, 70},
      {L"GroupTitle", 25, 168, 70},
      {L"Rotate", 25, 240, 70},
      {L"Button", 25, 310, 70}}},
    {kPanelMake,
     420,
     430,
     59020,
     182,
     true,
     false,
     125,
     65,
     {{0, 1, 30}, {2, 4, 110}, {5, 6, 190}, {7, 10, 270}, {11, 14, 350}},
     {{L"Intersection", 25, 92, 70},
      {L"DivPoint", 25, 165, 70},
      {L"CenterPointTitle", 25, 238, 70},
      {L"LineTitle", 25, 310, 70},
      {L"Lable", 25, 380, 70}}},
    {kPanelTranslate,
     421,
     361,
     59050,
     182,
     false,
     false,
     125,
     70,
     {{0, 3, 40}, {4, 6, 112}, {7, 9, 184}, {10, 12, 256}},
     {{L"Tranform", 25, 92, 70},
      {L"ExactOffset", 15, 165, 90},
      {L"ExactTurn", 15, 238, 90},
      {L"Algin", 15, 310, 90}}},
    {kPanelAnimation, 299, 210, 59060, 121, false, false, 20, 69, {{0, 3, 35}, {4, 6, 128}}, {}},
    {kPanelMeasure, 299, 210, 59040, 121, false, false, 35, 90, {{0, 2, 35}, {3, 4, 120}}, {}},
    {kPanelFunction,
     491,
     215,
     59070,
     217,
     false,
     false,
     125,
     70,
     {{0, 3, 35}, {4, 7, 115}},
     {{L"Function", 25, 92, 70}, {L"Param", 25, 165, 70}}},
    {kPanelView,
     350,
     288,
     59030,
     147,
     true,
     false,
     109,
     70,
     {{0, 2, 20}, {3, 5, 95}, {6, 8, 170}},
     {{L"View", 25, 92, 70}, {L"GridMode", 15, 165, 90}, {L"ShowMode", 15, 238, 90}}},
    {kPanelResource,
     420,
     434,
     59080,
     310,
     true,
     true,
     30,
     0,
     {{0, 0, 30}, {1, 1, 100}, {2, 2, 170}, {3, 3, 240}, {4, 4, 310}},
     {}},
    {kPanelSet, 420, 434, 61605, 182, false, true, 30, 75, {}, {}},
};

// A button's four pictures must have consecutive ids in the order normal, pressed, hover,
// disabled; the row names only the first.
tagBUTINFO Record(const SketchdockButtonRow& row, int x, int y, int side) {
    tagBUTINFO record;
    record.nID = row.id;
    record.strKey = row.key;
    const UINT n = static_cast<UINT>(row.picture);
    record.nPngNormal = n, record.nPngPressed = n + 1, record.nPngHover = n + 2, record.nPngDisable = n + 3;
    record.x = x, record.y = y, record.cx = side, record.cy = side;
    return record;
}

}  // namespace

// Null for an id without an entry. CSubMenuDlg reads its layout directly, so each id it is built
// with needs one here.
const PanelLayout* LayoutOf(SketchdockCommandId panel) {
    for (const PanelLayout& layout : kLayouts)
        if (layout.id == panel) return &layout;
    return nullptr;
}

// The bound on rows.size() lets a range run past the rows: the surplus positions simply get no
// button.
BtnInfoList PanelRecords(const PanelLayout& layout) {
    const ButtonRows rows = PanelRows(layout.id);
    BtnInfoList records;
    for (const PanelLine& line : layout.lines)
        for (int i = line.firstRow; i <= line.lastRow && i < static_cast<int>(rows.size()); ++i)
            records.push_back(
                Record(rows[i], layout.firstX + (i - line.firstRow) * layout.stepX, line.y, kPanelButton));
    return records;
}

// Stops at the shorter of the two lists, so rows without a point are left out.
BtnInfoList RowRecords(ButtonRows rows, const std::vector<POINT>& at, int side) {
    BtnInfoList records;
    for (size_t i = 0; i < rows.size() && i < at.size(); ++i)
        records.push_back(Record(rows[i], at[i].x, at[i].y, side));
    return records;
}

BtnInfoList MainMenuRecords(int w) {
    const bool wide = w > 1024;
    const int side = wide ? 49 : 35, s = wide ? 65 : 55, half = w / 2;
    // Four groups of four; the middle two meet at the screen's centre and read as one run of
    // eight. For w 1920 the groups start at 22, 700, 960 and 1660, and the last button ends at
    // 1904.
    const int groupX[] = {22, half - 4 * s, half, w - 4 * s};
    std::vector<POINT> at;
    for (int group = 0; group < 4; ++group)
        for (int i = 0; i < 4; ++i) at.push_back(POINT{groupX[group] + i * s, 30});
    return RowRecords(MainMenuRows(), at, side);
}

BtnInfoList FloatBarRecords() {
    std::vector<POINT> at;
    for (int column = 0; column < 2; ++column)
        for (int i = 0; i < 7; ++i) at.push_back(POINT{column ? 81 : 16, 15 + 66 * i});
    // Filled column by column: rows 0 to 6 stand at x 16, rows 7 to 13 at x 81. The lowest button
    // starts at y 411 and ends at 460.
    return RowRecords(FloatBarRows(), at, kPanelButton);
}

osui::gfx::RectF ButtonLabelRect(const tagBUTINFO& record, const BtnInfoList& records) {
    int spread = 15;
    for (const tagBUTINFO& other : records) {
        if (&other == &record || other.y != record.y) continue;
        const int gap = other.x >= record.x ? other.x - (record.x + record.cx) : record.x - (other.x + other.cx);
        // Taking half the gap makes neighbouring labels touch but not overlap: at step 65 the gap
        // is 16, the spread 8 and the label 65 wide. Wide gaps stay at 15. Negative gaps, from
        // overlapping buttons, are ignored.
        if (gap >= 0) spread = std::min(spread, gap / 2);
    }
    return osui::gfx::RectF(float(record.x - spread), float(record.y + record.cy + 3), float(record.cx + 2 * spread),
                            40);
}

osui::gfx::RectF TitleRect(const PanelTitle& title, float textWidth) {
    // A long text widens the box evenly about its centre: left 25 and width 70 with a 88-pixel
    // text become left 15 and width 90.
    const float width = std::max(float(title.width), textWidth + 2);
    return osui::gfx::RectF(float(title.left) - (width - float(title.width)) / 2, float(title.top), width, 20);
}

}  // namespace sketchdock
