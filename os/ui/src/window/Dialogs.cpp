// Dialogs and modal loops: CDialog (modeless and modal, nesting), message boxes, the file and colour
// dialogs, and the answerer through which tests end modal windows.
#include <QColorDialog>
#include <QPainter>
#include <QFileDialog>
#include <QFontDialog>
#include <algorithm>
#include <vector>
#include <cwchar>
#include <map>

#include "Internal.h"
#include "MessageBoxLayout.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Fonts.h"
#include "osui/Screens.h"

namespace osui::detail {
namespace {

std::mutex g_answerLock;
ModalAnswerer g_answerer;
// Templates by (module, id): two libraries may each have their own template of one id.
std::map<std::pair<HMODULE, UINT>, DialogTemplate> g_templates;
thread_local HMODULE t_resourceModule = nullptr;

ModalAnswerer CurrentAnswerer() {
    std::lock_guard lock(g_answerLock);
    return g_answerer;
}

}  // namespace

bool WalkPreTranslate(const MSG& msg) {
    MSG m = msg;
    for (HWND h = msg.hwnd; h; h = ::GetParent(h)) {
        if (CWnd* w = CWnd::FromHandle(h); w && w->PreTranslateMessage(&m)) return true;
        WindowPtr rec = Find(h);
        if (!rec || !rec->IsChild()) break;
    }
    return false;
}

void RunModalLoop(const std::function<bool()>& done, const std::function<bool()>& askWhenIdle) {
    ThreadQueue& q = CurrentQueue();
    ++q.modalDepth;
    MSG m;
    while (!done()) {
        bool got;
        if (askWhenIdle) {
            got = PeekMessage(&m, nullptr, 0, 0, PM_REMOVE);
            if (!got) {
                if (!askWhenIdle()) break;
                continue;
            }
        } else {
            got = GetMessage(&m, nullptr, 0, 0) || m.message == WM_QUIT;
        }
        if (m.message == WM_QUIT) {
            // The quit request ends the modal loop and goes on to the outer loop.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (!WalkPreTranslate(m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    --q.modalDepth;
}

// Asks the answerer about a modal window. Returns the loop's idle callback: it asks again each time
// the loop runs dry; a window the answerer leaves open twice in a row with nothing to do is ended with
// `fallback`, so a test never hangs in a modal loop.
std::function<bool()> AnswerHook(ModalRequest request, const std::function<void(intptr_t)>& end, intptr_t fallback) {
    ModalAnswerer answerer = CurrentAnswerer();
    if (!answerer) return nullptr;
    auto idleRounds = std::make_shared<int>(0);
    auto ask = [answerer, request, end, fallback, idleRounds]() mutable -> bool {
        if (auto code = answerer(request)) {
            end(*code);
            return true;
        }
        if (++*idleRounds > 2) {
            end(fallback);
            return true;
        }
        return true;
    };
    ask();
    return ask;
}

}  // namespace osui::detail

using namespace osui::detail;

namespace osui {

void SetModalAnswerer(ModalAnswerer answerer) {
    std::lock_guard lock(g_answerLock);
    g_answerer = std::move(answerer);
}

int ModalDepth() { return CurrentQueue().modalDepth; }

void RegisterDialogTemplate(UINT id, const DialogTemplate& tmpl) { RegisterDialogTemplate(nullptr, id, tmpl); }

void RegisterDialogTemplate(HMODULE module, UINT id, const DialogTemplate& tmpl) {
    std::lock_guard lock(g_answerLock);
    g_templates[{module, id}] = tmpl;
}

std::vector<std::pair<std::wstring, int>> MessageBoxButtons(UINT flags) {
    switch (flags & 0x0F) {
        case MB_OKCANCEL: return {{L"OK", IDOK}, {L"Cancel", IDCANCEL}};
        case MB_ABORTRETRYIGNORE: return {{L"Abort", IDABORT}, {L"Retry", IDRETRY}, {L"Ignore", IDIGNORE}};
        case MB_YESNOCANCEL: return {{L"Yes", IDYES}, {L"No", IDNO}, {L"Cancel", IDCANCEL}};
        case MB_YESNO: return {{L"Yes", IDYES}, {L"No", IDNO}};
        case MB_RETRYCANCEL: return {{L"Retry", IDRETRY}, {L"Cancel", IDCANCEL}};
        case MB_CANCELTRYCONTINUE: return {{L"Cancel", IDCANCEL}, {L"Try Again", IDTRYAGAIN}, {L"Continue", IDCONTINUE}};
        default: return {{L"OK", IDOK}};
    }
}

namespace {

// "Pictures|*.png;*.jpg|All|*.*" -> "Pictures (*.png *.jpg);;All (*.*)"
QString QtFilters(const FileDialogRequest& request) {
    QStringList parts = QString::fromStdWString(request.filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty()) filters << parts[i] + " (" + parts[i + 1].replace(';', ' ') + ")";
    return filters.join(";;");
}

QString StartPlace(const FileDialogRequest& request) {
    QString start = QString::fromStdWString(request.folder);
    if (!request.fileName.empty()) start += (start.isEmpty() ? "" : "/") + QString::fromStdWString(request.fileName);
    return start;
}

// The shown window of `owner`'s top-level: the dialog stands above it on the desktop (a topmost owner
// such as a floating player would cover a dialog of its own otherwise) and comes up over it.
QWidget* DialogParent(HWND owner) {
    WindowPtr w = Find(owner);
    WindowPtr top = w ? TopLevelOf(w) : nullptr;
    return top && top->native && top->native->isVisible() ? top->native.data() : nullptr;
}

}  // namespace

namespace {

// A toolkit dialog (file, colour) up as the person sees it, modal; true when it was accepted. Under a
// test's answerer it is up while the answerer is asked once, and the answer (0: cancel) ends it.
bool RunToolkitDialog(QDialog& dialog, ModalRequest& r) {
    ModalAnswerer answerer = CurrentAnswerer();
    if (!answerer) return dialog.exec() == QDialog::Accepted;
    dialog.setModal(true);
    dialog.show();
    const intptr_t code = answerer(r).value_or(0);
    dialog.reject();
    return code != 0;
}

// Off the user-interface thread no window can be made: only a test's answerer answers there (0: none).
intptr_t AnswerWithoutWindow(ModalRequest& r) {
    ModalAnswerer answerer = CurrentAnswerer();
    return answerer ? answerer(r).value_or(0) : 0;
}

QFileDialog& FileDialogOf(QFileDialog& dialog, const FileDialogRequest& request, bool several) {
    dialog.setNameFilter(QtFilters(request));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    return dialog;
}

}  // namespace

std::optional<std::wstring> ShowFileDialog(HWND owner, const FileDialogRequest& request) {
    osui::ModalRequest r;
    r.kind = osui::ModalKind::FileDialog;
    r.caption = request.title;
    r.file = &request;
    if (!IsUiThread()) return AnswerWithoutWindow(r) ? std::optional(r.path) : std::nullopt;
    QFileDialog dialog(DialogParent(owner), QString::fromStdWString(request.title), StartPlace(request));
    if (!RunToolkitDialog(FileDialogOf(dialog, request, false), r)) return std::nullopt;
    if (CurrentAnswerer()) return r.path;
    QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty()) return std::nullopt;
    if (request.save && !request.defaultExtension.empty() && !chosen.section('/', -1).contains('.'))
        chosen += "." + QString::fromStdWString(request.defaultExtension);
    return chosen.toStdWString();
}

std::optional<std::vector<std::wstring>> ShowOpenFilesDialog(HWND owner, const FileDialogRequest& request) {
    osui::ModalRequest r;
    r.kind = osui::ModalKind::FileDialog;
    r.caption = request.title;
    r.file = &request;
    r.multiple = true;
    const auto answered = [&r] {
        if (r.paths.empty() && !r.path.empty()) r.paths.push_back(r.path);
        return r.paths;
    };
    if (!IsUiThread()) return AnswerWithoutWindow(r) ? std::optional(answered()) : std::nullopt;
    QFileDialog dialog(DialogParent(owner), QString::fromStdWString(request.title), StartPlace(request));
    if (!RunToolkitDialog(FileDialogOf(dialog, request, true), r)) return std::nullopt;
    if (CurrentAnswerer()) return answered();
    std::vector<std::wstring> paths;
    for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdWString());
    if (paths.empty()) return std::nullopt;
    return paths;
}

std::optional<COLORREF> ShowColorDialog(HWND owner, COLORREF initial) {
    osui::ModalRequest r;
    r.kind = osui::ModalKind::ColorDialog;
    r.color = initial;
    if (!IsUiThread()) return AnswerWithoutWindow(r) ? std::optional(r.color) : std::nullopt;
    QColorDialog dialog(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)), DialogParent(owner));
    if (!RunToolkitDialog(dialog, r)) return std::nullopt;
    if (CurrentAnswerer()) return r.color;
    const QColor c = dialog.selectedColor();
    if (!c.isValid()) return std::nullopt;
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

