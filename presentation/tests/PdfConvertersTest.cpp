// exportline's PDF exporter and importer through their interfaces, as the document manager calls them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "interfaces/Exportline.h"
#include "oscore/Library.h"
#include "osui/GfxImage.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

namespace fs = std::filesystem;

// The pointer from W(path).c_str() lives only until the end of the full expression, so it may be
// passed straight into a call but not kept in a variable.
std::wstring W(const fs::path& path) {
    return path.wstring();
}

class PdfConverters : public wbtesting::UiTest {
protected:
    // A failed ASSERT returns from here at once, leaving the later members null. TearDown still
    // runs then, which is why it tests each pointer.
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(1024, 768);
        module_ = os::LoadLibraryByName(L"exportline.dll");
        ASSERT_TRUE(module_);
        factory_ = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module_, 1));
        ASSERT_TRUE(factory_);
        // The cast is not checked at run time, so the class name asked for and the interface type
        // must be changed together.
        exporter_ = static_cast<IPDFExporterS*>(factory_(L"CPDFExporter"));
        importer_ = static_cast<IPDFImporterS*>(factory_(L"CPDFImporter"));
        ASSERT_TRUE(exporter_ && importer_);
    }
    // The objects go before the module: their Release code lives in the library and must still be
    // loaded when called. Null is skipped, for a SetUp that stopped early or a test that has
    // released an object itself.
    void TearDown() override {
        if (exporter_) exporter_->Release();
        if (importer_) importer_->Release();
        if (module_) os::FreeLibraryHandle(module_);
        UiTest::TearDown();
    }
    // Writes a picture of one colour and returns its path. The name holds only the width, so a
    // second call with the same width replaces the first file: 60x40 in red and then in green both
    // go to p60.png.
    std::wstring Png(int width, int height, uint32_t argb) {
        osui::gfx::Bitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, osui::gfx::Color(argb));
        const fs::path path = dir_.path() / ("p" + std::to_string(width) + ".png");
        EXPECT_EQ(bitmap.Save(path.wstring().c_str(), &osui::gfx::EncoderPng()), osui::gfx::Ok);
        return path.wstring();
    }

    HMODULE module_ = nullptr;
    CreateClassInstanceFn factory_ = nullptr;
    IPDFExporterS* exporter_ = nullptr;
    IPDFImporterS* importer_ = nullptr;
    wbtesting::TempDir dir_;
};

}  // namespace

TEST_F(PdfConverters, PagesWrittenAreThePagesRead) {
    EXPECT_EQ(exporter_->IsOpen(), 1) << "even before Open";
    const fs::path pdf = dir_.path() / "out.pdf";
    ASSERT_EQ(exporter_->Open(W(pdf).c_str()), 0);
    // The pages differ in shape and colour, so swapped pages or swapped sides would show.
    const struct {
        int width, height;
        uint32_t colour;
    } pages[] = {{400, 300, 0xFF0000FFu}, {200, 500, 0xFFFF0000u}};
    for (const auto& page : pages) {
        ASSERT_EQ(exporter_->BeginPage(page.width, page.height, 0), 0);
        ASSERT_EQ(exporter_->AddImage(Png(page.width, page.height, page.colour).c_str()), 0);
        ASSERT_EQ(exporter_->EndPage(), 0);
    }
    EXPECT_FALSE(fs::exists(pdf)) << "complete only after Close";
    ASSERT_EQ(exporter_->Close(), 0);
    ASSERT_TRUE(fs::exists(pdf));

    int32_t count = 0;
    ASSERT_EQ(importer_->GetPageCount(&count, W(pdf).c_str(), W(pdf).c_str()), 0);
    EXPECT_EQ(count, 2);
    // Both values go in and come back: 768 high at 400:300 gives 768 * 400 / 300 = 1024 wide.
    int32_t width = 1024, height = 768;
    ASSERT_EQ(importer_->Open(1, &width, &height, W(pdf).c_str(), 0), 0);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(width, 1024) << "the first page's 4:3 at the given height";
    for (int32_t n = 1; n <= 2; ++n) {
        const fs::path picture = dir_.path() / ("page" + std::to_string(n) + ".png");
        // At 72 by 72 one page unit becomes one pixel, so the 400x300 page must come back as a
        // 400x300 picture.
        ASSERT_EQ(importer_->RenderPage(n, W(pdf).c_str(), W(picture).c_str(), 72, 72, 0), 0);
        std::unique_ptr<osui::gfx::Bitmap> bitmap(osui::gfx::Bitmap::FromFile(W(picture).c_str()));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(int(bitmap->GetWidth()), pages[n - 1].width);
        EXPECT_EQ(int(bitmap->GetHeight()), pages[n - 1].height);
        osui::gfx::Color colour{};
        bitmap->GetPixel(pages[n - 1].width / 2, pages[n - 1].height / 2, &colour);
        // The OR sets alpha to full, so only red, green and blue are compared.
        EXPECT_EQ(colour.Argb | 0xFF000000u, pages[n - 1].colour) << n;
    }
    // Page numbers start at 1; with two pages both 3 and 0 are refused.
    EXPECT_EQ(importer_->RenderPage(3, W(pdf).c_str(), W(dir_.path() / "x.png").c_str(), 72, 72, 0), 1);
    EXPECT_EQ(importer_->RenderPage(0, W(pdf).c_str(), W(dir_.path() / "x.png").c_str(), 72, 72, 0), 1);
}

