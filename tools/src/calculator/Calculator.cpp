/*
 * Runs an on-screen calculator: a popup dialog with three text lines and a table of buttons, over
 * an engine that supplies the expression, result and memory texts. Clicks arrive through OnCommand
 * and keystrokes through OnFieldKey, and both meet in PressKey, which finds the row in kKeys, acts
 * on the engine and calls Refresh to copy the engine's texts into the lines. The main-row 0 and 9
 * and Backspace skip PressKey and go straight to the engine's edit object. The constructor
 * registers the dialog template that Create needs, and OnInitDialog then makes fonts, lines and
 * keys before the steps that measure or draw with them. Switching off hides the window and tells
 * the host, but neither destroys the window nor clears the engine.
 */
#include "gadgetry/Calculator.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "artbank/TextRes.h"
#include "gadgetry/CustomMenu.h"
#include "gadgetry/Text.h"
#include "gadgetry/Tool.h"
#include "gadgetry/ToolWindow.h"
#include "interfaces/EventChannels.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"

namespace gadgetry {
namespace {

constexpr unsigned kBackgroundPicture = 1152;
constexpr unsigned kSideKeys = 2038, kMiddleKeys = 2039, kZeroKey = 2040, kModeKey = 2042, kEqualsKey = 2043,
                   kModeKeySelected = 2045;
constexpr COLORREF kMagenta = RGB(255, 0, 255), kPadColour = RGB(160, 191, 212);
constexpr unsigned TOOL_RELEASED_CALCULATOR = 54;
constexpr int kWidth = 400, kHeight = 300;

enum class Action { Offer, Evaluate, Off, On, MemoryAdd, ClearExpression, Delete, Degrees, Radians, Base };

// A row's index in kKeys is also the index of its button in keys_, which MakeKeys fills and Key
// relies on, so the two must stay parallel. The id doubles as the button's control id, which is
// how a click finds its way back to the row.
struct KeyRow {
    UINT id;
    const wchar_t* label;
    Action action;
    // For Action::Base the first byte is the number itself, not a digit character: "\x10" is read
    // as offers[0] == 16.
    const char* offers;  // the characters offered, or the base for Action::Base
    // Not a true RECT: right and bottom hold a size, so MakeKeys adds them to left and top before
    // creating the button. A width of 0, as the mode keys have, means that MakeKeys leaves the
    // button's size alone and LayOutModeKeys sets its x later.
    RECT place;          // x, y, width, height
    unsigned bitmap;
};

RECT At(int x, int y, int w = 35, int h = 30) { return RECT{x, y, w, h}; }
RECT Left(int row, int column) { return At(column ? 75 : 36, 123 + 25 * row); }
// Row 2, column 3 gives x = 125 + 120 = 245 and y = 123 + 64 = 187, with the default size of 35 by
// 30.
RECT Middle(int row, int column) { return At(125 + 40 * column, 123 + 32 * row); }
RECT Right(int row, int column) { return At(column ? 332 : 291, 123 + 26 * row, 35, 25); }

// The bitmaps of the mode keys give the starting selection, Degrees and base 10, and the latter
// has to agree with the base that OnInitDialog sets. MappedKey, SelectMode and EnableForBase use
// these ids as plain numbers, so renumbering a row means changing them too.
const KeyRow kKeys[48] = {
    {2200, L"", Action::Degrees, "", At(40, 93, 0, 0), kModeKeySelected},
    {2201, L"", Action::Radians, "", At(90, 93, 0, 0), kModeKey},
    {2202, L"", Action::Base, "\x02", At(150, 93, 0, 0), kModeKey},
    {2203, L"", Action::Base, "\x08", At(200, 93, 0, 0), kModeKey},
    {2204, L"", Action::Base, "\x0A", At(250, 93, 0, 0), kModeKeySelected},
    {2205, L"", Action::Base, "\x10", At(300, 93, 0, 0), kModeKey},
    {2210, L"OFF", Action::Off, "", Left(0, 0), kSideKeys},
    {2211, L"ON", Action::On, "", Left(0, 1), kSideKeys},
    {2212, L"M+", Action::MemoryAdd, "", Left(1, 0), kSideKeys},
    {2213, L"M", Action::Offer, "M", Left(1, 1), kSideKeys},
    {2214, L"\u03C0", Action::Offer, "Pi", Left(2, 0), kSideKeys},
    {2215, L"e", Action::Offer, "e", Left(2, 1), kSideKeys},
    {2216, L"Abs", Action::Offer, "Abs(", Left(3, 0), kSideKeys},
    {2217, L"Ans", Action::Offer, "Ans", Left(3, 1), kSideKeys},
    {2218, L"(", Action::Offer, "(", Left(4, 0), kSideKeys},
    {2219, L")", Action::Offer, ")", Left(4, 1), kSideKeys},
    {2220, L"AC", Action::ClearExpression, "", Left(5, 0), kSideKeys},
    {2221, L"Del", Action::Delete, "", Left(5, 1), kSideKeys},
    {2230, L"+", Action::Offer, "+", Middle(0, 0), kMiddleKeys},
    {2231, L"-", Action::Offer, "-", Middle(0, 1), kMiddleKeys},
    {2232, L"\u00D7", Action::Offer, "*", Middle(0, 2), kMiddleKeys},
    {2233, L"\u00F7", Action::Offer, "/", Middle(0, 3), kMiddleKeys},
    {2234, L"7", Action::Offer, "7", Middle(1, 0), kMiddleKeys},
    {2235, L"8", Action::Offer, "8", Middle(1, 1), kMiddleKeys},
    {2236, L"9", Action::Offer, "9", Middle(1, 2), kMiddleKeys},
    {2237, L"\u2227", Action::Offer, "^", Middle(1, 3), kMiddleKeys},
    {2238, L"4", Action::Offer, "4", Middle(2, 0), kMiddleKeys},
    {2239, L"5", Action::Offer, "5", Middle(2, 1), kMiddleKeys},
    {2240, L"6", Action::Offer, "6", Middle(2, 2), kMiddleKeys},
    {2241, L"%", Action::Offer, "%", Middle(2, 3), kMiddleKeys},
    {2242, L"1", Action::Offer, "1", At(125, 219), kMiddleKeys},
    {2243, L"2", Action::Offer, "2", At(165, 219), kMiddleKeys},
    {2244, L"3", Action::Offer, "3", At(205, 219), kMiddleKeys},
    {2245, L".", Action::Offer, ".", At(206, 250), kMiddleKeys},
    {2247, L"=", Action::Evaluate, "", At(245, 218, 35, 60), kEqualsKey},
    {2246, L"0", Action::Offer, "0", At(125, 249, 70, 30), kZeroKey},
    {2250, L"F", Action::Offer, "F", Right(0, 0), kSideKeys},
    {2251, L"E", Action::Offer, "E", Right(0, 1), kSideKeys},
    {2252, L"D", Action::Offer, "D", Right(1, 0), kSideKeys},
    {2253, L"C", Action::Offer, "C", Right(1, 1), kSideKeys},
    {2254, L"B", Action::Offer, "B", Right(2, 0), kSideKeys},
    {2255, L"A", Action::Offer, "A", Right(2, 1), kSideKeys},
    {2256, L"ln", Action::Offer, "ln(", Right(3, 0), kSideKeys},
    {2257, L"lg", Action::Offer, "lg(", Right(3, 1), kSideKeys},
    {2258, L"sin", Action::Offer, "sin(", Right(4, 0), kSideKeys},
    {2259, L"cos", Action::Offer, "cos(", Right(4, 1), kSideKeys},
    {2260, L"tan", Action::Offer, "tan(", Right(5, 0), kSideKeys},
    {2261, L"cot", Action::Offer, "cot(", Right(5, 1), kSideKeys},
};

// The mode keys and the texts beside them.
constexpr struct {
    UINT id;
    // A lookup key for GetText, not the text to show. It is looked up at each layout and each
    // paint, so a change of language needs no change to this table.
    const wchar_t* key;
} kModeLabels[] = {{2200, L"Angle"},  {2201, L"Radian"}, {2202, L"Binary"},
                   {2203, L"Octonary"}, {2204, L"Denary"}, {2205, L"Hexadecimal"}};

constexpr int kModeTextGap = 2;  // between a mode key and its text

const KeyRow* FindKey(UINT id) {
    for (const KeyRow& k : kKeys)
        if (k.id == id) return &k;
    return nullptr;
}

// SelectMode passes kMagenta itself when it swaps mode bitmaps, which matches what this returns
// for both of them.
COLORREF KeyColour(unsigned bitmap) {
    return bitmap == kSideKeys || bitmap == kMiddleKeys ? kPadColour : kMagenta;
}

// The zeroed structure together with the limit of LF_FACESIZE - 1 keeps the face name terminated
// even if it is cut short. A width of 0 lets the system pick one that suits the height.
LOGFONTW Font(int height, int width, const wchar_t* face) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = 400;
    font.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The text an expression shows: the operators as a person writes them.
std::wstring Shown(const std::string& text) {
    // Only the display changes; the engine's own text keeps the plain operators, so "2*3" stays as
    // it is there and appears as 2×3. Other characters are widened one by one, which suits ASCII
    // text.
    std::wstring out;
    for (char c : text) {
        switch (c) {
            case '*': out += L'\u00D7'; break;
            case '/': out += L'\u00F7'; break;
            case '^': out += L'\u2227'; break;
            default: out += wchar_t(c);
        }
    }
    return out;
}

// Keys held with Ctrl or Alt are the board's shortcuts (Ctrl+N a new page), never calculator keys.
bool IsShortcut() { return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0; }

bool IsDigitKey(UINT vk, UINT low, UINT high) {
    // The virtual key codes of the main-row digits equal their characters, and the number pad runs
    // in the same order from VK_NUMPAD0. With '2' and '7' the second range is therefore VK_NUMPAD0
    // + 2 to VK_NUMPAD0 + 7.
    return (vk >= low && vk <= high) || (vk >= VK_NUMPAD0 + (low - '0') && vk <= VK_NUMPAD0 + (high - '0'));
}

// Stage 1: the keys the expression field lets through in a filter mode.
bool PassesFilter(UINT vk, int mode) {
    if (vk == VK_BACK || vk == VK_RETURN || vk == VK_SHIFT) return true;
    if (IsDigitKey(vk, '0', '1')) return true;
    // These are the same nine letters that kMapped in MappedKey lists. A letter added there but
    // not here is dropped before it can be mapped.
    for (UINT letter : {'A', 'C', 'E', 'G', 'N', 'O', 'P', 'S', 'T'})
        if (vk == letter) return true;
    if (vk == VK_MULTIPLY || vk == VK_ADD || vk == VK_SUBTRACT || vk == VK_DECIMAL || vk == VK_DIVIDE) return true;
    if (IsDigitKey(vk, '2', '7')) return mode != CCalcEdit::FILTER_BINARY;
    if (IsDigitKey(vk, '8', '9'))
        return mode == CCalcEdit::FILTER_DECIMAL || mode == CCalcEdit::FILTER_HEXADECIMAL;
    return false;
}

// Stage 2: the key a keyboard key stands for, or 0.
UINT MappedKey(UINT vk) {
    // Indexed by digit value, so entry 0 is the id of the "0" button and entry 7 that of "7".
    static constexpr UINT kDigitKeys[10] = {2246, 2242, 2243, 2244, 2238, 2239, 2240, 2234, 2235, 2236};
    if (vk == VK_RETURN) return 2247;
    // The main-row 0 and 9 are left out on purpose, since with Shift they stand for parentheses;
    // they return 0 here and OnFieldKey decides. On the number pad all ten digits map directly.
    if (vk >= '1' && vk <= '8') return kDigitKeys[vk - '0'];
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return kDigitKeys[vk - VK_NUMPAD0];
    static constexpr struct {
        UINT vk, key;
    } kMapped[] = {{'A', 2216},         {'C', 2259},    {'E', 2215},         {'G', 2257},        {'N', 2256},
                   {'O', 2261},         {'P', 2214},    {'S', 2258},         {'T', 2260},        {VK_MULTIPLY, 2232},
                   {VK_ADD, 2230},      {VK_SUBTRACT, 2231}, {VK_DECIMAL, 2245}, {VK_DIVIDE, 2233}};
    for (const auto& m : kMapped)
        if (m.vk == vk) return m.key;
    return 0;
}

}  // namespace

// Returns a reference to the one shared pointer, so callers can set it as well as read it. It is
// null until someone assigns it, and nothing here deletes the window it points to.
CCalculatorDlg*& CalculatorWindow() {
    static CCalculatorDlg* window = nullptr;
    return window;
}

// ---- the lines ----

void CCalcLine::SetLine(const std::wstring& text) {
    // Refresh passes all three texts after a key press, and this test saves repainting the lines
    // that did not change. Before the window exists the text is just stored for the first paint.
    if (text == text_) return;
    text_ = text;
    if (m_hWnd) Invalidate(FALSE);
}

void CCalcLine::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT r;
    GetClientRect(&r);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    if (field_ || format_ == DT_RIGHT) FillRect(dc, &r, white);
    // The brush can go at once because FillRect takes it as an argument and it is never selected
    // into the device context.
    DeleteObject(white);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text_.c_str(), int(text_.size()), &r, format_ | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
    ::EndPaint(m_hWnd, &ps);
}