bool ShowFontDialog(HWND, LOGFONTW& font) {
    if (ModalAnswerer answerer = CurrentAnswerer()) {
        osui::ModalRequest r;
        r.kind = osui::ModalKind::FontDialog;
        r.font = font;
        auto code = answerer(r);
        if (!code || *code == 0) return false;
        font = r.font;
        return true;
    }
    if (!IsUiThread()) return false;
    bool ok = false;
    QFont preset(QString::fromStdWString(MapFontFamily(std::wstring(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE)))));
    if (font.lfHeight < 0) preset.setPixelSize(-font.lfHeight);
    const QFont chosen = QFontDialog::getFont(&ok, preset);
    if (!ok) return false;
    LOGFONTW out{};
    out.lfHeight = -std::max(1, chosen.pixelSize() > 0 ? chosen.pixelSize() : int(chosen.pointSizeF() * 96 / 72));
    out.lfWeight = std::clamp(int(chosen.weight()), 1, 1000);
    out.lfItalic = chosen.italic();
    out.lfUnderline = chosen.underline();
    out.lfStrikeOut = chosen.strikeOut();
    out.lfCharSet = DEFAULT_CHARSET;
    os::CopyToBuffer(chosen.family().toStdWString(), out.lfFaceName, LF_FACESIZE);
    font = out;
    return true;
}

}  // namespace osui

