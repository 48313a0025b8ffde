#pragma once
// The slide show's control bars (one at each screen edge) with their twelve picture buttons, the
// commands they run on the show, and the two popups of a bar: the pen colours and the slide list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Gdi.h"
#include "osui/Window.h"
#include "widgetry/ButtonList.h"

namespace osui::gfx {
class Bitmap;
class Graphics;
}

namespace deckshow {

// Command ids of the bar's buttons; a command's index is its id - 41002.
enum BarCommand : int {
    kBtnArrow = 41002,
    kBtnPen = 41004,
    kBtnOEraser = 41007,
    kBtnEraser = 41008,
    kBtnColour = 41009,
    kBtnPrevious = 41010,
    kBtnNext = 41011,
    kBtnJump = 41012,
    kBtnBlack = 41014,
    kBtnExit = 41015,
    kBtnMusic = 41017,
    kBtnReturn = 41018,
};
inline constexpr int kCommandLastViewed = 11;
inline constexpr int kCommandExit = 13;
inline constexpr int kBarWidth = 60, kBarHeight = 670;

// Runs command `index` on the running show; the slide index for kCommandLastViewed, else 0 (and 0 at
// once when no show runs).
WB_EXPORT int RunShowCommand(int index);

// The pen colour of a colour button (0xRRGGBB), -1 for other ids.
WB_EXPORT int ColourOfButton(int id);
WB_EXPORT COLORREF ToPresentationOrder(int rgb);

// A borderless topmost layered window drawn from one picture with picture buttons composed on it.
class WB_EXPORT LayeredPanel : public CWnd {
public:
    ~LayeredPanel() override;
    CPngButton* Button(int id) const;
    PngButtonList& Buttons() { return buttons_; }
    void Redraw();
    void EnableButtons(bool enable);
    void CheckOnly(int id);  // that button checked, every other unchecked

protected:
    bool CreatePanel(CWnd* owner, int width, int height, UINT background, const BtnInfoList& rows);
    void SetBackground(UINT background);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    virtual void OnButton(int id) = 0;

    BtnInfoList rows_;
    PngButtonList buttons_;
    HBITMAP background_ = nullptr;
    HDC memDc_ = nullptr;
};

class CColorDlg;
class CDlgList;

}  // namespace deckshow

// One control bar.
class WB_EXPORT CPPTMenu : public deckshow::LayeredPanel {
public:
    CPPTMenu(HWND mainWindow, int side);
    ~CPPTMenu() override;
    bool Create(CWnd* showWindow);

    int Side() const { return side_; }
    bool ArrowMode() const { return arrowMode_ != 0; }
    deckshow::CColorDlg* ColourPopup() const { return colour_.get(); }
    deckshow::CDlgList* SlideList() const { return list_.get(); }
    void HidePopups(bool colour, bool list);
    void Click(int id);  // what a click on the button does
    void OnMouseHookPress(POINT screen);

protected:
    void OnButton(int id) override { Click(id); }
    void OnLButtonDown(UINT flags, POINT pt) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ToggleColourPopup();
    bool OpenSlideList();
    void SetArrowPictures(int mode);

    HWND mainWindow_;
    int side_;
    int lastClicked_ = -1;
    int arrowMode_ = 1;
    std::unique_ptr<deckshow::CColorDlg> colour_;
    std::unique_ptr<deckshow::CDlgList> list_;
};

namespace deckshow {

// Each live bar of the registry.
WB_EXPORT void ForEachBar(const std::function<void(CPPTMenu&)>& f);
// The show window, the owner of the bars' popups; null without a show.
CWnd* ShowOwner();
// Every button of both bars disabled, or enabled again.
WB_EXPORT void EnableBars(bool enable);
// The checked button of both bars.
WB_EXPORT void CheckOnBars(int id);
WB_EXPORT bool IsLiveBar(const CPPTMenu* bar);

class WB_EXPORT CColorDlg : public LayeredPanel {
public:
    explicit CColorDlg(CPPTMenu& bar) : bar_(bar) {}
    bool Create(CWnd* showWindow);
    void Toggle();
    void Choose(int id);
    void SelectButton(int id);
    int Chosen() const { return chosen_; }

protected:
    void OnButton(int id) override { Choose(id); }

private:
    CPPTMenu& bar_;
    int chosen_ = 0xFF0000;
};

// Kinetic scrolling of the slide list, on the injectable clock.
class WB_EXPORT SlideListScroller {
public:
    void Reset(int itemCount, int listHeight);
    void Press(POINT pt, uint64_t ms);
    bool Move(POINT pt, uint64_t ms);  // true when the list moved
    // The item under the release when it is a click, else -1 (a fling: start the inertia).
    int Release(POINT pt);
    bool Tick();  // false when the inertia ends
    void Wheel(int delta);
    int Offset() const;
    int Velocity() const { return velocity_; }
    int ContentHeight() const;
    int MaxOffset() const;
    bool Dragging() const { return dragging_; }

private:
    int items_ = 0;
    int listHeight_ = 0;
    int velocity_ = 0;
    POINT press_{}, last_{};
    uint64_t lastMs_ = 0;
    bool dragging_ = false;
};

inline constexpr int kListWidth = 213;
inline constexpr int kItemPitch = 159, kItemTop = 9, kItemHeight = 150, kItemLeft = 9, kItemWidth = 195;
inline constexpr uintptr_t kInertiaTimer = 1;
inline constexpr UINT kInertiaMs = 30;

class WB_EXPORT CDlgList : public CWnd {
public:
    explicit CDlgList(CPPTMenu& bar) : bar_(bar) {}
    ~CDlgList() override;
    bool Create(CWnd* showWindow);
    void Layout();  // places, sizes and draws the list for the running show, then shows it
    const SlideListScroller& Scroller() const { return scroller_; }
    const osui::gfx::Bitmap* Thumbnail(int slide) const;
    int ItemCount() const { return items_; }
    // The list's picture: background, items and their numbers; item 0 pressed while its pick runs.
    void Paint(osui::gfx::Graphics& g, const RECT& client) const;
    bool ItemZeroPressed() const { return zeroPressed_; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    BOOL OnMouseWheel(UINT flags, short delta, POINT screenPt) override;
    void OnTimer(uintptr_t id) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void Pick(int item);

    CPPTMenu& bar_;
    SlideListScroller scroller_;
    int items_ = 0;
    bool zeroPressed_ = false;
    std::vector<std::unique_ptr<osui::gfx::Bitmap>> thumbnails_;  // by slide index - 1
};

}  // namespace deckshow
