#include "BoardWindow.h"
#include "Authoring.h"

#include "Answers.h"
#include "Capture.h"
#include "DrawingBoard.h"
#include "Editing.h"
#include "Panels.h"
#include "SlideShow.h"
#include "Sketchdock.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "Resources.h"
#include "DrawingBoard.h"
#include "interfaces/HostMessages.h"
#include "interfaces/ResourceInsert.h"
#include "osui/Menus.h"
#include "osui/Messages.h"
#include "oscore/WidePath.h"
#include "DrawingTools.h"
#include "widgetry/MsgBox.h"
#include "widgetry/MusicPlayer.h"

namespace {

constexpr DrawKind kPens[] = {
    {L"pen", L"normalpen", L"Pen", false},
    {L"pen", L"transpen", L"Highlighter", false},
    {L"pen", L"flatpen", L"Flat pen", false},
    {L"pen", L"brushpen", L"Brush pen", false},
};
constexpr DrawKind kShapes[] = {
    {L"shape", L"beeline", L"Line", false},        {L"shape", L"beeline", L"Arrow", true},
    {L"shape", L"rectangle", L"Rectangle", false}, {L"shape", L"ellipse", L"Ellipse", false},
    {L"shape", L"triangle", L"Triangle", false},
};
constexpr float kWidths[] = {2, 5, 10, 20};
// The eraser's squares, from one line of handwriting's strokes to a whole word at once.
constexpr struct {
    int size;
    const wchar_t* label;
} kEraserSizes[] = {{30, L"Small"}, {kDefaultEraserWidth, L"Medium"}, {100, L"Large"}, {150, L"Extra large"}};
constexpr struct {
    uint32_t rgb;
    const wchar_t* label;
} kColours[] = {{0x000000, L"Black"}, {0xFF0000, L"Red"},    {0x0000FF, L"Blue"},
                {0x00A000, L"Green"}, {0xFFC000, L"Yellow"}, {0xFFFFFF, L"White"}};

// Editing of the selection (select mode first), with their keys (Control held unless told); each runs the
// same word as the script.
constexpr struct {
    const char* word;
    const wchar_t* label;
    UINT key;
    bool control;
} kEdits[] = {
    {"select", L"Select\tCtrl+E", 'E', true},
    {"copy", L"Copy\tCtrl+C", 'C', true},
    {"paste", L"Paste\tCtrl+V", 'V', true},
    {"duplicate", L"Duplicate\tCtrl+D", 'D', true},
    {"mirror", L"Mirror copy\tCtrl+M", 'M', true},
    {"delete", L"Delete\tDelete", VK_DELETE, false},
    {"deleteall", L"Delete all", 0, false},
    {"lock", L"Lock or unlock\tCtrl+L", 'L', true},
    {"group", L"Group\tCtrl+G", 'G', true},
    {"ungroup", L"Ungroup\tCtrl+U", 'U', true},
    {"top", L"Bring to top\tCtrl+Home", VK_HOME, true},
    {"bottom", L"Send to bottom\tCtrl+End", VK_END, true},
};

enum : UINT {
    kUndo = 1,
    kRedo,
    kNewPage,
    kNextPage,
    kPreviousPage,
    kNewDocument,
    kOpen,
    kSave,
    kColour,
    kQuit,
    kPenMenu,
    kShapeMenu,
    kWidthMenu,
    kEraserSizeMenu,
    kResponseMenu,
    kTeacherLogin,
    kStopResponse,
    kVote,
    kHandUp,
    kQuestionEdit,
    kPaperEdit,
    kPaperRun,
    kRollCall,
    kAnswerQuestion,
    kStatistics,
    kToolsMenu,
    kStopTools,
    kMusic,
    kHandwriting,
    kImport,
    kInsertMedia,
    kPlayMedia,
    kCapture,
    kCamera,
    kCameraPhoto,
    kEditMenu,
    kExportPdf,
    kExportPresentation,
    kSlideShow,
    kSketchdock,
    kSketchdockOpen,
    kSketchdockReopen,
    kResources,
    kInsertPicture,
    kTextMode,
    kReplay,
    kReplayPlayPause,
    kReplaySkip,
    kDrawingToolsMenu,
    kColourMenu,
    kDrawingBoard,
    kBackgroundMenu,
    kBackgroundPicture,
    kBackgroundColour,
    kFileMenu,
    kInsertMenu,
    kReplayMenu,
    kMediaMenu,
    kPlugInMenu,
    kFirstColour = 400,
    kFirstDrawingTool = 350,
    kFirstTool = 250,
    kFirstEdit = 300,
    kFirstPen = 100,
    kFirstShape = 150,
    kFirstWidth = 200,
    kFirstEraserSize = 220,
};

constexpr int kReplayStepMs = 20;
constexpr UINT kTakeFocusBack = WM_APP + 60;

const wchar_t kFilter[] = L"Whiteboard documents|*.wbd|All files|*.*";
const wchar_t kPresentationFilter[] = L"Presentations and PDF files|*.pptx;*.pdf|All files|*.*";
const wchar_t kPdfFilter[] = L"PDF files|*.pdf|All files|*.*";
const wchar_t kPptxFilter[] = L"Presentations|*.pptx|All files|*.*";

template <size_t N>
std::vector<MenuEntry> KindEntries(const DrawKind (&kinds)[N], UINT first) {
    std::vector<MenuEntry> entries;
    for (UINT i = 0; i < N; ++i) entries.push_back({first + i, kinds[i].label});
    return entries;
}

// The board menu fits a 1366 x 768 screen: what a teacher reaches less often waits in a group's submenu.
std::vector<MenuEntry> MainEntries() {
    return {
        {kPenMenu, L"Pens"},
        {kShapeMenu, L"Shapes"},
        {kColourMenu, L"Colour"},
        {kWidthMenu, L"Width"},
        {kEraserSizeMenu, L"Eraser size"},
        {kDrawingToolsMenu, L"Drawing tools"},
        {0, nullptr},
        {kUndo, L"Undo\tCtrl+Z"},
        {kRedo, L"Redo\tCtrl+Y"},
        {kEditMenu, L"Edit"},
        {0, nullptr},
        {kNewPage, L"New page\tCtrl+Enter"},
        {kPreviousPage, L"Previous page\tPage Up"},
        {kNextPage, L"Next page\tPage Down"},
        {0, nullptr},
        {kFileMenu, L"File"},
        {kSlideShow, L"Slide show…"},
        {kInsertMenu, L"Insert"},
        {kTextMode, L"Text"},
        {kReplayMenu, L"Replay"},
        {kMediaMenu, L"Media and camera"},
        {0, nullptr},
        {kResponseMenu, L"Response"},
        {kToolsMenu, L"Tools"},
        {kMusic, L"Background music"},
        {kHandwriting, L"Handwriting"},
        {kCapture, L"Capture screen"},
        {kResources, L"Resources"},
        {kDrawingBoard, L"Drawing board"},
        {kPlugInMenu, L"Plug-in"},
        {0, nullptr},
        {kQuit, L"Quit"},
    };
}

// The groups of the board menu: submenus that only gather entries (a script's path may leave them out).
std::vector<MenuEntry> GroupEntries(UINT id) {
    switch (id) {
        case kFileMenu:
            return {{kNewDocument, L"New\tCtrl+N"},
                    {kOpen, L"Open…\tCtrl+O"},
                    {kImport, L"Import presentation or PDF…"},
                    {kSave, L"Save…\tCtrl+S"},
                    {kExportPdf, L"Export as PDF…"},
                    {kExportPresentation, L"Export as presentation…"}};
        case kInsertMenu:
            return {{kInsertPicture, L"Insert picture…"}, {kInsertMedia, L"Insert media…"}, {kBackgroundMenu, L"Page background"}};
        case kReplayMenu:
            return {{kReplay, L"Replay page"}, {kReplayPlayPause, L"Replay pause or play"}, {kReplaySkip, L"Replay skip"}};
        case kMediaMenu:
            return {{kPlayMedia, L"Play media"}, {kCamera, L"Document camera"}, {kCameraPhoto, L"Camera photo"}};
        case kPlugInMenu:
            return {{kSketchdock, L"Drawing board plug-in…"},
                    {kSketchdockOpen, L"Open drawing board…"},
                    {kSketchdockReopen, L"Reopen drawing board"}};
        default:
            return {};
    }
}

std::vector<MenuEntry> ResponseEntries() {
    return {{kTeacherLogin, L"Teacher login…"},
            {kVote, L"Vote…"},
            {kHandUp, L"Hand-up…"},
            {kQuestionEdit, L"Write a question…"},
            {kPaperEdit, L"Paper tests…"},
            {kPaperRun, L"Run a paper test…"},
            {kRollCall, L"Roll call…"},
            {kAnswerQuestion, L"Answer the selected question…"},
            {kStatistics, L"Statistics…"},
            {kStopResponse, L"Stop all"}};
}

constexpr struct {
    unsigned id;
    const wchar_t* label;
} kTools[] = {
    {TOOL_RULER, L"Ruler"},
    {TOOL_ISOSCELES_SET_SQUARE, L"Isosceles set square"},
    {TOOL_RIGHT_SET_SQUARE, L"30-60-90 set square"},
    {TOOL_PROTRACTOR, L"Protractor"},
    {TOOL_COMPASSES, L"Compasses"},
    {TOOL_MAGNIFIER, L"Magnifier"},
    {TOOL_VIDEO_PLAYER, L"Video player"},
    {TOOL_CALCULATOR, L"Calculator"},
    {TOOL_CLOCK, L"Clock"},
    {TOOL_BANNER, L"Scrolling banner"},
    {TOOL_SPOTLIGHT, L"Spotlight"},
    {TOOL_SHADE, L"Screen shade"},
    {TOOL_RECORDER, L"Screen recorder"},
    {TOOL_TEACHER_LOCK, L"Teacher lock"},
};

std::vector<MenuEntry> ToolEntries() {
    std::vector<MenuEntry> entries;
    for (UINT i = 0; i < std::size(kTools); ++i) entries.push_back({kFirstTool + i, kTools[i].label});
    entries.push_back({0, nullptr});
    entries.push_back({kStopTools, L"Stop all tools"});
    return entries;
}

std::vector<MenuEntry> EditEntries() {
    std::vector<MenuEntry> entries;
    for (UINT i = 0; i < std::size(kEdits); ++i) entries.push_back({kFirstEdit + i, kEdits[i].label});
    return entries;
}

// The edit entry a key chooses; -1 for none.
int EditOfKey(UINT vk, bool control) {
    for (size_t i = 0; i < std::size(kEdits); ++i)
        if (kEdits[i].key && kEdits[i].key == vk && kEdits[i].control == control) return int(i);
    return -1;
}

std::vector<MenuEntry> WidthEntries() {
    static const std::wstring labels[] = {L"2", L"5", L"10", L"20"};
    std::vector<MenuEntry> entries;
    for (UINT i = 0; i < std::size(kWidths); ++i) entries.push_back({kFirstWidth + i, labels[i].c_str()});
    return entries;
}

std::vector<MenuEntry> EraserSizeEntries() {
    std::vector<MenuEntry> entries;
    for (UINT i = 0; i < std::size(kEraserSizes); ++i) entries.push_back({kFirstEraserSize + i, kEraserSizes[i].label});
    return entries;
}

std::vector<MenuEntry> ColourEntries() {
    std::vector<MenuEntry> entries;
    for (UINT i = 0; i < std::size(kColours); ++i) entries.push_back({kFirstColour + i, kColours[i].label});
    entries.push_back({0, nullptr});
    entries.push_back({kColour, L"Other…"});
    return entries;
}

// The entries of the submenu an entry opens; none for an entry that runs a command.
std::vector<MenuEntry> SubmenuOf(UINT id) {
    switch (id) {
        case kPenMenu: return KindEntries(kPens, kFirstPen);
        case kShapeMenu: return KindEntries(kShapes, kFirstShape);
        case kColourMenu: return ColourEntries();
        case kWidthMenu: return WidthEntries();
        case kEraserSizeMenu: return EraserSizeEntries();
        case kDrawingToolsMenu: return DrawingToolEntries(kFirstDrawingTool);
        case kResponseMenu: return ResponseEntries();
        case kToolsMenu: return ToolEntries();
        case kEditMenu: return EditEntries();
        case kBackgroundMenu: return {{kBackgroundPicture, L"Picture…"}, {kBackgroundColour, L"Colour…"}};
        default: return GroupEntries(id);
    }
}

// The menu label without its key hint ("Undo\tCtrl+Z" is "Undo").
std::wstring Label(const wchar_t* text) {
    const std::wstring label = text;
    return label.substr(0, label.find(L'\t'));
}

}  // namespace

