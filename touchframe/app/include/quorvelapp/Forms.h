#pragma once
// The forms of the touch-frame program keep their controls as named models: a kind, a caption,
// visibility, enabled state, a place (left, top, width, height, inside a parent group or on a page of
// the form's page control) and a colour. The forms' rules work on these, and tests read them. On the
// user-interface thread a shown form also has a window laid out from the models: buttons, check boxes,
// radio buttons, edits, drop-down lists and track bars are the layer's controls; group boxes, the page
// control's tabs, labels and report boxes are painted by the form's window. A control without a size
// has no place on the screen. Clicks, typing, picks and track-bar moves go back into the models.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "osui/Types.h"

namespace quorvel {

enum class ControlKind {
    AUTO,       // from the name's prefix ("Button", "Label", "RadioButton", "CheckBox", "GroupBox", ...)
    LABEL,      // painted text
    BUTTON,     // push button (also picture and speed buttons)
    CHECK,      // check box
    RADIO,      // radio button; a click without an action checks it among the radios of its parent
    GROUP,      // group box: a frame with a caption; its children are placed inside it
    EDIT,       // one-line edit: the caption is its text
    COMBO,      // drop-down list: `items`, `position` the picked item (-1 none)
    TRACKBAR,   // track bar between `minimum` and `maximum`, at `position`
    TAB,        // the tab of page `page` in the form's page control
    PAGES,      // the page control: the tabs over the page area
    MENU_ITEM,  // an item of the popup menu that opens under the button named as its parent
    REPORT,     // read-only box of coloured lines (the form's ReportLines)
};

struct ControlModel {
    std::wstring caption;
    ControlKind kind = ControlKind::AUTO;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    // Place in the parent (a group box, else the page area of its page, else the form's client area).
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string parent;
    int position = 0;  // track bars: a control with maximum > minimum; lists: the picked item;
                       // report boxes: the first line shown
    int minimum = 0;
    int maximum = 0;
    bool IsTrackBar() const { return maximum > minimum; }
    uint32_t colour = 0;
    int page = 0;           // 0 on every page, else the page of a tabbed form it lies on
    bool masked = false;    // a password line: shown as one star a character
    int maxLength = 0;      // edits: at most this many characters (0: no limit)
    std::vector<std::wstring> items;  // lists
    bool centred = false;             // labels: text centred in the place
    bool bold = false;
    int fontSize = 0;  // 0: the form's size
};

// One line of a report box.
struct ReportLine {
    std::wstring text;
    uint32_t colour = 0;  // COLORREF: black, red 0x0000FF, blue 0xFF0000
};

// One row of a form's layout table.
struct Placement {
    const char* name;
    const char* parent;  // "" for none
    int left, top, width, height;
};

// What a form paints beside its controls (target rings, crosses, prompts), in window pixels.
struct Shape {
    enum Kind { ELLIPSE, LINE, TEXT } kind;
    int x1, y1, x2, y2;  // ellipse bounds, line ends, or the text's origin (x1, y1)
    uint32_t colour;     // COLORREF order
    bool filled = false;
    std::wstring text = {};
    int fontSize = 0;
};

class FormWindow;

// Keys pressed in any form's window go here first (the program's own shortcuts).
void SetFormShortcutHandler(std::function<void(unsigned vk, bool ctrl, bool alt)> handler);

class FormModel {
public:
    explicit FormModel(std::wstring caption, int clientWidth = 300, int clientHeight = 200);
    virtual ~FormModel();
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    ControlModel& Control(const std::string& name);
    const ControlModel* Find(const std::string& name) const;
    const std::vector<std::string>& ControlOrder() const { return order_; }
    bool Exists() const { return true; }
    bool Visible() const { return visible_; }
    virtual void Show();
    virtual void Close();
    virtual void OnKeyDown(unsigned) {}
    // Pointer input in the window's client area that no control takes (a form that traces returns
    // true from OnPointerDown to take the press itself).
    virtual bool OnPointerDown(int, int) { return false; }
    virtual void OnPointerMove(int, int) {}
    virtual void OnPointerUp(bool /*left*/) {}
    // The shapes painted over the controls; none by default.
    virtual std::vector<Shape> PaintShapes() { return {}; }
    // The lines of a report box; none by default. The box shows its rows from its `position` on.
    virtual std::vector<ReportLine> ReportLines(const std::string& /*control*/) const { return {}; }
    // The lines as the box shows them: a line longer than the box is wide goes on in the next row.
    std::vector<ReportLine> ReportRows(const std::string& control) const;
    // How many rows do not fit the box, and a scroll by some rows (kept within 0..hidden).
    int ReportLinesHidden(const std::string& control) const;
    void ScrollReport(const std::string& control, int lines);
    // An edit's text as typed; by default it becomes the caption as it is.
    virtual void OnEditChange(const std::string& control, const std::wstring& text);
    std::wstring Caption() const { return caption_; }
    void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
    // Caption of `control` from `key` when the language table has it.
    void ApplyText(const std::string& control, const char* key);
    void ApplyFormTitle(const char* key);

