#pragma once
// Shapes made by type name, their shape interface, and the golden-element round trip.
#include <gtest/gtest.h>

#include <string>

#include "PenTestSupport.h"
#include "SvgSupport.h"
#include "TestSupport.h"
#include "groundwork/Property.h"
#include "pagemodel/PenShapeFactory.h"
#include "pagemodel/Shapes.h"
#include "wbtesting_ui/UiTest.h"

namespace pmtest {

inline IGraphicShape* ShapeOf(IGraphicObject& o) {
    void* out = nullptr;
    EXPECT_EQ(o.GetInterface(L"shape", &out), 0);
    return static_cast<IGraphicShape*>(out);
}

inline PointFList PointsOf(IGraphicObject& o) {
    PointFList out;
    ShapeOf(o)->GetPoints(&out);
    return out;
}

inline Owned<IGraphicObject> MakeShape(const wchar_t* type) {
    return Owned<IGraphicObject>(CreateShapeKind(type));
}

// The drawing settings' fill off, so a new shape starts unfilled; the window system for the labels.
class ShapeTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        Util::Property::SetFillProp(0, Util::Property::Color{0xFF000000u});
        CGraphicShapeBeeline::SetSnapping(1, 1);
    }
    void TearDown() override {
        CGraphicShapeBeeline::SetSnapping(1, 1);
        wbtesting::UiTest::TearDown();
    }
};

// Writes the object, compares with the golden element, reads it into a new object of the type and
// writes that again: the same text.
inline void ExpectRoundTrip(IGraphicObject& o, const wchar_t* type, const std::wstring& golden) {
    PageXml xml;
    ASSERT_EQ(o.WriteSvg(&xml.context), 1) << type;
    const std::wstring written = PageContent(xml);
    EXPECT_EQ(written, golden) << type;
    Owned<IGraphicObject> read(CreateShapeKind(type));
    ASSERT_NE(read, nullptr) << type;
    SvgIoContext rc = xml.ReadContext();
    ASSERT_EQ(read->ReadSvg(&rc), 1) << type;
    PageXml again;
    ASSERT_EQ(read->WriteSvg(&again.context), 1) << type;
    EXPECT_EQ(PageContent(again), written) << type;
}

}  // namespace pmtest

namespace osui::gfx {
inline std::ostream& operator<<(std::ostream& os, const PointF& p) {
    return os << "(" << p.X << ", " << p.Y << ")";
}
}  // namespace osui::gfx
