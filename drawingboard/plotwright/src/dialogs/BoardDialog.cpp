/*
 * Builds dialog templates in code and runs the board's dialogs from them. A DialogLayout stacks
 * controls in rows from the top down, and its finish call adds the closing buttons and fixes the
 * height. CBoardDialog registers the template made by its layout function before the window is
 * first created, then moves values between controls and variables through exchange. OK reads the
 * controls, asks refusal for an objection and closes only when both steps pass. Other control
 * notifications go to actions registered by control id and notification code.
 */
#include "dialogs/BoardDialog.h"

#include "plotwright/CSKView.h"

#include <algorithm>
#include <set>

#include "dialogs/BoardMessages.h"
#include "osui/Controls.h"
#include "plotwright/PlotwrightApp.h"

namespace plotwright {
namespace {

constexpr int kMargin = 12, kRow = 26, kRowGap = 6, kLabelWidth = 110, kButtonWidth = 90;
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kEditStyle = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

}  // namespace

HMODULE boardResourceModule() { return plotwrightModule(); }

DialogLayout::DialogLayout(std::wstring title, int width) : width_(width) {
    tmpl_.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    tmpl_.title = std::move(title);
}

// Reserves a row and returns its top edge. With y_ at 12, a height of 26 returns 12 and leaves y_
// at 44, the gap included.
int DialogLayout::next(int height) {
    const int top = y_;
    y_ += height + kRowGap;
    return top;
}

DialogLayout& DialogLayout::edit(int id, const std::wstring& text, DWORD extraStyle, int height) {
    // A height of 0 or less means one standard row. Only the edit box grows with a larger height;
    // its caption stays beside the first row.
    const int row = height > 0 ? height : kRow;
    const int top = next(row);
    tmpl_.controls.push_back({WC_STATIC, text, -1, kShown | SS_LEFT, {kMargin, top + 4, kMargin + kLabelWidth, top + kRow}});
    tmpl_.controls.push_back({WC_EDIT, L"", id, kEditStyle | extraStyle, {kMargin + kLabelWidth, top, width_ - kMargin, top + row}});
    return *this;
}

DialogLayout& DialogLayout::list(int id, const std::wstring& text, bool editable) {
    const int top = next(kRow);
    tmpl_.controls.push_back({WC_STATIC, text, -1, kShown | SS_LEFT, {kMargin, top + 4, kMargin + kLabelWidth, top + kRow}});
    tmpl_.controls.push_back(
        {WC_COMBOBOX, L"", id, kShown | WS_TABSTOP | (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST), {kMargin + kLabelWidth, top, width_ - kMargin, top + kRow}});
    return *this;
}

DialogLayout& DialogLayout::check(int id, const std::wstring& text) {
    const int top = next(kRow);
    tmpl_.controls.push_back(
        {WC_BUTTON, text, id, kShown | WS_TABSTOP | BS_AUTOCHECKBOX, {kMargin, top, width_ - kMargin, top + kRow}});
    return *this;
}

DialogLayout& DialogLayout::radios(const std::vector<std::pair<int, std::wstring>>& items) {
    bool first = true;
    for (const auto& [id, text] : items) {
        const int top = next(kRow);
        // Only the first button carries WS_GROUP, so the buttons of one call exclude each other
        // and a later call starts a separate group.
        const DWORD style = kShown | WS_TABSTOP | BS_AUTORADIOBUTTON | (first ? WS_GROUP : 0);
        tmpl_.controls.push_back({WC_BUTTON, text, id, style, {kMargin, top, width_ - kMargin, top + kRow}});
        first = false;
    }
    return *this;
}

// The buttons share a single row and do not wrap, so their total width has to fit the dialog. Four
// characters need 76 pixels and get the minimum of 90, while eight get 136.
DialogLayout& DialogLayout::buttons(const std::vector<std::pair<int, std::wstring>>& items) {
    const int top = next(kRow);
    int x = kMargin;
    for (const auto& [id, text] : items) {
        // Wide enough for its text (about 15 pixels a character).
        const int width = std::max(kButtonWidth, 15 * static_cast<int>(text.size()) + 16);
        tmpl_.controls.push_back({WC_BUTTON, text, id, kShown | WS_TABSTOP | BS_PUSHBUTTON, {x, top, x + width, top + kRow}});
        x += width + kRowGap;
    }
    return *this;
}

DialogLayout& DialogLayout::label(const std::wstring& text) {
    const int top = next(kRow);
    tmpl_.controls.push_back({WC_STATIC, text, -1, kShown | SS_LEFT, {kMargin, top + 4, width_ - kMargin, top + kRow}});
    return *this;
}

// Must be called once, after the other rows, since it appends controls and takes the height from
// the rows so far. Buttons are placed from the right: in a width of 400, cancel starts at 298 and
// OK at 202. An empty text leaves its button out, and OK then moves into the right-hand place.
DialogTemplate DialogLayout::finish(const std::wstring& ok, const std::wstring& cancel) {
    const int top = next(kRow);
    int x = width_ - kMargin - kButtonWidth;
    if (!cancel.empty()) {
        tmpl_.controls.push_back({WC_BUTTON, cancel, IDCANCEL, kShown | WS_TABSTOP | BS_PUSHBUTTON, {x, top, x + kButtonWidth, top + kRow}});
        x -= kButtonWidth + kRowGap;
    }
    if (!ok.empty())
        tmpl_.controls.push_back({WC_BUTTON, ok, IDOK, kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, {x, top, x + kButtonWidth, top + kRow}});
    tmpl_.rect = {0, 0, width_, y_ + kMargin};
    return tmpl_;
}

CBoardDialog::CBoardDialog(UINT templateId, Layout layout) : CDialog(templateId), layout_(layout) {}

void CBoardDialog::registerLayout() const {
    // The set is shared by all dialogs of this class, so a layout function runs once per template
    // id. Two dialogs with the same id would both get the layout registered first.
    static std::set<UINT> registered;
    if (registered.insert(m_nIDHelp).second) osui::RegisterDialogTemplate(boardResourceModule(), m_nIDHelp, layout_());
}

intptr_t CBoardDialog::DoModal() {
    registerLayout();
    // Owned by the board's window, so that closing it gives the board back the screen (with no owner the
    // host's window would come up over the board until the next click on it).
    if (!m_pParentWnd) m_pParentWnd = currentView();
    // The scope object must live until the base call returns, so that the template is looked up in
    // the board's module.
    osui::ResourceModuleScope scope(boardResourceModule());
    return CDialog::DoModal();
}

BOOL CBoardDialog::Create(UINT templateId, CWnd* parent) {
    // This registers the id given to the constructor, not the templateId argument, so the two have
    // to agree.
    registerLayout();
    osui::ResourceModuleScope scope(boardResourceModule());
    return CDialog::Create(templateId, parent);
}

bool CBoardDialog::UpdateData(bool save) {
    DataExchange dx(m_hWnd, save);
    exchange(dx);
    return !dx.failed();
}

BOOL CBoardDialog::OnInitDialog() {
    // The base class initialises first, then the variables are written into the controls that now
    // exist.
    CDialog::OnInitDialog();
    UpdateData(false);
    return TRUE;
}

void CBoardDialog::OnOK() {
    // A failed exchange or a refusal leaves the dialog open for correction. The refusal is asked
    // second because it judges the values just read.
    if (!UpdateData(true)) return;
    if (const std::optional<std::wstring> why = refusal()) return message(*why);
    CDialog::OnOK();
}

BOOL CBoardDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const auto it = actions_.find({id, HIWORD(wParam)});
    // OK and Cancel go to the base class even if an action is registered for them, so their
    // closing behaviour cannot be replaced through onNotice.
    if (it != actions_.end() && id != IDOK && id != IDCANCEL) {
        it->second();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Registering the same id and code again replaces the earlier action.
void CBoardDialog::onNotice(int id, UINT code, std::function<void()> action) { actions_[{id, code}] = std::move(action); }

void CBoardDialog::message(const std::wstring& text) const { showBoardMessage(m_hWnd, text); }

}  // namespace plotwright
