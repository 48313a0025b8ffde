#pragma once
#include <gtest/gtest.h>

#include <string>

#include "osui/Screens.h"
#include "pagemodel/GraphicObject.h"

namespace pmtest {

// A bare page object of a chosen category and type, with the selection frame placed as DrawSelection
// places it.
class TestObject : public CGraphicObject {
public:
    explicit TestObject(RECT bound, std::wstring type = L"probe", std::wstring category = L"probe")
        : type_(std::move(type)), category_(std::move(category)) {
        SetBaseRect(bound);
    }
    void PlaceFrame() { drawnRect_ = SelectionFrame(); }
    void SetKeepAspect(bool on) { keepAspect_ = on ? 1 : 0; }

protected:
    const wchar_t* TypeName() const override { return type_.c_str(); }
    const wchar_t* CategoryName() const override { return category_.c_str(); }

private:
    std::wstring type_, category_;
};

// A 1366 x 768 screen for the size limits and the bar placement.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { osui::SetMonitorsForTests({{{0, 0, 1366, 768}, {0, 0, 1366, 728}, true}}); }
    void TearDown() override { osui::SetMonitorsForTests({}); }
};

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

inline RECT BoundOf(IGraphicObject& o) {
    RECT r{};
    o.GetBound(&r, 0);
    return r;
}

}  // namespace pmtest

using pmtest::operator==;
using pmtest::operator<<;