    // The layout: places controls (in the table's order, so parents come first).
    void Place(const std::string& name, int left, int top, int width, int height,
               const std::string& parent = {});
    template <size_t N>
    void Place(const Placement (&table)[N]) {
        for (const Placement& p : table) Place(p.name, p.left, p.top, p.width, p.height, p.parent);
    }
    ControlKind Kind(const std::string& name) const;
    // The control's rectangle in the form's client area (empty for a tab: the page control places it).
    RECT ControlRect(const std::string& name) const;
    // Where the control's window stands (the page control's: the row of tabs over the page area).
    RECT WindowRect(const std::string& name) const;
    // The control is on the screen while the form is: placed, visible, on the shown page, its parents shown.
    bool Shown(const std::string& name) const;
    // The layer's window of a control the form's window made for it (null for painted ones).
    HWND ControlWindow(const std::string& name) const;
    HWND Window() const;
    // Brings a shown window up to date with the models (also done after every click and pick).
    void Refresh();

    // What a click on the control does (buttons and menu items; for lists, what a pick does).
    void SetAction(const std::string& control, std::function<void()> action);
    // Runs the action; without one a radio is checked among its parent's radios, a check box flips,
    // a list picks its next item. False when nothing happened (no action, hidden or disabled).
    bool Click(const std::string& control);
    // A list's pick: the item becomes the caption, then the list's action runs.
    bool Select(const std::string& control, int item);
    // A track bar moved by some steps, or to a position (clamped to its range); false for other controls.
    bool Step(const std::string& control, int delta);
    bool SetTrackPosition(const std::string& control, int position);
    bool HasAction(const std::string& control) const { return actions_.count(control) != 0; }
    bool HasWindow() const { return window_ != nullptr; }
    // The items of the popup menu of `button` that are shown.
    std::vector<std::string> MenuItemsOf(const std::string& button) const;

    // The page of a tabbed form the window shows (controls of page 0 are always shown).
    int activePage = 1;

    // Place and size of the form's client area on the desktop.
    int left = 0;
    int top = 0;
    int width;
    int height;
    bool titleBar = true;  // a dialog's title bar on the desktop; false: no border (targets, draw test)
    bool topmost = false;
    bool activate = true;  // false: shown without taking the focus
    bool alphaBlend = false;
    int alphaValue = 255;
    uint32_t background = 0xF0F0F0;  // COLORREF
    int fontSize = 13;
    std::wstring fontFace = L"Tahoma";

private:
    POINT Origin(const ControlModel& c) const;  // where the control's own left and top count from
    void CheckAmongSiblings(const std::string& radio);

    std::wstring caption_;
    bool visible_ = false;
    std::map<std::string, ControlModel> controls_;
    std::vector<std::string> order_;
    std::map<std::string, std::function<void()>> actions_;
    std::unique_ptr<FormWindow> window_;
};

}  // namespace quorvel
