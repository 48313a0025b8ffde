// The report-view list control.
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "Internal.h"
#include "osui/Gdi.h"
#include "osui/Header.h"
#include "osui/ListView.h"
#include "osui/Scroll.h"

using namespace osui::detail;

namespace {

// Private messages between the wrapper and the control's procedure (the state lives with the window).
enum : UINT {
    LV_INSERTCOLUMN = 0x1F01,
    LV_COLUMNCOUNT,
    LV_COLUMNWIDTH,
    LV_INSERTITEM,
    LV_SETTEXT,
    LV_GETTEXT,
    LV_SETDATA,
    LV_GETDATA,
    LV_DELETEITEM,
    LV_DELETEALL,
    LV_COUNT,
    LV_SETSTATE,
    LV_GETSTATE,
    LV_GETMARK,
    LV_SETMARK,
    LV_SETEXSTYLE,
    LV_GETEXSTYLE,
    LV_ITEMRECT,
    LV_SUBITEMRECT,
    LV_ENSUREVISIBLE,
    LV_TOPINDEX,
    LV_PERPAGE,
    LV_ITEMHEIGHT,
};

struct Row {
    std::vector<std::wstring> texts;
    uintptr_t data = 0;
    UINT state = 0x1000;  // unchecked state image
};

struct Column {
    std::wstring heading;
    int format = LVCFMT_LEFT;
    int width = 100;
};

struct ListState : ControlState {
    std::vector<int> widths;
    std::vector<Column> columns;
    HWND header = nullptr;  // made when first asked for
    int headerHeight = 0;
    std::vector<Row> rows;
    int mark = -1;
    int top = 0;
    int itemHeight = 0;
    DWORD exStyle = 0;
};

ListState& StateOf(HWND h) {
    WindowPtr w = Find(h);
    std::lock_guard lock(TableLock());
    if (!w->control) w->control = std::make_shared<ListState>();
    return static_cast<ListState&>(*w->control);
}

struct ColumnArgs {
    const wchar_t* heading;
    int format, width;
};

struct TextArgs {
    int item, sub;
    const wchar_t* text;
    std::wstring* out;
};

int RowHeight(HWND h, ListState& s) {
    if (s.itemHeight > 0) return s.itemHeight;
    // The parent is asked once (owner-drawn or custom-drawn rows alike); without an answer the default.
    MEASUREITEMSTRUCT m{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(h)), 0, 0, 0, 0};
    SendMessage(GetParent(h), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    s.itemHeight = m.itemHeight > 0 ? static_cast<int>(m.itemHeight) : 18;
    return s.itemHeight;
}

int PerPage(HWND h, ListState& s) {
    RECT c{};
    GetClientRect(h, &c);
    return std::max(1, (c.bottom - s.headerHeight) / RowHeight(h, s));
}

int RowWidth(HWND h, const ListState& s) {
    int w = 0;
    for (int c : s.widths) w += c;
    RECT client{};
    GetClientRect(h, &client);
    return std::max(w, static_cast<int>(client.right));
}

// Gives the scroll bar the rows, the page and the top row (through the scroll functions, so that a
// skinned bar follows).
void UpdateScroll(HWND h, ListState& s) {
    const int count = static_cast<int>(s.rows.size()), page = PerPage(h, s);
    s.top = std::clamp(s.top, 0, std::max(0, count - page));
    SCROLLINFO si{sizeof si, SIF_ALL, 0, std::max(0, count - 1), static_cast<UINT>(page), s.top, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
}

void ScrollTo(HWND h, ListState& s, int top) {
    const int old = s.top;
    s.top = top;
    UpdateScroll(h, s);
    if (s.top != old) InvalidateRect(h, nullptr, TRUE);
}

RECT ItemRect(HWND h, ListState& s, int item) {
    const int height = RowHeight(h, s), y = s.headerHeight + (item - s.top) * height;
    return RECT{0, y, RowWidth(h, s), y + height};
}

void Notify(HWND h, UINT code, int item, POINT pt) {
    NMITEMACTIVATE n{};
    n.hdr = NMHDR{h, static_cast<uintptr_t>(GetDlgCtrlID(h)), code};
    n.iItem = item;
    n.ptAction = pt;
    SendMessage(GetParent(h), WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&n));
}

int RowAt(HWND h, ListState& s, POINT pt) {
    const int y = pt.y - s.headerHeight, item = s.top + y / RowHeight(h, s);
    return y >= 0 && item < static_cast<int>(s.rows.size()) ? item : -1;
}

void Select(HWND h, ListState& s, int item) {
    for (Row& r : s.rows) r.state &= ~(LVIS_SELECTED | LVIS_FOCUSED);
    if (item >= 0) s.rows[item].state |= LVIS_SELECTED | LVIS_FOCUSED, s.mark = item;
    InvalidateRect(h, nullptr, TRUE);
}

struct CellColours {
    COLORREF text, back;
};

// One custom-draw question to the parent; the colours the answer leaves come back in `colours`.
LRESULT AskCustomDraw(HWND h, HDC dc, DWORD stage, int item, int sub, const RECT& r, CellColours& colours) {
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdr = NMHDR{h, static_cast<uintptr_t>(GetDlgCtrlID(h)), NM_CUSTOMDRAW};
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = r;
    cd.nmcd.dwItemSpec = static_cast<uintptr_t>(std::max(item, 0));
    cd.clrText = colours.text;
    cd.clrTextBk = colours.back;
    cd.iSubItem = sub;
    const LRESULT answer = SendMessage(GetParent(h), WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(h)),
                                       reinterpret_cast<LPARAM>(&cd));
    colours = CellColours{cd.clrText, cd.clrTextBk};
    return answer;
}

