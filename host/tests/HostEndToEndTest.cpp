// The reference host driven as a person would, offscreen: draw, save, start it again, open, and compare
// the two screenshots by region.
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "deckmodel/Deck.h"
#include "decktest/PptxBuilder.h"
#include "groundwork/Zip.h"
#include "oscore/KnownFolders.h"
#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osui/Pdf.h"
#include "osui/GfxImage.h"
#include "wbtesting/Clips.h"
#include "wbtesting/PeerProcess.h"
#include "wbtesting/TempDir.h"
#include "HostScreens.h"
#include "SavedObjects.h"

namespace {

const char kStroke[] =
    "pen normalpen\ncolour ff0000\nwidth 6\n"
    "down 200 200\nmove 300 250\nmove 400 300\nmove 500 275\nmove 600 250\nup 600 250\n";

TEST(Host, AStrokeDrawnAndSavedLooksTheSameAfterARestartAndOpen) {
    wbtesting::TempDir temp;
    const std::string document = (temp / "board.wbd").string();
    const std::string drawn = (temp / "drawn.png").string(), opened = (temp / "opened.png").string();
    ASSERT_EQ(RunHost({}, std::string(kStroke) + "save " + document + "\nscreenshot " + drawn + "\nquit\n",
                      temp / "draw.txt"),
              0u);
    ASSERT_EQ(RunHost({}, "new\nopen " + document + "\nscreenshot " + opened + "\n", temp / "open.txt"), 0u);

    const Picture before = Load(drawn), after = Load(opened);
    ASSERT_GT(before.width, 0u);
    ASSERT_EQ(before.width, after.width);
    ASSERT_EQ(before.height, after.height);
    const Region stroke{190, 190, 610, 310}, blank{800, 400, 1300, 700};
    EXPECT_GT(Inked(before, stroke), 500u) << "the stroke is painted";
    EXPECT_EQ(Inked(after, stroke), Inked(before, stroke)) << "the opened stroke covers the same pixels";
    EXPECT_EQ(after.At(400, 300), before.At(400, 300));
    EXPECT_EQ(Inked(before, blank), 0u);
    EXPECT_EQ(Inked(after, blank), 0u);
}

// The selection belongs to the page left: a new or opened document comes up without it, and the
// opened one holds what was saved.
TEST(Host, ADocumentIsOpenedOrStartedWhileAnObjectIsSelected) {
    wbtesting::TempDir temp;
    const std::string document = (temp / "board.wbd").string();
    const std::string saved = (temp / "saved.png").string(), opened = (temp / "opened.png").string();
    const std::string selectStroke = "select\ndown 400 300\nup 400 300\n";
    ASSERT_EQ(RunHost({}, std::string(kStroke) + "save " + document + "\nscreenshot " + saved + "\n", temp / "save.txt"), 0u);
    for (const std::string& leave : {std::string("new\n"), "open " + document + "\n"}) {
        SCOPED_TRACE(leave);
        ASSERT_EQ(RunHost({}, "open " + document + "\n" + selectStroke + leave + "screenshot " + opened + "\n",
                          temp / "leave.txt"),
                  0u);
        const Picture after = Load(opened), before = Load(saved);
        const Region stroke{190, 190, 610, 310};
        EXPECT_EQ(Inked(after, stroke), leave == "new\n" ? 0u : Inked(before, stroke)) << "no selection frame left";
    }
}

TEST(Host, UndoLeavesTheBoardBlankAndRedoBringsTheStrokeBack) {
    wbtesting::TempDir temp;
    const std::string undone = (temp / "undone.png").string(), redone = (temp / "redone.png").string();
    ASSERT_EQ(
        RunHost({},
                std::string(kStroke) + "undo\nscreenshot " + undone + "\nredo\nscreenshot " + redone + "\n",
                temp / "undo.txt"),
        0u);
    EXPECT_EQ(Inked(Load(undone), Region{0, 0, 1366, 768}), 0u);
    EXPECT_GT(Inked(Load(redone), Region{190, 190, 610, 310}), 500u);
}

TEST(Host, PagesTurnAndEachKeepsItsOwnStrokes) {
    wbtesting::TempDir temp;
    const std::string second = (temp / "second.png").string(), first = (temp / "first.png").string();
    ASSERT_EQ(RunHost({},
                      std::string(kStroke) + "newpage\nscreenshot " + second + "\nprevpage\nscreenshot " +
                          first + "\nprevpage\n",
                      temp / "pages.txt"),
              1u)
        << "turning back past the first page fails";
    EXPECT_EQ(Inked(Load(second), Region{0, 0, 1366, 768}), 0u);
    EXPECT_GT(Inked(Load(first), Region{190, 190, 610, 310}), 500u);
}

// Every entry of the pen and shape menus, chosen through the menus themselves, draws its own kind.
TEST(Host, EachPenAndShapeMenuEntryDrawsItsKind) {
    const struct {
        const char* entry;
        const char* kind;
    } entries[] = {
        {"Pens/Pen", "normalpen"},         {"Pens/Highlighter", "transpen"}, {"Pens/Flat pen", "flatpen"},
        {"Pens/Brush pen", "brushpen"},    {"Shapes/Line", "beeline"},       {"Shapes/Arrow", "beeline"},
        {"Shapes/Rectangle", "rectangle"}, {"Shapes/Ellipse", "ellipse"},    {"Shapes/Triangle", "triangle"}};
    wbtesting::TempDir temp;
    const std::filesystem::path document = temp / "kinds.wbd", picture = temp / "kinds.png";
    std::string script = "colour 0000ff\nwidth 5\n";
    for (size_t i = 0; i < std::size(entries); ++i) {
        const int top = 30 + int(i) * 80;
        script += std::string("menu ") + entries[i].entry + "\ndown 100 " + std::to_string(top) +
                  "\nmove 300 " + std::to_string(top + 30) + "\nmove 500 " + std::to_string(top + 50) +
                  "\nup 600 " + std::to_string(top + 60) + "\n";
    }
    script += "save " + document.string() + "\nscreenshot " + picture.string() + "\n";
    ASSERT_EQ(RunHost({}, script, temp / "kinds.txt"), 0u);

    const Picture board = Load(picture);
    const std::vector<std::string> saved = SavedObjects(document, temp / "unpacked");
    ASSERT_EQ(saved.size(), std::size(entries));
    for (size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(entries[i].entry);
        const UINT top = 30 + UINT(i) * 80;
        EXPECT_GT(Inked(board, Region{90, top - 5, 610, top + 70}), 200u) << "the stroke is painted";
        EXPECT_NE(saved[i].find(std::string("class=\"") + entries[i].kind + "\""), std::string::npos)
            << saved[i];
    }
    EXPECT_NE(saved[5].find("marker-end"), std::string::npos) << "the arrow ends in an arrow";
    EXPECT_EQ(saved[4].find("marker-end"), std::string::npos) << "the line before it does not";
    EXPECT_EQ(saved[6].find("marker-end"), std::string::npos) << "nor the shape after it";
}

TEST(Host, APageThatCannotBeReadIsNamedAndTheOthersOpen) {
    wbtesting::TempDir temp;
    const std::filesystem::path document = temp / "two.wbd", unpacked = temp / "unpacked";
    ASSERT_EQ(RunHost({}, std::string(kStroke) + "newpage\n" + kStroke + "save " + document.string() + "\n",
                      temp / "draw.txt"),
              0u);
    ASSERT_EQ(KxZipExtract(os::FromUtf8(document.string()).c_str(), os::FromUtf8(unpacked.string()).c_str()),
              1);
    std::ofstream(unpacked / "page1.svg", std::ios::trunc) << "<svg width=\"13";  // cut short
    const std::filesystem::path damaged = temp / "damaged.wbd";
    ASSERT_EQ(
        KxZipCompress(os::FromUtf8(unpacked.string()).c_str(), os::FromUtf8(damaged.string()).c_str(), true),
        1);

    const std::filesystem::path first = temp / "first.png", errors = temp / "errors.txt";
    ASSERT_EQ(RunHostTellingErrors("open " + damaged.string() + "\nscreenshot " + first.string() + "\n",
                                   temp / "open.txt", errors),
              0);
    std::ifstream in(errors);
    const std::string told((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(told.find("Page 2 could not be read"), std::string::npos) << told;
    EXPECT_GT(Inked(Load(first), Region{190, 190, 610, 310}), 500u) << "the first page opens as it was";
}

// A drawing board the plug-in cannot read, opened from the menu: the plug-in names it with the reason and
// opens a new board; the host adds no second, vaguer box.
TEST(Host, ADrawingBoardThatCannotBeReadIsToldOnceWithItsReason) {
    wbtesting::TempDir temp;
    const std::filesystem::path board = temp / "cut.zqm", errors = temp / "errors.txt";
    std::ofstream(board) << "not a board";
    // The menu word fails on the box, as any script meets one; what was asked is on stderr.
    EXPECT_EQ(RunHostTellingErrors("answer file " + board.string() + "\nmenu Open drawing board…\n",
                                   temp / "open.txt", errors),
              1);
    std::ifstream in(errors);
    const std::string told((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(told.find("a box asked: The drawing board \"" + board.string() + "\" could not be read: "),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("The drawing board could not be opened."), std::string::npos) << told;
}

// A deck with a slide that cannot be read: the importer's box telling so is answered, not waited on, and
// its text goes to stderr; the readable slides become the pages.
TEST(Host, AnImportersBoxInAScriptIsAnsweredAndItsTextWrittenToStderr) {
    wbtesting::TempDir temp;
    decktest::PptxBuilder deck;
    for (const char* colour : {"FF0000", "00FF00", "0000FF"})
        deck.AddSlide({decktest::Rect(2, 100, 200, 300, 200, "rect", colour, "")});
    deck.Part("ppt/slides/slide2.xml", "<?xml version=\"1.0\"?><!DOCTYPE sld [<!ENTITY e \"x\">]><p:sld/>");
    const std::filesystem::path file = temp / "damaged.pptx", errors = temp / "errors.txt";
    const std::filesystem::path second = temp / "second.png";
    ASSERT_TRUE(deck.Write(file.string()));
    ASSERT_EQ(RunHostTellingErrors("import " + file.string() +
                                       "\nasked These slides could not be read and were left out: 2\nnextpage\n"
                                       "screenshot " + second.string() + "\n",
                                   temp / "import.txt", errors),
              0);
    std::ifstream in(errors);
    const std::string told((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(told.find("These slides could not be read and were left out: 2"), std::string::npos) << told;
    const Picture page = Load(second);
    EXPECT_GT(size_t(std::count(page.argb.begin(), page.argb.end(), 0xFF0000FFu)), 10000u)
        << "the third slide is the second page";
}

TEST(Host, AFailingOrUnknownLineStopsTheScriptWithAnError) {
    wbtesting::TempDir temp;
    const std::vector<std::string> lines{"shape nosuchshape",
                                         "pen",
                                         "down 1",
                                         "colour red",
                                         "open " + (temp / "none.wbd").string(),
                                         "jump 1 2",
                                         "menu Pens/Crayon",
                                         "menu Shapes"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(RunHost({}, line + "\n", temp / "bad.txt"), 1u);
    }
}

TEST(Host, WithoutADisplayItSaysSoAndStops) {
    // The child inherits the environment; a display-less run is the test machine's normal case.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    auto host = os::StartProcess(os::ProgramFolder() + "/whiteboard", std::vector<std::string>{});
    ASSERT_TRUE(host);
    ASSERT_EQ(os::WaitForSingleObject(*host, kRunLimitMs), os::kWaitObject0);
    EXPECT_EQ(host->ExitCode(), 3u);
}

}  // namespace

namespace {

// With the demo class in the database, a teacher logs in from the host and out again.
TEST(Host, ATeacherLogsInAndOutThroughTheResponseMenu) {
    wbtesting::TempDir temp;
    auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*demo, kRunLimitMs), os::kWaitObject0);
    ASSERT_EQ(demo->ExitCode(), 0u);
    EXPECT_EQ(RunHost({}, "response login\nresponse stop\nresponse logout\nquit\n", temp / "login.txt"), 0u);
    // Logging out twice fails: nobody is logged in.
    EXPECT_EQ(RunHost({}, "response login\nresponse logout\nresponse logout\n", temp / "twice.txt"), 1u);
}


// The word fails unless the picture also lands on the board's page (the page's object count grows); the
// page then shows it.
TEST(Host, TheCaptureWordCapturesARegionLikeAPerson) {
    wbtesting::TempDir temp;
    const std::string picture = (temp / "region.png").string();
    const std::string before = (temp / "before.png").string(), after = (temp / "after.png").string();
    ASSERT_EQ(RunHost({}, "pen normalpen\ncolour ff0000\nwidth 6\ndown 120 120\nmove 280 230\nup 280 230\nscreenshot " + before +
                              "\ncapture 100 100 300 250 " + picture + "\nscreenshot " + after + "\nquit\n",
                      temp / "capture.txt"),
              0u);
    std::unique_ptr<osui::gfx::Bitmap> was(osui::gfx::Bitmap::FromFile(os::FromUtf8(before).c_str()));
    std::unique_ptr<osui::gfx::Bitmap> is(osui::gfx::Bitmap::FromFile(os::FromUtf8(after).c_str()));
    ASSERT_TRUE(was && is);
    int changed = 0;
    for (unsigned y = 0; y < is->GetHeight(); y += 4)
        for (unsigned x = 0; x < is->GetWidth(); x += 4) {
            osui::gfx::Color a, b;
            was->GetPixel(int(x), int(y), &a);
            is->GetPixel(int(x), int(y), &b);
            changed += a.Argb != b.Argb;
        }
    EXPECT_GT(changed, 20) << "the captured picture shows on the page";
    std::unique_ptr<osui::gfx::Bitmap> shot(osui::gfx::Bitmap::FromFile(os::FromUtf8(picture).c_str()));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), 196u);  // the first move puts the corner 4 pixels in
    EXPECT_EQ(shot->GetHeight(), 146u);
}

TEST(Host, TheTranslateWordLooksTheTextUpAtTheService) {
    wbtesting::TempDir temp;
    std::filesystem::create_directories(temp / "api");
    std::ofstream(temp / "api" / "dictionary.php")
        << R"({"word_name":"go","symbols":[{"ph_en":"g@U","parts":[{"part":"v.","means":["walk"]}]}]})";
    // Python's plain file server on loopback answers every query with that file.
    nettest::PeerProcess peer({"/usr/bin/python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                               "--directory", temp.str()},
                              (temp / "peer.err").string());
    const std::string line = peer.ReadLine();
    const std::smatch port = [&] {
        std::smatch m;
        std::regex_search(line, m, std::regex("port ([0-9]+)"));
        return m;
    }();
    ASSERT_EQ(port.size(), 2u) << line;
    const std::string settings = os::SuiteFolder(os::KnownFolder::Config) + "/translator.ini";
    {
        std::ofstream out(settings);
        out << "[Translator]\nDictionaryEndpoint=http://127.0.0.1:" << port[1] << "/api/dictionary.php?\n"
            << "DictionaryKey=TESTKEY\nAllowPlainHttp=1\n";
    }
    chmod(settings.c_str(), 0600);
    const auto errors = temp / "errors.txt";
    EXPECT_EQ(RunHostTellingErrors("translate go\nquit\n", temp / "translate.txt", errors), 0);
    std::ifstream in(errors);
    const std::string told((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(told.find("whiteboard: translation: go[g@U] | v. walk; "), std::string::npos) << told;
    std::remove(settings.c_str());
    peer.Terminate();  // the file server does not end with its input
}

// The demo class votes on keypads 1 to 5: a changed vote moves, a repeat and an unknown keypad count
// nowhere; closing the result ends the vote.
TEST(Host, AClassVotesWithKeypadsAndTheBarsFollow) {
    wbtesting::TempDir temp;
    auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*demo, kRunLimitMs), os::kWaitObject0);
    const std::string vote =
        "response login\nmenu Response/Vote…\nresponse vote open Ann Bo Cy\n"
        "response say answer 1 1\nresponse say answer 2 3\nresponse say answer 3 3\n"
        "response vote bars 1 0 2\n"
        "response say answer 2 1\nresponse say answer 1 1\nresponse say answer 99 2\n"
        "response vote bars 2 0 1\n"
        "response vote close\nresponse logout\nquit\n";
    EXPECT_EQ(RunHost({}, vote, temp / "vote.txt"), 0u);
    // Bars the keypads did not give fail the script.
    const std::string wrong = "response login\nresponse vote open Ann Bo\nresponse vote bars 1 0\n";
    EXPECT_EQ(RunHost({}, wrong, temp / "no.txt"), 1u);
}

// Three of the demo class raise hands, one twice, and a keypad nobody has: two rows; confirming closes.
TEST(Host, HandsRaisedOnKeypadsAreListedTwoToARow) {
    wbtesting::TempDir temp;
    auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*demo, kRunLimitMs), os::kWaitObject0);
    const std::string hands =
        "response login\nmenu Response/Hand-up…\nresponse say answer 4 1\nresponse say answer 2 1\n"
        "response say answer 4 1\nresponse say answer 77 1\nresponse say answer 5 1\nresponse handup rows 2\n"
        "response handup close\nresponse logout\nquit\n";
    EXPECT_EQ(RunHost({}, hands, temp / "hands.txt"), 0u);
    const std::string one =
        "response login\nmenu Response/Hand-up…\nresponse say answer 4 1\nresponse handup rows 2\n";
    EXPECT_EQ(RunHost({}, one, temp / "one.txt"), 1u);
}

// The demo class is seated in row 1: two of them press keys (one twice) and a keypad nobody has;
// two are present, and closing ends the roll call.
// The suite's data folder (the response database with it) inside a test's folder while it lives, for
// the host and the programs it starts.
class OwnDataFolder {
public:
    explicit OwnDataFolder(const std::filesystem::path& folder) {
        if (const char* was = std::getenv("XDG_DATA_HOME")) previous_ = was;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~OwnDataFolder() {
        if (previous_)
            setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<std::string> previous_;
};

TEST(Host, ARollCallMarksThoseWhoPressAKey) {
    wbtesting::TempDir temp;
    OwnDataFolder data(temp / "data");
    auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*demo, kRunLimitMs), os::kWaitObject0);
    const std::string call =
        "response login\nmenu Response/Roll call…\nresponse say answer 2 1\nresponse say answer 4 1\n"
        "response say answer 2 1\nresponse say answer 77 1\nresponse rollcall present 2\n"
        "response rollcall close\nresponse logout\nquit\n";
    EXPECT_EQ(RunHost({}, call, temp / "call.txt"), 0u);
    const std::string wrong = "response login\nresponse rollcall open\nresponse say answer 2 1\nresponse rollcall present 3\n";
    EXPECT_EQ(RunHost({}, wrong, temp / "wrong.txt"), 1u);
}

// A question icon on the board, selected with a click and answered on three keypads: two right, one
// wrong; stopping lists the two who did not answer, and OK saves the results.
TEST(Host, AQuestionOnTheBoardIsAnsweredOnKeypads) {
    wbtesting::TempDir temp;
    OwnDataFolder data(temp / "data");
    auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*demo, kRunLimitMs), os::kWaitObject0);
    const std::string question =
        "irstest 200 200 96 96 Q1 60 ab\nselect\ndown 250 250\nup 250 250\n"
        "response login\nmenu Response/Answer the selected question…\nresponse answer start\n";
    const std::string answers =
        "response say answer 1 1 2\nresponse say answer 2 1 3\nresponse say answer 3 1 2\n"
        "response answer rows 3\nresponse answer right 2\nresponse answer stop\nresponse answer rows 5\n"
        "response answer ok\nresponse logout\nquit\n";
    EXPECT_EQ(RunHost({}, question + answers, temp / "answer.txt"), 0u);
    const std::string wrong = question + "response say answer 1 1 3\nresponse answer right 1\n";
    EXPECT_EQ(RunHost({}, wrong, temp / "wrong.txt"), 1u);
    // Without a selected question there is nothing to answer.
    EXPECT_EQ(RunHost({}, "response login\nresponse answer bind\n", temp / "none.txt"), 1u);
}

