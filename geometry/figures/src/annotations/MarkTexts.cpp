// The angle mark's label (55) and the command text (91).
#include <osgl/Wgl.h>
#include <osui/Input.h>

#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/Marks.h"
#include "figcore/Projection.h"

// ---- the angle mark's label ----

GSFlagTxt::~GSFlagTxt() {
    if (auto* mark = dynamic_cast<GSFlagLine*>(owner)) {
        if (mark->getFlagLabel() == this) mark->setFlagLabel(nullptr);
    } else if (owner) {
        owner->deleteParentRelating(this);
    }
}

bool GSFlagTxt::IntersectRect(const RECT& sel) const {
    if (owner) return false;
    const RECT r = getRect();
    return sel.left < r.left && r.right < sel.right && sel.top < r.top && r.bottom < sel.bottom;
}

void GSFlagTxt::change(const GVector2& delta, int) {
    if (!enableChanged) return;
    moveRects(delta);
    setEnableChanged(false);
}

void GSFlagTxt::deleteParentRelating(GShape* parent) {
    GSText::deleteParentRelating(parent);
    if (parent == owner) owner = nullptr;
}

void GSFlagTxt::saveRelating(void* file, int version) {
    GSText::saveRelating(file, version);
    figstream::writeInt(file, owner ? owner->getId() : 0);
}

// The mark is linked both ways; an id of another kind leaves the link as it was.
void GSFlagTxt::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSText::loadRelating(file, figures, version);
    int32_t markId = 0;
    if (!figstream::readInt(file, markId) || markId == 0) return;
    if (auto* mark = dynamic_cast<GSFlagLine*>(findShape(markId, figures))) mark->setFlagLabel(this);
}

GShape* GSFlagTxt::clone() const {
    auto* copy = new GSFlagTxt;
    deepCopy(copy);
    return copy;
}

GShape* GSFlagTxt::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSText::setRelating(clones);
    auto* label = dynamic_cast<GSFlagTxt*>(copy);
    // Linked through the mark, which keeps one label a mark.
    auto* mark = owner ? dynamic_cast<GSFlagLine*>(findShape(owner->getId(), clones)) : nullptr;
    if (label && mark) mark->setFlagLabel(label);
    return copy;
}

// ---- the command text ----

int GSEventText::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    highlighted = GSText::InPoint(pt, hit, tolerance) == 9;
    if (highlighted) return 1001;
    const LONG h = rect.bottom - rect.top;
    const bool onHandle = rect.left - h < pt.x && pt.x < rect.left && rect.top < pt.y && pt.y < rect.bottom;
    return onHandle ? 9 : 0;
}

void GSEventText::loadCursor(HICON, int& code) {
    if (code == 9) SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
}

void GSEventText::renderLabel() const {
    if (!show || !intersectShow) return;
    glDisable(GL_TEXTURE_2D);
    const float l = float(rect1.left), t = float(rect1.top), r = float(rect1.right), b = float(rect1.bottom);
    const LONG h = rect1.bottom - rect1.top;
    if (highlighted) {
        glColor4f(1.0f, 0.5f, 0.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex2f(l, t);
        glVertex2f(l, b);
        glVertex2f(r, b);
        glVertex2f(r, t);
        glEnd();
    }
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    drawBitmaps();
    if (flagType == 1) {
        const float e = float(LONG(float(h) * 0.5f)), f = float(LONG(e * 0.5f)), hh = float(h);
        glBegin(GL_QUADS);
        glVertex2f(l - hh + e, t + e);
        glVertex2f(l - e + f, b - f);
        glVertex2f(l, t + e);
        glVertex2f(l - e + f, t + f);
        glEnd();
    }
    if (selected) drawSelectRect();
}

void GSEventText::writeFile(void* file, int version) {
    GSText::writeFile(file, version);
    const uint8_t flag[4] = {uint8_t(highlighted ? 1 : 0), 0, 0, 0};
    figstream::writeBytes(file, flag, sizeof flag);
    figstream::writeInt(file, eventId);
    figstream::writeInt(file, flagType);
    figstream::writeFloat(file, rotateAngle);
}

void GSEventText::readFile(void* file, int version) {
    GSText::readFile(file, version);
    uint8_t flag[4] = {0, 0, 0, 0};
    if (figstream::readBytes(file, flag, sizeof flag)) highlighted = flag[0] != 0;
    figstream::readInt(file, eventId);
    figstream::readInt(file, flagType);
    figstream::readFloat(file, rotateAngle);
}

GShape* GSEventText::clone() const {
    auto* copy = new GSEventText;
    deepCopy(copy);
    return copy;
}

void GSEventText::deepCopy(GShape* target) const {
    GSText::deepCopy(target);
    auto* text = dynamic_cast<GSEventText*>(target);
    if (!text) return;
    text->highlighted = highlighted;
    text->eventId = eventId;
    text->flagType = flagType;
    text->rotateAngle = rotateAngle;
}
