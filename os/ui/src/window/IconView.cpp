// The icon view and its image list.
#include "osui/IconView.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <string>
#include <utility>

#include "osui/Input.h"
#include "osui/Messages.h"

namespace {
// Shows items as a grid of picture-and-caption tiles and reports clicks and drags to the parent
// window through WM_NOTIFY. GetItemRect turns an index into a tile from the spacing, work area and
// top row, and both painting and hit testing rely on it, so they agree on where an item is. The
// image list owns its bitmaps, while the view only points to a list. Drag pictures live in one
// state shared by all image lists: BeginDrag copies the picture, DragEnter and DragMove show and
// move it, and EndDrag destroys it.
constexpr int kDragDistance = 4;
// COLORREF keeps red in the low byte, so this is red 0x9C, green 0xC8, blue 0xE8, a light blue.
constexpr COLORREF kSelection = 0xE8C89C;

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Where a word written in joined capitals ("ThreeLines") may break: before a capital that follows a
// small letter.
bool StartsJoinedWord(const std::wstring& text, size_t at) {
    // In "ThreeLines" only position 5 qualifies. "HTTPServer" has no such place, as its S follows
    // another capital.
    return at > 0 && std::iswupper(text[at]) && std::iswlower(text[at - 1]);
}

// A caption wider than its tile wraps onto a second line: broken after the last word that fits, else
// before the last joined word that fits, else inside a word too long for the line; what the second line
// cannot hold ends in an ellipsis.
std::pair<std::wstring, std::wstring> CaptionLines(HDC dc, const std::wstring& text, int width) {
    if (TextWidth(dc, text) <= width) return {text, {}};
    // 0 means that no break has been found yet, and each later way of breaking is tried only while
    // it stays 0.
    size_t cut = 0;
    // A space at position 0 is passed over, since breaking there would leave the first line empty.
    for (size_t space = text.find(L' '); space != std::wstring::npos; space = text.find(L' ', space + 1))
        if (space > 0 && TextWidth(dc, text.substr(0, space)) <= width) cut = space;
    if (cut == 0)
        for (size_t at = 1; at < text.size(); ++at)
            if (StartsJoinedWord(text, at) && TextWidth(dc, text.substr(0, at)) <= width) cut = at;
    if (cut == 0) {
        // The first line takes at least one character, even if that one is wider than the line.
        cut = 1;
        while (cut < text.size() && TextWidth(dc, text.substr(0, cut + 1)) <= width) ++cut;
    }
    // The spaces at the break belong to neither line: "Open file" cut at 4 continues at 5 with
    // "file". If only spaces are left, there is no second line.
    const size_t rest = text.find_first_not_of(L' ', cut);
    return {text.substr(0, cut), rest == std::wstring::npos ? std::wstring() : text.substr(rest)};
}

void DrawCaption(HDC dc, const std::wstring& text, const RECT& tile, int top) {
    constexpr UINT kLine = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;
    SIZE line{};
    // The line height comes from a fixed sample, so it does not depend on the caption and also
    // holds for an empty one.
    GetTextExtentPoint32W(dc, L"Ag", 2, &line);
    constexpr int kMargin = 2;  // the caption keeps off the tile's sides
    const RECT at0{tile.left + kMargin, top, tile.right - kMargin, top + line.cy};
    const auto [first, second] = CaptionLines(dc, text, at0.right - at0.left);
    RECT at = at0;
    DrawTextW(dc, first.c_str(), static_cast<int>(first.size()), &at, kLine);
    if (second.empty()) return;
    at.top += line.cy, at.bottom += line.cy;
    DrawTextW(dc, second.c_str(), static_cast<int>(second.size()), &at, kLine | DT_END_ELLIPSIS);
}
}  // namespace

CImageList::~CImageList() { DeleteAll(); }

BOOL CImageList::Create(int cx, int cy) {
    DeleteAll();
    size_ = {cx, cy};
    return TRUE;
}

// The list takes over the bitmap and deletes it later. A null bitmap still uses up an index, and
// Get then returns null for it.
int CImageList::Add(HBITMAP bitmap) {
    images_.push_back(bitmap);
    return GetImageCount() - 1;
}