// The suite's own skinned box: centred on the screen, modal to the host window, the same flags and answers.
int ShowMessage(HWND, const wchar_t* text, UINT flags) { return QvMessageBox(text, L"Whiteboard", flags); }

bool BoardWindow::Open(int width, int height, bool visible, bool board) {
    const RECT rect{0, 0, width, height};
    // On a desktop the window manager places the board: maximised in the work area, its title bar (the
    // document's name and the page) on the screen and the panel's place left free. The state is asked
    // for as the window comes up, so the window manager knows it when it maps the window.
    const bool maximised = visible && !board;
    const DWORD style = (board ? WS_POPUP : WS_OVERLAPPEDWINDOW) | (visible && !maximised ? WS_VISIBLE : 0);
    if (!CreateEx(0, nullptr, L"Whiteboard", style, rect, nullptr, 0))
        return false;
    osui::SetHostWindow(m_hWnd);
    board_.SetTitleListener([this](const std::wstring& title) { SetWindowText(title); });
    if (maximised) ShowWindow(SW_SHOWMAXIMIZED);
    // Offscreen too the board is the window that takes the keys.
    if (!visible) ::SetActiveWindow(m_hWnd);
    return true;
}

// The page is fitted into what the desktop gives the window.
void BoardWindow::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (cx > 0 && cy > 0) board_.SetView(RECT{0, 0, cx, cy});
}

