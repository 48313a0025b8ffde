#pragma once
// The property sheet: a modal dialog with a tab per page, the pages (child windows with their own
// controls) under the tabs, and OK, Cancel and Apply in a row below. Apply is enabled while a page is
// marked modified; it applies the modified pages. OK tells every page OnOK, Cancel OnCancel.
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "osui/TabControl.h"

inline constexpr int ID_APPLY_NOW = 12321;

class CPropertySheet;

class WB_EXPORT CPropertyPage : public CWnd {
public:
    CPropertyPage(std::wstring caption, SIZE size) : m_caption(std::move(caption)), m_size(size) {}
    // After the page's window is made, before it is first shown: the page makes its controls.
    virtual BOOL OnInitPage() { return TRUE; }
    // Apply: the modified mark is cleared, then OnOK; FALSE keeps the sheet from going on.
    virtual BOOL OnApply();
    virtual void OnOK() {}
    virtual void OnCancel() {}
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_modified; }
    CPropertySheet* GetSheet() const { return m_sheet; }

    std::wstring m_caption;
    SIZE m_size;

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
    BOOL m_modified = FALSE;
};

class WB_EXPORT CPropertySheet : public CDialog {
public:
    static constexpr int kTabHeight = 24, kMargin = 7, kButtonWidth = 75, kButtonHeight = 23;
    explicit CPropertySheet(std::wstring caption, CWnd* parent = nullptr);
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    BOOL SetActivePage(int index);
    CTabCtrl& GetTabControl() { return m_tabs; }
    intptr_t DoModal() override;
    // Apply's state follows the pages' modified marks.
    void UpdateApply();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::wstring m_caption;
    std::vector<CPropertyPage*> m_pages;
    CTabCtrl m_tabs;
    int m_active = -1;
};
