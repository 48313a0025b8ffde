/*
 * Keeps a form as a model of named controls and mirrors it into a real window. FormModel holds the
 * values, the actions and the rules for place and visibility; FormWindow makes child windows when
 * their controls are first shown and paints the kinds that have none. User input goes to the model
 * through Click, Select, SetTrackPosition and OnEditChange, and the model comes back to the screen
 * through Sync, which a 200 ms timer also runs. While syncing_ is set, control messages are not
 * taken as user input. Off the user-interface thread a form works as a model alone.
 */
#include "quorvelapp/Forms.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Menus.h"
#include "osui/Messages.h"
#include "osui/TabControl.h"
#include "osui/Window.h"
#include "quorvelapp/Language.h"

namespace quorvel {

namespace {
// One handler for all forms, called with the key and whether Ctrl and Alt are down. It may be
// empty.
std::function<void(unsigned, bool, bool)> g_shortcut;
constexpr uintptr_t kRefreshTimer = 1;
constexpr int kTabHeight = 24;
// A control's id is this plus its place in the form's order. Messages are matched by window
// handle, not by id.
constexpr UINT kFirstControlId = 1000;
constexpr int kReportLine = 14;  // a report box's line height
constexpr int kReportBar = 16;   // the width of its scroll bar
constexpr int kReportChar = 7;   // the widest character of its font (an 11-pixel fixed-width one)

bool StartsWith(const std::string& name, const char* prefix) {
    // Searching backwards from position 0 can match just the start of the name, so the rest of it
    // is not scanned.
    return name.rfind(prefix, 0) == 0;
}

ControlKind KindFromName(const std::string& name) {
    // The first match wins. No prefix here begins another one, so the order is free; a new prefix
    // that extends an existing one has to stand before it. "RichEdit1" is a report box and not an
    // edit, because the match is at the start of the name. A name that fits nothing, such as
    // "Image_Direct", is a button.
    static const std::pair<const char*, ControlKind> kPrefixes[] = {
        {"TabSheet", ControlKind::TAB},         {"PageControl", ControlKind::PAGES},
        {"GroupBox", ControlKind::GROUP},       {"RadioButton", ControlKind::RADIO},
        {"CheckBox", ControlKind::CHECK},       {"TrackBar", ControlKind::TRACKBAR},
        {"ComboBox", ControlKind::COMBO},       {"KeyActionBox", ControlKind::COMBO},
        {"RichEdit", ControlKind::REPORT},      {"Edit", ControlKind::EDIT},
        {"PopupMenu", ControlKind::MENU_ITEM},  {"Label", ControlKind::LABEL},
        {"KeyActionLabel", ControlKind::LABEL},
    };
    for (const auto& [prefix, kind] : kPrefixes)
        if (StartsWith(name, prefix)) return kind;
    return ControlKind::BUTTON;
}

// The kinds the layer's controls stand for; the others are painted by the form's window.
bool IsWindowKind(ControlKind k) {
    return k == ControlKind::BUTTON || k == ControlKind::CHECK || k == ControlKind::RADIO ||
           k == ControlKind::EDIT || k == ControlKind::COMBO || k == ControlKind::TRACKBAR ||
           k == ControlKind::PAGES;
}

RECT Offset(RECT r, POINT by) {
    return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

}  // namespace

// The window of a shown form, laid out from its controls' models and refreshed every 200 ms.
class FormWindow final : public CWnd {
public:
    explicit FormWindow(FormModel& form) : form_(form) {}
    // The window goes first, because its controls use the fonts for as long as they exist.
    ~FormWindow() override {
        if (m_hWnd) DestroyWindow();
        for (const auto& [key, font] : controlFonts_) DeleteObject(font);
    }

    void ShowAt() {
        const RECT rect{form_.left, form_.top, form_.left + form_.width, form_.top + form_.height};
        // The window is made once and kept over Hide. A later call moves and retitles the same
        // one.
        if (!m_hWnd)
            CreateEx(form_.topmost ? WS_EX_TOPMOST : 0, nullptr, form_.Caption().c_str(),
                     form_.titleBar ? WS_OVERLAPPED | WS_CAPTION : WS_POPUP, rect, nullptr, 0);
        if (!m_hWnd) return;
        ::MoveWindow(m_hWnd, rect.left, rect.top, form_.width, form_.height, TRUE);
        ::SetWindowTextW(m_hWnd, form_.Caption().c_str());
        // The flags leave place, size and focus alone; just the stacking order changes.
        if (form_.topmost) ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Blend();
        // The controls are brought up to date before the window appears, so it does not open with
        // old contents.
        Sync();
        ::ShowWindow(m_hWnd, form_.activate ? SW_SHOW : SW_SHOWNOACTIVATE);
        ::SetTimer(m_hWnd, kRefreshTimer, 200, nullptr);
        // Asks for a full paint even when the digest is unchanged, in which case RepaintIfChanged
        // would do nothing.
        InvalidateRect(nullptr);
    }
    void Hide() {
        // The window and its children stay for the next Show; just the refresh timer stops.
        if (!m_hWnd) return;
        ::KillTimer(m_hWnd, kRefreshTimer);
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
    // The form's translucency: a layered window with the form's constant alpha, or an opaque one.
    void Blend() {
        const bool layered = (GetExStyle() & WS_EX_LAYERED) != 0;
        // The first argument removes style bits and the second adds them. The style is touched
        // only when it differs from the model.
        if (form_.alphaBlend != layered) ModifyStyleEx(layered ? WS_EX_LAYERED : 0, layered ? 0 : WS_EX_LAYERED);
        if (form_.alphaBlend)
            ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(std::clamp(form_.alphaValue, 0, 255)), LWA_ALPHA);
    }
    HWND ChildOf(const std::string& name) const {
        const auto it = children_.find(name);
        return it == children_.end() ? nullptr : it->second;
    }

