// The property sheet: a tab per page, Apply enabled while a page is modified and applying only those,
// OK and Cancel telling every page.
#include "osui/Input.h"
#include "osui/PropertySheet.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// Drives a modal property sheet from inside its own modal loop and reads the outcome from two
// recording pages. Run builds a fresh sheet around the fixture's pages, lets the test's callback
// work it while it is up, and hands back the end code of DoModal. The pages belong to the fixture
// and not to the sheet, so their logs outlive each sheet and add up over several runs in one test.
class Page : public CPropertyPage {
public:
    explicit Page(const wchar_t* caption) : CPropertyPage(caption, SIZE{200, 120}) {}
    void OnOK() override { log += L"ok "; }
    void OnCancel() override { log += L"cancel "; }
    std::wstring log;
};

class PropertySheetTest : public UiTest {
protected:
    // Runs the sheet; `act` works it while it is up and answers its end code.
    intptr_t Run(std::function<intptr_t(CPropertySheet&)> act) {
        CPropertySheet sheet(L"Setup");
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        // Must be set before DoModal, which does not return until the sheet has ended. The lambda
        // refers to the locals sheet and act, which stay alive for the whole of that call.
        AnswerModals([&](osui::ModalRequest&) -> std::optional<intptr_t> { return act(sheet); });
        return sheet.DoModal();
    }
    Page first{L"One"}, second{L"Two"};
};

TEST_F(PropertySheetTest, ApplyFollowsTheModifiedPagesAndAppliesOnlyThose) {
    const intptr_t result = Run([&](CPropertySheet& sheet) -> intptr_t {
        HWND apply = GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW);
        EXPECT_FALSE(IsWindowEnabled(apply));
        second.SetModified();
        EXPECT_TRUE(IsWindowEnabled(apply));
        sheet.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
        EXPECT_FALSE(IsWindowEnabled(apply));
        EXPECT_FALSE(second.IsModified());
        EXPECT_EQ(sheet.GetTabControl().GetItemText(1), L"Two");
        EXPECT_TRUE(first.IsWindowVisible());
        RECT tab;
        sheet.GetTabControl().GetItemRect(1, &tab);
        Input::Click(Input::ClientPoint(sheet.GetTabControl().m_hWnd, (tab.left + tab.right) / 2, 8));
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_TRUE(second.IsWindowVisible());
        EXPECT_FALSE(first.IsWindowVisible());
        // Ending the sheet by this answer, not by a Cancel command, calls no OnCancel, which is
        // why neither log below holds "cancel ".
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(first.log, L"");
    EXPECT_EQ(second.log, L"ok ") << "Apply: the modified page's OnOK";
}

TEST_F(PropertySheetTest, OkAndCancelTellEveryPage) {
    EXPECT_EQ(Run([](CPropertySheet& sheet) -> intptr_t {
                  sheet.SendMessage(WM_COMMAND, IDOK, 0);
                  return IDOK;
              }),
              IDOK);
    EXPECT_EQ(first.log, L"ok ");
    EXPECT_EQ(second.log, L"ok ");
    EXPECT_EQ(Run([](CPropertySheet& sheet) -> intptr_t {
                  sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
                  return IDCANCEL;
              }),
              IDCANCEL);
    // The log still holds the "ok " of the first run, because the same page objects went into the
    // second sheet.
    EXPECT_EQ(first.log, L"ok cancel ");
}

}  // namespace
