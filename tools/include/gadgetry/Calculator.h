#pragma once
// The calculator tool (14): a borderless round-cornered window with 48 animated keys, the expression
// field, the result line and the memory line, over the engine of CalcEngine.h.
#include <array>
#include <memory>
#include <string>

#include "gadgetry/CalcEngine.h"
#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Gdi.h"
#include "osui/GfxImage.h"

namespace gadgetry {

// An owner-drawn key: a strip of four frames (normal, hover, pressed, disabled) shaped by a key colour,
// its label drawn into the frames; it fades to the hover frame while the pointer rests on it, to the
// pressed frame on a press and back to the normal frame when the pointer leaves.
class WB_EXPORT CAnimateButton : public CButton {
public:
    static constexpr UINT kFadeTimer = 1025;
    ~CAnimateButton() override;
    // Takes the strip (the button keeps it): frame size, frame regions, memory DC, window region and size.
    void SetBitmap(HBITMAP strip, COLORREF keyColour);
    void SetLabel(const std::wstring& text, int placement, int spacing, UINT format, const LOGFONTW& font,
                  COLORREF normal, COLORREF hover);
    void DrawItem(DRAWITEMSTRUCT* dis) override;

    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }
    HRGN FrameRegion(int frame) const { return regions_[size_t(frame)]; }
    int ShownAlpha() const { return shownAlpha_; }
    int TargetFrame() const { return target_; }
    int LastPaintedFrame() const { return lastPainted_; }  // -1: nothing drawn (the fade owns the picture)
    bool Hovered() const { return hover_; }

protected:
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnMouseHover(UINT flags, POINT pt) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnKillFocus(HWND newFocus) override;
    void OnTimer(uintptr_t id) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void StartFade(int frame);
    void FadeStep();
    void DrawFrame(HDC dc, int frame) const;
    void DrawLabel();
    void Release();

    HBITMAP strip_ = nullptr;
    HDC memory_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    COLORREF key_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::array<HRGN, 4> regions_{};
    bool hover_ = false, tracking_ = true, focus_ = false;
    int target_ = 0, alpha_ = 0, shownAlpha_ = 0, lastPainted_ = -1;
    std::wstring label_;
    int placement_ = 1, spacing_ = 5;
    UINT format_ = 37;
    HFONT font_ = nullptr;
    COLORREF normalColour_ = 0, hoverColour_ = 0;
};

// The region of a 32-bit frame's opaque pixels: magenta with a little green (blue 255, green ≤ 16,
// red 255) is transparent. `pixels` is top-down ARGB, `stride` in pixels.
WB_EXPORT HRGN BitmapFrameToRegion(const uint32_t* pixels, int stride, int left, int width, int height);

// One line of text of the calculator: the expression field, the result line or the memory line.
// Presses on it are swallowed; the field hands its key-downs to the calculator.
class WB_EXPORT CCalcLine : public CWnd {
public:
    CCalcLine(class CCalculatorDlg* owner, bool field, UINT format) : owner_(owner), field_(field), format_(format) {}
    void SetLine(const std::wstring& text);
    const std::wstring& Line() const { return text_; }
    HFONT font = nullptr;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnLButtonDown(UINT, POINT) override {}
    void OnLButtonDblClk(UINT, POINT) override {}
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnChar(UINT, UINT, UINT) override {}

private:
    CCalculatorDlg* owner_;
    bool field_;
    UINT format_;
    std::wstring text_;
};

class WB_EXPORT CCalculatorDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 2034;
    static constexpr UINT kExpressionField = 2072, kResultLine = 2142, kMemoryLine = 2141;
    CCalculatorDlg();
    ~CCalculatorDlg() override;

    using CDialog::Create;
    BOOL Create();  // modeless from template 2034, no owner
    CCalculatorEngine& Engine() { return engine_; }
    CAnimateButton* Key(UINT id);
    const std::wstring& ExpressionText() const { return expression_->Line(); }
    const std::wstring& ResultText() const { return result_->Line(); }
    const std::wstring& MemoryText() const { return memory_->Line(); }
    // The key-down filter of the expression field, the mapping onto keys and the typed characters.
    void OnFieldKey(UINT vk);
    // A key's action, as its click gives it.
    void PressKey(UINT id);
    void ReloadTexts();
    void FocusExpression();  // the keyboard focus to the expression field

protected:
    BOOL OnInitDialog() override;
    // Key-downs for the expression field are filtered here, before a dialog turns Return and Escape
    // into its commands; a loop without this step hands them to the field itself.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void MakeKeys();
    // The six mode keys spread along the row between the fields' edges, each with room for its text.
    void LayOutModeKeys();
    void SelectMode(UINT chosen);
    void EnableForBase(int base);
    void Refresh();
    void SwitchOff();

    CCalculatorEngine engine_;
    std::unique_ptr<CCalcLine> expression_, result_, memory_;
    std::array<std::unique_ptr<CAnimateButton>, 48> keys_;
    HFONT fieldFont_ = nullptr, labelFont_ = nullptr, keyFont_ = nullptr;
    std::unique_ptr<osui::gfx::Image> background_;
    POINT lastClick_{0, 0};
};

// The open calculator, or null.
WB_EXPORT CCalculatorDlg*& CalculatorWindow();

}  // namespace gadgetry
