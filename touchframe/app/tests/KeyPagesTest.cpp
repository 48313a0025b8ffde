// The screen form's shortcut-key pages: key geometry from dwell points, the count checks and the
// question, the edge-key option, positioning on a simulated frame and EKey.ini import and export.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "../../tests/SimFixture.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "osui/Dialogs.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/ScreenForm.h"
#include "quorvelapp/SmallForms.h"
#include "quorvelcore/EdgeKeys.h"
#include "quorvelcore/Folders.h"
#include "wbtesting/TempDir.h"
#include "wbtesting/Waits.h"

namespace {

using namespace quorvel;
using testing_support::At;

// Checks how shortcut keys along the sides of a frame are computed, validated, positioned by
// touch, saved and sent to the device. The geometry tests call the placing functions directly,
// while the others drive a ScreenForm, most of them with a simulated frame connected. The current
// key layout is shared by the whole process: tests read it as a copy, change the copy and set it
// back, and the fixture resets it before and after each test. Form calls that wait on the
// simulated clock run inside TimePassing, or on a second thread while the test itself moves the
// clock and plays the finger.
TEST(KeyGeometryTest, KeysBetweenTheFirstAndTheLastCentre) {
    _EKEY_SIDE_INFO side{};
    side.keyCount = 3;
    side.keyWidth = 40;
    side.keyHeight = 40;
    PlaceKeysBetweenEnds(side, {10, 100}, {14, 300});
    const double expected[3][2] = {{96, 104}, {196, 204}, {296, 304}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(side.keys[i].min, expected[i][0]);
        EXPECT_DOUBLE_EQ(side.keys[i].max, expected[i][1]);
    }
    EXPECT_DOUBLE_EQ(side.rangeMin, 8);  // centre 12 -/+ 0.2 x 40 / 2
    EXPECT_DOUBLE_EQ(side.rangeMax, 16);
}

TEST(KeyGeometryTest, KeyByKeyAlongAndAcrossEachSide) {
    _EKEY_SIDE_INFO top{};
    top.keyWidth = 50;
    top.keyHeight = 30;
    // On the top side the keys run along x. Each is 0.2 x 50 = 10 long, so the first covers 95 to
    // 105 and the second 155 to 165. The range across comes from the height: the mean y is 3, and
    // half of 0.2 x 30 is 3.
    const KeyPoint points[2] = {{100, 2}, {160, 4}};
    PlaceKeysOneByOne(top, EKEY_TOP, points, 2);
    EXPECT_DOUBLE_EQ(top.keys[0].min, 95);
    EXPECT_DOUBLE_EQ(top.keys[1].max, 165);
    EXPECT_DOUBLE_EQ(top.rangeMin, 0);  // 3 - 3
    EXPECT_DOUBLE_EQ(top.rangeMax, 6);
    _EKEY_SIDE_INFO left{};
    left.keyWidth = 40;
    left.keyHeight = 20;
    // On the left side the two sizes change roles: the height counts along y and the width across.
    // The key would run from 1 - 2 = -1 to 1 + 2 = 3; only its start is moved to 0, so it gets
    // shorter and is not shifted. Across, 5 -/+ 4 gives 1 to 9.
    const KeyPoint near[1] = {{5, 1}};
    PlaceKeysOneByOne(left, EKEY_LEFT, near, 1);
    EXPECT_DOUBLE_EQ(left.keys[0].min, 0);  // a start below 0 becomes 0
    EXPECT_DOUBLE_EQ(left.keys[0].max, 3);
    EXPECT_DOUBLE_EQ(left.rangeMin, 1);
    EXPECT_DOUBLE_EQ(left.rangeMax, 9);
}

TEST(KeyGeometryTest, SizesAsShortestDecimals) {
    EXPECT_EQ(KeySizeText(40), L"40");
    EXPECT_EQ(KeySizeText(12.5), L"12.5");
    // 0.1 has no exact binary value, so printing all the digits of the double would give a long
    // tail in the edit.
    EXPECT_EQ(KeySizeText(0.1), L"0.1");
}

class KeyPagesTest : public testing_support::SimFrameTest {
protected:
    void SetUp() override {
        SimFrameTest::SetUp();
        ResetEKeyLayoutsForTests();
        SetProgramFolderForTests(dir.str());
        // Several tests take the presence of this file as proof of a save, so one left by an
        // earlier test has to go.
        std::filesystem::remove(QuorvelConfigFile("EKey.ini"));
    }
    void TearDown() override {
        // The answerers set by the tests hold references to those tests' local variables, so none
        // may stay in place for a later dialog.
        osui::SetModalAnswerer({});
        ResetEKeyLayoutsForTests();
        SetProgramFolderForTests("");
        SimFrameTest::TearDown();
    }
    // Bit 0 of `features` says that the frame carries a key table, which decides whether a count
    // change is asked about first. It is set before the frame is added and connected.
    void Start(uint8_t features) {
        auto model = testing_support::StandardModel();
        model.features = features;
        AddFrame(model);
        Connect(1);
        BringUp(0);
    }
    // The form with every message box answered `answer` and recorded.
    std::unique_ptr<ScreenForm> MakeForm(int answer = IDOK) {
        // The form's message box handler writes into this fixture's `boxes`, so the form must not
        // outlive the fixture; the tests keep it in a local variable.
        auto form = std::make_unique<ScreenForm>(direct, cluster);
        form->messageBox = [this, answer](const std::wstring& text, const std::wstring&, UINT flags) {
            boxes.push_back({text, flags});
            return answer;
        };
        return form;
    }
    // Runs fn while the simulated clock moves and hands back its result. Lambdas with nothing to
    // report end in return 0, to give it a value.
    template <class F>
    auto TimePassing(F fn) { return WithTimePassing(fn); }

