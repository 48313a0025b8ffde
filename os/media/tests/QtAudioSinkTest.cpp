// Qt Multimedia's output driven from a worker while the application's thread waits for that worker,
// as a player's Stop does: no call may wait for the application's thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <future>
#include <memory>

#include "osmedia/Audio.h"

namespace {

TEST(QtAudioSinkTest, AWorkersCallsNeverWaitForTheApplicationsThread) {
    int argc = 1;
    char name[] = "osmedia_tests";
    char* argv[] = {name, nullptr};
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    std::shared_ptr<osmedia::AudioSink> sink = osmedia::MakeToolkitAudioSink();
    ASSERT_TRUE(sink);
    // The worker holds the last reference: the sink also ends on it.
    std::future<size_t> worker = std::async(std::launch::async, [sink = std::move(sink)]() mutable {
        sink->Start(8000, 1);
        const int16_t samples[4] = {1, 2, 3, 4};
        const size_t taken = sink->Write(samples);
        sink->SetVolume(0.5);
        sink->Halt();
        sink.reset();
        return taken;
    });
    // The application's thread handles no events until the worker is done (the guard only keeps a
    // failing run from hanging: then the events are handled so the worker can finish).
    if (worker.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the worker waited for the application's thread";
        while (worker.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
    }
    EXPECT_EQ(worker.get(), 4u) << "the buffer took the frames at once";
    QCoreApplication::processEvents();  // the posted work runs now, in order, on the sink's own state
    app.reset();
}

}  // namespace
