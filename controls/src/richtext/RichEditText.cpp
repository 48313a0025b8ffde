/*
 * Runs the in-place text editor: one shared editing object owns a rich edit control with a dashed
 * frame and a resize grip, and places a font panel next to it. CreateRichEditEx makes the control
 * and, on first need, the panel; DestroyControl deletes the control but just hides the panel. Text
 * enters through SetSVG, which parses a fragment into a document for the control, and leaves
 * through GetSVG, which hands document, RTF and line lengths to the fragment writer. Both switch
 * selection events off while they work. The frame lives in a margin that the control's window
 * procedure cuts from its client area.
 */
#include "widgetry/RichEditText.h"

#include <algorithm>

#include "artbank/PicRes.h"
#include "oscore/Text.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "widgetry/RichTextFragment.h"

using namespace osui::rich;

namespace {

constexpr UINT kEditId = 41804;
constexpr int kFrameMargin = 25;
constexpr int kGripPicture = 30754;
constexpr DWORD kEditEvents = ENM_KEYEVENTS | ENM_MOUSEEVENTS | ENM_REQUESTRESIZE | ENM_SELCHANGE;

// A function-local static is built on first use, so a maker can be set at any point of start-up.
// It is empty until then, and CreateRichEditEx goes without a panel.
CRichEditText::PanelMaker& Maker() {
    static CRichEditText::PanelMaker maker;
    return maker;
}

// True just for the all-zero rectangle, which here means not yet recorded. A rectangle without
// area such as 10, 10, 10, 10 does not count as empty.
bool IsEmpty(const RECT& r) {
    return !r.left && !r.top && !r.right && !r.bottom;
}

CharFormat DefaultFormat(const CRichEditCtrl& edit) {
    CHARFORMAT2W record;
    edit.GetDefaultCharFormat(record);
    return ApplyCharFormat(CharFormat{}, record);
}

// Bold and underline together give 1 + 4 = 5.
int StyleBits(const CharFormat& f) {
    return (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0);
}

}  // namespace

// ---- the window ----

BOOL CRichEditCtrlEx::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd != m_hWnd) return FALSE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
        ReplaceSel(L"    ", TRUE);  // four spaces, undoable
        return TRUE;
    }
    // A tab that arrives as a character is swallowed as well, so it can't add to the four spaces.
    return msg->message == WM_CHAR && msg->wParam == L'\t';
}

// Each record holds the start, the last index and the length, with the carriage return counted in.
// "ab\r\ncd" loses its line feed and gives {0, 2, 3} and {3, 4, 2}. A text that ends in a carriage
// return gets no empty paragraph after it, and an empty text gets none at all.
void CRichEditCtrlEx::RebuildParagraphs() {
    m_text = GetWindowText();
    std::erase(m_text, L'\n');
    m_paragraphs.clear();
    int start = 0;
    const int length = int(m_text.size());
    for (int p = 0; p < length; ++p)
        if (m_text[size_t(p)] == L'\r') {
            m_paragraphs.push_back({start, p, p - start + 1});
            start = p + 1;
        }
    if (start < length) m_paragraphs.push_back({start, length - 1, length - start});
}

// Draws on the window DC because the right and bottom lines and the grip lie outside the client
// area. With a window of 225 by 125 and a margin of 25, the frame is 200 by 100 and the grip fills
// the corner from there.
void CRichEditCtrlEx::PaintFrame() {
    RECT window;
    GetWindowRect(&window);
    const int w = window.right - window.left, h = window.bottom - window.top, m = m_nFrameMargin;
    HDC dc = GetWindowDC(m_hWnd);
    if (!dc) return;
    HPEN pen = CreatePen(PS_DASH, 1, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, w - m, 0);
    LineTo(dc, w - m, h - m);
    LineTo(dc, 0, h - m);
    LineTo(dc, 0, 0);
    // The pen has to leave the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
    if (m_bGripEnabled) {
        osui::gfx::Image* grip = nullptr;
        if (ImageFromIDResource(kGripPicture, L"PNG", grip) && grip) {
            osui::gfx::Graphics g(dc);
            g.DrawImage(grip, w - m, h - m, 25, 25);
        }
        delete grip;
        // Recorded even if the picture failed to load, so the corner can still be dragged.
        m_rcGrip = RECT{w - m, h - m, w, h};
    }
    ReleaseDC(m_hWnd, dc);
}