void BoardWindow::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    const HDC picture = board_.PictureDc();
    if (dc && picture) {
        // The page where the engine lays it (centred when fitted), the rest of the window grey.
        const SIZE size = board_.PictureSize();
        const POINT at = board_.PictureOrigin();
        RECT client{};
        GetClientRect(&client);
        HBRUSH margin = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
        const RECT margins[] = {{0, 0, client.right, at.y}, {0, at.y + size.cy, client.right, client.bottom},
                                {0, at.y, at.x, at.y + size.cy}, {at.x + size.cx, at.y, client.right, at.y + size.cy}};
        for (const RECT& part : margins)
            if (part.right > part.left && part.bottom > part.top) FillRect(dc, &part, margin);
        DeleteObject(margin);
        BitBlt(dc, at.x, at.y, size.cx, size.cy, picture, 0, 0, SRCCOPY);
    }
    EndPaint(m_hWnd, &ps);
}

void BoardWindow::OnLButtonDown(UINT, POINT pt) {
    IDrawPage* page = board_.Engine() ? board_.Engine()->GetCurPage() : nullptr;
    objectsBeforeClick_ = page ? page->GetObjectCount() : 0;
    if (board_.PressCamera(pt)) {
        Invalidate(FALSE);
        return;
    }
    SetCapture();
    board_.PointerDown(pt.x, pt.y);
    Invalidate(FALSE);
}

