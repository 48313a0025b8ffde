// The pen-input stand-in: a clear layered window over the host's window takes the strokes, draws them,
// and when the pen has rested kRestMs (on the injectable clock, through a window timer) hands them to
// zinnia and the best characters to the callback.
#include "stylusgate/Stylusgate.h"

#include <zinnia.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "oscore/Text.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Window.h"

namespace {

constexpr uintptr_t kRestTimer = 1;
// All but invisible, yet it takes the pen: white at alpha 1 in the layer's premultiplied pixels (a colour
// above its alpha, as 0x01FFFFFF was, composes as opaque white and hid the board).
constexpr uint32_t kClear = 0x01010101u;
constexpr uint32_t kInk = 0xFF1D5EA8u;
constexpr int kInkRadius = 2;

// Guards the model path and the open recogniser; Recognizer() expects it held. g_window is outside
// it, so the functions touching the window must stay on one thread.
std::mutex g_lock;
std::string g_modelPath = stylusgate::kDefaultModel;

struct RecognizerDeleter {
    void operator()(zinnia_recognizer_t* r) const { zinnia_recognizer_destroy(r); }
};
std::unique_ptr<zinnia_recognizer_t, RecognizerDeleter> g_recognizer;
// The path g_recognizer was opened with; a difference from g_modelPath makes Recognizer() open the
// new model.
std::string g_openModel;

// The recogniser for the model set now, opened on first use; null when the model cannot be opened.
zinnia_recognizer_t* Recognizer() {
    if (g_recognizer && g_openModel == g_modelPath) return g_recognizer.get();
    g_recognizer.reset(zinnia_recognizer_new());
    g_openModel = g_modelPath;
    // A failed open leaves null, so the next call tries again.
    if (!g_recognizer || !zinnia_recognizer_open(g_recognizer.get(), g_modelPath.c_str())) g_recognizer.reset();
    return g_recognizer.get();
}

// The box starts inside out so that the first point sets all four edges. Without points it stays
// so, which is why both callers turn away an empty stroke list first.
RECT BoundsOf(const std::vector<stylusgate::Stroke>& strokes) {
    RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& s : strokes)
        for (const POINT& p : s.points) {
            r.left = std::min<LONG>(r.left, p.x), r.top = std::min<LONG>(r.top, p.y);
            r.right = std::max<LONG>(r.right, p.x), r.bottom = std::max<LONG>(r.bottom, p.y);
        }
    return r;
}

// Gathers strokes in screen coordinates and keeps its own picture of the ink. A press opens a
// stroke and stops the rest timer, a lift starts it, and the timer hands over all strokes since
// the last rest.
class WritingWindow final : public CWnd {
public:
    WritingWindow(HWND parent, HwResultCallback callback) : parent_(parent), callback_(callback) {}

    bool Open() {
        RECT r{};
        if (!::GetWindowRect(parent_, &r)) return false;
        if (!CreateEx(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, nullptr, L"writing",
                      WS_POPUP, r, nullptr, 0))
            return false;
        Clear();
        return true;
    }
    void Show(bool show) {
        if (show) {
            // The parent may have moved or changed size since the layer was last placed. Clear()
            // must follow the move, because it sizes the picture from the window; it wipes the ink
            // but leaves strokes_ alone.
            RECT r{};
            ::GetWindowRect(parent_, &r);
            SetWindowPos(HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
            Clear();
        }
        ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    }
    bool Deliver(const std::vector<std::wstring>& found, POINT at, int size) {
        if (!callback_ || found.empty()) return false;
        // The callback takes pointers to changeable strings, so it gets a copy. The copy is
        // complete before addresses are taken, as growing it could move the strings.
        std::vector<std::wstring> texts = found;
        std::vector<std::wstring*> candidates;
        for (std::wstring& t : texts) candidates.push_back(&t);
        int32_t position[2] = {at.x, at.y};
        return callback_(candidates, static_cast<int>(candidates.size()), position, size);
    }

protected:
    void OnLButtonDown(UINT, POINT pt) override {
        // A stroke begun before the rest is over joins the same character: pressed at 400 of the
        // 800 ms, it stops the timer, and the next lift starts a full 800.
        KillTimer(kRestTimer);
        SetCapture();
        strokes_.push_back({});
        AddPoint(pt);
    }
    void OnMouseMove(UINT flags, POINT pt) override {
        if ((flags & MK_LBUTTON) && !strokes_.empty()) AddPoint(pt);
    }
    void OnLButtonUp(UINT, POINT pt) override {
        // AddPoint needs an open stroke for strokes_.back(), and a lift without a press here has
        // none.
        if (strokes_.empty()) return;
        AddPoint(pt);
        ReleaseCapture();
        SetTimer(kRestTimer, stylusgate::kRestMs);
    }
    // The layer takes only the pen: the right button is the host's, whose menu turns the writing off.
    void OnRButtonDown(UINT flags, POINT pt) override { ToParent(WM_RBUTTONDOWN, flags, pt); }
    void OnRButtonUp(UINT flags, POINT pt) override { ToParent(WM_RBUTTONUP, flags, pt); }
    void OnTimer(uintptr_t id) override {
        if (id != kRestTimer) return;
        // Window timers repeat until killed.
        KillTimer(kRestTimer);
        const std::vector<stylusgate::Stroke> strokes = std::move(strokes_);
        strokes_.clear();
        Clear();
        if (strokes.empty()) return;
        const RECT box = BoundsOf(strokes);
        // Recognize() has released g_lock before the callback runs, so the callback may set the
        // model path. A level stroke has height 0 and is reported as 1.
        Deliver(stylusgate::Recognize(strokes), POINT{box.left, box.top},
                std::max<int>(1, static_cast<int>(box.bottom - box.top)));
    }

private:
    void ToParent(UINT msg, UINT flags, POINT client) {
        // Goes by way of the screen because layer and parent may have different origins: with the
        // parent's client area at (100, 50), screen point (400, 300) is posted as (300, 250).
        POINT at = client;
        ClientToScreen(&at);
        ::ScreenToClient(parent_, &at);
        ::PostMessage(parent_, msg, flags, MAKELPARAM(at.x, at.y));
    }
    void AddPoint(POINT client) {
        POINT screen = client;
        ClientToScreen(&screen);
        auto& points = strokes_.back().points;
        // A stroke's first point draws nothing; a tap still leaves a dot, because the lift adds
        // the same point again.
        if (!points.empty()) DrawLine(points.back(), screen);
        points.push_back(screen);
        Push();
    }
    void Clear() {
        RECT r{};
        GetWindowRect(&r);
        picture_.width = std::max<int>(1, r.right - r.left);
        picture_.height = std::max<int>(1, r.bottom - r.top);
        picture_.argb.assign(static_cast<size_t>(picture_.width) * picture_.height, kClear);
        Push();
    }
    void Dot(int x, int y) {
        for (int dy = -kInkRadius; dy <= kInkRadius; ++dy)
            for (int dx = -kInkRadius; dx <= kInkRadius; ++dx) {
                const int px = x + dx, py = y + dy;
                // Besides the top and bottom, the sides must be cut too: a px past the right edge
                // would land in the next row.
                if (px >= 0 && py >= 0 && px < picture_.width && py < picture_.height)
                    picture_.argb[static_cast<size_t>(py) * picture_.width + px] = kInk;
            }
    }
    void DrawLine(POINT from, POINT to) {
        RECT r{};
        GetWindowRect(&r);
        // One step per pixel of the longer axis leaves no gaps, and the minimum of 1 keeps the
        // division valid for equal points. From (0, 0) to (8, 3) takes 8 steps, with i = 4 at (4,
        // 1).
        const int steps = static_cast<int>(std::max<LONG>({1, std::abs(to.x - from.x), std::abs(to.y - from.y)}));
        for (int i = 0; i <= steps; ++i)
            Dot(static_cast<int>(from.x - r.left + (to.x - from.x) * i / steps),
                static_cast<int>(from.y - r.top + (to.y - from.y) * i / steps));
    }
    void Push() {
        const SIZE size{picture_.width, picture_.height};
        osui::UpdateLayeredWindowPixels(m_hWnd, nullptr, &size, picture_, POINT{0, 0}, 0, 255, ULW_ALPHA);
    }

    HWND parent_;
    HwResultCallback callback_;
    std::vector<stylusgate::Stroke> strokes_;
    osui::Pixels picture_;
};

std::unique_ptr<WritingWindow> g_window;

}  // namespace