// The demo class's records of today: the statistics from the Response menu count four present and one
// absent over all courses, and one right and one wrong answer; closing tells the host.
TEST(Host, ATeacherQueriesTheClassStatisticsFromTheResponseMenu) {
    wbtesting::TempDir temp;
    OwnDataFolder data(temp / "data");
    auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*demo, kRunLimitMs), os::kWaitObject0);
    const std::string statistics =
        "menu Response/Statistics…\nresponse statistics query\nresponse statistics slices 4 1\n"
        "response statistics answers\nresponse statistics slices 1 1\nresponse statistics close\nquit\n";
    EXPECT_EQ(RunHost({}, statistics, temp / "statistics.txt"), 0u);
    const std::string wrong = "menu Response/Statistics…\nresponse statistics query\nresponse statistics slices 5 0\n";
    EXPECT_EQ(RunHost({}, wrong, temp / "wrong.txt"), 1u);
}

}  // namespace

TEST(Host, AHandwrittenCandidateChosenBecomesATextObject) {
    if (!std::filesystem::exists("/usr/share/tegaki/models/zinnia/handwriting-zh_CN.model"))
        GTEST_SKIP() << "the handwriting model is not installed";
    wbtesting::TempDir temp;
    const std::filesystem::path document = temp / "written.wbd";
    ASSERT_EQ(RunHost({}, "handwriting on\nhandwriting result \xE5\x8D\x81 \xE5\x8D\x83\nhandwriting choose 2\nhandwriting off\nsave " +
                              document.string() + "\n",
                      temp / "write.txt"),
              0u);
    const std::vector<std::string> saved = SavedObjects(document, temp / "unpacked");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find("class=\"text\""), std::string::npos) << saved[0];
    std::ifstream page(temp / "unpacked" / "page0.svg");
    const std::string svg((std::istreambuf_iterator<char>(page)), {});
    EXPECT_NE(svg.find("#\xE5\x8D\x83#"), std::string::npos) << "the second candidate, 千";
    EXPECT_EQ(RunHost({}, "handwriting choose 1\n", temp / "nopanel.txt"), 1u) << "no panel without handwriting";
}