void CCalcLine::OnKeyDown(UINT vk, UINT, UINT) {
    // Only the expression line forwards keys. Key presses that PreTranslateMessage has already
    // caught do not need this route; both lead to the same handler.
    if (field_) owner_->OnFieldKey(vk);
}

// ---- the window ----

CCalculatorDlg::CCalculatorDlg() {
    DialogTemplate tmpl;
    tmpl.style = WS_POPUP;
    tmpl.exStyle = WS_EX_TOOLWINDOW;
    tmpl.rect = RECT{0, 0, kWidth, kHeight};
    osui::RegisterDialogTemplate(kTemplate, tmpl);
    // The callback gets the object back as a bare pointer, so the registration must not outlive
    // the object; the destructor removes it under the same pointer.
    ListenForLanguage(this, [](void* self) { static_cast<CCalculatorDlg*>(self)->ReloadTexts(); });
}

CCalculatorDlg::~CCalculatorDlg() {
    // Listening stops first so that no language change can call into a half-destroyed dialog. The
    // window goes before the fonts because the lines and the mode texts are drawn with those
    // handles.
    StopListeningForLanguage(this);
    if (m_hWnd) DestroyWindow();
    for (HFONT f : {fieldFont_, labelFont_, keyFont_})
        if (f) DeleteObject(f);
}

