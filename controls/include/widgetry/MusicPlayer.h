#pragma once
// The background music player: a floating layered player (picture, ten buttons, title and time) with a
// colour-keyed strip on the same rectangle that holds the play list and the two sliders. The play list
// lives in "BackgroundMusicList.ini" beside the program. One player per process, opened and closed by
// ShowPlayerDialog / ClosePlayerDialog; everything runs on the caller's user-interface thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "osui/Graphics.h"
#include "widgetry/ButtonList.h"
#include "widgetry/FloatDialogs.h"
#include "widgetry/SkinList.h"
#include "widgetry/Sliders.h"

namespace osmedia {
class AudioSink;
class AudioPlayer;
}  // namespace osmedia

inline constexpr UINT kPlayerTemplate = 1019;
inline constexpr UINT kPlayerStripTemplate = 1022;
inline constexpr UINT kPlayerSkinPng = 1170;
inline constexpr UINT WM_PLAYER_PLAY_TRACK = 12135;  // wParam entry index, lParam mode
inline constexpr UINT WM_PLAYER_STOP_CLOCK = 12136;
inline constexpr UINT WM_PLAYER_NEXT_TRACK = 12137;
inline constexpr uintptr_t kPlayClockTimer = 1011;
inline constexpr UINT kPlayClockMs = 1012;
inline constexpr UINT kPositionSliderId = 1016, kVolumeSliderId = 1020, kPlayListId = 1019;

enum MusicCommand : int {
    MUSIC_PLAY = 41702, MUSIC_PAUSE = 41703, MUSIC_PREVIOUS = 41704, MUSIC_NEXT = 41705, MUSIC_MUTE = 41706,
    MUSIC_UNMUTE = 41707, MUSIC_HIDE = 41708, MUSIC_CLOSE = 41709, MUSIC_ADD = 41710, MUSIC_DELETE = 41711,
};

struct tagMUSICINFO {
    std::wstring name;  // the file name with its extension, as the list shows it
    std::wstring time;  // "mm:ss"
    std::wstring path;
};

// One sound file on the computer's sound output (or the output tests give).
class WB_EXPORT CPlayMusic : public CWnd {
public:
    CPlayMusic();
    ~CPlayMusic() override;

    // A missing file sends WM_PLAYER_NEXT_TRACK to the notify window; FALSE for every failure.
    BOOL Open(const std::wstring& path);
    BOOL Resume();  // FALSE when nothing is open or paused
    void SeekAndPlay(int seconds);
    void SetVolume(int volume);  // 0..100
    void Stop();                 // and close
    BOOL Play();                 // from the start
    void Pause();
    int64_t LengthMs() const;
    int64_t PositionMs() const;
    bool IsOpen() const { return m_nDeviceId != -1; }
    // The last Open found the file but no sound in it.
    bool HeldNoSound() const { return m_bHeldNoSound; }

    int m_nDeviceId = -1;
    HWND m_hNotifyWnd = nullptr;

private:
    std::unique_ptr<osmedia::AudioPlayer> player_;
    bool m_bHeldNoSound = false;
};

class CPlayerDialog;

// The strip over the player: the play list and the two sliders on the key colour.
class WB_EXPORT CPlayerDialogCtrl : public CForeDialogBase {
public:
    explicit CPlayerDialogCtrl(CWnd* player);
    BOOL OnInitDialog() override;

    CBitmapSlider m_sliderPos;
    CBitmapSlider m_sliderVolume;
    CSkinListCtrl m_listMusic;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class WB_EXPORT CPlayerDialog : public CDialogEx {
public:
    explicit CPlayerDialog(CWnd* parent);
    ~CPlayerDialog() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnMusicCommand(int id);
    int PlayTrack(int index, int mode);  // 0 played, 1 failed
    void LoadMusicList();
    void SaveMusicList();
    void RedrawAll();
    void DrawButtons();
    void UpdateButtonVisibility();
    void DrawTextArea(const std::wstring& text, const osui::gfx::RectF& rect);
    static void* OnTextReInit(void* context);

    // What a person sees and what the tests read.
    const std::vector<tagMUSICINFO>& Entries() const { return m_entries; }
    int CurrentIndex() const { return m_nCurrent; }
    int Elapsed() const { return m_nElapsed; }
    bool IsPlaying() const { return m_bPlaying != 0; }
    bool IsMuted() const { return m_bMuted != 0; }
    const std::wstring& Title() const { return m_strTitle; }
    const std::wstring& TimeText() const { return m_strTime; }
    CPlayerDialogCtrl* Strip() const { return m_pStrip; }
    CHideDialog* RestoreIcon() const { return m_pHide; }
    CPlayMusic& Device() { return m_music; }
    CPngButton* Button(int id) const;

protected:
    int OnCreate(CREATESTRUCTW* cs) override;
    void OnTimer(uintptr_t id) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMove(int x, int y) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void StartClock();
    void StopClock();
    void ShowTime(int seconds);
    void EraseRect(const osui::gfx::RectF& rect);
    void Next();
    void AddFiles();
    void DeleteSelected();
    void SliderMoved(UINT id, int position);
    void SliderMoving(UINT id);
    void AddListItem(const tagMUSICINFO& entry);
    std::wstring TitleOf(int index) const;
    void TellNotPlayable(const std::wstring& name);
    void GoOnByItself();

    HDC m_hMemDC = nullptr;
    HDC m_hBkDC = nullptr;
    HBITMAP m_hBkBmp = nullptr;
    BtnInfoList m_lstBtnInfo;
    PngButtonList m_lstButtons;
    int m_nWidth = 0, m_nHeight = 0;
    CPlayerDialogCtrl* m_pStrip = nullptr;
    BOOL m_bPlaying = FALSE;
    BOOL m_bMuted = FALSE;
    CHideDialog* m_pHide = nullptr;
    CPlayMusic m_music;
    std::wstring m_strTitle;
    std::wstring m_strTime = L"00:00";
    std::vector<tagMUSICINFO> m_entries;
    int m_nCurrent = -1;
    int m_nElapsed = 0;
    int m_nMissingInARow = 0;  // entries in a row that would not open: one round of the list ends the chain
    bool m_bClosed = false;    // closed: the list does not go on by itself until something is played
    bool m_bByItself = false;  // the list goes on by itself: a file without sound is passed over unsaid
};

extern "C" {
WB_EXPORT void ShowPlayerDialog(CWnd* parent);
WB_EXPORT void ClosePlayerDialog();
}

namespace widgetry {
// The play-list file: "BackgroundMusicList.ini" in the program's folder.
WB_EXPORT std::string GetMusicListPath();
// Deletes the sections field0, field1, … while they name an entry.
WB_EXPORT void ClearMusicList();
// The process's player, or null.
WB_EXPORT CPlayerDialog* CurrentPlayer();
// Where players send their sound (null: the computer's sound output).
WB_EXPORT void SetMusicOutputForTests(std::function<std::shared_ptr<osmedia::AudioSink>()> makeSink);
}  // namespace widgetry
