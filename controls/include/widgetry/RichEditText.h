#pragma once
// In-place editing of a page text: CRichEditText, the process-wide editing object the board engine
// drives, and its window CRichEditCtrlEx, a rich edit with a dashed frame, a resize grip, Tab as four
// spaces and growth with its content. The content goes in and out as the SVG text fragment.
#include <functional>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/GfxTypes.h"
#include "osui/RichEdit.h"

struct tagText {};
struct tagTextFrame {};

// The font and paragraph panel as the editing object uses it. The panel registers its maker with
// CRichEditText::SetFontPanelMaker; without one the editor works without a panel.
class IRichEditFontPanel {
public:
    virtual HWND GetPanelWindow() const = 0;  // the window that is placed, shown and hidden
    virtual bool HasFrontDialog() const = 0;
    // The panel works on `edit` and makes its current face, size, colour and styles the default format.
    virtual void BindEdit(CRichEditCtrl* edit) = 0;
    // Set format: size in points, face, colour, style bits (1 bold, 2 italic, 4 underline); with
    // `apply` the panel's state goes to the edit's selection.
    virtual void SetFormat(int points, const std::wstring& face, COLORREF colour, int styles, bool apply) = 0;

protected:
    ~IRichEditFontPanel() = default;
};

class WB_EXPORT CRichEditCtrlEx : public CRichEditCtrl {
public:
    struct RunRecord {
        std::wstring text;
        CHARFORMATW format;
    };
    struct ParagraphRecord {
        int start, end, length;
    };

    BOOL PreTranslateMessage(MSG* msg) override;

    // The control's text with every line feed removed, and its paragraphs (rebuilt by the fragment writer).
    void RebuildParagraphs();

    std::vector<RunRecord> m_runs;
    std::vector<ParagraphRecord> m_paragraphs;
    std::wstring m_text;
    RECT m_rcEdit{};
    bool m_bGripEnabled = true;
    bool m_bPaintFrame = false;
    int m_nFrameMargin = 0;
    RECT m_rcGrip{};

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintFrame();
};

class WB_EXPORT CRichEditText {
public:
    using PanelMaker = std::function<IRichEditFontPanel*(CWnd* parent)>;

    static CRichEditText* GetRichEditInst();
    static void DeleteRichEditInst();
    // The font panel's maker, called by the first CreateRichEditEx (the panel lives for the process).
    static void SetFontPanelMaker(PanelMaker maker);

    long Init();
    void Release();
    long CreateRichEditEx(unsigned long style, RECT rect, CWnd* parent);
    CRichEditCtrl* GetRichEditCtrl();
    void Show(int show);
    void SetFocus();
    void OnUpdate();
    void Clear();
    void RedrawWindow();
    void GetEditRect(RECT& rect) const;
    void SetGraphicID(int id) { m_nGraphicID = id; }
    int GetGraphicID() const { return m_nGraphicID; }
    void SetTransForm(osui::gfx::SizeF translation, osui::gfx::SizeF zoom, float angle);
    osui::gfx::SizeF GetTranslate() const { return m_translate; }
    osui::gfx::SizeF GetZoomScale() const { return m_zoom; }
    float GetRotateAngle() const { return m_angle; }
    void SetTextRect(const RECT& rect) { m_rcText = rect; }
    RECT GetTextEditRect() const { return m_rcText; }
    std::wstring GetRTF();
    std::wstring GetSVG();
    void SetSVG(const std::wstring& fragment);
    // A new text is typed in this colour (the pen's: the teacher's current colour).
    void StartInColour(COLORREF colour);
    void EnRequestresizeRichedit(NMHDR* notice, LRESULT* result);
    int HitTest(POINT) const { return 1; }
    int IsModify() const { return 1; }
    long GetTextFrame(tagTextFrame*) const { return 0; }
    long SetTextFrame(tagTextFrame*) { return 0; }
    void MouseDown(POINT, long*) {}
    void MouseMove(POINT, long*) {}
    void MouseUp(POINT, long*) {}
    void EditPoint(int, POINT) {}
    void SetMaxRect(RECT) {}
    void SetTextProp(tagText*) {}
    void SetRTF(const std::wstring&) {}

    IRichEditFontPanel* GetFontPanel() const { return m_pFontPanel; }

    static CRichEditText* m_instance;

private:
    CRichEditText() = default;
    ~CRichEditText();
    void PlaceFontPanel(const RECT& rect, CWnd* parent);
    void DestroyControl();

    CRichEditCtrlEx* m_pRichEdit = nullptr;
    RECT m_rcCreate{};
    int m_nGraphicID = 0;
    IRichEditFontPanel* m_pFontPanel = nullptr;
    void* m_pXmlStream = nullptr;  // the fragment's stream while one is written or read
    osui::gfx::SizeF m_translate{0, 0};
    osui::gfx::SizeF m_zoom{1, 1};
    float m_angle = 0;
    RECT m_rcText{};
};
