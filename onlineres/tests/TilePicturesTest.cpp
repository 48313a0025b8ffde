// Tile pictures made on a worker: a picture forgotten (its thumbnail replaced) while the worker still made
// it, or after it finished but before the list took it, never lands after the newer one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <vector>

#include "cloudshelf/TilePictures.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 49;

HBITMAP Plain(uint32_t argb) {
    const std::vector<uint32_t> pixels(kSide * kSide, argb);
    return CreateBitmap(kSide, kSide, 1, 32, pixels.data());
}

std::wstring FileIn(const wbtesting::TempDir& dir, const char* name) {
    std::ofstream(dir / name) << name;
    return os::FromUtf8((dir / name).string());
}

bool HasTile(const std::vector<TilePictures::Finished>& done, int tile) {
    for (const auto& d : done)
        if (d.tile == tile) return true;
    return false;
}

void Release(std::vector<TilePictures::Finished>& done) {
    for (auto& d : done) DeleteObject(d.picture);
}

// One worker makes the old picture of `old` (tile 0), then that of `next` (tile 1); the test holds the
// worker inside either maker until it lets it go.
struct HeldWorker {
    wbtesting::TempDir dir;
    const std::wstring old = FileIn(dir, "photo.png"), next = FileIn(dir, "other.png");
    std::latch oldEntered{1}, oldGo{1}, nextEntered{1}, nextGo{1};
    bool holdOld = true;
    TilePictures pictures{[this](int, const std::wstring& path, const std::wstring&) {
                              const bool first = path == old;
                              (first ? oldEntered : nextEntered).count_down();
                              if (!first || holdOld) (first ? oldGo : nextGo).wait();
                              return Plain(first ? 0xFFFF0000u : 0xFF0000FFu);
                          },
                          kSide, 1};

    bool oldLetGo = false;

    explicit HeldWorker(bool hold) : holdOld(hold) {
        pictures.Start({{0, 1, old, L"pane"}, {1, 1, next, L"pane"}}, nullptr, 0);
    }
    void LetOldGo() {
        oldLetGo = true;
        oldGo.count_down();
    }
    ~HeldWorker() {
        if (!oldLetGo) oldGo.count_down();
        nextGo.count_down();
    }
};

}  // namespace

TEST(TilePicturesTest, APictureForgottenWhileMadeOrBeforeTakenNeverLands) {
    enum class When { WhileMade, AfterFinished, Never };
    const struct {
        const char* name;
        When forget;
    } cases[] = {
        {"forgotten while the worker makes it", When::WhileMade},
        {"forgotten after it finished, before the list took it", When::AfterFinished},
        {"not forgotten: it lands and is cached", When::Never},
    };
    for (const auto& c : cases) {
        HeldWorker w(c.forget == When::WhileMade);
        w.oldEntered.wait();
        if (c.forget == When::WhileMade) w.pictures.Forget(w.old);
        w.LetOldGo();
        w.nextEntered.wait();  // one worker: the old picture has landed or been dropped
        if (c.forget == When::AfterFinished) w.pictures.Forget(w.old);
        std::vector<TilePictures::Finished> done = w.pictures.TakeFinished();
        const bool lands = c.forget == When::Never;
        EXPECT_EQ(HasTile(done, 0), lands) << c.name;
        HBITMAP cached = w.pictures.Cached(w.old);
        EXPECT_EQ(cached != nullptr, lands) << c.name;
        EXPECT_EQ(w.pictures.Pending(), 1u) << c.name;  // the other entry's picture only
        if (cached) DeleteObject(cached);
        Release(done);
    }
}
