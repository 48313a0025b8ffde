// Turning the page in gesture mode: a swipe from a page-turn spot drags the curl; released far enough it
// plays the page-turn sound and asks the host for the neighbouring page (host callback 8).
#include <algorithm>

#include "KernelCenter.h"
#include "PageTurn.h"
#include "hubcore/Hubcore.h"
#include "osui/App.h"
#include "osui/Graphics.h"
#include "osui/Input.h"

namespace {

bool IsBookPage(IDrawPage* page) {
    PageBgInfo record{};
    page->GetBackground(&record);
    delete[] record.path;
    return record.bgType == kBookPageBgType;
}

}  // namespace

// The neighbours of the page shown before: gone with it (they may be gone from the document too).
void CKernelCenter::ForgetTurnImages() {
    turn_ = PageTurnState{};
    previous_ = next_ = nullptr;
}

// Each neighbour given (and not a marked page) is painted and its picture cut into its two halves.
void CKernelCenter::PrepareTurnImages(IDrawPage* previous, IDrawPage* next) {
    ForgetTurnImages();
    SIZE size{0, 0};
    page_->GetSize(&size);
    turn_.geometry = hubcore::TurnGeometryOf(size, IsBookPage(page_));
    const auto take = [&](IDrawPage* neighbour, IDrawPage*& kept, hubcore::HalfPages& halves) {
        if (!neighbour || neighbour->IsMarked() || neighbour == page_) return;
        kept = neighbour;
        PreparePage(neighbour, &viewRect_, 0);
        halves.Take(neighbour, turn_.geometry);
    };
    take(previous, previous_, turn_.previous);
    take(next, next_, turn_.next);
}

IDrawPage* CKernelCenter::TurnTarget(hubcore::TurnSpot spot) {
    if (spot == hubcore::TurnSpot::Forward) return next_;
    if (spot == hubcore::TurnSpot::Backward) return previous_;
    return nullptr;
}

// True when the press belongs to page turning (nothing else is done with it then).
bool CKernelCenter::TurnPress(int32_t input, int32_t x, int32_t y) {
    if (turn_.dragging && !activeInputs_.empty() && activeInputs_.front() != input) {
        activeInputs_.erase(std::remove(activeInputs_.begin(), activeInputs_.end(), input), activeInputs_.end());
        return true;
    }
    const hubcore::TurnSpot spot = hubcore::TurnSpotAt(turn_.geometry, x, y);
    if (spot == hubcore::TurnSpot::None) return false;
    if (!TurnTarget(spot)) return !turn_.geometry.book;  // a plain page's strip is taken even so
    turn_.forward = spot == hubcore::TurnSpot::Forward;
    turn_.dragging = true;
    turn_.complete = false;
    turn_.distance = 0.0f;
    std::lock_guard lock(bufferLock_);
    CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), nullptr);
    return true;
}

bool CKernelCenter::TurnMove(int32_t input, int32_t x) {
    if (!turn_.dragging || activeInputs_.size() > 1) return false;
    if (!activeInputs_.empty() && activeInputs_.front() != input) return true;
    turn_.distance = float(turn_.forward ? turn_.geometry.ForwardEdge() - x : x - turn_.geometry.BackwardEdge());
    DrawTurn();
    Redraw(nullptr);
    return true;
}

void CKernelCenter::DrawTurn() {
    {
        std::lock_guard lock(bufferLock_);
        if (!viewBuffer_) return;
        const hubcore::HalfPages& neighbour = turn_.forward ? turn_.next : turn_.previous;
        if (!neighbour.Ready()) return;
        if (turn_.distance < float(turn_.geometry.HalfWidth()))
            CopyBuffer(snapshotBuffer_.get(), viewBuffer_.get(), nullptr);
        osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
        turn_.complete = hubcore::DrawCurl(g, turn_.geometry, neighbour, turn_.forward, turn_.distance);
    }
    ShowTurnCursor();
}

// After the last pointer of a turn is lifted: back to the page, or on to the neighbour.
void CKernelCenter::TurnRelease() {
    if (!turn_.dragging || !activeInputs_.empty()) return;
    turn_.dragging = false;
    const bool turned = turn_.complete || 2.0f * turn_.distance / float(turn_.geometry.page.cx) > 0.5f;
    turn_.distance = 0.0f;
    turn_.complete = false;
    {
        std::lock_guard lock(bufferLock_);  // the page as it was, until the host shows the neighbour
        CopyBuffer(snapshotBuffer_.get(), viewBuffer_.get(), nullptr);
    }
    if (!turned) return;
    hubcore::PlayPageTurnSound();
    IDrawPage* target = TurnTarget(turn_.forward ? hubcore::TurnSpot::Forward : hubcore::TurnSpot::Backward);
    if (target) CallHost(HOST_CALLBACK_TURN_PAGE, target->GetPageID(), 0);
}

// Cursors belong to the user interface: an engine without one (a tool run, a test) shows none.
void CKernelCenter::ShowTurnCursor() {
    if (!osui::IsUiThread()) return;
    if (HCURSOR cursor = hubcore::PageTurnCursor()) SetCursor(cursor);
}

void CKernelCenter::UpdateCursor(int32_t, int32_t x, int32_t y, int32_t) {
    if (page_ && hubcore::InputModeOf(config_) == hubcore::INPUT_MODE_ERASE) ShowEraserCursor();
    if (!page_ || hubcore::InputModeOf(config_) != hubcore::INPUT_MODE_GESTURE) return;
    if (TurnTarget(hubcore::TurnSpotAt(turn_.geometry, x - originX_, y - originY_))) ShowTurnCursor();
}