// A double click on a drawing-board link opens its board in the plug-in.
void BoardWindow::OnLButtonDblClk(UINT flags, POINT pt) {
    IDrawPage* page = board_.Engine() ? board_.Engine()->GetCurPage() : nullptr;
    const bool clickAddedInk = page && page->GetObjectCount() > objectsBeforeClick_;
    if (!host::OpenSketchdockLinkAt(m_hWnd, board_.PagePoint(pt))) return OnLButtonDown(flags, pt);
    if (clickAddedInk) board_.Undo();  // the dot the double click's first press left on the link
    Invalidate(FALSE);
}

void BoardWindow::OnMouseMove(UINT, POINT pt) {
    board_.Hover(pt.x, pt.y);
    board_.PointerMove(pt.x, pt.y);
    Invalidate(FALSE);
}

void BoardWindow::OnLButtonUp(UINT, POINT pt) {
    board_.PointerUp(pt.x, pt.y);
    ReleaseCapture();
    Invalidate(FALSE);
}

// On an object its object menu comes up beside the pointer; elsewhere the host's own menu.
void BoardWindow::OnRButtonUp(UINT, POINT pt) {
    POINT screen = pt;
    ClientToScreen(&screen);
    if (!hostMenuOnly_ && board_.Objects().ShowMenuFor(board_.PagePoint(pt), screen)) return;
    menuAt_ = pt;
    if (const UINT chosen = Popup(MainEntries())) RunCommand(chosen);
}

// Whether the entry names what the board draws with now.
bool BoardWindow::Current(UINT id) const {
    if (id >= kFirstPen && id < kFirstPen + std::size(kPens))
        return board_.IsKind(kPens[id - kFirstPen].type, kPens[id - kFirstPen].subType, false);
    if (id >= kFirstShape && id < kFirstShape + std::size(kShapes)) {
        const DrawKind& kind = kShapes[id - kFirstShape];
        return board_.IsKind(kind.type, kind.subType, kind.arrow);
    }
    if (id >= kFirstWidth && id < kFirstWidth + std::size(kWidths)) return board_.Width() == kWidths[id - kFirstWidth];
    if (id >= kFirstColour && id < kFirstColour + std::size(kColours))
        return board_.Colour() == kColours[id - kFirstColour].rgb;
    if (id >= kFirstEraserSize && id < kFirstEraserSize + std::size(kEraserSizes))
        return board_.EraserWidth() == kEraserSizes[id - kFirstEraserSize].size;
    if (id == kTextMode) return board_.IsKind(L"text", L"text", false);
    if (id >= kFirstDrawingTool && id < kFirstColour) return DrawingToolInUse(board_, id - kFirstDrawingTool);
    if (id == kFirstEdit) return board_.IsKind(L"gesture", L"", false);  // Select
    return false;
}

// A menu of the entries, each that opens a submenu with its own (shown with an arrow), the current pen,
// shape, colour and width checked.
HMENU BoardWindow::MakeMenu(const std::vector<MenuEntry>& entries) const {
    HMENU menu = CreatePopupMenu();
    for (const MenuEntry& entry : entries) {
        const std::vector<MenuEntry> submenu = entry.label ? SubmenuOf(entry.id) : std::vector<MenuEntry>{};
        if (!submenu.empty())
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<uintptr_t>(MakeMenu(submenu)), entry.label);
        else
            AppendMenuW(menu, !entry.label ? MF_SEPARATOR : Current(entry.id) ? MF_CHECKED : MF_STRING, entry.id,
                        entry.label);
    }
    return menu;
}

