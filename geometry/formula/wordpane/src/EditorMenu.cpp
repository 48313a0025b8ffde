// The editor's menu bar (7001): three pop-ups and the help item, with the texts and ids of the
// commands; and the pictures of its tool bar (7002): a pointer for select, a letter T for text.
#include <osui/Gdi.h>
#include <osui/Menus.h>

#include "wordpane/DlgEdiotor.h"

namespace {

struct Item {
    UINT id;
    const wchar_t* text;
};

// Every id here has an entry in the dialog's tool table, so choosing an item only switches the
// tool. The order is the order on screen, and the tests pick the ellipse by its position, 15
// counted from 0.
constexpr Item kDrawing[] = {
    {ID_K_SELECT, L"选取"},   {ID_K_TEXT, L"文本"},         {ID_K_AS, L"因为"},        {ID_K_SO, L"所以"},
    {ID_K_BRACKET, L"大括号"}, {ID_K_DETRUSTARROW, L"推出"}, {ID_K_RADICAL, L"根号"},   {ID_K_COVER, L"包含"},
    {ID_K_UNCOVER, L"不包含"}, {ID_K_PART, L"属于"},         {ID_K_UNPART, L"不属于"},  {ID_K_INTERSECTION, L"交"},
    {ID_K_COMBINE, L"并"},     {ID_K_EMPTGATHER, L"空集"},   {ID_K_RECT, L"矩形"},      {ID_K_ELLIPSE, L"椭圆"},
    {ID_K_UPFLAG, L"上标"},    {ID_K_DOWNFLAG, L"下标"},     {ID_K_FRACTION, L"分数"},
};
constexpr Item kEditing[] = {
    {ID_K_VECTOR, L"文本向量"}, {ID_K_TEXTRADICAL, L"文本根号"}, {ID_K_LINETYPE2, L"粗线"}, {ID_K_LINETYPE1, L"细线"},
    {ID_K_FONT, L"字体"},       {ID_K_COLOR, L"颜色"},           {ID_K_COPY, L"复制"},      {ID_K_PASTE, L"粘贴"},
    {ID_K_DELETE, L"删除"},     {ID_K_SELECTALL, L"全选"},
};
constexpr Item kInsert[] = {
    {ID_K_PI, L"PI"},        {ID_K_JIAO, L"角"},       {ID_K_DU, L"度"},        {ID_K_SANJIAO, L"三角形"},
    {ID_K_CHUIZHI, L"垂直"}, {ID_K_PINGXING, L"平行"}, {ID_K_AERFA, L"阿尔法"}, {ID_K_BETA, L"伯它"},
    {ID_K_GAMA, L"噶马"},    {ID_K_BUDEN, L"不等于"},
};

// The array length is deduced, so a table can grow without a count to update. Once appended, the
// pop-up belongs to the menu and is destroyed with it.
template <size_t N>
void AppendPopup(HMENU menu, const wchar_t* title, const Item (&items)[N]) {
    HMENU popup = CreatePopupMenu();
    for (const Item& item : items) AppendMenuW(popup, MF_STRING, item.id, item.text);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<uintptr_t>(popup), title);
}

}  // namespace

// The caller receives the menu and must destroy it if no window does. Help is a plain item at
// position 3, not a pop-up.
HMENU CreateEditorMenu() {
    HMENU menu = CreateMenu();
    AppendPopup(menu, L"画图", kDrawing);
    AppendPopup(menu, L"编辑", kEditing);
    AppendPopup(menu, L"插入", kInsert);
    AppendMenuW(menu, MF_STRING, ID_K_HELP, L"帮助");
    return menu;
}

// Draws both pictures side by side in one bitmap, which the caller owns. The tool bar's buttons
// refer to them by index, 0 for the pointer and 1 for the letter.
HBITMAP CreateEditorToolStrip() {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(dc, 2 * kEditorToolImage, kEditorToolImage);
    HGDIOBJ old = SelectObject(dc, strip);
    const RECT all{0, 0, 2 * kEditorToolImage, kEditorToolImage};
    HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
    FillRect(dc, &all, face);
    DeleteObject(face);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    const POINT pointer[] = {{4, 1}, {4, 13}, {7, 10}, {9, 15}, {11, 14}, {9, 9}, {13, 9}};
    Polygon(dc, pointer, 7);
    // Coordinates count from the left edge of the strip, so the letter starts at x = 18, in the
    // second picture.
    const RECT bar{18, 2, 30, 5}, stem{22, 5, 26, 14};
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &stem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, oldBrush);
    // The strip must be out of this DC before it is returned, because a bitmap can be selected
    // into only one DC at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    return strip;
}