HMODULE AfxGetResourceHandle() { return osui::detail::t_resourceModule; }
void AfxSetResourceHandle(HMODULE module) { osui::detail::t_resourceModule = module; }

// ---- CDialog ----

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

// The control a dialog gives the keys to at its start, as the platform does: the first that takes them
// (WS_TABSTOP, shown, enabled), else the first child (never a label before the first box).
static HWND FirstTabStop(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && (GetWindowLong(c, GWL_STYLE) & WS_VISIBLE) &&
            IsWindowEnabled(c))
            return c;
    return GetWindow(dialog, GW_CHILD);
}

BOOL CDialog::CreateFromTemplate(bool visible) {
    DialogTemplate tmpl;
    {
        std::lock_guard lock(g_answerLock);
        auto it = g_templates.find({t_resourceModule, m_nIDHelp});
        if (it == g_templates.end()) it = g_templates.find({nullptr, m_nIDHelp});
        if (it != g_templates.end()) tmpl = it->second;
    }
    RECT r = tmpl.rect;
    bool child = (tmpl.style & WS_CHILD) != 0;
    if (!child && r.left == 0 && r.top == 0) {
        // Centred on the primary monitor's work area.
        RECT work = osui::EnumMonitors().front().work;
        int cx = r.right - r.left, cy = r.bottom - r.top;
        r.left = work.left + (work.right - work.left - cx) / 2;
        r.top = work.top + (work.bottom - work.top - cy) / 2;
        r.right = r.left + cx, r.bottom = r.top + cy;
    }
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!parent && child) return FALSE;
    if (!CreateEx(tmpl.exStyle, L"#32770", tmpl.title.c_str(), tmpl.style & ~WS_VISIBLE, r, m_pParentWnd, 0))
        return FALSE;
    for (const DialogControl& c : tmpl.controls)
        CreateWindowExW(0, c.className.c_str(), c.text.c_str(), c.style | WS_CHILD, c.rect.left, c.rect.top,
                        c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, m_hWnd, static_cast<uintptr_t>(c.id),
                        nullptr);
    BOOL focusDefault = static_cast<BOOL>(::SendMessage(m_hWnd, WM_INITDIALOG, 0, 0));
    if (!IsWindow(m_hWnd)) return FALSE;
    if (focusDefault)
        if (HWND first = FirstTabStop(m_hWnd)) ::SetFocus(first);
    if (visible || (tmpl.style & WS_VISIBLE)) ::ShowWindow(m_hWnd, SW_SHOW);
    return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDHelp = templateId;
    if (parent) m_pParentWnd = parent;
    m_modal = false;
    return CreateFromTemplate(false);
}

namespace {

// The owner of a modal window made without a parent: the window the person works in, that is the active
// window (the platform takes the main window's last active popup), else the main window. A box asked over
// a response window is then that window's, which gets the keys back when it ends.
HWND OwnerOfParentlessModal() {
    const HWND active = GetActiveWindow();
    return active && IsWindowVisible(active) ? active : osui::GetHostWindow();
}

// When a modal window ends its owner is active again, and the control of the owner that had the keys
// before has them again.
void GiveBackTheKeys(HWND owner, HWND focus) {
    if (!owner) return;
    SetActiveWindow(owner);
    if (IsWindow(focus) && ::IsChild(owner, focus) && IsWindowVisible(focus)) SetFocus(focus);
}

}  // namespace

