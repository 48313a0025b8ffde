#pragma once
// Windows offscreen with a memory DC as the page's text DC: texts are measured and given bitmaps, and
// chess glyphs are made, as on a page that shows.
#include <osui/Gdi.h>

#include "figcore/Annotations.h"
#include "wbtesting_ui/UiTest.h"

namespace figtest {

class TextDcTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        dc = CreateCompatibleDC(nullptr);
        figcore::setTextDC(dc);
    }
    void TearDown() override {
        figcore::setTextDC(nullptr);
        DeleteDC(dc);
        wbtesting::UiTest::TearDown();
    }
    HDC dc = nullptr;
};

}  // namespace figtest