    // Every control window made, moved, shown, enabled and filled as its model says.
    void Sync() {
        if (!m_hWnd) return;
        // Setting an edit's text makes Windows send EN_CHANGE before the call returns. The flag
        // lets OnCommand and WindowProc drop such messages instead of writing them back into the
        // model.
        syncing_ = true;
        // The title follows the model too: a language switch re-captions open forms.
        if (WindowText(m_hWnd) != form_.Caption()) ::SetWindowTextW(m_hWnd, form_.Caption().c_str());
        const auto& order = form_.ControlOrder();
        for (size_t i = 0; i < order.size(); ++i) {
            SyncControl(order[i], kFirstControlId + static_cast<UINT>(i));
            if (form_.Kind(order[i]) == ControlKind::REPORT) SyncReportBar(order[i]);
        }
        syncing_ = false;
        // Done last, since the digest covers the state that the whole pass leaves.
        RepaintIfChanged();
    }

protected:
    // A key aimed at the form's own window is left out here because it arrives at OnKeyDown;
    // taking it twice would run its action twice. Returning FALSE lets the focused control have
    // the key as well.
    BOOL PreTranslateMessage(MSG* msg) override {
        // The form's keys work wherever the focus is in the form (the form's own keys come to OnKeyDown).
        if (msg->message == WM_KEYDOWN && msg->hwnd != m_hWnd && ::IsChild(m_hWnd, msg->hwnd))
            FormKey(static_cast<unsigned>(msg->wParam));
        return FALSE;
    }
    void OnPaint() override {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        if (!dc) return;
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        HBRUSH back = CreateSolidBrush(form_.background);
        FillRect(dc, &client, back);
        DeleteObject(back);
        // DrawReport and DrawShape rely on this: they draw text without setting the background
        // mode themselves.
        SetBkMode(dc, TRANSPARENT);
        // Painting follows the order in which the controls were first named. DrawPages fills its
        // area, so a page control has to be named before the groups, labels and report boxes that
        // lie on its pages, or it paints over them.
        for (const auto& name : form_.ControlOrder()) {
            if (!form_.Shown(name)) continue;
            // Shown is false for an unknown name, so Find cannot return null here.
            const ControlModel& c = *form_.Find(name);
            const RECT r = form_.ControlRect(name);
            switch (form_.Kind(name)) {
                case ControlKind::PAGES:
                    DrawPages(dc, r);
                    break;
                case ControlKind::GROUP:
                    DrawGroup(dc, r, c);
                    break;
                case ControlKind::LABEL:
                    DrawLabel(dc, r, c);
                    break;
                case ControlKind::REPORT:
                    DrawReport(dc, r, form_.ReportRows(name), c.position);
                    break;
                default:
                    break;
            }
        }
        // Shapes are drawn last and so lie above the painted controls.
        for (const Shape& shape : form_.PaintShapes()) DrawShape(dc, shape);
        EndPaint(m_hWnd, &ps);
    }
    void OnTimer(uintptr_t) override { Sync(); }
    void OnLButtonDown(UINT, POINT pt) override {
        if (form_.OnPointerDown(pt.x, pt.y)) RepaintIfChanged();
    }
    void OnRButtonDown(UINT, POINT pt) override { form_.OnPointerDown(pt.x, pt.y); }
    void OnMouseMove(UINT, POINT pt) override {
        form_.OnPointerMove(pt.x, pt.y);
        RepaintIfChanged();
    }
    void OnLButtonUp(UINT, POINT) override { form_.OnPointerUp(true); }
    void OnRButtonUp(UINT, POINT) override { form_.OnPointerUp(false); }
    void OnKeyDown(UINT vk, UINT, UINT) override { FormKey(vk); }
    // Closing goes through the model, which hides the window. The default handling would destroy
    // it.
    void OnClose() override { form_.Close(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // A command that comes from none of the form's control windows has no name here and is
        // passed on.
        const std::string name = NameOf(reinterpret_cast<HWND>(lParam));
        if (name.empty() || syncing_) return FALSE;
        const UINT code = HIWORD(wParam);
        const ControlKind kind = form_.Kind(name);
        if (kind == ControlKind::EDIT && code == EN_CHANGE) {
            // The model takes the typed text first, so the Sync below finds both equal and does
            // not set the text again, which would move the caret.
            form_.OnEditChange(name, WindowText(reinterpret_cast<HWND>(lParam)));
        } else if (kind == ControlKind::COMBO && code == CBN_SELCHANGE) {
            form_.Select(name,
                         static_cast<int>(::SendMessage(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0)));
        } else if (code == BN_CLICKED && kind != ControlKind::EDIT && kind != ControlKind::COMBO) {
            form_.Click(name);
            // The menu comes after the click because the button's action may have just shown or
            // hidden the menu's items.
            PopUpMenuOf(name);
            if (m_hWnd && ::IsWindowVisible(m_hWnd)) ::SetFocus(m_hWnd);  // the form's keys reach it again
        }
        // The check boxes and radio buttons do not change by themselves, so this is what makes a
        // click visible.
        Sync();
        return TRUE;
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_HSCROLL && lParam && !syncing_) {
            const HWND bar = reinterpret_cast<HWND>(lParam);
            const std::string name = NameOf(bar);
            if (!name.empty()) {
                // The trackbar is asked for its position, so all scroll codes, keys and drags
                // alike, take the same path.
                form_.SetTrackPosition(name, static_cast<int>(::SendMessage(bar, TBM_GETPOS, 0, 0)));
                return 0;
            }
        }
        if (msg == WM_VSCROLL && lParam && !syncing_) {
            // The report boxes' scroll bars are not in children_, so NameOf would not find them.
            for (const auto& [name, bar] : bars_)
                if (bar == reinterpret_cast<HWND>(lParam)) {
                    ScrollReport(name, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
                    return 0;
                }
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    BOOL OnMouseWheel(UINT, short delta, POINT screen) override {
        POINT pt = screen;
        ::ScreenToClient(m_hWnd, &pt);
        for (const auto& name : form_.ControlOrder()) {
            if (form_.Kind(name) != ControlKind::REPORT || !form_.Shown(name)) continue;
            const RECT r = form_.ControlRect(name);
            if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
            // The sign is turned round: a notch away from the user is +120 and gives -3, three
            // rows towards the start.
            form_.ScrollReport(name, -delta / 40);  // three lines a notch
            Sync();
            return TRUE;
        }
        return FALSE;
    }

private:
    // A report box's scroll bar, at the box's right edge while its lines do not all fit.
    void SyncReportBar(const std::string& name) {
        const RECT r = form_.ControlRect(name);
        const int hidden = form_.ReportLinesHidden(name);
        // A reference into the map, so the new handle is stored by the assignment below. A null
        // entry means that no bar exists yet, and creation is tried again on a later Sync while
        // the box is shown.
        HWND& bar = bars_[name];
        if (!bar && form_.Shown(name))
            bar = ::CreateWindowExW(0, WC_SCROLLBAR, L"", WS_CHILD | SBS_VERT, r.right - kReportBar - 1, r.top + 1,
                                    kReportBar, r.bottom - r.top - 2, m_hWnd, 0, nullptr);
        if (!bar) return;
        ::MoveWindow(bar, r.right - kReportBar - 1, r.top + 1, kReportBar, r.bottom - r.top - 2, TRUE);
        ::SendMessage(bar, SBM_SETRANGE, 0, hidden);
        ::SendMessage(bar, SBM_SETPOS, form_.Find(name)->position, TRUE);
        const bool shown = form_.Shown(name) && hidden > 0;
        // The double negation turns the style bit into a bool for the comparison. ShowWindow is
        // called just on a change, not on each refresh tick.
        if (!!(::GetWindowLongPtr(bar, GWL_STYLE) & WS_VISIBLE) != shown) ::ShowWindow(bar, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    void ScrollReport(const std::string& name, UINT code, int thumb) {
        // A page is the number of rows that fit: a box 200 high gives (200 - 4) / 14 = 14. At
        // least one, so paging still moves in a very low box.
        const int page = std::max(1, (form_.ControlRect(name).bottom - form_.ControlRect(name).top - 4) / kReportLine);
        const int at = form_.Find(name)->position;
        switch (code) {
            case SB_LINEUP: form_.ScrollReport(name, -1); break;
            case SB_LINEDOWN: form_.ScrollReport(name, 1); break;
            case SB_PAGEUP: form_.ScrollReport(name, -page); break;
            case SB_PAGEDOWN: form_.ScrollReport(name, page); break;
            case SB_THUMBTRACK:
            // The thumb gives an absolute row, but the model scrolls by a difference: from row 10
            // to thumb 25 is +15.
            case SB_THUMBPOSITION: form_.ScrollReport(name, thumb - at); break;
            default: return;
        }
        Sync();
    }

    void FormKey(unsigned vk) {
        // The shared shortcut handler runs first, and the form gets the key as well, whatever the
        // handler did. A negative GetKeyState means that the key is down.
        if (g_shortcut) g_shortcut(vk, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0);
        form_.OnKeyDown(vk);
        Sync();
    }

    // The window paints the form's groups, labels, report boxes and shapes over its control windows;
    // it is painted again only when one of them changed. (A whole repaint also repaints every control
    // window; done on every refresh tick, the controls flickered and, with many of them, were mostly
    // missing from the screen.)
    void RepaintIfChanged() {
        const uint64_t now = PaintedState();
        // painted_ is empty before the first call, so that call always asks for a repaint.
        if (painted_ && *painted_ == now) return;
        painted_ = now;
        InvalidateRect(nullptr);
    }
    // A digest of everything OnPaint draws.
    uint64_t PaintedState() const {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        const auto mix = [&h](uint64_t v) {
            // Feeds the eight bytes of the value one at a time, lowest first.
            for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
        };
        const auto mixText = [&](const std::wstring& t) {
            // The length goes in first, so that "ab" followed by "c" differs from "a" followed by
            // "bc".
            mix(t.size());
            for (wchar_t c : t) mix(static_cast<uint64_t>(c));
        };
        mix(form_.background);
        mix(static_cast<uint64_t>(form_.activePage));
        for (const auto& name : form_.ControlOrder()) {
            const ControlKind kind = form_.Kind(name);
            if (kind != ControlKind::PAGES && kind != ControlKind::GROUP && kind != ControlKind::LABEL &&
                kind != ControlKind::REPORT)
                continue;
            const bool shown = form_.Shown(name);
            mix(shown);
            // A hidden control adds just its hidden flag, so changes to it cause no repaint until
            // it is shown.
            if (!shown) continue;
            const ControlModel& c = *form_.Find(name);
            const RECT r = form_.ControlRect(name);
            for (long v : {r.left, r.top, r.right, r.bottom}) mix(static_cast<uint64_t>(v));
            mixText(c.caption);
            for (int v : {int(c.bold), int(c.centred), int(c.enabled), c.fontSize, c.position}) mix(static_cast<uint64_t>(v));
            mix(c.colour);
            if (kind == ControlKind::REPORT)
                for (const ReportLine& line : form_.ReportRows(name)) mixText(line.text), mix(line.colour);
        }
        // PaintShapes runs here as well as in OnPaint, so it is called on each Sync even when
        // nothing is drawn. An override that changes state on a call has to allow for that.
        for (const Shape& shape : form_.PaintShapes()) {
            for (int v : {int(shape.kind), shape.x1, shape.y1, shape.x2, shape.y2, int(shape.filled), shape.fontSize})
                mix(static_cast<uint64_t>(v));
            mix(shape.colour);
            mixText(shape.text);
        }
        return h;
    }

    std::string NameOf(HWND child) const {
        for (const auto& [name, hwnd] : children_)
            if (hwnd == child) return name;
        return {};
    }
    static std::wstring WindowText(HWND h) {
        // One more than the length leaves room for the terminator, and the resize then cuts the
        // text to the characters really copied. An empty window text gives an empty string.
        std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(h)) + 1, L'\0');
        text.resize(static_cast<size_t>(::GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    static const wchar_t* ClassOf(ControlKind k) {
        switch (k) {
            case ControlKind::EDIT:
                return WC_EDIT;
            case ControlKind::COMBO:
                return WC_COMBOBOX;
            case ControlKind::TRACKBAR:
                return TRACKBAR_CLASS;
            case ControlKind::PAGES:
                return WC_TABCONTROL;
            // Push buttons, check boxes and radio buttons share this class; StyleOf tells them
            // apart.
            default:
                return WC_BUTTON;
        }
    }
    static DWORD StyleOf(ControlKind k, const ControlModel& c) {
        switch (k) {
            case ControlKind::CHECK:
                // The plain styles, not the automatic ones: Windows does not change the mark on a
                // click. The model does, and SyncContent copies it to the window.
                return BS_CHECKBOX;
            case ControlKind::RADIO:
                return BS_RADIOBUTTON;
            case ControlKind::EDIT:
                return ES_AUTOHSCROLL | (c.masked ? ES_PASSWORD : 0);
            case ControlKind::COMBO:
                return CBS_DROPDOWNLIST;
            case ControlKind::TRACKBAR:
                return TBS_HORZ;
            case ControlKind::PAGES:
                // The tab control then asks its parent to draw the tabs, which arrives at
                // OnDrawItem.
                return TCS_OWNERDRAWFIXED;
            default:
                return BS_PUSHBUTTON;
        }
    }

    void SyncControl(const std::string& name, UINT id) {
        const ControlKind kind = form_.Kind(name);
        if (!IsWindowKind(kind)) return;
        const ControlModel& c = *form_.Find(name);
        const bool shown = form_.Shown(name);
        HWND h = ChildOf(name);
        // Style, font, text limit and page size are given just once, here. A later change of
        // masked, fontSize, bold or maxLength in the model does not reach a window that already
        // exists.
        if (!h) {
            if (!shown) return;  // made when first shown
            if (kind == ControlKind::PAGES) osui::RegisterTabControlClass();
            // Made hidden and one pixel in size. It is placed and filled below and shown as the
            // last step, so it does not flash up unfinished.
            h = ::CreateWindowExW(0, ClassOf(kind), c.caption.c_str(), WS_CHILD | StyleOf(kind, c), 0, 0, 1,
                                  1, m_hWnd, id, nullptr);
            if (!h) return;
            children_[name] = h;
            ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(c.fontSize, c.bold)), FALSE);
            if (kind == ControlKind::EDIT && c.maxLength > 0) ::SendMessage(h, EM_LIMITTEXT, c.maxLength, 0);
            // Makes a click beside the thumb, or a page key, move the bar by one step.
            if (kind == ControlKind::TRACKBAR) ::SendMessage(h, TBM_SETPAGESIZE, 0, 1);
        }
        const RECT r = form_.WindowRect(name);
        // GetWindowRect answers in screen coordinates, so the client origin is taken off before
        // comparing. With the origin at (300, 200), a control at screen (310, 220) is at (10, 20).
        // An unchanged control is not moved, which spares a redraw on each tick.
        RECT now{};
        ::GetWindowRect(h, &now);
        POINT origin{0, 0};
        ::ClientToScreen(m_hWnd, &origin);
        if (now.left - origin.x != r.left || now.top - origin.y != r.top ||
            now.right - now.left != r.right - r.left || now.bottom - now.top != r.bottom - r.top)
            ::MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        if (!shown) {
            if (::GetWindowLongPtr(h, GWL_STYLE) & WS_VISIBLE) ::ShowWindow(h, SW_HIDE);
            // A hidden control keeps its old contents; they are brought up to date when it is
            // shown again.
            return;
        }
        if (!!::IsWindowEnabled(h) != c.enabled) ::EnableWindow(h, c.enabled);
        SyncContent(h, kind, c);
        if (!(::GetWindowLongPtr(h, GWL_STYLE) & WS_VISIBLE)) ::ShowWindow(h, SW_SHOWNOACTIVATE);
    }

    // Reads each value from the window and writes it only when it differs from the model. Sync
    // runs five times a second, and writing regardless would redraw the control and disturb
    // whoever is using it.
    void SyncContent(HWND h, ControlKind kind, const ControlModel& c) {
        if (kind == ControlKind::PAGES) {
            SyncTabs(h);
            return;
        }
        if (kind == ControlKind::TRACKBAR) {
            if (::SendMessage(h, TBM_GETRANGEMIN, 0, 0) != c.minimum)
                ::SendMessage(h, TBM_SETRANGEMIN, TRUE, c.minimum);
            if (::SendMessage(h, TBM_GETRANGEMAX, 0, 0) != c.maximum)
                ::SendMessage(h, TBM_SETRANGEMAX, TRUE, c.maximum);
            if (::SendMessage(h, TBM_GETPOS, 0, 0) != c.position)
                ::SendMessage(h, TBM_SETPOS, TRUE, c.position);
            return;
        }
        if (kind == ControlKind::COMBO) {
            // The list is rebuilt when the count or one text differs. The comparison stops at the
            // first difference.
            bool same = ::SendMessage(h, CB_GETCOUNT, 0, 0) == static_cast<LRESULT>(c.items.size());
            for (size_t i = 0; same && i < c.items.size(); ++i) {
                wchar_t text[256] = {};
                ::SendMessage(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                same = c.items[i] == text;
            }
            if (!same) {
                ::SendMessage(h, CB_RESETCONTENT, 0, 0);
                for (const auto& item : c.items)
                    ::SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            }
            // A position outside the list becomes -1, which is also what the combo box uses for no
            // selection. After a rebuild the selection is gone, so this sets it again.
            const int pick =
                c.position >= 0 && c.position < static_cast<int>(c.items.size()) ? c.position : -1;
            if (::SendMessage(h, CB_GETCURSEL, 0, 0) != pick)
                ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(pick), 0);
            return;
        }
        if (WindowText(h) != c.caption) ::SetWindowTextW(h, c.caption.c_str());
        if (kind == ControlKind::CHECK || kind == ControlKind::RADIO) {
            const UINT check = c.checked ? BST_CHECKED : BST_UNCHECKED;
            if (static_cast<UINT>(::SendMessage(h, BM_GETCHECK, 0, 0)) != check)
                ::SendMessage(h, BM_SETCHECK, check, 0);
        }
    }

    // The page control's tabs: the shown tabs' captions in order, the shown page's tab chosen.
    void SyncTabs(HWND h) {
        std::vector<std::string> tabs;
        // Tests the tab's own flag. Whether the tabs are on screen depends on the page control,
        // whose window this is.
        for (const auto& name : form_.ControlOrder())
            if (form_.Kind(name) == ControlKind::TAB && form_.Find(name)->visible) tabs.push_back(name);
        bool same = tabs.size() == static_cast<size_t>(::SendMessage(h, TCM_GETITEMCOUNT, 0, 0));
        for (size_t i = 0; same && i < tabs.size(); ++i) {
            wchar_t text[128] = {};
            TCITEMW item{TCIF_TEXT, 0, 0, text, 128, 0, 0};
            ::SendMessage(h, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
            same = form_.Find(tabs[i])->caption == text;
        }
        if (!same) {
            ::SendMessage(h, TCM_DELETEALLITEMS, 0, 0);
            for (size_t i = 0; i < tabs.size(); ++i) {
                std::wstring caption = form_.Find(tabs[i])->caption;
                TCITEMW item{TCIF_TEXT, 0, 0, caption.data(), 0, 0, 0};
                ::SendMessage(h, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
            }
        }
        // OnNotify and OnDrawItem turn a tab index into a control name through this list, so it
        // has to match the tabs in the window.
        tabs_ = tabs;
        for (size_t i = 0; i < tabs.size(); ++i)
            if (form_.Find(tabs[i])->page == form_.activePage &&
                ::SendMessage(h, TCM_GETCURSEL, 0, 0) != static_cast<LRESULT>(i))
                ::SendMessage(h, TCM_SETCURSEL, i, 0);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header || header->code != TCN_SELCHANGE || NameOf(header->hwndFrom).empty()) return FALSE;
        const auto index = static_cast<size_t>(::SendMessage(header->hwndFrom, TCM_GETCURSEL, 0, 0));
        // With no tab selected the index is -1, which as a size_t is huge and fails the test. If
        // the model refuses the click, as for a disabled tab, activePage stays and the Sync below
        // selects the former tab again.
        if (index < tabs_.size()) form_.Click(tabs_[index]);
        Sync();
        *result = 0;
        return TRUE;
    }
    void OnDrawItem(int, DRAWITEMSTRUCT* dis) override {
        // The item number is checked because it indexes tabs_.
        if (!dis || dis->CtlType != ODT_TAB || dis->itemID >= tabs_.size()) return;
        const ControlModel& tab = *form_.Find(tabs_[dis->itemID]);
        DrawTab(dis->hDC, dis->rcItem, tab, (dis->itemState & ODS_SELECTED) != 0);
    }

    // The popup menu of a button, when the button's action left items of it shown.
    void PopUpMenuOf(const std::string& button) {
        const auto items = form_.MenuItemsOf(button);
        if (items.empty() || !m_hWnd) return;
        HMENU menu = CreatePopupMenu();
        for (size_t i = 0; i < items.size(); ++i) {
            const ControlModel& c = *form_.Find(items[i]);
            // Ids start at 1 because TrackPopupMenu returns 0 when the menu is dismissed.
            AppendMenuW(menu, MF_STRING | (c.enabled ? 0 : MF_GRAYED), i + 1, c.caption.c_str());
        }
        const RECT r = form_.ControlRect(button);
        // The menu opens at the button's lower left corner. The menu call wants screen
        // coordinates.
        POINT at{r.left, r.bottom};
        ::ClientToScreen(m_hWnd, &at);
        const auto chosen =
            static_cast<size_t>(TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, m_hWnd, nullptr));
        DestroyMenu(menu);
        // The choice goes through Click like a button, so a menu item's action is set with
        // SetAction.
        if (chosen >= 1 && chosen <= items.size()) form_.Click(items[chosen - 1]);
    }

    // The designed font of a control window, kept while the form lives (controls do not own theirs).
    HFONT ControlFont(int size, bool bold) {
        // A null entry is made on first use and filled below. The key holds the size as designed,
        // so 0 stands for the form's own size.
        HFONT& font = controlFonts_[{size, bold}];
        if (!font) font = Font(size, bold);
        return font;
    }
    // Makes a new font that the caller has to delete, unless it goes into controlFonts_.
    HFONT Font(int size, bool bold) const {
        return CreateFontW(size ? size : form_.fontSize, 0, 0, 0, bold ? 700 : 400, 0, 0, 0, 0, 0, 0, 0, 0,
                           form_.fontFace.c_str());
    }
    void Text(HDC dc, const std::wstring& text, RECT r, UINT format, uint32_t colour, int size,
              bool bold) const {
        HFONT font = Font(size, bold);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colour);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
        // The old font has to be back in the device context before the delete, since a selected
        // GDI object must not be deleted.
        SelectObject(dc, old);
        DeleteObject(font);
    }
    static void Frame(HDC dc, const RECT& r, COLORREF colour, COLORREF fill, bool filled) {
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        HBRUSH brush = filled ? CreateSolidBrush(fill) : nullptr;
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // The null brush leaves the inside untouched, so an unfilled frame keeps what was painted
        // there before. It is a stock object and is not deleted.
        HGDIOBJ oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        if (brush) DeleteObject(brush);
        DeleteObject(pen);
    }
    void DrawPages(HDC dc, const RECT& r) const {
        // The frame starts 23 pixels down, where WindowRect ends the tab window. With the top at
        // 10, the tabs take 10 to 33 and the page is painted from 33.
        Frame(dc, RECT{r.left, r.top + kTabHeight - 1, r.right, r.bottom}, RGB(160, 160, 160),
              form_.background, true);
    }
    void DrawTab(HDC dc, const RECT& r, const ControlModel& c, bool active) const {
        // An inactive tab starts two pixels lower and is darker. The active one has the form's
        // background colour and so looks joined to its page.
        Frame(dc, RECT{r.left, r.top + (active ? 0 : 2), r.right, r.bottom}, RGB(160, 160, 160),
              active ? form_.background : RGB(222, 222, 222), true);
        // The tab control gives each tab 7 pixels a character: a 12-pixel font fits.
        Text(dc, c.caption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, c.enabled ? 0 : RGB(128, 128, 128), 12,
             active);
    }
    void DrawGroup(HDC dc, const RECT& r, const ControlModel& c) const {
        // The top line lies 8 pixels down, in the middle of the 16-pixel caption band.
        Frame(dc, RECT{r.left, r.top + 8, r.right, r.bottom}, RGB(190, 190, 190), 0, false);
        if (c.caption.empty()) return;
        // The caption stands in a gap of the frame's top line.
        HFONT font = Font(0, c.bold);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, c.caption.c_str(), static_cast<int>(c.caption.size()), &extent);
        SelectObject(dc, old);
        DeleteObject(font);
        // For a group from 0 to 200 with a caption 50 wide, the band runs from 6 to 60 and the
        // text starts at 8. A long caption is cut at 194, which keeps the frame's corner visible.
        const RECT band{r.left + 6, r.top, std::min<LONG>(r.right - 6, r.left + 10 + extent.cx), r.top + 16};
        HBRUSH back = CreateSolidBrush(form_.background);
        FillRect(dc, &band, back);
        DeleteObject(back);
        Text(dc, c.caption, RECT{band.left + 2, band.top, band.right, band.bottom},
             DT_LEFT | DT_VCENTER | DT_SINGLELINE, c.enabled ? 0 : RGB(128, 128, 128), 0, c.bold);
    }
    void DrawLabel(HDC dc, const RECT& r, const ControlModel& c) const {
        const UINT format =
            (c.centred ? DT_CENTER | DT_VCENTER | DT_SINGLELINE : DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        Text(dc, c.caption, r, format, c.enabled ? c.colour : RGB(128, 128, 128), c.fontSize, c.bold);
    }
    // The lines from `first` on that fit, left of the box's scroll bar.
    void DrawReport(HDC dc, const RECT& r, const std::vector<ReportLine>& lines, int first) const {
        Frame(dc, r, RGB(160, 160, 160), RGB(255, 255, 255), true);
        int y = r.top + 2;
        // A negative start counts as 0, and a start past the end draws an empty box.
        for (size_t i = static_cast<size_t>(std::max(first, 0)); i < lines.size(); ++i) {
            // A row that would be cut off at the bottom is left out.
            if (y + kReportLine > r.bottom) break;
            HFONT font = CreateFontW(11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Courier New");
            HGDIOBJ old = SelectObject(dc, font);
            SetTextColor(dc, lines[i].colour);
            // The right edge leaves room for the scroll bar even while it is hidden, matching the
            // row width that ReportRows reckons with.
            RECT row{r.left + 4, y, r.right - kReportBar - 2, y + kReportLine};
            DrawTextW(dc, lines[i].text.c_str(), static_cast<int>(lines[i].text.size()), &row, DT_LEFT | DT_SINGLELINE);
            SelectObject(dc, old);
            DeleteObject(font);
            y += kReportLine;
        }
    }
    static void DrawShape(HDC dc, const Shape& s) {
        // A text uses just x1 and y1, its upper left corner; the other two coordinates are
        // ignored.
        if (s.kind == Shape::TEXT) {
            HFONT font = CreateFontW(s.fontSize, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
            HGDIOBJ old = SelectObject(dc, font);
            SetTextColor(dc, s.colour);
            TextOutW(dc, s.x1, s.y1, s.text.c_str(), static_cast<int>(s.text.size()));
            SelectObject(dc, old);
            DeleteObject(font);
            return;
        }
        HPEN pen = CreatePen(PS_SOLID, 1, s.colour);
        // The filling has the colour of the outline. It has no effect on a line.
        HBRUSH fill = s.filled ? CreateSolidBrush(s.colour) : nullptr;
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, fill ? static_cast<HGDIOBJ>(fill) : GetStockObject(NULL_BRUSH));
        if (s.kind == Shape::ELLIPSE) {
            Ellipse(dc, s.x1, s.y1, s.x2, s.y2);
        } else {
            MoveToEx(dc, s.x1, s.y1, nullptr);
            LineTo(dc, s.x2, s.y2);
        }
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        if (fill) DeleteObject(fill);
        DeleteObject(pen);
    }

    // The form owns this window and destroys it in its destructor, so the reference stays valid.
    FormModel& form_;
    std::map<std::string, HWND> children_;
    std::vector<std::string> tabs_;  // the page control's tabs, in their order
    std::map<std::string, HWND> bars_;  // the report boxes' scroll bars
    std::map<std::pair<int, bool>, HFONT> controlFonts_;
    bool syncing_ = false;
    std::optional<uint64_t> painted_;  // PaintedState of the last whole repaint asked for
};

void SetFormShortcutHandler(std::function<void(unsigned, bool, bool)> handler) { g_shortcut = std::move(handler); }

FormModel::FormModel(std::wstring caption, int clientWidth, int clientHeight)
    : width(clientWidth), height(clientHeight), caption_(std::move(caption)) {}

FormModel::~FormModel() {
    // Destroyed here, while the controls still exist, because messages sent during destruction can
    // still reach the model.
    if (window_ && window_->m_hWnd) window_->DestroyWindow();
}

// Returns the named control and makes it if it is new. The order of first use decides painting
// order, control ids, and the order of tabs and menu items. A mistyped name makes a new control
// instead of failing; Find looks without making one.
ControlModel& FormModel::Control(const std::string& name) {
    auto it = controls_.find(name);
    if (it != controls_.end()) return it->second;
    order_.push_back(name);
    return controls_[name];
}

const ControlModel* FormModel::Find(const std::string& name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : &it->second;
}

void FormModel::Show() {
    visible_ = true;
    if (!osui::IsUiThread()) return;  // a form used off the user-interface thread stays a model
    if (!window_) window_ = std::make_unique<FormWindow>(*this);
    window_->ShowAt();
}

void FormModel::Close() {
    visible_ = false;
    if (window_) window_->Hide();
}

void FormModel::Refresh() {
    // Does nothing while the form is hidden; ShowAt catches up on the next Show.
    if (window_ && visible_) window_->Sync();
}

HWND FormModel::Window() const {
    return window_ ? window_->m_hWnd : nullptr;
}

HWND FormModel::ControlWindow(const std::string& name) const {
    return window_ ? window_->ChildOf(name) : nullptr;
}

void FormModel::ApplyText(const std::string& control, const char* key) {
    // A key without a text leaves the caption as it is.
    if (auto text = GetLanguageText(key)) Control(control).caption = *text;
}

void FormModel::ApplyFormTitle(const char* key) {
    if (auto text = GetLanguageText(key)) caption_ = *text;
}

void FormModel::OnEditChange(const std::string& control, const std::wstring& text) {
    Control(control).caption = text;
}

// The place is relative to the parent or, without one, to the page area or the form; Origin works
// out which.
void FormModel::Place(const std::string& name, int l, int t, int w, int h, const std::string& parent) {
    auto& c = Control(name);
    c.left = l;
    c.top = t;
    c.width = w;
    c.height = h;
    c.parent = parent;
}

ControlKind FormModel::Kind(const std::string& name) const {
    const ControlModel* c = Find(name);
    // A name the form does not know counts as a label, which gets no window. For a known one, an
    // explicit kind goes before the one its name suggests.
    if (!c) return ControlKind::LABEL;
    return c->kind == ControlKind::AUTO ? KindFromName(name) : c->kind;
}

// The parent decides first, then the page, then the form's corner. With a page control at (8, 10),
// a control on page 2 placed at (20, 30) has its origin at (8, 34) and so stands at (28, 64).
// Parents are followed through ControlRect, so they must not form a ring.
POINT FormModel::Origin(const ControlModel& c) const {
    if (!c.parent.empty()) {
        const RECT p = ControlRect(c.parent);
        return POINT{p.left, p.top};
    }
    if (c.page > 0)
        for (const auto& name : order_)
            if (Kind(name) == ControlKind::PAGES) {
                const ControlModel& pages = controls_.at(name);
                return POINT{pages.left, pages.top + kTabHeight};
            }
    return POINT{0, 0};
}

RECT FormModel::ControlRect(const std::string& name) const {
    const ControlModel* c = Find(name);
    if (!c) return RECT{};
    if (Kind(name) == ControlKind::TAB) return RECT{};  // the page control lays its tabs out
    return Offset(RECT{c->left, c->top, c->left + c->width, c->top + c->height}, Origin(*c));
}

RECT FormModel::WindowRect(const std::string& name) const {
    RECT r = ControlRect(name);
    // Were the window as large as the page control, it would cover the page and the labels painted
    // on the form beneath it.
    if (Kind(name) == ControlKind::PAGES) r.bottom = r.top + kTabHeight - 1;  // the tabs; the pages are painted
    return r;
}

// Decides whether a control is on screen at this moment, not just whether its flag is set. A
// hidden or unknown parent hides its children, and page 0 belongs to no page and shows whichever
// is active.
bool FormModel::Shown(const std::string& name) const {
    const ControlModel* c = Find(name);
    if (!c || !c->visible) return false;
    const ControlKind kind = Kind(name);
    // Menu items exist just inside a popup menu, which PopUpMenuOf builds from their own visible
    // flags.
    if (kind == ControlKind::MENU_ITEM) return false;
    if (kind == ControlKind::TAB) {
        for (const auto& pages : order_)
            if (Kind(pages) == ControlKind::PAGES) return Shown(pages);
        return false;
    }
    if (c->width <= 0 || c->height <= 0) return false;
    if (c->page > 0 && c->page != activePage) return false;
    return c->parent.empty() || Shown(c->parent);
}

std::vector<ReportLine> FormModel::ReportRows(const std::string& control) const {
    const ControlModel* c = Find(control);
    // For a width of 400 this gives (400 - 6 - 16) / 7 = 54 characters, so a line of 120 becomes
    // rows of 54, 54 and 12. The minimum of 1 is needed for the loop below to end.
    const size_t perRow = static_cast<size_t>(std::max(1, ((c ? c->width : 0) - 6 - kReportBar) / kReportChar));
    std::vector<ReportLine> rows;
    for (const ReportLine& line : ReportLines(control)) {
        size_t at = 0;
        // The test comes last so that an empty line still yields one row.
        do {
            rows.push_back({line.text.substr(at, perRow), line.colour});
            at += perRow;
        } while (at < line.text.size());
    }
    return rows;
}

int FormModel::ReportLinesHidden(const std::string& control) const {
    const ControlModel* c = Find(control);
    if (!c) return 0;
    // Counts wrapped rows, not lines. A box 200 high fits 14, so 20 rows leave 6 hidden, and 6 is
    // also the furthest scroll position.
    const int fit = std::max(0, (c->height - 4) / kReportLine);
    return std::max(0, static_cast<int>(ReportRows(control).size()) - fit);
}

void FormModel::ScrollReport(const std::string& control, int lines) {
    auto it = controls_.find(control);
    if (it == controls_.end()) return;
    // With 6 rows hidden, scrolling by 3 from position 5 stops at 6.
    it->second.position = std::clamp(it->second.position + lines, 0, ReportLinesHidden(control));
}

// An item belongs to the button named as its parent. Its own flag is tested because Shown is false
// for menu items.
std::vector<std::string> FormModel::MenuItemsOf(const std::string& button) const {
    std::vector<std::string> items;
    for (const auto& name : order_) {
        const ControlModel& c = controls_.at(name);
        if (Kind(name) == ControlKind::MENU_ITEM && c.parent == button && c.visible) items.push_back(name);
    }
    return items;
}

void FormModel::SetAction(const std::string& control, std::function<void()> action) {
    // Makes the control if it does not exist yet, as Click would refuse an unknown name.
    Control(control);
    actions_[control] = std::move(action);
}

// Radio buttons form a group when they share parent and page. The name has to exist already, since
// at() throws otherwise.
void FormModel::CheckAmongSiblings(const std::string& radio) {
    const ControlModel& r = controls_.at(radio);
    for (const auto& name : order_) {
        ControlModel& c = controls_.at(name);
        if (Kind(name) == ControlKind::RADIO && c.parent == r.parent && c.page == r.page)
            c.checked = name == radio;
    }
}

bool FormModel::Click(const std::string& control) {
    const ControlModel* c = Find(control);
    if (!c || !c->visible || !c->enabled) return false;
    const ControlKind kind = Kind(control);
    if (kind == ControlKind::COMBO) {
        if (c->items.empty()) return false;
        // A click steps to the next item and wraps round: with three items, position 2 goes to 0.
        // The empty list is refused above because the remainder would divide by zero.
        return Select(control, (c->position + 1) % static_cast<int>(c->items.size()));
    }
    const auto it = actions_.find(control);
    // A set action takes the place of the built-in behaviour, so a check box, radio button or tab
    // that has one must change its own state there.
    if (it != actions_.end()) {
        const auto action = it->second;  // the action may change the form's actions
        action();
    } else if (kind == ControlKind::RADIO) {
        CheckAmongSiblings(control);
    } else if (kind == ControlKind::CHECK) {
        Control(control).checked = !c->checked;
    } else if (kind == ControlKind::TAB) {
        activePage = c->page;
    } else {
        return false;
    }
    Refresh();
    return true;
}

bool FormModel::Select(const std::string& control, int item) {
    auto it = controls_.find(control);
    if (it == controls_.end() || item < 0 || item >= static_cast<int>(it->second.items.size())) return false;
    // Position and caption are set before the action runs, so the action reads the new choice. It
    // is copied first because it may replace itself, and it runs even when the same item is picked
    // again.
    it->second.position = item;
    it->second.caption = it->second.items[static_cast<size_t>(item)];
    if (const auto action = actions_.find(control); action != actions_.end()) {
        const auto run = action->second;
        run();
    }
    Refresh();
    return true;
}

bool FormModel::Step(const std::string& control, int delta) {
    const ControlModel* c = Find(control);
    // May aim past either end; SetTrackPosition brings it back into the range.
    return c && SetTrackPosition(control, c->position + delta);
}

bool FormModel::SetTrackPosition(const std::string& control, int position) {
    auto it = controls_.find(control);
    if (it == controls_.end() || !it->second.IsTrackBar() || !it->second.visible || !it->second.enabled)
        return false;
    // The range must have minimum <= maximum for the clamp to be defined. Unlike Select, moving a
    // bar runs no action.
    it->second.position = std::clamp(position, it->second.minimum, it->second.maximum);
    Refresh();
    return true;
}

}  // namespace quorvel
