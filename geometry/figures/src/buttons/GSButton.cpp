// The button figure: grip, window placement, record, relations and copies.
#include <oscore/Text.h>
#include <osgl/Wgl.h>
#include <osui/Input.h>
#include <osui/Window.h>

#include <cmath>

#include "../RelationWalk.h"
#include "StoredText.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/Projection.h"

using namespace figcore_detail;

namespace {

LOGFONTA buttonFont() {
    LOGFONTA f{};
    f.lfHeight = -29;
    f.lfWeight = 400;
    f.lfCharSet = 134;
    return f;
}

LONG cut(float value) { return figcore::pixelOf(value); }

void writeRect(void* file, const RECT& r) {
    for (LONG side : {r.left, r.top, r.right, r.bottom}) figstream::writeInt(file, side);
}

void readRect(void* file, RECT& r) {
    for (LONG* side : {&r.left, &r.top, &r.right, &r.bottom}) {
        int32_t v = 0;
        if (figstream::readInt(file, v)) *side = v;
    }
}

// A window the board can make: its size within what the button panel takes, its grip where page
// coordinates go, so placing the window never leaves the int range.
bool placeable(const RECT& r, int width, int height) {
    const auto inPage = [](LONG side) { return std::abs(double(side)) <= double(figstream::kFloatLimit); };
    const auto sized = [](int side) { return side >= 0 && side <= GSButton::kMaxWindowSide; };
    return inPage(r.left) && inPage(r.top) && inPage(r.right) && inPage(r.bottom) && sized(width) && sized(height);
}

}  // namespace

GSButton::GSButton() : window(nullptr), caption("\xC3\xFC\xC1\xEE\xB0\xB4\xC5\xA5"), font(buttonFont()) {}

GSButton::~GSButton() {
    destroyWindow();
    clearVarShapes();
}

RECT GSButton::scrolledGrip() const {
    const GVector2 s = getScallPosition();
    return RECT{cut(float(rect.left) - s.x), cut(float(rect.top) - s.y), cut(float(rect.right) - s.x),
                cut(float(rect.bottom) - s.y)};
}

void GSButton::renderLabel() const {
    if (!show) return;
    const GVector3 c = selected ? GVector3(1.0f, 0.0f, 0.0f) : colour;
    glColor4f(c.x, c.y, c.z, 1.0f);
    const RECT g = scrolledGrip();
    glBegin(GL_QUADS);
    glVertex2f(float(g.left), float(g.top));
    glVertex2f(float(g.left), float(g.bottom));
    glVertex2f(float(g.right), float(g.bottom));
    glVertex2f(float(g.right), float(g.top));
    glEnd();
}

int GSButton::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    const RECT g = scrolledGrip();
    return g.left < pt.x && pt.x < g.right && g.top < pt.y && pt.y < g.bottom ? 9 : 0;
}

bool GSButton::IntersectRect(const RECT& sel) const {
    const RECT g = scrolledGrip();
    return sel.left < g.left && g.right < sel.right && sel.top < g.top && g.bottom < sel.bottom;
}

void GSButton::loadCursor(HICON, int&) { SetCursor(LoadCursorW(nullptr, IDC_SIZEALL)); }

void GSButton::change(const GVector2& d, int) {
    if (!enableChanged) return;
    rect = RECT{cut(float(rect.left) + d.x), cut(float(rect.top) + d.y), cut(float(rect.right) + d.x),
                cut(float(rect.bottom) + d.y)};
    if (window) {
        RECT now{0, 0, 0, 0};
        GetWindowRect(window, &now);
        const GVector2 s = getScallPosition();
        MoveWindow(window, cut(float(rect.right) - s.x), cut(float(rect.top) - s.y), now.right - now.left,
                   now.bottom - now.top, TRUE);
    }
    setEnableChanged(false);
}

void GSButton::setRect(const RECT& value) { rect = value; }

int GSButton::animate() { return 0; }

void GSButton::setShow(bool value) {
    if (!value) destroyWindow();
    GShape::setShow(value);
}

