// The measurements through the facade: a selection they can measure gets its labels and no message; one
// they cannot gets no label and a message that says what to select.
#include <figcore/Planes.h>

#include "CommandBoard.h"

namespace {

using plotwright_test::CommandBoard;

// Calls the facade's length, angle and area commands on one page holding a triangle of segments, a
// circle and a polygon face. Each row of the table selects figures, runs a command and compares
// the labels on the page and the messages given. A row with an empty message expects one new label
// and silence; the others expect no label and exactly that message.
TEST_F(CommandBoard, AMeasurementWithNothingToMeasureSaysWhatToSelect) {
    Open();
    GSPoint *a = board.point(100, 300), *b = board.point(300, 300), *c = board.point(200, 120);
    GSSegLine *ab = board.segment(a, b), *bc = board.segment(b, c), *ca = board.segment(c, a);
    GSCircle* circle = board.circle(a, b);
    auto* face = new GSPolyPlane;
    for (GSPoint* corner : {a, b, c}) {
        face->addPoint(corner, GVector2(0, 0));
        // The face knows its corners through addPoint; the link from corner to face has to be
        // added separately.
        corner->addRelatingShape(face);
    }
    page().addShape(face, false);
    const std::wstring segments = L"请选中要测量长度的线段!", two = L"请选中两条线段!", planes = L"请选中要测量面积的平面!";
    const struct {
        const char* name;
        void (GPlotwright::*command)();
        std::vector<GShape*> selection;
        int labelKind;
        std::wstring message;  // empty: none
    } cases[] = {
        {"length of a circle", &GPlotwright::OnCalLength, {circle}, 44, segments},
        {"length of a point", &GPlotwright::OnCalLength, {a}, 44, segments},
        {"length of nothing", &GPlotwright::OnCalLength, {}, 44, segments},
        {"length of a segment", &GPlotwright::OnCalLength, {ab}, 44, L""},
        {"angle of one segment", &GPlotwright::OnCalAngle, {ab}, 45, two},
        {"angle of a segment and a circle", &GPlotwright::OnCalAngle, {ab, circle}, 45, two},
        {"angle of two segments", &GPlotwright::OnCalAngle, {ab, bc}, 45, L""},
        {"area of segments", &GPlotwright::OnCalArea, {ab, bc, ca}, 50, planes},
        {"area of a plane", &GPlotwright::OnCalArea, {face}, 50, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one page, so the selection and messages of the previous row are cleared
        // first; a segment left selected would change what the next command measures.
        page().clearSelect();
        for (GShape* f : c.selection) f->setSelected(true);
        messages.clear();
        // Labels from earlier rows stay on the page, so the check is on the increase, not on the
        // total.
        const int labels = board.count(c.labelKind);
        (facade.get()->*c.command)();
        EXPECT_EQ(board.count(c.labelKind), labels + (c.message.empty() ? 1 : 0));
        EXPECT_EQ(messages, c.message.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.message});
    }
}

}  // namespace
