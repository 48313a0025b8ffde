// The basic controls: state, input, drawing into the window picture, and their notices to the parent.
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "Internal.h"
#include "draw/DrawCore.h"
#include "osui/Clipboard.h"
#include "osui/Controls.h"
#include "osui/Screens.h"

using namespace osui::detail;

namespace osui::detail {

// Decides what a word is for the word moves and the double click: "foo_bar1" is one word,
// "foo-bar" is two.
bool IsWordCharacter(wchar_t c) { return QChar::isLetterOrNumber(char32_t(c)) || c == L'_'; }

// Filters text before it enters a field, keeping the order of what remains. With lineBreaks off,
// "a\r\nb" becomes "ab", joined without a space.
std::wstring KeptInField(std::wstring_view text, FieldKeeps keeps) {
    std::wstring kept;
    kept.reserve(text.size());
    for (wchar_t c : text)
        if (IsTextCharacter(c) || (keeps.lineBreaks && (c == L'\r' || c == L'\n')) || (keeps.tabs && c == L'\t') ||
            (keeps.richLineBreaks && c == L'\v'))
            kept += c;
    return kept;
}

// Goes back over separators first and then over the word before them. In "one two" position 7
// gives 4, and position 4 gives 0, because the space is skipped before the word.
size_t WordStart(const std::wstring& text, size_t pos) {
    while (pos > 0 && !IsWordCharacter(text[pos - 1])) --pos;
    while (pos > 0 && IsWordCharacter(text[pos - 1])) --pos;
    return pos;
}

// Goes over the rest of the word and then the separators, so it lands on the start of the next
// word: in "one two" position 0 gives 4. A carriage return ends the second loop, which keeps the
// move on its line.
size_t WordEnd(const std::wstring& text, size_t pos) {
    while (pos < text.size() && IsWordCharacter(text[pos])) ++pos;
    while (pos < text.size() && !IsWordCharacter(text[pos]) && text[pos] != L'\r') ++pos;
    return pos;
}

// The range a double click selects. Between two separators no word is found, and the single
// character at the position is taken instead: in "a  b" position 2 gives {2, 3}. At a line break
// or at the text's end the range stays empty.
std::pair<size_t, size_t> WordAround(const std::wstring& text, size_t pos) {
    size_t a = std::min(pos, text.size()), b = a;
    while (a > 0 && IsWordCharacter(text[a - 1])) --a;
    while (b < text.size() && IsWordCharacter(text[b])) ++b;
    if (a == b && b < text.size() && text[b] != L'\r' && text[b] != L'\n') ++b;
    return {a, b};
}

// Returns 0 when the key is no edit command, and callers then handle it as an ordinary key. Ctrl
// and Shift held together match neither branch, so Ctrl+Shift+V gives 0.
UINT EditCommandOfKey(UINT vk, bool ctrl, bool shift) {
    if (ctrl && !shift) {
        if (vk == 'C' || vk == VK_INSERT) return WM_COPY;
        if (vk == 'X') return WM_CUT;
        if (vk == 'V') return WM_PASTE;
        if (vk == 'Z') return WM_UNDO;
    }
    if (shift && !ctrl) {
        if (vk == VK_DELETE) return WM_CUT;
        if (vk == VK_INSERT) return WM_PASTE;
    }
    return 0;
}

}  // namespace osui::detail

namespace {

// Gives the control's own state, made on first use and kept in the window record. The cast is
// unchecked, so a window must always be asked for with the same T, and hwnd must name an existing
// window. The reference is good only while that window record keeps its state.
template <class T>
T& State(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    std::lock_guard lock(TableLock());
    if (!w->control) w->control = std::make_shared<T>();
    return static_cast<T&>(*w->control);
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)); }

// Sends a WM_COMMAND with the control's id in the low word and the notice in the high word. The
// call is synchronous: the parent's handler runs before it returns and may send messages back to
// this control, so state the parent may read has to be set beforehand.
void Notify(HWND hwnd, UINT code) {
    SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), static_cast<int>(code)),
                reinterpret_cast<LPARAM>(hwnd));
}

// Declared early because the key handling calls it before its definition. `typed` marks a
// character from the keyboard, which may join the undo step of the characters before it.
void EditReplace(HWND h, const std::wstring& insert, bool notify, bool typed = false);

QString Text(HWND h) {
    WindowPtr w = Find(h);
    return w ? QString::fromStdWString(w->text) : QString();
}

// The coordinates are signed, since with the mouse captured the pointer can lie left of or above
// the control. The right and bottom edges are outside: in a control 100 wide, x = 99 is in and x =
// 100 is not.
bool Inside(HWND h, LPARAM lp) {
    RECT r;
    GetClientRect(h, &r);
    int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    return x >= 0 && y >= 0 && x < r.right && y < r.bottom;
}

// The font WM_SETFONT gave the control, if any.
std::optional<QFont> ControlFont(HWND h) {
    WindowPtr w = Find(h);
    HFONT font = nullptr;
    if (w) {
        // Only the handle is read under the table lock; the font itself is looked up after the
        // lock is released.
        std::lock_guard lock(TableLock());
        font = w->font;
    }
    LOGFONTW log{};
    // A handle that does not yield a full LOGFONTW counts as no font, and the caller's default
    // applies.
    if (font && GetObjectW(font, sizeof log, &log) == sizeof log) return MakeQFont(log);
    return std::nullopt;
}

// The control's text is drawn in the font WM_SETFONT gave it, else in the painter's own.
void UseControlFont(HWND h, QPainter& p) {
    if (const std::optional<QFont> font = ControlFont(h)) p.setFont(*font);
}

// Messages every control answers the same way: paint through `draw` in the control's font, repaint on
// enable, text and a new font.
LRESULT Common(HWND h, UINT m, WPARAM wp, LPARAM lp, const std::function<void(QPainter&, const QRect&)>& draw) {
    switch (m) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            PaintClient(h, [&](QPainter& p, const QRect& r) {
                // Set before the callback runs, so text drawn or measured there already uses the
                // control's font.
                UseControlFont(h, p);
                draw(p, r);
            });
            EndPaint(h, &ps);
            return 0;
        }
        case WM_SETFONT: {
            if (WindowPtr w = Find(h)) {
                std::lock_guard lock(TableLock());
                w->font = reinterpret_cast<HFONT>(wp);
            }
            // The low word of lParam is the sender's redraw flag; without it the new font shows at
            // the next repaint.
            if (LOWORD(lp)) InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        case WM_GETFONT: {
            WindowPtr w = Find(h);
            std::lock_guard lock(TableLock());
            return w ? reinterpret_cast<LRESULT>(w->font) : 0;
        }
        // Claims the background as erased without touching it. The paint callbacks fill it
        // themselves, and a static with a hollow brush relies on the parent's picture still being
        // there.
        case WM_ERASEBKGND: return 1;
        case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
        case WM_SETTEXT: {
            // The default procedure stores the text first, so that the repaint asked for below
            // draws the new one.
            LRESULT r = DefWindowProc(h, m, wp, lp);
            InvalidateRect(h, nullptr, TRUE);
            return r;
        }
        default: return DefWindowProc(h, m, wp, lp);
    }
}

// ---- Buttons ----

struct ButtonState : ControlState {
    UINT check = BST_UNCHECKED;
    // Drawn pressed. During a mouse press it follows the pointer in and out of the button; the
    // space bar sets it as well, without tracking.
    bool pushed = false;
    // A mouse press that began on this button is still going on and the capture is held for it.
    bool tracking = false;
};

// The common end of a mouse click, the space bar and BM_CLICK. Only the automatic types change
// their check here; for BS_CHECKBOX and BS_RADIOBUTTON the parent has to send BM_SETCHECK itself.
void Click(HWND h) {
    DWORD type = StyleOf(h) & BS_TYPEMASK;
    auto& s = State<ButtonState>(h);
    if (type == BS_AUTOCHECKBOX) s.check = s.check ? BST_UNCHECKED : BST_CHECKED;
    if (type == BS_AUTORADIOBUTTON) {
        // Checks this one and clears the other automatic radio buttons of the parent.
        for (HWND c = GetWindow(GetParent(h), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            WindowPtr w = Find(c);
            // The class is compared as well as the style, because the same low style bits mean
            // something else in controls of other classes.
            if (c != h && w && w->klass && w->klass->name == WC_BUTTON && (w->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
                State<ButtonState>(c).check = BST_UNCHECKED;
                InvalidateRect(c, nullptr, TRUE);
            }
        }
        s.check = BST_CHECKED;
    }
    InvalidateRect(h, nullptr, TRUE);
    // Sent last, so a handler that asks for BM_GETCHECK already gets the new check.
    Notify(h, BN_CLICKED);
}

void DrawButton(HWND h, QPainter& p, const QRect& r) {
    auto& s = State<ButtonState>(h);
    DWORD type = StyleOf(h) & BS_TYPEMASK;
    bool enabled = IsWindowEnabled(h);
    // An owner-drawn button is painted by its parent, from the WM_PAINT branch of ButtonProc.
    if (type == BS_OWNERDRAW) return;
    p.fillRect(r, QColor(240, 240, 240));
    p.setPen(enabled ? Qt::black : Qt::gray);
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        // A 12-pixel box centred on the height: in a button 20 high it starts at y = 4. The text
        // begins at x = 18, clear of the box.
        QRect box(2, r.height() / 2 - 6, 12, 12);
        if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
            p.drawEllipse(box);
        else
            p.drawRect(box);
        // Any check value other than BST_UNCHECKED is drawn with the same filled mark.
        if (s.check) p.fillRect(box.adjusted(3, 3, -2, -2), Qt::black);
        p.drawText(r.adjusted(18, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Text(h));
        return;
    }
    p.fillRect(r, s.pushed ? QColor(204, 228, 247) : QColor(225, 225, 225));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawText(r, Qt::AlignCenter, Text(h));
}

LRESULT ButtonProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto& s = State<ButtonState>(h);
    switch (m) {
        // The class is registered with CS_DBLCLKS, so the second press of a quick pair arrives as
        // a double click. Handling it as a press makes each of two fast clicks count.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            s.pushed = s.tracking = true;
            SetCapture(h);
            SetFocus(h);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_MOUSEMOVE:
            // Repaints only when the pointer crosses the button's edge, not on each move.
            if (s.tracking && s.pushed != Inside(h, lp)) {
                s.pushed = Inside(h, lp);
                InvalidateRect(h, nullptr, TRUE);
            }
            return 0;
        case WM_LBUTTONUP: {
            if (!s.tracking) return 0;
            bool inside = Inside(h, lp);
            // Both flags are cleared before the capture is released, so the WM_CAPTURECHANGED that
            // follows finds no press to cancel. The click comes after that, when the button no
            // longer holds the mouse.
            s.pushed = s.tracking = false;
            ReleaseCapture();
            InvalidateRect(h, nullptr, TRUE);
            if (inside) Click(h);
            return 0;
        }
        case WM_CAPTURECHANGED:
            // lParam names the window that gets the capture. When it is another one, the press is
            // dropped without a click.
            if (s.tracking && reinterpret_cast<HWND>(lp) != h) s.pushed = s.tracking = false;
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_SPACE) s.pushed = true, InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_KEYUP:
            // Fires on release, and only if the press is still shown; a key-up whose key-down went
            // to another window does nothing.
            if (wp == VK_SPACE && s.pushed) s.pushed = false, Click(h);
            return 0;
        case BM_GETCHECK: return s.check;
        case BM_SETCHECK: s.check = static_cast<UINT>(wp); InvalidateRect(h, nullptr, TRUE); return 0;
        // Puts the check, the pressed look and the focus into one value of separate bits.
        case BM_GETSTATE: return s.check | (s.pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
        case BM_SETSTATE: s.pushed = wp != 0; InvalidateRect(h, nullptr, TRUE); return 0;
        case BM_CLICK: Click(h); return 0;
        // Zero claims no keys, so dialog navigation keeps them.
        case WM_GETDLGCODE: return 0;
        case WM_PAINT:
            if ((StyleOf(h) & BS_TYPEMASK) == BS_OWNERDRAW) {
                PAINTSTRUCT ps;
                // The parent draws with this device context while SendMessage runs. It is valid
                // only up to EndPaint, so the parent must not keep it.
                HDC dc = BeginPaint(h, &ps);
                RECT rc;
                GetClientRect(h, &rc);
                UINT state = (s.pushed ? ODS_SELECTED : 0) | (IsWindowEnabled(h) ? 0 : ODS_DISABLED) |
                             (GetFocus() == h ? ODS_FOCUS : 0);
                DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE, state, h, dc, rc, 0};
                SendMessage(GetParent(h), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&dis));
                EndPaint(h, &ps);
                return 0;
            }
            [[fallthrough]];
        default:
            return Common(h, m, wp, lp, [h](QPainter& p, const QRect& r) { DrawButton(h, p, r); });
    }
}

