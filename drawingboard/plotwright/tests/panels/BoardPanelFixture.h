#pragma once
// The family's panels on a real board: the facade's board window, its current page to build on, every
// message box recorded and confirmed, modal dialogs answered by the test's `person`, and the panels'
// controls clicked and typed into as a person does.
#include <gtest/gtest.h>

#include "../BoardFixture.h"
#include "BoardPage.h"

#include <osui/Controls.h>
#include <osui/Input.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace paneltest {

class BoardPanels : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        if (IsSkipped()) return;
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.kind == osui::ModalKind::MessageBox) {
                messages.push_back(r.text);
                return IDOK;
            }
            if (r.kind == osui::ModalKind::Dialog) {
                captions.push_back(r.caption);
                if (person) return person(r.window);
            }
            return IDCANCEL;
        });
        view = &Board();
        page = std::make_unique<plotwright_test::PageOn>(*view->page());
    }
    void TearDown() override {
        page.reset();
        // The board window goes by itself: closing it through the facade's WM_CLOSE touches the view
        // after its window deleted it.
        if (view) view->DestroyWindow();
        BoardTest::TearDown();
    }
    template <class Panel>
    Panel* panel(int row) {
        return dynamic_cast<Panel*>(view->panel(row));
    }
    static void click(HWND dialog, int id) {
        HWND h = GetDlgItem(dialog, id);
        RECT r{};
        GetClientRect(h, &r);
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(h, r.right / 2, r.bottom / 2));
    }
    static std::wstring textOf(HWND dialog, int id) {
        HWND h = GetDlgItem(dialog, id);
        std::wstring text(size_t(GetWindowTextLengthW(h)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(h, text.data(), int(text.size()))));
        return text;
    }
    static void type(HWND dialog, int id, const std::wstring& text) {
        click(dialog, id);
        SendMessage(GetDlgItem(dialog, id), EM_SETSEL, 0, -1);
        wbtesting::Input::Type(text);
    }

    CSKView* view = nullptr;
    std::unique_ptr<plotwright_test::PageOn> page;
    std::vector<std::wstring> messages;
    std::vector<std::wstring> captions;
    std::function<std::optional<intptr_t>(HWND)> person;
};

}  // namespace paneltest