BOOL CCalculatorDlg::Create() {
    if (!CDialog::Create(kTemplate, nullptr)) return FALSE;
    ShowWindow(SW_SHOW);
    FocusExpression();
    return TRUE;
}

CAnimateButton* CCalculatorDlg::Key(UINT id) {
    // Returns null for an unknown id, and also for a known one whose button MakeKeys has not made
    // yet.
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (kKeys[i].id == id) return keys_[i].get();
    return nullptr;
}

BOOL CCalculatorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    RECT window;
    GetWindowRect(&window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    // The system owns the region after this call, so it must not be deleted here. In a window of
    // 400 by 300 the visible part runs from (27, 7) to (379, 284), with rounded corners.
    SetWindowRgn(m_hWnd, CreateRoundRectRgn(27, 7, width - 21, height - 16, 19, 19), FALSE);
    background_ = LoadPicture(kBackgroundPicture);
    const LOGFONTW field = Font(18, 0, L"Arial"), label = Font(14, 6, L"宋体"), key = Font(16, 0, L"宋体");
    fieldFont_ = CreateFontIndirectW(&field);
    labelFont_ = CreateFontIndirectW(&label);
    keyFont_ = CreateFontIndirectW(&key);
    memory_ = std::make_unique<CCalcLine>(this, false, DT_LEFT);
    expression_ = std::make_unique<CCalcLine>(this, true, DT_RIGHT);
    result_ = std::make_unique<CCalcLine>(this, false, DT_RIGHT);
    memory_->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{40, 10, 140, 30}, this, kMemoryLine);
    expression_->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{38, 35, 362, 55}, this, kExpressionField);
    result_->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{38, 55, 362, 75}, this, kResultLine);
    for (CCalcLine* line : {memory_.get(), expression_.get(), result_.get()}) line->font = fieldFont_;
    // The keys must exist before LayOutModeKeys, which measures their windows, and before
    // EnableForBase, which uses Key's result without a null test.
    MakeKeys();
    LayOutModeKeys();
    engine_.SetBase(10);
    EnableForBase(10);
    // SWP_NOSIZE makes the two zeros ignored. On a screen 1080 high, a window 300 high is placed
    // at y = 540 - 150 = 390, which centres it vertically.
    SetWindowPos(HWND_TOPMOST, 200, GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2, 0, 0, SWP_NOSIZE);
    Refresh();
    expression_->SetFocus();
    return TRUE;
}