LRESULT CRichEditCtrlEx::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_MOUSEWHEEL:
            if (LOWORD(wParam) == MK_CONTROL) return 0;  // neither scrolls nor zooms
            break;
        case WM_SIZE: {
            const LRESULT r = CRichEditCtrl::WindowProc(msg, wParam, lParam);
            // Read after the base class has handled the size. The rectangle is converted from
            // screen to parent client coordinates, the same ones CreateRichEditEx gets, so
            // GetEditRect can return either.
            GetWindowRect(&m_rcEdit);
            MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&m_rcEdit), 2);
            return r;
        }
        case WM_NCCALCSIZE: {
            // In both forms of this message lParam starts with the proposed window rectangle.
            // Shrinking it before the base class sees it keeps the margin free for the frame and
            // the grip.
            auto* proposed = reinterpret_cast<RECT*>(lParam);
            proposed->right -= m_nFrameMargin;
            proposed->bottom -= m_nFrameMargin;
            break;
        }
        case WM_PAINT: {
            // The client area is painted opaque here, so the frame's top and left lines go over it again.
            const LRESULT r = CRichEditCtrl::WindowProc(msg, wParam, lParam);
            if (m_bPaintFrame) PaintFrame();
            return r;
        }
        // The base class is passed over, so no standard border is drawn.
        case WM_NCPAINT:
            if (m_bPaintFrame) PaintFrame();
            return 0;
        case WM_NCHITTEST: {
            RECT w;
            GetWindowRect(&w);
            const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
            // Screen coordinates throughout. The grip rectangle serves for its size alone; until
            // PaintFrame has recorded it, an unset one of size zero matches no point. Answering
            // HTBOTTOMRIGHT leaves the dragging to Windows.
            const int gw = m_rcGrip.right - m_rcGrip.left, gh = m_rcGrip.bottom - m_rcGrip.top;
            if (m_bGripEnabled && w.bottom - gh < y && y < w.bottom && w.right - gw < x && x < w.right)
                return HTBOTTOMRIGHT;
            break;
        }
        default:
            break;
    }
    return CRichEditCtrl::WindowProc(msg, wParam, lParam);
}

// ---- the editing object ----

CRichEditText* CRichEditText::m_instance = nullptr;

CRichEditText* CRichEditText::GetRichEditInst() {
    if (!m_instance) m_instance = new CRichEditText;
    return m_instance;
}

void CRichEditText::DeleteRichEditInst() {
    if (!m_instance) return;
    delete m_instance;
    m_instance = nullptr;
}

CRichEditText::~CRichEditText() {
    DestroyControl();
}

// Matters just until the panel exists: CreateRichEditEx calls the maker once and keeps what it
// gets.
void CRichEditText::SetFontPanelMaker(PanelMaker maker) {
    Maker() = std::move(maker);
}

// Drops the pointer without destroying anything, so it belongs before the first control is made.
long CRichEditText::Init() {
    m_pRichEdit = nullptr;
    return 0;
}

// The window goes before the object, because its last messages still run through the object's
// WindowProc. A second call finds no control and does no harm.
void CRichEditText::DestroyControl() {
    if (m_pRichEdit) {
        m_pRichEdit->DestroyWindow();
        delete m_pRichEdit;
        m_pRichEdit = nullptr;
    }
    // The panel stays for the process, hidden until the next edit.
    if (m_pFontPanel && m_pFontPanel->GetPanelWindow()) ShowWindow(m_pFontPanel->GetPanelWindow(), SW_HIDE);
}