int QtAlignment(int listFormat) {
    if (listFormat == static_cast<int>(LVCFMT_CENTER)) return Qt::AlignHCenter;
    return listFormat == static_cast<int>(LVCFMT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
}

QColor QtColour(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

void PaintRow(HWND h, HDC dc, ListState& s, int i, LRESULT askedFor) {
    const RECT r = ItemRect(h, s, i);
    const bool selected = s.rows[i].state & LVIS_SELECTED;
    CellColours row{selected ? RGB(255, 255, 255) : RGB(0, 0, 0),
                    selected ? RGB(0, 120, 215) : RGB(255, 255, 255)};
    LRESULT perItem = 0;
    if (askedFor & CDRF_NOTIFYITEMDRAW) perItem = AskCustomDraw(h, dc, CDDS_ITEMPREPAINT, i, 0, r, row);
    const bool grid = s.exStyle & LVS_EX_GRIDLINES;
    PaintClient(h, [&](QPainter& p, const QRect&) {
        int x = 0;
        for (size_t c = 0; c < s.widths.size(); ++c) {
            CellColours cell = row;
            const RECT box{x, r.top, x + s.widths[c], r.bottom};
            if (perItem & CDRF_NOTIFYSUBITEMDRAW)
                AskCustomDraw(h, dc, CDDS_ITEMPREPAINT | CDDS_SUBITEM, i, static_cast<int>(c), box, cell);
            const QRect area(box.left, box.top, box.right - box.left, box.bottom - box.top);
            p.fillRect(area, QtColour(cell.back));
            p.setPen(QtColour(cell.text));
            const QString text =
                c < s.rows[i].texts.size() ? QString::fromStdWString(s.rows[i].texts[c]) : QString();
            const int format = c < s.columns.size() ? s.columns[c].format : static_cast<int>(LVCFMT_LEFT);
            p.drawText(area.adjusted(2, 0, -2, 0), Qt::AlignVCenter | QtAlignment(format), text);
            if (grid) {
                p.setPen(QColor(160, 160, 160));
                p.drawLine(area.bottomLeft(), area.bottomRight());
                p.drawLine(area.topRight(), area.bottomRight());
            }
            x += s.widths[c];
        }
        if (x < r.right) p.fillRect(QRect(x, r.top, r.right - x, r.bottom - r.top), QtColour(row.back));
    });
}

void Paint(HWND h, ListState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    const bool ownerDraw = GetWindowLongPtr(h, GWL_STYLE) & LVS_OWNERDRAWFIXED;
    const int last = std::min<int>(static_cast<int>(s.rows.size()), s.top + PerPage(h, s) + 1);
    CellColours none{};
    RECT client{};
    GetClientRect(h, &client);
    const LRESULT askedFor = ownerDraw ? 0 : AskCustomDraw(h, dc, CDDS_PREPAINT, -1, 0, client, none);
    for (int i = s.top; i < last; ++i) {
        const RECT r = ItemRect(h, s, i);
        if (ownerDraw) {
            const UINT state = (s.rows[i].state & LVIS_SELECTED) ? ODS_SELECTED : 0;
            DRAWITEMSTRUCT dis{ODT_LISTVIEW,
                               static_cast<UINT>(GetDlgCtrlID(h)),
                               static_cast<UINT>(i),
                               ODA_DRAWENTIRE,
                               state,
                               h,
                               dc,
                               r,
                               s.rows[i].data};
            SendMessage(GetParent(h), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(h)),
                        reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        PaintRow(h, dc, s, i, askedFor);
    }
    EndPaint(h, &ps);
}

int HeaderFormat(int listFormat) {
    if (listFormat == static_cast<int>(LVCFMT_CENTER)) return HDF_CENTER;
    return listFormat == static_cast<int>(LVCFMT_RIGHT) ? HDF_RIGHT : HDF_LEFT;
}

// Places the header row by its own layout answer; the rows start below it.
void LayOutHeader(HWND h, ListState& s) {
    if (!s.header) return;
    RECT area{};
    GetClientRect(h, &area);
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    SendMessage(s.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    MoveWindow(s.header, pos.x, pos.y, pos.cx, pos.cy, TRUE);
    s.headerHeight = std::max(0, static_cast<int>(area.top));
}

void InsertHeaderItem(ListState& s, int at) {
    const Column& c = s.columns[at];
    HDITEMW item{HDI_TEXT | HDI_WIDTH | HDI_FORMAT,
                 c.width,
                 const_cast<wchar_t*>(c.heading.c_str()),
                 nullptr,
                 0,
                 HeaderFormat(c.format),
                 0};
    SendMessage(s.header, HDM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
}

HWND HeaderOf(HWND h, ListState& s) {
    if (s.header) return s.header;
    osui::RegisterHeaderClass();
    s.header = CreateWindowExW(0, WC_HEADER, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, h, 0, nullptr);
    for (int c = 0; c < static_cast<int>(s.columns.size()); ++c) InsertHeaderItem(s, c);
    LayOutHeader(h, s);
    UpdateScroll(h, s);
    InvalidateRect(h, nullptr, TRUE);
    return s.header;
}

// A column resized by a drag on the header row.
void TakeHeaderWidths(HWND h, ListState& s) {
    for (size_t c = 0; c < s.widths.size(); ++c) {
        HDITEMW item{HDI_WIDTH, 0, nullptr, nullptr, 0, 0, 0};
        if (SendMessage(s.header, HDM_GETITEMW, c, reinterpret_cast<LPARAM>(&item)))
            s.widths[c] = s.columns[c].width = item.cxy;
    }
    InvalidateRect(h, nullptr, TRUE);
}

// A cell's text is drawn 2 px in from each side of its cell; the platform leaves a little more room.
constexpr int kAutoSizeMargin = 12;

int TextWidth(const std::wstring& text) {
    return QFontMetrics(QFont()).horizontalAdvance(QString::fromStdWString(text));  // the font the rows paint in
}

// The width that shows every cell of the column whole (LVSCW_AUTOSIZE), or the heading as well
// (LVSCW_AUTOSIZE_USEHEADER); a column without rows takes its heading's width.
int ContentWidth(const ListState& s, int column, bool withHeading) {
    int widest = 0;
    for (const Row& r : s.rows) {
        const bool hasCell = column < static_cast<int>(r.texts.size());
        widest = std::max(widest, hasCell ? TextWidth(r.texts[column]) : 0);
    }
    if (withHeading || s.rows.empty()) widest = std::max(widest, TextWidth(s.columns[column].heading));
    return widest + kAutoSizeMargin;
}

// Sets a column's width, the header item's too; the header then tells its parent, as a drag does.
BOOL SetColumnWidth(HWND h, ListState& s, int column, int width) {
    if (column < 0 || column >= static_cast<int>(s.widths.size())) return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        width = ContentWidth(s, column, width == LVSCW_AUTOSIZE_USEHEADER);
    s.widths[column] = s.columns[column].width = std::max(0, width);
    if (s.header) {
        HDITEMW item{HDI_WIDTH, s.widths[column], nullptr, nullptr, 0, 0, 0};
        SendMessage(s.header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    }
    InvalidateRect(h, nullptr, TRUE);
    return TRUE;
}

bool Valid(const ListState& s, int item) {
    return item >= 0 && item < static_cast<int>(s.rows.size());
}

LRESULT ListProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    ListState& s = StateOf(h);
    switch (m) {
        case WM_PAINT:
            Paint(h, s);
            return 0;
        case WM_SIZE:
        case WM_WINDOWPOSCHANGED:
            if (m == WM_WINDOWPOSCHANGED) s.itemHeight = 0;  // measured again
            LayOutHeader(h, s);
            UpdateScroll(h, s);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN: {
            SetFocus(h);
            const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            Select(h, s, RowAt(h, s, pt));
            Notify(h, NM_CLICK, RowAt(h, s, pt), pt);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            Notify(h, NM_DBLCLK, RowAt(h, s, pt), pt);
            return 0;
        }
        case WM_VSCROLL: {
            const int page = PerPage(h, s);
            switch (LOWORD(wp)) {
                case SB_LINEUP:
                    ScrollTo(h, s, s.top - 1);
                    break;
                case SB_LINEDOWN:
                    ScrollTo(h, s, s.top + 1);
                    break;
                case SB_PAGEUP:
                    ScrollTo(h, s, s.top - page);
                    break;
                case SB_PAGEDOWN:
                    ScrollTo(h, s, s.top + page);
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    ScrollTo(h, s, static_cast<int16_t>(HIWORD(wp)));
                    break;
                default:
                    break;
            }
            return 0;
        }
        case WM_MOUSEWHEEL:
            ScrollTo(h, s, s.top - GET_WHEEL_DELTA_WPARAM(wp) / 40);
            return 0;
        case LV_INSERTCOLUMN: {
            const auto* a = reinterpret_cast<const ColumnArgs*>(lp);
            const int at = std::clamp(static_cast<int>(wp), 0, static_cast<int>(s.widths.size()));
            const Column column{a->heading ? a->heading : L"", a->format, a->width < 0 ? 100 : a->width};
            s.widths.insert(s.widths.begin() + at, column.width);
            s.columns.insert(s.columns.begin() + at, column);
            if (s.header) InsertHeaderItem(s, at);
            return at;
        }
        case LVM_GETHEADER:
            return reinterpret_cast<LRESULT>(HeaderOf(h, s));
        case WM_NOTIFY: {  // the header's notices go on to the list's parent, which answers them
            const auto* n = reinterpret_cast<const NMHDR*>(lp);
            if (!n || !s.header || n->hwndFrom != s.header) return 0;
            if (n->code == HDN_ITEMCHANGEDW || n->code == HDN_ITEMCHANGEDA) TakeHeaderWidths(h, s);
            const LRESULT answer = SendMessage(GetParent(h), WM_NOTIFY, wp, lp);
            if ((n->code == HDN_DIVIDERDBLCLICKW || n->code == HDN_DIVIDERDBLCLICKA) && answer == 0)
                SetColumnWidth(h, s, reinterpret_cast<const NMHEADERW*>(lp)->iItem, LVSCW_AUTOSIZE);
            return answer;
        }
        case LVM_SETCOLUMNWIDTH:
            return SetColumnWidth(h, s, static_cast<int>(wp), static_cast<int>(static_cast<int16_t>(LOWORD(lp))));
        case LV_COLUMNCOUNT:
            return static_cast<LRESULT>(s.widths.size());
        case LV_COLUMNWIDTH:
            return wp < s.widths.size() ? s.widths[wp] : 0;
        case LV_INSERTITEM: {
            const int at = std::clamp(static_cast<int>(wp), 0, static_cast<int>(s.rows.size()));
            Row row;
            row.texts.push_back(reinterpret_cast<const wchar_t*>(lp) ? reinterpret_cast<const wchar_t*>(lp)
                                                                     : L"");
            s.rows.insert(s.rows.begin() + at, row);
            UpdateScroll(h, s);
            InvalidateRect(h, nullptr, TRUE);
            return at;
        }
        case LV_SETTEXT:
        case LV_GETTEXT: {
            auto* a = reinterpret_cast<TextArgs*>(lp);
            if (!Valid(s, a->item) || a->sub < 0) return FALSE;
            auto& texts = s.rows[a->item].texts;
            if (m == LV_GETTEXT)
                return *a->out = a->sub < static_cast<int>(texts.size()) ? texts[a->sub] : L"", TRUE;
            if (a->sub >= static_cast<int>(texts.size())) texts.resize(a->sub + 1);
            texts[a->sub] = a->text ? a->text : L"";
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        case LV_SETDATA:
            return Valid(s, int(wp)) ? (s.rows[wp].data = static_cast<uintptr_t>(lp), TRUE) : FALSE;
        case LV_GETDATA:
            return Valid(s, int(wp)) ? static_cast<LRESULT>(s.rows[wp].data) : 0;
        case LV_DELETEITEM:
            if (!Valid(s, int(wp))) return FALSE;
            s.rows.erase(s.rows.begin() + static_cast<ptrdiff_t>(wp));
            if (s.mark >= static_cast<int>(s.rows.size())) s.mark = -1;
            UpdateScroll(h, s);
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        case LV_DELETEALL:
            s.rows.clear(), s.mark = -1, s.top = 0;
            UpdateScroll(h, s);
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        case LV_COUNT:
            return static_cast<LRESULT>(s.rows.size());
        case LV_SETSTATE: {
            auto* a = reinterpret_cast<const std::pair<UINT, UINT>*>(lp);  // state, mask
            if (!Valid(s, int(wp))) return FALSE;
            if ((a->second & LVIS_SELECTED) && (a->first & LVIS_SELECTED) &&
                (GetWindowLongPtr(h, GWL_STYLE) & LVS_SINGLESEL))
                for (Row& r : s.rows) r.state &= ~LVIS_SELECTED;
            UINT& st = s.rows[wp].state;
            st = (st & ~a->second) | (a->first & a->second);
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        case LV_GETSTATE:
            return Valid(s, int(wp)) ? static_cast<LRESULT>(s.rows[wp].state & static_cast<UINT>(lp)) : 0;
        case LV_GETMARK:
            return s.mark;
        case LV_SETMARK: {
            const int old = s.mark;
            s.mark = static_cast<int>(lp);
            return old;
        }
        case LV_SETEXSTYLE: {
            const DWORD old = s.exStyle;
            s.exStyle = static_cast<DWORD>(lp);
            return static_cast<LRESULT>(old);
        }
        case LV_GETEXSTYLE:
            return static_cast<LRESULT>(s.exStyle);
        case LV_ITEMRECT:
        case LV_SUBITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lp);
            const int item = static_cast<int>(LOWORD(wp)), sub = static_cast<int>(HIWORD(wp));
            if (!Valid(s, item) || !r) return FALSE;
            *r = ItemRect(h, s, item);
            if (m == LV_SUBITEMRECT) {
                if (sub >= static_cast<int>(s.widths.size())) return FALSE;
                int x = 0;
                for (int c = 0; c < sub; ++c) x += s.widths[c];
                r->left = x;
                // Sub-item 0 spans the whole row, as the platform answers.
                if (sub > 0) r->right = x + s.widths[sub];
            }
            return TRUE;
        }
        case LV_ENSUREVISIBLE: {
            const int item = static_cast<int>(wp), page = PerPage(h, s);
            if (!Valid(s, item)) return FALSE;
            if (item < s.top)
                ScrollTo(h, s, item);
            else if (item >= s.top + page)
                ScrollTo(h, s, item - page + 1);
            return TRUE;
        }
        case LV_TOPINDEX:
            return s.top;
        case LV_PERPAGE:
            return PerPage(h, s);
        case LV_ITEMHEIGHT:
            return RowHeight(h, s);
        default:
            return DefWindowProc(h, m, wp, lp);
    }
}

}  // namespace

namespace osui::detail {
void RegisterListViewClass() {
    WNDCLASSW wc{CS_DBLCLKS, &ListProc, nullptr, 0xFFFFFF, WC_LISTVIEW};
    RegisterClassW(&wc);
}
}  // namespace osui::detail

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, WC_LISTVIEW, L"", style | WS_CHILD, rect, parent, id);
}
int CListCtrl::InsertColumn(int column, const wchar_t* heading, int format, int width) {
    const ColumnArgs a{heading, format, width};
    return static_cast<int>(
        SendMessage(LV_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&a)));
}
HWND CListCtrl::GetHeaderWindow() const {
    return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
}
int CListCtrl::GetColumnCount() const {
    return static_cast<int>(SendMessage(LV_COLUMNCOUNT));
}
BOOL CListCtrl::SetColumnWidth(int column, int width) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
}
int CListCtrl::GetColumnWidth(int column) const {
    return static_cast<int>(SendMessage(LV_COLUMNWIDTH, static_cast<WPARAM>(column)));
}
int CListCtrl::InsertItem(int item, const wchar_t* text) {
    return static_cast<int>(
        SendMessage(LV_INSERTITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text)));
}
BOOL CListCtrl::SetItemText(int item, int subItem, const wchar_t* text) {
    TextArgs a{item, subItem, text, nullptr};
    return static_cast<BOOL>(SendMessage(LV_SETTEXT, 0, reinterpret_cast<LPARAM>(&a)));
}
std::wstring CListCtrl::GetItemText(int item, int subItem) const {
    std::wstring out;
    TextArgs a{item, subItem, nullptr, &out};
    SendMessage(LV_GETTEXT, 0, reinterpret_cast<LPARAM>(&a));
    return out;
}
int CListCtrl::GetItemText(int item, int subItem, wchar_t* buffer, int capacity) const {
    if (!buffer || capacity <= 0) return 0;
    const std::wstring text = GetItemText(item, subItem);
    const int n = std::min(static_cast<int>(text.size()), capacity - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = L'\0';
    return n;
}
BOOL CListCtrl::SetItemData(int item, uintptr_t data) {
    return static_cast<BOOL>(SendMessage(LV_SETDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(data)));
}
uintptr_t CListCtrl::GetItemData(int item) const {
    return static_cast<uintptr_t>(SendMessage(LV_GETDATA, static_cast<WPARAM>(item)));
}
BOOL CListCtrl::DeleteItem(int item) {
    return static_cast<BOOL>(SendMessage(LV_DELETEITEM, static_cast<WPARAM>(item)));
}
BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(LV_DELETEALL));
}
int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LV_COUNT));
}
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    const std::pair<UINT, UINT> a{state, mask};
    return static_cast<BOOL>(
        SendMessage(LV_SETSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&a)));
}
UINT CListCtrl::GetItemState(int item, UINT mask) const {
    return static_cast<UINT>(SendMessage(LV_GETSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
}
BOOL CListCtrl::GetCheck(int item) const {
    return (GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) == 2;
}
BOOL CListCtrl::SetCheck(int item, BOOL check) {
    return SetItemState(item, check ? 0x2000 : 0x1000, LVIS_STATEIMAGEMASK);
}
int CListCtrl::GetSelectionMark() const {
    return static_cast<int>(SendMessage(LV_GETMARK));
}
int CListCtrl::SetSelectionMark(int item) {
    return static_cast<int>(SendMessage(LV_SETMARK, 0, item));
}
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(SendMessage(LV_SETEXSTYLE, 0, static_cast<LPARAM>(style)));
}
DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LV_GETEXSTYLE));
}
BOOL CListCtrl::GetItemRect(int item, RECT* rect, UINT) const {
    return static_cast<BOOL>(SendMessage(LV_ITEMRECT, MAKEWPARAM(item, 0), reinterpret_cast<LPARAM>(rect)));
}
BOOL CListCtrl::GetSubItemRect(int item, int subItem, UINT, RECT* rect) const {
    return static_cast<BOOL>(
        SendMessage(LV_SUBITEMRECT, MAKEWPARAM(item, subItem), reinterpret_cast<LPARAM>(rect)));
}
BOOL CListCtrl::EnsureVisible(int item, BOOL) {
    return static_cast<BOOL>(SendMessage(LV_ENSUREVISIBLE, static_cast<WPARAM>(item)));
}
int CListCtrl::GetTopIndex() const {
    return static_cast<int>(SendMessage(LV_TOPINDEX));
}
int CListCtrl::GetCountPerPage() const {
    return static_cast<int>(SendMessage(LV_PERPAGE));
}
int CListCtrl::GetItemHeight() const {
    return static_cast<int>(SendMessage(LV_ITEMHEIGHT));
}