void CCalculatorDlg::MakeKeys() {
    const LOGFONTW font = Font(16, 0, L"宋体");
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        const KeyRow& row = kKeys[i];
        auto key = std::make_unique<CAnimateButton>();
        const RECT& p = row.place;
        key->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{p.left, p.top, p.left + p.right, p.top + p.bottom},
                    this, row.id);
        key->SetBitmap(LibraryBitmap(row.bitmap), KeyColour(row.bitmap));
        key->SetLabel(row.label, 1, 5, 37, font, RGB(0, 0, 0), RGB(0, 75, 151));
        if (p.right > 0) key->MoveWindow(p.left, p.top, p.right, p.bottom, FALSE);
        keys_[i] = std::move(key);
    }
}

// Spreads the six mode keys, each with its text, evenly between the edges of the fields. It runs
// again after a language change because the texts then have other widths.
void CCalculatorDlg::LayOutModeKeys() {
    constexpr int kRowLeft = 38, kRowRight = 362;  // the fields' edges
    HDC dc = ::GetDC(m_hWnd);
    // Measuring must use the font OnPaint draws with, or the gaps would not fit the texts.
    HGDIOBJ old = SelectObject(dc, labelFont_);
    std::vector<std::pair<CAnimateButton*, int>> row;  // each key and the width of it with its text
    int used = 0;
    for (const auto& mode : kModeLabels) {
        CAnimateButton* key = Key(mode.id);
        if (!key) continue;
        RECT r;
        key->GetWindowRect(&r);
        const std::wstring text = GetText(mode.key);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
        row.emplace_back(key, int(r.right - r.left) + kModeTextGap + int(extent.cx));
        used += row.back().second;
    }
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    if (row.empty()) return;
    // If keys and texts take 264 of the 324 pixels, the gap is 60 / 6 = 10 and the row starts at
    // 38 + 5 = 43, leaving half a gap at each end. The gap stays at 4 even when the texts leave
    // less room than that.
    const int gap = std::max(4, (kRowRight - kRowLeft - used) / int(row.size()));
    int x = kRowLeft + gap / 2;
    for (const auto& [key, width] : row) {
        RECT r;
        key->GetWindowRect(&r);
        // Turns screen coordinates into client ones, treating the RECT as two points; MoveWindow
        // on a child expects client coordinates of the parent.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        key->MoveWindow(x, r.top, r.right - r.left, r.bottom - r.top, FALSE);
        x += width + gap;
    }
}

