// The text tools (plain texts and command texts typed into the in-place field, committed by the next
// press) and the point-label maker of the label commands and the cube.
#include "tools/Tools.h"

#include <figcore/Annotations.h>
#include <figcore/GSAxis.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>
#include <figcore/Projection.h>
#include <osui/NarrowText.h>

#include <cstdio>
#include <cstring>

namespace plotwright::tools {

namespace {

constexpr LONG kBoxSize = 20;

// The size `text` takes in `font` (the DC's own font when none) on the view's DC.
SIZE measure(ToolHost& host, const char* text, const LOGFONTA* font) {
    HDC dc = host.measureDC();
    HFONT made = font ? CreateFontIndirectA(font) : nullptr;
    HGDIOBJ previous = made ? SelectObject(dc, made) : nullptr;
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text, int(std::strlen(text)), &r, DT_CALCRECT);
    if (made) {
        // The old font goes back first, because GDI cannot properly delete a font still selected
        // into a DC.
        SelectObject(dc, previous);
        DeleteObject(made);
    }
    host.releaseMeasureDC(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Turns the field's contents into a figure: the text being edited if there is one, otherwise a new
// one. The field stays open; hiding or reopening it is left to the caller.
void commit(ToolHost& host) {
    ToolState& state = host.tools();
    const std::string typed = host.textBoxText();
    GSText* edited = host.editText();
    // Cleared ahead of the early return, so a later commit cannot write into this figure again.
    host.editText() = nullptr;
    if (typed.empty()) {
        // Emptying the field does not delete an edited text: it reappears with its old wording.
        // With no edited text, nothing is made.
        if (edited) edited->setShow(true);
        return;
    }
    LOGFONTA editedFont{};
    if (edited) editedFont = edited->getFont();
    const SIZE size = measure(host, typed.c_str(), edited ? &editedFont : nullptr);
    const GVector2 s = getScallPosition();
    // Client position plus scroll offset gives the page position, truncated to whole pixels: a
    // press at y 50 with scroll 30.5 gives 80.
    const LONG left = LONG(float(state.downPoint.x) + s.x), top = LONG(float(state.downPoint.y) + s.y);
    const RECT rect{left, top, left + size.cx, top + size.cy};
    GSText* target = edited;
    if (target) {
        target->setShow(true);
    } else {
        target = static_cast<GSText*>(GShape::createShape(state.textKind == kCommandText ? 91 : 3));
        host.page()->addShape(target, false);
    }
    target->setText(typed.c_str());
    target->setRect(rect);
    LOGFONTA font = target->getFont();
    if (!edited) font.lfItalic = 0;
    target->setFont(font);
}

}  // namespace

void commitOpenText(ToolHost& host) {
    if (host.textBoxVisible()) {
        commit(host);
        host.repaint();
    }
    host.hideTextBox();
}

void textToolPress(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    takeSnapshot(host);
    host.page()->getAxis()->setSelectAxis(0);
    state.pickedShape = nullptr;
    if (host.textBoxVisible()) {
        commit(host);
        host.repaint();
    }
    host.showTextBox(RECT{pt.x, pt.y, pt.x + kBoxSize, pt.y + kBoxSize}, std::string());
}

char labelLetter(int& counter) {
    // Wraps on the call after Z: 25 yields Z and leaves 26, then the next call resets to 0 and
    // yields A.
    if (counter > 25) counter = 0;
    return char('A' + counter++);
}

GSText* makePointLabel(ToolHost& host, GSPoint* point, POINT position, bool primed) {
    auto* label = static_cast<GSText*>(GShape::createShape(3));
    point->setLabel(label);
    host.page()->addShape(label, false);
    char text[4];
    std::snprintf(text, sizeof text, primed ? "%c'" : "%c", labelLetter(host.extras().labelCounter));
    // Every LOGFONTA field is overwritten below, so nothing of the figure's initial font survives.
    // The same font measures the text and is set on the label, which keeps the rectangle fitting.
    LOGFONTA font = label->getFont();
    font.lfHeight = -32;
    font.lfWidth = font.lfEscapement = font.lfOrientation = 0;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = font.lfStrikeOut = font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 18;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Times New Roman");
    const SIZE size = measure(host, text, &font);
    label->setText(text);
    label->setRect(RECT{position.x, position.y, position.x + size.cx, position.y + size.cy});
    label->setFont(font);
    label->setColor(GVector3(0.0f, 0.0f, 0.0f));
    return label;
}

}  // namespace plotwright::tools
