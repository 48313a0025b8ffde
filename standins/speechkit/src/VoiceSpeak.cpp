/*
 * Turns text into samples with eSpeak NG and plays them on a thread. Speak stops the previous
 * player, makes the whole speech on the caller's thread, then starts a new player that feeds the
 * sink piece by piece. The engine is loaded at the first synthesis and guarded by its own lock,
 * since it is shared by the process, while each speaker's lock keeps Speak and the test hooks
 * apart.
 */
#include "speechkit/VoiceSpeak.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <type_traits>
#include <chrono>
#include <mutex>
#include <thread>

#include "oscore/Library.h"
#include "oscore/Text.h"
#include "tracebook/Tracebook.h"

namespace {

// eSpeak NG keeps one engine per process and is not reentrant.
std::mutex g_engineLock;
// Where Collect puts the samples. It is set only while Synthesize holds g_engineLock and points at
// the caller's vector, so it is cleared before that call returns.
std::vector<int16_t>* g_collecting = nullptr;

// eSpeak NG calls this with successive pieces of speech, and with a null wave at the end, which is
// skipped. Returning 0 tells it to go on.
int Collect(short* wave, int count, espeak_EVENT*) {
    if (wave && count > 0 && g_collecting) g_collecting->insert(g_collecting->end(), wave, wave + count);
    return 0;
}

// eSpeak NG's calls, through the library loaded at the first text spoken: it brings the sound server's
// client libraries and its own voices, which a board that never speaks should not map at start.
struct EngineCalls {
    decltype(&::espeak_Initialize) initialize = nullptr;
    decltype(&::espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&::espeak_SetVoiceByProperties) setVoiceByProperties = nullptr;
    decltype(&::espeak_Synth) synth = nullptr;
    decltype(&::espeak_Synchronize) synchronize = nullptr;
};
EngineCalls g_engine;

bool LoadEngine() {
    constexpr const char* kLibrary = "libespeak-ng.so.1";  // its interface number since eSpeak NG 1.49
    const HMODULE library = os::LoadSystemLibrary(kLibrary);
    if (!library) return false;
    // Looks up one entry and casts it to the type of the pointer it fills. The chain below stops
    // at the first missing entry, so the engine counts as loaded only when all are found.
    auto resolve = [library](auto& call, const char* name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(os::SystemLibraryEntry(library, name));
        return call != nullptr;
    };
    return resolve(g_engine.initialize, "espeak_Initialize") &&
           resolve(g_engine.setSynthCallback, "espeak_SetSynthCallback") &&
           resolve(g_engine.setVoiceByProperties, "espeak_SetVoiceByProperties") &&
           resolve(g_engine.synth, "espeak_Synth") && resolve(g_engine.synchronize, "espeak_Synchronize");
}

int EngineRate() {
    // Runs once per process. A failed start is remembered too: later texts get the same rate of 0
    // or less without another attempt or log line.
    static const int rate = [] {
        const int r = LoadEngine() ? g_engine.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) : 0;
        if (r > 0) g_engine.setSynthCallback(Collect);
        else LogError("speechkit", "VoiceSpeak.cpp", __LINE__, "eSpeak NG does not start");
        return r;
    }();
    return rate;
}

// One character from U+4E00 to U+9FFF is enough, so a mixed text is read as Chinese throughout.
bool HasChinese(const std::wstring& text) {
    for (wchar_t c : text)
        if (c >= 0x4E00 && c <= 0x9FFF) return true;
    return false;
}

}  // namespace

struct CVoiceSpeak::Impl {
    std::mutex lock;
    std::shared_ptr<osmedia::AudioSink> sink;
    Synthesizer synthesize = &CVoiceSpeak::Synthesize;
    std::thread player;
    std::atomic<bool> stop{false};

    // Stops the player and waits for it. The flag is lowered only after the join: earlier, the old
    // player could miss it; left raised, the next one would end before its first sample.
    void Join() {
        stop = true;
        if (player.joinable()) player.join();
        stop = false;
    }

