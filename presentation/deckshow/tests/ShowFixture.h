/*
 * Builds small decks and runs them through the real facade, so that a test can click, draw and
 * look at pixels. Start writes a deck to the temporary folder, gives the facade its path and the
 * host window, and runs the show; after that View gives the running show through the current
 * context. ClickButton sends a click to the middle of a button and waits until the queue is empty,
 * so its effects can be checked at once. What reached the host is counted by HostCommands.
 * TearDown releases the bars and the presentation before the host window.
 */
#pragma once
// The fixture of the slide-show tests: the window test kit on a 1366 x 768 screen with the picture pack
// and English texts, the host's main window, and decks made in code with one background colour a slide.
#include <filesystem>
#include <string>
#include <vector>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "deckshow/ControlBar.h"
#include "deckshow/PPTShowInterface.h"
#include "deckshow/ShowContext.h"
#include "decktest/PptxBuilder.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace deckshow_test {

// The same strings go into the deck and, through Argb, into the expected pixels. Slide n uses
// entry n - 1.
inline const std::vector<std::string> kSlideColours = {"C00000", "00B050", "0070C0", "7030A0", "FFC000"};

// When kiosk and browse are both set, WriteDeck takes kiosk; with neither it writes a presenter
// show.
struct DeckShape {
    int slides = 3;
    bool loop = false;
    bool kiosk = false;
    bool browse = false;  // the "window" show type
};

inline std::string Background(const std::string& rgb) {
    return "<p:bg><p:bgPr><a:solidFill><a:srgbClr val=\"" + rgb + "\"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>";
}

// The text is read as hexadecimal and made opaque: "C00000" gives 0xFFC00000. Text that does not
// begin with a number makes std::stoul throw.
inline uint32_t Argb(const std::string& rgb) {
    return 0xFF000000u | static_cast<uint32_t>(std::stoul(rgb, nullptr, 16));
}

inline bool WriteDeck(const std::filesystem::path& file, const DeckShape& shape) {
    decktest::PptxBuilder deck;
    for (int k = 0; k < shape.slides; ++k)
        deck.AddSlide({decktest::Rect(2, 100, 100, 200, 120, "ellipse", "FFFFFF", ""),
                       Background(kSlideColours[k % kSlideColours.size()])});
    std::string show = "<p:showPr" + std::string(shape.loop ? " loop=\"1\"" : "") + ">" +
                       (shape.kiosk ? "<p:kiosk/>" : shape.browse ? "<p:browse/>" : "<p:present/>") + "</p:showPr>";
    deck.Part("ppt/presProps.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><p:presentationPr "
              "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
              "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">" + show + "</p:presentationPr>");
    return deck.Write(file.string());
}

class ShowTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(1366, 768);
        // A failed ASSERT here ends SetUp before the host window is made, and GoogleTest then
        // skips the test body but still runs TearDown.
        ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
        // 1033 is the Windows language id of US English.
        ReInitTextModule(1033);
        host = std::make_unique<wbtesting::TestHostWindow>();
        deckFile = temp / "lesson.pptx";
    }
    void TearDown() override {
        show.DeletePPTMenu();
        show.DeletePPTObject();
        // Messages posted by the releases are handled while the host window still exists to
        // receive them.
        RunUntilIdle();
        host.reset();
        artbank::EndPictureModule();
        UiTest::TearDown();
    }

    // Starts the show on a deck of that shape; false when it did not start.
    bool Start(const DeckShape& deck = {}) {
        if (!WriteDeck(deckFile, deck)) return false;
        show.m_strPath = os::FromUtf8(deckFile.string());
        show.m_nVersion = 16;
        // The facade's field is an int, so the handle is narrowed to fit it.
        show.m_hHostWnd = static_cast<int>(reinterpret_cast<intptr_t>(host->hwnd()));
        const int started = show.RunPPTShow();
        RunUntilIdle();
        return started == 1;
    }

    deckshow::SlideShowView* View() const {
        // The context is looked up on each call, so the answer is null once the presentation is
        // released; keep no copy of the pointer beyond that.
        deckshow::SlideShowContext* context = deckshow::CurrentContext();
        return context ? context->showWindow : nullptr;
    }

    POINT ButtonCentre(CPPTMenu* bar, int id) const {
        RECT r{};
        GetWindowRect(bar->Button(id)->m_hWnd, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void ClickButton(CPPTMenu* bar, int id) {
        wbtesting::Input::Click(ButtonCentre(bar, id));
        RunUntilIdle();
    }

    // Counts the host's messages with this code since the host window was made; nothing resets the
    // count within a test.
    size_t HostCommands(WPARAM code) const {
        size_t n = 0;
        for (const wbtesting::Message& m : host->Received(WM_HOST_COMMAND)) n += m.wParam == code;
        return n;
    }

    // Members are destroyed in reverse order, so the folder outlives the facade and the host
    // window.
    wbtesting::TempDir temp;
    std::filesystem::path deckFile;
    std::unique_ptr<wbtesting::TestHostWindow> host;
    CPPTShowInterface show;
};

}  // namespace deckshow_test
