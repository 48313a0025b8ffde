#include "quorvelapp/Forms.h"

#include <algorithm>

#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "quorvelapp/Language.h"

namespace quorvel {

namespace {
std::function<void(unsigned, bool, bool)> g_shortcut;
constexpr int kLineHeight = 20;
constexpr int kMargin = 8;
constexpr uintptr_t kRefreshTimer = 1;
}  // namespace

// The window of a shown form: its visible controls one a line, refreshed every 200 ms.
class FormWindow final : public CWnd {
public:
    explicit FormWindow(FormModel& form) : form_(form) {}

    void ShowAt() {
        const RECT rect{form_.left, form_.top, form_.left + form_.width, form_.top + form_.height};
        if (!m_hWnd)
            CreateEx(form_.topmost ? WS_EX_TOPMOST : 0, nullptr, form_.Caption().c_str(), WS_POPUP | WS_CAPTION, rect,
                     nullptr, 0);
        if (!m_hWnd) return;
        ::MoveWindow(m_hWnd, rect.left, rect.top, form_.width, form_.height, TRUE);
        ::SetWindowTextW(m_hWnd, form_.Caption().c_str());
        if (form_.topmost) ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::ShowWindow(m_hWnd, form_.activate ? SW_SHOW : SW_SHOWNOACTIVATE);
        ::SetTimer(m_hWnd, kRefreshTimer, 200, nullptr);
        InvalidateRect(nullptr);
    }
    void Hide() {
        if (!m_hWnd) return;
        ::KillTimer(m_hWnd, kRefreshTimer);
        ::ShowWindow(m_hWnd, SW_HIDE);
    }

protected:
    void OnPaint() override {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        if (!dc) return;
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &client, white);
        DeleteObject(white);
        SetBkMode(dc, TRANSPARENT);
        int y = kMargin;
        for (const auto& name : form_.ControlOrder()) {
            const ControlModel* c = form_.Find(name);
            if (!Drawn(c) || (c->page && c->page != form_.activePage)) continue;
            RECT line{kMargin, y, client.right - kMargin, y + kLineHeight};
            SetTextColor(dc, c->enabled ? c->colour : RGB(128, 128, 128));
            if (form_.HasAction(name) || c->editable) Rectangle(dc, line.left, line.top, line.right, line.bottom);
            std::wstring text = c->IsTrackBar() ? L"\u25C0  " + std::to_wstring(c->position) + L"  \u25B6" : c->caption;
            if (c->masked) text.assign(c->caption.size(), L'*');
            if (c->editable && form_.typingInto == name) text += L'|';
            if (c->checked) text = L"\u2713 " + text;
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            y += kLineHeight + 2;
        }
        for (const Shape& shape : form_.PaintShapes()) DrawShape(dc, shape);
        EndPaint(m_hWnd, &ps);
    }
    void OnTimer(uintptr_t) override { InvalidateRect(nullptr); }
    void OnLButtonDown(UINT, POINT pt) override {
        if (form_.OnPointerDown(pt.x, pt.y)) {
            InvalidateRect(nullptr);
            return;
        }
        int y = kMargin;
        for (const auto& name : form_.ControlOrder()) {
            const ControlModel* c = form_.Find(name);
            if (!Drawn(c) || (c->page && c->page != form_.activePage)) continue;
            if (pt.y >= y && pt.y < y + kLineHeight) {
                RECT client;
                ::GetClientRect(m_hWnd, &client);
                // A track bar's left half steps down, its right half up.
                if (c->editable) form_.typingInto = name;
                else if (!form_.Step(name, pt.x < client.right / 2 ? -1 : 1)) form_.Click(name);
                InvalidateRect(nullptr);
                return;
            }
            y += kLineHeight + 2;
        }
    }
    void OnLButtonDblClk(UINT flags, POINT pt) override { OnLButtonDown(flags, pt); }  // a second step
    void OnRButtonDown(UINT, POINT pt) override { form_.OnPointerDown(pt.x, pt.y); }
    void OnMouseMove(UINT, POINT pt) override {
        form_.OnPointerMove(pt.x, pt.y);
        InvalidateRect(nullptr);
    }
    void OnLButtonUp(UINT, POINT) override { form_.OnPointerUp(true); }
    void OnRButtonUp(UINT, POINT) override { form_.OnPointerUp(false); }
    void OnKeyDown(UINT vk, UINT, UINT) override {
        if (g_shortcut) g_shortcut(vk, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0);
        form_.OnKeyDown(vk);
    }
    void OnChar(UINT ch, UINT, UINT) override {
        form_.Type(static_cast<wchar_t>(ch));
        InvalidateRect(nullptr);
    }
    void OnClose() override { form_.Close(); }

private:
    static void DrawShape(HDC dc, const Shape& s) {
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
    static bool Drawn(const ControlModel* c) {
        return c && c->visible && (!c->caption.empty() || c->IsTrackBar() || c->editable);
    }

    FormModel& form_;
};

void SetFormShortcutHandler(std::function<void(unsigned, bool, bool)> handler) { g_shortcut = std::move(handler); }

FormModel::FormModel(std::wstring caption, int clientWidth, int clientHeight)
    : width(clientWidth), height(clientHeight), caption_(std::move(caption)) {}

FormModel::~FormModel() {
    if (window_ && window_->m_hWnd) window_->DestroyWindow();
}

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

void FormModel::ApplyText(const std::string& control, const char* key) {
    if (auto text = GetLanguageText(key)) Control(control).caption = *text;
}

void FormModel::ApplyFormTitle(const char* key) {
    if (auto text = GetLanguageText(key)) caption_ = *text;
}

void FormModel::SetAction(const std::string& control, std::function<void()> action) {
    Control(control);
    actions_[control] = std::move(action);
}

void FormModel::Type(wchar_t ch) {
    auto it = controls_.find(typingInto);
    if (it == controls_.end() || !it->second.editable || !it->second.visible || !it->second.enabled) return;
    std::wstring& text = it->second.caption;
    if (ch == L'\b') {
        if (!text.empty()) text.pop_back();
    } else if (ch >= 0x20 && ch != 0x7F) {
        text += ch;
    }
}

bool FormModel::Step(const std::string& control, int delta) {
    auto it = controls_.find(control);
    if (it == controls_.end() || !it->second.IsTrackBar() || !it->second.visible || !it->second.enabled) return false;
    it->second.position = std::clamp(it->second.position + delta, it->second.minimum, it->second.maximum);
    return true;
}

bool FormModel::Click(const std::string& control) {
    const auto it = actions_.find(control);
    const ControlModel* c = Find(control);
    if (it == actions_.end() || !c || !c->visible || !c->enabled) return false;
    const auto action = it->second;  // the action may change the form's actions
    action();
    return true;
}

}  // namespace quorvel