UINT BoardWindow::Popup(const std::vector<MenuEntry>& entries) {
    HMENU menu = MakeMenu(entries);
    POINT screen = menuAt_;
    ClientToScreen(&screen);
    const UINT chosen =
        UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr));
    DestroyMenu(menu);
    return chosen;
}

// The entry of that label among the entries, or inside one of their groups (a path may leave a group out,
// as it names what a person picks); none when there is no such entry.
static std::optional<MenuEntry> FindEntry(const std::vector<MenuEntry>& entries, const std::wstring& label) {
    for (const MenuEntry& e : entries)
        if (e.label && Label(e.label) == label) return e;
    for (const MenuEntry& e : entries)
        for (const MenuEntry& inner : e.label ? GroupEntries(e.id) : std::vector<MenuEntry>{})
            if (inner.label && Label(inner.label) == label) return inner;
    return std::nullopt;
}

// The id of the entry a path of labels leads to through the submenus; 0 with the reason when none.
static UINT ResolveMenuPath(const std::vector<MenuEntry>& top, const std::vector<std::wstring>& path, std::wstring& problem) {
    std::vector<MenuEntry> entries = top;
    for (size_t next = 0; next < path.size(); ++next) {
        const std::optional<MenuEntry> entry = FindEntry(entries, path[next]);
        if (!entry) {
            problem = L"no menu entry \"" + path[next] + L"\"";
            return 0;
        }
        std::vector<MenuEntry> submenu = SubmenuOf(entry->id);
        if (submenu.empty()) {
            if (next + 1 == path.size()) return entry->id;
            problem = L"the menu closed before \"" + path[next + 1] + L"\"";
            return 0;
        }
        entries = std::move(submenu);
    }
    problem = L"the path ends at a menu, not at an entry";
    return 0;
}

bool BoardWindow::ChooseFromMenu(const std::vector<std::wstring>& path, std::wstring& problem) {
    problem.clear();
    bool asked = false;
    // The menu, as it comes up, is answered with the entry the labels lead to through its submenus; a
    // message box ends the choice as a failure.
    osui::SetModalAnswerer([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (request.kind != osui::ModalKind::PopupMenu)
            if (const std::optional<intptr_t> answer = host::QueuedAnswer(request)) return *answer;
        if (request.kind == osui::ModalKind::MessageBox) {
            problem = request.text;
            return IDOK;
        }
        if (request.kind != osui::ModalKind::PopupMenu || asked) return 0;
        asked = true;
        return ResolveMenuPath(MainEntries(), path, problem);
    });
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    hostMenuOnly_ = true;
    ::SendMessage(m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(client.right / 2, client.bottom / 2));
    hostMenuOnly_ = false;
    osui::SetModalAnswerer({});
    if (problem.empty() && !asked) problem = L"the menu did not come up";
    return problem.empty();
}

bool BoardWindow::EntryChecked(const std::vector<std::wstring>& path) const {
    // The menu as it would come up, walked by its labels.
    HMENU top = MakeMenu(MainEntries()), menu = top;
    bool checked = false;
    for (size_t next = 0; menu && next < path.size(); ++next) {
        HMENU submenu = nullptr;
        int position = 0;
        for (const int count = GetMenuItemCount(menu); position < count; ++position) {
            wchar_t text[128] = {};
            GetMenuStringW(menu, UINT(position), text, 128, MF_BYPOSITION);
            if (Label(text) == path[next]) break;
        }
        if (position >= GetMenuItemCount(menu)) break;
        submenu = GetSubMenu(menu, position);
        if (next + 1 == path.size()) checked = !submenu && (GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_CHECKED);
        menu = submenu;
    }
    DestroyMenu(top);
    return checked;
}

bool LeaveDocument() {
    auto* window = dynamic_cast<BoardWindow*>(CWnd::FromHandle(osui::GetHostWindow()));
    return !window || window->AskToSave();
}

bool MenuEntryChecked(const std::vector<std::wstring>& path) {
    const auto* window = dynamic_cast<const BoardWindow*>(CWnd::FromHandle(osui::GetHostWindow()));
    return window && window->EntryChecked(path);
}

void BoardWindow::OnKeyDown(UINT vk, UINT, UINT) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (vk == VK_PRIOR) return RunCommand(kPreviousPage);
    if (vk == VK_NEXT) return RunCommand(kNextPage);
    if (const int edit = EditOfKey(vk, control); edit >= 0) return RunCommand(kFirstEdit + UINT(edit));
    if (!control) return;
    switch (vk) {
        case 'Z':
            return RunCommand(kUndo);
        case 'Y':
            return RunCommand(kRedo);
        case 'N':
            return RunCommand(kNewDocument);
        case 'O':
            return RunCommand(kOpen);
        case 'S':
            return RunCommand(kSave);
        case VK_RETURN:
            return RunCommand(kNewPage);
        default:
            return;
    }
}