intptr_t CDialog::DoModal() {
    const HWND focus = GetFocus();
    HWND owner = m_pParentWnd ? GetAncestorTopLevel(m_pParentWnd->m_hWnd) : OwnerOfParentlessModal();
    bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
    m_modal = true;
    m_ended = false;
    m_result = -1;
    if (!CreateFromTemplate(true)) {
        if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
        m_modal = false;
        return -1;
    }
    HWND self = m_hWnd;
    std::function<bool()> ask;
    if (!m_ended) {
        osui::ModalRequest request;
    request.kind = osui::ModalKind::Dialog;
        request.window = self;
        request.templateId = m_nIDHelp;
        request.caption = GetWindowText();
        ask = AnswerHook(request, [this](intptr_t code) { EndDialog(code); }, IDCANCEL);
    }
    RunModalLoop([this, self] { return m_ended || !IsWindow(self); }, ask);
    if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
    if (IsWindow(self)) {
        ::ShowWindow(self, SW_HIDE);
        ::DestroyWindow(self);
    }
    GiveBackTheKeys(owner, focus);
    m_modal = false;
    return m_result;
}

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(intptr_t result) {
    m_result = result;
    m_ended = true;
    // A modeless dialog is only hidden, as the platform does.
    if (!m_modal && m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
    if (auto q = QueueOf(CurrentQueue().id)) q->Wake();
}

// Tab moves the focus to the next control that takes it (WS_TABSTOP, shown, enabled), Shift+Tab to the
// one before, round the dialog's children in their order. An edit reached so has its whole text selected,
// as on the platform, so what is typed next replaces it.
static void MoveTabFocus(HWND dialog, HWND from, bool back) {
    std::vector<HWND> stops;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(c) && IsWindowEnabled(c)) stops.push_back(c);
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), from);
    const size_t n = stops.size(), i = at == stops.end() ? (back ? 0 : n - 1) : size_t(at - stops.begin());
    const HWND to = stops[(i + (back ? n - 1 : 1)) % n];
    ::SetFocus(to);
    WindowPtr target = Find(to);
    if (target && target->klass && target->klass->name == L"EDIT") ::SendMessage(to, EM_SETSEL, 0, -1);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && (msg->hwnd == m_hWnd || IsChild(m_hWnd, msg->hwnd))) {
        MoveTabFocus(m_hWnd, msg->hwnd, GetKeyState(VK_SHIFT) < 0);
        return TRUE;
    }
    // The dialog keys: Return is OK, Escape is Cancel, for the dialog and its controls.
    if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE)) return FALSE;
    if (msg->hwnd != m_hWnd && !IsChild(m_hWnd, msg->hwnd)) return FALSE;
    WindowPtr target = Find(msg->hwnd);
    if (msg->wParam == VK_RETURN && target && target->klass && target->klass->name == L"EDIT" &&
        (target->style & ES_MULTILINE))
        return FALSE;  // a new line in a multi-line edit
    ::SendMessage(m_hWnd, WM_COMMAND, msg->wParam == VK_RETURN ? IDOK : IDCANCEL, 0);
    return TRUE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

void CDialog::OnClose() { OnCancel(); }

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(msg, wParam, lParam);
}

BOOL CDialogEx::OnEraseBkgnd(HDC) {
    WindowPtr w = Find(m_hWnd);
    if (!w) return FALSE;
    COLORREF bg = m_background;
    PaintClient(m_hWnd, [&](QPainter& p, const QRect& client) {
        p.fillRect(client, QColor(GetRValue(bg), GetGValue(bg), GetBValue(bg)));
    });
    return TRUE;
}

