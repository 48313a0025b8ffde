// The example browser of the Resource panel: the thumbnails of one category in an icon view; a click
// imports that example into the board's current page. Names are UTF-8 from the tables to the board.
#include "Internal.h"
#include "groundwork/PathUtil.h"
#include "oscore/Files.h"
#include "osui/Controls.h"
#include "plotwright/GPlotwright.h"
#include "sketchdock/SketchdockInterface.h"

using namespace sketchdock;

namespace {
constexpr UINT kListId = 15000;
constexpr int kBrowserX = 105, kBrowserY = 15, kBrowserW = 300, kBrowserH = 405;
constexpr int kResourceDx = 310, kResourceHeight = 434;
}  // namespace

namespace sketchdock {
std::string ExamplePath(int category, int index) {
    const auto rows = ExampleRows(category);
    if (index < 0 || index >= static_cast<int>(rows.size())) return {};
    return os::ResolveStoredPath(Util::Path::ModuleFolder(),
                                 std::string(ExampleFolder(category)) + rows[index].file);
}
}  // namespace sketchdock

CResDlg::CResDlg() = default;

CResDlg::~CResDlg() {
    if (list.m_hWnd) list.DestroyWindow();
    if (m_hWnd) DestroyWindow();
    if (font) DeleteObject(font);
}

BOOL CResDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    if (!font) font = CreateEditFont(17);
    SetWindowPos(nullptr, origin.x + kBrowserX, origin.y + kBrowserY, kBrowserW, kBrowserH,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    list.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, kBrowserW, kBrowserH}, this, kListId);
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    list.SetBkColor(CLR_NONE);  // the browser's part of the panel picture shows through
    list.SetTextColor(0x440101);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    images.Create(60, 60);
    list.SetImageList(&images);
    return TRUE;
}

BOOL CResDlg::OnEraseBkgnd(HDC dc) {
    if (!background) return TRUE;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, background);
    // The picture is premultiplied: copied as it stands its translucent fill comes out darker than the
    // panel, which the desktop lays over the white board. Laid over white, it matches.
    const RECT all{0, 0, kBrowserW, kBrowserH};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    AlphaBlend(dc, 0, 0, kBrowserW, kBrowserH, source, kBrowserX, kBrowserY, kBrowserW, kBrowserH,
               BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    SelectObject(source, old);
    DeleteDC(source);
    return TRUE;
}

void CResDlg::RefreshExamples() {
    if (!list.m_hWnd) return;
    images.DeleteAll();
    list.DeleteAllItems();
    RECT client{};
    list.GetClientRect(&client);
    list.SetWorkArea(client);
    const auto rows = ExampleRows(category);
    list.SetRedraw(FALSE);  // the whole category is drawn at once
    for (size_t i = 0; i < rows.size(); ++i) {
        const int index = static_cast<int>(i);
        HBITMAP thumbnail = LoadPictureBitmap(static_cast<UINT>(rows[i].thumbnail));
        const int image = thumbnail ? images.Add(thumbnail) : -1;  // a missing thumbnail shows no picture
        list.InsertItem(index, BoardText(rows[i].key).c_str(), image);
    }
    list.SetIconSpacing(73, 95);
    list.SetRedraw(TRUE);
    Invalidate();
}

void CResDlg::SelectExampleCategory(int id) {
    if (!CurrentBoard()) return;
    switch (id) {
        case 33001:
            category = 0;
            break;
        case 33200:
            category = 1;
            break;
        case 33400:
            category = 2;
            break;
        case 33600:
            category = 3;
            break;
        case 33800:
            category = 4;
            break;
        default:
            break;
    }
    RefreshExamples();
}

void CResDlg::LoadExample(int exampleCategory, int index) {
    GPlotwright* board = CurrentBoard();
    const std::string path = ExamplePath(exampleCategory, index);
    if (board && !path.empty()) ImportExample(*board, path);
}

BOOL CResDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != kListId) return CDialogEx::OnNotify(wParam, lParam, result);
    if (header->code == NM_CLICK) {
        const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        if (item->iItem >= 0) {
            EnsureContext();
            LoadExample(category, item->iItem);
        }
    }
    if (result) *result = 0;
    return TRUE;
}

CResourceDlg::~CResourceDlg() {
    if (browser.m_hWnd) browser.DestroyWindow();
}

void CResourceDlg::ShowPanel() {
    CSubMenuDlg::ShowPanel();
    CSketchdockMenu* menu = CurrentMenu();
    RECT at{};
    if (CPngButton* own = menu ? menu->Button(kPanelResource) : nullptr) own->GetWindowRect(&at);
    browser.origin = POINT{at.left - kResourceDx, at.top - kResourceHeight};
    browser.background = background;
    if (!browser.m_hWnd) {
        osui::ResourceModuleScope scope(Module());
        browser.Create(kBrowserTemplate, this);
    }
    if (!browser.m_hWnd) return;
    ShowWindow(SW_SHOW);
    // The browser lies over the panel it belongs to.
    browser.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    browser.RefreshExamples();
}