BOOL CImageList::Replace(int index, HBITMAP bitmap) {
    if (index < 0 || index >= GetImageCount()) return FALSE;
    // Handles that Get returned earlier for this index are dead after this.
    if (images_[size_t(index)]) DeleteObject(images_[size_t(index)]);
    images_[size_t(index)] = bitmap;
    return TRUE;
}

HBITMAP CImageList::Get(int index) const {
    return index >= 0 && index < GetImageCount() ? images_[size_t(index)] : nullptr;
}

COLORREF CImageList::SetBkColor(COLORREF colour) {
    const COLORREF previous = background_;
    background_ = colour;
    return previous;
}

void CImageList::DeleteAll() {
    for (HBITMAP bitmap : images_)
        if (bitmap) DeleteObject(bitmap);
    images_.clear();
}

// ---- drag images ----

namespace {

// The dragged picture, painted by a top-most pop-up that is moved with the pointer.
class DragImageWindow final : public CWnd {
public:
    // Takes ownership of the picture; the destructor deletes it.
    DragImageWindow(HBITMAP picture, SIZE size, POINT hotspot) : picture_(picture), size_(size), hotspot_(hotspot) {}
    ~DragImageWindow() override {
        // The window goes first, because its OnPaint draws from the picture.
        if (m_hWnd) DestroyWindow();
        if (picture_) DeleteObject(picture_);
    }
    // Puts the picture's hotspot at `screen`, showing the window the first time.
    void MoveTo(POINT screen) {
        // With the pointer at (500, 300), a hotspot of (16, 16) and a 32 by 32 picture, the window
        // covers (484, 284) to (516, 316).
        const RECT at{screen.x - hotspot_.x, screen.y - hotspot_.y, screen.x - hotspot_.x + size_.cx,
                      screen.y - hotspot_.y + size_.cy};
        if (!m_hWnd)
            CreateEx(WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, nullptr, L"drag image",
                     WS_POPUP, at, nullptr, 0);
        if (!m_hWnd) return;
        // Activation stays with the window that runs the drag. The show flag also brings the
        // picture back after Hide.
        SetWindowPos(HWND_TOPMOST, at.left, at.top, size_.cx, size_.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    void Hide() {
        if (m_hWnd) ShowWindow(SW_HIDE);
    }

protected:
    // Reports the background as erased, since OnPaint covers the picture's whole area; erasing
    // first would only flicker.
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnPaint() override {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(m_hWnd, &ps);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture_);
        BitBlt(dc, 0, 0, size_.cx, size_.cy, memory, 0, 0, SRCCOPY);
        // The picture must leave the memory DC before the DC goes, as GDI does not delete a bitmap
        // that is still selected.
        SelectObject(memory, old);
        DeleteDC(memory);
        EndPaint(m_hWnd, &ps);
    }

private:
    HBITMAP picture_;
    SIZE size_;
    POINT hotspot_;
};

// A drag is running exactly while `window` is set. `lock` is the window whose top left corner the
// drag points count from.
struct DragState {
    std::unique_ptr<DragImageWindow> window;
    HWND lock = nullptr;
};

// One state for the process, so two image lists cannot drag at the same time.
DragState& Drag() {
    static DragState state;
    return state;
}

// A copy of `bitmap`, so that the drag outlives changes to the list.
HBITMAP CopyPicture(HBITMAP bitmap, SIZE size) {
    HDC screen = GetDC(nullptr);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a copy
    // compatible with that would lose its colours.
    HBITMAP copy = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, bitmap), oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return copy;
}

// Points count from the corner of the whole window, frame included: (30, 40) in a window at (200,
// 100) gives (230, 140). With a null lock the rectangle stays zero and the point is taken as a
// screen position.
POINT ScreenPoint(HWND lock, POINT point) {
    RECT window{};
    if (lock) GetWindowRect(lock, &window);
    return POINT{window.left + point.x, window.top + point.y};
}

}  // namespace

// Fails for an index without a picture and while another drag runs. Nothing is visible until
// DragEnter or DragMove places the picture.
BOOL CImageList::BeginDrag(int index, POINT hotspot) {
    const HBITMAP picture = Get(index);
    if (!picture || Drag().window) return FALSE;
    Drag().window = std::make_unique<DragImageWindow>(CopyPicture(picture, size_), size_, hotspot);
    return TRUE;
}

