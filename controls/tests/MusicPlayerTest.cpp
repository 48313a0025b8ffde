// The background music player used as a person uses it: the play list and its file, the buttons, the
// play clock on the test clock, titles from names and tags, missing files, hiding, dragging and the
// sliders. Sound goes to a silent output that follows the test clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "WidgetryTest.h"
#include "groundwork/PathUtil.h"
#include "osmedia/Audio.h"
#include "oscore/Profile.h"
#include "osui/Input.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"
#include "widgetry/MsgBox.h"
#include "widgetry/MusicPlayer.h"

using namespace widgetry_test;
using wbtesting::Input::ClientPoint;

namespace {

namespace fs = std::filesystem;

// Clips made on first use, once for the test program.
std::wstring Clip(const std::string& name) {
    static const fs::path folder = wbtesting::TestRoot() / "music";
    const fs::path file = folder / name;
    if (fs::exists(file)) return file.wstring();
    fs::create_directories(file.parent_path());
    if (name == "tagged.mp3") wbtesting::MakeToneClip(file, 1, "Title", "Artist");
    else if (name == "artistonly.mp3") wbtesting::MakeToneClip(file, 1, "", "Someone");
    else if (name == "song.midi") fs::copy_file(Clip("a.wav"), file);  // a sound the decoders know, by content
    else if (name == "long.mp3") wbtesting::MakeToneClip(file, 185, "", "", 3, 8000);
    else if (name == "hour.mp3") wbtesting::MakeToneClip(file, 3725, "", "", 3, 8000);
    else if (name == "B.wav" || name == "other/b.wav") wbtesting::MakeToneClip(file, 1);
    else if (name.rfind("gone", 0) != 0) wbtesting::MakeToneClip(file, 2);
    return file.wstring();
}

class MusicPlayerTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        Util::Path::SetModuleFolderForTests(programFolder.str());
        widgetry::SetMusicOutputForTests([] { return osmedia::MakeNullAudioSink(); });
    }
    void TearDown() override {
        ClosePlayerDialog();
        widgetry::SetMusicOutputForTests(nullptr);
        Util::Path::SetModuleFolderForTests("");
        WidgetryTest::TearDown();
    }
    // Writes the play-list file as the player keeps it.
    void WriteList(const std::vector<std::pair<std::string, std::wstring>>& entries) {
        const std::string file = widgetry::GetMusicListPath();
        for (size_t n = 0; n < entries.size(); ++n) {
            const std::wstring section = L"field" + std::to_wstring(n);
            os::WriteProfileString(section, L"musicName", os::FromUtf8(entries[n].first), file);
            os::WriteProfileString(section, L"musictime", entries[n].second, file);
            os::WriteProfileString(section, L"musicpath", Clip(entries[n].first), file);
        }
    }
    CPlayerDialog& Open() {
        ShowPlayerDialog(nullptr);
        RunUntilIdle();
        CPlayerDialog* player = widgetry::CurrentPlayer();
        EXPECT_NE(player, nullptr);
        return *player;
    }
    void Press(CPlayerDialog& player, int id) {
        CPngButton* button = player.Button(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->IsWindowVisible()) << id;
        wbtesting::Input::Click(ClientPoint(button->m_hWnd, 10, 10));
        RunUntilIdle();
    }
    // A button's click as the button tells it (repeated presses would be double clicks for the mouse).
    void Command(CPlayerDialog& player, int id) {
        player.SendMessage(WM_BUTTON_CLICKED, 0, id);
        RunUntilIdle();
    }
    void Choose(const std::vector<std::wstring>& paths) {
        AnswerModals([paths](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.kind != osui::ModalKind::FileDialog || !r.multiple) return 0;
            r.paths = paths;
            return 1;
        });
    }
    // Answers every message box with OK and keeps its text.
    void KeepBoxes(std::vector<std::wstring>& texts) {
        AnswerModals([&texts](osui::ModalRequest& r) -> std::optional<intptr_t> {
            auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(r.window));
            if (!box) return 0;
            texts.push_back(box->m_strMsg);
            return IDOK;
        });
    }
    std::vector<std::wstring> Names(const CPlayerDialog& player) {
        std::vector<std::wstring> out;
        for (const tagMUSICINFO& e : player.Entries()) out.push_back(e.name);
        return out;
    }
    std::vector<std::wstring> ListTexts(CPlayerDialog& player, int column) {
        std::vector<std::wstring> out;
        CSkinListCtrl& list = player.Strip()->m_listMusic;
        for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, column));
        return out;
    }
    wbtesting::TempDir programFolder;
};

