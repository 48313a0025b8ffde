#pragma once
// Button rows made from button records, laid out by fixed screen rules, and the helpers that compose a
// layered window's picture in one memory DC and push it to the screen. The owners keep a record list
// and a button list side by side, in the same order; the button list owns its buttons.
#include <list>
#include <string>

#include "artbank/TextRes.h"
#include "oscore/Export.h"
#include "osui/Gdi.h"
#include "osui/Image.h"
#include "widgetry/Buttons.h"

class CWnd;

struct tagBUTINFO {
    int nID = 0;
    std::wstring strKey;
    UINT nPngNormal = 0, nPngPressed = 0, nPngHover = 0, nPngDisable = 0;
    int x = 0, y = 0;
    int cx = 0, cy = 0;
    std::wstring strPath;  // one PNG file for all states (DynamicAddBtnList)
};

using BtnInfoList = std::list<tagBUTINFO>;
using PngButtonList = std::list<CPngButton*>;

// The control id a tool bar's button list skips unless all buttons are drawn.
inline constexpr int kSkippedToolBarButton = 1018;

// ---- creating and deleting ----
// One CPngButton per record, appended to `buttons`. With `dc2` the buttons draw directly (m_hMemDC dc1,
// m_hDestDC dc2); without it they compose into the shared layer DC dc1 (tool-bar mode `barMode`).
WB_EXPORT void AddBtnList(const BtnInfoList& records, PngButtonList& buttons, CWnd* parent,
                          HBITMAP& background, HDC dc1, HDC dc2, int barMode);
// The same, each button loading the one file of its record's strPath.
WB_EXPORT void DynamicAddBtnList(const BtnInfoList& records, PngButtonList& buttons, CWnd* parent,
                                 HBITMAP& background, HDC dc1, HDC dc2);
// Creates the allocated `button` in memory-DC mode from the record (not put into a list, no repaint).
WB_EXPORT void AddButton(tagBUTINFO record, CPngButton* button, CWnd* parent, HBITMAP& background,
                         HDC layerDc);
WB_EXPORT void DeleteAllButton(PngButtonList& buttons);
// 1 and the removed record in `out` when a record has that id (its button, if any, is destroyed); else 0.
WB_EXPORT int DeleteButton(BtnInfoList& records, PngButtonList& buttons, int id, tagBUTINFO& out);

// ---- states and visibility ----
WB_EXPORT void SetBtnCheck(PngButtonList& buttons, int id, int on);
WB_EXPORT void SetBtnDisable(CPngButton* button);
WB_EXPORT void ChangeBtnCommon(CPngButton* button, UINT state);
WB_EXPORT void HideButton(PngButtonList& buttons, int index);
WB_EXPORT void ShowButton(PngButtonList& buttons);
WB_EXPORT void SetBtnMemDC(PngButtonList& buttons, HBITMAP background, HDC layerDc);
WB_EXPORT void ChangeBtnText(PngButtonList& buttons, int drawingBoard);

// ---- layout ----
WB_EXPORT void CalBtnPos(CWnd* parent, BtnInfoList& records, PngButtonList& buttons, POINT& out, int total,
                         int barFlag, int skip);
WB_EXPORT void ModifyPos(CWnd* parent, BtnInfoList& records, PngButtonList& buttons, POINT& out, int total,
                         int barFlag, int skip);
WB_EXPORT void ModifyCustomPos(CWnd* parent, BtnInfoList& records, PngButtonList& buttons, int index);
WB_EXPORT void ChangeButtonPos(CWnd* parent, BtnInfoList& records, PngButtonList& buttons, int direction,
                               int vertical);
WB_EXPORT void CalFloatBarPos(CWnd* parent, BtnInfoList& records, PngButtonList& buttons, int count,
                              int wide);

// ---- layered drawing ----
// 0 for an empty image; else premultiplies a 32-bit image, replaces `bitmap` with its bitmap (the old
// one is deleted) and empties the image; 1.
WB_EXPORT int CImageToBmp(CImage& image, HBITMAP& bitmap);
WB_EXPORT void PaintTransBkgnd(CWnd* window, HDC dc, HDC& memoryDc, HBITMAP& background, int srcX, int srcY,
                               int stretch);
WB_EXPORT void PaintTransDC(CWnd* window, HDC dc, HDC& memoryDc, int cx, int cy);
WB_EXPORT void DrawPngButton(HDC& memoryDc, PngButtonList& buttons, int all);
WB_EXPORT void DrawOneButton(CPngButton* button, HDC& dc);
WB_EXPORT void PaintPic(HBITMAP bitmap, HDC& dc, const RECT& rect);
WB_EXPORT void PaintBkgnd(CWnd* window, HBITMAP bitmap, HDC dc);
WB_EXPORT void DrawToolBarText(const BtnInfoList& records, HDC& dc, HBITMAP background, int language,
                               int barFlag, int paste, int fontSize);
WB_EXPORT void DrawCustomDlgText(const BtnInfoList& records, HDC& dc, HBITMAP background, int language,
                                 int range);
// A new "Tahoma" font of that height (normal weight, Swiss family); the caller deletes it.
WB_EXPORT HFONT CreateEditFont(int height);

// Copies the whole language record.
WB_EXPORT _ALL_LANGUAGE_INFO& AssignLanguageInfo(_ALL_LANGUAGE_INFO& target,
                                                 const _ALL_LANGUAGE_INFO& source);
