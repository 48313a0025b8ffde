/*
 * Stands in for the board view so that tools can run in a test without a window. Calls that would
 * reach the screen, the clipboard or a dialog are counted or stored in public fields, which the
 * test reads afterwards. The page, scene and tool state are real, so the tools change actual
 * figures. Other public fields work the other way round: the test sets them to choose the
 * settings, the random number or the answer of the block window.
 */
#pragma once
// A tool host on a real page that records what the tools ask of the view: repaints, captures,
// messages, focus rectangles, clipboard areas, board commands, button windows, links and text boxes.
#include "plotwright/CSKView.h"
#include "tools/Tools.h"

#include <figcore/Annotations.h>
#include <figcore/GImageTexture.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Points.h>
#include <figcore/Projection.h>
#include <figcore/Scenes.h>
#include <osui/Gdi.h>

#include <memory>
#include <string>
#include <vector>

namespace plotwright::tools::testing {

class RecordingToolHost : public ToolHost {
public:
    RecordingToolHost() : page_(std::make_unique<GShapeMgr>()) {
        scene_.setShapeManager(page_.get());
        setCanvsSize(width, height);
        // With no scroll, a point with z 0 has the same numbers as its window position, which lets
        // tests write pointer positions directly.
        setScallPosition(GVector2(0.0f, 0.0f));
        page_->getTmpSnakePoint()->setShow(false);
    }

    ToolState& tools() override { return state; }
    ToolExtras& extras() override { return toolExtras; }
    GSText*& editText() override { return edited; }
    // Besides counting, this really clears the tools' state, so later steps of a test do not work
    // with old figures.
    void forgetFigures() override {
        ++forgets;
        forgetToolFigures(state, toolExtras, nullptr);
    }
    GShapeMgr* page() override { return page_.get(); }
    GTiltedScene* scene() override { return &scene_; }
    ToolSettings settings() const override { return toolSettings; }
    int clientWidth() const override { return width; }
    int clientHeight() const override { return height; }
    void repaint() override { ++repaints; }
    void captureMouse() override { captured = true; }
    void releaseMouse() override { captured = false; }
    void message(const char* text) override { messages.emplace_back(text); }
    void drawFocusRect(const RECT& rect) override { focusRects.push_back(rect); }
    void startRotationTimer() override { ++rotationTimerStarts; }
    void copyAreaToClipboard(const RECT& area) override { copiedAreas.push_back(area); }
    void runBoardCommand(EventCommand command) override { commands.push_back(command); }
    // Each call creates a new memory DC, which the caller has to hand back through
    // `releaseMeasureDC` to have it deleted.
    HDC measureDC() override { return CreateCompatibleDC(nullptr); }
    void releaseMeasureDC(HDC dc) override { DeleteDC(dc); }
    bool textBoxVisible() const override { return boxVisible; }
    std::string textBoxText() const override { return boxText; }
    void showTextBox(const RECT& rect, const std::string& text) override {
        boxVisible = true;
        boxRect = rect;
        boxText = text;
    }
    // Only the visibility changes; the text stays readable after the box is hidden.
    void hideTextBox() override { boxVisible = false; }
    // No window is made: the record holds the id a real one would get, the first button id plus
    // `number`, and the button keeps a null window pointer with its number.
    void makeButtonWindow(GSButton& button, int number) override {
        buttons.push_back({button.getCaption(), button.windowRect(), CSKView::kFirstButtonId + number});
        button.setPtr(nullptr, number);
    }
    int nextButtonId() override { return nextButton++; }
    void focusView() override { ++focusCalls; }
    void openLink(const std::string& url) override { links.push_back(url); }
    int random() override { return randomValue; }
    // Every call makes another texture, even for an image seen before. The host owns them until it
    // is destroyed, and growing the vector does not move them, so returned pointers stay good.
    GImageTexture* textureShowing(GImageData* image) override {
        textures.push_back(std::make_unique<GImageTexture>());
        textures.back()->setImageData(image);
        return textures.back().get();
    }
    bool runBlockWindow(GSBoxMesh*) override {
        ++blockWindows;
        return blockWindowOpens;
    }

    // A free point at window position (x, y) with z 0 (no scroll).
    GSPoint* addPoint(float x, float y, float z = 0.0f) {
        auto* p = static_cast<GSPoint*>(GShape::createShape(4));
        p->setCoord3(GVector3(x, y, z));
        // Brings the flat position in line with the new coordinates before the page gets the
        // point.
        p->reCalCoord2();
        page_->addShape(p, false);
        return p;
    }

    // A straight figure of `kind` (2 segment, 1 ray, 0 line) between two points, registered with both.
    GSSegLine* addSegment(GSPoint* a, GSPoint* b, int kind = 2) {
        auto* s = static_cast<GSSegLine*>(GShape::createShape(17));
        s->setSegLineType(kind);
        s->setPoint1(a);
        s->setPoint2(b);
        a->addRelatingShape(s);
        b->addRelatingShape(s);
        page_->addShape(s, false);
        // Comes last, when both ends are set and linked.
        s->updateData();
        return s;
    }

    struct ButtonWindow {
        std::string caption;
        RECT rect;
        int id;
    };

    // The constructor passes the size to `setCanvsSize` once; changing these fields later alters
    // only what `clientWidth` and `clientHeight` return.
    int width = 800;
    int height = 600;
    ToolState state;
    ToolExtras toolExtras;
    GSText* edited = nullptr;
    int forgets = 0;
    ToolSettings toolSettings;
    int repaints = 0;
    bool captured = false;
    std::vector<std::string> messages;
    std::vector<RECT> focusRects;
    int rotationTimerStarts = 0;
    std::vector<RECT> copiedAreas;
    std::vector<EventCommand> commands;
    bool boxVisible = false;
    RECT boxRect{0, 0, 0, 0};
    std::string boxText;
    std::vector<ButtonWindow> buttons;
    std::vector<std::unique_ptr<GImageTexture>> textures;  // made for copies, in order
    int nextButton = 0;
    int focusCalls = 0;
    std::vector<std::string> links;
    int randomValue = 41;
    int blockWindows = 0;
    bool blockWindowOpens = true;

private:
    // Declared before `scene_`, which holds a raw pointer to the page: members are destroyed in
    // reverse order, so the scene goes first.
    std::unique_ptr<GShapeMgr> page_;
    GTiltedScene scene_;
};

}  // namespace plotwright::tools::testing
