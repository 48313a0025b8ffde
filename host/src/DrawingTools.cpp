// The board's side of the engine's callbacks (files kept in the document, page turns) and the drawing
// tools of the menu.
#include "DrawingTools.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

#include "docvault/ResFileMgr.h"
#include "groundwork/Property.h"
#include "hubcore/Hubcore.h"
#include "osui/Dialogs.h"
#include "osui/Gdi.h"
#include "oscore/WidePath.h"

namespace {

// The engine's callbacks are plain functions: they reach the one board of the host through this.
Board* gBoard = nullptr;

constexpr struct {
    const char* word;  // of Board::UseTool and the script
    const wchar_t* label;
} kDrawingTools[] = {
    {"eraser", L"Eraser"},   {"rect-eraser", L"Rectangle eraser"}, {"smartpen", L"Smart pen"},
    {"hand", L"Hand"},       {"fill", L"Fill"},                    {"linkshape", L"Link shape"},
};
constexpr UINT kFillColourEntry = UINT(std::size(kDrawingTools));

}  // namespace

// The engine's file callback, which the page objects also ask where a file they read lies: a file from
// outside the document that is being inserted (flag 0) is copied into the document and the copy named;
// any other path is answered as it is.
int32_t Board::StoreInDocument(const wchar_t* path, std::wstring& stored, int32_t kind, int32_t flag) {
    stored = path ? path : L"";
    if (!path || !gBoard || !gBoard->documents_) return 0;
    if (flag != 0 || gBoard->InDocument(stored)) return 1;
    IResFileMgr* files = nullptr;
    std::wstring copy;
    if (gBoard->documents_->GetResFilesMgr(&files) == 0 && files) files->AddResource(path, copy, kind, 1);
    std::error_code error;
    stored = !copy.empty() && std::filesystem::is_regular_file(os::WidePath(copy), error) ? copy : L"";
    return stored.empty() ? 0 : 1;
}

bool Board::InDocument(const std::wstring& path) const {
    std::wstring folder;
    documents_->GetWorkFolder(folder);
    if (folder.empty()) return false;
    const std::filesystem::path inside = os::WidePath(path).lexically_normal();
    const std::filesystem::path base = os::WidePath(folder).lexically_normal();
    const auto [end, at] = std::mismatch(base.begin(), base.end(), inside.begin(), inside.end());
    return end == base.end() && at != inside.end();
}

// Code 8: a swipe turned to that page; it is shown once the engine is done with the release.
intptr_t Board::OnEngineCallback(int32_t code, intptr_t a, intptr_t) {
    if (!gBoard || !gBoard->documents_) return 0;
    if (code == HOST_CALLBACK_GET_PAGE) return reinterpret_cast<intptr_t>(gBoard->documents_->GetPageByID(int32_t(a), 0));
    if (code == HOST_CALLBACK_TURN_PAGE) gBoard->turnTo_ = int32_t(a);
    if (code == HOST_CALLBACK_EDIT_STATE) gBoard->documents_->SetModified(1);  // every edit of a page
    return 0;
}

void Board::ConnectEngine() {
    gBoard = this;
    engine_->SetCallback(reinterpret_cast<void*>(&Board::StoreInDocument), KERNEL_CALLBACK_FILE);
    engine_->SetCallback(reinterpret_cast<void*>(&Board::OnEngineCallback), KERNEL_CALLBACK_HOST);
}

void Board::DisconnectEngine() {
    if (gBoard != this) return;
    hubcore::SetPageTurnSound(L"", nullptr);  // a page-turn sound still playing ends with the board
    if (engine_) {
        engine_->SetCallback(nullptr, KERNEL_CALLBACK_FILE);
        engine_->SetCallback(nullptr, KERNEL_CALLBACK_HOST);
    }
    gBoard = nullptr;
}

IDrawPage* Board::Neighbour(int index) const {
    return index >= 0 && index < documents_->GetPageCount() ? documents_->GetPage(index) : nullptr;
}

void Board::FollowTurn() {
    const std::optional<int32_t> id = std::exchange(turnTo_, std::nullopt);
    if (!id) return;
    const int32_t index = documents_->GetPageIndexByID(*id);
    if (index < 0) return;
    engine_->PaintPage();  // the page left keeps its picture, for turning back to it
    Show(index);
}

void Board::Hover(int x, int y) {
    if (Ready() && !down_) engine_->UpdateCursor(0, x, y, 0);
}

void Board::SetFillColour(uint32_t rgb) {
    Util::Property::SetManualFillColor(Util::Property::Color{0xFF000000u | rgb});
}

// A person's swipe from the page's lower right corner to the left (+1), or from its lower left corner to
// the right (-1): the page turns when there is a page that way.
bool Board::Swipe(int step) {
    IDrawPage* page = Ready() ? engine_->GetCurPage() : nullptr;
    if (!page || (step != 1 && step != -1)) return false;
    POINT origin{0, 0};
    engine_->GetScrollOffset(&origin);
    SIZE size{0, 0};
    page->GetSize(&size);
    const int y = origin.y + size.cy * 4 / 5;
    const int from = step > 0 ? origin.x + size.cx - 4 : origin.x + 4;
    const int to = step > 0 ? origin.x + size.cx / 8 : origin.x + size.cx * 7 / 8;
    const int before = page_;
    Util::Property::SetCurrentDrawType(L"gesture", L"");
    PointerDown(from, y);
    for (int i = 1; i <= 10; ++i) PointerMove(from + (to - from) * i / 10, y);
    PointerUp(to, y);
    return page_ != before;
}

// COLORREF is 0x00BBGGRR.
uint32_t SettingsRgb(COLORREF colour) {
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

std::vector<MenuEntry> DrawingToolEntries(UINT first) {
    std::vector<MenuEntry> entries;
    for (UINT i = 0; i < std::size(kDrawingTools); ++i) entries.push_back({first + i, kDrawingTools[i].label});
    entries.push_back({first + kFillColourEntry, L"Fill colour…"});
    return entries;
}

bool DrawingToolInUse(const Board& board, UINT index) {
    return index < std::size(kDrawingTools) && board.UsesTool(kDrawingTools[index].word);
}

bool RunDrawingTool(HWND owner, Board& board, UINT index) {
    if (index < std::size(kDrawingTools)) return board.UseTool(kDrawingTools[index].word);
    if (index != kFillColourEntry) return false;
    if (const auto colour = osui::ShowColorDialog(owner, RGB(0, 0, 0))) board.SetFillColour(SettingsRgb(*colour));
    return true;
}