TEST_F(MusicPlayerTest, TheListSurvivesCloseAndShowAfterDeletesAndAdds) {
    WriteList({{"a.wav", L"00:02"}, {"b.wav", L"00:02"}, {"c.wav", L"00:02"}});
    CPlayerDialog& player = Open();
    ASSERT_TRUE(player.IsWindowVisible());
    EXPECT_TRUE(player.Strip()->IsWindowVisible());
    EXPECT_EQ(ListTexts(player, 0), (std::vector<std::wstring>{L"a.wav", L"b.wav", L"c.wav"}));
    EXPECT_EQ(ListTexts(player, 1), (std::vector<std::wstring>{L"00:02", L"00:02", L"00:02"}));

    player.Strip()->m_listMusic.SetSelectionMark(0);
    Press(player, MUSIC_DELETE);
    Choose({Clip("d.wav"), Clip("other/b.wav"), Clip("B.wav"), Clip("hour.mp3")});
    Press(player, MUSIC_ADD);
    // "b.wav" from another folder has a name already listed; "B.wav" differs by case.
    const std::vector<std::wstring> expected{L"b.wav", L"c.wav", L"d.wav", L"B.wav", L"hour.mp3"};
    EXPECT_EQ(Names(player), expected);
    EXPECT_EQ(ListTexts(player, 1), (std::vector<std::wstring>{L"00:02", L"00:02", L"00:02", L"00:01", L"62:05"}));

    ClosePlayerDialog();
    EXPECT_EQ(widgetry::CurrentPlayer(), nullptr);
    const std::string file = widgetry::GetMusicListPath();
    EXPECT_EQ(os::ReadProfileString(L"field4", L"musicName", L"", file), L"hour.mp3");
    EXPECT_EQ(os::ReadProfileString(L"field5", L"musicName", L"", file), L"");
    EXPECT_EQ(os::ReadProfileString(L"field2", L"musicpath", L"", file), Clip("d.wav"));
    EXPECT_EQ(Names(Open()), expected);
}

TEST_F(MusicPlayerTest, NextWrapsPreviousFloorsAndATrackEndsWhenTheClockPassesItsLength) {
    WriteList({{"a.wav", L"00:02"}, {"b.wav", L"00:02"}, {"c.wav", L"00:02"}});
    CPlayerDialog& player = Open();
    EXPECT_FALSE(player.Button(MUSIC_PAUSE)->IsWindowVisible());
    Press(player, MUSIC_PLAY);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.CurrentIndex(), 0);
    EXPECT_EQ(player.Title(), L"a");
    EXPECT_FALSE(player.Button(MUSIC_PLAY)->IsWindowVisible());
    EXPECT_TRUE(player.Button(MUSIC_PAUSE)->IsWindowVisible());
    for (int expected : {1, 2, 0}) {
        Command(player, MUSIC_NEXT);
        EXPECT_EQ(player.CurrentIndex(), expected);
    }
    Command(player, MUSIC_PREVIOUS);
    EXPECT_EQ(player.CurrentIndex(), 0);  // Previous on the first plays the first again

    Advance(1012);
    Advance(1012);
    EXPECT_EQ(player.CurrentIndex(), 0);
    EXPECT_EQ(player.TimeText(), L"00:02");
    EXPECT_EQ(player.Strip()->m_sliderPos.GetPos(), 2);
    Advance(1012);  // the length (2 s) passed by one: the next entry starts
    EXPECT_EQ(player.CurrentIndex(), 1);
    EXPECT_EQ(player.Elapsed(), 0);

    Command(player, MUSIC_PAUSE);
    EXPECT_FALSE(player.IsPlaying());
    Advance(3000);
    EXPECT_EQ(player.CurrentIndex(), 1);  // the clock stands while paused
    Command(player, MUSIC_PLAY);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.CurrentIndex(), 1);  // resumed, not restarted from the first
}

TEST_F(MusicPlayerTest, TitlesComeFromTagsOrTheNameAndAnUnknownTimeIsQueriedAgain) {
    WriteList({{"tagged.mp3", L"00:01"}, {"artistonly.mp3", L"00:01"}, {"song.midi", L"00:02"}, {"long.mp3", L"00:00"}});
    CPlayerDialog& player = Open();
    const std::map<int, std::wstring> titles{
        {0, L"Title        Artist"}, {1, L"artistonly"}, {2, L"song."}, {3, L"long"}};
    for (const auto& [index, title] : titles) {
        ASSERT_EQ(player.PlayTrack(index, 1), 0) << index;
        EXPECT_EQ(player.Title(), title) << index;
    }
    EXPECT_EQ(ListTexts(player, 1)[3], L" 3: 5");  // 185 s, blank-padded when queried again
    EXPECT_EQ(player.Entries()[3].time, L" 3: 5");
    EXPECT_EQ(player.PlayTrack(4, 1), 1);
    EXPECT_EQ(player.PlayTrack(-1, 1), 1);
    EXPECT_EQ(player.PlayTrack(0, 2), 1);
}