// ---- Static ----

// How the parent wants a static drawn (WM_CTLCOLORSTATIC): its text colour, and its background brush's
// colour, none for a hollow brush (the parent's picture shows through); unanswered, black on the dialog grey.
struct StaticColours {
    QColor text = Qt::black;
    std::optional<QColor> background = QColor(240, 240, 240);
};

// The parent answers by setting the text colour on the device context and returning a brush. The
// colour is therefore read back after the message and before the context is released.
StaticColours AskStaticColours(HWND h) {
    StaticColours colours;
    const HWND parent = GetParent(h);
    if (!parent) return colours;
    HDC dc = GetDC(h);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(h)));
    const COLORREF text = GetTextColor(dc);
    ReleaseDC(h, dc);
    // No brush means the parent did not answer; whatever colour the device context holds is then
    // ignored and the defaults stay.
    if (!brush) return colours;
    colours.text = QColor(GetRValue(text), GetGValue(text), GetBValue(text));
    const auto solid = Find<BrushObject>(brush);
    // A brush that is unknown or not solid leaves no background, so the text is drawn straight
    // over what is already in the picture.
    if (!solid || solid->style != BS_SOLID)
        colours.background.reset();
    else
        colours.background = QColor(GetRValue(solid->colour), GetGValue(solid->colour), GetBValue(solid->colour));
    return colours;
}

LRESULT StaticProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
        case WM_LBUTTONDOWN:
            if (StyleOf(h) & SS_NOTIFY) Notify(h, STN_CLICKED);
            return 0;
        // HTTRANSPARENT passes the mouse on to what lies beneath, so a label without SS_NOTIFY
        // does not swallow clicks meant for the parent.
        case WM_NCHITTEST: return (StyleOf(h) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
        case STM_SETIMAGE: {
            // The picture handle belongs to the drawing half; the control keeps it for its owner.
            WindowPtr w = Find(h);
            std::lock_guard lock(TableLock());
            // The previous handle goes back to the sender, which can then free it; nothing is
            // freed here.
            intptr_t old = w->userData;
            w->userData = lp;
            return old;
        }
        default: {
            // The parent is asked only for a paint, since asking sends it a message. Other
            // messages get the defaults, which Common does not use for them.
            const StaticColours colours = m == WM_PAINT ? AskStaticColours(h) : StaticColours{};
            return Common(h, m, wp, lp, [h, &colours](QPainter& p, const QRect& r) {
                DWORD st = StyleOf(h) & 0x3;
                if (colours.background) p.fillRect(r, *colours.background);
                // A disabled static is gray whatever text colour the parent chose.
                p.setPen(IsWindowEnabled(h) ? colours.text : Qt::gray);
                int align = st == SS_CENTER ? Qt::AlignHCenter : st == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
                p.drawText(r, align | Qt::AlignTop | Qt::TextWordWrap, Text(h));
            });
        }
    }
}

// ---- Edit ----

constexpr int kEditLeft = 3, kEditTop = 2;  // where the text starts in the client area
constexpr size_t kNoPosition = std::wstring::npos;

// A snapshot for undo: the text together with the selection that belongs to it, since positions
// mean nothing against another text.
struct EditText {
    std::wstring text;
    size_t anchor = 0, caret = 0;
};

// The text itself lives in the window record; this holds what surrounds it. Positions count
// characters of that stored text, carriage returns included, and the anchor may lie after the
// caret when the selection was made backwards.
struct EditState : ControlState {
    size_t anchor = 0, caret = 0;  // the selection runs from the anchor to the caret
    // The most characters the whole text may have after an insertion through EditReplace. Text set
    // with WM_SETTEXT is not measured against it.
    size_t limit = 30000;
    std::wstring cue;
    bool cueWhileFocused = false;
    bool dragging = false;
    int scrollX = 0;      // pixels of the text scrolled out at the left (ES_AUTOHSCROLL)
    size_t topLine = 0;   // the first line shown (ES_MULTILINE)
    // The x, in layout pixels, that Up and Down aim for; -1 when the next vertical move has to
    // take it from the caret.
    double wantedX = -1;  // kept through Up and Down
    // The one undo step: the text and selection before the last change; undo swaps them with the
    // present ones, so a second undo redoes.
    std::optional<EditText> undo;
    size_t typedUpTo = kNoPosition;  // the caret after the last typed character: typing on joins its step
};

// The high bit of the key state, which makes the value negative, says the key is down.
bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

// Copies the text under the table lock, so the caller works on its own copy whatever happens to
// the window's text meanwhile.
std::wstring WindowText(HWND h) {
    WindowPtr w = Find(h);
    std::lock_guard lock(TableLock());
    return w ? w->text : std::wstring();
}

// The edit's text is shown without its carriage returns ("\r\n" breaks a line): a text position and its
// place in what is shown.
size_t ShownIndex(const std::wstring& text, size_t pos) {
    // Subtracts the carriage returns before the position: in "ab\r\ncd" the 'c' is at 4 in the
    // text and at 3 in what is shown. A position past the end counts as the end.
    pos = std::min(pos, text.size());
    return pos - size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(pos), L'\r'));
}
// The way back from a place in the layout: in "ab\r\ncd" shown place 3 gives text position 4. A
// place past the end gives the text's length.
size_t TextIndex(const std::wstring& text, size_t shown) {
    size_t pos = 0;
    for (size_t n = 0; pos < text.size() && (n < shown || text[pos] == L'\r'); ++pos)
        if (text[pos] != L'\r') ++n;
    return pos;
}

QFont EditFont(HWND h) { return ControlFont(h).value_or(QFont()); }

