/*
 * Shows a set of caller-supplied pages as one modal dialog, with a tab strip above them and OK,
 * Cancel and Apply below. Pages are added first; DoModal then sizes the dialog from the largest
 * page, and OnInitDialog builds the tabs, page windows and buttons. From there the sheet turns
 * button commands into calls on the pages, while a page's SetModified calls back into the sheet to
 * refresh Apply. The sheet stores the page pointers it is given, so a page must stay alive while
 * the sheet is in use.
 */
#include "osui/PropertySheet.h"

#include <algorithm>

#include "osui/Controls.h"

namespace {

constexpr UINT kSheetTemplate = 0x7F00;  // the layer's own template id, sized per sheet when it opens
constexpr UINT kTabsId = 12320;

}  // namespace

BOOL CPropertyPage::OnApply() {
    // Cleared before OnOK runs, so a SetModified(TRUE) made inside OnOK is not wiped out.
    SetModified(FALSE);
    OnOK();
    return TRUE;
}

void CPropertyPage::SetModified(BOOL changed) {
    m_modified = changed;
    if (m_sheet) m_sheet->UpdateApply();
}

CPropertySheet::CPropertySheet(std::wstring caption, CWnd* parent)
    : CDialog(kSheetTemplate, parent), m_caption(std::move(caption)) {}

void CPropertySheet::AddPage(CPropertyPage* page) {
    page->m_sheet = this;
    m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)] : nullptr;
}

intptr_t CPropertySheet::DoModal() {
    int width = 2 * kButtonWidth, height = 0;
    for (const CPropertyPage* page : m_pages) {
        width = std::max<int>(width, page->m_size.cx);
        height = std::max<int>(height, page->m_size.cy);
    }
    DialogTemplate tmpl;
    tmpl.style = WS_POPUP | WS_CAPTION;
    tmpl.title = m_caption;
    // The three vertical margins lie above the tabs, above the buttons and below them.
    // OnInitDialog subtracts the same parts to get the page area, so change both together.
    tmpl.rect = RECT{0, 0, width + 2 * kMargin, height + kTabHeight + kButtonHeight + 3 * kMargin};
    osui::RegisterDialogTemplate(kSheetTemplate, tmpl);
    m_nIDHelp = kSheetTemplate;
    return CDialog::DoModal();
}

BOOL CPropertySheet::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    RECT client;
    GetClientRect(&client);
    m_tabs.Create(WS_CHILD | WS_VISIBLE, RECT{kMargin, kMargin, client.right - kMargin, kMargin + kTabHeight}, this,
                  kTabsId);
    const RECT area{kMargin, kMargin + kTabHeight, client.right - kMargin, client.bottom - 2 * kMargin - kButtonHeight};
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_tabs.InsertItem(int(i), m_pages[i]->m_caption.c_str());
        // Created without WS_VISIBLE: SetActivePage below shows page 0 and leaves the others
        // hidden.
        m_pages[i]->Create(nullptr, L"", WS_CHILD, area, this, 0);
        m_pages[i]->OnInitPage();
    }
    const int ids[3] = {IDOK, IDCANCEL, ID_APPLY_NOW};
    const wchar_t* texts[3] = {L"OK", L"Cancel", L"Apply"};
    for (int i = 0; i < 3; ++i) {
        // Counts from the right edge: with a button width of 75, a margin of 7 and a right edge of
        // 400, the buttons start at 154, 236 and 318, and Apply ends one margin short of the edge.
        const int x = client.right - (3 - i) * (kButtonWidth + kMargin);
        CreateWindowExW(0, WC_BUTTON, texts[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x,
                        client.bottom - kMargin - kButtonHeight, kButtonWidth, kButtonHeight, m_hWnd,
                        uintptr_t(ids[i]), nullptr);
    }
    SetActivePage(0);
    UpdateApply();
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index)) return FALSE;
    m_active = index;
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[size_t(i)]->m_hWnd) m_pages[size_t(i)]->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
    if (m_tabs.m_hWnd) m_tabs.SetCurSel(index);
    return TRUE;
}

void CPropertySheet::UpdateApply() {
    // A page can call SetModified before the dialog exists; OnInitDialog calls this again once
    // there is a button to enable.
    if (!m_hWnd) return;
    const bool modified = std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* p) { return p->IsModified(); });
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), modified);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case IDOK:
            for (CPropertyPage* page : m_pages) page->OnOK();
            EndDialog(IDOK);
            return TRUE;
        case IDCANCEL:
            for (CPropertyPage* page : m_pages) page->OnCancel();
            EndDialog(IDCANCEL);
            return TRUE;
        case ID_APPLY_NOW:
            // Stops at the first page that refuses. With A, B and C modified and B refusing, C is
            // not asked and stays marked, so UpdateApply leaves the button enabled.
            for (CPropertyPage* page : m_pages)
                if (page->IsModified() && !page->OnApply()) break;
            UpdateApply();
            return TRUE;
        default: return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->hwndFrom == m_tabs.m_hWnd && header->code == TCN_SELCHANGE) {
        SetActivePage(m_tabs.GetCurSel());
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}
