// The settings panel: five tabs over three pages of option buttons, the remembered choice of each
// group, the four board switches with their check marks, and the help document.
#include <filesystem>

#include "Internal.h"
#include "groundwork/PathUtil.h"
#include "oscore/Files.h"
#include "oscore/Process.h"
#include "plotwright/GPlotwright.h"
#include "sketchdock/SketchdockInterface.h"

using namespace sketchdock;

namespace {

// Picture numbers for LoadPanelPicture: page 1 has a picture of its own, while pages 0 and 2 share
// the first.
constexpr UINT kPageBackground = 61605, kShapePageBackground = 61606;
constexpr int kOption = 35, kTab = 49, kSetDx = 182;

struct PageText {
    const wchar_t* key;
    int left, top, width, height, size;
};
// Indexed by currentPage and tied to kPageAt: on page 0 the button at x 110 is 35 wide and ends at
// 145, so its text starts at 160.
const std::vector<PageText> kPageTexts[3] = {
    {{L"BasicSet", 110, 30, 80, 20, 15},
     {L"LockMove", 160, 60, 90, 20, 12},
     {L"CreatePlane", 293, 60, 100, 20, 12},
     {L"AutoAnimate", 160, 120, 90, 20, 12},
     {L"ShowXYZ", 293, 120, 140, 20, 12}},
    {{L"Point", 100, 45, 80, 20, 15},
     {L"Line", 100, 124, 80, 20, 15},
     {L"Plane", 100, 290, 80, 20, 15},
     {L"NaturalSet", 160, 330, 50, 40, 11},
     {L"Transparency", 250, 330, 50, 40, 11},
     {L"Texture", 160, 375, 50, 20, 11},
     {L"BGColor", 250, 375, 50, 40, 11},
     {L"Grid", 340, 375, 50, 20, 11}},
    {{L"Rotate", 100, 38, 80, 20, 15},
     {L"ProjectionMode", 100, 110, 80, 20, 15},
     {L"Grid", 150, 70, 50, 40, 11},
     {L"Texture", 240, 70, 50, 40, 11},
     {L"BGColor", 330, 70, 80, 40, 11},
     {L"Cabinet", 150, 145, 90, 40, 11},
     {L"Cabinetleft", 282, 145, 90, 40, 11},
     {L"Isometric", 150, 190, 80, 40, 11},
     {L"ParallelSet", 282, 190, 100, 40, 11}},
};

// The tabs stand in a column at the panel's left, 75 apart: the pages' buttons and texts start at x 100
// and y 30, so a row of tabs along the top would lie over them.
const std::vector<POINT> kTabAt = {{30, 20}, {30, 105}, {30, 180}, {30, 255}, {30, 330}};
// Paired by position with SetPageRows(page), so order and counts (5, 17 and 7) must match that
// table: a row inserted there needs its point at the same index here.
const std::vector<POINT> kPageAt[3] = {
    {{110, 55}, {244, 55}, {110, 110}, {244, 110}, {360, 370}},
    {{125, 71},
     {217, 71},
     {309, 71},
     {125, 150},
     {217, 150},
     {309, 150},
     {125, 195},
     {217, 195},
     {309, 195},
     {125, 240},
     {217, 240},
     {309, 240},
     {125, 320},
     {215, 320},
     {125, 365},
     {215, 365},
     {305, 365}},
    {{115, 60}, {205, 60}, {295, 60}, {115, 140}, {249, 140}, {115, 185}, {249, 185}},
};

// Option buttons show n normal, hovered and disabled, n + 5 pressed or checked.
BtnInfoList OptionRecords(int page) {
    BtnInfoList records = RowRecords(SetPageRows(page), kPageAt[page], kOption);
    for (tagBUTINFO& r : records) {
        r.nPngPressed = r.nPngNormal + 5;
        r.nPngHover = r.nPngDisable = r.nPngNormal;
    }
    return records;
}

// Empty unless a test sets it; OpenHelp then calls it in place of the system's default program. It
// outlives the panel, so a test undoes it by passing an empty function.
std::function<void(const std::string&)> g_opener;

}  // namespace

