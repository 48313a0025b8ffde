#pragma once
// How the tool, dialog, command and panel families extend the board without editing the view.
//
// Every view owns one BoardExtensions. When the view is built it calls each family's registration
// function once (the list is src/BoardFamilies.cpp), and the
// family fills the tables through it:
//   - setMode: the pointer handler of a tool mode (press, move, release, right press, hover); a mode
//     without a handler behaves as mode 0;
//   - setDoubleClick: a row of the double-click table (1..25, tried in row order, the first match opens);
//   - setPanel: the factory of a row of the panel table (1..31); rows without a factory have no panel;
//   - addPressHook: runs before every left press;
//   - setCommand: the handler of a board command (BoardCommands.h); setButtonHandler: button clicks;
//   - addForgetter: an object holding figure pointers, told by the forgetting place
//     (CSKView::forgetFigures) when figures are gone;
//   - state<T>(): the family's own state object of type T, made on first use and owned by the view.
// Handlers, rows and forgetters are not owned: keep them in a state<T>() object.
#include <oscore/Export.h>
#include <osui/Types.h>

#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "plotwright/BoardCommands.h"

class CDialog;
class CSKView;
class GShape;

namespace plotwright {

// The pointer handler of one tool mode (or several modes sharing a tool). Points are client points.
class WB_EXPORT ModeHandler {
public:
    virtual ~ModeHandler();
    virtual void press(CSKView& view, UINT flags, POINT pt);
    // False keeps the view's lastPoint where it was (a press that has not moved far enough).
    virtual bool move(CSKView& view, UINT flags, POINT pt);
    virtual void release(CSKView& view, UINT flags, POINT pt);
    // After the view's own right-press handling (drag flags cleared, mode 0 at rest).
    virtual void rightPress(CSKView& view, UINT flags, POINT pt);
    // Escape: what the tool has under way is dropped.
    virtual void cancel(CSKView& view);
    // A move with no button held, before move() is called.
    virtual void hover(CSKView& view, UINT flags, POINT pt);
};

// A row of the double-click table: `picked` is the view's pickedShape (may be null).
class WB_EXPORT DoubleClickRow {
public:
    virtual ~DoubleClickRow();
    virtual bool matches(CSKView& view, GShape* picked) = 0;
    virtual void open(CSKView& view, GShape* picked) = 0;
};

// Something that holds figure pointers of the view's pages.
class WB_EXPORT Forgetter {
public:
    virtual ~Forgetter();
    virtual void forget(const GShape* gone) = 0;  // this one figure was deleted
    virtual void forgetAll() = 0;                 // any figure of the pages may be gone
};

// A modeless panel of the panel table: besides being a CDialog it drops what it picked when the view
// resets its panels (focus, undo, redo, the forgetting place).
class WB_EXPORT BoardPanel {
public:
    virtual ~BoardPanel();
    virtual void dropPicks() = 0;
};

// A row of the panel table.
struct PanelRow {
    int row;               // 1..31
    int dialogId;          // the dialog resource
    const wchar_t* caption;
};

// Builds the row's panel and creates its modeless window (hidden); the view then places it. A null
// answer, or a panel whose window was not made, leaves the row empty.
using PanelFactory = std::function<std::unique_ptr<CDialog>(CSKView& view, const PanelRow& row)>;
using CommandHandler = std::function<void(CSKView& view)>;
// A click of a button figure's window: `index` is the control id - 201.
using ButtonHandler = std::function<void(CSKView& view, int index)>;

// Objects of any type, one per type, made on first use and destroyed in reverse order of making.
class WB_EXPORT OwnedObjects {
public:
    OwnedObjects() = default;
    OwnedObjects(const OwnedObjects&) = delete;
    OwnedObjects& operator=(const OwnedObjects&) = delete;
    ~OwnedObjects();