TEST_F(PdfConverters, PagesAskedOutOfOrderComeRightAndNothingIsLeftBeside) {
    const fs::path pdf = dir_.path() / "five.pdf";
    ASSERT_EQ(exporter_->Open(W(pdf).c_str()), 0);
    // Each page has its own colour, so a picture of the wrong page cannot pass.
    const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu};
    for (uint32_t colour : colours) {
        ASSERT_EQ(exporter_->BeginPage(60, 40, 0), 0);
        // Each round overwrites p60.png, so the right colours below also show that a page does not
        // depend on its picture file staying unchanged after EndPage.
        ASSERT_EQ(exporter_->AddImage(Png(60, 40, colour).c_str()), 0);
        ASSERT_EQ(exporter_->EndPage(), 0);
    }
    ASSERT_EQ(exporter_->Close(), 0);
    // A directory of its own keeps the PDF and the source picture out of the count below.
    const fs::path pictures = dir_.path() / "pictures";
    fs::create_directory(pictures);
    // In order (the pages after each one rendered meanwhile), then back, then forward again.
    for (int32_t n : {1, 2, 3, 1, 5, 4}) {
        // Page 1 is asked for twice under one name, so six calls leave five files.
        const fs::path picture = pictures / ("page" + std::to_string(n) + ".png");
        ASSERT_EQ(importer_->RenderPage(n, W(pdf).c_str(), W(picture).c_str(), 72, 72, 0), 0) << n;
        std::unique_ptr<osui::gfx::Bitmap> bitmap(osui::gfx::Bitmap::FromFile(W(picture).c_str()));
        ASSERT_TRUE(bitmap);
        osui::gfx::Color colour{};
        bitmap->GetPixel(30, 20, &colour);
        EXPECT_EQ(colour.Argb | 0xFF000000u, colours[n - 1]) << n;
    }
    // Released before counting, so that files still there once the importer is let go are found.
    // The null keeps TearDown from releasing it again.
    importer_->Release();
    importer_ = nullptr;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(pictures)) {
        ++files;
        // rfind from position 0 matches only at the start, so 0 means the name begins with "page".
        EXPECT_EQ(entry.path().filename().string().rfind("page", 0), 0u) << entry.path();
    }
    EXPECT_EQ(files, 5u) << "only the pictures asked for";
}

TEST_F(PdfConverters, ExporterResultsAndErrors) {
    testing::internal::CaptureStderr();
    // The parent directory does not exist, so the file cannot be created.
    EXPECT_EQ(exporter_->Open(W(dir_.path() / "missing" / "out.pdf").c_str()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a file that cannot be made is no error message";
    EXPECT_EQ(exporter_->Close(), 0) << "nothing open: nothing to close";

    const fs::path pdf = dir_.path() / "out.pdf";
    // The temporary stream closes at the end of this statement, before Open. The header check at
    // the end shows that the old content was replaced.
    std::ofstream(pdf) << "old";
    ASSERT_EQ(exporter_->Open(W(pdf).c_str()), 0);
    testing::internal::CaptureStderr();
    // A refused page leaves the document open: the 100x100 page below still succeeds.
    EXPECT_EQ(exporter_->BeginPage(0, 100, 0), -1);
    EXPECT_EQ(exporter_->BeginPage(100, 20000, 0), -1);
    EXPECT_EQ(exporter_->EndPage(), -1) << "no page begun";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("错误信息："), std::string::npos);
    ASSERT_EQ(exporter_->BeginPage(100, 100, 0), 0);
    EXPECT_EQ(exporter_->AddImage(W(dir_.path() / "none.png").c_str()), 0) << "a missing picture leaves the page empty";
    ASSERT_EQ(exporter_->EndPage(), 0);
    ASSERT_EQ(exporter_->Close(), 0);
    std::ifstream in(pdf, std::ios::binary);
    // Sized beforehand because read fills existing characters; a shorter file would leave zeros
    // and fail the comparison.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

TEST_F(PdfConverters, ImporterRefusesWhatIsNoReadablePdf) {
    const fs::path bad = dir_.path() / "bad.pdf";
    // The header is right but no objects follow, so looking at the first bytes alone would not be
    // enough to refuse it.
    std::ofstream(bad) << "%PDF-1.4\nnothing more";
    // Starts at 7 to show that a failed call sets the count to 0 and does not leave it untouched.
    int32_t count = 7;
    EXPECT_EQ(importer_->GetPageCount(&count, W(bad).c_str(), nullptr), 1);
    EXPECT_EQ(count, 0);
    int32_t width = 1024, height = 768;
    EXPECT_EQ(importer_->Open(1, &width, &height, W(bad).c_str(), 0), 1);
    EXPECT_EQ(importer_->Open(1, &width, &height, W(dir_.path() / "none.pdf").c_str(), 0), 1);
    EXPECT_EQ(importer_->RenderPage(1, W(bad).c_str(), W(dir_.path() / "x.png").c_str(), 72, 72, 0), 1);
}