void BoardWindow::RunCommand(UINT id) {
    if (id >= kFirstPen && id < kFirstPen + std::size(kPens)) return ChooseKind(kPens[id - kFirstPen]);
    if (id >= kFirstShape && id < kFirstShape + std::size(kShapes))
        return ChooseKind(kShapes[id - kFirstShape]);
    if (id >= kFirstWidth && id < kFirstWidth + std::size(kWidths))
        return board_.SetWidth(kWidths[id - kFirstWidth]);
    if (id >= kFirstColour && id < kFirstColour + std::size(kColours))
        return board_.SetColour(kColours[id - kFirstColour].rgb);
    if (id >= kFirstEraserSize && id < kFirstEraserSize + std::size(kEraserSizes)) {
        // A size chosen is a size to erase with: the eraser becomes the tool.
        board_.SetEraserWidth(kEraserSizes[id - kFirstEraserSize].size);
        board_.UseTool("eraser");
        return;
    }
    if (id >= kFirstTool && id < kFirstTool + std::size(kTools)) return tools_.Run(kTools[id - kFirstTool].id);
    if (id >= kFirstEdit && id < kFirstEdit + std::size(kEdits)) {
        const std::string word = kEdits[id - kFirstEdit].word;
        if (word == "select")
            board_.SelectMode();
        else
            board_.Objects().Edit(word);
        return Invalidate(FALSE);
    }
    if (id >= kFirstDrawingTool && RunDrawingTool(m_hWnd, board_, id - kFirstDrawingTool)) return Invalidate(FALSE);
    switch (id) {
        case kTeacherLogin:
            return response_.OpenLogin();
        case kStopResponse:
            return response_.StopAll();
        case kVote:
            return response_.OpenVote();
        case kHandUp:
            return response_.OpenHandUp();
        case kQuestionEdit:
            return (void)host::OpenQuestionEditor(board_);
        case kPaperEdit:
            return host::OpenPaperEditor();
        case kPaperRun:
            return host::OpenPaperRun();
        case kRollCall:
            return response_.OpenRollCall();
        case kAnswerQuestion:
            return (void)response_.AnswerQuestion(board_.Objects().Selected());
        case kStatistics:
            return response_.OpenStatistics();
        case kStopTools:
            return tools_.StopAll();
        case kMusic:
            return ShowPlayerDialog(this);
        case kHandwriting:
            if (!SetHandwriting(this, !HandwritingOn()))
                ShowMessage(m_hWnd, L"Handwriting recognition is not available.", MB_OK | MB_ICONWARNING);
            return;
        case kCapture:
            // The menu just chosen from is gone from the screen before the screen is read: the board
            // paints the place it covered and the picture reaches the screen.
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            osui::PumpUntilIdle();
            host::CaptureScreen(board_.Engine());
            return Invalidate(FALSE);
        case kCamera:
            if (board_.CameraShown()) board_.CloseCamera();
            else if (!board_.ShowCamera()) return;  // the camera object said so in its own box
            Invalidate(FALSE);
            return;
        case kCameraPhoto:
            if (!board_.CameraPhoto({})) ShowMessage(m_hWnd, L"Put the document camera on the page first.", MB_OK);
            return;
        case kSlideShow:
            return AskAndShow();
        case kSketchdock:
            return host::NewSketchdockFromMenu(m_hWnd);
        case kSketchdockOpen:
            return host::OpenSketchdockFromMenu(m_hWnd);
        case kSketchdockReopen:
            return host::ReopenSketchdockFromMenu(m_hWnd);
        case kResources:
            return ShowResources(board_, this);
        case kDrawingBoard:
            return ShowDrawingBoard(this);
        case kInsertPicture:
            return AskAndInsertPicture();
        case kBackgroundPicture:
            return AskAndSetBackgroundPicture();
        case kBackgroundColour:
            if (const auto colour = osui::ShowColorDialog(m_hWnd, RGB(0xFF, 0xFF, 0xFF))) {
                board_.Engine()->SetBackgroundColor(0xFF000000u | SettingsRgb(*colour));
                Invalidate(FALSE);
            }
            return;
        case kTextMode:
            board_.SetKind(L"text", L"text");
            return;
        case kReplay:
            host::StartPageReplay(board_.Engine(), board_.Documents(), board_.PageIndex(), kReplayStepMs);
            return;
        case kReplayPlayPause:
            board_.Engine()->ReplayPlayPause(0);
            return;
        case kReplaySkip:
            board_.Engine()->ReplaySkip();
            return;
        default:
            break;
    }
    switch (id) {
        case kUndo:
            board_.Undo();
            break;
        case kRedo:
            board_.Redo();
            break;
        case kNewPage:
            board_.NewPage();
            break;
        case kNextPage:
            board_.TurnPage(+1);
            break;
        case kPreviousPage:
            board_.TurnPage(-1);
            break;
        case kNewDocument:
            if (AskToSave()) board_.NewDocument();
            break;
        case kOpen:
            if (AskToSave()) AskAndOpen(L"Open", kFilter);
            break;
        case kImport:
            if (AskToSave()) AskAndOpen(L"Import presentation or PDF", kPresentationFilter);
            break;
        case kSave:
            AskAndSave();
            break;
        case kExportPdf:
            AskAndExport(L"Export as PDF", kPdfFilter, L"pdf");
            break;
        case kExportPresentation:
            AskAndExport(L"Export as presentation", kPptxFilter, L"pptx");
            break;
        case kColour:
            AskColour();
            break;
        case kInsertMedia:
            AskAndInsertMedia();
            break;
        case kPlayMedia:
            if (!board_.PlayMedia()) ShowMessage(m_hWnd, L"This page holds no media.", MB_OK | MB_ICONINFORMATION);
            break;
        case kQuit:
            return Quit();
        default:
            return;
    }
    Invalidate(FALSE);
}