bool HwInitial(HWND parent, HwResultCallback callback, int) {
    {
        std::lock_guard lock(g_lock);
        // Model and parent are checked before the old window is destroyed, so failing either check
        // leaves a running one as it was.
        if (!Recognizer()) return false;
    }
    if (!::IsWindow(parent)) return false;
    if (g_window) g_window->DestroyWindow();
    g_window = std::make_unique<WritingWindow>(parent, callback);
    if (!g_window->Open()) {
        g_window.reset();
        return false;
    }
    g_window->Show(true);
    return true;
}

void HwShowWnd(int show) {
    if (g_window) g_window->Show(show != 0);
}

void HwSetFocus() {
    if (g_window && g_window->m_hWnd) ::SetFocus(g_window->m_hWnd);
}

namespace stylusgate {

void SetModelPath(const std::string& path) {
    std::lock_guard lock(g_lock);
    g_modelPath = path.empty() ? kDefaultModel : path;
}

std::vector<std::wstring> Recognize(const std::vector<Stroke>& strokes, size_t count) {
    std::lock_guard lock(g_lock);
    zinnia_recognizer_t* recognizer = Recognizer();
    if (!recognizer || strokes.empty()) return {};
    const RECT box = BoundsOf(strokes);
    // The character in a square around it, as a writing pad would hold it.
    const long side = std::max(box.right - box.left, box.bottom - box.top) + 20;
    // The longer edge sets the square and the box is centred in it. A box from (300, 120) to (460,
    // 280) gives side 180 and corner (290, 110), so (300, 200) becomes (10, 90).
    const long left = (box.left + box.right) / 2 - side / 2, top = (box.top + box.bottom) / 2 - side / 2;
    zinnia_character_t* character = zinnia_character_new();
    zinnia_character_set_width(character, static_cast<size_t>(side));
    zinnia_character_set_height(character, static_cast<size_t>(side));
    for (size_t id = 0; id < strokes.size(); ++id)
        for (const POINT& p : strokes[id].points)
            zinnia_character_add(character, id, static_cast<int>(p.x - left), static_cast<int>(p.y - top));
    std::vector<std::wstring> found;
    if (zinnia_result_t* result = zinnia_recognizer_classify(recognizer, character, count)) {
        // The values belong to the result, so they are converted to strings before it is
        // destroyed.
        for (size_t i = 0; i < zinnia_result_size(result); ++i) found.push_back(os::FromUtf8(zinnia_result_value(result, i)));
        zinnia_result_destroy(result);
    }
    zinnia_character_destroy(character);
    return found;
}

HWND WritingWindow() {
    return g_window ? g_window->m_hWnd : nullptr;
}

void HwEnd() {
    if (g_window && g_window->m_hWnd) g_window->DestroyWindow();
    g_window.reset();
}

bool InjectResult(const std::vector<std::wstring>& candidates, POINT position, int size) {
    // False also when the callback itself answers false.
    return g_window && g_window->Deliver(candidates, position, size);
}

}  // namespace stylusgate
