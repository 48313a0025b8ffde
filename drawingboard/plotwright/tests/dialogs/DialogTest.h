#pragma once
// A person at the board's dialogs: modal dialogs are filled by the test's `person` step when they come
// up, every message box is recorded and confirmed; fields are typed into and buttons clicked.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GShapeMgr;

#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace plotwright::dialogtest {

template <class Base>
class DialogTestOn : public Base {
protected:
    using Person = std::function<std::optional<intptr_t>(HWND)>;

    void SetUp() override {
        Base::SetUp();
        this->AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.kind == osui::ModalKind::MessageBox) {
                messages.push_back(r.text);
                return IDOK;
            }
            if (r.kind == osui::ModalKind::ColorDialog) {
                colourOffered.push_back(r.color);
                if (!colourAnswer) return 0;
                r.color = *colourAnswer;
                return 1;
            }
            if (r.kind == osui::ModalKind::Dialog && !people.empty()) {
                Person next = std::move(people.front());
                people.erase(people.begin());
                captions.push_back(r.caption);
                return next(r.window);
            }
            return IDCANCEL;
        });
    }

    // What the person does in the next modal dialog; its answer ends the dialog (nothing: it ended
    // itself).
    void then(Person person) { people.push_back(std::move(person)); }

    static HWND item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
    static std::wstring textOf(HWND dialog, int id) {
        HWND h = item(dialog, id);
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    static bool checked(HWND dialog, int id) { return SendMessage(item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    static void click(HWND dialog, int id) {
        HWND h = item(dialog, id);
        RECT r{};
        GetClientRect(h, &r);
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(h, r.right / 2, r.bottom / 2));
    }
    // Clicks into the field, selects what it holds and types over it.
    static void type(HWND dialog, int id, const std::wstring& text) {
        click(dialog, id);
        SendMessage(item(dialog, id), EM_SETSEL, 0, -1);
        if (text.empty())
            wbtesting::Input::Key(VK_DELETE);
        else
            wbtesting::Input::Type(text);
    }
    // A panel made hidden, as the view makes it, and opened on `page`; destroyed with its window.
    template <class Panel>
    using PanelPtr = std::unique_ptr<Panel, void (*)(Panel*)>;
    template <class Panel>
    static PanelPtr<Panel> openPanel(GShapeMgr& page) {
        PanelPtr<Panel> panel(new Panel, [](Panel* p) {
            p->DestroyWindow();
            delete p;
        });
        EXPECT_TRUE(panel->createHidden());
        panel->openOn(&page);
        return panel;
    }

    // OK clicked: the dialog ends by itself, or after a message stays up and is cancelled.
    std::optional<intptr_t> confirm(HWND dialog) {
        const size_t before = messages.size();
        click(dialog, IDOK);
        if (messages.size() == before) return std::nullopt;
        focusAfterMessage = GetFocus();
        return IDCANCEL;
    }

    std::vector<std::wstring> messages;
    std::vector<std::wstring> captions;
    std::vector<COLORREF> colourOffered;
    std::optional<COLORREF> colourAnswer;
    HWND focusAfterMessage = nullptr;

private:
    std::vector<Person> people;
};

using DialogTest = DialogTestOn<wbtesting::UiTest>;

}  // namespace plotwright::dialogtest
