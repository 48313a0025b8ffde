// Media on the board with stand-in media objects (an object with an "active" interface that records what
// the engine asks of it): played media, the notice function a media control registers, the removal of an
// offstage video and the live video capture with the host's page callbacks.
#include <vector>

#include "BoardFixture.h"
#include "interfaces/MediaInsert.h"

namespace {

// A media object: the engine's requests are recorded; its player starts when `playerStarts` says so.
class StandInMedia final : public CGraphicObject, public IGraphicActive {
public:
    explicit StandInMedia(std::wstring type) : type_(std::move(type)) {}
    // The cast to IGraphicActive matters: with two base classes that part of the object has its
    // own address, and a void pointer carries no type to correct it later. Other names go to the
    // base class.
    int32_t GetInterface(const wchar_t* name, void** out) override {
        if (std::wstring(name) != L"active") return CGraphicObject::GetInterface(name, out);
        *out = static_cast<IGraphicActive*>(this);
        return 0;
    }
    // Compares with the type given at construction, so this one class can pass for a video, an
    // audio or a capture object.
    int32_t IsType(const wchar_t* name) override { return type_ == name; }
    void GetType(std::wstring& out) override { out = type_; }
    int32_t IsCategory(const wchar_t* name) override { return std::wstring(name) == L"active"; }
    // A copy takes over the type alone. Path, tag, counters and rectangles start afresh, and the
    // copy does not appear in the factory's list.
    IGraphicObject* Clone() override { return new StandInMedia(type_); }

