// The computer's sound output: Qt Multimedia's audio sink pulls from a buffer the player's worker fills.
// A module of its own (libosmediaqtaudio.so), loaded by osmedia at the first sound played
// (src/ToolkitSinks.cpp): Qt Multimedia and the sound server's client libraries are not mapped before.
#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

#include "osmedia/Audio.h"

namespace osmedia {

namespace {

// Frames waiting for the device; silence when the worker has not kept up, which is not counted as heard.
class PullBuffer final : public QIODevice {
public:
    void Reset(int channels) {
        std::lock_guard guard(lock_);
        channels_ = channels;
        pending_.clear();
        heard_ = 0;
    }
    size_t Push(std::span<const int16_t> samples, size_t capacityFrames) {
        std::lock_guard guard(lock_);
        const size_t room = capacityFrames - std::min(capacityFrames, pending_.size() / channels_);
        const size_t frames = std::min(room, samples.size() / channels_);
        pending_.insert(pending_.end(), samples.begin(), samples.begin() + frames * channels_);
        return frames;
    }
    uint64_t Heard() const {
        std::lock_guard guard(lock_);
        return heard_;
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override {
        std::lock_guard guard(lock_);
        const size_t wanted = static_cast<size_t>(size) / sizeof(int16_t);
        const size_t taken = std::min(wanted - wanted % channels_, pending_.size());
        auto* out = reinterpret_cast<int16_t*>(data);
        std::copy_n(pending_.begin(), taken, out);
        pending_.erase(pending_.begin(), pending_.begin() + taken);
        std::fill(out + taken, out + wanted, int16_t{0});
        heard_ += taken / channels_;
        return static_cast<qint64>(wanted * sizeof(int16_t));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    mutable std::mutex lock_;
    int channels_ = 2;
    std::deque<int16_t> pending_;
    uint64_t heard_ = 0;
};

// What lives on the application's thread: Qt's sink and the buffer it pulls from. Shared with the
// work posted there, so it outlives a QtAudioSink destroyed before that work ran.
struct Device {
    QAudioDevice device;
    PullBuffer buffer;
    std::unique_ptr<QAudioSink> sink;
};

class QtAudioSink final : public AudioSink {
public:
    explicit QtAudioSink(QAudioDevice device) : state_(std::make_shared<Device>()) {
        state_->device = std::move(device);
        state_->buffer.open(QIODevice::ReadOnly);
    }
    ~QtAudioSink() override {
        RunOnOwnThread([](Device& d) { d.sink.reset(); });
    }

    void Start(int sampleRate, int channels) override {
        rate_ = sampleRate;
        state_->buffer.Reset(channels);
        const double volume = volume_;
        RunOnOwnThread([sampleRate, channels, volume](Device& d) {
            QAudioFormat format;
            format.setSampleRate(sampleRate);
            format.setChannelCount(channels);
            format.setSampleFormat(QAudioFormat::Int16);
            d.sink = std::make_unique<QAudioSink>(d.device, format);
            d.sink->setVolume(volume);
            d.sink->start(&d.buffer);
        });
    }
    size_t Write(std::span<const int16_t> samples) override {
        return state_->buffer.Push(samples, static_cast<size_t>(rate_ / 2));
    }
    uint64_t PlayedFrames() const override { return state_->buffer.Heard(); }
    void Halt() override {
        RunOnOwnThread([](Device& d) {
            if (d.sink) d.sink->stop();
        });
    }
    void SetVolume(double volume) override {
        volume_ = volume;
        RunOnOwnThread([volume](Device& d) {
            if (d.sink) d.sink->setVolume(volume);
        });
    }

private:
    // Qt's sink lives on the application's thread, where its events are handled. From another thread
    // the work is posted, never waited for: that thread may be one the application's thread is waiting
    // on (a player stopping its worker), and a blocking call would then hold both for ever. Posted work
    // runs in order.
    template <typename Work>
    void RunOnOwnThread(Work work) {
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr || QThread::currentThread() == app->thread()) {
            work(*state_);
        } else {
            QMetaObject::invokeMethod(app, [state = state_, work] { work(*state); }, Qt::QueuedConnection);
        }
    }
    std::shared_ptr<Device> state_;
    std::atomic<int> rate_ = 44100;
    std::atomic<double> volume_ = 1.0;
};

}  // namespace

}  // namespace osmedia

// The sink on the default output, whether or not one is there.
extern "C" __attribute__((visibility("default"))) osmedia::AudioSink* osmedia_MakeToolkitSink() {
    return new osmedia::QtAudioSink(QMediaDevices::defaultAudioOutput());
}

// The sink on the default output; null when the machine has none.
extern "C" __attribute__((visibility("default"))) osmedia::AudioSink* osmedia_MakeDeviceSink() {
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    return device.isNull() ? nullptr : new osmedia::QtAudioSink(std::move(device));
}