TEST(Host, BackgroundMusicFromTheMenuPlaysAListAndGoesOnToTheNextEntry) {
    wbtesting::TempDir temp;
    const auto first = wbtesting::MakeToneClip(temp / "first.wav", 1);
    const auto second = wbtesting::MakeToneClip(temp / "second.wav", 1);
    const std::string script = "menu Background music\nmusic clear\nmusic add " + first.string() +
                               "\nmusic add " + second.string() +
                               "\nmusic play\nmusic playing first.wav\nmusic next\nmusic playing second.wav\n"
                               "music next\nmusic playing first.wav\nmusic clear\nmusic close\nquit\n";
    EXPECT_EQ(RunHost({}, script, temp / "music.txt"), 0u);
    // Asking for an entry that does not play fails the script.
    EXPECT_EQ(RunHost({}, "music open\nmusic clear\nmusic playing second.wav\n", temp / "wrong.txt"), 1u);
}

TEST(Host, ALineDrawnAlongTheRulerIsSavedAndTheRulerReopens) {
    wbtesting::TempDir temp;
    const std::filesystem::path settings = os::ProgramFolder() + "/Ruler.ini";
    // The ruler at its default place: it draws along y 818, its scale below from y 819.
    std::filesystem::remove(settings);
    const std::filesystem::path document = temp / "ruler.wbd", drawn = temp / "drawn.png", opened = temp / "opened.png";
    ASSERT_EQ(RunHost({"--board"},
                      "shape rectangle\ntool 6\nscreen 3840 2160\ndrag 300 822 900 830\nmenu Tools/Protractor\n"
                      "stoptool 9\nsave " +
                          document.string() + "\nscreenshot " + drawn.string() + "\n",
                      temp / "draw.txt"),
              0u);
    const std::vector<std::string> saved = SavedObjects(document, temp / "unpacked");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find("class=\"beeline\""), std::string::npos) << saved[0];
    const Picture board = Load(drawn);
    EXPECT_EQ(board.width, 1920u);
    EXPECT_GT(Inked(board, Region{310, 814, 890, 823}), 500u) << "the line lies on the edge";
    EXPECT_EQ(Inked(board, Region{310, 824, 890, 900}), 0u) << "not where the pointer went";
    std::ifstream in(settings);
    const std::string stored((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(stored.find("width=751"), std::string::npos) << stored;

    ASSERT_EQ(RunHost({"--board"},
                      "open " + document.string() + "\nmenu Tools/Ruler\nstopall\nscreenshot " + opened.string() + "\n",
                      temp / "open.txt"),
              0u);
    EXPECT_GT(Inked(Load(opened), Region{310, 814, 890, 823}), 500u);
    std::filesystem::remove(settings);
}

namespace {

// Text typed into the editor over the board becomes a text object that is painted, saved, and painted
// the same after the document is opened again.
TEST(Host, TypedTextBecomesATextObjectThatSavesAndReopens) {
    wbtesting::TempDir temp;
    const std::filesystem::path document = temp / "text.wbd", typed = temp / "typed.png";
    const std::filesystem::path opened = temp / "opened.png";
    const std::string script =
        "text 200 150 Hello board\nsave " + document.string() + "\nscreenshot " + typed.string() + "\n";
    ASSERT_EQ(RunHost({}, script, temp / "type.txt"), 0u);
    const std::vector<std::string> saved = SavedObjects(document, temp / "unpacked");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find("class=\"text\""), std::string::npos) << saved[0];
    std::ifstream page(temp / "unpacked" / "page0.svg");
    const std::string svg((std::istreambuf_iterator<char>(page)), {});
    EXPECT_NE(svg.find("#Hello board#"), std::string::npos);
    EXPECT_NE(svg.find("rtf-text"), std::string::npos);
    const Picture first = Load(typed);
    EXPECT_GT(Inked(first, Region{195, 145, 500, 220}), 50u) << "the text is painted where it was typed";
    EXPECT_EQ(Inked(first, Region{0, 0, 190, 140}), 0u);

    ASSERT_EQ(RunHost({}, "open " + document.string() + "\nscreenshot " + opened.string() + "\n", temp / "open.txt"),
              0u);
    EXPECT_GT(Inked(Load(opened), Region{195, 145, 500, 220}), 50u);
}

// A hyperlink icon, a test icon and a callout with a sound added from the host; the callout's sound
// played and stopped; the object menu of a right-clicked object and a click on its buttons.
TEST(Host, IconsCalloutSoundAndTheObjectMenu) {
    wbtesting::TempDir temp;
    std::filesystem::create_directories(temp / "mediaboxmedia");
    const std::filesystem::path wav = temp / "mediaboxmedia" / "ding.wav";
    auto sox = os::StartProcess("sox", {"-n", "-r", "8000", "-c", "1", "-b", "16", wav.string(), "synth", "3", "sine",
                                        "440"});
    ASSERT_NE(sox, nullptr);
    os::WaitForSingleObject(*sox, kRunLimitMs);
    ASSERT_EQ(sox->ExitCode(), 0u);
    const std::filesystem::path document = temp / "icons.wbd", picture = temp / "icons.png";
    const std::string script = "link audio 100 100 96 144 " + wav.string() +
                               "\nirstest 300 100 96 96\n"
                               "callout 600 100 200 120 " +
                               wav.string() +
                               "\ncallout play\ncallout stop\n"
                               "objectmenu 148 150\nobjectmenu press 51002\nobjectmenu press 51004\n"
                               "objectmenu hide\nobjectmenu 348 150\nobjectmenu press 51005\n"
                               "save " +
                               document.string() + "\nscreenshot " + picture.string() + "\n";
    ASSERT_EQ(RunHost({}, script, temp / "icons.txt"), 0u);

    const Picture board = Load(picture);
    EXPECT_GT(Inked(board, Region{100, 100, 196, 196}), 1000u) << "the audio icon";
    EXPECT_GT(Inked(board, Region{100, 196, 196, 244}), 20u) << "its caption";
    EXPECT_LT(Inked(board, Region{300, 100, 396, 196}), 50u) << "the test icon was deleted from its menu";
    // The menu's Top brought the audio icon above the callout, its Delete took the test icon away.
    const std::vector<std::string> saved = SavedObjects(document, temp / "unpacked");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[0].find("class=\"shapehypelinks\""), std::string::npos) << saved[0];
    EXPECT_NE(saved[1].find("image-type=\"audio\""), std::string::npos) << saved[1];
    EXPECT_NE(saved[1].find("mediaboxmedia\\ding.wav"), std::string::npos) << saved[1];
}

