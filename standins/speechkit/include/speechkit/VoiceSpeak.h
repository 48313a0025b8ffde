#pragma once
// CVoiceSpeak: reads a text aloud in a female (0) or male (1) voice. The speech is made by eSpeak NG
// and played, on a thread of the speaker's own, through an osmedia sound output (the computer's sound
// device unless a test gives another). A new text stops the one still playing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osmedia/Audio.h"

class WB_EXPORT CVoiceSpeak {
public:
    // The process-wide speaker.
    static CVoiceSpeak* GetInstance();

    void Speak(const wchar_t* text, int voice);

    // Speech as samples: mono 16-bit at the rate it answers (0 when nothing could be made).
    using Synthesizer = std::function<int(const std::wstring& text, int voice, std::vector<int16_t>& samples)>;
    // eSpeak NG's synthesis, as Speak uses it.
    static int Synthesize(const std::wstring& text, int voice, std::vector<int16_t>& samples);

    // Tests play into their own output, replace the synthesis, and wait for the playing to end.
    void SetSinkForTests(std::shared_ptr<osmedia::AudioSink> sink);
    void SetSynthesizerForTests(Synthesizer synthesizer);
    void WaitUntilQuiet();

    CVoiceSpeak(const CVoiceSpeak&) = delete;
    CVoiceSpeak& operator=(const CVoiceSpeak&) = delete;

private:
    CVoiceSpeak();
    ~CVoiceSpeak();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
