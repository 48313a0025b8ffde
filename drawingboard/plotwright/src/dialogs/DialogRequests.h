#pragma once
// The dialogs a double-click row opens, run by their resource id with keyed fields: the row fills the
// fields from its figure, the dialog shows them and, on OK, answers true with the fields as the person
// left them; the row applies them. Texts are in the figure kit's code page. The keys are the pointer
// tools' double-click rows' own (keys a dialog has no field for pass through). Keys by dialog:
//   138 "名称属性"        texts name; numbers showName, decimals
//   5003 "名称属性"       texts name, expression; numbers showName, decimals
//   183 "命令文本属性"    texts text; numbers kind, value, display
//   180 "角标记属性"      texts name; numbers textMark, showPlane, planeType, size; colours colour1, colour2
//   166 "函数线上的点属性" numbers showPalX, showPalY, showCoord; colours colour; fonts font
//   181 "不等式线的属性"  numbers showPlane, showText, decimals; colours plane1, plane2, text; fonts font
//   192 "圆显示范围"      numbers range (always opens on 0)
//   153 "轨迹属性"        numbers bind, gradient, direction; colours colour, colour2
//   162 "计算值轨迹属性"  numbers bind, gradient; colours colour, colour2
//   163 "数轴属性"        numbers scale, positive, direction, length, labelDistance, start, hideShort,
//                         trigonometric, fivePoint, interval, displayInterval, showStart, showScale,
//                         decimals; colours colour; fonts font
//   188 "棋局设置"        numbers newGame
//   187 "棋局设置"        numbers mode, addArray, clear
//   189 "棋子属性"        texts name; colours colour1, colour2
//   186 "宫格属性"        numbers rows, columns, container
#include <map>
#include <string>

#include "numerant/Vector.h"
#include "oscore/Export.h"
#include "osui/NarrowText.h"

class CWnd;

namespace plotwright {

struct DialogFields {
    std::map<std::string, float> numbers;
    std::map<std::string, std::string> texts;
    std::map<std::string, GVector3> colours;
    std::map<std::string, LOGFONTA> fonts;
};

// Runs the dialog of `id` on the fields; false on cancel or for an id of no such dialog.
WB_EXPORT bool runBoardDialog(CWnd* owner, int id, DialogFields& fields);
// Whether `id` is one of those dialogs.
WB_EXPORT bool isBoardDialog(int id);

// The same for any request that carries the four field maps under these names (a double-click row's).
template <class Request>
bool runBoardDialogFor(CWnd* owner, Request& request) {
    DialogFields fields{request.numbers, request.texts, request.colours, request.fonts};
    if (!runBoardDialog(owner, request.id, fields)) return false;
    request.numbers = fields.numbers;
    request.texts = fields.texts;
    request.colours = fields.colours;
    request.fonts = fields.fonts;
    return true;
}

}  // namespace plotwright
