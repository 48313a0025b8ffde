// Back, Forward and Up through a pane's folders, and the clickable path of the server folder.
#include "cloudshelf/ShelfbayDlg.h"
#include "osui/Fonts.h"

namespace {

constexpr int kStripLeft = 120, kStripTop = 490, kStripBottom = 520;
constexpr int kWideRight = 509, kNarrowRight = 410;
constexpr uint32_t kPathColour = 0x440101;  // COLORREF of 0xFE010144

// Right and bottom edges are outside, so two segments that share an edge never both claim a point.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Created once and shared by measuring and painting, so the widths match the drawn text. Callers
// must not delete it.
HFONT PathFont() {
    static const HFONT font = CreateFontW(-15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                          ANTIALIASED_QUALITY, 0, L"Tahoma");
    return font;
}

int MeasureWithPathFont(HDC dc, const std::wstring& text) {
    SIZE size{};
    const HGDIOBJ old = SelectObject(dc, PathFont());
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size.cx + 1;
}

}  // namespace

// Takes folders from the innermost outwards until the next would reach pathWidth or ten are taken,
// so a long path loses its outer part. With "root/a/b" and widths 40, 20 and 20 in 290, usedWidth
// is 80, segments[2] spans 120 to 160 for "root" and segments[1] 160 to 180 for "/a". The index is
// the number of levels to go up, which OnPathClick relies on.
PathBarLayout LayoutPathBar(const std::wstring& text, int pathWidth,
                            const std::function<int(const std::wstring&)>& measure) {
    PathBarLayout layout;
    std::vector<int> widths;
    std::wstring rest = text;
    while (!rest.empty() && widths.size() < 10) {
        const auto slash = rest.rfind(L'/');
        // Each piece keeps its leading slash, so joining them gives the path back unchanged.
        const std::wstring piece = slash == std::wstring::npos ? rest : rest.substr(slash);
        rest.erase(slash == std::wstring::npos ? 0 : slash);
        const int width = measure(piece);
        if (layout.usedWidth + width >= pathWidth) break;
        layout.usedWidth += width;
        layout.text = piece + layout.text;
        widths.push_back(width);
    }
    // widths[0] is the current folder (no segment); widths.back() the outermost piece shown.
    const size_t n = widths.size();
    layout.segments.assign(n > 1 ? n : 1, RECT{kStripLeft, kStripTop, kStripLeft, kStripBottom});
    int left = kStripLeft;
    // Runs from the outermost piece down to index 1, left to right on screen. With no piece at
    // all, i starts at 0 and the loop ends at once, which also keeps the unsigned counter from
    // wrapping.
    for (size_t i = n > 0 ? n - 1 : 0; i >= 1 && i < n; --i) {
        layout.segments[i] = RECT{left, kStripTop, left + widths[i], kStripBottom};
        left += widths[i];
    }
    return layout;
}

// The last element of the back list is the current folder, so one element means there is nowhere
// to go. From back {A, B} the step leaves back {A}, forward {B} and A as the current folder.
void CShelfbayDlg::GoBack() {
    ResourceBrowser& b = *m_pBrowser;
    auto& back = BackList();
    auto& forward = ForwardList();
    if (back.size() <= 1) return;
    if (m_strPane == kPaneFavorite && b.m_strCurrentPath == b.m_strFavoritesRoot) return;
    forward.push_back(back.back());
    back.pop_back();
    SetButtonEnabled(m_pForward, true);
    b.m_strCurrentPath = back.back();
    RebuildAfterMove();
    if (back.size() == 1) SetButtonEnabled(m_pBack, false);
}

void CShelfbayDlg::GoForward() {
    ResourceBrowser& b = *m_pBrowser;
    auto& back = BackList();
    auto& forward = ForwardList();
    if (forward.empty()) return;
    b.m_strCurrentPath = forward.back();
    forward.pop_back();
    // The folder taken from the forward list becomes the last of the back list, which keeps that
    // list ending in the current folder.
    back.push_back(b.m_strCurrentPath);
    if (back.size() > 1) SetButtonEnabled(m_pBack, true);
    RebuildAfterMove();
    if (forward.empty()) SetButtonEnabled(m_pForward, false);
}

// Shows whatever m_strCurrentPath now names, so callers set it first. An empty path in the local
// or online pane means the drive list, and no server request is made for it.
void CShelfbayDlg::RebuildAfterMove() {
    ResourceBrowser& b = *m_pBrowser;
    const bool drivesPane = m_strPane == kPaneLocal || m_strPane == kPaneOnline;
    if (drivesPane && b.m_strCurrentPath.empty()) {
        b.ListDrives();
        m_list.ReloadFolder();
        return;
    }
    if (m_strPane == kPaneOnline) {
        DrawPathBar();
        RequestFolderList();
    }
    m_list.ReloadFolder();
}

