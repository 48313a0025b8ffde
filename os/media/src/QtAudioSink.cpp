// The computer's sound output: Qt Multimedia's audio sink pulls from a buffer the player's worker fills.
#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>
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
    // Takes only the whole frames that fit below capacityFrames and returns their number; the rest
    // stays with the caller. With a capacity of 22050 and 20000 frames pending, a push of 4096
    // takes 2050. The inner min keeps the subtraction from wrapping when the buffer is already
    // full.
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
    // Qt calls this when the device wants data, while the worker may be in Push, hence the lock.
    qint64 readData(char* data, qint64 size) override {
        std::lock_guard guard(lock_);
        const size_t wanted = static_cast<size_t>(size) / sizeof(int16_t);
        // Rounded down to whole frames so that the channels never swap places: of 7 samples wanted
        // in stereo at most 6 are taken, and the seventh becomes silence.
        const size_t taken = std::min(wanted - wanted % channels_, pending_.size());
        auto* out = reinterpret_cast<int16_t*>(data);
        std::copy_n(pending_.begin(), taken, out);
        pending_.erase(pending_.begin(), pending_.begin() + taken);
        // The full amount is reported even when the buffer runs dry, so the device keeps pulling;
        // heard_ grows only by the real frames.
        std::fill(out + taken, out + wanted, int16_t{0});
        heard_ += taken / channels_;
        return static_cast<qint64>(wanted * sizeof(int16_t));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    mutable std::mutex lock_;
    int channels_ = 2;
    // Interleaved samples, not frames: its size is divided by channels_ wherever frames are
    // counted.
    std::deque<int16_t> pending_;
    uint64_t heard_ = 0;
};

class QtAudioSink final : public AudioSink {
public:
    explicit QtAudioSink(QAudioDevice device) : device_(std::move(device)) {
        buffer_.open(QIODevice::ReadOnly);
    }
    // The sink goes first, and on its own thread, because it pulls from buffer_.
    ~QtAudioSink() override {
        RunOnOwnThread([this] { sink_.reset(); });
    }

    // The buffer is emptied and its count set back to zero before the new sink starts to pull. A
    // sink from an earlier Start is destroyed by the assignment.
    void Start(int sampleRate, int channels) override {
        rate_ = sampleRate;
        buffer_.Reset(channels);
        RunOnOwnThread([this, sampleRate, channels] {
            QAudioFormat format;
            format.setSampleRate(sampleRate);
            format.setChannelCount(channels);
            format.setSampleFormat(QAudioFormat::Int16);
            sink_ = std::make_unique<QAudioSink>(device_, format);
            sink_->setVolume(volume_);
            sink_->start(&buffer_);
        });
    }
    size_t Write(std::span<const int16_t> samples) override {
        // Half a second at most is held: 22050 frames at 44100 Hz.
        return buffer_.Push(samples, static_cast<size_t>(rate_ / 2));
    }
    uint64_t PlayedFrames() const override { return buffer_.Heard(); }
    // The buffer and its count are left as they are, so PlayedFrames still answers for the stopped
    // run until the next Start.
    void Halt() override {
        RunOnOwnThread([this] {
            if (sink_) {
                sink_->stop();
            }
        });
    }
    void SetVolume(double volume) override {
        // Kept as well as passed on, because Start gives it to the sink it makes.
        volume_ = volume;
        RunOnOwnThread([this, volume] {
            if (sink_) {
                sink_->setVolume(volume);
            }
        });
    }

private:
    // Qt's sink lives on the application's thread, where its events are handled.
    template <typename Work>
    void RunOnOwnThread(Work work) {
        // The blocking call returns after the work is done, so what the work captures stays alive.
        // On the application's own thread it would wait for itself forever, so there the work runs
        // directly. From another thread, the application's event loop must be running.
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr || QThread::currentThread() == app->thread()) {
            work();
        } else {
            QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
        }
    }
    QAudioDevice device_;
    PullBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
    int rate_ = 44100;
    double volume_ = 1.0;
};

}  // namespace

std::shared_ptr<AudioSink> MakeDefaultAudioSink() {
    if (QCoreApplication::instance() != nullptr) {
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!device.isNull()) {
            return std::make_shared<QtAudioSink>(std::move(device));
        }
    }
    static std::once_flag said;
    std::call_once(said, [] { std::fprintf(stderr, "osmedia: no sound device, playing silently\n"); });
    return MakeNullAudioSink();
}

}  // namespace osmedia