namespace {

LRESULT DialogClassProc(HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(h, m, wp, lp); }

// The message box: a dialog with the text and one button per answer.
class CMessageBoxDialog final : public CDialog {
public:
    CMessageBoxDialog(std::wstring text, std::wstring caption, UINT flags)
        : text_(std::move(text)), caption_(std::move(caption)), flags_(flags) {}
    intptr_t Run(HWND owner) {
        auto buttons = osui::MessageBoxButtons(flags_);
        const RECT work = WorkAreaOf(owner);
        const osui::detail::MessageBoxLayout layout = LayOutMessageBox(text_, static_cast<int>(buttons.size()), work);
        const RECT r = PlaceMessageBox(layout.client, OwnerRect(owner, work), work);
        DWORD ex = (flags_ & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
        const HWND focus = GetFocus();
        bool ownerEnabled = owner && ::IsWindowEnabled(owner);
        if (ownerEnabled) ::EnableWindow(owner, FALSE);
        CreateEx(ex, L"#32770", caption_.c_str(), WS_POPUP | WS_CAPTION, r, CWnd::FromHandle(owner), 0);
        if (!m_hWnd) {
            if (ownerEnabled) ::EnableWindow(owner, TRUE);
            return 0;
        }
        const RECT& t = layout.textRect;
        CreateWindowExW(0, WC_STATIC, layout.shownText.c_str(), WS_CHILD | WS_VISIBLE, t.left, t.top, t.right - t.left,
                        t.bottom - t.top, m_hWnd, 0xFFFF, nullptr);
        int defaultIndex = (flags_ & MB_DEFBUTTON3) ? 2 : (flags_ & MB_DEFBUTTON2) ? 1 : 0;
        HWND defaultButton = nullptr;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const int x = layout.firstButton.x + static_cast<int>(i) * (kMessageBoxButtonWidth + kMessageBoxButtonGap);
            HWND b = CreateWindowExW(0, WC_BUTTON, buttons[i].first.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, x,
                                     layout.firstButton.y, kMessageBoxButtonWidth, kMessageBoxButtonHeight, m_hWnd,
                                     static_cast<uintptr_t>(buttons[i].second), nullptr);
            if (static_cast<int>(i) == defaultIndex) defaultButton = b;
        }
        ::ShowWindow(m_hWnd, SW_SHOW);
        ::SetFocus(defaultButton);
        defaultId_ = ::GetDlgCtrlID(defaultButton);
        HWND self = m_hWnd;
        osui::ModalRequest request;
    request.kind = osui::ModalKind::MessageBox;
        request.window = self;
        request.caption = caption_;
        request.text = text_;
        request.flags = flags_;
        ended_ = false;
        auto ask = AnswerHook(request, [this](intptr_t code) { Finish(code); }, CancelAnswer());
        RunModalLoop([this, self] { return ended_ || !IsWindow(self); }, ask);
        if (ownerEnabled) ::EnableWindow(owner, TRUE);
        if (IsWindow(self)) ::DestroyWindow(self);
        GiveBackTheKeys(owner, focus);
        return result_;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        int id = LOWORD(wParam);
        if (lParam == 0 && id == IDOK) id = defaultId_;  // Return
        if (lParam == 0 && id == IDCANCEL) id = static_cast<int>(CancelAnswer());
        if (id == 0) return TRUE;
        Finish(id);
        return TRUE;
    }
    void OnClose() override { Finish(CancelAnswer()); }

private:
    // The work area of the owner's monitor, else the primary one's.
    static RECT WorkAreaOf(HWND owner) {
        MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
        if (owner && GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &info))
            return info.rcWork;
        return osui::EnumMonitors().front().work;
    }
    // The box is centred on its visible owner, else on the work area.
    static RECT OwnerRect(HWND owner, const RECT& work) {
        RECT r{};
        if (owner && ::IsWindowVisible(owner) && ::GetWindowRect(owner, &r)) return r;
        return work;
    }
    // Escape answers Cancel where there is one, the only button of a one-button box, else nothing.
    intptr_t CancelAnswer() const {
        auto buttons = osui::MessageBoxButtons(flags_);
        for (auto& b : buttons)
            if (b.second == IDCANCEL) return IDCANCEL;
        return buttons.size() == 1 ? buttons.front().second : 0;
    }
    void Finish(intptr_t code) {
        if (code == 0) return;
        result_ = code;
        ended_ = true;
    }
    std::wstring text_, caption_;
    UINT flags_;
    int defaultId_ = IDOK;
    bool ended_ = false;
    intptr_t result_ = 0;
};

}  // namespace

namespace osui::detail {
void RegisterDialogClass() {
    WNDCLASSW wc{CS_DBLCLKS, DialogClassProc, nullptr, 0xF0F0F0, L"#32770"};
    RegisterClassW(&wc);
}
}  // namespace osui::detail

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) {
    CMessageBoxDialog box(text ? text : L"", caption ? caption : L"", flags);
    return static_cast<int>(box.Run(owner ? GetAncestorTopLevel(owner) : nullptr));
}
