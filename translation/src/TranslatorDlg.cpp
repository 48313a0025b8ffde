/*
 * Draws a translucent popup and fills it with the outcome of a word lookup. The constructor
 * registers the dialog template, which Create needs, and OnInitDialog then makes the device
 * contexts, pictures, fonts and buttons. Lookup asks the dictionary first and the translation
 * service second, blocking the calling thread, and passes each state to SetTexts. The two static
 * controls merely store the texts; OnEraseBkgnd paints them over the background picture. m_word
 * keeps the bare word apart from the displayed line, and the voice buttons read it.
 */
#include "TranslatorDlg.h"

#include <algorithm>
#include <memory>

#include "artbank/PicturePack.h"
#include "artbank/TextRes.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/Image.h"
#include "osui/Screens.h"
#include "speechkit/VoiceSpeak.h"

namespace {

// Template places are in dialog units of "MS Shell Dlg" 8 points: 3/2 pixel across, 8/5 down.
RECT FromDialogUnits(int x, int y, int w, int h) { return RECT{x * 3 / 2, y * 8 / 5, (x + w) * 3 / 2, (y + h) * 8 / 5}; }

// Opened at the first call and kept for the process. A failed open is remembered as well, so the
// callers have to handle null.
const artbank::PicturePack* Pack() {
    static const std::unique_ptr<artbank::PicturePack> pack =
        artbank::PicturePack::Open(os::ProgramFolder() + "/translator.pack");
    return pack.get();
}

// A premultiplied bitmap of the library's PNG picture, or null.
HBITMAP LoadPicture(UINT id, SIZE* size = nullptr) {
    const artbank::PicturePack* pack = Pack();
    const auto bytes = pack ? pack->Find(id, "PNG") : std::nullopt;
    CImage image;
    if (!bytes || image.LoadFromMemory(bytes->data(), bytes->size()) != 0) return nullptr;
    if (size) *size = SIZE{image.GetWidth(), image.GetHeight()};
    // AlphaBlend with AC_SRC_ALPHA expects colours already multiplied by their alpha.
    widgetry::Premultiply(image);
    // Detach passes ownership of the bitmap to the caller; otherwise the image's destructor would
    // delete it.
    return image.Detach();
}

void* NoRelease(void*) { return nullptr; }
void* Reload(void* window) {
    static_cast<CTranslatorDlg*>(window)->ReloadTexts();
    return nullptr;
}

// Fields not set here, such as the character set, come from the system font. A positive height is
// the cell height, and width 0 lets the font mapper choose one to match.
HFONT MakeFont(int height, int weight) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(font), &font);
    font.lfHeight = height;
    font.lfWidth = 0;
    font.lfWeight = weight;
    std::wcsncpy(font.lfFaceName, L"微软雅黑", LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOOLWINDOW;
        t.rect = FromDialogUnits(0, 0, 309, 186);
        // Both controls lack WS_VISIBLE, so they stay hidden and only give a place and a text to
        // draw. Edges are scaled and then rounded down: units (13, 22, 155, 25) become left 19,
        // top 35, right 252, bottom 75.
        t.controls = {
            {L"STATIC", L"Static", CTranslatorDlg::kWordLine, WS_CHILD, FromDialogUnits(13, 22, 155, 25)},
            {L"STATIC", L"result", CTranslatorDlg::kMeaning, WS_CHILD, FromDialogUnits(13, 66, 282, 103)},
        };
        osui::RegisterDialogTemplate(CTranslatorDlg::IDD, t);
        return true;
    }();
    (void)registered;
}

}  // namespace

CTranslatorDlg::CTranslatorDlg() {
    RegisterTemplate();
    ReloadTexts();
}

CTranslatorDlg::~CTranslatorDlg() {
    if (m_background) DeleteObject(m_background);
    if (m_wordFont) DeleteObject(m_wordFont);
    if (m_meaningFont) DeleteObject(m_meaningFont);
}

// Refreshes the stored strings only; a message already on screen stays until the next SetTexts.
void CTranslatorDlg::ReloadTexts() {
    GetText(&m_loading, L"OnlineTranslateLoading", eLanguageMain);
    GetText(&m_fail, L"OnlineTranslateFail", eLanguageMain);
    GetText(&m_notSetUp, L"OnlineTranslateNotSetUp", eLanguageMain);
}