void CCalculatorDlg::SelectMode(UINT chosen) {
    // Ids up to 2201 form the angle group and 2202 to 2205 the base group. Each behaves like a set
    // of radio buttons, so choosing 2203 redraws the four base keys and leaves Degrees and Radians
    // as they are.
    const bool angle = chosen <= 2201;
    for (UINT id = angle ? 2200 : 2202; id <= (angle ? 2201u : 2205u); ++id)
        if (CAnimateButton* key = Key(id)) {
            key->SetBitmap(LibraryBitmap(id == chosen ? kModeKeySelected : kModeKey), kMagenta);
            key->Invalidate(FALSE);
        }
}

// Base 2 leaves only 0 and 1 enabled, base 8 adds 2 to 7, base 10 adds 8 and 9, and base 16 adds A
// to F. This governs the buttons only; typed keys are checked by PassesFilter against the edit
// object's filterMode.
void CCalculatorDlg::EnableForBase(int base) {
    for (UINT id = 2250; id <= 2255; ++id) Key(id)->EnableWindow(base == 16);
    for (UINT id : {2243u, 2244u, 2238u, 2239u, 2240u, 2234u}) Key(id)->EnableWindow(base != 2);  // 2-7
    for (UINT id : {2235u, 2236u}) Key(id)->EnableWindow(base == 10 || base == 16);                 // 8, 9
}