    int32_t SetMediaPath(const wchar_t* path) override {
        this->path = path;
        return 0;
    }
    std::wstring GetMediaPath() override { return path; }
    int32_t SetMediaTag(int32_t tag) override {
        option = tag;
        return 0;
    }
    int32_t GetMediaTag() override { return option; }
    int32_t SetPlayRect(const RECT* rect) override {
        play = *rect;
        return 0;
    }
    int32_t GetPlayRect(RECT* out) override {
        *out = play;
        return 0;
    }
    int32_t SetParent(HWND window) override {
        parent = window;
        return 0;
    }
    // Registers a notice function with the entry the engine hands over, as a video object does.
    int32_t Play(intptr_t entry) override {
        // The entry arrives as an integer and is turned back into the register function. An entry
        // of 0 registers nothing.
        if (entry) reinterpret_cast<MediaRegisterFn>(entry)(0, 0, 0, 0, nullptr, &Notice);
        // Kept in a static so that Unregister can still reach the engine after this object is
        // gone.
        registration = entry;
        ++plays;
        return 0;
    }
    int32_t Pause() override { return 0; }
    int32_t Stop() override { return 0; }
    int32_t Activate(int32_t, int32_t) override { return 0; }
    int32_t Reserved11(int32_t) override { return 0; }
    int32_t CreatePlayer(intptr_t device) override {
        // Counts attempts, including those that then report failure. 0 means the player started, 1
        // that it did not.
        ++players;
        this->device = device;
        return playerStarts ? 0 : 1;
    }
    int32_t DestroyPlayer() override {
        ++destroyed;
        return 0;
    }
    int32_t Reserved14(int32_t) override { return 0; }
    int32_t SetOffset(int32_t, int32_t) override { return 0; }
    int32_t SetZoom(float) override { return 0; }
    // Reads a static flag, because the engine asks an object that did not exist yet when the test
    // chose the answer.
    int32_t IsPlaying() override { return busy; }
    int32_t Close() override { return 0; }
    int32_t SetWindowRect(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int32_t DrawContent(osui::gfx::Graphics*) override { return 0; }
    int32_t IsVideoOpen() override { return 0; }
    int32_t OnHostCommand(int32_t code, void*, void*) override {
        commands.push_back(code);
        return 0;
    }

    static int32_t Notice(int32_t code, void* argument) {
        notices.emplace_back(code, argument);
        return 0;
    }
    // Takes the notice function back, as a media control does when it goes: the engine keeps it
    // module-wide, so it would otherwise outlive the test that registered it.
    static void Unregister() {
        // Registering a null function replaces Notice. The entry is then forgotten, so a second
        // call does nothing.
        if (registration) reinterpret_cast<MediaRegisterFn>(registration)(0, 0, 0, 0, nullptr, nullptr);
        registration = 0;
    }
    // These statics outlive each test, so SetUp resets the notices and both switches, while
    // TearDown resets the registration.
    static inline std::vector<std::pair<int32_t, void*>> notices;
    static inline intptr_t registration = 0;
    static inline bool playerStarts = true;
    static inline int32_t busy = 0;

    std::wstring path;
    int32_t option = 0, plays = 0, players = 0, destroyed = 0;
    intptr_t device = 0;
    RECT play{};
    HWND parent = nullptr;
    std::vector<int32_t> commands;

private:
    std::wstring type_;
};

// Makes stand-ins for the media kinds and leaves everything else to the real factory.
class MediaFactory final : public IGraphicFactory {
public:
    LONG Init() override { return 0; }
    void Release() override {}
    IGraphicObject* Create(const wchar_t* category, const wchar_t* type) override {
        // A std::wstring must not be built from a null pointer, so a missing type becomes an empty
        // one and falls through to the real factory.
        const std::wstring kind = type ? type : L"";
        if (kind == L"video" || kind == L"videocapture" || kind == L"audio") {
            // The caller receives the object; this list holds a second pointer for the tests to
            // look at and frees nothing.
            made.push_back(new StandInMedia(kind));
            return made.back();
        }
        return real->Create(category, type);
    }
    IGraphicObject* CreatePen(const wchar_t* type) override { return real->CreatePen(type); }
    IGraphicObject* CreateShape(const wchar_t* type) override { return real->CreateShape(type); }
    std::vector<StandInMedia*> made;
    IGraphicFactory* real = nullptr;
};

// The host's side of a video capture: the capture page and the shown page by id, and the codes it got.
struct CaptureHost {
    IDrawPage* shown = nullptr;
    IDrawPage* capture = nullptr;
    std::vector<int32_t> codes;
};
// The callback has no parameter for a context, so it finds the current test's host through this
// global.
CaptureHost* g_captureHost = nullptr;
intptr_t CaptureCallback(int32_t code, intptr_t, intptr_t) {
    // Logged before the answer is chosen, so the tests can compare the exact order of requests,
    // including those answered with 0.
    g_captureHost->codes.push_back(code);
    if (code == HOST_CALLBACK_CAPTURE_PAGE) return reinterpret_cast<intptr_t>(g_captureHost->capture);
    if (code == HOST_CALLBACK_GET_PAGE) return reinterpret_cast<intptr_t>(g_captureHost->shown);
    return 0;
}

class Media : public Editing {
public:
    void SetUp() override {
        Editing::SetUp();
        ForgetRecords();
        StandInMedia::notices.clear();
        StandInMedia::playerStarts = true;
        StandInMedia::busy = 0;
        stand.real = factory;
        hubcore::SetObjectFactoryForTests(&stand);
        // Set before the callback is installed, because the callback follows this pointer without
        // checking it.
        g_captureHost = &host;
        host.shown = page;
        engine->SetCallback(reinterpret_cast<void*>(&CaptureCallback), KERNEL_CALLBACK_HOST);
    }
    void TearDown() override {
        // Stopping a capture calls the host back, so this comes first, while the callback and its
        // host are still in place.
        engine->SetVideoCapture(0, 0);
        engine->SetCallback(nullptr, KERNEL_CALLBACK_HOST);
        engine->DeleteAll();
        // Unregistering calls into the engine, so it has to happen before the base fixture is torn
        // down.
        StandInMedia::Unregister();
        hubcore::SetObjectFactoryForTests(nullptr);
        g_captureHost = nullptr;
        Editing::TearDown();
    }
    MediaInsertInfo Video(int32_t x, int32_t y) {
        return MediaInsertInfo{L"/clips/a.mp4", x, y, L"video", 3, nullptr};
    }
    uint32_t BackgroundColour(IDrawPage* of) {
        PageBgInfo record{};
        of->GetBackground(&record);
        // The path comes back as an array that the caller must free, even though only the colour
        // is wanted.
        delete[] record.path;
        return record.colour;
    }

    MediaFactory stand;
    CaptureHost host;
};

TEST_F(Media, NotifyBeforeAnyMediaControlRegisteredDoesNothing) {
    // This relies on earlier tests having taken their notice function back, since the engine keeps
    // it module-wide.
    EXPECT_EQ(engine->Notify(7, 9), 0);
    EXPECT_TRUE(StandInMedia::notices.empty());
}

TEST_F(Media, AnInsertedVideoPlaysInTheViewAndItsNoticeHearsPressesShowModeAndNotify) {
    MediaInsertInfo info = Video(500, 300);
    EXPECT_EQ(engine->InsertMedia(&info), 0);
    ASSERT_EQ(stand.made.size(), 1u);
    StandInMedia* video = stand.made[0];
    EXPECT_EQ(video->path, L"/clips/a.mp4");
    EXPECT_EQ(video->option, 3);
    EXPECT_EQ(video->plays, 1);
    EXPECT_EQ(video->players, 1);
    // The video is 400 by 300 and centred on the insertion point: 500 - 200 = 300 on the left, 300
    // - 150 = 150 at the top.
    EXPECT_EQ((std::vector<LONG>{video->play.left, video->play.top, video->play.right, video->play.bottom}),
              (std::vector<LONG>{300, 150, 700, 450}));
    EXPECT_EQ(engine->CanUndo(), 0) << "played media are not recorded";
    EXPECT_EQ(engine->Notify(7, 9), 0);
    // The press lies outside the video, whose rectangle ends at 700, 450, and the notice function
    // still hears of it.
    engine->OnPointerDown(1, 900, 700, 0);
    engine->OnPointerUp(1, 900, 700, 0);
    engine->SetShowMode(0);
    engine->SetShowMode(1);  // back to the show mode the other tests paint in
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_GE(StandInMedia::notices.size(), 4u);
    // Both numbers given to Notify arrive unchanged, the second one as a pointer value.
    EXPECT_EQ(StandInMedia::notices[0], (std::pair<int32_t, void*>{7, reinterpret_cast<void*>(9)}));
    EXPECT_EQ(StandInMedia::notices[1].first, 1);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(StandInMedia::notices[1].second)), L"gesture");
    EXPECT_EQ(StandInMedia::notices[2], (std::pair<int32_t, void*>{3, nullptr}));
}

