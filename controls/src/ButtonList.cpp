// Button rows: creation from records, states, layout rules, and the layered-picture helpers.
#include "widgetry/ButtonList.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "artbank/PicRes.h"
#include "groundwork/DrawUtil.h"
#include "osui/Graphics.h"
#include "osui/Window.h"

namespace {

// AC_SRC_ALPHA makes AlphaBlend expect colours already multiplied by their alpha, so pictures go
// through Premultiply before they are drawn with this.
constexpr BLENDFUNCTION kOpaqueBlend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
// The constant alpha multiplies the per-pixel one, so a fully opaque pixel reaches the screen at
// 254/255.
constexpr BLENDFUNCTION kPushBlend{AC_SRC_OVER, 0, 254, AC_SRC_ALPHA};

bool SmallScreen() {
    return widgetry::ScreenWidth() <= 1024;
}

// A null or unreadable handle gives 0 by 0, not an error.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

SIZE WindowSize(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The common steps of making one button from its record.
void MakeButton(const tagBUTINFO& record, CPngButton* button, CWnd* parent, HBITMAP background, HDC dc1,
                HDC dc2, bool layer) {
    // LoadImageFromResource looks the pictures up in this module, so it has to be set before
    // InitButPNG runs.
    button->m_hResInst = GetHInstance();
    const RECT rect{record.x, record.y, record.x + record.cx, record.y + record.cy};
    // The record's nID becomes the control id, by which DeleteButton, SetBtnCheck and
    // DrawPngButton recognise the button later.
    button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, static_cast<UINT>(record.nID));
    // The mode and the DCs belong together: DrawItem tests m_hLayerDC in memory-DC mode and
    // m_hDestDC otherwise, and asks the parent to paint when the one it needs is null.
    if (layer) {
        button->m_bMemDCMode = TRUE;
        button->m_hLayerDC = dc1;
        button->m_hDestDC = nullptr;
    } else {
        button->m_bMemDCMode = FALSE;
        button->m_hMemDC = dc1;
        button->m_hDestDC = dc2;
    }
    // The handle is shared by the whole row and ~CPngButton does not delete it, so it has to
    // outlive the buttons or be replaced through SetBtnMemDC.
    button->m_hBkBitmap = background;
}

// The drawing code works from m_nPosX and m_nPosY, not from the window's rectangle, so they have
// to match the record. The text key is kept so that ChangeBtnText can look the text up again.
void FinishButton(const tagBUTINFO& record, CPngButton* button) {
    button->m_nPosX = record.x;
    button->m_nPosY = record.y;
    button->m_strTextKey = record.strKey;
    if (!record.strKey.empty()) button->SetTooltip(GetText(record.strKey.c_str()).c_str());
}

// Appends buttons in the order of the records; starting from an empty list, both lists then match
// by index, as ForEachPair needs. A failed allocation ends the loop, and the remaining records get
// no button.
template <class Load>
void AddButtons(const BtnInfoList& records, PngButtonList& buttons, CWnd* parent, HBITMAP background, HDC dc1,
                HDC dc2, Load load) {
    for (const tagBUTINFO& record : records) {
        auto* button = new (std::nothrow) CPngButton;
        if (!button) return;
        // A null dc2 selects memory-DC mode with dc1 as the layer DC; otherwise dc1 is the source
        // DC and dc2 the destination.
        MakeButton(record, button, parent, background, dc1, dc2, dc2 == nullptr);
        load(*button, record);
        FinishButton(record, button);
        buttons.push_back(button);
        // Painting is forced only now, because DrawItem needs the pictures and the position set
        // above.
        button->Invalidate(TRUE);
        button->UpdateWindow();
    }
}

// Keeps the three copies of a position equal: record, button fields and window. If one were left
// out, the picture would be drawn in one place and the clicks taken in another.
void Place(tagBUTINFO& record, CPngButton* button, int x, int y) {
    record.x = x;
    record.y = y;
    button->m_nPosX = x;
    button->m_nPosY = y;
    button->MoveWindow(x, y, record.cx, record.cy, TRUE);
}

// Calls `place(record, button, position)` for every pair of the two lists in step.
template <class Fn>
void ForEachPair(BtnInfoList& records, PngButtonList& buttons, Fn place) {
    auto record = records.begin();
    auto button = buttons.begin();
    // The shorter list ends the walk, so surplus records or buttons are left alone.
    for (int i = 0; record != records.end() && button != buttons.end(); ++record, ++button, ++i)
        place(*record, *button, i);
}

// The centred row of CalBtnPos and ModifyPos; the x of the last button placed.
int PlaceRow(BtnInfoList& records, PngButtonList& buttons, int total, int skip, bool repaint, int& pitch) {
    const int screen = widgetry::ScreenWidth();
    pitch = SmallScreen() ? 45 : 64;
    // With a 1920-pixel screen, total 10 and skip 0, the half row is 64 * (11 / 2) = 320, so x0 =
    // 7 + 960 - 320 = 647 and the tenth button stands at 647 + 9 * 64 = 1223.
    const int x0 = (SmallScreen() ? 5 : 7) + screen / 2 - pitch * ((total - skip + 1) / 2);
    // Starts one pitch early, so that with no button placed the caller's last + pitch is x0.
    int last = x0 - pitch;
    ForEachPair(records, buttons, [&](tagBUTINFO& record, CPngButton* button, int i) {
        if (i < skip) return;
        last = x0 + pitch * (i - skip);
        Place(record, button, last, record.y);
        if (repaint) {
            button->Invalidate(TRUE);
            button->UpdateWindow();
        }
    });
    return last;
}

// The bitmap DrawPngButton and DrawOneButton take for a button: pressed for a checked one; null for a
// state outside the four.
bool ListStateBitmap(const CPngButton& button, HBITMAP& out) {
    // The check wins over BTN_DISABLE here, whereas StateSlot lets BTN_DISABLE win. SetBtnDisable
    // clears the check, so its buttons get the disabled picture from both.
    if (button.m_bCheck || button.m_eStatus == BTN_PRESSED) return out = button.m_hBmp[1], true;
    switch (button.m_eStatus) {
        case BTN_NORMAL:
            return out = button.m_hBmp[0], true;
        case BTN_HOVER:
            return out = button.m_hBmp[2], true;
        case BTN_DISABLE:
            return out = button.m_hBmp[3], true;
        default:
            return false;
    }
}

// Blends the button's state picture at (x, y): scaled to the button on small screens. False when the
// state is unknown or its picture cannot be selected.
bool BlendButton(HDC dest, HDC temp, CPngButton* button, int x, int y) {
    HBITMAP bitmap = nullptr;
    if (!ListStateBitmap(*button, bitmap)) return false;
    HGDIOBJ old = SelectObject(temp, bitmap);
    // Selecting a null bitmap fails, so a slot whose picture did not load ends here.
    if (!old) return false;
    const SIZE size = BitmapSize(bitmap);
    const SIZE to = SmallScreen() ? WindowSize(button->m_hWnd) : size;
    AlphaBlend(dest, x, y, to.cx, to.cy, temp, 0, 0, size.cx, size.cy, kOpaqueBlend);
    // A bitmap still selected into a DC cannot be deleted, which FreePictures has to do later.
    SelectObject(temp, old);
    return true;
}

// A 32-bit picture that starts fully transparent (a zeroed DIB): what the background leaves uncovered, its
// rounded corners, shows what lies behind the layered window, never the black of a compatible bitmap.
HBITMAP ClearPicture(SIZE size) {
    BITMAPINFO info{};
    // The negative height makes the rows run top-down.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// Runs `draw(temp)` with the background selected into a temporary DC compatible with `dc`; nothing when
// the background cannot be selected.
template <class Fn>
void WithBackground(HDC dc, HBITMAP background, Fn draw) {
    HDC temp = CreateCompatibleDC(dc);
    if (HGDIOBJ old = SelectObject(temp, background)) {
        draw(temp);
        SelectObject(temp, old);
    }
    DeleteDC(temp);
}

osui::gfx::RectF Layout(int x, int y, int w, int h) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

// Shows the first `size` pixels of memoryDc as the window's content. UpdateLayeredWindow also sets
// position and size, so the present corner is passed to keep the window in place, while `size`
// becomes its new size.
void Push(HWND hwnd, HDC memoryDc, SIZE size) {
    // UpdateLayeredWindow fails on a window without this style, so it is added on the first push.
    if (!(GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED))
        SetWindowLongPtr(hwnd, GWL_EXSTYLE, GetWindowLongPtr(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    const POINT at{r.left, r.top}, origin{0, 0};
    UpdateLayeredWindow(hwnd, nullptr, &at, &size, memoryDc, &origin, 0, &kPushBlend, ULW_ALPHA);
}

}  // namespace

// ---- creating and deleting ----

void AddBtnList(const BtnInfoList& records, PngButtonList& buttons, CWnd* parent, HBITMAP& background,
                HDC dc1, HDC dc2, int barMode) {
    AddButtons(records, buttons, parent, background, dc1, dc2,
               [barMode, dc2](CPngButton& button, const tagBUTINFO& r) {
                   // Set before the first paint, where UpdateLayerBackground chooses the
                   // background strip by it.
                   if (!dc2) button.m_nBarMode = barMode;
                   button.InitButPNG(r.nPngNormal, r.nPngPressed, r.nPngHover, r.nPngDisable, 0);
               });
}

// Here a record supplies one picture file, which InitButPNG puts in all four state slots, so the
// button looks the same in each state.
void DynamicAddBtnList(const BtnInfoList& records, PngButtonList& buttons, CWnd* parent, HBITMAP& background,
                       HDC dc1, HDC dc2) {
    AddButtons(records, buttons, parent, background, dc1, dc2,
               [](CPngButton& button, const tagBUTINFO& r) { button.InitButPNG(r.strPath.c_str()); });
}

// Sets up a button the caller allocated, always in memory-DC mode. It is neither added to a list
// nor repainted here.
void AddButton(tagBUTINFO record, CPngButton* button, CWnd* parent, HBITMAP& background, HDC layerDc) {
    if (!button) return;
    MakeButton(record, button, parent, background, layerDc, nullptr, true);
    button->InitButPNG(record.nPngNormal, record.nPngPressed, record.nPngHover, record.nPngDisable, 0);
    FinishButton(record, button);
}

void DeleteAllButton(PngButtonList& buttons) {
    for (CPngButton* button : buttons) {
        // The window goes first, since destroying it still sends messages to the object.
        button->DestroyWindow();
        delete button;
    }
    buttons.clear();
}

// Returns 0 and leaves `out` untouched when no record has the id. A record without a button is
// still removed and handed back with 1.
int DeleteButton(BtnInfoList& records, PngButtonList& buttons, int id, tagBUTINFO& out) {
    auto record =
        std::find_if(records.begin(), records.end(), [id](const tagBUTINFO& r) { return r.nID == id; });
    if (record == records.end()) return 0;
    auto button =
        std::find_if(buttons.begin(), buttons.end(), [id](CPngButton* b) { return b->GetDlgCtrlID() == id; });
    if (button != buttons.end()) {
        (*button)->DestroyWindow();
        delete *button;
        buttons.erase(button);
    }
    // Copied before the erase, which ends the record's life.
    out = *record;
    records.erase(record);
    return 1;
}

// ---- states and visibility ----

void SetBtnCheck(PngButtonList& buttons, int id, int on) {
    auto it =
        std::find_if(buttons.begin(), buttons.end(), [id](CPngButton* b) { return b->GetDlgCtrlID() == id; });
    if (it == buttons.end()) return;
    CPngButton* button = *it;
    button->m_bCheck = on ? TRUE : FALSE;
    // Replaces whatever status the button had, so a disabled button becomes usable again in either
    // case.
    button->m_eStatus = on ? BTN_PRESSED : BTN_NORMAL;
    button->Invalidate(TRUE);
    button->UpdateWindow();
}

// Changes the status only: the window stays enabled and nothing is repainted. The mouse handlers
// test the status themselves.
void SetBtnDisable(CPngButton* button) {
    if (!button) return;
    button->m_bCheck = FALSE;
    button->m_eStatus = BTN_DISABLE;
}

void ChangeBtnCommon(CPngButton* button, UINT state) {
    if (!button) return;
    // A request for BTN_DISABLE ends as BTN_NORMAL; disabling goes through SetBtnDisable, which
    // clears the check too.
    button->m_eStatus = state == BTN_DISABLE ? BTN_NORMAL : static_cast<eCustomButStatu>(state);
}

// Hides the buttons after `index` and leaves the others as they are: index 2 in a row of five
// hides the last two, and -1 hides the whole row.
void HideButton(PngButtonList& buttons, int index) {
    int i = 0;
    for (CPngButton* button : buttons)
        if (i++ > index) button->ShowWindow(SW_HIDE);
}

void ShowButton(PngButtonList& buttons) {
    for (CPngButton* button : buttons) button->ShowWindow(SW_SHOW);
}

void SetBtnMemDC(PngButtonList& buttons, HBITMAP background, HDC layerDc) {
    for (CPngButton* button : buttons) {
        button->m_hBkBitmap = background;
        // A null layerDc keeps the DC the button has, while the background is replaced in any
        // case.
        if (layerDc) button->m_hLayerDC = layerDc;
    }
}

void ChangeBtnText(PngButtonList& buttons, int drawingBoard) {
    for (CPngButton* button : buttons) {
        std::wstring text;
        GetText(&text, button->m_strTextKey.c_str(), drawingBoard ? eLanguageSketchdock : eLanguageMain);
        // The caption changes only where one is shown; the tooltip follows the language
        // regardless.
        if (button->m_bShowText) button->m_strText = text;
        button->SetTooltip(text.c_str());
    }
}

// ---- layout ----

void CalBtnPos(CWnd*, BtnInfoList& records, PngButtonList& buttons, POINT& out, int total, int barFlag,
               int skip) {
    int pitch = 0;
    const int last = PlaceRow(records, buttons, total, skip, true, pitch);
    // The point where a further button would stand: after a last button at 1223 with pitch 64, x
    // is 1287.
    out = POINT{last + pitch, barFlag == 1 ? 30 : 0};
}

// The same row as CalBtnPos, but without the forced repaint and without reporting the end of the
// row.
void ModifyPos(CWnd*, BtnInfoList& records, PngButtonList& buttons, POINT&, int total, int, int skip) {
    int pitch = 0;
    PlaceRow(records, buttons, total, skip, false, pitch);
}

// Moves the buttons from `index` on back by one cell of a grid with 70-pixel columns and 110-pixel
// rows. One at x 175 goes to 105; one at x 35 would land at -35, left of the first column, and so
// goes to x 525 one row up.
void ModifyCustomPos(CWnd*, BtnInfoList& records, PngButtonList& buttons, int index) {
    ForEachPair(records, buttons, [index](tagBUTINFO& record, CPngButton* button, int i) {
        if (i < index) return;
        if (record.x - 70 >= 35) return Place(record, button, record.x - 70, record.y);
        int y = record.y - 110;
        // Above the top row the button goes to the row at y 355 and is shown, as it may have been
        // hidden until then.
        if (y < 0) {
            y = 355;
            button->ShowWindow(SW_SHOW);
        }
        Place(record, button, 525, y);
    });
}

// Direction 1 moves right or down, any other value left or up, by 25 pixels across or 30 down. The
// records take the shift too, so repeated calls add up.
void ChangeButtonPos(CWnd*, BtnInfoList& records, PngButtonList& buttons, int direction, int vertical) {
    const int step = (direction == 1 ? 1 : -1) * (vertical == 1 ? 30 : 25);
    ForEachPair(records, buttons, [&](tagBUTINFO& record, CPngButton* button, int) {
        // Set before the move, because the repaint reads it in UpdateLayerBackground.
        button->m_nMoveDir = direction;
        if (vertical == 1)
            Place(record, button, record.x, record.y + step);
        else
            Place(record, button, record.x + step, record.y);
    });
}

// Up to 10 buttons make one column, 11 to 20 fill two columns row by row, and more than 20 are not
// moved. With 12 buttons and `wide` set, i = 3 lands at x = 59 + 40 = 99, y = 15 + 66 = 81.
void CalFloatBarPos(CWnd*, BtnInfoList& records, PngButtonList& buttons, int count, int wide) {
    if (count > 20) return;
    const int base = wide ? 40 : 16;
    ForEachPair(records, buttons, [&](tagBUTINFO& record, CPngButton* button, int i) {
        if (count <= 10)
            Place(record, button, base, 15 + 66 * i);
        else
            Place(record, button, (i % 2) * 59 + base, 15 + 66 * (i / 2));
    });
}

// ---- layered drawing ----

int CImageToBmp(CImage& image, HBITMAP& bitmap) {
    // An empty image leaves the caller's bitmap as it was.
    if (image.IsNull()) return 0;
    widgetry::Premultiply(image);
    // The old bitmap is deleted, so the argument has to be null or a handle the caller owns. The
    // new one becomes the caller's as well.
    if (bitmap) DeleteObject(bitmap);
    bitmap = image.Detach();
    return 1;
}

void PaintTransBkgnd(CWnd* window, HDC dc, HDC& memoryDc, HBITMAP& background, int srcX, int srcY,
                     int stretch) {
    if (!dc || !window) return;
    const HWND hwnd = window->m_hWnd;
    const SIZE size = WindowSize(hwnd);
    // Created on the first call and kept by the caller through the reference; later calls and
    // PaintTransDC reuse it.
    if (!memoryDc) memoryDc = CreateCompatibleDC(dc);
    // The DC keeps the bitmap it holds; its handle is let go at once so that it goes with the DC.
    HBITMAP picture = ClearPicture(size);
    SelectObject(memoryDc, picture);
    DeleteObject(picture);
    bool blended = false;
    WithBackground(memoryDc, background, [&](HDC temp) {
        // With stretch 1 the whole background is scaled to the window; otherwise a piece of the
        // window's size is taken unscaled from (srcX, srcY).
        const SIZE source = stretch == 1 ? BitmapSize(background) : size;
        AlphaBlend(memoryDc, 0, 0, size.cx, size.cy, temp, srcX, srcY, source.cx, source.cy, kOpaqueBlend);
        blended = true;
    });
    // Without a usable background nothing is pushed and the window keeps its former picture.
    if (blended) Push(hwnd, memoryDc, size);
}

// Pushes what memoryDc already holds, for example after DrawPngButton has added the buttons. A cx
// and cy of 0 stand for the window's own size.
void PaintTransDC(CWnd* window, HDC, HDC& memoryDc, int cx, int cy) {
    if (!window || !memoryDc) return;
    const SIZE size = cx == 0 && cy == 0 ? WindowSize(window->m_hWnd) : SIZE{cx, cy};
    Push(window->m_hWnd, memoryDc, size);
}

void DrawPngButton(HDC& memoryDc, PngButtonList& buttons, int all) {
    HDC temp = CreateCompatibleDC(memoryDc);
    for (CPngButton* button : buttons) {
        if (button->GetDlgCtrlID() == kSkippedToolBarButton && !all) continue;
        // A checked button in bar mode is drawn 4 pixels left and 8 up: one at (647, 20) appears
        // at (643, 12).
        const bool shifted = button->m_bCheck && button->m_nBarMode != 0;
        const int x = button->m_nPosX - (shifted ? 4 : 0), y = button->m_nPosY - (shifted ? 8 : 0);
        // A button without a usable picture ends the pass, so those after it are not drawn.
        if (!BlendButton(memoryDc, temp, button, x, y)) break;
        button->Invalidate(TRUE);
    }
    DeleteDC(temp);
}

void DrawOneButton(CPngButton* button, HDC& dc) {
    if (!button) return;
    HDC temp = CreateCompatibleDC(dc);
    BlendButton(dc, temp, button, button->m_nPosX, button->m_nPosY);
    DeleteDC(temp);
}

// Only the left and top of `rect` count; the picture keeps its own size.
void PaintPic(HBITMAP bitmap, HDC& dc, const RECT& rect) {
    WithBackground(dc, bitmap, [&](HDC temp) {
        const SIZE size = BitmapSize(bitmap);
        AlphaBlend(dc, rect.left, rect.top, size.cx, size.cy, temp, 0, 0, size.cx, size.cy, kOpaqueBlend);
    });
}

void PaintBkgnd(CWnd* window, HBITMAP bitmap, HDC dc) {
    if (!bitmap || !window) return;
    const SIZE size = WindowSize(window->m_hWnd);
    WithBackground(dc, bitmap, [&](HDC temp) {
        // The bitmap has to be at least as large as the window, since AlphaBlend fails on a source
        // rectangle reaching outside its bitmap.
        AlphaBlend(dc, 0, 0, size.cx, size.cy, temp, 0, 0, size.cx, size.cy, kOpaqueBlend);
    });
}

void DrawToolBarText(const BtnInfoList& records, HDC& dc, HBITMAP background, int language, int barFlag,
                     int paste, int fontSize) {
    const bool small = SmallScreen();
    WithBackground(dc, background, [&](HDC temp) {
        const int y = barFlag == 1 ? (small ? 65 : 79) : (small ? 38 : 51);
        const int h = barFlag == 1 || small ? 21 : 19;
        // Puts the background back over the text band first; the smoothed glyphs would otherwise
        // pile up on those of the previous draw.
        BitBlt(dc, 0, y, widgetry::ScreenWidth(), h, temp, 0, y, SRCCOPY);
        osui::gfx::Graphics graphics(dc);
        for (const tagBUTINFO& r : records) {
            // The Paste caption is left out while `paste` is 0, after the band has been cleared.
            if (r.strKey.empty() || (r.strKey == L"Paste" && !paste)) continue;
            const std::wstring text = GetText(r.strKey.c_str());
            const int usual = fontSize == 14 ? 12 : fontSize;
            if (language == 1033) {
                DrawMenuText(&graphics, float(usual), L"Tahoma", text.c_str(),
                             Layout(r.x - 4, r.y + r.cy + 5, r.cx + 10, 20), 0, false);
                continue;
            }
            // A fontSize of 14 gives 12 on small screens, 12 for language 1049 and 14 for the
            // rest.
            const int size = small ? usual : language == 1049 ? 12 : fontSize;
            DrawMenuText(&graphics, float(size), L"Tahoma", text.c_str(),
                         Layout(r.x - 8, r.y + r.cy + 3, r.cx + 16, 20), 0, false);
        }
    });
}

void DrawCustomDlgText(const BtnInfoList& records, HDC& dc, HBITMAP background, int language, int range) {
    WithBackground(dc, background, [&](HDC temp) {
        osui::gfx::Graphics graphics(dc);
        int position = 0;
        for (const tagBUTINFO& r : records) {
            // Counted before the skips, so a record without text still takes up a position.
            const int i = position++;
            // Range 1 draws positions 0 to 32, range 2 those from 33 on, and other values all of
            // them.
            if ((range == 1 && i > 32) || (range == 2 && i < 33) || r.strKey.empty()) continue;
            const std::wstring text = GetText(r.strKey.c_str());
            BitBlt(dc, r.x - 5, r.y + r.cy + 2, r.cx + 10, 25, temp, r.x - 5, r.y + r.cy + 2, SRCCOPY);
            if (language == 1033 || language == 2070)
                DrawMenuText(&graphics, 12, L"Tahoma", text.c_str(),
                             Layout(r.x - 5, r.y + r.cy + 2, r.cx + 10, 40), 0, false);
            else
                DrawMenuText(&graphics, 15, L"Tahoma", text.c_str(),
                             Layout(r.x - 4, r.y + r.cy + 2, r.cx + 8, 40), 0, false);
        }
    });
}

// A positive height is the height of the character cell, internal leading included. The caller has
// to delete the font.
HFONT CreateEditFont(int height) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Tahoma");
}

_ALL_LANGUAGE_INFO& AssignLanguageInfo(_ALL_LANGUAGE_INFO& target, const _ALL_LANGUAGE_INFO& source) {
    // A byte copy is right only while the struct holds plain data; a member owning memory would
    // end up shared by both.
    std::memcpy(&target, &source, sizeof target);
    return target;
}