// A person selects a stroke with a band in select mode, drags it, copies and pastes it, and undoes.
TEST(Host, SelectDragCopyPasteAndUndo) {
    wbtesting::TempDir temp;
    const std::filesystem::path pasted = temp / "pasted.png", undone = temp / "undone.png", document = temp / "e.wbd";
    const std::string script = std::string(kStroke) +
                               "select\ndown 80 80\nmove 300 200\nmove 700 400\nup 700 400\n"
                               "edit copy\nedit paste\nscreenshot " + pasted.string() +
                               "\nsave " + document.string() + "\nundo\nscreenshot " + undone.string() + "\n";
    ASSERT_EQ(RunHost({}, script, temp / "edit.txt"), 0u);
    EXPECT_EQ(SavedObjects(document, temp / "unpacked").size(), 2u) << "the stroke and its pasted copy";
    const Picture withCopy = Load(pasted), without = Load(undone);
    EXPECT_GT(Inked(withCopy, Region{150, 150, 700, 350}), Inked(without, Region{150, 150, 700, 350}))
        << "the copy lies 20 px right and down of the stroke, and undo takes it away";
}

// Every edit word a person can use on a selection, in the order a lesson might: each must be carried out.
TEST(Host, LockReorderDuplicateGroupAndDeleteInSelectMode) {
    wbtesting::TempDir temp;
    const std::filesystem::path document = temp / "edits.wbd";
    const std::string band = "down 80 80\nmove 300 200\nmove 760 420\nup 760 420\n";
    const std::string script = std::string(kStroke) + "select\n" + band +
                               "edit lock\nedit lock\nedit top\nedit bottom\nedit duplicate\n" + band +
                               "edit group\nedit ungroup\nedit deleteall\nundo\nsave " + document.string() + "\n";
    ASSERT_EQ(RunHost({}, script, temp / "edits.txt"), 0u);
    EXPECT_EQ(SavedObjects(document, temp / "unpacked").size(), 2u) << "the stroke and its duplicate, back after undo";
    EXPECT_EQ(RunHost({}, std::string(kStroke) + "select\nedit copy\n", temp / "none.txt"), 1u)
        << "copy without a selection fails";
}

