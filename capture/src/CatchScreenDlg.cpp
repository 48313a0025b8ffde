// The capture window: the frozen screen, the selection, the drawing tools, text, undo and saving.
#include "snapframe/CatchScreenDlg.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "CaptureFiles.h"
#include "LibraryPictures.h"
#include "TrueColorToolBar.h"
#include "oscore/Text.h"
#include "osui/Input.h"
#include "osui/Screens.h"

namespace {

// The bar is always placed at this fixed size; FollowSelection also uses the height to decide
// whether it fits below the selection.
constexpr int kToolbarWidth = 110;
constexpr int kToolbarHeight = 46;
// The second parameter of the space posted by Enter right after a font was chosen: it only measures.
// (Characters the layer delivers carry 1, the repeat count, so the marker must differ from it.)
constexpr LPARAM kMeasureOnly = 0x4D45;

// `out` is written even when the answer is false. Rectangles that only share an edge do not
// overlap.
bool Overlap(const RECT& a, const RECT& b, RECT& out) {
    out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Orders the corners, so a drag in any direction gives left <= right and top <= bottom: (50,40)
// and (10,90) give {10,40,50,90}.
RECT Spanned(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The bitmap stays selected in `dc` and the caller owns both; FreeBitmap releases them. It is made
// from the screen's DC because a new memory DC holds a monochrome bitmap, and a bitmap compatible
// with that would be monochrome too.
HBITMAP NewScreenBitmap(HDC& dc, int w, int h) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    SelectObject(dc, bitmap);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Fills `dc` from the screen; false when the screen cannot be read.
bool CopyScreen(HDC dc, int w, int h) {
    HDC screen = GetDC(nullptr);
    const bool ok = BitBlt(dc, 0, 0, w, h, screen, 0, 0, SRCCOPY) != FALSE;
    ReleaseDC(nullptr, screen);
    return ok;
}

// White over a rectangle (a plain fill: faster than the raster operation for large areas).
void FillWhite(HDC dc, int x, int y, int w, int h) {
    const RECT r{x, y, x + w, y + h};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// The DC goes first, since a bitmap cannot be deleted while it is selected into one. Clearing both
// handles makes a second call harmless.
void FreeBitmap(HDC& dc, HBITMAP& bitmap) {
    if (dc) DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
    dc = nullptr;
    bitmap = nullptr;
}

}  // namespace

std::wstring CaptureTooltip(UINT id) {
    static const std::map<UINT, std::wstring> tips = {
        {ID_CAPTURE_RECTANGLE, L"添加矩形"}, {ID_CAPTURE_ELLIPSE, L"添加椭圆"}, {ID_CAPTURE_ARROW, L"添加箭头"},
        {ID_CAPTURE_BRUSH, L"刷子"},         {ID_CAPTURE_TEXT, L"添加文字"},    {ID_CAPTURE_UNUSED, L"未实现"},
        {ID_CAPTURE_UNDO, L"撤销操作"},      {ID_CAPTURE_SAVE, L"保存"},        {ID_CAPTURE_SAVE_AS, L"另存为"},
        {ID_CAPTURE_CANCEL, L"取消截图"},    {ID_CAPTURE_FINISH, L"完成截图"},  {ID_CAPTURE_RESIZE_TIP, L"改变选取大小"},
    };
    const auto it = tips.find(id);
    return it == tips.end() ? std::wstring() : it->second;
}

CCatchScreenDlg::CCatchScreenDlg() : CDialog(IDD, nullptr) {
    m_cxScreen = GetSystemMetrics(SM_CXSCREEN);
    m_cyScreen = GetSystemMetrics(SM_CYSCREEN);
    m_rectTracker.m_nStyle = CMyTracker::dottedLine | CMyTracker::resizeOutside | CMyTracker::handlesOnLine;
    m_rectTracker.SetResizeCursor(4006, 4005, 4004, 4003, 4002);
    m_rectTracker.SetRectColor(RGB(10, 100, 130));
    // Negative coordinates keep the rectangle off the screen until the first press sets a real
    // one.
    m_rectTracker.m_rect = RECT{-1, -2, -3, -4};
    m_work = NewScreenBitmap(m_workDc, m_cxScreen, m_cyScreen);
    // The picture is taken here, before the window exists, so the window cannot appear in it. A
    // constructor returns nothing, so a failed read is kept in m_grabbed for the caller.
    m_grabbed = CopyScreen(m_workDc, m_cxScreen, m_cyScreen);
    m_cursor = snapframe::LibraryCursor(4008, IDC_CROSS);
}

CCatchScreenDlg::~CCatchScreenDlg() {
    // Each undo entry owns its bitmap, so entries that were never popped are freed here.
    for (Snapshot& s : m_undo) DeleteObject(s.pixels);
    FreeBitmap(m_workDc, m_work);
    FreeBitmap(m_snapDc, m_snap);
    FreeBitmap(m_cleanDc, m_clean);
    if (m_font) DeleteObject(m_font);
    DestroyCaret();
}

BOOL CCatchScreenDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tool = TOOL_SELECT;
    m_penColour = RGB(255, 0, 0);
    m_bTextMode = false;
    m_bFirstChar = true;
    m_snap = NewScreenBitmap(m_snapDc, m_cxScreen, m_cyScreen);
    FillWhite(m_snapDc, 0, 0, m_cxScreen, m_cyScreen);
    m_clean = NewScreenBitmap(m_cleanDc, m_cxScreen, m_cyScreen);
    // This read has to come before SetWindowPos, which lays the window over the whole screen;
    // after that the screen would show the window itself.
    CopyScreen(m_cleanDc, m_cxScreen, m_cyScreen);
    m_rectTracker.m_bAllowTrack = TRUE;
    SetWindowPos(HWND_TOPMOST, 0, 0, m_cxScreen, m_cyScreen, SWP_SHOWWINDOW);
    return TRUE;
}

// Null until the first button release, which creates the toolbar.
HWND CCatchScreenDlg::ToolbarWindow() const { return m_toolbar ? m_toolbar->m_hWnd : nullptr; }

COLORREF CCatchScreenDlg::WorkPixel(int x, int y) const { return GetPixel(m_workDc, x, y); }

// ---- painting ----

BOOL CCatchScreenDlg::OnEraseBkgnd(HDC dc) {
    // All drawing of the window happens in this handler. The clip box narrows the work to the area
    // being repainted, and the full screen is only the starting value.
    RECT box{0, 0, m_cxScreen, m_cyScreen};
    GetClipBox(dc, &box);
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (w <= 0 || h <= 0) return TRUE;
    BitBlt(dc, box.left, box.top, w, h, m_workDc, box.left, box.top, SRCCOPY);
    RECT outer, lines;
    m_rectTracker.GetTrueRect(&outer);
    if (!m_bHasSelection || !Overlap(outer, box, lines)) return TRUE;
    // Under the tracker: white, its lines on it, then AND with the frozen picture, so white keeps the
    // picture and the lines show. Elsewhere the frame is white, so the picture shows as it is.
    const int lw = lines.right - lines.left, lh = lines.bottom - lines.top;
    HDC frame = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, lw, lh);
    HGDIOBJ old = SelectObject(frame, bitmap);
    // Shifts the origin so that the small bitmap can be drawn on in window coordinates: with
    // lines.left at 300, x = 300 lands in its column 0. It is set back below because the final
    // copy reads the bitmap from (0,0).
    SetViewportOrgEx(frame, -lines.left, -lines.top, nullptr);
    FillWhite(frame, lines.left, lines.top, lw, lh);
    m_rectTracker.Draw(frame);
    BitBlt(frame, lines.left, lines.top, lw, lh, m_workDc, lines.left, lines.top, SRCAND);
    SetViewportOrgEx(frame, 0, 0, nullptr);
    BitBlt(dc, lines.left, lines.top, lw, lh, frame, 0, 0, SRCCOPY);
    SelectObject(frame, old);
    DeleteObject(bitmap);
    DeleteDC(frame);
    return TRUE;
}

// BeginPaint sends the erase message, and OnEraseBkgnd does the drawing. The begin and end pair is
// still needed to validate the area, or paint messages would keep coming.
void CCatchScreenDlg::OnPaint() {
    PAINTSTRUCT ps{};
    BeginPaint(m_hWnd, &ps);
    EndPaint(m_hWnd, &ps);
}

// Invalidates only where the tracker is now. Code that changes the rectangle must therefore call
// this before the change as well as after it, as OnMouseMove does, or the old lines stay on the
// window. The erase flag must be TRUE because the drawing is done in the erase handler.
void CCatchScreenDlg::RepaintSelection() {
    RECT outer;
    m_rectTracker.GetTrueRect(&outer);
    ::InvalidateRect(m_hWnd, &outer, TRUE);
}

// ---- the pointer ----

void CCatchScreenDlg::CopyWorkToSnapshot() { BitBlt(m_snapDc, 0, 0, m_cxScreen, m_cyScreen, m_workDc, 0, 0, SRCCOPY); }

void CCatchScreenDlg::OnLButtonDown(UINT, POINT pt) {
    const int hit = m_rectTracker.HitTest(pt);
    const bool inSelection = m_bHasSelection && Inside(Selection(), pt);
    // A press inside the selection may begin a shape. The flag is set for the select tool too, and
    // OnLButtonUp clears it again.
    if (inSelection) {
        m_start = m_end = pt;
        m_bDrawing = true;
        CopyWorkToSnapshot();
    }
    // Codes from 0 up cover the handles and the middle; hitNothing is -1.
    if (hit >= 0) {
        m_bFollow = true;
        m_nHitCode = hit;
        // A drawing tool draws inside the selection; only selecting moves or resizes it there.
        if (m_bHasSelection && (m_tool == TOOL_SELECT || !inSelection)) {
            m_rectTracker.Track(m_hWnd, pt, TRUE);
            RepaintSelection();
        }
    } else if (!m_bHasSelection) {
        // A click without a move leaves a 40 by 40 selection: a press at (100,100) gives
        // {100,100,140,140}. With the select tool, the next move replaces it with the dragged
        // rectangle.
        m_rectTracker.m_rect = RECT{pt.x, pt.y, pt.x + 40, pt.y + 40};
        m_start = pt;
        m_bHasSelection = m_bDraggingNew = m_bFollow = true;
        RepaintSelection();
    }
    // Every press ends with a fresh snapshot, because the drag preview and CommitDrag both start
    // again from the picture as it was at the press.
    CopyWorkToSnapshot();
}

void CCatchScreenDlg::PlaceToolbar(int x, int y) {
    if (!m_toolbar) return;
    m_toolbar->SetWindowPos(nullptr, x, y, kToolbarWidth, kToolbarHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
}

// The caller must have checked that the toolbar exists. On a screen 1080 high, a tracker bottom of
// 1050 gives 1096, which is too low, so the bar goes above the selection; a bottom of 600 puts it
// at 606. Sideways it is roughly centred: edges 200 and 600 with a bar 110 wide give 300 - 55 +
// 100 + 5 = 350.
void CCatchScreenDlg::FollowSelection() {
    RECT r, bar;
    m_rectTracker.GetTrueRect(&r);
    m_toolbar->GetWindowRect(&bar);
    const int width = bar.right - bar.left;
    const int y = r.bottom + kToolbarHeight > m_cyScreen ? r.top - kToolbarHeight : r.bottom + 6;
    PlaceToolbar(r.right / 2 - width / 2 + r.left / 2 + 5, y);
}

void CCatchScreenDlg::ShowCursorFor(UINT hitTestArea) {
    // The window's own cursor is used when there is no selection, while a new one is being dragged
    // out, and where the tracker claims no zone.
    if (!(m_bHasSelection && !m_bDraggingNew && m_rectTracker.SetCursor(m_hWnd, hitTestArea))) ::SetCursor(m_cursor);
}

void CCatchScreenDlg::OnMouseMove(UINT, POINT pt) {
    ShowCursorFor(HTCLIENT);  // the layer sets no cursor of its own on moves
    // Invalidates the old place of the tracker before the code below changes the rectangle.
    RepaintSelection();
    if (m_bFollow && m_toolbar) {
        RECT r;
        m_rectTracker.GetTrueRect(&r);
        if (r.left <= 0 || r.right > m_cxScreen - 1) {
            Default();
            return;
        }
        FollowSelection();
    }
    if (m_bDraggingNew && m_tool == TOOL_SELECT) {
        // The rectangle may be inverted here: a press at (100,100) dragged to (60,80) gives
        // {104,104,60,80}. Selection() puts the edges in order for those who read it.
        m_rectTracker.m_rect = RECT{m_start.x + 4, m_start.y + 4, pt.x, pt.y};
        const RECT sel = Selection();
        // The inner std::max keeps the upper bound from falling below the lower one when the
        // selection has no width or height, which std::clamp does not allow.
        m_end = POINT{std::clamp(pt.x, sel.left, std::max(sel.left, sel.right - 1)),
                      std::clamp(pt.y, sel.top, std::max(sel.top, sel.bottom - 1))};
        RepaintSelection();
    }
    if (m_bDrawing && m_tool != TOOL_SELECT) {
        m_end = pt;
        RECT span = Spanned(m_start, m_end);
        // The handler draws from m_start and m_end, so m_end must be set before the send.
        // SendMessage returns only after the handler has run, so the pointer to the local `span`
        // stays valid.
        if (m_tool != TOOL_TEXT) ::SendMessage(m_hWnd, WM_CAPTURE_DRAW_FEEDBACK, reinterpret_cast<WPARAM>(&span), 0);
    }
    Default();
}

void CCatchScreenDlg::CreateToolbar() {
    m_toolbar = std::make_unique<CTrueColorToolBar>();
    if (!m_toolbar->CreateBar(m_hWnd)) {
        // Dropping the failed object leaves m_toolbar null, so the next button release tries
        // again.
        m_toolbar.reset();
        return;
    }
    m_toolbar->LoadTrueColorToolBar(CTrueColorToolBar::kButtonWidth, 4017);
    RECT r;
    m_rectTracker.GetTrueRect(&r);
    PlaceToolbar(r.right / 2 + r.left / 2 - 40, r.bottom + 6);
    const RECT sel = Selection();
    m_start = m_end = POINT{sel.left, sel.top};
}

void CCatchScreenDlg::OnLButtonUp(UINT, POINT pt) {
    m_bDraggingNew = false;
    m_bFollow = false;
    m_nHitCode = -1;
    Invalidate();
    // With the select tool the press drew nothing, so the flag is dropped without a commit.
    if (m_tool == TOOL_SELECT) m_bDrawing = false;
    if (!m_toolbar) CreateToolbar();
    if (m_tool != TOOL_SELECT) {
        m_end = pt;
        // Set only by a press inside the selection, so a release after a press elsewhere adds no
        // shape and no undo entry.
        if (m_bDrawing) {
            m_bDrawing = false;
            CommitDrag();
        }
    }
    Default();
}

void CCatchScreenDlg::OnLButtonDblClk(UINT, POINT pt) {
    // Goes through the finish command, so a double click in the middle does exactly what the
    // toolbar's finish does.
    if (m_rectTracker.HitTest(pt) == CMyTracker::hitMiddle) ::SendMessage(m_hWnd, WM_COMMAND, ID_CAPTURE_FINISH, 0);
}

// ---- shapes ----

void CCatchScreenDlg::DrawShape(HDC dc, int penWidth) {
    HPEN pen = CreatePen(PS_SOLID, penWidth, m_penColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The empty brush leaves the picture visible inside rectangles and ellipses.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const RECT r = Spanned(m_start, m_end);
    switch (m_tool) {
        case TOOL_RECTANGLE:
        case TOOL_BRUSH:
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
            break;
        case TOOL_ELLIPSE:
            Ellipse(dc, r.left, r.top, r.right, r.bottom);
            break;
        case TOOL_ARROW: {
            MoveToEx(dc, m_start.x, m_start.y, nullptr);
            LineTo(dc, m_end.x, m_end.y);
            // An arrow without length has no direction, so it gets no head.
            if (m_start.x == m_end.x && m_start.y == m_end.y) break;
            constexpr double kPi = 3.1415926;
            // The angle from the tip back to the start; the two head strokes, 10 pixels long, lie
            // 30 degrees to either side of it. An arrow from (0,50) to (100,50) has its strokes
            // end at (91,55) and (91,45).
            const double back = std::atan2(double(m_start.y - m_end.y), double(m_start.x - m_end.x));
            for (double side : {-kPi / 6, kPi / 6}) {
                MoveToEx(dc, m_end.x, m_end.y, nullptr);
                LineTo(dc, m_end.x + int(std::lround(10 * std::cos(back + side))),
                       m_end.y + int(std::lround(10 * std::sin(back + side))));
            }
            break;
        }
        default:
            break;
    }
    // The old objects go back first, since the pen cannot be deleted while it is selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void CCatchScreenDlg::OnDrawFeedback() {
    // Restoring the snapshot wipes the preview of the previous move; without it every position of
    // the drag would stay in the picture. The brush shows a thin frame of the area it will wipe.
    BitBlt(m_workDc, 0, 0, m_cxScreen, m_cyScreen, m_snapDc, 0, 0, SRCCOPY);
    DrawShape(m_workDc, m_tool == TOOL_BRUSH ? 1 : 3);
    RepaintSelection();
}

void CCatchScreenDlg::CommitDrag() {
    if (m_tool == TOOL_TEXT) return;
    // The picture before the drag is the snapshot.
    BitBlt(m_workDc, 0, 0, m_cxScreen, m_cyScreen, m_snapDc, 0, 0, SRCCOPY);
    // Must stand between the restore and the drawing: earlier it would save the preview, later the
    // finished shape, and undo would bring that back.
    PushUndo();
    if (m_tool == TOOL_BRUSH) {
        const RECT r = Spanned(m_start, m_end);
        // The brush paints nothing of its own but copies the untouched screen back over the
        // dragged area.
        BitBlt(m_workDc, r.left, r.top, r.right - r.left, r.bottom - r.top, m_cleanDc, r.left, r.top, SRCCOPY);
    } else {
        DrawShape(m_workDc, 3);
    }
    RepaintSelection();
}

// ---- undo ----

void CCatchScreenDlg::PushUndo() {
    // Saves only the selected part, together with its place, so PopUndo puts it back where it came
    // from even if the selection has moved since.
    const RECT area = Selection();
    const int w = std::max<int>(1, area.right - area.left), h = std::max<int>(1, area.bottom - area.top);
    HDC dc = CreateCompatibleDC(m_workDc);
    HBITMAP pixels = CreateCompatibleBitmap(m_workDc, w, h);
    HGDIOBJ old = SelectObject(dc, pixels);
    BitBlt(dc, 0, 0, w, h, m_workDc, area.left, area.top, SRCCOPY);
    // Deselecting lets the DC go while the bitmap lives on in the undo entry.
    SelectObject(dc, old);
    DeleteDC(dc);
    m_undo.push_back(Snapshot{area, pixels});
}

bool CCatchScreenDlg::PopUndo() {
    if (m_undo.empty()) return false;
    // A copy rather than a reference, because pop_back destroys the element. From here on this
    // function owns the bitmap and deletes it after copying it back.
    const Snapshot s = m_undo.back();
    m_undo.pop_back();
    HDC dc = CreateCompatibleDC(m_workDc);
    HGDIOBJ old = SelectObject(dc, s.pixels);
    BitBlt(m_workDc, s.area.left, s.area.top, s.area.right - s.area.left, s.area.bottom - s.area.top, dc, 0, 0,
           SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(s.pixels);
    return true;
}

void CCatchScreenDlg::Undo() {
    EndText();
    if (PopUndo()) RepaintSelection();
}

// ---- text ----

void CCatchScreenDlg::PlaceCaret() { SetCaretPos(m_textPos.x, m_textPos.y); }

void CCatchScreenDlg::EndText() {
    // The guard lets callers use this freely, whether or not text is being typed.
    if (!m_bTextMode) return;
    m_bTextMode = false;
    HideCaret(m_hWnd);
    DestroyCaret();
}

void CCatchScreenDlg::ChooseFont() {
    LOGFONTW font{};
    if (!osui::ShowFontDialog(m_hWnd, font)) return;
    // The old font can be deleted because each use of it puts the DC's previous font back
    // afterwards.
    if (m_font) DeleteObject(m_font);
    m_font = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(m_workDc, m_font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_workDc, &metrics);
    SelectObject(m_workDc, old);
    const RECT sel = Selection();
    // Text starts at the left edge of the selection, 20 pixels below its top.
    m_textPos = m_lineStart = POINT{sel.left, sel.top + 20};
    m_lineHeight = metrics.tmHeight;
    CreateCaret(m_hWnd, nullptr, metrics.tmAveCharWidth, metrics.tmHeight);
    PlaceCaret();
    ShowCaret(m_hWnd);
    m_tool = TOOL_TEXT;
    m_bTextMode = true;
    m_bFirstChar = true;
    // Makes the next Enter post a measuring space first; see PreTranslateMessage.
    m_bFontChosen = true;
}

void CCatchScreenDlg::OnCharacter(wchar_t ch, LPARAM marker) {
    if (!m_bTextMode) return;
    // Only the size of a space is stored: nothing is drawn, and neither the undo list nor the
    // first-character flag changes.
    if (marker == kMeasureOnly) {
        HGDIOBJ old = SelectObject(m_workDc, m_font);
        GetTextExtentPoint32W(m_workDc, L" ", 1, &m_lastChar);
        SelectObject(m_workDc, old);
        return;
    }
    // The first key after a font is chosen saves the picture before any of this text.
    // TypeCharacter adds an entry per character, so typing "ab" leaves three entries.
    if (m_bFirstChar) {
        ::SendMessage(m_hWnd, WM_CAPTURE_TEXT_BEGIN, 0, 0);
        m_bFirstChar = false;
    }
    const RECT sel = Selection();
    if (ch == L'\b') {
        Backspace();
    } else if (ch == L'\r') {
        m_textPos.x = sel.left;
        // Moves down only if a whole further line fits. With a line height of 16 and y = 120, a
        // selection bottom of 152 allows y = 136, while 150 keeps the caret on its line and only
        // returns it to the left edge.
        if (m_textPos.y + 2 * m_lineHeight <= sel.bottom) m_textPos.y += m_lineHeight;
        m_lineStart = m_textPos;
        PlaceCaret();
    } else {
        TypeCharacter(ch);
    }
    RepaintSelection();
}

void CCatchScreenDlg::TypeCharacter(wchar_t ch) {
    const RECT sel = Selection();
    HGDIOBJ old = SelectObject(m_workDc, m_font);
    SIZE size{};
    GetTextExtentPoint32W(m_workDc, &ch, 1, &size);
    SelectObject(m_workDc, old);
    // A character that would cross the right edge starts the next line instead, so the width is
    // measured before anything is saved or drawn.
    if (m_textPos.x + size.cx > sel.right) {
        m_textPos = POINT{sel.left, m_textPos.y + m_lineHeight};
        m_lineStart = m_textPos;
    }
    // The position and the picture are saved after the wrap and before the drawing, so Backspace
    // finds the spot where this character stands and the picture without it.
    m_charPositions.push_back(m_textPos);
    PushUndo();
    // The character goes black on a white layer, which is ANDed into the picture.
    HDC layer = CreateCompatibleDC(m_workDc);
    // A character can measure zero wide, and the bitmap needs at least one pixel each way.
    HBITMAP bitmap = CreateCompatibleBitmap(m_workDc, std::max<int>(1, size.cx), std::max<int>(1, size.cy));
    HGDIOBJ oldBitmap = SelectObject(layer, bitmap);
    FillWhite(layer, 0, 0, size.cx, size.cy);
    HGDIOBJ oldFont = SelectObject(layer, m_font);
    SetBkMode(layer, TRANSPARENT);
    SetTextColor(layer, RGB(0, 0, 0));
    TextOutW(layer, 0, 0, &ch, 1);
    BitBlt(m_workDc, m_textPos.x, m_textPos.y, size.cx, size.cy, layer, 0, 0, SRCAND);
    SelectObject(layer, oldFont);
    SelectObject(layer, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(layer);
    m_textPos.x += size.cx;
    m_lastChar = size;
    PlaceCaret();
    m_typed += ch;
}

void CCatchScreenDlg::Backspace() {
    // Takes back one undo entry, one position and one typed character together: after "ab" the
    // picture loses the b, the caret stands where it was and m_typed is "a". With nothing to undo,
    // the caret just returns to the start of the line.
    if (!PopUndo()) {
        m_textPos = m_lineStart;
        PlaceCaret();
        return;
    }
    if (!m_charPositions.empty()) {
        m_textPos = m_charPositions.back();
        m_charPositions.pop_back();
    }
    if (!m_typed.empty()) m_typed.pop_back();
    PlaceCaret();
}

// ---- commands ----

void CCatchScreenDlg::ChooseColourTool(CaptureTool tool) {
    const auto colour = osui::ShowColorDialog(m_hWnd, m_penColour);
    // Cancelling the colour dialog changes nothing: the old tool and colour stay, and so does text
    // input.
    if (!colour) return;
    EndText();
    m_penColour = *colour;
    m_tool = tool;
}

void CCatchScreenDlg::FinishWith(const std::string& path, bool hideToolbar) {
    if (hideToolbar && m_toolbar) m_toolbar->ShowWindow(SW_HIDE);
    EndText();
    // m_work holds the annotations but not the selection's lines and handles, which OnEraseBkgnd
    // draws only on the window. Having no selection counts as a failed write, and the window
    // closes either way, with IDCANCEL on failure.
    m_written = m_bHasSelection && snapframe::WritePicturePart(m_work, Selection(), path);
    EndDialog(m_written ? IDOK : IDCANCEL);
}

void CCatchScreenDlg::SaveAs() {
    osui::FileDialogRequest request;
    request.save = true;
    request.filter = L"*.BMP|*.BMP|*.JPG|*.jpg|*.PNG|*.png";
    request.defaultExtension = L"jpg";
    const auto path = osui::ShowFileDialog(m_hWnd, request);
    // Cancelling the file dialog returns to the capture with everything kept.
    if (!path) return;
    // The extension of the chosen name decides the picture format in WritePicturePart.
    FinishWith(os::ToUtf8(*path), false);
}

BOOL CCatchScreenDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only the low word is the command id; the high word tells where the command came from.
    switch (LOWORD(wParam)) {
        case ID_CAPTURE_RECTANGLE: ChooseColourTool(TOOL_RECTANGLE); return TRUE;
        case ID_CAPTURE_ELLIPSE: ChooseColourTool(TOOL_ELLIPSE); return TRUE;
        case ID_CAPTURE_ARROW: ChooseColourTool(TOOL_ARROW); return TRUE;
        // Needs no colour dialog, since it restores pixels instead of painting.
        case ID_CAPTURE_BRUSH:
            EndText();
            m_tool = TOOL_BRUSH;
            return TRUE;
        case ID_CAPTURE_TEXT: ChooseFont(); return TRUE;
        case ID_CAPTURE_UNUSED: return TRUE;
        case ID_CAPTURE_UNDO: Undo(); return TRUE;
        case ID_CAPTURE_SAVE: FinishWith(snapframe::SavedBitmapFile(), false); return TRUE;
        case ID_CAPTURE_SAVE_AS: SaveAs(); return TRUE;
        case ID_CAPTURE_CANCEL:
            // The cancel button ends the capture without a picture: the export answers false.
            if (m_toolbar) m_toolbar->ShowWindow(SW_HIDE);
            m_written = false;
            EndDialog(IDCANCEL);
            return TRUE;
        case ID_CAPTURE_FINISH: FinishWith(snapframe::CaptureFile(), true); return TRUE;
        case IDOK: return TRUE;  // Enter never ends the capture
        default: return CDialog::OnCommand(wParam, lParam);
    }
}

// Empty so that the base class cannot close the window on OK; FinishWith calls EndDialog itself.
void CCatchScreenDlg::OnOK() {}

void CCatchScreenDlg::DropSelection() {
    // Takes the rectangle off the screen again. The annotations and the undo list are kept, and
    // the next press can start a new selection.
    m_rectTracker.m_rect = RECT{-1, -1, -1, -1};
    m_bHasSelection = false;
    Invalidate();
}

void CCatchScreenDlg::OnCancel() {
    // Cancelling works in two steps: the first drops the selection, and the next, with none left,
    // ends the capture.
    if (m_bHasSelection) {
        DropSelection();
        return;
    }
    EndDialog(IDCANCEL);
}

BOOL CCatchScreenDlg::PreTranslateMessage(MSG* msg) {
    // Enter is taken before the dialog handles it as its OK key, and the text code gets it as a
    // posted carriage return instead.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (m_bFontChosen) {
            // Posted messages keep their order, so the measuring space arrives before the carriage
            // return. Clearing the flag limits it to the first Enter after a font was chosen.
            PostMessage(WM_CHAR, L' ', kMeasureOnly);
            m_bFontChosen = false;
        }
        PostMessage(WM_CHAR, L'\r', 0);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

LRESULT CCatchScreenDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SETCURSOR:
            // The low word is the hit-test area. Returning TRUE stops further processing, which
            // could replace the cursor just set.
            ShowCursorFor(LOWORD(lParam));
            return TRUE;
        case WM_CAPTURE_DRAW_FEEDBACK:
            OnDrawFeedback();
            return 0;
        case WM_CAPTURE_TEXT_BEGIN:
            // Sent by OnCharacter before the first character is handled, so the entry holds the
            // picture without it.
            PushUndo();
            return 0;
        case WM_CHAR:
            OnCharacter(static_cast<wchar_t>(wParam), lParam);
            return 0;
        default:
            return CDialog::WindowProc(msg, wParam, lParam);
    }
}
