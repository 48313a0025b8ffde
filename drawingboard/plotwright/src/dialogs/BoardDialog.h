#pragma once
// The base of the board's dialogs and panels: laid out in code as a template of the board's own
// resources, fields exchanged through DataExchange (loaded when the dialog opens, saved on OK, which
// ends the dialog only when every field took), and buttons bound to actions.
#include "oscore/Export.h"
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/DataExchange.h"
#include "osui/Controls.h"
#include "osui/Dialogs.h"

namespace plotwright {

// The module whose templates the board's dialogs are made from.
WB_EXPORT HMODULE boardResourceModule();

// Lays a dialog out in rows from the top: a labelled edit or list, a check box, a radio group, a row of
// buttons; OK and Cancel close it.
class WB_EXPORT DialogLayout {
public:
    explicit DialogLayout(std::wstring title, int width = 320);
    // An edit `height` pixels high (0: the row's height), for a font larger than the dialog's.
    DialogLayout& edit(int id, const std::wstring& label, DWORD extraStyle = 0, int height = 0);
    DialogLayout& list(int id, const std::wstring& label, bool editable = false);  // a drop-down list
    DialogLayout& check(int id, const std::wstring& text);
    DialogLayout& radios(const std::vector<std::pair<int, std::wstring>>& items);
    DialogLayout& buttons(const std::vector<std::pair<int, std::wstring>>& items);
    DialogLayout& label(const std::wstring& text);
    // The closing row: OK and Cancel (or the texts given; an empty text leaves the button out).
    DialogTemplate finish(const std::wstring& ok = L"确定", const std::wstring& cancel = L"取消");

private:
    int next(int height);
    DialogTemplate tmpl_;
    int width_;
    int y_ = 12;
};

class WB_EXPORT CBoardDialog : public CDialog {
public:
    using Layout = DialogTemplate (*)();
    CBoardDialog(UINT templateId, Layout layout);

    // Modal: the field members are read only after IDOK.
    intptr_t DoModal() override;
    // Modal with `owner` as parent: true when it ended with OK.
    bool runUnder(CWnd* owner) {
        m_pParentWnd = owner;
        return DoModal() == IDOK;
    }
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    // Moves the fields into the controls (false) or out of them (true); false when a field failed.
    bool UpdateData(bool save);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual void exchange(DataExchange&) {}
    // Why OK refuses the fields just taken: the box's text (the dialog stays open, the fields as typed,
    // so a person mends them and nothing asks again by itself), or nothing when they are taken.
    virtual std::optional<std::wstring> refusal() const { return std::nullopt; }
    // A button's click runs `action`; a control's other notice (a list's selection change) likewise.
    void onButton(int id, std::function<void()> action) { onNotice(id, BN_CLICKED, std::move(action)); }
    void onNotice(int id, UINT code, std::function<void()> action);
    void message(const std::wstring& text) const;

private:
    void registerLayout() const;
    Layout layout_;
    std::map<std::pair<int, UINT>, std::function<void()>> actions_;
};

}  // namespace plotwright
