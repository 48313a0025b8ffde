// The tables the families fill: tool modes, double-click rows, panel factories, commands, forgetters.
#include "plotwright/BoardExtensions.h"

#include <algorithm>

namespace plotwright {

ModeHandler::~ModeHandler() = default;
void ModeHandler::press(CSKView&, UINT, POINT) {}
bool ModeHandler::move(CSKView&, UINT, POINT) {
    return true;
}
void ModeHandler::release(CSKView&, UINT, POINT) {}
void ModeHandler::rightPress(CSKView&, UINT, POINT) {}
void ModeHandler::cancel(CSKView&) {}
void ModeHandler::hover(CSKView&, UINT, POINT) {}

DoubleClickRow::~DoubleClickRow() = default;
Forgetter::~Forgetter() = default;
BoardPanel::~BoardPanel() = default;

OwnedObjects::~OwnedObjects() {
    clear();
}

void OwnedObjects::clear() {
    while (!objects_.empty()) objects_.pop_back();  // the last made goes first
    // Emptied along with the objects, so the index keeps no entry for one already destroyed.
    index_.clear();
}

// The table keeps the bare pointer and never deletes it, so the handler must outlive its entry. A
// mode out of range is ignored, and a later call replaces the earlier handler.
void BoardExtensions::setMode(int mode, ModeHandler* handler) {
    if (mode >= 0 && mode < kModeCount) modes_[mode] = handler;
}

// A mode that is out of range or has no handler falls back to mode 0. The answer is null only when
// mode 0 has none either.
ModeHandler* BoardExtensions::mode(int mode) const {
    ModeHandler* handler = mode >= 0 && mode < kModeCount ? modes_[mode] : nullptr;
    return handler ? handler : modes_[0];
}

// Rows count from 1 and index the table directly; row 0 is ignored like any other row out of
// range.
void BoardExtensions::setDoubleClick(int row, DoubleClickRow* handler) {
    if (row >= 1 && row <= kDoubleClickRows) doubleClicks_[row] = handler;
}

DoubleClickRow* BoardExtensions::doubleClick(int row) const {
    return row >= 1 && row <= kDoubleClickRows ? doubleClicks_[row] : nullptr;
}

void BoardExtensions::setPanel(int row, PanelFactory factory) {
    if (row >= 1 && row <= kPanelRows) panels_[row] = std::move(factory);
}

// The result is a reference, so a row out of range needs a lasting empty factory to refer to. Test
// the factory before calling it, as a valid row may be empty too.
const PanelFactory& BoardExtensions::panel(int row) const {
    static const PanelFactory none;
    return row >= 1 && row <= kPanelRows ? panels_[row] : none;
}

void BoardExtensions::setCommand(BoardCommand command, CommandHandler handler) {
    const int index = static_cast<int>(command);
    if (index >= 0 && index < kBoardCommandCount) commands_[index] = std::move(handler);
}

bool BoardExtensions::hasCommand(BoardCommand command) const {
    const int i = static_cast<int>(command);
    return i >= 0 && i < kBoardCommandCount && commands_[size_t(i)] != nullptr;
}

// False means that no handler was there to run; it says nothing about how a handler that did run
// fared.
bool BoardExtensions::runCommand(BoardCommand command) {
    const int index = static_cast<int>(command);
    if (index < 0 || index >= kBoardCommandCount || !commands_[index]) return false;
    commands_[index](view_);
    return true;
}

bool BoardExtensions::runButton(int index) {
    if (!button_) return false;
    button_(view_, index);
    return true;
}

void BoardExtensions::runPressHooks() {
    for (const CommandHandler& hook : pressHooks_) hook(view_);
}

// Null and repeated registrations are dropped, so each forgetter is listed once.
void BoardExtensions::addForgetter(Forgetter* forgetter) {
    if (forgetter && std::find(forgetters_.begin(), forgetters_.end(), forgetter) == forgetters_.end())
        forgetters_.push_back(forgetter);
}

// Removing a forgetter that isn't listed changes nothing.
void BoardExtensions::removeForgetter(Forgetter* forgetter) {
    forgetters_.erase(std::remove(forgetters_.begin(), forgetters_.end(), forgetter), forgetters_.end());
}

// The tables are emptied first and states_ last, so no entry can lead to a state while it is being
// destroyed. A state that calls removeForgetter on its way out finds an empty list, which is
// harmless.
void BoardExtensions::clearStates() {
    forgetters_.clear();
    modes_.fill(nullptr);
    doubleClicks_.fill(nullptr);
    button_ = nullptr;
    pressHooks_.clear();
    for (auto& command : commands_) command = nullptr;
    for (auto& factory : panels_) factory = nullptr;
    states_.clear();
}

}  // namespace plotwright