// Needs m_screenDc and m_memDc, which it copies into the button, so OnInitDialog creates them
// first. The button is 83 by 30 pixels.
void CTranslatorDlg::MakeButton(CPngButton& button, int id, UINT picture, int x) {
    const RECT r{x, 40, x + 83, 70};
    button.Create(L"", 0x5000000B, r, this, id);
    const HBITMAP face = LoadPicture(picture);
    for (HBITMAP& slot : button.m_hBmp) slot = face;  // one picture for all four states
    button.m_nPosX = r.left;
    button.m_nPosY = r.top;
    button.m_hDestDC = m_screenDc;
    button.m_hMemDC = m_memDc;
    button.ShowWindow(SW_SHOW);
}

BOOL CTranslatorDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // The notification holds a bare pointer to this window, so OnDestroy has to remove it.
    AddTextNotify(&NoRelease, &Reload, this);
    m_listening = true;
    ReloadTexts();  // the language may have changed while no window listened
    m_screenDc = GetDC(m_hWnd);
    m_memDc = CreateCompatibleDC(m_screenDc);
    ModifyStyleEx(0, WS_EX_LAYERED);
    // Requires the WS_EX_LAYERED style set just before. Pixels of exactly RGB(97, 97, 97) vanish,
    // and the rest is drawn at 200 of 255 opacity.
    SetLayeredWindowAttributes(m_hWnd, RGB(97, 97, 97), 200, LWA_COLORKEY | LWA_ALPHA);
    m_background = LoadPicture(9002, &m_backgroundSize);
    if (m_background) SetWindowPos(nullptr, 0, 0, m_backgroundSize.cx, m_backgroundSize.cy, SWP_NOMOVE | SWP_NOZORDER);
    m_wordFont = MakeFont(30, FW_BOLD);
    m_meaningFont = MakeFont(18, FW_NORMAL);
    // SetTexts repaints at once, so the background and both fonts have to exist by now.
    SetTexts(L"", L"");
    MakeButton(m_male, kMaleButton, 10000, 265);
    MakeButton(m_female, kFemaleButton, 10001, 355);
    return TRUE;
}

void CTranslatorDlg::OnDestroy() {
    if (m_listening) DelTextNotify(this);
    m_listening = false;
    if (m_memDc) DeleteDC(m_memDc);
    // ReleaseDC needs the window handle, so it runs before the base class finishes the
    // destruction.
    if (m_screenDc) ReleaseDC(m_hWnd, m_screenDc);
    m_memDc = m_screenDc = nullptr;
    CDialogEx::OnDestroy();
}