    // T(args...) the first time.
    template <class T, class... Args>
    T& get(Args&&... args) {
        auto found = index_.find(std::type_index(typeid(T)));
        if (found != index_.end()) return *static_cast<T*>(found->second);
        auto holder = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
        T* object = &holder->object;
        index_.emplace(std::type_index(typeid(T)), object);
        objects_.push_back(std::move(holder));
        return *object;
    }
    template <class T>
    T* find() const {
        auto found = index_.find(std::type_index(typeid(T)));
        return found == index_.end() ? nullptr : static_cast<T*>(found->second);
    }
    void clear();

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        template <class... Args>
        explicit Holder(Args&&... args) : object(std::forward<Args>(args)...) {}
        T object;
    };
    std::vector<std::unique_ptr<HolderBase>> objects_;
    std::unordered_map<std::type_index, void*> index_;
};

class WB_EXPORT BoardExtensions {
public:
    static constexpr int kModeCount = 64;
    static constexpr int kDoubleClickRows = 25;
    static constexpr int kPanelRows = 31;

    explicit BoardExtensions(CSKView& view) : view_(view) {}
    BoardExtensions(const BoardExtensions&) = delete;
    BoardExtensions& operator=(const BoardExtensions&) = delete;

    void setMode(int mode, ModeHandler* handler);
    // The handler of the mode, or mode 0's for a mode without one (null when mode 0 has none either).
    ModeHandler* mode(int mode) const;

    void setDoubleClick(int row, DoubleClickRow* handler);
    DoubleClickRow* doubleClick(int row) const;

    void setPanel(int row, PanelFactory factory);
    const PanelFactory& panel(int row) const;

    void setCommand(BoardCommand command, CommandHandler handler);
    // Runs the command's handler; true when it has one.
    bool runCommand(BoardCommand command);
    bool hasCommand(BoardCommand command) const;

    // Runs before the dispatch of every left press (the text tools finish an in-place edit there).
    void addPressHook(CommandHandler hook) { pressHooks_.push_back(std::move(hook)); }
    void runPressHooks();

    void setButtonHandler(ButtonHandler handler) { button_ = std::move(handler); }
    // True when a handler took the click.
    bool runButton(int index);

    void addForgetter(Forgetter* forgetter);
    void removeForgetter(Forgetter* forgetter);
    const std::vector<Forgetter*>& forgetters() const { return forgetters_; }

    // The family's state object: T(view) when T takes the view, else T().
    template <class T>
    T& state() {
        if constexpr (std::is_constructible_v<T, CSKView&>)
            return states_.get<T>(view_);
        else
            return states_.get<T>();
    }
    template <class T>
    T* findState() const {
        return states_.find<T>();
    }
    // Drops every state object (the view's destruction, before its pages go).
    void clearStates();

private:
    CSKView& view_;
    std::array<ModeHandler*, kModeCount> modes_{};
    std::array<DoubleClickRow*, kDoubleClickRows + 1> doubleClicks_{};
    std::array<PanelFactory, kPanelRows + 1> panels_{};
    std::array<CommandHandler, kBoardCommandCount> commands_{};
    ButtonHandler button_;
    std::vector<CommandHandler> pressHooks_;
    std::vector<Forgetter*> forgetters_;
    OwnedObjects states_;
};

// The families' registration functions, each defined by its family, called in this order by every new
// view.
void registerToolFamily(CSKView& view, BoardExtensions& extensions);      // modes, double-click rows
void registerDialogFamily(CSKView& view, BoardExtensions& extensions);    // dialogs and panels
void registerCommandFamily(CSKView& view, BoardExtensions& extensions);   // board commands
void registerPanelFamily(CSKView& view, BoardExtensions& extensions);     // measurement and animation panels

// Tests register their own handlers on every new view through this hook (run after the families).
using FamilyHook = std::function<void(CSKView& view, BoardExtensions& extensions)>;
WB_EXPORT FamilyHook& testFamily();

}  // namespace plotwright
