// The Measure panel's labels say what their commands do (that every panel button runs its row's
// operation is LifecycleTest's).
#include "SketchdockFixture.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

// The Measure panel's buttons: each label names what its command does (the fourth sets the value range
// of points that run along a polygon or circle; it reads out no coordinates).
TEST(MeasureLabels, EachNamesWhatItsCommandDoes) {
    ReInitTextModule(1033);
    const struct {
        int id;
        const char* operation;
        const wchar_t* label;
    } rows[] = {
        {26001, "OnCalLength", L"Length"},        {26002, "OnCalAngle", L"Angle"},
        {26003, "OnCalArea", L"Area"},            {26004, "OnCalLinepointval", L"Value range"},
        {26005, "OnCalExponent", L"Calculate"},
    };
    const ButtonRows measure = PanelRows(kPanelMeasure);
    ASSERT_EQ(measure.size(), std::size(rows));
    for (size_t i = 0; i < measure.size(); ++i) {
        EXPECT_EQ(measure[i].id, rows[i].id);
        ASSERT_NE(RouteOf(rows[i].id), nullptr);
        EXPECT_STREQ(RouteOf(rows[i].id)->name, rows[i].operation);
        std::wstring label;
        GetText(&label, measure[i].key, eLanguageSketchdock);
        EXPECT_EQ(label, rows[i].label) << rows[i].id;
    }
}

}  // namespace