// What the edit shows (dots for a password), laid out in lines the way the painter's text drawing lays
// them out, so the caret and the selection fall on the drawn characters.
std::unique_ptr<QTextLayout> EditLayout(HWND h, const std::wstring& text) {
    static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);  // measures as the window picture
    QString shown = QString::fromStdWString(text);
    shown.remove('\r');
    // The carriage returns are gone by now, so there is one dot for each shown character and
    // ShownIndex fits the dots as it does plain text.
    if (StyleOf(h) & ES_PASSWORD) shown = QString(shown.size(), QChar(0x25CF));
    // The text layout breaks lines at this separator and not at a line feed. One character
    // replaces one, so positions stay the same.
    shown.replace('\n', QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(shown, EditFont(h), &device);
    QTextOption option;
    // No wrapping at a width: lines end only at the text's own breaks, and a long line runs on and
    // is scrolled sideways.
    option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    const qreal leading = std::max<qreal>(0, QFontMetricsF(layout->font(), &device).leading());
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The leading goes above each line, the first included. The line tops found here are what
        // the caret, the selection and mouse hits are measured by.
        y += leading;
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

// A line the layout no longer has gives 0, which can happen when the text became shorter than the
// scrolled position.
int EditLineTop(const QTextLayout& layout, size_t line) {
    return line < size_t(layout.lineCount()) ? int(layout.lineAt(int(line)).y()) : 0;
}

// Where the text's (0, 0) lies in the client area, scrolled.
QPoint EditOrigin(const QTextLayout& layout, const EditState& s) {
    // Adding this to a layout point gives a client point, and subtracting it goes back. With
    // scrollX = 10 the text starts at x = 3 - 10 = -7, so its first pixels are cut off.
    return QPoint(kEditLeft - s.scrollX, kEditTop - EditLineTop(layout, s.topLine));
}

QRect EditTextRect(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return QRect(0, 0, r.right, r.bottom).adjusted(kEditLeft, kEditTop, -kEditLeft, -kEditTop);
}

// The caret's column in the laid-out text, whole pixels: its place and the height of its line.
QRect CaretBox(const QTextLayout& layout, const std::wstring& text, size_t pos) {
    const int at = int(ShownIndex(text, pos));
    const QTextLine line = layout.lineForTextPosition(at);
    // With no line to ask, the caret still gets the height of the font.
    if (!line.isValid()) return QRect(0, 0, 1, int(std::ceil(QFontMetricsF(layout.font()).height())));
    const int top = int(std::lround(line.y()));
    // The height is the rounded bottom less the rounded top, not the rounded height, so
    // neighbouring lines meet without a gap. A line at 13.6 that is 13.6 high goes from 14 to 27
    // and gets 13 pixels.
    return QRect(int(std::lround(line.cursorToX(at))), top, 1, int(std::lround(line.y() + line.height())) - top);
}

// The text position nearest a point of the client area.
size_t EditPositionAt(HWND h, const EditState& s, QPoint client) {
    const std::wstring text = WindowText(h);
    const auto layout = EditLayout(h, text);
    if (layout->lineCount() == 0) return 0;
    const QPointF at = QPointF(client - EditOrigin(*layout, s));
    QTextLine line = layout->lineAt(0);
    // Takes the last line whose top is not below the point. A point above the text falls on the
    // first line and one below it on the last, so dragging outside the box still selects.
    for (int i = 1; i < layout->lineCount() && layout->lineAt(i).y() <= at.y(); ++i) line = layout->lineAt(i);
    return TextIndex(text, size_t(std::max(0, line.xToCursor(at.x()))));
}

// Scrolls as little as shows the caret: sideways with ES_AUTOHSCROLL, by lines in a multi-line edit;
// puts the layer's caret on it while the edit has the keys.
void ShowEditCaret(HWND h, EditState& s) {
    const std::wstring text = WindowText(h);
    const auto layout = EditLayout(h, text);
    const QRect view = EditTextRect(h);
    const QRect caret = CaretBox(*layout, text, s.caret);
    const int before = s.scrollX;
    const size_t beforeLine = s.topLine;
    if (StyleOf(h) & ES_AUTOHSCROLL) {
        const int x = caret.x(), width = std::max(1, view.width()), widest = int(std::ceil(layout->maximumWidth()));
        // Any offset in this range keeps the caret's column in view, and the clamp picks the one
        // nearest the present offset. With a view 100 wide, the caret at x = 250 and no scrolling
        // yet, it becomes 151 and the caret stands in the last column, 99.
        s.scrollX = std::clamp(s.scrollX, x - width + 1, x);
        // Pulls the text back when it became shorter, so that no needless blank is left at the
        // right. The x + 1 keeps room for a caret standing behind the last character.
        s.scrollX = std::clamp(s.scrollX, 0, std::max(0, std::max(widest, x + 1) - width));
    } else {
        s.scrollX = 0;
    }
    if (StyleOf(h) & ES_MULTILINE) {
        const size_t line = size_t(std::max(0, layout->lineForTextPosition(int(ShownIndex(text, s.caret))).lineNumber()));
        // A caret above the view brings its own line to the top. The loop below handles a caret
        // under the view, one line at a time, and ends at the caret's line even when the box is
        // lower than a line.
        s.topLine = std::min(s.topLine, line);
        while (s.topLine < line && caret.y() + caret.height() - EditLineTop(*layout, s.topLine) > view.height()) ++s.topLine;
    } else {
        s.topLine = 0;
    }
    if (s.scrollX != before || s.topLine != beforeLine) InvalidateRect(h, nullptr, TRUE);
    // There is one caret for the whole thread, so it is moved only when this edit owns it;
    // otherwise another window's caret would jump.
    if (GetFocus() == h && osui::GetCaretState().owner == h) {
        const QPoint at = EditOrigin(*layout, s) + caret.topLeft();
        SetCaretPos(at.x(), at.y());
    }
}

// Caret moves, replacements and undo all end here. The new text must already be stored, because
// the positions are limited to its present length. It also ends the typing run and, unless
// keepWantedX is set, forgets the column for Up and Down.
void EditSelect(HWND h, EditState& s, size_t anchor, size_t caret, bool keepWantedX = false) {
    const size_t length = WindowText(h).size();
    if (!keepWantedX) s.wantedX = -1;
    s.typedUpTo = kNoPosition;
    s.anchor = std::min(anchor, length);
    s.caret = std::min(caret, length);
    InvalidateRect(h, nullptr, TRUE);
    ShowEditCaret(h, s);
}

// A key move: Shift keeps the anchor where it is.
void EditMoveTo(HWND h, EditState& s, size_t to, bool keepWantedX = false) {
    EditSelect(h, s, KeyHeld(VK_SHIFT) ? s.anchor : to, to, keepWantedX);
}

// One character along, a line break ("\r\n") counted as one.
size_t EditStep(const std::wstring& text, size_t pos, int direction) {
    if (direction < 0) {
        if (pos == 0) return 0;
        return pos >= 2 && text[pos - 1] == L'\n' && text[pos - 2] == L'\r' ? pos - 2 : pos - 1;
    }
    if (pos >= text.size()) return text.size();
    return text[pos] == L'\r' && pos + 1 < text.size() && text[pos + 1] == L'\n' ? pos + 2 : pos + 1;
}

size_t LineStart(const std::wstring& text, size_t pos) {
    // The search starts before pos, since a line feed at pos itself ends the present line.
    // Position 0 is handled apart because pos - 1 would wrap round and search the whole text.
    const size_t n = pos == 0 ? std::wstring::npos : text.rfind(L'\n', pos - 1);
    return n == std::wstring::npos ? 0 : n + 1;
}
size_t LineEnd(const std::wstring& text, size_t pos) {
    const size_t n = text.find(L'\n', pos);
    if (n == std::wstring::npos) return text.size();
    // The end of a line lies before its "\r\n": in "ab\r\ncd" position 0 gives 2, not 3.
    return n > 0 && text[n - 1] == L'\r' ? n - 1 : n;
}

// Up and Down in a multi-line edit: to the line above or below, as near the column it started in.
void EditMoveVertically(HWND h, EditState& s, int direction) {
    const std::wstring text = WindowText(h);
    const auto layout = EditLayout(h, text);
    const QTextLine line = layout->lineForTextPosition(int(ShownIndex(text, s.caret)));
    if (!line.isValid()) return;
    const int target = line.lineNumber() + direction;
    // On the first line Up does nothing, and on the last line Down does nothing.
    if (target < 0 || target >= layout->lineCount()) return;
    // Taken only on the first move of a run. Passing through a short line therefore does not lose
    // the column, and the next long line gets the caret back where it started.
    if (s.wantedX < 0) s.wantedX = CaretBox(*layout, text, s.caret).x();
    const double x = s.wantedX;
    EditMoveTo(h, s, TextIndex(text, size_t(layout->lineAt(target).xToCursor(x))), true);
}

void EditKeyDown(HWND h, EditState& s, UINT vk, bool readOnly) {
    const std::wstring text = WindowText(h);
    const bool ctrl = KeyHeld(VK_CONTROL), shift = KeyHeld(VK_SHIFT), collapsed = s.anchor == s.caret;
    const size_t first = std::min(s.anchor, s.caret), last = std::max(s.anchor, s.caret);
    // The command goes through the window's own procedure as a message, so a subclass sees it just
    // as if a program had sent it, and the read-only and password rules are applied in one place.
    if (const UINT command = EditCommandOfKey(vk, ctrl, shift)) {
        SendMessage(h, command, 0, 0);
        return;
    }
    switch (vk) {
        case VK_LEFT:
            if (ctrl) return EditMoveTo(h, s, WordStart(text, s.caret));
            // Without Shift an arrow first gives up the selection and stops at its near edge
            // instead of stepping: with 2 to 5 selected, Left gives 2 and Right gives 5.
            if (!shift && !collapsed) return EditSelect(h, s, first, first);
            return EditMoveTo(h, s, EditStep(text, s.caret, -1));
        case VK_RIGHT:
            if (ctrl) return EditMoveTo(h, s, WordEnd(text, s.caret));
            if (!shift && !collapsed) return EditSelect(h, s, last, last);
            return EditMoveTo(h, s, EditStep(text, s.caret, 1));
        case VK_HOME: return EditMoveTo(h, s, ctrl ? 0 : LineStart(text, s.caret));
        case VK_END: return EditMoveTo(h, s, ctrl ? text.size() : LineEnd(text, s.caret));
        case VK_UP:
        case VK_DOWN:
            if (StyleOf(h) & ES_MULTILINE) EditMoveVertically(h, s, vk == VK_UP ? -1 : 1);
            return;
        case VK_DELETE:
            if (readOnly) return;
            // With nothing selected, the caret is moved over the next character so that
            // EditReplace finds that character as the selection to remove. A line break goes as a
            // whole.
            if (collapsed) s.caret = EditStep(text, s.caret, 1);
            return EditReplace(h, L"", true);
        case 'A':
            if (ctrl) EditSelect(h, s, 0, text.size());
            return;
        default: return;
    }
}

// Typing, deleting, cutting, pasting and EM_REPLACESEL all change the text here. The insertion is
// filtered first and then cut to the room left, so dropped characters do not use up the limit.
// Read-only is not checked; the callers do that where it applies.
void EditReplace(HWND h, const std::wstring& insert, bool notify, bool typed) {
    WindowPtr w = Find(h);
    auto& s = State<EditState>(h);
    std::wstring text = WindowText(h);
    const EditText before{text, s.anchor, s.caret};
    size_t a = std::min(std::min(s.anchor, s.caret), text.size());
    size_t b = std::min(std::max(s.anchor, s.caret), text.size());
    std::wstring add = KeptInField(insert, {.lineBreaks = (StyleOf(h) & ES_MULTILINE) != 0});
    if (StyleOf(h) & ES_NUMBER) std::erase_if(add, [](wchar_t c) { return c < L'0' || c > L'9'; });
    // The room counts the selection as already gone: with a limit of 10, a text of 8 and 3
    // selected, 10 - 5 = 5 characters fit. The comparison comes first because the unsigned
    // subtraction would wrap when the text is already over the limit.
    size_t room = s.limit > text.size() - (b - a) ? s.limit - (text.size() - (b - a)) : 0;
    bool cut = add.size() > room;
    if (cut) add.resize(room);
    text.replace(a, b - a, add);
    // A character typed exactly where the last one ended keeps the older snapshot. Typing "abc" is
    // thus one undo step: 'a' records the text before it, 'b' and 'c' add nothing. Moving the
    // caret in between starts a new step.
    const bool joinsTyping = typed && a == b && s.typedUpTo == a && s.undo;
    if (text != before.text && !joinsTyping) s.undo = before;
    {
        std::lock_guard lock(TableLock());
        // Written straight into the window record; sending WM_SETTEXT instead would clear the undo
        // step and put the caret at the start.
        w->text = text;
    }
    EditSelect(h, s, a + add.size(), a + add.size());
    // Has to follow EditSelect, which clears this mark on each call.
    if (typed) s.typedUpTo = a + add.size();
    // The parent hears that text was cut off before it hears of the change itself.
    if (cut) Notify(h, EN_MAXTEXT);
    if (notify) Notify(h, EN_CHANGE);
}

// The selection shows while the edit has the keys (always with ES_NOHIDESEL): the highlight under it
// and its characters drawn again in white over it.
void PaintEditSelection(HWND h, QPainter& p, const QRect& textRect, const QString& drawn, const QRect& drawRect) {
    const auto& s = State<EditState>(h);
    // Edits that lose the focus keep their selection in the state; it is merely not drawn unless
    // ES_NOHIDESEL asks for it.
    if (s.anchor == s.caret || (GetFocus() != h && !(StyleOf(h) & ES_NOHIDESEL))) return;
    const std::wstring text = WindowText(h);
    const auto layout = EditLayout(h, text);
    const int a = int(ShownIndex(text, std::min(s.anchor, s.caret)));
    const int b = int(ShownIndex(text, std::max(s.anchor, s.caret)));
    QRegion band;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // Limits the selection to this line: shown places 2 to 8 on a line that holds 5 to 9 give
        // 5 to 8. Lines the selection does not touch give an empty range and are skipped.
        const int from = std::max(a, line.textStart());
        const int to = std::min(b, line.textStart() + line.textLength());
        if (from >= to) continue;
        // From the caret's column at its start to the one before the caret's column at its end.
        const int x1 = int(std::lround(line.cursorToX(from))), x2 = int(std::lround(line.cursorToX(to)));
        const int y1 = int(std::lround(line.y())), y2 = int(std::lround(line.y() + line.height()));
        band += QRect(x1, y1, x2 - x1, y2 - y1).translated(EditOrigin(*layout, s));
    }
    // The clip set below replaces any earlier one, so the band is cut to the text area here;
    // otherwise a scrolled selection would run over the border.
    band &= textRect;
    if (band.isEmpty()) return;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    p.save();
    p.setClipRegion(band);
    p.fillRect(textRect, QColor(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)));
    p.setPen(QColor(GetRValue(highlightText), GetGValue(highlightText), GetBValue(highlightText)));
    // The same string in the same rectangle as the first drawing, so the recoloured characters
    // fall exactly on the ones beneath and only the band changes.
    p.drawText(drawRect, Qt::AlignLeft | Qt::AlignTop, drawn);
    p.restore();
}

