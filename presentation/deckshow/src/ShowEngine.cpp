// The show engine: the application with its one presentation, the show settings of the package, and
// the full-screen show window with its view and ink.
#include "deckshow/ShowEngine.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <pugixml.hpp>

#include "deckmodel/Package.h"
#include "deckmodel/Render.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"
#include "osui/GfxImage.h"
#include "osui/Input.h"
#include "osui/Screens.h"

using namespace osui::gfx;

namespace deckshow {

namespace {

// Loads a deck, reads its show settings and runs it in a window that draws slides and ink and
// answers keys and mouse. The application owns the presentation, which owns the view; events
// travel the other way, from view through presentation to the application's sink. A slide is
// rendered to a cached picture, copied with its ink onto a canvas, and painted from there. Strokes
// are kept per slide and apart from the picture, so erasing rebuilds the canvas. Slide numbers
// start at 1, while the slide and ink vectors start at 0, hence the many "- 1" indexes.
constexpr int kEraserReach = 12;  // pixels around the pointer that rub ink out
constexpr float kInkWidth = 3.0f;
constexpr int kInkPiece = 64;  // pixels across the segment's shorter side that one piece of it shows
constexpr uintptr_t kPrefetchTimer = 1;
constexpr UINT kPrefetchMs = 50;

// A file that can't be opened and an empty file both give an empty vector, which Open treats as
// failure.
std::vector<uint8_t> ReadFileBytes(const std::wstring& path) {
    std::ifstream in(os::ToUtf8(path), std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t ArgbOf(COLORREF bgr) {
    return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// Tests a square, not a circle: with a reach of 12 it is 25 pixels wide, edges included.
bool Near(POINT a, POINT b, int reach) {
    return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}

}  // namespace

// Takes the smaller of the two scales, so the whole slide fits, and centres it. A 960 by 540 slide
// on a 1024 by 768 screen scales by 1.0667 to 1024 by 576 and sits at y = (768 - 576) / 2 = 96. A
// slide without a size gets the whole screen.
RECT FitSlide(float slideWidth, float slideHeight, int screenWidth, int screenHeight) {
    if (slideWidth <= 0 || slideHeight <= 0) return RECT{0, 0, screenWidth, screenHeight};
    const float scale = std::min(screenWidth / slideWidth, screenHeight / slideHeight);
    const int w = static_cast<int>(std::lround(slideWidth * scale));
    const int h = static_cast<int>(std::lround(slideHeight * scale));
    const int x = (screenWidth - w) / 2, y = (screenHeight - h) / 2;
    return RECT{x, y, x + w, y + h};
}

// A package or part that can't be read leaves the default settings, so a bad settings part alone
// doesn't stop the deck from opening.
ShowSettings ReadShowSettings(const std::vector<uint8_t>& bytes) {
    ShowSettings settings;
    deck::Package package;
    if (!package.Open(bytes)) return settings;
    const std::optional<std::string> xml = package.Read("ppt/presProps.xml");
    if (!xml) return settings;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml->data(), xml->size(), pugi::parse_default & ~pugi::parse_doctype)) return settings;
    // pugixml doesn't resolve namespaces, so elements are found by their literal "p:" names.
    const pugi::xml_node show = doc.document_element().child("p:showPr");
    if (!show) return settings;
    settings.loopUntilStopped = show.attribute("loop").as_bool(false);
    if (show.child("p:kiosk")) settings.showType = kShowTypeKiosk;
    else if (show.child("p:browse")) settings.showType = kShowTypeWindow;
    return settings;
}

// ---- the application ----

ShowApplication::~ShowApplication() {
    Quit();
}

ShowPresentation* ShowApplication::Open(const std::wstring& path) {
    if (presentation_) return nullptr;
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    if (bytes.empty()) return nullptr;
    // Has to come before LoadDeck, which is handed the bytes by move.
    const ShowSettings settings = ReadShowSettings(bytes);
    deck::Deck deck;
    if (deck::LoadDeck(std::move(bytes), deck) != deck::DeckError::None) return nullptr;
    // The callback captures this application, which owns the presentation and so outlives it. The
    // presentation is stored before the open event fires.
    presentation_ = std::make_unique<ShowPresentation>(path, std::move(deck), settings,
                                                       [this](int id) { Fire(id); });
    Fire(kEventPresentationOpen);
    return presentation_.get();
}

void ShowApplication::Quit() {
    // Cleared before the close, so the owner hears nothing of the teardown. A second call finds
    // nothing left to do, which lets the destructor call it again.
    sink_ = nullptr;
    if (presentation_) presentation_->Close();
    presentation_.reset();
}

// ---- the presentation ----

ShowPresentation::ShowPresentation(std::wstring path, deck::Deck deck, ShowSettings settings, ShowEventSink fire)
    : path_(std::move(path)), deck_(std::move(deck)), settings_(settings), fire_(std::move(fire)) {}

ShowPresentation::~ShowPresentation() {
    Close();
}

void ShowPresentation::Close() {
    // Dropped before the window, so nothing that happens while the window is destroyed can reach
    // the application.
    fire_ = nullptr;
    if (window_ && window_->m_hWnd) window_->DestroyWindow();
    window_.reset();
}

std::unique_ptr<Bitmap> ShowPresentation::SlidePicture(int index, int width, int height) const {
    if (index < 1 || index > SlidesCount() || width <= 0 || height <= 0) return nullptr;
    auto picture = std::make_unique<Bitmap>(width, height);
    Graphics g(picture.get());
    g.Clear(Color{0xFF000000u});
    const RECT fit = FitSlide(deck_.width, deck_.height, width, height);
    // Set before the translation, as the rectangle is in picture coordinates. It keeps shapes that
    // stick out of the slide off the black margins.
    g.SetClip(RectF{float(fit.left), float(fit.top), float(fit.right - fit.left), float(fit.bottom - fit.top)});
    g.TranslateTransform(float(fit.left), float(fit.top));
    deck::DrawSlide(g, deck_.slides[index - 1], deck_, (fit.right - fit.left) / deck_.width);
    return picture;
}

SlideShowView* ShowPresentation::Run() {
    if (SlidesCount() == 0) return nullptr;
    // A running show is returned as it is. A finished one has only hidden its window, so that
    // window is destroyed and a new view starts with no ink.
    if (window_ && window_->Running()) return window_.get();
    if (window_ && window_->m_hWnd) window_->DestroyWindow();
    window_ = std::make_unique<SlideShowView>(*this, settings_.loopUntilStopped, settings_.showType == kShowTypeWindow);
    if (!window_->Start()) {
        window_.reset();
        return nullptr;
    }
    Fire(kEventSlideShowBegin);
    return window_.get();
}

// ---- the show window ----

SlideShowView::SlideShowView(ShowPresentation& presentation, bool loop, bool windowed)
    : presentation_(presentation), loop_(loop), windowed_(windowed), ink_(presentation.SlidesCount()) {}

SlideShowView::~SlideShowView() {
    if (m_hWnd) DestroyWindow();
}

bool SlideShowView::Start() {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    if (windowed_) {
        // A framed window of four fifths of the screen in its middle, among the others.
        const RECT place{w / 10, h / 10, w / 10 + w * 4 / 5, h / 10 + h * 4 / 5};
        if (!CreateEx(0, nullptr, L"Slide show", WS_OVERLAPPEDWINDOW, place, nullptr, 0)) return false;
        running_ = true;
        RenderSlide();
        SetWindowPos(HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top, SWP_SHOWWINDOW);
        Activate();
        return true;
    }
    const RECT screen{0, 0, w, h};
    if (!CreateEx(WS_EX_TOPMOST, nullptr, L"Slide show", WS_POPUP, screen, nullptr, 0)) return false;
    running_ = true;
    // Rendered while the window is still hidden, so the slide is ready when it appears.
    RenderSlide();
    SetWindowPos(HWND_TOPMOST, 0, 0, screen.right, screen.bottom, SWP_SHOWWINDOW);
    Activate();
    return true;
}

void SlideShowView::Activate() {
    if (!m_hWnd) return;
    if (!IsWindowVisible()) ShowWindow(SW_SHOW);
    SetForegroundWindow(m_hWnd);
    ::SetFocus(m_hWnd);
}

// Slides are drawn at the window's size once and kept while they are near the one shown; the next one
// is drawn shortly after a slide comes up, so a key press finds it ready.
std::shared_ptr<Bitmap> SlideShowView::SlideAt(int index) {
    // The map and picture_ share the bitmap, so dropping an entry from the map doesn't free the
    // slide on screen.
    if (const auto kept = slides_.find(index); kept != slides_.end()) return kept->second;
    RECT client{};
    GetClientRect(&client);
    std::shared_ptr<Bitmap> picture = presentation_.SlidePicture(index, client.right, client.bottom);
    slides_[index] = picture;
    return picture;
}

// Zero means there is no next slide, which RenderSlide and OnTimer take as nothing to prefetch.
int SlideShowView::NextIndex() const {
    if (position_ < presentation_.SlidesCount()) return position_ + 1;
    return loop_ ? 1 : 0;
}

void SlideShowView::RenderSlide() {
    picture_ = SlideAt(position_);
    const int next = NextIndex();
    // Keeps the slide shown, the next one and the one viewed before, and frees the rest. After a
    // jump from slide 4 to 9, slides 4 and 9 stay, and 10 joins them once the timer has fired.
    for (auto it = slides_.begin(); it != slides_.end();)
        it = it->first == position_ || it->first == next || it->first == lastViewed_ ? std::next(it) : slides_.erase(it);
    ComposeCanvas();
    // Setting the same timer again restarts its wait, so paging quickly through slides doesn't
    // render a next slide for each one passed.
    if (next) SetTimer(kPrefetchTimer, kPrefetchMs);
}

void SlideShowView::OnTimer(uintptr_t id) {
    if (id != kPrefetchTimer) return CWnd::OnTimer(id);
    KillTimer(kPrefetchTimer);
    // The next slide is worked out afresh, since the position or the running state may have
    // changed during the wait.
    if (const int next = NextIndex(); running_ && next) SlideAt(next);
}

void SlideShowView::SetState(int state) {
    if (!running_) return;
    state_ = state;
    Invalidate(FALSE);
}

void SlideShowView::ToggleScreen(int state) {
    // The same key a second time brings the slide back; the other key switches straight between
    // black and white.
    SetState(state_ == state ? kStateRunning : state);
}

void SlideShowView::GotoSlide(int index, bool resetSlide) {
    if (!running_ || index < 1 || index > presentation_.SlidesCount()) return;
    // Going to the slide already shown leaves lastViewed_ alone. The update comes before
    // RenderSlide, whose clean-up of the cache reads it.
    if (index != position_) lastViewed_ = position_;
    position_ = index;
    // Moving to a slide also ends a black or white screen.
    state_ = kStateRunning;
    if (resetSlide) ink_[index - 1].clear();
    RenderSlide();
    presentation_.Fire(kEventSlideShowNextSlide);
}

void SlideShowView::Next() {
    if (position_ < presentation_.SlidesCount()) GotoSlide(position_ + 1, false);
    else if (loop_) GotoSlide(1, false);
    else Exit();
}

void SlideShowView::Previous() {
    if (position_ > 1) GotoSlide(position_ - 1, false);
    else if (loop_) GotoSlide(presentation_.SlidesCount(), false);
}

bool SlideShowView::EraseDrawing() {
    if (!running_ || ink_[position_ - 1].empty()) return false;
    ink_[position_ - 1].clear();
    ComposeCanvas();
    return true;
}

void SlideShowView::Exit() {
    if (!running_) return;
    // Cleared first, so an exit command sent by a handler of the end event returns at once instead
    // of firing the event again.
    running_ = false;
    state_ = kStateDone;
    drawing_ = false;
    if (m_hWnd) {
        ReleaseCapture();
        ShowWindow(SW_HIDE);
    }
    // Fired last, as its handler runs further commands; no member is touched afterwards.
    presentation_.Fire(kEventSlideShowEnd);
}

const std::vector<InkStroke>& SlideShowView::Ink(int slide) const {
    // A static empty list lets the function return a reference for a slide number out of range.
    static const std::vector<InkStroke> none;
    return slide >= 1 && slide <= static_cast<int>(ink_.size()) ? ink_[slide - 1] : none;
}

// The slide with the ink of the current slide, composed once; a new segment is drawn onto it. The
// canvas is premultiplied (its pixels are opaque, so the same values): the graphics layer fills ink and
// copies the canvas to the window on its fast paths, without converting every pixel twice.
void SlideShowView::ComposeCanvas() {
    if (!picture_) {
        canvas_.reset();
        return;
    }
    canvas_ = std::make_unique<Bitmap>(int(picture_->GetWidth()), int(picture_->GetHeight()), PixelFormat32bppPARGB);
    Graphics g(canvas_.get());
    g.DrawImage(picture_.get(), 0, 0);
    // The first point is joined to itself, so a stroke of a single click still shows as a dot.
    for (const InkStroke& stroke : Ink(position_))
        for (size_t i = 0; i < stroke.points.size(); ++i)
            DrawSegment(g, stroke, i == 0 ? stroke.points[0] : stroke.points[i - 1], stroke.points[i]);
    Invalidate(FALSE);
}

void SlideShowView::DrawSegment(Graphics& g, const InkStroke& stroke, POINT from, POINT to) {
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen pen(Color{ArgbOf(stroke.colour)}, kInkWidth);
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    // A segment has no joins; round-joined, its outline is filled by the graphics layer's own area filler
    // (a long slanted segment cost the toolkit's stroker 0.3 ms).
    pen.SetLineJoin(LineJoinRound);
    // Half a pixel gives the segment of a single click some length to draw.
    const float nudge = from.x == to.x && from.y == to.y ? 0.5f : 0.0f;  // a dot
    g.DrawLine(&pen, float(from.x), float(from.y), float(to.x) + nudge, float(to.y));
}

void SlideShowView::AddSegment(const InkStroke& stroke, POINT from, POINT to) {
    // The stroke is already in ink_, so it isn't lost when there is no canvas to draw it on.
    if (!canvas_) return;
    {
        // This scope ends before UpdateWindow below makes OnPaint read the canvas.
        Graphics g(canvas_.get());
        DrawSegment(g, stroke, from, to);
    }
    // A long slanted segment is shown in pieces along it: its bounding box would copy a whole square of
    // the slide to the screen for a thin line across it. Each piece is painted at once, as painting
    // takes one rectangle around all that is waiting.
    const int reach = int(kInkWidth) + 2;
    const int minor = std::min(std::abs(to.x - from.x), std::abs(to.y - from.y));
    // A segment from (0,0) to (300,200) has a shorter side of 200, so it gets 200 / 64 = 3 pieces,
    // meeting at (100,66) and (200,133). A level or upright one has a shorter side of 0 and stays
    // whole.
    const int pieces = std::max(1, minor / kInkPiece);
    for (int i = 0; i < pieces; ++i) {
        const POINT a{from.x + (to.x - from.x) * i / pieces, from.y + (to.y - from.y) * i / pieces};
        const POINT b{from.x + (to.x - from.x) * (i + 1) / pieces, from.y + (to.y - from.y) * (i + 1) / pieces};
        // Widened by 5 pixels on each side, to take in the width of the line and its soft edges.
        const RECT touched{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                           std::max(a.y, b.y) + reach};
        InvalidateRect(&touched, FALSE);
        if (pieces > 1) UpdateWindow();
    }
}

void SlideShowView::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (dc) {
        Graphics g(dc);
        if (state_ == kStateBlack || state_ == kStateWhite) {
            g.Clear(Color{state_ == kStateBlack ? 0xFF000000u : 0xFFFFFFFFu});
        } else if (canvas_) {
            const RECT& r = ps.rcPaint;
            // Only the invalid part is copied, from the same place on the canvas, which was made
            // at the window's client size.
            const Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
            g.DrawImage(canvas_.get(), area, area.X, area.Y, area.Width, area.Height, UnitPixel);
        }
    }
    EndPaint(m_hWnd, &ps);
}

void SlideShowView::OnKeyDown(UINT vk, UINT, UINT) {
    switch (vk) {
        // Letters arrive as virtual key codes, so 'N' matches with or without Shift.
        case VK_RIGHT: case VK_DOWN: case VK_NEXT: case VK_SPACE: case VK_RETURN: case 'N': Next(); break;
        case VK_LEFT: case VK_UP: case VK_PRIOR: case VK_BACK: case 'P': Previous(); break;
        case VK_HOME: GotoSlide(1, false); break;
        case VK_END: GotoSlide(presentation_.SlidesCount(), false); break;
        case 'B': ToggleScreen(kStateBlack); break;
        case 'W': ToggleScreen(kStateWhite); break;
        case VK_ESCAPE: Exit(); break;
        default: break;
    }
}

void SlideShowView::OnLButtonDown(UINT, POINT pt) {
    if (!running_) return;
    // The click that ends a black or white screen is used up by it, and neither draws nor
    // advances.
    if (state_ == kStateBlack || state_ == kStateWhite) {
        SetState(kStateRunning);
        return;
    }
    switch (pointerType_) {
        case kPointerPen:
            // A stroke starts with its first point already in it, so OnMouseMove can take
            // points.back() without a test.
            ink_[position_ - 1].push_back(InkStroke{pointerColour_, {pt}});
            drawing_ = true;
            SetCapture();
            AddSegment(ink_[position_ - 1].back(), pt, pt);
            break;
        case kPointerEraser:
            drawing_ = true;
            SetCapture();
            EraseAt(pt);
            break;
        default: Next(); break;
    }
}

void SlideShowView::OnMouseMove(UINT, POINT pt) {
    if (!drawing_ || !running_) return;
    if (pointerType_ == kPointerEraser) {
        EraseAt(pt);
        return;
    }
    std::vector<InkStroke>& strokes = ink_[position_ - 1];
    // EraseDrawing can empty the ink while the button is still down, leaving no stroke to extend.
    if (strokes.empty()) return;
    InkStroke& stroke = strokes.back();
    const POINT from = stroke.points.back();
    stroke.points.push_back(pt);
    AddSegment(stroke, from, pt);
}

void SlideShowView::OnLButtonUp(UINT flags, POINT pt) {
    if (!drawing_) return;
    // Handles the final position while drawing_ is still set; cleared earlier, the last point
    // would be dropped.
    OnMouseMove(flags, pt);
    drawing_ = false;
    ReleaseCapture();
}

void SlideShowView::EraseAt(POINT pt) {
    std::vector<InkStroke>& strokes = ink_[position_ - 1];
    // One recorded point within reach removes the whole stroke. The lines between points aren't
    // tested: with points at x = 100 and x = 200, a pointer at 150 is 50 pixels from both and
    // leaves the stroke.
    const auto touched = [pt](const InkStroke& s) {
        return std::any_of(s.points.begin(), s.points.end(), [pt](POINT p) { return Near(p, pt, kEraserReach); });
    };
    const size_t before = strokes.size();
    strokes.erase(std::remove_if(strokes.begin(), strokes.end(), touched), strokes.end());
    // Ink is part of the canvas pixels, so removing a stroke means composing the canvas again;
    // that is skipped when nothing was hit.
    if (strokes.size() != before) ComposeCanvas();
}

}  // namespace deckshow