// The drawing tools by their script word: the rectangle eraser takes the stroke away (undo brings it
// back), the smart pen makes a line, the hand moves it; an unknown tool fails the script.
TEST(Host, TheErasersTheSmartPenAndTheHandWorkFromTheScript) {
    wbtesting::TempDir temp;
    const std::filesystem::path erased = temp / "erased.wbd", undone = temp / "undone.wbd", drawn = temp / "drawn.wbd";
    const std::string rect = "use rect-eraser\ndown 150 150\nmove 400 250\nmove 650 350\nup 650 350\n";
    ASSERT_EQ(RunHost({}, std::string(kStroke) + rect + "save " + erased.string() + "\nundo\nsave " +
                              undone.string() + "\n",
                      temp / "erase.txt"),
              0u);
    EXPECT_EQ(SavedObjects(erased, temp / "e").size(), 0u) << "the stroke lay wholly inside";
    EXPECT_EQ(SavedObjects(undone, temp / "u").size(), 1u) << "and comes back with undo";
    const std::string smart = "use smartpen\ndown 200 400\nmove 300 420\nmove 400 440\nmove 500 460\nup 500 460\n";
    const std::string hand = "use hand\ndown 700 500\nmove 730 520\nmove 760 540\nup 760 540\n";
    ASSERT_EQ(RunHost({}, smart + hand + "use eraser\nsave " + drawn.string() + "\n", temp / "smart.txt"), 0u);
    const std::vector<std::string> saved = SavedObjects(drawn, temp / "d");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved.front().find("beeline"), std::string::npos) << saved.front();
    EXPECT_EQ(RunHost({}, "use magic\n", temp / "bad.txt"), 1u);
}

TEST(Host, ARightClickBesideEveryObjectShowsNoObjectMenu) {
    wbtesting::TempDir temp;
    EXPECT_EQ(RunHost({}, "irstest 300 100 96 96\nobjectmenu 900 600\n", temp / "none.txt"), 1u);
    EXPECT_EQ(RunHost({}, "irstest 300 100 96 96\nobjectmenu 348 150\nobjectmenu press 51010\n", temp / "nogroup.txt"),
              1u)
        << "a test icon's menu has no Group button";
}

}  // namespace
// The calculator, the clock and the banner open from the Tools menu (a missing entry fails the script),
// and choosing an open one closes it; clicks reach whatever window is under them.
TEST(Host, TheFloatingToolsOpenFromTheToolsMenu) {
    wbtesting::TempDir temp;
    EXPECT_EQ(RunHost({"--board"},
                      "menu Tools/Calculator\nmenu Tools/Clock\nmenu Tools/Scrolling banner\nclick 10 10\n"
                      "menu Tools/Clock\nmenu Tools/Calculator\nstopall\n",
                      temp / "floating.txt"),
              0u);
    EXPECT_EQ(RunHost({}, "click 10\n", temp / "bad.txt"), 1u) << "a click needs a point";
}

