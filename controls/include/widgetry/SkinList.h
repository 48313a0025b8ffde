#pragma once
// The owner-drawn report list of the music play list: rows drawn into an item memory DC, the selected
// and the hovered row over their nine-grid pictures, cell texts cut with an ellipsis, and skinned scroll
// bars. Making one installs the skin scroll detours; destroying it gives them back.
#include <list>
#include <utility>

#include "oscore/Export.h"
#include "osui/ListView.h"
#include "widgetry/SkinImage.h"

class WB_EXPORT CSkinListCtrl : public CListCtrl, public ISkinControl {
public:
    CSkinListCtrl();
    ~CSkinListCtrl() override;

    // 1 when the PNG picture of the module loaded; its margins become the image's nine grid.
    int SetHoverRowImage(const RECT& margins, const wchar_t* name);
    int SetSelectedRowImage(const RECT& margins, const wchar_t* name);
    // Skins the control's scroll bars with the BMP picture `name`; 1.
    int SetScrollBarSkin(const wchar_t* name);
    // The row height the list measures its rows with (the player sets 30).
    void SetItemHeight(int height);
    virtual void DrawItem(DRAWITEMSTRUCT* dis);

    int m_nItemHeight = 0;
    int m_nHoverItem = 0;
    std::list<std::pair<CImageEx*, int>> m_lstItemIcons;  // (image, item); nothing fills it in this system
    CImageEx* m_pHoverRowImage = nullptr;
    CImageEx* m_pSelectedRowImage = nullptr;
    CImageEx* m_pCheckedImage = nullptr;
    CImageEx* m_pUncheckedImage = nullptr;

    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnDestroy() override;

private:
    void DrawCell(HDC dc, int item, int column, RECT cell);
};

namespace widgetry {
// The row last hovered in any skinned list (one for the library).
WB_EXPORT int LastHoveredListItem();
}  // namespace widgetry