void CCalculatorDlg::Refresh() {
    expression_->SetLine(Shown(engine_.Edit().Text()));
    result_->SetLine(engine_.ResultLine());
    memory_->SetLine(engine_.MemoryLine());
}

void CCalculatorDlg::PressKey(UINT id) {
    const KeyRow* row = FindKey(id);
    if (!row) return;
    // Clicking a button can take the focus away, and typing works only while the expression line
    // has it.
    FocusExpression();
    CCalcEdit& edit = engine_.Edit();
    switch (row->action) {
        case Action::Offer: edit.OfferName(row->offers); break;
        case Action::Evaluate: engine_.Evaluate(); break;
        // Returns at once, since the window is now hidden and the engine has not changed.
        case Action::Off: return SwitchOff();
        case Action::On: engine_.ClearAll(); break;
        case Action::MemoryAdd: engine_.MemoryAdd(); break;
        case Action::ClearExpression: engine_.ClearExpression(); break;
        case Action::Delete: edit.DeleteToken(); break;
        case Action::Degrees:
        case Action::Radians:
            engine_.SetDegrees(row->action == Action::Degrees);
            SelectMode(id);
            break;
        case Action::Base:
            SelectMode(id);
            // The base is stored as a raw byte, so "\x08" arrives here as the integer 8.
            engine_.SetBase(row->offers[0]);
            EnableForBase(row->offers[0]);
            break;
    }
    Refresh();
}

void CCalculatorDlg::OnFieldKey(UINT vk) {
    if (IsShortcut()) {
        // Sent, not posted: the board reads Ctrl and Alt while the key is still down.
        if (HWND host = osui::GetHostWindow(); host && IsWindow(host)) ::SendMessage(host, WM_KEYDOWN, vk, 1);
        return;
    }
    // The filter comes before the mapping because PressKey does not look at whether a button is
    // enabled. In binary mode a typed 5 stops here instead of reaching the button's action.
    if (!PassesFilter(vk, engine_.Edit().filterMode)) return;
    if (const UINT key = MappedKey(vk)) return PressKey(key);
    // The top bit of the returned SHORT means the key is down, hence the test for a negative
    // value.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    char typed = 0;
    if (vk == '0') typed = shift ? ')' : '0';
    if (vk == '9') typed = shift ? '(' : '9';
    // Backspace goes to AppendChar as a control character, whereas the Del button calls
    // DeleteToken.
    if (vk == VK_BACK) typed = '\b';
    if (typed && engine_.Edit().AppendChar(typed)) Refresh();
}

