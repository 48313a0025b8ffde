// The speaker: each voice makes real speech, played whole into the output.
#include <gtest/gtest.h>

#include <cstdlib>

#include "speechkit/VoiceSpeak.h"

namespace {

// The loudest sample: speech is far from silence.
int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(VoiceSpeak, EachVoiceSpeaksIntoTheOutput) {
    auto sink = std::make_shared<osmedia::RecordingAudioSink>();
    CVoiceSpeak* speaker = CVoiceSpeak::GetInstance();
    speaker->SetSinkForTests(sink);
    std::vector<size_t> lengths;
    std::vector<int16_t> female, male;
    for (int voice : {0, 1}) {
        speaker->Speak(L"exchange", voice);
        speaker->WaitUntilQuiet();
        const std::vector<int16_t> heard = sink->Samples();
        EXPECT_EQ(sink->Channels(), 1);
        EXPECT_GT(sink->SampleRate(), 8000);
        EXPECT_GT(heard.size(), size_t(sink->SampleRate()) / 10) << voice;  // more than a tenth of a second
        EXPECT_GT(Peak(heard), 1000) << voice;
        (voice == 0 ? female : male) = heard;
    }
    EXPECT_NE(female, male);  // two different voices
    EXPECT_EQ(sink->Starts(), 2);
    speaker->SetSinkForTests(nullptr);
}

TEST(VoiceSpeak, AnEmptyTextSaysNothing) {
    auto sink = std::make_shared<osmedia::RecordingAudioSink>();
    CVoiceSpeak* speaker = CVoiceSpeak::GetInstance();
    speaker->SetSinkForTests(sink);
    speaker->Speak(L"", 0);
    speaker->Speak(nullptr, 1);
    speaker->WaitUntilQuiet();
    EXPECT_EQ(sink->Starts(), 0);
    speaker->SetSinkForTests(nullptr);
}

}  // namespace