void PaintEdit(HWND h, QPainter& p, const QRect& r) {
    p.fillRect(r, Qt::white);
    p.setPen(QColor(122, 122, 122));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    QString t = Text(h);
    const auto& edit = State<EditState>(h);
    // The cue is drawn only and never becomes the text, so reading an empty edit still gives an
    // empty string. It goes away with the focus unless cueWhileFocused is set.
    const bool cue = t.isEmpty() && !edit.cue.empty() && (edit.cueWhileFocused || GetFocus() != h);
    if (cue) {
        p.setPen(QColor(128, 128, 128));  // the hint of an empty box
        t = QString::fromStdWString(edit.cue);
    } else if (StyleOf(h) & ES_PASSWORD) {
        t = QString(t.size(), QChar(0x25CF));
    }
    t.remove('\r');
    const QRect textRect = r.adjusted(kEditLeft, kEditTop, -kEditLeft, -kEditTop);
    QRect drawRect = textRect;
    if (edit.scrollX > 0 || edit.topLine > 0) {
        // Scrolled: the text starts above and left of the box and is cut at its edges.
        const QPoint origin = EditOrigin(*EditLayout(h, WindowText(h)), edit);
        // Moves only the top left corner; right and bottom stay, so the rectangle grows by what is
        // scrolled out.
        drawRect.setTopLeft(origin);
        p.setClipRect(textRect);
    }
    p.drawText(drawRect, Qt::AlignLeft | Qt::AlignTop, t);
    // With the cue showing there is no text that could be selected.
    if (!cue) PaintEditSelection(h, p, textRect, t, drawRect);
}

// The layer's caret, one line high, is the edit's while it has the keys.
void TakeCaret(HWND h, EditState& s) {
    const auto layout = EditLayout(h, WindowText(h));
    // Creating comes first: ShowEditCaret moves only a caret this edit owns, and a new caret stays
    // hidden until ShowCaret. Moving it before showing it keeps it from appearing at the old
    // place.
    CreateCaret(h, nullptr, 1, CaretBox(*layout, WindowText(h), s.caret).height());
    ShowEditCaret(h, s);
    ShowCaret(h);
}

void DropCaret(HWND h) {
    // Another window may have made its own caret by the time this edit loses the focus, and that
    // one must stay.
    if (osui::GetCaretState().owner == h) DestroyCaret();
}

LRESULT EditMouse(HWND h, EditState& s, UINT m, WPARAM wp, LPARAM lp) {
    const QPoint at(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    switch (m) {
        case WM_LBUTTONDOWN: {
            SetFocus(h);
            // With the capture held, moves and the release arrive here even when the pointer
            // leaves the edit.
            SetCapture(h);
            s.dragging = true;
            const size_t pos = EditPositionAt(h, s, at);
            // Shift extends the selection from the old anchor; a plain press puts anchor and caret
            // on the same place, where a drag then starts.
            EditSelect(h, s, (wp & MK_SHIFT) || KeyHeld(VK_SHIFT) ? s.anchor : pos, pos);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            SetFocus(h);
            // Selects the word without starting a drag, so moving the mouse afterwards leaves the
            // selection alone.
            const auto [a, b] = WordAround(WindowText(h), EditPositionAt(h, s, at));
            EditSelect(h, s, a, b);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (s.dragging) EditSelect(h, s, s.anchor, EditPositionAt(h, s, at));
            return 0;
        case WM_LBUTTONUP:
            if (s.dragging) s.dragging = false, ReleaseCapture();
            return 0;
        default: s.dragging = false; return 0;  // WM_CAPTURECHANGED
    }
}

// Returns the stored characters, carriage returns included, whichever way the selection was made.
std::wstring EditSelection(HWND h, const EditState& s) {
    const std::wstring text = WindowText(h);
    const size_t a = std::min(std::min(s.anchor, s.caret), text.size());
    return text.substr(a, std::min(std::max(s.anchor, s.caret), text.size()) - a);
}

// Copy and cut put the selection on the clipboard as text; a password is never given away.
bool EditCopy(HWND h, const EditState& s) {
    const std::wstring selected = EditSelection(h, s);
    if (selected.empty() || (StyleOf(h) & ES_PASSWORD) || !OpenClipboard(h)) return false;
    // Without this the text would be added to the formats already on the clipboard, and an older
    // picture would stay beside it.
    EmptyClipboard();
    osui::SetClipboardText(selected);
    CloseClipboard();
    return true;
}

// Another program's line breaks ("\n" or "\r" alone) become the edit's "\r\n"; EditReplace drops them
// from a single-line edit.
std::wstring WithEditLineBreaks(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            out += L"\r\n";
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void EditPaste(HWND h) {
    if (auto text = osui::GetClipboardText()) EditReplace(h, WithEditLineBreaks(*text), true);
}

BOOL EditUndo(HWND h, EditState& s) {
    if (!s.undo) return FALSE;
    // The present state is put aside before the text is overwritten, as it becomes the next undo
    // step.
    EditText now{WindowText(h), s.anchor, s.caret};
    {
        WindowPtr w = Find(h);
        std::lock_guard lock(TableLock());
        w->text = s.undo->text;
    }
    // The old text is in place by now, so the old selection is limited to the right length. The
    // snapshot is replaced only afterwards, because its positions are still read here.
    EditSelect(h, s, s.undo->anchor, s.undo->caret);
    s.undo = std::move(now);
    Notify(h, EN_CHANGE);
    return TRUE;
}

LRESULT EditProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto& s = State<EditState>(h);
    // Read from the style at each message, so EM_SETREADONLY works from the next one on.
    bool readOnly = (StyleOf(h) & ES_READONLY) != 0;
    WindowPtr w = Find(h);
    size_t length = w ? w->text.size() : 0;
    switch (m) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED: return EditMouse(h, s, m, wp, lp);
        case WM_SETCURSOR: SetCursor(LoadCursorW(nullptr, IDC_IBEAM)); return TRUE;
        case WM_SETFOCUS:
            // The caret belongs to the edit with the focus, so it is made anew here and given up
            // on WM_KILLFOCUS.
            TakeCaret(h, s);
            InvalidateRect(h, nullptr, TRUE);
            Notify(h, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            DropCaret(h);
            InvalidateRect(h, nullptr, TRUE);
            Notify(h, EN_KILLFOCUS);
            return 0;
        // A new size can push the caret out of view, so the scrolling is worked out again.
        case WM_SIZE: ShowEditCaret(h, s); return DefWindowProc(h, m, wp, lp);
        case WM_GETDLGCODE: return 0;
        case WM_CHAR: {
            if (readOnly) return 0;
            auto ch = static_cast<wchar_t>(wp);
            if (ch == L'\b') {
                // With nothing selected, Backspace stretches the selection back over one character
                // or line break and lets EditReplace remove it. At the start of the text the
                // selection stays empty.
                if (s.anchor == s.caret) s.anchor = EditStep(WindowText(h), s.caret, -1);
                EditReplace(h, L"", true);
            } else if (ch == L'\r') {
                // Enter is a line break only in a multi-line edit; elsewhere it is swallowed.
                if (StyleOf(h) & ES_MULTILINE) EditReplace(h, L"\r\n", true);
            } else if (IsTextCharacter(ch)) {
                EditReplace(h, std::wstring(1, ch), true, true);
            }
            return 0;
        }
        case WM_KEYDOWN: EditKeyDown(h, s, UINT(wp), readOnly); return 0;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(h, m, wp, lp);
            // Text set by a program is a fresh start: no scrolling, no undo, and the caret at the
            // beginning. The parent still gets EN_CHANGE, so a handler that sets the text itself
            // has to guard against calling itself again.
            s.scrollX = 0;
            s.topLine = 0;
            s.undo.reset();
            EditSelect(h, s, 0, 0);
            Notify(h, EN_CHANGE);
            return r;
        }
        case EM_GETSEL: {
            // The ends are reported in order, whichever way the selection was made. The return
            // value has only 16 bits for each, so a position of 70000 shows there as 4464; long
            // texts need the pointers, and either may be null.
            const auto first = static_cast<DWORD>(std::min(s.anchor, s.caret));
            const auto last = static_cast<DWORD>(std::max(s.anchor, s.caret));
            if (wp) *reinterpret_cast<DWORD*>(wp) = first;
            if (lp) *reinterpret_cast<DWORD*>(lp) = last;
            return MAKELPARAM(static_cast<int>(first), static_cast<int>(last));
        }
        case EM_SETSEL: {
            // A start of -1 takes the selection away and leaves the caret; an end of -1 is the text's end.
            if (static_cast<intptr_t>(wp) == -1) return EditSelect(h, s, s.caret, s.caret), 0;
            // Start 0 and end -1 therefore select the whole text. A start beyond the end is kept
            // as a backward selection with the caret in front.
            auto clampPos = [&](intptr_t v) { return v < 0 ? length : std::min(static_cast<size_t>(v), length); };
            EditSelect(h, s, clampPos(static_cast<intptr_t>(wp)), clampPos(lp));
            return 0;
        }
        case EM_REPLACESEL:
            // wParam FALSE: the replacement cannot be undone.
            EditReplace(h, lp ? reinterpret_cast<const wchar_t*>(lp) : L"", true);
            if (!wp) s.undo.reset();
            return 0;
        case WM_COPY: EditCopy(h, s); return 0;
        case WM_CUT:
            // The selection is deleted only after it was really copied.
            if (!readOnly && EditCopy(h, s)) EditReplace(h, L"", true);
            return 0;
        case WM_PASTE:
            if (!readOnly) EditPaste(h);
            return 0;
        case WM_CLEAR:
            if (!readOnly && s.anchor != s.caret) EditReplace(h, L"", true);
            return 0;
        case WM_UNDO:
        case EM_UNDO: return readOnly ? FALSE : EditUndo(h, s);
        case EM_CANUNDO: return s.undo && !readOnly;
        case EM_EMPTYUNDOBUFFER: s.undo.reset(); return 0;
        // Zero asks for the largest limit. Text already longer than a new limit is not cut; only
        // later insertions are.
        case EM_LIMITTEXT: s.limit = wp ? wp : 0x7FFFFFFE; return 0;
        case EM_SETCUEBANNER:
            s.cue = lp ? reinterpret_cast<const wchar_t*>(lp) : L"";
            s.cueWhileFocused = wp != 0;
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        case EM_GETCUEBANNER: {
            if (!wp || lp <= 0) return FALSE;
            auto* out = reinterpret_cast<wchar_t*>(wp);
            // lParam is the buffer's size in characters with the closing null: a buffer of 5 gets
            // at most 4 characters of the cue.
            const size_t n = std::min(s.cue.size(), static_cast<size_t>(lp) - 1);
            std::copy_n(s.cue.begin(), n, out);
            out[n] = L'\0';
            return TRUE;
        }
        case EM_SETREADONLY: {
            DWORD st = StyleOf(h);
            SetWindowLongPtr(h, GWL_STYLE, wp ? (st | ES_READONLY) : (st & ~ES_READONLY));
            return TRUE;
        }
        case EM_GETLINECOUNT: {
            if (!w) return 1;
            // Counts line feeds, so an empty text has one line and a text ending in a break has an
            // empty last line.
            return 1 + std::count(w->text.begin(), w->text.end(), L'\n');
        }
        default: return Common(h, m, wp, lp, [h](QPainter& p, const QRect& r) { PaintEdit(h, p, r); });
    }
}

// ---- List box and combo box share a list ----

struct ListState : ControlState {
    // Each item's text and the number the program attached to it, 0 until it is set.
    std::vector<std::pair<std::wstring, uintptr_t>> items;
    // Index of the current item, -1 for none. Each insertion and deletion must adjust it so that
    // it stays on the same item.
    int cur = -1;
    int itemHeight = 16;
    bool dropped = false;
    HWND popup = nullptr;  // a combo's dropped list
    int firstShown = 0;    // the dropped list's first row on show
    int shownRows = 1;     // and how many rows it shows
    bool fieldSelected = false;  // an editable combo's text is selected: the next letter replaces it
};

// Serves both controls: the numbers of the list box and combo messages differ, so the fitting set
// is chosen first and compared one by one. Returns -1 for a bad index and -2 for a message that is
// not about the list, which the caller then handles itself.
LRESULT ListMessage(HWND h, ListState& s, UINT m, WPARAM wp, LPARAM lp, bool combo) {
    auto count = static_cast<int>(s.items.size());
    auto valid = [&](intptr_t i) { return i >= 0 && i < count; };
    UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING, insert = combo ? CB_INSERTSTRING : LB_INSERTSTRING;
    UINT del = combo ? CB_DELETESTRING : LB_DELETESTRING, reset = combo ? CB_RESETCONTENT : LB_RESETCONTENT;
    UINT setCur = combo ? CB_SETCURSEL : LB_SETCURSEL, getCur = combo ? CB_GETCURSEL : LB_GETCURSEL;
    UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT, getLen = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    UINT getCount = combo ? CB_GETCOUNT : LB_GETCOUNT, setData = combo ? CB_SETITEMDATA : LB_SETITEMDATA;
    UINT getData = combo ? CB_GETITEMDATA : LB_GETITEMDATA;
    // lParam is read as text only for the two inserting messages; for the others it is a number or
    // a buffer to fill.
    std::wstring text = lp && (m == add || m == insert) ? reinterpret_cast<const wchar_t*>(lp) : L"";
    if (m == add && combo && (StyleOf(h) & CBS_SORT)) {
        // Looks for the first greater item, so equal texts keep the order they were added in. The
        // comparison goes by character codes: "Zoo" comes before "apple".
        const auto at = std::find_if(s.items.begin(), s.items.end(), [&](const auto& item) { return text < item.first; });
        const auto index = static_cast<intptr_t>(at - s.items.begin());
        s.items.insert(at, {text, 0});
        // An insertion at or before the current item moves it down one: with item 2 current, a new
        // item at 1 makes it 3.
        if (s.cur >= index) ++s.cur;
        InvalidateRect(h, nullptr, TRUE);
        return index;
    } else if (m == add) {
        s.items.emplace_back(text, 0);
    } else if (m == insert) {
        auto at = static_cast<intptr_t>(wp);
        // An index of -1 or one past the end appends.
        if (at < 0 || at > count) at = count;
        s.items.insert(s.items.begin() + at, {text, 0});
        if (s.cur >= at) ++s.cur;
        InvalidateRect(h, nullptr, TRUE);
        return at;
    } else if (m == del) {
        if (!valid(static_cast<intptr_t>(wp))) return -1;
        s.items.erase(s.items.begin() + static_cast<intptr_t>(wp));
        // Deleting the current item leaves none current; deleting one before it moves the index up
        // with its item.
        if (s.cur == static_cast<int>(wp)) s.cur = -1;
        else if (s.cur > static_cast<int>(wp)) --s.cur;
        InvalidateRect(h, nullptr, TRUE);
        return static_cast<LRESULT>(s.items.size());
    } else if (m == reset) {
        s.items.clear();
        s.cur = -1;
    } else if (m == setCur) {
        auto i = static_cast<intptr_t>(wp);
        s.cur = valid(i) ? static_cast<int>(i) : -1;
        // A combo's field shows the chosen item. The default procedure is called directly, as the
        // text comes from the list and not from the user. Clearing the selection leaves the
        // field's text as it was.
        if (combo && s.cur >= 0) DefWindowProc(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.items[static_cast<size_t>(s.cur)].first.c_str()));
        InvalidateRect(h, nullptr, TRUE);
        return valid(i) ? i : -1;
    } else if (m == getCur) {
        return s.cur;
    } else if (m == getText) {
        if (!valid(static_cast<intptr_t>(wp)) || !lp) return -1;
        const auto& t = s.items[wp].first;
        // The buffer's size is not passed, so the sender must ask for the length first and provide
        // one character more for the closing null.
        std::copy(t.begin(), t.end(), reinterpret_cast<wchar_t*>(lp));
        reinterpret_cast<wchar_t*>(lp)[t.size()] = L'\0';
        return static_cast<LRESULT>(t.size());
    } else if (m == getLen) {
        return valid(static_cast<intptr_t>(wp)) ? static_cast<LRESULT>(s.items[wp].first.size()) : -1;
    } else if (m == getCount) {
        return count;
    } else if (m == setData) {
        if (!valid(static_cast<intptr_t>(wp))) return -1;
        s.items[wp].second = static_cast<uintptr_t>(lp);
        return 0;
    } else if (m == getData) {
        return valid(static_cast<intptr_t>(wp)) ? static_cast<LRESULT>(s.items[wp].second) : -1;
    } else {
        return -2;  // not a list message
    }
    InvalidateRect(h, nullptr, TRUE);
    // Adding returns the index of the new last item, and clearing returns 0.
    return m == add ? static_cast<LRESULT>(s.items.size()) - 1 : 0;
}

