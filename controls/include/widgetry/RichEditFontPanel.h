#pragma once
// The font panel as the editing object holds it: the panel's windows, and the rich-edit control its
// commands go to. One for the process, registered with CRichEditText when the library loads.
#include "osui/RichEdit.h"
#include "widgetry/FontPanel.h"
#include "widgetry/RichEditText.h"

class WB_EXPORT CRichEditFontPanel final : public IRichEditFontPanel, public widgetry::IFontFormatTarget {
public:
    // The process's panel, made on `parent` at the first call and again when its windows went with
    // their owner.
    static CRichEditFontPanel* Instance(CWnd* parent);

    HWND GetPanelWindow() const override;
    bool HasFrontDialog() const override;
    void BindEdit(CRichEditCtrl* edit) override;
    void SetFormat(int points, const std::wstring& face, COLORREF colour, int styles, bool apply) override;

    HWND FormatWindow() const override;
    void SetSelectionCharFormat(uint32_t mask, const osui::rich::CharFormat& format) override;
    void SetDefaultCharFormat(uint32_t mask, const osui::rich::CharFormat& format) override;
    void SetSelectionParaFormat(uint32_t mask, const osui::rich::ParaFormat& format) override;
    void GetSelection(long& start, long& end) const override;
    void SetSelection(long start, long end) override;

    CFontSetBackDlg* Panel() const { return m_pBack.get(); }

private:
    CRichEditFontPanel() = default;
    ~CRichEditFontPanel() = default;
    void Make(CWnd* parent);

    std::unique_ptr<CFontSetBackDlg> m_pBack;
    CRichEditCtrl* m_pEdit = nullptr;
};

namespace widgetry {
// Registers the panel's maker with the editing object (the library does it when it loads).
WB_EXPORT void RegisterFontPanel();
}
