#include "Authoring.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "groundwork/Kernel.h"
#include "interfaces/EventChannels.h"
#include "interfaces/ResourceInsert.h"
#include "oscore/Sync.h"
#include "osui/GfxImage.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "oscore/Files.h"
#include "oscore/Text.h"
#include "oscore/WidePath.h"

namespace host {

namespace {

constexpr int kReplayWaitSeconds = 60;

// What the replay asks of the host, on the replay's own thread: the pages by index, taken before the
// replay starts so that the document manager is not asked from that thread, and the one scratch page.
struct ReplayPages {
    std::vector<IDrawPage*> pages;
    IDrawPage* scratch = nullptr;  // kept for the life of the host: the document manager gives it out
};
ReplayPages& Pages() {
    static ReplayPages pages;
    return pages;
}

intptr_t PageCallback(int32_t code, intptr_t argument, IDrawPage*) {
    ReplayPages& pages = Pages();
    switch (code) {
        case REPLAY_PAGE_LOOKUP:
        case REPLAY_PAGE_LOOKUP_ALT:
            return argument >= 0 && size_t(argument) < pages.pages.size()
                       ? reinterpret_cast<intptr_t>(pages.pages[size_t(argument)])
                       : 0;
        case REPLAY_PAGE_ALLOWED:
            return 1;
        case REPLAY_PAGE_SCRATCH:
            if (!pages.scratch || pages.scratch->Init() != 0) return 0;
            return reinterpret_cast<intptr_t>(pages.scratch);
        default:
            return 0;
    }
}

// The end of a replay: finished (0x302 on the replay channel) or skipped (0x306 to the host). It listens
// for the life of the host.
class ReplayEnd {
public:
    ReplayEnd() {
        Util::Event::ListenEvent(EVENT_REPLAY, &finished_);
        Util::Event::ListenEvent(EVENT_HOST_REQUEST, &skipped_);
    }
    void Reset() { finished_.seen = skipped_.seen = false; }
    bool Ended() const { return finished_.seen || skipped_.seen; }

private:
    struct Watch final : IEventListener {
        explicit Watch(uintptr_t code) : code(code) {}
        intptr_t OnEventNotify(uintptr_t wParam, intptr_t) override {
            if (wParam == code) seen = true;
            return 0;
        }
        uintptr_t code;
        std::atomic<bool> seen{false};
    };
    Watch finished_{REPLAY_EVENT_STEP};
    Watch skipped_{REPLAY_EVENT_SKIPPED};
};
ReplayEnd& End() {
    static ReplayEnd end;
    return end;
}

}  // namespace

bool StartPageReplay(IKernelCenter* engine, IDocvault* documents, int pageIndex, int speed) {
    ReplayPages& pages = Pages();
    if (!pages.scratch) pages.scratch = documents->CreatePage();
    pages.pages.clear();
    if (DrawPageList all; documents->GetPages(&all) > 0) pages.pages = all;
    if (pageIndex < 0 || size_t(pageIndex) >= pages.pages.size()) return false;
    End().Reset();
    const int32_t entry = pageIndex;
    ReplayStartRecord request{speed, 0, &entry, 1, 0};
    CViewMemDC* buffer = nullptr;
    return engine->StartReplay(&request, &buffer, reinterpret_cast<void*>(&PageCallback)) == 0;
}

namespace {

// The replay draws on its own thread; the window's queue keeps running meanwhile.
bool WaitForReplayEnd() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kReplayWaitSeconds);
    while (!End().Ended()) {
        if (std::chrono::steady_clock::now() > until) return false;
        osui::PumpUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

std::wstring WhyNoPicture(const std::wstring& path) {
    const std::wstring name = os::PathText(os::WidePath(path).filename());
    if (!os::IsFile(os::ToUtf8(path))) return name + L" does not exist";
    const std::unique_ptr<osui::gfx::Image> picture(osui::gfx::Image::FromFile(path.c_str()));
    if (!picture || picture->GetWidth() == 0 || picture->GetHeight() == 0)
        return name + L" is not a picture the board can show";
    return {};
}

bool InsertPicture(IKernelCenter* engine, int x, int y, const std::wstring& path) {
    // The engine places a picture it cannot read at the record's size, an empty object that is saved
    // with the page: only a file that holds a picture goes in.
    if (!engine || path.size() >= size_t(kResourcePathChars) || !WhyNoPicture(path).empty()) return false;
    ResourceInsertInfo info{};
    info.kind = RESOURCE_INSERT_PICTURE;
    info.x = x;
    info.y = y;
    path.copy(info.sourcePath, path.size());
    IDrawPage* page = engine->GetCurPage();
    const int32_t before = page ? page->GetObjectCount() : 0;
    return engine->InsertResource(&info, 0) == 1 && page && page->GetObjectCount() > before;
}

bool TypeIntoFocus(const std::wstring& text) {
    if (text.empty()) return false;
    for (wchar_t c : text) {
        osui::DeliverChar(c);
        osui::PumpUntilIdle();
    }
    return true;
}

bool RunReplayWord(IKernelCenter* engine, IDocvault* documents, int pageIndex, std::istringstream& in) {
    if (!engine || !documents) return false;
    std::string what;
    in >> what;
    if (what == "start") {
        int speed = 0;
        return bool(in >> speed) && StartPageReplay(engine, documents, pageIndex, speed);
    }
    if (what == "pause") return engine->GetReplayState() == 1 && engine->ReplayPlayPause(0) == 0;
    if (what == "play") return engine->ReplayPlayPause(0) == 0;
    if (what == "skip") return engine->ReplaySkip() == 0;
    if (what == "wait") return WaitForReplayEnd();
    if (what == "release") return engine->ReplayRelease() == 0;
    return false;
}

}  // namespace host
