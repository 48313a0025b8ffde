// The page-turn sound and cursor.
#include <mutex>

#include "PageTurn.h"
#include "hubcore/Hubcore.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osmedia/Audio.h"

namespace hubcore {

namespace {

struct TurnSound {
    std::mutex lock;
    std::wstring file;  // empty: beside the program
    std::shared_ptr<osmedia::AudioSink> output;
    // Made at the first turn and kept: the sound plays on the player's own worker while the page turns.
    std::unique_ptr<osmedia::AudioPlayer> player;
    HCURSOR cursor = nullptr;
};

// Made at first use, so it goes before the clock and the outputs it plays on: its player is closed (its
// worker joined) at exit while they still exist. Hosts end it sooner with SetPageTurnSound.
TurnSound& Sound() {
    static TurnSound sound;
    return sound;
}

std::wstring SoundFile(const TurnSound& sound) {
    return sound.file.empty() ? os::FromUtf8(os::ProgramFolder() + "/pageturn.wav") : sound.file;
}

}  // namespace

void SetPageTurnSound(const std::wstring& file, std::shared_ptr<osmedia::AudioSink> output) {
    TurnSound& sound = Sound();
    std::lock_guard lock(sound.lock);
    sound.player.reset();
    sound.file = file;
    sound.output = std::move(output);
}

void PlayPageTurnSound() {
    TurnSound& sound = Sound();
    std::lock_guard lock(sound.lock);
    if (!sound.player) sound.player = std::make_unique<osmedia::AudioPlayer>(sound.output);
    sound.player->Close();
    if (sound.player->Open(SoundFile(sound)) == osmedia::OpenResult::Ok) sound.player->Play();
}

void SetPageTurnCursor(HCURSOR cursor) { Sound().cursor = cursor; }

HCURSOR PageTurnCursor() {
    HCURSOR cursor = Sound().cursor;
    return cursor ? cursor : LoadCursorW(nullptr, IDC_HAND);
}

}  // namespace hubcore