TEST(Host, AnImportedPresentationShowsItsSlidesAsPages) {
    wbtesting::TempDir temp;
    decktest::PptxBuilder deck;
    deck.AddSlide({decktest::Placeholder(2, "title", decktest::Para("Fractions")) +
                   decktest::Rect(3, 100, 200, 300, 200, "rect", "FF0000", "")})
        .AddSlide({decktest::Rect(2, 100, 200, 300, 200, "ellipse", "0000FF", "")});
    const std::filesystem::path file = temp / "lesson.pptx", first = temp / "first.png", second = temp / "second.png";
    ASSERT_TRUE(deck.Write(file.string()));
    ASSERT_EQ(RunHost({},
                      "import " + file.string() + "\nscreenshot " + first.string() + "\nnextpage\nscreenshot " +
                          second.string() + "\n",
                      temp / "import.txt"),
              0u);
    auto count = [](const Picture& picture, uint32_t argb) {
        return size_t(std::count(picture.argb.begin(), picture.argb.end(), argb));
    };
    const Picture one = Load(first), two = Load(second);
    EXPECT_GT(count(one, 0xFFFF0000u), 10000u) << "the first slide's red rectangle";
    EXPECT_EQ(count(one, 0xFF0000FFu), 0u);
    EXPECT_GT(count(two, 0xFF0000FFu), 10000u) << "the second slide's blue ellipse";
    EXPECT_GT(Inked(one, Region{0, 0, one.width, 200}), 100u) << "the title";
    EXPECT_EQ(RunHost({}, "import " + (temp / "none.pptx").string() + "\n", temp / "missing.txt"), 1u);
}

TEST(Host, ADocumentExportedAsPdfOpensAgainAsItsPages) {
    wbtesting::TempDir temp;
    const std::filesystem::path pdf = temp / "lesson.pdf", drawn = temp / "drawn.png", first = temp / "first.png",
                                second = temp / "second.png";
    ASSERT_EQ(RunHost({},
                      std::string(kStroke) + "screenshot " + drawn.string() + "\nnewpage\n" +
                          "down 200 600\nmove 400 600\nmove 600 600\nup 600 600\nexport " + pdf.string() + "\n",
                      temp / "export.txt"),
              0u);
    osui::PdfReader reader;
    ASSERT_EQ(reader.Open(pdf.wstring()), osui::PdfOpenResult::Ok);
    EXPECT_EQ(reader.PageCount(), 2);
    reader.Close();
    ASSERT_EQ(RunHost({},
                      "import " + pdf.string() + "\nscreenshot " + first.string() + "\nnextpage\nscreenshot " +
                          second.string() + "\n",
                      temp / "import.txt"),
              0u);
    const Picture before = Load(drawn), one = Load(first), two = Load(second);
    ASSERT_NEAR(double(one.width), double(before.width), 2.0);
    const Region stroke{190, 190, 610, 310}, line{190, 590, 610, 610}, blank{800, 400, 1300, 700};
    EXPECT_GT(Inked(one, stroke), Inked(before, stroke) / 2) << "the first page's stroke, from the PDF";
    EXPECT_EQ(Inked(one, blank), 0u);
    EXPECT_GT(Inked(two, line), 200u) << "the second page's line";
    EXPECT_EQ(Inked(two, stroke), 0u);
    EXPECT_EQ(RunHost({}, "export " + (temp / "missing" / "x.pdf").string() + "\n", temp / "bad.txt"), 1u);
}