// `top` is the y of item 0 and may be negative for a scrolled list: with three rows of 16 scrolled
// out it is 1 - 48 = -47, and the fourth item is drawn at 1. Rows beyond the picture are simply
// cut off.
void DrawList(HWND h, QPainter& p, const QRect& r, const ListState& s, int top) {
    p.fillRect(r, Qt::white);
    p.setPen(QColor(122, 122, 122));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    for (size_t i = 0; i < s.items.size(); ++i) {
        QRect row(1, top + static_cast<int>(i) * s.itemHeight, r.width() - 2, s.itemHeight);
        if (static_cast<int>(i) == s.cur) p.fillRect(row, QColor(0, 120, 215));
        p.setPen(static_cast<int>(i) == s.cur ? Qt::white : Qt::black);
        p.drawText(row.adjusted(2, 0, 0, 0), Qt::AlignVCenter, QString::fromStdWString(s.items[i].first));
    }
    (void)h;
}

// For choices made by the user: a click below the last item or on the current one changes nothing
// and sends no notice. A selection set by message does not come through here.
void SelectFromList(HWND h, ListState& s, int index, UINT notice, bool notify) {
    if (index < 0 || index >= static_cast<int>(s.items.size()) || index == s.cur) return;
    s.cur = index;
    InvalidateRect(h, nullptr, TRUE);
    if (notify) Notify(h, notice);
}

LRESULT ListBoxProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto& s = State<ListState>(h);
    bool notify = (StyleOf(h) & LBS_NOTIFY) != 0;
    switch (m) {
        case WM_LBUTTONDOWN:
            SetFocus(h);
            // Rows are counted from the top of the control: with rows of 16, a click at y = 35
            // takes item 2.
            SelectFromList(h, s, GET_Y_LPARAM(lp) / s.itemHeight, LBN_SELCHANGE, notify);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (notify) Notify(h, LBN_DBLCLK);
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_DOWN) SelectFromList(h, s, s.cur + 1, LBN_SELCHANGE, notify);
            // With nothing current, either arrow selects the first item.
            if (wp == VK_UP) SelectFromList(h, s, std::max(s.cur - 1, 0), LBN_SELCHANGE, notify);
            return 0;
        // Never below 1, since clicks are divided by this height.
        case LB_SETITEMHEIGHT: s.itemHeight = std::max<int>(1, static_cast<int>(LOWORD(static_cast<uintptr_t>(lp)))); return 0;
        case LB_GETITEMHEIGHT: return s.itemHeight;
        default: {
            LRESULT r = ListMessage(h, s, m, wp, lp, false);
            if (r != -2) return r;
            return Common(h, m, wp, lp, [h, &s](QPainter& p, const QRect& rc) { DrawList(h, p, rc, s, 1); });
        }
    }
}

// Prefix search as the list boxes do it: the first item after `after` (wrapping round) whose text
// begins with `prefix`, case not counting; `exact` asks for the whole text.
LRESULT FindItem(const ListState& s, intptr_t after, const std::wstring& prefix, bool exact) {
    const auto count = static_cast<intptr_t>(s.items.size());
    if (count == 0) return CB_ERR;
    const QString wanted = QString::fromStdWString(prefix);
    // The search begins behind `after` and comes to `after` itself last: with 4 items and after =
    // 2 the order is 3, 0, 1, 2. An index of -1 starts at the first item.
    const intptr_t first = after < 0 || after >= count ? 0 : after + 1;
    for (intptr_t k = 0; k < count; ++k) {
        const intptr_t i = (first + k) % count;
        const QString text = QString::fromStdWString(s.items[static_cast<size_t>(i)].first);
        if (exact ? text.compare(wanted, Qt::CaseInsensitive) == 0 : text.startsWith(wanted, Qt::CaseInsensitive))
            return i;
    }
    return CB_ERR;
}

// Height of the field in pixels. The dropped list is placed below this and not below the window,
// which may be taller.
constexpr int kComboField = 22;
constexpr int kComboMaxRows = 30;
constexpr const wchar_t* kComboListClass = L"ComboLBox";

// The dropped list owns no items; it knows its combo and draws from that window's ListState, so
// there is only one copy to keep right.
struct ComboListState : ControlState {
    HWND combo = nullptr;
};

// The width the dropped list needs for its longest item in the combo's font.
int WidestItem(HWND combo, const ListState& s) {
    const QFontMetrics metrics(ControlFont(combo).value_or(QFont()));
    int widest = 0;
    for (const auto& item : s.items)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdWString(item.first)));
    return widest + 8;  // the row's margins and the list's border
}

