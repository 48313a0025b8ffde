#pragma once
// The forms of the touch-frame program keep their controls as named models: a caption, visibility,
// enabled state, a position and a colour. The forms' rules work on these, and tests read them. On the
// user-interface thread a shown form also has a window that draws its visible controls in the order
// they were made, one a line; a control with an action is a button (a click runs it), an edit line
// takes the typed characters after a click on it (a masked one shows them as stars), keys reach the
// form's OnKeyDown.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

struct ControlModel {
    std::wstring caption;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    int left = 0;
    int position = 0;  // track bars: a control with maximum > minimum
    int minimum = 0;
    int maximum = 0;
    bool IsTrackBar() const { return maximum > minimum; }
    uint32_t colour = 0;
    int page = 0;  // 0 on every page, else the page of a tabbed form it lies on
    bool editable = false;  // an edit line: the caption is its text
    bool masked = false;    // a password line: shown as one star a character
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
    // Pointer input in the window's client area that is not a click on a control line (a form that
    // traces returns true from OnPointerDown to take the press itself).
    virtual bool OnPointerDown(int, int) { return false; }
    virtual void OnPointerMove(int, int) {}
    virtual void OnPointerUp(bool /*left*/) {}
    // The shapes painted over the controls; none by default.
    virtual std::vector<Shape> PaintShapes() { return {}; }
    std::wstring Caption() const { return caption_; }
    void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
    // Caption of `control` from `key` when the language table has it.
    void ApplyText(const std::string& control, const char* key);
    void ApplyFormTitle(const char* key);

    // What a click on the control does (buttons and menu items).
    void SetAction(const std::string& control, std::function<void()> action);
    bool Click(const std::string& control);  // false when it has no action, is hidden or disabled
    // A track bar moved by one step (clamped to its range); false for other controls.
    bool Step(const std::string& control, int delta);
    bool HasAction(const std::string& control) const { return actions_.count(control) != 0; }
    bool HasWindow() const { return window_ != nullptr; }

    // The page of a tabbed form the window shows (controls of page 0 are always shown).
    int activePage = 1;
    // The edit line that typed characters go to (the last one clicked), or empty.
    std::string typingInto;
    // A typed character for the edit line being typed into: Backspace takes the last one off.
    void Type(wchar_t ch);

    // Place and size of the form's client area on the desktop.
    int left = 0;
    int top = 0;
    int width;
    int height;
    bool topmost = false;
    bool activate = true;  // false: shown without taking the focus
    bool alphaBlend = false;
    int alphaValue = 255;

private:
    std::wstring caption_;
    bool visible_ = false;
    std::map<std::string, ControlModel> controls_;
    std::vector<std::string> order_;
    std::map<std::string, std::function<void()>> actions_;
    std::unique_ptr<FormWindow> window_;
};

}  // namespace quorvel