namespace sketchdock {
void SetDocumentOpenerForTests(std::function<void(const std::string&)> opener) {
    g_opener = std::move(opener);
}

std::string HelpDocumentPath() {
    return os::ResolveStoredPath(
        Util::Path::ModuleFolder(),
        std::wstring_view(L"Locale\\Manual\\drawingboard_help_SimplifiedChinese.pdf"));
}
}  // namespace sketchdock

CSetDlg::CSetDlg() = default;

CSetDlg::~CSetDlg() {
    for (PngButtonList& page : pages) DeleteAllButton(page);
}

BOOL CSetDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowPos(nullptr, 0, 0, 420, 434, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    MakeSurface();
    LoadPanelPicture(kPageBackground);
    buttonInfos = RowRecords(SetTabRows(), kTabAt, kTab);
    // The buttons are handed the background and the memory DC, so the surface and the picture have
    // to be made first.
    AddBtnList(buttonInfos, buttons, this, background, memoryDc, nullptr, 0);
    for (int page = 0; page < 3; ++page) {
        pageInfos[page] = OptionRecords(page);
        AddBtnList(pageInfos[page], pages[page], this, background, memoryDc, nullptr, 0);
    }
    ResetSettings();
    return TRUE;
}

// Sets the panel's own memory of the choices and runs no board operation. The buttons must already
// exist, which is why OnInitDialog calls this last and CreateSKObject first checks that the panel
// has a window.
void CSetDlg::ResetSettings() {
    currentPage = 0;
    // lockMoveOff runs the other way round from its neighbours: 1 means the lock is off. Of the
    // four switches, createPlane alone starts out on.
    lockMoveOff = 1, createPlane = 1, autoAnimate = 0, showAxes = 0;
    currentTab = kSetBasicTab;
    bodyDisplay = 37504, projection = 37601, pointSize = 37104, lineWidth = 37203, lineType = 37213,
    planeColour = 37302;
    SetBtnCheck(buttons, kSetBasicTab, 1);
    SetBtnCheck(pages[0], kSetCreatePlane, 1);
    for (int id : {37504, 37601}) SetBtnCheck(pages[2], id, 1);
    for (int id : {37104, 37203, 37213, 37302}) SetBtnCheck(pages[1], id, 1);
}

// Also the way to change pages: RunSetting sets currentPage and calls this, which builds the
// picture in memoryDc and brings it to the window near the end.
void CSetDlg::ShowPanel() {
    CSketchdockMenu* menu = CurrentMenu();
    CPngButton* own = menu ? menu->Button(kPanelSet) : nullptr;
    RECT at{};
    if (own) own->GetWindowRect(&at);
    LoadPanelPicture(currentPage == 1 ? kShapePageBackground : kPageBackground);
    // The picture may have just changed for another page, so the tabs and all three pages are
    // handed the background again before they are drawn.
    SetBtnMemDC(buttons, background, memoryDc);
    ChangeBtnText(buttons, 1);
    for (PngButtonList& page : pages) {
        SetBtnMemDC(page, background, memoryDc);
        ChangeBtnText(page, 1);
    }
    PlacePanel(at.left - kSetDx, at.top);
    HDC windowDc = GetDC(m_hWnd);
    PaintTransBkgnd(this, windowDc, memoryDc, background, 0, 0, 0);
    ReleaseDC(m_hWnd, windowDc);
    DrawPngButton(memoryDc, buttons, 0);
    // The pages share one area, so the other two are hidden: page 0's button at (110, 55) is 35
    // wide and would overlap page 2's at (115, 60).
    for (int page = 0; page < 3; ++page)
        if (page == currentPage)
            ShowButton(pages[page]);
        else
            HideButton(pages[page], -1);
    DrawPngButton(memoryDc, pages[currentPage], 0);
    DrawPngButton(memoryDc, buttons, 0);
    for (const PageText& t : kPageTexts[currentPage])
        DrawLabel(memoryDc, float(t.size), BoardText(t.key), float(t.left), float(t.top), float(t.width),
                  float(t.height));
    DrawMenuTexts(memoryDc, {});
    PaintTransDC(this, nullptr, memoryDc, 0, 0);
    ShowWindow(SW_SHOW);
}

