// The progress window's system menu, opened from the keyboard as a person does (the window has no title
// bar), with its about box.
#include <string>
#include <vector>

#include "drivercore/DriverDlg.h"
#include "osui/Controls.h"
#include "osui/Menus.h"
#include "wbtesting_ui/UiTest.h"

namespace driver {
namespace {

using namespace wbtesting;

std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return text;
}

std::vector<std::wstring> ChildTexts(HWND dialog) {
    std::vector<std::wstring> texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[64] = {};
        GetWindowTextW(child, text, 64);
        texts.push_back(text);
    }
    return texts;
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class AboutBoxTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDriverDialog();
        env.udevadm = [](const std::vector<std::string>&) { return 1; };  // udev stays busy: no install
        dialog = std::make_unique<CDriverDlg>(env);
        ASSERT_TRUE(dialog->Create(kDriverDialogId));
        dialog->SetFocus();
    }
    void TearDown() override {
        dialog->DestroyWindow();
        UiTest::TearDown();
    }
    void PressAltSpace() {
        osui::DeliverKey(VK_MENU, true);
        Input::Key(VK_SPACE);
        osui::DeliverKey(VK_MENU, false);
        RunUntilIdle();
    }

    DriverEnvironment env;
    std::unique_ptr<CDriverDlg> dialog;
};

TEST_F(AboutBoxTest, AltSpaceOpensTheSystemMenuWhoseAboutItemShowsTheAboutBox) {
    std::vector<std::wstring> items;
    std::wstring caption;
    std::vector<std::wstring> texts;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind == osui::ModalKind::PopupMenu && items.empty()) {
            HMENU menu = GetSystemMenu(dialog->m_hWnd, FALSE);
            for (int i = 0; i < GetMenuItemCount(menu); ++i) items.push_back(MenuText(menu, i));
            RECT about{};
            EXPECT_TRUE(GetMenuItemRect(r.window, menu, 2, &about));
            Input::Click(Centre(about));
            return std::nullopt;
        }
        if (r.kind == osui::ModalKind::Dialog && r.templateId == kAboutDialogId) {
            wchar_t title[64] = {};
            GetWindowTextW(r.window, title, 64);
            caption = title;
            texts = ChildTexts(r.window);
            RECT ok{};
            GetWindowRect(GetDlgItem(r.window, IDOK), &ok);
            Input::Click(Centre(ok));
            return std::nullopt;
        }
        ADD_FAILURE() << "an unexpected modal window";
        return IDCANCEL;
    });
    PressAltSpace();
    EXPECT_EQ(items, (std::vector<std::wstring>{L"&Close", L"", L"&About Driver..."}));
    EXPECT_EQ(caption, L"About Driver");
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Driver, Version 1.0", L"OK"}));
    EXPECT_TRUE(IsWindow(dialog->m_hWnd)) << "the about box leaves the progress window as it was";
    EXPECT_EQ(dialog->Status(), L"installing,please wait..");
}

TEST_F(AboutBoxTest, SpaceAloneOpensNoMenu) {
    AnswerModals([&](osui::ModalRequest&) -> std::optional<intptr_t> {
        ADD_FAILURE() << "a menu or box opened";
        return IDCANCEL;
    });
    Input::Key(VK_SPACE);
    RunUntilIdle();
}

}  // namespace
}  // namespace driver