BOOL CImageList::DragEnter(HWND lock, POINT point) {
    if (!Drag().window) return FALSE;
    Drag().lock = lock;
    Drag().window->MoveTo(ScreenPoint(lock, point));
    return TRUE;
}

BOOL CImageList::DragMove(POINT point) {
    if (!Drag().window) return FALSE;
    Drag().window->MoveTo(ScreenPoint(Drag().lock, point));
    return TRUE;
}

// Only hides the picture. The drag and its lock window stay, so the next DragMove shows it again.
BOOL CImageList::DragLeave(HWND) {
    if (!Drag().window) return FALSE;
    Drag().window->Hide();
    return TRUE;
}

void CImageList::EndDrag() {
    Drag().window.reset();
    Drag().lock = nullptr;
}

// Null also after BeginDrag until the first move, because the window is created by MoveTo.
HWND CImageList::DragWindow() {
    return Drag().window ? Drag().window->m_hWnd : nullptr;
}

BOOL CIconView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, nullptr, L"", style | WS_CHILD, rect, parent, id);
}

int CIconView::InsertItem(int item, const wchar_t* text, int image) {
    // Positions outside the list are pulled in: with three items, -1 inserts at 0 and 99 appends
    // at 3. Callers need the returned index, and items from there on move up by one.
    const int at = std::clamp(item, 0, GetItemCount());
    items_.insert(items_.begin() + at, Item{text ? text : L"", image, 0, 0});
    if (m_hWnd) Invalidate();
    return at;
}

BOOL CIconView::SetItemText(int item, int, const wchar_t* text) {
    if (!Valid(item)) return FALSE;
    items_[size_t(item)].text = text ? text : L"";
    if (m_hWnd) Invalidate();
    return TRUE;
}

std::wstring CIconView::GetItemText(int item, int) const { return Valid(item) ? items_[size_t(item)].text : L""; }

BOOL CIconView::SetItemImage(int item, int image) {
    if (!Valid(item)) return FALSE;
    items_[size_t(item)].image = image;
    if (m_hWnd) Invalidate();
    return TRUE;
}

int CIconView::GetItemImage(int item) const { return Valid(item) ? items_[size_t(item)].image : -1; }

BOOL CIconView::SetItemData(int item, uintptr_t data) {
    if (!Valid(item)) return FALSE;
    items_[size_t(item)].data = data;
    return TRUE;
}

uintptr_t CIconView::GetItemData(int item) const { return Valid(item) ? items_[size_t(item)].data : 0; }

BOOL CIconView::DeleteItem(int item) {
    if (!Valid(item)) return FALSE;
    items_.erase(items_.begin() + item);
    if (m_hWnd) Invalidate();
    return TRUE;
}

BOOL CIconView::DeleteAllItems() {
    items_.clear();
    // Marks the old contents as gone, so that a double click begun on them is not reported for
    // whatever replaces them.
    ++listings_;
    topRow_ = 0;
    if (m_hWnd) Invalidate();
    return TRUE;
}

BOOL CIconView::SetItemState(int item, UINT state, UINT mask) {
    if (!Valid(item)) return FALSE;
    // One selection at a time, as the resource list uses it.
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED))
        for (Item& other : items_) other.state &= ~LVIS_SELECTED;
    Item& it = items_[size_t(item)];
    // Bits outside the mask keep their value: a focused item (1) given state 2 with mask 2 ends up
    // as 3, focused and selected.
    it.state = (it.state & ~mask) | (state & mask);
    if (m_hWnd) Invalidate();
    return TRUE;
}

UINT CIconView::GetItemState(int item, UINT mask) const { return Valid(item) ? items_[size_t(item)].state & mask : 0; }

DWORD CIconView::SetExtendedStyle(DWORD style) {
    const DWORD old = extended_;
    extended_ = style;
    return old;
}

// The view stores the pointer without taking ownership, so the list has to live for as long as it
// is set here.
CImageList* CIconView::SetImageList(CImageList* list) {
    CImageList* old = images_;
    images_ = list;
    if (m_hWnd) Invalidate();
    return old;
}