    // Takes its own share of the sink and its own samples, so it needs nothing from the speaker
    // but the stop flag.
    static void Play(Impl* self, std::shared_ptr<osmedia::AudioSink> sink, std::vector<int16_t> samples, int rate) {
        sink->Start(rate, 1);
        size_t done = 0;
        while (done < samples.size() && !self->stop) {
            const size_t n = sink->Write(std::span<const int16_t>(samples.data() + done, samples.size() - done));
            // A sink may take only part: if it accepts 400 of 1000 samples, the next write starts
            // at sample 400.
            done += n;
            if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the device's buffer is full
        }
    }
};

CVoiceSpeak::CVoiceSpeak() : impl_(std::make_unique<Impl>()) {}

CVoiceSpeak::~CVoiceSpeak() { impl_->Join(); }

CVoiceSpeak* CVoiceSpeak::GetInstance() {
    static CVoiceSpeak* speaker = new CVoiceSpeak;  // lives to the process end, as the library's did
    return speaker;
}

int CVoiceSpeak::Synthesize(const std::wstring& text, int voice, std::vector<int16_t>& samples) {
    std::lock_guard guard(g_engineLock);
    const int rate = EngineRate();
    if (rate <= 0) return 0;
    espeak_VOICE wanted{};
    wanted.languages = HasChinese(text) ? "cmn" : "en";
    // Any voice other than 1 is read as female, not just 0.
    wanted.gender = voice == 1 ? 1 : 2;  // 1 male, 2 female
    g_engine.setVoiceByProperties(&wanted);
    const std::string utf8 = os::ToUtf8(text);
    g_collecting = &samples;
    const espeak_ERROR error =
        g_engine.synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    // Waits until all speech has been handed to Collect, which must happen before g_collecting is
    // cleared.
    g_engine.synchronize();
    g_collecting = nullptr;
    if (error != EE_OK) {
        LogError("speechkit", "VoiceSpeak.cpp", __LINE__, "eSpeak NG cannot read the text (%d)", int(error));
        return 0;
    }
    return rate;
}

void CVoiceSpeak::Speak(const wchar_t* text, int voice) {
    if (!text || !*text) return;
    std::lock_guard guard(impl_->lock);
    // The old speech is stopped before the new one is made, so it stays stopped even if the
    // synthesis then fails.
    impl_->Join();
    std::vector<int16_t> samples;
    const int rate = impl_->synthesize(text, voice, samples);
    if (rate <= 0 || samples.empty()) return;
    // The default output is made at the first speech that needs it and kept for later ones.
    if (!impl_->sink) impl_->sink = osmedia::MakeDefaultAudioSink();
    impl_->player = std::thread(&Impl::Play, impl_.get(), impl_->sink, std::move(samples), rate);
}

void CVoiceSpeak::SetSinkForTests(std::shared_ptr<osmedia::AudioSink> sink) {
    std::lock_guard guard(impl_->lock);
    // The player is stopped first, so nothing more is written to the old sink once this returns. A
    // null sink makes the next Speak fall back to the default output.
    impl_->Join();
    impl_->sink = std::move(sink);
}

void CVoiceSpeak::SetSynthesizerForTests(Synthesizer synthesizer) {
    std::lock_guard guard(impl_->lock);
    // An empty function restores eSpeak NG. No join is needed, because the synthesis runs only
    // inside Speak, under the same lock.
    impl_->synthesize = synthesizer ? std::move(synthesizer) : Synthesizer(&CVoiceSpeak::Synthesize);
}

void CVoiceSpeak::WaitUntilQuiet() {
    std::lock_guard guard(impl_->lock);
    // Joins without raising the stop flag, so the speech is fed to the sink in full. The lock is
    // held meanwhile, and a Speak from another thread waits.
    if (impl_->player.joinable()) impl_->player.join();
}
