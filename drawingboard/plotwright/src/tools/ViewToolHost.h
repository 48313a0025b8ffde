#pragma once
// The board view as the tools' host: the view's tool state and settings, its window for captures,
// repaints, the text field, button windows and the clipboard, and its geometry windows.
#include "tools/Tools.h"

namespace plotwright::tools {

class WB_EXPORT ViewToolHost : public ToolHost {
public:
    explicit ViewToolHost(CSKView& view) : view_(view) {}
    CSKView& view() { return view_; }

    ToolState& tools() override { return view_.tool; }
    ToolExtras& extras() override { return extras_; }
    GSText*& editText() override { return view_.editText; }
    GShapeMgr* page() override { return view_.curPage; }
    GTiltedScene* scene() override { return &view_.scene; }
    ToolSettings settings() const override;
    int clientWidth() const override { return view_.clientWidth; }
    int clientHeight() const override { return view_.clientHeight; }
    void repaint() override { view_.redraw(); }
    void forgetFigures() override { view_.forgetFigures(); }
    void repaintArea(const RECT& area) override;
    void captureMouse() override;
    void releaseMouse() override;
    void message(const char* text) override;
    void drawFocusRect(const RECT& rect) override;
    void startRotationTimer() override;
    void copyAreaToClipboard(const RECT& area) override;
    void runBoardCommand(EventCommand command) override;
    HDC measureDC() override;
    void releaseMeasureDC(HDC dc) override;
    bool textBoxVisible() const override;
    std::string textBoxText() const override;
    void showTextBox(const RECT& rect, const std::string& text) override;
    void hideTextBox() override;
    void makeButtonWindow(GSButton& button, int number) override;
    int nextButtonId() override;
    void focusView() override;
    void openLink(const std::string& url) override;
    int random() override;
    bool runBlockWindow(GSBoxMesh* blocks) override;
    GImageTexture* textureShowing(GImageData* image) override;

private:
    CSKView& view_;
    ToolExtras extras_;
};

// The view's own tools host (its label counter and tool extras), for the commands.
WB_EXPORT ToolHost& viewToolHost(CSKView& view);

}  // namespace plotwright::tools