void CRichEditText::Release() {
    m_zoom = {1, 1};
    m_angle = 0;
    m_translate = {0, 0};
    DestroyControl();
}

// The rectangle is in the parent's client coordinates, and the room above is judged in them,
// before the conversion. With text from 100 to 160 and a panel 140 high, y would be -40, so the
// panel goes to 160.
void CRichEditText::PlaceFontPanel(const RECT& rect, CWnd* parent) {
    HWND panel = m_pFontPanel ? m_pFontPanel->GetPanelWindow() : nullptr;
    if (!panel) return;
    RECT client;
    GetClientRect(panel, &client);
    POINT at{rect.left, rect.top - client.bottom};
    if (at.y < 0) at.y = rect.bottom;  // no room above the text: below it
    // The panel is a top-level window: the parent's client point goes to the screen.
    if (parent && parent->m_hWnd) ClientToScreen(parent->m_hWnd, &at);
    ::SetWindowPos(panel, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE);
    ShowWindow(panel, SW_SHOW);
}

// The result is 0 whether or not the window was made; after a failure GetRichEditCtrl returns
// null.
long CRichEditText::CreateRichEditEx(unsigned long style, RECT rect, CWnd* parent) {
    DestroyControl();  // a control the caller did not release would be left behind
    m_pRichEdit = new CRichEditCtrlEx;
    if (!m_pRichEdit->Create(DWORD(style), rect, parent, kEditId)) {
        delete m_pRichEdit;
        m_pRichEdit = nullptr;
        return 0;
    }
    m_pRichEdit->ModifyStyleEx(0, WS_EX_TRANSPARENT);
    if (!m_pFontPanel && Maker()) m_pFontPanel = Maker()(parent);
    PlaceFontPanel(rect, parent);
    if (m_pFontPanel && m_pFontPanel->HasFrontDialog()) m_pFontPanel->BindEdit(m_pRichEdit);
    m_rcCreate = rect;
    // Keeps the selection visible while the font panel has the focus.
    m_pRichEdit->HideSelection(FALSE, TRUE);
    m_pRichEdit->SetEventMask(m_pRichEdit->GetEventMask() | kEditEvents);
    m_pRichEdit->m_bPaintFrame = true;
    m_pRichEdit->m_nFrameMargin = kFrameMargin;
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which is where the margin set above
    // takes effect.
    m_pRichEdit->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    return 0;
}

CRichEditCtrl* CRichEditText::GetRichEditCtrl() {
    return m_pRichEdit;
}

