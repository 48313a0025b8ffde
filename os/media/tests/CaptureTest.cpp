// Screen recordings on the synthetic sources read back with Debian's ffprobe (streams, codecs, size,
// duration), also across a pause; the desktop of an Xvfb display started by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "oscore/Process.h"
#include "osmedia/Capture.h"
#include "wbtesting/Waits.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test processes that run side by side apart. Tests within one process share
// the path, so each relies on TearDown having emptied it; create_directories accepts a folder that
// is already there.
fs::path TempFolder() {
    fs::path dir = fs::temp_directory_path() / ("capture-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// ffprobe's flat report of a file: "streams.stream.0.codec_name" → "wmv2", …
std::map<std::string, std::string> Probe(const fs::path& file) {
    // The report lies next to the probed file, inside the fixture's folder, so TearDown removes it
    // too.
    const fs::path report = file.string() + ".probe";
    auto probe = os::StartProcess("/usr/bin/ffprobe", {"-v", "error", "-show_streams", "-show_format", "-of", "flat",
                                                       "-o", report.string(), file.string()});
    // An empty map makes a later p.at() throw, which gtest reports as a failed test, and makes
    // Seconds return -1.
    if (!probe) return {};
    os::WaitForSingleObject(*probe, 60'000);
    std::map<std::string, std::string> out;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        // Cuts at the first '=', so a value may hold more of them: format.duration="2.000000"
        // gives the key format.duration and the value 2.000000.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        // The flat format quotes texts but not whole numbers such as width=1024; those pass
        // through unchanged.
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        out[line.substr(0, eq)] = value;
    }
    return out;
}

// The -1 for a missing duration lies outside the tolerances the tests use, so the check fails with
// a readable number instead of an exception.
double Seconds(const std::map<std::string, std::string>& p) {
    auto it = p.find("format.duration");
    return it == p.end() ? -1 : std::stod(it->second);
}

// The folder is made when the fixture is constructed, before SetUp runs. A skip in SetUp leaves
// out the test body but not TearDown, so the folder goes away in that case as well.
class Capture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/ffprobe")) GTEST_SKIP() << "no ffprobe on this machine";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder = TempFolder();
};

// The width becomes 1024 and the height follows in proportion, down to an even number: 768 * 1024
// / 1366 is 575.7, and 574 is expected, not the nearer 576.
TEST(RecordedSize, OneThousandTwentyFourWide) {
    struct Case {
        int w, h, ow, oh;
    } cases[] = {{1920, 1080, 1024, 576}, {1280, 800, 1024, 640}, {1024, 768, 1024, 768}, {1366, 768, 1024, 574}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        osmedia::RecordedSize(c.w, c.h, w, h);
        EXPECT_EQ(w, c.ow);
        EXPECT_EQ(h, c.oh) << c.w << "x" << c.h;
    }
}

TEST_F(Capture, AFullHdPictureWithoutSoundGivesOneWmv2StreamInAsf) {
    const fs::path file = folder / "silent.wmv";
    // With false as the last argument the test takes each frame itself through RecordFrame, so the
    // number of frames is exact. The null sound source is why a single stream is expected.
    osmedia::ScreenRecording recording(osmedia::MakeMovingPictureSource(1920, 1080), nullptr, false);
    ASSERT_TRUE(recording.Start(file.string())) << recording.Error();
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(recording.RecordFrame());
    recording.Stop();
    const auto p = Probe(file);
    EXPECT_EQ(p.at("format.format_name"), "asf");
    EXPECT_EQ(p.at("format.nb_streams"), "1");
    EXPECT_EQ(p.at("streams.stream.0.codec_name"), "wmv2");
    EXPECT_EQ(p.at("streams.stream.0.width"), "1024");
    EXPECT_EQ(p.at("streams.stream.0.height"), "576");
    // 50 frames in 2 seconds means 40 ms a frame; the tolerance is a little under four frames.
    EXPECT_NEAR(Seconds(p), 2.0, 0.15);
}

TEST_F(Capture, APausedRecordingKeepsOneFileWithPictureAndTone) {
    const fs::path file = folder / "paused.wmv";
    osmedia::ScreenRecording recording(osmedia::MakeMovingPictureSource(1280, 720), osmedia::MakeToneSource(440),
                                       false);
    ASSERT_TRUE(recording.Start(file.string())) << recording.Error();
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(recording.RecordFrame());
    recording.Pause();
    // A refused frame must not count either: the length checked below has room for the 25 frames
    // before the pause and the 25 after it.
    EXPECT_FALSE(recording.RecordFrame()) << "nothing is taken while paused";
    ASSERT_TRUE(recording.Resume());
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(recording.RecordFrame());
    recording.Stop();
    EXPECT_FALSE(recording.Recording());
    const auto p = Probe(file);
    // Fatal, because the lookup of stream 1 below would throw if the tone were missing.
    ASSERT_EQ(p.at("format.nb_streams"), "2");
    EXPECT_EQ(p.at("streams.stream.0.codec_name"), "wmv2");
    EXPECT_EQ(p.at("streams.stream.1.codec_name"), "wmav2");
    // 720 * 1024 / 1280 = 576.
    EXPECT_EQ(p.at("streams.stream.0.height"), "576");
    EXPECT_NEAR(Seconds(p), 2.0, 0.2) << "both halves on one timeline";
}

TEST_F(Capture, AFileThatCannotBeMadeFailsToStart) {
    osmedia::ScreenRecording recording(osmedia::MakeMovingPictureSource(640, 480), nullptr, false);
    // The folder "missing" is not created by the test, and Start is expected not to create it but
    // to fail, leave an error text and stay out of the recording state.
    EXPECT_FALSE(recording.Start((folder / "missing" / "x.wmv").string()));
    EXPECT_FALSE(recording.Error().empty());
    EXPECT_FALSE(recording.Recording());
    // The path is usable this time, so the refusal can only come from the null picture source.
    osmedia::ScreenRecording blind(nullptr, nullptr, false);
    EXPECT_FALSE(blind.Start((folder / "y.wmv").string())) << "without a desktop source";
}

TEST_F(Capture, ADisplayThatDoesNotExistGivesNoDesktopSource) {
    // Failure is a null pointer; the Xvfb test below depends on this to try again until its server
    // answers.
    EXPECT_EQ(osmedia::OpenDesktopSource(":987", 25), nullptr);
}

// An Xvfb display of its own, on the first free number from 70.
class Xvfb {
public:
    Xvfb() {
        // Stops at the first server process that starts. If 70 to 99 are all taken, server_ stays
        // null and Started() is false.
        for (int n = 70; n < 100 && !server_; ++n) {
            // Either the socket or the lock file marks a number as taken: with only /tmp/.X70-lock
            // present, the next try is :71.
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            display_ = ":" + std::to_string(n);
            // A started process does not mean the display accepts connections yet, so users of
            // Display() have to wait for it. With -noreset the server keeps its state when its
            // last client disconnects.
            server_ = os::StartProcess("/usr/bin/Xvfb", {display_, "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"});
        }
    }
    ~Xvfb() {
        // The client ends before the server it is connected to. Either pointer can be null, when
        // nothing was started.
        if (client_) client_->Terminate();
        if (server_) server_->Terminate();
    }
    const std::string& Display() const { return display_; }
    bool Started() const { return server_ != nullptr; }
    void Show(const std::vector<std::string>& arguments) { client_ = os::StartProcess("/usr/bin/xmessage", arguments); }

private:
    std::string display_;
    std::unique_ptr<os::Process> server_, client_;
};

// Reads the pixel as a number with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the
// top byte is ignored. 0xFF0000 passes, while white fails on green and blue.
bool Reddish(uint32_t bgrx) { return ((bgrx >> 16) & 0xFF) > 200 && ((bgrx >> 8) & 0xFF) < 60 && (bgrx & 0xFF) < 60; }

TEST_F(Capture, AWindowOnAnXvfbDesktopShowsAtItsPlace) {
    if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xmessage")) GTEST_SKIP() << "no Xvfb or xmessage";
    Xvfb x;
    ASSERT_TRUE(x.Started());
    std::unique_ptr<osmedia::VideoSource> desktop;
    // Assigns and tests in one step, so the attempt that succeeds leaves its source in desktop for
    // the rest of the test.
    const auto opened = [&] { return (desktop = osmedia::OpenDesktopSource(x.Display(), 25)) != nullptr; };
    ASSERT_TRUE(wbtesting::WaitUntil(opened)) << "the display came up";
    EXPECT_EQ(desktop->Width(), 1920);
    EXPECT_EQ(desktop->Height(), 1080);
    // The geometry covers x from 300 to 699 and y from 200 to 399: (500, 300) is its centre, (100,
    // 100) lies left of and above it, (1000, 300) to its right. The foreground is red as well, so
    // that text or a button frame cannot spoil the sampled pixel.
    x.Show({"-display", x.Display(), "-geometry", "400x200+300+200", "-bg", "#ff0000", "-fg", "#ff0000", "-bw", "0",
            " "});
    osmedia::CaptureFrame frame;
    // Takes a fresh frame on every try, since the window appears some time after its process
    // starts.
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return desktop->Next(frame) && Reddish(frame.At(500, 300)); }))
        << "the red window appeared";
    EXPECT_FALSE(Reddish(frame.At(100, 100))) << "outside the window";
    EXPECT_FALSE(Reddish(frame.At(1000, 300)));

    const fs::path file = folder / "desktop.wmv";
    // The recording takes over the source and desktop is null from here on, so the pixels had to
    // be checked before.
    osmedia::ScreenRecording recording(std::move(desktop), nullptr, false);
    ASSERT_TRUE(recording.Start(file.string()));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(recording.RecordFrame());
    recording.Stop();
    const auto p = Probe(file);
    EXPECT_EQ(p.at("streams.stream.0.width"), "1024");
    EXPECT_EQ(p.at("streams.stream.0.height"), "576");
}

TEST_F(Capture, AThreadedRecordingRunsUntilStopped) {
    const fs::path file = folder / "threaded.wmv";
    osmedia::ScreenRecording recording(osmedia::MakeMovingPictureSource(320, 240), nullptr, true);
    ASSERT_TRUE(recording.Start(file.string()));
    // With true as the last argument frames are written without calls to RecordFrame. Their number
    // depends on timing, so the test waits for at least five and checks no duration.
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return recording.FramesWritten() >= 5; }));
    recording.Pause();
    // Stop comes straight from the paused state, without a Resume, and must still leave a readable
    // file.
    recording.Stop();
    const auto p = Probe(file);
    EXPECT_EQ(p.at("streams.stream.0.codec_name"), "wmv2");
    // Small pictures are enlarged to the same width: 240 * 1024 / 320 = 768.
    EXPECT_EQ(p.at("streams.stream.0.height"), "768");
}

}  // namespace