void BoardWindow::ChooseKind(const DrawKind& kind) {
    if (!board_.SetKind(kind.type, kind.subType, kind.arrow))
        ShowMessage(m_hWnd, (std::wstring(kind.label) + L": not available yet").c_str(),
                    MB_OK | MB_ICONWARNING);
}

// Opening a presentation imports it: its slides become the pages of the document.
void BoardWindow::AskAndOpen(const wchar_t* title, const wchar_t* filter) {
    osui::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    const auto path = osui::ShowFileDialog(m_hWnd, request);
    if (path && !board_.Open(*path))
        ShowMessage(m_hWnd, (L"The file could not be opened: " + Board::WhyNotOpened(*path) + L".").c_str(),
                    MB_OK | MB_ICONERROR);
    for (const std::wstring& notice : board_.TakeNotices())
        ShowMessage(m_hWnd, notice.c_str(), MB_OK | MB_ICONWARNING);
}

// The presentation runs as a slide show over the board until it ends or the person returns.
void BoardWindow::AskAndShow() {
    osui::FileDialogRequest request;
    request.title = L"Slide show";
    request.filter = kPresentationFilter;
    const auto path = osui::ShowFileDialog(m_hWnd, request);
    if (path && !host::StartSlideShow(*path))
        ShowMessage(m_hWnd, L"The presentation could not be shown.", MB_OK | MB_ICONERROR);
}

// A picture file chosen in the file dialog titled `title`; none when the teacher cancels.
std::optional<std::wstring> BoardWindow::AskForPicture(const wchar_t* title) {
    osui::FileDialogRequest request;
    request.title = title;
    request.filter = L"Pictures|*.png;*.jpg;*.jpeg;*.bmp;*.gif|All files|*.*";
    return osui::ShowFileDialog(m_hWnd, request);
}

void BoardWindow::AskAndInsertPicture() {
    const auto path = AskForPicture(L"Insert picture");
    if (!path || host::InsertPicture(board_.Engine(), -1, -1, *path)) return;
    const std::wstring why = host::WhyNoPicture(*path), told = L"The picture could not be put on the page";
    ShowMessage(m_hWnd, (why.empty() ? told + L"." : told + L": " + why + L".").c_str(), MB_OK | MB_ICONERROR);
}

// The picture fills the page behind its objects, as the engine lays a page background picture.
void BoardWindow::AskAndSetBackgroundPicture() {
    auto path = AskForPicture(L"Page background");
    if (!path) return;
    if (const std::wstring why = host::WhyNoPicture(*path); !why.empty())
        return (void)ShowMessage(m_hWnd, (L"The picture could not be put behind the page: " + why + L".").c_str(),
                                 MB_OK | MB_ICONERROR);
    ResourceInsertInfo info{};
    info.kind = RESOURCE_INSERT_BACKGROUND_PICTURE;
    info.x = info.y = -1;
    if (path->size() < size_t(kResourcePathChars)) path->copy(info.sourcePath, path->size());
    if (path->size() >= size_t(kResourcePathChars) || board_.Engine()->InsertResource(&info, 0) != 1)
        ShowMessage(m_hWnd, L"The picture could not be put behind the page.", MB_OK | MB_ICONERROR);
    Invalidate(FALSE);
}

void BoardWindow::AskAndInsertMedia() {
    osui::FileDialogRequest request;
    request.title = L"Insert media";
    request.filter = L"Media files|*.mp4;*.avi;*.wmv;*.mkv;*.mov;*.wav;*.mp3;*.wma;*.ogg;*.swf|All files|*.*";
    const auto path = osui::ShowFileDialog(m_hWnd, request);
    if (!path || board_.InsertMedia(*path)) return;
    const std::wstring why = Board::WhyNoMedia(*path), told = L"The media file could not be put on the page";
    ShowMessage(m_hWnd, (why.empty() ? told + L"." : told + L": " + why + L".").c_str(), MB_OK | MB_ICONERROR);
}