TEST_F(Media, AVideoWhilePlayerIsBusyDoesNotPlay) {
    StandInMedia::busy = 1;
    MediaInsertInfo info = Video(500, 300);
    EXPECT_EQ(engine->InsertMedia(&info), 0);
    ASSERT_EQ(stand.made.size(), 1u);
    // The insertion still succeeds and the object is still made; only the call to Play is left
    // out.
    EXPECT_EQ(stand.made[0]->plays, 0);
}

TEST_F(Media, TheOffstageVideoLeavesThePageWithItsPlayerClosed) {
    MediaInsertInfo info = Video(500, 300);
    engine->InsertMedia(&info);
    GraphicObjectList media;
    page->GetMediaObjects(&media);
    ASSERT_EQ(media.size(), 1u);
    engine->RemoveOffstageVideo();
    // Emptied before the second query, so the pointer from the first cannot be mistaken for a
    // result.
    media.clear();
    page->GetMediaObjects(&media);
    EXPECT_TRUE(media.empty());
}

TEST_F(Media, VideoCaptureStartsOnceAndItsStopGivesThePageItsBackgroundBack) {
    // The callback hands this page out as the capture page; until a test sets it, the answer is
    // null.
    host.capture = documents->InsertPage(1, 0xFF112233);
    ASSERT_NE(host.capture, nullptr);
    EXPECT_EQ(engine->SetVideoCapture(1, 4), 1);
    EXPECT_EQ(engine->SetVideoCapture(1, 4), 1);
    EXPECT_EQ(engine->IsVideoCapture(), 1);
    ASSERT_EQ(stand.made.size(), 1u) << "capture twice starts once";
    EXPECT_EQ(stand.made[0]->players, 1);
    // The second argument of SetVideoCapture is passed through to the player as its device.
    EXPECT_EQ(stand.made[0]->device, 4);
    // The list covers both calls, so it also shows that the second one asked nothing of the host.
    EXPECT_EQ(host.codes, (std::vector<int32_t>{HOST_CALLBACK_CAPTURE_PAGE, HOST_CALLBACK_GET_PAGE,
                                                HOST_CALLBACK_TURN_PAGE}));
    host.codes.clear();
    Show(host.capture);
    const uint32_t before = BackgroundColour(page);
    EXPECT_EQ(engine->SetVideoCapture(0, 0), 1);
    EXPECT_EQ(engine->IsVideoCapture(), 0);
    // An ordinary stop sends the capture-failed code as well, so that code alone does not tell the
    // host that a start went wrong.
    EXPECT_EQ(host.codes, (std::vector<int32_t>{HOST_CALLBACK_CAPTURE_FAILED, HOST_CALLBACK_TURN_PAGE,
                                                HOST_CALLBACK_GET_PAGE}));
    EXPECT_EQ(BackgroundColour(page), before);
}

TEST_F(Media, AFailedCaptureTellsTheHostAndTheCapturePageKeepsItsBackground) {
    host.capture = documents->InsertPage(1, 0xFF112233);
    ASSERT_NE(host.capture, nullptr);
    const uint32_t before = BackgroundColour(host.capture);
    // Has to be set before the capture starts, because the engine creates the object and its
    // player within that one call.
    StandInMedia::playerStarts = false;
    EXPECT_EQ(engine->SetVideoCapture(1, 4), 0);
    EXPECT_EQ(engine->IsVideoCapture(), 0);
    // Only the last code is checked, as the requests made before the failure are not the point
    // here.
    EXPECT_EQ(host.codes.back(), HOST_CALLBACK_CAPTURE_FAILED);
    EXPECT_EQ(BackgroundColour(host.capture), before);
}

}  // namespace
