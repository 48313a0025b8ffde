// The button tools (animation, show/hide, step and link buttons) and the clicks of the button windows,
// which the view receives as commands 201 + the button's number.
#include "tools/Tools.h"

#include <figcore/Annotations.h>
#include <figcore/Buttons.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Projection.h>
#include <oscore/Text.h>

#include <cctype>

namespace plotwright::tools {

namespace {

struct ButtonKind {
    int mode;
    int type;
    const char* caption;
    int width;
};

constexpr ButtonKind kKinds[] = {
    {kAniButton, 2, "动画按钮", 100},
    {kVisibleButton, 52, "显隐按钮", 100},
    {kGroupVisibleButton, 61, "多步显隐按钮", 100},
    {kLinkButton, 65, "链接", 80},
};
constexpr int kFirstCommand = 201;
constexpr int kLastCommand = 401;
constexpr LONG kGripWidth = 10;
constexpr LONG kHeight = 30;

const ButtonKind* kindOf(int mode) {
    for (const ButtonKind& k : kKinds)
        if (k.mode == mode) return &k;
    return nullptr;
}

GSButton* buttonNumbered(GShapeMgr& page, int number) {
    for (GShape* f : page.getShapeList())
        if (f->maintype() == 7 && static_cast<GSButton*>(f)->getButtonId() == number) return static_cast<GSButton*>(f);
    return nullptr;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isWebAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        if (!startsWithNoCase(url, scheme)) continue;
        const std::string rest = url.substr(std::char_traits<char>::length(scheme));
        if (rest.empty() || rest[0] == '/') return false;
        for (unsigned char c : url)
            if (c <= ' ' || c == 0x7F) return false;
        return true;
    }
    return false;
}

void buttonToolPress(ToolHost& host, POINT pt) {
    const ButtonKind* kind = kindOf(host.tools().toolMode);
    if (!kind) return;
    takeSnapshot(host);
    auto* button = dynamic_cast<GSButton*>(GShape::createShape(kind->type));
    if (!button) return;
    const GVector2 s = getScallPosition();
    const LONG left = LONG(float(pt.x) + s.x), top = LONG(float(pt.y) + s.y);
    // The figure keeps its window's caption and size: undo, page switches and loading make the window
    // anew. Captions are stored in the board's code page, like every figure text.
    button->setCaption(os::ToCp936(os::FromUtf8(kind->caption)).c_str());
    button->setRect(RECT{left, top, left + kGripWidth, top + kHeight});
    button->setSize(kind->width, int(kHeight));
    host.page()->addShape(button, false);
    host.tools().pickedShape = button;
    host.makeButtonWindow(*button, host.nextButtonId());
}

void buttonCommand(ToolHost& host, int commandId) {
    if (commandId < kFirstCommand || commandId > kLastCommand) return;
    GSButton* button = buttonNumbered(*host.page(), commandId - kFirstCommand);
    if (!button) return;
    switch (button->type()) {
        case 2: button->setPutDown(button->getPutDown() == 0 ? 1 : 0); break;  // the view's timer steps it
        case 52:
        case 61:
            button->setPutDown(1);
            button->animate();
            break;
        case 65: {
            auto* link = dynamic_cast<GSHttpButton*>(button);
            if (link && link->getPPType() == 0) host.openLink(link->getHttpUrl());
            return;  // the opened program takes the focus
        }
        default: break;
    }
    host.focusView();
    host.repaint();
}

}  // namespace plotwright::tools