// The dropped list is a popup of its own below the field (above it when there is more room there), so
// it shows beyond the combo's parent; it shows all items up to kComboMaxRows, as many as fit, and is as
// wide as its longest item, kept on the screen. The combo keeps the capture and reads clicks on it.
RECT DroppedListRect(HWND combo, ListState& s) {
    RECT field{};
    GetWindowRect(combo, &field);
    const int below = GetSystemMetrics(SM_CYSCREEN) - static_cast<int>(field.top) - kComboField;
    const int above = static_cast<int>(field.top);
    const int wanted = std::clamp(static_cast<int>(s.items.size()), 1, kComboMaxRows);
    // Two pixels go to the border. At least one row is promised even where there is no room, so
    // the row count is never zero.
    const auto fit = [&](int room) { return std::max(1, (room - 2) / s.itemHeight); };
    // Opens upward only when the list does not fit below and more rows fit above. With 82 pixels
    // below and rows of 16, 5 fit; for 12 items and 402 pixels above, where 25 fit, it opens
    // upward, 12 * 16 + 2 = 194 high.
    const bool up = fit(below) < wanted && fit(above) > fit(below);
    // Kept in the state because scrolling and the wheel need the same row count later.
    s.shownRows = std::min(wanted, fit(up ? above : below));
    const int height = s.shownRows * s.itemHeight + 2;
    const int top = up ? static_cast<int>(field.top) - height : static_cast<int>(field.top) + kComboField;
    const int width = std::max<int>(field.right - field.left, WidestItem(combo, s));
    // Moves the list left until its right edge is on the screen, but not past the left edge, so a
    // list wider than the screen starts at 0.
    const int left = std::max(0, std::min<int>(field.left, GetSystemMetrics(SM_CXSCREEN) - width));
    return RECT{left, top, left + width, top + height};
}

// Scrolls the dropped list so that the current item is among the shown rows.
void ShowCurrentRow(ListState& s) {
    // Scrolls as little as needed: with 5 rows from item 0 and item 7 current, the first row
    // becomes 3 and items 3 to 7 show. The last clamp avoids blank rows when the list became
    // shorter.
    const int rows = s.shownRows;
    if (s.cur >= 0 && s.cur < s.firstShown) s.firstShown = s.cur;
    if (s.cur >= s.firstShown + rows) s.firstShown = s.cur - rows + 1;
    s.firstShown = std::clamp(s.firstShown, 0, std::max(0, static_cast<int>(s.items.size()) - rows));
}

LRESULT ComboListProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto& own = State<ComboListState>(h);
    // A click on the list must not activate it, or the combo would lose the focus while its list
    // is open.
    if (m == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return Common(h, m, wp, lp, [&own](QPainter& p, const QRect& rc) {
        // The combo may be gone before its popup paints; its state must not be asked for then.
        if (!IsWindow(own.combo)) return;
        UseControlFont(own.combo, p);
        const ListState& s = State<ListState>(own.combo);
        DrawList(own.combo, p, rc, s, 1 - s.firstShown * s.itemHeight);
    });
}

void SetDropped(HWND h, ListState& s, bool dropped) {
    if (s.dropped == dropped) return;
    if (!Find(h)) return;
    // Sent before the list is measured, so a parent that fills the combo only now gets a list of
    // the right size.
    if (dropped) Notify(h, CBN_DROPDOWN);
    s.dropped = dropped;
    if (dropped) {
        // This has to come before ShowCurrentRow, which scrolls by the row count worked out here.
        const RECT r = DroppedListRect(h, s);
        ShowCurrentRow(s);
        s.popup = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kComboListClass, L"", WS_POPUP,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, GetAncestorTopLevel(h), 0, nullptr);
        if (s.popup) {
            // Set before the popup is shown, since its painting finds the items through this
            // handle.
            State<ComboListState>(s.popup).combo = h;
            ShowWindow(s.popup, SW_SHOWNOACTIVATE);
        }
        // With the capture the combo gets clicks anywhere: on the popup they choose an item,
        // elsewhere they close it.
        SetCapture(h);
    } else {
        if (s.popup) DestroyWindow(s.popup);
        s.popup = nullptr;
        // Released only if it is still the combo's, so a capture taken by another window meanwhile
        // stays.
        if (GetCapture() == h) ReleaseCapture();
    }
    InvalidateRect(h, nullptr, TRUE);
    // By now the popup is gone and the state says closed, so the parent may drop the list again
    // from its handler.
    if (!dropped) Notify(h, CBN_CLOSEUP);
}

// The item under a client point of the combo while its list is dropped, or -1.
int DroppedItemAt(HWND h, const ListState& s, LPARAM lp) {
    if (!s.popup) return -1;
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(h, &pt);
    RECT r{};
    GetWindowRect(s.popup, &r);
    if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) return -1;
    // The extra 1 is the list's top border. With item 3 as the first row and rows of 16, a click
    // 40 pixels below the popup's top gives 3 + 39 / 16 = 5.
    return s.firstShown + (pt.y - r.top - 1) / s.itemHeight;
}

// The dropped list after the current item moved or the wheel turned by `rows`.
void RedrawDroppedList(ListState& s, int rows = 0) {
    if (!s.popup) return;
    s.firstShown += rows;
    // Zero means the selection may have moved and the list follows it. A wheel turn scrolls freely
    // and may leave the current item out of view.
    if (rows == 0) ShowCurrentRow(s);
    else s.firstShown = std::clamp(s.firstShown, 0, std::max(0, static_cast<int>(s.items.size()) - s.shownRows));
    InvalidateRect(s.popup, nullptr, TRUE);
}

void SelectTyped(HWND h, ListState& s, wchar_t ch) {
    // Starts behind the current item, so the same letter pressed again goes on to the next item
    // that begins with it.
    const LRESULT found = FindItem(s, s.cur, std::wstring(1, ch), false);
    if (found == CB_ERR || found == s.cur) return;
    ListMessage(h, s, CB_SETCURSEL, static_cast<WPARAM>(found), 0, true);
    Notify(h, CBN_SELCHANGE);
}

// A typed character (or Backspace) or pasted text in the combo's field: it replaces the text while the
// field is selected.
void EditComboText(HWND h, ListState& s, const std::wstring& typed) {
    WindowPtr w = Find(h);
    std::wstring t = s.fieldSelected ? std::wstring() : w->text;
    s.fieldSelected = false;
    if (typed == L"\b") {
        if (t.empty()) return;
        t.pop_back();
    } else {
        t += typed;
    }
    // Only the field's text changes. The list's current item stays as it is, so text and selection
    // may differ while the user types.
    DefWindowProc(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str()));
    InvalidateRect(h, nullptr, TRUE);
    Notify(h, CBN_EDITCHANGE);
}

void PasteInComboField(HWND h, ListState& s) {
    // No line breaks or tabs are kept, as the field has a single line.
    if (auto text = osui::GetClipboardText()) EditComboText(h, s, KeptInField(*text, {}));
}

LRESULT ComboProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto& s = State<ListState>(h);
    // The two lowest style bits give the combo's kind; only CBS_DROPDOWN lets the user type into
    // the field.
    bool editable = (StyleOf(h) & 0x3) == CBS_DROPDOWN;
    const int field = kComboField;
    switch (m) {
        case WM_LBUTTONDOWN: {
            SetFocus(h);
            // While the list is open the combo holds the capture, so clicks on the popup arrive
            // here in the combo's coordinates.
            const int index = DroppedItemAt(h, s, lp);
            if (index >= 0) {
                int before = s.cur;
                // The item is set and the list closed before CBN_SELCHANGE goes out, so the
                // parent's handler sees the finished state. Choosing the current item again closes
                // the list without that notice.
                ListMessage(h, s, CB_SETCURSEL, static_cast<WPARAM>(index), 0, true);
                SetDropped(h, s, false);
                if (s.cur != before) Notify(h, CBN_SELCHANGE);
            } else {
                // A click on the combo opens a closed list. With the list open, any click beside
                // the popup closes it.
                SetDropped(h, s, !s.dropped && Inside(h, lp));
            }
            return 0;
        }
        case WM_CHAR:
            if (editable && (IsTextCharacter(static_cast<wchar_t>(wp)) || wp == L'\b'))
                EditComboText(h, s, std::wstring(1, static_cast<wchar_t>(wp)));
            else if (!editable && wp > 0x20)
                SelectTyped(h, s, static_cast<wchar_t>(wp));
            RedrawDroppedList(s);
            return 0;
        case WM_PASTE:
            if (editable) PasteInComboField(h, s);
            return 0;
        case WM_KEYDOWN: {
            if (EditCommandOfKey(UINT(wp), KeyHeld(VK_CONTROL), KeyHeld(VK_SHIFT)) == WM_PASTE) {
                if (editable) PasteInComboField(h, s);
                return 0;
            }
            int before = s.cur;
            // Going past the last item makes CB_SETCURSEL answer with no selection; the old index
            // is put back further down and no notice is sent, so Down on the last item stays
            // there.
            if (wp == VK_DOWN) ListMessage(h, s, CB_SETCURSEL, static_cast<WPARAM>(s.cur + 1), 0, true);
            if (wp == VK_UP && s.cur > 0) ListMessage(h, s, CB_SETCURSEL, static_cast<WPARAM>(s.cur - 1), 0, true);
            if (wp == VK_ESCAPE || wp == VK_RETURN) SetDropped(h, s, false);
            if (s.cur != before && s.cur >= 0) Notify(h, CBN_SELCHANGE);
            if (s.cur < 0) s.cur = before;
            RedrawDroppedList(s);
            return 0;
        }
        case WM_MOUSEWHEEL:
            // One notch forward is one WHEEL_DELTA and gives -3, scrolling three rows towards the
            // start. With the list closed nothing happens.
            RedrawDroppedList(s, -3 * GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA);
            return 0;
        case WM_NCCALCSIZE:  // the combo's WS_VSCROLL is its dropped list's: the field keeps its width
        case WM_NCPAINT:
            return 0;
        case WM_SETFOCUS:
            s.fieldSelected = editable;  // as the field's edit selects its text when it takes the focus
            return 0;
        case WM_DESTROY:
            // The popup is a top-level window and not a child, so it is taken down here. No
            // closing notice is sent while the combo is going away.
            if (s.popup) DestroyWindow(s.popup);
            s.popup = nullptr;
            s.dropped = false;
            return 0;
        case CB_SHOWDROPDOWN: SetDropped(h, s, wp != 0); return TRUE;
        case CB_GETDROPPEDSTATE: return s.dropped;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING: {
            const std::wstring text = lp ? reinterpret_cast<const wchar_t*>(lp) : L"";
            const LRESULT found = FindItem(s, static_cast<intptr_t>(wp), text, m == CB_FINDSTRINGEXACT);
            // Only CB_SELECTSTRING also selects what was found, and like other changes by message
            // it sends no notice to the parent.
            if (m == CB_SELECTSTRING && found != CB_ERR) ListMessage(h, s, CB_SETCURSEL, static_cast<WPARAM>(found), 0, true);
            return found;
        }
        case CB_SETITEMHEIGHT:
            // Index -1 means the field, whose height is fixed; that request is accepted and
            // ignored. Any other index sets the height of all rows.
            if (static_cast<intptr_t>(wp) >= 0) s.itemHeight = std::max(1, static_cast<int>(LOWORD(static_cast<uintptr_t>(lp))));
            return 0;
        case CB_GETITEMHEIGHT: return static_cast<intptr_t>(wp) < 0 ? field : s.itemHeight;
        default: {
            LRESULT r = ListMessage(h, s, m, wp, lp, true);
            if (r != -2) {
                // An open list shows items added or removed at once.
                RedrawDroppedList(s);
                return r;
            }
            return Common(h, m, wp, lp, [h, field](QPainter& p, const QRect& rc) {
                // Only the top strip is the field; the rest of a taller combo is plain white.
                QRect f(0, 0, rc.width(), std::min(field, rc.height()));
                p.fillRect(rc, Qt::white);
                p.setPen(QColor(122, 122, 122));
                p.drawRect(f.adjusted(0, 0, -1, -1));
                p.setPen(Qt::black);
                p.drawText(f.adjusted(3, 0, -18, 0), Qt::AlignVCenter, Text(h));
                p.drawText(QRect(f.right() - 16, 0, 16, f.height()), Qt::AlignCenter, QStringLiteral("v"));
            });
        }
    }
}