void CTranslatorDlg::PlaceBeside(const RECT& rect) {
    RECT own{};
    GetWindowRect(&own);
    const int w = own.right - own.left, h = own.bottom - own.top;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // A selection centred in the right half gets the window on its left, any other gets it 50
    // pixels to its right. On a screen 1920 wide, a selection from 100 to 300 has its centre at
    // 200, so the window starts at 350.
    int left = rect.left + (rect.right - rect.left) / 2 > sw / 2 ? rect.left - w : rect.right + 50;
    int top = rect.top;
    // The outer max wins if the window is larger than the screen: its left or top edge then sits
    // at 0.
    left = std::max(0, std::min(std::max(left, 0), sw - w));
    top = std::max(0, std::min(std::max(top, 0), sh - h));
    SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTranslatorDlg::SetTexts(const std::wstring& wordLine, const std::wstring& meaning) {
    ::SetWindowTextW(::GetDlgItem(m_hWnd, kWordLine), wordLine.c_str());
    ::SetWindowTextW(::GetDlgItem(m_hWnd, kMeaning), meaning.c_str());
    // The hidden controls do not paint themselves, so the whole window is erased and redrawn.
    // RDW_UPDATENOW does it before returning, which puts the loading text on screen before Lookup
    // blocks.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

std::wstring CTranslatorDlg::WordLine() const {
    const CWnd* item = GetDlgItem(kWordLine);
    return item ? item->GetWindowText() : std::wstring();
}

std::wstring CTranslatorDlg::Meaning() const {
    const CWnd* item = GetDlgItem(kMeaning);
    return item ? item->GetWindowText() : std::wstring();
}

void CTranslatorDlg::Clear() {
    m_word.clear();
    SetTexts(L"", L"");
}

void CTranslatorDlg::Lookup(const char* text) {
    std::wstring word = os::FromCp936(text ? text : "");
    if (word.size() > 259) word.resize(259);
    m_word = word;
    SetTexts(word, m_loading);  // on screen while the requests block

    // Read afresh for each lookup, so a changed settings file takes effect without a restart.
    const TranslatorSettings settings = LoadTranslatorSettings();
    if (!settings.DictionarySet() && !settings.TranslationSet()) {
        SetTexts(word, m_notSetUp);
        return;
    }
    TranslateResult result;
    {
        ICIBATranslator dictionary(settings);
        // The answer is not needed: if no request went out, the reply is empty and GetResult
        // returns 0. The same holds for the translation below, so setting up one service is
        // enough.
        dictionary.Query(text);
        if (dictionary.GetResult(result)) {
            // With kind 2, "go" and two transcriptions give "go[gəʊ][ɡoʊ]".
            std::wstring line = word;
            for (const std::wstring& ph : result.phonetics) {
                line += L"[" + ph + L"]";
                if (result.kind == 1) break;  // inflected words show their first transcription only
            }
            SetTexts(line, result.meaning);
            return;
        }
    }
    BaiduTranslator translation(settings);
    translation.Query(text);
    if (translation.GetResult(result)) {
        SetTexts(word, result.meaning);
        return;
    }
    SetTexts(word, m_fail);
}

void CTranslatorDlg::DrawText(HDC dc, int id, HFONT font, COLORREF colour, UINT format) {
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item) return;
    RECT r{};
    ::GetWindowRect(item, &r);
    POINT origin{r.left, r.top};
    ::ScreenToClient(m_hWnd, &origin);
    // The control's place is known in screen pixels, while the device context draws in client
    // coordinates, hence the shift by the converted corner.
    RECT place{origin.x, origin.y, origin.x + (r.right - r.left), origin.y + (r.bottom - r.top)};
    const std::wstring text = CWnd::FromHandle(item) ? CWnd::FromHandle(item)->GetWindowText() : std::wstring();
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    ::DrawTextW(dc, text.c_str(), int(text.size()), &place, format);
    SelectObject(dc, old);
}

BOOL CTranslatorDlg::OnEraseBkgnd(HDC dc) {
    if (m_background) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, m_background);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, 0, 0, m_backgroundSize.cx, m_backgroundSize.cy, memory, 0, 0, m_backgroundSize.cx,
                   m_backgroundSize.cy, blend);
        // The bitmap must leave the memory context before that is deleted, because m_background is
        // used again at the next erase.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    // DT_NOPREFIX keeps an "&" in the text from being taken as an underline mark.
    DrawText(dc, kWordLine, m_wordFont, RGB(0, 0, 0), DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    DrawText(dc, kMeaning, m_meaningFont, RGB(88, 88, 88), DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    // The picture has just been painted over the buttons' area, so they must redraw. The handle
    // test matters for repaints that come before OnInitDialog has made them.
    for (CPngButton* b : {&m_male, &m_female})
        if (b->m_hWnd) b->Invalidate(FALSE);
    return TRUE;
}

// Any point of the window counts as its title bar, so it can be dragged anywhere. The buttons are
// child windows with their own hit test and stay clickable.
LRESULT CTranslatorDlg::OnNcHitTest(POINT) { return HTCAPTION; }

LRESULT CTranslatorDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The message carries the button's control id in lParam; the second argument of Speak picks
    // the voice, 0 for female and 1 for male.
    if (msg == WM_BUTTON_CLICKED) {
        // The buttons read the bare word, never its transcriptions.
        if (lParam == kFemaleButton) CVoiceSpeak::GetInstance()->Speak(m_word.c_str(), 0);
        if (lParam == kMaleButton) CVoiceSpeak::GetInstance()->Speak(m_word.c_str(), 1);
        return 0;
    }
    return CDialogEx::WindowProc(msg, wParam, lParam);
}