void GSButton::setSize(int w, int h) {
    width = w;
    height = h;
    rect.bottom = rect.top + h;
}

RECT GSButton::windowRect() const {
    const GVector2 s = getScallPosition();
    const LONG left = cut(float(rect.right) - s.x), top = cut(float(rect.top) - s.y);
    return RECT{left, top, left + width, top + height};
}

void GSButton::updateWindow() {
    if (!window) return;
    SetWindowTextW(window, os::FromCp936(caption).c_str());
    const RECT r = windowRect();
    MoveWindow(window, r.left, r.top, width, height, TRUE);
}

bool GSButton::addVarShape(GShape* figure) {
    if (!figure || contains(varShapes, figure)) return false;
    varShapes.push_back(figure);
    return true;
}

void GSButton::deleteVarShape(GShape* figure) { eraseFirst(varShapes, figure); }

void GSButton::clearVarShapes() {
    const std::list<GShape*> controlled = std::move(varShapes);
    varShapes.clear();
    for (GShape* figure : controlled) figure->deleteButtonShape(this);
}

void GSButton::destroyWindow() {
    if (!window) return;
    DestroyWindow(window);
    window = nullptr;
}

void GSButton::showWindow(int command) const {
    if (window) ShowWindow(window, command);
}

void GSButton::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    for (int v : {buttonId, width, height}) figstream::writeInt(file, v);
    figcore_buttons::writeText(file, caption);
    figcore_buttons::writeText(file, script);
    writeRect(file, rect);
    figstream::writeBytes(file, &font, sizeof font);
    figstream::writeVector(file, textColor);
}

void GSButton::readFile(void* file, int version) {
    GShape::readFile(file, version);
    for (int* v : {&buttonId, &width, &height}) {
        int32_t stored = 0;
        if (figstream::readInt(file, stored)) *v = stored;
    }
    figcore_buttons::readText(file, caption);
    figcore_buttons::readText(file, script);
    readRect(file, rect);
    if (!figstream::failed(file) && !placeable(rect, width, height)) return figstream::markFailed(file);
    LOGFONTA stored = font;
    if (figstream::readBytes(file, &stored, sizeof stored)) {
        stored.lfFaceName[sizeof stored.lfFaceName - 1] = '\0';
        font = stored;
    }
    figstream::readVector(file, textColor);
}

void GSButton::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
    figstream::writeInt(file, int32_t(varShapes.size()));
    for (GShape* figure : varShapes) figstream::writeInt(file, figure->getId());
}

// The given order holds; a figure that linked itself earlier from its own side (a copy or a record
// listing the button, possibly alone in doing so) stays after them.
void GSButton::relinkInOrder(const std::list<GShape*>& ordered) {
    std::list<GShape*> earlier = std::move(varShapes);
    varShapes.clear();
    for (GShape* figure : ordered) {
        addVarShape(figure);
        figure->addButtonShape(this);
    }
    for (GShape* figure : earlier) addVarShape(figure);
}

void GSButton::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    int32_t count = 0;
    if (!figstream::readCount(file, count, 4)) return;
    std::list<GShape*> stored;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        if (!figstream::readInt(file, id)) break;
        if (GShape* figure = findShape(id, figures)) stored.push_back(figure);
    }
    relinkInOrder(stored);
}

GShape* GSButton::clone() const {
    auto* copy = new GSButton;
    deepCopy(copy);
    return copy;
}

void GSButton::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* button = dynamic_cast<GSButton*>(target);
    if (!button) return;
    button->width = width;
    button->height = height;
    button->caption = caption;
    button->script = script;
    button->rect = rect;
    button->font = font;
    button->textColor = textColor;
}

GShape* GSButton::createOtherRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::createOtherRelating(clones);
    auto* button = dynamic_cast<GSButton*>(copy);
    if (!button) return copy;
    std::list<GShape*> copies;
    for (GShape* figure : varShapes)
        if (GShape* figureCopy = findShape(figure->getId(), clones)) copies.push_back(figureCopy);
    button->relinkInOrder(copies);
    return copy;
}
