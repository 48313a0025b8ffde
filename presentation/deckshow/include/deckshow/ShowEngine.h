#pragma once
// The slide-show engine: a presentation opened with the pptx model and shown full screen on the primary
// screen, in the roles the show's controls drive: the application (one presentation at a time, its
// events), the presentation (slides, show settings), and the show window with its view (position,
// state, pointer, ink). Animations, transitions and media on slides show in their final state.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deckmodel/Deck.h"
#include "oscore/Export.h"
#include "osui/GfxImage.h"
#include "osui/Window.h"

namespace osui::gfx {
class Bitmap;
class Graphics;
}

namespace deckshow {

// Show types of the settings.
inline constexpr int kShowTypeSpeaker = 1;
inline constexpr int kShowTypeWindow = 2;
inline constexpr int kShowTypeKiosk = 3;

// View states.
inline constexpr int kStateRunning = 1;
inline constexpr int kStateBlack = 3;
inline constexpr int kStateWhite = 4;
inline constexpr int kStateDone = 5;

// Pointer types.
inline constexpr int kPointerArrow = 1;
inline constexpr int kPointerPen = 2;
inline constexpr int kPointerEraser = 5;

// Application events by dispatch id.
enum ShowEvent : int {
    kEventWindowSelectionChange = 2001,
    kEventPresentationOpen = 2006,
    kEventSlideShowBegin = 2011,
    kEventSlideShowNextSlide = 2013,
    kEventSlideShowEnd = 2014,
    kEventProtectedViewWindowBeforeEdit = 2022,
};
using ShowEventSink = std::function<void(int dispatchId)>;

struct ShowSettings {
    int showType = kShowTypeSpeaker;
    bool loopUntilStopped = false;
};

struct InkStroke {
    COLORREF colour = 0;  // 0x00BBGGRR
    std::vector<POINT> points;
};

// Where a slide of the deck's proportions lands, fitted and centred on a screen of that size.
RECT FitSlide(float slideWidth, float slideHeight, int screenWidth, int screenHeight);

class ShowPresentation;

// The full-screen show window and its view.
class WB_EXPORT SlideShowView : public CWnd {
public:
    // `windowed`: the "window" show type, a framed window of four fifths of the screen, not topmost.
    SlideShowView(ShowPresentation& presentation, bool loop, bool windowed = false);
    ~SlideShowView() override;
    bool Start();

    int State() const { return state_; }
    void SetState(int state);
    int PointerType() const { return pointerType_; }
    void SetPointerType(int type) { pointerType_ = type; }
    COLORREF PointerColor() const { return pointerColour_; }
    void SetPointerColor(COLORREF colour) { pointerColour_ = colour; }
    void GotoSlide(int index, bool resetSlide);
    int CurrentShowPosition() const { return position_; }
    int LastSlideViewed() const { return lastViewed_; }
    bool EraseDrawing();  // false when the slide had no ink
    void Exit();
    void Activate();
    bool Running() const { return running_; }
    bool Looping() const { return loop_; }
    bool Windowed() const { return windowed_; }
    void Next();
    void Previous();

    const std::vector<InkStroke>& Ink(int slide) const;
    // The slide as drawn on the screen (black around it).
    const osui::gfx::Bitmap* SlidePicture() const { return picture_.get(); }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnTimer(uintptr_t id) override;

private:
    void RenderSlide();
    std::shared_ptr<osui::gfx::Bitmap> SlideAt(int index);
    int NextIndex() const;  // 0: none
    void ComposeCanvas();
    void AddSegment(const InkStroke& stroke, POINT from, POINT to);
    static void DrawSegment(osui::gfx::Graphics& g, const InkStroke& stroke, POINT from, POINT to);
    void EraseAt(POINT pt);
    void ToggleScreen(int state);

    ShowPresentation& presentation_;
    bool loop_;
    bool windowed_ = false;
    bool running_ = false;
    int state_ = kStateRunning;
    int pointerType_ = kPointerArrow;
    COLORREF pointerColour_ = 0x000000FF;
    int position_ = 1;
    int lastViewed_ = 1;
    bool drawing_ = false;
    std::vector<std::vector<InkStroke>> ink_;  // by slide index - 1
    std::map<int, std::shared_ptr<osui::gfx::Bitmap>> slides_;  // drawn slides near the one shown
    std::shared_ptr<osui::gfx::Bitmap> picture_;  // the slide alone
    std::unique_ptr<osui::gfx::Bitmap> canvas_;   // the slide with its ink
};

class WB_EXPORT ShowPresentation {
public:
    ShowPresentation(std::wstring path, deck::Deck deck, ShowSettings settings, ShowEventSink fire);
    ~ShowPresentation();

    const std::wstring& FullName() const { return path_; }
    const deck::Deck& Deck() const { return deck_; }
    int SlidesCount() const { return static_cast<int>(deck_.slides.size()); }
    ShowSettings& SlideShowSettings() { return settings_; }
    // The slide shown on a screen of that size; a thumbnail of a slide when the size is small.
    std::unique_ptr<osui::gfx::Bitmap> SlidePicture(int index, int width, int height) const;
    // Starts the show with the settings; null when it cannot start (no slides, no window).
    SlideShowView* Run();
    SlideShowView* SlideShowWindow() const { return window_.get(); }
    // The show never changes the file: nothing is ever unsaved.
    bool Saved() const { return true; }
    void Fire(int dispatchId) const {
        if (fire_) fire_(dispatchId);
    }
    void Close();

private:
    std::wstring path_;
    deck::Deck deck_;
    ShowSettings settings_;
    ShowEventSink fire_;
    std::unique_ptr<SlideShowView> window_;
};

class WB_EXPORT ShowApplication {
public:
    ShowApplication() = default;
    ~ShowApplication();
    // Opens the file (read only); null when it cannot be read or a presentation is already open.
    ShowPresentation* Open(const std::wstring& path);
    ShowPresentation* ActivePresentation() const { return presentation_.get(); }
    int PresentationsCount() const { return presentation_ ? 1 : 0; }
    void Advise(ShowEventSink sink) { sink_ = std::move(sink); }
    void Unadvise() { sink_ = nullptr; }
    void Quit();

private:
    void Fire(int dispatchId) const {
        if (sink_) sink_(dispatchId);
    }
    ShowEventSink sink_;
    std::unique_ptr<ShowPresentation> presentation_;
};

// The show settings a package stores (ppt/presProps.xml); the defaults when it has none.
ShowSettings ReadShowSettings(const std::vector<uint8_t>& package);

}  // namespace deckshow
