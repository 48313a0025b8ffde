// The static tables: every menu's buttons in display order, the examples, and the routing table.
#include "sketchdock/Commands.h"

#include <algorithm>
#include <array>

#include "BoardOperations.h"

namespace sketchdock {
namespace {

// Two kinds of button share this table. 9, 901, 2000 and 4001 have a route and can run through
// RunBoardOperation at once; the other ids have none, so RouteOf gives null for them and their
// click has to be handled elsewhere.
constexpr SketchdockButtonRow kMainMenu[] = {
    {10000, L"Create", 60501},   {15000, L"Make", 60631},     {24000, L"Animation", 60881},
    {28000, L"Function", 60961}, {9, L"Pen", 60001},          {6000, L"Shape", 60201},
    {901, L"Text", 60005},       {2000, L"Eraser", 60101},    {4001, L"Select", 60355},
    {4000, L"Edit", 60351},      {26000, L"Measure", 60921},  {20000, L"Translate", 60761},
    {30000, L"View", 61031},     {33000, L"Resource", 61101}, {37000, L"Set", 61601},
    {41000, L"Exit", 61851},
};

// Every id here has a route. The rows repeat entries of the main menu and the panels with the same
// key and picture number, for example 6003 with 60213 in kShape, so a changed picture or key must
// be changed in both places.
constexpr SketchdockButtonRow kFloatBar[] = {
    {6003, L"Line", 60213},         {9, L"Pen", 60001},
    {2000, L"Eraser", 60101},       {4001, L"Select", 60355},
    {4020, L"Undo", 60359},         {4021, L"Redo", 60363},
    {10101, L"Group", 60551},       {10102, L"Split", 60555},
    {10002, L"PlanePoly", 60509},   {10201, L"Turing", 60571},
    {20004, L"RotateReset", 60777}, {30002, L"Perspective", 61039},
    {30003, L"Layout", 61035},      {30104, L"HideXYZ", 61063},
};

constexpr SketchdockButtonRow kEdit[] = {
    {4020, L"Undo", 60359},   {4021, L"Redo", 60363}, {4023, L"Copy", 60383}, {4024, L"Paste", 60387},
    {4026, L"Delete", 60371}, {4030, L"Show", 60375}, {4050, L"Hide", 60379},
};

// An id, its key and its picture are tied together only by standing in one row. The operation is
// found through the id alone, so a key can be renamed without touching the routing.
constexpr SketchdockButtonRow kShape[] = {
    {6002, L"Point", 60209},       {6003, L"Line", 60213},       {6004, L"StraightLine", 60221},
    {6005, L"Ray", 60217},         {6101, L"Circle", 60235},     {6102, L"Arc", 60239},
    {6103, L"2DCircle", 60243},    {6201, L"Equtri", 60255},     {6202, L"RightTri", 60259},
    {6203, L"IsoRightTri", 60263}, {6301, L"Square", 60275},     {6302, L"Pentagon", 60279},
    {6303, L"Hexagon", 60283},     {6304, L"NPolygon", 60287},   {6401, L"Tetrahedron", 60305},
    {6402, L"Hexahedron", 60309},  {6403, L"Octahedron", 60313}, {6404, L"Dodecahedron", 60317},
};

// "AddBlock" shows the picture of "Split".
constexpr SketchdockButtonRow kCreate[] = {
    {10002, L"PlanePoly", 60509},    {10003, L"PlaneArc", 60517},       {10004, L"PlaneArcfront", 60513},
    {10005, L"PlaneArcBack", 60521}, {10006, L"PlaneArcArc", 60525},    {10007, L"PlanePArc", 60529},
    {10101, L"Group", 60551},        {10102, L"Split", 60555},          {10103, L"AddBlock", 60555},
    {10201, L"Turing", 60571},       {10202, L"Setroteateaxis", 60575}, {10301, L"AutoAnimation", 60595},
    {10302, L"Visible", 60599},      {10305, L"TextButton", 60611},
};

// Display order is not id order: 15402 stands before 15401 on purpose of position alone. Sorting
// these rows by id would move the buttons.
constexpr SketchdockButtonRow kMake[] = {
    {15002, L"IntersectionLL", 60635},  {15003, L"IntersectionLP", 60639}, {15101, L"MidPoint", 60661},
    {15102, L"ThirdPoint", 60665},      {15103, L"NPoint", 60669},         {15201, L"CenterPoint", 60681},
    {15202, L"FreeCenterPoint", 60685}, {15301, L"PlumbPointLine", 60701}, {15302, L"PlumbPointPlane", 60705},
    {15303, L"Bisect", 60709},          {15304, L"Parallelline", 60713},   {15402, L"Lable", 60735},
    {15401, L"ArcFlag", 60731},         {15403, L"AngleFlag", 60739},      {15404, L"EqualFlag", 60743},
};

// 20004 also stands on the float bar; both buttons reach the same operation because the route
// depends on the id and not on the table the button came from.
constexpr SketchdockButtonRow kTranslate[] = {
    {20002, L"Offset", 60765},
    {20003, L"Rotate", 60769},
    {20004, L"RotateReset", 60777},
    {20005, L"Inice", 60773},
    {20101, L"SetCoord", 60791},
    {20102, L"AxisMove", 60795},
    {20103, L"FreeMove", 60799},
    {20201, L"AxisRotate", 60821},
    {20202, L"AxisPointRotate", 60825},
    {20203, L"FreeRotate", 60829},
    {20301, L"AlignPTOP", 60851},
    {20302, L"AlignGeomertycenter", 60855},
    {20303, L"AlignScreenCenter", 60859},
};

constexpr SketchdockButtonRow kAnimation[] = {
    {24001, L"MoveAnimate", 60885},  {24002, L"RotateAnimate", 60889}, {24003, L"ShowHideAnimate", 60893},
    {24004, L"ColorAnimate", 60897}, {24005, L"ArcAnimate", 60901},    {24100, L"Spoor", 60905},
    {24101, L"SpoorCal", 60909},
};

constexpr SketchdockButtonRow kMeasure[] = {
    {26001, L"Measurelength", 60925}, {26002, L"MeasureAngle", 60929}, {26003, L"Area", 60933},
    {26004, L"PoINTValue", 60937},    {26005, L"Calculate", 60941},
};

// Keys and operation names need not resemble each other: 28006 has the key Parabola and runs
// OnCreateConePolcurvise.
constexpr SketchdockButtonRow kFunction[] = {
    {28002, L"Function", 60965},
    {28003, L"ParamFunction", 60969},
    {28005, L"ConeCurvise", 60973},
    {28006, L"Parabola", 60977},
    {28101, L"AddParam", 61001},
    {28102, L"AddPoint", 61005},
    {28103, L"AddSingleParamPoint", 61009},
    {28104, L"AddDoubleParamPoint", 61013},
};

// The first three rows are also on the float bar. 30104 stands ahead of 30101 to 30103, so this
// table too must not be sorted by id.
constexpr SketchdockButtonRow kView[] = {
    {30002, L"Perspective", 61039}, {30003, L"Layout", 61035},      {30104, L"HideXYZ", 61063},
    {30101, L"2DGrid", 61051},      {30102, L"3DGrid", 61055},      {30103, L"HideGrid", 61059},
    {30201, L"Natural", 61081},     {30202, L"VirtualReal", 61085}, {30203, L"Keepout", 61089},
};

// These ids have no board operation. CResDlg::SelectExampleCategory turns them into the category
// numbers 0 to 4, in this order, so a new row needs a case there and an entry in kExamples as
// well.
constexpr SketchdockButtonRow kResource[] = {
    {33001, L"Coordinates", 61105}, {33200, L"Triangle", 61201},    {33400, L"Square", 61301},
    {33600, L"SolidFigure", 61401}, {33800, L"BallIncribe", 61501},
};

// The Set panel: tabs, then pages 0, 1, 2; one table so that the panel's rows keep the display order.
constexpr SketchdockButtonRow kSet[] = {
    {37001, L"BasicSet", 61610},    {37101, L"ShapeSet", 61614},    {37500, L"PoloySet", 61618},
    {37800, L"ColorSet", 61822},    {37900, L"FontSet", 61826},     {37002, L"LockMove", 61830},
    {37003, L"CreatePlane", 61830}, {37004, L"AutoAnimate", 61830}, {37005, L"ShowXYZ", 61830},
    {37006, L"ShowHelp", 61836},    {37103, L"Small", 61830},       {37104, L"Middle", 61830},
    {37105, L"Large", 61830},       {37204, L"Thick", 61830},       {37202, L"Thin", 61830},
    {37203, L"Default", 61830},     {37212, L"Dotline", 61830},     {37213, L"Solidline", 61830},
    {37214, L"Arrowline", 61830},   {37222, L"Line", 61830},        {37223, L"StraightLine", 61830},
    {37224, L"Ray", 61830},         {37302, L"NaturalSet", 61830},  {37303, L"Transparency", 61830},
    {37304, L"Texture", 61830},     {37305, L"BGColor", 61830},     {37306, L"Grid", 61830},
    {37501, L"Grid", 61830},        {37503, L"Texture", 61830},     {37504, L"BGColor", 61830},
    {37601, L"Cabinet", 61830},     {37602, L"Cabinetleft", 61830}, {37603, L"Isometric", 61830},
    {37604, L"ParallelSet", 61830},
};
// Each entry is the index in kSet where a page begins, and the next entry is where it ends; the
// last one closes page 2. Indexes 0 to 4 are the tabs, page 0 has rows 5 to 9, page 1 rows 10 to
// 26 and page 2 rows 27 to 33. Adding or removing a row in kSet shifts every later page, so the
// starts after it must be moved by hand; nothing checks them.
constexpr size_t kSetPageStart[] = {5, 10, 27, std::size(kSet)};

// The sub-menu panels in their menu order, each with its buttons.
struct PanelTable {
    SketchdockCommandId id;
    // Set from the whole array, so a row added to a table shows up here without a count to
    // maintain.
    ButtonRows rows;
};
// The Set panel is entered with its full table, tabs and all three pages together; SetTabRows and
// SetPageRows cut the same table into its parts.
constexpr PanelTable kPanelTable[] = {
    {kPanelEdit, kEdit},           {kPanelShape, kShape},         {kPanelCreate, kCreate},
    {kPanelMake, kMake},           {kPanelTranslate, kTranslate}, {kPanelAnimation, kAnimation},
    {kPanelMeasure, kMeasure},     {kPanelFunction, kFunction},   {kPanelView, kView},
    {kPanelResource, kResource},   {kPanelSet, kSet},
};
// Copies the ids out of kPanelTable at compile time, so the list of ids and the table of buttons
// cannot drift apart in content or order. It needs an array of its own because PanelIds hands out
// a contiguous run of bare ids.
constexpr auto kPanels = [] {
    std::array<SketchdockCommandId, std::size(kPanelTable)> ids{};
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = kPanelTable[i].id;
    return ids;
}();

// A row's position is its identity: the browser inserts row i as list item i, and a click passes
// that item index back to ExamplePath, which reads the same row. Rows may be reordered freely as
// long as both sides go on using this one table. The key goes through BoardText before it is
// shown, while the file name is used as it stands.
constexpr ExampleRow kCoordinates[] = {
    {L"Axis", 61117, "axis.exg"},
    {L"FourCoordinate", 61109, "Four Coordinate.exg"},
    {L"LongerCoordinate", 61125, "Longer Coordinate.exg"},
    {L"LongerCoordinate2", 61129, "Longer Coordinate2.exg"},
    {L"3DCoordniates", 61133, "3D Coordniates.exg"},
};
constexpr ExampleRow kTriangles[] = {
    {L"EquilateralTriangle", 61205, "Equilateral Triangle.exg"},
    {L"IsoscelesTriangle", 61207, "Isosceles Triangle.exg"},
    {L"IsoscelesRightTriangle", 61209, "Isosceles Right Triangle.exg"},
    {L"75DegIsoscelesTriangle", 61211, "75Deg Isosceles Triangle.exg"},
    {L"RightTriangle", 61213, "Right Triangle.exg"},
    {L"30DegreeRightTriangle", 61215, "30Degree Right Triangle.exg"},
    {L"IncenterTriangle", 61217, "Incenter Triangle.exg"},
    {L"CircumcenterTriangle", 61219, "Circumcenter Triangle.exg"},
    {L"OrthocenterTriangle", 61221, "Orthocenter Triangle.exg"},
    {L"CenterTriangle", 61223, "Center Triangle.exg"},
    {L"CongruentTriangle", 61225, "Congruent Triangle.exg"},
    {L"SimilarTriangles", 61227, "Similar Triangles.exg"},
    {L"CenterSymmetricalTriangles", 61229, "Center Symmetrical Triangles.exg"},
    {L"AxisymmetricTriangles", 61231, "Axisymmetric Triangles.exg"},
};
constexpr ExampleRow kQuadrilaterals[] = {
    {L"Square", 61305, "Square.exg"},
    {L"Rectangle", 61307, "Rectangle.exg"},
    {L"Parallelogram", 61309, "Parallelogram.exg"},
    {L"30DegreeParallelogram", 61311, "30Degree Parallelogram.exg"},
    {L"60DegreeParallelogram", 61313, "60Degree Parallelogram.exg"},
    {L"60DegreeRhombus", 61315, "60Degree Rhombus.exg"},
    {L"30DegreeRhombus", 61317, "30Degree Rhombus.exg"},
};
// The first file name spells the two Greek letters of its key as UTF-8 bytes, because the file
// column is narrow text. A hex escape runs on for as long as hex digits follow; it ends properly
// here because P is not one. A name going on with a letter from A to F would need the literal
// split in two.
constexpr ExampleRow kSolids[] = {
    {L"\u03b1\u03b2Plane", 61405, "\xce\xb1\xce\xb2Plane.exg"},
    {L"ThreeLines", 61407, "ThreeLines.exg"},
    {L"TwoPlanes", 61409, "TwoPlanes.exg"},
    {L"Skewlines", 61411, "Skewlines.exg"},
    {L"Skewlines2", 61413, "Skewlines2.exg"},
    {L"Ball", 61415, "Ball.exg"},
    {L"LinePlane", 61417, "LinePlane.exg"},
    {L"DoublePlane", 61419, "DoublePlane.exg"},
    {L"Cylinder", 61421, "cylinder.exg"},
    {L"Cone", 61423, "cone.exg"},
    {L"Roundtable", 61425, "roundtable.exg"},
};
constexpr ExampleRow kSpheres[] = {
    {L"BallHedra", 61505, "BallHedra.exg"}, {L"BallHedra2", 61507, "BallHedra2.exg"},
    {L"Balltet", 61509, "Balltet.exg"},     {L"Inscribe", 61511, "Inscribe.exg"},
    {L"Bescribe", 61513, "Bescribe.exg"},   {L"BTangent", 61515, "BTangent.exg"},
};
// The example categories in their browser order: the rows and the folder their files lie in.
struct ExampleCategory {
    // A view of one of the static tables above, so it stays valid for the whole run and copying it
    // copies no rows.
    std::span<const ExampleRow> rows;
    const char* folder;
};
// The position in this array is the category number, so the order must match the cases in
// CResDlg::SelectExampleCategory: 33001 picks entry 0 and 33800 entry 4.
constexpr ExampleCategory kExamples[] = {
    {kCoordinates, "exp\\coordinates\\"}, {kTriangles, "exp\\triangle\\"}, {kQuadrilaterals, "exp\\square\\"},
    {kSolids, "exp\\3dgraphic\\"},        {kSpheres, "exp\\ball\\"},
};
// exampleCategory checks its argument against kExampleCategories and not against the array itself.
// If the two differed, a number could pass the check and read beyond the array, or an entry could
// never be reached.
static_assert(std::size(kExamples) == size_t(kExampleCategories));

// The one range check for categories; ExampleRows and ExampleFolder both go through it. A negative
// number or one past the last category gives null, and the callers turn that into an empty answer.
const ExampleCategory* exampleCategory(int category) {
    return category >= 0 && category < kExampleCategories ? &kExamples[category] : nullptr;
}

// The routing table, sorted by id; built from the one list of id and operation pairs.
#define SKETCHDOCK_ROUTE(id, op) CommandRoute{id, #op, &GPlotwright::op},
// The array takes its length from the number of entries in the list, so there is no count to
// update. It is const but not constexpr, so nothing here forces it to be ready before start-up
// code in other source files runs; such code should not look up routes.
const std::array kRoutes = [] {
    std::array routes{SKETCHDOCK_BOARD_OPERATIONS(SKETCHDOCK_ROUTE)};
    // RouteOf searches by halves and gives wrong answers on an unsorted table. The list is not in
    // id order, for example 30104 comes before 30101 and 37800 before 37002, so this step cannot
    // be dropped.
    std::sort(routes.begin(), routes.end(),
              [](const CommandRoute& a, const CommandRoute& b) { return a.id < b.id; });
    return routes;
}();
#undef SKETCHDOCK_ROUTE

}  // namespace

ButtonRows MainMenuRows() {
    return kMainMenu;
}
ButtonRows FloatBarRows() {
    return kFloatBar;
}

// Returns the whole table of the panel in display order, or no rows for an id that is not a panel.
// For the Set panel that means all 34 rows.
ButtonRows PanelRows(SketchdockCommandId panel) {
    for (const PanelTable& p : kPanelTable)
        if (p.id == panel) return p.rows;
    return {};
}

// The ids come in the order of kPanelTable, and the view stays valid for the whole run.
std::span<const SketchdockCommandId> PanelIds() {
    return kPanels;
}

// Searches the same ids that PanelRows knows, so a true answer means that PanelRows finds a table
// for the id.
bool IsPanelId(SketchdockCommandId id) {
    return std::find(kPanels.begin(), kPanels.end(), id) != kPanels.end();
}

// The five tabs are the rows before page 0. Of these, 37800 and 37900 also have a board operation,
// while 37001, 37101 and 37500 have none.
ButtonRows SetTabRows() {
    return ButtonRows(kSet).first(kSetPageStart[0]);
}

ButtonRows SetPageRows(int page) {
    // The upper limit is 2 although kSetPageStart has four entries, because the next line also
    // reads the entry after the page's own.
    if (page < 0 || page > 2) return {};
    // For page 1 this starts at 10 and takes 27 - 10 = 17 rows, from 37103 to 37306.
    return ButtonRows(kSet).subspan(kSetPageStart[page], kSetPageStart[page + 1] - kSetPageStart[page]);
}

// An unknown category gives an empty span, which lets callers loop or compare an index with the
// size without a check of their own. ExamplePath relies on this to refuse each index of such a
// category.
std::span<const ExampleRow> ExampleRows(int category) {
    const ExampleCategory* c = exampleCategory(category);
    return c ? c->rows : std::span<const ExampleRow>{};
}

// Does not return null, so the result can be put straight into a std::string, as ExamplePath does;
// building one from a null pointer is not allowed.
const char* ExampleFolder(int category) {
    const ExampleCategory* c = exampleCategory(category);
    return c ? c->folder : "";
}

std::span<const CommandRoute> CommandRoutes() {
    return kRoutes;
}

// Returns a pointer into the static table, which callers must not free, or null for an id without
// a board operation. Callers have to test for null, since the menus hold such ids too, among them
// 37006 and the example categories.
const CommandRoute* RouteOf(SketchdockCommandId id) {
    auto it = std::lower_bound(kRoutes.begin(), kRoutes.end(), id,
                               [](const CommandRoute& r, SketchdockCommandId v) { return r.id < v; });
    // The search stops at the first id that is not smaller, which need not be the one asked for.
    // 37001 stops at 37002 and is turned down by the comparison; 41000 lies above the largest id,
    // 37900, and reaches the end, which must be tested before the element is read.
    return it != kRoutes.end() && it->id == id ? &*it : nullptr;
}

namespace {
// Null means that nobody is listening. There is one slot for the whole program, not one for each
// board.
OperationObserver g_observer = nullptr;
}

// Replaces the observer set before; passing null switches the reporting off again.
void SetOperationObserverForTests(OperationObserver observer) {
    g_observer = observer;
}

// True means that a route was found and its operation called, not that the operation achieved
// anything, as its outcome is not looked at. False means the id has no route and the board was not
// touched, so the caller can try the id as something else.
bool RunBoardOperation(GPlotwright& board, SketchdockCommandId id) {
    const CommandRoute* route = RouteOf(id);
    if (!route) return false;
    // Told before the operation starts, so the observer sees the board as it was and is informed
    // even if the operation does not return normally. Ids without a route have already left above
    // and are not reported.
    if (g_observer) g_observer(id, route->name);
    (board.*route->run)();
    return true;
}

}  // namespace sketchdock
