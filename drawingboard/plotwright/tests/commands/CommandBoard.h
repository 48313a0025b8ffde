#pragma once
// A board as the plug-in drives it, for the commands: the facade and its view, a page builder on the
// current page, and a person at the modal windows: dialogs are answered by what the test queued
// (typing into them), message boxes are recorded and confirmed, colour, font and file dialogs take the
// test's answers.
#include <osui/Controls.h>
#include <osui/Dialogs.h>
#include <osui/Input.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "BoardPage.h"

namespace plotwright_test {

class CommandBoard : public boardtest::BoardTest {
protected:
    using Person = std::function<std::optional<intptr_t>(HWND)>;

    void SetUp() override {
        boardtest::BoardTest::SetUp();
        if (IsSkipped()) return;
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            switch (r.kind) {
                case osui::ModalKind::MessageBox:
                    messages.push_back(r.text);
                    return IDOK;
                case osui::ModalKind::ColorDialog:
                    coloursOffered.push_back(r.color);
                    if (!colourAnswer) return 0;
                    r.color = *colourAnswer;
                    return 1;
                case osui::ModalKind::FontDialog:
                    fontsOffered.push_back(r.font);
                    if (!fontAnswer) return 0;
                    r.font = *fontAnswer;
                    return 1;
                case osui::ModalKind::FileDialog:
                    if (!fileAnswer) return 0;
                    r.path = *fileAnswer;
                    return 1;
                case osui::ModalKind::Dialog: {
                    captions.push_back(r.caption);
                    if (people.empty()) return IDCANCEL;
                    Person next = std::move(people.front());
                    people.pop_front();
                    return next(r.window);
                }
                default:
                    return IDCANCEL;
            }
        });
    }

    // The board and a builder on its current page.
    CSKView& Open() {
        CSKView& view = Board();
        board.target = view.curPage;
        return view;
    }
    GShapeMgr& page() { return *facade->getView()->curPage; }

    // The next dialog: typed into field by field, then OK (an answer of its own when a message keeps it
    // open: Cancel).
    void answer(std::vector<std::pair<int, std::wstring>> fields) {
        people.push_back([this, fields](HWND dialog) -> std::optional<intptr_t> {
            for (const auto& [id, text] : fields) type(dialog, id, text);
            const size_t before = messages.size();
            click(dialog, IDOK);
            if (messages.size() == before) return std::nullopt;
            return IDCANCEL;
        });
    }
    // The next dialog: clicks these buttons, then OK.
    void answerClicking(std::vector<int> buttons, std::vector<std::pair<int, std::wstring>> fields) {
        people.push_back([buttons, fields](HWND dialog) -> std::optional<intptr_t> {
            for (const auto& [id, text] : fields) type(dialog, id, text);
            for (int id : buttons) click(dialog, id);
            click(dialog, IDOK);
            return std::nullopt;
        });
    }
    void cancelNext() {
        people.push_back([](HWND) -> std::optional<intptr_t> { return IDCANCEL; });
    }

    static void click(HWND dialog, int id) {
        HWND h = GetDlgItem(dialog, id);
        RECT r{};
        GetClientRect(h, &r);
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(h, r.right / 2, r.bottom / 2));
    }
    static void type(HWND dialog, int id, const std::wstring& text) {
        click(dialog, id);
        SendMessage(GetDlgItem(dialog, id), EM_SETSEL, 0, -1);
        if (text.empty())
            wbtesting::Input::Key(VK_DELETE);
        else
            wbtesting::Input::Type(text);
    }
    // The view's child windows with control id `id`.
    int windowsWithId(int id) {
        int n = 0;
        for (HWND child = GetWindow(facade->getView()->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            n += GetDlgCtrlID(child) == id;
        return n;
    }
    size_t undoSteps() { return page().getUndoRedo()->undoCount(); }

    PageOn board;
    std::vector<std::wstring> messages;
    std::vector<std::wstring> captions;
    std::vector<COLORREF> coloursOffered;
    std::optional<COLORREF> colourAnswer;
    std::vector<LOGFONTW> fontsOffered;
    std::optional<LOGFONTW> fontAnswer;
    std::optional<std::wstring> fileAnswer;

private:
    std::deque<Person> people;
};

}  // namespace plotwright_test