// An SVG picture of another drawing program's making, its strokes set every way such files set them (a
// style attribute, a class of its style sheet, a group's attributes its children inherit, the current
// colour, a line without fill, a scaled group), put on a page, saved and opened again: the PDF and the
// presentation exported from it hold every stroke, as the board shows them.
TEST(Host, AnSvgPicturesStrokesSurviveTheExports) {
    wbtesting::TempDir temp;
    const std::filesystem::path svg = temp / "drawing.svg", document = temp / "drawing.wbd", pdf = temp / "drawing.pdf",
                                pptx = temp / "drawing.pptx";
    std::ofstream(svg) << R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300" viewBox="0 0 300 300" color="#ff00ff">
<defs><style type="text/css"><![CDATA[ .ring { fill: none; stroke: #0000ff; stroke-width: 10 } ]]></style></defs>
<rect x="10" y="10" width="130" height="130" style="fill:none;stroke:#ff0000;stroke-width:10"/>
<circle class="ring" cx="225" cy="75" r="60"/>
<g stroke="#00c000" stroke-width="10" fill="none"><path d="M20 170 L130 280 M130 170 L20 280"/></g>
<g transform="scale(10)"><line x1="16" y1="18" x2="29" y2="18" stroke="currentColor" stroke-width="1"/></g>
<polyline points="160,290 225,240 290,290" stroke="#000080" stroke-width="10" fill="none"/>
</svg>)svg";
    const std::string shown = (temp / "shown.png").string(), fromPdf = (temp / "pdf.png").string(),
                      fromPptx = (temp / "pptx.png").string();
    ASSERT_EQ(RunHost({}, "picture 400 350 " + svg.string() + "\nsave " + document.string() + "\n", temp / "make.txt"), 0u);
    ASSERT_EQ(RunHost({},
                      "open " + document.string() + "\nscreenshot " + shown + "\nexport " + pdf.string() + "\nexport " +
                          pptx.string() + "\n",
                      temp / "export.txt"),
              0u);
    ASSERT_EQ(RunHost({}, "import " + pdf.string() + "\nscreenshot " + fromPdf + "\n", temp / "pdf.txt"), 0u);
    ASSERT_EQ(RunHost({}, "import " + pptx.string() + "\nscreenshot " + fromPptx + "\n", temp / "pptx.txt"), 0u);

    auto near = [](const Picture& picture, uint32_t rgb) {
        size_t n = 0;
        for (uint32_t argb : picture.argb) {
            bool close = true;
            for (int shift : {16, 8, 0}) close = close && std::abs(int((argb >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) < 40;
            n += close;
        }
        return n;
    };
    const Picture board = Load(shown), first = Load(fromPdf), second = Load(fromPptx);
    for (uint32_t stroke : {0xFF0000u, 0x0000FFu, 0x00C000u, 0xFF00FFu, 0x000080u}) {
        SCOPED_TRACE(stroke);
        const size_t onBoard = near(board, stroke);
        EXPECT_GT(onBoard, 500u) << "the board shows the stroke";
        EXPECT_GT(near(first, stroke), onBoard * 2 / 3) << "the PDF's page";
        EXPECT_GT(near(second, stroke), onBoard * 2 / 3) << "the presentation's slide";
    }
}

// Two pages drawn on, exported as a presentation: two slides, the first page's stroke a curve where it
// was drawn; opened again, the presentation is two pages with that stroke.
TEST(Host, ADocumentExportedAsAPresentationOpensAgainAsItsSlides) {
    wbtesting::TempDir temp;
    const std::filesystem::path pptx = temp / "lesson.pptx", first = temp / "first.png";
    ASSERT_EQ(RunHost({}, std::string(kStroke) + "newpage\nexport " + pptx.string() + "\n", temp / "export.txt"), 0u);
    deck::Deck deck;
    ASSERT_EQ(deck::LoadDeckFile(pptx.string(), deck), deck::DeckError::None);
    ASSERT_EQ(deck.slides.size(), 2u);
    ASSERT_EQ(deck.slides[0].shapes.size(), 1u);
    EXPECT_EQ(deck.slides[0].shapes[0].type, deck::kFreeform) << "the stroke as a curve";
    EXPECT_TRUE(deck.slides[1].shapes.empty());
    ASSERT_EQ(RunHost({}, "import " + pptx.string() + "\nscreenshot " + first.string() + "\n", temp / "import.txt"), 0u);
    const Region stroke{190, 190, 610, 310}, blank{800, 400, 1300, 700};
    const Picture one = Load(first);
    EXPECT_GT(Inked(one, stroke), 200u) << "the stroke, from the presentation";
    EXPECT_EQ(Inked(one, blank), 0u);
    // A target that cannot be written fails the word at once: the exporter's box waits on no one.
    EXPECT_EQ(RunHost({}, "export " + (temp / "missing" / "x.pptx").string() + "\n", temp / "bad.txt"), 1u);
}

// A video put on the page plays into the view, is saved with its file, and plays again after the
// document is opened in a new run.
TEST(Host, AVideoOnThePagePlaysIsSavedAndPlaysAgainAfterOpening) {
    wbtesting::TempDir temp;
    const std::string clip = wbtesting::ClipPath(wbtesting::Clip::Mp4).string();
    const std::string document = (temp / "video.wbd").string();
    const std::string early = (temp / "early.png").string(), late = (temp / "late.png").string();
    ASSERT_EQ(RunHost({}, "media " + clip + "\nplaymedia\nvideoat 0.3\nscreenshot " + early + "\nsave " + document + "\n",
                      temp / "play.txt"),
              0u);
    const auto saved = SavedObjects(document, temp / "saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find("class=\"video\""), std::string::npos) << saved[0];
    EXPECT_NE(saved[0].find("xlink:href=\"avmedia"), std::string::npos) << saved[0];
    EXPECT_TRUE(std::filesystem::exists(temp / "saved" / "avmedia" / std::filesystem::path(clip).filename()))
        << "the film goes with the document";

    ASSERT_EQ(RunHost({}, "open " + document + "\nplaymedia\nvideoat 0.6\nscreenshot " + late + "\n", temp / "again.txt"),
              0u);
    const Picture first = Load(early), second = Load(late);
    ASSERT_EQ(first.width, second.width);
    const Region view{0, 0, first.width, first.height};
    EXPECT_GT(Inked(first, view), size_t(first.width) * first.height / 2) << "the frame fills the view";
    EXPECT_GT(Inked(second, view), size_t(second.width) * second.height / 2);
    // That it plays again after opening is what `videoat 0.6` answered (frame notices up to 0.6). The
    // picture shown can lag behind them on a loaded machine, so the two pictures are not compared.
}

TEST(Host, ASoundOnThePagePlaysAndMediaNeedsAFileAndAPage) {
    wbtesting::TempDir temp;
    const std::string sound = wbtesting::ClipPath(wbtesting::Clip::Wav).string();
    const std::string document = (temp / "sound.wbd").string();
    ASSERT_EQ(RunHost({}, "media " + sound + "\nplaymedia\nmenu Play media\nsave " + document + "\n", temp / "sound.txt"), 0u);
    const auto saved = SavedObjects(document, temp / "saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find("class=\"audio\""), std::string::npos) << saved[0];
    EXPECT_EQ(RunHost({}, "playmedia\n", temp / "none.txt"), 1u) << "a page without media";
    EXPECT_EQ(RunHost({}, "media " + (temp / "missing.mp4").string() + "\n", temp / "missing.txt"), 1u);
}

namespace {

// The simulated camera for the host started by the test (its setting is read from the environment).
struct SimulatedCamera {
    SimulatedCamera() { setenv("WB_CAMERA_SOURCE", "simulated", 1); }
    ~SimulatedCamera() { unsetenv("WB_CAMERA_SOURCE"); }
};

// The document camera put on the page from a script: the preview over the view, a photo and a 2-s
// recording, then the camera taken off the page again.
TEST(Host, TheDocumentCameraTakesAPhotoAndRecordsTwoSeconds) {
    SimulatedCamera simulated;
    wbtesting::TempDir temp;
    const auto photo = temp / "photo.bmp", film = temp / "film.wmv", shot = temp / "camera.png";
    ASSERT_EQ(RunHost({}, "camera\nphoto " + photo.string() + "\nrecord 2000 " + film.string() + "\nscreenshot " +
                              shot.string() + "\nclosecamera\n",
                      temp / "camera.txt"),
              0u);
    std::ifstream in(photo, std::ios::binary);
    char magic[2]{};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM");
    EXPECT_GT(std::filesystem::file_size(photo), 640u * 480u * 3u);
    EXPECT_EQ(wbtesting::ProbeEntries(film, "stream=codec_name"), "wmv2\n");
    const std::string length = wbtesting::ProbeEntries(film, "format=duration");
    EXPECT_GE(std::stod(length), 1.8) << length;
    const Picture picture = Load(shot);
    // The black preview area of the camera object lies on the page.
    EXPECT_EQ(picture.At(60 + 20, 40 + 20) & 0xFFFFFFu, 0u);
    EXPECT_EQ(RunHost({}, "photo " + photo.string() + "\n", temp / "nocamera.txt"), 1u) << "no camera on the page";
}

// The spotlight, the shade and the recorder open from the Tools menu and close when chosen again; the
// teacher lock's first choice shows its password window.
TEST(Host, TheOverlayToolsOpenFromTheToolsMenu) {
    wbtesting::TempDir temp;
    EXPECT_EQ(RunHost({"--board"},
                      "menu Tools/Spotlight\ndrag 900 600 1000 700\nmenu Tools/Spotlight\n"
                      "menu Tools/Screen shade\nmenu Tools/Screen shade\n"
                      "menu Tools/Screen recorder\nmenu Tools/Screen recorder\n"
                      "menu Tools/Teacher lock\nstopall\n",
                      temp / "overlays.txt"),
              0u);
}

}  // namespace

// A presentation run as a slide show from the host: turned with the bar and the keys, drawn on with the
// show's black pen, left for the board and resumed, ended with the bar; Escape ends it too, and shows
// run one after another in one run. The file is never changed.
TEST(Host, ASlideShowIsDrivenWithItsBarsAndReturnsToTheBoard) {
    wbtesting::TempDir temp;
    decktest::PptxBuilder deck;
    for (const char* colour : {"C00000", "00B050", "0070C0"})
        deck.AddSlide({"", std::string("<p:bg><p:bgPr><a:solidFill><a:srgbClr val=\"") + colour +
                               "\"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>"});
    const std::filesystem::path file = temp / "lesson.pptx", first = temp / "first.png", inked = temp / "ink.png";
    ASSERT_TRUE(deck.Write(file.string()));
    std::ifstream original(file, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(original), std::istreambuf_iterator<char>()};
    const std::string script = "show " + file.string() + "\nshow running\nshow slide 1\nshow screenshot " +
                               first.string() +
                               "\nshow next\nshow slide 2\nshow key right\nshow slide 3\nshow next\nshow slide 3\n"
                               "show key left\nshow prev\nshow slide 1\nshow pen\nshow colour 41062\n"
                               "drag 200 200 400 300\nshow ink 1\nshow screenshot " + inked.string() +
                               "\nshow clear\nshow ink 0\nshow jump 3\nshow slide 3\nshow black\nshow black\n"
                               "show slide 3\nshow return\nshow hidden\nshow resume\nshow running\nshow exit\n"
                               "show ended\nnewpage\n";
    ASSERT_EQ(RunHost({}, script, temp / "show.txt"), 0u);
    const Picture shown = Load(first), ink = Load(inked);
    ASSERT_GT(shown.width, 400u);
    EXPECT_EQ(shown.At(shown.width / 2, shown.height / 2), 0xFFC00000u) << "the first slide fills the show";
    EXPECT_LT((ink.At(300, 250) >> 16) & 0xFF, 0x40u) << "black ink across the red slide";
    std::ifstream after(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()), before);

    EXPECT_EQ(RunHost({}, "show " + file.string() + "\nshow key escape\nshow ended\n", temp / "escape.txt"), 0u);
    // Shows in a row in one run: ended with the bar, left for the board, then ended with Escape.
    const std::string again = "show " + file.string() + "\n";
    EXPECT_EQ(RunHost({},
                      again + "show exit\nshow ended\n" + again + "show running\nshow return\nshow hidden\n" + again +
                          "show running\nshow slide 1\nshow next\nshow slide 2\nshow key escape\nshow ended\n",
                      temp / "again.txt"),
              0u);
    EXPECT_EQ(RunHost({}, "show " + (temp / "none.pptx").string() + "\n", temp / "missing.txt"), 1u);
}

namespace {

// A picture file of one colour.
TEST(HostAuthoring, APictureInsertedAtAPointShowsCentredThere) {
    wbtesting::TempDir temp;
    const auto picture = SolidPicture(temp.path(), 200, 100, 0xFF2040C0);
    const std::string shot = (temp / "picture.png").string();
    ASSERT_EQ(RunHost({}, "picture 500 300 " + picture.string() + "\nscreenshot " + shot + "\n", temp / "p.txt"),
              0u);
    const Picture shown = Load(shot);
    EXPECT_EQ(shown.At(500, 300), 0xFF2040C0u);
    EXPECT_EQ(shown.At(420, 270), 0xFF2040C0u);
    EXPECT_EQ(Inked(shown, Region{0, 0, 390, 768}), 0u) << "nothing of the picture beyond its place";
    EXPECT_EQ(RunHost({}, "picture 500 300 " + (temp / "none.png").string() + "\n", temp / "none.txt"), 1u);
}

// A picture named in Chinese (or beyond the basic plane) goes onto the page like any other: the names
// reach the file system as UTF-8, where the standard library's own conversion ended the program.
TEST(HostAuthoring, APictureNamedOutsideAsciiIsInserted) {
    wbtesting::TempDir temp;
    const auto solid = SolidPicture(temp.path(), 200, 100, 0xFF2040C0);
    for (const std::string name : {"\xe7\x85\xa7\xe7\x89\x87.png", "\xf0\x9d\x84\x9e clef.png"}) {
        const std::filesystem::path picture = temp / name;
        std::filesystem::copy_file(solid, picture, std::filesystem::copy_options::overwrite_existing);
        const std::string shot = (temp / "named.png").string();
        ASSERT_EQ(RunHost({}, "picture 500 300 " + picture.string() + "\nscreenshot " + shot + "\n", temp / "n.txt"), 0u)
            << name;
        EXPECT_EQ(Load(shot).At(500, 300), 0xFF2040C0u) << name;
    }
}

TEST(HostAuthoring, TextModeOpensTheEditorAtATapAndATapElsewhereStoresTheText) {
    wbtesting::TempDir temp;
    const std::string typed = (temp / "typed.png").string(), document = (temp / "text.wbd").string(),
                      opened = (temp / "opened.png").string();
    ASSERT_EQ(RunHost({},
                      "textmode\ndown 600 300\nup 600 300\ntype Hello board\ndown 1000 600\nup 1000 600\n"
                      "screenshot " + typed + "\nsave " + document + "\n",
                      temp / "text.txt"),
              0u);
    const Region line{560, 270, 900, 340};
    EXPECT_GT(Inked(Load(typed), line), 50u) << "the text shows where the editor opened";
    ASSERT_EQ(RunHost({}, "open " + document + "\nscreenshot " + opened + "\n", temp / "open.txt"), 0u);
    EXPECT_EQ(Inked(Load(opened), line), Inked(Load(typed), line)) << "the text is a page object";
}

TEST(HostAuthoring, AReplayPlaysPausesResumesAndSkipsAndLeavesThePageAsItWas) {
    wbtesting::TempDir temp;
    const std::string before = (temp / "before.png").string(), after = (temp / "after.png").string();
    const std::string script = std::string(kStroke) + "down 200 400\nmove 500 420\nup 500 420\nscreenshot " +
                               before +
                               "\nreplay start 0\nreplay pause\nreplay play\nreplay wait\n"
                               "replay start 20\nreplay skip\nreplay wait\nreplay release\nscreenshot " +
                               after + "\n";
    ASSERT_EQ(RunHost({}, script, temp / "replay.txt"), 0u);
    EXPECT_EQ(Inked(Load(after), Region{0, 0, 1366, 768}), Inked(Load(before), Region{0, 0, 1366, 768}));
    EXPECT_EQ(RunHost({}, "replay pause\n", temp / "none.txt"), 1u) << "no replay to pause";
}

}  // namespace
