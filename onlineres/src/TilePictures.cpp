// Tile pictures on a worker pool, with a cache of the pixels by file state.
#include "cloudshelf/TilePictures.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "oscore/Text.h"
#include "osui/Messages.h"

namespace fs = std::filesystem;

namespace {

// Worker threads turn queued jobs into bitmaps through the maker given to the constructor. Start
// replaces the queue, Work makes each picture and posts a message to the window, and TakeFinished
// hands over what has landed. One lock guards the queue, the results, the cache and the counters,
// but it is free while a picture is being made. Two counters therefore decide whether a late
// picture still counts: the generation, raised by Start, and a count per path, raised by Forget.
BITMAPINFO TopDown32(int side) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    // The negative height asks for the top row first, the order CreateBitmap expects in Cached; a
    // positive one would turn cached pictures upside down.
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

TilePictures::TilePictures(Maker maker, int side, size_t workers, size_t cacheLimit)
    : maker_(std::move(maker)), side_(side), cacheLimit_(cacheLimit) {
    // Threads start in the body, once the maker, side and limit are set, because Work may use them
    // at once. Zero workers still gives one.
    for (size_t i = 0; i < std::max<size_t>(workers, 1); ++i) workers_.emplace_back([this] { Work(); });
}

TilePictures::~TilePictures() {
    {
        std::lock_guard hold(lock_);
        // Set under the lock, so a worker that has just tested the wait condition cannot miss the
        // wake-up and sleep through the join.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
    // No lock is needed after the joins. Pictures nobody took still belong to this object.
    for (auto& done : finished_) DeleteObject(done.picture);
}

void TilePictures::Start(std::vector<Job> jobs, HWND notify, UINT message) {
    std::vector<Finished> stale;
    {
        std::lock_guard hold(lock_);
        // Jobs already being made carry the old number, so their pictures will not land in the new
        // listing or touch its pending count.
        ++generation_;
        stale.swap(finished_);
        queue_.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
        pending_ = queue_.size();
        notify_ = notify;
        message_ = message;
    }
    for (auto& done : stale) DeleteObject(done.picture);
    wake_.notify_all();
}

std::vector<TilePictures::Finished> TilePictures::TakeFinished() {
    std::lock_guard hold(lock_);
    // Pending covers jobs queued, in the making and landed but not taken: with 5 started and 2
    // landed, taking them leaves 3. The caller now owns the bitmaps.
    pending_ -= std::min(pending_, finished_.size());
    return std::exchange(finished_, {});
}

size_t TilePictures::Pending() const {
    std::lock_guard hold(lock_);
    return pending_;
}

void TilePictures::Work() {
    for (;;) {
        Job job;
        uint64_t generation = 0, forgotten = 0;
        {
            std::unique_lock hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Both counters are read in the same hold that takes the job, so any later Start or
            // Forget shows up as a difference when the picture is done.
            generation = generation_;
            forgotten = TimesForgotten(job.path);
        }
        HBITMAP picture = maker_(job.type, job.path, job.pane);
        const std::wstring key = KeyOf(job.path);
        HWND notify = nullptr;
        UINT message = 0;
        {
            std::lock_guard hold(lock_);
            // A picture of the file's older state (forgotten while it was made) neither lands nor stays.
            const bool current = forgotten == TimesForgotten(job.path);
            // A picture for a replaced listing is still cached, so returning to that folder can
            // find it.
            if (picture && !key.empty() && current) Remember(key, picture);
            if (generation == generation_ && !stopping_ && current) {
                // A null picture lands too; otherwise a job whose maker failed would stay pending
                // forever.
                finished_.push_back({job.tile, picture, job.path});
                // Ownership has passed to the finished list, and the null keeps the DeleteObject
                // below from freeing it.
                picture = nullptr;
                notify = notify_, message = message_;
            } else if (generation == generation_ && pending_ > 0) {
                --pending_;  // nothing of it is left to take
            }
        }
        if (picture) DeleteObject(picture);  // a listing since replaced, or an older picture
        if (notify) PostMessage(notify, message, 0, 0);
    }
}

// The path, the picture's size and the file's size and time: a changed file is made again.
std::wstring TilePictures::KeyOf(const std::wstring& path) const {
    std::error_code error;
    const fs::path file(os::ToUtf8(path));
    const auto size = fs::file_size(file, error);
    // An empty key means the file's state can't be read: Work then caches nothing and Cached finds
    // nothing.
    if (error) return {};
    const auto time = fs::last_write_time(file, error);
    if (error) return {};
    return path + L'|' + std::to_wstring(side_) + L'|' + std::to_wstring(size) + L'|' +
           std::to_wstring(time.time_since_epoch().count());
}

// Under the lock; keeps at most the cache limit, dropping the oldest.
void TilePictures::Remember(const std::wstring& key, HBITMAP picture) {
    std::vector<uint32_t> pixels(static_cast<size_t>(side_) * side_);
    BITMAPINFO info = TopDown32(side_);
    HDC dc = CreateCompatibleDC(nullptr);
    const int rows = GetDIBits(dc, picture, 0, static_cast<UINT>(side_), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (rows != side_) return;
    // Only a new key joins the order list. Two jobs for one unchanged file overwrite the pixels,
    // and the key keeps its one place in line.
    if (cache_.insert_or_assign(key, std::move(pixels)).second) cacheOrder_.push_back(key);
    while (cache_.size() > cacheLimit_ && !cacheOrder_.empty()) {
        cache_.erase(cacheOrder_.front());
        cacheOrder_.pop_front();
    }
}

HBITMAP TilePictures::Cached(const std::wstring& path) const {
    // The disk is read before the lock is taken, so a slow file system does not hold up the
    // workers. Each hit builds a new bitmap for the caller to delete.
    const std::wstring key = KeyOf(path);
    std::lock_guard hold(lock_);
    const auto found = key.empty() ? cache_.end() : cache_.find(key);
    return found == cache_.end() ? nullptr : CreateBitmap(side_, side_, 1, 32, found->second.data());
}

// Under the lock.
uint64_t TilePictures::TimesForgotten(const std::wstring& path) const {
    const auto found = forgotten_.find(path);
    return found == forgotten_.end() ? 0 : found->second;
}

void TilePictures::Forget(const std::wstring& path) {
    std::vector<Finished> older;
    {
        std::lock_guard hold(lock_);
        // Voids a picture of this path now in the making. A job still queued is unaffected, since
        // it reads the count only when taken.
        ++forgotten_[path];
        const auto taken = std::stable_partition(finished_.begin(), finished_.end(),
                                                 [&](const Finished& done) { return done.path != path; });
        older.assign(std::make_move_iterator(taken), std::make_move_iterator(finished_.end()));
        finished_.erase(taken, finished_.end());
        pending_ -= std::min(pending_, older.size());
        ForgetCached(path);
    }
    for (auto& done : older) DeleteObject(done.picture);
}

// Under the lock.
void TilePictures::ForgetCached(const std::wstring& path) {
    // The separator ends the match at the whole path, so forgetting /a/b leaves /a/bc in the
    // cache.
    const std::wstring prefix = path + L'|';
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->first.compare(0, prefix.size(), prefix) == 0 ? cache_.erase(it) : std::next(it);
    std::erase_if(cacheOrder_, [&](const std::wstring& key) { return !cache_.count(key); });
}