TEST_F(MusicPlayerTest, AMissingFileGoesOnToTheNextAndAListOfMissingFilesStopsAfterOneRound) {
    WriteList({{"gone.wav", L"00:02"}, {"b.wav", L"00:02"}});
    {
        CPlayerDialog& player = Open();
        Press(player, MUSIC_PLAY);
        EXPECT_EQ(player.CurrentIndex(), 1);
        EXPECT_TRUE(player.Device().IsOpen());
    }
    ClosePlayerDialog();
    widgetry::ClearMusicList();
    WriteList({{"gone1.wav", L"00:02"}, {"gone2.wav", L"00:02"}, {"gone3.wav", L"00:02"}});
    CPlayerDialog& player = Open();
    std::vector<std::wstring> boxes;
    KeepBoxes(boxes);
    Press(player, MUSIC_PLAY);
    EXPECT_FALSE(player.Device().IsOpen());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Entries().size(), 3u);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"None of the play list's files could be found."});
}

// A file that is there but holds no sound (a text file named as a song) plays nothing and says so; the
// list and the playing entry stay as they were.
TEST_F(MusicPlayerTest, AFileThatHoldsNoSoundSaysSoAndChangesNothing) {
    WriteList({{"a.wav", L"00:02"}});
    const fs::path broken = fs::path(Clip("a.wav")).parent_path() / "broken.mp3";
    std::ofstream(broken) << "not a song";
    CPlayerDialog& player = Open();
    Choose({broken.wstring()});
    Press(player, MUSIC_ADD);
    ASSERT_EQ(Names(player), (std::vector<std::wstring>{L"a.wav", L"broken.mp3"}));
    ASSERT_EQ(player.PlayTrack(0, 1), 0);
    std::vector<std::wstring> boxes;
    KeepBoxes(boxes);
    EXPECT_EQ(player.PlayTrack(1, 1), 1);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"\"broken.mp3\" cannot be played: the file holds no sound."});
    EXPECT_EQ(player.Entries().size(), 2u);
}

// Going on by itself (a track ended), the list passes over a file without sound: no box comes up in the
// middle of the lesson, the entry after it plays.
TEST_F(MusicPlayerTest, GoingOnByItselfTheListPassesOverAFileWithoutSoundUnsaid) {
    WriteList({{"a.wav", L"00:02"}});
    const fs::path broken = fs::path(Clip("a.wav")).parent_path() / "broken.mp3";
    std::ofstream(broken) << "not a song";
    CPlayerDialog& player = Open();
    Choose({broken.wstring(), Clip("b.wav")});
    Press(player, MUSIC_ADD);
    ASSERT_EQ(Names(player), (std::vector<std::wstring>{L"a.wav", L"broken.mp3", L"b.wav"}));
    std::vector<std::wstring> boxes;
    KeepBoxes(boxes);
    ASSERT_EQ(player.PlayTrack(0, 1), 0);
    for (int second = 0; second < 3; ++second) Advance(1012);  // a.wav's 2 s passed by one
    RunUntilIdle();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(player.CurrentIndex(), 2);
    EXPECT_TRUE(player.IsPlaying());
}

// Closed, the player plays nothing more: its list does not go on when the track's time has passed, nor
// from a missing entry it was passing over as it was closed.
TEST_F(MusicPlayerTest, AClosedPlayerDoesNotGoOnWithItsList) {
    WriteList({{"gone.wav", L"00:02"}, {"a.wav", L"00:02"}, {"b.wav", L"00:02"}});
    CPlayerDialog& player = Open();
    Press(player, MUSIC_PLAY);
    ASSERT_EQ(player.CurrentIndex(), 1);
    Press(player, MUSIC_CLOSE);
    for (int second = 0; second < 4; ++second) Advance(1012);
    EXPECT_EQ(player.CurrentIndex(), 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Device().IsOpen());
    // Play on the missing entry, closed before the list passed over it.
    ShowPlayerDialog(nullptr);
    RunUntilIdle();
    player.Strip()->m_listMusic.SetSelectionMark(0);
    player.SendMessage(WM_BUTTON_CLICKED, 0, MUSIC_PLAY);
    player.SendMessage(WM_BUTTON_CLICKED, 0, MUSIC_CLOSE);
    RunUntilIdle();
    EXPECT_EQ(player.CurrentIndex(), 0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Device().IsOpen());
}

