// The font panel behind the editing object: its commands become the rich edit's format calls.
#include "widgetry/RichEditFontPanel.h"

#include "tracebook/Tracebook.h"

// Links one process-wide font panel to whichever rich edit is bound at the moment. Instance makes
// the panel window on first use and again once that window has gone; BindEdit then names the edit,
// and format and selection calls pass through to it. Bind after Instance, since making the panel
// again forgets the edit.
CRichEditFontPanel* CRichEditFontPanel::Instance(CWnd* parent) {
    static CRichEditFontPanel* const panel = new CRichEditFontPanel;  // lives for the process
    if (!panel->m_pBack || !::IsWindow(panel->m_pBack->m_hWnd)) panel->Make(parent);
    return panel;
}

void CRichEditFontPanel::Make(CWnd* parent) {
    // The new front dialog has had no Bind call, so the old edit must not go on receiving formats.
    m_pEdit = nullptr;
    m_pBack = std::make_unique<CFontSetBackDlg>(parent);
    // A failure is only logged; GetPanelWindow then gives null and the next Instance call tries
    // again.
    if (!m_pBack->CreatePanel()) LogUser("widgetry", "CRichEditFontPanel", __LINE__, "the font panel was not made");
}

HWND CRichEditFontPanel::GetPanelWindow() const {
    return m_pBack && ::IsWindow(m_pBack->m_hWnd) ? m_pBack->m_hWnd : nullptr;
}

bool CRichEditFontPanel::HasFrontDialog() const {
    return GetPanelWindow() && m_pBack->FrontDialog();
}

void CRichEditFontPanel::BindEdit(CRichEditCtrl* edit) {
    m_pEdit = edit;
    // A null edit also unbinds the front dialog, so it holds no target that would ignore its
    // calls.
    if (HasFrontDialog()) m_pBack->FrontDialog()->Bind(edit ? this : nullptr);
}

void CRichEditFontPanel::SetFormat(int points, const std::wstring& face, COLORREF colour, int styles, bool apply) {
    if (HasFrontDialog()) m_pBack->FrontDialog()->SetFormat(points, face, colour, styles, apply);
}

HWND CRichEditFontPanel::FormatWindow() const {
    return m_pEdit ? m_pEdit->m_hWnd : nullptr;
}

void CRichEditFontPanel::SetSelectionCharFormat(uint32_t mask, const osui::rich::CharFormat& format) {
    if (!m_pEdit) return;
    CHARFORMAT2W record = osui::rich::ToCharFormat(format);
    // Set after the conversion, so the caller's mask alone decides which attributes change.
    record.dwMask = mask;
    m_pEdit->SetSelectionCharFormat(record);
}

void CRichEditFontPanel::SetDefaultCharFormat(uint32_t mask, const osui::rich::CharFormat& format) {
    if (!m_pEdit) return;
    CHARFORMAT2W record = osui::rich::ToCharFormat(format);
    record.dwMask = mask;
    m_pEdit->SetDefaultCharFormat(record);
}

void CRichEditFontPanel::SetSelectionParaFormat(uint32_t mask, const osui::rich::ParaFormat& format) {
    if (!m_pEdit) return;
    PARAFORMAT2 record = osui::rich::ToParaFormat(format);
    record.dwMask = mask;
    m_pEdit->SetParaFormat(record);
}

void CRichEditFontPanel::GetSelection(long& start, long& end) const {
    // Without an edit both ends come back as 0.
    LONG s = 0, e = 0;
    if (m_pEdit) m_pEdit->GetSel(s, e);
    start = s, end = e;
}

void CRichEditFontPanel::SetSelection(long start, long end) {
    if (m_pEdit) m_pEdit->SetSel(static_cast<LONG>(start), static_cast<LONG>(end));
}

namespace widgetry {
void RegisterFontPanel() {
    CRichEditText::SetFontPanelMaker([](CWnd* parent) -> IRichEditFontPanel* { return CRichEditFontPanel::Instance(parent); });
}
}  // namespace widgetry
