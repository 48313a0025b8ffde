// CHeaderCtrlCl (the colour-ramp header) and CListCtrlCl (row height and column locks: a locked column
// keeps its width against divider drags and divider double clicks).
#include <algorithm>

#include "Paint.h"
#include "pollroom/OwnerDrawnControls.h"

using pollroom::paint::FillSolid;

// ---- CHeaderCtrlCl ----

// One pixel row after another, each component less by the step (never below 0).
void CHeaderCtrlCl::PaintRamp(HDC dc, int left, int right, int top, int bottom) const {
    // A component of 100 with a step of 30 gives rows of 100, 70, 40, 10, 0, 0. The `bottom` row
    // is painted too, unlike the usual exclusive edge of a RECT.
    int r = m_R, g = m_G, b = m_B;
    for (int y = top; y <= bottom; ++y) {
        FillSolid(dc, RECT{left, y, right, y + 1}, RGB(r, g, b));
        r = std::max(0, r - m_Gradient), g = std::max(0, g - m_Gradient), b = std::max(0, b - m_Gradient);
    }
}

void CHeaderCtrlCl::PaintCaption(HDC dc, int column, RECT rect) const {
    // A column without a caption (the owner filled fewer than it inserted) shows none.
    if (column >= static_cast<int>(m_HChar.size())) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_color);
    HFONT font = CreateFontW(m_fontHeight, m_fontWith, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"宋体");
    HGDIOBJ old = SelectObject(dc, font);
    // The codes are those InsertColumn stores: 0 for left, 1 for centred, 2 for right. A column
    // with no code is centred.
    const wchar_t code = column < static_cast<int>(m_Format.size()) ? m_Format[column] : L'1';
    UINT align = DT_CENTER;
    if (code == L'0') align = DT_LEFT, rect.left += 3;
    if (code == L'2') align = DT_RIGHT, rect.right -= 3;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Top and bottom move by the same amount, which centres the line without changing the height:
    // a 40-pixel header and 16-pixel text give a shift of 12.
    const int shift = (rect.bottom - rect.top - metrics.tmHeight) / 2;
    rect.top += shift, rect.bottom += shift;
    const std::wstring& caption = m_HChar[column];
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &rect, align | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
}

void CHeaderCtrlCl::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (!dc) return;
    const int count = GetItemCount();
    RECT last{};
    for (int i = 0; i < count; ++i) {
        RECT r{};
        GetItemRect(i, &r);
        // The ramp starts one pixel right of the item's edge, so that pixel column is left out as
        // a gap between neighbours.
        PaintRamp(dc, r.left + 1, r.right, r.top, r.bottom);
        PaintCaption(dc, i, r);
        last = r;
    }
    RECT client{};
    GetClientRect(&client);
    PaintRamp(dc, count > 0 ? last.right + 1 : client.left, client.right, count > 0 ? last.top : client.top,
              count > 0 ? last.bottom : client.bottom);
    EndPaint(m_hWnd, &ps);
}

LRESULT CHeaderCtrlCl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != HDM_LAYOUT) return CHeaderCtrl::WindowProc(msg, wParam, lParam);
    // The base handler must work out the layout first, because its header height is then
    // multiplied by m_Height: 24 with a factor of 2 becomes 48. The top of the list area is set to
    // the same figure, or the first rows would lie under the header.
    const LRESULT answer = CHeaderCtrl::WindowProc(msg, wParam, lParam);
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    if (layout && layout->pwpos && layout->prc) {
        const int height = static_cast<int>(layout->pwpos->cy * m_Height);
        layout->pwpos->cy = height;
        layout->prc->top = height;
    }
    return answer;
}

// ---- CListCtrlCl ----

BOOL CListCtrlCl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CListCtrl::Create(style, rect, parent, id)) return FALSE;
    return m_Header.SubclassWindow(GetHeaderWindow());
}

BOOL CListCtrlCl::SubclassWindow(HWND hwnd) {
    if (!CListCtrl::SubclassWindow(hwnd)) return FALSE;
    return m_Header.SubclassWindow(GetHeaderWindow());
}

int CListCtrlCl::InsertColumn(int column, const wchar_t* heading, int format, int width) {
    // Caption and format go to the end of their vectors whatever `column` says, and PaintCaption
    // looks them up by column index. Columns therefore have to be inserted from left to right.
    m_Header.m_HChar.emplace_back(heading ? heading : L"");
    const wchar_t code = format == static_cast<int>(LVCFMT_CENTER)  ? L'1'
                         : format == static_cast<int>(LVCFMT_RIGHT) ? L'2'
                                                                    : L'0';
    m_Header.m_Format.push_back(code);
    return CListCtrl::InsertColumn(column, heading, format, width);
}

// The list measures its rows again when it is told it moved.
void CListCtrlCl::SetRowHeight(int height) {
    // Stored before the message goes out, since the measuring it sets off reads m_nRowHeight in
    // OnChildNotify. The position sent has the present size and SWP_NOMOVE, so nothing shifts on
    // screen.
    m_nRowHeight = height;
    RECT window{};
    GetWindowRect(&window);
    WINDOWPOS pos{m_hWnd,
                  nullptr,
                  0,
                  0,
                  window.right - window.left,
                  window.bottom - window.top,
                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE};
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void CListCtrlCl::LockAllColumnWidths() {
    // Covers the columns present at the time of the call; one inserted later stays free until it
    // gets an entry of its own.
    const int count = m_Header.GetItemCount();
    for (int column = 0; column < count; ++column) m_ptrListCol.push_back(ColumnLock{column, 1});
}

bool CListCtrlCl::IsLocked(int column) const {
    return std::any_of(m_ptrListCol.begin(), m_ptrListCol.end(),
                       [column](const ColumnLock& lock) { return lock.column == column && lock.locked; });
}

BOOL CListCtrlCl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // A notification starts with an NMHDR, so the code can be read through this type; iItem is
    // read only once the code has shown a header notification.
    const auto* header = reinterpret_cast<const NMHEADERW*>(lParam);
    // A locked column is neither dragged nor sized to its contents by a double click on its divider.
    const bool resizing = header && (header->hdr.code == HDN_BEGINTRACKW || header->hdr.code == HDN_BEGINTRACKA ||
                                     header->hdr.code == HDN_DIVIDERDBLCLICKW ||
                                     header->hdr.code == HDN_DIVIDERDBLCLICKA);
    if (resizing && IsLocked(header->iItem)) {
        *result = 1;
        return TRUE;
    }
    // A drag on an unlocked column is allowed here with 0 and does not reach the base class; a
    // double click on its divider does.
    if (header && (header->hdr.code == HDN_BEGINTRACKW || header->hdr.code == HDN_BEGINTRACKA)) {
        *result = 0;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

BOOL CListCtrlCl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_MEASUREITEM && m_nRowHeight > 0) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(m_nRowHeight);
        *result = TRUE;
        return TRUE;
    }
    return CListCtrl::OnChildNotify(msg, wParam, lParam, result);
}