// ---- Trackbar, progress bar and scroll bar share a range ----

struct RangeState : ControlState {
    // `page` and `step` are used by the trackbar's paging and the progress bar's PBM_STEPIT; the
    // scroll bar uses only the range and the position.
    int minimum = 0, maximum = 100, pos = 0, page = 10, step = 10;
    bool dragging = false;
};

bool Vertical(HWND h, DWORD vertBit) { return (StyleOf(h) & vertBit) != 0; }

// Maps a place on the track to a value: on a track of 200 with a range of 0 to 100, pixel 50 gives
// 25. The product is taken in 64 bits so that wide ranges do not overflow, and a pointer dragged
// beyond the track gives the nearest end. An empty range gives the minimum.
int PixelToPos(HWND h, const RangeState& s, int pixel, int length) {
    if (length <= 0 || s.maximum <= s.minimum) return s.minimum;
    int p = s.minimum + static_cast<int>(static_cast<int64_t>(pixel) * (s.maximum - s.minimum) / length);
    (void)h;
    return std::clamp(p, s.minimum, s.maximum);
}

// The opposite of PixelToPos, used for drawing and for finding the thumb. An empty range puts the
// thumb at the start and avoids a division by zero.
int PosToPixel(const RangeState& s, int length) {
    if (s.maximum <= s.minimum) return 0;
    return static_cast<int>(static_cast<int64_t>(s.pos - s.minimum) * length / (s.maximum - s.minimum));
}

// The position shares wParam with the code, so only its low 16 bits arrive. A parent with a wider
// trackbar range should ask with TBM_GETPOS.
void TellScroll(HWND h, bool vertical, UINT code, int pos) {
    SendMessage(GetParent(h), vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<int>(code), pos),
                reinterpret_cast<LPARAM>(h));
}

LRESULT RangeCommon(HWND h, RangeState& s, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
        case TBM_GETRANGEMIN: return s.minimum;
        case TBM_GETRANGEMAX: return s.maximum;
        default: return -2;
    }
    (void)h, (void)wp, (void)lp;
}

// One custom-draw question to the parent; CDRF_DODEFAULT when nobody answers.
LRESULT AskCustomDraw(HWND h, HDC dc, DWORD stage, uintptr_t item, const QRect& r) {
    NMCUSTOMDRAW cd{};
    cd.hdr = NMHDR{h, static_cast<uintptr_t>(GetDlgCtrlID(h)), NM_CUSTOMDRAW};
    cd.dwDrawStage = stage;
    cd.hdc = dc;
    cd.rc = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    cd.dwItemSpec = item;
    return SendMessage(GetParent(h), WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&cd));
}

// Paints the background, the channel and the thumb, each unless the parent's custom draw took it over.
LRESULT PaintTrackbar(HWND h, const RangeState& s, bool vertical, int length) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    const QRect client(0, 0, rc.right, rc.bottom);
    // The track keeps 5 pixels free at either end, matching the 10 that TrackbarProc takes off the
    // length. The thumb is 8 wide with its middle on this place.
    const int t = 5 + PosToPixel(s, length);
    const QRect channel = vertical ? QRect(rc.right / 2 - 2, 5, 4, length) : QRect(5, rc.bottom / 2 - 2, length, 4);
    const QRect thumb = vertical ? QRect(0, t - 4, rc.right, 8) : QRect(t - 4, 0, 8, rc.bottom);
    const LRESULT asked = AskCustomDraw(h, dc, CDDS_PREPAINT, 0, client);
    const bool perItem = (asked & CDRF_NOTIFYITEMDRAW) != 0;
    auto itemDefault = [&](uintptr_t item, const QRect& r) {
        // The parent is asked about the channel and the thumb only if it wanted item questions;
        // without them both are drawn by default.
        return !perItem || !(AskCustomDraw(h, dc, CDDS_ITEMPREPAINT, item, r) & CDRF_SKIPDEFAULT);
    };
    if (!(asked & CDRF_SKIPDEFAULT)) {
        // Both questions are put before PaintClient starts, so the parent's own drawing is
        // finished when the default parts are added.
        const bool drawChannel = itemDefault(TBCD_CHANNEL, channel);
        const bool drawThumb = itemDefault(TBCD_THUMB, thumb);
        PaintClient(h, [&](QPainter& p, const QRect& r2) {
            if (drawChannel) {
                // The background goes with the channel: a parent that takes over the channel has
                // to fill the background too.
                p.fillRect(r2, QColor(240, 240, 240));
                p.fillRect(channel, QColor(200, 200, 200));
            }
            if (drawThumb) p.fillRect(thumb, QColor(0, 120, 215));
        });
    }
    EndPaint(h, &ps);
    return 0;
}

LRESULT TrackbarProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto& s = State<RangeState>(h);
    bool vertical = Vertical(h, TBS_VERT);
    RECT rc;
    GetClientRect(h, &rc);
    int length = (vertical ? rc.bottom : rc.right) - 10;
    auto at = [&](LPARAM p) { return (vertical ? GET_Y_LPARAM(p) : GET_X_LPARAM(p)) - 5; };
    // Moves made by the user. The parent is told even when the value did not change, for example
    // when paging at the end of the range; only the repaint is left out.
    auto setPos = [&](int p, UINT code) {
        p = std::clamp(p, s.minimum, s.maximum);
        bool changed = p != s.pos;
        s.pos = p;
        if (changed) InvalidateRect(h, nullptr, TRUE);
        TellScroll(h, vertical, code, p);
    };
    switch (m) {
        case WM_LBUTTONDOWN: {
            SetFocus(h);
            int thumb = PosToPixel(s, length);
            int pixel = at(lp);
            // A press within 5 pixels of the thumb's middle begins a drag; further away it moves
            // one page towards the pointer.
            if (std::abs(pixel - thumb) <= 5) {
                s.dragging = true;
                SetCapture(h);
            } else {
                setPos(s.pos + (pixel < thumb ? -s.page : s.page), pixel < thumb ? TB_PAGEUP : TB_PAGEDOWN);
                TellScroll(h, vertical, TB_ENDTRACK, s.pos);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (s.dragging) setPos(PixelToPos(h, s, at(lp), length), TB_THUMBTRACK);
            return 0;
        case WM_LBUTTONUP:
            if (s.dragging) {
                s.dragging = false;
                ReleaseCapture();
                // The final position comes first and the end of tracking last, so a parent can do
                // costly work on the last notice only.
                TellScroll(h, vertical, TB_THUMBPOSITION, s.pos);
                TellScroll(h, vertical, TB_ENDTRACK, s.pos);
            }
            return 0;
        case WM_KEYDOWN: {
            // Stands for a key that does not move the thumb; such keys send nothing to the parent.
            UINT code = 0xFFFF;
            int p = s.pos;
            if (wp == VK_RIGHT || wp == VK_DOWN) p += 1, code = TB_LINEDOWN;
            if (wp == VK_LEFT || wp == VK_UP) p -= 1, code = TB_LINEUP;
            if (wp == VK_NEXT) p += s.page, code = TB_PAGEDOWN;
            if (wp == VK_PRIOR) p -= s.page, code = TB_PAGEUP;
            if (wp == VK_HOME) p = s.minimum, code = TB_TOP;
            if (wp == VK_END) p = s.maximum, code = TB_BOTTOM;
            if (code != 0xFFFF) setPos(p, code), TellScroll(h, vertical, TB_ENDTRACK, s.pos);
            return 0;
        }
        case TBM_GETPOS: return s.pos;
        // Set by a program, so the parent gets no scroll message. A wParam of zero moves the thumb
        // without repainting it.
        case TBM_SETPOS: s.pos = std::clamp(static_cast<int>(lp), s.minimum, s.maximum); if (wp) InvalidateRect(h, nullptr, TRUE); return 0;
        case TBM_SETRANGE:
            // The halves are read as signed 16-bit numbers, so a range such as -50 to 50 works.
            s.minimum = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
            s.maximum = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp)));
            // The larger of the two bounds is used because std::clamp needs an upper bound not
            // below the lower one, also when the range comes reversed.
            s.pos = std::clamp(s.pos, s.minimum, std::max(s.minimum, s.maximum));
            if (wp) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_SETRANGEMIN: s.minimum = static_cast<int>(lp); s.pos = std::max(s.pos, s.minimum); if (wp) InvalidateRect(h, nullptr, TRUE); return 0;
        case TBM_SETRANGEMAX: s.maximum = static_cast<int>(lp); s.pos = std::min(s.pos, s.maximum); if (wp) InvalidateRect(h, nullptr, TRUE); return 0;
        case TBM_SETPAGESIZE: { int old = s.page; s.page = static_cast<int>(lp); return old; }
        case TBM_GETPAGESIZE: return s.page;
        default: {
            LRESULT r = RangeCommon(h, s, m, wp, lp);
            if (r != -2) return r;
            if (m == WM_PAINT) return PaintTrackbar(h, s, vertical, length);
            // WM_PAINT was handled just above, so the drawing function passed here has nothing to
            // do.
            return Common(h, m, wp, lp, [](QPainter&, const QRect&) {});
        }
    }
}