// The local pane climbs through the browser; the others stop at their own root. An unlisted pane
// is compared with its own current path and so never moves.
void CShelfbayDlg::GoUp() {
    ResourceBrowser& b = *m_pBrowser;
    if (m_strPane == kPaneLocal) {
        b.GoUp(1);
    } else {
        const std::wstring& root = m_strPane == kPaneGallery   ? b.m_strGalleryRoot
                                   : m_strPane == kPaneOnline  ? b.m_strDownloadRoot
                                   : m_strPane == kPaneFavorite ? b.m_strFavoritesRoot
                                                                : b.m_strCurrentPath;
        if (b.m_strCurrentPath == root) return;
        if (m_strPane == kPaneGallery) b.m_galleryNames.clear();
        ResourceBrowser::CutToCurrentFolder(b.m_strCurrentPath);
    }
    RebuildAfterMove();
}

// Recomputes the layout used for clicks and repaints the strip. The delete button is dealt with
// first, because its visibility sets the width: 389 when shown, 290 when not.
void CShelfbayDlg::DrawPathBar() {
    ResourceBrowser& b = *m_pBrowser;
    const bool online = m_strPane == kPaneOnline;
    if (m_pDelete && m_pDelete->IsWindowVisible() && b.m_strCurrentPath != PrivateFolder())
        m_pDelete->ShowWindow(SW_HIDE);
    const bool wide = m_pDelete && m_pDelete->IsWindowVisible();
    m_nPathWidth = (wide ? kWideRight : kNarrowRight) - kStripLeft;
    // The text starts at the download root's folder name (the root's own location is left out).
    std::wstring text;
    if (online) {
        // With the root "D:/x/Shared", from is 5, so "D:/x/Shared/a" is shown as "Shared/a". A
        // path that does not share the first five characters leaves the bar empty.
        const auto slash = b.m_strDownloadRoot.rfind(L'/');
        const size_t from = slash == std::wstring::npos ? 0 : slash + 1;
        if (b.m_strCurrentPath.size() >= from && b.m_strCurrentPath.compare(0, from, b.m_strDownloadRoot, 0, from) == 0)
            text = b.m_strCurrentPath.substr(from);
    }
    HDC dc = m_hMemDC ? m_hMemDC : m_hWndDC;
    m_pathBar = LayoutPathBar(text, m_nPathWidth, [dc](const std::wstring& piece) { return MeasureWithPathFont(dc, piece); });
    // Without a window DC the layout is still stored; only the painting is left out.
    if (!m_hWndDC) return;
    RECT strip{kStripLeft, kStripTop, wide ? kWideRight : kNarrowRight, kStripBottom};
    // The background is copied over the strip first, since the text is drawn transparently and
    // would otherwise overlap the old one.
    if (m_hBackground) {
        const HGDIOBJ old = SelectObject(m_hMemDC, m_hBackground);
        BitBlt(m_hWndDC, strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top, m_hMemDC,
               strip.left, strip.top, SRCCOPY);
        SelectObject(m_hMemDC, old);
    }
    PaintPathText(m_hWndDC);
}

void CShelfbayDlg::PaintPathText(HDC dc) const {
    const HGDIOBJ oldFont = SelectObject(dc, PathFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kPathColour);
    RECT area{kStripLeft, kStripTop, kStripLeft + m_pathBar.usedWidth, kStripTop + 30};
    DrawTextW(dc, m_pathBar.text.c_str(), static_cast<int>(m_pathBar.text.size()), &area, DT_LEFT | DT_SINGLELINE);
    SelectObject(dc, oldFont);
}

// Works on the layout from the last DrawPathBar, so that has to match the current folder.
void CShelfbayDlg::OnPathClick(POINT point) {
    const RECT strip{kStripLeft, kStripTop, kStripLeft + m_nPathWidth, kStripBottom};
    if (!Inside(strip, point) || m_strPane != kPaneOnline) return;
    int hit = -1;
    for (size_t i = 0; i < m_pathBar.segments.size(); ++i)
        if (Inside(m_pathBar.segments[i], point)) {
            hit = static_cast<int>(i);
            break;
        }
    // Index 0 is the current folder and -1 no hit; neither moves.
    if (hit < 1) return;
    ResourceBrowser& b = *m_pBrowser;
    b.GoUp(hit);
    if (b.m_strCurrentPath.empty()) {
        b.ListDrives();
    } else {
        // Only a real folder enters the history; the drive list, with its empty path, does not.
        BackList().push_back(b.m_strCurrentPath);
        if (BackList().size() > 1) SetButtonEnabled(m_pBack, true);
    }
    RequestFolderList();
    m_list.ReloadFolder();
    // The bar is redrawn last, so its segments fit the new folder before the next click.
    DrawPathBar();
}

void CShelfbayDlg::OnLButtonUp(UINT flags, POINT point) {
    OnPathClick(point);
    CDialogEx::OnLButtonUp(flags, point);
}