    struct Box {
        std::wstring text;
        UINT flags;
    };
    std::vector<Box> boxes;
    wbtesting::TempDir dir;
    DirectForm direct;
    DirectNewForm cluster;
};

TEST_F(KeyPagesTest, CountsOutsideTheirRangeAreRefused) {
    Start(0);
    auto form = MakeForm();
    // The count for two sides together runs from 2 to 25, the count for a single side from 1 to
    // 25. So 1 passes only the one-side check, while 26 and an empty edit fail both.
    const struct {
        const wchar_t* text;
        bool twoSides, oneSide;
    } cases[] = {{L"1", false, true}, {L"2", true, true}, {L"25", true, true}, {L"26", false, false}, {L"", false, false}};
    for (const auto& c : cases) {
        form->Control("EditShortCutKeyNum").caption = c.text;
        form->Control("EditEkeySideDireTopNum").caption = c.text;
        // The checks write what they accept into the structure they are given, so each case starts
        // with fresh copies of the current layout.
        _EKEY_LAYOUT_INFO copy = GetEKeyLayoutCurrent();
        _EKEY_SIDE_INFO side = copy.sides[EKEY_TOP];
        EXPECT_EQ(TimePassing([&] { return form->ValidateShortcutKeyCount(copy); }), c.twoSides) << os::ToUtf8(c.text);
        EXPECT_EQ(TimePassing([&] { return form->ValidateSideKeySettings(EKEY_TOP, side); }), c.oneSide);
    }
}

// `features` goes into the frame's model, `noInfo` makes the frame silent and drops what is known
// about it, and `asked` is whether a message box must come up.
struct QuestionCase {
    uint8_t features;
    bool noInfo;
    bool asked;
};

class CountQuestionTest : public KeyPagesTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(CountQuestionTest, AskedOnlyWhenTheFrameCarriesAKeyTableOrIsUnknown) {
    const QuestionCase c = GetParam();
    Start(c.features);
    // With Cancel as the answer, a question that was asked shows up as a refusal and one that was
    // not asked as a success, so both checks below follow from `asked`.
    auto form = MakeForm(IDCANCEL);
    if (c.noInfo) {
        frames[0]->SetAnswering(false);  // the count check's device read gets nothing
        // Cleared only after the frame has stopped answering; the other way round, a read in
        // between could fill the information in again.
        ClearDeviceInfo(0);
    }
    form->Control("EditShortCutKeyNum").caption = L"3";
    _EKEY_LAYOUT_INFO copy = GetEKeyLayoutCurrent();
    const bool ok = TimePassing([&] { return form->ValidateShortcutKeyCount(copy); });
    EXPECT_EQ(boxes.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(ok, !c.asked);  // Cancel keeps the layout
    if (ok) {
        EXPECT_EQ(copy.sides[EKEY_LEFT].keyCount, 3u);
    }
}

// A known frame without a key table is not asked about, one with a table is, and an unknown frame
// is asked about even though its model has no table.
INSTANTIATE_TEST_SUITE_P(KeyTableBit, CountQuestionTest,
                         ::testing::Values(QuestionCase{0, false, false}, QuestionCase{1, false, true},
                                           QuestionCase{0, true, true}));

TEST_F(KeyPagesTest, AnEmptyWidthGivesForty) {
    Start(0);
    auto form = MakeForm();
    form->Control("EditEkeySideDireRightNum").caption = L"2";
    // Only the width is empty: it falls back to 40 by itself, while the typed height of 12 is
    // kept.
    form->Control("EditEkeySideDireRightWidth").caption = L"";
    form->Control("EditEkeySideDireRightHeight").caption = L"12";
    _EKEY_SIDE_INFO side = GetEKeyLayoutCurrent().sides[EKEY_RIGHT];
    ASSERT_TRUE(TimePassing([&] { return form->ValidateSideKeySettings(EKEY_RIGHT, side); }));
    EXPECT_DOUBLE_EQ(side.keyWidth, 40);
    EXPECT_DOUBLE_EQ(side.keyHeight, 12);
    EXPECT_EQ(side.keyCount, 2u);
}

TEST_F(KeyPagesTest, TheEdgeKeyOptionGoesToFrameZero) {
    Start(0);
    auto form = MakeForm();
    for (bool on : {true, false}) {
        // The frame keeps every report it was sent, so each pass looks only at those added after
        // this count.
        const size_t before = frames[0]->Written().size();
        TimePassing([&] {
            form->SendEdgeKeyOption(on);
            return 0;
        });
        const auto written = frames[0]->Written();
        int options = 0;
        for (size_t i = before; i < written.size(); ++i) {
            // Byte 1 holds the command and byte 3 picks the setting; reports about anything else
            // are passed over.
            if (written[i][1] != CMD_SETTINGS || written[i][3] != 1) continue;
            ++options;
            EXPECT_EQ(written[i][4], 4);
            EXPECT_EQ(written[i][5], on ? 0x11 : 0);
        }
        EXPECT_GE(options, 1);  // a round more only when the reply is not seen in time
        EXPECT_LE(options, 5);
    }
}

TEST_F(KeyPagesTest, ShowingTheFormSendsTheOptionOnlyWhenTheChoiceChanges) {
    const struct {
        uint8_t edgeKey;
        int first;
    } cases[] = {{0, 2}, {3, 1}};  // without edge keys the Yes/No pair changes too
    for (const auto& c : cases) {
        auto model = testing_support::StandardModel();
        model.edgeKey = c.edgeKey;
        AddFrame(model);
        Connect(1);
        BringUp(0);
        auto form = MakeForm();
        // Counts from the frame's first report on, so an equal number after the second Show means
        // that nothing was added.
        const auto options = [&] {
            int n = 0;
            for (const auto& r : frames[0]->Written()) n += r[1] == CMD_SETTINGS && r[3] == 1;
            return n;
        };
        TimePassing([&] {
            form->Show();
            return 0;
        });
        const int first = options();  // each send is one round unless a reply is seen late
        EXPECT_GE(first, c.first) << int(c.edgeKey);
        // Up to five rounds are allowed for each send: 10 reports for the frame without edge keys
        // and 5 for the other.
        EXPECT_LE(first, 5 * c.first);
        EXPECT_EQ(form->Control("ButtonShortCutKeyImport").enabled, c.edgeKey != 0);
        TimePassing([&] {
            form->Show();
            return 0;
        });
        EXPECT_EQ(options(), first);  // unchanged choice: nothing sent
        // The threads that use the frame stop before it is taken off the bus and destroyed.
        // Clearing the list makes the next case's frame number 0 again.
        StopReportThreads();
        ResetDeviceServiceForTests();
        bus.Remove("sim/hidraw0");
        frames.clear();
    }
}

TEST_F(KeyPagesTest, SimplePositioningSavesTheLayoutAndSendsTheKeyTable) {
    Start(1);
    auto form = MakeForm();
    form->Control("EditShortCutKeyNum").caption = L"3";
    // Positioning blocks until each point has been touched, so it runs on its own thread while
    // this one supplies the touches and the time.
    auto run = std::async(std::launch::async, [&] { return form->PositionShortcutKeysSimple(); });
    // The points are asked for in this order: first and last key of the right side, then first and
    // last key of the left. With three keys between y = 20 and y = 100, the centres fall at 20, 60
    // and 100.
    const uint16_t ends[4][2] = {{190, 20}, {190, 100}, {5, 20}, {5, 100}};
    for (int slot = 0; slot < 4; ++slot) {
        // Time passes at the fixture's pace (10 ms for every 0.2 ms waited) while the run reads the count
        // from the device and sends its commands: faster, a loaded machine's device thread misses the
        // run's deadlines. A run that ends before the slot ends the wait.
        while (form->awaitedSlot != slot) {
            ASSERT_NE(run.wait_for(std::chrono::microseconds(200)), std::future_status::ready)
                << "the run ended before slot " << slot;
            clock.Advance(10);
        }
        DwellUntil(0, ends[slot][0], ends[slot][1], [&] { return form->awaitedSlot == slot; });
    }
    // get() waits for the run to end, so the layout is read only when the other thread no longer
    // changes it.
    ASSERT_TRUE(run.get());
    const _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    EXPECT_EQ(layout.sides[EKEY_RIGHT].keyCount, 3u);
    EXPECT_EQ(layout.sides[EKEY_LEFT].keyCount, 3u);
    // Keys follow one another down the side without overlapping.
    EXPECT_LT(layout.sides[EKEY_RIGHT].keys[0].max, layout.sides[EKEY_RIGHT].keys[1].min);
    EXPECT_TRUE(std::filesystem::exists(QuorvelConfigFile("EKey.ini")));
    EXPECT_FALSE(frames[0]->Model().keyTable.empty());
    EXPECT_FALSE(direct.Visible());
}

TEST_F(KeyPagesTest, ImportAndExportRoundTripThroughTheFileDialogs) {
    Start(0);
    auto form = MakeForm();
    _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    layout.sides[EKEY_LEFT].keyCount = 4;
    layout.sides[EKEY_LEFT].keyWidth = 12.5;
    // The keys cover 0 to 5, 10 to 15, 20 to 25 and 30 to 35; the last end, 35, is looked for
    // after the import.
    for (int i = 0; i < 4; ++i) layout.sides[EKEY_LEFT].keys[i] = {10.0 * i, 10.0 * i + 5};
    SetEKeyLayoutCurrent(layout);
    const std::string exported = (dir / "out.ini").string();
    std::vector<bool> saves;
    osui::SetModalAnswerer([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        // Other dialogs get 0. For a file dialog the answer is 1 with the path filled in, as if
        // the user had chosen that file.
        if (r.kind != osui::ModalKind::FileDialog) return 0;
        saves.push_back(r.file->save);
        EXPECT_EQ(r.file->fileName, L"EKey.ini");
        EXPECT_EQ(r.file->filter, L"*.ini|*.ini");
        r.path = os::FromUtf8(exported);
        return 1;
    });
    form->ButtonShortCutKeyExportClick();
    // The current layout is emptied between the two, so the values found afterwards can only have
    // come from the file.
    SetEKeyLayoutCurrent(_EKEY_LAYOUT_INFO{});
    TimePassing([&] {
        form->ButtonShortCutKeyImportClick();
        return 0;
    });
    // Export opened a save dialog and import an open dialog, one each and in that order.
    EXPECT_EQ(saves, (std::vector<bool>{true, false}));
    const _EKEY_LAYOUT_INFO back = GetEKeyLayoutCurrent();
    EXPECT_EQ(back.sides[EKEY_LEFT].keyCount, 4u);
    EXPECT_DOUBLE_EQ(back.sides[EKEY_LEFT].keys[3].max, 35);
    EXPECT_EQ(form->Control("EditShortCutKeyNum").caption, L"4");
    EXPECT_EQ(form->Control("EditEkeySideDireLeftWidth").caption, L"12.5");
    EXPECT_TRUE(form->Control("ButtonShortCutKeyImport").enabled);
}

// ---- the EKey page ----

TEST_F(KeyPagesTest, TheEKeyTabIsHiddenUnlessTheProgramSettingsAskForIt) {
    Start(0);
    auto form = MakeForm();
    // The same form is shown three times with the setting changed in between, so Show has to read
    // it anew each time and be able to hide the tab again.
    for (const char* wanted : {"0", "1", "0"}) {
        os::WriteProfileString(L"Screen", L"ShowEKeyPage", os::FromUtf8(wanted), QuorvelSettingsFile());
        TimePassing([&] {
            form->Show();
            return 0;
        });
        const bool shown = std::string(wanted) == "1";
        EXPECT_EQ(form->Control("TabSheetEKey").visible, shown) << wanted;
        // Asking for the page while its tab is hidden leads to the basic page instead.
        form->ShowPage(PAGE_EKEY);
        EXPECT_EQ(form->activePage, shown ? PAGE_EKEY : PAGE_BASIC) << wanted;
        EXPECT_EQ(form->Shown("DirectEKeyCur"), shown) << wanted;
        EXPECT_EQ(form->Shown("ButtonCustomKey"), shown) << wanted;  // the key pages' button
    }
}

TEST_F(KeyPagesTest, TheSideListNamesTheSidesAndTheKeyListCountsTheChosenSide) {
    _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    // Left has keys and Top has none, so changing the side must change the key list.
    layout.sides[EKEY_LEFT].keyCount = 3;
    layout.sides[EKEY_TOP].keyCount = 0;
    SetEKeyLayoutCurrent(layout);
    auto form = MakeForm();
    form->FillEKeyEdits();
    const auto& sides = form->Control("ComboBoxEkeyDire");
    EXPECT_EQ(sides.items,
              (std::vector<std::wstring>{L"Left", L"Right", L"Top", L"Bottom"}));  // no language texts
    EXPECT_EQ(sides.position, 0);
    EXPECT_EQ(form->Control("ComboBoxEkeyIndex").items, (std::vector<std::wstring>{L"1", L"2", L"3"}));
    EXPECT_EQ(form->Control("ComboBoxEkeyIndex").position, 0);
    // Choosing a side refills the key list from the layout: the three entries of Left give way to
    // none for Top.
    ASSERT_TRUE(form->Select("ComboBoxEkeyDire", EKEY_TOP));
    EXPECT_TRUE(form->Control("ComboBoxEkeyIndex").items.empty());
    EXPECT_EQ(form->Control("ComboBoxEkeyIndex").position, -1);  // none chosen
    // Called without a frame and with no clock moving, so it has to refuse before it waits for a
    // touch.
    EXPECT_FALSE(form->DirectEKeyCurClick());                    // no key to position
}

TEST_F(KeyPagesTest, TheEKeyRadiosEnableThePagesControls) {
    Start(0);
    auto form = MakeForm();
    // No comes first, so Yes has to bring back controls that the first pass turned off.
    for (const char* radio : {"RadioButtonEKeyEnableNo", "RadioButtonEKeyEnableYes"}) {
        TimePassing([&] {
            form->CheckRadio(radio);
            return 0;
        });
        const bool on = std::string(radio) == "RadioButtonEKeyEnableYes";
        for (const char* c :
             {"EditEkeyTopWidth", "ComboBoxEkeyDire", "ComboBoxEkeyIndex", "DirectEKeyCur", "DirectEKeyAll",
              "ButtonEKeyConfigSave", "ButtonEKeyImport", "Button_EKey_DirectBottom"})
            EXPECT_EQ(form->Control(c).enabled, on) << radio << " " << c;
    }
}

TEST_F(KeyPagesTest, SaveTakesTheRowsCountsAndSizesAfterTheQuestion) {
    Start(1);  // the frame carries a key table: a count change is asked first
    // Each case shows exactly one box. For 26 it does not help to answer OK, as the count is out
    // of range; for 5 the answer decides whether the layout is saved.
    const struct {
        const wchar_t* leftCount;
        int answer;
        bool saved;
        size_t boxes;
    } cases[] = {{L"26", IDOK, false, 1}, {L"5", IDCANCEL, false, 1}, {L"5", IDOK, true, 1}};
    for (const auto& c : cases) {
        // Without a fresh layout and no file, the outcome of one case could pass for that of the
        // next.
        ResetEKeyLayoutsForTests();
        std::filesystem::remove(QuorvelConfigFile("EKey.ini"));
        auto form = MakeForm(c.answer);
        boxes.clear();
        form->FillEKeyEdits();
        form->OnEditChange("EditEkeyLeftTotalNum", c.leftCount);
        form->OnEditChange("EditEkeyLeftWidth", L"");
        form->OnEditChange("EditEkeyLeftHeight", L"3x0");  // digits only: 30
        const bool saved = TimePassing([&] { return form->ButtonEKeyConfigSaveClick(); });
        EXPECT_EQ(saved, c.saved) << c.leftCount;
        EXPECT_EQ(boxes.size(), c.boxes) << c.leftCount;
        const _EKEY_SIDE_INFO left = GetEKeyLayoutCurrent().sides[EKEY_LEFT];
        // Only the saved case may leave 5 in the current layout; after a refusal or Cancel the
        // earlier count stands.
        EXPECT_EQ(left.keyCount == 5, c.saved) << c.leftCount;
        EXPECT_EQ(std::filesystem::exists(QuorvelConfigFile("EKey.ini")), c.saved) << c.leftCount;
        if (!c.saved) continue;
        // The width edit was emptied, which gives 40 here as it does on the other key page.
        EXPECT_DOUBLE_EQ(left.keyWidth, 40);
        EXPECT_DOUBLE_EQ(left.keyHeight, 30);
        EXPECT_FALSE(frames[0]->Model().keyTable.empty());
        EXPECT_EQ(form->Control("ComboBoxEkeyIndex").items.size(), 5u);  // the side list shows Left
    }
}

TEST_F(KeyPagesTest, CurrentAndNextPositionOneKeyEachFromOneDwell) {
    Start(1);
    _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    layout.sides[EKEY_RIGHT].keyCount = 3;
    layout.sides[EKEY_RIGHT].keyWidth = 40;
    layout.sides[EKEY_RIGHT].keyHeight = 40;
    // The old keys are only 2 long, at 0 to 2, 10 to 12 and 20 to 22, so a newly positioned key of
    // length 8 cannot be mistaken for an old one.
    for (int i = 0; i < 3; ++i) layout.sides[EKEY_RIGHT].keys[i] = {10.0 * i, 10.0 * i + 2};
    layout.sides[EKEY_RIGHT].rangeMin = 180;
    layout.sides[EKEY_RIGHT].rangeMax = 200;
    SetEKeyLayoutCurrent(layout);
    auto form = MakeForm();
    form->FillEKeyEdits();
    form->Select("ComboBoxEkeyDire", EKEY_RIGHT);
    // The list counts from 0, so this is the second key. Current positions that one; Next moves on
    // to key 2 and positions it.
    form->Select("ComboBoxEkeyIndex", 1);
    const struct {
        std::function<bool()> click;
        int key;
        uint16_t y;
    } steps[] = {{[&] { return form->DirectEKeyCurClick(); }, 1, 60},
                 {[&] { return form->DirectEKeyNextClick(); }, 2, 90}};
    for (const auto& step : steps) {
        auto run = std::async(std::launch::async, step.click);
        // A single key needs one point, so both buttons wait for slot 0 only.
        ASSERT_TRUE(wbtesting::WaitUntil([&] { return form->awaitedSlot == 0; })) << step.key;
        DwellUntil(0, 190, step.y, [&] { return form->awaitedSlot == 0; });
        while (run.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) clock.Advance(10);
        ASSERT_TRUE(run.get()) << step.key;
        const _EKEY_SIDE_INFO right = GetEKeyLayoutCurrent().sides[EKEY_RIGHT];
        EXPECT_DOUBLE_EQ(right.keys[step.key].max - right.keys[step.key].min, 8) << step.key;  // 0.2 x 40
        // The centre comes from measured touches and may be off by up to 1.5; a touch at y = 60
        // gives a key of about 56 to 64.
        EXPECT_NEAR((right.keys[step.key].max + right.keys[step.key].min) / 2, step.y, 1.5) << step.key;
        EXPECT_DOUBLE_EQ(right.keys[0].max, 2);  // the other keys and the band stay
        EXPECT_DOUBLE_EQ(right.rangeMin, 180);
        // The list follows the positioned key, so after Next it stands at 2.
        EXPECT_EQ(form->Control("ComboBoxEkeyIndex").position, step.key);
    }
    EXPECT_TRUE(std::filesystem::exists(QuorvelConfigFile("EKey.ini")));
    EXPECT_FALSE(frames[0]->Model().keyTable.empty());
    EXPECT_FALSE(direct.Visible());
}

TEST_F(KeyPagesTest, TheEKeyPageExportsAndImportsTheLayout) {
    Start(0);
    auto form = MakeForm();
    _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    layout.sides[EKEY_BOTTOM].keyCount = 2;
    // A height with a fraction shows that the decimals survive the file and reach the edit again.
    layout.sides[EKEY_BOTTOM].keyHeight = 7.5;
    SetEKeyLayoutCurrent(layout);
    const std::string file = (dir / "ekey-out.ini").string();
    osui::SetModalAnswerer([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind != osui::ModalKind::FileDialog) return 0;
        // Both dialogs get the same path, so the import reads what the export wrote.
        r.path = os::FromUtf8(file);
        return 1;
    });
    form->ButtonEKeyExportClick();
    SetEKeyLayoutCurrent(_EKEY_LAYOUT_INFO{});
    TimePassing([&] {
        form->ButtonEKeyImportClick();
        return 0;
    });
    EXPECT_EQ(GetEKeyLayoutCurrent().sides[EKEY_BOTTOM].keyCount, 2u);
    EXPECT_EQ(form->Control("EditEkeyBottomTotalNum").caption, L"2");
    EXPECT_EQ(form->Control("EditEkeyBottomHeight").caption, L"7.5");
    EXPECT_TRUE(form->Control("ButtonEKeyImport").enabled);
}

}  // namespace