void CRichEditText::Show(int show) {
    if (m_pRichEdit) m_pRichEdit->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CRichEditText::SetFocus() {
    if (m_pRichEdit) m_pRichEdit->SetFocus();
}

void CRichEditText::OnUpdate() {}  // the control keeps no dialog data to exchange

void CRichEditText::Clear() {
    if (m_pRichEdit) m_pRichEdit->SendMessage(WM_CLEAR);
}

void CRichEditText::RedrawWindow() {
    if (m_pRichEdit)
        ::RedrawWindow(m_pRichEdit->m_hWnd, nullptr, nullptr,
                       RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CRichEditText::GetEditRect(RECT& rect) const {
    rect = m_pRichEdit && !IsEmpty(m_pRichEdit->m_rcEdit) ? m_pRichEdit->m_rcEdit : m_rcCreate;
}

void CRichEditText::SetTransForm(osui::gfx::SizeF translation, osui::gfx::SizeF zoom, float angle) {
    m_translate = translation;
    m_zoom = zoom;
    m_angle = angle;
}

std::wstring CRichEditText::GetRTF() {
    if (!m_pRichEdit) return {};
    std::string bytes;
    // The control calls back once per chunk, and each is appended whole. EDITSTREAM takes a plain
    // function pointer, so the string travels as the cookie instead of a capture.
    EDITSTREAM stream{reinterpret_cast<uintptr_t>(&bytes), 0,
                      [](uintptr_t cookie, BYTE* buffer, LONG cb, LONG* written) -> DWORD {
                          reinterpret_cast<std::string*>(cookie)->append(
                              reinterpret_cast<const char*>(buffer), size_t(cb));
                          *written = cb;
                          return 0;
                      }};
    m_pRichEdit->StreamOut(SF_RTF, stream);
    return os::FromCp936(bytes);  // the system's ANSI code page
}

std::wstring CRichEditText::GetSVG() {
    if (!m_pRichEdit || m_pRichEdit->GetWindowText().empty()) return {};
    CRichEditCtrlEx& edit = *m_pRichEdit;
    // The writer walks the text; the panel is not to follow it.
    edit.HideSelection(TRUE, FALSE);
    edit.SetEventMask(edit.GetEventMask() & ~ENM_SELCHANGE);
    edit.RebuildParagraphs();
    widgetry::FragmentSource source;
    source.document = RichEditDocument(edit.m_hWnd);
    source.defaults = DefaultFormat(edit);
    source.rtf = os::ToUtf8(GetRTF());  // 7-bit
    // The floor of 0 keeps a negative answer from turning into a huge size_t.
    source.lineLength = [&edit](size_t pos) { return size_t(std::max(0, edit.LineLength(int(pos)))); };
    return widgetry::WriteTextFragment(source);
}

void CRichEditText::StartInColour(COLORREF colour) {
    CRichEditCtrl* edit = GetRichEditCtrl();
    if (!edit) return;
    CHARFORMAT2W format;
    edit->GetDefaultCharFormat(format);
    format.dwMask |= CFM_COLOR;
    // While the automatic colour is on, the control ignores crTextColor.
    format.dwEffects &= ~CFE_AUTOCOLOR;
    format.crTextColor = colour;
    edit->SetDefaultCharFormat(format);
}

void CRichEditText::SetSVG(const std::wstring& fragment) {
    if (!m_pRichEdit || fragment.empty()) return;
    Document doc;
    // Parsed before the control is touched, so a fragment that can't be read leaves the old text
    // in place.
    if (!widgetry::ReadTextFragment(fragment, doc)) return;
    CRichEditCtrlEx& edit = *m_pRichEdit;
    edit.HideSelection(TRUE, FALSE);
    edit.SetEventMask(edit.GetEventMask() & ~ENM_SELCHANGE);
    SetRichEditDocument(edit.m_hWnd, std::move(doc));
    edit.HideSelection(FALSE, FALSE);
    edit.SetSel(-1, -1);
    // The panel shows the format the caret now types with.
    if (m_pFontPanel) {
        CHARFORMAT2W at;
        edit.GetSelectionCharFormat(at);
        const CharFormat f = ApplyCharFormat(CharFormat{}, at);
        // Sent by hand because selection events are still off. Twips are twentieths of a point:
        // 240 becomes 12.
        m_pFontPanel->SetFormat(f.twips / 20, f.face, f.colour, StyleBits(f), false);
    }
    edit.SetEventMask(edit.GetEventMask() | ENM_SELCHANGE);
}

// The control asks for a client height, so the margin that WM_NCCALCSIZE takes away is added, plus
// 8 pixels: 60 becomes 25 + 60 + 8 = 93 with the usual margin. The width is kept.
void CRichEditText::EnRequestresizeRichedit(NMHDR* notice, LRESULT* result) {
    if (result) *result = 0;
    if (!m_pRichEdit || !notice) return;
    const RECT& wanted = reinterpret_cast<REQRESIZE*>(notice)->rc;
    RECT window;
    m_pRichEdit->GetWindowRect(&window);
    const int height = m_pRichEdit->m_nFrameMargin + (wanted.bottom - wanted.top) + 8;
    m_pRichEdit->SetWindowPos(HWND_TOP, 0, 0, window.right - window.left, height, SWP_NOMOVE);
}