// At least 1 each way, because TilesPerRow divides by the width.
void CIconView::SetIconSpacing(int cx, int cy) { spacing_ = {std::max(cx, 1), std::max(cy, 1)}; }

int CIconView::TilesPerRow() const {
    RECT client{};
    if (m_hWnd) GetClientRect(&client);
    // A work area with a positive width sets the right edge, otherwise the client area does. A
    // client 250 wide with spacing 80 and a left edge of 0 holds 3 tiles; without a window the
    // width is 0 and the result is 1.
    const int right = workArea_.right > workArea_.left ? workArea_.right : client.right;
    return std::max(1, (right - workArea_.left) / spacing_.cx);
}

BOOL CIconView::GetItemRect(int item, RECT* rect) const {
    if (!Valid(item) || !rect) return FALSE;
    const int perRow = TilesPerRow();
    const int x = workArea_.left + (item % perRow) * spacing_.cx;
    // With 3 tiles per row, spacing 80 by 90, a work area at (0, 0) and topRow_ 1, item 7 is in
    // column 1 of row 2, so its tile starts at (80, 90). Rows scrolled past get positions above
    // the work area.
    const int y = workArea_.top + (item / perRow - topRow_) * spacing_.cy;
    *rect = RECT{x, y, x + spacing_.cx, y + spacing_.cy};
    return TRUE;
}

int CIconView::HitTest(POINT point) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT r{};
        GetItemRect(i, &r);
        // The right and bottom edges are excluded, so a point on a shared border belongs to one
        // tile only.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return i;
    }
    return -1;
}

void CIconView::ScrollLines(int lines) {
    // Rounds up to count a partly filled row: 7 items at 3 per row make 3 rows. topRow_ can then
    // reach 2, which puts the last row at the top; an empty view stays at 0.
    const int rows = (GetItemCount() + TilesPerRow() - 1) / TilesPerRow();
    topRow_ = std::clamp(topRow_ + lines, 0, std::max(0, rows - 1));
    if (m_hWnd) Invalidate();
}

COLORREF CIconView::SetBkColor(COLORREF colour) {
    // A colour that was never set is reported as CLR_NONE too, but the two paint differently:
    // unset paints no background, CLR_NONE asks the parent for its own.
    const COLORREF previous = background_.value_or(CLR_NONE);
    background_ = colour;
    if (m_hWnd) Invalidate();
    return previous;
}

COLORREF CIconView::SetTextColor(COLORREF colour) {
    const COLORREF previous = text_;
    text_ = colour;
    if (m_hWnd) Invalidate();
    return previous;
}

void CIconView::SetRedraw(BOOL on) {
    redraw_ = on ? TRUE : FALSE;
    // OnPaint draws nothing while redraw is off, so the whole view is painted again when it comes
    // back on.
    if (redraw_ && m_hWnd) Invalidate();
}