BOOL CCalculatorDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && expression_ && msg->hwnd == expression_->m_hWnd) {
        OnFieldKey(UINT(msg->wParam));
        // TRUE marks the message as handled, so that the same key press is not processed a second
        // time by OnKeyDown.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CCalculatorDlg::SwitchOff() {
    PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_CLOSED, TOOL_CALCULATOR);
    PostToHost(WM_HOST_COMMAND, HOST_CMD_CALCULATOR_CLOSE, 0);
    ShowWindow(SW_HIDE);
}

void CCalculatorDlg::FocusExpression() {
    if (expression_ && expression_->m_hWnd) expression_->SetFocus();
}

void CCalculatorDlg::ReloadTexts() {
    // A language change can arrive while no window exists, when the lines, keys and fonts used
    // below have not been made.
    if (!m_hWnd) return;
    LayOutModeKeys();
    engine_.Evaluate();
    Refresh();
    Invalidate(FALSE);
}

BOOL CCalculatorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && FindKey(LOWORD(wParam))) {
        PressKey(LOWORD(wParam));
        return TRUE;
    }
    // Both ids are swallowed here so that the base class does not act on them; the OFF key is the
    // calculator's own way to go away.
    if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) return TRUE;  // Escape and Enter do nothing
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCalculatorDlg::OnEraseBkgnd(HDC dc) {
    // Without the picture the base class erases the background, so the dialog still works.
    if (!background_) return CDialog::OnEraseBkgnd(dc);
    osui::gfx::Graphics g(dc);
    g.DrawImage(background_.get(), 0, 0, int(background_->GetWidth()), int(background_->GetHeight()));
    return TRUE;
}

void CCalculatorDlg::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    HGDIOBJ old = SelectObject(dc, labelFont_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 20, 0));
    for (const auto& mode : kModeLabels) {
        CAnimateButton* key = Key(mode.id);
        if (!key) continue;
        RECT r;
        key->GetWindowRect(&r);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        const std::wstring text = GetText(mode.key);
        // These texts belong to the dialog's own surface, not to the buttons, so they are placed
        // from each button's current position. That keeps them beside the keys wherever
        // LayOutModeKeys has put them.
        TextOutW(dc, r.right + kModeTextGap, r.top - 1, text.c_str(), int(text.size()));
    }
    SelectObject(dc, old);
    ::EndPaint(m_hWnd, &ps);
    // Each paint also brings the focus back to the expression line if it has gone elsewhere, so
    // other controls in this dialog cannot count on keeping it.
    if (expression_ && ::GetFocus() != expression_->m_hWnd) expression_->SetFocus();
}

void CCalculatorDlg::OnLButtonDown(UINT flags, POINT pt) {
    lastClick_ = pt;
    // The popup style has no title bar, so a press with y from 1 to 39 is passed on as a press on
    // a caption and the system does the dragging. That message carries screen coordinates, hence
    // the conversion.
    if (pt.y > 0 && pt.y < 40) {
        POINT screen = pt;
        ClientToScreen(&screen);
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
        return;
    }
    CDialog::OnLButtonDown(flags, pt);
}

LRESULT CCalculatorDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Both notices report the position of the cursor, not of the window. The messages still go on
    // to the base class, so moving itself works as usual.
    if (msg == WM_MOVING) {
        POINT cursor;
        GetCursorPos(&cursor);
        RaiseToolMoved(cursor);
    } else if (msg == WM_NCLBUTTONUP) {
        POINT cursor;
        GetCursorPos(&cursor);
        RaiseToolReleased(TOOL_RELEASED_CALCULATOR, cursor);
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