bool BoardWindow::AskToSave() {
    if (!board_.Changed()) return true;
    switch (ShowMessage(m_hWnd, L"The document has changes. Save them first?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: return AskAndSave();
        case IDNO: return true;
        default: return false;
    }
}

bool BoardWindow::AskAndSave() {
    osui::FileDialogRequest request;
    request.save = true;
    request.title = L"Save";
    request.filter = kFilter;
    request.defaultExtension = L"wbd";
    // A document that has a file is offered under its own name, in its own folder (an imported
    // presentation as a whiteboard document of its name).
    if (const std::filesystem::path known = os::WidePath(board_.DocumentPath()); !known.empty()) {
        request.folder = os::PathText(known.parent_path());
        request.fileName = os::PathText(known.stem()) + L".wbd";
    }
    const auto path = osui::ShowFileDialog(m_hWnd, request);
    if (!path) return false;
    if (board_.Save(*path)) return true;
    ShowMessage(m_hWnd, board_.WhyNotSaved().c_str(), MB_OK | MB_ICONERROR);
    return false;
}

void BoardWindow::AskAndExport(const wchar_t* title, const wchar_t* filter, const wchar_t* extension) {
    osui::FileDialogRequest request;
    request.save = true;
    request.title = title;
    request.filter = filter;
    request.defaultExtension = extension;
    const auto path = osui::ShowFileDialog(m_hWnd, request);
    if (!path) return;
    // The teacher is told where the file went, or that it did not get there.
    if (board_.Export(*path))
        ShowMessage(m_hWnd, (L"The document was exported to " + *path + L".").c_str(), MB_OK | MB_ICONINFORMATION);
    else
        ShowMessage(m_hWnd, (L"The document could not be exported to " + *path + L".").c_str(), MB_OK | MB_ICONERROR);
}

void BoardWindow::AskColour() {
    if (const auto colour = osui::ShowColorDialog(m_hWnd, RGB(0, 0, 0))) board_.SetColour(SettingsRgb(*colour));
}

LRESULT BoardWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The object strip takes the focus while an object is selected and hands on the keys it has no use
    // for: the board's own keys work on the selection.
    if (msg == WM_OBJECT_MENU_KEY) {
        board_.Objects().OnHostMessage(msg, wParam, lParam);
        OnKeyDown(UINT(wParam), 1, 0);
        PostMessage(kTakeFocusBack, 0, 0);
        return 0;
    }
    if (msg == WM_OBJECT_MENU_COMMAND) PostMessage(kTakeFocusBack, 0, 0);
    // A strip that hid itself after a key or a button leaves no window active: the board takes the keys
    // again.
    if (msg == kTakeFocusBack) {
        if (!::GetActiveWindow()) ::SetActiveWindow(m_hWnd);
        if (::GetActiveWindow() == m_hWnd && !::GetFocus()) ::SetFocus(m_hWnd);
        return 0;
    }
    if (response_.OnHostMessage(msg, wParam, lParam) || tools_.OnHostMessage(msg, wParam, lParam) ||
        board_.Objects().OnHostMessage(msg, wParam, lParam) || host::OnSlideShowMessage(msg, wParam, lParam) ||
        host::OnSketchdockMessage(msg, wParam, lParam) ||
        OnResourcesMessage(board_, msg, wParam, lParam) || host::OnEditingMessage(board_, msg, wParam, lParam))
        return 0;
    if (msg == WM_HOST_TOOL_RUN) return 0;
    if (OnHandwritingMessage(board_, m_hWnd, msg, wParam, lParam)) return 0;
    if (msg == WM_VIDEO_FRAME) {
        board_.VideoFrame(reinterpret_cast<const VideoFrameInfo*>(lParam));
        Invalidate(FALSE);
        return 0;
    }
    if (msg == WM_DISPLAYCHANGE) tools_.ScreenChanged(LOWORD(lParam), HIWORD(lParam));
    return CWnd::WindowProc(msg, wParam, lParam);
}

// The window's close is Quit too (the desktop closes it as the session ends).
void BoardWindow::OnClose() {
    Quit();
}

// An open plug-in board goes back onto the page first, as its Exit hands it back, then the drawing board
// window and the document ask about their changes.
void BoardWindow::Quit() {
    if (host::ExitSketchdock() && LeaveDrawingBoard() && AskToSave()) DestroyWindow();
}

void BoardWindow::OnDestroy() {
    board_.SetTitleListener({});
    CloseResources();
    PostQuitMessage(0);
}
