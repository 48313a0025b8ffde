// The picture pack holds every picture the response windows' buttons name, each a PNG that decodes.
#include <gtest/gtest.h>

#include <string>

#include "artbank/PicRes.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "wbtesting_ui/UiTest.h"

namespace {

class PicturePack : public wbtesting::UiTest {
protected:
    void TearDown() override {
        artbank::EndPictureModule();
        UiTest::TearDown();
    }
};

TEST_F(PicturePack, HoldsEveryPictureOfTheResponseButtons) {
    ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
    const unsigned ids[] = {
        30374, 30375, 30376, 30378,                                            // login, paper run
        30379, 30380, 30611, 30612,                                            // vote setup and result
        30381, 30382, 30383,                                                   // hand-up, paper editor
        30344, 30345, 30346, 30347, 30356, 30358, 30360, 30362,                // question editor
        30364, 30585, 30587, 30588, 30607, 30608, 30610,                       // answer panel, roll call
        30591, 30592, 30595, 30596, 30600, 30601, 30604, 30605,                // answer result
        30480, 30481, 30482, 30483, 30484, 30485, 30486, 30487, 30488, 30489,  // statistics
        30490, 30491, 30492, 30493, 30494, 30495,
    };
    for (unsigned id : ids) {
        SCOPED_TRACE(id);
        osui::gfx::Image* image = nullptr;
        ASSERT_EQ(ImageFromIDResource(id, L"png", image), 1);
        EXPECT_GT(image->GetWidth(), 0u);
        delete image;
    }
}

}  // namespace