LRESULT ProgressProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto& s = State<RangeState>(h);
    // Limits the position to the range and returns the one before, which the progress messages
    // give back as their result.
    auto setPos = [&](int p) {
        int old = s.pos;
        s.pos = std::clamp(p, s.minimum, s.maximum);
        InvalidateRect(h, nullptr, FALSE);
        return old;
    };
    switch (m) {
        case PBM_SETRANGE: {
            LRESULT old = MAKELPARAM(s.minimum, s.maximum);
            // Here the halves are unsigned, 0 to 65535; PBM_SETRANGE32 takes wider or negative
            // bounds.
            s.minimum = LOWORD(static_cast<uintptr_t>(lp)), s.maximum = HIWORD(static_cast<uintptr_t>(lp));
            // Setting the position again brings it into the new range and repaints the bar.
            setPos(s.pos);
            return old;
        }
        case PBM_SETRANGE32: {
            LRESULT old = MAKELPARAM(s.minimum, s.maximum);
            s.minimum = static_cast<int>(wp), s.maximum = static_cast<int>(lp);
            setPos(s.pos);
            return old;
        }
        case PBM_SETPOS: return setPos(static_cast<int>(wp));
        case PBM_DELTAPOS: return setPos(s.pos + static_cast<int>(wp));
        case PBM_SETSTEP: { int old = s.step; s.step = static_cast<int>(wp); return old; }
        case PBM_STEPIT: {
            // Stepping past the end starts again from the minimum, as the platform's bar does.
            int next = s.pos + s.step;
            // What goes beyond the end is carried over: in 0 to 100, position 95 with a step of 10
            // gives 105 and becomes 5.
            if (next > s.maximum) next = s.minimum + (next - s.maximum);
            return setPos(next);
        }
        case PBM_GETPOS: return s.pos;
        default:
            return Common(h, m, wp, lp, [&s](QPainter& p, const QRect& r) {
                p.fillRect(r, QColor(230, 230, 230));
                int span = s.maximum - s.minimum;
                // The filled share of the width: position 25 of 0 to 100 on a bar of 200 pixels
                // fills 50. An empty range shows an empty bar.
                int w = span > 0 ? static_cast<int>(static_cast<int64_t>(s.pos - s.minimum) * r.width() / span) : 0;
                p.fillRect(QRect(0, 0, w, r.height()), QColor(6, 176, 37));
            });
    }
}

LRESULT ScrollBarProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto& s = State<RangeState>(h);
    bool vertical = Vertical(h, SBS_VERT);
    RECT rc;
    GetClientRect(h, &rc);
    int length = vertical ? rc.bottom : rc.right;
    // The arrow areas are square, as long as the bar is thick, and the thumb has the same size.
    int arrow = vertical ? rc.right : rc.bottom;
    switch (m) {
        case WM_LBUTTONDOWN: {
            int pixel = vertical ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp);
            // At least 1, because a bar shorter than its two arrows would otherwise leave a track
            // of zero or less.
            int track = std::max(length - 2 * arrow, 1);
            int thumb = arrow + PosToPixel(s, track);
            UINT code;
            if (pixel < arrow) code = SB_LINEUP;
            else if (pixel >= length - arrow) code = SB_LINEDOWN;
            else if (std::abs(pixel - thumb) <= arrow / 2) {
                s.dragging = true;
                SetCapture(h);
                return 0;
            } else code = pixel < thumb ? SB_PAGEUP : SB_PAGEDOWN;
            // The bar does not move itself: it only reports what was pressed, and the thumb stays
            // until the parent answers with SBM_SETPOS.
            TellScroll(h, vertical, code, 0);
            TellScroll(h, vertical, SB_ENDSCROLL, 0);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (s.dragging) {
                int pixel = (vertical ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp)) - arrow;
                // The dragged value is computed for the parent and not stored, so here too the
                // thumb follows only if the parent sets it.
                TellScroll(h, vertical, SB_THUMBTRACK, PixelToPos(h, s, pixel, std::max(length - 2 * arrow, 1)));
            }
            return 0;
        case WM_LBUTTONUP:
            if (s.dragging) {
                s.dragging = false;
                ReleaseCapture();
                int pixel = (vertical ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp)) - arrow;
                TellScroll(h, vertical, SB_THUMBPOSITION, PixelToPos(h, s, pixel, std::max(length - 2 * arrow, 1)));
                TellScroll(h, vertical, SB_ENDSCROLL, 0);
            }
            return 0;
        case SBM_SETPOS: { int old = s.pos; s.pos = std::clamp(static_cast<int>(wp), s.minimum, s.maximum); if (lp) InvalidateRect(h, nullptr, TRUE); return old; }
        case SBM_GETPOS: return s.pos;
        case SBM_SETRANGE: s.minimum = static_cast<int>(wp); s.maximum = static_cast<int>(lp); s.pos = std::clamp(s.pos, s.minimum, std::max(s.minimum, s.maximum)); return 0;
        case SBM_GETRANGE:
            // Either pointer may be null when the sender wants only one end.
            if (wp) *reinterpret_cast<int*>(wp) = s.minimum;
            if (lp) *reinterpret_cast<int*>(lp) = s.maximum;
            return 0;
        default:
            return Common(h, m, wp, lp, [&s, vertical, length, arrow](QPainter& p, const QRect& r) {
                p.fillRect(r, QColor(240, 240, 240));
                int track = std::max(length - 2 * arrow, 1);
                int t = arrow + PosToPixel(s, track);
                // Centred on the same place the press is compared with: with a length of 100 and
                // arrows of 16 the track is 68, the middle position lies at 16 + 34 = 50 and the
                // thumb covers 42 to 57.
                QRect thumb = vertical ? QRect(0, t - arrow / 2, r.width(), arrow) : QRect(t - arrow / 2, 0, arrow, r.height());
                p.fillRect(thumb, QColor(192, 192, 192));
            });
    }
}

// CS_DBLCLKS makes a second quick press arrive as a double click, which the edit needs for words
// and the list box for LBN_DBLCLK.
void Register(const wchar_t* name, WNDPROC proc, UINT style = CS_DBLCLKS, COLORREF bg = 0xF0F0F0) {
    WNDCLASSW wc{style, proc, nullptr, bg, name};
    RegisterClassW(&wc);
}

}  // namespace

namespace osui::detail {
void RegisterDialogClass();

void RegisterBuiltinClasses() {
    static std::once_flag once;
    // Runs one time however often and from whichever thread this is called; later callers wait
    // until the classes are there.
    std::call_once(once, [] {
        RegisterMessageClass();
        RegisterCWndClass();
        RegisterDialogClass();
        Register(WC_BUTTON, ButtonProc);
        // Without CS_DBLCLKS each press on a static arrives as a plain one, so quick clicks each
        // send STN_CLICKED.
        Register(WC_STATIC, StaticProc, 0);
        Register(WC_EDIT, EditProc, CS_DBLCLKS, 0xFFFFFF);
        Register(WC_LISTBOX, ListBoxProc, CS_DBLCLKS, 0xFFFFFF);
        Register(WC_COMBOBOX, ComboProc, CS_DBLCLKS, 0xFFFFFF);
        Register(kComboListClass, ComboListProc, 0, 0xFFFFFF);
        Register(TRACKBAR_CLASS, TrackbarProc);
        Register(PROGRESS_CLASS, ProgressProc, 0);
        Register(WC_SCROLLBAR, ScrollBarProc);
        RegisterListViewClass();
        RegisterRichEditClass();
    });
}
}  // namespace osui::detail

// ---- Class-library wrappers ----

BOOL CButton::Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, WC_BUTTON, text, style | WS_CHILD, rect, parent, id);
}
int CButton::GetCheck() const { return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)); }
void CButton::SetCheck(int check) const { ::SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0); }
void CButton::DrawItem(DRAWITEMSTRUCT*) {}
LRESULT CButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) { return CWnd::WindowProc(msg, wParam, lParam); }

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, WC_COMBOBOX, L"", style | WS_CHILD, rect, parent, id);
}
namespace {
// Cuts the result to an int, which is enough for indexes, counts and CB_ERR but not for item data.
int ComboSend(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return static_cast<int>(::SendMessage(h, msg, wp, lp)); }
// A null text is sent as an empty string, so the list never gets a null pointer from these
// wrappers.
LPARAM TextParam(const wchar_t* text) { return reinterpret_cast<LPARAM>(text ? text : L""); }
}  // namespace
int CComboBox::AddString(const wchar_t* text) const { return ComboSend(m_hWnd, CB_ADDSTRING, 0, TextParam(text)); }
// An index of -1 survives the casts as a negative number and appends the text, also in a sorted
// combo, since inserting does not sort.
int CComboBox::InsertString(int index, const wchar_t* text) const {
    return ComboSend(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(text));
}
int CComboBox::DeleteString(int index) const { return ComboSend(m_hWnd, CB_DELETESTRING, static_cast<WPARAM>(index)); }
void CComboBox::ResetContent() const { ComboSend(m_hWnd, CB_RESETCONTENT); }
int CComboBox::GetCount() const { return ComboSend(m_hWnd, CB_GETCOUNT); }
int CComboBox::GetCurSel() const { return ComboSend(m_hWnd, CB_GETCURSEL); }
int CComboBox::SetCurSel(int index) const { return ComboSend(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index)); }
std::wstring CComboBox::GetLBText(int index) const {
    const int length = ComboSend(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    // A bad index gives -1 here and an empty string to the caller, the same as an item without
    // text.
    if (length < 0) return {};
    // One character more than the text, for the null that CB_GETLBTEXT writes; it is cut off again
    // below.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ComboSend(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}
uintptr_t CComboBox::GetItemData(int index) const {
    // Sent directly and not through ComboSend, which would cut a pointer-sized value to an int. A
    // bad index comes back as -1 turned unsigned.
    return static_cast<uintptr_t>(::SendMessage(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}
int CComboBox::SetItemData(int index, uintptr_t data) const {
    return ComboSend(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
}
int CComboBox::FindString(int after, const wchar_t* prefix) const {
    // `after` is the item before the first one searched; -1 searches from the top.
    return ComboSend(m_hWnd, CB_FINDSTRING, static_cast<WPARAM>(after), TextParam(prefix));
}
int CComboBox::FindStringExact(int after, const wchar_t* text) const {
    return ComboSend(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(after), TextParam(text));
}
int CComboBox::SelectString(int after, const wchar_t* prefix) const {
    return ComboSend(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(after), TextParam(prefix));
}
int CComboBox::SetItemHeight(int index, int height) const {
    // Index -1 means the field, whose height stays fixed.
    return ComboSend(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height);
}
void CComboBox::ShowDropDown(BOOL show) const { ComboSend(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return ComboSend(m_hWnd, CB_GETDROPPEDSTATE) != 0; }

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, TRACKBAR_CLASS, L"", style | WS_CHILD, rect, parent, id);
}
int CSliderCtrl::GetPos() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETPOS, 0, 0)); }
// Repaints but sends the parent no scroll message, unlike a move by the user.
void CSliderCtrl::SetPos(int pos) const { ::SendMessage(m_hWnd, TBM_SETPOS, TRUE, pos); }
// Sent as two messages with full-width values, as TBM_SETRANGE has only 16 bits for each end. The
// first does not repaint, so the slider is redrawn at most once, with both ends set.
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) const {
    ::SendMessage(m_hWnd, TBM_SETRANGEMIN, FALSE, minimum);
    ::SendMessage(m_hWnd, TBM_SETRANGEMAX, redraw, maximum);
}
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMIN, 0, 0)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMAX, 0, 0)); }