void CSetDlg::SetPageCheck(int page, int id, int on) {
    if (currentPage == page) SetBtnCheck(pages[page], id, on);
}

void CSetDlg::OnButtonClicked(int id) {
    EnsureContext();
    RunSetting(id);
    switch (id) {
        case kSetLockMove:
            // From the reset value 1, the first click gives 0 and sets the mark; the second gives
            // 1 and clears it.
            lockMoveOff = lockMoveOff == 1 ? 0 : 1;
            SetPageCheck(0, id, lockMoveOff == 0);
            break;
        case kSetCreatePlane:
            createPlane = !createPlane;
            SetPageCheck(0, id, createPlane);
            break;
        case kSetAutoAnimate:
            autoAnimate = !autoAnimate;
            SetPageCheck(0, id, autoAnimate);
            break;
        case kSetShowAxes:
            showAxes = showAxes == 1 ? 0 : 1;
            SetPageCheck(0, id, showAxes);
            break;
        case kSetHelp:
            // Help is no switch, so its mark is cleared at once.
            SetPageCheck(0, id, 0);
            break;
        default:
            break;
    }
}

// The reference lets one method serve all six groups. With pointSize at 37104, a click on 37105
// clears the mark of 37104 and stores 37105. A repeated click changes nothing here, though
// RunSetting still runs its operation.
void CSetDlg::Choose(int page, int& remembered, int id) {
    if (id == remembered) return;
    SetBtnCheck(pages[page], remembered, 0);
    remembered = id;
}

void CSetDlg::OpenHelp() {
    const std::string path = HelpDocumentPath();
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;  // opens only when present
    if (g_opener)
        g_opener(path);
    else
        os::OpenWithDefaultProgram(path);
}

void CSetDlg::RunSetting(int id) {
    GPlotwright* board = CurrentBoard();
    if (!board) return;
    if (id >= 37002 && id <= 37100) {
        if (id == kSetHelp)
            OpenHelp();
        else
            RunBoardOperation(*board, id);
        return;
    }
    // The bounds are tested upwards: 37203 fails the first and lands in lineWidth. Ids between the
    // groups, such as 37222, are remembered nowhere but still run.
    if (id >= 37102 && id <= 37401) {
        if (id <= 37201)
            Choose(1, pointSize, id);
        else if (id <= 37204)
            Choose(1, lineWidth, id);
        else if (id >= 37212 && id <= 37214)
            Choose(1, lineType, id);
        else if (id >= 37301)
            Choose(1, planeColour, id);
        RunBoardOperation(*board, id);
        return;
    }
    if (id >= 37501 && id <= 37700) {
        if (id <= 37600)
            Choose(2, bodyDisplay, id);
        else if (id <= 37699)
            Choose(2, projection, id);
        RunBoardOperation(*board, id);
        return;
    }
    if (id == kSetBasicTab || id == kSetShapeTab || id == kSetBodyTab) {
        // Set before ShowPanel, which reads it to pick the picture, buttons and texts.
        currentPage = id == kSetBasicTab ? 0 : id == kSetShapeTab ? 1 : 2;
        ShowPanel();
    } else if (id == kSetColor || id == kSetFont) {
        RunBoardOperation(*board, id);
    }
    // Option ids have returned above, so they leave the tab's mark alone. Colour and font do get
    // here: they become currentTab while currentPage stays as it was.
    if (id != currentTab) {
        SetBtnCheck(buttons, currentTab, 0);
        currentTab = id;
    }
}