LRESULT CIconView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETREDRAW) return SetRedraw(wParam ? TRUE : FALSE), 0;
    if (msg == WM_SETFONT) {
        // Only the handle is kept, and the view does not delete the font.
        font_ = reinterpret_cast<HFONT>(wParam);
        if (lParam && m_hWnd) Invalidate();
        return 0;
    }
    if (msg == WM_GETFONT) return reinterpret_cast<LRESULT>(font_);
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CIconView::PaintBackground(HDC dc, const RECT& client) {
    if (!background_) return;
    if (*background_ != CLR_NONE) {
        const HBRUSH brush = CreateSolidBrush(*background_);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        return;
    }
    const HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    POINT origin{0, 0};
    MapWindowPoints(m_hWnd, parent, &origin, 1);
    POINT previous{};
    // The shifted origin makes the parent paint the part of itself that lies under the view. For a
    // view at (10, 20) in the parent the origin becomes (-10, -20), so the parent's point (10, 20)
    // falls on the view's (0, 0).
    SetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
    ::SendMessage(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // Back to the view's own coordinates, which the tiles are drawn in.
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

void CIconView::PaintPicture(HDC dc, HDC memory, HBITMAP bitmap, int x, int y) const {
    const SIZE size = images_->Size();
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // Over the parent's background the picture is blended by its own alpha, so the background
    // shows through. An unset background does not equal CLR_NONE and takes the plain copy.
    if (background_ == CLR_NONE)
        AlphaBlend(dc, x, y, size.cx, size.cy, memory, 0, 0, size.cx, size.cy,
                   BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    else
        BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
}

void CIconView::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (!redraw_) {
        // BeginPaint and EndPaint run even when nothing is drawn, as they validate the area;
        // without them WM_PAINT would keep coming.
        EndPaint(m_hWnd, &ps);
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    RECT client{};
    GetClientRect(&client);
    PaintBackground(dc, client);
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, text_);
    const HGDIOBJ oldFont = font_ ? SelectObject(dc, font_) : nullptr;
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT tile{};
        GetItemRect(i, &tile);
        if (tile.bottom <= client.top || tile.top >= client.bottom) continue;  // off the page
        const Item& it = items_[size_t(i)];
        if (it.state & LVIS_SELECTED) {
            const HBRUSH brush = CreateSolidBrush(kSelection);
            FillRect(dc, &tile, brush);
            DeleteObject(brush);
        }
        // For a tile at 90 with a picture 32 high the caption starts at 90 + 4 + 32 + 2 = 128;
        // without a picture it moves up to 94.
        int textTop = tile.top + 4;
        if (const HBITMAP bitmap = images_ ? images_->Get(it.image) : nullptr) {
            PaintPicture(dc, memory, bitmap, tile.left + (spacing_.cx - images_->Size().cx) / 2, tile.top + 4);
            textTop += images_->Size().cy + 2;
        }
        DrawCaption(dc, it.text, tile, textTop);
    }
    if (oldFont) SelectObject(dc, oldFont);
    DeleteDC(memory);
    EndPaint(m_hWnd, &ps);
}

void CIconView::Notify(UINT code, POINT point) {
    NMITEMACTIVATE activate{};
    activate.hdr = NMHDR{m_hWnd, static_cast<uintptr_t>(GetDlgCtrlID()), code};
    // The item is looked up when the notification is sent, and is -1 over empty space.
    activate.iItem = HitTest(point);
    activate.ptAction = point;
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&activate));
}

void CIconView::OnLButtonDown(UINT, POINT pt) {
    // Remembers which contents were pressed; OnLButtonDblClk compares this with the current count.
    pressedListing_ = listings_;
    pressed_ = true;
    dragging_ = false;
    pressAt_ = pt;
    const int hit = HitTest(pt);
    if (hit >= 0) SetItemState(hit, LVIS_SELECTED, LVIS_SELECTED);
    else for (Item& it : items_) it.state &= ~LVIS_SELECTED;
    ::SetCapture(m_hWnd);
}

void CIconView::OnMouseMove(UINT, POINT pt) {
    if (!pressed_ || dragging_) return;
    // The pointer has to travel more than 4 along one axis: 4 is still a click, 5 starts a drag.
    if (std::abs(pt.x - pressAt_.x) > kDragDistance || std::abs(pt.y - pressAt_.y) > kDragDistance) {
        dragging_ = true;
        // Sends the press position, so the parent gets the item that was pressed and not the one
        // now under the pointer. dragging_ is set before this, so a press reports one drag at
        // most.
        Notify(LVN_BEGINDRAG, pressAt_);
    }
}

void CIconView::OnLButtonUp(UINT, POINT pt) {
    // Read before the flags are cleared. The parent is told last, once the press state and the
    // capture are gone, because its handler may change the view.
    const bool click = pressed_ && !dragging_;
    pressed_ = dragging_ = false;
    ::ReleaseCapture();
    if (click) Notify(NM_CLICK, pt);
}

void CIconView::OnLButtonDblClk(UINT, POINT pt) {
    // Stays silent if DeleteAllItems ran since the press, for example when the first click opened
    // another listing. pressed_ is not set here, so the release that follows sends no second
    // NM_CLICK.
    if (pressedListing_ == listings_) Notify(NM_DBLCLK, pt);
}

BOOL CIconView::OnMouseWheel(UINT, short delta, POINT) {
    // One row per wheel message, whatever the size of delta; a positive delta scrolls towards the
    // first row.
    ScrollLines(delta > 0 ? -1 : 1);
    return TRUE;
}