TEST_F(MusicPlayerTest, DeletingARowBeforeTheCurrentOneKeepsTheCurrentEntry) {
    WriteList({{"a.wav", L"00:02"}, {"b.wav", L"00:02"}, {"c.wav", L"00:02"}});
    CPlayerDialog& player = Open();
    ASSERT_EQ(player.PlayTrack(1, 1), 0);
    player.Strip()->m_listMusic.SetSelectionMark(2);  // after the current entry: it stays where it is
    Command(player, MUSIC_DELETE);
    EXPECT_EQ(player.CurrentIndex(), 1);
    EXPECT_TRUE(player.IsPlaying());
    player.Strip()->m_listMusic.SetSelectionMark(0);  // before it: the same entry is one row up
    Command(player, MUSIC_DELETE);
    EXPECT_EQ(player.CurrentIndex(), 0);
    EXPECT_EQ(player.Entries()[0].name, L"b.wav");
    player.Strip()->m_listMusic.SetSelectionMark(0);  // the current one: the music stops
    Command(player, MUSIC_DELETE);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Title(), L"");
    player.Strip()->m_listMusic.SetSelectionMark(-1);
    Command(player, MUSIC_DELETE);  // nothing marked: nothing happens
    EXPECT_TRUE(player.Entries().empty());
}

TEST_F(MusicPlayerTest, HidingShowsTheRestoreTabAndShowingAgainWaitsForIt) {
    WriteList({{"a.wav", L"00:02"}});
    CPlayerDialog& player = Open();
    Press(player, MUSIC_HIDE);
    ASSERT_NE(player.RestoreIcon(), nullptr);
    EXPECT_FALSE(player.IsWindowVisible());
    EXPECT_FALSE(player.Strip()->IsWindowVisible());
    EXPECT_TRUE(player.RestoreIcon()->IsWindowVisible());
    ShowPlayerDialog(nullptr);  // the tab is up: nothing happens
    RunUntilIdle();
    EXPECT_FALSE(player.IsWindowVisible());
    wbtesting::Input::Click(ClientPoint(player.RestoreIcon()->m_hWnd, 5, 5));
    RunUntilIdle();
    EXPECT_TRUE(player.IsWindowVisible());
    EXPECT_TRUE(player.Strip()->IsWindowVisible());

    Press(player, MUSIC_CLOSE);
    EXPECT_FALSE(player.IsWindowVisible());
    EXPECT_FALSE(player.Strip()->IsWindowVisible());
    EXPECT_EQ(widgetry::CurrentPlayer(), &player);  // only hidden, for the next show
    ShowPlayerDialog(nullptr);
    RunUntilIdle();
    EXPECT_TRUE(player.IsWindowVisible());
}

TEST_F(MusicPlayerTest, EscapeDoesNothingDraggingMovesBothWindowsAndTheTopEdgeSnapsBack) {
    CPlayerDialog& player = Open();
    wbtesting::Input::Click(ClientPoint(player.m_hWnd, 200, 30));
    wbtesting::Input::Key(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_TRUE(player.IsWindowVisible());

    Advance(1000);  // not a double click
    wbtesting::Input::Drag(ClientPoint(player.m_hWnd, 200, 30), ClientPoint(player.m_hWnd, 300, 130));
    RunUntilIdle();
    RECT r{}, strip{};
    player.GetWindowRect(&r);
    player.Strip()->GetWindowRect(&strip);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(strip.left, r.left);
    EXPECT_EQ(strip.top, r.top);
    EXPECT_EQ(strip.right - strip.left, r.right - r.left);

    player.SetWindowPos(nullptr, 50, -40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    player.SendMessage(WM_EXITSIZEMOVE);
    player.GetWindowRect(&r);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 50);
    player.Strip()->GetWindowRect(&strip);
    EXPECT_EQ(strip.top, 0);
}

TEST_F(MusicPlayerTest, TheVolumeSliderAtZeroMutesAndMuteAndUnmuteSwapTheirButtons) {
    WriteList({{"a.wav", L"00:02"}});
    CPlayerDialog& player = Open();
    Press(player, MUSIC_MUTE);
    EXPECT_TRUE(player.IsMuted());
    EXPECT_FALSE(player.Button(MUSIC_MUTE)->IsWindowVisible());
    Press(player, MUSIC_UNMUTE);
    EXPECT_FALSE(player.IsMuted());
    CBitmapSlider& volume = player.Strip()->m_sliderVolume;
    volume.SetPos(0);
    player.SendMessage(WM_SLIDER_MOVING, kVolumeSliderId, 0);
    EXPECT_TRUE(player.IsMuted());
    volume.SetPos(40);
    player.SendMessage(WM_SLIDER_MOVING, kVolumeSliderId, 40);
    EXPECT_FALSE(player.IsMuted());

    // Dropping the position thumb at 1 s plays from there.
    ASSERT_EQ(player.PlayTrack(0, 1), 0);
    player.Strip()->m_sliderPos.SetPos(1);
    player.SendMessage(WM_SLIDER_MOVED, kPositionSliderId, 1);
    EXPECT_EQ(player.Elapsed(), 1);
    EXPECT_EQ(player.TimeText(), L"00:01");
}

}  // namespace
